/*
 * Adjusts Qt's process-wide state through three functions that share no data: the default locale
 * and translator, the message handler, and the runtime directory named in the environment.
 */
#include "platform/toolkit.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>

#include <cstdio>

namespace zandrik::platform {

bool InstallJapaneseTranslations() {
    // Dates and sizes in the file dialog follow the same language.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Nothing was installed, so the translator goes at once. The Japanese default locale set
        // above stays in force even then.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

namespace {

void DropAllButFatal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) return;
    const QByteArray text = message.toLocal8Bit();
    std::fprintf(stderr, "zandrik: %s\n", text.constData());
}

}  // namespace

void SilenceToolkitMessages() {
    qInstallMessageHandler(DropAllButFatal);
}

std::unique_ptr<QTemporaryDir> ProvideRuntimeDir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return nullptr;
    auto dir = std::make_unique<QTemporaryDir>();
    // Null here means that no directory could be created; the environment is left as it was.
    if (!dir->isValid()) return nullptr;
    // Replaces a variable that is set but empty, too.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir->path()));
    return dir;
}

}  // namespace zandrik::platform
