#include "app/Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "app/Stat.h"
#include "app/msg.h"
#include "app/version.h"
#include "platform/client_area.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/glyphs.h"
#include "platform/key_preview.h"

namespace zandrik {

Board CurrentBoard;
CellIndex History[kCells];
int HistoryLength;
std::atomic<int> FirstPlayerLevel{0};
std::atomic<int> SecondPlayerLevel{0};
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

// There is no thinking thread yet, so it is always idle.
bool CalcSuspended() {
    return true;
}

void ResumeCalc() {}

void OnGameEnded() {}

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
}

void PlayAt(CellIndex cell) {
    if (CurrentBoard.Cells[cell] != 0) {
        platform::MessageDlg("Fatal Error! そこには打てません。", platform::DialogType::Error,
                             Form1);
        return;
    }
    History[CurrentBoard.MoveCount] = cell;
    PlayMove(CurrentBoard, cell);
    HistoryLength = CurrentBoard.MoveCount;
    Form1->PrevBtn->setEnabled(true);
    Form1->NextBtn->setEnabled(false);
    DrawBoard();
    Form1->PresentPicture();
    UpdateStateWindowIfAny();
    if (CurrentBoard.Result == InPlay) return;
    OnGameEnded();
    ShowEndOfGame();
}

void ResetGame() {
    Form1->PrevBtn->setEnabled(false);
    Form1->NextBtn->setEnabled(false);
    HistoryLength = 0;
    InitBoard(CurrentBoard);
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

    const QStringList levels{Text("人間"), Text("レベル１"), Text("レベル２"), Text("レベル３")};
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
}

void TForm1::PresentPicture() {
    Client->PaintNow();
}

void TForm1::FormPaint() {
    Client->StretchDraw(BoardBitmap);
}

void TForm1::FormResize() {
    LayOutPanel();
    Client->update();
}

void TForm1::ClearClick() {
    ResetGame();
}

// The thinking thread's commands; they have nothing to act on yet.
void TForm1::StartClick() {}
void TForm1::N1Click() {}
void TForm1::saveClick() {}
void TForm1::LoadClick() {}

void TForm1::Exit1Click() {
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
