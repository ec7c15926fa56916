#include "app/main_window.h"

#include "app/learning_commands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/computer_player.h"
#include "app/state_window.h"
#include "app/analysis.h"
#include "app/how_to_play_window.h"
#include "app/learning_commands.h"
#include "app/message_window.h"
#include "app/settings.h"
#include "app/about_dialog.h"
#include "game/options.h"
#include "game/record_file.h"
#include "platform/client_area.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/fonts.h"
#include "platform/glyphs.h"
#include "platform/key_preview.h"

namespace zandrik {

Board CurrentBoard;
CellIndex History[kCells];
int HistoryLength;
std::atomic<int> FirstPlayerLevel{0};
std::atomic<int> SecondPlayerLevel{0};
bool AutoPlay;
int RepeatCount;
bool DebugTrace;
MainWindow* TheMainWindow = nullptr;

namespace {

inline constexpr int PanelHeight = 27;
inline constexpr int BitmapSize = 400;
// The room between two panel controls that the window font pushes together,
// and after the last one.
inline constexpr int PanelGap = 4;
inline constexpr int PanelRightMargin = 8;
// How long a click's explanation stays in the status bar.
inline constexpr int ClickWordMilliseconds = 6000;

// The top panel. Its controls sit at fixed positions, so its size hint is
// worked out from where the last of them ends.
class PanelFrame : public QFrame {
  public:
    using QFrame::QFrame;
    QWidget* lastControl = nullptr;
    QSize sizeHint() const override {
        const int right = lastControl != nullptr ? lastControl->geometry().right() + 1 : 0;
        return {right + PanelRightMargin, PanelHeight};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The width a label needs to show the widest of its captions whole.
int LabelWidthFor(const QLabel* label, const QStringList& captions) {
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& caption : captions)
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    const QMargins margins = label->contentsMargins();
    return widest + margins.left() + margins.right() + 2 * label->margin();
}

bool IsHuman(int level) {
    return level <= 0;
}

// The level of the side to move after `count` moves of the record.
int LevelAfter(int count) {
    return count % 2 == 0 ? FirstPlayerLevel.load() : SecondPlayerLevel.load();
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void UpdateStateWindowIfAny() {
    if (TheStateWindow != nullptr) UpdateStateWindow(CurrentBoard);
}

void ClearMessages() {
    if (TheMessageWindow != nullptr) TheMessageWindow->ClearText();
}

// The position after the first `count` moves of the record.
void ReplayHistory(int count) {
    InitBoard(CurrentBoard);
    for (int k = 0; k < count; ++k) PlayMove(CurrentBoard, History[k]);
}

// Batch self-play: log the finished game, then play the next one or end the
// program. Runs inside the thread's hand-over of the deciding move.
void EndBatchGame() {
    if (CurrentBoard.Result == InPlay) return;
    std::string error;
    if (!AppendBatchLog(kBatchLogName, TheMainWindow->FirstLevelBox->currentIndex(), TheMainWindow->SecondLevelBox->currentIndex(),
                        CurrentBoard.MoveCount, CurrentBoard.Result, error)) {
        std::fprintf(stderr, "zandrik: %s\n", error.c_str());
        QCoreApplication::exit(1);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    if (--RepeatCount < 1) {
        TheMainWindow->close();
        return;
    }
    ResetGame();
    ResumeComputerPlayer();
}

void ShowEndOfGame() {
    switch (CurrentBoard.Result) {
        case FirstWon:
            platform::MessageDlg("先手の勝です", platform::DialogType::Information, TheMainWindow);
            break;
        case SecondWon:
            platform::MessageDlg("後手の勝です", platform::DialogType::Information, TheMainWindow);
            break;
        case Draw:
            platform::MessageDlg("引き分け", platform::DialogType::Information, TheMainWindow);
            break;
        default:
            break;
    }
}

}  // namespace

QStringList LevelCaptions() {
    return {Text("人間"), Text("レベル１"), Text("レベル２"), Text("レベル３"), Text("レベル４")};
}

QStringList GameStateCaptions() {
    return {Text("対局中"), Text("先手の勝"), Text("後手の勝"), Text("引き分")};
}

int CurrentLevel() {
    return CurrentBoard.SideToMove == 1 ? FirstPlayerLevel.load() : SecondPlayerLevel.load();
}

bool ComputerPlayerIdle() {
    return TheComputerPlayer == nullptr || TheComputerPlayer->Suspended();
}

void ResumeComputerPlayer() {
    if (TheComputerPlayer != nullptr) TheComputerPlayer->Resume();
}

void StopComputerPlayer() {
    // A request left behind by a Stop with nothing running would silently
    // swallow the first decision after the next Start.
    if (ComputerPlayerIdle()) return;
    TheComputerPlayer->StopRequested.store(true);
    TheComputerPlayer->WaitUntilSuspended();
}

void ShutDownComputerPlayer() {
    // The destructor stops a decision in progress and joins the thread.
    delete TheComputerPlayer;
    TheComputerPlayer = nullptr;
}

namespace {

const char* NextTurnWord() {
    return CurrentBoard.SideToMove == 1 ? "次は先手（赤）の番" : "次は後手（青）の番";
}

}  // namespace

void UpdateTurnHint() {
    TheMainWindow->Client->setToolTip(Text(NextTurnWord()));
    UpdateTurnStatus();
}

void UpdateGameState() {
    const QStringList captions = GameStateCaptions();
    switch (CurrentBoard.Result) {
        case InPlay:
            TheMainWindow->GameState->setText(captions[InPlay]);
            break;
        case FirstWon:
            TheMainWindow->GameState->setText(captions[FirstWon]);
            DrawWinningLine(CurrentBoard.WinningLine, platform::Red);
            break;
        case SecondWon:
            TheMainWindow->GameState->setText(captions[SecondWon]);
            DrawWinningLine(CurrentBoard.WinningLine, platform::Blue);
            break;
        default:
            TheMainWindow->GameState->setText(captions[Draw]);
            break;
    }
    if (Analysis != nullptr) Analysis->Refresh();
}

bool ComputerWaits() {
    return CurrentLevel() > 0 && CurrentBoard.Result == InPlay && ComputerPlayerIdle();
}

void UpdateTurnStatus() {
    if (TheMainWindow == nullptr || TheMainWindow->TurnStatus == nullptr) return;
    const char* word = nullptr;
    if (CurrentBoard.Result != InPlay) {
        word = FinishedWord;
    } else if (CurrentLevel() > 0) {
        word = ComputerPlayerIdle() ? WaitingWord : ThinkingWord;
    } else {
        word = NextTurnWord();
    }
    TheMainWindow->TurnStatus->setText(Text(word));
}

int TakeBackTarget() {
    for (int count = CurrentBoard.MoveCount - 1; count >= 0; --count) {
        if (IsHuman(LevelAfter(count))) return count;
    }
    return -1;
}

void UpdateRecordCommands() {
    MainWindow* form = TheMainWindow;
    if (form == nullptr || form->TakeBack == nullptr || form->PrevBtn == nullptr) return;
    const int k = CurrentBoard.MoveCount;
    const bool back = k > 0;
    const bool forward = k < HistoryLength;
    form->PrevBtn->setEnabled(back);
    form->Back->setEnabled(back);
    form->ToStart->setEnabled(back);
    form->NextBtn->setEnabled(forward);
    form->Forward->setEnabled(forward);
    form->ToEnd->setEnabled(forward);
    form->TakeBack->setEnabled(TakeBackTarget() >= 0);
}

void PlayAt(CellIndex cell) {
    // A cell off the board is refused like an occupied one: a move handed
    // over from elsewhere must never index past the cells.
    if (cell >= kCells || CurrentBoard.Cells[cell] != 0) {
        platform::MessageDlg("Fatal Error! そこには打てません。", platform::DialogType::Error,
                             TheMainWindow);
        return;
    }
    const Board before = CurrentBoard;
    History[CurrentBoard.MoveCount] = cell;
    PlayMove(CurrentBoard, cell);
    if (Analysis != nullptr) Analysis->NoteMove(before, cell);
    HistoryLength = CurrentBoard.MoveCount;
    UpdateRecordCommands();
    DrawBoard();
    TheMainWindow->PresentPicture();
    UpdateStateWindowIfAny();
    if (AutoPlay) {
        EndBatchGame();
        return;
    }
    ShowEndOfGame();
}

void ResetGame() {
    HistoryLength = 0;
    InitBoard(CurrentBoard);
    UpdateRecordCommands();
    if (Analysis != nullptr) Analysis->ForgetMoves();
    DrawBoard();
    TheMainWindow->Client->update();
    UpdateStateWindowIfAny();
    ClearMessages();
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    TheMainWindow = this;
    setWindowTitle(Text("Zandrik"));
    setFont(platform::WindowFont());
    move(345, 135);
    resize(408, 446);
    Client = new platform::ClientArea(this);
    setCentralWidget(Client);
    CreateMenu();
    CreateStatusBar();
    CreatePanel();
    CreateLearningCommands();
    Client->OnPaint([this] { PaintPicture(); });
    Client->OnResize([this] { FitToClient(); });
    Client->OnClick([this](platform::MouseButton button, int x, int y) {
        ExplainRefusedMove();
        ClickBoard(button, x, y);
    });
    Client->OnDrag([this](int dx, int dy, bool first) { DragView(dx, dy, first); });
    keyPreview_ = new platform::KeyPreview(*this, [this](char16_t& key) { PressViewKey(key); });
    SetUpGame();
    KeepMinimumSize();
}

MainWindow::~MainWindow() {
    // The thread may be about to hand over a move to this window.
    ShutDownComputerPlayer();
    // The keeper hears of every child the widgets' destructors remove, and
    // would look at this window after its own destructor has run.
    delete minimumSizeKeeper_;
    if (TheMainWindow == this) TheMainWindow = nullptr;
}

void MainWindow::CreatePanel() {
    Panel = new PanelFrame(Client);
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Raised);
    Panel->setAutoFillBackground(true);
    // Clicks on the panel belong to it and its controls, never to the board.
    Panel->setAttribute(Qt::WA_NoMousePropagation);
    GameState = new QLabel(GameStateCaptions()[InPlay], Panel);
    FirstLevelLabel = new QLabel(Text("先手："), Panel);
    SecondLevelLabel = new QLabel(Text("後手："), Panel);

    const QStringList levels = LevelCaptions();
    FirstLevelBox = new QComboBox(Panel);
    FirstLevelBox->addItems(levels);
    FirstLevelBox->setToolTip(Text("先手（赤）のレベル"));
    SecondLevelBox = new QComboBox(Panel);
    SecondLevelBox->addItems(levels);
    SecondLevelBox->setToolTip(Text("後手（青）のレベル"));
    // The boxes show their widest item whole, whichever is chosen.
    FirstLevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SecondLevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto levelChanged = [](std::atomic<int>& level, int index) {
        level = index;
        UpdateTurnStatus();
        UpdateRecordCommands();
    };
    connect(FirstLevelBox, &QComboBox::currentIndexChanged,
            [levelChanged](int index) { levelChanged(FirstPlayerLevel, index); });
    connect(SecondLevelBox, &QComboBox::currentIndexChanged,
            [levelChanged](int index) { levelChanged(SecondPlayerLevel, index); });

    PrevBtn = new QPushButton(Panel);
    PrevBtn->setIcon(platform::ArrowGlyph(platform::ArrowDirection::Left));
    PrevBtn->setToolTip(Text("１手もどす"));
    PrevBtn->setEnabled(false);
    NextBtn = new QPushButton(Panel);
    NextBtn->setIcon(platform::ArrowGlyph(platform::ArrowDirection::Right));
    NextBtn->setToolTip(Text("１手進める"));
    NextBtn->setEnabled(false);
    connect(PrevBtn, &QPushButton::clicked, [this] { StepBack(); });
    connect(NextBtn, &QPushButton::clicked, [this] { StepForward(); });
    // The buttons would otherwise take the focus on a click and keep the
    // level boxes from it; the keys reach the window in any case.
    PrevBtn->setFocusPolicy(Qt::NoFocus);
    NextBtn->setFocusPolicy(Qt::NoFocus);
    ArrangePanelControls();
    LayOutPanel();
}

void MainWindow::ArrangePanelControls() {
    // The design positions were made for a narrower font than ours: each
    // control keeps its design x unless the one before it reaches that far.
    struct Place {
        QWidget* control;
        int designX;
        int width;
        int height;
    };
    const int labelHeight = GameState->sizeHint().height();
    const auto boxWidth = [](const QComboBox* box) {
        return std::max(65, box->sizeHint().width());
    };
    const int boxHeight = std::min(PanelHeight - 4, std::max(21, FirstLevelBox->sizeHint().height()));
    const Place places[] = {
        {GameState, 16, LabelWidthFor(GameState, GameStateCaptions()), labelHeight},
        {FirstLevelLabel, 72, LabelWidthFor(FirstLevelLabel, {FirstLevelLabel->text()}), labelHeight},
        {FirstLevelBox, 104, boxWidth(FirstLevelBox), boxHeight},
        {SecondLevelLabel, 176, LabelWidthFor(SecondLevelLabel, {SecondLevelLabel->text()}), labelHeight},
        {SecondLevelBox, 208, boxWidth(SecondLevelBox), boxHeight},
        {PrevBtn, 288, 41, 20},
        {NextBtn, 336, 41, 20},
    };
    int right = 0;
    for (const Place& place : places) {
        const int x = right == 0 ? place.designX : std::max(place.designX, right + PanelGap);
        place.control->setGeometry(x, (PanelHeight - place.height) / 2, place.width, place.height);
        right = x + place.width;
    }
    static_cast<PanelFrame*>(Panel)->lastControl = NextBtn;
    Panel->updateGeometry();
}

void MainWindow::LayOutPanel() {
    Panel->setGeometry(0, 0, Client->width(), PanelHeight);
}

// Captions carry their access key in the Japanese manner, "保存(&S)". The
// digit keys 2, 8, 4 and 6 turn the view and are given to no command.
void MainWindow::CreateMenu() {
    const auto item = [this](QMenu* menu, const char* caption, QKeySequence key, auto handler) {
        QAction* action = menu->addAction(Text(caption), handler);
        action->setShortcut(key);
        return action;
    };
    MainMenu = menuBar();
    FileMenu = MainMenu->addMenu(Text("ファイル(&F)"));
    Clear =
        item(FileMenu, "クリア(&C)", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { NewGame(); });
    Start = item(FileMenu, "スタート(&R)", QKeySequence(Qt::Key_F5), [this] { StartComputer(); });
    StopAction = item(FileMenu, "ストップ(&T)", QKeySequence(Qt::Key_Escape), [this] { StopComputer(); });
    FileMenu->addSeparator();
    save = item(FileMenu, "保存(&S)", QKeySequence::Save, [this] { SaveGame(); });
    Load = item(FileMenu, "読込(&O)", QKeySequence::Open, [this] { LoadGame(); });
    FileMenu->addSeparator();
    ExitAction =
        item(FileMenu, "終了(&X)", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ExitProgram(); });

