// The texts the player reads are written in Japanese, the program's own
// language, and looked up in a catalog when the player's desktop speaks
// another. The catalog is the translations' own (Qt Linguist's files, loaded
// by the program's entry); the engine knows only this interface, so that it
// stays free of any toolkit.
//
// A text is marked where it is written, Tr("Context", "原文"), with a context
// that names the part of the program it belongs to; lupdate collects the
// marks into the translation sources. Numbers and names go in through Arg's
// %1 … %9, so that a translation can put them where its grammar wants them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zandrik {

class TextCatalog {
  public:
    virtual ~TextCatalog() = default;
    // The translation of source in context, or an empty string when the
    // catalog has none.
    virtual std::string Translate(const char* context, const char* source) const = 0;
};

// Chooses the catalog that Tr looks texts up in; nullptr (the start) keeps
// the Japanese originals. The program's entry calls it once, before any
// other thread starts; the catalog must outlive every later Tr.
void UseTextCatalog(const TextCatalog* catalog);

// source in the chosen language: its translation in context, or source
// itself when there is no catalog or no translation.
std::string Tr(const char* context, const char* source);

// text with each %1 … %9 replaced by the argument of that number.
std::string Arg(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace zandrik
