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
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/about_dialog.h"
#include "app/analysis.h"
#include "app/computer_pace.h"
#include "app/computer_player.h"
#include "app/game_session.h"
#include "app/how_to_play_window.h"
#include "app/kept_game.h"
#include "app/learning_commands.h"
#include "app/level_box.h"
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

// The result box's words, none while the game is in play.
const char* ResultWord(GameResult result) {
    switch (result) {
        case FirstWon:
            return QT_TRANSLATE_NOOP("zandrik::MainWindow", "先手の勝です");
        case SecondWon:
            return QT_TRANSLATE_NOOP("zandrik::MainWindow", "後手の勝です");
        case Draw:
            return QT_TRANSLATE_NOOP("zandrik::MainWindow", "引き分け");
        default:
            return nullptr;
    }
}

}  // namespace

QStringList LevelCaptions() {
    return {MainWindow::tr("人間"), MainWindow::tr("レベル１"), MainWindow::tr("レベル２"),
            MainWindow::tr("レベル３"), MainWindow::tr("レベル４")};
}

QStringList GameStateCaptions() {
    return {MainWindow::tr("対局中"), MainWindow::tr("先手の勝"), MainWindow::tr("後手の勝"),
            MainWindow::tr("引き分")};
}

int MainWindow::currentLevel() const {
    return session_->levelToMove();
}

bool MainWindow::computerPlayerIdle() const {
    return computer_ == nullptr || computer_->Suspended();
}

void MainWindow::resumeComputerPlayer() {
    if (computer_ != nullptr) computer_->Resume();
}

void MainWindow::stopComputerPlayer() {
    // A request left behind by a Stop with nothing running would silently
    // swallow the first decision after the next Start.
    if (computerPlayerIdle()) return;
    computer_->StopRequested.store(true);
    computer_->WaitUntilSuspended();
}

void MainWindow::shutDownComputerPlayer() {
    // The destructor stops a decision in progress and joins the thread.
    computer_.reset();
}

const char* MainWindow::nextTurnWord() const {
    return session_->position().SideToMove == 1 ? FirstToMoveWord : SecondToMoveWord;
}

void MainWindow::updateTurnHint() {
    clientArea->setToolTip(tr(nextTurnWord()));
    updateTurnStatus();
}

void MainWindow::updateGameState() {
    const QStringList captions = GameStateCaptions();
    const Board& board = session_->position();
    switch (board.Result) {
        case InPlay:
            gameStateLabel->setText(captions[InPlay]);
            break;
        case FirstWon:
            gameStateLabel->setText(captions[FirstWon]);
            view_.drawWinningLine(board.WinningLine, platform::Red);
            break;
        case SecondWon:
            gameStateLabel->setText(captions[SecondWon]);
            view_.drawWinningLine(board.WinningLine, platform::Blue);
            break;
        default:
            gameStateLabel->setText(captions[Draw]);
            break;
    }
    if (analysis_ == nullptr) return;
    analysis_->Refresh();
    if (analysis_->HintCell() >= 0) view_.drawHint(static_cast<CellIndex>(analysis_->HintCell()));
}

bool MainWindow::computerWaits() const {
    return currentLevel() > 0 && session_->position().Result == InPlay && computerPlayerIdle() &&
           !computerPace->waiting();
}

void MainWindow::updateTurnStatus() {
    if (turnStatusLabel == nullptr) return;
    const char* word = nullptr;
    const GameResult result = session_->position().Result;
    if (result != InPlay) {
        word = FinishedWord;
    } else if (currentLevel() > 0) {
        word = computerPlayerIdle() && !computerPace->waiting() ? WaitingWord : ThinkingWord;
    } else {
        word = nextTurnWord();
    }
    turnStatusLabel->setText(tr(word));
    // The result stands in the line too, in the winner's colour.
    const char* resultWord = ResultWord(result);
    resultStatusLabel->setVisible(resultWord != nullptr);
    resultStatusLabel->setText(resultWord != nullptr ? tr(resultWord) : QString());
    resultStatusLabel->setStyleSheet(
        result == FirstWon    ? QStringLiteral("color: #d00000; font-weight: bold")
        : result == SecondWon ? QStringLiteral("color: #0000d0; font-weight: bold")
                              : QStringLiteral("font-weight: bold"));
}

