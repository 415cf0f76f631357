// The driver types keystrokes into the in-cell editor: corrections on a
// sample route, and a new route started from its first row.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;
using sayanami::testing::Quoted;

std::string ReadWholeDriverKeys(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const fs::path kFixtures{SAYANAMI_FIXTURES_DIR};

// Restraint and bend point of a bend, a pipe count and unit length, a cut
// length, a full-width plus distance, a zero distance with Shift held and a
// kind typed in lower case; Up on the first line stays.
TEST(DriverKeys, CorrectionsOnASampleRoute) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const CommandRun run =
      RunDriver("load-data " + Quoted(s.path()) + " open " +
                Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM")) +
                " keys " + Quoted(kFixtures / "keys" / "pvc_corrections.keys") + " print-route");
  ASSERT_EQ(run.exitCode, 0);
  const std::string first = run.out.substr(0, run.out.find('\n') + 1);
  EXPECT_TRUE(first.ends_with(": 9 keys, boxes 0, cursor 1 1\n")) << first;
  EXPECT_EQ(run.out.substr(first.size()),
            ReadWholeDriverKeys(kFixtures / "expected" / "keys_pvc_corrections.tsv"));
}

// Stations, kinds and diameters of three rows (the second copies the first's
// kind and size), a plus distance carried into the station, and 9999 to end.
TEST(DriverKeys, ANewRouteTypedFromTheStart) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const CommandRun run = RunDriver("load-data " + Quoted(s.path()) + " new keys " +
                                   Quoted(kFixtures / "keys" / "new_route.keys") + " print-route");
  ASSERT_EQ(run.exitCode, 0);
  const std::string first = run.out.substr(0, run.out.find('\n') + 1);
  EXPECT_TRUE(first.ends_with(": 11 keys, boxes 0, cursor 7 2\n")) << first;
  EXPECT_EQ(run.out.substr(first.size()),
            ReadWholeDriverKeys(kFixtures / "expected" / "keys_new_route.tsv"));
}

// An NS route typed from an empty document, names included: pipes, a bend,
// a gate valve and a reducer. The pipe typed below the bend and the one
// after the valve get their liners by themselves.
TEST(DriverKeys, AnNsRouteWithItsNamesAndLiners) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const CommandRun run =
      RunDriver("load-data " + Quoted(s.path()) + " new keys " +
                Quoted(kFixtures / "keys" / "ns_route_names.keys") + " print-route");
  ASSERT_EQ(run.exitCode, 0);
  const std::string first = run.out.substr(0, run.out.find('\n') + 1);
  EXPECT_TRUE(first.ends_with(": 27 keys, boxes 0, cursor 19 2\n")) << first;
  EXPECT_EQ(run.out.substr(first.size()),
            ReadWholeDriverKeys(kFixtures / "expected" / "keys_ns_route_names.tsv"));
}

// The same route with two corrections, a bend's code and a pipe count, each
// taken back with Esc: the route is again the one typed.
TEST(DriverKeys, CorrectionsToATypedRouteTakenBackWithEsc) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const CommandRun run =
      RunDriver("load-data " + Quoted(s.path()) + " new keys " +
                Quoted(kFixtures / "keys" / "ns_route_names.keys") + " keys " +
                Quoted(kFixtures / "keys" / "ns_route_undo.keys") + " print-route");
  ASSERT_EQ(run.exitCode, 0);
  const size_t second = run.out.find('\n', run.out.find('\n') + 1) + 1;
  EXPECT_TRUE(run.out.substr(0, second).ends_with(": 4 keys, boxes 0, cursor 14 6\n")) << run.out;
  EXPECT_EQ(run.out.substr(second),
            ReadWholeDriverKeys(kFixtures / "expected" / "keys_ns_route_names.tsv"));
}

// Corrections on a sample route, some taken back with Esc: the restraint
// and bend point of row 3, the second cut length of row 5 and the kind of
// row 10 are as loaded; the pipe count and the first cut length stay.
TEST(DriverKeys, CorrectionsTakenBackWithEsc) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const CommandRun run =
      RunDriver("load-data " + Quoted(s.path()) + " open " +
                Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM")) +
                " keys " + Quoted(kFixtures / "keys" / "pvc_undo.keys") + " print-route");
  ASSERT_EQ(run.exitCode, 0);
  const std::string first = run.out.substr(0, run.out.find('\n') + 1);
  EXPECT_TRUE(first.ends_with(": 10 keys, boxes 0, cursor 19 3\n")) << first;
  EXPECT_EQ(run.out.substr(first.size()),
            ReadWholeDriverKeys(kFixtures / "expected" / "keys_pvc_undo.tsv"));
}

