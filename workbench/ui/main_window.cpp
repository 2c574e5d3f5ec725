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
#include "kie_file.h"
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
      model_(std::make_unique<BondGraphModel>()),
      causality_(dialogs, this),
      editor_(*model_, causality_) {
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
  connect(view_, &CanvasView::leftPressed, this, &MainWindow::leftPressed);
  connect(view_, &CanvasView::rightPressed, this, &MainWindow::rightPressed);
  connect(view_, &CanvasView::mouseMoved, this, &MainWindow::mouseMoved);
  connect(view_, &CanvasView::leftReleased, this, &MainWindow::leftReleased);
  connect(view_, &CanvasView::leftDoubleClicked, this, &MainWindow::leftDoubleClicked);
  connect(view_, &CanvasView::keyPressed, this, &MainWindow::keyPressed);
  view_->setFocus();

  state_.settings = initializeSettings(files_, localPathOf(workingFolder));
  editor_.saved = true;
  model_->autoTimeStep = false;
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
      {kMenuVersion, "バージョン情報(&A)"},
  };
  for (const Entry& e : kMenu) {
    auto* a = new QAction(QString::fromUtf8(e.label), this);
    a->setData(e.id);
    connect(a, &QAction::triggered, this, [this, id = e.id] { runCommand(id); });
    actions_.insert(e.id, a);
  }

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

// ---- mouse and keys

void MainWindow::leftPressed(QPoint pt) {
  view_->setJunctionMarks({});
  const Point p{pt.x(), pt.y()};
  if (editor_.tool().mode == ToolMode::Select) {
    selectToolDown(p);
  } else if (editor_.tool().mode == ToolMode::Bond) {
    bondToolDown(p);
  } else {
    placeToolDown(p);
  }
  refreshMarks();
  repaintView();
}

void MainWindow::selectToolDown(Point p) {
  clearSelection();
  redrawBondsOfCurrent();
  if (editor_.moving) return;
  const EditEvent event = editor_.buttonDown(p);
  if (event == EditEvent::ElementSelected) {
    const int i = editor_.selIndex;
    CanvasPainter(canvas_.image()).outlineElement(model_->elements[i]);
    Canvas::pictureWithoutElement(canvas_.savedCopy(), *model_, i, editor_.curElement);
  } else if (event == EditEvent::BondSelected) {
    const int j = editor_.selIndex;
    CanvasPainter(canvas_.image()).outlineBond(model_->bonds[j]);
    Canvas::pictureWithoutBond(canvas_.savedCopy(), *model_, j);
  }
}

void MainWindow::placeToolDown(Point p) {
  const EditEvent event = editor_.buttonDown(p);
  if (event == EditEvent::ElementPlaced) {
    CanvasPainter(canvas_.image()).drawElement(*model_, model_->elementCount - 1);
  } else if (event == EditEvent::CapacityRefused) {
    showCapacityMessage();
  }
}

void MainWindow::bondToolDown(Point p) {
  const bool wasConnecting = editor_.connecting;
  // The boxes of the two ends before the click, to see which one the line-up moved.
  const int tail = editor_.curElement;
  const int head = model_->hitElement(p);
  const QRect tailBox = wasConnecting ? boxRect(model_->elements[tail]) : QRect();
  const QRect headBox = head >= 0 ? boxRect(model_->elements[head]) : QRect();

  const EditEvent event = editor_.buttonDown(p);
  switch (event) {
    case EditEvent::BondStarted:
      canvas_.keepCopy();
      rubberEnd_ = QPoint(p.x, p.y);
      return;
    case EditEvent::BondMade: {
      canvas_.restoreAll();
      int lined = -1;
      if (boxRect(model_->elements[head]) != headBox) lined = head;
      if (boxRect(model_->elements[tail]) != tailBox) lined = tail;
      if (lined >= 0) {
        Canvas::pictureWithoutElement(canvas_.image(), *model_, lined, head);
        CanvasPainter(canvas_.image()).drawElement(*model_, lined);
      }
      CanvasPainter(canvas_.image()).drawBondsOf(*model_, head);
      return;
    }
    case EditEvent::CapacityRefused:
      canvas_.restoreAll();
      showCapacityMessage();
      return;
    default:
      // Abandoned or refused: the rubber band goes.
      if (wasConnecting) canvas_.restoreAll();
      return;
  }
}

void MainWindow::mouseMoved(QPoint pt) {
  const Point p{pt.x(), pt.y()};
  if (editor_.moving) {
    moveStep(p);
  } else if (editor_.connecting) {
    rubberBand(p);
  }
}