void MainWindow::updateRecordCommands() {
    if (takeBackAction == nullptr || backButton == nullptr) return;
    const int k = session_->position().MoveCount;
    const bool back = k > 0;
    const bool forward = k < session_->recordLength();
    backButton->setEnabled(back);
    backAction->setEnabled(back);
    toStartAction->setEnabled(back);
    forwardButton->setEnabled(forward);
    forwardAction->setEnabled(forward);
    toEndAction->setEnabled(forward);
    takeBackAction->setEnabled(session_->takeBackTarget() >= 0);
}

void MainWindow::updateStateWindow() {
    stateWindow_->ShowPosition(session_->position());
}

void MainWindow::showEndOfGame() {
    const char* word = ResultWord(session_->position().Result);
    if (word == nullptr) return;
    platform::MessageDlg(word, platform::DialogType::Information, this, resultBoxKeepsClear());
}

std::vector<QRect> MainWindow::resultBoxKeepsClear() const {
    const QRect picture = pictureRect();
    const auto onScreen = [this](const QRect& inClient) {
        return QRect(clientArea->mapToGlobal(inClient.topLeft()), inClient.size());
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
                           static_cast<int>(line.width() * sx) + 1,
                           static_cast<int>(line.height() * sy) + 1);
        keep.push_back(onScreen(scaled));
    }
    return keep;
}

