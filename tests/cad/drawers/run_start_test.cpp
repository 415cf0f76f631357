// The run-start drawer: its frame and common end, the ends of a run at a new
// run and at a break, and the slot of an X row, from tables of rows that
// name the rule expected to fire.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cad/drawer_fixture.h"
#include "cad/drawers/run_start.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::DrawerFixture;
using testing::DrawerRow;
using testing::JwcRecordKind;
using CallRunStart = testing::RecordingDrawing::Call;

// Rows 1.. from a list held in a table of cases.
void SetRowsRunStart(DrawerFixture& f, const std::vector<DrawerRow>& rows) {
  // Rows count from 1, so slot 0 is left alone. Only the seven columns of DrawerRow are written; a
  // test that needs a name, bend point or restraint sets it after this call.
  int32_t r = 1;
  for (const DrawerRow& entry : rows) {
    f.route.PipeKind[r] = entry.kind;
    f.route.Diameter[r] = entry.diameter;
    f.route.ItemCode[r] = entry.code;
    f.route.Category[r] = entry.category;
    f.route.ClassCode[r] = entry.classCode;
    f.route.Length1[r] = entry.length1;
    f.route.Length2[r] = entry.length2;
    ++r;
  }
  f.route.RowCount = static_cast<int16_t>(rows.size());
}

// Holds the drawing point as members so that a test can check after the call whether the drawer
// moved it. Draw hands back the trace, which names the rules that fired and the widths and gaps
// they led to, so a case can tell a right result from one reached by the wrong rule.
struct RunStartFixture : DrawerFixture {
  double x = 100;
  double y = 50;

  RunStartTrace Draw(int32_t mode, int32_t row) {
    RunStartTrace trace;
    DrawRunStart(ds, mode, row, x, y, &trace);
    return trace;
  }

  // The records, each described ("L x1 y1 x2 y2", "A ...", "T cs x y text").
  std::vector<std::string> Records() { return TakeDescribed(); }
};

bool Has(const std::vector<std::string>& records, const std::string& r) {
  return std::find(records.begin(), records.end(), r) != records.end();
}

// The match is case-sensitive and needs a space after the letter, so 'L' picks line records and
// skips pen settings such as "ly7" and "lt1". Order is kept, which lets tests compare whole
// sequences.
std::vector<std::string> Of(const std::vector<std::string>& records, char kind) {
  std::vector<std::string> out;
  for (const std::string& r : records)
    if (!r.empty() && r[0] == kind && r.size() > 1 && r[1] == ' ') out.push_back(r);
  return out;
}

// The closing row as start row: the run start is drawn for the row before
// it, and EndRow names the closing row while the call runs.
TEST(DrawRunStart, ClosingRowDrawsTheRowBefore) {
  RunStartFixture f;
  f.Rows({{u"K", 100, u"1", 1, 0}});
  f.route.ItemName[2] = u"終　了";
  f.route.StationNo[2] = 9999;
  // EndRow is back at 0 once the call returns, so it has to be sampled from inside, on each
  // recorded drawing call. The list must not be empty, or the loop over it would pass without
  // checking anything.
  std::vector<int16_t> seen;
  f.rec.onCall = [&](const CallRunStart&) { seen.push_back(f.ds.EndRow); };
  const RunStartTrace t = f.Draw(1, 2);
  EXPECT_EQ(t.row, 1);
  ASSERT_FALSE(seen.empty());
  for (int16_t e : seen) EXPECT_EQ(e, 2);
  EXPECT_EQ(f.ds.EndRow, 0);
  EXPECT_EQ(f.ds.StationMarks.Row[1], 1);
}

// Rows caught by the start-piece rule draw only the dimension start line;
// mode 1 still queues its flagged mark first.
TEST(DrawRunStart, StartPieceRowsGetOnlyTheDimensionStartLine) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    int32_t rule;
  };
  // The pipe kind matters as well as the code: HB falls under rule 10 on a V row and under rule 11
  // on a K row. B and BFM on a K row share rule 1.
  const Case cases[] = {
      {u"K", u"B", 1},   {u"K", u"U", 1},   {u"K", u"FD", 2},  {u"PE", u"NF", 3}, {u"V", u"R", 4},
      {u"Z", u"H", 5},   {u"R", u"HL", 6},  {u"PE", u"C", 7},  {u"RP", u"HM", 8}, {u"K", u"DR", 9},
      {u"V", u"HB", 10}, {u"K", u"HB", 11}, {u"GP", u"P", 12}, {u"K", u"BFM", 1},
  };
  for (const Case& c : cases) {
    for (int32_t mode : {1, 2}) {
      RunStartFixture f;
      f.Rows({{c.kind, 100, c.code}, {u"K", 100, u"1"}});
      const RunStartTrace t = f.Draw(mode, 1);
      const std::string what = ToUtf8(c.kind + u" " + c.code) + " mode " + std::to_string(mode);
      EXPECT_EQ(t.startPieceRule, c.rule) << what;
      // Three pen settings and one line are the whole output in both modes. The recorder must stay
      // empty too, since a figure call could go unnoticed among the records.
      EXPECT_EQ(f.Records(), (std::vector<std::string>{"ly7", "lt1", "lc1", "L 100 40 100 10"}))
          << what;
      EXPECT_TRUE(f.rec.calls.empty()) << what;
      // The count begins at 1, so 2 means one queued mark, found in slot 1. Mode 2 queues none and
      // leaves the count as it was.
      EXPECT_EQ(f.ds.StationMarkCount, mode == 1 ? 2 : 1) << what;
      if (mode == 1) {
        EXPECT_EQ(f.ds.StationMarks.Flag[1], 1) << what;
        EXPECT_EQ(f.ds.StationMarks.Row[1], 1) << what;
        EXPECT_EQ(f.ds.StationMarks.X[1], 100) << what;
      }
    }
  }
}

