// Every text of the run side that a user sees, in one place: the messages and captions of a run,
// its steps, the settings file and the equation viewer launch. A message that carries values is
// a pattern (%1, %2 ...). runText() gives an entry as the program shows it (see text_table.h).
#pragma once

#include <string>

#include "text_table.h"

// The same context string every QT_TRANSLATE_NOOP below is marked with, so runText looks an entry
// up under the context it carries; an entry added here must carry this same string.
inline constexpr const char* kRunTextContext = "RunTexts";
// Hands one of the constants below, as its source text, to tableText; a pattern comes back with
// its %1, %2 still in place for fillText, as settings.cpp fills kCannotWriteSettings with the
// file's path and the write's reason.
inline std::string runText(const char* source) { return tableText(kRunTextContext, source); }

// Captions.
inline constexpr const char* kErrorCaption = QT_TRANSLATE_NOOP("RunTexts", "エラー");
inline constexpr const char* kInputErrorCaption = QT_TRANSLATE_NOOP("RunTexts", "入力エラー");
inline constexpr const char* kKirRunCaption =
    QT_TRANSLATE_NOOP("RunTexts", "KIRファイルからの計算");
inline constexpr const char* kCompilationStatusCaption =
    QT_TRANSLATE_NOOP("RunTexts", "Compilation Status");

// A run.
inline constexpr const char* kFinished = QT_TRANSLATE_NOOP("RunTexts", "計算終了!!!");
inline constexpr const char* kCompileFailed =
    QT_TRANSLATE_NOOP("RunTexts", "コンパイルできませんでした．");
inline constexpr const char* kCompilationStatus =
    QT_TRANSLATE_NOOP("RunTexts", "Compilation viewable in Advance folder. Press OK to continue.");
inline constexpr const char* kCancelled = QT_TRANSLATE_NOOP("RunTexts", "計算を中止しました．");
inline constexpr const char* kResultsNotFiled =
    QT_TRANSLATE_NOOP("RunTexts", "計算結果を保存できませんでした．");
inline constexpr const char* kSimulationFailed =
    QT_TRANSLATE_NOOP("RunTexts", "計算が正常に終了しませんでした．");
inline constexpr const char* kPartialResults = QT_TRANSLATE_NOOP("RunTexts", "途中までの結果: %1");
inline constexpr const char* kBadOutFileName =
    QT_TRANSLATE_NOOP("RunTexts", "出力ファイル名に / は使えません．");
// Two values, filled in order: %1 the chosen output file name, %2 the entry of the working folder
// it coincides with.
inline constexpr const char* kOutFileNameClash =
    QT_TRANSLATE_NOOP("RunTexts", "出力ファイル名 %1 は作業フォルダの %2 と重なるため使えません．");
inline constexpr const char* kNoOutputs =
    QT_TRANSLATE_NOOP("RunTexts", "出力変数を選択してください");
// Its text names the two ways out: choosing C as the compiler, or going back to automatic step
// size.
inline constexpr const char* kStiffNeedsC = QT_TRANSLATE_NOOP(
    "RunTexts",
    "スティッフ解法 (rungestiff.c) は C 言語のモデルにだけ使えます．コンパイラの選択で C "
    "を選ぶか，自動時間刻みに戻してください．");
inline constexpr const char* kCSourceMissing =
    QT_TRANSLATE_NOOP("RunTexts", "temp.cが作成されませんでした．");
inline constexpr const char* kFortranSourceMissing =
    QT_TRANSLATE_NOOP("RunTexts", "temp.fが作成されませんでした．");
inline constexpr const char* kNotStarted =
    QT_TRANSLATE_NOOP("RunTexts", "%1: 起動できませんでした．");
inline constexpr const char* kCannotRead = QT_TRANSLATE_NOOP("RunTexts", "%1 を読めませんでした．");
inline constexpr const char* kEnterCommand =
    QT_TRANSLATE_NOOP("RunTexts", "コマンドを入力してください");
inline constexpr const char* kEnterFileName =
    QT_TRANSLATE_NOOP("RunTexts", "ファイル名を入力してください");
inline constexpr const char* kIntegratorChanged =
    QT_TRANSLATE_NOOP("RunTexts", "%1: 作業フォルダの変更された版を使います．");
inline constexpr const char* kIntegratorReplaced =
    QT_TRANSLATE_NOOP("RunTexts", "%1: 作業フォルダの古い版を新しい版に置き換えました．");
// Two values: %1 as in the two entries above, %2 the reason the replacement failed.
inline constexpr const char* kIntegratorNotReplaced =
    QT_TRANSLATE_NOOP("RunTexts", "%1: 古い版を置き換えられません (%2)．");
// folder_lock_test compares a refused FolderLock::tryLock's message with this exact text.
inline constexpr const char* kFolderBusy =
    QT_TRANSLATE_NOOP("RunTexts", "この作業フォルダでは別の計算が実行中です．");
// This entry and the next are the two texts languageMismatch returns; equation_language_test
// compares with them literally.
inline constexpr const char* kEquationsLookC =
    QT_TRANSLATE_NOOP("RunTexts", "特性式はC言語の書き方に見えます (Fortranが選ばれています)．");
inline constexpr const char* kEquationsLookFortran =
    QT_TRANSLATE_NOOP("RunTexts", "特性式はFortranの書き方に見えます (C言語が選ばれています)．");

// The steps of a run, shown while it goes on.
inline constexpr const char* kStepTranslate = QT_TRANSLATE_NOOP("RunTexts", "翻訳中...");
inline constexpr const char* kStepCompile = QT_TRANSLATE_NOOP("RunTexts", "コンパイル中...");
inline constexpr const char* kStepSimulate = QT_TRANSLATE_NOOP("RunTexts", "計算中...");

// The settings file and the equation viewer.
inline constexpr const char* kCannotWriteSettings =
    QT_TRANSLATE_NOOP("RunTexts", "%1 に書き込めません (%2).");
// commandFitsTheFile fills %1 with kMaxSettingLength written as a number.
inline constexpr const char* kCommandTooLong =
    QT_TRANSLATE_NOOP("RunTexts", "コマンドが長すぎます(%1文字まで).");
inline constexpr const char* kCommandWithNewline =
    QT_TRANSLATE_NOOP("RunTexts", "コマンドに改行は使えません.");
// Same pattern as kCannotWriteSettings (%1 a file, %2 the reason) but kept as an entry of its own.
inline constexpr const char* kCannotWriteViewerSettings =
    QT_TRANSLATE_NOOP("RunTexts", "%1 に書き込めません (%2)．");
inline constexpr const char* kViewerNotStarted =
    QT_TRANSLATE_NOOP("RunTexts", "Tarnisを起動できませんでした．");
