// The parameter panel: rows of name, comment, range and slider, the runs it starts and the
// values it writes back.
#include "tuning_panel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

#include "bond_graph_model.h"
#include "model_document.h"
#include "qt_process_runner.h"
#include "results_dock.h"
#include "results_file.h"
#include "translator_fields.h"

namespace {

/// `text` (a number as to_chars writes it) with a decimal point in its mantissa and an upper
/// case exponent letter: "24" -> "24.0", "1e-05" -> "1.0E-05".
std::string withPoint(std::string_view text) {
  // For "1e-05", `e` is 1 and the mantissa "1" becomes "1.0", giving "1.0E-05". Without an
  // exponent, `substr(0, npos)` keeps the whole text.
  const size_t e = text.find_first_of("eE");
  std::string mantissa(text.substr(0, e));
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  return e == std::string_view::npos ? mantissa : mantissa + "E" + std::string(text.substr(e + 1));
}

// With `digits` 0 the shortest text that reads back exactly is written. Otherwise the general
// format with that many significant digits is used. A failed conversion gives "0".
std::string numberText(double value, int digits) {
  char buffer[64];
  auto [end, ec] = digits > 0 ? std::to_chars(buffer, buffer + sizeof buffer, value,
                                              std::chars_format::general, digits)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

/// A number typed into a field: whole text, C locale, finite.
bool typedNumber(const QString& text, double* value) {
  return kirn::parseNumber(text.trimmed().toStdString(), value);
}

QString shown(double value) { return QString::fromStdString(numberText(value, 0)); }

/// The default range of a value: a decade each way, or for zero and negative values (which a
/// log scale cannot hold) a linear range around it.
void defaultRange(double value, double* low, double* high) {
  // For 5 the range is 0.5 to 50. For -2 it is -22 to 18, and for 0 it is -1 to 1. Negative and
  // zero ranges thus include non-positive ends, which makes `logScale` false.
  if (value > 0) {
    *low = value / 10;
    *high = value * 10;
  } else if (value < 0) {
    *low = value * 11;
    *high = -value * 9;
  } else {
    *low = -1;
    *high = 1;
  }
}

/// Split a column text into its lines, each without its line end; `lineEnd` gets the first.
std::vector<std::string> columnLines(std::string_view text, std::string* lineEnd) {
  // If a CR LF appears anywhere, it is taken as the line end for the whole column when it is
  // joined again.
  std::vector<std::string> lines;
  *lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  for (std::string_view line : splitLines(text)) lines.emplace_back(line);
  return lines;
}

}  // namespace

// The shortest exact text is tried first, then fewer significant digits from 17 down until the
// text is at most 15 characters. For 0.1+0.2, "0.30000000000000004" is 19 characters at 17 digits,
// and 16 digits give "0.3".
std::string parameterValueText(double value) {
  std::string text = withPoint(numberText(value, 0));
  for (int digits = 17; text.size() > 15 && digits > 0; --digits)
    text = withPoint(numberText(value, digits));
  return text;
}

// Each element whose trimmed parameter names include `name` gets `valueText` on the same line of
// its value column. The column is padded with empty lines if it is shorter. A name repeated in one
// element updates every line but counts the element once. A failed check returns 0 at once, with
// elements before it already changed in `model`.
int setParameterValue(BondGraphModel& model, const std::string& name, const std::string& valueText,
                      CompilerType compilerType, std::string* err) {
  int changed = 0;
  for (int i = 0; i < model.elementCount; ++i) {
    Element& e = model.elements[i];
    const auto names = splitLines(e.parName.view());
    std::string lineEnd;
    std::vector<std::string> values = columnLines(e.parValue.view(), &lineEnd);
    const auto units = splitLines(e.parUnit.view());
    bool here = false;
    for (size_t k = 0; k < names.size(); ++k) {
      if (trimBlanks(names[k]) != name) continue;
      const std::string_view unit = k < units.size() ? units[k] : std::string_view();
      if (!parameterValueFits(valueText, unit, compilerType, err)) return 0;
      if (values.size() <= k) values.resize(k + 1);
      values[k] = valueText;
      here = true;
    }
    if (!here) continue;
    std::string column;
    // The lines are joined again with the first line end found in the column.
    for (size_t k = 0; k < values.size(); ++k) column += (k ? lineEnd : "") + values[k];
    if (!model.setElementTexts(i, e.equation.view(), e.parName.view(), column, e.parUnit.view(),
                               e.parComment.view(), err))
      return 0;
    ++changed;
  }
  if (changed == 0) *err = "no element has the parameter " + name;
  return changed;
}

// The runner is made with `new` and passed to the delegated constructor. Only after that is it
// handed to `ownRunner_`. The other constructor leaves `ownRunner_` empty, so its caller keeps the
// runner.
TuningPanel::TuningPanel(ModelDocument& document, QWidget* parent)
    : TuningPanel(*new QtProcessRunner, document, parent) {
  ownRunner_.reset(&runner_);
}

TuningPanel::~TuningPanel() = default;

TuningPanel::TuningPanel(ProcessRunner& runner, ModelDocument& document, QWidget* parent)
    : QWidget(parent), runner_(runner), document_(document) {
  auto* layout = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  grid_ = new QWidget(scroll);
  // The grid layout is installed on `grid_` through its parent. `addRow` fetches it back with
  // `grid_->layout()`.
  new QGridLayout(grid_);
  grid_->layout()->setAlignment(Qt::AlignTop);
  scroll->setWidget(grid_);
  layout->addWidget(scroll, 1);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(status_);
  auto* buttons = new QHBoxLayout;
  apply_ = new QPushButton(this);
  // No rows exist yet, so this sets only the button's texts.
  setTexts();
  apply_->setEnabled(false);
  buttons->addStretch(1);
  buttons->addWidget(apply_);
  layout->addLayout(buttons);
  connect(apply_, &QPushButton::clicked, this, [this] { apply(); });
  setMinimumWidth(360);
}

void TuningPanel::setTexts() {
  apply_->setText(tr("適用"));
  apply_->setToolTip(tr("調整した値を要素のパラメータに書き込みます"));
  for (const Row& r : rows_) setRangeTips(r);
}

void TuningPanel::setRangeTips(const Row& r) {
  r.lowField->setToolTip(tr("範囲の下限"));
  r.highField->setToolTip(tr("範囲の上限"));
}

void TuningPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) setTexts();
  QWidget::changeEvent(event);
}

