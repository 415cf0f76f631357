// The 名称 column: entry, change of code, lookup, automatic restraint,
// transition rows, repairs, warnings and the editor's next cell, each
// stage tested from a table with the rule that fired.
#include "commands/editor/item_code_commit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "codes/element_category.h"
#include "codes/pipe_kinds.h"
#include "commands/window/command_services.h"
#include "commands/window_command_fixture.h"
#include "compute/insert_fitting_row.h"
#include "files/route_document_reader.h"
#include "model/string_table.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::RouteRow;

struct ItemCodeColumn : testing::WindowCommands {
  CommandServices real;
  CommitContext last;

  ItemCodeColumn() { state.services = &real; }

  // One 名称 commit on route row r as the frame starts it, grid hidden.
  ItemCodeTrace Commit(int32_t r, std::u16string_view text, int16_t shift = 0) {
    At(r, 5);
    env.grid.SetGridVisible(false);
    last = CommitContext{};
    last.routeRow = r;
    last.gridRow = 2 * r - 1;
    last.gridCol = 5;
    last.entryCol = 5;
    last.shift = shift;
    last.text = TrimBlanks(text);
    last.kindAtEntry = NormalizedPipeKind(state, r, 0);
    last.diameterAtEntry = t.Diameter[r];
    last.categoryAtEntry = RowElementCategory(state, r);
    ItemCodeTrace trace;
    CommitItemCode(state, last, trace);
    env.grid.SetGridVisible(true);
    return trace;
  }
  std::pair<int32_t, int32_t> Target() const { return {last.gridRow, last.gridCol}; }

  int32_t Kind(std::u16string_view code) const {
    for (int32_t k = 1; k <= state.catalog.KindCount(); ++k)
      if (TrimBlanks(state.catalog.ItemCode(k, 0)) == code) return k;
    return 0;
  }
  int32_t Item(std::u16string_view kind, std::u16string_view code) const {
    const int32_t k = Kind(kind);
    for (int32_t j = 1; j <= state.catalog.ItemCount(k); ++j)
      if (TrimBlanks(state.catalog.ItemCode(k, j)) == code) return j;
    return 0;
  }
  // A catalogue item added to a kind, with the same two values at every size.
  void AddItem(std::u16string_view kind, std::u16string code, int16_t category, double v0,
               double v1) {
    MasterCatalog& c = state.catalog;
    const int32_t k = Kind(kind);
    const int32_t j = c.ItemCount(k) + 1;
    c.Value(k, 0, 0, 0) = j;
    c.ItemCode(k, j) = std::move(code);
    c.ItemName(k, j) = u"試験品";
    c.ItemCategory(k, j) = category;
    for (int32_t m = 1; m <= c.SizeCount(k); ++m) {
      c.Value(k, j, m, 0) = v0;
      c.Value(k, j, m, 1) = v1;
    }
  }
};

// --- Entry -----------------------------------------------------------------------

