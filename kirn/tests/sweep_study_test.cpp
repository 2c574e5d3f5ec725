// The sweep folder's record on files in memory: read back, what a retry refuses, what a new
// study removes (kirn's own files only), and the outcomes read from the variants' folders.
#include <gtest/gtest.h>

#include "sweep_study.h"

namespace {

// The model text every fake study starts from; the record's model hash is taken from it, and the
// retry cases below change its fourth line or add a line after it.
const char kKir[] = "BOND SYMBOL\nSE1    1\n/\nPA: Res    1000.0\n/\n";

/// A finished study of two variants, with a file of the user's beside it.
MemoryFileAccess finishedStudy(kirn::StudyRecord* record) {
  // Ten files in all once the record is written: a removal must take eight of them and leave only
  // the two that say "the user's".
  MemoryFileAccess files;
  files.files["model/temp.KIR"] = kKir;
  files.files["model/temp"] = "program bytes";
  files.files["plan.csv"] = "variant,Res\n1,1\n2,2\n";
  files.files["variants/00001/temp.PAR"] = "PA\n";
  files.files["variants/00001/status"] = "0\n";
  files.files["variants/00001/temp.csv"] = "T,A\n0,1\n";
  // Variant 2 ended with status 1 and wrote no temp.csv; notes.txt beside its status is a file no
  // sweep step wrote.
  files.files["variants/00002/status"] = "1\n";
  files.files["variants/00002/notes.txt"] = "the user's";
  files.files["mine.txt"] = "the user's";
  record->modelHash = kirn::contentHash(kKir);
  record->programHash = kirn::contentHash("program bytes");
  record->build = "C runge gcc -O2 -o temp";
  record->planHash = kirn::contentHash(files.files["plan.csv"]);
  record->variants = 2;
  // summary.csv is listed but never written, so removing the study must pass over a listed file
  // that is already gone.
  record->files = {"model/temp.KIR", "model/temp", "plan.csv", "summary.csv"};
  // The record is written with studyRecordText, so reading it back checks that the writer and
  // readStudyRecord agree field for field.
  files.files[kirn::kStudyRecord] = kirn::studyRecordText(*record);
  return files;
}

}  // namespace

TEST(SweepStudy, RecordReadsBack) {
  kirn::StudyRecord written, read;
  MemoryFileAccess files = finishedStudy(&written);
  std::string err;
  ASSERT_TRUE(kirn::readStudyRecord(files, &read, &err)) << err;
  EXPECT_EQ(read.modelHash, written.modelHash);
  EXPECT_EQ(read.programHash, written.programHash);
  EXPECT_EQ(read.build, "C runge gcc -O2 -o temp");
  EXPECT_EQ(read.variants, 2u);
  EXPECT_EQ(read.files, written.files);
  EXPECT_EQ(kirn::contentHash(""), "cbf29ce484222325");

  MemoryFileAccess empty;
  // With no record file the reader fails, and its message says there was no earlier sweep.
  EXPECT_FALSE(kirn::readStudyRecord(empty, &read, &err));
  EXPECT_NE(err.find("no earlier sweep"), std::string::npos);
  // A record that holds only a header and a plan line is refused as well.
  empty.files[kirn::kStudyRecord] = "kirn-sweep 1\nplan abc\n";
  EXPECT_FALSE(kirn::readStudyRecord(empty, &read, &err));
}

TEST(SweepStudy, RetryRefusesWhatChanged) {
  kirn::StudyRecord record;
  MemoryFileAccess files = finishedStudy(&record);
  const std::string plan = files.files["plan.csv"], build = record.build;
  std::string err;
  // Model, plan and build all as recorded: the retry may go ahead. Each case below changes exactly
  // one of them.
  EXPECT_TRUE(kirn::checkRetry(files, record, kKir, plan, build, &err)) << err;

  const std::string changed = "BOND SYMBOL\nSE1    1\n/\nPA: Res    2000.0\n/\n";
  const struct {
    std::string kir, plan, build;
    const char* why;
  } cases[] = {
      {changed, plan, build,
       "the model changed since the earlier sweep (temp.KIR: line 4 reads 'PA: Res    2000.0', "
       "was 'PA: Res    1000.0')"},
      {std::string(kKir) + "EXTRA\n", plan, build, "it goes on after line 5"},
      {kKir, "variant,Res\n1,1\n", build, "the settings differ from its plan.csv"},
      {kKir, plan, "C rungeauto gcc -O2 -o temp", "the build changed since the earlier sweep"},
  };
  for (const auto& c : cases) {
    // err is reused across cases, so each check searches the message its own call left.
    EXPECT_FALSE(kirn::checkRetry(files, record, c.kir, c.plan, c.build, &err)) << c.why;
    EXPECT_NE(err.find(c.why), std::string::npos) << err;
  }
  // The model text is unchanged here; only the compiled program differs from the one whose hash
  // the record holds.
  files.files["model/temp"] = "rebuilt by hand";
  EXPECT_FALSE(kirn::checkRetry(files, record, kKir, plan, build, &err));
  EXPECT_NE(err.find("model/temp is not the program the earlier variants ran"), std::string::npos);
}

TEST(SweepStudy, RemovingAStudyKeepsTheUsersFiles) {
  kirn::StudyRecord record;
  MemoryFileAccess files = finishedStudy(&record);
  std::string err;
  ASSERT_TRUE(kirn::removeStudy(files, record, &err)) << err;
  // Of the ten files only mine.txt and variants/00002/notes.txt remain: the listed files, the
  // record and the files the variants' runs left are gone.
  EXPECT_EQ(files.files.size(), 2u);
  EXPECT_TRUE(files.exists("mine.txt"));
  EXPECT_TRUE(files.exists("variants/00002/notes.txt"));

  MemoryFileAccess locked = finishedStudy(&record);
  // One listed file that cannot be removed makes the whole removal fail, and the message names
  // that file.
  locked.readOnly.insert("plan.csv");
  EXPECT_FALSE(kirn::removeStudy(locked, record, &err));
  EXPECT_EQ(err, "cannot remove plan.csv of the earlier sweep");
}

TEST(SweepStudy, OutcomesFromTheVariantsFolders) {
  kirn::StudyRecord record;
  MemoryFileAccess files = finishedStudy(&record);
  files.files["variants/00003/status"] = "cancelled\n";
  // Four variants are asked for but only three folders exist, so variant 4 has no status at all.
  auto outcomes = kirn::collectOutcomes(files, 4, false);
  EXPECT_TRUE(outcomes[0].ok);
  EXPECT_TRUE(outcomes[1].done);
  EXPECT_EQ(outcomes[1].reason, "exit status 1");
  EXPECT_EQ(outcomes[2].reason, "cancelled");
  // No status and no interrupt: the variant counts as never run, while the same folder after an
  // interrupt reads "cancelled".
  EXPECT_EQ(outcomes[3].reason, "not run");
  EXPECT_EQ(kirn::collectOutcomes(files, 4, true)[3].reason, "cancelled")
      << "after Ctrl-C a variant that never ran was cancelled";
}
