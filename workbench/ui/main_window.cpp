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
#include <QToolBar>

#include "canvas_view.h"
#include "model_checks.h"
#include "picture_export.h"
#include "settings.h"

namespace {

constexpr const char* kModelFilter = "KIE File (*.KIE)";
constexpr const char* kModelExtension = ".KIE";

std::string localPathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

MainWindow::MainWindow(WorkbenchDialogs& dialogs, UserQuestions& questions,
                       const QString& workingFolder, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      questions_(questions),
      document_(files_) {
  // The images live in this static library; its resources are registered by hand.
  Q_INIT_RESOURCE(kirt);
  setWindowTitle(kWindowTitle);
  setWindowIcon(QIcon(":/kirt/icon.png"));
  move(80, 60);
  resize(800, 600);

  createActions();
  createMenus();
  createToolBars();
  view_ = new CanvasView(canvas_, this);
  setCentralWidget(view_);
  editing_ = new CanvasEditing(document_, canvas_, *view_, dialogs_, questions_, state_, this);
  connect(editing_, &CanvasEditing::toolRequested, this, &MainWindow::chooseTool);
  document_.addListener([this](DocumentEvent event) {
    if (event != DocumentEvent::Edited) showFileTitle();
  });
  view_->setFocus();

  state_.settings = initializeSettings(files_, localPathOf(workingFolder));
  model().autoTimeStep = false;
}

MainWindow::~MainWindow() = default;

void MainWindow::createActions() {
  struct Entry {
    int id;
    const char* label;
  };
  static const Entry kMenu[] = {
      {kMenuNew, "新規作成(&N)"},          {kMenuOpen, "ファイルを開く(&O)"},
      {kMenuSaveAs, "名前をつけて保存(&A)"}, {kMenuSave, "上書き保存(&S)"},
      {kMenuSavePicture, "画像を保存(&B)"},  {kMenuExit, "終了(&Q)"},
      {kMenuRunModel, "ボンドグラフの実行"}, {kMenuRunKir, "KIRファイルから実行"},
      {kMenuRunLog, "実行ログ(&L)"},
      {kMenuExperiment, "実験値入力(&E)"},   {kMenuSelectCompiler, "コンパイラの選択(&C)"},
      {kMenuCheckVariables, "変数のチェック(&V)"}, {kMenuIntegralForm, "積分方程式"},
      {kMenuDifferentialForm, "微分方程式"}, {kMenuHelp, "ヘルプの表示(&C)"},
      {kMenuVersion, "バージョン情報(&A)"}, {kMenuZoomIn, "拡大(&I)"},
      {kMenuZoomOut, "縮小(&O)"},           {kMenuFit, "全体を表示(&F)"},
      {kMenuActualSize, "等倍(&A)"},
  };
  for (const Entry& e : kMenu) {
    auto* a = new QAction(QString::fromUtf8(e.label), this);
    a->setData(e.id);
    connect(a, &QAction::triggered, this, [this, id = e.id] { runCommand(id); });
    actions_.insert(e.id, a);
  }

  // Ctrl+plus also without Shift, on keyboards where plus needs it.
  actions_[kMenuZoomIn]->setShortcuts({QKeySequence::ZoomIn, QKeySequence("Ctrl+=")});
  actions_[kMenuZoomOut]->setShortcuts(QKeySequence::ZoomOut);
  actions_[kMenuFit]->setShortcut(QKeySequence("Ctrl+Shift+F"));
  actions_[kMenuActualSize]->setShortcut(QKeySequence("Ctrl+0"));

  // Toolbar buttons in their order; the images are drawn for this program (tools/).
  static const Entry kTools[] = {
      {kToolNew, "新規作成"},     {kToolOpen, "ファイルを開く"}, {kToolSave, "名前をつけて保存"},
      {kToolPrint, "印刷"},        {kToolQuestion, "?"},          {kToolSelect, "選択と移動"},
      {1210, "C"},                 {1220, "I"},                   {1230, "R"},
      {1240, "SE"},                {1250, "SF"},                  {1260, "TF"},
      {1270, "GY"},                {1280, "0"},                   {1290, "1"},
      {kToolBond, "ボンド"},       {kToolTimeStep, "数値条件"},   {kToolRun, "実行"},
      {kToolGraph, "Graph"},
  };
  tools_ = new QActionGroup(this);
  tools_->setExclusive(true);
  for (const Entry& e : kTools) {
    auto* a = new QAction(QIcon(QString(":/kirt/toolbar/%1.png").arg(e.id)),
                          QString::fromUtf8(e.label), this);
    a->setData(e.id);
    if (toolFromMenuId(e.id)) {
      a->setCheckable(true);
      tools_->addAction(a);
    }
    connect(a, &QAction::triggered, this, [this, id = e.id] { runCommand(id); });
    actions_.insert(e.id, a);
  }
  // The question mark is shown greyed and does nothing.
  actions_[kToolQuestion]->setEnabled(false);
  actions_[kToolSelect]->setChecked(true);
}

void MainWindow::createMenus() {
  QMenu* file = menuBar()->addMenu("ファイル(&F)");
  for (int id : {kMenuNew, kMenuOpen, kMenuSaveAs, kMenuSave, kMenuSavePicture, kMenuExit})
    file->addAction(actions_[id]);
  QMenu* run = menuBar()->addMenu("実行(&R)");
  for (int id : {kMenuRunModel, kMenuRunKir, kMenuRunLog}) run->addAction(actions_[id]);
  QMenu* tools = menuBar()->addMenu("ツール(&T)");
  for (int id : {kMenuExperiment, kMenuSelectCompiler, kMenuCheckVariables})
    tools->addAction(actions_[id]);
  QMenu* equations = menuBar()->addMenu("方程式を表示");
  for (int id : {kMenuIntegralForm, kMenuDifferentialForm}) equations->addAction(actions_[id]);
  QMenu* view = menuBar()->addMenu("表示(&V)");
  for (int id : {kMenuZoomIn, kMenuZoomOut, kMenuFit, kMenuActualSize}) view->addAction(actions_[id]);
  QMenu* help = menuBar()->addMenu("ヘルプ(&H)");
  for (int id : {kMenuHelp, kMenuVersion}) help->addAction(actions_[id]);
}

void MainWindow::createToolBars() {
  QToolBar* bar = addToolBar("KIRT");
  bar->setObjectName("toolbar900");
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(25, 17));
  bar->setFixedHeight(kToolbarStrip);
  for (int id : {kToolNew, kToolOpen, kToolSave, kToolPrint, kToolQuestion}) bar->addAction(actions_[id]);
  bar->addSeparator();
  for (int id = kToolSelect; id <= kToolBond; id += 10) bar->addAction(actions_[id]);
  bar->addSeparator();
  for (int id : {kToolTimeStep, kToolRun, kToolGraph}) bar->addAction(actions_[id]);
}

// ---- commands

// The selection ends and a bond being drawn is abandoned before the command acts, so that
// the command works on the finished drawing (New and Open replace the canvas afterwards).
void MainWindow::runCommand(int id) {
  editing_->endInteraction();
  commandAction(id);
  editing_->refresh();
}

void MainWindow::commandAction(int id) {
  switch (id) {
    case kMenuNew:
    case kToolNew: newModel(); return;
    case kMenuOpen:
    case kToolOpen: openModel(); return;
    case kMenuSaveAs: saveModelAs(); return;
    case kMenuSave: saveModel(); return;
    case kToolSave: saveModelAs(); return;
    case kMenuSavePicture: savePicture(); return;
    case kMenuExit: exitCommand(); return;
    case kMenuRunModel:
    case kToolRun: runDrawnModel(); return;
    case kMenuRunKir: dialogs_.runFromKirFile(this, model(), state_); return;
    case kMenuRunLog: dialogs_.showRunLog(this); return;
    case kMenuExperiment:
      if (dialogs_.experimentalData(this, model(), state_)) document_.changed();
      return;
    case kMenuSelectCompiler: dialogs_.selectCompiler(this, state_); return;
    case kMenuCheckVariables: checkVariables(); return;
    case kMenuIntegralForm: dialogs_.showEquations(this, model(), state_, false); return;
    case kMenuDifferentialForm: dialogs_.showEquations(this, model(), state_, true); return;
    case kMenuHelp: dialogs_.showHelp(this, state_); return;
    case kMenuVersion: showVersion(); return;
    case kToolPrint: printDrawing(); return;
    case kToolTimeStep:
      if (dialogs_.numericalConditions(this, model(), state_)) document_.changed();
      return;
    case kToolGraph: dialogs_.startResultsViewer(this, state_); return;
    case kMenuZoomIn: view_->zoomIn(); return;
    case kMenuZoomOut: view_->zoomOut(); return;
    case kMenuFit: view_->fit(drawingBounds(model())); return;
    case kMenuActualSize: view_->setZoom(1.0, view_->viewport()->rect().center()); return;
    default:
      if (toolFromMenuId(id)) chooseTool(id);
      return;
  }
}

void MainWindow::chooseTool(int id) {
  if (const std::optional<EditTool> tool = toolFromMenuId(id); tool && *tool != editor().tool())
    editor().chooseTool(*tool);
  if (QAction* a = action(toolMenuId(editor().tool()))) a->setChecked(true);
}

// ---- files

void MainWindow::newModel() {
  if (questions_.ask(this, "新規作成しますか？", "新規作成", QuestionIcon::None,
                     QuestionButtons::OkCancel) != Answer::Ok)
    return;
  state_.settings = initializeSettings(files_, state_.settings.startPath);
  document_.newModel();
}

// Unsaved work is offered for saving first, from the menu and from the toolbar alike.
void MainWindow::openModel() {
  if (!document_.saved() &&
      questions_.ask(this, "ファイルが保存されていません.\nファイルを保存しますか？",
                     "ファイルの保存", QuestionIcon::None, QuestionButtons::YesNo) == Answer::Yes) {
    saveModelAs();
    return;
  }
  loadModelFile();
}

bool MainWindow::loadModelFile() {
  QString path;
  const FileRequest request{"ファイルを開く", kModelFilter, kModelExtension,
                            QString::fromStdString(state_.settings.startPath) + "/kie"};
  if (!questions_.openFileName(this, request, &path)) return false;
  std::string err;
  if (!document_.open(localPathOf(path), &err)) {
    questions_.ask(this, QString::fromStdString(err), "ファイルを開く", QuestionIcon::Warning,
                   QuestionButtons::Ok);
    return false;
  }
  return true;
}

bool MainWindow::saveModelAs() {
  QString path;
  const FileRequest request{"名前をつけて保存", kModelFilter, kModelExtension,
                            QString::fromStdString(state_.settings.startPath) + "/kie"};
  if (!questions_.saveFileName(this, request, &path)) return false;
  std::string err;
  if (!document_.saveAs(localPathOf(path), &err)) {
    questions_.ask(this, QString::fromStdString(err), "上書き保存", QuestionIcon::Warning,
                   QuestionButtons::Ok);
    return false;
  }
  return true;
}

// Without a current file name there is nowhere to write: Save asks for one.
bool MainWindow::saveModel() {
  std::string err;
  if (document_.save(&err)) return true;
  if (err.empty()) return saveModelAs();
  questions_.ask(this, QString::fromStdString(err), "上書き保存", QuestionIcon::Warning,
                 QuestionButtons::Ok);
  return false;
}

QString MainWindow::currentFile() const {
  return QFile::decodeName(QByteArray::fromStdString(document_.currentFile()));
}

void MainWindow::showFileTitle() {
  if (document_.currentFile().empty()) {
    setWindowTitle(kWindowTitle);
  } else {
    setWindowTitle(QString("%1 [%2]").arg(kWindowTitle, QFileInfo(currentFile()).fileName()));
  }
}

void MainWindow::exitCommand() {
  if (document_.saved()) {
    destroyWindow();
    return;
  }
  if (questions_.ask(this, "ファイルが保存されていません.\n終了しますか？", "終了確認",
                     QuestionIcon::Question, QuestionButtons::YesNo) == Answer::Yes) {
    destroyWindow();
    return;
  }
  saveModelAs();
}

void MainWindow::destroyWindow() {
  destroying_ = true;
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (destroying_ || questions_.ask(this, "終了しますか？", "終了確認", QuestionIcon::Question,
                                    QuestionButtons::YesNo) == Answer::Yes) {
    destroying_ = true;
    event->accept();
    return;
  }
  event->ignore();
}

// ---- checks, picture, printing

void MainWindow::runDrawnModel() {
  std::vector<int> marked;
  if (checkJunctions(model(), &marked)) {
    outputVariables();
    return;
  }
  editing_->showJunctionMarks(marked);
}

// The output list is the model's: a change made in the dialog is an edit, whether or not a
// run followed.
void MainWindow::outputVariables() {
  const BondGraphModel& m = model();
  auto outputs = [&m] {
    std::vector<std::string> list;
    for (int k = 0; k < m.outCount; ++k) list.push_back(m.outName[k].str() + ' ' + m.outBond[k].str());
    return list;
  };
  const std::vector<std::string> before = outputs();
  dialogs_.outputVariables(this, model(), state_);
  if (outputs() != before) document_.changed();
}

void MainWindow::checkVariables() {
  std::string message;
  ::checkVariables(model(), &message);
  questions_.ask(this, QString::fromStdString(message), "変数チェック", QuestionIcon::None,
                 QuestionButtons::Ok);
}

void MainWindow::savePicture() {
  const std::string bytes = pictureBmp(canvas_.image());
  QString path;
  const FileRequest request{"画像を保存", "bmp File (*.bmp)", ".bmp",
                            QString::fromStdString(state_.settings.startPath)};
  if (!questions_.saveFileName(this, request, &path)) return;
  if (!files_.writeFile(localPathOf(path), bytes)) {
    questions_.ask(this, "ファイルに書き込めません: " + path, "画像を保存", QuestionIcon::Warning,
                   QuestionButtons::Ok);
  }
}

void MainWindow::printDrawing() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName("Printing bitmaps");
  printer.setCopyCount(1);
  if (!questions_.setUpPrinter(this, &printer)) return;
  printCanvas(printer);
}

void MainWindow::printCanvas(QPrinter& printer) {
  const QImage picture = canvas_.image().copy();
  const double sx = double(printer.logicalDpiX()) / logicalDpiX();
  const double sy = double(printer.logicalDpiY()) / logicalDpiY();
  const QRect target(0, 0, int(kCanvasWidth * sx), int(kCanvasHeight * sy));
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  QPainter painter;
  if (!painter.begin(&printer)) {
    questions_.ask(this, "印刷を開始できません.", "Error", QuestionIcon::Warning,
                   QuestionButtons::Ok);
    return;
  }
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0) printer.newPage();
    painter.drawImage(target, picture);
  }
  painter.end();
}

void MainWindow::showVersion() {
  questions_.ask(this,
                 "KIRN version 2.2\n\n"
                 "ボンドグラフによるモデリングとシミュレーションのワークベンチ.\n"
                 "このプログラムを使い, 育ててくださった皆様に感謝します.",
                 "バージョン情報", QuestionIcon::None, QuestionButtons::Ok);
}
