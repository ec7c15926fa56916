#include "tools/language.h"

#include <QLocale>
#include <QString>

#include "engine/texts.h"
#include "i18n/translations.h"

namespace zandrik::tool {

bool UseLanguage(const std::string& choice) {
    const QString suffix = choice == "auto" ? i18n::TranslationFor(QLocale::system())
                           : choice == "ja" ? QString()
                                            : QString::fromStdString(choice);
    if (suffix.isEmpty()) return true;
    // Lives as long as the program: Tr reads from it until the end.
    static i18n::Translations translations;
    if (!translations.load(suffix)) return false;
    UseTextCatalog(&translations);
    return true;
}

}  // namespace zandrik::tool
