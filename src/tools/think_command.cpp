/*
 * Turns a command line into the computer player's printed reasoning for one or more positions.
 * RunThinkCommand picks the language, has ParseThinkOptions read and check the arguments, and then
 * RunMode either hands over to another mode's command or collects boards and prints
 * AnalysePosition's text for each. Parsers report failure by returning false with a message in
 * `error`, which each caller may wrap with the file, line or option it concerns. Boards come from
 * BuildPosition whatever the source, so they all meet the same rules. The output stream's
 * exception mask is changed for the duration of a run and put back at the end.
 */
#include "tools/think_command.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <ios>
#include <new>
#include <sstream>

#include "build_info.h"
#include "engine/perfect.h"
#include "engine/texts.h"
#include "game/checked_output.h"
#include "game/message_text.h"
#include "game/record_file.h"
#include "game/text_file.h"
#include "tools/bench_command.h"
#include "tools/language.h"
#include "tools/puzzle_command.h"
#include "tools/review_command.h"
#include "tools/solve_command.h"

namespace zandrik::tool {

namespace {

// A positions file holds one short line per position; one this large is not
// one, and reading it would only fill the memory.
constexpr std::size_t kMaxPositionsFileSize = 16 << 20;

// Exit statuses: bad input, output that could not be written, and memory
// that ran out.
constexpr int kBadInput = 2;
// RunThinkCommand sets this last, so it replaces a 0 or kOutOfMemory when the output stream turns
// out bad, but not kBadInput.
constexpr int kOutputFailed = 1;
// Returned from two places: RunMode while positions are being read, where the count so far can be
// told, and RunThinkCommand for memory that runs out anywhere else in the mode.
constexpr int kOutOfMemory = 3;

// The result is a view into the caller's text, so that text must outlive it. Stripping '\r'
// matters for files with CRLF line ends, since std::getline removes only the '\n'.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Needed beside std::from_chars, which takes a leading minus for signed types and stops quietly at
// the first character that is not a digit. An empty text is not a number.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Two different messages: "-5" or "x" is not a number at all, while "64" is a number out of range.
// A number too large for int, such as "99999999999", makes from_chars report an error and also
// counts as out of range. Leading zeros pass, so "007" is cell 7.
bool ParseCell(std::string_view item, CellIndex& cell, std::string& error) {
    if (!AllDigits(item)) {
        error = Arg(Tr("Think", "「%1」はマスの番号（0～63）ではありません"), {ShowInput(item)});
        return false;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (ec != std::errc() || end != item.data() + item.size() || value > 63) {
        error = Arg(Tr("Think", "マス %1 は範囲外です（0～63 のみ可）"), {ShowInput(item)});
        return false;
    }
    cell = static_cast<CellIndex>(value);
    return true;
}

// Takes one digit from 1 to PerfectLevel, with blanks around it allowed: " 3 " gives 3, but "03"
// is refused for its length. Comparing characters works only while PerfectLevel has a single
// digit.
bool ParseLevel(const std::string& text, int& level, std::string& error) {
    const std::string_view t = Trim(text);
    if (t.size() != 1 || t[0] < '1' || t[0] > '0' + PerfectLevel) {
        error =
            Arg(Tr("Think", "--level には 1、2、3、4 のいずれかを指定してください（指定値「%1」）"),
                {ShowInput(text)});
        return false;
    }
    level = t[0] - '0';
    return true;
}

// No blanks are trimmed here. `seed` may already be overwritten when the text is refused: "12x"
// stores 12 before AllDigits says no, so callers pass a scratch variable. 18446744073709551616,
// one past the largest value, fails through `ec`.
bool ParseSeed(const std::string& text, std::uint64_t& seed, std::string& error) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || !AllDigits(text) || ec != std::errc() || end != text.data() + text.size()) {
        error = Arg(
            Tr("Think",
               "--seed には 0～18446744073709551615 の十進数を指定してください（指定値「%1」）"),
            {ShowInput(text)});
        return false;
    }
    return true;
}

// A position per non-blank line, each a move list; problems name the line.
// A file without a single position is refused: nothing would be analysed.
bool ParsePositionsFile(const std::string& path, std::vector<Board>& boards, std::string& error) {
    std::string text;
    if (!ReadUserTextFile(path, kMaxPositionsFileSize, text, error)) return false;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (Trim(line).empty()) continue;
        std::vector<CellIndex> moves;
        Board board;
        if (!ParseMoveList(line, moves, error) || !BuildPosition(moves, board, error)) {
            // The inner message is both an argument and the target. Arg builds the new text before
            // the assignment replaces the old one, so the reason survives behind the file name and
            // line number.
            error = Arg(Tr("Think", "ファイル「%1」の%2行目: %3"),
                        {ShowPath(path), std::to_string(number), error});
            return false;
        }
        // Boards are added as they are read rather than at the end. After a failure the earlier
        // ones remain in `boards`, and RunMode uses that size to say how many were read when
        // memory ran out.
        boards.push_back(board);
    }
    if (boards.empty()) {
        error =
            Arg(text.empty()
                    ? Tr("Think", "ファイル「%1」に局面がひとつもありません（空のファイルです）")
                    : Tr("Think", "ファイル「%1」に局面がひとつもありません（空の行だけです）"),
                {ShowPath(path)});
        return false;
    }
    return true;
}

