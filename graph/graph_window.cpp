// The results viewer's main window.
#include "graph_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QToolBar>

#include "display_text.h"
#include "element_names.h"
#include "graph_texts.h"
#include "language_choice.h"
#include "file_access.h"
#include "settings.h"
#include "plot_view.h"
#include "results_folder.h"

namespace {

// Paths and texts cross to the core as bytes in the local file name encoding; fromLocal turns such
// bytes back into a QString.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString fromLocal(const std::string& text) {
  return QFile::decodeName(QByteArray::fromStdString(text));
}
/// A text of the core's table, translated, with its fields (file names, labels) put in.
QString shown(const GraphText& text) {
  // The source text is translated first and filled only after, so file names and labels in the
  // fields are never looked up as texts themselves; filledText works on std::string, hence the
  // trip through the local encoding and back.
  return fromLocal(filledText(localPath(QCoreApplication::translate(kGraphTextContext, text.text)),
                              text.fields));
}

/// A small square of the output's colour for its entry in the list.
QIcon colourIcon(const QColor& colour) {
  // The 12 by 12 pixel square is filled with the colour alone and used as the list item's icon.
  QPixmap square(12, 12);
  square.fill(colour);
  return QIcon(square);
}

}  // namespace

// A null `prompts` falls back to dialog prompts bound to this window; any other Prompts answers
// file choices and errors in their place.
GraphWindow::GraphWindow(std::unique_ptr<Prompts> prompts, QWidget* parent)
    : QMainWindow(parent),
      prompts_(prompts ? std::move(prompts) : std::make_unique<GraphDialogPrompts>(this)),
      view_(new PlotView(&plot_, this)),
      runs_(new QListWidget),
      outputs_(new QListWidget),
      readout_(new QLabel),
      folder_(QDir::currentPath()),
      workingFolder_(QDir::currentPath()),
      watcher_(new QFileSystemWatcher(this)),
      reloadTimer_(new QTimer(this)) {
  // A run's results are rewritten as a whole: wait until the writing has settled.
  reloadTimer_->setSingleShot(true);
  // Every watcher signal restarts this single-shot timer, so a burst of changes to the files or
  // their folders leads to one reloadChanged, 300 ms after the last signal.
  reloadTimer_->setInterval(300);
  connect(reloadTimer_, &QTimer::timeout, this, &GraphWindow::reloadChanged);
  connect(watcher_, &QFileSystemWatcher::fileChanged, reloadTimer_, qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::directoryChanged, reloadTimer_,
          qOverload<>(&QTimer::start));
  setCentralWidget(view_);
  // Actions come first because the menus and the toolbar add them; setTexts runs after all of
  // them, since it writes the text of every action, menu, toolbar and dock made here.
  createActions();
  createMenus();
  createToolBars();
  createLists();
  statusBar()->addWidget(readout_, 1);
  setTexts();
  // A readout replaces whatever message the status bar shows, such as the usage hint set in
  // setTexts.
  connect(view_, &PlotView::readoutChanged, this, [this](const QString& text) {
    statusBar()->clearMessage();
    readout_->setText(text);
  });
  resize(1000, 640);
  // Even with no run, plotChanged fills the empty lists, disables the actions that need a run and
  // sets the title.
  plotChanged();
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::createActions() {
  openAction_ = new QAction(this);
  openAction_->setShortcut(QKeySequence::Open);
  connect(openAction_, &QAction::triggered, this, &GraphWindow::open);

  addRunAction_ = new QAction(this);
  connect(addRunAction_, &QAction::triggered, this, &GraphWindow::addRun);

  closeRunAction_ = new QAction(this);
  closeRunAction_->setShortcut(QKeySequence::Close);
  connect(closeRunAction_, &QAction::triggered, this, &GraphWindow::closeRun);

  pngAction_ = new QAction(this);
  connect(pngAction_, &QAction::triggered, this, &GraphWindow::choosePng);
  svgAction_ = new QAction(this);
  connect(svgAction_, &QAction::triggered, this, &GraphWindow::chooseSvg);
  copyAction_ = new QAction(this);
  copyAction_->setShortcut(QKeySequence::Copy);
  connect(copyAction_, &QAction::triggered, this, &GraphWindow::copyToClipboard);
  csvAction_ = new QAction(this);
  connect(csvAction_, &QAction::triggered, this, &GraphWindow::chooseCsv);

  quitAction_ = new QAction(this);
  quitAction_->setShortcut(QKeySequence::Quit);
  // Quit closes the window rather than the application directly.
  connect(quitAction_, &QAction::triggered, this, &QWidget::close);

  resetAction_ = new QAction(this);
  resetAction_->setShortcut(Qt::Key_Home);
  connect(resetAction_, &QAction::triggered, this, &GraphWindow::resetView);
  secondAxisAction_ = new QAction(this);
  secondAxisAction_->setCheckable(true);
  // The action starts in the plot's own state; toggling it changes the plot and rebuilds the view.
  secondAxisAction_->setChecked(plot_.secondAxisAllowed());
  connect(secondAxisAction_, &QAction::toggled, this, [this](bool on) {
    plot_.setSecondAxisAllowed(on);
    view_->rebuild();
  });
}

void GraphWindow::createMenus() {
  // Menus and the toolbar are made with empty titles; setTexts names them, both at start and on
  // each language change.
  QMenu* file = fileMenu_ = menuBar()->addMenu(QString());
  file->addAction(openAction_);
  file->addAction(addRunAction_);
  file->addAction(closeRunAction_);
  file->addSeparator();
  file->addAction(pngAction_);
  file->addAction(svgAction_);
  file->addAction(copyAction_);
  file->addAction(csvAction_);
  file->addSeparator();
  file->addAction(quitAction_);
  QMenu* view = viewMenu_ = menuBar()->addMenu(QString());
  view->addAction(resetAction_);
  view->addAction(secondAxisAction_);
  menuBar()->addMenu(makeLanguageMenu(this));
}

void GraphWindow::createToolBars() {
  QToolBar* bar = toolBar_ = addToolBar(QString());
  bar->setObjectName(QStringLiteral("plotToolBar"));
  bar->addAction(openAction_);
  bar->addAction(addRunAction_);
  bar->addAction(resetAction_);
  bar->addAction(copyAction_);
}

void GraphWindow::createLists() {
  // Both lists report to the same itemChanged, which tells them apart by the item's list; the
  // docks can move and float but offer no close button.
  auto dock = [this](const QString& name, QListWidget* list) {
    auto* d = new QDockWidget(this);
    d->setObjectName(name);
    d->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    d->setWidget(list);
    addDockWidget(Qt::RightDockWidgetArea, d);
    connect(list, &QListWidget::itemChanged, this, &GraphWindow::itemChanged);
    return d;
  };
  outputsDock_ = dock(QStringLiteral("Outputs"), outputs_);
  runsDock_ = dock(QStringLiteral("Runs"), runs_);
  // Closing a run needs a current row in the Runs list.
  connect(runs_, &QListWidget::currentRowChanged, this,
          [this](int row) { closeRunAction_->setEnabled(row >= 0); });
}

void GraphWindow::setTexts() {
  openAction_->setText(tr("&Open..."));
  addRunAction_->setText(tr("&Add Run..."));
  closeRunAction_->setText(tr("&Close Run"));
  pngAction_->setText(tr("Save as &PNG..."));
  svgAction_->setText(tr("Save as &SVG..."));
  copyAction_->setText(tr("&Copy Plot"));
  csvAction_->setText(tr("&Export Visible Data..."));
  quitAction_->setText(tr("&Quit"));
  resetAction_->setText(tr("&Reset View"));
  secondAxisAction_->setText(tr("&Second Axis for Small Outputs"));
  fileMenu_->setTitle(tr("&File"));
  viewMenu_->setTitle(tr("&View"));
  toolBar_->setWindowTitle(tr("Plot"));
  outputsDock_->setWindowTitle(tr("Outputs"));
  runsDock_->setWindowTitle(tr("Runs"));
  // This hint stays until the next readout clears it.
  statusBar()->showMessage(
      tr("Drag to zoom; right-drag or Shift-drag to pan; wheel zooms; "
         "double-click fits everything."));
  showTitle();
}

void GraphWindow::changeEvent(QEvent* event) {
  // A language change resets every text set in setTexts and rebuilds the view; the event is still
  // passed on to QMainWindow.
  if (event->type() == QEvent::LanguageChange) {
    setTexts();
    view_->rebuild();
  }
  QMainWindow::changeEvent(event);
}

// Reads every path first and changes the plot only afterwards; with kReplacing the plot is cleared
// only when at least one file was read, so an Open whose files all fail keeps what was shown.
// folder_ follows each path, failed ones included. Returns true only when no file failed; an empty
// list also returns true.
bool GraphWindow::openFiles(const QStringList& paths, OpenAs how) {
  QStringList failures;
  std::vector<RunResults> read;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const QString& path : paths) {
    RunResults run;
    GraphText fault;
    if (readResultsFile(localPath(path), &run, &fault)) {
      nameElements(&run);
      read.push_back(std::move(run));
    } else {
      failures << shown(fault);
    }
    folder_ = QFileInfo(path).absolutePath();
  }
  if (how == OpenAs::kReplacing && !read.empty())
    plot_.clear();
  for (RunResults& run : read)
    plot_.addRun(std::move(run));
  plotChanged();
  const std::size_t outputs = plot_.outputLabels().size();
  std::size_t shown = 0;
  for (std::size_t o = 0; o < outputs; ++o)
    shown += plot_.outputShown(static_cast<int>(o));
  // The hint appears only when more outputs exist than the plot shows at first.
  if (outputs > static_cast<std::size_t>(Plot::kShownAtFirst))
    statusBar()->showMessage(
        tr("%1 of %2 outputs shown; pick the others in the Outputs list.").arg(shown).arg(outputs));
  // The wait cursor goes before the error prompt, so the prompt is not shown under it.
  QApplication::restoreOverrideCursor();
  if (!failures.isEmpty())
    prompts_->showError(tr("Graph could not open the results:\n\n") +
                        failures.join(QStringLiteral("\n")));
  return failures.isEmpty();
}