// The rectangle restored from the saved copy covers the old pointer neighbourhood, the
// element's old box and the boxes of its partners, widened so that the old outline, the
// port anchors of the dotted previews and the label's glyphs all lie inside.
void MainWindow::moveStep(Point p) {
  const Element& e = model_->elements[editor_.curElement];
  constexpr int kMargin = 10;
  QRect dirty(QPoint(editor_.dragX - 50, editor_.dragY - 30), QPoint(editor_.dragX + 50, editor_.dragY + 30));
  dirty |= QRect(editor_.dragX - editor_.grabDX, editor_.dragY - editor_.grabDY, e.width, e.height)
               .adjusted(-kMargin, -kMargin, kMargin, kMargin);
  for (int q = 0; q < kPortCount; ++q) {
    if (e.portUsed[q])
      dirty |= boxRect(model_->elements[e.portPeer[q]]).adjusted(-kMargin, -kMargin, kMargin, kMargin);
  }
  const int oldLeft = e.left;
  const int oldTop = e.top;
  editor_.mouseMove(p);
  if (e.left != oldLeft || e.top != oldTop) editor_.saved = false;
  canvas_.restore(dirty);

  CanvasPainter painter(canvas_.image());
  painter.drawElement(*model_, editor_.curElement);
  for (int q = 0; q < kPortCount; ++q) {
    if (!e.portUsed[q]) continue;
    const Bond& b = model_->bonds[e.portBond[q]];
    const Point from = model_->portAnchor(editor_.curElement, q);
    const Point to = e.portIsHead[q] ? model_->portAnchor(b.tail, b.tailPort)
                                          : model_->portAnchor(b.head, b.headPort);
    painter.dottedLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
  }
  refreshMarks();
  repaintView();
}

void MainWindow::rubberBand(Point p) {
  const QPoint press(editor_.dragX, editor_.dragY);
  canvas_.restore(QRect(press, rubberEnd_).normalized().adjusted(-2, -2, 2, 2));
  rubberEnd_ = QPoint(p.x, p.y);
  CanvasPainter(canvas_.image()).dottedLine(press, rubberEnd_);
  repaintView();
}

void MainWindow::leftReleased(QPoint pt) {
  if (editor_.buttonUp({pt.x(), pt.y()}) != EditEvent::MoveEnded) return;
  CanvasPainter(canvas_.image()).drawBondsOf(*model_, editor_.curElement);
  refreshMarks();
  repaintView();
}

// A double click opens the dialog of the element or bond under it, whatever the tool: its first
// click has acted (selected, placed, or started a bond), the second ends that and opens.
void MainWindow::leftDoubleClicked(QPoint pt) {
  const Point p{pt.x(), pt.y()};
  commonTail();
  if (const int i = model_->hitElement(p); i >= 0) {
    if (kindInfo(model_->elements[i].kind).numbered) editElement(i);
  } else if (const int j = model_->hitBond(p); j >= 0) {
    editStroke(j);
  }
  refreshMarks();
  repaintView();
}

void MainWindow::rightPressed(QPoint p) {
  view_->setJunctionMarks({});
  if (editor_.selValid && editor_.selIsElement) {
    const int i = editor_.selIndex;
    if (!kindInfo(model_->elements[i].kind).numbered) return;
    editElement(i);
  } else if (editor_.selValid) {
    bondMenu(editor_.selIndex, p);
  } else if (!editor_.connecting) {
    chooseTool(editor_.tool().mode == ToolMode::Select ? kToolBond : kToolSelect);
  }
  refreshMarks();
  repaintView();
}

void MainWindow::editElement(int i) {
  if (dialogs_.editElement(this, *model_, i, state_)) editor_.saved = false;
  model_->elements[i].fbWarn = false;
  clearSelection();
  CanvasPainter(canvas_.image()).drawBondsOf(*model_, i);
}

void MainWindow::editStroke(int j) {
  Bond& b = model_->bonds[j];
  editor_.strokeBond = j;
  editor_.strokeHead = b.head;
  editor_.strokeTail = b.tail;
  bool strokeAtHead = b.strokeAtHead;
  const bool changed =
      dialogs_.chooseStroke(this, *model_, b.tail, b.head, b.strokeAtHead, &strokeAtHead) &&
      strokeAtHead != b.strokeAtHead;
  clearSelection();
  if (!changed) return;
  b.strokeAtHead = strokeAtHead;
  editor_.saved = false;
  // The old stroke goes with the picture it was drawn in.
  Canvas::redrawAll(canvas_.image(), *model_);
  canvas_.keepCopy();
}

