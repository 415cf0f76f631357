// The page primitives and the two printouts against the page recording.
#include "reports/printouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "codes/number_format.h"
#include "platform/runtime_text.h"
#include "reports/cell_text.h"
#include "reports/page_primitives.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using Kind = PrintedItem::Kind;

std::vector<PrintedItem> Items(const PrintedPage& page, Kind kind) {
  std::vector<PrintedItem> out;
  for (const PrintedItem& i : page.items)
    if (i.kind == kind) out.push_back(i);
  return out;
}

// The text drawn at (x, y), if any.
std::optional<PrintedItem> TextAt(const PrintedPage& page, int32_t x, int32_t y) {
  for (const PrintedItem& i : Items(page, Kind::Text))
    if (i.x == x && i.y == y) return i;
  return std::nullopt;
}

std::optional<PrintedItem> FindText(const PrintedPage& page, std::u16string_view text) {
  for (const PrintedItem& i : Items(page, Kind::Text))
    if (i.text == text) return i;
  return std::nullopt;
}

// Horizontal lines from x1 to x2 at y, in the order drawn.
std::vector<PrintedItem> HRules(const PrintedPage& page, int32_t x1, int32_t x2, int32_t y) {
  std::vector<PrintedItem> out;
  for (const PrintedItem& i : Items(page, Kind::Line))
    if (i.y == y && i.y2 == y && i.x == x1 && i.x2 == x2) out.push_back(i);
  return out;
}

bool HasVertical(const PrintedPage& page, int32_t x, int32_t y1, int32_t y2) {
  for (const PrintedItem& i : Items(page, Kind::Line))
    if (i.x == x && i.x2 == x && i.y == y1 && i.y2 == y2) return true;
  return false;
}

struct Printout : ::testing::Test {
  testing::TestEnvironment env;
  AppState& state = env.state;

  void SetUp() override {
    state.settings.LINE1 = 1;
    state.settings.LINE2 = 6;
  }
  // A route of n rows with a pipe kind each.
  void Route(int32_t n) {
    for (int32_t r = 1; r <= n; ++r) {
      state.route.PipeKind[r] = u"K";
      state.route.Diameter[r] = 150;
    }
    state.route.RowCount = static_cast<int16_t>(n);
  }
  const PrintJob& PrintInput(int32_t from, int32_t to) {
    state.print.PrintFromRow = from;
    state.print.PrintToRow = to;
    PrintInputData(state);
    EXPECT_EQ(env.printer.jobs.size(), 1u);
    EXPECT_TRUE(env.boxes.shown.empty());
    return env.printer.jobs.back();
  }
  const PrintJob& PrintMaterials(int32_t from, int32_t to) {
    state.print.PrintFromRow = from;
    state.print.PrintToRow = to;
    PrintMaterialTable(state);
    EXPECT_EQ(env.printer.jobs.size(), 1u);
    EXPECT_TRUE(env.boxes.shown.empty());
    return env.printer.jobs.back();
  }
  // Material rows 1..n named "管n" with quantity 1, then a spacer row.
  void Materials(int32_t n) {
    for (int32_t r = 1; r <= n; ++r) {
      state.materials.Name[r] = u"管" + ToUtf16(std::to_string(r));
      state.materials.Quantity[r] = 1;
    }
  }
  static std::u16string ToUtf16(const std::string& s) { return FromUtf8(s); }
};

// --- Page primitives ------------------------------------------------------

TEST_F(Printout, TextCentredAtTheFixedWidthOfTheFont) {
  struct Case {
    std::u16string text;
    int32_t left, right;
    double size;
    int32_t x;
  } cases[] = {
      {u"A", 0, 101, 10, 0},
      {u"A", 0, 102, 10, 0},
      {u"AB", 0, 1000, 10, 399},
      {u"No", 0, 1000, 20, 298},  // 202 twips a byte at 20 points
      // Wider than the span: starts left of it (the halving truncates).
      {u"あいうえお", 0, 101, 10, -454},
      {u"測点", 1400, 1900, 10, 1448},
  };
  for (const Case& c : cases) {
    PageRecording surface;
    PrintContext context(surface, state.settings);
    surface.SetFontSize(c.size);
    surface.SetCurrentY(5);
    PrintTextCentered(context, c.text, c.left, c.right);
    surface.EndDoc();
    ASSERT_FALSE(surface.JobOpen());
    EXPECT_EQ(surface.Calls()[2], u"CurrentX " + FromUtf8(std::to_string(c.x)))
        << ToUtf8(c.text) << " " << c.right;
  }
}