TEST_F(ItemCodeColumn, EntryRules) {
  const struct {
    const char16_t* label;
    std::vector<RouteRow> route;
    int32_t row;
    const char16_t* text;
    int16_t shift;
    ItemEntryRule rule;
    const char16_t* code;  // ItemCode of the row afterwards
    std::pair<int32_t, int32_t> target;
  } cases[] = {
      // Full-width letters are narrowed and upper-cased.
      {u"full width",
       {{u"K", 150, u"1"}, {u"K", 150, u"90"}, {u"K", 150, u"1"}},
       2,
       u"ｔｕ",
       0,
       ItemEntryRule::ItemCode,
       u"TU",
       {3, 6}},
      // A row without diameter: code and name cleared, back to 口径.
      {u"no diameter",
       {{u"K", 150, u"1"}, {u"K", 0, u"90"}},
       2,
       u"45",
       0,
       ItemEntryRule::NoDiameter,
       u"",
       {3, 4}},
      {u"no diameter, Shift",
       {{u"K", 150, u"1"}, {u"K", 0, u"90"}},
       2,
       u"45",
       1,
       ItemEntryRule::NoDiameter,
       u"",
       {3, 5}},
      // An existing-pipe label: as typed, then 長さ even with Shift.
      {u"X label",
       {{u"K", 150, u"1"}, {u"X", 150, u""}},
       2,
       u"既設ｖｐ ",
       1,
       ItemEntryRule::ExistingPipeLabel,
       u"",
       {3, 6}},
      // A text line right below a text line is refused.
      {u"second text line",
       {{u"", 0, u""}, {u"", 0, u""}, {u"K", 150, u"1"}},
       2,
       u"見出し",
       0,
       ItemEntryRule::TextLineRefused,
       u"",
       {3, 5}},
      // An empty text on a row without kind: no rule.
      {u"nothing", {{u"K", 150, u"1"}, {u"", 0, u""}}, 2, u"", 0, ItemEntryRule::None, u"", {3, 5}},
  };
  for (const auto& c : cases) {
    Route(c.route);
    if (std::u16string_view(c.label) == u"second text line") {
      t.ItemName[1] = u"第一";
      t.KindStatus[1] = 2;
    }
    const ItemCodeTrace trace = Commit(c.row, c.text, c.shift);
    const std::string label = ToUtf8(c.label);
    EXPECT_EQ(trace.entry, c.rule) << label;
    EXPECT_EQ(t.ItemCode[c.row], c.code) << label;
    EXPECT_EQ(Target(), c.target) << label;
  }
  // The label of an "X" row as typed; the dropped line kept no status.
  Route({{u"K", 150, u"1"}, {u"X", 150, u""}});
  Commit(2, u"既設ｖｐ");
  EXPECT_EQ(t.ItemName[2], u"既設ｖｐ");
  EXPECT_EQ(t.ItemIndex[2], 2);
  Route({{u"", 0, u""}, {u"", 0, u""}});
  t.ItemName[1] = u"第一";
  t.KindStatus[1] = 2;
  Commit(2, u"見出し");
  EXPECT_EQ(t.KindStatus[2], 1);
  EXPECT_TRUE(last.refused);
  // A text line standing where none may: an empty commit removes it.
  t.ItemName[2] = u"見出し";
  t.KindStatus[2] = 2;
  t.ItemName[1].clear();
  t.PipeKind[1] = u"K";
  t.KindStatus[1] = 0;
  EXPECT_EQ(Commit(2, u"").entry, ItemEntryRule::TextLineDropped);
  EXPECT_FALSE(last.refused);
  EXPECT_EQ(t.KindStatus[2], 1);
  EXPECT_EQ(t.ItemName[2], u"見出し");
}

// Kept as specified: a text line typed on row 1 without a kind clears the
// row's other values; an empty commit there removes the line.
TEST_F(ItemCodeColumn, TextLineOnRowOneClearsTheRow) {
  Route({{u"K", 150, u"1", 2, 5000}, {u"K", 150, u"1"}});
  t.PipeKind[1].clear();
  t.StationNo[1] = 3;
  t.Restraint[1] = 1;
  EXPECT_EQ(Commit(1, u"第１工区").entry, ItemEntryRule::TextLine);
  EXPECT_EQ(t.ItemName[1], u"第１工区");
  EXPECT_EQ(t.KindStatus[1], 2);
  EXPECT_EQ(t.StationNo[1], 0);
  EXPECT_EQ(t.Diameter[1], 0);
  EXPECT_EQ(t.Length1[1], 0);
  EXPECT_EQ(t.Length2[1], 0);
  EXPECT_EQ(t.Restraint[1], 0);
  EXPECT_TRUE(t.ItemCode[1].empty());
  EXPECT_EQ(Target(), std::make_pair(3, 1));
  Commit(1, u"");
  EXPECT_EQ(t.KindStatus[1], 1);
  EXPECT_TRUE(t.ItemName[1].empty());
}

// Text typed on the end row is refused as in the other columns, naming it;
// nothing is stored and the cursor stays.
TEST_F(ItemCodeColumn, TextOnTheEndRowIsRefused) {
  Route({{u"K", 150, u"1"}, {u"K", 150, u"1"}, {u"", 0, u""}});
  t.ItemName[3] = kEndRowName;
  t.StationNo[3] = EndRowStation;
  t.RowCount = 4;
  RefreshInputGrid(state, 0);
  EXPECT_EQ(Commit(3, u"見出し").entry, ItemEntryRule::TextLineRefused);
  EXPECT_TRUE(last.refused);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"終了行には( 見出し )を入力できません、確認してください。"});
  EXPECT_EQ(t.ItemName[3], kEndRowName);
  EXPECT_EQ(Target(), std::make_pair(5, 5));
}

// --- Change of code --------------------------------------------------------------