TEST(DrawRunStart, DimensionStartLineSpansTheTiersOfTheStyle) {
  struct Case {
    int32_t kantyou;
    int32_t sakuzu;
    const char* line;
  };
  // The line starts 10 below the pipe line at y 40 and runs down to 10, or to 20 when KANTYOUKINYU
  // is 1 with style 2. Style 3 brings it back to 10 whatever the count setting.
  const Case cases[] = {
      {0, 1, "L 100 40 100 10"},
      {1, 2, "L 100 40 100 20"},
      {1, 3, "L 100 40 100 10"},
      {0, 3, "L 100 40 100 10"},
  };
  for (const Case& c : cases) {
    RunStartFixture f;
    f.settings.KANTYOUKINYU = c.kantyou;
    f.settings.SAKUZU = c.sakuzu;
    f.settings.SUNPOU[2] = 0;
    // Code B is caught by the start-piece rule, so no run-end drawing gets in the way of the line
    // being measured, which is the last record.
    f.Rows({{u"K", 100, u"B"}, {u"K", 100, u"1"}});
    f.Draw(1, 1);
    EXPECT_EQ(f.Records().back(), c.line) << c.kantyou << " " << c.sakuzu;
  }
}

// A run start that no label rule names carries the catalogue's kind label;
// a polyethylene kind label gives way to the material name.
TEST(DrawRunStart, DefaultLabelIsTheKindLabel) {
  struct Case {
    std::u16string kindLabel;
    std::u16string label;
  };
  for (const Case& c : {Case{u"DIP-K", u"DIP-K φ100"}, Case{u"高密度HPPE管", u"HPPE φ100"}}) {
    RunStartFixture f;
    f.Rows({{u"K", 100, u"1", 1, 1}, {u"K", 100, u"1", 1, 1}, {u"K", 100, u"1", 1, 1}});
    // KindIndex of the row is the subscript into the catalogue's KindLabel, so both must be set to
    // the same slot for the label to be found.
    f.route.KindIndex[2] = 3;
    f.state.catalog.KindLabel[3] = c.kindLabel;
    const RunStartTrace t = f.Draw(1, 2);
    EXPECT_EQ(t.labelRule, u"");
    EXPECT_EQ(t.runLabel, c.label);
    const auto texts = f.TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.label);
    // The slot is 30 wide and lies behind the drawing point in mode 1, so its centre is 100 - 30 /
    // 2 = 85. The text stands 0.5 above the line.
    EXPECT_EQ(texts[0].numbers[0], 85);
    EXPECT_EQ(texts[0].numbers[1], 50.5);
  }
}

TEST(DrawRunStart, CodeDiameterFromTheCodeDigits) {
  struct Case {
    int32_t mode;
    std::u16string kind;
    std::u16string code;
    double d;
    double neighbour;  // the next row in mode 1, the previous in mode 2
    int32_t codeDiameter;
    int32_t labelDiameter;
  };
  // The diameter read from the code goes into the label when the neighbour has the row's own
  // diameter: KU150 on a 200 row next to 200 is labelled 150. Next to 100 the label keeps the
  // row's 200. A code without a diameter gives 0, and the label falls back to the row's own.
  const Case cases[] = {
      {1, u"V", u"VAK", 150, 150, 125, 125},   {1, u"V", u"VAK", 100, 100, 100, 100},
      {1, u"K", u"KU150", 200, 200, 150, 150}, {1, u"K", u"KU150", 200, 100, 150, 200},
      {2, u"K", u"SU150", 200, 200, 150, 150}, {2, u"K", u"SU150", 200, 100, 150, 200},
      {1, u"K", u"CV2KM", 100, 100, 50, 50},   {1, u"K", u"1", 100, 100, 0, 100},
  };
  for (const Case& c : cases) {
    RunStartFixture f;
    // Only the neighbour that the mode looks at varies; the other one stays at 100, so a drawer
    // that consulted the wrong side would fail the cases with 200.
    f.Rows({{u"K", c.mode == 2 ? c.neighbour : 100, u"1", 1, 1},
            {c.kind, c.d, c.code, 1, 1},
            {u"K", c.mode == 1 ? c.neighbour : 100, u"1", 1, 1}});
    const RunStartTrace t = f.Draw(c.mode, 2);
    const std::string what = ToUtf8(c.code) + " " + std::to_string(c.neighbour);
    EXPECT_EQ(t.codeDiameter, c.codeDiameter) << what;
    EXPECT_EQ(t.labelDiameter, c.labelDiameter) << what;
  }
}

