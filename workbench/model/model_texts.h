// Every text of the workbench's model core that a user sees, in one place: the messages of the
// model, its ".KIE" files, the checks, the translator fields and the causality assignment.
// A message that carries values is a pattern (%1, %2 ...); the names of fields are entries too.
// modelText() gives an entry as the program shows it (see text_table.h).
#pragma once

#include <string>

#include "text_table.h"

// Every QT_TRANSLATE_NOOP below names this same context. tableText looks entries up under it, so
// an entry extracted under another context would not be found.
inline constexpr const char* kModelTextContext = "ModelTexts";
// The returned text can still hold its %1, %2 markers; callers such as the checks fill them
// through fillText.
inline std::string modelText(const char* source) { return tableText(kModelTextContext, source); }

// Names of fields and of parts of the model, put into the messages below.
inline constexpr const char* kFieldType = QT_TRANSLATE_NOOP("ModelTexts", "型");
// The field names are put into patterns such as kTooLongBytes, kTooLongChars and kEnterField as
// their %1.
inline constexpr const char* kFieldName = QT_TRANSLATE_NOOP("ModelTexts", "変数名");
inline constexpr const char* kFieldComment = QT_TRANSLATE_NOOP("ModelTexts", "コメント");
inline constexpr const char* kFieldFbVar = QT_TRANSLATE_NOOP("ModelTexts", "FB変数");
inline constexpr const char* kFieldBond = QT_TRANSLATE_NOOP("ModelTexts", "ボンド");
inline constexpr const char* kFieldOutput = QT_TRANSLATE_NOOP("ModelTexts", "出力変数");
inline constexpr const char* kFieldEquation = QT_TRANSLATE_NOOP("ModelTexts", "特性式");
inline constexpr const char* kFieldValue = QT_TRANSLATE_NOOP("ModelTexts", "値");
inline constexpr const char* kFieldUnit = QT_TRANSLATE_NOOP("ModelTexts", "単位");
inline constexpr const char* kFieldSpareText = QT_TRANSLATE_NOOP("ModelTexts", "予備テキスト");
inline constexpr const char* kFieldSpareName = QT_TRANSLATE_NOOP("ModelTexts", "予備変数名");
inline constexpr const char* kFieldSpareValue = QT_TRANSLATE_NOOP("ModelTexts", "予備値");
inline constexpr const char* kFieldUseVarCount = QT_TRANSLATE_NOOP("ModelTexts", "使用変数の数");
// This entry and kFieldUseVarComment below are long enough that their declarations break onto two
// lines.
inline constexpr const char* kFieldFbVarCount =
    QT_TRANSLATE_NOOP("ModelTexts", "フィードバック変数の数");
inline constexpr const char* kFieldUseVarType = QT_TRANSLATE_NOOP("ModelTexts", "使用変数の型");
inline constexpr const char* kFieldUseVarName = QT_TRANSLATE_NOOP("ModelTexts", "使用変数名");
inline constexpr const char* kFieldUseVarComment =
    QT_TRANSLATE_NOOP("ModelTexts", "使用変数のコメント");
inline constexpr const char* kFieldFbVarName =
    QT_TRANSLATE_NOOP("ModelTexts", "フィードバック変数名");
inline constexpr const char* kFieldFbVarVar = QT_TRANSLATE_NOOP("ModelTexts", "フィードバック変数");
inline constexpr const char* kFieldFbVarBond =
    QT_TRANSLATE_NOOP("ModelTexts", "フィードバック変数のボンド");
