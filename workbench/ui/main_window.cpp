// The workbench's main window.
#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "canvas_view.h"
#include "causality.h"
#include "causality_panel.h"
#include "edit_step_names.h"
#include "language_choice.h"
#include "model_checks.h"
#include "picture_export.h"
#include "results_dock.h"
#include "tuning_panel.h"
#include "settings.h"

namespace {

// Marked for translation only; it is translated with tr() in the "MainWindow" context each time it
// is used.
constexpr const char* kModelFilter = QT_TRANSLATE_NOOP("MainWindow", "KIE File (*.KIE)");
constexpr const char* kModelExtension = ".KIE";

// Every path handed to `document_` and `files_` goes through this, as local file-system bytes;
// currentFile() decodes them back.
std::string localPathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

MainWindow::MainWindow(WorkbenchDialogs& dialogs, UserQuestions& questions,
                       const QString& workingFolder, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), questions_(questions), document_(files_) {
  // The images live in this static library; its resources are registered by hand.
  Q_INIT_RESOURCE(kirt);
  setWindowTitle(kWindowTitle);
  // The icon is a resource of the library registered just above, so the registration must come
  // first.
  setWindowIcon(QIcon(":/kirt/icon.png"));
  move(80, 60);
  resize(800, 600);

  // The menus and toolbar are built before `editing_` exists. The handlers that use `editing_`
  // only run when an action is triggered, and showEditState touches only the actions and
  // `document_`.
  createCommands();
  view_ = new CanvasView(canvas_, this);
  setCentralWidget(view_);
  // The editing side shares the document, the canvas, the view, the dialogs, the questions and
  // `state_` with this window.
  editing_ = new CanvasEditing(document_, canvas_, *view_, dialogs_, questions_, state_, this);
  connect(editing_, &CanvasEditing::toolRequested, this, &MainWindow::chooseTool);
  // The status bar appears with its first message.
  connect(editing_, &CanvasEditing::status, this,
          [this](const QString& message) { statusBar()->showMessage(message); });
  connect(editing_, &CanvasEditing::refused, this, [this](const QString& message) {
    questions_.ask(this, message, kWindowTitle, QuestionIcon::Warning, QuestionButtons::Ok);
  });
  // Each document event renames the window and relabels the undo and redo items.
  document_.addListener([this](DocumentEvent) {
    showFileTitle();
    showEditState();
  });
  view_->setFocus();

  // The settings are read for the working folder given at start; newModel() later reads them again
  // for `startPath`.
  state_.settings = initializeSettings(files_, localPathOf(workingFolder));
  // The model that exists at start has automatic time steps switched off once the settings are in.
  model().autoTimeStep = false;
}

MainWindow::~MainWindow() = default;

const std::vector<Command>& MainWindow::commands() {
  using M = MenuId;
  // The table is built once, on the first call. Its labels are translation sources, translated
  // with tr() when the actions are made and again on a language change.
  static const std::vector<Command> table = [] {
    // The order of entries is the order of items in each menu and of buttons on the toolbar. The
    // fields are read in createCommands as id, label, menu, image, shortcut, separatorBefore and
    // handler.
    std::vector<Command> t = {
        {kMenuNew, QT_TR_NOOP("新規作成(&N)"), M::File, nullptr, "", false,
         [](MainWindow& w) { w.newModel(); }},
        {kMenuOpen, QT_TR_NOOP("ファイルを開く(&O)"), M::File, nullptr, "", false,
         [](MainWindow& w) { w.openModel(); }},
        {kMenuSaveAs, QT_TR_NOOP("名前をつけて保存(&A)"), M::File, nullptr, "", false,
         [](MainWindow& w) { w.saveModelAs(); }},
        {kMenuSave, QT_TR_NOOP("上書き保存(&S)"), M::File, nullptr, "", false,
         [](MainWindow& w) { w.saveModel(); }},
        {kMenuSavePicture, QT_TR_NOOP("画像を保存(&B)"), M::File, nullptr, "", false,
         [](MainWindow& w) { w.savePicture(); }},
        {kMenuExit, QT_TR_NOOP("終了(&Q)"), M::File, nullptr, "", false,
         [](MainWindow& w) { w.exitCommand(); }},
        {kMenuUndo, QT_TR_NOOP("元に戻す"), M::Edit, nullptr, "Ctrl+Z", false,
         [](MainWindow& w) { w.document_.undo(); }},
        {kMenuRedo, QT_TR_NOOP("やり直し"), M::Edit, nullptr, "Ctrl+Shift+Z", false,
         [](MainWindow& w) { w.document_.redo(); }},
        {kMenuCut, QT_TR_NOOP("切り取り(&T)"), M::Edit, nullptr, "Ctrl+X", false,
         [](MainWindow& w) { w.editing_->cutSelection(); }},
        {kMenuCopy, QT_TR_NOOP("コピー(&C)"), M::Edit, nullptr, "Ctrl+C", false,
         [](MainWindow& w) { w.editing_->copySelection(); }},
        {kMenuPaste, QT_TR_NOOP("貼り付け(&P)"), M::Edit, nullptr, "Ctrl+V", false,
         [](MainWindow& w) { w.editing_->paste(); }},
        {kMenuRunModel, QT_TR_NOOP("ボンドグラフの実行"), M::Run, nullptr, "", false,
         [](MainWindow& w) { w.runDrawnModel(); }},
        {kMenuRunKir, QT_TR_NOOP("KIRファイルから実行"), M::Run, nullptr, "", false,
         [](MainWindow& w) { w.dialogs_.runFromKirFile(&w, w.model(), w.state_); }},
        {kMenuRunLog, QT_TR_NOOP("実行ログ(&L)"), M::Run, nullptr, "", false,
         [](MainWindow& w) { w.dialogs_.showRunLog(&w); }},
        {kMenuQuickRun, QT_TR_NOOP("クイック実行(&Q)"), M::Run, nullptr, "F5", false,
         [](MainWindow& w) { w.quickRun(); }},
        {kMenuExperiment, QT_TR_NOOP("実験値入力(&E)"), M::Tools, nullptr, "", false,
         [](MainWindow& w) {
           // A step is recorded only when the dialog reports acceptance, that is, when it was left
           // with its close button.
           if (w.dialogs_.experimentalData(&w, w.model(), w.state_))
             w.document_.recordStep(EditStep::ExperimentalData);
         }},
        {kMenuSelectCompiler, QT_TR_NOOP("コンパイラの選択(&C)"), M::Tools, nullptr, "", false,
         [](MainWindow& w) { w.dialogs_.selectCompiler(&w, w.state_); }},
        {kMenuCheckVariables, QT_TR_NOOP("変数のチェック(&V)"), M::Tools, nullptr, "", false,
         [](MainWindow& w) { w.checkVariables(); }},
        {kMenuAutoCausality, QT_TR_NOOP("因果律の自動設定"), M::Tools, nullptr, "", false,
         [](MainWindow& w) { w.autoCausality(); }},
        {kMenuIntegralForm, QT_TR_NOOP("積分方程式"), M::Equations, nullptr, "", false,
         [](MainWindow& w) { w.dialogs_.showEquations(&w, w.model(), w.state_, false); }},
        {kMenuDifferentialForm, QT_TR_NOOP("微分方程式"), M::Equations, nullptr, "", false,
         [](MainWindow& w) { w.dialogs_.showEquations(&w, w.model(), w.state_, true); }},
        {kMenuZoomIn, QT_TR_NOOP("拡大(&I)"), M::View, nullptr, "Ctrl++", false,
         [](MainWindow& w) { w.view_->zoomIn(); }},
        {kMenuZoomOut, QT_TR_NOOP("縮小(&O)"), M::View, nullptr, "Ctrl+-", false,
         [](MainWindow& w) { w.view_->zoomOut(); }},
        {kMenuFit, QT_TR_NOOP("全体を表示(&F)"), M::View, nullptr, "Ctrl+Shift+F", false,
         [](MainWindow& w) { w.view_->fit(drawingBounds(w.model())); }},
        {kMenuActualSize, QT_TR_NOOP("等倍(&A)"), M::View, nullptr, "Ctrl+0", false,
         [](MainWindow& w) { w.view_->setZoom(1.0, w.view_->viewport()->rect().center()); }},
        {kMenuHelp, QT_TR_NOOP("ヘルプの表示(&C)"), M::Help, nullptr, "", false,
         [](MainWindow& w) { w.dialogs_.showHelp(&w, w.state_); }},
        {kMenuVersion, QT_TR_NOOP("バージョン情報(&A)"), M::Help, nullptr, "", false,
         [](MainWindow& w) { w.showVersion(); }},

        // The toolbar, buttons in their order; the images are drawn for this program (tools/).
        {kToolNew, QT_TR_NOOP("新規作成"), M::None, ":/kirt/toolbar/1100.png", "", false,
         [](MainWindow& w) { w.newModel(); }},
        {kToolOpen, QT_TR_NOOP("ファイルを開く"), M::None, ":/kirt/toolbar/1110.png", "", false,
         [](MainWindow& w) { w.openModel(); }},
        {kToolSave, QT_TR_NOOP("名前をつけて保存"), M::None, ":/kirt/toolbar/1120.png", "", false,
         [](MainWindow& w) { w.saveModelAs(); }},
        {kToolPrint, QT_TR_NOOP("印刷"), M::None, ":/kirt/toolbar/1160.png", "", false,
         [](MainWindow& w) { w.printDrawing(); }},
        // The question mark is shown greyed and does nothing.
        {kToolQuestion, "?", M::None, ":/kirt/toolbar/1170.png", "", false, nullptr},
        {kToolSelect, QT_TR_NOOP("選択と移動"), M::None, ":/kirt/toolbar/1200.png", "", true,
         [](MainWindow& w) { w.chooseTool(kToolSelect); }},
    };
    // One button per element kind, labelled as the kind is on the canvas.
    static const char* const kKindImages[kElementKindCount] = {
        ":/kirt/toolbar/1210.png", ":/kirt/toolbar/1220.png", ":/kirt/toolbar/1230.png",
        ":/kirt/toolbar/1240.png", ":/kirt/toolbar/1250.png", ":/kirt/toolbar/1260.png",
        ":/kirt/toolbar/1270.png", ":/kirt/toolbar/1280.png", ":/kirt/toolbar/1290.png"};
    // One placing tool per element kind, in kind order, sits between the Select button and the
    // Bond button.
    for (int k = 0; k < kElementKindCount; ++k) {
      // The command id comes from the tool, so toolOfCommand on this id gives the same placing
      // tool back and makes the action checkable.
      const int id = toolCommandId(EditTool::place(static_cast<ElementKind>(k)));
      // The kind table's labels are literals, so data() ends with a NUL.
      t.push_back({id, kElementKinds[k].label.data(), M::None, kKindImages[k], "", false,
                   [id](MainWindow& w) { w.chooseTool(id); }});
    }
    // Appended after the kind buttons, which keeps the toolbar order.
    std::vector<Command> rest = {
        {kToolBond, QT_TR_NOOP("ボンド"), M::None, ":/kirt/toolbar/1300.png", "", false,
         [](MainWindow& w) { w.chooseTool(kToolBond); }},
        {kToolTimeStep, QT_TR_NOOP("数値条件"), M::None, ":/kirt/toolbar/1310.png", "", true,
         [](MainWindow& w) {
           // The step is recorded only when the numerical conditions dialog was accepted.
           if (w.dialogs_.numericalConditions(&w, w.model(), w.state_))
             w.document_.recordStep(EditStep::NumericalConditions);
         }},
        {kToolRun, QT_TR_NOOP("実行"), M::None, ":/kirt/toolbar/1320.png", "", false,
         [](MainWindow& w) { w.runDrawnModel(); }},
        {kToolGraph, "Graph", M::None, ":/kirt/toolbar/1330.png", "", false,
         [](MainWindow& w) { w.dialogs_.startResultsViewer(&w, w.state_); }},
        {kToolAutoCausality, QT_TR_NOOP("因果律の自動設定"), M::None, ":/kirt/toolbar/1340.png", "",
         true, [](MainWindow& w) { w.autoCausality(); }},
        {kToolQuickRun, QT_TR_NOOP("クイック実行 (F5)"), M::None, ":/kirt/toolbar/1350.png", "",
         false, [](MainWindow& w) { w.quickRun(); }},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
  }();
  return table;
}

namespace {
// menus_ is filled in this order and indexed by static_cast<int>(c.menu), so the titles must
// follow the order of MenuId's values.
const char* const kMenuTitles[] = {
    QT_TRANSLATE_NOOP("MainWindow", "ファイル(&F)"), QT_TRANSLATE_NOOP("MainWindow", "編集(&E)"),
    QT_TRANSLATE_NOOP("MainWindow", "実行(&R)"),     QT_TRANSLATE_NOOP("MainWindow", "ツール(&T)"),
    QT_TRANSLATE_NOOP("MainWindow", "方程式を表示"), QT_TRANSLATE_NOOP("MainWindow", "表示(&V)"),
    QT_TRANSLATE_NOOP("MainWindow", "ヘルプ(&H)")};
}  // namespace

void MainWindow::createCommands() {
  // The language menu comes after these and is not kept in `menus_`, so retranslate leaves its
  // title alone.
  for (const char* title : kMenuTitles) menus_.push_back(menuBar()->addMenu(tr(title)));
  menuBar()->addMenu(makeLanguageMenu(this));

  QToolBar* bar = addToolBar("KIRT");
  bar->setObjectName("toolbar900");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(25, 17));
  // The toolbar's height is fixed to kToolbarStrip and it cannot be moved or floated.
  bar->setFixedHeight(kToolbarStrip);

  tools_ = new QActionGroup(this);
  // Only one tool action is checked at a time; checking one unchecks the one before.
  tools_->setExclusive(true);
  for (const Command& c : commands()) {
    auto* a =
        c.image ? new QAction(QIcon(c.image), tr(c.label), this) : new QAction(tr(c.label), this);
    a->setData(c.id);
    // An empty shortcut string sets no shortcut.
    if (*c.shortcut) a->setShortcut(QKeySequence(c.shortcut));
    // Only commands that map to an editing tool join the exclusive group.
    if (toolOfCommand(c.id)) {
      a->setCheckable(true);
      tools_->addAction(a);
    }
    // A command with no handler gets a disabled action and no entry in `handlers_`.
    if (c.handler) {
      handlers_.insert(c.id, c.handler);
    } else {
      a->setEnabled(false);
    }
    // Every action goes through runCommand with its id, which ends the interaction and refreshes
    // around the handler.
    connect(a, &QAction::triggered, this, [this, id = c.id] { runCommand(id); });
    actions_.insert(c.id, a);
    // A menu command goes into its menu. Any other command goes onto the toolbar, where
    // `separatorBefore` puts a separator in front of it.
    if (c.menu != MenuId::None) {
      menus_[static_cast<int>(c.menu)]->addAction(a);
    } else {
      if (c.separatorBefore) bar->addSeparator();
      bar->addAction(a);
    }
  }
  // The Select tool starts checked, matching the editor's starting tool.
  actions_[kToolSelect]->setChecked(true);
  // Redo gets a second shortcut; setShortcuts replaces the single one set from the table.
  actions_[kMenuRedo]->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
  showEditState();
}

void MainWindow::retranslate() {
  // Only the menus in `menus_` are renamed, one per title, by the same index.
  for (int m = 0; m < menus_.size(); ++m) menus_[m]->setTitle(tr(kMenuTitles[m]));
  for (const Command& c : commands()) {
    // value() gives null for an id with no action, so such a command is skipped.
    if (QAction* a = actions_.value(c.id)) a->setText(tr(c.label));
  }
  showEditState();  // the undo and redo items name their step
}

void MainWindow::changeEvent(QEvent* event) {
  // Qt sends LanguageChange when a translator is installed or removed; the base class still gets
  // the event.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QMainWindow::changeEvent(event);
}

// ---- commands

// The selection ends and a bond being drawn is abandoned before the command acts, so that
// the command works on the finished drawing (New and Open replace the canvas afterwards).
void MainWindow::runCommand(int id) {
  // Copy and cut act on the selection the other commands end.
  if (id != kMenuCopy && id != kMenuCut) editing_->endInteraction();
  // Ids without a handler, such as the greyed "?", do nothing here, but the canvas is still
  // refreshed.
  if (const auto handler = handlers_.constFind(id); handler != handlers_.constEnd())
    (*handler)(*this);
  editing_->refresh();
}

void MainWindow::chooseTool(int id) {
  // The editor's tool is changed only when the id maps to a tool and that tool is not already
  // chosen.
  if (const std::optional<EditTool> tool = toolOfCommand(id); tool && *tool != editor().tool())
    editor().chooseTool(*tool);
  // The action of the editor's actual tool is checked again. This puts the group back in step when
  // the id was not a tool or the editor kept its tool.
  if (QAction* a = action(toolCommandId(editor().tool()))) a->setChecked(true);
}

// ---- files

// Unsaved work is offered for saving; a saved model gets the plain question.
void MainWindow::newModel() {
  if (!document_.saved()) {
    // A cancel, or a save that fails or is cancelled, leaves the model as it is.
    if (!offerToSave(tr("新規作成"))) return;
  } else if (questions_.ask(this, tr("新規作成しますか？"), tr("新規作成"), QuestionIcon::None,
                            QuestionButtons::OkCancel) != Answer::Ok) {
    return;
  }
  // The settings are read afresh for the current start path before the document is replaced.
  state_.settings = initializeSettings(files_, state_.settings.startPath);
  document_.newModel();
}

// Unsaved work is offered for saving first, from the menu and from the toolbar alike.
void MainWindow::openModel() {
  if (!document_.saved() &&
      questions_.ask(this, tr("ファイルが保存されていません.\nファイルを保存しますか？"),
                     tr("ファイルの保存"), QuestionIcon::None,
                     QuestionButtons::YesNo) == Answer::Yes) {
    // Answering Yes saves under a new name and stops there: no file is opened. Answering No opens
    // directly and the unsaved changes are dropped.
    saveModelAs();
    return;
  }
  loadModelFile();
}

bool MainWindow::loadModelFile() {
  QString path;
  // The dialog starts in the "kie" folder under the start path, for example "/home/u/work/kie".
  const FileRequest request{tr("ファイルを開く"), tr(kModelFilter), kModelExtension,
                            QString::fromStdString(state_.settings.startPath) + "/kie"};
  // A cancelled dialog returns false with nothing shown.
  if (!questions_.openFileName(this, request, &path)) return false;
  std::string err;
  // The open failure's own message is shown, and the current document stays.
  if (!document_.open(localPathOf(path), &err)) {
    questions_.ask(this, QString::fromStdString(err), tr("ファイルを開く"), QuestionIcon::Warning,
                   QuestionButtons::Ok);
    return false;
  }
  return true;
}

bool MainWindow::saveModelAs() {
  QString path;
  const FileRequest request{tr("名前をつけて保存"), tr(kModelFilter), kModelExtension,
                            QString::fromStdString(state_.settings.startPath) + "/kie"};
  if (!questions_.saveFileName(this, request, &path)) return false;
  std::string err;
  // A failed write shows its message under the Save caption and returns false.
  if (!document_.saveAs(localPathOf(path), &err)) {
    questions_.ask(this, QString::fromStdString(err), tr("上書き保存"), QuestionIcon::Warning,
                   QuestionButtons::Ok);
    return false;
  }
  return true;
}

// Without a current file name there is nowhere to write: Save asks for one.
bool MainWindow::saveModel() {
  std::string err;
  // A false result with an empty message means there is no current file name; a non-empty message
  // is a write failure.
  if (document_.save(&err)) return true;
  if (err.empty()) return saveModelAs();
  questions_.ask(this, QString::fromStdString(err), tr("上書き保存"), QuestionIcon::Warning,
                 QuestionButtons::Ok);
  return false;
}

QString MainWindow::currentFile() const {
  // This undoes localPathOf: local file-system bytes back to a QString.
  return QFile::decodeName(QByteArray::fromStdString(document_.currentFile()));
}

void MainWindow::showFileTitle() {
  QString title = kWindowTitle;
  // Only the file name is shown, so "/a/pump.KIE" with unsaved changes gives the window title
  // followed by " [pump.KIE] *".
  if (!document_.currentFile().empty())
    title = QString("%1 [%2]").arg(kWindowTitle, QFileInfo(currentFile()).fileName());
  if (!document_.saved()) title += " *";
  setWindowTitle(title);
}

void MainWindow::showEditState() {
  QAction* undo = action(kMenuUndo);
  QAction* redo = action(kMenuRedo);
  // The actions do not exist yet when a document event comes before createCommands has run.
  if (!undo || !redo) return;
  // EditStep::Place is only a filler: with nothing to undo or redo, a null pointer is passed and
  // the filler is never read.
  const EditStep undoStep = document_.canUndo() ? document_.undoStep() : EditStep::Place;
  const EditStep redoStep = document_.canRedo() ? document_.redoStep() : EditStep::Place;
  undo->setText(undoItemText(document_.canUndo() ? &undoStep : nullptr));
  redo->setText(redoItemText(document_.canRedo() ? &redoStep : nullptr));
  undo->setEnabled(document_.canUndo());
  redo->setEnabled(document_.canRedo());
}

void MainWindow::exitCommand() {
  // A saved model closes without a question.
  if (document_.saved()) {
    destroyWindow();
    return;
  }
  if (questions_.ask(this, tr("ファイルが保存されていません.\n終了しますか？"), tr("終了確認"),
                     QuestionIcon::Question, QuestionButtons::YesNo) == Answer::Yes) {
    // Yes closes and discards the changes.
    destroyWindow();
    return;
  }
  // No opens Save As, and the window stays open whether or not the save succeeds.
  saveModelAs();
}

bool MainWindow::offerToSave(const QString& caption) {
  switch (questions_.ask(this, tr("ファイルが保存されていません.\n変更を保存しますか？"), caption,
                         QuestionIcon::Question, QuestionButtons::SaveDiscardCancel)) {
    case Answer::Save:
      // The save's own result decides, so a failed or cancelled save stops the caller from going
      // on.
      return saveModel();
    case Answer::Discard:
      return true;
    default:
      return false;
  }
}

void MainWindow::destroyWindow() {
  // Set before close() so that closeEvent closes without asking again.
  destroying_ = true;
  close();
}

// The close box: unsaved work is offered for saving, a saved model gets the plain question.
void MainWindow::closeEvent(QCloseEvent* event) {
  // Once `destroying_` is set the window closes without any question.
  const bool close =
      destroying_ || (document_.saved() ? questions_.ask(this, tr("終了しますか？"), tr("終了確認"),
                                                         QuestionIcon::Question,
                                                         QuestionButtons::YesNo) == Answer::Yes
                                        : offerToSave(tr("終了確認")));
  if (close) {
    // Set here too, so a later close event during shutdown does not ask again.
    destroying_ = true;
    event->accept();
    return;
  }
  event->ignore();
}

// ---- checks, picture, printing

void MainWindow::runDrawnModel() {
  std::vector<int> marked;
  // checkJunctions fills `marked` with the failing elements; a clean check goes straight to the
  // output variables dialog.
  if (checkJunctions(model(), &marked)) {
    outputVariables();
    return;
  }
  editing_->showJunctionMarks(marked);
  QStringList reasons;
  // One reason per marked element. The status bar shows them on one line, two spaces apart, and
  // the message box one per line.
  for (int i : marked) reasons << QString::fromStdString(junctionProblem(model(), i));
  statusBar()->showMessage(reasons.join("  "));
  questions_.ask(this, reasons.join("\n"), tr("因果チェック"), QuestionIcon::Warning,
                 QuestionButtons::Ok);
}

// The output list is the model's: a change made in the dialog is an edit, whether or not a
// run followed (a dialog that changed nothing records no step).
void MainWindow::outputVariables() {
  dialogs_.outputVariables(this, model(), state_);
  document_.recordStep(EditStep::Outputs);
}

// Every stroke set at once; a conflict changes nothing and is marked on the canvas. The
// outcome stays listed in the causality panel, whose lines mark their element when chosen.
void MainWindow::autoCausality() {
  // AssignAll computes every stroke at once. It is applied only when there is no conflict, and a
  // step is recorded only when applying changed the model.
  const CausalityResult result = assignCausality(model(), CausalityMode::AssignAll);
  if (!result.hasConflict() && applyCausality(model(), result)) {
    document_.recordStep(EditStep::AutoCausality);
    editing_->redrawAll();
  }
  // The panel is made on first use and kept; later calls only replace its outcome.
  if (!causalityPanel_) {
    causalityPanel_ = new CausalityPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, causalityPanel_);
    connect(causalityPanel_, &CausalityPanel::elementChosen, this, [this](int element) {
      // The panel's outcome may come from an earlier model, so an element past the current count
      // is ignored.
      if (element >= model().elementCount) return;
      editing_->selectElement(element);
      editing_->showJunctionMarks({element});
      editing_->refresh();
    });
  }
  causalityPanel_->setOutcome(model(), result);
  causalityPanel_->show();
  std::vector<int> marks;
  for (const CausalityIssue& issue : result.issues) {
    // Derivative storage and algebraic loops are listed in the panel but not marked on the canvas;
    // every other finding that names an element (index 0 or more) is marked.
    const bool conflict = issue.finding != CausalityFinding::DerivativeStorage &&
                          issue.finding != CausalityFinding::AlgebraicLoop;
    if (conflict && issue.element >= 0) marks.push_back(issue.element);
  }
  editing_->showJunctionMarks(marks);
  // value(0) gives an empty string when the outcome has no lines.
  statusBar()->showMessage(causalityPanel_->lines().value(0));
}

