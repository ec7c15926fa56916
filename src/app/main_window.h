// The main window: the picture of the cube under a panel of the game's
// state, the levels and the record's arrows, the menus, and the status line.
// It owns the live game, the picture, the thinking thread, the game's
// analysis and the program's other windows, and keeps them in step.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "app/board_cursor.h"
#include "app/board_view.h"
#include "engine/board.h"

class LearningCommands;
class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace zandrik::platform {
class ClientArea;
enum class MouseButton;
}  // namespace zandrik::platform

namespace zandrik {

class AboutDialog;
class ComputerPace;
class KeptGameFile;
class StatusNotice;
struct KeptGame;
class ComputerPlayer;
class GameAnalysis;
class GameSession;
class MessageWindow;
class SettingsFile;
class StateWindow;
struct Options;
struct PerfectDecision;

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
// What Enter or Space says on a cell that holds a stone.
inline constexpr const char* OccupiedCellWord = "そのマスにはもう石があります";
inline constexpr const char* FinishedClickWord =
    "対局は終わりました。クリア（Ctrl+N）で新しい対局、Alt+←で手を戻せます";

// Batch self-play ("-a"), the games still to play ("-rep=") and the
// computer's verbose trace ("-debug"); set at program start, before the
// thinking thread first runs.
struct BatchPlay {
    bool on = false;
    int gamesLeft = 0;
    bool debugTrace = false;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    GameSession& Session() { return *session_; }
    BoardView& View() { return view_; }
    // The keyboard's cell on the board.
    BoardCursor& Cursor() { return cursor_; }
    GameAnalysis& Analysis() { return *analysis_; }
    MessageWindow& Messages() { return *messageWindow_; }
    StateWindow& State() { return *stateWindow_; }
    AboutDialog& About() { return *aboutDialog_; }
    // The thinking thread; none once it has been shut down.
    ComputerPlayer* Computer() { return computer_.get(); }

    // The command line: the batch flags, the levels that were given (over
    // what the settings restored), the windows asked for, the mark.
    void ApplyOptions(const Options& options);
    const BatchPlay& Batch() const { return batch_; }
    void SetBatchPlay(const BatchPlay& batch);
    // The file the settings are written to when the window closes; with none
    // (the start, and always in batch self-play) nothing is written. The
    // file must outlive the window.
    void RememberSettingsIn(SettingsFile* file) { settingsFile_ = file; }
    // The file the game in progress is kept in when the window closes, as
    // for the settings.
    void KeepGameIn(KeptGameFile* file) { keptGameFile_ = file; }
    // A kept game taken up at start: its levels, its record, the move that
    // was on view; the computer, if it is to move, waits for Start.
    void TakeUpGame(const KeptGame& game);

    // The level of the side to move: only values above 0 are a computer.
    int CurrentLevel() const;
    // Whether the thinking thread is idle. Commands that rewrite the game
    // outside a move are taken only then.
    bool ComputerPlayerIdle() const;
    // Wakes the thinking thread for a computer to move.
    void ResumeComputerPlayer();
    // The Stop handshake: asks a running thread to give up its decision and
    // waits, serving the window, until it has suspended itself. With nothing
    // running it leaves no request behind.
    void StopComputerPlayer();
    // Stops and joins the thinking thread for good; the program is ending.
    void ShutDownComputerPlayer();
    // Whether a computer is to move in a game in play while the thread is idle.
    bool ComputerWaits() const;

    // Record files: the commands' work after their dialogs. A file that
    // cannot be written or read, or a record the game cannot hold, is
    // reported in an error box and changes nothing.
    bool SaveRecordTo(const std::string& path);
    bool LoadRecordFrom(const std::string& path);

    // The single entry of every move of the live game.
    void PlayAt(CellIndex cell);
    void ResetGame();
    void UpdateTurnHint();
    void UpdateGameState();
    void UpdateTurnStatus();
    // Enables the arrows and the record menu from where the game stands in
    // its record: back while a move has been played, forward while the
    // record goes on, take back while a human had an earlier turn.
    void UpdateRecordCommands();

    // Draws the live position into the view's bitmap with everything over
    // it (the winning line, the hint, the threes), and brings the panel's
    // words in step.
    void DrawBoard();
    // Shows the view's bitmap over the client area now.
    void PresentPicture();
    // Where the picture lies in the window now.
    QRect PictureRect() const;
    // What the result box must not cover, on the screen, the most important
    // last: the whole window, the picture, the winning line.
    std::vector<QRect> ResultBoxKeepsClear() const;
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
    // Beside it: the result of a finished game, and the notices.
    QLabel* ResultStatus = nullptr;
    StatusNotice* Notice = nullptr;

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
    // "速さ": the pace of a game between two computers, one item per choice.
    QMenu* PaceMenu = nullptr;
    ComputerPace* Pace = nullptr;
    // Chooses a pace (an index of ComputerPace::Choices) and checks its item.
    void SetPace(int choice);
    QMenu* HelpMenu = nullptr;
    QAction* HowToPlay = nullptr;
    QAction* version = nullptr;
    // 棋譜 → 解析 and the 問題 menu.
    LearningCommands* Learning = nullptr;

    void PaintPicture();
    void FitToClient();
    void ClickBoard(platform::MouseButton button, int x, int y);
    // A drag on the picture turns the view in the steps of the keys.
    void DragView(int dx, int dy, bool first);
    void PressViewKey(char16_t& key);
    // The board's own keys, whichever control of the window has the focus:
    // the arrows, PageUp and PageDown move the cursor, Enter and Space play
    // its cell, 2, 8, 4 and 6 turn the view. Returns whether the key was one.
    bool PressBoardKey(const QKeyEvent& event);
    // A move chosen by the human on the board, by a click or the keyboard:
    // played when a human is to move in a game in play, and the computer
    // answers.
    void PlayByHand(CellIndex cell);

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
    // Keys no control took: the controls of the panel pass theirs on, so
    // the board's keys arrive here whatever has the focus.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void SetUpGame();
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
    const char* NextTurnWord() const;
    void UpdateStateWindow();
    void ShowEndOfGame();
    // Batch self-play: log the finished game, then play the next one or end
    // the program. Runs inside the thread's hand-over of the deciding move.
    void EndBatchGame();
    // The view keys' angles, relabelling the game past a quarter turn.
    void TurnView(char16_t key);
    // Shows the cursor, or moves it once it shows.
    void MoveCursor(CursorStep step);
    void PlayCursorCell();
    // Draws the cursor over the picture in the paint handler.
    void PaintCursor();

    GameSession* session_ = nullptr;
    BoardView view_;
    BoardCursor cursor_;
    BatchPlay batch_;
    SettingsFile* settingsFile_ = nullptr;
    KeptGameFile* keptGameFile_ = nullptr;
    // The steps the drag in progress has taken so far, across (keys 4 and 6)
    // and down (keys 2 and 8).
    int dragTurnSteps_ = 0;
    int dragTiltSteps_ = 0;
    // The program's other windows live as long as this one but have no
    // parent: with this window as parent they would stay above it.
    std::unique_ptr<StateWindow> stateWindow_;
    std::unique_ptr<MessageWindow> messageWindow_;
    AboutDialog* aboutDialog_ = nullptr;
    std::unique_ptr<ComputerPlayer> computer_;
    GameAnalysis* analysis_ = nullptr;
    // Watches the panel for KeepMinimumSize; it goes before the window's
    // widgets do, so it never looks at a window half taken down.
    QObject* minimumSizeKeeper_ = nullptr;
};

}  // namespace zandrik