TEST_F(ItemCodeColumn, RelatedCodes) {
  const struct {
    const char16_t *was, *now, *kind;
    bool related;
  } cases[] = {
      {u"2", u"2", u"K", true},  {u"", u"45", u"K", true},    {u"1", u"-1", u"K", true},
      {u"-U", u"U", u"K", true}, {u"TU", u"-TU", u"K", true}, {u"2", u"3", u"K", true},
      {u"3", u"2", u"P", true},  {u"2", u"3", u"SP", false},  {u"3", u"2", u"NC", false},
      {u"T", u"S", u"K", false}, {u"4", u"3", u"K", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ItemCodesRelated(c.was, c.now, c.kind), c.related)
        << ToUtf8(c.was) << "->" << ToUtf8(c.now) << " on " << ToUtf8(c.kind);
}

TEST_F(ItemCodeColumn, ChangeOfCodeKeepsOrClearsTheRowsValues) {
  const struct {
    const char16_t *kind, *was, *now;
    bool keepsFirst, keepsSecond;
  } cases[] = {
      {u"K", u"2", u"3", true, true},      // related: everything stays
      {u"SP", u"2", u"3", false, true},    // unrelated on SP, but the old code is 2
      {u"K", u"T", u"S", false, false},    // everything cleared
      {u"K", u"U", u"-U", true, true},     // a sign change
      {u"K", u"TU", u"-TU", true, true},   //
      {u"K", u"4", u"3", false, true},     // a short pipe to a cut pipe on K …
      {u"P", u"4", u"3", false, false},    // … but not on P
      {u"K", u"4", u"2", false, true},     //
      {u"SP", u"4", u"2", false, false},   //
      {u"NC", u"4N", u"4R", false, true},  //
      {u"GX", u"6", u"45", false, true},   // a GX cut piece
      {u"GX", u"45", u"6", false, false},  //
  };
  for (const auto& c : cases) {
    RouteTable& r = t;
    r.PipeKind[2] = c.kind;
    r.Length1[2] = 1;
    r.Length1Entered[2] = 1;
    r.Length2[2] = 1234;
    r.Length2Entered[2] = 1;
    r.Restraint[2] = 1;
    r.BendPoint[2] = u"D10";
    ApplyItemCodeChange(r, 2, c.was, c.now, c.kind);
    const std::string label = ToUtf8(c.kind) + " " + ToUtf8(c.was) + "->" + ToUtf8(c.now);
    EXPECT_EQ(r.Length1[2], c.keepsFirst ? 1 : 0) << label;
    EXPECT_EQ(r.Length1Entered[2], c.keepsFirst ? 1 : 0) << label;
    EXPECT_EQ(r.Restraint[2], c.keepsFirst ? 1 : 0) << label;
    EXPECT_EQ(r.BendPoint[2], c.keepsFirst ? u"D10" : u"") << label;
    EXPECT_EQ(r.Length2[2], c.keepsSecond ? 1234 : 0) << label;
    EXPECT_EQ(r.Length2Entered[2], c.keepsSecond ? 1 : 0) << label;
  }
  // Through the commit a cut pipe keeps its length; a tee typed again
  // returns to the catalogue's legs and loses its typed marks.
  Route({{u"K", 150, u"1"}, {u"K", 150, u"2"}, {u"K", 150, u"1"}});
  t.Length2[2] = 1234;
  t.Length2Entered[2] = 1;
  Commit(2, u"3");
  EXPECT_EQ(t.Length2[2], 1234);
  Route({{u"K", 150, u"1"}, {u"K", 150, u"T150"}, {u"K", 150, u"1"}});
  const double leg = state.catalog.Value(Kind(u"K"), Item(u"K", u"T150"), t.SizeIndex[2], 0);
  ASSERT_GT(leg, 0);
  t.Length1[2] = 999;
  t.Length1Entered[2] = 1;
  Commit(2, u"T150");
  EXPECT_EQ(t.Length1[2], leg);
  EXPECT_EQ(t.Length1Entered[2], 0);
}

// --- Lookup ----------------------------------------------------------------------

// The polyethylene kinds retry their siblings, each with its own size index.
TEST_F(ItemCodeColumn, PolyethyleneLookupRetriesTheSiblingKinds) {
  // A cut pipe with its typed length keeps it, as a computed value.
  Route({{u"P", 150, u"1"}, {u"P", 150, u"2"}, {u"P", 150, u"1"}});
  t.Length2[2] = 2350;
  t.Length2Entered[2] = 1;
  Commit(2, u"2");
  EXPECT_EQ(t.PipeKind[2], u"P");
  EXPECT_EQ(t.Length2[2], 2350);
  EXPECT_EQ(t.Length2Entered[2], 0);

  // A P4 row at 50 with a code only P lists: P's values at 50 (not at P4's
  // sixth size, which P lacks).
  Route({{u"P4", 50, u"1"}, {u"P4", 50, u"1"}, {u"P4", 50, u"1"}});
  const ItemCodeTrace air = Commit(2, u"A");
  ASSERT_TRUE(air.accepted);
  EXPECT_EQ(t.PipeKind[2], u"P");
  EXPECT_EQ(t.SizeIndex[2], 1);
  EXPECT_EQ(t.Length1[2], 165);
  EXPECT_EQ(t.Length2[2], 165);
  EXPECT_EQ(air.warning, 0);
  EXPECT_TRUE(BoxTexts().empty());

  // A code listed only by a sibling that lacks the size is refused, named
  // with the kind typed: the kind and its indices go back to P.
  Route({{u"P", 200, u"1"}, {u"P", 200, u"1"}, {u"P", 200, u"1"}});
  const ItemCodeTrace tee = Commit(2, u"T250");
  EXPECT_FALSE(tee.accepted);
  EXPECT_TRUE(last.refused);
  EXPECT_EQ(t.PipeKind[2], u"P");
  EXPECT_EQ(t.KindIndex[2], Kind(u"P"));
  EXPECT_EQ(t.SizeIndex[2], 5);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"名称コード( T250 )は管種( P )に有りません、確認してください。"});
  // A P4 row whose code neither P4 nor P lists gets its own kind back, with
  // its own indices.
  Route({{u"P4", 50, u"1"}, {u"P4", 50, u"1"}, {u"P4", 50, u"1"}});
  EXPECT_FALSE(Commit(2, u"T250").accepted);
  EXPECT_EQ(t.PipeKind[2], u"P4");
  EXPECT_EQ(t.KindIndex[2], Kind(u"P4"));
  EXPECT_EQ(t.SizeIndex[2], 6);
  // A P row at 150 whose code only P1 lists in that size: the kind becomes P1.
  MasterCatalog& cat = state.catalog;
  cat.ItemCode(Kind(u"P"), Item(u"P", u"2")) = u"2Z";
  cat.Value(Kind(u"P1"), 1, 1, 0) = 150;  // P1's first size
  Route({{u"P", 150, u"1"}, {u"P", 150, u"1"}, {u"P", 150, u"1"}});
  Commit(2, u"2");
  EXPECT_EQ(t.PipeKind[2], u"P1");
  EXPECT_EQ(t.KindIndex[2], Kind(u"P1"));
  EXPECT_EQ(t.SizeIndex[2], 1);
  EXPECT_EQ(TrimBlanks(env.grid.CellText(3, 3)), u"P1");
}

