#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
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
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/about_dialog.h"
#include "app/analysis.h"
#include "app/computer_pace.h"
#include "app/computer_player.h"
#include "app/game_session.h"
#include "app/how_to_play_window.h"
#include "app/kept_game.h"
#include "app/level_box.h"
#include "app/learning_commands.h"
#include "app/message_window.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/state_window.h"
#include "app/status_notice.h"
#include "game/options.h"
#include "game/record_file.h"
#include "platform/client_area.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/fonts.h"
#include "platform/glyphs.h"

namespace zandrik {

namespace {

inline constexpr int PanelHeight = 27;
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

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The result box's words, none while the game is in play.
const char* ResultWord(GameResult result) {
    switch (result) {
        case FirstWon:
            return "先手の勝です";
        case SecondWon:
            return "後手の勝です";
        case Draw:
            return "引き分け";
        default:
            return nullptr;
    }
}

}  // namespace

QStringList LevelCaptions() {
    return {Text("人間"), Text("レベル１"), Text("レベル２"), Text("レベル３"), Text("レベル４")};
}

QStringList GameStateCaptions() {
    return {Text("対局中"), Text("先手の勝"), Text("後手の勝"), Text("引き分")};
}

int MainWindow::CurrentLevel() const {
    return session_->levelToMove();
}

bool MainWindow::ComputerPlayerIdle() const {
    return computer_ == nullptr || computer_->Suspended();
}

void MainWindow::ResumeComputerPlayer() {
    if (computer_ != nullptr) computer_->Resume();
}

void MainWindow::StopComputerPlayer() {
    // A request left behind by a Stop with nothing running would silently
    // swallow the first decision after the next Start.
    if (ComputerPlayerIdle()) return;
    computer_->StopRequested.store(true);
    computer_->WaitUntilSuspended();
}

void MainWindow::ShutDownComputerPlayer() {
    // The destructor stops a decision in progress and joins the thread.
    computer_.reset();
}

const char* MainWindow::NextTurnWord() const {
    return session_->position().SideToMove == 1 ? "次は先手（赤）の番" : "次は後手（青）の番";
}

void MainWindow::UpdateTurnHint() {
    Client->setToolTip(Text(NextTurnWord()));
    UpdateTurnStatus();
}

void MainWindow::UpdateGameState() {
    const QStringList captions = GameStateCaptions();
    const Board& board = session_->position();
    switch (board.Result) {
        case InPlay:
            GameState->setText(captions[InPlay]);
            break;
        case FirstWon:
            GameState->setText(captions[FirstWon]);
            view_.drawWinningLine(board.WinningLine, platform::Red);
            break;
        case SecondWon:
            GameState->setText(captions[SecondWon]);
            view_.drawWinningLine(board.WinningLine, platform::Blue);
            break;
        default:
            GameState->setText(captions[Draw]);
            break;
    }
    if (analysis_ == nullptr) return;
    analysis_->Refresh();
    if (analysis_->HintCell() >= 0) view_.drawHint(static_cast<CellIndex>(analysis_->HintCell()));
}

bool MainWindow::ComputerWaits() const {
    return CurrentLevel() > 0 && session_->position().Result == InPlay && ComputerPlayerIdle() &&
           !Pace->waiting();
}

void MainWindow::UpdateTurnStatus() {
    if (TurnStatus == nullptr) return;
    const char* word = nullptr;
    const GameResult result = session_->position().Result;
    if (result != InPlay) {
        word = FinishedWord;
    } else if (CurrentLevel() > 0) {
        word = ComputerPlayerIdle() && !Pace->waiting() ? WaitingWord : ThinkingWord;
    } else {
        word = NextTurnWord();
    }
    TurnStatus->setText(Text(word));
    // The result stands in the line too, in the winner's colour.
    const char* resultWord = ResultWord(result);
    ResultStatus->setVisible(resultWord != nullptr);
    ResultStatus->setText(resultWord != nullptr ? Text(resultWord) : QString());
    ResultStatus->setStyleSheet(result == FirstWon    ? QStringLiteral("color: #d00000; font-weight: bold")
                                : result == SecondWon ? QStringLiteral("color: #0000d0; font-weight: bold")
                                                      : QStringLiteral("font-weight: bold"));
}

void MainWindow::UpdateRecordCommands() {
    if (TakeBack == nullptr || PrevBtn == nullptr) return;
    const int k = session_->position().MoveCount;
    const bool back = k > 0;
    const bool forward = k < session_->recordLength();
    PrevBtn->setEnabled(back);
    Back->setEnabled(back);
    ToStart->setEnabled(back);
    NextBtn->setEnabled(forward);
    Forward->setEnabled(forward);
    ToEnd->setEnabled(forward);
    TakeBack->setEnabled(session_->takeBackTarget() >= 0);
}

void MainWindow::UpdateStateWindow() {
    stateWindow_->ShowPosition(session_->position());
}

void MainWindow::ShowEndOfGame() {
    const char* word = ResultWord(session_->position().Result);
    if (word == nullptr) return;
    platform::MessageDlg(word, platform::DialogType::Information, this, ResultBoxKeepsClear());
}

std::vector<QRect> MainWindow::ResultBoxKeepsClear() const {
    const QRect picture = PictureRect();
    const auto onScreen = [this](const QRect& inClient) {
        return QRect(Client->mapToGlobal(inClient.topLeft()), inClient.size());
    };
    std::vector<QRect> keep{frameGeometry(), onScreen(picture)};
    const Board& board = session_->position();
    if (board.Result == FirstWon || board.Result == SecondWon) {
        // The line's stones with their rings, scaled as the picture is.
        constexpr int Reach = 16;
        QRect line;
        for (int k = 0; k < 4; ++k) {
            const PixelPoint m = view_.cellCentre(LineCells[board.WinningLine][k]);
            line |= QRect(m.x - Reach, m.y - Reach, 2 * Reach, 2 * Reach);
        }
        const double sx = static_cast<double>(picture.width()) / view_.bitmap().Width();
        const double sy = static_cast<double>(picture.height()) / view_.bitmap().Height();
        const QRect scaled(picture.left() + static_cast<int>(line.left() * sx),
                           picture.top() + static_cast<int>(line.top() * sy),
                           static_cast<int>(line.width() * sx) + 1, static_cast<int>(line.height() * sy) + 1);
        keep.push_back(onScreen(scaled));
    }
    return keep;
}

void MainWindow::EndBatchGame() {
    const Board& board = session_->position();
    if (board.Result == InPlay) return;
    std::string error;
    if (!AppendBatchLog(kBatchLogName, FirstLevelBox->currentIndex(), SecondLevelBox->currentIndex(),
                        board.MoveCount, board.Result, error)) {
        std::fprintf(stderr, "zandrik: %s\n", error.c_str());
        QCoreApplication::exit(1);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    if (--batch_.gamesLeft < 1) {
        close();
        return;
    }
    ResetGame();
    ResumeComputerPlayer();
}

void MainWindow::DrawBoard() {
    view_.drawBoard(session_->position());
    UpdateTurnHint();
    UpdateGameState();
    const Board& board = session_->position();
    if (Warn3->isChecked() && board.Result == InPlay && (board.FirstThrees > 0 || board.SecondThrees > 0))
        view_.drawThreeWarnings(board);
}

void MainWindow::PlayAt(CellIndex cell) {
    // A cell off the board is refused like an occupied one: a move handed
    // over from elsewhere must never index past the cells.
    if (!session_->canPlay(cell)) {
        platform::MessageDlg("Fatal Error! そこには打てません。", platform::DialogType::Error, this);
        return;
    }
    const Board before = session_->position();
    session_->play(cell);
    Notice->gameMoved();
    // Two computers play each other in the window: the player watches.
    if (!batch_.on && session_->level(1) > 0 && session_->level(2) > 0 &&
        session_->position().Result == InPlay)
        Pace->moveShown();
    if (analysis_ != nullptr) analysis_->NoteMove(before, cell);
    UpdateRecordCommands();
    DrawBoard();
    PresentPicture();
    UpdateStateWindow();
    if (batch_.on) {
        EndBatchGame();
        return;
    }
    ShowEndOfGame();
}

void MainWindow::ResetGame() {
    if (Pace != nullptr) Pace->cancel();
    session_->reset();
    if (Notice != nullptr) Notice->clearNotice();
    UpdateRecordCommands();
    if (analysis_ != nullptr) analysis_->ForgetMoves();
    DrawBoard();
    Client->update();
    UpdateStateWindow();
    messageWindow_->ClearText();
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      session_(new GameSession(this)),
      stateWindow_(std::make_unique<StateWindow>()),
      messageWindow_(std::make_unique<MessageWindow>()) {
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
    // The board holds the keyboard from the start; the level boxes take it
    // only by a click or Tab.
    Client->setFocusPolicy(Qt::StrongFocus);
    Client->setFocus();
    SetUpGame();
    KeepMinimumSize();
    aboutDialog_ = new AboutDialog(this);
    messageWindow_->ClearText();
}

MainWindow::~MainWindow() {
    // The thread may be about to hand over a move to this window.
    ShutDownComputerPlayer();
    // The keeper hears of every child the widgets' destructors remove, and
    // would look at this window after its own destructor has run.
    delete minimumSizeKeeper_;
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
    FirstLevelBox = new LevelBox(Panel);
    FirstLevelBox->addItems(levels);
    FirstLevelBox->setToolTip(Text("先手（赤）のレベル"));
    SecondLevelBox = new LevelBox(Panel);
    SecondLevelBox->addItems(levels);
    SecondLevelBox->setToolTip(Text("後手（青）のレベル"));
    // The boxes show their widest item whole, whichever is chosen.
    FirstLevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SecondLevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto levelChanged = [this](Side side, int index) {
        session_->setLevel(side, index);
        UpdateTurnStatus();
        UpdateRecordCommands();
    };
    connect(FirstLevelBox, &QComboBox::currentIndexChanged,
            [levelChanged](int index) { levelChanged(1, index); });
    connect(SecondLevelBox, &QComboBox::currentIndexChanged,
            [levelChanged](int index) { levelChanged(2, index); });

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
    // The arrows alone move the board's cursor; with Alt they step.
    Back = item(RecordMenu, "１手もどす(&B)", QKeySequence(Qt::ALT | Qt::Key_Left),
                [this] { StepBack(); });
    Forward = item(RecordMenu, "１手進める(&F)", QKeySequence(Qt::ALT | Qt::Key_Right),
                   [this] { StepForward(); });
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
    PaceMenu = ViewMenu->addMenu(Text("速さ(&P)"));
    PaceMenu->setToolTipsVisible(true);
    PaceMenu->menuAction()->setToolTip(Text("コンピュータどうしの対局で、1 手ごとに待つ時間"));
    auto* paces = new QActionGroup(PaceMenu);
    for (std::size_t k = 0; k < ComputerPace::Choices.size(); ++k) {
        const ComputerPace::Choice& choice = ComputerPace::Choices[k];
        QAction* action = PaceMenu->addAction(Text(choice.caption));
        action->setCheckable(true);
        action->setChecked(static_cast<int>(k) == ComputerPace::DefaultChoice);
        action->setToolTip(choice.milliseconds == 0 ? Text("待たずに打ちます")
                                                    : Text("1 手ごとに %1 秒待ちます").arg(choice.milliseconds / 1000.0));
        paces->addAction(action);
        connect(action, &QAction::triggered, this, [this, k] { SetPace(static_cast<int>(k)); });
    }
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
    game.record = [this] { return session_->record(); };
    game.position = [this]() -> const Board& { return session_->position(); };
    game.stepTo = [this](int moves) {
        if (!ComputerPlayerIdle() || moves < 0 || moves > session_->recordLength()) return false;
        StepTo(moves);
        return true;
    };
    game.setRecord = [this](const std::vector<CellIndex>& moves, int shown) {
        StopComputerPlayer();
        if (!ComputerPlayerIdle()) return false;
        FirstLevelBox->setCurrentIndex(0);
        SecondLevelBox->setCurrentIndex(0);
        messageWindow_->ClearText();
        session_->setRecord(moves, 0);
        if (analysis_ != nullptr) analysis_->ForgetMoves();
        StepTo(shown);
        return true;
    };
    game.play = [this](CellIndex cell) { PlayAt(cell); };
    game.showStatus = [this](const QString& text) { statusBar()->showMessage(text); };
    Learning = new LearningCommands(this, RecordMenu, HelpMenu->menuAction(), std::move(game));
}

void MainWindow::CreateStatusBar() {
    ResultStatus = new QLabel(this);
    ResultStatus->hide();
    statusBar()->addWidget(ResultStatus);
    TurnStatus = new QLabel(this);
    // As wide as its widest word, whatever it says now: the notice beside it
    // never squeezes it.
    TurnStatus->setMinimumWidth(LabelWidthFor(
        TurnStatus, {Text(WaitingWord), Text(ThinkingWord), Text(FinishedWord),
                     Text("次は先手（赤）の番"), Text("次は後手（青）の番")}));
    statusBar()->addWidget(TurnStatus);
    Notice = new StatusNotice(this);
    statusBar()->addWidget(Notice, 1);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::ExplainRefusedMove() {
    const char* word = nullptr;
    if (session_->position().Result != InPlay) {
        word = FinishedClickWord;
    } else if (CurrentLevel() > 0) {
        word = ComputerPlayerIdle() && !Pace->waiting() ? WaitingClickWord : ThinkingClickWord;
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
    SetClientSize(view_.bitmap().Width(), view_.bitmap().Height());
    FirstLevelBox->setCurrentIndex(0);
    SecondLevelBox->setCurrentIndex(0);
    DrawBoard();
    // The thinking thread's view of the game: a copy of the position
    // whenever a computer is to move in a game in play, and the way back for
    // its words, its move and its hint.
    Pace = new ComputerPace([this] { return ComputerPlayerIdle(); }, [this] { ResumeComputerPlayer(); }, this);
    connect(Pace, &ComputerPace::changed, this, [this] { UpdateTurnStatus(); });
    ComputerPlayer::Game game;
    game.nextTurn = [this]() -> std::optional<ComputerPlayer::Turn> {
        const int level = CurrentLevel();
        if (level <= 0 || session_->position().Result != InPlay) return std::nullopt;
        // Between the moves of a game the player watches, none.
        if (Pace->waiting()) return std::nullopt;
        return ComputerPlayer::Turn{session_->position(), level};
    };
    game.report = [this, spotter = std::make_shared<VerdictSpotter>()](const std::string& text) {
        messageWindow_->Output(QString::fromStdString(text));
        if (batch_.on) return;
        if (const std::optional<QString> verdict = spotter->feed(text)) Notice->post(*verdict);
    };
    game.play = [this](CellIndex cell) { PlayAt(cell); };
    game.hint = [this](const Board& board, const PerfectDecision& decision) {
        if (analysis_ != nullptr) analysis_->DeliverHint(board, decision);
    };
    computer_ = std::make_unique<ComputerPlayer>(std::move(game));
    analysis_ = new GameAnalysis(*session_, *computer_, this);
    connect(analysis_, &GameAnalysis::lineReady, messageWindow_.get(), &MessageWindow::OutputLine);
    connect(analysis_, &GameAnalysis::noticeReady, Notice, [this](const QString& notice) { Notice->post(notice); });
    connect(analysis_, &GameAnalysis::verdictChanged, stateWindow_.get(), &StateWindow::ShowVerdict);
    connect(analysis_, &GameAnalysis::hintShown, this, [this] {
        DrawBoard();
        PresentPicture();
    });
}


void MainWindow::PresentPicture() {
    Client->PaintNow();
}

void MainWindow::PaintPicture() {
    // Batch self-play runs with the main window out of sight.
    if (batch_.on) hide();
    Client->DrawPicture(view_.bitmap(), PictureRect(), platform::White);
    PaintCursor();
}

QRect MainWindow::PictureRect() const {
    return FitPicture(Client->size(), QSize(view_.bitmap().Width(), view_.bitmap().Height()),
                      Panel->height());
}

void MainWindow::FitToClient() {
    LayOutPanel();
    Client->update();
}

void MainWindow::NewGame() {
    // A decision in progress would land on the new game: it stops first.
    StopComputerPlayer();
    ResetGame();
}

void MainWindow::StartComputer() {
    ResumeComputerPlayer();
    UpdateTurnStatus();
}

void MainWindow::StopComputer() {
    Pace->cancel();
    StopComputerPlayer();
    UpdateTurnStatus();
}

namespace {

const platform::FileDialogSettings kSaveDialog{
    "対局データの保存", "Zandrikファイル(*.zdk)", "zdk", [](const std::string& path) {
        std::string error;
        return CheckSaveTarget(path, error) ? std::string() : error;
    }};
const platform::FileDialogSettings kOpenDialog{"対局データの読込み", "Zandrikファイル(*.zdk)",
                                               "zdk"};

}  // namespace

bool MainWindow::SaveRecordTo(const std::string& path) {
    std::string error;
    if (SaveRecordFile(path, session_->record(), error)) return true;
    platform::MessageDlg(error, platform::DialogType::Error, this);
    return false;
}

bool MainWindow::LoadRecordFrom(const std::string& path) {
    std::vector<CellIndex> moves;
    std::string error;
    if (!LoadRecordFile(path, moves, error)) {
        // Nothing of the game in progress has been touched.
        platform::MessageDlg(error + "今の対局はそのままです。", platform::DialogType::Error,
                             this);
        return false;
    }
    const int count = static_cast<int>(moves.size());
    Pace->cancel();
    session_->setRecord(std::move(moves), 0);
    UpdateRecordCommands();
    DrawBoard();
    PresentPicture();
    UpdateStateWindow();
    // The board stays at the start: the line says how to replay the game.
    Notice->post(LoadedRecordNotice(count), true);
    return true;
}

void MainWindow::TakeUpGame(const KeptGame& game) {
    Pace->cancel();
    StopComputerPlayer();
    FirstLevelBox->setCurrentIndex(game.firstLevel);
    SecondLevelBox->setCurrentIndex(game.secondLevel);
    if (analysis_ != nullptr) analysis_->ForgetMoves();
    session_->setRecord(game.record, game.shown);
    UpdateRecordCommands();
    DrawBoard();
    PresentPicture();
    UpdateStateWindow();
    Notice->post(Text("前回の対局の続きです（%1手目まで）。新しい対局はクリア（Ctrl+N）").arg(game.shown), true);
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
    if (computer_ != nullptr) {
        computer_->StopRequested.store(true);
        computer_->Terminate();
    }
    close();
}

void MainWindow::ShowMessageWindow() {
    messageWindow_->show();
}

void MainWindow::ShowStateWindow() {
    stateWindow_->show();
}

void MainWindow::ToggleThreeWarning() {
    Warn3->setChecked(!Warn3->isChecked());
    DrawBoard();
    PresentPicture();
}

void MainWindow::ShowHint() {
    analysis_->RequestHint();
}

void MainWindow::ToggleVerdict() {
    analysis_->SetVerdictShown(ShowVerdict->isChecked());
}

void MainWindow::SetPace(int choice) {
    Pace->setChoice(choice);
    const QList<QAction*> items = PaceMenu->actions();
    if (Pace->choice() < items.size()) items[Pace->choice()]->setChecked(true);
}

void MainWindow::ShowAbout() {
    aboutDialog_->exec();
}

void MainWindow::StepTo(int count) {
    Pace->cancel();
    session_->stepTo(count);
    Notice->gameMoved();
    UpdateRecordCommands();
    DrawBoard();
    PresentPicture();
    UpdateStateWindow();
}

void MainWindow::StepBack() {
    if (!ComputerPlayerIdle()) return;
    const int k = session_->position().MoveCount;
    if (k == 0) return;
    StepTo(k - 1);
}

void MainWindow::StepForward() {
    if (!ComputerPlayerIdle()) return;
    const int k = session_->position().MoveCount;
    // Past the end of the record there is nothing to replay; the entries
    // there are left over from an abandoned line of play.
    if (k >= session_->recordLength()) return;
    StepTo(k + 1);
}

void MainWindow::GoToStart() {
    if (!ComputerPlayerIdle() || session_->position().MoveCount == 0) return;
    StepTo(0);
}

void MainWindow::GoToEnd() {
    if (!ComputerPlayerIdle() || session_->position().MoveCount >= session_->recordLength()) return;
    StepTo(session_->recordLength());
}

void MainWindow::TakeBackMove() {
    // The human who takes a move back while the computer answers it wants
    // that answer gone too: the computer is stopped first.
    StopComputerPlayer();
    const int target = session_->takeBackTarget();
    if (target < 0) return;
    StepTo(target);
}

void MainWindow::OpenHowToPlay() {
    ShowHowToPlay(this);
}

void MainWindow::ApplyOptions(const Options& options) {
    SetBatchPlay({options.autoPlay, options.repeatCount, options.debugTrace});
    if (options.level1Given) FirstLevelBox->setCurrentIndex(options.level1);
    if (options.level2Given) SecondLevelBox->setCurrentIndex(options.level2);
    if (options.showMessages) messageWindow_->show();
    if (options.showState) stateWindow_->show();
    if (options.warnThrees) {
        Warn3->setChecked(true);
        DrawBoard();
    }
}

void MainWindow::SetBatchPlay(const BatchPlay& batch) {
    batch_ = batch;
    analysis_->SetEnabled(!batch.on);
    computer_->SetDebugTrace(batch.debugTrace);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Batch self-play ends by closing the window too; it remembers nothing.
    if (!batch_.on && settingsFile_ != nullptr) SaveSettingsTo(*settingsFile_, *this);
    if (!batch_.on && keptGameFile_ != nullptr) {
        // A decision in progress is given up: the game is kept as it stands.
        StopComputerPlayer();
        std::string error;
        if (!keptGameFile_->write(GameToKeep(*this), error)) std::fprintf(stderr, "zandrik: %s\n", error.c_str());
    }
    QMainWindow::closeEvent(event);
}

namespace {

// The panel's width with its controls whole: its layout's wish when it has
// one, else as far right as its controls reach plus the margin they keep on
// the left.
int PanelWidth(const QWidget& panel) {
    if (panel.layout() != nullptr) return panel.sizeHint().width();
    const QRect controls = panel.childrenRect();
    if (controls.isEmpty()) return 0;
    return controls.right() + 1 + std::max(0, controls.left());
}

// Keeps the client area's minimum in step with the panel: whatever changes
// the panel's controls or their layout changes the minimum with them.
class MinimumSizeKeeper : public QObject {
  public:
    explicit MinimumSizeKeeper(MainWindow& form) : QObject(&form), form_(form) {
        form_.installEventFilter(this);
        WatchPanel();
        Update();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &form_) {
            if (event->type() == QEvent::Resize) RestoreMinimum();
            return false;
        }
        switch (event->type()) {
            case QEvent::ChildAdded:
                if (watched == form_.Panel) WatchPanel();
                Update();
                break;
            case QEvent::ChildRemoved:
            case QEvent::LayoutRequest:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                Update();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void WatchPanel() {
        form_.Panel->installEventFilter(this);
        for (QObject* child : form_.Panel->children()) child->installEventFilter(this);
    }

    // A desktop without a window manager lets the window be made smaller
    // than its minimum; it is put back once the resize is over.
    void RestoreMinimum() {
        const QSize minimum = form_.minimumSize();
        if (form_.width() >= minimum.width() && form_.height() >= minimum.height()) return;
        QTimer::singleShot(0, &form_,
                           [this] { form_.resize(form_.size().expandedTo(form_.minimumSize())); });
    }

    void Update() {
        const QSize minimum =
            MinimumClientSize(PanelWidth(*form_.Panel), form_.Panel->height(),
                              QSize(form_.View().bitmap().Width(), form_.View().bitmap().Height()));
        if (form_.Client->minimumSize() != minimum) form_.Client->setMinimumSize(minimum);
    }

    MainWindow& form_;
};

}  // namespace

void MainWindow::KeepMinimumSize() {
    minimumSizeKeeper_ = new MinimumSizeKeeper(*this);
}

}  // namespace zandrik
