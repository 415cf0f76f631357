// The driver builds the cut-pipe schedule of material blocks read from a
// fixture and prints it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFileDriverSchedule(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the bundled data set: a start may write into its folder.
struct DataCopyDriverSchedule {
  fs::path dir =
      fs::temp_directory_path() / ("sayanami-driver-schedule-" + std::to_string(::getpid()));
  DataCopyDriverSchedule() {
    fs::remove_all(dir);
    fs::copy(fs::path(SAYANAMI_DATA_DIR), dir, fs::copy_options::recursive);
  }
  ~DataCopyDriverSchedule() { fs::remove_all(dir); }
};

std::string BuildAndPrint(const std::string& fixtureName) {
  DataCopyDriverSchedule data;
  const std::string fixture = std::string(SAYANAMI_FIXTURES_DIR) + "/schedule/" + fixtureName;
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
      "load-data " + data.dir.string() + " schedule-from " + fixture + " print-schedule");
  EXPECT_EQ(run.exitCode, 0);
  return run.out;
}

// Standard pipes of 5 m (K and NS φ150) and 4 m (NS φ100), input order.
// Block 1, line 1 (K φ150): the first piece 1800.1 and the two 1200 pieces.
//   The first 1200 becomes the last piece of the 1800.1 pipe (room 3200);
//   the second finds the last-piece place taken and stays alone, then joins
//   the same pipe in slot 5 (room 2000): 5000 - 1800 - 1200 - 1200 = 800.
//   The two emptied rows are removed.
// Block 1, line 2 (NS φ100): 900.4 becomes the last piece of the 2100.4
//   pipe: 4000 - 2100 - 900 = 1000.
// Block 2, line 3 (K φ150): the 700 piece comes first, so the first packing
//   (earlier pipes only) leaves it alone; the packing pass pulls it onto
//   the 2000.1 pipe: 5000 - 2000 - 700 = 2300. Its emptied row is removed
//   with the other emptied pipes, so block 2 ends at row 3.
// Pipe classes: every pipe of the K lines needs no grooved end (.1 and
//   unmarked pieces), so both K lines become class 3 ("DIP-K-3"); the NS
//   pipe has .4 pieces and keeps class 1.
// Work counts: the K pipes have 3 and 2 pieces and a remainder, so 3 and 2
//   cuts; no K end needs a groove (a K line grooves only marks from GX on);
//   the NS pipe has two grooved cut ends (first piece .4, last piece .4):
//   2 grooves. Every pipe has a first and a last piece: no socket or spigot
//   remainder. Labels: K for the .1 first pieces, NS for the NS pieces; the
//   unmarked pieces of a plain K line have none.
TEST(DriverSchedule, BuildsAndPrintsTwoBlocks) {
  EXPECT_EQ(BuildAndPrint("two_blocks.tsv"),
            ReadFileDriverSchedule(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                                   "schedule_two_blocks.tsv"));
}

