<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Book</name>
    <message>
        <source>定石ファイルではありません（先頭が ZBK2 ではありません）</source>
        <translation>not an opening book file (it does not begin with ZBK2)</translation>
    </message>
    <message>
        <source>定石ファイルが途中で切れています</source>
        <translation>the opening book file is cut off</translation>
    </message>
    <message>
        <source>定石の %1 番目の手がマスではありません</source>
        <translation>move %1 of the opening book is not a cell</translation>
    </message>
    <message>
        <source>定石の項目が順に並んでいません</source>
        <translation>the opening book&apos;s entries are not in order</translation>
    </message>
    <message>
        <source>定石ファイル「%1」を読めません（%2）。</source>
        <translation>Cannot read the opening book file “%1” (%2).</translation>
    </message>
</context>
<context>
    <name>Commentary</name>
    <message>
        <source>相手の「３追い」をチェックします。</source>
        <translation>Checking the opponent&apos;s &quot;three-chase&quot;.</translation>
    </message>
    <message>
        <source>ありません。</source>
        <translation>None.</translation>
    </message>
    <message>
        <source>あります。</source>
        <translation>There is one.</translation>
    </message>
    <message>
        <source>あるかも知れません。</source>
        <translation>There may be one.</translation>
    </message>
    <message>
        <source>阻止手順：</source>
        <translation>Blocking moves:</translation>
    </message>
    <message>
        <source>阻止します：</source>
        <translation>I block it:</translation>
    </message>
    <message>
        <source>阻止できるかどうか分かりません。</source>
        <translation>I am not sure I can block it.</translation>
    </message>
    <message>
        <source>阻止できません。</source>
        <translation>I cannot block it.</translation>
    </message>
    <message>
        <source>３を作ってねばります。</source>
        <translation>I hold on by making threes.</translation>
    </message>
    <message>
        <source>負けそうです。</source>
        <translation>I am likely to lose.</translation>
    </message>
    <message>
        <source>「３追い」をチェックします。</source>
        <translation>Checking for a &quot;three-chase&quot;.</translation>
    </message>
    <message>
        <source>発見できませんでした。</source>
        <translation>Not found.</translation>
    </message>
    <message>
        <source>勝ち手順を発見しました。</source>
        <translation>Found a winning sequence.</translation>
    </message>
    <message>
        <source>標準：</source>
        <translation>Standard:</translation>
    </message>
    <message>
        <source>３がありました。私の勝です。</source>
        <translation>I have a three. I win.</translation>
    </message>
    <message>
        <source>相手の３をとめます。</source>
        <translation>I block the opponent&apos;s three.</translation>
    </message>
    <message>
        <source>相手に３が複数ありますが1つは止めます。</source>
        <translation>The opponent has several threes; I block one of them.</translation>
    </message>
    <message>
        <source>%1に打ちます。</source>
        <translation>I play %1.</translation>
    </message>
    <message>
        <source>考慮時間＝%1秒</source>
        <translation> Thinking time: %1 s</translation>
    </message>
    <message>
        <source>必勝手順に従います。</source>
        <translation>I follow the winning line.</translation>
    </message>
    <message>
        <source>最も長くねばります。</source>
        <translation>I hold out as long as possible.</translation>
    </message>
    <message>
        <source>引き分けを守ります。</source>
        <translation>I keep the draw.</translation>
    </message>
    <message>
        <source>レベル３で考えます。</source>
        <translation>I think at level 3.</translation>
    </message>
    <message>
        <source>「完全読み」をチェックします。</source>
        <translation>Checking the &quot;perfect reading&quot;.</translation>
    </message>
    <message>
        <source>読み切れませんでした。</source>
        <translation>Could not read it to the end.</translation>
    </message>
    <message>
        <source>%1です。</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>----- 思考ルーチン開始(%1) ------</source>
        <translation>----- Thinking starts (%1) ------</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>ファイル「%1」に保存できません（%2）。元のファイルはそのままです。</source>
        <translation>Cannot save to the file “%1” (%2). The original file is unchanged.</translation>
    </message>
    <message>
        <source>ファイル「%1」に保存できません（%2）。ファイルは作られていません。</source>
        <translation>Cannot save to the file “%1” (%2). No file was created.</translation>
    </message>
    <message>
        <source>ファイル「%1」に保存できません（%2）。元のファイルは途中まで書き換わっているかもしれません。</source>
        <translation>Cannot save to the file “%1” (%2). The original file may have been partly overwritten.</translation>
    </message>
    <message>
        <source>%1保存しません。</source>
        <translation>%1 Not saving.</translation>
    </message>
    <message>
        <source>読み取り専用のファイルです</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>保存の途中で別のファイルに置き換わりました</source>
        <translation>it was replaced by another file while saving</translation>
    </message>
    <message>
        <source>保存先のフォルダーがありません</source>
        <translation>the folder to save in does not exist</translation>
    </message>
    <message>
        <source>ファイル「%1」: %2</source>
        <translation>File “%1”: %2</translation>
    </message>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>ファイル「%1」は大きすぎます（%2まで）。読み込みません。</source>
        <translation>The file “%1” is too large (%2 at most). Not reading it.</translation>
    </message>
    <message>
        <source>「%1」は特殊なファイルで、通常のファイルではありません。</source>
        <translation>“%1” is a special file, not a regular file.</translation>
    </message>
    <message>
        <source>「%1」はフォルダーで、通常のファイルではありません。</source>
        <translation>“%1” is a folder, not a regular file.</translation>
    </message>
    <message>
        <source>「%1」は名前付きパイプで、通常のファイルではありません。</source>
        <translation>“%1” is a named pipe, not a regular file.</translation>
    </message>
    <message>
        <source>「%1」はデバイスで、通常のファイルではありません。</source>
        <translation>“%1” is a device, not a regular file.</translation>
    </message>
    <message>
        <source>「%1」はソケットで、通常のファイルではありません。</source>
        <translation>“%1” is a socket, not a regular file.</translation>
    </message>
    <message>
        <source>ファイル「%1」を開けません（%2）。</source>
        <translation>Cannot open the file “%1” (%2).</translation>
    </message>
    <message>
        <source>ファイル「%1」を調べられません（%2）。</source>
        <translation>Cannot examine the file “%1” (%2).</translation>
    </message>
    <message>
        <source>ファイル「%1」を読めません（%2）。</source>
        <translation>Cannot read the file “%1” (%2).</translation>
    </message>
