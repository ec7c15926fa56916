/*
 * Builds the help window from fixed text: HowToPlayText joins translated sections into one string,
 * which the constructor puts into a read-only view above a close button. The text is made once per
 * window, in the language active at that moment. The child widgets and layouts belong to the
 * dialog through Qt's parent ownership, so nothing here deletes them.
 */
#include "app/how_to_play_window.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/fonts.h"

namespace zandrik {

// tr is called through the class, so that this free function's texts are looked up in the window's
// translation context. The literals inside one call join into a single source string, which is the
// key of the translation: changing one character leaves the whole section untranslated until its
// entry is updated.
QString HowToPlayText() {
    // One text a section, so that a translator works on one at a time.
    return HowToPlayWindow::tr(
               "■ ルール\n"
               "4×4×4 の立方体（4 段の盤）の空いたマスに、先手（赤）と後手（青）が交互に石を置きます。"
               "重力はなく、64 マスのどこにでも置けます。\n"
               "縦・横・斜め、段をまたぐ斜めも含めた 76 本の直線のどれか 1 本で、4 つのマスを先に"
               "すべて自分の石にした方の勝ちです。どの直線にも両方の石が入ったら引き分けです。\n"
               "緑の線（表示 → ３を警告）は、あと 1 つで 4 つそろう「３」を示します。\n"
               "\n")
           + HowToPlayWindow::tr(
               "■ 対局の始め方\n"
               "パネルの「先手：」「後手：」で、それぞれ人間かコンピュータ（レベル１～４、数が大きいほど"
               "強い）を選びます。コンピュータの番になると自動で考えて打ちます。"
               "レベル４は読み切れた局面では完全に打ち（先手なら必ず勝ちます）、ほかはレベル３として"
               "考えます。\n"
               "コンピュータが先手のとき、手を戻したあと、読み込んだあと、手番の側をコンピュータに"
               "変えたときは、コンピュータは待っています（下の行に「スタートで再開」と出ます）。"
               "ファイル → スタートで打ち始めます。\n"
               "コンピュータどうしの対局は、表示 → 速さ で選んだ時間（ふつうは 1 手 1 秒）ずつ待って打つので、"
               "目で追えます。Esc で止まります。\n"
               "\n")
           + HowToPlayWindow::tr(
               "■ マウス\n"
               "自分の番に、空いたマスをクリックするとそこに石を置きます。"
               "コンピュータの番や対局が終わったあとのクリックでは、その理由が下の行に出ます。\n"
               "盤をドラッグすると、キーの 2 / 8 / 4 / 6 と同じ刻みで盤の向きが変わります。\n"
               "\n")
           + HowToPlayWindow::tr(
               "■ キーボードで打つ\n"
               "矢印キーを押すと、盤に紫の枠（カーソル）が出ます。← / → / ↑ / ↓ で同じ段の中を"
               "画面で見たとおりの向きに動き、PageUp / PageDown で上の段 / 下の段に移ります。"
               "Enter かスペースで、枠のマスに石を置きます。\n"
               "キーはどの欄を選んでいても盤に届きます。レベルの欄は、クリックするか Tab で選んでから"
               "F4 か Alt+↓ で開き、↑ / ↓ と Enter で選びます。\n"
               "\n")
           + HowToPlayWindow::tr(
               "■ ヒントと形勢\n"
               "表示 → ヒント（Ctrl+H）は、人間の手番に勧める手を橙の印で示し、理由をメッセージに"
               "書きます。表示 → 形勢表示は、状態表示の窓に「先手必勝（あと11手以内）」「引き分け」"
               "「未解決」などの形勢を示し、勝ちを逃した手があればメッセージで知らせます。\n"
               "\n")
           + HowToPlayWindow::tr(
               "■ 解析と問題\n"
               "棋譜 → 解析（Ctrl+R）は、対局を一手ずつ振り返ります。別の窓に、各手の前後の形勢と、"
               "勝ちを逃した手・敗着（と、そこで打つべきだった手）を一行ずつ書き、対局の流れを"
               "グラフで示します（上ほど先手の早い勝ち、下は後手の勝ち、中央の線は引き分け）。"
               "グラフの点をクリックすると、盤がその局面になります。\n"
               "問題 → 問題を選ぶ（Ctrl+P）／今日の問題 では、1～5 手で勝てる局面を解きます。"
               "勝つ側を持って盤に打つと、コンピュータがいちばん長くねばる手で受けます。"
               "正解・不正解は下の行に出て、不正解のときは Alt+→ で正解の手順を見られます。"
               "解いた問題は次の起動でも覚えています。\n"
               "\n")
           + HowToPlayWindow::tr(
               "■ キー\n"
               "← / → / ↑ / ↓　カーソルを同じ段の中で動かします\n"
               "PageUp / PageDown　カーソルを上の段 / 下の段へ\n"
               "Enter / スペース　カーソルのマスに打ちます\n"
               "2 / 8　盤を手前・奥に傾けます\n"
               "4 / 6　盤を左右に回します\n"
               "Alt+← / Alt+→　1 手もどす / 1 手進める\n"
               "Home / End　最初の局面へ / 最後の局面へ\n"
               "Ctrl+Z　待った（コンピュータの手と自分の手を取り消し、自分の手番に戻します）\n"
               "Ctrl+R　解析\n"
               "Ctrl+P　問題を選ぶ\n"
               "Ctrl+H　ヒント\n"
               "F5　スタート（コンピュータが打ち始めます）\n"
               "Esc　ストップ（コンピュータの思考を止めます）\n"
               "Ctrl+N　クリア（新しい対局）\n"
               "Ctrl+S / Ctrl+O　対局の保存 / 読込\n"
               "Tab　盤とレベルの欄の間を移ります（F4 か Alt+↓ で欄を開きます）\n"
               "F1　この説明\n"
               "Ctrl+Q　終了\n"
               "\n")
           + HowToPlayWindow::tr(
               "■ 起動オプション\n"
               "-1=N / -2=N　先手 / 後手のレベル（0 人間、1～4 コンピュータ）\n"
               "-msg　メッセージ（コンピュータの考え）の窓を開いて始めます\n"
               "-stat　状態の詳細の窓を開いて始めます\n"
               "-w3　３を警告をオンにして始めます\n"
               "-debug　コンピュータの考えを詳しく出します\n"
               "-a -1=N -2=N -rep=N　コンピュータ同士で N 局を続けて打ち、結果を zdklog.txt に"
               "追記します（窓は出ません）\n"
               "ファイル名（.zdk）　その対局を読み込んで始めます\n"
               "\n")
           + HowToPlayWindow::tr(
               "レベル、盤の向き、３を警告、形勢表示、窓の位置と大きさ、最後に使ったフォルダ、解いた問題は"
               "次の起動でも"
               "そのままです。起動オプションで指定したものはそちらが優先されます。\n"
               "終了したときの対局（手を戻した分も含めて）は、次の起動でその局面から続けられます。"
               "新しく始めるときはクリアです。\n");
}

HowToPlayWindow::HowToPlayWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("遊び方"));
    // Set on the dialog, the font passes down to the text view and the button.
    setFont(platform::WindowFont());
    textView = new QPlainTextEdit(HowToPlayText(), this);
    textView->setReadOnly(true);
    // Comes after setReadOnly, which sets interaction flags of its own. Keyboard selection lets
    // the text be marked and copied without a mouse.
    textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    closeButton = new QPushButton(tr("閉じる"), this);
    closeButton->setDefault(true);
    // accept hides the dialog without deleting it, unless the owner sets WA_DeleteOnClose.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width and pushes the button to the end of the row.
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textView);
    layout->addLayout(buttons);
    // Only a starting size; the window can be resized, and longer text scrolls.
    resize(460, 480);
}

}  // namespace zandrik