// The quick run asks only for what neither the model nor kirn.ini holds: numerical conditions
// left empty, and a compile command when none is set. Its outcome stays in the results dock;
// an error names its element, which is selected and marked on the canvas.
void MainWindow::quickRun() {
  // The dock and its tuning panel are made on first use.
  ResultsDock* dock = resultsDock();
  dock->show();
  dock->raise();
  // A parameter run waits for its program in an event loop of its own: the quick run starts
  // once that run has ended, not inside it (its end would load the panel under the run).
  if (tuningPanel_ && tuningPanel_->running()) {
    // The flag keeps to one waiting connection however often the quick run is asked for during a
    // parameter run.
    if (!quickRunWaiting_) {
      quickRunWaiting_ = true;
      connect(
          tuningPanel_, &TuningPanel::idle, this,
          [this] {
            quickRunWaiting_ = false;
            // The zero-delay timer starts the quick run on a later pass of the event loop, after
            // the idle signal's handlers have returned.
            QTimer::singleShot(0, this, &MainWindow::quickRun);
          },
          Qt::SingleShotConnection);
    }
    return;
  }
  std::vector<int> marked;
  // A failed check marks the elements and reports in the dock, without a message box.
  if (!checkJunctions(model(), &marked)) {
    editing_->showJunctionMarks(marked);
    QStringList reasons;
    for (int i : marked) reasons << QString::fromStdString(junctionProblem(model(), i));
    dock->showMessage(tr("因果チェック") + ": " + reasons.join("\n"), true);
    return;
  }
  const BondGraphModel& m = model();
  // Any one of the four fields left empty opens the numerical conditions dialog; cancelling it
  // ends the quick run.
  if (m.startTime.str().empty() || m.endTime.str().empty() || m.timeStep.str().empty() ||
      m.outputPoints.str().empty()) {
    if (!dialogs_.numericalConditions(this, model(), state_)) return;
    document_.recordStep(EditStep::NumericalConditions);
  }
  // A lambda, so that the command is worked out again after the compiler dialog may have changed
  // the compiler type or the settings file.
  auto command = [this] {
    return quickRunCompileCommand(files_, state_.settings.iniPath, state_.compilerType,
                                  programOnPath("tcc"));
  };
  if (command().empty()) {
    dialogs_.selectCompiler(this, state_);
    if (command().empty()) {
      dock->showMessage(tr("コンパイラのコマンドが設定されていません．"), true);
      return;
    }
  }
  const std::string file = document_.currentFile();
  // completeBaseName drops only the last suffix, so "/a/pump.KIE" gives "pump" and "a.b.KIE" gives
  // "a.b"; with no file the name is "quick".
  const std::string name =
      file.empty() ? "quick" : QFileInfo(currentFile()).completeBaseName().toStdString();
  // The run returns the index of the element its error names, or a negative value when none is
  // named.
  const int element = dialogs_.quickRun(this, model(), state_, name, *dock);
  // Kept so that a click on the error in the dock can select the element again.
  quickRunError_ = element;
  selectFailedElement();
  // Only the first line of the dock's message goes to the status bar.
  if (element >= 0) statusBar()->showMessage(dock->message().section('\n', 0, 0));
}

