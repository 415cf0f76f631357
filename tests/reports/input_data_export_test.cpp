// The input data on the pages of the workbook 鞘並図データ.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codes/route_rows_fixture.h"
#include "model/settings.h"
#include "reports/spreadsheet_export.h"
#include "reports/workbook_fixture.h"
#include "reports/workbook_forms.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::ColourAt;
using testing::IsMerged;
using testing::ValueAt;

struct InputExport : ::testing::Test {
  InputExport() { ApplySettingDefaults(env.state.settings, DefaultFolders{u"/d/", u"/c/"}); }

  const Worksheet& Fill(bool colour) {
    BuildInputDataForms(book);
    FillInputDataWorkbook(env.state, book, colour);
    return book.Sheet(kInputDataSheet);
  }

  testing::TestEnvironment env;
  Workbook book;
};

TEST_F(InputExport, PagesOfTwentyRows) {
  struct Case {
    int16_t rowCount;
    std::u16string printArea;
    std::vector<int32_t> breaks;
  };
  for (const Case& c :
       {Case{0, u"$B$1:$M$46", {}}, Case{19, u"$B$1:$M$46", {}}, Case{20, u"$B$1:$M$92", {47}},
        Case{39, u"$B$1:$M$92", {47}}, Case{40, u"$B$1:$M$138", {47, 93}}}) {
    SCOPED_TRACE(c.rowCount);
    Workbook fresh;
    book = std::move(fresh);
    env.state.route.RowCount = c.rowCount;
    const Worksheet& s = Fill(false);
    EXPECT_EQ(s.printArea, c.printArea);
    EXPECT_EQ(s.rowBreaks, c.breaks);
    // Route row 1 on rows 4 and 5 under the first heading.
    EXPECT_EQ(ValueAt(s, 1, 13), "1");
    EXPECT_EQ(ValueAt(s, 1, 6), "入 力 デ ー タ");
    EXPECT_EQ(ValueAt(s, 4, 2), "1");
    EXPECT_EQ(ValueAt(s, 3, 13), "管芯管種別延長");
    EXPECT_EQ(s.rowHeights.at(1), 25);
    EXPECT_EQ(s.rowHeights.at(3), 15);
    EXPECT_EQ(s.rowHeights.at(46), 17);
    // The last exported row, and a second page from row 47.
    const int32_t last = c.rowCount + 1;
    const int32_t lastUpper = 1 + 46 * ((last - 1) / 20) + 3 + 2 * ((last - 1) % 20);
    EXPECT_EQ(ValueAt(s, lastUpper, 2), std::to_string(last));
    EXPECT_EQ(ValueAt(s, lastUpper + 2, 2), "");
    if (c.rowCount >= 20) {
      EXPECT_EQ(ValueAt(s, 47, 13), "2");
      EXPECT_EQ(ValueAt(s, 49, 13), "管芯管種別延長");
      EXPECT_EQ(ValueAt(s, 50, 2), "21");
      EXPECT_EQ(s.rowHeights.at(47), 25);
    }
    EXPECT_EQ(ValueAt(s, 139, 2), "");
  }
}

// The page version by the display units (its unit note in B2 tells it), and
// the total-length label by its basis.
TEST_F(InputExport, VersionAndLabelFollowTheSettings) {
  struct Case {
    int16_t sunnpou, nagasa, souentyou;
    const char* note;
    const char* label;
  };
  for (const Case& c :
       {Case{0, 1, 1, "単位：mm", "測点管種別延長"}, Case{1, 0, 2, "単位：m", "管芯総延長"},
        Case{1, 1, 3, "単位：m（長さ：cm）", "測点総延長"},
        Case{2, 1, 4, "単位：mm", "平面管種別延長"}, Case{0, 0, 5, "単位：mm", "平面総延長"},
        Case{0, 0, 6, "単位：mm", "管芯管種別延長"}}) {
    Workbook fresh;
    book = std::move(fresh);
    Settings& s = env.state.settings;
    s.SUNNPOUHYOUZI = c.sunnpou;
    s.NAGASAHYOUZI = c.nagasa;
    s.SOUENTYOU = c.souentyou;
    env.state.route.RowCount = 0;
    const Worksheet& sheet = Fill(false);
    EXPECT_EQ(ValueAt(sheet, 2, 2), c.note) << c.sunnpou << c.nagasa;
    EXPECT_EQ(ValueAt(sheet, 3, 13), c.label) << c.souentyou;
  }
}