// A commit that opens or closes rows is taken back with the whole route
// before it, also over a commit made since with Shift held that opened a
// row: the older entries go back to their rows with it. New PE route: 50 on
// rows 1 and 2 (N13), a long pipe 5 on row 6; 40 on row 6, 9998 on row 3,
// -N40 on row 1 with Shift held (it brings a collar row), then two Esc give
// back the route before the 40, whose diameter no longer lands on row 7.
TEST(DriverKeys, EscOverAWholeRouteEntryPutsTheOlderEntriesBackOnTheirRows) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const CommandRun run =
      RunDriver("load-data " + Quoted(s.path()) +
                " new key 1 3 PE Enter 0 key 1 4 50 Enter 0 key 3 3 PE Enter 0 key 3 4 50 Enter 0 "
                "key 11 3 PE Enter 0 key 11 4 50 Enter 0 key 11 5 5 Enter 0 key 3 5 N13 Enter 0 "
                "print-route key 11 4 40 Enter 0 key 5 1 9998 Enter 0 key 1 5 -N40 Enter 1 "
                "print-route key 1 5 '' Esc 0 key 5 1 '' Esc 0 print-route");
  ASSERT_EQ(run.exitCode, 0);
  std::vector<std::string> tables;
  const std::string head = "Row\tStationNo\t";
  for (size_t at = run.out.find(head); at != std::string::npos;) {
    const size_t next = run.out.find(head, at + 1);
    tables.push_back(run.out.substr(at, next == std::string::npos ? next : next - at));
    at = next;
  }
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_NE(tables[1], tables[0]) << "the Shift commit changed the route";
  EXPECT_EQ(tables[2], tables[0]);
}

// A count of 1e308 pipes typed after a refused IP division is refused (its
// text is checked with the editor's); the plus distance typed on another row
// then runs nothing (the cursor goes on to 管種), the division from that row
// works on the route as it was, and the document saved afterwards holds only
// numbers that read back: it opens without an error box.
TEST(DriverKeys, AHugeCountIsRefusedAndTheSavedRouteOpens) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const sayanami::testing::TempFolder out;
  const fs::path saved = out.path() / "huge.SNM";
  const CommandRun run = RunDriver(
      "load-data " + Quoted(s.path()) + " open " +
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM")) +
      " ip-division 18 keys " + Quoted(kFixtures / "keys" / "pvc_huge_count.keys") +
      " ip-division 1 save-as " + Quoted(saved) + " open " + Quoted(saved) + " print-route");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // One box, the refusal of the count.
  EXPECT_NE(run.out.find(": 2 keys, boxes 1, cursor 1 3\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("ip-division 1: rows "), std::string::npos) << run.out;
  // Reopened, route row 4 keeps its 4 pipes of 4000.
  EXPECT_NE(run.out.find("\n4\t0\t0\t0\t0\t0\t-100\t3\tV\t22\t1\t直管\t2\t0\t4\t4000\t"),
            std::string::npos)
      << run.out;
  std::string bytes = ReadWholeDriverKeys(saved);
  for (char& c : bytes) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(bytes.find("inf"), std::string::npos);
  EXPECT_EQ(bytes.find("nan"), std::string::npos);
}

// Edits typed into one document are not taken back in the next (its save
// question answered No): Esc after open changes nothing.
TEST(DriverKeys, EscAfterOpenChangesNothing) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const std::string sample =
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM"));
  const CommandRun opened =
      RunDriver("load-data " + Quoted(s.path()) + " open " + sample + " print-route");
  const CommandRun undone =
      RunDriver("load-data " + Quoted(s.path()) + " new keys " +
                Quoted(kFixtures / "keys" / "new_route.keys") + " answers N open " + sample +
                " keys " + Quoted(kFixtures / "keys" / "esc_only.keys") + " print-route");
  ASSERT_EQ(opened.exitCode, 0);
  ASSERT_EQ(undone.exitCode, 0);
  // The route printed last is the one opened and not edited.
  EXPECT_TRUE(undone.out.ends_with(opened.out)) << undone.out;
}

