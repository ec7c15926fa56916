#include "engine/book_check.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace zandrik::book {

namespace {

using cube::Bits;
using cube::Stones;

// The longest threat chain looked for, in attacker moves.
constexpr int kLongestChain = 31;
// Positions one chain search may visit before it gives up.
constexpr std::uint64_t kChainNodes = 2'000'000;

bool Several(Bits cells) {
    return (cells & (cells - 1)) != 0;
}

// Cells that would complete a four of `own`: lines with none of `other` and
// one cell not yet `own`.
Bits FourCells(Bits own, Bits other) {
    Bits cells = 0;
    for (const Bits line : cube::T().lineMask) {
        const Bits rest = line & ~own;
        if (!(line & other) && rest && !Several(rest)) cells |= rest;
    }
    return cells;
}

// Cells that would give `own` a three: lines with none of `other` and two
// cells not yet `own`.
Bits ThreeCells(Bits own, Bits other) {
    Bits cells = 0;
    for (const Bits line : cube::T().lineMask) {
        const Bits rest = line & ~own;
        if (!(line & other) && Several(rest) && !Several(rest & (rest - 1))) cells |= rest;
    }
    return cells;
}

bool HasFour(Bits own) {
    for (const Bits line : cube::T().lineMask)
        if ((line & own) == line) return true;
    return false;
}

int Lowest(Bits b) {
    return std::countr_zero(b);
}

Stones Play(Stones s, int cell) {
    (s.FirstToMove() ? s.first : s.second) |= cube::Bit(cell);
    return s;
}

std::uint64_t Mix(const Stones& s) {
    return s.first * 0x9e3779b97f4a7c15ULL ^ (s.second + 0x7f4a7c15ULL) * 0xc2b2ae3d27d4eb4fULL;
}

struct StonesHash {
    std::size_t operator()(const Stones& s) const { return Mix(s); }
};

// Threat chains: the attacker makes a three at every move, so that the
// defender must block it, until a move makes two threes. A three of the
// defender's met on the way must be blocked, and the block must make a three
// too. Every reply but the block loses to a four at once, so a chain found is
// a win in 2 * moves + 1 plies.
class ChainSearch {
  public:
    ChainSearch() : failed_(std::size_t{1} << kFailedBits) {}

    struct Found {
        int move = -1;   // the chain's first move; -1 when none was found
        int plies = -1;  // to the attacker's four
    };

    // A chain of at most `moves` attacker moves; the attacker is to move and
    // has no three.
    Found Within(Bits a, Bits d, int moves) {
        nodes_ = 0;
        Found found;
        const int used = Search(a, d, std::min(moves, kLongestChain), found.move);
        if (used > 0) found.plies = 2 * used + 1;
        return found;
    }

  private:
    static constexpr int kFailedBits = 20;

    // Positions known to have no chain of so many moves; a newer one takes
    // an older one's slot.
    struct Failed {
        Stones stones;
        int moves = 0;
    };

    Failed& Slot(Bits a, Bits d) { return failed_[Mix({a, d}) >> (64 - kFailedBits)]; }

    // The attacker moves of a chain of at most `moves` of them, its first
    // move in `first`; 0 when there is none.
    int Search(Bits a, Bits d, int moves, int& first) {
        if (moves <= 0 || ++nodes_ > kChainNodes) return 0;
        const Bits theirs = FourCells(d, a);
        if (Several(theirs)) return 0;
        const Bits makers = ThreeCells(a, d) & (theirs ? theirs : ~(a | d));
        if (!makers) return 0;
        Failed& slot = Slot(a, d);
        if (slot.stones == Stones{a, d} && slot.moves >= moves) return 0;
        // A double three ends the chain at once.
        for (Bits m = makers; m; m &= m - 1) {
            const int cell = Lowest(m);
            if (Several(FourCells(a | cube::Bit(cell), d))) {
                first = cell;
                return 1;
            }
        }
        for (Bits m = makers; m && moves > 1; m &= m - 1) {
            const int cell = Lowest(m);
            const Bits a2 = a | cube::Bit(cell);
            const Bits block = FourCells(a2, d);  // one cell: the defender's forced reply
            int next;
            if (const int used = Search(a2, d | block, moves - 1, next)) {
                first = cell;
                return used + 1;
            }
        }
        if (nodes_ <= kChainNodes) slot = {{a, d}, moves};
        return 0;
    }

    std::uint64_t nodes_ = 0;
    std::vector<Failed> failed_;
};

// Plies are counted to the first player's four, both sides' moves included.
// Every position is checked against a bound: the least of the lengths the
// book states on the way there, less the plies played since.
class Checker {
  public:
    explicit Checker(const Book& book) : book_(book) {}

