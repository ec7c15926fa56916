// The main window: the picture of the cube under a panel of the game's
// state, the levels and the record's arrows, the menus, and the status line.
// It owns the live game, the picture, the thinking thread, the game's
// analysis and the program's other windows, and keeps them in step.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cstdint>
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
class HowToPlayWindow;
class MessageWindow;
class SettingsFile;
class StateWindow;
struct Options;
struct PerfectDecision;

// The level boxes' items, index = level; one list for both boxes.
QStringList LevelCaptions();
// The game state label's captions, index = Result.
QStringList GameStateCaptions();

// The line under the board that says whose turn it is, and above all when a
// computer is to move but waits for Start.
inline constexpr const char* WaitingWord =
    QT_TRANSLATE_NOOP("zandrik::MainWindow", "コンピュータの番：スタートで再開");
inline constexpr const char* ThinkingWord =
    QT_TRANSLATE_NOOP("zandrik::MainWindow", "コンピュータが考えています");
inline constexpr const char* FinishedWord =
    QT_TRANSLATE_NOOP("zandrik::MainWindow", "対局終了：クリアで新しい対局");
inline constexpr const char* FirstToMoveWord =
    QT_TRANSLATE_NOOP("zandrik::MainWindow", "次は先手（赤）の番");
inline constexpr const char* SecondToMoveWord =
    QT_TRANSLATE_NOOP("zandrik::MainWindow", "次は後手（青）の番");
// What a click on the board says when it cannot play.
inline constexpr const char* WaitingClickWord = QT_TRANSLATE_NOOP(
    "zandrik::MainWindow", "いまはコンピュータの番です。ファイル→スタート（F5）で打ち始めます");
inline constexpr const char* ThinkingClickWord = QT_TRANSLATE_NOOP(
    "zandrik::MainWindow", "コンピュータが考えています。止めるにはストップ（Esc）");
// What Enter or Space says on a cell that holds a stone.
inline constexpr const char* OccupiedCellWord =
    QT_TRANSLATE_NOOP("zandrik::MainWindow", "そのマスにはもう石があります");