bool ParseRecordSource(const std::string& path, std::vector<Board>& boards, std::string& error) {
    std::vector<CellIndex> moves;
    // The reader's message already names the file and the problem.
    if (!LoadRecordFile(path, moves, error)) return false;
    Board board;
    if (!BuildPosition(moves, board, error)) {
        error = Arg(Tr("Files", "ファイル「%1」: %2"), {ShowPath(path), error});
        return false;
    }
    boards.push_back(board);
    return true;
}

// Level 4's solver keeps its tables from one position to the next, as the
// game's thinking thread does.
Solver& ToolSolver() {
    // Built on the first call and kept until the process ends, so runs that never ask for
    // PerfectLevel here do not construct it.
    static Solver solver;
    return solver;
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// One line for both kinds of decision. With a tie list it is the score and then the tied cells, so
// a score of 120 with cells 5 and 9 gives "TIES 120 5 9". Otherwise a dash stands in for the score
// and only the first cell follows, which requires `ties` to hold at least one entry.
std::string TiesLine(const ThinkOutcome& outcome) {
    std::string line = "TIES ";
    if (!outcome.fromTieList) return line + "- " + std::to_string(outcome.ties.front()) + "\n";
    line += std::to_string(outcome.bestScore);
    for (CellIndex cell : outcome.ties) line += " " + std::to_string(cell);
    return line + "\n";
}

}  // namespace

bool IsLanguageChoice(std::string_view text) {
    return text == "ja" || text == "en" || text == "auto";
}

// A first pass over the raw arguments that mirrors how ParseThinkOptions pairs options with
// values. An option that takes a value must therefore be in kWithValue as well as in the parser,
// or the two passes would disagree. In "--level --lang en" the text "--lang" is the level's value,
// so no language is chosen. The "--seed=5" form matches no entry and rightly consumes nothing
// more.
std::optional<std::string> LanguageChoice(const std::vector<std::string>& args) {
    // The options whose value is the next argument, so that a value (a file
    // named "--lang", say) is not taken for an option.
    static constexpr std::string_view kWithValue[] = {"--level",      "--seed", "--budget",
                                                      "--write-book", "--book", "--moves",
                                                      "--positions",  "--lang"};
    std::optional<std::string> choice;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& argument = args[i];
        if (argument.rfind("--lang=", 0) == 0) {
            choice = argument.substr(7);
            continue;
        }
        if (std::find(std::begin(kWithValue), std::end(kWithValue), argument) ==
            std::end(kWithValue))
            continue;
        if (i + 1 >= args.size()) break;
        ++i;
        if (argument == "--lang") choice = args[i];
    }
    return choice;
}

bool CollectPositions(const ThinkOptions& options, std::vector<Board>& boards, std::string& error) {
    if (options.positions) return ParsePositionsFile(*options.positions, boards, error);
    if (options.recordFile) return ParseRecordSource(*options.recordFile, boards, error);
    std::vector<CellIndex> moves;
    Board board;
    // Dereferencing `moves` relies on one of the three sources being set. ParseThinkOptions checks
    // this for the modes in which RunMode calls this function.
    if (!ParseMoveList(*options.moves, moves, error) || !BuildPosition(moves, board, error)) {
        error = "--moves: " + error;
        return false;
    }
    boards.push_back(board);
    return true;
}

