<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BoardAccessible</name>
    <message>
        <source>先手</source>
        <translation>first player</translation>
    </message>
    <message>
        <source>後手</source>
        <translation>second player</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
</context>
<context>
    <name>FileColumns</name>
    <message>
        <source>フォルダー</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 ファイル</source>
        <translation>%1 File</translation>
    </message>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>GameAnalysis</name>
    <message>
        <source>%1です。</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>先手必勝の手順の手です。</source>
        <translation>A move of the first player&apos;s winning strategy.</translation>
    </message>
    <message>
        <source>勝ちになる手です。</source>
        <translation>A winning move.</translation>
    </message>
    <message>
        <source>最も長くねばる手です。</source>
        <translation>The move that holds out longest.</translation>
    </message>
    <message>
        <source>引き分けを守る手です。</source>
        <translation>A move that keeps the draw.</translation>
    </message>
    <message>
        <source>未解決です。レベル３の選択です。</source>
        <translation>Unsolved. Level 3&apos;s choice.</translation>
    </message>
    <message>
        <source>・%1</source>
        <translation> · %1</translation>
    </message>
    <message>
        <source>必勝手順の手</source>
        <translation>winning strategy</translation>
    </message>
    <message>
        <source>勝ちになる手</source>
        <translation>winning move</translation>
    </message>
    <message>
        <source>最も長くねばる手</source>
        <translation>holds out longest</translation>
    </message>
    <message>
        <source>引き分けを守る手</source>
        <translation>keeps the draw</translation>
    </message>
    <message>
        <source>未解決・レベル３の選択</source>
        <translation>unsolved · level 3&apos;s choice</translation>
    </message>
    <message>
        <source>レベル３の選択です。</source>
        <translation>Level 3&apos;s choice.</translation>
    </message>
    <message>
        <source>レベル３の選択</source>
        <translation>level 3&apos;s choice</translation>
    </message>
</context>
<context>
    <name>KeptGame</name>
    <message>
        <source>この対局のファイルではありません。</source>
        <translation>This is not a kept-game file.</translation>
    </message>
    <message>
        <source>レベルの行が壊れています。</source>
        <translation>The levels line is damaged.</translation>
    </message>
    <message>
        <source>局面の行が壊れています。</source>
        <translation>The position line is damaged.</translation>
    </message>
    <message>
        <source>棋譜が壊れています（%1）</source>
        <translation>The record is damaged (%1)</translation>
    </message>
    <message>
        <source>局面の行が棋譜と合いません。</source>
        <translation>The position line does not match the record.</translation>
    </message>
    <message>
        <source>前回の対局を続けられません：</source>
        <translation>The last game cannot be resumed: </translation>
    </message>
    <message>
        <source>新しい対局で始めます。</source>
        <translation> Starting a new game.</translation>
    </message>
    <message>
        <source>「%1」は%2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>前回の対局のファイル「%1」を消せません。</source>
        <translation>The last game&apos;s file &quot;%1&quot; cannot be removed.</translation>
    </message>
</context>
<context>
    <name>LearningCommands</name>
    <message>
        <source>解析(&amp;A)</source>
        <translation>&amp;Analyse</translation>
    </message>
    <message>
        <source>この対局を一手ずつ振り返り、勝ちを逃した手と敗着を示します</source>
        <translation>Goes through this game move by move and shows missed wins and losing moves</translation>
    </message>
    <message>
        <source>問題(&amp;Q)</source>
        <translation>&amp;Puzzles</translation>
    </message>
    <message>
        <source>問題を選ぶ...(&amp;C)</source>
        <translation>&amp;Choose a Puzzle...</translation>
    </message>
    <message>
        <source>今日の問題(&amp;T)</source>
        <translation>&amp;Today&apos;s Puzzle</translation>
    </message>
    <message>
        <source>解析する手がありません</source>
        <translation>There are no moves to analyse</translation>
    </message>
    <message>
        <source>解析のあとで棋譜が変わりました。解析し直してください</source>
        <translation>The record has changed since the analysis. Analyse it again</translation>
    </message>
    <message>
        <source>コンピュータが考えています。止めるにはストップ（Esc）</source>
        <translation>The computer is thinking. Stop (Esc) to interrupt</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>表示先の画面がありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。デスクトップで起動するか、一括対局なら -a を付けてください。</source>
        <translation>There is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set). Start the game on a desktop, or add -a for batch play.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>はい</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>PuzzleChooser</name>
    <message>
        <source>問題を選ぶ</source>
        <translation>Choose a Puzzle</translation>
    </message>
    <message>
        <source>今日の問題（%1手で勝ち）%2</source>
        <translation>Today&apos;s puzzle (win in %1)%2</translation>
    </message>
    <message>
        <source>・解いた</source>
        <translation> · solved</translation>
    </message>
    <message>
        <source>%1手で勝ち（%2問中%3問を解いた）</source>
        <translation>Win in %1 (%3 of %2 solved)</translation>
    </message>
    <message>
        <source>勝つ側を持って、決められた手数で四を作ってください。</source>
        <translation>Take the winning side and make four in a row within the given number of moves.</translation>
    </message>
