// The long and the summary CSV of a sweep, put together from the variants' "temp.csv" files.
#include "sweep_results.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "sweep_study.h"

namespace kirn {

namespace {

/// The fields of one CSV line (double quotes as the integrators write them).
std::vector<std::string> splitCsv(const std::string& line) {
  // Starts with one empty field, so an empty line gives one empty field and "a," gives two, the
  // last one empty; each comma outside quotes opens the next field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one quote character, and the index steps past the
      // second one.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

std::string statusText(const VariantOutcome& o) {
  if (o.ok) return "ok";
  // A finished variant that is not ok counts as timed out only when its reason begins with "timed
  // out": rfind at position 0 tests the prefix alone.
  if (o.done) return o.reason.rfind("timed out", 0) == 0 ? "timed out" : "failed";
  // "cancelled" is the reason collectOutcomes gives a variant whose task Slurm ended or whose run
  // was interrupted.
  return o.reason == "cancelled" ? "cancelled" : "not run";
}

}  // namespace

bool writeSweepResults(const std::vector<std::string>& names, const VariantPlan& plan,
                       const std::string& sweepFolder, const std::vector<VariantOutcome>& outcomes,
                       std::string* err) {
  const std::string longPath = sweepFolder + "/sweep.csv",
                    summaryPath = sweepFolder + "/summary.csv";
  const std::string longPart = longPath + ".part", summaryPart = summaryPath + ".part";
  std::ofstream longCsv(longPart, std::ios::binary), summary(summaryPart, std::ios::binary);
  // Both streams are opened before the check; when both fail, the message names the long file's
  // part.
  if (!longCsv || !summary) {
    *err = "cannot write " + (longCsv ? summaryPart : longPart) + ": " + std::strerror(errno);
    return false;
  }
  // The prefix header ends in a comma, so each variant file's own header, starting with T, follows
  // it directly.
  std::string prefixHeader = "variant,";
  for (const std::string& n : names) prefixHeader += csvField(n) + ",";

  std::vector<std::string> labels;  // output labels, from the first variant that has results
  std::vector<std::vector<std::string>> finals(plan.size());
  bool headerWritten = false;
  for (size_t k = 0; k < plan.size(); ++k) {
    if (!outcomes[k].ok) continue;
    std::ifstream csv(sweepFolder + "/" + variantName(k + 1) + "/temp.csv", std::ios::binary);
    std::string header, line, last;
    std::getline(csv, header);
    if (!header.empty() && header.back() == '\r') header.pop_back();
    // Only the first successful variant's header goes into sweep.csv and gives the labels, without
    // its first field T; later variants' header lines are only read past.
    if (!headerWritten) {
      longCsv << prefixHeader << header << "\n";
      std::vector<std::string> fields = splitCsv(header);
      labels.assign(fields.begin() + 1, fields.end());
      headerWritten = true;
    }
    std::string prefix = std::to_string(k + 1) + ",";
    for (double v : plan.values(k)) prefix += numberText(v) + ",";
    while (std::getline(csv, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      longCsv << prefix << line << "\n";
      last = line;
    }
    // The last non-empty row gives the final values; with no rows, splitCsv("") yields one empty
    // field, so finals[k] stays empty.
    std::vector<std::string> fields = splitCsv(last);
    finals[k].assign(fields.begin() + 1, fields.end());
  }
  // With no successful variant at all, sweep.csv still gets a header line, ending in T.
  if (!headerWritten) longCsv << prefixHeader << "T\n";

  summary << prefixHeader << "status";
  for (const std::string& l : labels) summary << "," << csvField(l);
  summary << ",reason\n";
  for (size_t k = 0; k < plan.size(); ++k) {
    summary << k + 1 << ",";
    for (double v : plan.values(k)) summary << numberText(v) << ",";
    summary << statusText(outcomes[k]);
    // The bound check leaves empty cells for variants without results and for a final row shorter
    // than the labels.
    for (size_t j = 0; j < labels.size(); ++j)
      summary << "," << (j < finals[k].size() ? finals[k][j] : "");
    summary << "," << csvField(outcomes[k].reason) << "\n";
  }
  // Closing flushes the streams, and a failed flush sets failbit, which the check below sees; both
  // part files are then removed.
  longCsv.close();
  summary.close();
  if (!longCsv || !summary) {
    *err = "cannot write the sweep results in full: " + std::string(std::strerror(errno));
    std::remove(longPart.c_str());
    std::remove(summaryPart.c_str());
    return false;
  }
  // Only complete files reach the final names, the long file first.
  for (const auto& [part, path] :
       {std::pair{longPart, longPath}, std::pair{summaryPart, summaryPath}})
    if (std::rename(part.c_str(), path.c_str()) != 0) {
      *err = "cannot rename " + part + " to " + path + ": " + std::strerror(errno);
      return false;
    }
  return true;
}

}  // namespace kirn
