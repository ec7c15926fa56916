#include "app/Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/Calc.h"
#include "app/Stat.h"
#include "app/analysis.h"
#include "app/msg.h"
#include "app/version.h"
#include "platform/client_area.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/fonts.h"
#include "platform/glyphs.h"
#include "platform/key_preview.h"
#include "game/options.h"
#include "game/record_file.h"

namespace zandrik {

Board CurrentBoard;
CellIndex History[kCells];
int HistoryLength;
std::atomic<int> FirstPlayerLevel{0};
std::atomic<int> SecondPlayerLevel{0};
bool AutoPlay;
int RepeatCount;
bool DebugTrace;
TForm1* Form1 = nullptr;

namespace {

inline constexpr int PanelHeight = 27;
inline constexpr int BitmapSize = 400;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void UpdateStateWindowIfAny() {
    if (Form2 != nullptr) UpdateStateWindow(CurrentBoard);
}

void ClearMessages() {
    if (msgForm != nullptr) msgForm->ClearClick();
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
    if (!AppendBatchLog(kBatchLogName, Form1->Level1->currentIndex(),
                        Form1->Level2->currentIndex(), CurrentBoard.MoveCount,
                        CurrentBoard.Result, error)) {
        std::fprintf(stderr, "zandrik: %s\n", error.c_str());
        QCoreApplication::exit(1);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    if (--RepeatCount < 1) {
        Form1->close();
        return;
    }
    ResetGame();
    ResumeCalc();
}

void ShowEndOfGame() {
    switch (CurrentBoard.Result) {
        case FirstWon:
            platform::MessageDlg("先手の勝です", platform::DialogType::Information, Form1);
            break;
        case SecondWon:
            platform::MessageDlg("後手の勝です", platform::DialogType::Information, Form1);
            break;
        case Draw:
            platform::MessageDlg("引き分け", platform::DialogType::Information, Form1);
            break;
        default:
            break;
    }
}

}  // namespace

int CurrentLevel() {
    return CurrentBoard.SideToMove == 1 ? FirstPlayerLevel.load() : SecondPlayerLevel.load();
}

bool CalcSuspended() {
    return Calc == nullptr || Calc->Suspended();
}

void ResumeCalc() {
    if (Calc != nullptr) Calc->Resume();
}

void StopCalc() {
    // A request left behind by a Stop with nothing running would silently
    // swallow the first decision after the next Start.
    if (CalcSuspended()) return;
    Calc->StopRequested.store(true);
    Calc->WaitUntilSuspended();
}

void ShutDownCalc() {
    // The destructor stops a decision in progress and joins the thread.
    delete Calc;
    Calc = nullptr;
}

void UpdateTurnHint() {
    Form1->Client->setToolTip(
        Text(CurrentBoard.SideToMove == 1 ? "次は先手（赤）の番" : "次は後手（青）の番"));
}

void UpdateGameState() {
    switch (CurrentBoard.Result) {
        case InPlay:
            Form1->GameState->setText(Text("対局中"));
            break;
        case FirstWon:
            Form1->GameState->setText(Text("先手の勝"));
            DrawLine(BoardBitmap.Surface(), CurrentBoard.WinningLine, platform::Red, 2);
            break;
        case SecondWon:
            Form1->GameState->setText(Text("後手の勝"));
            DrawLine(BoardBitmap.Surface(), CurrentBoard.WinningLine, platform::Blue, 2);
            break;
        default:
            Form1->GameState->setText(Text("引き分"));
            break;
    }
    if (Analysis != nullptr) Analysis->Refresh();
}

void PlayAt(CellIndex cell) {
    // A cell off the board is refused like an occupied one: a move handed
    // over from elsewhere must never index past the cells.
    if (cell >= kCells || CurrentBoard.Cells[cell] != 0) {
        platform::MessageDlg("Fatal Error! そこには打てません。", platform::DialogType::Error,
                             Form1);
        return;
    }
    const Board before = CurrentBoard;
    History[CurrentBoard.MoveCount] = cell;
    PlayMove(CurrentBoard, cell);
    if (Analysis != nullptr) Analysis->NoteMove(before, cell);
    HistoryLength = CurrentBoard.MoveCount;
    Form1->PrevBtn->setEnabled(true);
    Form1->NextBtn->setEnabled(false);
    DrawBoard();
    Form1->PresentPicture();
    UpdateStateWindowIfAny();
    if (AutoPlay) {
        EndBatchGame();
        return;
    }
    ShowEndOfGame();
}

void ResetGame() {
    Form1->PrevBtn->setEnabled(false);
    Form1->NextBtn->setEnabled(false);
    HistoryLength = 0;
    InitBoard(CurrentBoard);
    if (Analysis != nullptr) Analysis->ForgetMoves();
    DrawBoard();
    Form1->Client->update();
    UpdateStateWindowIfAny();
    ClearMessages();
}

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(Text("Zandrik"));
    setFont(platform::WindowFont());
    move(345, 135);
    resize(408, 446);
    Client = new platform::ClientArea(this);
    setCentralWidget(Client);
    CreatePanel();
    CreateMenu();
    Client->OnPaint([this] { FormPaint(); });
    Client->OnResize([this] { FormResize(); });
    Client->OnMouseDown(
        [this](platform::MouseButton button, int x, int y) { FormMouseDown(button, x, y); });
    keyPreview_ = new platform::KeyPreview(*this, [this](char16_t& key) { FormKeyPress(key); });
    Form1 = this;
    FormCreate();
}

TForm1::~TForm1() {
    // The thread may be about to hand over a move to this window.
    ShutDownCalc();
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreatePanel() {
    Panel1 = new QFrame(Client);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    // Clicks on the panel belong to it and its controls, never to the board.
    Panel1->setAttribute(Qt::WA_NoMousePropagation);
    GameState = new QLabel(Text("対局中"), Panel1);
    GameState->move(16, 6);
    Label1 = new QLabel(Text("先手："), Panel1);
    Label1->move(72, 6);
    Label2 = new QLabel(Text("後手："), Panel1);
    Label2->move(176, 6);

    const QStringList levels{Text("人間"), Text("レベル１"), Text("レベル２"), Text("レベル３"),
                             Text("レベル４")};
    Level1 = new QComboBox(Panel1);
    Level1->addItems(levels);
    Level1->setGeometry(104, 3, 65, 21);
    Level1->setToolTip(Text("先手（赤）のレベル"));
    Level2 = new QComboBox(Panel1);
    Level2->addItems(levels);
    Level2->setGeometry(208, 3, 65, 21);
    Level2->setToolTip(Text("後手（青）のレベル"));
    connect(Level1, &QComboBox::currentIndexChanged, [](int index) { FirstPlayerLevel = index; });
    connect(Level2, &QComboBox::currentIndexChanged, [](int index) { SecondPlayerLevel = index; });

    PrevBtn = new QPushButton(Panel1);
    PrevBtn->setIcon(platform::ArrowGlyph(platform::ArrowDirection::Left));
    PrevBtn->setGeometry(288, 3, 41, 20);
    PrevBtn->setToolTip(Text("１手もどす"));
    PrevBtn->setEnabled(false);
    NextBtn = new QPushButton(Panel1);
    NextBtn->setIcon(platform::ArrowGlyph(platform::ArrowDirection::Right));
    NextBtn->setGeometry(336, 3, 41, 20);
    NextBtn->setToolTip(Text("１手進める"));
    NextBtn->setEnabled(false);
    connect(PrevBtn, &QPushButton::clicked, [this] { PrevBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, [this] { NextBtnClick(); });
    // The buttons would otherwise take the focus on a click and keep the
    // level boxes from it; the keys reach the window in any case.
    PrevBtn->setFocusPolicy(Qt::NoFocus);
    NextBtn->setFocusPolicy(Qt::NoFocus);
    LayOutPanel();
}

void TForm1::LayOutPanel() {
    Panel1->setGeometry(0, 0, Client->width(), PanelHeight);
}

void TForm1::CreateMenu() {
    MainMenu1 = menuBar();
    FileMenu = MainMenu1->addMenu(Text("ファイル"));
    Clear = FileMenu->addAction(Text("クリア"), [this] { ClearClick(); });
    Start = FileMenu->addAction(Text("スタート"), [this] { StartClick(); });
    N1 = FileMenu->addAction(Text("ストップ"), [this] { N1Click(); });
    save = FileMenu->addAction(Text("保存"), [this] { saveClick(); });
    Load = FileMenu->addAction(Text("読込"), [this] { LoadClick(); });
    Exit1 = FileMenu->addAction(Text("終了"), [this] { Exit1Click(); });

    Show1 = MainMenu1->addMenu(Text("表示"));
    msg = Show1->addAction(Text("メッセージ表示"), [this] { msgClick(); });
    DispStat = Show1->addAction(Text("状態表示"), [this] { DispStatClick(); });
    Warn3 = Show1->addAction(Text("３を警告"));
    Warn3->setToolTip(Text("３を緑の線で表示"));
    Warn3->setStatusTip(Warn3->toolTip());
    Warn3->setCheckable(true);
    // The menu has turned the check mark already when it reports the click;
    // Warn3Click turns it itself, so the menu's turn is taken back first.
    connect(Warn3, &QAction::triggered, [this](bool checked) {
        Warn3->setChecked(!checked);
        Warn3Click();
    });
    Hint = Show1->addAction(Text("ヒント"), [this] { HintClick(); });
    Hint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    Hint->setToolTip(Text("人間の手番に勧める手を印で示します"));
    ShowVerdict = Show1->addAction(Text("形勢表示"));
    ShowVerdict->setToolTip(Text("状態表示に先手必勝・後手必勝・引き分けを示します"));
    ShowVerdict->setCheckable(true);
    ShowVerdict->setChecked(true);
    connect(ShowVerdict, &QAction::triggered, [this] { ShowVerdictClick(); });
    Show1->setToolTipsVisible(true);

    HelpMenu = MainMenu1->addMenu(Text("ヘルプ"));
    version = HelpMenu->addAction(Text("バージョン情報"), [this] { versionClick(); });
}

// The menu bar lies outside the client area. Before the window is shown its
// layout has not placed anything yet, so the menu bar's height is asked for;
// afterwards whatever difference remains is corrected from the real sizes.
void TForm1::SetClientSize(int width, int height) {
    int menuHeight = MainMenu1->heightForWidth(width);
    if (menuHeight < 0) menuHeight = MainMenu1->sizeHint().height();
    resize(width, height + menuHeight);
    if (!isVisible()) return;
    layout()->activate();
    resize(size() + QSize(width, height) - Client->size());
    layout()->activate();
}

void TForm1::FormCreate() {
    BuildLineTables();
    BoardBitmap.SetWidth(BitmapSize);
    BoardBitmap.SetHeight(BitmapSize);
    SetClientSize(BoardBitmap.Width(), BoardBitmap.Height());
    InitBoard(CurrentBoard);
    Level1->setCurrentIndex(0);
    Level2->setCurrentIndex(0);
    ComputeProjection();
    DrawBoard();
    Calc = new TCalc;
    new GameAnalysis(this);
}

void TForm1::PresentPicture() {
    Client->PaintNow();
}

void TForm1::FormPaint() {
    // Batch self-play runs with the main window out of sight.
    if (AutoPlay) hide();
    Client->StretchDraw(BoardBitmap);
}

void TForm1::FormResize() {
    LayOutPanel();
    Client->update();
}

void TForm1::ClearClick() {
    // The thread reads CurrentBoard while it thinks: it stops first.
    StopCalc();
    ResetGame();
}

void TForm1::StartClick() {
    ResumeCalc();
}

void TForm1::N1Click() {
    StopCalc();
}

namespace {

const platform::FileDialogSettings kSaveDialog{"対局データの保存", "Zandrikファイル(*.zdk)", "zdk"};
const platform::FileDialogSettings kOpenDialog{"対局データの読込み", "Zandrikファイル(*.zdk)", "zdk"};

}  // namespace

bool SaveRecordTo(const std::string& path) {
    const std::vector<CellIndex> moves(History, History + HistoryLength);
    std::string error;
    if (SaveRecordFile(path, moves, error)) return true;
    platform::MessageDlg(error, platform::DialogType::Error, Form1);
    return false;
}

bool LoadRecordFrom(const std::string& path) {
    std::vector<CellIndex> moves;
    std::string error;
    if (!LoadRecordFile(path, moves, error)) {
        platform::MessageDlg(error, platform::DialogType::Error, Form1);
        return false;
    }
    HistoryLength = static_cast<int>(moves.size());
    std::copy(moves.begin(), moves.end(), History);
    Form1->NextBtn->setEnabled(HistoryLength > 0);
    InitBoard(CurrentBoard);
    DrawBoard();
    Form1->PresentPicture();
    UpdateStateWindowIfAny();
    return true;
}

void TForm1::saveClick() {
    if (!CalcSuspended()) return;
    const std::string path = platform::ExecuteSaveDialog(kSaveDialog, this);
    if (!path.empty()) SaveRecordTo(path);
}

void TForm1::LoadClick() {
    if (!CalcSuspended()) return;
    const std::string path = platform::ExecuteOpenDialog(kOpenDialog, this);
    if (!path.empty()) LoadRecordFrom(path);
}

void TForm1::Exit1Click() {
    // The thread is stopped and joined when the main window goes; a decision
    // in progress gives up on the stop request instead of running on.
    if (Calc != nullptr) {
        Calc->StopRequested.store(true);
        Calc->Terminate();
    }
    close();
}

void TForm1::msgClick() {
    msgForm->show();
}

void TForm1::DispStatClick() {
    Form2->show();
}

void TForm1::Warn3Click() {
    Warn3->setChecked(!Warn3->isChecked());
    DrawBoard();
    PresentPicture();
}

void TForm1::HintClick() {
    Analysis->RequestHint();
}

void TForm1::ShowVerdictClick() {
    Analysis->SetVerdictShown(ShowVerdict->isChecked());
}

void TForm1::versionClick() {
    OKBottomDlg->exec();
}

void TForm1::PrevBtnClick() {
    if (!CalcSuspended()) return;
    const int k = CurrentBoard.MoveCount;
    if (k == 0) return;
    ReplayHistory(k - 1);
    DrawBoard();
    PresentPicture();
    if (CurrentBoard.MoveCount == 0) PrevBtn->setEnabled(false);
    NextBtn->setEnabled(true);
    UpdateStateWindowIfAny();
}

void TForm1::NextBtnClick() {
    if (!CalcSuspended()) return;
    const int k = CurrentBoard.MoveCount;
    // Past the end of the record there is nothing to replay; the entries
    // there are left over from an abandoned line of play.
    if (k >= HistoryLength) return;
    PlayMove(CurrentBoard, History[k]);
    DrawBoard();
    PresentPicture();
    if (CurrentBoard.MoveCount == HistoryLength) NextBtn->setEnabled(false);
    PrevBtn->setEnabled(true);
    UpdateStateWindowIfAny();
}

}  // namespace zandrik