void MainWindow::editInitialValue(int j) {
  if (model_->prepareInitialValue(j) && dialogs_.editInitialValue(this, *model_, j, state_))
    editor_.saved = false;
  clearSelection();
}

void MainWindow::bondMenu(int j, QPoint at) {
  const QStringList items = {"因果律の変更...", "初期値の入力..."};
  const QPoint screen = view_->viewport()->mapToGlobal(view_->viewPoint(at));
  switch (questions_.chooseMenuItem(this, items, {true, model_->carriesState(j)}, screen)) {
    case 0: editStroke(j); return;
    case 1: editInitialValue(j); return;
    default: clearSelection(); return;
  }
}

void MainWindow::keyPressed(int key) {
  if (key == Qt::Key_Alt || key == Qt::Key_AltGr) return;
  view_->setJunctionMarks({});
  if (key == Qt::Key_Delete && editor_.selValid) {
    canvas_.restoreAll();
    editor_.deleteSelection();
    Canvas::redrawAll(canvas_.image(), *model_);
    canvas_.keepCopy();
  }
  if (!(editor_.selValid && editor_.selIsElement)) {
    if (editor_.selValid && model_->prepareInitialValue(editor_.selIndex))
      dialogs_.editInitialValue(this, *model_, editor_.selIndex, state_);
    clearSelection();
    editor_.saved = false;
  }
  refreshMarks();
  repaintView();
}

// ---- commands

void MainWindow::runCommand(int id) {
  commonTail();
  commandAction(id);
  refreshMarks();
  repaintView();
}

// The selection ends and a bond being drawn is abandoned before the command acts, so that
// the command works on the finished drawing (New and Open replace the canvas afterwards).
void MainWindow::commonTail() {
  view_->setJunctionMarks({});
  const bool wasConnecting = editor_.connecting;
  clearSelection();
  editor_.command();
  if (wasConnecting) canvas_.restoreAll();
  redrawBondsOfCurrent();
}

void MainWindow::commandAction(int id) {
  switch (id) {
    case kMenuNew:
    case kToolNew: newModel(); return;
    case kMenuOpen:
    case kToolOpen: openModel(); return;
    case kMenuSaveAs:
      if (saveModelAs()) editor_.saved = true;
      return;
    case kMenuSave:
      if (saveModel()) editor_.saved = true;
      return;
    case kToolSave: saveModelAs(); return;
    case kMenuSavePicture: savePicture(); return;
    case kMenuExit: exitCommand(); return;
    case kMenuRunModel:
    case kToolRun: runDrawnModel(); return;
    case kMenuRunKir: dialogs_.runFromKirFile(this, *model_, state_); return;
    case kMenuRunLog: dialogs_.showRunLog(this); return;
    case kMenuExperiment: dialogs_.experimentalData(this, *model_, state_); return;
    case kMenuSelectCompiler: dialogs_.selectCompiler(this, state_); return;
    case kMenuCheckVariables: checkVariables(); return;
    case kMenuIntegralForm: dialogs_.showEquations(this, *model_, state_, false); return;
    case kMenuDifferentialForm: dialogs_.showEquations(this, *model_, state_, true); return;
    case kMenuHelp: dialogs_.showHelp(this, state_); return;
    case kMenuVersion: showVersion(); return;
    case kToolPrint: printDrawing(); return;
    case kToolTimeStep: dialogs_.numericalConditions(this, *model_, state_); return;
    case kToolGraph: dialogs_.startResultsViewer(this, state_); return;
    default:
      if (toolFromMenuId(id)) chooseTool(id);
      return;
  }
}

void MainWindow::chooseTool(int id) {
  if (const std::optional<EditTool> tool = toolFromMenuId(id); tool && *tool != editor_.tool())
    editor_.chooseTool(*tool);
  if (QAction* a = action(toolMenuId(editor_.tool()))) a->setChecked(true);
}

void MainWindow::clearSelection() {
  if (!editor_.selValid) return;
  const bool wasElement = editor_.selIsElement;
  const int index = editor_.selIndex;
  editor_.clearSelection();
  canvas_.restoreAll();
  CanvasPainter painter(canvas_.image());
  if (wasElement) {
    painter.drawElement(*model_, index);
  } else {
    painter.drawBond(*model_, index);
  }
}