void MainWindow::selectFailedElement() {
  const int element = quickRunError_;
  // The model may have changed since the run, so an index outside the current elements selects
  // nothing.
  if (element < 0 || element >= model().elementCount) return;
  // The editor's selection fields are set directly to that element.
  editor().selValid = true;
  editor().selIsElement = true;
  editor().selIndex = element;
  editor().curElement = element;
  editing_->showJunctionMarks({element});
}

ResultsDock* MainWindow::resultsDock() {
  if (!resultsDock_) {
    resultsDock_ = new ResultsDock(this);
    addDockWidget(Qt::BottomDockWidgetArea, resultsDock_);
    // The source is a callback, so each parameter run sees the start path, compiler type and file
    // name of that moment; with no file the name is "quick".
    tuningPanel_ = attachTuningPanel(resultsDock_, document_, [this] {
      const QString file =
          QFileInfo(QString::fromStdString(document_.currentFile())).completeBaseName();
      return TuningSource{QString::fromStdString(state_.settings.startPath), state_.compilerType,
                          file.isEmpty() ? QStringLiteral("quick") : file};
    });
    // After the first run (its curves and the parameters shown) the drawing keeps the larger
    // part of the window; later the user's own split stays.
    connect(
        resultsDock_, &ResultsDock::runFinished, this,
        [this] { resizeDocks({resultsDock_}, {height() * 2 / 5}, Qt::Vertical); },
        Qt::SingleShotConnection);
    // A click on the error selects its element again.
    connect(resultsDock_, &ResultsDock::errorClicked, this, [this] {
      selectFailedElement();
      editing_->refresh();
    });
  }
  return resultsDock_;
}