</context>
<context>
    <name>PuzzlePlay</name>
    <message>
        <source>問題（%1手で勝ち）</source>
        <translation>Puzzle (win in %1)</translation>
    </message>
    <message>
        <source>%1：正解です</source>
        <translation>%1: solved</translation>
    </message>
    <message>
        <source>%1：不正解です。正解は%2（Alt+→で手順を見られます）</source>
        <translation>%1: not solved. The answer is %2 (Alt+→ shows the line)</translation>
    </message>
    <message>
        <source>先手（赤）</source>
        <translation>First (red)</translation>
    </message>
    <message>
        <source>後手（青）</source>
        <translation>Second (blue)</translation>
    </message>
    <message>
        <source>%1：%2の番です。あと%3手で四を作ってください</source>
        <translation>%1: %2 to move. Make four in a row within %3 moves</translation>
    </message>
</context>
<context>
    <name>ReviewChart</name>
    <message>
        <source>先手必勝</source>
        <translation>First player wins</translation>
    </message>
    <message>
        <source>後手必勝</source>
        <translation>Second player wins</translation>
    </message>
</context>
<context>
    <name>ReviewWindow</name>
    <message>
        <source>解析</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>解析しています…</source>
        <translation>Analysing…</translation>
    </message>
    <message>
        <source>解析を中断しました（%1手目まで）</source>
        <translation>Analysis stopped (up to move %1)</translation>
    </message>
    <message>
        <source>解析が終わりました：勝ちを逃した %1、敗着 %2</source>
        <translation>Analysis done: missed wins %1, losing moves %2</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>既定の設定で始め、このファイルには書き込みません。</source>
        <translation> Starting with the default settings; this file will not be written.</translation>
    </message>
    <message>
        <source>設定ファイル: %1</source>
        <translation>Settings file: %1</translation>
    </message>
    <message>
        <source>設定ファイル「%1」を一時フォルダーに写せません。</source>
        <translation>The settings file &quot;%1&quot; cannot be copied to a temporary folder.</translation>
    </message>
    <message>
        <source>設定を書き出せません（一時フォルダー）。設定ファイル「%1」はそのままです。</source>
        <translation>The settings cannot be written (temporary folder). The settings file &quot;%1&quot; is unchanged.</translation>
    </message>
</context>
<context>
    <name>StatusNotice</name>
    <message>
        <source>ヒント %1：%2</source>
        <translation>Hint %1: %2</translation>
    </message>
    <message>
        <source>先手は勝ちを逃しました：%1なら勝ち</source>
        <translation>The first player missed a win: %1 would have won</translation>
    </message>
    <message>
        <source>後手は勝ちを逃しました：%1なら勝ち</source>
        <translation>The second player missed a win: %1 would have won</translation>
    </message>
    <message>
        <source>棋譜を読み込みました（%1手）：Alt+→で1手ずつ、Endで最後まで</source>
        <translation>Record loaded (%1 moves): Alt+→ steps one move, End goes to the last</translation>
    </message>
    <message>
        <source>コンピュータの読み：%1</source>
        <translation>The computer&apos;s verdict: %1</translation>
    </message>
</context>
<context>
    <name>WindowGeometry</name>
    <message>
        <source>設定にあったウィンドウ「%1」の大きさ %2×%3、位置 (%4, %5) は画面に合わないため、%6×%7、位置 (%8, %9) にします。</source>
        <translation>The window &quot;%1&quot; kept in the settings at size %2×%3, position (%4, %5) does not fit the screen; it is shown at size %6×%7, position (%8, %9).</translation>
    </message>