// elements gets one entry per label; entry 0, the time column, stays empty, and the model's
// outputs are compared with the labels after it.
void GraphWindow::nameElements(RunResults* run) const {
  run->elements.assign(run->labels.size(), std::string());
  const std::vector<std::string> outputs(run->labels.begin() + 1, run->labels.end());
  const QFileInfo results(fromLocal(run->path));
  const QDir work(workingFolder_);
  // A file of the working folder belongs to this run only if it was written before the
  // results: the next translation rewrites it.
  auto notNewer = [&](const QString& path) {
    QFileInfo file(path);
    // A missing file, or a folder, counts as newer, so it is never used.
    return file.isFile() && file.lastModified() <= results.lastModified();
  };
  DiskFileAccess files;
  std::map<int, std::string> elements;
  std::string text;
  // The model filed with the run (the advanced mode's copy), else the working folder's last
  // model; either only when its outputs are the run's.
  const std::string filedFolder =
      readDirectory(files, localPath(work.filePath(QStringLiteral("kirn.ini"))), "KIR");
  QStringList models;
  if (!filedFolder.empty() && filedFolder != "None")
    models << work.filePath(fromLocal(filedFolder + runName(run->path) + ".kir"));
  const QString lastModel = work.filePath(QStringLiteral("temp.KIR"));
  models << lastModel;
  for (const QString& model : models) {
    // The first model whose output list equals the run's outputs, in the same order, supplies the
    // elements; a model that cannot be read or differs is passed over.
    if ((model == lastModel && !notNewer(model)) || !files.readFile(localPath(model), &text) ||
        modelOutputs(text) != outputs)
      continue;
    elements = modelBondElements(text);
    break;
  }
  // The viewer removes temp.KIR; the state list of the same translation stays.
  const QString states = work.filePath(QStringLiteral("sysvar.txt"));
  // The state list is used only when no model gave elements, temp.KIR is gone, and sysvar.txt is
  // not newer than the results.
  if (elements.empty() && !QFileInfo::exists(lastModel) && notNewer(states) &&
      files.readFile(localPath(states), &text))
    elements = stateBondElements(text);
  // A label that is no output name, or whose bond has no known element, keeps an empty element.
  for (std::size_t c = 1; c < run->labels.size(); ++c)
    run->elements[c] = elementOfOutput(run->labels[c], elements);
}