// --- Restraint -------------------------------------------------------------------

TEST_F(ItemCodeColumn, AutomaticRestraint) {
  AddItem(u"K", u"VCS", 4, 0, 300);
  const struct {
    const char16_t* label;
    std::vector<RouteRow> route;
    int32_t row;
    const char16_t* code;
    int32_t restraintCase;
    int32_t pipeRow;
    int16_t restraint;
  } cases[] = {
      {u"pipe after a bend",
       {{u"K", 150, u"90"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}},
       2,
       u"1",
       1,
       2,
       1},
      {u"-1 counts as a pipe",
       {{u"K", 150, u"90"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}},
       2,
       u"-1",
       1,
       2,
       1},
      {u"after VCS: case 1 ends at 0",
       {{u"K", 150, u"VCS"}, {u"K", 150, u"1"}, {u"K", 150, u"90"}},
       2,
       u"1",
       1,
       2,
       0},
      {u"bend committed again before a pipe",
       {{u"K", 150, u"1"}, {u"K", 150, u"90"}, {u"K", 150, u"1"}},
       2,
       u"90",
       2,
       3,
       1},
      {u"T pipe", {{u"T", 150, u"90"}, {u"T", 150, u"1"}, {u"T", 150, u"1"}}, 2, u"1", 0, 2, 0},
      {u"NS pipe", {{u"NS", 150, u"90"}, {u"NS", 150, u"1"}, {u"NS", 150, u"1"}}, 2, u"1", 0, 3, 0},
  };
  for (const auto& c : cases) {
    Route(c.route);
    for (int32_t r = 1; r <= 3; ++r) t.Restraint[r] = 0;
    const ItemCodeTrace trace = Commit(c.row, c.code);
    const std::string label = ToUtf8(c.label);
    EXPECT_EQ(trace.restraintCase, c.restraintCase) << label;
    EXPECT_EQ(t.Restraint[c.pipeRow], c.restraint) << label;
  }
}

