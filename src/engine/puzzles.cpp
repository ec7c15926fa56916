/*
 * Reads, writes, makes, checks and plays puzzles in which the side to move wins in a fixed number
 * of its own moves. ParsePuzzles cuts text into lines and ParseLine replays each on a Board, which
 * shows that the moves can be played and the last one wins, but not that the replies are the best.
 * That takes a WinSearch: PuzzleFrom builds a solution with one and CheckPuzzle tests one, both on
 * the stones of Puzzle::Position. PuzzleAttempt keeps a board and a search of its own, and answers
 * the player's moves as long as the win stands.
 */
#include "engine/puzzles.h"

#include <bit>
#include <charconv>

#include "engine/player.h"
#include "engine/texts.h"

namespace zandrik::puzzles {

// The set, generated from data/puzzles.txt (see src/engine/CMakeLists.txt).
extern const std::uint8_t kEmbeddedPuzzles[];
// The array above is declared without a bound, so sizeof cannot give its length here.
extern const std::size_t kEmbeddedPuzzlesSize;

namespace {

using cube::Bit;
using cube::Bits;

// The side is read from the stones before the cell is added, so successive calls alternate the
// sides. Nothing checks that the cell is empty.
void Place(cube::Stones& stones, int cell) {
    (stones.FirstToMove() ? stones.first : stones.second) |= Bit(cell);
}

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The next field of a line, blanks around it skipped.
std::string_view NextField(std::string_view& line) {
    while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
    std::size_t end = 0;
    while (end < line.size() && !Blank(line[end])) ++end;
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

// Reads cell numbers separated by commas. On false, `cells` holds the items read before the bad
// one.
bool ParseCells(std::string_view text, std::vector<CellIndex>& cells) {
    cells.clear();
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        int value = -1;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The whole item must be a number: "12x" stops short of its end, and a trailing comma
        // leaves an empty last item. Both fail.
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value < 0 ||
            value >= kCells)
            return false;
        cells.push_back(static_cast<CellIndex>(value));
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

// Plays `cells` on `board`: false at a cell already taken or a move after
// the game was decided.
bool PlayAll(Board& board, const std::vector<CellIndex>& cells) {
    for (CellIndex cell : cells) {
        // A cell listed twice is caught here too, as its first move has filled it. On false the
        // board keeps the moves played so far.
        if (board.Result != InPlay || board.Cells[cell] != 0) return false;
        PlayMove(board, cell);
    }
    return true;
}

// What is wrong with one line, or "" when it holds a puzzle.
std::string ParseLine(std::string_view line, Puzzle& puzzle) {
    const std::string_view grade = NextField(line);
    const std::string_view moves = NextField(line);
    const std::string_view solution = NextField(line);
    // Once the line is used up NextField returns an empty view, so an empty solution also covers
    // missing grade or moves.
    if (!NextField(line).empty() || solution.empty())
        return Tr("Puzzles", "難易度、手順、解答の三つを空白で区切って書いてください");
    if (grade.size() != 1 || grade[0] < '1' || grade[0] > '0' + kMaxGrade)
        return Arg(Tr("Puzzles", "難易度は 1～%1 です"), {std::to_string(kMaxGrade)});
    puzzle.grade = grade[0] - '0';
    if (!ParseCells(moves, puzzle.moves) || !ParseCells(solution, puzzle.solution))
        return Tr("Puzzles", "マスの番号（0～63）をコンマで区切って並べてください");
    // The winner plays one move more than the defender: grade 3 takes 3 + 2 = 5 cells. The odd
    // count gives the winner the last cell, which the test of the result below relies on.
    if (static_cast<int>(puzzle.solution.size()) != 2 * puzzle.grade - 1)
        return Arg(Tr("Puzzles", "解答は %1 手です"), {std::to_string(2 * puzzle.grade - 1)});
    Board board;
    InitBoard(board);
    if (!PlayAll(board, puzzle.moves) || board.Result != InPlay)
        return Tr("Puzzles", "局面までの手順が打てないか、勝負がついています");
    const Side winner = board.SideToMove;
    // PlayAll refuses a cell after the game is decided, so the win can only come with the last
    // one.
    if (!PlayAll(board, puzzle.solution) || board.Result != winner)
        return Tr("Puzzles", "解答の手順が打てないか、最後の手で勝ちになりません");
    return "";
}

std::string CellsText(Bits cells) {
    const std::string separator = Tr("Puzzles", "、");
    std::string text;
    for (; cells; cells &= cells - 1)
        text += (text.empty() ? "" : separator) +
                CellText(static_cast<CellIndex>(std::countr_zero(cells)));
    return text;
}

// The answer met by the longest defence at every reply, the winner's lowest
// winning cell at every later move.
std::vector<CellIndex> SolutionLine(cube::Stones stones, int answer, int grade, WinSearch& search) {
    // `answer` must win within `grade` moves, or a later WinningMoves may be empty and give no
    // cell to place. For grade 3 the loop runs with `left` 2 and 1, adding a reply and a winning
    // move each time: 1 + 2 x 2 = 5 cells.
    std::vector<CellIndex> line{static_cast<CellIndex>(answer)};
    Place(stones, answer);
    for (int left = grade - 1; left >= 1; --left) {
        int reply = -1;
        search.LongestDefence(stones, left, reply);
        Place(stones, reply);
        const int next = std::countr_zero(search.WinningMoves(stones, left));
        Place(stones, next);
        line.push_back(static_cast<CellIndex>(reply));
        line.push_back(static_cast<CellIndex>(next));
    }
    return line;
}

// What is wrong with the solution line, or "".
std::string CheckSolution(const Puzzle& puzzle, cube::Stones stones, WinSearch& search) {
    Place(stones, puzzle.Answer());
    for (std::size_t i = 1; i + 1 < puzzle.solution.size(); i += 2) {
        // The winner's moves left after this reply: with grade 3, i = 1 gives 3 - 0 - 1 = 2 and i
        // = 3 gives 3 - 1 - 1 = 1.
        const int left = puzzle.grade - static_cast<int>(i / 2) - 1;
        const CellIndex reply = puzzle.solution[i], next = puzzle.solution[i + 1];
        Place(stones, reply);
        // A reply that lets the winner finish in fewer than `left` moves does not hold out
        // longest.
        if (search.WinsWithin(stones, left - 1))
            return Arg(Tr("Puzzles", "解答の%1手目%2は最も長くねばる手ではありません"),
                       {std::to_string(i + 1), CellText(reply)});
        if (!(search.WinningMoves(stones, left) & Bit(next)))
            return Arg(Tr("Puzzles", "解答の%1手目%2では残りの手数で勝てません"),
                       {std::to_string(i + 2), CellText(next)});
        Place(stones, next);
    }
    return "";
}

}  // namespace

Board Puzzle::Position() const {
    // Must come before the board is used. The moves are played unchecked, so they have to be legal
    // already.
    BuildLineTables();
    Board board;
    InitBoard(board);
    for (CellIndex cell : moves) PlayMove(board, cell);
    return board;
}

bool ParsePuzzles(std::string_view text, std::vector<Puzzle>& puzzles, std::string& error) {
    // Lines gather here and reach `puzzles` only when all have read, so a bad line leaves the
    // caller's set alone.
    std::vector<Puzzle> read;
    BuildLineTables();
    // Skipped lines count too, so the number in an error is the line's place in the text.
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string_view rest = line;
        const std::string_view first = NextField(rest);
        if (first.empty() || first.front() == '#') continue;
        Puzzle puzzle;
        if (const std::string wrong = ParseLine(line, puzzle); !wrong.empty()) {
            error = Arg(Tr("Puzzles", "%1行目: %2"), {std::to_string(number), wrong});
            return false;
        }
        read.push_back(std::move(puzzle));
    }
    puzzles = std::move(read);
    return true;
}

std::string PuzzleLine(const Puzzle& puzzle) {
    const auto list = [](const std::vector<CellIndex>& cells) {
        std::string text;
        for (CellIndex c : cells) text += (text.empty() ? "" : ",") + std::to_string(c);
        return text;
    };
    return std::to_string(puzzle.grade) + " " + list(puzzle.moves) + " " + list(puzzle.solution);
}

std::string_view EmbeddedPuzzleText() {
    return {reinterpret_cast<const char*>(kEmbeddedPuzzles), kEmbeddedPuzzlesSize};
}

const std::vector<Puzzle>& EmbeddedPuzzles() {
    static const std::vector<Puzzle> set = [] {
        std::vector<Puzzle> puzzles;
        std::string error;
        // The error is dropped: a set that does not read leaves the list empty.
        ParsePuzzles(EmbeddedPuzzleText(), puzzles, error);
        return puzzles;
    }();
    return set;
}

bool OneUpToSymmetry(const cube::Stones& stones, Bits cells) {
    // Besides giving the answer for no cells, this keeps `one` below from being 64, past the last
    // cell.
    if (!cells) return false;
    const cube::Tables& t = cube::Init();
    const int one = std::countr_zero(cells);
    Bits images = 0;
    for (int s = 0; s < cube::kSymmetries; ++s) {
        // Only symmetries that keep both sides' stones in place count. Since they form a group,
        // starting from any other cell of the same orbit would give the same images.
        if (cube::Transform(stones.first, s) == stones.first &&
            cube::Transform(stones.second, s) == stones.second)
            images |= Bit(t.perm[s][one]);
    }
    return (cells & ~images) == 0;
}

Puzzle PuzzleFrom(const std::vector<CellIndex>& moves, WinSearch& search) {
    Puzzle puzzle;
    puzzle.moves = moves;
    const Board board = puzzle.Position();
    // Each early return gives a puzzle of grade 0 with an empty solution, on which Answer() must
    // not be called.
    if (board.Result != InPlay) return {};
    const cube::Stones stones = cube::StonesOf(board);
    const int grade = search.WinLength(stones, kMaxGrade);
    if (grade == 0) return {};
    const Bits answers = search.WinningMoves(stones, grade);
    if (!OneUpToSymmetry(stones, answers)) return {};
    puzzle.grade = grade;
    puzzle.solution = SolutionLine(stones, std::countr_zero(answers), grade, search);
    return puzzle;
}

std::string CheckPuzzle(const Puzzle& puzzle, WinSearch& search) {
    const cube::Stones stones = cube::StonesOf(puzzle.Position());
    const int grade = puzzle.grade;
    // Winning within `grade` but not within `grade - 1` makes the grade exact. The puzzle needs
    // legal moves and a full solution, as ParsePuzzles ensures.
    if (!search.WinsWithin(stones, grade))
        return Arg(Tr("Puzzles", "%1手では勝てません"), {std::to_string(grade)});
    if (search.WinsWithin(stones, grade - 1))
        return Arg(Tr("Puzzles", "%1手以内で勝てます"), {std::to_string(grade - 1)});
    const Bits answers = search.WinningMoves(stones, grade);
    if (!(answers & Bit(puzzle.Answer())))
        return Arg(Tr("Puzzles", "解答の%1では勝てません"), {CellText(puzzle.Answer())});
    if (!OneUpToSymmetry(stones, answers))
        return Arg(Tr("Puzzles", "勝ちになる最初の手がひとつではありません（%1）"),
                   {CellsText(answers)});
    return CheckSolution(puzzle, stones, search);
}

std::size_t PuzzleOfTheDay(std::size_t count, long long days) {
    if (count == 0) return 0;
    // The product wraps modulo 2^64, so negative days work too, and its upper half picks the
    // puzzle. With 100 puzzles, day 1 gives 2654435769 % 100 = 69 and day 2 gives 1013904242 % 100
    // = 42. A different count changes the choice for the same day.
    const std::uint64_t mixed = static_cast<std::uint64_t>(days) * 0x9e3779b97f4a7c15ULL;
    return static_cast<std::size_t>((mixed >> 32) % count);
}

PuzzleAttempt::PuzzleAttempt(const Puzzle& puzzle)
    : board_(puzzle.Position()), movesLeft_(puzzle.grade) {}

PuzzleAttempt::State PuzzleAttempt::Play(CellIndex cell) {
    if (state_ != State::PlayerToMove || cell >= kCells || board_.Cells[cell] != 0) return state_;
    const Side player = board_.SideToMove;
    PlayMove(board_, cell);
    // Counted down before the search, which must ask whether the win still fits in the moves that
    // remain.
    --movesLeft_;
    if (board_.Result == player) return state_ = State::Solved;
    int reply = -1;
    const int need = search_.LongestDefence(cube::StonesOf(board_), movesLeft_, reply);
    // No forced win is left, so `reply` is not played and lastReply_ keeps its earlier value.
    if (need == 0) return state_ = State::Failed;
    PlayMove(board_, static_cast<CellIndex>(reply));
    lastReply_ = reply;
    return state_;
}

}  // namespace zandrik::puzzles
