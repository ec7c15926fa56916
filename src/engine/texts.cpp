#include "engine/texts.h"

#include <atomic>

namespace zandrik {
namespace {

// Set once by the program's entry before its threads start and only read
// afterwards; atomic so that a reader on another thread sees it whole.
std::atomic<const TextCatalog*> chosenCatalog{nullptr};

}  // namespace

void UseTextCatalog(const TextCatalog* catalog) {
    chosenCatalog.store(catalog, std::memory_order_release);
}

std::string Tr(const char* context, const char* source) {
    const TextCatalog* catalog = chosenCatalog.load(std::memory_order_acquire);
    if (catalog == nullptr) return source;
    std::string translation = catalog->Translate(context, source);
    return translation.empty() ? std::string(source) : translation;
}

std::string Arg(std::string_view text, std::initializer_list<std::string_view> args) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t number = static_cast<std::size_t>(next - '0');
        if (text[i] == '%' && next >= '1' && next <= '9' && number <= args.size()) {
            result += *(args.begin() + (number - 1));
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace zandrik
