// What the user typed or did is never lost without a word: Esc throws the
// typing away also with nothing to take back, a cancelled question keeps
// the typing and stops the command that committed it, a code a cell does
// not take is refused by name, an Esc after the route's end moved leaves
// the end row what it is, and a character the file cannot hold is named by
// its code where it shows nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"
#include "tools/sample_run.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::PrintedRouteField;
using sayanami::testing::Quoted;
using sayanami::testing::ReadBytes;
using sayanami::testing::RunDriver;
using sayanami::testing::RunDriverKeepingBoxes;

// A copy of the bundled data set with a copy of the PVC sample (18 rows,
// the end on row 19; rows 1, 2, 4 and 5 are straight and cut pipes of one
// run), which the steps open and save over.
struct SilentDropsScratch : sayanami::testing::SampleCopy {
  SilentDropsScratch() : SampleCopy("塩ビ配水管.SNM") {}
  // The driver's run with the message boxes it showed, one "[title] text"
  // each (the other lines of its standard error left out).
  CommandRun Run(const std::string& steps, std::vector<std::string>& boxes) const {
    const fs::path file = out() / "boxes.txt";
    const CommandRun run = RunDriverKeepingBoxes(steps, file);
    boxes.clear();
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("[")) boxes.push_back(line);
    return run;
  }
};

// Each route table print-route printed: its head and rows.
std::vector<std::string> Routes(const std::string& out) {
  std::vector<std::string> routes;
  std::istringstream lines(out);
  std::string line;
  bool inRoute = false;
  while (std::getline(lines, line)) {
    if (line.rfind("Row\tStationNo\t", 0) == 0) {
      routes.emplace_back();
      inRoute = true;
    } else if (line.empty() || line[0] < '0' || line[0] > '9') {
      inRoute = false;
    }
    if (inRoute) routes.back() += line + "\n";
  }
  return routes;
}

constexpr int kPipeKind = 8;
constexpr int kItemName = 11;
constexpr int kLength1 = 14;
constexpr int kBendPoint = 24;

// Typing left in the editor when Esc finds nothing to take back (the
// document just opened, or its one edit taken back already) is thrown away:
// the save after it writes the document as it was opened, as a save without
// the typing does, and is not refused for a text the Enter before refused.
TEST(DriverSilentDrops, EscWithNothingToTakeBackThrowsTheTypingAway) {
  const char* const cases[] = {
      "key 1 6 5 Esc 0",                                      // 5 pipes typed in row 1's 長さ
      "key 3 5 '' Esc 0",                                     // row 2's 名称 (甲切管) cleared
      "key 1 6 abc Enter 0 key 1 6 abc Esc 0",                // refused, then Esc
      "key 1 2 2.5 Enter 0 key 1 2 7 Esc 0 key 1 2 7 Esc 0",  // one edit, two Esc
  };
  SilentDropsScratch plain;
  ASSERT_EQ(RunDriver(plain.Open() + "save").exitCode, 0);
  const std::string saved = ReadBytes(plain.Document());
  for (const char* steps : cases) {
    SCOPED_TRACE(steps);
    SilentDropsScratch s;
    std::vector<std::string> boxes;
    const CommandRun run = s.Run(s.Open() + steps + " save print-document", boxes);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("DataModified\t0\n"), std::string::npos) << run.out;
    EXPECT_EQ(ReadBytes(s.Document()), saved);
  }
}

// 9999 typed on the end row (row 18 once row 5 is deleted; the deleted row
// waits past the end) and not committed, then a command: the commit asks
// 「以降が削除されます。」, and キャンセル keeps the route and stops the
// command (測点計算 from that row does not run); the typing is still in the editor, so the
// save after it asks again, and キャンセル writes nothing.
TEST(DriverSilentDrops, ACancelledEndQuestionStopsTheCommand) {
  SilentDropsScratch s;
  const std::string before = ReadBytes(s.Document());
  std::vector<std::string> boxes;
  const CommandRun run = s.Run(s.Open() +
                                   "delete-row 5 print-route type 35 1 9999 answers C "
                                   "recalc-stations 18 print-route answers C save",
                               boxes);
  EXPECT_EQ(run.exitCode, 1) << run.out;  // the save wrote nothing
  EXPECT_NE(run.out.find("recalc-stations 18: not run, boxes 1\n"), std::string::npos) << run.out;
  const std::vector<std::string> asked(2, "[鞘並図の自動作図] 以降が削除されます。");
  EXPECT_EQ(boxes, asked);
  const std::vector<std::string> routes = Routes(run.out);
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_EQ(routes[0], routes[1]);
  EXPECT_EQ(ReadBytes(s.Document()), before);
}

// U1 in the 曲点 of a straight pipe: within the run (row 4, between a bend
// and a cut pipe) the row takes no bend code, and the warning names what was
// typed while the row keeps what it had; at the run's start (row 1) the code
// is kept.
TEST(DriverSilentDrops, ABendCodeAStraightPipeCannotTakeIsRefusedByName) {
  SilentDropsScratch s;
  std::vector<std::string> boxes;
  const CommandRun run =
      s.Run(s.Open() + "print-route key 7 8 U1 Enter 0 print-route key 1 8 u1 Enter 0 print-route",
            boxes);
  ASSERT_EQ(run.exitCode, 0);
  const std::vector<std::string> warned = {
      "[鞘並図の自動作図] 曲点( U1 )はこの行には入力できません。"
      "この行に入力できる曲点の記号はありません。"};
  EXPECT_EQ(boxes, warned);
  const std::vector<std::string> routes = Routes(run.out);
  ASSERT_EQ(routes.size(), 3u);
  EXPECT_EQ(routes[0], routes[1]);
  EXPECT_EQ(PrintedRouteField(run.out, 4, kBendPoint), "");
  EXPECT_EQ(PrintedRouteField(run.out, 1, kBendPoint), "U1");
}