// The row widgets are deleted one by one. Qt drops a deleted sender's connections, so the row
// lambdas go with them.
void TuningPanel::clearRows() {
  for (Row& r : rows_)
    for (QWidget* w : std::initializer_list<QWidget*>{r.label, r.comment, r.slider, r.field,
                                                      r.lowField, r.highField})
      delete w;
  rows_.clear();
}

// Each load resets the run count and disables Apply before reading the program's `temp.PAR`. The
// scratch folder is reused while still valid. Data files of elements with `expUsed` are passed to
// `prepare`. Any failure clears the rows, so no slider is left tied to a program that did not
// load.
bool TuningPanel::load(const QString& programFolder, const QString& workFolder,
                       CompilerType compilerType, const QString& runName) {
  runName_ = runName;
  compilerType_ = compilerType;
  runsMade_ = 0;
  apply_->setEnabled(false);
  QFile par(programFolder + "/temp.PAR");
  if (!par.open(QIODevice::ReadOnly)) {
    clearRows();  // no slider may run a program that did not load
    showStatus(tr("%1: 読めません").arg(par.fileName()), true);
    return false;
  }
  const QByteArray text = par.readAll();
  if (!scratch_ || !scratch_->isValid()) scratch_ = std::make_unique<QTemporaryDir>();
  std::vector<std::string> dataFiles;
  const BondGraphModel& m = document_.model();
  for (int i = 0; i < m.elementCount; ++i)
    if (m.elements[i].expUsed) dataFiles.emplace_back(trimBlanks(m.elements[i].expFile.view()));
  std::string err;
  if (!scratch_->isValid() ||
      !tuning_.prepare((programFolder + "/temp").toStdString(), text.toStdString(),
                       scratch_->path().toStdString(), &err, workFolder.toStdString(), dataFiles)) {
    clearRows();
    showStatus(QString::fromStdString(err.empty() ? "no scratch folder" : err), true);
    return false;
  }
  // The same parameters as before (the same model run again): the rows stay and take the new
  // values, which spares the panel being laid out and drawn anew.
  const std::vector<Tuning::Parameter>& parameters = tuning_.parameters();
  bool same = parameters.size() == rows_.size();
  for (std::size_t i = 0; same && i < rows_.size(); ++i)
    same = rows_[i].name == parameters[i].name &&
           rows_[i].comment->text() == QString::fromStdString(parameters[i].comment).simplified();
  if (!same) {
    clearRows();
    for (const Tuning::Parameter& p : parameters) addRow(p);
  }
  // New or kept, every row takes the program's value and a default range here. Slider changes from
  // before the load are therefore dropped.
  for (std::size_t i = 0; i < parameters.size(); ++i) setRow(static_cast<int>(i), parameters[i]);
  showStatus(rows_.empty() ? tr("このモデルにはパラメータがありません") : QString(), false);
  return true;
}