</context>
<context>
    <name>Log</name>
    <message>
        <source>この対局の結果の行「%1」は記録されていません。</source>
        <translation> The result line of this game “%1” was not recorded.</translation>
    </message>
    <message>
        <source>対局ログ%1</source>
        <translation>Game log: %1</translation>
    </message>
    <message>
        <source>対局ログ「%1」を開けません（%2）。</source>
        <translation>Cannot open the game log “%1” (%2).</translation>
    </message>
    <message>
        <source>対局ログ「%1」を調べられません（%2）。</source>
        <translation>Cannot examine the game log “%1” (%2).</translation>
    </message>
    <message>
        <source>対局ログ「%1」に書き込めません（%2）。</source>
        <translation>Cannot write to the game log “%1” (%2).</translation>
    </message>
    <message>
        <source>ログの最後の行は途中で切れています。</source>
        <translation> The log&apos;s last line is cut off.</translation>
    </message>
    <message>
        <source>この対局の結果の行「%1」が記録されたかどうかわかりません。</source>
        <translation> Whether the result line of this game “%1” was recorded is not known.</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>人間</source>
        <translation>human</translation>
    </message>
    <message>
        <source>一括対局（-a）では%1のレベル %2 に 1～4 を指定してください（指定値：%3）。</source>
        <translation>In batch play (-a), give the %1&apos;s level %2 a value from 1 to 4 (given: %3).</translation>
    </message>
    <message>
        <source>オプション %1 の値 %2 は範囲外です（0～4 のみ可）。%3は人間にします。</source>
        <translation>The value %2 of option %1 is out of range (0 to 4 only). The %3 will be a human.</translation>
    </message>
    <message>
        <source>先手</source>
        <translation>first player</translation>
    </message>
    <message>
        <source>後手</source>
        <translation>second player</translation>
    </message>
    <message>
        <source>使い方: zandrik [オプション]... [FILE]
        zandrik -a -1=N -2=N [-rep=N] [-debug]
  -1=N         先手のレベル（0 人間、1～4 コンピュータ）
  -2=N         後手のレベル（0 人間、1～4 コンピュータ）
  -a           一括対局：画面なしでコンピュータどうしが対局し、1 局ごとに zdklog.txt に 1 行追記して終了
  -rep=N       一括対局の対局数（省略時または 1 以下は 1 局）
  -debug       候補手ごとの思考経過をメッセージ表示に書く
  -msg         メッセージ表示を開いて始める
  -stat        状態表示を開いて始める
  -w3          「３を警告」をオンにして始める
  FILE         開始時に読み込む棋譜ファイル（*.zdk）
  --help       この説明を表示して終了
  --version    バージョンを表示して終了
