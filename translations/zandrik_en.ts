<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>LearningCommands</name>
    <message>
        <source>解析(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>この対局を一手ずつ振り返り、勝ちを逃した手と敗着を示します</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>問題(&amp;Q)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>問題を選ぶ...(&amp;C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>今日の問題(&amp;T)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解析する手がありません</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解析のあとで棋譜が変わりました。解析し直してください</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コンピュータが考えています。止めるにはストップ（Esc）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PuzzleChooser</name>
    <message>
        <source>問題を選ぶ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>今日の問題（%1手で勝ち）%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・解いた</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1手で勝ち（%2問中%3問を解いた）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>勝つ側を持って、決められた手数で四を作ってください。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PuzzlePlay</name>
    <message>
        <source>問題（%1手で勝ち）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：正解です</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：不正解です。正解は%2（Alt+→で手順を見られます）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>先手（赤）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>後手（青）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1：%2の番です。あと%3手で四を作ってください</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReviewChart</name>
    <message>
        <source>先手必勝</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>後手必勝</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReviewWindow</name>
    <message>
        <source>解析</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解析しています…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解析を中断しました（%1手目まで）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解析が終わりました：勝ちを逃した %1、敗着 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
