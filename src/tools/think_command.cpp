#include "tools/think_command.h"

#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/perfect.h"
#include "game/record_file.h"
#include "tools/solve_command.h"

namespace zandrik::tool {

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ParseCell(std::string_view item, CellIndex& cell, std::string& error) {
    if (!AllDigits(item)) {
        error = "'" + std::string(item) + "' is not a cell index (0..63)";
        return false;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (ec != std::errc() || end != item.data() + item.size() || value > 63) {
        error = "cell " + std::string(item) + " is outside 0..63";
        return false;
    }
    cell = static_cast<CellIndex>(value);
    return true;
}

bool ParseLevel(const std::string& text, int& level, std::string& error) {
    const std::string_view t = Trim(text);
    if (t.size() != 1 || t[0] < '1' || t[0] > '0' + PerfectLevel) {
        error = "--level must be 1, 2, 3 or 4, not '" + text + "'";
        return false;
    }
    level = t[0] - '0';
    return true;
}

bool ParseSeed(const std::string& text, std::uint64_t& seed, std::string& error) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || !AllDigits(text) || ec != std::errc() || end != text.data() + text.size()) {
        error = "--seed must be a decimal number 0..18446744073709551615, not '" + text + "'";
        return false;
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read '" + path + "': it is a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::ostringstream contents;
    contents << in.rdbuf();
    if (in.bad()) {
        error = "cannot read '" + path + "'";
        return false;
    }
    text = contents.str();
    return true;
}

// A position per non-blank line, each a move list; problems name the line.
bool ParsePositionsFile(const std::string& path, std::vector<Board>& boards, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (Trim(line).empty()) continue;
        std::vector<CellIndex> moves;
        Board board;
        if (!ParseMoveList(line, moves, error) || !BuildPosition(moves, board, error)) {
            error = path + ", line " + std::to_string(number) + ": " + error;
            return false;
        }
        boards.push_back(board);
    }
    return true;
}

bool ParseRecordSource(const std::string& path, std::vector<Board>& boards, std::string& error) {
    std::vector<CellIndex> moves;
    // The reader's message already names the file and the problem.
    if (!LoadRecordFile(path, moves, error)) return false;
    Board board;
    if (!BuildPosition(moves, board, error)) {
        error = path + ": " + error;
        return false;
    }
    boards.push_back(board);
    return true;
}

// Level 4's solver keeps its tables from one position to the next, as the
// game's thinking thread does.
Solver& ToolSolver() {
    static Solver solver;
    return solver;
}

std::uint64_t ClockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::string TiesLine(const ThinkOutcome& outcome) {
    std::string line = "TIES ";
    if (!outcome.fromTieList) return line + "- " + std::to_string(outcome.ties.front()) + "\n";
    line += std::to_string(outcome.bestScore);
    for (CellIndex cell : outcome.ties) line += " " + std::to_string(cell);
    return line + "\n";
}

}  // namespace

bool CollectPositions(const ThinkOptions& options, std::vector<Board>& boards, std::string& error) {
    if (options.positions) return ParsePositionsFile(*options.positions, boards, error);
    if (options.recordFile) return ParseRecordSource(*options.recordFile, boards, error);
    std::vector<CellIndex> moves;
    Board board;
    if (!ParseMoveList(*options.moves, moves, error) || !BuildPosition(moves, board, error)) {
        error = "--moves: " + error;
        return false;
    }
    boards.push_back(board);
    return true;
}