// The line of the printed table that starts with `prefix` ("" when none).
std::string LineStarting(const std::string& out, const std::string& prefix) {
  for (size_t from = 0; from < out.size();) {
    const size_t end = out.find('\n', from);
    const std::string line = out.substr(from, end - from);
    if (line.starts_with(prefix)) return line;
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return "";
}

// A new P 150 route with a T50 tee, whose EF sockets move the rows down; 9999
// typed in 測点 of row 7, which holds the last pipe, asks first. Cancel keeps
// the pipe counted; OK makes row 7 the empty end row, so that the material
// list counts the pipes the grid shows: 2 on row 1 and 2 on row 5.
TEST(DriverKeys, EndCodeOnTheLastPipeAsks) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  for (const char* answer : {"C", "Y"}) {
    SCOPED_TRACE(answer);
    const CommandRun run =
        RunDriver("load-data " + Quoted(s.path()) + " new keys " +
                  Quoted(kFixtures / "keys" / "tee_route.keys") + " answers " + answer + " keys " +
                  Quoted(kFixtures / "keys" / "end_code_on_a_pipe.keys") +
                  " print-route materials list " + "print-materials");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("end_code_on_a_pipe.keys: 1 keys, boxes 1,"), std::string::npos)
        << run.out;
    const std::string row7 = LineStarting(run.out, "7\t");
    const std::string pipes = LineStarting(run.out, "1\t直管\t");
    if (answer == std::string("C")) {
      EXPECT_NE(row7.find("\t直管\t"), std::string::npos) << row7;
      EXPECT_NE(pipes.find("\t本\t7\t"), std::string::npos) << pipes;
    } else {
      EXPECT_NE(row7.find("\t終　了\t"), std::string::npos) << row7;
      EXPECT_EQ(row7.find("\tP\t"), std::string::npos) << row7;
      EXPECT_TRUE(LineStarting(run.out, "8\t").empty()) << run.out;
      EXPECT_NE(pipes.find("\t本\t4\t"), std::string::npos) << pipes;
    }
  }
}

// 9997 typed in 測点 of row 1 of the PVC sample: 測点計算 would give the
// hydrant on row 6 the station 9998, the section code. It stops with its
// message instead, and the route is the one typed, the hydrant included.
TEST(DriverKeys, StationCalculationNeverComputesTheSectionCode) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const std::string typed =
      "load-data " + Quoted(s.path()) + " open " +
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM")) + " keys " +
      Quoted(kFixtures / "keys" / "station_9997.keys");
  const CommandRun before = RunDriver(typed + " print-route");
  const CommandRun after = RunDriver(typed + " recalc-stations 1 print-route");
  ASSERT_EQ(before.exitCode, 0);
  ASSERT_EQ(after.exitCode, 0);
  EXPECT_NE(after.out.find("recalc-stations 1: not run, boxes 1\n"), std::string::npos)
      << after.out;
  const std::string route = before.out.substr(before.out.find('\n') + 1);
  EXPECT_TRUE(after.out.ends_with(route)) << after.out;
  EXPECT_NE(LineStarting(route, "6\t").find("\t地下式消火栓(単口)\t"), std::string::npos);
}

// Headings typed into 名称 of a new route: taken on row 1, after a blank
// row and after a 9998 row; refused right after a heading and after a row
// with a kind, each time with the message that says where a heading may
// stand (which the manual's input page quotes).
TEST(DriverKeys, AHeadingStandsWhereTheMessageSays) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const fs::path keys = s.out() / "headings.keys";
  {
    std::ofstream k(keys, std::ios::binary);
    for (const char* line :
         {"1\t5\t第１工区", "3\t5\t見出し２", "3\t3\tK", "3\t4\t150", "3\t5\t1", "5\t5\t見出し３",
          "9\t5\t第２工区", "11\t1\t9998", "13\t5\t第３工区", "15\t5\t見出し４"})
      k << line << "\tEnter\t0\n";
  }
  const fs::path boxes = s.out() / "boxes.txt";
  const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
      "load-data " + Quoted(s.path()) + " new keys " + Quoted(keys) + " print-route", boxes);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find(": 10 keys, boxes 3,"), std::string::npos) << run.out;
  // The ItemName and KindStatus columns of a printed route row.
  auto nameAndStatus = [&](int row) {
    std::vector<std::string> f;
    std::istringstream in(LineStarting(run.out, std::to_string(row) + "\t"));
    for (std::string field; std::getline(in, field, '\t');) f.push_back(field);
    return f.size() > 29 ? f[11] + " " + f[29] : std::string("(no row)");
  };
  const struct {
    int row;
    const char* shown;
  } rows[] = {{1, "第１工区 2"}, {2, "直管 0"},     {3, " 1"}, {5, "第２工区 2"},
              {6, "終　了 1"},   {7, "第３工区 2"}, {8, " 1"}};
  for (const auto& r : rows) EXPECT_EQ(nameAndStatus(r.row), r.shown) << r.row;
  std::string expected;
  for (const char* typed : {"見出し２", "見出し３", "見出し４"})
    expected += std::string("[鞘並図の自動作図] ( ") + typed +
                " )は見出しの行にできません。見出しの行は 1 行目か、管種も名称もない空の行の次、"
                "または区切り ( 測点 9998 ) の行の次に入力してください。\n";
  EXPECT_EQ(ReadWholeDriverKeys(boxes), expected);
}

}  // namespace