void MainWindow::redrawBondsOfCurrent() {
  CanvasPainter(canvas_.image()).drawBondsOf(*model_, editor_.curElement);
}

void MainWindow::refreshMarks() {
  std::vector<QPoint> centres;
  for (int i = 0; i < model_->elementCount; ++i) {
    if (model_->elements[i].fbWarn) centres.push_back(boxCentre(model_->elements[i]));
  }
  view_->setWarningMarks(std::move(centres));
}

void MainWindow::repaintView() { view_->viewport()->update(); }

void MainWindow::showCapacityMessage() {
  questions_.ask(this, QString::fromStdString(editor_.message()), kWindowTitle,
                 QuestionIcon::Warning, QuestionButtons::Ok);
}

// ---- files

void MainWindow::newModel() {
  if (questions_.ask(this, "新規作成しますか？", "新規作成", QuestionIcon::None,
                     QuestionButtons::OkCancel) != Answer::Ok)
    return;
  state_.settings = initializeSettings(files_, state_.settings.startPath);
  editor_.resetModel();
  // A later Save must not write the new drawing over the file of the old one.
  currentFile_.clear();
  setWindowTitle(kWindowTitle);
  canvas_.whitenAll();
}

// Unsaved work is offered for saving first, from the menu and from the toolbar alike.
void MainWindow::openModel() {
  if (!editor_.saved &&
      questions_.ask(this, "ファイルが保存されていません.\nファイルを保存しますか？",
                     "ファイルの保存", QuestionIcon::None, QuestionButtons::YesNo) == Answer::Yes) {
    if (saveModelAs()) editor_.saved = true;
    return;
  }
  if (loadModelFile()) {
    editor_.saved = true;
    model_->autoTimeStep = false;
  }
}

bool MainWindow::loadModelFile() {
  const QString previous = currentFile_;
  currentFile_.clear();
  QString path;
  const FileRequest request{"ファイルを開く", kModelFilter, kModelExtension,
                            QString::fromStdString(state_.settings.startPath) + "/kie"};
  if (!questions_.openFileName(this, request, &path)) return false;
  std::string err;
  if (!loadKieFile(files_, localPathOf(path), model_.get(), &err)) {
    currentFile_ = previous;
    questions_.ask(this, QString::fromStdString(err), "ファイルを開く", QuestionIcon::Warning,
                   QuestionButtons::Ok);
    return false;
  }
  currentFile_ = path;
  setFileTitle(path);
  editor_.moving = false;
  editor_.curElement = 0;
  editor_.prevElement = 0;
  canvas_.whitenAll();
  Canvas::redrawAll(canvas_.image(), *model_);
  canvas_.keepCopy();
  return true;
}

bool MainWindow::saveModelAs() {
  currentFile_.clear();
  QString path;
  const FileRequest request{"名前をつけて保存", kModelFilter, kModelExtension,
                            QString::fromStdString(state_.settings.startPath) + "/kie"};
  if (!questions_.saveFileName(this, request, &path)) return false;
  currentFile_ = path;
  if (!saveModel()) return false;
  setFileTitle(path);
  return true;
}

// Without a current file name there is nowhere to write: Save asks for one.
bool MainWindow::saveModel() {
  if (currentFile_.isEmpty()) return saveModelAs();
  std::string err;
  if (!saveKieFile(*model_, files_, localPathOf(currentFile_), &err)) {
    questions_.ask(this, QString::fromStdString(err), "上書き保存", QuestionIcon::Warning,
                   QuestionButtons::Ok);
    return false;
  }
  return true;
}

void MainWindow::setFileTitle(const QString& path) {
  setWindowTitle(QString("%1 [%2]").arg(kWindowTitle, QFileInfo(path).fileName()));
}

void MainWindow::exitCommand() {
  if (editor_.saved) {
    destroyWindow();
    return;
  }
  if (questions_.ask(this, "ファイルが保存されていません.\n終了しますか？", "終了確認",
                     QuestionIcon::Question, QuestionButtons::YesNo) == Answer::Yes) {
    destroyWindow();
    return;
  }
  if (saveModelAs()) editor_.saved = true;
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
  if (checkJunctions(*model_, &marked)) {
    dialogs_.outputVariables(this, *model_, state_);
    return;
  }
  std::vector<QPoint> centres;
  for (int i : marked) centres.push_back(boxCentre(model_->elements[i]));
  view_->setJunctionMarks(std::move(centres));
}

void MainWindow::checkVariables() {
  std::string message;
  ::checkVariables(*model_, &message);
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
