// The driver's document steps run the program's commands: open, save as,
// merge and 新規入力 with scripted answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;
using sayanami::testing::Quoted;

// A copy of the bundled data set, with a folder for the saved documents.
struct ScratchDriverDocuments : sayanami::testing::DataSetCopy {
  ScratchDriverDocuments() : DataSetCopy(SAYANAMI_DATA_DIR) {}
  std::string Load() const { return "load-data " + Quoted(path()) + " "; }
};

const fs::path kSample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM");

TEST(DriverDocuments, SaveAsThenOpenGivesTheSameRouteTable) {
  ScratchDriverDocuments s;
  const fs::path copy = s.out() / "copy.SNM";
  const CommandRun first = RunDriver(s.Load() + "open " + Quoted(kSample) + " save-as " +
                                     Quoted(copy) + " print-document print-route");
  ASSERT_EQ(first.exitCode, 0);
  const size_t table = first.out.find("Row\t");
  ASSERT_NE(table, std::string::npos);
  EXPECT_EQ(
      first.out.substr(0, table),
      "DocPath\t" + copy.string() +
          "\nDocTitle\tcopy\nDataModified\t0\nCadExported\t0\nInputFinished\t1\nSavedMark\tTrue\nRowCount\t45\n");

  const CommandRun second =
      RunDriver(s.Load() + "open " + Quoted(copy) + " print-route print-document");
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.out.substr(0, second.out.find("DocPath\t")), first.out.substr(table));
  EXPECT_NE(second.out.find("SavedMark\tFalse\n"), std::string::npos);
}

std::string ReadWholeDriverDocuments(const fs::path& p) { return sayanami::testing::ReadBytes(p); }

// Files opened by mistake in place of a route document. Each shows the
// reader's error. One that reads some rows leaves them as a route without a
// name: the save asks for a name (its dialog chooses saved.SNM), the file
// stays byte for byte, and the saved route opens again without an error.
// One without a single route row (an empty file, a picture) leaves the route
// that was open as it was, named and unmodified. A merge of the file leaves
// the route as it was.
TEST(DriverDocuments, AFileThatFailsToOpenIsNeverWritten) {
  ScratchDriverDocuments s;
  const std::string sample = ReadWholeDriverDocuments(kSample);
  std::string broken = sample;
  const size_t row40 = broken.find("\r\n40,0,0,\"NS\",75,");
  ASSERT_NE(row40, std::string::npos);
  broken.replace(row40 + 14, 2, "7x");
  const struct {
    const char* what;
    std::string bytes;
    bool rows;
  } cases[] = {
      {"an empty file", "", false},
      {"a picture",
       ReadWholeDriverDocuments(fs::path(SAYANAMI_FIXTURES_DIR) / "documents" / "picture.png"),
       false},
      {"the sample cut off half way", sample.substr(0, sample.size() / 2), true},
      {"a broken field in row 40", broken, true},
  };
  const fs::path bad = s.out() / "bad.SNM";
  const fs::path saved = s.out() / "saved.SNM";
  const fs::path mine = s.out() / "mine.SNM";
  fs::copy_file(kSample, mine);
  const CommandRun opened = RunDriver(s.Load() + "open " + Quoted(mine) + " print-route");
  ASSERT_EQ(opened.exitCode, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sayanami::testing::WriteBytes(bad, c.bytes);
    fs::remove(saved);
    if (!c.rows) {
      const CommandRun run = RunDriver(s.Load() + "open " + Quoted(mine) + " expect-error open " +
                                       Quoted(bad) + " print-document print-route");
      ASSERT_EQ(run.exitCode, 0);
      EXPECT_EQ(run.out.substr(0, run.out.find("Row\t")),
                "DocPath\t" + mine.string() +
                    "\nDocTitle\tmine\nDataModified\t0\nCadExported\t0\nInputFinished\t1\n"
                    "SavedMark\tFalse\nRowCount\t45\n");
      EXPECT_EQ(run.out.substr(run.out.find("Row\t")), opened.out);
      EXPECT_EQ(ReadWholeDriverDocuments(bad), c.bytes);
      EXPECT_EQ(ReadWholeDriverDocuments(mine), sample);
    } else {
      const CommandRun run = RunDriver(s.Load() + "expect-error open " + Quoted(bad) +
                                       " print-document answers Y save " + Quoted(saved) +
                                       " print-document print-route");
      ASSERT_EQ(run.exitCode, 0);
      EXPECT_EQ(ReadWholeDriverDocuments(bad), c.bytes);
      EXPECT_EQ(run.out.substr(0, run.out.find("InputFinished")),
                "DocPath\t\nDocTitle\t\nDataModified\t1\nCadExported\t0\n");
      const size_t second = run.out.find("DocPath\t", 1);
      ASSERT_NE(second, std::string::npos);
      EXPECT_EQ(run.out.substr(second, run.out.find("CadExported", second) - second),
                "DocPath\t" + saved.string() + "\nDocTitle\tsaved\nDataModified\t0\n");
      const std::string route = run.out.substr(run.out.find("Row\t"));

      const CommandRun again = RunDriver(s.Load() + "open " + Quoted(saved) + " print-route");
      ASSERT_EQ(again.exitCode, 0);
      EXPECT_EQ(again.out, route);
    }

    const CommandRun merged =
        RunDriver(s.Load() + "open " + Quoted(kSample) + " expect-error merge " + Quoted(bad) +
                  " print-document print-route");
    ASSERT_EQ(merged.exitCode, 0);
    EXPECT_NE(
        merged.out.find(
            "DataModified\t0\nCadExported\t0\nInputFinished\t1\nSavedMark\tFalse\nRowCount\t45\n"),
        std::string::npos);
    EXPECT_EQ(ReadWholeDriverDocuments(bad), c.bytes);
  }
}