// The row index is captured by value. It stays valid because rows are only appended or all cleared
// together.
void TuningPanel::addRow(const Tuning::Parameter& p) {
  const int row = static_cast<int>(rows_.size());
  Row r;
  r.name = p.name;
  const QString comment = QString::fromStdString(p.comment).simplified();
  r.label = new QLabel(QString::fromStdString(p.name), grid_);
  r.label->setToolTip(comment);
  r.lowField = new QLineEdit(grid_);
  r.highField = new QLineEdit(grid_);
  r.slider = new QSlider(Qt::Horizontal, grid_);
  r.slider->setRange(0, kSteps);
  r.slider->setMinimumWidth(120);
  r.field = new QLineEdit(grid_);
  for (QLineEdit* f : {r.lowField, r.highField, r.field})
    f->setMaximumWidth(f == r.field ? 110 : 70);
  auto* grid = static_cast<QGridLayout*>(grid_->layout());
  // Two lines per parameter: name and comment, then the range with its slider and the value.
  r.comment = new QLabel(comment, grid_);
  QPalette grey = r.comment->palette();
  grey.setColor(QPalette::WindowText, Qt::gray);
  r.comment->setPalette(grey);
  grid->addWidget(r.label, 2 * row, 0);
  grid->addWidget(r.comment, 2 * row, 1, 1, 4);
  grid->addWidget(r.lowField, 2 * row + 1, 0);
  grid->addWidget(r.slider, 2 * row + 1, 1, 1, 2);
  grid->addWidget(r.highField, 2 * row + 1, 3);
  grid->addWidget(r.field, 2 * row + 1, 4);
  rows_.push_back(r);
  connect(r.slider, &QSlider::valueChanged, this, [this, row](int position) {
    if (!rows_[row].slider->signalsBlocked()) sliderMoved(row, position);
  });
  connect(r.field, &QLineEdit::editingFinished, this, [this, row] { fieldEdited(row); });
  connect(r.lowField, &QLineEdit::editingFinished, this, [this, row] { rangeEdited(row); });
  connect(r.highField, &QLineEdit::editingFinished, this, [this, row] { rangeEdited(row); });
}

// `translated` marks the value the model holds. A row whose `value` differs from it counts as
// changed for Apply and for `runLabel`.
void TuningPanel::setRow(int row, const Tuning::Parameter& p) {
  Row& r = rows_[row];
  r.translated = r.value = p.value;
  defaultRange(p.value, &r.low, &r.high);
  r.lowField->setText(shown(r.low));
  r.highField->setText(shown(r.high));
  setRangeTips(r);
  showValue(row);
}

// On a log scale from 0.1 to 10, the middle position gives v = 1.0. The unit is then 10^(0-3) =
// 0.001, which keeps four significant digits. On a linear range from -1 to 1, the unit is
// 10^(floor(log10 2)-3) = 0.001, so values near zero come in steps of 0.001. The ends return `low`
// and `high` exactly.
double TuningPanel::sliderValue(int position, double low, double high, bool log) {
  const double f = static_cast<double>(position) / kSteps;
  const double v = log ? low * std::pow(high / low, f) : low + (high - low) * f;
  if (position <= 0) return low;
  if (position >= kSteps) return high;
  if (v == 0) return 0;
  // Four significant digits; a linear range through zero keeps its small values as steps of
  // the range's own size.
  const double unit = log ? std::pow(10.0, std::floor(std::log10(std::abs(v))) - 3)
                          : std::pow(10.0, std::floor(std::log10(high - low)) - 3);
  double rounded = std::round(v / unit) * unit;
  double exact;
  kirn::parseNumber(numberText(rounded, 15), &exact);  // 0.30000000000000004 -> 0.3
  return exact;
}