void MainWindow::checkVariables() {
  std::string message;
  ::checkVariables(model(), &message);
  questions_.ask(this, QString::fromStdString(message), tr("変数チェック"), QuestionIcon::None,
                 QuestionButtons::Ok);
}

// The picture covers the drawing with a margin; the file name's extension chooses the bitmap,
// PDF or SVG (the dialog's filter adds it to a name typed without one).
void MainWindow::savePicture() {
  const QRect area = pictureArea(model());
  // An empty area means nothing is drawn, so no file dialog is shown.
  if (area.isEmpty()) {
    questions_.ask(this, tr("図が描かれていないので, 画像は保存しません."), tr("画像を保存"),
                   QuestionIcon::Information, QuestionButtons::Ok);
    return;
  }
  QString path;
  const FileRequest request{tr("画像を保存"),
                            tr("bmp File (*.bmp);;PDF File (*.pdf);;SVG File (*.svg)"), ".bmp",
                            QString::fromStdString(state_.settings.startPath)};
  if (!questions_.saveFileName(this, request, &path)) return;
  // The title is the file's base name, or the window title for a model never saved.
  const QString title =
      currentFile().isEmpty() ? QString(kWindowTitle) : QFileInfo(currentFile()).completeBaseName();
  std::string bytes;
  // The path's extension chooses the format, with the same picture area for each.
  switch (pictureFormatOf(path)) {
    case PictureFormat::Bmp:
      bytes = pictureBmp(model(), area);
      break;
    case PictureFormat::Pdf:
      bytes = picturePdf(model(), area, title);
      break;
    case PictureFormat::Svg:
      bytes = pictureSvg(model(), area, title);
      break;
  }
  // Empty bytes count as a failure, like a failed write, and both give the same message.
  if (bytes.empty() || !files_.writeFile(localPathOf(path), bytes)) {
    questions_.ask(this, tr("ファイルに書き込めません: ") + path, tr("画像を保存"),
                   QuestionIcon::Warning, QuestionButtons::Ok);
  }
}

