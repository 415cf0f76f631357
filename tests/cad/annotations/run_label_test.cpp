// The run of a tier-B dimension: the labelled row, the "L=" run length, the
// material label, its name forms and the placement of both texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cad/annotations/annotation_fixture.h"
#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::AnnotationFixture;
using testing::AnnotationRow;
using testing::Describe;

// One pipe of 4,000 long; a run in these tests is built from such rows, so a case states only the
// kind and size that decide its label.
AnnotationRow PipeRunLabel(std::u16string kind, double diameter = 150) {
  return {.kind = std::move(kind),
          .diameter = diameter,
          .code = u"1",
          .category = 1,
          .length1 = 1,
          .length2 = 4000};
}

// A row of kind Z has no pipe kind of its own. In the label cases below the text expected for such
// a row names the pipes next to it: VK between two K pipes reads DIP-K-3.
AnnotationRow Valve(std::u16string code, double diameter = 150) {
  return {.kind = u"Z", .diameter = diameter, .code = std::move(code), .category = 4};
}

// Rows with running totals of 1000 mm a row.
void RowsWithTotals(AnnotationFixture& f, const std::vector<AnnotationRow>& rows) {
  f.Rows(rows);
  // Route rows count from 1. Each row has a total of its own, so a length text tells which row was
  // read: L=2.000ｍ is row 2, L=3.000ｍ row 3.
  for (int32_t r = 1; r <= static_cast<int32_t>(rows.size()); ++r)
    f.route.TotalCentre[r] = 1000.0 * r;
}

// A joint piece of size 299 before a PⅠ pipe: its run gets no material
// label. The run length at row 1 reads L=2.000ｍ.
void NoLabelRun(AnnotationFixture& f) {
  // The size of 299 is what suppresses the label: MaterialLabels has the same pair with the joint
  // at 300, and that one reads DIP-PⅠ-3 φ300.
  f.Rows({{.kind = u"Z", .diameter = 299, .code = u"FJ", .category = 4}, PipeRunLabel(u"P1", 300)});
  f.route.TotalCentre[1] = 2000;
}

// Compares whole rule names, so a case must spell the name exactly as the call recorded it in
// fired.
bool FiredRunLabel(const dimension::DimCall& c, const std::string& rule) {
  for (const std::string& f : c.fired)
    if (f == rule) return true;
  return false;
}

// The carry that earlier spans left in SUNPOU[10] is added to the row's total: 123456 - 20 =
// 123436, shown as 123.436. HYOUZI decides which of the two lengths stands outside the
// parentheses. A carry of 0 gives one length only.
TEST(RunLabel, RunLengthText) {
  struct Case {
    const char* what;
    int16_t metresCut;  // NAGASAHYOUZI
    double carry;
    int16_t second;  // HYOUZI
    double run;
    double diameter;
    std::u16string text;
    // The carry is used up once a text is made. Without a run length or a diameter no text is
    // made, and the -20 stays.
    double carryAfter;
  };
  // The cut to centimetres rounds: 123.456 becomes 123.46, not 123.45.
  const Case cases[] = {
      {"plain", 0, 0, 1, 50, 150, u"L=123.456ｍ", 0},
      {"cut to centimetres", 1, 0, 1, 50, 150, u"L=123.46ｍ", 0},
      {"carry, centre length second", 0, -20, 1, 50, 150, u"L=123.436ｍ(L'=123.456ｍ)", 0},
      {"carry, station length second", 0, -20, 2, 50, 150, u"L=123.456ｍ(L'=123.436ｍ)", 0},
      {"no run length", 0, -20, 1, 0, 150, u"", -20},
      {"no diameter", 0, -20, 1, 50, 0, u"", -20},
  };
  // A fresh fixture for each case, because the call changes the carry and a later case would
  // otherwise start from what is left of it.
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.settings.NAGASAHYOUZI = k.metresCut;
    f.settings.HYOUZI = k.second;
    f.settings.SUNPOU[10] = k.carry;
    f.Rows({PipeRunLabel(u"K", k.diameter), PipeRunLabel(u"K", k.diameter)});
    f.route.TotalCentre[1] = 4000;
    // Kind 41 reads its own row, so this total is the one expected; the 4000 of row 1 would show
    // as L=4.000ｍ.
    f.route.TotalCentre[2] = 123456;
    double x = 300, y = 400, run = k.run;
    const dimension::DimCall c = f.Dimension(2, 41, x, y, run);
    EXPECT_EQ(ToUtf8(c.RunLengthText), ToUtf8(k.text)) << k.what;
    EXPECT_EQ(f.DimCarry(), k.carryAfter) << k.what;
  }
}