inline constexpr const char* kFieldInitValue = QT_TRANSLATE_NOOP("ModelTexts", "初期値");
inline constexpr const char* kFieldInitName = QT_TRANSLATE_NOOP("ModelTexts", "初期値の名前");
inline constexpr const char* kFieldElementCount = QT_TRANSLATE_NOOP("ModelTexts", "素子の数");
inline constexpr const char* kFieldBondCount = QT_TRANSLATE_NOOP("ModelTexts", "ボンドの数");
inline constexpr const char* kFieldStartTime = QT_TRANSLATE_NOOP("ModelTexts", "開始時間");
inline constexpr const char* kFieldEndTime = QT_TRANSLATE_NOOP("ModelTexts", "終了時間");
inline constexpr const char* kFieldTimeStep = QT_TRANSLATE_NOOP("ModelTexts", "時間刻み");
inline constexpr const char* kFieldOutputPoints = QT_TRANSLATE_NOOP("ModelTexts", "出力点数");
inline constexpr const char* kFieldOutputCount = QT_TRANSLATE_NOOP("ModelTexts", "出力変数の数");
inline constexpr const char* kFieldOutputBond = QT_TRANSLATE_NOOP("ModelTexts", "出力変数のボンド");
// kFieldParameterValue names the whole parameter value field, as distinct from the single value
// kFieldValue.
inline constexpr const char* kFieldParameterValue = QT_TRANSLATE_NOOP("ModelTexts", "パラメータ値");
// junctionProblem picks one of these two as the %1 of kJunctionNoBonds and kJunctionStrokes.
inline constexpr const char* kZeroJunction = QT_TRANSLATE_NOOP("ModelTexts", "0接合");
inline constexpr const char* kOneJunction = QT_TRANSLATE_NOOP("ModelTexts", "1接合");

// Editing the model.
inline constexpr const char* kTooLongBytes =
    QT_TRANSLATE_NOOP("ModelTexts", "%1が長すぎます(%2バイトまで).");
// %1 is the limit on elements that has been reached.
inline constexpr const char* kTooManyElements =
    QT_TRANSLATE_NOOP("ModelTexts", "素子の数が上限(%1)に達しています.");
inline constexpr const char* kTooManyBonds =
    QT_TRANSLATE_NOOP("ModelTexts", "ボンドの数が上限(%1)に達しています.");
inline constexpr const char* kUseVarLimit =
    QT_TRANSLATE_NOOP("ModelTexts", "使用変数は1素子につき%1個までです.");
inline constexpr const char* kFbVarLimit =
    QT_TRANSLATE_NOOP("ModelTexts", "フィードバック変数は1素子につき%1個までです.");
inline constexpr const char* kOutputLimit =
    QT_TRANSLATE_NOOP("ModelTexts", "出力変数は%1個までです.");
// %1 is a parameter line number, %2 the message for that line.
inline constexpr const char* kParameterLine =
    QT_TRANSLATE_NOOP("ModelTexts", "パラメータ%1行目: %2");
inline constexpr const char* kPasteTooManyElements =
    QT_TRANSLATE_NOOP("ModelTexts", "素子の数が上限(%1)を超えるため貼り付けできません.");
inline constexpr const char* kPasteTooManyBonds =
    QT_TRANSLATE_NOOP("ModelTexts", "ボンドの数が上限(%1)を超えるため貼り付けできません.");
inline constexpr const char* kNoParameterElement =
    QT_TRANSLATE_NOOP("ModelTexts", "パラメータを持つ素子がありません.");
// setParameterValue fills %1 with the element label and %2 with the 1-based line number (line +
// 1).
inline constexpr const char* kNoParameterLine =
    QT_TRANSLATE_NOOP("ModelTexts", "%1 にパラメータ%2行目がありません.");
// setParameterValue gives this when the value is blank after trimming.
inline constexpr const char* kEmptyParameterValue =
    QT_TRANSLATE_NOOP("ModelTexts", "パラメータの値が空です.");

// Experimental data on a source.
inline constexpr const char* kExperimentOnlySources =
    QT_TRANSLATE_NOOP("ModelTexts", "実験値を入力できるのはSE素子とSF素子だけです.");
inline constexpr const char* kEnterInputFileName =
    QT_TRANSLATE_NOOP("ModelTexts", "入力ファイル名を入力してください.");
inline constexpr const char* kFortranFileNameChars =
    QT_TRANSLATE_NOOP("ModelTexts", "ファイル名に ' や改行は使えません.");