void MainWindow::printDrawing() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName("Printing bitmaps");
  printer.setCopyCount(1);
  // A cancelled printer dialog prints nothing.
  if (!questions_.setUpPrinter(this, &printer)) return;
  printCanvas(printer);
}

// Drawn from the model as lines and text, at the size the canvas has on the screen.
void MainWindow::printCanvas(QPrinter& printer) {
  // A printer that makes copies itself gets one painted page. Otherwise each copy is painted, at
  // least one: a copy count of 3 gives 3 pages with a new page between them.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  QPainter painter;
  if (!painter.begin(&printer)) {
    questions_.ask(this, tr("印刷を開始できません."), tr("Error"), QuestionIcon::Warning,
                   QuestionButtons::Ok);
    return;
  }
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0) printer.newPage();
    // Both the printer's and the screen's resolutions are passed, so the drawing keeps its
    // on-screen physical size on paper.
    paintModelAtPhysicalSize(painter, model(), printer.logicalDpiX(), printer.logicalDpiY(),
                             logicalDpiX(), logicalDpiY());
  }
  painter.end();
}

void MainWindow::showVersion() {
  // The version text is a translation source, so it follows the interface language like the menus.
  questions_.ask(this,
                 tr("KIRN version 2.2\n\n"
                    "ボンドグラフによるモデリングとシミュレーションのワークベンチ.\n"
                    "このプログラムを使い, 育ててくださった皆様に感謝します."),
                 tr("バージョン情報"), QuestionIcon::None, QuestionButtons::Ok);
}
