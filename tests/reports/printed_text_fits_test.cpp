// Printed texts stay inside their columns: a text too wide for its cell is
// printed at a smaller size down to 6 points, and past that cut with "…";
// every item name of the bundled catalogues ends before the name column's
// right rule on the input-data page.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/file_operations.h"
#include "model/master_catalog.h"
#include "platform/page_recording.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "reports/page_primitives.h"
#include "reports/printouts.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

// The one text a primitive drew, after the page font was set to 10 points
// and the print line to 500.
PrintedItem DrawOne(const std::function<void(PrintContext&)>& draw,
                    std::vector<std::u16string>* calls = nullptr) {
  testing::TestEnvironment env;
  PageRecording surface;
  PrintContext c(surface, env.state.settings);
  surface.SetFontSize(10);
  SetPrintLine(c, 500);
  surface.ClearCalls();
  draw(c);
  if (calls) *calls = surface.Calls();
  EXPECT_EQ(surface.FontSize(), 10);
  const PrintJob& job = surface.OpenJob();
  EXPECT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(job.pages[0].items.size(), 1u);
  return job.pages[0].items.at(0);
}

TEST(PrintedTextFits, ACellTextShrinksThenIsCut) {
  const struct {
    const char16_t* text;
    int32_t x, right;
    double points;  // the size it is drawn at
    const char16_t* drawn;
  } cases[] = {
      // 20 bytes at 10 points are 2000 twips: room 2070 holds them.
      {u"ＰＥ用ソフトシール", 4200, 6300, 10, u"ＰＥ用ソフトシール"},
      // 24 bytes: 8.5 points (2040 twips) is the largest half point that fits.
      {u"ＰＥ用ソフトシール仕切弁", 4200, 6300, 8.5, u"ＰＥ用ソフトシール仕切弁"},
      // Room 770 for 17 bytes: 4.5 points would fit, below the smallest size, so
      // the text is cut at 6 points with room for "…".
      {u"HPPE φ200×5,000", 4200, 5000, 6, u"HPPE φ200…"},
      // Room 670 for 40 bytes: below 6 points, so cut at 6 (60 twips a byte).
      {u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ", 1000, 1700, 6, u"ＡＢＣＤ…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    const PrintedItem item =
        DrawOne([&](PrintContext& ctx) { PrintTextInCell(ctx, c.x, c.text, c.right); });
    EXPECT_EQ(item.text, c.drawn);
    EXPECT_EQ(item.fontSize, c.points);
    EXPECT_EQ(item.x, c.x);
    EXPECT_EQ(item.textWidth, PrintedTextWidth(c.drawn, c.points));
    EXPECT_LE(item.x + item.textWidth, c.right - kCellTextMargin);
    // A smaller text is lowered by half the size it lost: its middle stays.
    EXPECT_EQ(item.y, 500 + static_cast<int32_t>((10 - c.points) * 10));
  }
}

TEST(PrintedTextFits, ACentredTextKeepsItsPlaceWhileItFitsAndIsCentredWhenShrunk) {
  std::vector<std::u16string> calls;
  // Fits: exactly as PrintTextCentered places it (101 twips a byte).
  PrintedItem item =
      DrawOne([](PrintContext& c) { PrintTextCenteredInCell(c, u"測点", 1400, 1900); }, &calls);
  EXPECT_EQ(item.x, 1448);
  EXPECT_EQ(item.fontSize, 10);
  EXPECT_EQ(calls, (std::vector<std::u16string>{u"CurrentX 1448", u"Print \"測点\";"}));
  // 12 bytes in a span of 800 (room 740): 6 points, 720 twips, centred.
  item = DrawOne([](PrintContext& c) { PrintTextCenteredInCell(c, u"測点管種別延", 0, 800); });
  EXPECT_EQ(item.fontSize, 6);
  EXPECT_EQ(item.textWidth, 720);
  EXPECT_EQ(item.x, 40);
}

// Every item name of the bundled catalogues, printed in the name column of
// the input-data page, ends before the rule at 6300 and is either the whole
// name or a cut one at the smallest size.
TEST(PrintedTextFits, EveryCatalogueNameStaysInTheNameColumn) {
  testing::TestEnvironment env;
  AppState& state = env.state;
  state.settings.FILEDIR =
      WithTrailingSeparator(std::filesystem::path(SAYANAMI_DATA_DIR).u16string());
  std::set<std::u16string> names;
  for (const char16_t* file : {u"鞘並図1.DAT", u"鞘並図2.DAT", u"鞘並図給水.DAT"}) {
    ASSERT_EQ(LoadMasterCatalog(state, file), FileOpResult::Done);
    const MasterCatalog& c = state.catalog;
    for (int32_t k = 1; k <= c.KindCount(); ++k)
      for (int32_t j = 2; j <= c.ItemCount(k); ++j) names.insert(Trim(c.ItemName(k, j)));
  }
  names.erase(u"");
  ASSERT_GT(names.size(), 100u);
  RouteTable& t = state.route;
  int32_t r = 1;
  for (const std::u16string& name : names) {
    t.PipeKind[r] = u"K";
    t.Diameter[r] = 150;
    t.ItemName[r] = name;
    ++r;
  }
  t.RowCount = static_cast<int16_t>(names.size());
  state.print.PrintFromRow = 1;
  state.print.PrintToRow = t.RowCount;
  PrintInputData(state);
  ASSERT_EQ(env.printer.jobs.size(), 1u);
  int32_t seen = 0;
  int32_t shrunk = 0;
  for (const PrintedPage& page : env.printer.jobs[0].pages) {
    for (const PrintedItem& item : page.items) {
      if (item.kind != PrintedItem::Kind::Text || item.x != 4200 || item.y < 2130) continue;
      ++seen;
      SCOPED_TRACE(ToUtf8(item.text));
      EXPECT_EQ(item.textWidth, PrintedTextWidth(item.text, item.fontSize));
      EXPECT_LT(item.x + item.textWidth, 6300);
      EXPECT_GE(item.fontSize, kMinCellFontPoints);
      const std::u16string whole = Trim(item.text);
      if (!names.contains(whole)) {
        EXPECT_TRUE(whole.ends_with(u"…"));
        EXPECT_EQ(item.fontSize, kMinCellFontPoints);
      }
      if (item.fontSize < 10) ++shrunk;
    }
  }
  EXPECT_EQ(seen, static_cast<int32_t>(names.size()));
  EXPECT_GT(shrunk, 0);
}

}  // namespace
}  // namespace sayanami
