// A compiled model run again with new parameter values from a scratch folder.
#include "tuning.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "file_access.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool fail(std::string* err, const std::string& message) {
  *err = message;
  return false;
}

/// The scratch folder's own files, which a data file's link must not replace.
bool ownFile(const std::string& name) {
  return name == "temp" || name == "temp.PAR" || name == "temp.csv";
}

/// A link in `folder` to the first part of the relative name `dataFile` in `workFolder`.
bool linkDataFile(const std::string& folder, const std::string& workFolder,
                  const std::string& dataFile, std::string* err) {
  if (dataFile.empty() || dataFile[0] == '/') return true;  // read from where it is
  const std::string first = dataFile.substr(0, dataFile.find('/'));
  if (first.empty() || first == "." || first == ".." || ownFile(first)) return true;
  const fs::path link = fs::path(folder) / first;
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(link, ec))) return true;  // linked before
  fs::create_symlink(fs::absolute(fs::path(workFolder) / first, ec), link, ec);
  if (ec) return fail(err, link.string() + ": " + ec.message());
  return true;
}

/// Write a scratch file as it is: no flush to the disk and no rename (the next run writes it
/// again), which would cost more than the program's own run.
bool writeScratchFile(const std::string& path, const std::string& text, std::string* err) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail(err, path + ": " + std::strerror(errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const int error = errno;
  if (std::fclose(f) != 0 || !written)
    return fail(err, path + ": " + std::strerror(written ? errno : error));
  return true;
}

}  // namespace

bool Tuning::prepare(const std::string& program, std::string_view parameterFile,
                     const std::string& scratchFolder, std::string* err,
                     const std::string& workFolder, const std::vector<std::string>& dataFiles) {
  prepared_ = false;
  folder_ = scratchFolder;
  if (!records_.parse(parameterFile, err)) return false;
  std::error_code ec;
  if (!fs::is_regular_file(program, ec)) return fail(err, program + ": no compiled program");
  fs::create_directories(scratchFolder, ec);
  if (ec || !fs::is_directory(scratchFolder))
    return fail(err, scratchFolder + ": " + (ec ? ec.message() : "not a folder"));
  const fs::path copy = fs::path(scratchFolder) / "temp";
  // A program still running from an earlier copy keeps its own file: remove, then copy.
  fs::remove(copy, ec);
  if (!fs::copy_file(program, copy, ec)) return fail(err, copy.string() + ": " + ec.message());
  for (const std::string& dataFile : dataFiles)
    if (!linkDataFile(scratchFolder, workFolder, dataFile, err)) return false;
  prepared_ = true;
  return true;
}

TuningRun Tuning::run(ProcessRunner& runner) {
  TuningRun r;
  if (!prepared_) {
    r.message = "no compiled program to run";
    return r;
  }
  DiskFileAccess scratch(folder_);
  Clock::time_point start = Clock::now();
  if (!scratch.removeFile("temp.csv")) {
    r.message = scratch.lastError();
    return r;
  }
  if (!writeScratchFile(scratch.pathOf("temp.PAR"), records_.text(), &r.message)) return r;
  r.writeSeconds = secondsSince(start);

  start = Clock::now();
  ProcessCommand command{{scratch.pathOf("temp")}, folder_};
  // The results are read when the program has ended: it writes them in blocks.
  command.environment = {"KIRN_RESULTS_BUFFERED=1"};
  const ProcessResult result = runner.run(command);
  r.runSeconds = secondsSince(start);
  r.output = result.output;
  if (!result.succeeded()) {
    if (!result.started)
      r.message = "the compiled program did not start";
    else if (result.cancelled)
      r.message = "cancelled";
    else if (result.signal != 0)
      r.message = "the program ended by signal " + std::to_string(result.signal);
    else
      r.message = "the program ended with exit status " + std::to_string(result.exitStatus);
    if (!result.output.empty()) r.message += ":\n" + result.output;
    return r;
  }

  start = Clock::now();
  if (!scratch.readFile("temp.csv", &r.results)) {
    r.message = scratch.lastError();
    return r;
  }
  r.readSeconds = secondsSince(start);
  r.ok = true;
  return r;
}
