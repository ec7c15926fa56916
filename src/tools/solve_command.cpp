/*
 * Runs the solver's three command-line jobs and prints their results as lines that start with a
 * fixed keyword. RunSolveCommand answers each board within a node budget. RunProofCommand branches
 * to Prove, which proves the empty board and can turn that proof into a book file, or to Verify,
 * which plays a book through and, for the built-in one, compares it with the solver's own answers.
 * ParseBudget and CheckSolveOptions refuse bad input beforehand, so the run functions do not
 * repeat those tests.
 */
#include "tools/solve_command.h"

#include <sys/resource.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/book.h"
#include "engine/book_maker.h"
#include "engine/solver.h"
#include "engine/texts.h"
#include "game/file_save.h"
#include "game/message_text.h"
#include "game/text_file.h"

namespace zandrik::tool {

namespace {

using Clock = std::chrono::steady_clock;

// The proof runs on both of the machine's cores; each thread's table has
// 2^25 entries (768 MB).
constexpr int kProofThreads = 2;
// One more bit doubles each table: at 768 MB apiece the two threads take about 1.5 GB together,
// and 26 bits would make that 3 GB.
constexpr int kProofTableBits = 25;
// A book of the committed kind is under 100 KB; anything far larger is not one.
constexpr std::size_t kMaxBookBytes = 16u << 20;

// These words belong to the output format and are not passed through Tr. The switch has no default
// label, so a compiler can warn when a new verdict is not handled.
const char* VerdictWord(SolveVerdict v) {
    switch (v) {
        case SolveVerdict::First:
            return "first";
        case SolveVerdict::Second:
            return "second";
        case SolveVerdict::Draw:
            return "draw";
        case SolveVerdict::Unknown:
            break;
    }
    return "unknown";
}

// Negative numbers stand for no move or no length. Zero is printed as a number, because cell 0 is
// a real cell.
std::string NumberOrDash(int n) {
    return n < 0 ? "-" : std::to_string(n);
}

// Whether a win's plies are the fewest the winner can force or only a bound; "-" without a win.
const char* LengthWord(const SolveResult& r) {
    if (r.plies < 0) return "-";
    return r.exact ? "exact" : "bound";
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The highest resident memory of the whole process so far, not of one step. Linux reports
// ru_maxrss in kilobytes, so 1572864 becomes 1536.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The book is written as careful editors save (see file_save.h) and read
// through the same guards as any file the user names.
bool WriteBookFile(const std::string& path, const book::Book& book, std::string& error) {
    // The view passed on below points into these bytes, so they must stay alive until the save
    // returns.
    const std::vector<std::uint8_t> bytes = book.Serialize();
    return SaveFileContents(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool ReadBookFile(const std::string& path, book::Book& book, std::string& error) {
    std::string text;
    if (!ReadUserTextFile(path, kMaxBookBytes, text, error)) return false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!book.Parse(bytes, text.size(), error)) {
        // A failed read keeps the reader's own message; a failed parse becomes the reason inside a
        // message that names the file.
        error = Arg(Tr("Book", "定石ファイル「%1」を読めません（%2）。"), {ShowPath(path), error});
        return false;
    }
    return true;
}

// Returns 0 when the first player's win is proven and any requested book is written, 1 when the
// proof fails, and 2 when the book cannot be saved. Progress lines start with "#", which sets them
// apart from the result lines.
int Prove(const ThinkOptions& options, std::ostream& out, std::ostream& err) {
    const auto start = Clock::now();
    const auto progress = [&](const std::string& line) {
        char time[32];
        std::snprintf(time, sizeof time, "%.1f", Seconds(start));
        out << "# " << time << " s " << line << "\n";
        out.flush();
    };
    const book::EmptyBoardProof proof =
        book::ProveEmptyBoard(kProofThreads, kProofTableBits, progress);
    const double seconds = Seconds(start);
    char line[160];
    std::snprintf(line, sizeof line, "PROVE %s %s %s\nNODES %llu\nTIME_S %.1f\nPEAK_MB %ld\n",
                  proof.proven ? "first" : "unknown", NumberOrDash(proof.firstMove).c_str(),
                  NumberOrDash(proof.plies).c_str(), static_cast<unsigned long long>(proof.nodes),
                  seconds, PeakMegabytes());
    // The result goes out before the book is made, so a failed save does not lose it.
    out << line;
    out.flush();
    // A book is built only from a completed proof; without one --write-book writes nothing.
    if (!proof.proven) return 1;
    if (options.writeBook) {
        const auto bookStart = Clock::now();
        const book::Book book = book::MakeBook(proof);
        std::string error;
        if (!WriteBookFile(*options.writeBook, book, error)) {
            err << "zandrik-think: " << error << "\n";
            return 2;
        }
        std::snprintf(line, sizeof line, "BOOK %zu moves %zu bytes %.1f s\n", book.Size(),
                      book.Serialize().size(), Seconds(bookStart));
        out << line;
    }
    return 0;
}

// The first of the book's positions where --solve does not answer what the
// book states (a first-player win, the book's move, its plies), as a move
// list; empty when every answer agrees.
std::string SolveDisagreement(const std::vector<book::BookCheck::Played>& played) {
    // A budget of one node leaves practically no room for searching, so the comparison tests the
    // book's answer and not the solver's strength.
    Solver solver;
    for (const book::BookCheck::Played& p : played) {
        const SolveResult r = solver.Solve(cube::BoardOf(p.stones), 1);
        if (r.verdict == SolveVerdict::First && r.move == p.move.move && r.plies == p.move.plies)
            continue;
        // The stones as BoardOf plays them: in cell order, the sides alternating.
        std::string moves;
        // Each turn takes the lowest remaining cell of one side and clears its bit. With first on
        // cells 3 and 10 and second on 5 the list is "3,5,10". The loop ends when the side due
        // next has no stones, so first must have as many stones as second or one more.
        cube::Bits first = p.stones.first, second = p.stones.second;
        for (bool firstNext = true; firstNext ? first : second; firstNext = !firstNext) {
            cube::Bits& next = firstNext ? first : second;
            moves += (moves.empty() ? "" : ",") + std::to_string(std::countr_zero(next));
            next &= next - 1;
        }
        return moves;
    }
    return {};
}

// Returns 0 when the book wins throughout and the solver agrees, 1 when either fails, and 2 when
// the named file cannot be read as a book.
int Verify(const ThinkOptions& options, std::ostream& out, std::ostream& err) {
    book::Book own;
    std::string error;
    if (options.book && !ReadBookFile(*options.book, own, error)) {
        err << "zandrik-think: " << error << "\n";
        return 2;
    }
    const book::Book& book = options.book ? own : book::EmbeddedBook();
    const auto start = Clock::now();
    const book::VerifyReport report = book::VerifyBook(book);
    // --solve answers from the built-in book: on its positions it must say
    // what the book says.
    const std::string disagreement =
        report.won && !options.book ? SolveDisagreement(report.played) : std::string();
    // An empty disagreement also covers the cases where no comparison was made: a book from
    // --book, or a book that did not win. The first then rests on VerifyBook alone.
    const bool won = report.won && disagreement.empty();
    char line[160];
    std::snprintf(line, sizeof line, "VERIFY %s %zu moves %llu positions %.2f s\n",
                  won ? "won" : "failed", book.Size(),
                  static_cast<unsigned long long>(report.positions), Seconds(start));
    out << line;
    // At most one of the two detail lines appears, as the comparison is made only after a won
    // report. They go straight to the stream because their length is not bounded by the line
    // buffer.
    if (!report.won) out << "NOT WON " << report.failure << " (" << report.reason << ")\n";
    if (!disagreement.empty()) out << "SOLVE DISAGREES " << disagreement << "\n";
    return won ? 0 : 1;
}

}  // namespace

// Accepts decimal digits only, from 1 to the largest 64-bit value. On false, budget may already
// have been overwritten: "12x" leaves 12 in it.
bool ParseBudget(const std::string& text, std::uint64_t& budget, std::string& error) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), budget);
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // "18446744073709551616" has only digits but is one too large, which from_chars reports
    // through ec; "0" converts well and is caught by the last test.
    if (!digits || ec != std::errc() || end != text.data() + text.size() || budget == 0) {
        error =
            Arg(Tr("Think",
                   "--budget には 1～18446744073709551615 の局面数を指定してください（「%1」）"),
                {ShowInput(text)});
        return false;
    }
    return true;
}