TEST_F(Printout, RowRulesStopAtTheFirstSeparatorNotBelowTheNext) {
  struct Case {
    const char* name;
    std::vector<int32_t> columns;  // indices 0, 1, 2 ...
    int32_t column10;
    int32_t kind;
    std::vector<int32_t> thin;  // x of the thin rules, in order
  } cases[] = {
      {"index 1 not below index 2", {5000, 3000, 2000, 4000}, 0, 1, {3000}},
      {"a run of three", {5000, 1000, 2000, 3000}, 0, 1, {1000, 2000, 3000}},
      {"kind 10 without index 10", {5000, 3000}, 0, 10, {3000}},
      {"kind 10 with index 10", {5000, 3000}, 1900, 10, {3000, 1900}},
      {"kind 1 leaves index 10 out", {5000, 3000}, 1900, 1, {3000}},
  };
  for (const Case& c : cases) {
    testing::RecordingPrinter surface;
    PrintContext context(surface, state.settings);
    for (size_t i = 0; i < c.columns.size(); ++i)
      context.PrintColumnX[static_cast<int32_t>(i)] = c.columns[i];
    context.PrintColumnX[10] = c.column10;
    PrintRowRules(context, 500, 100, c.kind);
    surface.EndDoc();
    ASSERT_EQ(surface.jobs.size(), 1u);
    const std::vector<PrintedItem> lines = Items(surface.jobs[0].pages[0], Kind::Line);
    ASSERT_EQ(lines.size(), 2 + c.thin.size()) << c.name;
    EXPECT_EQ(lines[0].x, 500) << c.name;
    EXPECT_EQ(lines[1].x, 5000) << c.name;
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(lines[i].width, 6) << c.name;
    for (size_t i = 0; i < c.thin.size(); ++i) {
      EXPECT_EQ(lines[2 + i].x, c.thin[i]) << c.name;
      EXPECT_EQ(lines[2 + i].width, 1) << c.name;
      EXPECT_EQ(lines[2 + i].y2, 100 + kRowBandHeight) << c.name;
    }
  }
}

// --- Input data -------------------------------------------------------------

TEST_F(Printout, InputDataPageGeometry) {
  Route(3);
  const PrintJob& job = PrintInput(1, 4);
  ASSERT_EQ(job.pages.size(), 1u);
  const PrintedPage& page = job.pages[0];
  const auto title = TextAt(page, 3400, 1000);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text, u"入 力 デ ー タ");
  EXPECT_EQ(title->fontSize, 20);
  EXPECT_EQ(title->fontName, u"ＭＳ 明朝");
  ASSERT_TRUE(TextAt(page, 8900, 1150));
  EXPECT_EQ(TextAt(page, 8900, 1150)->text, u"No.");
  ASSERT_TRUE(TextAt(page, 9500, 1150));
  EXPECT_EQ(TextAt(page, 9500, 1150)->text, u"1");
  EXPECT_EQ(HRules(page, 8850, 10750, 1380).size(), 1u);
  EXPECT_EQ(HRules(page, 900, 11200, 1750).size(), 1u);
  EXPECT_EQ(HRules(page, 900, 11200, 1750)[0].width, 6);
  // The head rule at 2130 and the first band's top rule.
  EXPECT_EQ(HRules(page, 900, 11200, 2130).size(), 2u);
  const auto head = FindText(page, u"Ｎｏ");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->y, 1850);
  EXPECT_EQ(head->fontSize, 10);
  for (int32_t k = 1; k <= 20; ++k)
    EXPECT_FALSE(HRules(page, 900, 11200, 2130 + 570 * k).empty()) << k;
  EXPECT_EQ(HRules(page, 900, 11200, 13530).back().width, 6);
  ASSERT_TRUE(TextAt(page, 3200, 13730));
  EXPECT_EQ(TextAt(page, 3200, 13730)->text, u"(-)受口右");
  ASSERT_TRUE(TextAt(page, 4100, 13730));
  EXPECT_EQ(TextAt(page, 4100, 13730)->text, u"(-)下向き");
  EXPECT_EQ(env.printer.Calls().back(), u"EndDoc");
}