// Collects into a local list, so `moves` is unchanged on failure. "0,16,1" gives three cells,
// while "12,,63" and "12," are both refused for an empty item; only a wholly blank text means no
// moves.
bool ParseMoveList(std::string_view text, std::vector<CellIndex>& moves, std::string& error) {
    std::vector<CellIndex> result;
    if (!Trim(text).empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = text.find(',', start);
            // At the last item `comma` is npos, and npos - start is still a count larger than what
            // remains, which substr cuts down to the end of the text.
            const std::string_view item = Trim(text.substr(start, comma - start));
            CellIndex cell;
            if (item.empty()) {
                error = Arg(Tr("Think", "手の並び「%1」に空の項目があります"), {ShowInput(text)});
                return false;
            }
            if (!ParseCell(item, cell, error)) return false;
            result.push_back(cell);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    moves = std::move(result);
    return true;
}

// Works on a local board and copies it out only on success. Cells index the board directly, so
// they must already be in range; ParseCell ensures that for typed lists.
bool BuildPosition(const std::vector<CellIndex>& moves, Board& board, std::string& error) {
    BuildLineTables();
    Board b{};
    InitBoard(b);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const CellIndex cell = moves[i];
        const std::string number = std::to_string(i + 1), shown = std::to_string(cell);
        // Tested before every move, and again after the loop for the last one. If the fifth move
        // decides the game, a sixth is reported as coming too late, and without a sixth the final
        // position is refused, since there is no move left to think about.
        if (b.Result != InPlay) {
            error = Arg(Tr("Think", "%1手目（マス %2）は勝負がついた後の手です"), {number, shown});
            return false;
        }
        if (b.Cells[cell] != 0) {
            error =
                Arg(Tr("Think", "%1手目（マス %2）のマスには既に石があります"), {number, shown});
            return false;
        }
        PlayMove(b, cell);
    }
    if (b.Result != InPlay) {
        error = b.Result == Draw ? Tr("Think", "この局面は既に勝負がついています（引き分け）")
                : b.Result == FirstWon
                    ? Tr("Think", "この局面は既に勝負がついています（先手の勝ち）")
                    : Tr("Think", "この局面は既に勝負がついています（後手の勝ち）");
        return false;
    }
    board = b;
    return true;
}