TEST(DrawRunStart, RestrainedStartsHandAGapOf30ToTheMode) {
  struct Case {
    std::u16string code;
    int16_t restraint;
    double gap;
  };
  // Either sign of restraint is enough by itself: Restraint 2 on a plain row, or code RS with
  // Restraint 0. Restraint 1 does not count and leaves the gap at 0.
  for (const Case& c : {Case{u"1", 2, 30}, Case{u"RS", 0, 30}, Case{u"1", 1, 0}}) {
    RunStartFixture f;
    f.Rows({{u"K", 100, u"1"}, {u"K", 100, c.code}, {u"K", 100, u"1"}});
    f.route.Restraint[2] = c.restraint;
    EXPECT_EQ(f.Draw(1, 2).frameJointGap, c.gap) << ToUtf8(c.code);
  }
}

// A label 23 wide gets a slot of 33; one narrower than 23 the slot of 30.
TEST(DrawRunStart, SlotWidthFollowsTheLabelFrom23On) {
  struct Case {
    double charWidth;
    double slot;
  };
  // Eight half-width letters take half the character width apiece, so 5.75 gives 8 * 5.75 / 2 = 23
  // and a slot of 23 + 10 = 33. At 5.725 the label is 22.9 and the slot stays at 30, so the width
  // jumps at the limit rather than growing smoothly. At 7 the label is 28 and the slot 38.
  for (const Case& c : {Case{5.75, 33}, Case{5.725, 30}, Case{7, 38}}) {
    RunStartFixture f;
    f.settings.MOZIYOKO[1] = c.charWidth;
    // Character spacing would add to the label width, so it is set to 0 to make the widths in the
    // table exact.
    f.settings.MOZIKANKAKU[1] = 0;
    f.Rows({{u"K", 100, u"1", 1, 1}, {u"X", 100, u""}, {u"K", 100, u"1", 1, 1}});
    f.route.ItemName[2] = u"ABCDEFGH";
    EXPECT_EQ(f.Draw(3, 2).slotWidth, c.slot) << c.charWidth;
  }
}

// Mode 0 has no run end to draw. A catalogue label is provided on purpose, so its absence from the
// records shows that no label is written. The pipe line collapses to a point at 100, 50, and the
// dimension start line follows as usual.
TEST(DrawRunStart, OtherModeDrawsOnlyTheCommonEnd) {
  RunStartFixture f;
  f.Rows({{u"K", 100, u"1", 1, 1}, {u"K", 100, u"1", 1, 1}});
  f.route.KindIndex[1] = 3;
  f.state.catalog.KindLabel[3] = u"DIP-K";
  f.Draw(0, 1);
  EXPECT_EQ(f.Records(),
            (std::vector<std::string>{"ly5", "lt3", "lc5", "L 100 50 100 50", "ly5", "lt1", "lc5",
                                      "ly7", "lt1", "lc1", "L 100 40 100 10"}));
}