ほかの - で始まる引数は無視します。
窓では マスのクリックか、矢印キー・PageUp・PageDown で動かす枠と Enter（スペース）で
打ちます。Alt+← / Alt+→ で 1 手もどす / 進める、Home / End で最初 / 最後の局面へ。
盤のドラッグか 2 / 8 / 4 / 6 で盤の向きを変えます。表示 → ヒント（Ctrl+H）は人間に
勧める手を、形勢表示は先手必勝・後手必勝・引き分けを示します。
窓では 棋譜 → 解析（Ctrl+R）で対局を一手ずつ振り返り、問題 メニュー（Ctrl+P）で
1～5 手で勝つ問題を解けます。コンピュータどうしの対局は 表示 → 速さ の間隔で打ちます。
終了したときの対局は、次の起動でその局面から続けます（-a では読み書きしません）。
</source>
        <translation>Usage: zandrik [OPTION]... [FILE]
       zandrik -a -1=N -2=N [-rep=N] [-debug]
  -1=N         the first player&apos;s level (0 human, 1 to 4 computer)
  -2=N         the second player&apos;s level (0 human, 1 to 4 computer)
  -a           batch play: the computers play each other without a window, each game adds one line to zdklog.txt, then exit
  -rep=N       the number of games in batch play (1 when left out or 1 or less)
  -debug       write the thinking for each candidate move to the message window
  -msg         start with the message window open
  -stat        start with the state window open
  -w3          start with &quot;Warn of Threes&quot; on
  FILE         a record file (*.zdk) to load at start
  --help       show this help and exit
  --version    show the version and exit
Other arguments that begin with - are ignored.
In the window, play by clicking a cell, or by moving the frame with the arrow keys, PageUp
and PageDown and pressing Enter (Space). Alt+Left / Alt+Right take back / replay one move,
Home / End go to the first / last position. Drag the board or press 2 / 8 / 4 / 6 to turn
it. View → Hint (Ctrl+H) suggests a move to a human; View → Verdict shows whether the first
player wins, the second player wins or it is a draw.
In the window, Record → Analyse (Ctrl+R) goes through a game move by move, and the
Puzzles menu (Ctrl+P) offers puzzles won in 1 to 5 moves. Games between computers are
played at the pace set in View → Pace.
The game on the board when the program ends is continued from that position at the next
start (-a neither reads nor writes it).
</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>結果を標準出力に書き込めません（%1）。</source>
        <translation>Cannot write the results to standard output (%1).</translation>
    </message>
    <message>
        <source>書き込みに失敗しました</source>
        <translation>the write failed</translation>
    </message>