// `!(f > 0)` also catches NaN, which a log scale gives for a non-positive ratio, and sets it to 0.
// The result is clamped to the slider's range.
int TuningPanel::sliderPosition(double value, double low, double high, bool log) {
  double f = log ? std::log(value / low) / std::log(high / low) : (value - low) / (high - low);
  if (!(f > 0)) f = 0;
  if (f > 1) f = 1;
  return static_cast<int>(std::lround(f * kSteps));
}

bool TuningPanel::logScale(int row) const { return rows_[row].low > 0 && rows_[row].high > 0; }

// Signals are blocked while the slider is moved to the value, so showing a value never starts a
// run. The earlier blocked state is restored.
void TuningPanel::showValue(int row) {
  Row& r = rows_[row];
  r.field->setText(shown(r.value));
  r.lowField->setText(shown(r.low));
  r.highField->setText(shown(r.high));
  const bool blocked = r.slider->blockSignals(true);
  r.slider->setValue(sliderPosition(r.value, r.low, r.high, logScale(row)));
  r.slider->blockSignals(blocked);
}

// The slider position is turned into a rounded value, which is shown, passed to the tuning and
// run.
void TuningPanel::sliderMoved(int row, int position) {
  Row& r = rows_[row];
  r.value = sliderValue(position, r.low, r.high, logScale(row));
  r.field->setText(shown(r.value));
  tuning_.setValue(r.name, r.value);
  requestRun();
}

// Text that is not a number puts back the shown value. A number equal to the current value starts
// no run.
void TuningPanel::fieldEdited(int row) {
  double v;
  if (!typedNumber(rows_[row].field->text(), &v)) {
    showStatus(tr("%1: 数値ではありません").arg(rows_[row].field->text()), true);
    showValue(row);
    return;
  }
  if (v != rows_[row].value) setValue(row, v);
}

// Take a range of 0.5 to 50 and a value of 200. `defaultRange(200)` gives 20 to 2000, so the range
// becomes 0.5 to 2000 and only the overshot end moves.
void TuningPanel::setValue(int row, double value) {
  Row& r = rows_[row];
  r.value = value;
  // A value outside the range widens it, so the slider still shows where the value lies.
  if (value < r.low || value > r.high) {
    double low, high;
    defaultRange(value, &low, &high);
    setRange(row, std::min(r.low, value < r.low ? low : r.low),
             std::max(r.high, value > r.high ? high : r.high));
  }
  showValue(row);
  tuning_.setValue(r.name, value);
  requestRun();
}

// An unreadable end or an empty or reversed range restores the fields from the row's current
// range.
void TuningPanel::rangeEdited(int row) {
  double low, high;
  if (!typedNumber(rows_[row].lowField->text(), &low) ||
      !typedNumber(rows_[row].highField->text(), &high) || !setRange(row, low, high)) {
    showStatus(tr("範囲は下限 < 上限の二つの数値で指定してください"), true);
    showValue(row);
  }
}

// `!(low < high)` also rejects NaN, since any comparison with NaN is false.
bool TuningPanel::setRange(int row, double low, double high) {
  if (!(low < high) || !std::isfinite(low) || !std::isfinite(high)) return false;
  rows_[row].low = low;
  rows_[row].high = high;
  showValue(row);
  return true;
}