// Labels of the ends of a run, with the rule that chose them.
TEST(DrawRunStart, RunEndLabels) {
  struct Case {
    const char* what;
    int32_t mode;
    std::vector<DrawerRow> rows;  // the start row is row 2
    std::u16string itemName;      // of row 2
    std::u16string label;
    std::u16string labelRule;
    std::u16string markRule;  // "?": not looked at
  };
  // An empty labelRule means that the label came from the default and no rule changed it. Several
  // cases come in pairs that differ in one input. VS in mode 2 becomes steel beside ductile iron,
  // with 75 written as 80A, but stays RRVP beside PVC. TB50 on an RG row reads SGP in mode 2 and a
  // saddle in mode 1, in both with the 50 of the code and not the row's 100.
  const Case cases[] = {
      {"X row names the pipe",
       1,
       {{u"K", 100, u"1"}, {u"X", 100, u""}, {u"K", 100, u"1", 1, 1}},
       u"既設管",
       u"既設管",
       u"",
       u""},
      {"X row kept by the flange tick",
       1,
       {{u"K", 100, u"1"}, {u"X", 100, u""}, {u"K", 100, u"1", 1, 6}},
       u"既設管",
       u"既設管",
       u"",
       u"M2"},
      {"X row replaced for a flange with a K joint",
       1,
       {{u"K", 100, u"1"}, {u"X", 100, u""}, {u"F", -100, u"1", 1, 7}},
       u"既設管",
       u"DIP-K φ100",
       u"",
       u"M3"},
      {"CAKM 150",
       1,
       {{u"K", 150, u"1"}, {u"K", 150, u"CAKM"}, {u"K", 150, u"1"}},
       u"",
       u"ACP φ125",
       u"L5",
       u"M8"},
      {"CAKM 100",
       1,
       {{u"K", 100, u"1"}, {u"K", 100, u"CAKM"}, {u"K", 100, u"1"}},
       u"",
       u"ACP φ100",
       u"L5",
       u"M8"},
      {"mode 2 VS beside ductile iron",
       2,
       {{u"K", 75, u"1"}, {u"V", 75, u"VS"}, {u"V", 75, u"1"}},
       u"",
       u"SP 80A",
       u"L7",
       u"?"},
      {"mode 2 VS 100 beside ductile iron",
       2,
       {{u"K", 100, u"1"}, {u"V", 100, u"VS"}, {u"V", 100, u"1"}},
       u"",
       u"SP 100A",
       u"L7",
       u"?"},
      {"mode 2 VS beside PVC",
       2,
       {{u"V", 75, u"1"}, {u"V", 75, u"VS"}, {u"K", 75, u"1"}},
       u"",
       u"RRVP φ75",
       u"L7",
       u"?"},
      {"mode 1 VS keeps the PVC label",
       1,
       {{u"K", 75, u"1"}, {u"V", 75, u"VS"}, {u"V", 75, u"1"}},
       u"",
       u"RRVP φ75",
       u"L7",
       u"?"},
      {"mode 1 flange class",
       1,
       {{u"K", 100, u"1"}, {u"K", 100, u"1", 1, 8}, {u"K", 100, u"1"}},
       u"",
       u"DIP-F φ100",
       u"",
       u"M2"},
      {"mode 2 kind label replaced by the flange",
       2,
       {{u"K", 100, u"1"}, {u"K", 100, u"1", 1, 11}, {u"K", 100, u"1"}},
       u"",
       u"DIP-F φ100",
       u"L11",
       u"M2"},
      {"mode 1 polyethylene",
       1,
       {{u"K", 100, u"1"}, {u"P", 100, u"1", 1, 1}, {u"P", 100, u"1"}},
       u"",
       u"HPPE φ100",
       u"L13",
       u"M7"},
      {"mode 1 S2 joint of a PE pipe's other side",
       1,
       {{u"S2", 100, u"1"}, {u"P", -100, u"PS2", 1, 1}, {u"P", 100, u"1"}},
       u"",
       u"DIP-SⅡ φ100",
       u"L1",
       u"M7"},
      {"mode 1 NC ring joint",
       1,
       {{u"NC", 100, u"1"}, {u"NC", 100, u"1R", 1, 1}, {u"NC", 100, u"1"}},
       u"",
       u"NCP(リング) 100A",
       u"",
       u"M5"},
      {"mode 2 steel",
       2,
       {{u"SS", 100, u"1"}, {u"SS", 100, u"1", 1, 1}, {u"SS", 100, u"1"}},
       u"",
       u"SUS 100A",
       u"",
       u"M6"},
      {"mode 2 R tee TN30",
       2,
       {{u"R", 100, u"1"}, {u"R", 100, u"TN30"}, {u"R", 100, u"1"}},
       u"",
       u"SGP φ30",
       u"L16",
       u"M9"},
      {"mode 2 RG TB50",
       2,
       {{u"RG", 100, u"1"}, {u"RG", 100, u"TB50"}, {u"RG", 100, u"1"}},
       u"",
       u"SGP φ50",
       u"L16",
       u"M10"},
      {"mode 1 RG TB50",
       1,
       {{u"RG", 100, u"1"}, {u"RG", 100, u"TB50"}, {u"RG", 100, u"1"}},
       u"",
       u"ｻﾄﾞﾙ φ50",
       u"L18",
       u"M10"},
  };
  for (const Case& c : cases) {
    RunStartFixture f;
    SetRowsRunStart(f, c.rows);
    // Set after the rows because SetRowsRunStart does not touch names. Only the X-row cases have
    // one, and there it competes with the label derived from the neighbouring pipe.
    f.route.ItemName[2] = c.itemName;
    const RunStartTrace t = f.Draw(c.mode, 2);
    EXPECT_EQ(t.runLabel, c.label) << c.what;
    EXPECT_EQ(t.labelRule, c.labelRule) << c.what;
    if (c.markRule != u"?") {
      EXPECT_EQ(t.markRule, c.markRule) << c.what;
    }
  }
}