</context>
<context>
    <name>zandrik::AboutDialog</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Zandrik</translation>
    </message>
    <message>
        <source>プログラム名：Zandrik 立体四目</source>
        <translation>Program: Zandrik 3-D Four in a Row</translation>
    </message>
    <message>
        <source>バージョン：V1.0</source>
        <translation>Version: V1.0</translation>
    </message>
    <message>
        <source>作者：Zandrik 開発チーム</source>
        <translation>Author: the Zandrik team</translation>
    </message>
    <message>
        <source>連絡先：zandrik@example.org</source>
        <translation>Contact: zandrik@example.org</translation>
    </message>
</context>
<context>
    <name>zandrik::GameAnalysis</name>
    <message>
        <source>形勢：先手の勝</source>
        <translation>Verdict: the first player won</translation>
    </message>
    <message>
        <source>形勢：後手の勝</source>
        <translation>Verdict: the second player won</translation>
    </message>
    <message>
        <source>形勢：引き分け</source>
        <translation>Verdict: draw</translation>
    </message>
    <message>
        <source>形勢：読んでいます</source>
        <translation>Verdict: thinking</translation>
    </message>
    <message>
        <source>形勢：%1</source>
        <translation>Verdict: %1</translation>
    </message>
    <message>
        <source>ヒント：対局は終わっています。</source>
        <translation>Hint: the game is over.</translation>
    </message>
    <message>
        <source>ヒント：対局は終わっています</source>
        <translation>Hint: the game is over</translation>
    </message>
    <message>
        <source>ヒント：いまはコンピュータの番です。</source>
        <translation>Hint: it is the computer&apos;s turn.</translation>
    </message>
    <message>
        <source>ヒント：いまはコンピュータの番です</source>
        <translation>Hint: it is the computer&apos;s turn</translation>
    </message>
    <message>
        <source>ヒント：%1。%2</source>
        <translation>Hint: %1. %2</translation>
    </message>
</context>
<context>
    <name>zandrik::HowToPlayWindow</name>
    <message>
        <source>■ ルール
4×4×4 の立方体（4 段の盤）の空いたマスに、先手（赤）と後手（青）が交互に石を置きます。重力はなく、64 マスのどこにでも置けます。
縦・横・斜め、段をまたぐ斜めも含めた 76 本の直線のどれか 1 本で、4 つのマスを先にすべて自分の石にした方の勝ちです。どの直線にも両方の石が入ったら引き分けです。
緑の線（表示 → ３を警告）は、あと 1 つで 4 つそろう「３」を示します。

</source>
        <translation>■ Rules
Red (the first player) and Blue (the second player) take turns placing a stone on any empty cell of a 4×4×4 cube (four boards stacked as layers). There is no gravity: any of the 64 cells may be taken.
The first to own all four cells of one of the 76 straight lines wins: rows, columns and diagonals, including those that cross the layers. When every line holds stones of both players, the game is a draw.
Green lines (View → Warn of Threes) show the &quot;threes&quot;: lines that need only one more stone.

</translation>
    </message>
    <message>
        <source>■ 対局の始め方
パネルの「先手：」「後手：」で、それぞれ人間かコンピュータ（レベル１～４、数が大きいほど強い）を選びます。コンピュータの番になると自動で考えて打ちます。レベル４は読み切れた局面では完全に打ち（先手なら必ず勝ちます）、ほかはレベル３として考えます。
コンピュータが先手のとき、手を戻したあと、読み込んだあと、手番の側をコンピュータに変えたときは、コンピュータは待っています（下の行に「スタートで再開」と出ます）。ファイル → スタートで打ち始めます。
コンピュータどうしの対局は、表示 → 速さ で選んだ時間（ふつうは 1 手 1 秒）ずつ待って打つので、目で追えます。Esc で止まります。

</source>
        <translation>■ Starting a game
In the panel, &quot;First:&quot; and &quot;Second:&quot; choose a human or the computer (Level 1 to 4; the higher, the stronger) for each side. On its turn the computer thinks and plays by itself. Level 4 plays perfectly wherever it has solved the position (as the first player it always wins), and thinks as Level 3 elsewhere.
When the computer moves first, after moves are taken back, after a game is opened, or when the side to move is given to the computer, the computer waits (the line below the board says &quot;Start (F5) to resume&quot;). File → Start makes it play.
A game between two computers waits the time chosen under View → Pace between moves (one second by default), so that you can follow it. Esc stops it.

