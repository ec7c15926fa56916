// The program's translations: the language chosen from the desktop's locale,
// the catalogs compiled from translations/*.ts (embedded under :/i18n), and
// the engine's texts looked up in them.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

#include "engine/texts.h"

class QCoreApplication;

namespace zandrik::i18n {

// The translation the texts are shown in for a locale, by its file suffix
// ("en"), or an empty string for the Japanese originals: Japanese under a
// Japanese locale and when no locale is set (C or POSIX), otherwise the first
// of the locale's languages that has a translation, and English when none has.
QString TranslationFor(const QLocale& locale);

// The translations of one language, for the engine's texts (Tr) and, once
// installed into the application, for the windows' (tr()).
class Translations : public TextCatalog {
  public:
    // Loads the catalogs of the translation named by suffix ("en"); an empty
    // suffix loads nothing. False when a catalog of that name is missing.
    bool load(const QString& suffix);
    bool empty() const { return translators_.empty(); }
    // The windows' tr() looks texts up in the loaded catalogs from now on.
    void installInto(QCoreApplication& application) const;

    std::string Translate(const char* context, const char* source) const override;

  private:
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

}  // namespace zandrik::i18n