// Kept as specified: a bend typed on a fresh row is not yet a fitting for
// the next pipe (its category comes only afterwards); committed again, it is.
TEST_F(ItemCodeColumn, ABendOnAFreshRowRestrainsTheNextPipeOnlyWhenCommittedAgain) {
  Route({{u"K", 150, u"1"}, {u"K", 150, u""}, {u"K", 150, u"1"}});
  for (int32_t r = 1; r <= 3; ++r) t.Restraint[r] = 0;
  EXPECT_EQ(Commit(2, u"90").restraintCase, 0);
  EXPECT_EQ(t.Restraint[3], 0);
  EXPECT_EQ(t.Category[2], 3);
  EXPECT_EQ(Commit(2, u"90").restraintCase, 2);
  EXPECT_EQ(t.Restraint[3], 1);
}

// --- Transition rows -------------------------------------------------------------

TEST_F(ItemCodeColumn, TransitionRows) {
  AddItem(u"Z", u"VNSS", 5, 0, 300);
  AddItem(u"T", u"VCL", 4, 0, 300);
  const struct {
    const char16_t* label;
    std::vector<RouteRow> route;
    int32_t row;
    const char16_t* code;
    int16_t shift;
    TransitionAlt alt;
    const char16_t* rule;
    int32_t linerRow;    // 0: nothing inserted
    int32_t editedRow;   // where the edited row is afterwards
    int32_t targetLine;  // the editor's grid row
  } cases[] = {
      {u"GX pipe below a GX bend",
       {{u"GX", 150, u"1"}, {u"GX", 150, u"90"}, {u"GX", 150, u"1"}, {u"GX", 150, u"1"}},
       3,
       u"1",
       0,
       TransitionAlt::Restrained,
       u"1",
       3,
       4,
       7},
      {u"the same with Shift",
       {{u"GX", 150, u"1"}, {u"GX", 150, u"90"}, {u"GX", 150, u"1"}, {u"GX", 150, u"1"}},
       3,
       u"1",
       1,
       TransitionAlt::Restrained,
       u"1",
       3,
       4,
       5},
      {u"GX fitting before a K row",
       {{u"GX", 150, u"90"}, {u"GX", 150, u"45"}, {u"K", 150, u"1"}},
       2,
       u"45",
       0,
       TransitionAlt::Restrained,
       u"E1",
       0,
       2,
       3},
      {u"SS valve below a reversed NS pipe",
       {{u"NS", 150, u"1"}, {u"NS", -150, u"1"}, {u"Z", 150, u"VN"}, {u"NS", 150, u"1"}},
       3,
       u"VNSS",
       0,
       TransitionAlt::ValveAfterPipe,
       u"2",
       3,
       4,
       9},
      {u"T valve becomes K",
       {{u"T", 150, u"1"}, {u"T", 150, u"1"}, {u"T", 150, u"1"}},
       2,
       u"VCL",
       0,
       TransitionAlt::TKindValve,
       u"4",
       0,
       2,
       3},
      {u"P pipe before a P pipe: a socket after it",
       {{u"P", 150, u"90"}, {u"P", 150, u"1"}, {u"P", 150, u"1"}},
       2,
       u"1",
       0,
       TransitionAlt::Polyethylene,
       u"3a",
       3,
       2,
       3},
  };
  for (const auto& c : cases) {
    Route(c.route);
    const int16_t rows = t.RowCount;
    const ItemCodeTrace trace = Commit(c.row, c.code, c.shift);
    const std::string label = ToUtf8(c.label);
    EXPECT_EQ(trace.transition.alt, c.alt) << label;
    EXPECT_EQ(trace.transition.rule, std::u16string_view(c.rule)) << label;
    EXPECT_EQ(trace.transition.inserted, c.linerRow != 0) << label;
    EXPECT_EQ(t.RowCount, rows + (c.linerRow != 0 ? 1 : 0)) << label;
    if (c.linerRow != 0) {
      const bool poly = c.alt == TransitionAlt::Polyethylene;
      EXPECT_EQ(t.ItemCode[c.linerRow], poly ? u"PS" : u"R") << label;
    }
    EXPECT_EQ(last.routeRow, c.editedRow) << label;
    EXPECT_EQ(t.ItemCode[c.editedRow], std::u16string(c.code)) << label;
    EXPECT_EQ(last.gridRow, c.targetLine) << label;
  }
  // The liner above the valve takes the pipe's kind; the T valve is K now.
  Route({{u"NS", 150, u"1"}, {u"NS", -150, u"1"}, {u"Z", 150, u"VN"}, {u"NS", 150, u"1"}});
  Commit(3, u"VNSS");
  EXPECT_EQ(t.PipeKind[3], u"NS");
  Route({{u"T", 150, u"1"}, {u"T", 150, u"1"}, {u"T", 150, u"1"}});
  Commit(2, u"VCL");
  EXPECT_EQ(t.PipeKind[2], u"K");
  EXPECT_EQ(TrimBlanks(env.grid.CellText(3, 3)), u"K");
}