</translation>
    </message>
    <message>
        <source>■ マウス
自分の番に、空いたマスをクリックするとそこに石を置きます。コンピュータの番や対局が終わったあとのクリックでは、その理由が下の行に出ます。
盤をドラッグすると、キーの 2 / 8 / 4 / 6 と同じ刻みで盤の向きが変わります。

</source>
        <translation>■ Mouse
On your turn, click an empty cell to place your stone there. A click on the computer&apos;s turn or after the game is over says why in the line below the board.
Dragging the board turns it in the same steps as the keys 2 / 8 / 4 / 6.

</translation>
    </message>
    <message>
        <source>■ キーボードで打つ
矢印キーを押すと、盤に紫の枠（カーソル）が出ます。← / → / ↑ / ↓ で同じ段の中を画面で見たとおりの向きに動き、PageUp / PageDown で上の段 / 下の段に移ります。Enter かスペースで、枠のマスに石を置きます。
キーはどの欄を選んでいても盤に届きます。レベルの欄は、クリックするか Tab で選んでからF4 か Alt+↓ で開き、↑ / ↓ と Enter で選びます。

</source>
        <translation>■ Playing by keyboard
An arrow key shows a purple frame (the cursor) on the board. ← / → / ↑ / ↓ move it within its layer in the directions seen on the screen, and PageUp / PageDown move it to the layer above / below. Enter or Space places a stone in the framed cell.
The keys reach the board whichever control is selected. To change a level, click its box or select it with Tab, open it with F4 or Alt+↓, and choose with ↑ / ↓ and Enter.

</translation>
    </message>
    <message>
        <source>■ ヒントと形勢
表示 → ヒント（Ctrl+H）は、人間の手番に勧める手を橙の印で示し、理由をメッセージに書きます。表示 → 形勢表示は、状態表示の窓に「先手必勝（あと11手以内）」「引き分け」「未解決」などの形勢を示し、勝ちを逃した手があればメッセージで知らせます。

</source>
        <translation>■ Hints and the verdict
View → Hint (Ctrl+H) marks the move suggested on a human&apos;s turn with an orange mark and writes the reason in the messages. View → Verdict shows in the state window who wins, for example &quot;First player wins (within 11 more moves)&quot;, &quot;Draw&quot; or &quot;Unsolved&quot;, and tells you in the messages when a move missed a win.

</translation>
    </message>
    <message>
        <source>■ 解析と問題
棋譜 → 解析（Ctrl+R）は、対局を一手ずつ振り返ります。別の窓に、各手の前後の形勢と、勝ちを逃した手・敗着（と、そこで打つべきだった手）を一行ずつ書き、対局の流れをグラフで示します（上ほど先手の早い勝ち、下は後手の勝ち、中央の線は引き分け）。グラフの点をクリックすると、盤がその局面になります。
問題 → 問題を選ぶ（Ctrl+P）／今日の問題 では、1～5 手で勝てる局面を解きます。勝つ側を持って盤に打つと、コンピュータがいちばん長くねばる手で受けます。正解・不正解は下の行に出て、不正解のときは Alt+→ で正解の手順を見られます。解いた問題は次の起動でも覚えています。

</source>
        <translation>■ Analysis and puzzles
Record → Analyse (Ctrl+R) goes through the game move by move. Another window lists the verdict before and after each move, one line each for every missed win and losing move (with the move that should have been played), and draws the course of the game as a chart (higher: a quicker win for the first player; lower: a win for the second; the middle line: a draw). Clicking a point of the chart shows that position on the board.
Puzzles → Choose a Puzzle (Ctrl+P) / Today&apos;s Puzzle give positions won in 1 to 5 moves. Play the winning side on the board; the computer answers with the move that holds out longest. Solved or not shows in the line below the board; when not, Alt+→ shows the answer. Solved puzzles are remembered at the next start.

</translation>
    </message>
    <message>
        <source>■ キー
