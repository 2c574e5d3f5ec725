// The parameter panel of live tuning: one row per parameter of the compiled model (the PA
// records of its "temp.PAR": name and comment), with a field, a slider over a range the user
// chooses and the range's two ends. Moving a slider or typing a value runs the compiled program
// again from a scratch folder (run/tuning) and hands the results on; "適用" writes the tuned
// values into the elements' parameters as one edit of the document.
#pragma once

#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compiler_type.h"
#include "tuning.h"

class BondGraphModel;
class ModelDocument;
class ProcessRunner;
class ResultsDock;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

/// The value text written into an element's parameters: the shortest text (at most 15
/// characters, the translators' field) that reads back as `value`, or the closest 15 characters
/// give; always with a decimal point, which fkirn needs (it reads "24" as 0.00000024).
std::string parameterValueText(double value);

/// Write `valueText` as the value of every parameter named `name` in the elements of `model`
/// (an element block may repeat a name another block defines). Return the number of elements
/// changed; 0 with a message when no element has the parameter or the text does not fit.
int setParameterValue(BondGraphModel& model, const std::string& name, const std::string& valueText,
                      CompilerType compilerType, std::string* err);

class TuningPanel : public QWidget {
  Q_OBJECT

 public:
  /// Runs go through `runner` (the window's, which keeps it painting while it waits); "適用"
  /// edits `document`.
  TuningPanel(ProcessRunner& runner, ModelDocument& document, QWidget* parent = nullptr);
  /// The same with a runner of its own (QProcess, waited for in a local event loop).
  explicit TuningPanel(ModelDocument& document, QWidget* parent = nullptr);
  ~TuningPanel() override;

  /// Take the compiled program "temp" and its "temp.PAR" in `programFolder` (a quick run's) and
  /// list the parameters; `workFolder` is where the model's data files lie, `runName` names a
  /// run with the compiled values. Return false with a message shown in the panel when they do
  /// not read.
  bool load(const QString& programFolder, const QString& workFolder, CompilerType compilerType,
            const QString& runName = QString());

  /// The slider range of parameter `row`: log scale when both ends are above 0, else linear.
  /// Return false (range unchanged) for an empty or reversed range.
  bool setRange(int row, double low, double high);
  /// Set parameter `row` as typing it into its field does, and run.
  void setValue(int row, double value);

  int rows() const { return static_cast<int>(rows_.size()); }
  QString parameterName(int row) const;
  double value(int row) const;
  double low(int row) const;
  double high(int row) const;
  bool logScale(int row) const;
  QSlider* slider(int row) const;
  QLineEdit* field(int row) const;
  QPushButton* applyButton() const { return apply_; }
  QString status() const;
  /// The runs made since load(), and whether one is going on.
  int runsMade() const { return runsMade_; }
  bool running() const { return running_; }
  /// The name of the current run: the tuned values that differ from the compiled ones
  /// ("V0=24 Bl=0.03"), or `base` when none does.
  QString runLabel(const QString& base) const;

  /// "適用": the tuned values that differ from the model's go into the elements' parameters, as
  /// one edit of the document. Return false with the message shown when one does not fit.
  bool apply();

  /// The value of slider position `position` (0 .. kSteps) in `low` .. `high`, rounded to 4
  /// significant digits (a value the parameter field holds whole).
  static double sliderValue(int position, double low, double high, bool log);
  static int sliderPosition(double value, double low, double high, bool log);
  static constexpr int kSteps = 1000;

 signals:
  /// A run ended: `run.results` holds its "temp.csv" when `run.ok`, else `run.message` why not.
  void runEnded(const TuningRun& run, const QString& label);
  /// The runs asked for have all ended (after the last runEnded).
  void idle();

 protected:
  /// The button and the tooltips follow the interface language; the status line keeps the
  /// language it was made in.
  void changeEvent(QEvent* event) override;

 private:
  struct Row {
    std::string name;
    double translated = 0;  ///< the value the program was compiled with (or last applied)
    double value = 0;
    double low = 0, high = 0;
    QLabel* label = nullptr;
    QLabel* comment = nullptr;
    QSlider* slider = nullptr;
    QLineEdit* field = nullptr;
    QLineEdit* lowField = nullptr;
    QLineEdit* highField = nullptr;
  };
  void setTexts();
  void setRangeTips(const Row& r);
  void clearRows();
  /// A new row's widgets, for setRow to fill.
  void addRow(const Tuning::Parameter& p);
  /// The row's value as translated, with its default range.
  void setRow(int row, const Tuning::Parameter& p);
  void sliderMoved(int row, int position);
  void fieldEdited(int row);
  void rangeEdited(int row);
  void showValue(int row);
  /// Run now, or after the run in flight (the latest values win).
  void requestRun();
  void showStatus(const QString& text, bool error);

  std::unique_ptr<ProcessRunner> ownRunner_;
  ProcessRunner& runner_;
  ModelDocument& document_;
  CompilerType compilerType_ = CompilerType::C;
  QString runName_;
  Tuning tuning_;
  std::unique_ptr<QTemporaryDir> scratch_;
  std::vector<Row> rows_;
  QWidget* grid_;
  QLabel* status_;
  QPushButton* apply_;
  bool running_ = false;
  bool pending_ = false;
  int runsMade_ = 0;
};

/// What the panel needs of the window when a quick run ended well.
struct TuningSource {
  QString workFolder;         ///< where the model's data files lie
  CompilerType compilerType;  ///< the translator the model was run with
  QString runName;            ///< the quick run's name, for a run with the compiled values
};

/// Put a tuning panel into `dock` (at the right of its plot): loaded with the program of every
/// quick run that ended well (hidden until the first), its runs drawn in the dock as the
/// current run over the kept ones, a failed run's message shown there.
TuningPanel* attachTuningPanel(ResultsDock* dock, ModelDocument& document,
                               std::function<TuningSource()> source);