bool ParseMoveList(std::string_view text, std::vector<CellIndex>& moves, std::string& error) {
    std::vector<CellIndex> result;
    if (!Trim(text).empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = text.find(',', start);
            const std::string_view item = Trim(text.substr(start, comma - start));
            CellIndex cell;
            if (item.empty()) {
                error = "empty entry in the move list '" + std::string(text) + "'";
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

bool BuildPosition(const std::vector<CellIndex>& moves, Board& board, std::string& error) {
    BuildLineTables();
    Board b{};
    InitBoard(b);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const CellIndex cell = moves[i];
        const std::string which =
            "move " + std::to_string(i + 1) + " (cell " + std::to_string(cell) + ")";
        if (b.Result != InPlay) {
            error = which + " comes after the game was decided";
            return false;
        }
        if (b.Cells[cell] != 0) {
            error = which + " plays a cell that is already taken";
            return false;
        }
        PlayMove(b, cell);
    }
    if (b.Result != InPlay) {
        error = b.Result == Draw
                    ? "the game is already decided: a draw"
                    : std::string("the game is already decided: the ") +
                          (b.Result == FirstWon ? "first" : "second") + " player has won";
        return false;
    }
    board = b;
    return true;
}

bool ParseThinkOptions(const std::vector<std::string>& args, ThinkOptions& options,
                       std::string& error) {
    ThinkOptions o;
    bool levelGiven = false;
    int sources = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (name.rfind("--", 0) == 0) {
            const std::size_t eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        const auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        const auto flag = [&](bool& target) {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };
        std::string v;
        if (name == "--help") {
            if (!flag(o.help)) return false;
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
        } else if (name == "--budget") {
            std::uint64_t budget = 0;
            if (!value(v) || !ParseBudget(v, budget, error)) return false;
            o.budget = budget;
        } else if (name == "--write-book" || name == "--book") {
            if (!value(v)) return false;
            (name == "--book" ? o.book : o.writeBook) = v;
        } else if (name == "--moves") {
            if (!value(v)) return false;
            o.moves = v;
            ++sources;
        } else if (name == "--positions") {
            if (!value(v)) return false;
            o.positions = v;
            ++sources;
        } else if (name.size() > 1 && name[0] == '-') {
            error = "unknown option '" + args[i] + "'";
            return false;
        } else {
            o.recordFile = name;
            ++sources;
        }
    }
    if (o.help) {
        options = o;
        return true;
    }
    if (!CheckSolveOptions(o, levelGiven, sources, error)) return false;
    if (o.prove || o.verifyBook) {
        options = o;
        return true;
    }
    if (!levelGiven && !o.solve) {
        error = "--level 1..4 is required";
        return false;
    }
    if (sources != 1) {
        error = sources == 0 ? "give one of --moves LIST, --positions FILE or a record FILE"
                             : "give only one of --moves LIST, --positions FILE or a record FILE";
        return false;
    }
    options = o;
    return true;
}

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

    Solver* solver = options.level == PerfectLevel ? &ToolSolver() : nullptr;
    const auto start = std::chrono::steady_clock::now();
    if (solver != nullptr)
        ThinkPerfect(context, *solver);
    else
        engine.think(context, options.level);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    text += MoveText(*engine.chosenMove) +
            ThinkingTimeText(std::chrono::duration<double>(elapsed).count()) + "\n";
    if (options.ties) text += TiesLine(outcome);
    if (options.times) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
        text += "TIME_US " + std::to_string(us) + "\n";
    }
    return text;
}

std::string UsageText() {
    return "usage: zandrik-think --level N [--debug] [--seed S] [--ties] [--times] "
           "(--moves LIST | --positions FILE | FILE)\n"
           "  --level N         computer level 1, 2 or 3, or 4 for perfect play where the\n"
           "                    solver settles the position (required)\n"
           "  --debug           add one trace line per examined candidate\n"
           "  --seed S          seed of the tie-breaking draw (default: the clock)\n"
           "  --ties            print the tie list the move was drawn from\n"
           "  --times           print the microseconds the decision took\n"
           "  --moves LIST      the position after these cells, e.g. 0,16,1 (\"\" is the "
           "empty board)\n"
           "  --positions FILE  one move list per line; each analysed as with --moves\n"
           "  FILE              a game record file (*.zdk); its whole record is played\n"
           "  --help            print this text\n" +
           SolveUsageText();
}

int RunThinkCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const ThinkEngine& engine) {
    ThinkOptions options;
    std::string error;
    if (!ParseThinkOptions(args, options, error)) {
        err << "zandrik-think: " << error << " (see --help)\n";
        return 2;
    }
    if (options.help) {
        out << UsageText();
        return 0;
    }
    if (options.prove || options.verifyBook) return RunProofCommand(options, out, err);
    // Everything is checked before anything is printed.
    std::vector<Board> boards;
    if (!CollectPositions(options, boards, error)) {
        err << "zandrik-think: " << error << "\n";
        return 2;
    }
    if (options.solve) return RunSolveCommand(options, boards, out);
    const std::uint64_t seed = options.seed ? *options.seed : ClockSeed();
    // Each position is analysed afresh from the same seed, so a line of a
    // positions file prints what --moves with that line prints.
    for (const Board& board : boards) {
        out << AnalysePosition(board, options, seed, engine);
        out.flush();
    }
    return 0;
}

}  // namespace zandrik::tool