← / → / ↑ / ↓&#x3000;カーソルを同じ段の中で動かします
PageUp / PageDown&#x3000;カーソルを上の段 / 下の段へ
Enter / スペース&#x3000;カーソルのマスに打ちます
2 / 8&#x3000;盤を手前・奥に傾けます
4 / 6&#x3000;盤を左右に回します
Alt+← / Alt+→&#x3000;1 手もどす / 1 手進める
Home / End&#x3000;最初の局面へ / 最後の局面へ
Ctrl+Z&#x3000;待った（コンピュータの手と自分の手を取り消し、自分の手番に戻します）
Ctrl+R&#x3000;解析
Ctrl+P&#x3000;問題を選ぶ
Ctrl+H&#x3000;ヒント
F5&#x3000;スタート（コンピュータが打ち始めます）
Esc&#x3000;ストップ（コンピュータの思考を止めます）
Ctrl+N&#x3000;クリア（新しい対局）
Ctrl+S / Ctrl+O&#x3000;対局の保存 / 読込
Tab&#x3000;盤とレベルの欄の間を移ります（F4 か Alt+↓ で欄を開きます）
F1&#x3000;この説明
Ctrl+Q&#x3000;終了

</source>
        <translation>■ Keys
← / → / ↑ / ↓  move the cursor within its layer
PageUp / PageDown  move the cursor to the layer above / below
Enter / Space  play in the cursor&apos;s cell
2 / 8  tilt the board towards you / away from you
4 / 6  turn the board left / right
Alt+← / Alt+→  back one move / forward one move
Home / End  to the first / last position
Ctrl+Z  undo (takes back the computer&apos;s move and yours, back to your turn)
Ctrl+R  analyse
Ctrl+P  choose a puzzle
Ctrl+H  hint
F5  start (the computer begins to play)
Esc  stop (the computer stops thinking)
Ctrl+N  new game
Ctrl+S / Ctrl+O  save / open a game
Tab  move between the board and the level boxes (F4 or Alt+↓ opens a box)
F1  this help
Ctrl+Q  quit

</translation>
    </message>
    <message>
        <source>■ 起動オプション
-1=N / -2=N&#x3000;先手 / 後手のレベル（0 人間、1～4 コンピュータ）
-msg&#x3000;メッセージ（コンピュータの考え）の窓を開いて始めます
-stat&#x3000;状態の詳細の窓を開いて始めます
-w3&#x3000;３を警告をオンにして始めます
-debug&#x3000;コンピュータの考えを詳しく出します
-a -1=N -2=N -rep=N&#x3000;コンピュータ同士で N 局を続けて打ち、結果を zdklog.txt に追記します（窓は出ません）
ファイル名（.zdk）&#x3000;その対局を読み込んで始めます

</source>
        <translation>■ Command-line options
-1=N / -2=N  level of the first / second player (0 human, 1 to 4 computer)
-msg  start with the messages window (the computer&apos;s thoughts) open
-stat  start with the state window open
-w3  start with Warn of Threes on
-debug  write the computer&apos;s thoughts in detail
-a -1=N -2=N -rep=N  let the computer play N games against itself and append the results to zdklog.txt (no window)
file name (.zdk)  start with that game opened

</translation>
    </message>
    <message>
        <source>レベル、盤の向き、３を警告、形勢表示、窓の位置と大きさ、最後に使ったフォルダ、解いた問題は次の起動でもそのままです。起動オプションで指定したものはそちらが優先されます。
終了したときの対局（手を戻した分も含めて）は、次の起動でその局面から続けられます。新しく始めるときはクリアです。
</source>
        <translation>The levels, the board&apos;s orientation, Warn of Threes, the verdict, the windows&apos; places and sizes, the last folder used and the solved puzzles are kept for the next start. Options given on the command line take precedence.
