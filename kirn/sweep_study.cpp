// The sweep folder's record, its removal, the checks of a retry and the variants' outcomes.
#include "sweep_study.h"

#include <charconv>
#include <filesystem>
#include <cstdio>
#include <sstream>

namespace kirn {

namespace {

constexpr const char* kModelDescription = "model/temp.KIR";
constexpr const char* kProgram = "model/temp";

/// The first line where `now` and `then` differ, for the message of a changed model.
std::string firstDifference(std::string_view now, std::string_view then) {
  // line counts the newlines in the common prefix and start is where the current line begins; i
  // stops at the first differing byte or at the end of the shorter text.
  size_t line = 1, start = 0;
  const size_t n = std::min(now.size(), then.size());
  size_t i = 0;
  for (; i < n && now[i] == then[i]; ++i)
    if (now[i] == '\n') {
      ++line;
      start = i + 1;
    }
  auto lineAt = [start](std::string_view text) {
    // start is clamped so that a text that has already ended gives an empty line.
    std::string_view rest = text.substr(std::min(start, text.size()));
    std::string l(rest.substr(0, rest.find('\n')));
    if (!l.empty() && l.back() == '\r') l.pop_back();
    return l;
  };
  if (i == now.size() && i < then.size())
    return "it ends at line " + std::to_string(line) + ", where it went on";
  if (i == then.size() && i < now.size())
    return "it goes on after line " + std::to_string(line - 1);
  return "line " + std::to_string(line) + " reads '" + lineAt(now) + "', was '" + lineAt(then) +
         "'";
}

}  // namespace

std::string contentHash(std::string_view bytes) {
  // FNV-1a: each byte is xor-ed in, then the state is multiplied by the 64-bit FNV prime, from the
  // FNV offset basis; the unsigned product wraps modulo 2^64.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[17];
  // 16 zero-padded hex digits and the terminating NUL fill text[17] exactly.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string studyRecordText(const StudyRecord& r) {
  std::string t = "kirn-sweep 1\n";
  t += "model " + r.modelHash + "\n";
  t += "program " + r.programHash + "\n";
  t += "build " + r.build + "\n";
  t += "plan " + r.planHash + " " + std::to_string(r.variants) + "\n";
  for (const std::string& f : r.files) t += "file " + f + "\n";
  return t;
}

bool readStudyRecord(FileAccess& files, StudyRecord* r, std::string* err) {
  std::string text;
  if (!files.readFile(kStudyRecord, &text)) {
    *err = "no earlier sweep (no " + std::string(kStudyRecord) + ")";
    return false;
  }
  *r = StudyRecord();
  std::istringstream in(text);
  std::string line;
  // The format line must match exactly.
  if (!std::getline(in, line) || line != "kirn-sweep 1") {
    *err = std::string(kStudyRecord) + " is not a record kirn reads";
    return false;
  }
  while (std::getline(in, line)) {
    // Each line is a key up to the first space and a value after it; a line without a space has an
    // empty value, and an empty line has an empty key and is refused below.
    const size_t blank = line.find(' ');
    const std::string key = line.substr(0, blank);
    const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (key == "model") {
      r->modelHash = value;
    } else if (key == "program") {
      r->programHash = value;
    } else if (key == "build") {
      r->build = value;
    } else if (key == "plan") {
      const size_t b = value.find(' ');
      r->planHash = value.substr(0, b);
      const std::string count = b == std::string::npos ? "" : value.substr(b + 1);
      // The count must read whole as an unsigned 64-bit number, so "abc" with no count or "abc
      // 12x" is refused.
      auto [p, ec] = std::from_chars(count.data(), count.data() + count.size(), r->variants);
      if (ec != std::errc() || p != count.data() + count.size()) {
        *err = std::string(kStudyRecord) + ": a plan line without its count";
        return false;
      }
    } else if (key == "file" && !value.empty()) {
      r->files.push_back(value);
    } else {
      *err = std::string(kStudyRecord) + ": unknown line '" + line + "'";
      return false;
    }
  }
  return true;
}

std::string variantName(uint64_t k) {
  char name[40];
  // %05llu pads to at least five digits: 42 gives "variants/00042", 123456 keeps six; 40 bytes
  // hold the prefix and any 64-bit number.
  std::snprintf(name, sizeof name, "variants/%05llu", static_cast<unsigned long long>(k));
  return name;
}

bool removeStudy(FileAccess& files, const StudyRecord& record, std::string* err) {
  auto remove = [&](const std::string& name) {
    if (files.removeFile(name)) return true;
    *err = "cannot remove " + name + " of the earlier sweep";
    return false;
  };
  // Removal stops at the first failure; the record goes last, so after a failure it is still there
  // to name the study.
  for (const std::string& f : record.files)
    if (!remove(f)) return false;
  // Variant folders are not listed in the record; their files follow from the variant count and
  // kVariantFiles.
  for (uint64_t k = 1; k <= record.variants; ++k)
    for (const char* f : kVariantFiles)
      if (!remove(variantName(k) + "/" + f)) return false;
  return remove(kStudyRecord);
}

bool removeVariant(FileAccess& files, const std::string& sweepFolder, uint64_t k,
                   std::string* err) {
  for (const char* f : kVariantFiles) {
    if (!files.removeFile(variantName(k) + "/" + f)) {
      *err = "cannot remove " + variantName(k) + "/" + f;
      return false;
    }
  }
  std::error_code ec;
  // This goes through std::filesystem with sweepFolder, not FileAccess; the error_code form does
  // not throw, a folder still holding other files stays, and the error is not reported.
  std::filesystem::remove(sweepFolder + "/" + variantName(k), ec);  // only when empty
  return true;
}

bool checkRetry(FileAccess& files, const StudyRecord& record, std::string_view kir,
                std::string_view plan, std::string_view build, std::string* err) {
  if (contentHash(plan) != record.planHash) {
    *err = "it holds another sweep: the settings differ from its plan.csv";
    return false;
  }
  std::string earlier;
  // The stored temp.KIR is checked against the recorded hash first, so a copy changed after the
  // earlier run is reported as not the model that ran instead of being compared.
  if (!files.readFile(kModelDescription, &earlier) || contentHash(earlier) != record.modelHash) {
    *err = std::string(kModelDescription) + " is not the model the earlier variants ran";
    return false;
  }
  // Only a stored copy that matches its hash is compared in full with the new description, giving
  // the first differing line.
  if (earlier != kir) {
    *err = "the model changed since the earlier sweep (temp.KIR: " + firstDifference(kir, earlier) +
           ")";
    return false;
  }
  if (build != record.build) {
    *err = "the build changed since the earlier sweep ('" + std::string(build) + "', was '" +
           record.build + "')";
    return false;
  }
  std::string program;
  // The program is checked last, by hash only: the record holds nothing more of it.
  if (!files.readFile(kProgram, &program) || contentHash(program) != record.programHash) {
    *err = std::string(kProgram) + " is not the program the earlier variants ran";
    return false;
  }
  return true;
}

bool readStatus(FileAccess& files, const std::string& variantFolder, int* code, bool* cancelled) {
  std::string text;
  *cancelled = false;
  if (!files.readFile(variantFolder + "/status", &text)) return false;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text == "cancelled") {
    *cancelled = true;
    return false;
  }
  // Text that is neither "cancelled" nor a whole integer, an empty status among them, gives false
  // with *cancelled false.
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *code);
  return ec == std::errc() && p == text.data() + text.size();
}

std::vector<VariantOutcome> collectOutcomes(FileAccess& files, uint64_t count,
                                            bool interruptedRun) {
  std::vector<VariantOutcome> outcomes(count);
  // Variants are numbered from 1 on disk and stored at index k - 1.
  for (uint64_t k = 1; k <= count; ++k) {
    const std::string folder = variantName(k);
    int code;
    bool cancelled;
    // A variant without a readable code is "cancelled" when its task said so or the run was
    // interrupted, else "not run".
    if (readStatus(files, folder, &code, &cancelled))
      outcomes[k - 1] = judgeVariant(files, folder, code);
    else
      outcomes[k - 1].reason = cancelled || interruptedRun ? "cancelled" : "not run";
  }
  return outcomes;
}

}  // namespace kirn