// A refused bend code says what the row takes, or where to read it: on the
// NS sample, U1 on the straight pipe of row 43 within a run, a row that
// takes no bend code, is refused saying so, and the guidance of the cell
// says so too; U1 on the S-bend of row 15 and F on a gate valve V typed on
// row 1 (no pipe before it) are refused pointing to the guidance, which
// lists the codes the row takes.
TEST(DriverSilentDrops, ARefusedBendCodeSaysWhatTheRowTakes) {
  const std::string refused = "[鞘並図の自動作図] 曲点( %s )はこの行には入力できません。";
  const std::string none = "この行に入力できる曲点の記号はありません";
  const std::string seeBelow = "この行に入力できる曲点の記号は画面下の案内で確認してください。";
  const struct {
    const char* what;
    std::string steps;  // the cell (line) and the code typed, after any set-up
    int line;
    const char* typed;
    std::string says;  // after the name of what was typed
    std::string hint;  // the guidance of the cell
  } cases[] = {
      {"a straight pipe within a run", "", 85, "U1", none + "。", none},
      {"an S-bend", "", 29, "U1", seeBelow,
       "Ｓベンド曲り　下向=[D],上向=[U]:前=[F][DF][UF],後=[B][DB][UB]:"
       "両側前=[FW][DFW][UFW],両側後=[BW][DBW][UBW]:測点=[SF][SB][SW][SU]"},
      {"a gate valve without a pipe before it", "key 1 5 V Enter 0 ", 1, "F", seeBelow,
       "管種変更位置　中 = [S] , 後 = [B]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sayanami::testing::SampleCopy s("NS形配水本管.SNM");
    const fs::path file = s.out() / "boxes.txt";
    const std::string line = std::to_string(c.line);
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        s.Open() + c.steps + "print-route key " + line + " 8 " + c.typed +
            " Enter 0 print-route guidance 8 " + line,
        file);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::string says = refused;
    says.replace(says.find("%s"), 2, c.typed);
    EXPECT_EQ(ReadBytes(file), says + c.says + "\n");
    const std::vector<std::string> routes = Routes(run.out);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[0], routes[1]);
    EXPECT_NE(run.out.find("guidance 8 " + line + "\nhint\t0\t" + c.hint + "\n"), std::string::npos)
        << run.out.substr(run.out.find("guidance 8"));
  }
}

// A new route: P, 50 and PEN on row 1, then NS over its 管種. 測点計算 from
// row 5 asks to end the input, which empties the route: row 1 is its end
// row. Esc then takes nothing back onto it: the end row stays 終　了 without
// kind, 長さ typed there is refused by name, and what is saved opens and
// saves again to the same bytes.
TEST(DriverSilentDrops, EscAfterTheEndMovedLeavesTheEndRow) {
  SilentDropsScratch s;
  const fs::path first = s.out() / "first.SNM";
  const fs::path second = s.out() / "second.SNM";
  std::vector<std::string> boxes;
  const CommandRun run = s.Run(
      "load-data " + Quoted(s.path()) +
          " new key 1 3 P Enter 0 key 1 4 50 Enter 0 key 1 5 PEN Enter 0 key 1 3 ｎｓ Enter 0 "
          "answers Y recalc-stations 5 key 1 1 '' Esc 0 print-route key 1 6 1526 Enter 0 "
          "key 1 6 1526 Up 0 print-document save-as " +
          Quoted(first) + " open " + Quoted(first) + " save-as " + Quoted(second),
      boxes);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(PrintedRouteField(run.out, 1, kPipeKind), "");
  EXPECT_EQ(PrintedRouteField(run.out, 1, kItemName), "終　了");
  EXPECT_EQ(PrintedRouteField(run.out, 1, kLength1), "0");
  EXPECT_NE(run.out.find("RowCount\t0\n"), std::string::npos) << run.out;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "[鞘並図の自動作図] 終了行には( 1526 )を入力できません、確認してください。");
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

// A character the file cannot hold and that shows nothing is named by its
// code in the refusal, as a control character is; one that shows is quoted
// as itself.
TEST(DriverSilentDrops, AnInvisibleCharacterIsNamedByItsCode) {
  const struct {
    const char* typed;
    const char* named;
  } cases[] = {
      {"A\u00A0B", "U+00A0"}, {"A\u2028B", "U+2028"}, {"\uFEFFAB", "U+FEFF"},
      {"A\u200BB", "U+200B"}, {"A\tB", "U+0009"},     {"A\u20ACB", "\u20AC"},
  };
  SilentDropsScratch s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    std::vector<std::string> boxes;
    const CommandRun run =
        s.Run(s.Open() + "key 13 5 " + Quoted(c.typed) + " Enter 0 print-document", boxes);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(std::string("の ( ") + c.named + " ) はファイルに保存できない文字です"),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(run.out.find("DataModified\t0\n"), std::string::npos);
  }
}

}  // namespace
