// The results viewer's main window: the plot, the lists of runs and outputs to pick from, and
// the commands that open, save, copy and export.
#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "plot.h"
#include "prompts.h"

class QDockWidget;
class QFileSystemWatcher;
class QMenu;
class QToolBar;
class QLabel;
class QTimer;
class QListWidget;
class QListWidgetItem;
class PlotView;

class GraphWindow : public QMainWindow {
  Q_OBJECT

 public:
  /// `prompts` answers the window's questions; the ordinary dialogs when null.
  explicit GraphWindow(std::unique_ptr<Prompts> prompts = nullptr, QWidget* parent = nullptr);
  ~GraphWindow() override;

  /// How files opened join the runs shown.
  enum class OpenAs { kReplacing, kAdding };
  /// Open each file as a run: in place of the runs shown (File > Open), or beside them (File >
  /// Add Run; a file already open is read again). A file that cannot be read is reported, with
  /// the others, in one message; when none can be read, what was open stays open. Return true
  /// when every file was opened.
  bool openFiles(const QStringList& paths, OpenAs how = OpenAs::kReplacing);
  /// The folder whose "kirn.ini", "temp.KIR" and "sysvar.txt" name the elements of the
  /// outputs; the current folder unless set.
  void setWorkingFolder(const QString& folder) { workingFolder_ = folder; }
  /// Start-up without a file: open the newest results filed in the folder that
  /// `workingFolder`/kirn.ini names, or else let the user choose.
  void openStartup(const QString& workingFolder);

  /// Show only the outputs with these labels.
  void showOutputs(const QStringList& labels);

  /// The plot as a picture the size of the chart.
  QImage picture() const;
  /// Return false, after telling the user, when the file cannot be written.
  bool savePng(const QString& path);
  bool saveSvg(const QString& path);
  bool exportCsv(const QString& path);
  void copyToClipboard();

  Plot& plot() { return plot_; }
  PlotView* view() const { return view_; }
  QListWidget* runList() const { return runs_; }
  QListWidget* outputList() const { return outputs_; }
  QLabel* readout() const { return readout_; }

 protected:
  /// A new interface language sets every text of the window again.
  void changeEvent(QEvent* event) override;

 private:
  void createActions();
  void createMenus();
  void createToolBars();
  void createLists();
  /// Every text of the window in the current language.
  void setTexts();
  /// The title names the runs shown.
  void showTitle();

  void open();
  void addRun();
  void closeRun();
  /// Read again the runs whose files have changed since they were read.
  void reloadChanged();
  /// Watch the files of the runs shown (and their folders, where a file is replaced).
  void watchRuns();
  /// Name the element of each output of `run` where its model says.
  void nameElements(RunResults* run) const;
  void choosePng();
  void chooseSvg();
  void chooseCsv();
  void resetView();
  /// Run the chart's pending layout before it is drawn into a picture.
  void finishLayout() const;
  /// Fill the lists from the plot and draw it anew.
  void plotChanged();
  void itemChanged(QListWidgetItem* item);

  std::unique_ptr<Prompts> prompts_;
  Plot plot_;
  PlotView* view_;
  QListWidget* runs_;
  QListWidget* outputs_;
  QLabel* readout_;
  QString folder_;  ///< where the file dialogs start
  QString workingFolder_;
  QFileSystemWatcher* watcher_;
  QTimer* reloadTimer_;  ///< gathers the changes of one rewrite into one reload
  /// Each run's file as it was read: modification time and size.
  std::vector<std::pair<QDateTime, qint64>> stamps_;
  bool filling_ = false;

  QAction* openAction_;
  QAction* addRunAction_;
  QAction* closeRunAction_;
  QAction* pngAction_;
  QAction* svgAction_;
  QAction* copyAction_;
  QAction* csvAction_;
  QAction* quitAction_;
  QAction* resetAction_;
  QAction* secondAxisAction_;
  QMenu* fileMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QDockWidget* outputsDock_ = nullptr;
  QDockWidget* runsDock_ = nullptr;
};