// Polyethylene of the water-service data set (WPP) gets no socket rows.
TEST_F(ItemCodeColumn, WaterServicePolyethyleneGetsNoSocket) {
  state.settings.DATAFILE = u"鞘並図給水.DAT";
  Route({{u"P", 150, u"90"}, {u"P", 150, u"1"}, {u"P", 150, u"1"}});
  const ItemCodeTrace trace = Commit(2, u"1");
  EXPECT_TRUE(trace.accepted);
  EXPECT_EQ(trace.transition.alt, TransitionAlt::None);
  EXPECT_EQ(t.RowCount, 3);
}

// Kept as specified: with a modifier held, case 4 inserts the liner but the
// later stages stay on row n, which now holds the liner.
TEST_F(ItemCodeColumn, CaseFourWithAModifierLeavesTheLaterStagesOnTheLiner) {
  Route({{u"GX", 150, u"1"}, {u"GX", -150, u"1"}, {u"GX", -150, u""}, {u"GX", 150, u"1"}});
  const ItemCodeTrace trace = Commit(3, u"90", 1);
  EXPECT_EQ(trace.transition.rule, u"4");
  EXPECT_EQ(last.routeRow, 3);
  EXPECT_EQ(t.ItemCode[3], u"R");
  EXPECT_EQ(t.ItemCode[4], u"90");
  // The next cell is chosen on the liner's row with the bend's code: the
  // bend rule, and with the modifier the cursor stays.
  EXPECT_EQ(trace.nextCellRule, 7);
  EXPECT_EQ(Target(), std::make_pair(5, 5));
}

// A full table: at RowCount 501 nothing is inserted and the cap box shows;
// at 500 the row goes in, also over a deleted row waiting past the data.
TEST_F(ItemCodeColumn, TransitionRowAtTheCap) {
  std::vector<RouteRow> rows(500, RouteRow{u"GX", 150, u"1"});
  rows[249] = RouteRow{u"GX", 150, u"90"};
  for (bool deletedRowWaiting : {false, true}) {
    Route(rows);  // RowCount 500, the end row at 501
    if (deletedRowWaiting) {
      t.PipeKind[502] = u"GX";
      t.ItemCode[502] = u"1";
      t.Diameter[502] = 150;
    }
    const ItemCodeTrace trace = Commit(251, u"1");
    EXPECT_TRUE(trace.transition.inserted) << deletedRowWaiting;
    EXPECT_EQ(t.RowCount, 501);
    EXPECT_EQ(t.ItemCode[251], u"R");
    EXPECT_EQ(t.StationNo[502], EndRowStation);
    EXPECT_TRUE(BoxTexts().empty());
  }
  rows.push_back(RouteRow{u"GX", 150, u"1"});
  Route(rows);  // RowCount 501, the end row at 502
  const RouteTable before = t;
  const ItemCodeTrace trace = Commit(251, u"1");
  EXPECT_FALSE(trace.transition.inserted);
  EXPECT_EQ(trace.transition.rule, u"cap");
  EXPECT_EQ(t.RowCount, 501);
  EXPECT_EQ(t.StationNo[502], EndRowStation);
  EXPECT_EQ(t.ItemCode[250], u"90");
  EXPECT_EQ(t.ItemCode[251], u"1");
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{kRowCapMessage});
  for (int32_t r = 252; r <= 502; ++r) ASSERT_EQ(t.ItemCode[r], before.ItemCode[r]) << r;
  // At the cap with a blank last row, as on a new document being typed, the
  // row goes in and the count stays.
  Route({{u"GX", 150, u"1"}, {u"GX", 150, u"90"}, {u"GX", 150, u""}});
  t.RowCount = 501;
  EXPECT_TRUE(Commit(3, u"1").transition.inserted);
  EXPECT_EQ(t.RowCount, 501);
  EXPECT_EQ(t.ItemCode[3], u"R");
  EXPECT_EQ(t.ItemCode[4], u"1");
  EXPECT_TRUE(BoxTexts().empty());
}

// --- Repairs ---------------------------------------------------------------------

