// The results dock beside the canvas.
#include "results_dock.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "plot_view.h"

namespace {

// sizePolicy() returns a copy, so the flag is set on that copy and the policy is written back;
// without setSizePolicy the change would not reach the widget.
void keepRoomWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace

// plot_ is declared before view_, so it is already built when PlotView is given its address. The
// child widgets start without a parent and are reparented to body once their layouts are
// installed.
ResultsDock::ResultsDock(QWidget* parent)
    : QDockWidget(parent),
      view_(new PlotView(&plot_)),
      message_(new QLabel),
      progress_(new QLabel),
      keep_(new QPushButton),
      clear_(new QPushButton),
      stop_(new QPushButton),
      row_(new QHBoxLayout) {
  setObjectName("resultsDock");
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(2, 2, 2, 2);
  // The plot takes all spare width in the row; panels from addSidePanel join it with stretch 0, to
  // its right.
  row_->addWidget(view_, 1);
  // The plot row alone stretches vertically, so the message, progress and button lines keep their
  // natural heights.
  column->addLayout(row_, 1);
  message_->setObjectName("resultsMessage");
  message_->setWordWrap(true);
  // Selectable so an error text can be copied out of the dock.
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  message_->hide();
  column->addWidget(message_);
  progress_->setObjectName("resultsProgress");
  // The progress line and the stop button keep their room while hidden: a run that starts or
  // ends changes no geometry, and the plot is not laid out and drawn again for it.
  keepRoomWhenHidden(progress_);
  progress_->hide();
  column->addWidget(progress_);
  auto* buttons = new QHBoxLayout;
  keep_->setObjectName("resultsKeep");
  clear_->setObjectName("resultsClearKept");
  buttons->addWidget(keep_);
  buttons->addWidget(clear_);
  stop_->setObjectName("resultsStop");
  keepRoomWhenHidden(stop_);
  stop_->hide();
  buttons->addWidget(stop_);
  buttons->addStretch(1);
  column->addLayout(buttons);
  setWidget(body);
  view_->setMinimumSize(320, 220);
  connect(keep_, &QPushButton::clicked, this, [this] { keepCurrent(); });
  connect(clear_, &QPushButton::clicked, this, [this] { clearKept(); });
  // A QLabel has no clicked signal; the filter turns a release on the label into errorClicked, but
  // only while error_ is set.
  message_->installEventFilter(this);
  setTexts();
  // With no run yet, the view is built empty and both Keep and Clear start disabled (current_ -1,
  // keptCount 0).
  redraw(true);
}

void ResultsDock::setTexts() {
  setWindowTitle(tr("計算結果"));
  keep_->setText(tr("保持"));
  clear_->setText(tr("保持した結果を消去"));
  stop_->setText(tr("中止"));
}

void ResultsDock::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) setTexts();
  QDockWidget::changeEvent(event);
}

bool ResultsDock::showRun(RunResults run, const QString& label) {
  // An empty run is refused before anything changes, so the curves already drawn stay.
  if (run.rows() == 0 || run.outputs() == 0) {
    showMessage(tr("結果に出力がありません．"), true);
    return false;
  }
  run.name = label.toStdString();
  // A re-run under the same label replaces the data in place through reloadRun, which keeps the
  // current index and the view's zoom.
  if (current_ >= 0 && label == currentLabel_) {
    plot_.reloadRun(current_, std::move(run));
  } else {
    // A different label closes the previous current run; runs pinned by keepCurrent no longer have
    // index current_ and are untouched. The serial prefix makes each added run distinct, e.g. the
    // third shown run of path "a.csv" becomes "#3 a.csv".
    if (current_ >= 0) plot_.closeRun(current_);
    run.path = "#" + std::to_string(++serial_) + " " + run.path;
    current_ = plot_.addRun(std::move(run));
    currentLabel_ = label;
  }
  // Empty text also resets error_ and hides the message line.
  showMessage(QString(), false);
  redraw(true);
  return true;
}

bool ResultsDock::showRunFile(const std::string& path, const QString& label) {
  RunResults run;
  std::string err;
  if (!readResultsFile(path, &run, &err)) {
    showMessage(QString::fromStdString(err), true);
    return false;
  }
  return showRun(std::move(run), label);
}

bool ResultsDock::keepCurrent() {
  if (current_ < 0) return false;
  // The run stays in plot_ but is no longer current_, so the next showRun adds a new run instead
  // of replacing it. Only a refresh is needed because no curve changed.
  current_ = -1;
  currentLabel_.clear();
  redraw(false);
  return true;
}

void ResultsDock::clearKept() {
  // Closing from the last index down keeps the indices still to be visited valid. With runs 0, 1,
  // 2 and current_ 2, closing 1 and then 0 moves current_ to 1 and then to 0.
  for (int i = static_cast<int>(plot_.runs().size()) - 1; i >= 0; --i) {
    if (i == current_) continue;
    plot_.closeRun(i);
    if (current_ > i) --current_;
  }
  redraw(true);
}

int ResultsDock::keptCount() const {
  return static_cast<int>(plot_.runs().size()) - (current_ >= 0 ? 1 : 0);
}

void ResultsDock::showMessage(const QString& text, bool error) {
  // An error needs text: an empty text is never an error.
  error_ = error && !text.isEmpty();
  // An error drops the current run's curves so they are not taken for this run's; kept runs stay.
  if (error_ && current_ >= 0) {
    plot_.closeRun(current_);
    current_ = -1;
    currentLabel_.clear();
    redraw(true);
  }
  if (text.isEmpty() && message_->isHidden()) return;  // nothing shown, nothing to change
  message_->setText(text);
  message_->setStyleSheet(error_ ? "color: #c00000;" : "");
  // The pointing hand shows that an error can be clicked (see eventFilter).
  message_->setCursor(error_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  message_->setVisible(!text.isEmpty());
}

void ResultsDock::setProgressText(const QString& text) {
  progress_->setText(text);
  progress_->setVisible(!text.isEmpty());
}

void ResultsDock::addSidePanel(QWidget* panel) { row_->addWidget(panel, 0); }

QString ResultsDock::message() const { return message_->text(); }

QString ResultsDock::progressText() const { return progress_->text(); }

bool ResultsDock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == message_ && event->type() == QEvent::MouseButtonRelease && error_)
    emit errorClicked();
  // The event is still passed on, so the label behaves as before.
  return QDockWidget::eventFilter(watched, event);
}

void ResultsDock::redraw(bool rebuilt) {
  if (rebuilt) {
    view_->rebuild();  // refreshes too
  } else {
    view_->refresh();
  }
  // Keep needs a current run; Clear needs at least one run other than the current one.
  keep_->setEnabled(current_ >= 0);
  clear_->setEnabled(keptCount() > 0);
}