The game in play when you quit (moves taken back included) continues from that position at the next start. New Game starts afresh.
</translation>
    </message>
    <message>
        <source>遊び方</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>zandrik::MainWindow</name>
    <message>
        <source>最速(&amp;0)</source>
        <translation>&amp;0 Fastest</translation>
    </message>
    <message>
        <source>速い(&amp;1)</source>
        <translation>&amp;1 Fast</translation>
    </message>
    <message>
        <source>ふつう(&amp;2)</source>
        <translation>&amp;2 Normal</translation>
    </message>
    <message>
        <source>ゆっくり(&amp;3)</source>
        <translation>&amp;3 Slow</translation>
    </message>
    <message>
        <source>先手の勝です</source>
        <translation>First player wins</translation>
    </message>
    <message>
        <source>後手の勝です</source>
        <translation>Second player wins</translation>
    </message>
    <message>
        <source>引き分け</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>人間</source>
        <translation>Human</translation>
    </message>
    <message>
        <source>レベル１</source>
        <translation>Level 1</translation>
    </message>
    <message>
        <source>レベル２</source>
        <translation>Level 2</translation>
    </message>
    <message>
        <source>レベル３</source>
        <translation>Level 3</translation>
    </message>
    <message>
        <source>レベル４</source>
        <translation>Level 4</translation>
    </message>
    <message>
        <source>対局中</source>
        <translation>In play</translation>
    </message>
    <message>
        <source>先手の勝</source>
        <translation>First won</translation>
    </message>
    <message>
        <source>後手の勝</source>
        <translation>Second won</translation>
    </message>
    <message>
        <source>引き分</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Fatal Error! そこには打てません。</source>
        <translation>Fatal Error! No move can be played there.</translation>
    </message>
    <message>
        <source>Zandrik</source>
        <translation>Zandrik</translation>
    </message>
    <message>
        <source>先手：</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>後手：</source>
        <translation>Second:</translation>
    </message>
    <message>
        <source>先手（赤）のレベル</source>
        <translation>Level of the first player (red)</translation>
    </message>
    <message>
        <source>後手（青）のレベル</source>
        <translation>Level of the second player (blue)</translation>
    </message>
    <message>
        <source>１手もどす</source>
        <translation>Back one move</translation>
    </message>
    <message>
        <source>１手進める</source>
        <translation>Forward one move</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>クリア(&amp;C)</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>スタート(&amp;R)</source>
        <translation>Sta&amp;rt</translation>
    </message>
    <message>
        <source>ストップ(&amp;T)</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>読込(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>棋譜(&amp;K)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>最初へ(&amp;H)</source>
        <translation>To &amp;Start</translation>
    </message>
    <message>
        <source>１手もどす(&amp;B)</source>
        <translation>&amp;Back One Move</translation>
    </message>
    <message>
        <source>１手進める(&amp;F)</source>
        <translation>&amp;Forward One Move</translation>
    </message>
    <message>
        <source>最後へ(&amp;E)</source>
        <translation>To &amp;End</translation>
    </message>
    <message>
        <source>待った（自分の手番まで戻す）(&amp;U)</source>
        <translation>&amp;Undo (Back to Your Turn)</translation>
    </message>
    <message>
        <source>コンピュータの手と自分の手を取り消し、自分の直前の手番に戻します</source>
        <translation>Takes back the computer&apos;s move and your own, back to your previous turn</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>メッセージ表示(&amp;M)</source>
        <translation>&amp;Messages</translation>
    </message>
    <message>
        <source>状態表示(&amp;S)</source>
        <translation>&amp;State</translation>
    </message>
    <message>
        <source>３を警告(&amp;W)</source>
        <translation>&amp;Warn of Threes</translation>
    </message>
    <message>
        <source>３を緑の線で表示</source>
        <translation>Shows threes with green lines</translation>
    </message>
    <message>
        <source>ヒント(&amp;H)</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>人間の手番に勧める手を印で示します</source>
        <translation>Marks the move suggested on a human&apos;s turn</translation>
    </message>
    <message>
        <source>形勢表示(&amp;J)</source>
        <translation>&amp;Verdict</translation>
    </message>
    <message>
        <source>状態表示に先手必勝・後手必勝・引き分けを示します</source>
        <translation>Shows in the state window whether the first player wins, the second player wins or it is a draw</translation>
    </message>
    <message>
        <source>速さ(&amp;P)</source>
        <translation>&amp;Pace</translation>
    </message>
    <message>
        <source>コンピュータどうしの対局で、1 手ごとに待つ時間</source>
        <translation>How long each move waits in a game between two computers</translation>
    </message>
    <message>
        <source>待たずに打ちます</source>
        <translation>Plays without waiting</translation>
    </message>
    <message>
        <source>1 手ごとに %1 秒待ちます</source>
        <translation>Waits %1 s after each move</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>遊び方(&amp;P)</source>
        <translation>&amp;How to Play</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About Zandrik</translation>
    </message>
    <message>
        <source>対局データの保存</source>
        <translation>Save the Game</translation>
    </message>
    <message>
        <source>Zandrikファイル(*.zdk)</source>
        <translation>Zandrik files (*.zdk)</translation>
    </message>
    <message>
        <source>対局データの読込み</source>
        <translation>Open a Game</translation>
    </message>
    <message>
        <source>今の対局はそのままです。</source>
        <translation> The game in progress is unchanged.</translation>
    </message>
    <message>
        <source>前回の対局の続きです（%1手目まで）。新しい対局はクリア（Ctrl+N）</source>
        <translation>The last game, resumed (up to move %1). New game: Ctrl+N</translation>
    </message>
    <message>
        <source>コンピュータの番：スタートで再開</source>
        <translation>The computer&apos;s turn: Start (F5) to resume</translation>
    </message>
    <message>
        <source>コンピュータが考えています</source>
        <translation>The computer is thinking</translation>
    </message>
    <message>
        <source>対局終了：クリアで新しい対局</source>
        <translation>Game over: New Game (Ctrl+N) to play again</translation>
    </message>
    <message>
        <source>次は先手（赤）の番</source>
        <translation>Red (first player) to move</translation>
    </message>
    <message>
        <source>次は後手（青）の番</source>
        <translation>Blue (second player) to move</translation>
    </message>
    <message>
        <source>いまはコンピュータの番です。ファイル→スタート（F5）で打ち始めます</source>
        <translation>It is the computer&apos;s turn. File → Start (F5) makes it play</translation>
    </message>
    <message>
        <source>コンピュータが考えています。止めるにはストップ（Esc）</source>
        <translation>The computer is thinking. Stop (Esc) to interrupt</translation>
    </message>
    <message>
        <source>そのマスにはもう石があります</source>
        <translation>That cell is already taken</translation>
    </message>
    <message>
        <source>対局は終わりました。クリア（Ctrl+N）で新しい対局、Alt+←で手を戻せます</source>
        <translation>The game is over. Ctrl+N starts a new game, Alt+← takes moves back</translation>
    </message>
</context>
<context>
    <name>zandrik::MessageWindow</name>
    <message>
        <source>メッセージ</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>zandrik::StateWindow</name>
    <message>
        <source>状態の詳細</source>
        <translation>State</translation>
    </message>
    <message>
        <source>空白：76</source>
        <translation>Empty:76</translation>
    </message>
    <message>
        <source>無効：0</source>
        <translation>Dead:0</translation>
    </message>
    <message>
        <source>先手３：0</source>
        <translation>Red 3s: 0</translation>
    </message>
    <message>
        <source>後手３：0</source>
        <translation>Blue 3s: 0</translation>
    </message>
    <message>
        <source>先手２：0</source>
        <translation>Red 2s: 0</translation>
    </message>
    <message>
        <source>後手２：0</source>
        <translation>Blue 2s: 0</translation>
    </message>
    <message>
        <source>先手１：0</source>
        <translation>Red 1s: 0</translation>
    </message>
    <message>
        <source>後手１：0</source>
        <translation>Blue 1s: 0</translation>
    </message>
    <message>
        <source>合計：76</source>
        <translation>Lines: 76</translation>
    </message>
    <message>
        <source>形勢：読んでいます</source>
        <translation>Verdict: thinking</translation>
    </message>
    <message>
        <source>空白:%1</source>
        <translation>Empty:%1</translation>
    </message>
    <message>
        <source>無効:%1</source>
        <translation>Dead:%1</translation>
    </message>
    <message>
        <source>先手３:%1</source>
        <translation>Red 3s: %1</translation>
    </message>
    <message>
        <source>先手２:%1</source>
        <translation>Red 2s: %1</translation>
    </message>
    <message>
        <source>先手１:%1</source>
        <translation>Red 1s: %1</translation>
    </message>
    <message>
        <source>後手３:%1</source>
        <translation>Blue 3s: %1</translation>
    </message>
    <message>
        <source>後手２:%1</source>
        <translation>Blue 2s: %1</translation>
    </message>
    <message>
        <source>後手１:%1</source>
        <translation>Blue 1s: %1</translation>
    </message>
</context>
</TS>
