#include "engine/book.h"

#include <algorithm>
#include <bit>

#include "engine/texts.h"
#include "engine/threats.h"

namespace zandrik::book {

// Generated at build time from data/book.zbk.
extern const std::uint8_t kEmbeddedBook[];
extern const std::size_t kEmbeddedBookSize;

namespace {

constexpr std::uint8_t kMagic[4] = {'Z', 'B', 'K', '2'};
constexpr std::size_t kEntryBytes = 10;

bool KeyLess(const auto& a, std::uint64_t key) {
    return a.key < key;
}

std::uint64_t ReadWord(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

void WriteWord(std::vector<std::uint8_t>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

bool Book::Parse(const std::uint8_t* data, std::size_t size, std::string& error) {
    cube::Init();
    if (size < 4 || !std::equal(kMagic, kMagic + 4, data)) {
        error = Tr("Book", "定石ファイルではありません（先頭が ZBK2 ではありません）");
        return false;
    }
    if ((size - 4) % kEntryBytes != 0) {
        error = Tr("Book", "定石ファイルが途中で切れています");
        return false;
    }
    std::vector<Entry> entries;
    for (const std::uint8_t* p = data + 4; p < data + size; p += kEntryBytes) {
        const Entry e{ReadWord(p), p[8], p[9]};
        if (e.move >= kCells) {
            error = Arg(Tr("Book", "定石の %1 番目の手がマスではありません"),
                        {std::to_string(entries.size() + 1)});
            return false;
        }
        if (!entries.empty() && entries.back().key >= e.key) {
            error = Tr("Book", "定石の項目が順に並んでいません");
            return false;
        }
        entries.push_back(e);
    }
    entries_ = std::move(entries);
    return true;
}

std::vector<std::uint8_t> Book::Serialize() const {
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    for (const Entry& e : entries_) {
        WriteWord(out, e.key);
        out.push_back(e.move);
        out.push_back(e.plies);
    }
    return out;
}

void Book::Add(const cube::Stones& stones, int move, int plies) {
    const cube::SymmetricKey keys = cube::KeyOf(stones);
    const Entry e{keys.Least(), cube::T().perm[keys.LeastSymmetry()][move],
                  static_cast<std::uint8_t>(plies)};
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), e.key,
                                     [](const Entry& a, std::uint64_t k) { return KeyLess(a, k); });
    if (at != entries_.end() && at->key == e.key)
        *at = e;
    else
        entries_.insert(at, e);
}

// A position with symmetries of its own has several symmetries giving the
// least key; they differ by one of its own symmetries, so the moves they
// give are equivalent.
BookMove Book::Find(const cube::Stones& stones) const {
    const cube::SymmetricKey keys = cube::KeyOf(stones);
    const std::uint64_t key = keys.Least();
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& a, std::uint64_t k) { return KeyLess(a, k); });
    if (at == entries_.end() || at->key != key) return {};
    const int move = cube::T().inverse[keys.LeastSymmetry()][at->move];
    if (stones.Occupied() >> move & 1) return {};  // not this book's position after all
    return {move, at->plies};
}

const Book& EmbeddedBook() {
    // A book that does not parse is an empty one: the player then finds what
    // its threat chains find, and the book's own test fails loudly. The book
    // is never destroyed: a thread still solving while the program ends must
    // not read a book that static destruction has already freed.
    static const Book* const book = [] {
        auto* b = new Book;
        std::string error;
        b->Parse(kEmbeddedBook, kEmbeddedBookSize, error);
        return b;
    }();
    return *book;
}

// Every step is taken in the canonical frame and mapped back, so that the
// player answers equivalent positions with equivalent moves: then checking
// one position of each class checks them all.
int PerfectMove(const cube::Stones& stones, const Book& book) {
    cube::Init();
    if (!stones.FirstToMove() || cube::HasFour(stones.first) || cube::HasFour(stones.second))
        return -1;
    int symmetry = 0;
    const cube::Stones c = cube::Canonical(stones, &symmetry);
    const auto back = [&](int cell) { return int{cube::T().inverse[symmetry][cell]}; };
    if (const cube::Bits wins = cube::WinningCells(c.first, c.second))
        return back(std::countr_zero(wins));
    const cube::Bits threats = cube::WinningCells(c.second, c.first);
    if (std::popcount(threats) == 1) return back(std::countr_zero(threats));
    if (threats) return -1;
    if (const BookMove m = book.Find(c); m.move >= 0) return back(m.move);
    const threats::Chain chain = threats::FindChain(c.first, c.second, kPlayerChainBudget, true);
    return chain.plies >= 0 ? back(chain.move) : -1;
}

}  // namespace zandrik::book