// The C pattern also states that the folder separator is /, and it escapes the quote and backslash
// for C++.
inline constexpr const char* kCFileNameChars = QT_TRANSLATE_NOOP(
    "ModelTexts", "ファイル名に \" や \\ や改行は使えません. フォルダの区切りは / です.");
inline constexpr const char* kFileNameTooLongBytes =
    QT_TRANSLATE_NOOP("ModelTexts", "ファイル名が長すぎます(%1バイトまで).");
inline constexpr const char* kExperimentCodeTooLong =
    QT_TRANSLATE_NOOP("ModelTexts", "実験値入力のコードが長すぎます.");
inline constexpr const char* kFileNameTooLong =
    QT_TRANSLATE_NOOP("ModelTexts", "ファイル名が長すぎます.");

// Reading and writing ".KIE" files and the model description.
inline constexpr const char* kBadNumberField =
    QT_TRANSLATE_NOOP("ModelTexts", "数値の欄が正しくありません");
inline constexpr const char* kBadTextLength =
    QT_TRANSLATE_NOOP("ModelTexts", "文字列の長さが正しくありません");
inline constexpr const char* kTextTooLongInFile =
    QT_TRANSLATE_NOOP("ModelTexts", "%1が長すぎます(%2バイト, %3バイトまで)");
inline constexpr const char* kFileEndsEarly =
    QT_TRANSLATE_NOOP("ModelTexts", "ファイルが途中で終わっています");
inline constexpr const char* kNulByte = QT_TRANSLATE_NOOP("ModelTexts", "%1にNULバイトがあります");
// %1 is a message, %2 the byte position it refers to.
inline constexpr const char* kAtByte = QT_TRANSLATE_NOOP("ModelTexts", "%1 (%2バイト目)");
inline constexpr const char* kBadFieldLength =
    QT_TRANSLATE_NOOP("ModelTexts", "欄の長さが正しくありません");
inline constexpr const char* kNoBlankAtFieldEnd =
    QT_TRANSLATE_NOOP("ModelTexts", "欄の終わりに空白がありません");
// %1 is the field, %2 the value read, %3 the largest allowed; the range starts at 0.
inline constexpr const char* kCountOutOfRange =
    QT_TRANSLATE_NOOP("ModelTexts", "%1 %2 が範囲(0から%3)の外です");
inline constexpr const char* kBadElementKind =
    QT_TRANSLATE_NOOP("ModelTexts", "素子の種類 %1 が正しくありません");
inline constexpr const char* kBadPortBond =
    QT_TRANSLATE_NOOP("ModelTexts", "ポート%1のボンドが正しくありません");
inline constexpr const char* kNumberingMismatch =
    QT_TRANSLATE_NOOP("ModelTexts", "番号付けの値が種類と合いません");
inline constexpr const char* kNegativeCounter =
    QT_TRANSLATE_NOOP("ModelTexts", "素子番号のカウンタが負です");
inline constexpr const char* kExtraData =
    QT_TRANSLATE_NOOP("ModelTexts", "ファイルの終わりに余分なデータがあります");
inline constexpr const char* kAtElement = QT_TRANSLATE_NOOP("ModelTexts", "素子%1: %2");
// modelDescriptionText fills this with the 1-based bond number and the message from
// initialValueFits.
inline constexpr const char* kAtBond = QT_TRANSLATE_NOOP("ModelTexts", "ボンド%1: %2");
inline constexpr const char* kBadOrDuplicateNumber =
    QT_TRANSLATE_NOOP("ModelTexts", "番号 %1 が正しくないか重複しています");
inline constexpr const char* kPortMismatch =
    QT_TRANSLATE_NOOP("ModelTexts", "ポート%1がボンドと合いません");
inline constexpr const char* kOnePortManyBonds =
    QT_TRANSLATE_NOOP("ModelTexts", "1ポート素子に複数のボンドがあります");
inline constexpr const char* kBadBondEnds =
    QT_TRANSLATE_NOOP("ModelTexts", "両端の素子またはポートが正しくありません");
