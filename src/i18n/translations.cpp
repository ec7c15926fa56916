/*
 * Picks the language for a locale and serves its texts from embedded Qt catalogs. TranslationFor
 * yields a suffix, load() turns it into one translator per catalog, and installInto() and
 * Translate() both work from that loaded list.
 */
#include "i18n/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace zandrik::i18n {
namespace {

const QString kDirectory = QStringLiteral(":/i18n/");
// The catalog of the texts both programs show, then the windows'.
const QStringList kCatalogs = {QStringLiteral("zandrik_core"), QStringLiteral("zandrik")};
const QString kFallback = QStringLiteral("en");

// Looks for the first catalog only; load() is what demands the second too.
bool HasTranslation(const QString& suffix) {
    return QFile::exists(kDirectory + kCatalogs.front() + QLatin1Char('_') + suffix +
                         QStringLiteral(".qm"));
}

}  // namespace

QString TranslationFor(const QLocale& locale) {
    const QStringList languages = locale.uiLanguages();
    if (languages.isEmpty()) return {};
    // Japanese ends the search as soon as it is reached. An "en-US" met before it becomes "en_US"
    // and is tried whole, then as "en".
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (language == QLatin1String("C") || language == QLatin1String("POSIX") ||
            language.startsWith(QLatin1String("ja")))
            return {};
        if (HasTranslation(language)) return language;
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        if (HasTranslation(base)) return base;
    }
    return kFallback;
}

bool Translations::load(const QString& suffix) {
    // Dropped first, so a failed load leaves no catalogs rather than the previous language.
    translators_.clear();
    if (suffix.isEmpty()) return true;
    for (const QString& catalog : kCatalogs) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(catalog + QLatin1Char('_') + suffix, kDirectory)) {
            translators_.clear();
            return false;
        }
        translators_.push_back(std::move(translator));
    }
    return true;
}

void Translations::installInto(QCoreApplication& application) const {
    // The application does not own installed translators, so this object must keep them; a later
    // load() destroys them.
    for (const auto& translator : translators_) application.installTranslator(translator.get());
}

std::string Translations::Translate(const char* context, const char* source) const {
    for (const auto& translator : translators_) {
        const QString text = translator->translate(context, source);
        if (!text.isEmpty()) return text.toStdString();
    }
    return {};
}

}  // namespace zandrik::i18n