// Which row gives the run its label. Kind 41 starts at the row itself, kind 40 inside a run at the
// row before, and a valve or joint piece found there moves the choice further back.
TEST(RunLabel, LabelledRow) {
  struct Case {
    const char* what;
    std::vector<AnnotationRow> rows;
    int32_t row;
    double kind;
    // Rows to go back from the row passed in. In the gate valve case row 3 first goes back 1 to
    // the valve in row 2, then one more to the pipe in row 1, which makes 2.
    int32_t offset;
    std::string rule;
  };
  const Case cases[] = {
      {"kind 41 labels its own row",
       {PipeRunLabel(u"K"), PipeRunLabel(u"K"), PipeRunLabel(u"K")},
       2,
       41,
       0,
       ""},
      {"kind 40 mid-run labels the row before",
       {PipeRunLabel(u"K"), PipeRunLabel(u"K"), PipeRunLabel(u"K")},
       2,
       40,
       1,
       "offset B"},
      {"kind 40 at the last row labels itself",
       {PipeRunLabel(u"K"), PipeRunLabel(u"K"), PipeRunLabel(u"K")},
       3,
       40,
       0,
       "offset A"},
      {"gate valve before moves back one more",
       {PipeRunLabel(u"K"), Valve(u"VK"), PipeRunLabel(u"K"), PipeRunLabel(u"K")},
       3,
       40,
       2,
       "label 1"},
      {"joint piece without joint walks back",
       {PipeRunLabel(u"K"),
        PipeRunLabel(u"K"),
        {.kind = u"Z", .code = u"HJ", .category = 4},
        PipeRunLabel(u"K")},
       3,
       41,
       1,
       "label 2"},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    RowsWithTotals(f, k.rows);
    double x = 300, y = 400, run = 50;
    const dimension::DimCall c = f.Dimension(k.row, k.kind, x, y, run);
    EXPECT_EQ(c.LabelRowOffset, k.offset) << k.what;
    // An empty rule name leaves only the offset to be checked.
    if (!k.rule.empty()) {
      EXPECT_TRUE(FiredRunLabel(c, k.rule)) << k.what;
    }
  }
}