inline constexpr const char* kBondPortMismatch =
    QT_TRANSLATE_NOOP("ModelTexts", "素子のポートと合いません");
inline constexpr const char* kBondBetweenNonJunctions =
    QT_TRANSLATE_NOOP("ModelTexts", "接点でない素子どうしを結んでいます");
inline constexpr const char* kDuplicateBond =
    QT_TRANSLATE_NOOP("ModelTexts", "同じ素子の組を結ぶボンドが複数あります");
// The file's number fields hold at most eight digits, so a wider number cannot be saved.
inline constexpr const char* kNumberTooWide =
    QT_TRANSLATE_NOOP("ModelTexts", "8桁を超える数値があるためKIEファイルに保存できません.");
inline constexpr const char* kKieUnreadable =
    QT_TRANSLATE_NOOP("ModelTexts", "KIEファイルを読み込めません: %1");
// writeModelDescriptionFile fills %1 with the file name and %2 with the reason FileAccess reports.
inline constexpr const char* kCannotWriteFile =
    QT_TRANSLATE_NOOP("ModelTexts", "ファイル %1 に書き込めません (%2).");
inline constexpr const char* kCannotReadFile =
    QT_TRANSLATE_NOOP("ModelTexts", "ファイル %1 を読めません.");

// The checks before a run.
inline constexpr const char* kVariableCheckCaption =
    QT_TRANSLATE_NOOP("ModelTexts", "変数チェック");
inline constexpr const char* kEquationErrorCaption =
    QT_TRANSLATE_NOOP("ModelTexts", "特性式エラー");
inline constexpr const char* kElementErrorCaption = QT_TRANSLATE_NOOP("ModelTexts", "素子エラー");
// %1 is the junction name from kZeroJunction or kOneJunction.
inline constexpr const char* kJunctionNoBonds =
    QT_TRANSLATE_NOOP("ModelTexts", "%1にボンドがありません.");
// junctionProblem fills five values in order: name, bond list, stroke count, needed count and
// stroke bonds. This pattern uses only the first four.
inline constexpr const char* kJunctionStrokes = QT_TRANSLATE_NOOP(
    "ModelTexts", "%1(ボンド %2): 接合側の因果ストロークが %3 本です. %4 本でなければなりません.");
// This pattern uses %5, the bonds carrying the stroke, between %3 and %4, so the text order
// differs from the argument order.
inline constexpr const char* kJunctionStrokesAt = QT_TRANSLATE_NOOP(
    "ModelTexts",
    "%1(ボンド %2): 接合側の因果ストロークが %3 本(ボンド %5)です. %4 本でなければなりません.");
// The pattern holds a line break. %1 and %2 come from nameWithBlank and end in a blank, as in "C1
// ".
inline constexpr const char* kParameterValuesDiffer =
    QT_TRANSLATE_NOOP("ModelTexts", "%1素子と%2素子の\n変数名｢%3｣の値が違います.");
// checkVariables sets this as the message when it finds no conflict.
inline constexpr const char* kVariableCheckDone =
    QT_TRANSLATE_NOOP("ModelTexts", "変数チェック終了");
// %1 is every element name with a missing equation, each followed by a blank, as in "C1 R2 ".
inline constexpr const char* kEnterEquationOf =
    QT_TRANSLATE_NOOP("ModelTexts", "%1の特性式を入力してください.");
// %1 is only the kind label, without a number, since junctions are written unnumbered.
inline constexpr const char* kJunctionUnconnected =
    QT_TRANSLATE_NOOP("ModelTexts", "%1接点に何もボンドがつながっていません");
inline constexpr const char* kElementUnconnected =
    QT_TRANSLATE_NOOP("ModelTexts", "%1に何もボンドがつながっていません");

// The fields the translator reads.
inline constexpr const char* kTooLongChars =
    QT_TRANSLATE_NOOP("ModelTexts", "%1が長すぎます(%2文字まで).");