// A valve of class 0, 2 or 7 in mode 1 draws the joint figure of its end;
// the GX and S5 figures name the junction with the previous row while the
// route runs left to right, and the slot is 30 whatever the label.
TEST(DrawRunStart, ValveEndFigures) {
  struct Case {
    int32_t mode;
    std::u16string code;
    double xsign;
    int16_t cls;
    int32_t kind;  // 0: no figure
    double p;
    double r;
  };
  // A last value of 10002 is row 2 plus the 10000 that points the figure at the previous junction.
  // It appears for GX and S5 in mode 1 with XSign 1; the K figure keeps plain 2, and so does GX
  // drawn right to left. VS5 in mode 2 fires the same rule without drawing a figure.
  const Case cases[] = {
      {1, u"VG", 1, 0, 28, 180, 10002},  {1, u"VG", -1, 2, 28, 0, 2},
      {1, u"VS5", 1, 7, 35, 180, 10002}, {1, u"VK", 1, 0, 17, 180, 2},
      {2, u"VG", 1, 0, 28, 0, 2},        {2, u"VG", -1, 6, 28, 180, 2},
      {2, u"VS5", 1, 0, 0, 0, 0},        {2, u"VN", 1, 1, 26, 0, 2},
  };
  for (const Case& c : cases) {
    RunStartFixture f;
    f.ds.XSign = c.xsign;
    // A long material name makes the label too wide for the minimum slot. Without it the slot
    // would be 30 in both modes, and the checks below could not show that mode 1 ignores the label
    // width while mode 2 follows it.
    f.settings.ZAISITUNAME[1] = u"ダクタイル鋳鉄管ダクタイル鋳鉄管";
    f.Rows({{u"K", 100, u"1"}, {u"Z", 100, c.code, 5, c.cls}, {u"K", 100, u"1"}});
    const RunStartTrace t = f.Draw(c.mode, 2);
    const std::string what = ToUtf8(c.code) + " mode " + std::to_string(c.mode);
    EXPECT_EQ(t.markRule, u"M4") << what;
    if (c.kind == 0) {
      EXPECT_TRUE(f.Symbols().empty()) << what;
    } else {
      ASSERT_FALSE(f.Symbols().empty()) << what;
      EXPECT_EQ(f.Symbols()[0], (CallRunStart{"sym", c.kind, 100, c.p, 50, c.r, {}})) << what;
    }
    EXPECT_EQ(t.jointGap, 0) << what;
    if (c.mode == 1) {
      EXPECT_EQ(t.slotWidth, 30) << what;
    }
    if (c.mode == 2) {
      EXPECT_GT(t.slotWidth, 30) << what;
    }
  }
}

// Flanges at the drawing point: a 6 mm tick 0.5 behind it (mode 1) or ahead
// of it (mode 2), and the run-start line stopping at the tick.
TEST(DrawRunStart, FlangeTicks) {
  struct Case {
    int32_t mode;
    int16_t cls;
    double xsign;
    const char* tick;
    const char* line;
  };
  std::vector<Case> cases;
  // Class 8 appears in both modes, while the other classes listed belong to one mode here. The
  // tick reaches 3 above and below the pipe line at y 50.
  for (int16_t cls : {6, 8, 12, 22})
    cases.push_back({1, cls, 1, "L 99.5 53 99.5 47", "L 70 50 99.5 50"});
  for (int16_t cls : {7, 8, 11, 23})
    cases.push_back({2, cls, 1, "L 100.5 53 100.5 47", "L 130 50 100.5 50"});
  // Mirroring swaps the two pictures: mode 1 right to left gives the tick and line that mode 2
  // gives left to right, since both then have the slot on the side of growing x.
  cases.push_back({1, 6, -1, "L 100.5 53 100.5 47", "L 130 50 100.5 50"});
  cases.push_back({2, 7, -1, "L 99.5 53 99.5 47", "L 70 50 99.5 50"});
  for (const Case& c : cases) {
    RunStartFixture f;
    f.ds.XSign = c.xsign;
    f.Rows({{u"K", 100, u"1"}, {u"K", 100, u"1", 1, c.cls}, {u"K", 100, u"1"}});
    const RunStartTrace t = f.Draw(c.mode, 2);
    const std::string what = "mode " + std::to_string(c.mode) + " class " + std::to_string(c.cls);
    EXPECT_EQ(t.markRule, u"M2") << what;
    // The order is fixed: tick, run-start line, dimension start line. The run-start line covers
    // the slot of 30 less the 0.5 taken by the tick, so it runs from 70 to 99.5.
    const auto lines = Of(f.Records(), 'L');
    ASSERT_EQ(lines.size(), 3u) << what;
    EXPECT_EQ(lines[0], c.tick) << what;
    EXPECT_EQ(lines[1], c.line) << what;
    EXPECT_EQ(t.runLabel, u"DIP-F φ100") << what;
  }
}

// Mode 2 rings an RG strainer or socket whose socket faces the run; with the
// socket the other way it gets neither ring nor gap.
TEST(DrawRunStart, Mode2RingsAnRgSocketFacingTheRun) {
  // The sign of the diameter says which way the socket points. In mode 2 the positive one faces
  // the run and gets a ring of radius 0.75, and the line gives way by the same 0.75.
  for (double d : {100.0, -100.0}) {
    RunStartFixture f;
    f.Rows({{u"RG", 100, u"1"}, {u"RG", d, u"UG", 1, 0}, {u"RG", 100, u"1"}});
    const RunStartTrace t = f.Draw(2, 2);
    const auto records = f.Records();
    if (d > 0) {
      EXPECT_EQ(t.markRule, u"M12");
      EXPECT_EQ(t.jointGap, 0.75);
      EXPECT_TRUE(Has(records, "A 100 50 0.75 0 360"));
    } else {
      EXPECT_EQ(t.markRule, u"");
      EXPECT_TRUE(Of(records, 'A').empty());
    }
  }
  // Mode 1 never draws the ring.
  RunStartFixture f;
  // The negative diameter faces the run in mode 1, so the rule fires and the gap of 0.75 is still
  // reserved, even though no arc is drawn.
  f.Rows({{u"RG", 100, u"1"}, {u"RG", -100, u"UG", 1, 0}, {u"RG", 100, u"1"}});
  const RunStartTrace t = f.Draw(1, 2);
  EXPECT_EQ(t.markRule, u"M12");
  EXPECT_EQ(t.jointGap, 0.75);
  EXPECT_TRUE(Of(f.Records(), 'A').empty());
}