</context>
<context>
    <name>Puzzles</name>
    <message>
        <source>難易度、手順、解答の三つを空白で区切って書いてください</source>
        <translation>write the three fields grade, moves and solution separated by blanks</translation>
    </message>
    <message>
        <source>難易度は 1～%1 です</source>
        <translation>the grade is 1 to %1</translation>
    </message>
    <message>
        <source>マスの番号（0～63）をコンマで区切って並べてください</source>
        <translation>list cell numbers (0 to 63) separated by commas</translation>
    </message>
    <message>
        <source>解答は %1 手です</source>
        <translation>the solution must have this many cells: %1</translation>
    </message>
    <message>
        <source>局面までの手順が打てないか、勝負がついています</source>
        <translation>the moves to the position cannot be played, or the game is already decided</translation>
    </message>
    <message>
        <source>解答の手順が打てないか、最後の手で勝ちになりません</source>
        <translation>the solution&apos;s moves cannot be played, or its last move does not win</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>解答の%1手目%2は最も長くねばる手ではありません</source>
        <translation>move %1 of the solution, %2, is not the defence that holds out longest</translation>
    </message>
    <message>
        <source>解答の%1手目%2では残りの手数で勝てません</source>
        <translation>move %1 of the solution, %2, does not win within the moves left</translation>
    </message>
    <message>
        <source>%1行目: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1手では勝てません</source>
        <translation>no win in %1</translation>
    </message>
    <message>
        <source>%1手以内で勝てます</source>
        <translation>already a win in %1 or fewer</translation>
    </message>
    <message>
        <source>解答の%1では勝てません</source>
        <translation>the solution&apos;s %1 does not win</translation>
    </message>
    <message>
        <source>勝ちになる最初の手がひとつではありません（%1）</source>
        <translation>more than one first move wins (%1)</translation>
    </message>
    <message>
        <source>ファイル「%1」の%2</source>
        <translation>file “%1”, %2</translation>
    </message>
    <message>
        <source>組み込みの問題集の%1</source>
        <translation>built-in puzzle set, %1</translation>
    </message>
    <message>
        <source>ファイル「%1」に問題がひとつもありません</source>
        <translation>the file “%1” holds no puzzles</translation>
    </message>
    <message>
        <source>組み込みの問題集に問題がひとつもありません</source>
        <translation>the built-in puzzle set holds no puzzles</translation>
    </message>
    <message>
        <source>--check-puzzles はほかのオプションと一緒には指定できません</source>
        <translation>--check-puzzles cannot be given with other options</translation>
    </message>
    <message>
        <source>--check-puzzles には問題集のファイルをひとつだけ指定できます</source>
        <translation>--check-puzzles takes at most one puzzle file</translation>
    </message>
    <message>
        <source>第%1問（%2手）: %3</source>
        <translation>puzzle %1 (win in %2): %3</translation>
    </message>
    <message>
        <source>第%1問: 第%2問と同じ局面です</source>
        <translation>puzzle %1: the same position as puzzle %2</translation>
    </message>
    <message>
        <source>       zandrik-think --check-puzzles [FILE]
  --check-puzzles   問題集（省略時は組み込みのもの）の各問を確かめる: ちょうど難易度の手数で勝ち、
                    正解は対称を除いてひとつ、どの応手にも勝てる
</source>
        <translation>       zandrik-think --check-puzzles [FILE]
  --check-puzzles   check each puzzle of the set (the built-in one by default): won in exactly
                    its grade&apos;s moves, one answer up to symmetry, a win against every defence
