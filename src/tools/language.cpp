/*
 * Turns a language choice into a catalog suffix and makes that catalog the source of Tr. An empty
 * suffix means the Japanese originals, which need no loading.
 */
#include "tools/language.h"

#include <QLocale>
#include <QString>

#include "engine/texts.h"

namespace zandrik::tool {

bool UseLanguage(const std::string& choice, i18n::Translations& translations) {
    const QString suffix = choice == "auto" ? i18n::TranslationFor(QLocale::system())
                           : choice == "ja" ? QString()
                                            : QString::fromStdString(choice);
    if (suffix.isEmpty()) return true;
    if (!translations.load(suffix)) return false;
    UseTextCatalog(&translations);
    return true;
}

}  // namespace zandrik::tool