// Both each run's file and its folder are watched, so a file that is deleted and written again is
// still noticed through its folder. stamps_ is refilled in the order of plot_.runs(), the order
// reloadChanged indexes it by.
void GraphWindow::watchRuns() {
  QStringList paths;
  stamps_.clear();
  for (const RunResults& run : plot_.runs()) {
    QFileInfo file(fromLocal(run.path));
    paths << file.absoluteFilePath() << file.absolutePath();
    stamps_.emplace_back(file.lastModified(), file.size());
  }
  paths.removeDuplicates();
  QStringList old = watcher_->files() + watcher_->directories();
  // Paths no run needs any more are dropped, and only paths that exist are added, since a missing
  // one cannot be watched.
  for (const QString& path : old)
    if (!paths.contains(path))
      watcher_->removePath(path);
  for (const QString& path : paths)
    if (!old.contains(path) && QFileInfo::exists(path))
      watcher_->addPath(path);
}

void GraphWindow::reloadChanged() {
  bool changed = false;
  // A run counts as changed only when its modification time or size differs from the stamp taken
  // by watchRuns; a file that is gone keeps its loaded results.
  for (std::size_t r = 0; r < plot_.runs().size() && r < stamps_.size(); ++r) {
    QFileInfo file(fromLocal(plot_.runs()[r].path));
    if (!file.exists() ||
        (file.lastModified() == stamps_[r].first && file.size() == stamps_[r].second))
      continue;
    RunResults run;
    std::string err;
    // A file caught half-written fails here; its next change reads it again.
    if (!readResultsFile(plot_.runs()[r].path, &run, &err))
      continue;
    // The run keeps the path it was opened by, so its stamp and tooltip stay the same.
    run.path = plot_.runs()[r].path;
    nameElements(&run);
    plot_.reloadRun(static_cast<int>(r), std::move(run));
    changed = true;
  }
  // plotChanged ends in watchRuns, so in both branches the stamps are taken anew.
  if (changed)
    plotChanged();
  else
    watchRuns();  // a file replaced by another is watched anew
}