// Mode 2, class 12 with the half-millimetre gap: the gap becomes the joint
// allowance of the row.
TEST(DrawRunStart, Mode2Class12TakesTheJointAllowance) {
  struct Case {
    std::u16string kind;
    double gap;
  };
  // The line length is negative because mode 2 draws from the far end of the slot back to the
  // joint. With a slot of 30, the K allowance of 2.75 gives 2.75 - 30 = -27.25.
  for (const Case& c : {Case{u"K", 2.75}, Case{u"NS", 2.5}, Case{u"GX", 3.75}}) {
    RunStartFixture f;
    f.Rows({{c.kind, 100, u"1"}, {c.kind, 100, u"1", 1, 12}, {c.kind, 100, u"1"}});
    const RunStartTrace t = f.Draw(2, 2);
    EXPECT_EQ(t.markRule, u"M3b") << ToUtf8(c.kind);
    EXPECT_EQ(t.jointGap, c.gap) << ToUtf8(c.kind);
    EXPECT_EQ(t.lineLength, c.gap - t.slotWidth) << ToUtf8(c.kind);
  }
}

// A GX row coded RS: the run-start line reaches 1 past the gap point.
TEST(DrawRunStart, GxRsLineReachesOnePastTheGap) {
  for (int32_t mode : {1, 2}) {
    RunStartFixture f;
    f.Rows({{u"GX", 100, u"1"}, {u"GX", 100, u"RS"}, {u"GX", 100, u"1"}});
    // The extra 1 lengthens the line in both modes. In mode 2 it is subtracted because the length
    // there is already negative; adding it would shorten the line instead.
    const RunStartTrace t = f.Draw(mode, 2);
    if (mode == 1)
      EXPECT_EQ(t.lineLength, t.slotWidth - t.jointGap + 1);
    else
      EXPECT_EQ(t.lineLength, t.jointGap - t.slotWidth - 1);
  }
}

// First pieces of length 0 at the drawing point, with the end flags they set.
TEST(DrawRunStart, FirstPieces) {
  struct Case {
    const char* what;
    int32_t mode;
    std::vector<DrawerRow> rows;
    std::u16string markRule;
    int32_t segmentMode;
    int16_t flagA;
    int16_t flagB;
  };
  // The piece has no length, so its segment mode only settles which way the figure faces: 3 in
  // mode 1, 1 in mode 2. A plain K row sets end flag B alone, the NS liner coded R sets both
  // flags, and polyethylene leaves both at 0 and goes through rule M7.
  const Case cases[] = {
      {"mode 1 class 0",
       1,
       {{u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 100, u"1"}},
       u"M13",
       3,
       0,
       1},
      {"mode 1 liner",
       1,
       {{u"NS", 100, u"1"}, {u"NS", 100, u"R", 1, 2}, {u"NS", 100, u"1"}},
       u"M13",
       3,
       1,
       1},
      {"mode 2 class 0",
       2,
       {{u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 100, u"1"}},
       u"M8a",
       1,
       0,
       1},
      {"mode 1 polyethylene class 0",
       1,
       {{u"P", 100, u"1"}, {u"P", 100, u"4"}, {u"P", 100, u"1"}},
       u"M7",
       3,
       0,
       0},
      {"mode 2 polyethylene class 1",
       2,
       {{u"P", 100, u"1"}, {u"P", 100, u"4", 1, 1}, {u"P", 100, u"1"}},
       u"M7",
       1,
       0,
       0},
  };
  for (const Case& c : cases) {
    RunStartFixture f;
    SetRowsRunStart(f, c.rows);
    const RunStartTrace t = f.Draw(c.mode, 2);
    EXPECT_EQ(t.markRule, c.markRule) << c.what;
    ASSERT_EQ(t.firstPieces.size(), 1u) << c.what;
    // The pair is the row and the segment mode the first piece was drawn with. The gap must be 0,
    // since the piece's own figure closes the joint at the drawing point.
    EXPECT_EQ(t.firstPieces[0], std::make_pair(2, c.segmentMode)) << c.what;
    EXPECT_EQ(t.jointGap, 0) << c.what;
    EXPECT_EQ(f.ds.EndShapeFlagA, c.flagA) << c.what;
    EXPECT_EQ(f.ds.EndShapeFlagB, c.flagB) << c.what;
  }
}