bool CheckSolveOptions(const ThinkOptions& o, bool levelGiven, int sources, std::string& error) {
    // Each flag adds 0 or 1, so --level with --solve gives 2 and is refused. A sum of 0 passes:
    // naming no mode is not an error here.
    const int modes = levelGiven + o.solve + o.prove + o.verifyBook;
    if (modes > 1) {
        error = Tr("Think",
                   "--level、--solve、--prove、--verify-book のうち一つだけを指定してください");
        return false;
    }
    if (o.budget && !o.solve) {
        error = Tr("Think", "--budget は --solve と一緒に指定してください");
        return false;
    }
    if (o.writeBook && !o.prove) {
        error = Tr("Think", "--write-book は --prove と一緒に指定してください");
        return false;
    }
    if (o.book && !o.verifyBook) {
        error = Tr("Think", "--book は --verify-book と一緒に指定してください");
        return false;
    }
    // These two modes start from the empty board or from a book, so even a single position source
    // is refused.
    if ((o.prove || o.verifyBook) && sources != 0) {
        error = Arg(Tr("Think", "%1 には局面を指定できません"),
                    {o.prove ? "--prove" : "--verify-book"});
        return false;
    }
    return true;
}

int RunSolveCommand(const ThinkOptions& options, const std::vector<Board>& boards,
                    std::ostream& out) {
    Solver solver;
    // The budget applies to each board afresh and is not shared out over the list.
    const std::uint64_t budget = options.budget ? *options.budget : kDefaultSolveBudget;
    for (const Board& board : boards) {
        const auto start = Clock::now();
        const SolveResult r = solver.Solve(board, budget);
        // Taken before anything is printed, so the time covers the solver and not the output.
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        out << "SOLVE " << VerdictWord(r.verdict) << " " << NumberOrDash(r.move) << " "
            << NumberOrDash(r.plies) << " " << r.nodes << " " << LengthWord(r) << "\n";
        if (options.times) out << "TIME_US " << us.count() << "\n";
        // Each board's answer is passed on at once, so a reader need not wait for the rest of a
        // long list.
        out.flush();
    }
    return 0;
}

