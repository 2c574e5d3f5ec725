// A scratch working folder in which a simulation program is built and run, and the
// results file "temp.csv" it leaves.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ResultsFile {
  std::vector<std::string> header;
  std::vector<std::vector<double>> rows;
  /// Column index of a header name, or -1.
  int column(const std::string& name) const;
};

struct CommandResult {
  int status = -1;     // exit status, or -1 when the command did not end normally
  std::string output;  // standard output and standard error together
  std::string errors;  // standard error alone (run() only)
};

class SimulationFolder {
 public:
  SimulationFolder();
  ~SimulationFolder();
  SimulationFolder(const SimulationFolder&) = delete;
  SimulationFolder& operator=(const SimulationFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void copyIn(const std::filesystem::path& from, const std::string& name) const;
  void write(const std::string& name, const std::string& text) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

  /// Runs a shell command in the folder.
  CommandResult shell(const std::string& command) const;
  /// Runs "./temp" in the folder, standard error kept apart.
  CommandResult run() const;
  /// Parses a results file ("temp.csv" unless named); false with a reason in err when it is
  /// missing or malformed.
  bool readResults(ResultsFile* results, std::string* err,
                   const std::string& name = "temp.csv") const;

 private:
  std::filesystem::path path_;
};

/// Text of a file.
std::string readText(const std::filesystem::path& file);
