// Where Graph finds the results to open when it is started without a file: the newest ".csv"
// of the results folder (resultsFolder of the run side's settings, the folder the workbench
// and kirn file each run's results into).
#pragma once

#include <string>

#include "settings.h"

/// The ".csv" file (any case of the ending) in `folder` written last; of two written at the
/// same time the one whose name sorts last. Empty when the folder holds none or cannot be read.
std::string newestResultsFile(const std::string& folder);