TEST(RunLabel, MaterialLabels) {
  struct Case {
    const char* what;
    std::vector<AnnotationRow> rows;
    int32_t row;
    std::u16string label;
  };
  // Two size limits are tested from both sides: the joint piece before a PⅠ pipe gets a label from
  // 300 on, and NS pipes end in -3 at 400 but in -S at 500.
  const Case cases[] = {
      {"valve with K joints",
       {PipeRunLabel(u"K"), Valve(u"VK"), PipeRunLabel(u"K")},
       2,
       u"DIP-K-3 φ150"},
      {"valve with NE joints",
       {PipeRunLabel(u"NE", 200), Valve(u"VE", 200), PipeRunLabel(u"NE", 200)},
       2,
       u"DIP-NS-E φ200"},
      {"PVC valve",
       {PipeRunLabel(u"V", 50), Valve(u"VV", 50), PipeRunLabel(u"V", 50)},
       2,
       u"RRVP φ50"},
      {"steel run", {PipeRunLabel(u"R", 100), PipeRunLabel(u"R", 100)}, 2, u"REPCS 100A"},
      {"size 80 is labelled 75", {PipeRunLabel(u"TV", 80), PipeRunLabel(u"TV", 80)}, 2, u"TS φ75"},
      {"PⅠ joint below 300 gets none",
       {{.kind = u"Z", .diameter = 299, .code = u"FJ", .category = 4}, PipeRunLabel(u"P1", 300)},
       1,
       u""},
      {"PⅠ joint at 300",
       {{.kind = u"Z", .diameter = 300, .code = u"FJ", .category = 4}, PipeRunLabel(u"P1", 300)},
       1,
       u"DIP-PⅠ-3 φ300"},
      {"NS below 500", {PipeRunLabel(u"NS", 400), PipeRunLabel(u"NS", 400)}, 2, u"NS管-3 φ400"},
      {"NS at 500", {PipeRunLabel(u"NS", 500), PipeRunLabel(u"NS", 500)}, 2, u"NS管-S φ500"},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    RowsWithTotals(f, k.rows);
    f.state.catalog.KindLabel[3] = u"TS";
    f.state.catalog.KindLabel[4] = u"NS管";
    // The rows vector counts from 0, the route from 1. Every row that is not NS gets index 3, K
    // and V rows too, yet only the TV case expects the catalogue's TS: the other labels do not
    // come from that entry.
    for (int32_t r = 1; r <= static_cast<int32_t>(k.rows.size()); ++r)
      f.route.KindIndex[r] = k.rows[static_cast<size_t>(r - 1)].kind == u"NS" ? 4 : 3;
    double x = 300, y = 400, run = 1;  // too short for one text: the label stays alone
    const dimension::DimCall c = f.Dimension(k.row, 41, x, y, run);
    EXPECT_EQ(ToUtf8(c.ValueText), ToUtf8(k.label)) << k.what;
  }
}

TEST(RunLabel, NameForms) {
  struct Case {
    int16_t nameForm;
    // Drawing style 3 gives the full-width form even when the name form is 0.
    int32_t style;
    std::u16string label;
    // The joint is passed apart from the label and matters for a label without a class: DIP-F with
    // joint F ends at the parenthesis, while the same label with joint Z still gets 種 after it.
    std::u16string joint;
    std::u16string expected;
  };
  const Case cases[] = {
      {0, 1, u"DIP-K-3 φ150", u"K", u"DIP-K-3 φ150"},
      {1, 1, u"DIP-K-3 φ150", u"K", u"DIP(K)3 φ150"},
      {1, 1, u"DIP-UF-PF φ150", u"UF", u"DIP(UF)PF φ150"},
      {1, 1, u"DIP-F φ150", u"F", u"DIP(F) φ150"},
      {2, 1, u"DIP-K-3 φ150", u"K", u"ＤＩＰ(Ｋ形)3種 φ150"},
      {0, 3, u"DIP-K-3 φ150", u"K", u"ＤＩＰ(Ｋ形)3種 φ150"},
      {2, 1, u"DIP-F φ150", u"F", u"ＤＩＰ(Ｆ形) φ150"},
      {2, 1, u"DIP-F φ150", u"Z", u"ＤＩＰ(Ｆ形)種 φ150"},
      {2, 1, u"DIP-NS-E φ200", u"NE", u"ＤＩＰ(ＮＳ形)E種 φ200"},
      {2, 1, u"HPPE φ75", u"P", u"ＨＰＰＥ φ75"},
      {2, 1, u"REPCS 100A", u"R", u"ＲＥＰＣＳ 100A"},
      {2, 1, u"ｶﾞｽ管-1 φ50", u"K", u"ガス管－１ φ50"},
      // Labels that lack the marker a form needs keep what they have.
      {1, 1, u"DIP-F", u"F", u"DIP(F) "},
      {2, 1, u"DIP(K φ150", u"K", u"DIP(K φ150"},
      {2, 1, u"HPPE", u"P", u"ＨＰＰＥ"},
      {2, 1, u"", u"P", u""},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.settings.NAMEFORM = k.nameForm;
    f.settings.SAKUZU = k.style;
    EXPECT_EQ(ToUtf8(dimension::ApplyLabelNameForm(f.state, k.label, k.joint)), ToUtf8(k.expected))
        << ToUtf8(k.label) << " " << k.nameForm << " " << k.style;
  }
}

