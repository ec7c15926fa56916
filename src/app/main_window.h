// The main window and the live game: the position on screen, its record, the
// picture of the cube, and the mouse and keyboard that play and turn it.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <atomic>
#include <memory>
#include <string>

#include "engine/board.h"
#include "platform/canvas.h"

class LearningCommands;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace zandrik::platform {
class ClientArea;
class KeyPreview;
enum class MouseButton;
}  // namespace zandrik::platform

namespace zandrik {

// The live game. CurrentBoard is always the empty board with the first
// MoveCount entries of History played on it; entries up to HistoryLength
// beyond that are the redo tail of the record.
extern Board CurrentBoard;
extern CellIndex History[kCells];
extern int HistoryLength;

// The level boxes' item indices (0 human, 1..4 the computer, -1 no
// selection), kept in step with the boxes so that the thinking thread can
// read them without touching a widget.
extern std::atomic<int> FirstPlayerLevel;
extern std::atomic<int> SecondPlayerLevel;

// View angles in degrees: tilt 10..30 in steps of 2, turn 0..90 in steps of 5.
inline constexpr double InitialTiltAngle = 20.0;
inline constexpr double InitialTurnAngle = 30.0;
extern double TiltAngle;
extern double TurnAngle;

// The projection, derived from the angles by ComputeProjection. (OriginX,
// OriginY) is the outer corner of cell (0, 0, 0); the steps are bitmap
// displacements for one cell along the board's axes and one layer down.
extern int OriginX;
extern int OriginY;
extern int XStepRight;
extern int YStepRight;
extern int YStepUp;
extern int XStepUp;
extern int LayerStep;

// The 400 × 400 picture of the board, redrawn whole after every change.
extern platform::Bitmap BoardBitmap;

// Batch self-play ("-a"), the games still to play ("-rep=") and the
// computer's verbose trace ("-debug"). Set at program start, before the
// thinking thread first runs.
extern bool AutoPlay;
extern int RepeatCount;
extern bool DebugTrace;

// The level of the side to move: only values above 0 are a computer.
int CurrentLevel();

// Whether the thinking thread is idle. Commands that rewrite CurrentBoard
// outside a move are taken only then.
bool ComputerPlayerIdle();
// Wakes the thinking thread for a computer to move.
void ResumeComputerPlayer();
// The Stop handshake: asks a running thread to give up its decision and
// waits, serving the window, until it has suspended itself. With nothing
// running it leaves no request behind.
void StopComputerPlayer();
// Stops and joins the thinking thread for good; the program is ending.
void ShutDownComputerPlayer();

// Record files: the commands' work after their dialogs. A file that cannot
// be written or read, or a record the game cannot hold, is reported in an
// error box and changes nothing.
bool SaveRecordTo(const std::string& path);
bool LoadRecordFrom(const std::string& path);

// The single entry of every move of the live game.
void PlayAt(CellIndex cell);
void ResetGame();
void UpdateTurnHint();
void UpdateGameState();

// The level boxes' items, index = level; one list for both boxes.
QStringList LevelCaptions();
// GameState's captions, index = Result.
QStringList GameStateCaptions();

// The line under the board that says whose turn it is, and above all when a
// computer is to move but waits for Start.
inline constexpr const char* WaitingWord = "コンピュータの番：スタートで再開";
inline constexpr const char* ThinkingWord = "コンピュータが考えています";
inline constexpr const char* FinishedWord = "対局終了：クリアで新しい対局";
// What a click on the board says when it cannot play.
inline constexpr const char* WaitingClickWord =
    "いまはコンピュータの番です。ファイル→スタート（F5）で打ち始めます";
inline constexpr const char* ThinkingClickWord =
    "コンピュータが考えています。止めるにはストップ（Esc）";
inline constexpr const char* FinishedClickWord =
    "対局は終わりました。クリア（Ctrl+N）で新しい対局、←で手を戻せます";
// Whether a computer is to move in a game in play while the thread is idle.
bool ComputerWaits();
void UpdateTurnStatus();

// Enables the arrows and the record menu from where the game stands in its
// record: back while a move has been played, forward while the record goes
// on, take back while a human had an earlier turn.
void UpdateRecordCommands();
// The move count "take back" returns to: the latest earlier position with a
// human to move, -1 when there is none.
int TakeBackTarget();

// Drawing.
void ComputeProjection();
void DrawCell(CellIndex cell, int owner);
void DrawLine(platform::Canvas& surface, LineIndex line, platform::Color color, int width);
void DrawBoard();
// The winning line, drawn so that it shows across the winner's own stones.
void DrawWinningLine(LineIndex line, platform::Color color);
// The bitmap coordinates of a cell's corner and centre under the projection.
struct PixelPoint {
    int x, y;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};
PixelPoint CellCorner(CellIndex cell);
PixelPoint CellCentre(CellIndex cell);

// Where the picture lies in a client area of the given size below a panel of
// the given height: the bitmap's shape kept, centred; and where it lies in
// the main window now.
QRect FitPicture(QSize client, QSize picture, int panelHeight);
QRect PictureRect();

// Mouse picking: a coordinate in the picture's rectangle scaled to the
// bitmap, and the cell at a bitmap point (the uppermost layer wins), -1 when
// the point is on none.
int ScaleToBitmap(int clientPos, int clientSize, int bitmapSize);
int PickCell(int bitmapX, int bitmapY);

// Relabels every recorded move by the symmetry (s1, s2, s3).
void TransformHistory(AxisSelector s1, AxisSelector s2, AxisSelector s3);

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows BoardBitmap over the client area now.
    void PresentPicture();
    // Sets the client area (below the menu bar) to the given size.
    void SetClientSize(int width, int height);