TEST_F(Printout, InputDataPaging) {
  struct Case {
    const char* name;
    int32_t from, to;
    size_t pages;
    int32_t rowBandsOnLastPage;
  } cases[] = {
      {"twenty rows", 1, 20, 1, 20},
      {"twenty-one rows", 1, 21, 2, 1},
      {"from above to", 5, 4, 1, 0},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment e;
    e.state.settings.LINE1 = 1;
    e.state.settings.LINE2 = 6;
    e.state.route.RowCount = 30;
    e.state.print.PrintFromRow = c.from;
    e.state.print.PrintToRow = c.to;
    PrintInputData(e.state);
    ASSERT_EQ(e.printer.jobs.size(), 1u) << c.name;
    const PrintJob& job = e.printer.jobs[0];
    ASSERT_EQ(job.pages.size(), c.pages) << c.name;
    const PrintedPage& last = job.pages.back();
    // Every band's top rule is the last line drawn at its y; a row band has
    // its number in the No column.
    int32_t rowBands = 0;
    for (int32_t k = 0; k < 20; ++k) {
      const int32_t y0 = 2130 + 570 * k;
      const bool row = TextAt(last, 900, y0 + 180).has_value();
      rowBands += row;
      const int32_t width = HRules(last, 900, 11200, y0).back().width;
      EXPECT_EQ(width, row && k == 0 ? 6 : 1) << c.name << " band " << k;
    }
    EXPECT_EQ(rowBands, c.rowBandsOnLastPage) << c.name;
    EXPECT_TRUE(TextAt(last, 3200, 13730)) << c.name;
    EXPECT_TRUE(TextAt(job.pages[0], 3200, 13730)) << c.name;
  }
}

TEST_F(Printout, InputDataCellsOfOneAndTwoLines) {
  Route(2);
  state.route.Length1[1] = 2;
  state.route.Length2[1] = 4000;
  state.route.Length2[2] = 1500;
  const PrintJob& job = PrintInput(1, 2);
  const PrintedPage& page = job.pages[0];
  const int32_t y0 = 2130;
  const auto first = TextAt(page, 6300, y0 + 40);
  const auto second = TextAt(page, 6300, y0 + 320);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->text, PadToWidth(7, FormatCell(state, kFieldLength1, 1).text));
  EXPECT_EQ(second->text, PadToWidth(7, FormatCell(state, kFieldLength2, 1).text));
  EXPECT_EQ(HRules(page, 6300, 7100, y0 + 280).size(), 1u);
  EXPECT_EQ(HRules(page, 6300, 7100, y0 + 280)[0].width, 1);
  // Row 2 has one line, on the print line.
  const auto single = TextAt(page, 6300, y0 + 570 + 180);
  ASSERT_TRUE(single);
  EXPECT_EQ(single->text, PadToWidth(7, FormatCell(state, kFieldLength2, 2).text));
  EXPECT_TRUE(HRules(page, 6300, 7100, y0 + 570 + 280).empty());
}

TEST_F(Printout, InputDataLastHeadFollowsTheTotalMode) {
  const std::pair<int16_t, std::u16string> cases[] = {
      {0, u"管芯管種別延長"}, {1, u"測点管種別延長"}, {2, u"管芯総延長"},     {3, u"測点総延長"},
      {4, u"平面管種別延長"}, {5, u"平面総延長"},     {7, u"管芯管種別延長"},
  };
  for (const auto& [mode, head] : cases) {
    testing::TestEnvironment e;
    e.state.settings.SOUENTYOU = mode;
    e.state.print.PrintFromRow = 1;
    e.state.print.PrintToRow = 1;
    PrintInputData(e.state);
    ASSERT_EQ(e.printer.jobs.size(), 1u);
    const auto text = FindText(e.printer.jobs[0].pages[0], head);
    ASSERT_TRUE(text) << mode;
    EXPECT_EQ(text->y, 1850);
    // Centred in the last column, 9700 to 11200.
    EXPECT_EQ(text->x, 9700 + (1500 - AnsiByteLength(head) * 101) / 2) << mode;
  }
}