bool ParseThinkOptions(const std::vector<std::string>& args, ThinkOptions& options,
                       std::string& error) {
    // Everything is gathered in a local copy, and `options` is assigned only where parsing
    // succeeds, so a failed call leaves the caller's options as they were.
    ThinkOptions o;
    bool levelGiven = false;
    int sources = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only names starting with "--" are split at '=', so a record file called "a=b.zdk" stays
        // whole. "--moves=0,16" becomes the name "--moves" and the value "0,16". "--moves=" has an
        // empty value that is still present, which means the empty board.
        if (name.rfind("--", 0) == 0) {
            const std::size_t eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        // Takes the part after '=' if there was one, otherwise the next argument, moving the
        // loop's `i` past it so it is not read again as an option. The next argument is taken even
        // if it starts with a dash.
        const auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = Arg(Tr("Think", "%1 には値が必要です"), {ShowInput(name)});
                return false;
            }
            out = args[++i];
            return true;
        };
        const auto flag = [&](bool& target) {
            if (inlineValue) {
                error = Arg(Tr("Think", "%1 は値をとりません"), {ShowInput(name)});
                return false;
            }
            target = true;
            return true;
        };
        std::string v;
        if (name == "--help") {
            if (!flag(o.help)) return false;
        } else if (name == "--bench") {
            if (!flag(o.bench)) return false;
        } else if (name == "--version") {
            if (!flag(o.version)) return false;
        } else if (name == "--debug") {
            if (!flag(o.debug)) return false;
        } else if (name == "--ties") {
            if (!flag(o.ties)) return false;
        } else if (name == "--times") {
            if (!flag(o.times)) return false;
        } else if (name == "--level") {
            if (!value(v) || !ParseLevel(v, o.level, error)) return false;
            levelGiven = true;
        } else if (name == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v) || !ParseSeed(v, seed, error)) return false;
            o.seed = seed;
        } else if (name == "--solve") {
            if (!flag(o.solve)) return false;
        } else if (name == "--prove") {
            if (!flag(o.prove)) return false;
        } else if (name == "--verify-book") {
            if (!flag(o.verifyBook)) return false;
        } else if (name == "--review") {
            if (!flag(o.review)) return false;
        } else if (name == "--check-puzzles") {
            if (!flag(o.checkPuzzles)) return false;
        } else if (name == "--budget") {
            std::uint64_t budget = 0;
            if (!value(v) || !ParseBudget(v, budget, error)) return false;
            o.budget = budget;
        } else if (name == "--write-book" || name == "--book") {
            if (!value(v)) return false;
            (name == "--book" ? o.book : o.writeBook) = v;
        } else if (name == "--lang") {
            if (!value(v)) return false;
            if (!IsLanguageChoice(v)) {
                error =
                    Arg(Tr("Think",
                           "--lang には en、ja、auto のいずれかを指定してください（指定値「%1」）"),
                        {ShowInput(v)});
                return false;
            }
            o.language = v;
        } else if (name == "--moves") {
            if (!value(v)) return false;
            o.moves = v;
            ++sources;
        } else if (name == "--positions") {
            if (!value(v)) return false;
            o.positions = v;
            // Sources are counted rather than tested afterwards, so giving the same one twice, as
            // in "--moves 0 --moves 1", is also caught as two.
            ++sources;
        } else if (name.size() > 1 && name[0] == '-') {
            // Shows args[i] rather than `name`, because `name` has lost its '=' part by now. A
            // lone "-" does not get here and is taken as a file name.
            error = Arg(Tr("Think", "不明なオプション「%1」です"), {ShowInput(args[i])});
            return false;
        } else {
            o.recordFile = name;
            ++sources;
        }
    }
    // These need neither a level nor a source, so they leave before those checks. The loop has
    // already run in full, however: "--help" beside an unknown option is still an error.
    if (o.help || o.bench || o.version) {
        options = o;
        return true;
    }
    if (o.review || o.checkPuzzles) {
        if (o.review ? !CheckReviewOptions(o, levelGiven, sources, error)
                     : !CheckPuzzleOptions(o, levelGiven, sources, error))
            return false;
        options = o;
        return true;
    }
    // Called for plain --level runs too, not just the solver's modes. --prove and --verify-book
    // then return without a source, while --solve goes on and needs exactly one but no level.
    if (!CheckSolveOptions(o, levelGiven, sources, error)) return false;
    if (o.prove || o.verifyBook) {
        options = o;
        return true;
    }
    if (!levelGiven && !o.solve) {
        error = Tr("Think", "--level 1～4 を指定してください");
        return false;
    }
    if (sources != 1) {
        error =
            sources == 0
                ? Tr("Think",
                     "--moves LIST、--positions FILE、対局データの FILE のどれかを指定してください")
                : Tr("Think",
                     "--moves LIST、--positions FILE、対局データの FILE "
                     "はどれかひとつだけにしてください");
        return false;
    }
    options = o;
    return true;
}

// Builds the text in a fixed order: the reasoning as it is reported, the move with its thinking
// time, then the optional TIES and TIME_US lines. `context` points at locals of this call, so it
// must not be kept beyond it. A new Random for each call keeps one position's random choices from
// shifting the next one's.
std::string AnalysePosition(const Board& board, const ThinkOptions& options, std::uint64_t seed,
                            const ThinkEngine& engine) {
    std::string text;
    Random random(seed);
    ThinkOutcome outcome;
    ThinkContext context;
    context.board = &board;
    context.report = [&text](const std::string& t, bool lineBreak) {
        text += t;
        if (lineBreak) text += '\n';
    };
    context.debugTrace = options.debug;
    context.random = &random;
    context.outcome = &outcome;

    // PerfectLevel goes to ThinkPerfect whichever engine was handed in. The solver is fetched
    // before the clock starts, so building it on first use is not counted as thinking time.
    Solver* solver = options.level == PerfectLevel ? &ToolSolver() : nullptr;
    const auto start = std::chrono::steady_clock::now();
    const Decision decision =
        solver != nullptr ? ThinkPerfect(context, *solver) : engine.think(context, options.level);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    text += MoveText(decision.move) +
            ThinkingTimeText(std::chrono::duration<double>(elapsed).count()) + "\n";
    if (options.ties) text += TiesLine(outcome);
    if (options.times) {
        // The cast drops fractions: 1999 nanoseconds print as TIME_US 1. Both printed times come
        // from the same `elapsed`.
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
        text += "TIME_US " + std::to_string(us) + "\n";
    }
    return text;
}

