// Graph: plots results files. Started with files, it opens them; without, the newest results
// filed in the folder the working folder's "kirn.ini" names, or else the ones the user picks.
// With --screenshot it saves a picture of its window and ends instead of waiting for the user.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <memory>

#include "graph_window.h"
#include "language_choice.h"

namespace {

/// Without a user to answer (--screenshot), messages go to standard error and nothing is chosen.
class ConsolePrompts : public Prompts {
 public:
  void showError(const QString& message) override {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
  QStringList chooseResultsFiles(const QString&) override { return {}; }
  QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Graph"));
  setLanguage(chosenLanguage());
  QCommandLineParser options;
  options.setApplicationDescription(
      QCoreApplication::translate("main", "Plots simulation results files."));
  options.addHelpOption();
  QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QCoreApplication::translate("main", "Save a picture of the window as PNG and end."),
      QStringLiteral("file"));
  QCommandLineOption outputs(
      QStringLiteral("outputs"),
      QCoreApplication::translate("main", "Show only these outputs, e.g. FL3,FL6."),
      QStringLiteral("labels"));
  QCommandLineOption size(QStringLiteral("size"),
                          QCoreApplication::translate("main", "Window size, e.g. 1000x640."),
                          QStringLiteral("WxH"));
  options.addOption(screenshot);
  options.addOption(outputs);
  options.addOption(size);
  options.addPositionalArgument(QStringLiteral("files"),
                                QCoreApplication::translate("main", "Results files to open."),
                                QStringLiteral("[files...]"));
  options.process(app);

  const bool batch = options.isSet(screenshot);
  GraphWindow window(batch ? std::make_unique<ConsolePrompts>() : nullptr);
  QStringList wh = options.value(size).split(QLatin1Char('x'));
  if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0)
    window.resize(wh[0].toInt(), wh[1].toInt());
  window.show();
  QStringList files = options.positionalArguments();
  bool opened = true;
  if (files.isEmpty())
    window.openStartup(QDir::currentPath());
  else
    opened = window.openFiles(files);
  if (options.isSet(outputs))
    window.showOutputs(options.value(outputs).split(QLatin1Char(',')));

  if (batch) {
    QApplication::processEvents();
    if (!opened || !window.grab().save(options.value(screenshot), "PNG")) {
      std::fprintf(stderr, "%s\n",
                   qPrintable(QCoreApplication::translate("main", "Graph: no screenshot written")));
      return 1;
    }
    return 0;
  }
  return app.exec();
}
