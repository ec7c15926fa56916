// The language chosen for a locale, and the compiled catalogs found in the
// program: Japanese (no catalog) under a Japanese locale or none, English
// otherwise.
#include <gtest/gtest.h>

#include <QLocale>

#include "i18n/translations.h"

namespace zandrik::i18n {
namespace {

// The locale is a language and country pair, but the rows show that English is not tied to one
// country, and that German and French fall back to it as well.
TEST(TranslationFor, JapaneseUnderJapaneseOrNoLocaleEnglishOtherwise) {
    const struct {
        QLocale locale;
        const char* translation;
    } cases[] = {
        {QLocale::c(), ""},
        {QLocale(QLocale::Japanese, QLocale::Japan), ""},
        {QLocale(QLocale::English, QLocale::UnitedStates), "en"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "en"},
        {QLocale(QLocale::German, QLocale::Germany), "en"},
        {QLocale(QLocale::French, QLocale::Canada), "en"},
    };
    // Both sides are compared as text, so a failure prints the two values, and the locale's name
    // tells which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(TranslationFor(c.locale).toStdString(), c.translation) << c.locale.name().toStdString();
}

TEST(Translations, EnglishCatalogsAnswerBothProgramsTexts) {
    Translations english;
    ASSERT_TRUE(english.load(QStringLiteral("en")));
    EXPECT_FALSE(english.empty());
    // One loaded object answers for two contexts, a qualified class name and the plain "Verdict",
    // so a text is found by context and source together.
    EXPECT_EQ(english.Translate("zandrik::MainWindow", "人間"), "Human");
    EXPECT_EQ(english.Translate("Verdict", "引き分け"), "Draw");
    EXPECT_EQ(english.Translate("Verdict", "no such text"), "");
}

TEST(Translations, JapaneseLoadsNothingAndAMissingLanguageNothingEither) {
    Translations japanese;
    // Success here does not mean that a catalog was loaded: empty() has to be asked for that.
    EXPECT_TRUE(japanese.load(QString()));
    EXPECT_TRUE(japanese.empty());
    Translations missing;
    EXPECT_FALSE(missing.load(QStringLiteral("xx")));
    EXPECT_TRUE(missing.empty());
    EXPECT_EQ(missing.Translate("Verdict", "引き分け"), "");
}

}  // namespace
}  // namespace zandrik::i18n
