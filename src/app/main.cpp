// The program's entry: the command line, the windows, then the message loop
// until the main window closes.
#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/kept_game.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/windows.h"
#include "build_info.h"
#include "engine/texts.h"
#include "game/checked_output.h"
#include "game/options.h"
#include "i18n/translations.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/toolkit.h"

namespace {

using namespace zandrik;

// Exit status of a command line that cannot run.
constexpr int kRefused = 2;

}  // namespace

int main(int argc, char* argv[]) {
    // The language of the desktop's locale, chosen before the command line
    // is read so that --help and the words on bad options speak it too.
    i18n::Translations translations;
    translations.load(i18n::TranslationFor(QLocale::system()));
    UseTextCatalog(&translations);
    Options options = ParseOptions(argc, argv);
    // Both answer on standard output and need no display; an answer that
    // cannot be written is a failure like any other.
    if (options.help || options.version) {
        const std::string answer =
            options.help ? UsageText()
                         : std::string("zandrik (") + kProgramName + ") " + kProgramVersion + "\n";
        std::string error;
        if (WriteStandardOutput(answer, error)) return 0;
        std::fprintf(stderr, "zandrik: %s\n", error.c_str());
        return 1;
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
        std::fprintf(stderr, "zandrik: %s\n",
                     Tr("Main",
                        "表示先の画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されて"
                        "いません）。デスクトップで起動するか、一括対局なら -a を付けてください。")
                         .c_str());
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
    InstallTranslations(application, translations);
    QPointer<MainWindow> window = CreateWindows();
    // Batch self-play neither reads nor writes the player's settings.
    std::unique_ptr<SettingsFile> settings;
    if (!options.autoPlay) {
        settings = OpenUserSettings();
        if (!settings->problem().empty())
            std::fprintf(stderr, "zandrik: %s\n", settings->problem().c_str());
        for (const std::string& note : RestoreSettings(settings->store(), *window))
            std::fprintf(stderr, "zandrik: %s\n", note.c_str());
        window->rememberSettingsIn(settings.get());
    }
    // Nor the game kept from the last run; a record named on the command
    // line is played instead of it. Options on the command line win over
    // the kept levels.
    std::unique_ptr<KeptGameFile> keptGame;
    if (!options.autoPlay) {
        keptGame = OpenUserKeptGame();
        if (options.recordFile.empty()) ResumeKeptGame(*keptGame, *window);
        window->keepGameIn(keptGame.get());
    }
    window->applyOptions(options);
    // Nobody is there to press a message box's button in batch self-play.
    if (options.autoPlay) {
        platform::SetMessageSink([](const std::string& text, platform::DialogType) {
            std::fprintf(stderr, "zandrik: %s\n", text.c_str());
        });
    }
    if (!options.recordFile.empty()) window->loadRecordFrom(options.recordFile);
    if (options.autoPlay) window->resumeComputerPlayer();
    window->show();
    const int status = application.exec();
    // The window is gone once it closed; when the loop ended otherwise (a
    // batch log that cannot be written) it is taken down here, before the
    // settings file it would write to.
    if (window) {
        window->rememberSettingsIn(nullptr);
        window->keepGameIn(nullptr);
        delete window;
    }
    return status;
}
