// The program's entry: the command line, the windows, then the message loop
// until the main window closes.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Calc.h"
#include "app/Unit1.h"
#include "app/settings.h"
#include "app/windows.h"
#include "build_info.h"
#include "game/options.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/toolkit.h"

namespace {

using namespace zandrik;

// Exit status of a command line that cannot run.
constexpr int kRefused = 2;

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
                     "zandrik: 表示先の画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されて"
                     "いません）。デスクトップで起動するか、一括対局なら -a を付けてください。\n");
        return kRefused;
    }
    // Batch self-play writes its own messages and nothing of the toolkit's.
    std::unique_ptr<QTemporaryDir> runtimeDir;
    if (options.autoPlay) {
        platform::SilenceToolkitMessages();
        runtimeDir = platform::ProvideRuntimeDir();
    }

    QApplication application(argc, argv);
    // A Wayland desktop finds the window's entry and icon by this id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    platform::InstallWindowFont();
    platform::InstallJapaneseTranslations();
    CreateWindows();
    // Batch self-play neither reads nor writes the player's settings.
    std::unique_ptr<QSettings> settings;
    if (!options.autoPlay) {
        settings = OpenUserSettings();
        RestoreSettings(*settings);
        RememberSettingsIn(settings.get());
    }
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
    RememberSettingsIn(nullptr);
    DestroyWindows();
    return status;
}
