// Reading a results file ("temp.csv" as the simulation program writes it, or a filed copy).
//
//   T,<label 1>,<label 2>,...          header; a label holding "," or '"' is quoted, "" inside
//   <t>,<value 1>,<value 2>,...        one row per output time, T never decreasing
//
// Numbers are C-locale decimal or exponent notation ("%.10e"); blanks around a field are
// allowed; lines end in LF or CR LF; blank lines may follow the last row only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// One run: the columns of one results file. Column 0 is the time.
struct RunResults {
  std::string path;                         ///< the file as it was named when opened
  std::string name;                         ///< the file name without folder and ".csv"
  std::vector<std::string> labels;          ///< header labels, labels[0] being the time's
  std::vector<std::vector<double>> columns; ///< columns[c][row]
  std::vector<double> minimum, maximum;     ///< per column, over every row

  std::size_t rows() const { return columns.empty() ? 0 : columns[0].size(); }
  std::size_t outputs() const { return labels.empty() ? 0 : labels.size() - 1; }
};

/// Parse the text of a results file. Return false with a message naming `fileName` and, for a
/// fault inside the file, its line: empty file, a header without outputs or without rows, a
/// row with too few or too many fields, a field that is not a number, a value that is NaN or
/// infinite, a time that goes back.
bool parseResults(std::string_view text, const std::string& fileName, RunResults* run, std::string* err);

/// Read and parse a file; `run->path` is `path`, `run->name` its base name.
bool readResultsFile(const std::string& path, RunResults* run, std::string* err);

/// The name a run is shown by: the file name without its folder and a ".csv" ending.
std::string runName(const std::string& path);