// The material label is empty here, so the name form has nothing to convert. The run of 10 is too
// short for a joined text, so the length stands alone, 4 below the line at 400 - 40 = 360.
TEST(RunLabel, MendedLabelsStillDrawTheLineAndTheRunLength) {
  AnnotationFixture f;
  f.settings.NAMEFORM = 2;
  NoLabelRun(f);
  double x = 300, y = 400, run = 10;
  DrawRunDimension(f.ds, 1, 41, x, y, run);
  const std::vector<testing::JwcRecord> records = f.Take();
  const std::vector<std::string> texts = {"T cs 295 356 L=2.000ｍ"};
  EXPECT_EQ(Describe(testing::RecordsOfKind(records, testing::JwcRecordKind::Text)), texts);
  const auto lines = Describe(testing::RecordsOfKind(records, testing::JwcRecordKind::Line));
  // Searched for rather than compared as a whole list, because arrow heads and extension lines are
  // line records too.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L 290 360 300 360"), lines.end());
  EXPECT_EQ(run, 0);
}

TEST(RunLabel, Placement) {
  struct Case {
    const char* what;
    double run;
    std::vector<std::string> texts;
  };
  // "RRVP φ150 L=2.000ｍ" is 20 bytes: 3.9 × 20 / 2 + 0.2 = 39.2 mm.
  const Case cases[] = {
      {"fits: one text above the line", 40, {"T cs 280 360.5 RRVP φ150 L=2.000ｍ"}},
      {"too short: length below, label above",
       39.2,
       {"T cs 280.4 356 L=2.000ｍ", "T cs 280.4 360.5 RRVP φ150"}},
  };
  // A run exactly as long as the limit of 39.2 is already split; the joined text needs more. Texts
  // are centred on the run: 300 - 40 / 2 = 280 and 300 - 39.2 / 2 = 280.4.
  for (const Case& k : cases) {
    AnnotationFixture f;
    RowsWithTotals(f, {PipeRunLabel(u"V"), Valve(u"VV"), PipeRunLabel(u"V")});
    double x = 300, y = 400, run = k.run;
    DrawRunDimension(f.ds, 2, 41, x, y, run);
    EXPECT_EQ(Describe(f.Texts()), k.texts) << k.what;
  }
}

// The length of 42 lies between the two limits, so the same text fits on the pending piece and is
// split on the last one. Counting both in the same way would make one of the two expectations
// fail.
TEST(RunLabel, PendingPiecesCountCharactersTheLastPieceBytes) {
  // "DIP-K-3 φ150 L=2.000ｍ": 21 characters (41.15 mm), 23 bytes (45.05 mm).
  AnnotationFixture f;
  RowsWithTotals(f, {PipeRunLabel(u"K"), Valve(u"VK"), PipeRunLabel(u"K")});
  f.ds.DimBreakListB.Push(560, 42, 600);
  double x = 300, y = 400, run = 42;
  DrawRunDimension(f.ds, 2, 41, x, y, run);
  const std::vector<std::string> expected = {"T cs 539 560.5 DIP-K-3 φ150 L=2.000ｍ",
                                             "T cs 279 356 L=2.000ｍ",
                                             "T cs 279 360.5 DIP-K-3 φ150"};
  EXPECT_EQ(Describe(f.Texts()), expected);
}

// Rows 2 and 3 form the pair. The text shows the total of row 3, although kind 40 inside a run
// would otherwise go back a row. The carry of -20 is not shown in it but is still cleared.
TEST(RunLabel, AReducerPairShowsTheSecondTotalAndUsesUpTheCarry) {
  AnnotationFixture f;
  f.settings.KATAOTIKAN = 1;
  f.settings.SUNPOU[10] = -20;
  RowsWithTotals(f, {PipeRunLabel(u"NS", 200),
                     {.kind = u"NS", .diameter = 200, .code = u"US150", .category = 1},
                     {.kind = u"NS", .diameter = 150, .code = u"US100", .category = 1},
                     PipeRunLabel(u"NS", 100)});
  double x = 300, y = 400, run = 50;
  const dimension::DimCall c = f.Dimension(3, 40, x, y, run);
  EXPECT_TRUE(FiredRunLabel(c, "length reducer pair"));
  EXPECT_EQ(ToUtf8(c.RunLengthText), "L=3.000ｍ");
  EXPECT_EQ(f.DimCarry(), 0);
}

