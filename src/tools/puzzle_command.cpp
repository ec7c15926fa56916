/*
 * Checks a whole puzzle set in one pass and reports on it. ReadSet fills the set from the named
 * file or the built-in text, and a failure there ends the run before anything is printed. Each
 * puzzle is then proved by CheckPuzzle, Repeated looks for two puzzles with one position, and both
 * kinds of finding go into the same count, which decides the summary word and the exit status.
 */
#include "tools/puzzle_command.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "engine/puzzles.h"
#include "engine/texts.h"
#include "game/message_text.h"
#include "game/text_file.h"

namespace zandrik::tool {

namespace {

// A set of a few thousand puzzles is a few hundred kilobytes.
constexpr std::size_t kMaxPuzzleFileSize = 4 << 20;

bool ReadSet(const ThinkOptions& options, std::vector<puzzles::Puzzle>& set, std::string& error) {
    std::string text;
    if (options.recordFile) {
        if (!ReadUserTextFile(*options.recordFile, kMaxPuzzleFileSize, text, error)) return false;
    } else {
        text = puzzles::EmbeddedPuzzleText();
    }
    const std::string path = options.recordFile ? ShowPath(*options.recordFile) : std::string();
    if (!puzzles::ParsePuzzles(text, set, error)) {
        // The parser's message becomes part of a longer one; the right side is built before error
        // is overwritten.
        error = options.recordFile ? Arg(Tr("Puzzles", "ファイル「%1」の%2"), {path, error})
                                   : Arg(Tr("Puzzles", "組み込みの問題集の%1"), {error});
        return false;
    }
    // A set without puzzles is an error: the loop would find nothing wrong in it and the summary
    // would say ok.
    if (set.empty()) {
        error = options.recordFile
                    ? Arg(Tr("Puzzles", "ファイル「%1」に問題がひとつもありません"), {path})
                    : Tr("Puzzles", "組み込みの問題集に問題がひとつもありません");
        return false;
    }
    return true;
}

// The puzzle whose position is the same as an earlier one's up to symmetry:
// its number and the earlier's, else {0, 0}.
std::pair<std::size_t, std::size_t> Repeated(const std::vector<puzzles::Puzzle>& set) {
    // Maps each canonical position to the number of the first puzzle that has it. Numbers count
    // from 1, which leaves 0 free to mean that nothing repeats.
    std::map<std::pair<cube::Bits, cube::Bits>, std::size_t> seen;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const cube::Stones c = cube::Canonical(cube::StonesOf(set[i].Position()));
        // An existing entry is left alone by emplace, so `at` then points to the earlier puzzle.
        // If puzzles 3 and 7 match, the entry holds 3 and the result is {7, 3}; later repeats are
        // not looked for.
        const auto [at, fresh] = seen.emplace(std::pair{c.first, c.second}, i + 1);
        if (!fresh) return {i + 1, at->second};
    }
    return {0, 0};
}

}  // namespace

bool CheckPuzzleOptions(const ThinkOptions& o, bool levelGiven, int sources, std::string& error) {
    if (levelGiven || o.solve || o.prove || o.verifyBook || o.review || o.budget || o.writeBook ||
        o.book) {
        error = Tr("Puzzles", "--check-puzzles はほかのオプションと一緒には指定できません");
        return false;
    }
    // No source at all is accepted and selects the built-in set.
    if (o.moves || o.positions || sources > 1) {
        error = Tr("Puzzles", "--check-puzzles には問題集のファイルをひとつだけ指定できます");
        return false;
    }
    return true;
}

int RunPuzzleCommand(const ThinkOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<puzzles::Puzzle> set;
    std::string error;
    if (!ReadSet(options, set, error)) {
        err << "zandrik-think: " << error << "\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    // One search serves the whole set, and its node count goes into the summary line.
    WinSearch search;
    std::size_t unsound = 0;
    int perGrade[puzzles::kMaxGrade + 1] = {};
    for (std::size_t i = 0; i < set.size(); ++i) {
        // The grade is used as an index, so it must lie within 0 to kMaxGrade; the summary prints
        // the slots from 1 on.
        ++perGrade[set[i].grade];
        const std::string wrong = puzzles::CheckPuzzle(set[i], search);
        if (wrong.empty()) continue;
        ++unsound;
        out << "NG "
            << Arg(Tr("Puzzles", "第%1問（%2手）: %3"),
                   {std::to_string(i + 1), std::to_string(set[i].grade), wrong})
            << "\n";
    }
    // Adds at most one to the count, even when several puzzles repeat, and does so on top of a
    // failed proof of the same puzzle.
    if (const auto [again, first] = Repeated(set); again != 0) {
        ++unsound;
        out << "NG "
            << Arg(Tr("Puzzles", "第%1問: 第%2問と同じ局面です"),
                   {std::to_string(again), std::to_string(first)})
            << "\n";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string grades;
    for (int g = 1; g <= puzzles::kMaxGrade; ++g) grades += " " + std::to_string(perGrade[g]);
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    out << "CHECK " << (unsound == 0 ? "ok" : "failed") << " " << set.size()
        << " puzzles, grades 1-" << puzzles::kMaxGrade << ":" << grades << ", " << unsound
        << " NG, " << search.Nodes() << " nodes, " << time << " s\n";
    return unsound == 0 ? 0 : 1;
}

std::string PuzzleUsageText() {
    return Tr(
        "Puzzles",
        "       zandrik-think --check-puzzles [FILE]\n"
        "  --check-puzzles   問題集（省略時は組み込みのもの）の各問を確かめる: ちょうど難易度の"
        "手数で勝ち、\n"
        "                    正解は対称を除いてひとつ、どの応手にも勝てる\n");
}

}  // namespace zandrik::tool
