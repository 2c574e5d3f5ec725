// Where Graph finds the results to open when it is started without a file: the results
// folder that "kirn.ini" in the working folder names ([Directory] Data=), the folder the
// workbench files each run's results into.
#pragma once

#include <string>

#include "file_access.h"

/// The results folder named in `workingFolder`/kirn.ini, ending in "/"; a relative value is
/// taken from the working folder, and the placeholder "None" (not yet filled in by the
/// workbench) stands for `workingFolder`/Csv/. Empty when the file or the key is missing or
/// the value is empty.
std::string resultsFolder(FileAccess& files, const std::string& workingFolder);

/// The ".csv" file (any case of the ending) in `folder` written last; of two written at the
/// same time the one whose name sorts last. Empty when the folder holds none or cannot be read.
std::string newestResultsFile(const std::string& folder);
