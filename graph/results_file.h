// Reading a results file ("temp.csv" as the simulation program writes it, or a filed copy).
//
//   T,<label 1>,<label 2>,...          header; a label holding "," or '"' is quoted, "" inside
//   <t>,<value 1>,<value 2>,...        one row per output time, T never decreasing
//
// Numbers are C-locale decimal or exponent notation ("%.10e"); blanks around a field are
// allowed; lines end in LF or CR LF; blank lines may follow the last row only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GraphText;

/// One run: the columns of one results file. Column 0 is the time.
struct RunResults {
  std::string path;                          ///< the file as it was named when opened
  std::string name;                          ///< the file name without folder and ".csv"
  std::vector<std::string> labels;           ///< header labels, labels[0] being the time's
  std::vector<std::vector<double>> columns;  ///< columns[c][row]
  std::vector<double> minimum, maximum;      ///< per column, over every row
  /// Per column, the model element the output belongs to ("I1"), where the model says;
  /// empty otherwise (or entirely).
  std::vector<std::string> elements;

  std::size_t rows() const { return columns.empty() ? 0 : columns[0].size(); }
  std::size_t outputs() const { return labels.empty() ? 0 : labels.size() - 1; }
};

/// Parse the text of a results file. Return false with a message naming `fileName` and, for a
/// fault inside the file, its line: empty file, a header without outputs or without rows, a
/// row with too few or too many fields, a field that is not a number, a value that is NaN or
/// infinite, a time that goes back.
bool parseResults(std::string_view text, const std::string& fileName, RunResults* run,
                  std::string* err);
/// The same, the fault as a text of Graph's table with its fields (graph_texts.h).
bool parseResults(std::string_view text, const std::string& fileName, RunResults* run,
                  GraphText* fault);

/// The memory free for new data now (MemAvailable), in bytes; SIZE_MAX when unknown.
std::size_t availableMemory();

/// Read and parse a file chunk by chunk, the columns being the only copy of its numbers;
/// `run->path` is `path`, `run->name` its base name. Only regular files are read (a pipe
/// would never end). A file whose numbers would take more than `memoryLimit` bytes is
/// refused with a message, as are lines longer than any results file's.
bool readResultsFile(const std::string& path, RunResults* run, std::string* err,
                     std::size_t memoryLimit = availableMemory());
/// The same, the fault as a text of Graph's table with its fields, for the window to translate.
bool readResultsFile(const std::string& path, RunResults* run, GraphText* fault,
                     std::size_t memoryLimit = availableMemory());

/// The name a run is shown by: the file name without its folder and a ".csv" ending.
std::string runName(const std::string& path);