    platform::ClientArea* Client = nullptr;
    QFrame* Panel = nullptr;
    QLabel* GameState = nullptr;
    QLabel* FirstLevelLabel = nullptr;
    QComboBox* FirstLevelBox = nullptr;
    QLabel* SecondLevelLabel = nullptr;
    QComboBox* SecondLevelBox = nullptr;
    QPushButton* PrevBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QLabel* TurnStatus = nullptr;  // in the status bar

    QMenuBar* MainMenu = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* Clear = nullptr;
    QAction* Start = nullptr;
    QAction* StopAction = nullptr;
    QAction* save = nullptr;
    QAction* Load = nullptr;
    QAction* ExitAction = nullptr;
    QMenu* RecordMenu = nullptr;
    QAction* ToStart = nullptr;
    QAction* Back = nullptr;
    QAction* Forward = nullptr;
    QAction* ToEnd = nullptr;
    QAction* TakeBack = nullptr;
    QMenu* ViewMenu = nullptr;
    QAction* msg = nullptr;
    QAction* DispStat = nullptr;
    QAction* Warn3 = nullptr;
    QAction* Hint = nullptr;         // "ヒント": the move suggested to a human
    QAction* ShowVerdict = nullptr;  // "形勢表示": the verdict line, checked at start
    QMenu* HelpMenu = nullptr;
    QAction* HowToPlay = nullptr;
    QAction* version = nullptr;
    // 棋譜 → 解析 and the 問題 menu.
    LearningCommands* Learning = nullptr;

    void SetUpGame();
    void PaintPicture();
    void FitToClient();
    void ClickBoard(platform::MouseButton button, int x, int y);
    // A drag on the picture turns the view in the steps of the keys.
    void DragView(int dx, int dy, bool first);
    void PressViewKey(char16_t& key);

    void NewGame();
    void StartComputer();
    void StopComputer();
    void SaveGame();
    void LoadGame();
    void ExitProgram();
    void ShowMessageWindow();
    void ShowStateWindow();
    void ToggleThreeWarning();
    void ShowHint();
    void ToggleVerdict();
    void ShowAbout();
    void StepBack();
    void StepForward();
    void GoToStart();
    void GoToEnd();
    void TakeBackMove();
    void OpenHowToPlay();

    // A click on the board that cannot play says why in the status bar.
    void ExplainRefusedMove();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreatePanel();
    void CreateLearningCommands();
    void CreateMenu();
    void CreateStatusBar();
    void LayOutPanel();
    // Places the panel's controls at their design positions, or further
    // right where the one before needs more room in the window font.
    void ArrangePanelControls();
    // Steps along the record to the position after `count` moves.
    void StepTo(int count);
    // Keeps the client area from getting smaller than the panel's controls
    // and a picture still good to play on.
    void KeepMinimumSize();
    platform::KeyPreview* keyPreview_ = nullptr;
    // Watches the panel for KeepMinimumSize; it goes before the window's
    // widgets do, so it never looks at a window half taken down.
    QObject* minimumSizeKeeper_ = nullptr;
};

extern MainWindow* TheMainWindow;

}  // namespace zandrik