TEST_F(Printout, InputDataColours) {
  Route(2);
  state.route.StationNo[1] = 1;
  state.route.CentreLen1[1] = 3000;
  state.route.CentreLen2[1] = 1000;
  state.route.StationLen1[1] = 2000;
  state.route.StationLen2[1] = 500;
  // Black and white: no colour is set at all.
  PrintInput(1, 2);
  for (const std::u16string& call : env.printer.Calls())
    EXPECT_FALSE(call.starts_with(u"ForeColor")) << ToUtf8(call);
  // Colour.
  env.printer.jobs.clear();
  state.flags.ColourOutput = 1;
  const PrintJob& job = PrintInput(1, 2);
  const PrintedPage& page = job.pages[0];
  const int32_t y0 = 2130;
  struct Case {
    const char* name;
    int32_t x, y;
    int32_t colour;
  } cases[] = {
      {"No", 900, y0 + 180, 0},
      {"管芯長 first line", 8150, y0 + 40, 9},
      {"管芯長 second line", 8150, y0 + 320, 2},
      {"測点間 first line", 8950, y0 + 40,
       FormatCell(state, kFieldStationLen1, 1).colour.value_or(0)},
      {"測点間 second line", 8950, y0 + 320, 9},
      {"note", 3200, 13730, 0},
      {"note", 4100, 13730, 0},
  };
  for (const Case& c : cases) {
    const auto text = TextAt(page, c.x, c.y);
    ASSERT_TRUE(text) << c.name;
    EXPECT_EQ(text->colour, c.colour) << c.name;
  }
  // 管種 and 曲点 are black whatever their fields say.
  for (const PrintedItem& i : Items(page, Kind::Text)) {
    if (i.y == y0 + 180 && ((i.x >= 2700 && i.x < 3200) || (i.x >= 7600 && i.x < 8100))) {
      EXPECT_EQ(i.colour, 0) << ToUtf8(i.text);
    }
  }
}

// --- Material table ---------------------------------------------------------

TEST_F(Printout, MaterialTablePageGeometry) {
  Materials(40);
  const PrintJob& job = PrintMaterials(1, 40);
  ASSERT_EQ(job.pages.size(), 1u);
  const PrintedPage& page = job.pages[0];
  ASSERT_TRUE(TextAt(page, 3800, 1000));
  EXPECT_EQ(TextAt(page, 3800, 1000)->text, u"材　料　表　一　覧");
  ASSERT_TRUE(TextAt(page, 9900, 1150));
  EXPECT_EQ(TextAt(page, 9900, 1150)->text, u"1");
  EXPECT_EQ(HRules(page, 8850, 10750, 1380).size(), 1u);
  EXPECT_EQ(HRules(page, 1300, 9400, 1750).size(), 1u);
  for (int32_t k = 0; k <= 40; ++k)
    EXPECT_FALSE(HRules(page, 1300, 9400, 2130 + 325 * k).empty()) << k;
  EXPECT_EQ(HRules(page, 1300, 9400, 15130).back().width, 6);
  EXPECT_EQ(FindText(page, u"名    称")->y, 1850);
  // The summary title.
  testing::TestEnvironment e;
  e.state.settings.ZAIRYOUITIRAN = 1;
  e.state.print.PrintFromRow = 1;
  e.state.print.PrintToRow = 1;
  PrintMaterialTable(e.state);
  ASSERT_EQ(e.printer.jobs.size(), 1u);
  EXPECT_EQ(TextAt(e.printer.jobs[0].pages[0], 3800, 1000)->text, u"材　料　表　集　計");
}

