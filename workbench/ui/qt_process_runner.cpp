// QProcess with an event loop; see qt_process_runner.h.
#include "qt_process_runner.h"

#include <signal.h>
#include <unistd.h>

#include <QEventLoop>
#include <QProcess>
#include <QStringList>

namespace {

QStringList programArguments(const ProcessCommand& command) {
  QStringList args;
  // `argv[0]` names the program; only the later entries are arguments.
  for (std::size_t i = 1; i < command.argv.size(); ++i) {
    args << QString::fromStdString(command.argv[i]);
  }
  return args;
}

/// The command's environment settings over this process's environment.
void setEnvironment(QProcess& process, const ProcessCommand& command) {
  // With no settings the child gets this process's environment unchanged.
  if (command.environment.empty()) return;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const std::string& setting : command.environment) {
    // Each setting is split at its first "=". A setting without "=" sets that name to an empty
    // value, and a later setting of the same name replaces an earlier one.
    const std::size_t equals = setting.find('=');
    const std::string value = equals == std::string::npos ? "" : setting.substr(equals + 1);
    environment.insert(QString::fromStdString(setting.substr(0, equals)),
                       QString::fromStdString(value));
  }
  process.setProcessEnvironment(environment);
}

}  // namespace

ProcessResult QtProcessRunner::run(const ProcessCommand& command) {
  ProcessResult result;
  if (command.argv.empty()) return result;
  // A cancel that came while nothing ran is used up by the next run, which returns cancelled
  // without starting anything.
  if (cancelRequested_) {
    cancelRequested_ = false;
    result.cancelled = true;
    return result;
  }
  QProcess process;
  // Error output is merged into standard output, so `output` holds both in the order they came.
  process.setProcessChannelMode(QProcess::MergedChannels);
  // Standard input is the null device, so a child that reads input sees end of file instead of
  // waiting.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setWorkingDirectory(QString::fromStdString(command.folder));
  setEnvironment(process, command);
  // A group of its own, so a cancel also ends what the shell started (the compiler).
  process.setChildProcessModifier([] { setpgid(0, 0); });
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // Only a failure to start quits the loop here; any other error is followed by `finished`, which
  // quits it.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  // Each chunk is appended to the result and also passed to `onOutput` as it arrives.
  QObject::connect(&process, &QProcess::readyRead, &loop, [&process, &result, &command] {
    const QByteArray bytes = process.readAll();
    result.output.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (command.onOutput)
      command.onOutput(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  // `running_` lets `cancel` reach the process while the loop runs; it is cleared once the loop
  // has returned.
  running_ = &process;
  process.start(QString::fromStdString(command.argv[0]), programArguments(command));
  // A start that fails at once may have reported before the loop ran, so the loop is skipped
  // rather than waiting for a signal that will not come.
  if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart) {
    loop.exec();
  }
  running_ = nullptr;
  // This collects what arrived after the last `readyRead`, before the result is handed back.
  const QByteArray rest = process.readAll();
  result.output.append(rest.constData(), static_cast<std::size_t>(rest.size()));
  if (command.onOutput && !rest.isEmpty())
    command.onOutput(std::string_view(rest.constData(), static_cast<std::size_t>(rest.size())));
  result.started = process.error() != QProcess::FailedToStart;
  result.cancelled = cancelRequested_;
  cancelRequested_ = false;
  // Only a normal exit sets `exitStatus`; a process killed by `cancel` keeps the result's default.
  if (result.started && process.exitStatus() == QProcess::NormalExit) {
    result.exitStatus = process.exitCode();
  }
  return result;
}

// The detached program is not waited for and its output is not collected; only whether it started
// is returned.
bool QtProcessRunner::startDetached(const ProcessCommand& command) {
  if (command.argv.empty()) return false;
  QProcess process;
  process.setProgram(QString::fromStdString(command.argv[0]));
  process.setArguments(programArguments(command));
  process.setWorkingDirectory(QString::fromStdString(command.folder));
  setEnvironment(process, command);
  return process.startDetached();
}

void QtProcessRunner::cancel() {
  cancelRequested_ = true;
  if (running_ && running_->processId() > 0) {
    // The negative id sends the signal to the whole process group set up by `setpgid`, which
    // includes the programs the child started.
    kill(-static_cast<pid_t>(running_->processId()), SIGKILL);
  }
}
