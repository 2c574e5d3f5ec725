<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CanvasEditing</name>
    <message>
        <location filename="../workbench/ui/canvas_editing.cpp" line="+342"/>
        <source>削除したボンドの出力変数を外しました: %1</source>
        <translation>Outputs of the deleted bond removed: %1</translation>
    </message>
</context>
<context>
    <name>CausalityPanel</name>
    <message>
        <location filename="../workbench/ui/causality_panel.cpp" line="+8"/>
        <location line="+28"/>
        <source>因果律</source>
        <translation>Causality</translation>
    </message>
</context>
<context>
    <name>EquationWindow</name>
    <message>
        <location filename="../viewer/ui/equation_window.cpp" line="+28"/>
        <location line="+66"/>
        <source>Equation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-74"/>
        <source>数式をLaTeXでコピー</source>
        <translation>Copy Equations as LaTeX</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LaTeXファイルに保存...</source>
        <translation>Save as LaTeX File...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PNG画像に保存...</source>
        <translation>Save as PNG Picture...</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Equation - (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Equation - %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>微分方程式</source>
        <translation>Differential Form</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>機械系の記号</source>
        <translation>Mechanical Symbols</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>電気系の記号</source>
        <translation>Electrical Symbols</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>消去した形</source>
        <translation>Eliminated Form</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>積分方程式</source>
        <translation>Integral Form</translation>
    </message>
    <message>
        <location line="+31"/>
        <source> 数式が大きすぎるため一部のみ表示しています (LaTeXでコピーすると全体が得られます)</source>
        <translation> The equations are too large to show in full (Copy as LaTeX gives all of them)</translation>
    </message>
    <message>
        <location line="+34"/>
        <location line="+6"/>
        <source>LaTeXファイルに保存</source>
        <translation>Save as LaTeX File</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>LaTeX (*.tex)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+11"/>
        <source>ファイルに書き込めませんでした: </source>
        <translation>Could not write the file: </translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+5"/>
        <source>PNG画像に保存</source>
        <translation>Save as PNG Picture</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>PNG (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphWindow</name>
    <message>
        <location filename="../graph/graph_window.cpp" line="+187"/>
        <source>Drag to zoom; right-drag or Shift-drag to pan; wheel zooms; double-click fits everything.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-16"/>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Add Run...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Close Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save as &amp;PNG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save as &amp;SVG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Copy Plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Export Visible Data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Reset View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Second Axis for Small Outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1 of %2 outputs shown; pick the others in the Outputs list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Graph could not open the results:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+162"/>
        <source>Graph - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Graph could not write the picture %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Graph could not write the picture %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Graph could not write %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save as PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PNG pictures (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save as SVG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG pictures (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Export visible data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Results (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KIRT</name>
    <message>
        <location filename="../workbench/ui/canvas_editing.cpp" line="-38"/>
        <source>因果律の変更...</source>
        <translation>Change Causality...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>初期値の入力...</source>
        <translation>Enter Initial Value...</translation>
    </message>
    <message>
        <location filename="../workbench/ui/dialog_parts.cpp" line="+143"/>
        <source>に使えない文字があります: 「</source>
        <translation> contains a character that cannot be used: “</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>」</source>
        <translation>”</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>に使えない文字があります.</source>
        <translation> contains a character that cannot be used.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>入力エラー</source>
        <translation>Input Error</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>実験値ファイル</source>
        <translation>Experimental data file</translation>
    </message>
    <message>
        <location filename="../workbench/ui/element_parameter_dialog.cpp" line="+24"/>
        <source>整数</source>
        <translation>Integer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>実数</source>
        <translation>Real</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>変数名の%1行目: </source>
        <translation>Variable name, line %1: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>値の%1行目: </source>
        <translation>Value, line %1: </translation>
    </message>
    <message>
        <location line="+23"/>
        <source>パラメータ</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+20"/>
        <location line="+9"/>
        <location line="+9"/>
        <location line="+12"/>
        <location line="+55"/>
        <location line="+28"/>
        <location line="+32"/>
        <source>変数名</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="-164"/>
        <location line="+166"/>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <location line="-165"/>
        <location line="+167"/>
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="-166"/>
        <location line="+18"/>
        <location line="+9"/>
        <location line="+76"/>
        <location line="+65"/>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <location line="-157"/>
        <source>特性式 ↓</source>
        <translation>Characteristic equation ↓</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>使用変数</source>
        <translation>Used variables</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <location line="+76"/>
        <source>型</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="-72"/>
        <location line="+22"/>
        <location filename="../workbench/ui/input_exp_result_dialog.cpp" line="+48"/>
        <location filename="../workbench/ui/output_setting_dialog.cpp" line="+50"/>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="-20"/>
        <location line="+22"/>
        <location filename="../workbench/ui/input_exp_result_dialog.cpp" line="+2"/>
        <location filename="../workbench/ui/output_setting_dialog.cpp" line="+2"/>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>フィードバック変数</source>
        <translation>Feedback variables</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+12"/>
        <location line="+83"/>
        <source>FB変数</source>
        <translation>FB variable</translation>
    </message>
    <message>
        <location line="-94"/>
        <location line="+12"/>
        <location line="+84"/>
        <location filename="../workbench/ui/output_setting_dialog.cpp" line="-17"/>
        <location line="+14"/>
        <source>ボンド</source>
        <translation>Bond</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>特性式</source>
        <translation>Characteristic equation</translation>
    </message>
    <message>
        <location filename="../workbench/ui/help_window.h" line="+15"/>
        <source>KIRN ヘルプ</source>
        <translation>KIRN Help</translation>
    </message>
    <message>
        <location filename="../workbench/ui/initial_value_dialog.cpp" line="+41"/>
        <source>初期値</source>
        <translation>Initial value</translation>
    </message>
    <message>
        <location filename="../workbench/ui/input_exp_result_dialog.cpp" line="-16"/>
        <source>実験値入力</source>
        <translation>Experimental Data Input</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <source>素子名</source>
        <translation>Element name</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>入力ファイル名</source>
        <translation>Input file name</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../workbench/ui/run_kir_dialog.cpp" line="+38"/>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../workbench/ui/run_kir_dialog.cpp" line="+6"/>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <location filename="../workbench/ui/out_variable_dialog.cpp" line="+17"/>
        <source>出力ファイル名の入力</source>
        <translation>Output File Name</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>出力ファイル名に / は使えません.</source>
        <translation>The output file name cannot contain /.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>出力ファイル名が長すぎます(%1バイトまで).</source>
        <translation>The output file name is too long (at most %1 bytes).</translation>
    </message>
    <message>
        <location filename="../workbench/ui/output_setting_dialog.cpp" line="-17"/>
        <source>出力変数の決定</source>
        <translation>Choose Outputs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力変数の設定</source>
        <translation>Output Settings</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>出力変数</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>計算開始</source>
        <translation>Start Run</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../workbench/ui/run_kir_dialog.cpp" line="-20"/>
        <location filename="../workbench/ui/select_compiler_dialog.cpp" line="+34"/>
        <source>コンパイラの選択</source>
        <translation>Select Compiler</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../workbench/ui/select_compiler_dialog.cpp" line="+4"/>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>KIRファイル</source>
        <translation>KIR file</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>実行</source>
        <translation>Run</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>KIRファイルを開く</source>
        <translation>Open KIR File</translation>
    </message>
    <message>
        <location filename="../workbench/ui/run_kir_dialog.h" line="+22"/>
        <source>KIRファイルからの実行</source>
        <translation>Run from KIR File</translation>
    </message>
    <message>
        <location filename="../workbench/ui/run_log_window.cpp" line="+37"/>
        <source>[実行したコマンド]
</source>
        <translation>[Commands run]
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
[実行前の確認]
</source>
        <translation>
[Checks before the run]
</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>[翻訳プログラムの出力]</source>
        <translation>[Translator output]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[コンパイラの出力 (R_Process.txt)]</source>
        <translation>[Compiler output (R_Process.txt)]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>[計算プログラムの出力]</source>
        <translation>[Simulation program output]</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>
[結果]
</source>
        <translation>
[Result]
</translation>
    </message>
    <message>
        <location filename="../workbench/ui/run_log_window.h" line="+12"/>
        <source>実行ログ</source>
        <translation>Run Log</translation>
    </message>
    <message>
        <location filename="../workbench/ui/run_progress.cpp" line="+57"/>
        <source>%1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>残り約 %1 秒</source>
        <translation>about %1 s left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>残り約 %1 分 %2 秒</source>
        <translation>about %1 min %2 s left</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>残り約 %1 時間 %2 分</source>
        <translation>about %1 h %2 min left</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>(... %1 行省略: 全文は実行ログに)
</source>
        <translation>(... %1 lines left out: the run log has the full text)
</translation>
    </message>
    <message>
        <location filename="../workbench/ui/run_progress.h" line="+18"/>
        <source>実行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../workbench/ui/select_compiler_dialog.cpp" line="+5"/>
        <source>クイック実行 (C)</source>
        <translation>Quick run (C)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>F5 のクイック実行が C のモデルをコンパイルするコマンド．空欄なら tcc があれば tcc，なければ上の C のコマンド．</source>
        <translation>The command the quick run (F5) compiles C models with. Left empty: tcc when it is installed, else the C command above.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>自動 (C のコマンド)</source>
        <translation>Automatic (the C command)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>自動 (%1)</source>
        <translation>Automatic (%1)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cのコマンド</source>
        <translation>C command</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fortranのコマンド</source>
        <translation>Fortran command</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>クイック実行のコマンド</source>
        <translation>Quick run command</translation>
    </message>
    <message>
        <location filename="../workbench/ui/time_step_dialog.cpp" line="+21"/>
        <location line="+54"/>
        <source>開始時間</source>
        <translation>Start time</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+54"/>
        <source>終了時間</source>
        <translation>End time</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+54"/>
        <source>時間刻み</source>
        <translation>Time step</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+54"/>
        <source>出力点数</source>
        <translation>Points</translation>
    </message>
    <message>
        <location line="-42"/>
        <source>自動時間刻みを使用</source>
        <translation>Use automatic time step</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>スティッフ解法 (BDF) を使用</source>
        <translation>Use stiff solver (BDF)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>時定数が大きく離れたモデル向け (SUNDIALS CVODE，C 言語のみ)</source>
        <translation>For models with widely separated time constants (SUNDIALS CVODE, C only)</translation>
    </message>
    <message>
        <location filename="../workbench/ui/window_run.cpp" line="+60"/>
        <location line="+23"/>
        <location line="+184"/>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="-195"/>
        <source>このモデルの式は数学ライブラリにない関数を呼び出します:
%1

モデルはプログラムとして実行されます．信頼できる相手から受け取ったモデルだけを実行してください．実行しますか？</source>
        <translation>The equations of this model call functions that are not in the math library:
%1

The model runs as a program. Run only models you received from someone you trust. Run it?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>モデルの確認</source>
        <translation>Check Model</translation>
    </message>
    <message>
        <location line="+189"/>
        <source>Graphを起動できませんでした．</source>
        <translation>Graph could not be started.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../workbench/ui/main_window.cpp" line="+29"/>
        <source>KIE File (*.KIE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイルを開く(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>名前をつけて保存(&amp;A)</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>画像を保存(&amp;B)</source>
        <translation>Save as &amp;Bitmap...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>終了(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ボンドグラフの実行</source>
        <translation>Run Bond Graph</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>KIRファイルから実行</source>
        <translation>Run from KIR File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>実行ログ(&amp;L)</source>
        <translation>Run &amp;Log</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>クイック実行(&amp;Q)</source>
        <translation>&amp;Quick Run</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>実験値入力(&amp;E)</source>
        <translation>&amp;Experimental Data Input</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>コンパイラの選択(&amp;C)</source>
        <translation>Select &amp;Compiler</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>変数のチェック(&amp;V)</source>
        <translation>Check &amp;Variables</translation>
    </message>
    <message>
        <location filename="../workbench/ui/edit_step_names.cpp" line="+14"/>
        <source>素子の配置</source>
        <translation>Place Element</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>素子の移動</source>
        <translation>Move Element</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ボンドの作成</source>
        <translation>Draw Bond</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>因果ストロークの変更</source>
        <translation>Change Causal Stroke</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>初期値の入力</source>
        <translation>Enter Initial Value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>素子の特性式とパラメータ</source>
        <translation>Element Equations and Parameters</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>数値条件の変更</source>
        <translation>Change Numerical Conditions</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>実験値の入力</source>
        <translation>Enter Experimental Data</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力変数の変更</source>
        <translation>Change Outputs</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../workbench/ui/main_window.cpp" line="+2"/>
        <location line="+56"/>
        <source>因果律の自動設定</source>
        <translation>Assign Causality Automatically</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>パラメータ値の変更</source>
        <translation>Change Parameter Value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>選択した素子の移動</source>
        <translation>Move Selected Elements</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>選択した素子の削除</source>
        <translation>Delete Selected Elements</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>切り取り</source>
        <translation>Cut</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location line="+18"/>
        <location filename="../workbench/ui/main_window.cpp" line="-83"/>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../workbench/ui/main_window.cpp" line="+2"/>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location filename="../workbench/ui/main_window.cpp" line="+27"/>
        <source>積分方程式</source>
        <translation>Integral Form</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>微分方程式</source>
        <translation>Differential Form</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>全体を表示(&amp;F)</source>
        <translation>&amp;Fit to Window</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>等倍(&amp;A)</source>
        <translation>&amp;Actual Size</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ヘルプの表示(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <location filename="../workbench/ui/edit_step_names.cpp" line="-27"/>
        <location filename="../workbench/ui/main_window.cpp" line="+4"/>
        <location line="+132"/>
        <location line="+1"/>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <location filename="../workbench/ui/main_window.cpp" line="-131"/>
        <location line="+153"/>
        <location line="+5"/>
        <source>ファイルを開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <location line="-156"/>
        <location line="+165"/>
        <source>名前をつけて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <location line="-163"/>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>選択と移動</source>
        <translation>Select and Move</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>ボンド</source>
        <translation>Bond</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>数値条件</source>
        <translation>Numerical Conditions</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>実行</source>
        <translation>Run</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>クイック実行 (F5)</source>
        <translation>Quick Run (F5)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>実行(&amp;R)</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>方程式を表示</source>
        <translation>Show Equations</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>新規作成しますか？</source>
        <translation>Start a new model?</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>ファイルが保存されていません.
ファイルを保存しますか？</source>
        <translation>The file has not been saved.
Save it?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイルの保存</source>
        <translation>Save File</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+12"/>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>ファイルが保存されていません.
終了しますか？</source>
        <translation>The file has not been saved.
Quit anyway?</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+28"/>
        <location line="+3"/>
        <source>終了確認</source>
        <translation>Quit</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>ファイルが保存されていません.
変更を保存しますか？</source>
        <translation>The file has not been saved.
Save the changes?</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>終了しますか？</source>
        <translation>Quit KIRT?</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+68"/>
        <source>因果チェック</source>
        <translation>Causality Check</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>コンパイラのコマンドが設定されていません．</source>
        <translation>No compiler command is set.</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>変数チェック</source>
        <translation>Variable Check</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+5"/>
        <location line="+19"/>
        <source>画像を保存</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>図が描かれていないので, 画像は保存しません.</source>
        <translation>Nothing is drawn, so no picture is saved.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>bmp File (*.bmp);;PDF File (*.pdf);;SVG File (*.svg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>ファイルに書き込めません: </source>
        <translation>Cannot write the file: </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>印刷を開始できません.</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>KIRN version 2.2

ボンドグラフによるモデリングとシミュレーションのワークベンチ.
このプログラムを使い, 育ててくださった皆様に感謝します.</source>
        <translation>KIRN version 2.2

A workbench for modelling and simulation with bond graphs.
Our thanks to everyone who has used this program and helped it grow.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>バージョン情報</source>
        <translation>About KIRN</translation>
    </message>
</context>
<context>
    <name>ModelTexts</name>
    <message>
        <location filename="../workbench/model/model_texts.h" line="+15"/>
        <source>型</source>
        <translation>type</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>変数名</source>
        <translation>variable name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>コメント</source>
        <translation>comment</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FB変数</source>
        <translation>FB variable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ボンド</source>
        <translation>bond</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力変数</source>
        <translation>output variable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>特性式</source>
        <translation>characteristic equation</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>値</source>
        <translation>value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>単位</source>
        <translation>unit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>予備テキスト</source>
        <translation>spare text</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>予備変数名</source>
        <translation>spare variable name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>予備値</source>
        <translation>spare value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>使用変数の数</source>
        <translation>number of used variables</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>フィードバック変数の数</source>
        <translation>number of feedback variables</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>使用変数の型</source>
        <translation>type of a used variable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>使用変数名</source>
        <translation>name of a used variable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>使用変数のコメント</source>
        <translation>comment of a used variable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>フィードバック変数名</source>
        <translation>name of a feedback variable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>フィードバック変数</source>
        <translation>feedback variable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>フィードバック変数のボンド</source>
        <translation>bond of a feedback variable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>初期値</source>
        <translation>initial value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>初期値の名前</source>
        <translation>name of the initial value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>素子の数</source>
        <translation>number of elements</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ボンドの数</source>
        <translation>number of bonds</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>開始時間</source>
        <translation>start time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>終了時間</source>
        <translation>end time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>時間刻み</source>
        <translation>time step</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力点数</source>
        <translation>output points</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力変数の数</source>
        <translation>number of output variables</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力変数のボンド</source>
        <translation>bond of an output variable</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>パラメータ値</source>
        <translation>parameter value</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0接合</source>
        <translation>0-junction</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1接合</source>
        <translation>1-junction</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1が長すぎます(%2バイトまで).</source>
        <translation>The %1 is too long (at most %2 bytes).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>素子の数が上限(%1)に達しています.</source>
        <translation>The number of elements has reached its limit (%1).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ボンドの数が上限(%1)に達しています.</source>
        <translation>The number of bonds has reached its limit (%1).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>使用変数は1素子につき%1個までです.</source>
        <translation>An element can have at most %1 used variables.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>フィードバック変数は1素子につき%1個までです.</source>
        <translation>An element can have at most %1 feedback variables.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>出力変数は%1個までです.</source>
        <translation>At most %1 output variables can be chosen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>パラメータ%1行目: %2</source>
        <translation>Parameter line %1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>素子の数が上限(%1)を超えるため貼り付けできません.</source>
        <translation>Cannot paste: the number of elements would exceed its limit (%1).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ボンドの数が上限(%1)を超えるため貼り付けできません.</source>
        <translation>Cannot paste: the number of bonds would exceed its limit (%1).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>パラメータを持つ素子がありません.</source>
        <translation>There is no element with parameters.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 にパラメータ%2行目がありません.</source>
        <translation>%1 has no parameter line %2.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>パラメータの値が空です.</source>
        <translation>The parameter value is empty.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>実験値を入力できるのはSE素子とSF素子だけです.</source>
        <translation>Experimental data can be given only to SE and SF elements.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>入力ファイル名を入力してください.</source>
        <translation>Enter the input file name.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイル名に &apos; や改行は使えません.</source>
        <translation>The file name cannot contain &apos; or a line break.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ファイル名に &quot; や \ や改行は使えません. フォルダの区切りは / です.</source>
        <translation>The file name cannot contain &quot;, \ or a line break. Folders are separated by /.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ファイル名が長すぎます(%1バイトまで).</source>
        <translation>The file name is too long (at most %1 bytes).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>実験値入力のコードが長すぎます.</source>
        <translation>The code that reads the experimental data is too long.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイル名が長すぎます.</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>数値の欄が正しくありません</source>
        <translation>A number field is not valid</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文字列の長さが正しくありません</source>
        <translation>A text length is not valid</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1が長すぎます(%2バイト, %3バイトまで)</source>
        <translation>The %1 is too long (%2 bytes, at most %3 bytes)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイルが途中で終わっています</source>
        <translation>The file ends too early</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1にNULバイトがあります</source>
        <translation>The %1 contains a NUL byte</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (%2バイト目)</source>
        <translation>%1 (at byte %2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>欄の長さが正しくありません</source>
        <translation>A field length is not valid</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>欄の終わりに空白がありません</source>
        <translation>A field does not end with a blank</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 %2 が範囲(0から%3)の外です</source>
        <translation>The %1 %2 is out of range (0 to %3)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>素子の種類 %1 が正しくありません</source>
        <translation>The element kind %1 is not valid</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ポート%1のボンドが正しくありません</source>
        <translation>The bond of port %1 is not valid</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>番号付けの値が種類と合いません</source>
        <translation>The numbering flag does not match the element kind</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>素子番号のカウンタが負です</source>
        <translation>An element number counter is negative</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイルの終わりに余分なデータがあります</source>
        <translation>There is extra data at the end of the file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>素子%1: %2</source>
        <translation>Element %1: %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ボンド%1: %2</source>
        <translation>Bond %1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>番号 %1 が正しくないか重複しています</source>
        <translation>the number %1 is not valid or is used twice</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ポート%1がボンドと合いません</source>
        <translation>port %1 does not match its bond</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1ポート素子に複数のボンドがあります</source>
        <translation>a one-port element has more than one bond</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>両端の素子またはポートが正しくありません</source>
        <translation>the elements or ports at its ends are not valid</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>素子のポートと合いません</source>
        <translation>it does not match the ports of its elements</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>接点でない素子どうしを結んでいます</source>
        <translation>it joins two elements neither of which is a junction</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>同じ素子の組を結ぶボンドが複数あります</source>
        <translation>more than one bond joins the same two elements</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>8桁を超える数値があるためKIEファイルに保存できません.</source>
        <translation>The model cannot be saved as a KIE file: a number has more than 8 digits.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>KIEファイルを読み込めません: %1</source>
        <translation>Cannot read the KIE file: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイル %1 に書き込めません (%2).</source>
        <translation>Cannot write the file %1 (%2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイル %1 を読めません.</source>
        <translation>Cannot read the file %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>変数チェック</source>
        <translation>Variable Check</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>特性式エラー</source>
        <translation>Characteristic Equation Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>素子エラー</source>
        <translation>Element Error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1にボンドがありません.</source>
        <translation>The %1 has no bonds.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1(ボンド %2): 接合側の因果ストロークが %3 本です. %4 本でなければなりません.</source>
        <translation>%1 (bonds %2): %3 causal strokes at the junction end; there must be %4.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1(ボンド %2): 接合側の因果ストロークが %3 本(ボンド %5)です. %4 本でなければなりません.</source>
        <translation>%1 (bonds %2): %3 causal strokes at the junction end (bonds %5); there must be %4.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1素子と%2素子の
変数名｢%3｣の値が違います.</source>
        <translation>The elements %1and %2give the
parameter “%3” different values.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>変数チェック終了</source>
        <translation>Variable check finished</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1の特性式を入力してください.</source>
        <translation>Enter the characteristic equation of: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1接点に何もボンドがつながっていません</source>
        <translation>No bond is connected to the %1-junction</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1に何もボンドがつながっていません</source>
        <translation>No bond is connected to %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1が長すぎます(%2文字まで).</source>
        <translation>The %1 is too long (at most %2 characters).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1を入力してください.</source>
        <translation>Enter the %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1に空白や制御文字は使えません.</source>
        <translation>The %1 cannot contain blanks or control characters.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1には小数点を付けてください(Fortranでは %2 が小数点以下8桁の数として読まれます).</source>
        <translation>The %1 needs a decimal point (Fortran reads %2 as a number with 8 implied decimal places).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>変数名 %1 はシミュレーションプログラムが使う名前です.</source>
        <translation>The variable name %1 is used by the simulation program.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>特性式の%1行目が72桁を超えています(Fortranでは73桁目から先は読まれません).</source>
        <translation>Line %1 of the characteristic equation is wider than 72 columns (Fortran ignores column 73 onwards).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>パラメータ値を入力してください.</source>
        <translation>Enter the parameter value.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>パラメータ値が長すぎます(15文字まで, 単位が空なら16文字まで).</source>
        <translation>The parameter value is too long (at most 15 characters, 16 when the unit is empty).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>単位とコメントが長すぎます(単位を15文字として数え, 合わせて49バイトまで).</source>
        <translation>The unit and comment are too long (the unit counts as 15 characters; at most 49 bytes together).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 接合</source>
        <translation>%1-junction</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 接合 (ボンド %2)</source>
        <translation>%1-junction (bonds %2)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>すべての蓄積素子が積分因果律になりました．</source>
        <translation>All storage elements are in integral causality.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 は微分因果律になります (%3 からボンド %2)．</source>
        <translation>%1 is in derivative causality (from %3 via bonds %2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>代数ループ: %1 (ボンド %2)．ダミー対が必要です．</source>
        <translation>Algebraic loop: %1 (bonds %2). A dummy pair is needed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>接合の閉路: ボンド %2 の因果律が源と蓄積素子から決まりません．ダミー対が必要です．</source>
        <translation>Loop of junctions: the causality of bonds %2 is not fixed by the sources and storage elements. A dummy pair is needed.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>因果律の衝突: %1 のボンド %2 のストロークが両立しません．</source>
        <translation>Causality conflict: the causal strokes of bonds %2 at %1 do not agree.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>因果律の衝突: %1 のボンド %2 は %3 に決められています．</source>
        <translation>Causality conflict: bonds %2 at %1 are already fixed by %3.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>残したストロークのため %1 のボンド %2 が両立しません．</source>
        <translation>The kept causal strokes leave bonds %2 at %1 in conflict.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 にボンドがありません．</source>
        <translation>%1 has no bonds.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 のボンドは2本でなければなりません．</source>
        <translation>%1 must have exactly two bonds.</translation>
    </message>
</context>
<context>
    <name>OutVariableDialog</name>
    <message>
        <location filename="../workbench/ui/out_variable_dialog.cpp" line="+7"/>
        <source>%1.csv はすでにあります.
上書きしますか？</source>
        <translation>%1.csv already exists.
Overwrite it?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>出力ファイル名の入力</source>
        <translation>Output File Name</translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <location filename="../graph/graph_texts.h" line="+15"/>
        <source>No output is shown, so there is nothing to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The runs shown have different output times in the view; show one run at a time to export its data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the header has no rows below it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 line %2: a quoted label is not closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 line %2: the header names no output after the time column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 line %2: empty line between rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 line %2: more than the %3 fields of the header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 line %2: %3 fields, the header has %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 line %2: field %3 &quot;%4&quot; is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 line %2: field %3 (%4) &quot;%5&quot; is not a number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 line %2: field %3 &quot;%4&quot; is not a finite number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 line %2: field %3 (%4) &quot;%5&quot; is not a finite number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 line %2: the time goes back (%3 after %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 line %2: the line is longer than %3; this is no results file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: the file is too large to show: its numbers need about %2 of memory and %3 are free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: the file is too large to show: there is not enough memory for its numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: it is not a regular file (a pipe, a device or a socket)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: the file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: no permission to read the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: it is a folder, not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: cannot read the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: cannot read the file (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlotView</name>
    <message>
        <location filename="../graph/plot_view.cpp" line="+202"/>
        <source>right axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>left axis</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <location filename="../graph/prompts.cpp" line="+9"/>
        <source>Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Results (*.csv *.CSV);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsDock</name>
    <message>
        <location filename="../workbench/ui/results_dock.cpp" line="+69"/>
        <source>計算結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保持</source>
        <translation>Keep</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>保持した結果を消去</source>
        <translation>Clear Kept Results</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>結果に出力がありません．</source>
        <translation>The results hold no outputs.</translation>
    </message>
</context>
<context>
    <name>Rewrite</name>
    <message>
        <location filename="../viewer/equations/viewer_texts.h" line="+9"/>
        <source>初期化ファイルが開けませんでした</source>
        <translation>The settings file could not be opened</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>tempファイルが開けませんでした</source>
        <translation>The temp file could not be opened</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>sysvar.txtが開けませんでした</source>
        <translation>sysvar.txt could not be opened</translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <location filename="../run/run_texts.h" line="+14"/>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>入力エラー</source>
        <translation>Input Error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>KIRファイルからの計算</source>
        <translation>Run from KIR File</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compilation Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>計算終了!!!</source>
        <translation>Run finished!!!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コンパイルできませんでした．</source>
        <translation>Compilation failed.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compilation viewable in Advance folder. Press OK to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>計算を中止しました．</source>
        <translation>The run was stopped.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>計算結果を保存できませんでした．</source>
        <translation>The results could not be saved.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>計算が正常に終了しませんでした．</source>
        <translation>The simulation did not end normally.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>途中までの結果: %1</source>
        <translation>Results so far: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>出力ファイル名に / は使えません．</source>
        <translation>The output file name cannot contain /.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>出力ファイル名 %1 は作業フォルダの %2 と重なるため使えません．</source>
        <translation>The output file name %1 cannot be used: it would overwrite %2 in the working folder.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>出力変数を選択してください</source>
        <translation>Choose the output variables</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>スティッフ解法 (rungestiff.c) は C 言語のモデルにだけ使えます．コンパイラの選択で C を選ぶか，自動時間刻みに戻してください．</source>
        <translation>The stiff solver (rungestiff.c) works only for models in C. Choose C in Select Compiler, or go back to the automatic time step.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>temp.cが作成されませんでした．</source>
        <translation>temp.c was not written.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>temp.fが作成されませんでした．</source>
        <translation>temp.f was not written.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: 起動できませんでした．</source>
        <translation>%1: could not be started.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 を読めませんでした．</source>
        <translation>Could not read %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コマンドを入力してください</source>
        <translation>Enter the command</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ファイル名を入力してください</source>
        <translation>Enter the file name</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: 作業フォルダの変更された版を使います．</source>
        <translation>%1: using the changed copy in the working folder.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: 作業フォルダの古い版を新しい版に置き換えました．</source>
        <translation>%1: the old copy in the working folder was replaced by the new one.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: 古い版を置き換えられません (%2)．</source>
        <translation>%1: the old copy cannot be replaced (%2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>この作業フォルダでは別の計算が実行中です．</source>
        <translation>Another run is going on in this working folder.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>特性式はC言語の書き方に見えます (Fortranが選ばれています)．</source>
        <translation>The characteristic equations look like C (Fortran is selected).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>特性式はFortranの書き方に見えます (C言語が選ばれています)．</source>
        <translation>The characteristic equations look like Fortran (C is selected).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>翻訳中...</source>
        <translation>Translating...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>コンパイル中...</source>
        <translation>Compiling...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>計算中...</source>
        <translation>Simulating...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 に書き込めません (%2).</source>
        <translation>Cannot write %1 (%2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コマンドが長すぎます(%1文字まで).</source>
        <translation>The command is too long (at most %1 characters).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>コマンドに改行は使えません.</source>
        <translation>The command cannot contain a line break.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 に書き込めません (%2)．</source>
        <translation>Cannot write %1 (%2).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tarnisを起動できませんでした．</source>
        <translation>Tarnis could not be started.</translation>
    </message>
</context>
<context>
    <name>TuningPanel</name>
    <message>
        <location filename="../workbench/ui/tuning_panel.cpp" line="+148"/>
        <source>適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>調整した値を要素のパラメータに書き込みます</source>
        <translation>Writes the tuned values into the elements&apos; parameters</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1: 読めません</source>
        <translation>%1: cannot be read</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>このモデルにはパラメータがありません</source>
        <translation>This model has no parameters</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>範囲の下限</source>
        <translation>Lower end of the range</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>範囲の上限</source>
        <translation>Upper end of the range</translation>
    </message>
    <message>
        <location line="+148"/>
        <source>%1: 数値ではありません</source>
        <translation>%1: not a number</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>範囲は下限 &lt; 上限の二つの数値で指定してください</source>
        <translation>Give the range as two numbers with lower &lt; upper</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>計算 %1 ms</source>
        <translation>Run %1 ms</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>%1 個のパラメータをモデルに書き込みました</source>
        <translation>%1 parameters written to the model</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../graph/main.cpp" line="+35"/>
        <source>Plots simulation results files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save a picture of the window as PNG and end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Show only these outputs, e.g. FL3,FL6.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Window size, e.g. 1000x640.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Results files to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Graph: no screenshot written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