TEST_F(Printout, MaterialTableLayouts) {
  struct Case {
    const char* name;
    int16_t nameForm;
    int32_t sakuzu;
    int16_t noPrint;
    int32_t right;  // the table's right edge
    bool numbered;  // "番号" heads the first column
    bool rule1900;  // the first separator (numbered) or the No column's (plain)
    bool rowNumber;
  } cases[] = {
      {"association naming", 2, 1, 0, 10500, true, true, true},
      {"農水 style", 0, 3, 1, 10500, true, true, true},
      {"plain with No", 0, 1, 1, 10000, false, true, true},
      {"plain", 1, 2, 0, 9400, false, false, false},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment e;
    e.state.settings.NAMEFORM = c.nameForm;
    e.state.settings.SAKUZU = c.sakuzu;
    e.state.settings.NOPRINT = c.noPrint;
    e.state.materials.Name[1] = u"直管";
    e.state.print.PrintFromRow = 1;
    e.state.print.PrintToRow = 1;
    PrintMaterialTable(e.state);
    ASSERT_EQ(e.printer.jobs.size(), 1u) << c.name;
    const PrintedPage& page = e.printer.jobs[0].pages[0];
    EXPECT_FALSE(HRules(page, 1300, c.right, 1750).empty()) << c.name;
    EXPECT_EQ(FindText(page, u"番号").has_value(), c.numbered) << c.name;
    EXPECT_EQ(FindText(page, u"No").has_value(), !c.numbered && c.rowNumber) << c.name;
    EXPECT_EQ(HasVertical(page, 1900, 2130, 2455), c.rule1900) << c.name;
    const auto number = TextAt(page, 1450, 2205);
    EXPECT_EQ(number.has_value(), c.rowNumber) << c.name;
    if (number) {
      EXPECT_EQ(number->text, u"  1") << c.name;
    }
  }
}

TEST_F(Printout, MaterialTableDittoMarksAndQuantities) {
  MaterialTable& t = state.materials;
  const std::u16string names[] = {u"直管", u"直管", u"", u"", u"曲管", u"曲管"};
  const double quantities[] = {2.5, 3.5, 0, 0, 1, 12345.5};
  for (int32_t r = 1; r <= 6; ++r) {
    t.Name[r] = names[r - 1];
    t.Quantity[r] = quantities[r - 1];
  }
  struct Case {
    const char* name;
    int16_t above;
    int32_t from;
    std::vector<std::u16string> printedNames;  // rows from..6
    std::vector<std::u16string> printedQuantities;
  } cases[] = {
      {"ditto marks",
       0,
       1,
       {u"直管", u"〃", u"", u"", u"曲管", u"〃"},
       {u"     2", u"     4", u"      ", u"      ", u"     1", u"12,346"}},
      {"texts repeated", 1, 1, {u"直管", u"直管", u"", u"", u"曲管", u"曲管"}, {}},
      {"the row above the range counts", 0, 2, {u"〃", u"", u"", u"曲管", u"〃"}, {}},
  };
  for (const Case& c : cases) {
    state.settings.ABOVE = c.above;
    env.printer.jobs.clear();
    const PrintJob& job = PrintMaterials(c.from, 6);
    const PrintedPage& page = job.pages[0];
    for (size_t k = 0; k < c.printedNames.size(); ++k) {
      const int32_t y = 2130 + 325 * static_cast<int32_t>(k) + 75;
      std::optional<PrintedItem> name;
      for (const PrintedItem& i : Items(page, Kind::Text))
        if (i.y == y && i.x < 3300 && i.x != 1450) name = i;
      ASSERT_TRUE(name) << c.name << " " << k;
      EXPECT_EQ(name->text, c.printedNames[k]) << c.name << " " << k;
      if (!c.printedQuantities.empty()) {
        const auto quantity = TextAt(page, 6600 + 50, y);
        ASSERT_TRUE(quantity) << c.name << " " << k;
        EXPECT_EQ(quantity->text, c.printedQuantities[k]) << c.name << " " << k;
      }
    }
  }
}