// A call made while the loop is running only sets `pending_`. The outer loop then runs once more
// with the latest values, so repeated requests collapse into one run each pass. After the loop,
// Apply is enabled if any row differs from the model, and `idle` is emitted once.
void TuningPanel::requestRun() {
  pending_ = true;
  if (running_) return;  // the run in flight is followed by one with the latest values
  running_ = true;
  while (pending_) {
    pending_ = false;
    const TuningRun run = tuning_.run(runner_);
    ++runsMade_;
    if (run.ok)
      showStatus(tr("計算 %1 ms").arg(run.runSeconds * 1000, 0, 'f', 1), false);
    else
      showStatus(QString::fromStdString(run.message), true);
    emit runEnded(run, runLabel(runName_));
  }
  running_ = false;
  bool changed = false;
  for (const Row& r : rows_) changed = changed || r.value != r.translated;
  apply_->setEnabled(changed);
  emit idle();
}

// Only changed rows are named, for example "Res=2000 Cap=2e-06". With none changed, the run keeps
// `base` as its label.
QString TuningPanel::runLabel(const QString& base) const {
  QStringList parts;
  for (const Row& r : rows_)
    if (r.value != r.translated) parts << QString::fromStdString(r.name) + "=" + shown(r.value);
  return parts.isEmpty() ? base : parts.join(' ');
}

// Both passes give the same model the same texts, so once the trial succeeds the second pass can
// ignore its errors. One undo step covers all the edits. With no changed rows, the result is still
// true and no step is recorded.
bool TuningPanel::apply() {
  // Tried first on a copy: either every value goes in, or none.
  auto trial = std::make_unique<BondGraphModel>(document_.model());
  for (const Row& r : rows_) {
    std::string err;
    if (r.value != r.translated &&
        setParameterValue(*trial, r.name, parameterValueText(r.value), compilerType_, &err) == 0) {
      showStatus(QString::fromStdString(r.name) + ": " + QString::fromStdString(err), true);
      return false;
    }
  }
  int edits = 0;
  for (Row& r : rows_) {
    if (r.value == r.translated) continue;
    std::string err;
    setParameterValue(document_.model(), r.name, parameterValueText(r.value), compilerType_, &err);
    r.translated = r.value;
    ++edits;
  }
  if (edits > 0) document_.recordStep(EditStep::ParameterValue);
  apply_->setEnabled(false);
  showStatus(tr("%1 個のパラメータをモデルに書き込みました").arg(edits), false);
  return true;
}

// Errors are shown in red; any other status clears the style.
void TuningPanel::showStatus(const QString& text, bool error) {
  status_->setText(text);
  status_->setStyleSheet(error ? "color: red" : "");
}

// These accessors take a row index from 0 to the row count less one.
QString TuningPanel::parameterName(int row) const {
  return QString::fromStdString(rows_[row].name);
}
double TuningPanel::value(int row) const { return rows_[row].value; }
double TuningPanel::low(int row) const { return rows_[row].low; }
double TuningPanel::high(int row) const { return rows_[row].high; }
QSlider* TuningPanel::slider(int row) const { return rows_[row].slider; }
QLineEdit* TuningPanel::field(int row) const { return rows_[row].field; }
QString TuningPanel::status() const { return status_->text(); }

// The panel stays hidden until a successful run that has a program folder. Each such run reloads
// the panel from that folder with the source's current settings. The panel's own runs are parsed
// as "temp.csv" and shown in the dock under `runLabel`. A failed run or parse shows its message
// instead.
TuningPanel* attachTuningPanel(ResultsDock* dock, ModelDocument& document,
                               std::function<TuningSource()> source) {
  auto* panel = new TuningPanel(document);
  panel->hide();
  dock->addSidePanel(panel);
  QObject::connect(dock, &ResultsDock::runFinished, panel, [dock, panel, source](bool good) {
    if (!good || dock->programFolder().isEmpty()) return;
    const TuningSource s = source();
    panel->load(dock->programFolder(), s.workFolder, s.compilerType, s.runName);
    panel->show();
  });
  QObject::connect(panel, &TuningPanel::runEnded, dock,
                   [dock](const TuningRun& r, const QString& label) {
                     if (!r.ok) {
                       dock->showMessage(QString::fromStdString(r.message), true);
                       return;
                     }
                     RunResults run;
                     std::string err;
                     if (!parseResults(r.results, "temp.csv", &run, &err)) {
                       dock->showMessage(QString::fromStdString(err), true);
                       return;
                     }
                     dock->showRun(std::move(run), label);
                   });
  return panel;
}