// GX φ150 (5 m), NS φ100 (4 m) and RRVP φ75 (4 m) in two blocks, list mode.
// Block 1, after collection and line order (kinds 9, 11, 22): line 1 NS
//   rows 1-2 (2500.4; 1000.44), line 2 GX rows 3-4 (3000.1; 3500.3), line 3
//   RRVP rows 5-6 (2500; 3000 without first piece).
//   First packing: 1000.44 becomes the last piece of the 2500.4 pipe (room
//   1500); the 3000 RRVP piece finds no room (1500) and stays a pipe of its
//   own. Compaction drops row 2: NS row 1, GX rows 2-3, RRVP rows 4-5.
//   Packing: nothing moves (no related line shares a heading).
//   Moves: the RRVP pipe without a first piece has no VP line of its
//   heading, so it opens line 4 "VP" (a copy of line 3) as its only pipe.
//   Class split: the GX line has two pipes and no GX partner below. 3000.1
//   (a K mark) needs no grooved end, so it opens a class-S line right after
//   the GX line (lines 3 and 4 move down to 4 and 5; only the last line's
//   number is rewritten) and moves to its end; 3500.3 (GX) stays class 1.
//   Lines: 1 NS (row 1), 2 GX-1 (row 2: 3500.3), 3 GX-S (row 3: 3000.1),
//   4 RRVP (row 4), 5 VP (row 5). Nothing is empty.
//   Pipe class: the NS pipe and the GX-1 pipe need grooved ends and keep
//   class 1; the GX-S pipe does not and keeps class S.
//   Remainders: 4000-2500-1000 = 500; 5000-3500 = 1500; 5000-3000 = 2000;
//   4000-2500 = 1500; 4000-3000 = 1000.
//   Grooves: NS first .4 and last .44: 1 + 1; GX first .3: 1; GX first .1:
//   1 - 1 = 0; the PVC lines name no joint and are skipped.
//   Cuts: one per piece (every pipe has a remainder). Socket remainders 0:
//   the pipes with a first piece use their socket, and the VP pipe keeps
//   none. Spigot remainders 1 on the pipes without a last piece.
// Block 2 (lines from 6, rows from 6): line 6 NS with the lone 1800.4 piece
//   (no earlier pipe), line 7 GX with one unmarked pipe 2200.1, which takes
//   class S without a move. Grooves: the NS last piece 1; the GX .1 first
//   piece 0. The NS pipe has no first piece: socket remainder 1.
// Section names: the heading row of each block names the first line of its
//   section (lines 1 and 6).
TEST(DriverSchedule, GxNsAndRrvpPiecesThroughEveryPhase) {
  EXPECT_EQ(BuildAndPrint("gx_ns_rrvp.tsv"),
            ReadFileDriverSchedule(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                                   "schedule_gx_ns_rrvp.tsv"));
}

// Catalogue 鞘並図2.DAT: a 甲切管 RRVP φ50 of 1,234 in one block and a 乙切管 TO
// φ1000 in the next. The TO piece's size, "TO 1000A×0", has no "φ", so it has
// no material text; looking for its line past the RRVP line used to raise
// error 5 and the material summary failed. Whichever block comes first, the
// schedule is the one RRVP line: a 4,000 pipe cut to 1,234 leaves
// 4,000 - 1,234 = 2,766, one cut. The TO piece of no length makes no line.
TEST(DriverSchedule, ASteelSizeWithoutDiameterMarkBuildsTheSummary) {
  DataCopyDriverSchedule data;
  const std::string rrvp =
      "key ROW 3 V Enter 0 key ROW 4 50 Enter 0 key ROW 5 2 Enter 0 key ROW 6 1234 Enter 0 ";
  const std::string to = "key ROW 3 TO Enter 0 key ROW 4 1000 Enter 0 key ROW 5 3 Enter 0 ";
  const auto at = [](std::string steps, const std::string& row) {
    for (size_t p = steps.find("ROW"); p != std::string::npos; p = steps.find("ROW"))
      steps.replace(p, 3, row);
    return steps;
  };
  for (const std::string& rows : {at(rrvp, "1") + at(to, "7"), at(to, "1") + at(rrvp, "7")}) {
    SCOPED_TRACE(rows);
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        "load-data " + data.dir.string() +
        " new settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok " + rows +
        "materials summary print-schedule");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.find("error 5"), std::string::npos);
    const size_t lines = run.out.find("Line\tBlock");
    ASSERT_NE(lines, std::string::npos);
    const std::string schedule = run.out.substr(lines);
    EXPECT_NE(schedule.find("\n1\t1\tRRVP\tφ50×4,000\t"), std::string::npos) << schedule;
    EXPECT_NE(schedule.find("\n1\t1\t1234\t\t0\t\t0\t\t0\t\t0\t\t0\t\t2766\t1\t"),
              std::string::npos)
        << schedule;
    EXPECT_EQ(schedule.find("TO"), std::string::npos) << schedule;
  }
}

TEST(DriverSchedule, AMalformedFixtureIsAnError) {
  const fs::path bad =
      fs::temp_directory_path() / ("sayanami-bad-schedule-" + std::to_string(::getpid()) + ".tsv");
  std::ofstream(bad) << "row\t甲切管\tDIP-K-1 φ150×100\t1\t150\t3\t1\n";
  const sayanami::testing::CommandRun run =
      sayanami::testing::RunDriver("schedule-from " + bad.string());
  fs::remove(bad);
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