TEST_F(Printout, MaterialTablePaging) {
  struct Case {
    const char* name;
    int32_t from, to;
    size_t pages;
    size_t bandsOnLastPage;
  } cases[] = {
      {"forty rows", 1, 40, 1, 40},
      {"forty-one rows", 1, 41, 2, 1},
      {"from above to", 3, 2, 1, 0},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment e;
    e.state.settings.LINE1 = 1;
    e.state.settings.LINE2 = 6;
    e.state.print.PrintFromRow = c.from;
    e.state.print.PrintToRow = c.to;
    PrintMaterialTable(e.state);
    ASSERT_EQ(e.printer.jobs.size(), 1u) << c.name;
    const PrintJob& job = e.printer.jobs[0];
    ASSERT_EQ(job.pages.size(), c.pages) << c.name;
    const PrintedPage& last = job.pages.back();
    // Band rules (325 twips high) at the left edge, and the closing rule.
    size_t bands = 0;
    for (const PrintedItem& i : Items(last, Kind::Line))
      bands += i.x == 1300 && i.x2 == 1300 && i.y2 - i.y == 325;
    EXPECT_EQ(bands, c.bandsOnLastPage) << c.name;
    const int32_t bottom = 2130 + 325 * static_cast<int32_t>(c.bandsOnLastPage);
    EXPECT_EQ(HRules(last, 1300, 9400, bottom).back().width, 6) << c.name;
  }
}

// --- Errors -----------------------------------------------------------------

TEST_F(Printout, AFailingSurfaceAbandonsTheJobAndReportsOnce) {
  struct Case {
    const char* name;
    void (*print)(AppState&);
    int32_t error;
    bool closePreview;
    std::u16string prefix;  // empty: no box
  } cases[] = {
      {"input, printer error", PrintInputData, 482, false, u"入力データpri\u3000エラーNo( "},
      {"material, printer error", PrintMaterialTable, 482, false, u"材料表pri\u3000エラーNo( "},
      {"input, preview closed", PrintInputData, 0, true, u""},
      {"material, preview closed", PrintMaterialTable, 0, true, u""},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment e;
    e.state.materials.Name[1] = u"直管";
    e.state.print.PrintFromRow = 1;
    e.state.print.PrintToRow = 1;
    if (c.error) {
      e.printer.failAtCall = 40;
      e.printer.failError = c.error;
    }
    e.printer.closePreview = c.closePreview;
    c.print(e.state);
    const std::vector<std::u16string>& calls = e.printer.Calls();
    ASSERT_GE(calls.size(), 2u) << c.name;
    EXPECT_EQ(calls[calls.size() - 2], u"KillDoc") << c.name;
    EXPECT_EQ(calls.back(), u"EndDoc") << c.name;
    EXPECT_TRUE(e.printer.jobs.empty()) << c.name;
    if (c.prefix.empty()) {
      EXPECT_TRUE(e.boxes.shown.empty()) << c.name;
    } else {
      ASSERT_EQ(e.boxes.shown.size(), 1u) << c.name;
      EXPECT_EQ(e.boxes.shown[0].text, c.prefix + u"482 ) = プリンタ エラーです。") << c.name;
    }
  }
}

// --- Paper and orientation ----------------------------------------------------

TEST(PrinterLayout, PaperNamesAndOrientations) {
  const std::pair<std::u16string, int32_t> papers[] = {
      {u"A3", 8},  {u"A4", 9},      {u"A4SMALL", 10}, {u"A5", 11}, {u"B4", 12},
      {u"B5", 13}, {u"ハガキ", 43}, {u"a4", 0},       {u"", 0},
  };
  for (const auto& [name, code] : papers) EXPECT_EQ(PaperSizeCode(name), code) << ToUtf8(name);
  const std::pair<int32_t, int32_t> orientations[] = {{1, 1}, {2, 2}, {3, 0}, {0, 0}, {-1, 0}};
  for (const auto& [in, out] : orientations) EXPECT_EQ(PrinterOrientationCode(in), out) << in;
}

TEST(PrinterLayout, TheLayoutHoldsForTheNextJobsAndUnknownValuesChangeNothing) {
  testing::RecordingPrinter printer;
  printer.SetPrinterPaperSize(u"B4");
  printer.SetPrinterOrientation(2);
  printer.SetPrinterPaperSize(u"a4");
  printer.SetPrinterOrientation(3);
  for (int job = 0; job < 2; ++job) {
    printer.Print(u"x", true);
    printer.EndDoc();
  }
  ASSERT_EQ(printer.jobs.size(), 2u);
  for (const PrintJob& job : printer.jobs) {
    EXPECT_EQ(job.layout.paperCode, 12);
    EXPECT_EQ(job.layout.orientation, 2);
  }
}

}  // namespace
}  // namespace sayanami