void MainWindow::endBatchGame() {
    const Board& board = session_->position();
    if (board.Result == InPlay) return;
    std::string error;
    if (!AppendBatchLog(kBatchLogName, firstLevelBox->currentIndex(),
                        secondLevelBox->currentIndex(), board.MoveCount, board.Result, error)) {
        std::fprintf(stderr, "zandrik: %s\n", error.c_str());
        QCoreApplication::exit(1);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    if (--batch_.gamesLeft < 1) {
        close();
        return;
    }
    resetGame();
    resumeComputerPlayer();
}

void MainWindow::drawBoard() {
    view_.drawBoard(session_->position());
    announceBoard();
    updateTurnHint();
    updateGameState();
    const Board& board = session_->position();
    if (threeWarningAction->isChecked() && board.Result == InPlay &&
        (board.FirstThrees > 0 || board.SecondThrees > 0))
        view_.drawThreeWarnings(board);
}

void MainWindow::playAt(CellIndex cell) {
    // A cell off the board is refused like an occupied one: a move handed
    // over from elsewhere must never index past the cells.
    if (!session_->canPlay(cell)) {
        platform::MessageDlg(tr("Fatal Error! そこには打てません。").toStdString(),
                             platform::DialogType::Error, this);
        return;
    }
    const Board before = session_->position();
    session_->play(cell);
    statusNotice->gameMoved();
    // Two computers play each other in the window: the player watches.
    if (!batch_.on && session_->level(1) > 0 && session_->level(2) > 0 &&
        session_->position().Result == InPlay)
        computerPace->moveShown();
    if (analysis_ != nullptr) analysis_->NoteMove(before, cell);
    updateRecordCommands();
    drawBoard();
    presentPicture();
    updateStateWindow();
    if (batch_.on) {
        endBatchGame();
        return;
    }
    showEndOfGame();
}

void MainWindow::resetGame() {
    if (computerPace != nullptr) computerPace->cancel();
    session_->reset();
    if (statusNotice != nullptr) statusNotice->clearNotice();
    updateRecordCommands();
    if (analysis_ != nullptr) analysis_->ForgetMoves();
    drawBoard();
    clientArea->update();
    updateStateWindow();
    messageWindow_->ClearText();
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      session_(new GameSession(this)),
      stateWindow_(std::make_unique<StateWindow>()),
      messageWindow_(std::make_unique<MessageWindow>()) {
    setWindowTitle(tr("Zandrik"));
    setFont(platform::WindowFont());
    move(345, 135);
    resize(408, 446);
    clientArea = new platform::ClientArea(this);
    setCentralWidget(clientArea);
    createMenus();
    createStatusBar();
    createPanel();
    createLearningCommands();
    clientArea->OnPaint([this] { paintPicture(); });
    clientArea->OnResize([this] { fitToClient(); });
    clientArea->OnClick([this](platform::MouseButton button, int x, int y) {
        explainRefusedMove();
        clickBoard(button, x, y);
    });
    clientArea->OnDrag([this](int dx, int dy, bool first) { dragView(dx, dy, first); });
    // The board holds the keyboard from the start; the level boxes take it
    // only by a click or Tab.
    clientArea->setFocusPolicy(Qt::StrongFocus);
    clientArea->setFocus();
    setUpGame();
    keepMinimumSize();
    aboutDialog_ = new AboutDialog(this);
    messageWindow_->ClearText();
}

MainWindow::~MainWindow() {
    // The thread may be about to hand over a move to this window.
    shutDownComputerPlayer();
    // The keeper hears of every child the widgets' destructors remove, and
    // would look at this window after its own destructor has run.
    delete minimumSizeKeeper_;
}

void MainWindow::createPanel() {
    panel = new PanelFrame(clientArea);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    // Clicks on the panel belong to it and its controls, never to the board.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    gameStateLabel = new QLabel(GameStateCaptions()[InPlay], panel);
    firstLevelLabel = new QLabel(tr("先手："), panel);
    secondLevelLabel = new QLabel(tr("後手："), panel);

    const QStringList levels = LevelCaptions();
    firstLevelBox = new LevelBox(panel);
    firstLevelBox->addItems(levels);
    firstLevelBox->setToolTip(tr("先手（赤）のレベル"));
    secondLevelBox = new LevelBox(panel);
    secondLevelBox->addItems(levels);
    secondLevelBox->setToolTip(tr("後手（青）のレベル"));
    // The boxes show their widest item whole, whichever is chosen.
    firstLevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    secondLevelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto levelChanged = [this](Side side, int index) {
        session_->setLevel(side, index);
        updateTurnStatus();
        updateRecordCommands();
    };
    connect(firstLevelBox, &QComboBox::currentIndexChanged,
            [levelChanged](int index) { levelChanged(1, index); });
    connect(secondLevelBox, &QComboBox::currentIndexChanged,
            [levelChanged](int index) { levelChanged(2, index); });

    backButton = new QPushButton(panel);
    backButton->setIcon(platform::ArrowGlyph(platform::ArrowDirection::Left));
    backButton->setToolTip(tr("１手もどす"));
    backButton->setEnabled(false);
    forwardButton = new QPushButton(panel);
    forwardButton->setIcon(platform::ArrowGlyph(platform::ArrowDirection::Right));
    forwardButton->setToolTip(tr("１手進める"));
    forwardButton->setEnabled(false);
    connect(backButton, &QPushButton::clicked, [this] { stepBack(); });
    connect(forwardButton, &QPushButton::clicked, [this] { stepForward(); });
    // The buttons would otherwise take the focus on a click and keep the
    // level boxes from it; the keys reach the window in any case.
    backButton->setFocusPolicy(Qt::NoFocus);
    forwardButton->setFocusPolicy(Qt::NoFocus);
    arrangePanelControls();
    layOutPanel();
}

void MainWindow::arrangePanelControls() {
    // The design positions were made for a narrower font than ours: each
    // control keeps its design x unless the one before it reaches that far.
    struct Place {
        QWidget* control;
        int designX;
        int width;
        int height;
    };
    const int labelHeight = gameStateLabel->sizeHint().height();
    const auto boxWidth = [](const QComboBox* box) {
        return std::max(65, box->sizeHint().width());
    };
    const int boxHeight =
        std::min(PanelHeight - 4, std::max(21, firstLevelBox->sizeHint().height()));
    const Place places[] = {
        {gameStateLabel, 16, LabelWidthFor(gameStateLabel, GameStateCaptions()), labelHeight},
        {firstLevelLabel, 72, LabelWidthFor(firstLevelLabel, {firstLevelLabel->text()}),
         labelHeight},
        {firstLevelBox, 104, boxWidth(firstLevelBox), boxHeight},
        {secondLevelLabel, 176, LabelWidthFor(secondLevelLabel, {secondLevelLabel->text()}),
         labelHeight},
        {secondLevelBox, 208, boxWidth(secondLevelBox), boxHeight},
        {backButton, 288, 41, 20},
        {forwardButton, 336, 41, 20},
    };
    int right = 0;
    for (const Place& place : places) {
        const int x = right == 0 ? place.designX : std::max(place.designX, right + PanelGap);
        place.control->setGeometry(x, (PanelHeight - place.height) / 2, place.width, place.height);
        right = x + place.width;
    }
    static_cast<PanelFrame*>(panel)->lastControl = forwardButton;
    panel->updateGeometry();
}

void MainWindow::layOutPanel() {
    panel->setGeometry(0, 0, clientArea->width(), PanelHeight);
}

// Captions carry their access key, in the Japanese manner "保存(&S)" (in
// English "&Save..."). The
// digit keys 2, 8, 4 and 6 turn the view and are given to no command.
void MainWindow::createMenus() {
    const auto item = [](QMenu* menu, const QString& caption, QKeySequence key, auto handler) {
        QAction* action = menu->addAction(caption, handler);
        action->setShortcut(key);
        return action;
    };
    mainMenu = menuBar();
    fileMenu = mainMenu->addMenu(tr("ファイル(&F)"));
    clearAction =
        item(fileMenu, tr("クリア(&C)"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { newGame(); });
    startAction =
        item(fileMenu, tr("スタート(&R)"), QKeySequence(Qt::Key_F5), [this] { startComputer(); });
    stopAction = item(fileMenu, tr("ストップ(&T)"), QKeySequence(Qt::Key_Escape),
                      [this] { stopComputer(); });
    fileMenu->addSeparator();
    saveAction = item(fileMenu, tr("保存(&S)"), QKeySequence::Save, [this] { saveGame(); });
    loadAction = item(fileMenu, tr("読込(&O)"), QKeySequence::Open, [this] { loadGame(); });
    fileMenu->addSeparator();
    exitAction = item(fileMenu, tr("終了(&X)"), QKeySequence(Qt::CTRL | Qt::Key_Q),
                      [this] { exitProgram(); });

    recordMenu = mainMenu->addMenu(tr("棋譜(&K)"));
    toStartAction =
        item(recordMenu, tr("最初へ(&H)"), QKeySequence(Qt::Key_Home), [this] { goToStart(); });
    // The arrows alone move the board's cursor; with Alt they step.
    backAction = item(recordMenu, tr("１手もどす(&B)"), QKeySequence(Qt::ALT | Qt::Key_Left),
                      [this] { stepBack(); });
    forwardAction = item(recordMenu, tr("１手進める(&F)"), QKeySequence(Qt::ALT | Qt::Key_Right),
                         [this] { stepForward(); });
    toEndAction =
        item(recordMenu, tr("最後へ(&E)"), QKeySequence(Qt::Key_End), [this] { goToEnd(); });
    recordMenu->addSeparator();
    takeBackAction = item(recordMenu, tr("待った（自分の手番まで戻す）(&U)"), QKeySequence::Undo,
                          [this] { takeBackMove(); });
    takeBackAction->setStatusTip(
        tr("コンピュータの手と自分の手を取り消し、自分の直前の手番に戻します"));
    for (QAction* action : recordMenu->actions()) action->setEnabled(false);

    viewMenu = mainMenu->addMenu(tr("表示(&V)"));
    messageWindowAction =
        viewMenu->addAction(tr("メッセージ表示(&M)"), [this] { showMessageWindow(); });
    stateWindowAction = viewMenu->addAction(tr("状態表示(&S)"), [this] { showStateWindow(); });
    threeWarningAction = viewMenu->addAction(tr("３を警告(&W)"));
    threeWarningAction->setToolTip(tr("３を緑の線で表示"));
    threeWarningAction->setStatusTip(threeWarningAction->toolTip());
    threeWarningAction->setCheckable(true);
    // The menu has turned the check mark already when it reports the click;
    // ToggleThreeWarning turns it itself, so the menu's turn is taken back first.
    connect(threeWarningAction, &QAction::triggered, [this](bool checked) {
        threeWarningAction->setChecked(!checked);
        toggleThreeWarning();
    });
    hintAction = item(viewMenu, tr("ヒント(&H)"), QKeySequence(Qt::CTRL | Qt::Key_H),
                      [this] { showHint(); });
    hintAction->setToolTip(tr("人間の手番に勧める手を印で示します"));
    verdictAction = viewMenu->addAction(tr("形勢表示(&J)"));
    verdictAction->setToolTip(tr("状態表示に先手必勝・後手必勝・引き分けを示します"));
    verdictAction->setCheckable(true);
    verdictAction->setChecked(true);
    connect(verdictAction, &QAction::triggered, [this] { toggleVerdict(); });
    paceMenu = viewMenu->addMenu(tr("速さ(&P)"));
    paceMenu->setToolTipsVisible(true);
    paceMenu->menuAction()->setToolTip(tr("コンピュータどうしの対局で、1 手ごとに待つ時間"));
    auto* paces = new QActionGroup(paceMenu);
    for (std::size_t k = 0; k < ComputerPace::Choices.size(); ++k) {
        const ComputerPace::Choice& choice = ComputerPace::Choices[k];
        QAction* action = paceMenu->addAction(tr(choice.caption));
        action->setCheckable(true);
        action->setChecked(static_cast<int>(k) == ComputerPace::DefaultChoice);
        action->setToolTip(choice.milliseconds == 0
                               ? tr("待たずに打ちます")
                               : tr("1 手ごとに %1 秒待ちます").arg(choice.milliseconds / 1000.0));
        paces->addAction(action);
        connect(action, &QAction::triggered, this, [this, k] { setPace(static_cast<int>(k)); });
    }
    viewMenu->setToolTipsVisible(true);

    helpMenu = mainMenu->addMenu(tr("ヘルプ(&H)"));
    howToPlayAction =
        item(helpMenu, tr("遊び方(&P)"), QKeySequence::HelpContents, [this] { openHowToPlay(); });
    aboutAction = helpMenu->addAction(tr("バージョン情報(&A)"), [this] { showAbout(); });
}

// The review and the puzzles reach the game through the same commands as
// the record's steps, loading and clicks.
void MainWindow::createLearningCommands() {
    GameAccess game;
    game.record = [this] { return session_->record(); };
    game.position = [this]() -> const Board& { return session_->position(); };
    game.stepTo = [this](int moves) {
        if (!computerPlayerIdle() || moves < 0 || moves > session_->recordLength()) return false;
        stepTo(moves);
        return true;
    };
    game.setRecord = [this](const std::vector<CellIndex>& moves, int shown) {
        stopComputerPlayer();
        if (!computerPlayerIdle()) return false;
        firstLevelBox->setCurrentIndex(0);
        secondLevelBox->setCurrentIndex(0);
        messageWindow_->ClearText();
        session_->setRecord(moves, 0);
        if (analysis_ != nullptr) analysis_->ForgetMoves();
        stepTo(shown);
        return true;
    };
    game.play = [this](CellIndex cell) { playAt(cell); };
    game.showStatus = [this](const QString& text) { statusBar()->showMessage(text); };
    learning = new LearningCommands(this, recordMenu, helpMenu->menuAction(), std::move(game));
}

void MainWindow::createStatusBar() {
    resultStatusLabel = new QLabel(this);
    resultStatusLabel->hide();
    statusBar()->addWidget(resultStatusLabel);
    turnStatusLabel = new QLabel(this);
    // As wide as its widest word, whatever it says now: the notice beside it
    // never squeezes it.
    turnStatusLabel->setMinimumWidth(
        LabelWidthFor(turnStatusLabel, {tr(WaitingWord), tr(ThinkingWord), tr(FinishedWord),
                                        tr(FirstToMoveWord), tr(SecondToMoveWord)}));
    statusBar()->addWidget(turnStatusLabel);
    statusNotice = new StatusNotice(this);
    statusBar()->addWidget(statusNotice, 1);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::explainRefusedMove() {
    const char* word = nullptr;
    if (session_->position().Result != InPlay) {
        word = FinishedClickWord;
    } else if (currentLevel() > 0) {
        word =
            computerPlayerIdle() && !computerPace->waiting() ? WaitingClickWord : ThinkingClickWord;
    }
    if (word != nullptr) statusBar()->showMessage(tr(word), ClickWordMilliseconds);
}

// The menu bar lies outside the client area. Before the window is shown its
// layout has not placed anything yet, so the menu bar's height is asked for;
// afterwards whatever difference remains is corrected from the real sizes.
void MainWindow::setClientSize(int width, int height) {
    int menuHeight = mainMenu->heightForWidth(width);
    if (menuHeight < 0) menuHeight = mainMenu->sizeHint().height();
    resize(width, height + menuHeight + statusBar()->sizeHint().height());
    if (!isVisible()) return;
    layout()->activate();
    resize(size() + QSize(width, height) - clientArea->size());
    layout()->activate();
}

void MainWindow::setUpGame() {
    setClientSize(view_.bitmap().Width(), view_.bitmap().Height());
    firstLevelBox->setCurrentIndex(0);
    secondLevelBox->setCurrentIndex(0);
    drawBoard();
    // The thinking thread's view of the game: a copy of the position
    // whenever a computer is to move in a game in play, and the way back for
    // its words, its move and its hint.
    computerPace = new ComputerPace([this] { return computerPlayerIdle(); },
                                    [this] { resumeComputerPlayer(); }, this);
    connect(computerPace, &ComputerPace::changed, this, [this] { updateTurnStatus(); });
    ComputerPlayer::Game game;
    game.nextTurn = [this]() -> std::optional<ComputerPlayer::Turn> {
        const int level = currentLevel();
        if (level <= 0 || session_->position().Result != InPlay) return std::nullopt;
        // Between the moves of a game the player watches, none.
        if (computerPace->waiting()) return std::nullopt;
        return ComputerPlayer::Turn{session_->position(), level};
    };
    game.report = [this, spotter = std::make_shared<VerdictSpotter>()](const std::string& text) {
        messageWindow_->Output(QString::fromStdString(text));
        if (batch_.on) return;
        if (const std::optional<QString> verdict = spotter->feed(text))
            statusNotice->post(*verdict);
    };
    game.play = [this](CellIndex cell) { playAt(cell); };
    game.hint = [this](const Board& board, const PerfectDecision& decision) {
        if (analysis_ != nullptr) analysis_->DeliverHint(board, decision);
    };
    computer_ = std::make_unique<ComputerPlayer>(std::move(game));
    analysis_ = new GameAnalysis(*session_, *computer_, this);
    connect(analysis_, &GameAnalysis::lineReady, messageWindow_.get(), &MessageWindow::OutputLine);
    connect(analysis_, &GameAnalysis::noticeReady, statusNotice,
            [this](const QString& notice) { statusNotice->post(notice); });
    connect(analysis_, &GameAnalysis::verdictChanged, stateWindow_.get(),
            &StateWindow::ShowVerdict);
    connect(analysis_, &GameAnalysis::hintShown, this, [this] {
        drawBoard();
        presentPicture();
    });
}

void MainWindow::presentPicture() {
    clientArea->PaintNow();
}

void MainWindow::paintPicture() {
    // Batch self-play runs with the main window out of sight.
    if (batch_.on) hide();
    clientArea->DrawPicture(view_.bitmap(), pictureRect(), platform::White);
    paintCursor();
}

QRect MainWindow::pictureRect() const {
    return FitPicture(clientArea->size(), QSize(view_.bitmap().Width(), view_.bitmap().Height()),
                      panel->height());
}

void MainWindow::fitToClient() {
    layOutPanel();
    clientArea->update();
}

void MainWindow::newGame() {
    // A decision in progress would land on the new game: it stops first.
    stopComputerPlayer();
    resetGame();
}

void MainWindow::startComputer() {
    resumeComputerPlayer();
    updateTurnStatus();
}

void MainWindow::stopComputer() {
    computerPace->cancel();
    stopComputerPlayer();
    updateTurnStatus();
}

namespace {

// Built when asked, so that they speak the language of the moment.
platform::FileDialogSettings SaveDialogSettings() {
    return {MainWindow::tr("対局データの保存").toStdString(),
            MainWindow::tr("Zandrikファイル(*.zdk)").toStdString(), "zdk",
            [](const std::string& path) {
                std::string error;
                return CheckSaveTarget(path, error) ? std::string() : error;
            }};
}
platform::FileDialogSettings OpenDialogSettings() {
    return {MainWindow::tr("対局データの読込み").toStdString(),
            MainWindow::tr("Zandrikファイル(*.zdk)").toStdString(),
            "zdk",
            {}};
}

}  // namespace

bool MainWindow::saveRecordTo(const std::string& path) {
    std::string error;
    if (SaveRecordFile(path, session_->record(), error)) return true;
    platform::MessageDlg(error, platform::DialogType::Error, this);
    return false;
}

bool MainWindow::loadRecordFrom(const std::string& path) {
    std::vector<CellIndex> moves;
    std::string error;
    if (!LoadRecordFile(path, moves, error)) {
        // Nothing of the game in progress has been touched.
        platform::MessageDlg(error + tr("今の対局はそのままです。").toStdString(),
                             platform::DialogType::Error, this);
        return false;
    }
    const int count = static_cast<int>(moves.size());
    computerPace->cancel();
    session_->setRecord(std::move(moves), 0);
    updateRecordCommands();
    drawBoard();
    presentPicture();
    updateStateWindow();
    // The board stays at the start: the line says how to replay the game.
    statusNotice->post(LoadedRecordNotice(count), true);
    return true;
}

void MainWindow::takeUpGame(const KeptGame& game) {
    computerPace->cancel();
    stopComputerPlayer();
    firstLevelBox->setCurrentIndex(game.firstLevel);
    secondLevelBox->setCurrentIndex(game.secondLevel);
    if (analysis_ != nullptr) analysis_->ForgetMoves();
    session_->setRecord(game.record, game.shown);
    updateRecordCommands();
    drawBoard();
    presentPicture();
    updateStateWindow();
    statusNotice->post(
        tr("前回の対局の続きです（%1手目まで）。新しい対局はクリア（Ctrl+N）").arg(game.shown),
        true);
}

void MainWindow::saveGame() {
    if (!computerPlayerIdle()) return;
    const std::string path = platform::ExecuteSaveDialog(SaveDialogSettings(), lastFolder_, this);
    if (!path.empty()) saveRecordTo(path);
}

void MainWindow::loadGame() {
    if (!computerPlayerIdle()) return;
    const std::string path = platform::ExecuteOpenDialog(OpenDialogSettings(), lastFolder_, this);
    if (!path.empty()) loadRecordFrom(path);
}

void MainWindow::exitProgram() {
    // The thread is stopped and joined when the main window goes; a decision
    // in progress gives up on the stop request instead of running on.
    if (computer_ != nullptr) {
        computer_->StopRequested.store(true);
        computer_->Terminate();
    }
    close();
}

void MainWindow::showMessageWindow() {
    messageWindow_->show();
}

void MainWindow::showStateWindow() {
    stateWindow_->show();
}

void MainWindow::toggleThreeWarning() {
    threeWarningAction->setChecked(!threeWarningAction->isChecked());
    drawBoard();
    presentPicture();
}

void MainWindow::showHint() {
    analysis_->RequestHint();
}

void MainWindow::toggleVerdict() {
    analysis_->SetVerdictShown(verdictAction->isChecked());
}

void MainWindow::setPace(int choice) {
    computerPace->setChoice(choice);
    const QList<QAction*> items = paceMenu->actions();
    if (computerPace->choice() < items.size()) items[computerPace->choice()]->setChecked(true);
}

void MainWindow::showAbout() {
    aboutDialog_->exec();
}

void MainWindow::stepTo(int count) {
    computerPace->cancel();
    session_->stepTo(count);
    statusNotice->gameMoved();
    updateRecordCommands();
    drawBoard();
    presentPicture();
    updateStateWindow();
}

void MainWindow::stepBack() {
    if (!computerPlayerIdle()) return;
    const int k = session_->position().MoveCount;
    if (k == 0) return;
    stepTo(k - 1);
}

void MainWindow::stepForward() {
    if (!computerPlayerIdle()) return;
    const int k = session_->position().MoveCount;
    // Past the end of the record there is nothing to replay; the entries
    // there are left over from an abandoned line of play.
    if (k >= session_->recordLength()) return;
    stepTo(k + 1);
}

void MainWindow::goToStart() {
    if (!computerPlayerIdle() || session_->position().MoveCount == 0) return;
    stepTo(0);
}

void MainWindow::goToEnd() {
    if (!computerPlayerIdle() || session_->position().MoveCount >= session_->recordLength()) return;
    stepTo(session_->recordLength());
}

void MainWindow::takeBackMove() {
    // The human who takes a move back while the computer answers it wants
    // that answer gone too: the computer is stopped first.
    stopComputerPlayer();
    const int target = session_->takeBackTarget();
    if (target < 0) return;
    stepTo(target);
}

// Made at the first call and kept; it is not modal.
void MainWindow::openHowToPlay() {
    if (howToPlayWindow_ == nullptr) howToPlayWindow_ = new HowToPlayWindow(this);
    howToPlayWindow_->show();
    howToPlayWindow_->raise();
    howToPlayWindow_->activateWindow();
}

void MainWindow::applyOptions(const Options& options) {
    setBatchPlay({options.autoPlay, options.repeatCount, options.debugTrace});
    if (options.level1Given) firstLevelBox->setCurrentIndex(options.level1);
    if (options.level2Given) secondLevelBox->setCurrentIndex(options.level2);
    if (options.showMessages) messageWindow_->show();
    if (options.showState) stateWindow_->show();
    if (options.warnThrees) {
        threeWarningAction->setChecked(true);
        drawBoard();
    }
}

void MainWindow::setBatchPlay(const BatchPlay& batch) {
    batch_ = batch;
    analysis_->SetEnabled(!batch.on);
    computer_->SetDebugTrace(batch.debugTrace);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Batch self-play ends by closing the window too; it remembers nothing.
    if (!batch_.on && settingsFile_ != nullptr) SaveSettingsTo(*settingsFile_, *this);
    if (!batch_.on && keptGameFile_ != nullptr) {
        // A decision in progress is given up: the game is kept as it stands.
        stopComputerPlayer();
        std::string error;
        if (!keptGameFile_->write(GameToKeep(*this), error))
            std::fprintf(stderr, "zandrik: %s\n", error.c_str());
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
    explicit MinimumSizeKeeper(MainWindow& form) : QObject(&form), window_(form) {
        window_.installEventFilter(this);
        WatchPanel();
        Update();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Resize) RestoreMinimum();
            return false;
        }
        switch (event->type()) {
            case QEvent::ChildAdded:
                if (watched == window_.panel) WatchPanel();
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
        window_.panel->installEventFilter(this);
        for (QObject* child : window_.panel->children()) child->installEventFilter(this);
    }

    // A desktop without a window manager lets the window be made smaller
    // than its minimum; it is put back once the resize is over.
    void RestoreMinimum() {
        const QSize minimum = window_.minimumSize();
        if (window_.width() >= minimum.width() && window_.height() >= minimum.height()) return;
        QTimer::singleShot(0, &window_, [this] {
            window_.resize(window_.size().expandedTo(window_.minimumSize()));
        });
    }

    void Update() {
        const QSize minimum = MinimumClientSize(
            PanelWidth(*window_.panel), window_.panel->height(),
            QSize(window_.view().bitmap().Width(), window_.view().bitmap().Height()));
        if (window_.clientArea->minimumSize() != minimum)
            window_.clientArea->setMinimumSize(minimum);
    }

    MainWindow& window_;
};

}  // namespace

void MainWindow::keepMinimumSize() {
    minimumSizeKeeper_ = new MinimumSizeKeeper(*this);
}

}  // namespace zandrik