TEST_F(ItemCodeColumn, BendPointRepair) {
  AddItem(u"F", u"B1", 3, 100, 100);
  const struct {
    const char16_t *kind, *was, *now, *bend;
    int32_t rule;
    const char16_t* kept;
  } cases[] = {
      {u"K", u"90", u"T150", u"U45", 1, u""},   // a tee is no bend piece
      {u"K", u"45", u"45", u"U45", 0, u"U45"},  // a bend keeps U…
      {u"K", u"45", u"45", u"UF45", 2, u""},    // … but not UF
      {u"F", u"90", u"B1", u"U45", 1, u""},     // B1 never keeps one
  };
  for (const auto& c : cases) {
    Route({{c.kind, 150, u"1"}, {c.kind, 150, c.was}, {c.kind, 150, u"1"}});
    t.BendPoint[2] = c.bend;
    const ItemCodeTrace trace = Commit(2, c.now);
    EXPECT_EQ(trace.bendPointRule, c.rule) << ToUtf8(c.now) << " " << ToUtf8(c.bend);
    EXPECT_EQ(t.BendPoint[2], c.kept) << ToUtf8(c.now) << " " << ToUtf8(c.bend);
  }
}

TEST_F(ItemCodeColumn, LinerBesideAPieceMovesItsLength) {
  const struct {
    const char16_t* kind;
    double diameter;
    int32_t pieceRow;
    const char16_t* piece;
    int32_t rule;
    double length1, length2;
  } cases[] = {
      {u"GX", 150, 1, u"PL", 1, 0, 150},
      {u"GX", -150, 3, u"PL", 2, 0, 0},
      {u"GX", 150, 1, u"UT", 0, 150, 0},
  };
  for (const auto& c : cases) {
    std::vector<RouteRow> route(3, RouteRow{c.kind, 150, u"1"});
    route[c.pieceRow - 1].code = c.piece;
    route[1] = RouteRow{c.kind, c.diameter, u"R"};
    Route(route);
    t.Length1[c.pieceRow] = 150;
    t.Length2[c.pieceRow] = 0;
    const ItemCodeTrace trace = Commit(2, u"R");
    EXPECT_EQ(trace.linerRule, c.rule) << c.pieceRow;
    EXPECT_EQ(t.Length1[c.pieceRow], c.length1) << c.pieceRow;
    EXPECT_EQ(t.Length2[c.pieceRow], c.length2) << c.pieceRow;
  }
}

// --- Warnings --------------------------------------------------------------------

TEST_F(ItemCodeColumn, OutOfStandardWarnings) {
  const std::vector<std::u16string> warning{kOutOfStandardMessage};
  // A flanged 90 bend without catalogue values at the size (the lookup keeps
  // such an item): warned once, the code stays.
  Route({{u"K", 150, u"1"}, {u"Z", 150, u"V"}, {u"K", 150, u"1"}});
  const int32_t z = Kind(u"Z");
  state.catalog.Value(z, Item(u"Z", u"F90"), t.SizeIndex[2], 0) = 0;
  state.catalog.Value(z, Item(u"Z", u"F90"), t.SizeIndex[2], 1) = 0;
  EXPECT_EQ(Commit(2, u"F90").warning, 1);
  EXPECT_EQ(BoxTexts(), warning);
  EXPECT_EQ(t.ItemCode[2], u"F90");
  // A cut pipe has no values by nature.
  Route({{u"K", 150, u"1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}});
  EXPECT_EQ(Commit(2, u"2").warning, 0);
  EXPECT_TRUE(BoxTexts().empty());
  // Refused by the -1 mark at the size: warned with the code, the kind, the
  // diameter and the sizes the code is made in (T75 of kind P from 75 to
  // 200), and the commit refused (the editor's frame takes it back), the
  // editor staying on 名称.
  Route({{u"P", 50, u"1"}, {u"P", 50, u"1"}, {u"P", 50, u"1"}});
  const ItemCodeTrace refused = Commit(2, u"T75");
  EXPECT_EQ(refused.warning, 3);
  EXPECT_FALSE(refused.accepted);
  EXPECT_TRUE(last.refused);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"名称コード( T75 )は管種( P )の口径( 50 )に有りません、確認してくださ"
                            u"い。\u3000口径 = [ 75 , 100 , 150 , 200 ]"});
  EXPECT_EQ(Target(), std::make_pair(3, 5));
  // An empty code on a coded row clears its element: no word, not refused.
  Route({{u"P", 50, u"1"}, {u"P", 50, u"1"}, {u"P", 50, u"1"}});
  env.window.SetEditorText(u"x");
  const ItemCodeTrace cleared = Commit(2, u"");
  EXPECT_EQ(cleared.warning, 3);
  EXPECT_FALSE(last.refused);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(t.ItemCode[2].empty());
  EXPECT_TRUE(t.ItemName[2].empty());
  EXPECT_EQ(t.Length2[2], 0);
  EXPECT_TRUE(env.window.editorText.empty());
  EXPECT_EQ(Target(), std::make_pair(3, 5));
  // The -1 mark found after the lookup: warned the same way (GX SB150 is
  // made from 75 to 300), and the commit refused (the editor's frame takes
  // it back, with any row the code inserted).
  Route({{u"GX", 400, u"1"}, {u"GX", 400, u"1"}, {u"GX", 400, u"1"}});
  EXPECT_EQ(Commit(2, u"SB150").warning, 2);
  EXPECT_TRUE(last.refused);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"名称コード( SB150 )は管種( GX )の口径( 400 )に有りません、確認してく"
                            u"ださい。\u3000口径 = [ 75 , 100 , 150 , 200 , 250 , 300 ]"});
  // A code the kind does not list: a warning naming the code and the kind,
  // the commit refused.
  Route({{u"K", 150, u"1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}});
  const ItemCodeTrace unknown = Commit(2, u"qq");
  EXPECT_EQ(unknown.warning, 3);
  EXPECT_TRUE(last.refused);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"名称コード( QQ )は管種( K )に有りません、確認してください。"});
}