// A mistyped path opens nothing: its box is an error the command line must
// announce, and the route that was open stays, with its name, so that a
// later save writes that route's own file and no file under the typo.
TEST(DriverDocuments, OpeningAPathThatDoesNotExistChangesNothing) {
  ScratchDriverDocuments s;
  const fs::path mine = s.out() / "mine.SNM";
  const fs::path typo = s.out() / "mien.SNM";
  fs::copy_file(kSample, mine);
  EXPECT_EQ(RunDriver(s.Load() + "open " + Quoted(mine) + " open " + Quoted(typo)).exitCode, 4);
  const CommandRun run = RunDriver(s.Load() + "open " + Quoted(mine) + " expect-error open " +
                                   Quoted(typo) + " print-document save");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "DocPath\t" + mine.string() +
                         "\nDocTitle\tmine\nDataModified\t0\nCadExported\t0\nInputFinished\t1\n"
                         "SavedMark\tFalse\nRowCount\t45\n");
  EXPECT_FALSE(fs::exists(typo));
  EXPECT_TRUE(fs::exists(mine));
}

// An error of a document or settings step that the command line did not
// announce ends the run after its box, before the next step; expect-error
// (or an answer taken by the box) announces it, and an announced error that
// does not come ends the run too.
TEST(DriverDocuments, OnlyAnnouncedErrorsLetTheRunGoOn) {
  ScratchDriverDocuments s;
  const fs::path bad = s.out() / "bad.SNM";
  sayanami::testing::WriteBytes(bad, "");
  const fs::path cfg = s.path() / fs::u8path("鞘並図2.CFG");
  sayanami::testing::WriteBytes(cfg, "");
  const struct {
    std::string steps;
    int exitCode;
    bool printed;
  } cases[] = {
      {"open " + Quoted(bad), 4, false},
      {"expect-error open " + Quoted(bad), 0, true},
      {"answers O open " + Quoted(bad), 0, true},
      {"expect-error open " + Quoted(kSample), 4, false},
      {"open " + Quoted(kSample) + " merge " + Quoted(bad), 4, false},
      {"open " + Quoted(kSample) + " expect-error merge " + Quoted(bad), 0, true},
      {"answers N settings-load " + Quoted(cfg), 4, false},
      {"answers N expect-error settings-load " + Quoted(cfg), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    const CommandRun run = RunDriver(s.Load() + c.steps + " print-document");
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out.find("DocPath\t") != std::string::npos, c.printed);
  }
  EXPECT_EQ(RunDriver(s.Load() + "open " + Quoted(kSample) + " expect-error").exitCode, 4);
}