// Mode 2 after a run whose next row is an X row: a line of length 0 behind
// the drawing point, the label over half the slot behind it.
TEST(DrawRunStart, Mode2BeforeAnXRowWritesALineOfLengthZero) {
  RunStartFixture f;
  f.Rows({{u"K", 100, u"1"}, {u"K", 100, u"1", 1, 1}, {u"X", 100, u""}, {u"K", 100, u"1"}});
  const RunStartTrace t = f.Draw(2, 2);
  // The slot of 30 still counts in the start, so the point lies at 100 - 30 = 70. The line is
  // written although it has no length.
  EXPECT_EQ(t.lineStart, -30);
  EXPECT_EQ(t.lineLength, 0);
  EXPECT_TRUE(Has(f.Records(), "L 70 50 70 50"));
}

// The slot of an X row.
TEST(DrawRunStart, XRowWithoutNameTakesTheFarRowsKindLabel) {
  RunStartFixture f;
  f.Rows({{u"K", 100, u"1", 1, 1}, {u"X", 100, u""}, {u"K", 100, u"1", 1, 1}});
  // The label comes from row 3, the first row after the X row, so the catalogue index has to sit
  // there and not on row 2. The trace reports that far row as its row.
  f.route.KindIndex[3] = 5;
  f.state.catalog.KindLabel[5] = u"DIP-K";
  const RunStartTrace t = f.Draw(3, 2);
  EXPECT_EQ(t.slotWidth, 30);
  EXPECT_EQ(t.row, 3);
  EXPECT_EQ(t.runLabel, u"DIP-K φ100");
  // The drawer leaves the drawing point where it was, even though the slot takes up 30; the width
  // is available from the trace.
  EXPECT_EQ(f.x, 100);
}

TEST(DrawRunStart, XRowVerticalMarksAtBothEnds) {
  struct Case {
    std::u16string first;   // BendPoint of the (first) X row
    std::u16string second;  // of a second X row; empty: one X row
    std::vector<std::string> texts;
    int32_t farRow;
  };
  // The marks stand 6 below the line at both ends of the slot, 100 and 130. U1 gives UP just as U
  // does, D gives DN and S gives none. With one X row its bend point serves both ends; with two,
  // the second row's bend point supplies the far end and the far row moves on to 4.
  const Case cases[] = {
      {u"U1", u"", {"T ch 100 44 UP", "T ch 130 44 UP"}, 3},
      {u"D", u"", {"T ch 100 44 DN", "T ch 130 44 DN"}, 3},
      {u"S", u"", {}, 3},
      {u"U", u"D", {"T ch 100 44 UP", "T ch 130 44 DN"}, 4},
  };
  for (const Case& c : cases) {
    RunStartFixture f;
    if (c.second.empty()) {
      f.Rows({{u"K", 100, u"1", 1, 1}, {u"X", 100, u""}, {u"K", 100, u"1", 1, 1}});
    } else {
      f.Rows(
          {{u"K", 100, u"1", 1, 1}, {u"X", 100, u""}, {u"X", 100, u""}, {u"K", 100, u"1", 1, 1}});
      f.route.BendPoint[3] = c.second;
    }
    f.route.ItemName[2] = u"既設";
    f.route.BendPoint[2] = c.first;
    const RunStartTrace t = f.Draw(3, 2);
    EXPECT_EQ(t.row, c.farRow) << ToUtf8(c.first);
    std::vector<std::string> marks;
    // The slot's own label is also a text record, written as "T cs", so the filter on "T ch" keeps
    // just the vertical marks.
    for (const std::string& r : Of(f.Records(), 'T'))
      if (r.rfind("T ch", 0) == 0) marks.push_back(r);
    EXPECT_EQ(marks, c.texts) << ToUtf8(c.first);
  }
}

