// The program's entry: the command line, the windows, then the message loop
// until the main window closes.
#include <QAction>
#include <QApplication>
#include <QComboBox>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Calc.h"
#include "app/Stat.h"
#include "app/Unit1.h"
#include "app/msg.h"
#include "app/windows.h"
#include "build_info.h"
#include "game/options.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"

namespace {

using namespace zandrik;

// Exit status of a command line that cannot run.
constexpr int kRefused = 2;

void ApplyOptions(const Options& options) {
    AutoPlay = options.autoPlay;
    RepeatCount = options.repeatCount;
    DebugTrace = options.debugTrace;
    Form1->Level1->setCurrentIndex(options.level1);
    Form1->Level2->setCurrentIndex(options.level2);
    if (options.showMessages) msgForm->show();
    if (options.showState) Form2->show();
    if (options.warnThrees) {
        Form1->Warn3->setChecked(true);
        DrawBoard();
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    Options options = ParseOptions(argc, argv);
    // Both answer on standard output and need no display.
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zandrik (%s) %s\n", kProgramName, kProgramVersion);
        return 0;
    }
    const std::string refusal = CheckBatchRequest(options);
    if (!refusal.empty()) {
        std::fprintf(stderr, "zandrik: %s\n", refusal.c_str());
        return kRefused;
    }
    for (const std::string& warning : ClampLevels(options))
        std::fprintf(stderr, "zandrik: %s\n", warning.c_str());
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Batch self-play must run on a machine without any display; the window
    // cannot.
    if (NeedsOffscreenPlatform(options, platform, display, wayland)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!DisplayAvailable(platform, display, wayland)) {
        std::fprintf(stderr,
                     "zandrik: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "start it on a desktop, or use -a for batch self-play\n");
        return kRefused;
    }

    QApplication application(argc, argv);
    // A Wayland desktop finds the window's entry and icon by this id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    platform::InstallWindowFont();
    CreateWindows();
    ApplyOptions(options);
    // Nobody is there to press a message box's button in batch self-play.
    if (AutoPlay) {
        platform::SetMessageSink([](const std::string& text, platform::DialogType) {
            std::fprintf(stderr, "zandrik: %s\n", text.c_str());
        });
    }
    if (!options.recordFile.empty()) LoadRecordFrom(options.recordFile);
    if (AutoPlay) Calc->Resume();
    Form1->show();
    const int status = application.exec();
    DestroyWindows();
    return status;
}