// A document made at another station interval is merged only after a
// question that names both intervals: いいえ leaves the route as it was,
// はい appends the rows as any merge does. (A merge at the same interval,
// as in the test below, asks nothing.)
TEST(DriverDocuments, AMergeAtAnotherStationIntervalAsksFirst) {
  ScratchDriverDocuments s;
  const fs::path mine = s.out() / "mine.SNM";
  // One NS pipe typed at 50 m and saved.
  const CommandRun typed = RunDriver(
      s.Load() +
      "new settings-open settings-text LEN 50 settings-ok key 1 1 0 Enter 0 key 1 2 0 Enter 0 "
      "key 1 3 NS Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 key 1 6 4 Enter 0 save-as " +
      Quoted(mine));
  ASSERT_EQ(typed.exitCode, 0);
  ASSERT_TRUE(ReadWholeDriverDocuments(mine).starts_with("1,\"31\","));
  ASSERT_NE(ReadWholeDriverDocuments(mine).find(",1,1,1,50,1,"), std::string::npos);

  const fs::path boxes = s.out() / "boxes.txt";
  const std::string question = "[鞘並図の自動作図] ファイル( " + kSample.string() +
                               " )は測点間距離 20 ｍ で作られています。現在の測点間距離は 50 "
                               "ｍ です、このまま合成しますか？ ( はい = 合成 )\n";
  const struct {
    const char* answer;
    const char* document;
  } cases[] = {
      {"N", "DataModified\t0\nCadExported\t0\nInputFinished\t1\nSavedMark\tFalse\nRowCount\t1\n"},
      {"Y", "DataModified\t1\nCadExported\t0\nInputFinished\t1\nSavedMark\tFalse\nRowCount\t47\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "open " + Quoted(mine) + " answers " + c.answer + " merge " + Quoted(kSample) +
            " print-document",
        boxes);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(c.document), std::string::npos) << run.out;
    EXPECT_EQ(ReadWholeDriverDocuments(boxes), question);
  }
}

TEST(DriverDocuments, MergeThenNewAsksToSave) {
  ScratchDriverDocuments s;
  const std::string steps = s.Load() + "open " + Quoted(kSample) + " merge " + Quoted(kSample);
  // Cancel: nothing changes; the merged route is still modified.
  const CommandRun cancelled = RunDriver(steps + " answers C new print-document");
  ASSERT_EQ(cancelled.exitCode, 0);
  EXPECT_NE(
      cancelled.out.find(
          "DataModified\t1\nCadExported\t0\nInputFinished\t1\nSavedMark\tFalse\nRowCount\t91\n"),
      std::string::npos)
      << cancelled.out;
  // No: the route is emptied and the document loses its name.
  const CommandRun dropped = RunDriver(steps + " answers N new print-document");
  ASSERT_EQ(dropped.exitCode, 0);
  EXPECT_NE(
      dropped.out.find(
          "DocTitle\t\nDataModified\t0\nCadExported\t0\nInputFinished\t0\nSavedMark\tFalse\nRowCount\t500\n"),
      std::string::npos)
      << dropped.out;
  // A save of the unnamed route that is not given a name fails the run.
  EXPECT_EQ(RunDriver(steps + " answers N new answers Y save").exitCode, 1);
}

}  // namespace