// The marks that close an X-row slot at its near and far ends.
TEST(DrawRunStart, XRowEndMarks) {
  struct Case {
    const char* what;
    DrawerRow nearRow;
    DrawerRow farRow;
    std::u16string nearRule;
    std::u16string farRule;
    std::vector<std::string> lines;  // line records in order (the pipe line last but one)
    int32_t arcs;
  };
  // Each tick stands 0.5 inside the slot, and the pipe line runs from the far tick back to the
  // near one, 129.5 to 100.5. With RP the line gives way by 0.75 at both ends, yet a ring is drawn
  // only at the near one, which is why one arc is expected. Steel reaches the same picture as the
  // flanges through different rules.
  const Case cases[] = {
      {"flanges at both ends",
       {u"K", 100, u"1", 1, 7},
       {u"K", 100, u"1", 1, 6},
       u"a",
       u"a",
       {"L 100.5 53 100.5 47", "L 129.5 53 129.5 47", "L 129.5 50 100.5 50", "L 100 40 100 10"},
       0},
      {"flange classes 8 and 12",
       {u"K", 100, u"1", 1, 8},
       {u"K", 100, u"1", 1, 12},
       u"a",
       u"a",
       {"L 100.5 53 100.5 47", "L 129.5 53 129.5 47", "L 129.5 50 100.5 50", "L 100 40 100 10"},
       0},
      {"RP ring at the near end only",
       {u"RP", 100, u"1", 1, 2},
       {u"RP", 100, u"1", 1, 1},
       u"n",
       u"l",
       {"L 129.25 50 100.75 50", "L 100 40 100 10"},
       1},
      {"steel ends",
       {u"SS", 100, u"1", 1, 1},
       {u"SS", 100, u"1", 1, 1},
       u"h",
       u"g",
       {"L 100.5 53 100.5 47", "L 129.5 53 129.5 47", "L 129.5 50 100.5 50", "L 100 40 100 10"},
       0},
  };
  for (const Case& c : cases) {
    RunStartFixture f;
    f.Rows({c.nearRow, {u"X", 100, u""}, c.farRow});
    f.route.ItemName[2] = u"既設管";
    const RunStartTrace t = f.Draw(3, 2);
    // For an X row the trace keeps the rule of the near end in markRule and that of the far end in
    // farRule, so the two can differ, as they do for RP and steel.
    EXPECT_EQ(t.markRule, c.nearRule) << c.what;
    EXPECT_EQ(t.farRule, c.farRule) << c.what;
    const auto records = f.Records();
    EXPECT_EQ(Of(records, 'L'), c.lines) << c.what;
    EXPECT_EQ(static_cast<int32_t>(Of(records, 'A').size()), c.arcs) << c.what;
    if (c.arcs > 0) {
      EXPECT_TRUE(Has(records, "A 100 50 0.75 0 360")) << c.what;
    }
    EXPECT_EQ(f.x, 100) << c.what;
  }
}

// Flanges with a K joint close the slot with the K figure, facing into it at
// both ends, drawn for the X row.
TEST(DrawRunStart, XRowFlangeWithKJointFacesIntoTheSlot) {
  struct Case {
    double xsign;
    CallRunStart nearFigure;
    CallRunStart farFigure;
  };
  // The far end is 100 + 30 = 130 left to right and 100 - 30 = 70 right to left. The angles swap
  // with the direction, so both figures keep facing the inside of the slot.
  const Case cases[] = {
      {1, {"sym", 17, 100, 0, 50, 2, {}}, {"sym", 17, 130, 180, 50, 2, {}}},
      {-1, {"sym", 17, 100, 180, 50, 2, {}}, {"sym", 17, 70, 0, 50, 2, {}}},
  };
  for (const Case& c : cases) {
    RunStartFixture f;
    f.ds.XSign = c.xsign;
    // The classes are the reverse of the plain flange case: 6 before the slot and 7 after it give
    // the K figure, while 7 before and 6 after give ticks.
    f.Rows({{u"F", 100, u"1", 1, 6}, {u"X", 100, u""}, {u"F", -100, u"1", 1, 7}});
    const RunStartTrace t = f.Draw(3, 2);
    EXPECT_EQ(t.markRule, u"b") << c.xsign;
    EXPECT_EQ(t.farRule, u"b") << c.xsign;
    ASSERT_EQ(f.Symbols().size(), 2u) << c.xsign;
    EXPECT_EQ(f.Symbols()[0], c.nearFigure) << c.xsign;
    EXPECT_EQ(f.Symbols()[1], c.farFigure) << c.xsign;
    EXPECT_EQ(t.jointGap, 0) << c.xsign;
  }
}

TEST(DrawRunStart, XRowAfterAToRowDrawsTheFirstPieceForTheXRow) {
  RunStartFixture f;
  f.Rows({{u"TO", 100, u"1", 1, 0}, {u"X", 100, u""}, {u"K", 100, u"1", 1, 1}});
  const RunStartTrace t = f.Draw(3, 2);
  EXPECT_EQ(t.markRule, u"j");
  // The check for an empty list must stop the test, because the next line reads the first entry.
  // Further pieces are not ruled out; the first has to be row 2 in segment mode 1.
  ASSERT_FALSE(t.firstPieces.empty());
  EXPECT_EQ(t.firstPieces[0], std::make_pair(2, 1));
}

TEST(DrawRunStart, XRowRightToLeftMirrorsTheSlot) {
  RunStartFixture f;
  f.ds.XSign = -1;
  f.Rows({{u"K", 100, u"1", 1, 7}, {u"X", 100, u""}, {u"K", 100, u"1", 1, 6}});
  f.route.BendPoint[2] = u"U";
  f.Draw(3, 2);
  const auto records = f.Records();
  // The slot now runs from 100 down to 70, so the ticks stand at 99.5 and 70.5. The dimension
  // start line does not change, as it hangs from the drawing point itself.
  EXPECT_EQ(Of(records, 'L'), (std::vector<std::string>{"L 99.5 53 99.5 47", "L 70.5 53 70.5 47",
                                                        "L 70.5 50 99.5 50", "L 100 40 100 10"}));
  EXPECT_TRUE(Has(records, "T ch 70 44 UP"));
  EXPECT_EQ(f.x, 100);
}

}  // namespace
}  // namespace sayanami