    // Plies within which the first player (to move) wins from `s`, at most
    // `bound`; -1 when it does not.
    int First(const Stones& s, int bound) {
        const Stones c = cube::Canonical(s);
        const auto it = known_.find(c);
        if (it != known_.end() && it->second <= bound) return it->second;
        if (FourCells(s.first, s.second)) return Known(c, 1);
        if (bound < 3) return TooLong(bound);
        const Bits theirs = FourCells(s.second, s.first);
        if (Several(theirs)) return Fail("the second player has two threes");
        int plies = -1;
        if (theirs) {
            plies = Answered(s, Lowest(theirs), bound);
        } else if (const BookMove m = book_.Find(s); m.move >= 0) {
            plies = Answered(s, m.move, std::min(bound, m.plies));
            if (plies >= 0 && it == known_.end()) check_.played.push_back({s, m});
        } else {
            // A chain is a win of its own: every reply but the block loses to
            // a four at once.
            plies = chains_.Within(s.first, s.second, (bound - 1) / 2).plies;
            if (plies < 0) {
                return Fail("neither the book nor a threat chain within " + std::to_string(bound) +
                            " plies has a win");
            }
        }
        return plies < 0 ? -1 : Known(c, plies);
    }

    BookCheck& check() { return check_; }
    std::uint64_t positions() const { return known_.size(); }

  private:
    // The first player's `move` in `s`, followed: plies to its four within
    // `bound`, or -1.
    int Answered(const Stones& s, int move, int bound) {
        line_.push_back(move);
        const Stones next = Play(s, move);
        const int plies = HasFour(next.first) ? 0 : Second(next, bound - 1);
        if (plies < 0) return -1;
        line_.pop_back();
        return plies + 1;
    }

    // The second player to move: the longest of its replies' lines, at most
    // `bound`; or -1.
    int Second(const Stones& s, int bound) {
        const Stones c = cube::Canonical(s);
        const auto it = known_.find(c);
        if (it != known_.end() && it->second <= bound) return it->second;
        if (FourCells(s.second, s.first)) return Fail("the second player makes a four");
        const Bits empty = ~s.Occupied();
        if (!empty) return Fail("the board is full: a draw");
        if (bound < 2) return TooLong(bound);
        const Bits fours = FourCells(s.first, s.second);
        // Two threes cannot both be blocked; a reply that blocks none of one
        // three loses at once.
        if (Several(fours)) return Known(c, 2);
        int longest = 2;
        for (const int reply : Replies(s, fours ? fours : empty)) {
            line_.push_back(reply);
            const int plies = First(Play(s, reply), bound - 1);
            if (plies < 0) return -1;
            line_.pop_back();
            longest = std::max(longest, plies + 1);
        }
        return Known(c, longest);
    }

    // The cells of `cells`, one of each class under the symmetries that map
    // `s` onto itself: the least cell of each class.
    static std::vector<int> Replies(const Stones& s, Bits cells) {
        std::vector<int> own;
        for (int g = 1; g < cube::kSymmetries; ++g)
            if (cube::Transform(s.first, g) == s.first && cube::Transform(s.second, g) == s.second)
                own.push_back(g);
        std::vector<int> replies;
        for (Bits m = cells; m; m &= m - 1) {
            const int cell = Lowest(m);
            const bool least = std::all_of(own.begin(), own.end(),
                                           [&](int g) { return cube::T().perm[g][cell] >= cell; });
            if (least) replies.push_back(cell);
        }
        return replies;
    }

    // A class may be met again under a tighter bound: the least plies found
    // for it are kept.
    int Known(const Stones& c, int plies) {
        const auto [it, added] = known_.try_emplace(c, plies);
        if (!added) it->second = std::min(it->second, plies);
        return plies;
    }

    int TooLong(int bound) {
        return Fail("the game lasts beyond the " + std::to_string(bound) +
                    " plies left of the length the book states");
    }

    int Fail(const std::string& reason) {
        if (check_.reason.empty()) {
            check_.reason = reason;
            for (std::size_t i = 0; i < line_.size(); ++i)
                check_.failure += (i ? "," : "") + std::to_string(line_[i]);
        }
        return -1;
    }

    const Book& book_;
    ChainSearch chains_;
    BookCheck check_;
    std::vector<int> line_;
    std::unordered_map<Stones, int, StonesHash> known_;  // plies, by class
};

}  // namespace

BookCheck CheckBook(const Book& book) {
    cube::Init();
    Checker checker(book);
    // No game lasts longer than the board has cells.
    const int plies = checker.First(Stones{}, kCells);
    BookCheck check = std::move(checker.check());
    check.won = plies > 0;
    check.positions = checker.positions();
    return check;
}

}  // namespace zandrik::book