int RunProofCommand(const ThinkOptions& options, std::ostream& out, std::ostream& err) {
    // A book that cannot be written is refused now, not after the proof.
    std::string error;
    if (options.writeBook && !CheckSaveTarget(*options.writeBook, error)) {
        err << "zandrik-think: " << error << "\n";
        return 2;
    }
    // Whatever is not --prove is treated as --verify-book, so the caller must come here only for
    // one of these two.
    if (!options.prove) return Verify(options, out, err);
    // The proof reports from its threads, where a throw would end the
    // program: a failed write only marks the stream, checked at the end.
    out.exceptions(std::ios::goodbit);
    // The exception mask is not restored afterwards; code that uses the stream later has to test
    // its state.
    return Prove(options, out, err);
}

// The default budget is written into this text as digits, so it does not follow a change of
// kDefaultSolveBudget by itself.
std::string SolveUsageText() {
    return Tr(
        "Think",
        "       zandrik-think --solve [--budget NODES] [--times] "
        "(--moves LIST | --positions FILE | FILE)\n"
        "       zandrik-think --prove [--write-book FILE]\n"
        "       zandrik-think --verify-book [--book FILE]\n"
        "  --solve           最善を尽くした結果: SOLVE first|second|draw|unknown 手 手数 "
        "局面数 exact|bound\n"
        "  --budget NODES    --solve が 1 局面に調べてよい局面数（省略時 400000）\n"
        "  --prove           定石を使わずに空の盤から先手必勝を証明する\n"
        "  --write-book FILE --prove で: 証明から作った定石をこのファイルに書く\n"
        "  --verify-book     完全な先手を後手のすべての応手と対局させ、全勝なら終了状態 0\n"
        "  --book FILE       --verify-book で: 組み込みの定石の代わりにこのファイルを調べる\n");
}

}  // namespace zandrik::tool