    RecordMenu = MainMenu->addMenu(Text("棋譜(&K)"));
    ToStart =
        item(RecordMenu, "最初へ(&H)", QKeySequence(Qt::Key_Home), [this] { GoToStart(); });
    Back =
        item(RecordMenu, "１手もどす(&B)", QKeySequence(Qt::Key_Left), [this] { StepBack(); });
    Back->setShortcuts({QKeySequence(Qt::Key_Left), QKeySequence::Back});
    Forward =
        item(RecordMenu, "１手進める(&F)", QKeySequence(Qt::Key_Right), [this] { StepForward(); });
    Forward->setShortcuts({QKeySequence(Qt::Key_Right), QKeySequence::Forward});
    ToEnd = item(RecordMenu, "最後へ(&E)", QKeySequence(Qt::Key_End), [this] { GoToEnd(); });
    RecordMenu->addSeparator();
    TakeBack = item(RecordMenu, "待った（自分の手番まで戻す）(&U)", QKeySequence::Undo,
                    [this] { TakeBackMove(); });
    TakeBack->setStatusTip(
        Text("コンピュータの手と自分の手を取り消し、自分の直前の手番に戻します"));
    for (QAction* action : RecordMenu->actions()) action->setEnabled(false);

    ViewMenu = MainMenu->addMenu(Text("表示(&V)"));
    msg = ViewMenu->addAction(Text("メッセージ表示(&M)"), [this] { ShowMessageWindow(); });
    DispStat = ViewMenu->addAction(Text("状態表示(&S)"), [this] { ShowStateWindow(); });
    Warn3 = ViewMenu->addAction(Text("３を警告(&W)"));
    Warn3->setToolTip(Text("３を緑の線で表示"));
    Warn3->setStatusTip(Warn3->toolTip());
    Warn3->setCheckable(true);
    // The menu has turned the check mark already when it reports the click;
    // ToggleThreeWarning turns it itself, so the menu's turn is taken back first.
    connect(Warn3, &QAction::triggered, [this](bool checked) {
        Warn3->setChecked(!checked);
        ToggleThreeWarning();
    });
    Hint = item(ViewMenu, "ヒント(&H)", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { ShowHint(); });
    Hint->setToolTip(Text("人間の手番に勧める手を印で示します"));
    ShowVerdict = ViewMenu->addAction(Text("形勢表示(&J)"));
    ShowVerdict->setToolTip(Text("状態表示に先手必勝・後手必勝・引き分けを示します"));
    ShowVerdict->setCheckable(true);
    ShowVerdict->setChecked(true);
    connect(ShowVerdict, &QAction::triggered, [this] { ToggleVerdict(); });
    ViewMenu->setToolTipsVisible(true);

