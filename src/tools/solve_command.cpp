#include "tools/solve_command.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/book.h"
#include "engine/book_maker.h"
#include "engine/solver.h"
#include "game/write_all.h"

namespace zandrik::tool {

namespace {

using Clock = std::chrono::steady_clock;

// The proof runs on both of the machine's cores; each thread's table has
// 2^25 entries (768 MB).
constexpr int kProofThreads = 2;
constexpr int kProofTableBits = 25;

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

std::string NumberOrDash(int n) {
    return n < 0 ? "-" : std::to_string(n);
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

bool WriteBookFile(const std::string& path, const book::Book& book, std::string& error) {
    const std::vector<std::uint8_t> bytes = book.Serialize();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool ok =
        WriteAll(fd, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

bool ReadBookFile(const std::string& path, book::Book& book, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (!book.Parse(bytes.data(), bytes.size(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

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
    out << line;
    out.flush();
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
    char line[160];
    std::snprintf(line, sizeof line, "VERIFY %s %zu moves %llu positions %.2f s\n",
                  report.won ? "won" : "failed", book.Size(),
                  static_cast<unsigned long long>(report.positions), Seconds(start));
    out << line;
    if (!report.won) out << "NOT WON " << report.failure << "\n";
    return report.won ? 0 : 1;
}

}  // namespace

bool ParseBudget(const std::string& text, std::uint64_t& budget, std::string& error) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), budget);
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || ec != std::errc() || end != text.data() + text.size() || budget == 0) {
        error = "--budget must be a number of nodes 1..18446744073709551615, not '" + text + "'";
        return false;
    }
    return true;
}

bool CheckSolveOptions(const ThinkOptions& o, bool levelGiven, int sources, std::string& error) {
    const int modes = levelGiven + o.solve + o.prove + o.verifyBook;
    if (modes > 1) {
        error = "give only one of --level, --solve, --prove or --verify-book";
        return false;
    }
    if (o.budget && !o.solve) {
        error = "--budget goes with --solve";
        return false;
    }
    if (o.writeBook && !o.prove) {
        error = "--write-book goes with --prove";
        return false;
    }
    if (o.book && !o.verifyBook) {
        error = "--book goes with --verify-book";
        return false;
    }
    if ((o.prove || o.verifyBook) && sources != 0) {
        error = std::string(o.prove ? "--prove" : "--verify-book") + " takes no position";
        return false;
    }
    return true;
}

int RunSolveCommand(const ThinkOptions& options, const std::vector<Board>& boards,
                    std::ostream& out) {
    Solver solver;
    const std::uint64_t budget = options.budget ? *options.budget : kDefaultSolveBudget;
    for (const Board& board : boards) {
        const auto start = Clock::now();
        const SolveResult r = solver.Solve(board, budget);
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        out << "SOLVE " << VerdictWord(r.verdict) << " " << NumberOrDash(r.move) << " "
            << NumberOrDash(r.plies) << " " << r.nodes << "\n";
        if (options.times) out << "TIME_US " << us.count() << "\n";
        out.flush();
    }
    return 0;
}

int RunProofCommand(const ThinkOptions& options, std::ostream& out, std::ostream& err) {
    return options.prove ? Prove(options, out, err) : Verify(options, out, err);
}

std::string SolveUsageText() {
    return "       zandrik-think --solve [--budget NODES] [--times] (--moves LIST | --positions "
           "FILE "
           "| FILE)\n"
           "       zandrik-think --prove [--write-book FILE]\n"
           "       zandrik-think --verify-book [--book FILE]\n"
           "  --solve           the verdict with best play: SOLVE first|second|draw|unknown MOVE "
           "PLIES NODES\n"
           "  --budget NODES    nodes --solve may examine per position (default 400000)\n"
           "  --prove           prove from the empty board, without the book, that the first "
           "player wins\n"
           "  --write-book FILE with --prove: write the opening book drawn from the proof\n"
           "  --verify-book     play the perfect first player against every reply; exit 0 when "
           "all are won\n"
           "  --book FILE       with --verify-book: check this book instead of the built-in one\n";
}

}  // namespace zandrik::tool