// Four rows whose name cells take green, pink, red and black, a computed
// station, and two-line lengths on row 2.
void ColourRoute(AppState& state) {
  testing::SetRoute(state,
                    {{u"K", 150, u"1"}, {u"K", 150, u"-90"}, {u"X", 0, u""}, {u"K", 150, u"90"}});
  RouteTable& t = state.route;
  for (int r = 1; r <= 4; ++r) t.ItemName[r] = u"名";
  t.StationNo[2] = 12;
  t.CentreLen1[2] = 1500;
  t.CentreLen2[2] = 1400;
  t.StationLen1[2] = 1500;
  t.StationLen2[2] = 1300;
  t.CentreLen1[4] = 700;
  t.CentreLen2[4] = 600;
  t.StationLen1[4] = 700;
  t.StationLen2[4] = 600;
}

TEST_F(InputExport, ColoursOnlyInColour) {
  ColourRoute(env.state);
  const Worksheet& s = Fill(true);
  struct Case {
    int32_t row, col, colour;
    const char* what;
  };
  for (const Case& c : {
           Case{4, 7, 10, "green name"},
           Case{6, 7, 7, "pink name"},
           Case{8, 7, 3, "red name"},
           Case{10, 7, 0, "black name keeps the form's colour"},
           Case{6, 3, 5, "computed station, blue"},
           Case{6, 11, 5, "centre length over a second one"},
           Case{7, 11, 10, "second centre length differs from the station length"},
           Case{11, 11, 5, "second centre length equals the station length"},
           Case{7, 12, 5, "second station length"},
           Case{4, 2, 0, "No"},
           Case{6, 5, 0, "pipe kind"},
           Case{6, 10, 0, "bend point"},
       })
    EXPECT_EQ(ColourAt(s, c.row, c.col), c.colour) << c.what;

  Workbook plain;
  book = std::move(plain);
  const Worksheet& bw = Fill(false);
  for (const auto& [at, cell] : bw.cells)
    EXPECT_EQ(cell.style.colourIndex, 0) << at.first << ',' << at.second;
}

// 長さ: one cell when there is no first length; a two-line cell otherwise,
// with the count line's format on a straight pipe. 管芯長 and 測点間 split
// only with a second value.
TEST_F(InputExport, TwoLineCells) {
  ColourRoute(env.state);
  RouteTable& t = env.state.route;
  t.Length1[1] = 4;  // straight pipe: a count
  t.Length2[1] = 4000;
  t.Length1[2] = 300;  // a fitting with two lengths
  t.Length2[2] = 200;
  env.state.settings.SUNNPOUHYOUZI = 1;  // the metre version: "P54:P55"
  const Worksheet& s = Fill(false);
  const Worksheet& form = book.Sheet(kFormSheet);
  auto styleAt = [](const Worksheet& w, int32_t r, int32_t c) { return w.Find(r, c)->style; };

  EXPECT_FALSE(IsMerged(s, {4, 8, 5, 8}));
  EXPECT_EQ(styleAt(s, 4, 8), styleAt(form, 4, 16));  // the count line
  EXPECT_EQ(styleAt(s, 5, 8), styleAt(form, 55, 16));
  EXPECT_FALSE(IsMerged(s, {6, 8, 7, 8}));
  EXPECT_EQ(styleAt(s, 6, 8), styleAt(form, 54, 16));
  EXPECT_NE(ValueAt(s, 7, 8), "");
  // Row 3 has no first length: one merged cell, its text on the upper row.
  EXPECT_TRUE(IsMerged(s, {8, 8, 9, 8}));
  EXPECT_EQ(ValueAt(s, 9, 8), "");
  // K and L split on rows 2 and 4 only.
  EXPECT_FALSE(IsMerged(s, {6, 11, 7, 11}));
  EXPECT_FALSE(IsMerged(s, {6, 12, 7, 12}));
  EXPECT_TRUE(IsMerged(s, {4, 11, 5, 11}));
  EXPECT_TRUE(IsMerged(s, {4, 12, 5, 12}));
}

// A failure stops the export with one box: nothing written or opened.
struct RefusingWriter : WorkbookWriter {
  void Write(const Workbook&, std::u16string_view) override { RaiseError(kErrPathFileAccess); }
};

TEST_F(InputExport, AFailedWriteShowsOneBoxAndOpensNothing) {
  RefusingWriter writer;
  int opened = 0;
  SpreadsheetOutput out{writer, u"/nowhere/", u"20261212-000000", [&](std::u16string_view) {
                          ++opened;
                          return true;
                        }};
  env.state.route.RowCount = 0;
  EXPECT_EQ(ExportInputDataToExcel(env.state, out, false), u"");
  EXPECT_EQ(opened, 0);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text.rfind(u"Excel変換　エラーNo(75 ) = ", 0), 0u)
      << ToUtf8(env.boxes.shown[0].text);
}

}  // namespace
}  // namespace sayanami