void GraphWindow::openStartup(const QString& workingFolder) {
  workingFolder_ = workingFolder;
  DiskFileAccess files;
  // The newest results file of the working folder's results folder is opened without asking; only
  // when there is none is the user asked, starting in that folder when it exists, else in the
  // working folder.
  std::string folder = resultsFolder(files, localPath(workingFolder));
  std::string newest = folder.empty() ? "" : newestResultsFile(folder);
  if (!newest.empty()) {
    openFiles({fromLocal(newest)});
    return;
  }
  folder_ =
      !folder.empty() && QFileInfo(fromLocal(folder)).isDir() ? fromLocal(folder) : workingFolder;
  QStringList chosen = prompts_->chooseResultsFiles(folder_);
  if (!chosen.isEmpty())
    openFiles(chosen);
}

// Outputs are matched by their label as displayed, without the element; every output not named in
// `labels` is hidden.
void GraphWindow::showOutputs(const QStringList& labels) {
  std::vector<bool> shown;
  for (const std::string& label : plot_.outputLabels())
    shown.push_back(labels.contains(displayText(label)));
  plot_.setOutputsShown(shown);
  plotChanged();
}

void GraphWindow::open() {
  QStringList chosen = prompts_->chooseResultsFiles(folder_);
  if (!chosen.isEmpty())
    openFiles(chosen, OpenAs::kReplacing);
}

void GraphWindow::addRun() {
  QStringList chosen = prompts_->chooseResultsFiles(folder_);
  if (!chosen.isEmpty())
    openFiles(chosen, OpenAs::kAdding);
}

void GraphWindow::closeRun() {
  int row = runs_->currentRow();
  // Without a current row, or with one beyond the runs, nothing is closed.
  if (row < 0 || row >= static_cast<int>(plot_.runs().size()))
    return;
  plot_.closeRun(row);
  plotChanged();
}

