// The language zandrik-think speaks: the Japanese originals, or the
// translations the build embeds (the catalogs of src/i18n).
#pragma once

#include <string>

namespace zandrik::tool {

// Makes the engine's texts (Tr) come from the catalog that `choice` names:
// "ja" keeps the Japanese originals, "en" the English translation, "auto"
// the language of the locale. The catalog stays for the rest of the program.
// Called at most once, before any other thread starts; false when the
// chosen translation could not be loaded.
bool UseLanguage(const std::string& choice);

}  // namespace zandrik::tool
