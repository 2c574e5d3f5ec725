// Finding the newest filed results.
#include "results_folder.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

// The folder is read with error codes rather than exceptions, so an unreadable folder gives an
// empty result.
std::string newestResultsFile(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec)
    return "";
  fs::path newest;
  fs::file_time_type newestTime;
  // A failed step sets ec and ends the scan, keeping the newest file found so far.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec)
      break;
    const fs::path& path = it->path();
    std::string ending = path.extension().string();
    // The ending is lowered so that ".CSV" or ".Csv" also count.
    for (char& c : ending)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending != ".csv" || !it->is_regular_file(ec))
      continue;
    fs::file_time_type time = it->last_write_time(ec);
    if (ec)
      continue;
    // The first match is taken whatever its time, since newestTime starts with no value; after
    // that equal times go to the path that sorts last.
    if (newest.empty() || time > newestTime || (time == newestTime && path > newest))
      newest = path, newestTime = time;
  }
  return newest.string();
}