void GraphWindow::plotChanged() {
  // filling_ makes itemChanged ignore the signals that setting each new item's check state sends.
  filling_ = true;
  runs_->clear();
  // Rows are made in the plot's order, so a row number is the run's or output's index, as
  // itemChanged expects.
  for (std::size_t r = 0; r < plot_.runs().size(); ++r) {
    const RunResults& run = plot_.runs()[r];
    auto* item = new QListWidgetItem(displayText(run.name), runs_);
    item->setToolTip(fromLocal(run.path));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(plot_.runShown(static_cast<int>(r)) ? Qt::Checked : Qt::Unchecked);
  }
  outputs_->clear();
  for (std::size_t o = 0; o < plot_.outputLabels().size(); ++o) {
    auto* item = new QListWidgetItem(displayText(plot_.outputTitle(static_cast<int>(o))), outputs_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(plot_.outputShown(static_cast<int>(o)) ? Qt::Checked : Qt::Unchecked);
    item->setIcon(colourIcon(PlotView::outputColour(static_cast<int>(o))));
  }
  filling_ = false;
  view_->rebuild();
  watchRuns();

  const bool any = !plot_.runs().empty();
  // Saving, copying, exporting and resetting need at least one run.
  for (QAction* a : {pngAction_, svgAction_, copyAction_, csvAction_, resetAction_})
    a->setEnabled(any);
  // Follows the Runs list after it was refilled.
  closeRunAction_->setEnabled(runs_->currentRow() >= 0);
  showTitle();
}

void GraphWindow::showTitle() {
  const bool any = !plot_.runs().empty();
  QStringList names;
  for (const RunResults& run : plot_.runs())
    names << displayText(run.name);
  setWindowTitle(any ? tr("Graph - %1").arg(names.join(QStringLiteral(", "))) : tr("Graph"));
}

// A checkbox change updates only the plot and the view; the lists are not refilled.
void GraphWindow::itemChanged(QListWidgetItem* item) {
  if (filling_)
    return;
  bool shown = item->checkState() == Qt::Checked;
  if (item->listWidget() == runs_)
    plot_.setRunShown(runs_->row(item), shown);
  else
    plot_.setOutputShown(outputs_->row(item), shown);
  view_->rebuild();
}

void GraphWindow::resetView() {
  plot_.resetView();
  view_->refresh();
}

void GraphWindow::finishLayout() const {
  // The chart lays itself out on posted events; a picture taken before they ran (from a
  // script, right after opening) would show the empty chart's elided labels.
  QCoreApplication::sendPostedEvents();
}

QImage GraphWindow::picture() const {
  finishLayout();
  // The picture is the view's pixels as laid out at this moment.
  return view_->grab().toImage();
}

bool GraphWindow::savePng(const QString& path) {
  if (picture().save(path, "PNG"))
    return true;
  prompts_->showError(tr("Graph could not write the picture %1.").arg(path));
  return false;
}

bool GraphWindow::saveSvg(const QString& path) {
  QFile file(path);
  // The file is opened before any drawing, so a path that cannot be written fails before the view
  // is rendered.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    prompts_->showError(
        tr("Graph could not write the picture %1: %2").arg(path, file.errorString()));
    return false;
  }
  finishLayout();
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(view_->size());
  // Size and view box both equal the view's size in pixels, so one SVG unit is one pixel of the
  // view.
  svg.setViewBox(QRect(QPoint(0, 0), view_->size()));
  svg.setTitle(windowTitle());
  svg.setResolution(view_->logicalDpiX());  // the fonts measured as on the screen
  QPainter painter(&svg);
  view_->renderClipped(&painter);
  painter.end();
  return true;
}

bool GraphWindow::exportCsv(const QString& path) {
  std::string csv, err;
  if (!plot_.exportVisible(&csv, &err)) {
    // The error is a source text of Graph's table with no fields, so translating it alone is
    // enough.
    prompts_->showError(QCoreApplication::translate(kGraphTextContext, err.c_str()));
    return false;
  }
  DiskFileAccess files;
  if (!files.writeFile(localPath(path), csv)) {
    prompts_->showError(tr("Graph could not write %1.").arg(path));
    return false;
  }
  return true;
}

void GraphWindow::copyToClipboard() { QGuiApplication::clipboard()->setImage(picture()); }

void GraphWindow::choosePng() {
  // The suggested name lies in the folder of the last file opened.
  QString path = prompts_->chooseSaveFile(tr("Save as PNG"), folder_ + "/plot.png",
                                          tr("PNG pictures (*.png)"));
  if (!path.isEmpty())
    savePng(path);
}

void GraphWindow::chooseSvg() {
  QString path = prompts_->chooseSaveFile(tr("Save as SVG"), folder_ + "/plot.svg",
                                          tr("SVG pictures (*.svg)"));
  if (!path.isEmpty())
    saveSvg(path);
}

void GraphWindow::chooseCsv() {
  QString path = prompts_->chooseSaveFile(tr("Export visible data"), folder_ + "/visible.csv",
                                          tr("Results (*.csv)"));
  if (!path.isEmpty())
    exportCsv(path);
}