inline constexpr const char* kEnterField = QT_TRANSLATE_NOOP("ModelTexts", "%1を入力してください.");
inline constexpr const char* kNoBlanksInField =
    QT_TRANSLATE_NOOP("ModelTexts", "%1に空白や制御文字は使えません.");
// %2 is the value as typed. Without a decimal point, Fortran reads it as a number with eight
// decimal places.
inline constexpr const char* kNeedsDecimalPoint = QT_TRANSLATE_NOOP(
    "ModelTexts",
    "%1には小数点を付けてください(Fortranでは %2 が小数点以下8桁の数として読まれます).");
inline constexpr const char* kReservedName =
    QT_TRANSLATE_NOOP("ModelTexts", "変数名 %1 はシミュレーションプログラムが使う名前です.");
// Fortran ignores a line from its 73rd column on, so each equation line is limited to 72 columns.
inline constexpr const char* kEquationLineTooWide = QT_TRANSLATE_NOOP(
    "ModelTexts", "特性式の%1行目が72桁を超えています(Fortranでは73桁目から先は読まれません).");
inline constexpr const char* kEnterParameterValue =
    QT_TRANSLATE_NOOP("ModelTexts", "パラメータ値を入力してください.");
// The value may take 15 characters, or 16 when the unit is empty.
inline constexpr const char* kParameterValueTooLong = QT_TRANSLATE_NOOP(
    "ModelTexts", "パラメータ値が長すぎます(15文字まで, 単位が空なら16文字まで).");
// The unit is counted as 15 characters, and unit and comment together may take 49 bytes.
inline constexpr const char* kUnitCommentTooLong = QT_TRANSLATE_NOOP(
    "ModelTexts", "単位とコメントが長すぎます(単位を15文字として数え, 合わせて49バイトまで).");

// The causality assignment (%1 an element, %2 bonds, %3 the element the chain starts from).
inline constexpr const char* kJunctionName = QT_TRANSLATE_NOOP("ModelTexts", "%1 接合");
inline constexpr const char* kJunctionNameWithBonds =
    QT_TRANSLATE_NOOP("ModelTexts", "%1 接合 (ボンド %2)");
inline constexpr const char* kIntegralText =
    QT_TRANSLATE_NOOP("ModelTexts", "すべての蓄積素子が積分因果律になりました．");
// %1 is the storage element, %3 the element the chain starts from, and %2 the bonds between them.
inline constexpr const char* kDerivativeText =
    QT_TRANSLATE_NOOP("ModelTexts", "%1 は微分因果律になります (%3 からボンド %2)．");
// An algebraic loop cannot be resolved from the drawing as it is; the text asks for a dummy pair.
inline constexpr const char* kLoopText =
    QT_TRANSLATE_NOOP("ModelTexts", "代数ループ: %1 (ボンド %2)．ダミー対が必要です．");
inline constexpr const char* kJunctionLoopText = QT_TRANSLATE_NOOP(
    "ModelTexts",
    "接合の閉路: ボンド %2 の因果律が源と蓄積素子から決まりません．ダミー対が必要です．");
// %2 is a bond of junction %1 whose stroke cannot meet both of the junction's requirements.
inline constexpr const char* kJunctionConflictText =
    QT_TRANSLATE_NOOP("ModelTexts", "因果律の衝突: %1 のボンド %2 のストロークが両立しません．");
// %3 names the element that already fixed the stroke of bond %2.
inline constexpr const char* kSourceConflictText =
    QT_TRANSLATE_NOOP("ModelTexts", "因果律の衝突: %1 のボンド %2 は %3 に決められています．");
inline constexpr const char* kKeptConflictText =
    QT_TRANSLATE_NOOP("ModelTexts", "残したストロークのため %1 のボンド %2 が両立しません．");
inline constexpr const char* kNoBondText =
    QT_TRANSLATE_NOOP("ModelTexts", "%1 にボンドがありません．");
// %1 is an element that must have exactly two bonds.
inline constexpr const char* kTwoBondsText =
    QT_TRANSLATE_NOOP("ModelTexts", "%1 のボンドは2本でなければなりません．");