std::string UsageText() {
    return Tr("Think",
              "使い方: zandrik-think --level N [--debug] [--seed S] [--ties] [--times] "
              "(--moves LIST | --positions FILE | FILE)\n"
              "  --level N         コンピュータのレベル 1、2、3、または解けた局面を完全に打つ "
              "4（必須）\n"
              "  --debug           調べた候補手ごとに 1 行の経過を加える\n"
              "  --seed S          同点の手から選ぶ乱数の種（省略時は時計から）\n"
              "  --ties            手を選んだ同点の候補の一覧を出す\n"
              "  --times           判断にかかった時間をマイクロ秒で出す\n"
              "  --moves LIST      この手順のあとの局面（例 0,16,1、\"\" は空の盤）\n"
              "  --positions FILE  1 行に 1 つの手順のファイル。各行を --moves と同じく調べる\n"
              "  FILE              棋譜ファイル（*.zdk）。記録された手をすべて打った局面\n"
              "  --bench           全レベルの決まった判断の署名と時間を出す\n"
              "  --help            この説明を表示して終了\n"
              "  --version         バージョンを表示して終了\n"
              "  --lang L          表示の言語: "
              "ja（日本語、省略時）、en（英語）、auto（ロケールに従う）\n") +
           SolveUsageText() + ReviewUsageText() + PuzzleUsageText();
}

std::string VersionText() {
    return std::string("zandrik-think (") + kProgramName + ") " + kProgramVersion + "\n";
}

namespace {

// Says on `err` why `out` could not be written: the errno its checked buffer
// kept, or the last one otherwise.
void ReportOutputFailure(const std::ostream& out, std::ostream& err, int lastError) {
    int code = lastError;
    // The stream may have some other buffer, in which case the cast gives null and the errno saved
    // by the caller is used.
    if (const auto* checked = dynamic_cast<const CheckedOutputBuffer*>(out.rdbuf()))
        code = checked->error();
    err << "zandrik-think: " << OutputFailureText(code) << "\n";
}

// What ran out and what to try, by what the command was doing.
std::string OutOfMemoryText(const ThinkOptions& options) {
    if (options.prove)
        return Tr("Think",
                  "メモリが足りません（--prove の証明の表）。ほかのプログラムを終えるか、"
                  "空きメモリの多い計算機で実行してください。");
    if (options.verifyBook)
        return Tr("Think",
                  "メモリが足りません（--verify-book の検証の表）。ほかのプログラムを終えるか、"
                  "空きメモリの多い計算機で実行してください。");
    if (options.checkPuzzles)
        return Tr("Think",
                  "メモリが足りません（--check-puzzles の検証）。ほかのプログラムを終えるか、"
                  "空きメモリの多い計算機で実行してください。");
    if (options.review)
        return Tr("Think",
                  "メモリが足りません（--review "
                  "の探索）。ほかのプログラムを終えてから実行してください。");
    if (options.solve)
        return Tr("Think",
                  "メモリが足りません（--solve の探索）。--budget を小さくするか、"
                  "局面を分けて実行してください。");
    return Tr("Think",
              "メモリが足りません（思考ルーチン）。ほかのプログラムを終えてから実行してください。");
}

int RunMode(const ThinkOptions& options, std::ostream& out, std::ostream& err,
            const ThinkEngine& engine) {
    if (options.help) {
        out << UsageText();
        return 0;
    }
    if (options.bench) {
        // The signature folds in the commentary as the engine writes it, in
        // Japanese: the same number whatever --lang says.
        UseTextCatalog(nullptr);
        return RunBenchCommand(out);
    }
    if (options.version) {
        out << VersionText();
        return 0;
    }
    if (options.prove || options.verifyBook) return RunProofCommand(options, out, err);
    if (options.review) return RunReviewCommand(options, out, err);
    if (options.checkPuzzles) return RunPuzzleCommand(options, out, err);
    // Everything is checked before anything is printed.
    std::vector<Board> boards;
    std::string error;
    // Caught here rather than in RunThinkCommand because only this scope knows how many boards
    // were finished. A push_back that fails for lack of memory leaves the vector as it was, so the
    // size counts complete positions only.
    try {
        if (!CollectPositions(options, boards, error)) {
            err << "zandrik-think: " << error << "\n";
            return kBadInput;
        }
    } catch (const std::bad_alloc&) {
        err << "zandrik-think: "
            << Arg(Tr("Think",
                      "局面を読み込むメモリが足りません（%1 局面まで読みました）。"
                      "ファイルを分けて実行してください。"),
                   {std::to_string(boards.size())})
            << "\n";
        return kOutOfMemory;
    }
    if (options.solve) return RunSolveCommand(options, boards, out);
    // Chosen once, before the loop, so that without --seed all positions of a run still share one
    // clock value.
    const std::uint64_t seed = options.seed ? *options.seed : ClockSeed();
    // Each position is analysed afresh from the same seed, so a line of a
    // positions file prints what --moves with that line prints. Each answer
    // is flushed: output that cannot be written ends the run at once, since
    // nobody would see the rest.
    for (const Board& board : boards)
        out << AnalysePosition(board, options, seed, engine) << std::flush;
    return 0;
}

}  // namespace

int RunThinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const ThinkEngine& engine) {
    // The language first, so that even a message about the other options is
    // in it; a bad --lang is refused by ParseThinkOptions below. The catalog
    // serves this run and no further.
    i18n::Translations translations;
    // Declared after `translations` and so destroyed before it: the catalog is reset on every way
    // out while the translations still exist. Swapping the two declarations would reverse that.
    const struct JapaneseAgain {
        ~JapaneseAgain() { UseTextCatalog(nullptr); }
    } japaneseAgain;
    if (const std::optional<std::string> language = LanguageChoice(args);
        language && IsLanguageChoice(*language) && !UseLanguage(*language, translations)) {
        err << "zandrik-think: "
            << Arg(Tr("Think", "言語「%1」の翻訳を読み込めません"), {*language}) << "\n";
        return kBadInput;
    }
    ThinkOptions options;
    std::string error;
    if (!ParseThinkOptions(args, options, error)) {
        err << "zandrik-think: " << Arg(Tr("Think", "%1（--help を参照）"), {error}) << "\n";
        return kBadInput;
    }
    // Output is checked as it is written: the first write or flush that fails
    // throws out of whatever command is running, which ends there.
    const auto exceptions = out.exceptions();
    out.exceptions(std::ios::badbit);
    int status = 0;
    try {
        // A throw from the stream leaves `status` at 0. The empty handler is enough because the
        // stream stays bad, and the check further down turns that into kOutputFailed.
        status = RunMode(options, out, err, engine);
        out.flush();
    } catch (const std::ios_base::failure&) {
    } catch (const std::bad_alloc&) {
        err << "zandrik-think: " << OutOfMemoryText(options) << "\n";
        status = kOutOfMemory;
    }
    // Copied at once, since later library calls may change errno.
    const int lastError = errno;
    // Throwing is switched off so that a bad stream can be examined without raising again.
    out.exceptions(std::ios::goodbit);
    // Also where no throw came: a command that writes from several threads
    // lets the stream go bad quietly and is checked here, at its end. Bad
    // input has been said already, and nothing was meant for `out`.
    if (!out.good() && status != kBadInput) {
        ReportOutputFailure(out, err, lastError);
        status = kOutputFailed;
    }
    // Must come before the mask is restored: setting a mask that matches a bit still set would
    // throw from here.
    out.clear();
    out.exceptions(exceptions);
    return status;
}

}  // namespace zandrik::tool