TEST(RunLabel, PendingPiecesNewestFirstThenTheLastPiece) {
  AnnotationFixture f;
  RowsWithTotals(f, {PipeRunLabel(u"K"), Valve(u"VK"), PipeRunLabel(u"K")});
  f.route.TotalCentre[2] = 2000;
  // Entries (x, length, y): one long enough for the two texts in one, one not.
  f.ds.DimBreakListB.Push(500, 30, 600);
  f.ds.DimBreakListB.Push(560, 50, 600);
  // 46 is just above the 45.05 mm that the 23 bytes of the joined text need, so the last piece
  // keeps its texts in one. The pending pieces are measured against 41.15 mm: 50 fits, 30 does
  // not.
  double x = 300, y = 400, run = 46;
  DrawRunDimension(f.ds, 2, 41, x, y, run);
  const std::vector<std::string> expected = {
      "T cs 535 560.5 DIP-K-3 φ150 L=2.000ｍ",  // the second pushed, 50 mm
      "T cs 485 556 L=2.000ｍ",                 // the first, 30 mm: split
      "T cs 485 560.5 DIP-K-3 φ150", "T cs 277 360.5 DIP-K-3 φ150 L=2.000ｍ"};  // the last piece
  EXPECT_EQ(Describe(f.Texts()), expected);
  // The list must be empty afterwards, or the next run would write its texts on these pieces
  // again.
  EXPECT_EQ(f.ds.DimBreakListB.Count(), 0);
}

// Written pipe lengths lift the tier from 40 to 30, for the pending piece (600 - 30) as well as
// for the line itself (400 - 30). The texts stand 0.5 above that. The blank before L= is the
// separator left over from the empty label.
TEST(RunLabel, PendingPiecesStand30BelowWhilePipeLengthsAreWritten) {
  AnnotationFixture f;
  f.settings.KANTYOUKINYU = 1;
  f.settings.NAMEFORM = 0;
  NoLabelRun(f);
  f.ds.DimBreakListB.Push(500, 50, 600);
  double x = 300, y = 400, run = 44;
  DrawRunDimension(f.ds, 1, 41, x, y, run);
  const std::vector<std::string> expected = {"T cs 475 570.5  L=2.000ｍ",
                                             "T cs 278 370.5  L=2.000ｍ"};
  EXPECT_EQ(Describe(f.Texts()), expected);
}

// The size text is the tail of the code SUX. Sizes such as 80 are replaced by comparing numbers,
// so a text that cannot be read as one must pass through unchanged.
TEST(RunLabel, AReducerSizeTextThatIsNoNumberIsStillDrawn) {
  AnnotationFixture f;
  f.settings.KATAOTIKAN = 1;
  RowsWithTotals(f, {PipeRunLabel(u"TV", 100),
                     {.kind = u"TV", .diameter = 75, .code = u"SUX", .category = 1}});
  f.state.catalog.KindLabel[3] = u"TS";
  f.route.KindIndex[1] = 3;
  f.route.KindIndex[2] = 3;
  double x = 300, y = 400, run = 1;
  const dimension::DimCall c = f.Dimension(2, 41, x, y, run);
  EXPECT_TRUE(FiredRunLabel(c, "size D1"));
  EXPECT_EQ(ToUtf8(c.LabelDiameterText), "X");  // no number: not 80, and no failure
  EXPECT_EQ(ToUtf8(c.ValueText), "TS φX");
  // A start position other than 0 shows that the call went on past the size text and placed the
  // line.
  EXPECT_NE(c.DimStartX, 0);
}

}  // namespace
}  // namespace sayanami
