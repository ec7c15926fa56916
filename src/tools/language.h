// The language zandrik-think speaks: the Japanese originals, or the
// translations the build embeds (the catalogs of src/i18n).
#pragma once

#include <string>

#include "i18n/translations.h"

namespace zandrik::tool {

// Makes the engine's texts (Tr) come from the catalog that `choice` names,
// loaded into `translations`: "ja" keeps the Japanese originals, "en" the
// English translation, "auto" the language of the locale. Called before any
// other thread starts; `translations` must outlive the run. False when the
// chosen translation could not be loaded.
bool UseLanguage(const std::string& choice, i18n::Translations& translations);

}  // namespace zandrik::tool