// --- Next cell -------------------------------------------------------------------

TEST_F(ItemCodeColumn, NextCell) {
  const struct {
    const char16_t* label;
    std::vector<RouteRow> route;
    int32_t row;
    const char16_t* code;
    const char16_t* bend;
    int16_t shift;
    int32_t rule;
    std::pair<int32_t, int32_t> target;
  } cases[] = {
      {u"straight pipe",
       {{u"K", 150, u"1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}},
       2,
       u"1",
       u"",
       0,
       4,
       {3, 6}},
      {u"pipe after a liner went in above",
       {{u"GX", 150, u"90"}, {u"GX", 150, u"1"}, {u"GX", 150, u"1"}},
       2,
       u"1",
       u"",
       0,
       4,
       {5, 6}},
      {u"45 without bend point",
       {{u"K", 150, u"1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}},
       2,
       u"45",
       u"",
       0,
       7,
       {3, 8}},
      {u"45 with bend point on K",
       {{u"K", 150, u"1"}, {u"K", 150, u"45"}, {u"K", 150, u"1"}},
       2,
       u"45",
       u"D45",
       0,
       10,
       {5, 1}},
      {u"GX 45 below a short pipe",
       {{u"GX", 150, u"4"}, {u"GX", 150, u"1"}},
       2,
       u"45",
       u"",
       0,
       7,
       {3, 7}},
      {u"T1 on K between coded rows",
       {{u"K", 150, u"1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}},
       2,
       u"T1",
       u"",
       0,
       9,
       {3, 7}},
      {u"T1 on GX beside an X row, Shift",
       {{u"X", 150, u""}, {u"GX", 150, u"1"}, {u"GX", 150, u"1"}},
       2,
       u"T1",
       u"",
       1,
       10,
       {3, 7}},
      {u"T1 on GX between GX pipes",
       {{u"GX", 150, u"1"}, {u"GX", 150, u"1"}, {u"GX", 150, u"1"}},
       2,
       u"T1",
       u"",
       0,
       10,
       {5, 1}},
      {u"Shift keeps the edited cell",
       {{u"K", 150, u"1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}},
       2,
       u"45",
       u"",
       1,
       7,
       {3, 5}},
  };
  for (const auto& c : cases) {
    Route(c.route);
    t.BendPoint[2] = c.bend;
    const ItemCodeTrace trace = Commit(c.row, c.code, c.shift);
    const std::string label = ToUtf8(c.label);
    EXPECT_EQ(trace.nextCellRule, c.rule) << label;
    EXPECT_EQ(Target(), c.target) << label;
  }
}

// Through the key handler: the grid shows the liner and the cursor sits on
// the pipe's 長さ cell.
TEST_F(ItemCodeColumn, ThroughTheEditor) {
  Route({{u"GX", 150, u"1"}, {u"GX", 150, u"90"}, {u"GX", 150, u""}});
  At(3, 5);
  env.window.SetEditorText(u"1");
  EditorKeyDown(state, kKeyEnter, 0);
  EXPECT_EQ(t.RowCount, 4);
  EXPECT_EQ(t.ItemCode[3], u"R");
  EXPECT_EQ(t.ItemCode[4], u"1");
  EXPECT_EQ(TrimBlanks(env.grid.CellText(5, 5)), u"ライナ");
  EXPECT_EQ(env.grid.CurrentRow(), 7);
  EXPECT_EQ(env.grid.CurrentCol(), 6);
  EXPECT_TRUE(env.grid.GridVisible());
  EXPECT_EQ(state.flags.DataModified, 1);
}

}  // namespace
}  // namespace sayanami