    HelpMenu = MainMenu->addMenu(Text("ヘルプ(&H)"));
    HowToPlay =
        item(HelpMenu, "遊び方(&P)", QKeySequence::HelpContents, [this] { OpenHowToPlay(); });
    version = HelpMenu->addAction(Text("バージョン情報(&A)"), [this] { ShowAbout(); });
}

// The review and the puzzles reach the game through the same commands as
// the record's steps, loading and clicks.
void MainWindow::CreateLearningCommands() {
    GameAccess game;
    game.record = [] { return std::vector<CellIndex>(History, History + HistoryLength); };
    game.position = []() -> const Board& { return CurrentBoard; };
    game.stepTo = [this](int moves) {
        if (!ComputerPlayerIdle() || moves < 0 || moves > HistoryLength) return false;
        StepTo(moves);
        return true;
    };
    game.setRecord = [this](const std::vector<CellIndex>& moves, int shown) {
        StopComputerPlayer();
        if (!ComputerPlayerIdle()) return false;
        FirstLevelBox->setCurrentIndex(0);
        SecondLevelBox->setCurrentIndex(0);
        ClearMessages();
        HistoryLength = static_cast<int>(moves.size());
        std::copy(moves.begin(), moves.end(), History);
        if (Analysis != nullptr) Analysis->ForgetMoves();
        StepTo(shown);
        return true;
    };
    game.play = [](CellIndex cell) { PlayAt(cell); };
    game.showStatus = [this](const QString& text) { statusBar()->showMessage(text); };
    Learning = new LearningCommands(this, RecordMenu, HelpMenu->menuAction(), std::move(game));
}

void MainWindow::CreateStatusBar() {
    TurnStatus = new QLabel(this);
    statusBar()->addWidget(TurnStatus, 1);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::ExplainRefusedMove() {
    const char* word = nullptr;
    if (CurrentBoard.Result != InPlay) {
        word = FinishedClickWord;
    } else if (CurrentLevel() > 0) {
        word = ComputerPlayerIdle() ? WaitingClickWord : ThinkingClickWord;
    }
    if (word != nullptr) statusBar()->showMessage(Text(word), ClickWordMilliseconds);
}

// The menu bar lies outside the client area. Before the window is shown its
// layout has not placed anything yet, so the menu bar's height is asked for;
// afterwards whatever difference remains is corrected from the real sizes.
void MainWindow::SetClientSize(int width, int height) {
    int menuHeight = MainMenu->heightForWidth(width);
    if (menuHeight < 0) menuHeight = MainMenu->sizeHint().height();
    resize(width, height + menuHeight + statusBar()->sizeHint().height());
    if (!isVisible()) return;
    layout()->activate();
    resize(size() + QSize(width, height) - Client->size());
    layout()->activate();
}

void MainWindow::SetUpGame() {
    BuildLineTables();
    BoardBitmap.SetWidth(BitmapSize);
    BoardBitmap.SetHeight(BitmapSize);
    SetClientSize(BoardBitmap.Width(), BoardBitmap.Height());
    InitBoard(CurrentBoard);
    FirstLevelBox->setCurrentIndex(0);
    SecondLevelBox->setCurrentIndex(0);
    ComputeProjection();
    DrawBoard();
    TheComputerPlayer = new ComputerPlayer;
    new GameAnalysis(this);
}

void MainWindow::PresentPicture() {
    Client->PaintNow();
}

void MainWindow::PaintPicture() {
    // Batch self-play runs with the main window out of sight.
    if (AutoPlay) hide();
    Client->DrawPicture(BoardBitmap, PictureRect(), platform::White);
}

void MainWindow::FitToClient() {
    LayOutPanel();
    Client->update();
}

void MainWindow::NewGame() {
    // The thread reads CurrentBoard while it thinks: it stops first.
    StopComputerPlayer();
    ResetGame();
}

void MainWindow::StartComputer() {
    ResumeComputerPlayer();
    UpdateTurnStatus();
}

void MainWindow::StopComputer() {
    StopComputerPlayer();
    UpdateTurnStatus();
}

namespace {

const platform::FileDialogSettings kSaveDialog{"対局データの保存", "Zandrikファイル(*.zdk)", "zdk"};
const platform::FileDialogSettings kOpenDialog{"対局データの読込み", "Zandrikファイル(*.zdk)",
                                               "zdk"};

}  // namespace

bool SaveRecordTo(const std::string& path) {
    const std::vector<CellIndex> moves(History, History + HistoryLength);
    std::string error;
    if (SaveRecordFile(path, moves, error)) return true;
    platform::MessageDlg(error, platform::DialogType::Error, TheMainWindow);
    return false;
}

bool LoadRecordFrom(const std::string& path) {
    std::vector<CellIndex> moves;
    std::string error;
    if (!LoadRecordFile(path, moves, error)) {
        // Nothing of the game in progress has been touched.
        platform::MessageDlg(error + "今の対局はそのままです。", platform::DialogType::Error,
                             TheMainWindow);
        return false;
    }
    HistoryLength = static_cast<int>(moves.size());
    std::copy(moves.begin(), moves.end(), History);
    InitBoard(CurrentBoard);
    UpdateRecordCommands();
    DrawBoard();
    TheMainWindow->PresentPicture();
    UpdateStateWindowIfAny();
    return true;
}

void MainWindow::SaveGame() {
    if (!ComputerPlayerIdle()) return;
    const std::string path = platform::ExecuteSaveDialog(kSaveDialog, this);
    if (!path.empty()) SaveRecordTo(path);
}

void MainWindow::LoadGame() {
    if (!ComputerPlayerIdle()) return;
    const std::string path = platform::ExecuteOpenDialog(kOpenDialog, this);
    if (!path.empty()) LoadRecordFrom(path);
}

void MainWindow::ExitProgram() {
    // The thread is stopped and joined when the main window goes; a decision
    // in progress gives up on the stop request instead of running on.
    if (TheComputerPlayer != nullptr) {
        TheComputerPlayer->StopRequested.store(true);
        TheComputerPlayer->Terminate();
    }
    close();
}

void MainWindow::ShowMessageWindow() {
    TheMessageWindow->show();
}

void MainWindow::ShowStateWindow() {
    TheStateWindow->show();
}

void MainWindow::ToggleThreeWarning() {
    Warn3->setChecked(!Warn3->isChecked());
    DrawBoard();
    PresentPicture();
}

void MainWindow::ShowHint() {
    Analysis->RequestHint();
}

void MainWindow::ToggleVerdict() {
    Analysis->SetVerdictShown(ShowVerdict->isChecked());
}

void MainWindow::ShowAbout() {
    TheAboutDialog->exec();
}

void MainWindow::StepTo(int count) {
    ReplayHistory(count);
    UpdateRecordCommands();
    DrawBoard();
    PresentPicture();
    UpdateStateWindowIfAny();
}

void MainWindow::StepBack() {
    if (!ComputerPlayerIdle()) return;
    const int k = CurrentBoard.MoveCount;
    if (k == 0) return;
    StepTo(k - 1);
}

void MainWindow::StepForward() {
    if (!ComputerPlayerIdle()) return;
    const int k = CurrentBoard.MoveCount;
    // Past the end of the record there is nothing to replay; the entries
    // there are left over from an abandoned line of play.
    if (k >= HistoryLength) return;
    StepTo(k + 1);
}

void MainWindow::GoToStart() {
    if (!ComputerPlayerIdle() || CurrentBoard.MoveCount == 0) return;
    StepTo(0);
}

void MainWindow::GoToEnd() {
    if (!ComputerPlayerIdle() || CurrentBoard.MoveCount >= HistoryLength) return;
    StepTo(HistoryLength);
}

void MainWindow::TakeBackMove() {
    // The human who takes a move back while the computer answers it wants
    // that answer gone too: the computer is stopped first.
    StopComputerPlayer();
    const int target = TakeBackTarget();
    if (target < 0) return;
    StepTo(target);
}

void MainWindow::OpenHowToPlay() {
    ShowHowToPlay(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Batch self-play ends by closing the window too; it remembers nothing.
    if (!AutoPlay) SaveRememberedSettings();
    QMainWindow::closeEvent(event);
}

}  // namespace zandrik