inline constexpr const char* FinishedClickWord = QT_TRANSLATE_NOOP(
    "zandrik::MainWindow", "対局は終わりました。クリア（Ctrl+N）で新しい対局、Alt+←で手を戻せます");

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

    GameSession& session() { return *session_; }
    BoardView& view() { return view_; }
    // The keyboard's cell on the board.
    BoardCursor& cursor() { return cursor_; }
    GameAnalysis& analysis() { return *analysis_; }
    MessageWindow& messages() { return *messageWindow_; }
    StateWindow& state() { return *stateWindow_; }
    AboutDialog& about() { return *aboutDialog_; }
    // The thinking thread; none once it has been shut down.
    ComputerPlayer* computer() { return computer_.get(); }

    // The command line: the batch flags, the levels that were given (over
    // what the settings restored), the windows asked for, the mark.
    void applyOptions(const Options& options);
    const BatchPlay& batch() const { return batch_; }
    void setBatchPlay(const BatchPlay& batch);
    // The file the settings are written to when the window closes; with none
    // (the start, and always in batch self-play) nothing is written. The
    // file must outlive the window.
    void rememberSettingsIn(SettingsFile* file) { settingsFile_ = file; }
    // The folder the save and open dialogs open in: the folder of the file
    // last chosen in either, empty (the current directory) until then.
    const QString& lastFolder() const { return lastFolder_; }
    void setLastFolder(const QString& folder) { lastFolder_ = folder; }
    // The file the game in progress is kept in when the window closes, as
    // for the settings.
    void keepGameIn(KeptGameFile* file) { keptGameFile_ = file; }
    // A kept game taken up at start: its levels, its record, the move that
    // was on view; the computer, if it is to move, waits for Start.
    void takeUpGame(const KeptGame& game);

    // The level of the side to move: only values above 0 are a computer.
    int currentLevel() const;
    // Whether the thinking thread is idle. Commands that rewrite the game
    // outside a move are taken only then.
    bool computerPlayerIdle() const;
    // Wakes the thinking thread for a computer to move.
    void resumeComputerPlayer();
    // The Stop handshake: asks a running thread to give up its decision and
    // waits, serving the window, until it has suspended itself. With nothing
    // running it leaves no request behind.
    void stopComputerPlayer();
    // Stops and joins the thinking thread for good; the program is ending.
    void shutDownComputerPlayer();
    // Whether a computer is to move in a game in play while the thread is idle.
    bool computerWaits() const;

    // Record files: the commands' work after their dialogs. A file that
    // cannot be written or read, or a record the game cannot hold, is
    // reported in an error box and changes nothing.
    bool saveRecordTo(const std::string& path);
    bool loadRecordFrom(const std::string& path);

    // The single entry of every move of the live game.
    void playAt(CellIndex cell);
    void resetGame();
    void updateTurnHint();
    void updateGameState();
    void updateTurnStatus();
    // Enables the arrows and the record menu from where the game stands in
    // its record: back while a move has been played, forward while the
    // record goes on, take back while a human had an earlier turn.
    void updateRecordCommands();

    // Draws the live position into the view's bitmap with everything over
    // it (the winning line, the hint, the threes), and brings the panel's
    // words in step.
    void drawBoard();
    // Shows the view's bitmap over the client area now.
    void presentPicture();
    // Where the picture lies in the window now.
    QRect pictureRect() const;
    // What the result box must not cover, on the screen, the most important
    // last: the whole window, the picture, the winning line.
    std::vector<QRect> resultBoxKeepsClear() const;
    // Sets the client area (below the menu bar) to the given size.
    void setClientSize(int width, int height);

    platform::ClientArea* clientArea = nullptr;
    QFrame* panel = nullptr;
    QLabel* gameStateLabel = nullptr;
    QLabel* firstLevelLabel = nullptr;
    QComboBox* firstLevelBox = nullptr;
    QLabel* secondLevelLabel = nullptr;
    QComboBox* secondLevelBox = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;
    QLabel* turnStatusLabel = nullptr;  // in the status bar
    // Beside it: the result of a finished game, and the notices.
    QLabel* resultStatusLabel = nullptr;
    StatusNotice* statusNotice = nullptr;

    QMenuBar* mainMenu = nullptr;
    QMenu* fileMenu = nullptr;
    QAction* clearAction = nullptr;
    QAction* startAction = nullptr;
    QAction* stopAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* loadAction = nullptr;
    QAction* exitAction = nullptr;
    QMenu* recordMenu = nullptr;
    QAction* toStartAction = nullptr;
    QAction* backAction = nullptr;
    QAction* forwardAction = nullptr;
    QAction* toEndAction = nullptr;
    QAction* takeBackAction = nullptr;
    QMenu* viewMenu = nullptr;
    QAction* messageWindowAction = nullptr;
    QAction* stateWindowAction = nullptr;
    QAction* threeWarningAction = nullptr;
    QAction* hintAction = nullptr;     // "ヒント": the move suggested to a human
    QAction* verdictAction = nullptr;  // "形勢表示": the verdict line, checked at start
    // "速さ": the pace of a game between two computers, one item per choice.
    QMenu* paceMenu = nullptr;
    ComputerPace* computerPace = nullptr;
    // Chooses a pace (an index of ComputerPace::Choices) and checks its item.
    void setPace(int choice);
    QMenu* helpMenu = nullptr;
    QAction* howToPlayAction = nullptr;
    QAction* aboutAction = nullptr;
    // 棋譜 → 解析 and the 問題 menu.
    LearningCommands* learning = nullptr;

    void paintPicture();
    void fitToClient();
    void clickBoard(platform::MouseButton button, int x, int y);
    // A drag on the picture turns the view in the steps of the keys.
    void dragView(int dx, int dy, bool first);
    void pressViewKey(char16_t& key);
    // The board's own keys, whichever control of the window has the focus:
    // the arrows, PageUp and PageDown move the cursor, Enter and Space play
    // its cell, 2, 8, 4 and 6 turn the view. Returns whether the key was one.
    bool pressBoardKey(const QKeyEvent& event);
    // A cell pressed through assistive technology: the cursor goes there and
    // the cell is played as Enter plays the cursor's cell.
    void pressCell(CellIndex cell);
    // A move chosen by the human on the board, by a click or the keyboard:
    // played when a human is to move in a game in play, and the computer
    // answers.
    void playByHand(CellIndex cell);

    void newGame();
    void startComputer();
    void stopComputer();
    void saveGame();
    void loadGame();
    void exitProgram();
    void showMessageWindow();
    void showStateWindow();
    void toggleThreeWarning();
    void showHint();
    void toggleVerdict();
    void showAbout();
    void stepBack();
    void stepForward();
    void goToStart();
    void goToEnd();
    void takeBackMove();
    void openHowToPlay();

    // A click on the board that cannot play says why in the status bar.
    void explainRefusedMove();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Keys no control took: the controls of the panel pass theirs on, so
    // the board's keys arrive here whatever has the focus.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setUpGame();
    void createPanel();
    void createLearningCommands();
    void createMenus();
    void createStatusBar();
    void layOutPanel();
    // Places the panel's controls at their design positions, or further
    // right where the one before needs more room in the window font.
    void arrangePanelControls();
    // Steps along the record to the position after `count` moves.
    void stepTo(int count);
    // Keeps the client area from getting smaller than the panel's controls
    // and a picture still good to play on.
    void keepMinimumSize();
    const char* nextTurnWord() const;
    void updateStateWindow();
    void showEndOfGame();
    // Batch self-play: log the finished game, then play the next one or end
    // the program. Runs inside the thread's hand-over of the deciding move.
    void endBatchGame();
    // The view keys' angles, relabelling the game past a quarter turn.
    void turnView(char16_t key);
    // Shows the cursor, or moves it once it shows.
    void moveCursor(CursorStep step);
    void playCursorCell();
    // Draws the cursor over the picture in the paint handler.
    void paintCursor();
    // Tells assistive technology of the cells whose stones changed since it
    // was last told, and of the cursor's cell when it has the focus.
    void announceBoard();
    void announceCursor();

    GameSession* session_ = nullptr;
    BoardView view_;
    BoardCursor cursor_;
    std::array<std::uint8_t, kCells> announcedCells_{};
    BatchPlay batch_;
    SettingsFile* settingsFile_ = nullptr;
    QString lastFolder_;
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
    HowToPlayWindow* howToPlayWindow_ = nullptr;
    std::unique_ptr<ComputerPlayer> computer_;
    GameAnalysis* analysis_ = nullptr;
    // Watches the panel for KeepMinimumSize; it goes before the window's
    // widgets do, so it never looks at a window half taken down.
    QObject* minimumSizeKeeper_ = nullptr;
};

}  // namespace zandrik