</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>手数</source>
        <translation>move count</translation>
    </message>
    <message>
        <source>%1手目のマス</source>
        <translation>cell of move %1</translation>
    </message>
    <message>
        <source>対局データの%1「%2」は大きすぎます。</source>
        <translation>The record&apos;s %1 “%2” is too large.</translation>
    </message>
    <message>
        <source>対局データの%1が数ではありません（「%2」）。</source>
        <translation>The record&apos;s %1 is not a number (“%2”).</translation>
    </message>
    <message>
        <source>対局データの%1手目のマス%2は範囲外です（0～63のみ可）。</source>
        <translation>The record&apos;s move %1 is on cell %2, out of range (0 to 63 only).</translation>
    </message>
    <message>
        <source>対局データの%1手目は勝負がついた後の手です。</source>
        <translation>The record&apos;s move %1 comes after the game was decided.</translation>
    </message>
    <message>
        <source>対局データの%1手目のマス%2には既に石があります。</source>
        <translation>The record&apos;s move %1 is on cell %2, which already holds a stone.</translation>
    </message>
    <message>
        <source>対局データが空です（手数がありません）。</source>
        <translation>The record is empty (it has no move count).</translation>
    </message>
    <message>
        <source>対局データの手数%1は範囲外です（0～64のみ可）。</source>
        <translation>The record&apos;s move count %1 is out of range (0 to 64 only).</translation>
    </message>
    <message>
        <source>対局データの手が足りません（手数%1に対して%2手しかありません）。</source>
        <translation>The record has too few moves (move count %1, moves found: %2).</translation>
    </message>
    <message>
        <source>対局データに手数%1より多くの手が書かれています。</source>
        <translation>The record has more moves than its move count %1.</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>先手の勝</source>
        <translation>First player won</translation>
    </message>
    <message>
        <source>後手の勝</source>
        <translation>Second player won</translation>
    </message>
    <message>
        <source>勝ちを逃した</source>
        <translation>missed win</translation>
    </message>
    <message>
        <source>敗着</source>
        <translation>losing move</translation>
    </message>
    <message>
        <source>先手</source>
        <translation>first player</translation>
    </message>
    <message>
        <source>後手</source>
        <translation>second player</translation>
    </message>
    <message>
        <source>%1：%2なら勝ち</source>
        <translation>%1: %2 would win</translation>
    </message>
    <message>
        <source>%1：%2なら引き分け</source>
        <translation>%1: %2 would draw</translation>
    </message>
    <message>
        <source>--review はほかの --level、--solve、--prove、--verify-book、--check-puzzles と一緒には指定できません</source>
        <translation>--review cannot be given with --level, --solve, --prove, --verify-book or --check-puzzles</translation>
    </message>
    <message>
        <source>--review には --moves LIST か対局データの FILE をひとつだけ指定してください</source>
        <translation>give --review exactly one of --moves LIST or a record FILE</translation>
    </message>
    <message>
        <source>--review には --write-book も --book も指定できません</source>
        <translation>--review takes neither --write-book nor --book</translation>
    </message>
    <message>
        <source>       zandrik-think --review [--budget NODES] (--moves LIST | FILE)
  --review          対局の各手の前後の形勢（先手必勝／後手必勝／引き分け／未解決）を 1 行ずつ出し、
                    勝ちを逃した手と敗着に印とそれを守れた手をつける
  --budget NODES    --review で: 1 局面に調べてよい局面数（省略時 %1）
</source>
        <translation>       zandrik-think --review [--budget NODES] (--moves LIST | FILE)
  --review          one line per move of a game with the verdict before and after it (first
                    player wins / second player wins / draw / unsolved); a missed win or a
                    losing move is marked, with the move that would have kept the result
  --budget NODES    with --review: positions to examine per position (default %1)
</translation>
    </message>
</context>
<context>
    <name>System</name>
    <message>
        <source>ファイルがありません</source>
        <translation>no such file</translation>
    </message>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>フォルダーです</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>パスの途中にフォルダーでないものがあります</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限に達しました</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>ファイルが許される大きさを超えます</source>
        <translation>the file would exceed the size allowed</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>シンボリックリンクが多すぎるか循環しています</source>
        <translation>too many symbolic links, or a loop of them</translation>
    </message>
    <message>
        <source>入出力エラーです</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>使用中です</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>既にあります</source>
        <translation>already exists</translation>
    </message>
    <message>
        <source>相手の装置がありません</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>今すぐには読み書きできません</source>
        <translation>cannot be read or written right now</translation>
    </message>
    <message>
        <source>開かれていません</source>
        <translation>not open</translation>
    </message>
    <message>
        <source>読み手がいません</source>
        <translation>nobody is reading</translation>
    </message>
    <message>
        <source>別のファイルシステムをまたいでいます</source>
        <translation>it crosses to another file system</translation>
    </message>
    <message>
        <source>この操作はこのファイルにはできません</source>
        <translation>this operation is not possible on this file</translation>
    </message>
    <message>
        <source>システムエラー %1（%2）</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>システムエラー %1</source>
        <translation>system error %1</translation>
    </message>
