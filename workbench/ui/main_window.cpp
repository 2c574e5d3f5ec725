// The workbench's main window.
#include "main_window.h"

MainWindow::MainWindow(WorkbenchDialogs& dialogs, UserQuestions& questions,
                       const QString& workingFolder, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      questions_(questions),
      model_(std::make_unique<BondGraphModel>()) {
  state_.settings.startPath = workingFolder.toStdString();
  setWindowTitle("KIRN Ver. 2.2");
  setGeometry(80, 60, 800, 600);
}

MainWindow::~MainWindow() = default;
