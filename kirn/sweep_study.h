// A sweep folder's own record: what the study was built from and which files kirn wrote there,
// so that a retry can refuse a changed model and a new study removes only kirn's own files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "file_access.h"
#include "variant_pool.h"

namespace kirn {

/// The record, "kirn-sweep.txt" in the sweep folder, one item a line:
///   kirn-sweep 1                  the format
///   model <hash>                  of model/temp.KIR, the model description the variants ran
///   program <hash>                of model/temp, the compiled program
///   build <text>                  language, integrator and compile command of the build
///   plan <hash> <count>           of plan.csv, and the number of variants
///   file <name>                   every file kirn wrote, relative to the sweep folder
/// Each variant's folder variants/NNNNN holds only the files of `kVariantFiles`.
/// Hashes are 64-bit FNV-1a in 16 hexadecimal digits: they tell a change, nothing more.
struct StudyRecord {
  std::string modelHash, programHash, build, planHash;
  uint64_t variants = 0;
  std::vector<std::string> files;
};

constexpr const char* kStudyRecord = "kirn-sweep.txt";
/// What kirn and the variant's run leave in a variant's folder.
constexpr const char* kVariantFiles[] = {"temp.PAR",   "status",     "status.part",
                                         "stdout.txt", "stderr.txt", "temp.csv"};

/// 64-bit FNV-1a of `bytes`, as 16 hexadecimal digits.
std::string contentHash(std::string_view bytes);

/// The record's text, and back. readStudyRecord returns false with a message when there is
/// no record or it does not read.
std::string studyRecordText(const StudyRecord& record);
bool readStudyRecord(FileAccess& files, StudyRecord* record, std::string* err);

/// The variant folder of variant k (1-based), relative to the sweep folder: "variants/00042".
std::string variantName(uint64_t k);

/// Remove every file the record lists, the files of its variants' folders and the record
/// itself; anything else in the folder stays. Return false naming a file that stays.
bool removeStudy(FileAccess& files, const StudyRecord& record, std::string* err);

/// Remove variant k's folder with the files of kVariantFiles. Return false naming a file that
/// stays; a folder that also holds files of the user's stays with them.
bool removeVariant(FileAccess& files, const std::string& sweepFolder, uint64_t k, std::string* err);

/// A retry of the study in `files` with the model description `kir`, the plan `plan` and the
/// build `build`: refuse with a message naming what changed when the plan, the model or the
/// build differ from the record, or model/temp is not the program recorded.
bool checkRetry(FileAccess& files, const StudyRecord& record, std::string_view kir,
                std::string_view plan, std::string_view build, std::string* err);

/// The shell-style code a variant's run left in its "status" (see runVariants); false when
/// there is none. A task that Slurm cancelled leaves "cancelled": then *cancelled is set.
bool readStatus(FileAccess& files, const std::string& variantFolder, int* code, bool* cancelled);

/// The outcome of every variant 1 ... count from its folder: judged when it left a status,
/// else "cancelled" (`interruptedRun`, or a cancelled task) or "not run".
std::vector<VariantOutcome> collectOutcomes(FileAccess& files, uint64_t count, bool interruptedRun);

}  // namespace kirn