</context>
<context>
    <name>Think</name>
    <message>
        <source>--budget には 1～18446744073709551615 の局面数を指定してください（「%1」）</source>
        <translation>give --budget a number of positions from 1 to 18446744073709551615 (“%1”)</translation>
    </message>
    <message>
        <source>--level、--solve、--prove、--verify-book のうち一つだけを指定してください</source>
        <translation>give only one of --level, --solve, --prove and --verify-book</translation>
    </message>
    <message>
        <source>--budget は --solve と一緒に指定してください</source>
        <translation>give --budget together with --solve</translation>
    </message>
    <message>
        <source>--write-book は --prove と一緒に指定してください</source>
        <translation>give --write-book together with --prove</translation>
    </message>
    <message>
        <source>--book は --verify-book と一緒に指定してください</source>
        <translation>give --book together with --verify-book</translation>
    </message>
    <message>
        <source>%1 には局面を指定できません</source>
        <translation>%1 takes no position</translation>
    </message>
    <message>
        <source>       zandrik-think --solve [--budget NODES] [--times] (--moves LIST | --positions FILE | FILE)
       zandrik-think --prove [--write-book FILE]
       zandrik-think --verify-book [--book FILE]
  --solve           最善を尽くした結果: SOLVE first|second|draw|unknown 手 手数 局面数 exact|bound
  --budget NODES    --solve が 1 局面に調べてよい局面数（省略時 400000）
  --prove           定石を使わずに空の盤から先手必勝を証明する
  --write-book FILE --prove で: 証明から作った定石をこのファイルに書く
  --verify-book     完全な先手を後手のすべての応手と対局させ、全勝なら終了状態 0
  --book FILE       --verify-book で: 組み込みの定石の代わりにこのファイルを調べる
</source>
        <translation>       zandrik-think --solve [--budget NODES] [--times] (--moves LIST | --positions FILE | FILE)
       zandrik-think --prove [--write-book FILE]
       zandrik-think --verify-book [--book FILE]
  --solve           the result of best play: SOLVE first|second|draw|unknown move plies nodes exact|bound
  --budget NODES    positions --solve may examine per position (default 400000)
  --prove           prove the first player&apos;s win from the empty board without the opening book
  --write-book FILE with --prove: write the opening book made from the proof to this file
  --verify-book     play the perfect first player against every reply of the second; exit status 0 if all are won
  --book FILE       with --verify-book: check this file instead of the built-in opening book
</translation>
    </message>
    <message>
        <source>「%1」はマスの番号（0～63）ではありません</source>
        <translation>“%1” is not a cell number (0 to 63)</translation>
    </message>
    <message>
        <source>マス %1 は範囲外です（0～63 のみ可）</source>
        <translation>cell %1 is out of range (0 to 63 only)</translation>
    </message>
    <message>
        <source>--level には 1、2、3、4 のいずれかを指定してください（指定値「%1」）</source>
        <translation>give --level one of 1, 2, 3 or 4 (given: “%1”)</translation>
    </message>
    <message>
        <source>--seed には 0～18446744073709551615 の十進数を指定してください（指定値「%1」）</source>
        <translation>give --seed a decimal number from 0 to 18446744073709551615 (given: “%1”)</translation>
    </message>
    <message>
        <source>ファイル「%1」の%2行目: %3</source>
        <translation>file “%1”, line %2: %3</translation>
    </message>
    <message>
        <source>ファイル「%1」に局面がひとつもありません（空のファイルです）</source>
        <translation>the file “%1” holds no position (the file is empty)</translation>
    </message>
    <message>
        <source>ファイル「%1」に局面がひとつもありません（空の行だけです）</source>
        <translation>the file “%1” holds no position (it has only blank lines)</translation>
    </message>
    <message>
        <source>手の並び「%1」に空の項目があります</source>
        <translation>the move list “%1” has an empty item</translation>
    </message>
    <message>
        <source>%1手目（マス %2）は勝負がついた後の手です</source>
        <translation>move %1 (cell %2) comes after the game was decided</translation>
    </message>
    <message>
        <source>%1手目（マス %2）のマスには既に石があります</source>
        <translation>move %1 (cell %2) is on a cell that already holds a stone</translation>
    </message>
    <message>
        <source>この局面は既に勝負がついています（引き分け）</source>
        <translation>this position is already decided (a draw)</translation>
    </message>
    <message>
        <source>この局面は既に勝負がついています（先手の勝ち）</source>
        <translation>this position is already decided (the first player won)</translation>
    </message>
    <message>
        <source>この局面は既に勝負がついています（後手の勝ち）</source>
        <translation>this position is already decided (the second player won)</translation>
    </message>
    <message>
        <source>%1 には値が必要です</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>%1 は値をとりません</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>--lang には en、ja、auto のいずれかを指定してください（指定値「%1」）</source>
        <translation>give --lang one of en, ja or auto (given: “%1”)</translation>
    </message>
    <message>
        <source>不明なオプション「%1」です</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>--level 1～4 を指定してください</source>
        <translation>give --level 1 to 4</translation>
    </message>
    <message>
        <source>--moves LIST、--positions FILE、対局データの FILE のどれかを指定してください</source>
        <translation>give one of --moves LIST, --positions FILE or a record FILE</translation>
    </message>
    <message>
        <source>--moves LIST、--positions FILE、対局データの FILE はどれかひとつだけにしてください</source>
        <translation>give only one of --moves LIST, --positions FILE and a record FILE</translation>
    </message>
    <message>
        <source>使い方: zandrik-think --level N [--debug] [--seed S] [--ties] [--times] (--moves LIST | --positions FILE | FILE)
  --level N         コンピュータのレベル 1、2、3、または解けた局面を完全に打つ 4（必須）
  --debug           調べた候補手ごとに 1 行の経過を加える
  --seed S          同点の手から選ぶ乱数の種（省略時は時計から）
  --ties            手を選んだ同点の候補の一覧を出す
  --times           判断にかかった時間をマイクロ秒で出す
  --moves LIST      この手順のあとの局面（例 0,16,1、&quot;&quot; は空の盤）
  --positions FILE  1 行に 1 つの手順のファイル。各行を --moves と同じく調べる
  FILE              棋譜ファイル（*.zdk）。記録された手をすべて打った局面
  --bench           全レベルの決まった判断の署名と時間を出す
  --help            この説明を表示して終了
  --version         バージョンを表示して終了
  --lang L          表示の言語: ja（日本語、省略時）、en（英語）、auto（ロケールに従う）
</source>
        <translation>Usage: zandrik-think --level N [--debug] [--seed S] [--ties] [--times] (--moves LIST | --positions FILE | FILE)
  --level N         the computer&apos;s level: 1, 2, 3, or 4, which plays solved positions perfectly (required)
  --debug           add a line of progress for each candidate move examined
  --seed S          the random seed for choosing among equal moves (default: from the clock)
  --ties            list the equal candidates the move was chosen from
  --times           give the time the decision took, in microseconds
  --moves LIST      the position after these moves (e.g. 0,16,1; &quot;&quot; is the empty board)
  --positions FILE  a file with one move list per line; each line is examined as with --moves
  FILE              a record file (*.zdk): the position after all its moves
  --bench           print the signature and time of fixed decisions at every level
  --help            show this help and exit
  --version         show the version and exit
  --lang L          the language: ja (Japanese, the default), en (English), auto (the locale&apos;s)
</translation>
    </message>
    <message>
        <source>メモリが足りません（--prove の証明の表）。ほかのプログラムを終えるか、空きメモリの多い計算機で実行してください。</source>
        <translation>Out of memory (the proof tables of --prove). Close other programs, or run it on a computer with more free memory.</translation>
    </message>
    <message>
        <source>メモリが足りません（--verify-book の検証の表）。ほかのプログラムを終えるか、空きメモリの多い計算機で実行してください。</source>
        <translation>Out of memory (the check tables of --verify-book). Close other programs, or run it on a computer with more free memory.</translation>
    </message>
    <message>
        <source>メモリが足りません（--check-puzzles の検証）。ほかのプログラムを終えるか、空きメモリの多い計算機で実行してください。</source>
        <translation>Out of memory (the checks of --check-puzzles). Close other programs, or run it on a computer with more free memory.</translation>
    </message>
    <message>
        <source>メモリが足りません（--review の探索）。ほかのプログラムを終えてから実行してください。</source>
        <translation>Out of memory (the search of --review). Close other programs and run it again.</translation>
    </message>
    <message>
        <source>メモリが足りません（--solve の探索）。--budget を小さくするか、局面を分けて実行してください。</source>
        <translation>Out of memory (the search of --solve). Give a smaller --budget, or run the positions in smaller batches.</translation>
    </message>
    <message>
        <source>メモリが足りません（思考ルーチン）。ほかのプログラムを終えてから実行してください。</source>
        <translation>Out of memory (the thinking routine). Close other programs and run it again.</translation>
    </message>
    <message>
        <source>局面を読み込むメモリが足りません（%1 局面まで読みました）。ファイルを分けて実行してください。</source>
        <translation>Out of memory while reading the positions (positions read: %1). Split the file and run each part.</translation>
    </message>
    <message>
        <source>言語「%1」の翻訳を読み込めません</source>
        <translation>cannot load the translation for the language “%1”</translation>
    </message>
    <message>
        <source>%1（--help を参照）</source>
        <translation>%1 (see --help)</translation>
    </message>
</context>
<context>
    <name>Verdict</name>
    <message>
        <source>先手必勝</source>
        <translation>First player wins</translation>
    </message>
    <message>
        <source>後手必勝</source>
        <translation>Second player wins</translation>
    </message>
    <message>
        <source>先手必勝（あと%1手以内）</source>
        <translation>First player wins (within %1 more moves)</translation>
    </message>
    <message>
        <source>後手必勝（あと%1手以内）</source>
        <translation>Second player wins (within %1 more moves)</translation>
    </message>
    <message>
        <source>引き分け</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>未解決</source>
        <translation>Unsolved</translation>
    </message>
    <message>
        <source>先手必勝（あと%1手）</source>
        <translation>First player wins (in %1 more moves)</translation>
    </message>
    <message>
        <source>後手必勝（あと%1手）</source>
        <translation>Second player wins (in %1 more moves)</translation>
    </message>
    <message>
        <source>先手は%1で勝ちを逃しました。%2なら勝ちでした。</source>
        <translation>The first player missed a win with %1. %2 would have won.</translation>
    </message>
    <message>
        <source>後手は%1で勝ちを逃しました。%2なら勝ちでした。</source>
        <translation>The second player missed a win with %1. %2 would have won.</translation>
    </message>
    <message>
        <source>先手必勝（あと1手以内）</source>
        <translation>First player wins (within 1 more move)</translation>
    </message>
    <message>
        <source>後手必勝（あと1手以内）</source>
        <translation>Second player wins (within 1 more move)</translation>
    </message>
    <message>
        <source>先手必勝（あと1手）</source>
        <translation>First player wins (in 1 more move)</translation>
    </message>
    <message>
        <source>後手必勝（あと1手）</source>
        <translation>Second player wins (in 1 more move)</translation>
    </message>
</context>
</TS>
