// The sample routes linked and named through the material build: with item
// numbers in the drawing every linked route row points at a row of its own
// block that lists its joint and diameter, the polyethylene pipes search
// their EF socket for route row 504, and both naming forms apply.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "codes/pipe_kinds.h"
#include "files/file_operations.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_builder.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

const std::filesystem::path kDataDirSampleLinks{SAYANAMI_DATA_DIR};

struct LinkedSample : testing::TestEnvironment {
  explicit LinkedSample(const char16_t* file) {
    testing::CurrentDirectoryScope here{kDataDirSampleLinks};
    LoadStartupData(state, false);
    for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(state.route, r);
    state.settings.DocPath = (kDataDirSampleLinks / u"samples" / file).u16string();
    result = RunFileOperation(state, kReadRouteDocument);
    state.settings.JWCNO = 1;
    state.settings.TYOKUKAN = 2;
    state.settings.NAMEFORM = 0;
  }
  void Build(int16_t list) {
    state.settings.ZAIRYOUITIRAN = list;
    BuildMaterialTable(state);
  }
  FileOpResult result;
};

// Counts the linked rows; fails on a link outside the row's block or to a
// row of another joint or diameter.
int32_t CheckLinks(const AppState& state) {
  const RouteTable& t = state.route;
  const MaterialTable& m = state.materials;
  int32_t linked = 0;
  for (int32_t r = 1; r <= t.RowCount; ++r) {
    const int32_t link = t.MaterialRow[r];
    if (link == 0) continue;
    SCOPED_TRACE(r);
    ++linked;
    int32_t g = state.settings.ZAIRYOUITIRAN == 0 ? m.RouteRowBlock[r] : 1;
    if (r < t.RowCount && m.RouteRowBlock[r + 1] > g && state.settings.ZAIRYOUITIRAN == 0)
      g = m.RouteRowBlock[r + 1];
    if (g > m.MaterialBlockStart[0]) g = m.MaterialBlockStart[0];
    EXPECT_GE(link, m.MaterialBlockStart[g]);
    EXPECT_LE(link, m.MaterialBlockStart[g + 1] - 1);
    EXPECT_EQ(m.JointCode[link], NormalizedPipeKind(state, r, 0));
    EXPECT_EQ(m.Diameter[link], std::fabs(t.Diameter[r]));
  }
  return linked;
}

TEST(SampleLinks, EveryLinkPointsIntoItsOwnBlockInBothModes) {
  for (const char16_t* file : {u"NS形配水本管.SNM", u"ポリエチレン配水管.SNM", u"塩ビ配水管.SNM"}) {
    SCOPED_TRACE(ToUtf8(file));
    LinkedSample s(file);
    ASSERT_EQ(s.result, FileOpResult::Done);
    for (const int16_t list : {0, 1}) {
      SCOPED_TRACE(list);
      s.Build(list);
      EXPECT_GT(CheckLinks(s.state), s.state.route.RowCount / 2);
    }
  }
}

TEST(SampleLinks, ThePolyethyleneSampleSearchesTheSocketsOfItsPipes) {
  LinkedSample s(u"ポリエチレン配水管.SNM");
  ASSERT_EQ(s.result, FileOpResult::Done);
  s.Build(0);
  const RouteTable& t = s.state.route;
  // The sample's pipes are counted on its own socket rows, which carry the
  // catalogue's name "EFソケット" (half-width EF); the search under the
  // full-width "ＥＦソケット" finds them. The last pipe row of several pipes
  // (row 25, two pipes of 75) leaves the link of the socket of 75.
  const MaterialTable& m = s.state.materials;
  ASSERT_GT(t.MaterialRow[504], 0);
  EXPECT_EQ(m.Name[t.MaterialRow[504]], u"EFソケット");
  EXPECT_EQ(m.Diameter[t.MaterialRow[504]], 75);
  EXPECT_EQ(t.PipeKind[504], u"P");
  EXPECT_EQ(t.ItemName[504], u"ＥＦソケット");
  EXPECT_EQ(t.ItemName[3], u"直管");
  EXPECT_EQ(s.state.materials.Name[t.MaterialRow[3]], u"直管");
}

TEST(SampleLinks, TheNamingFormsRenameTheDuctileRows) {
  LinkedSample s(u"NS形配水本管.SNM");
  ASSERT_EQ(s.result, FileOpResult::Done);
  auto any = [&](auto test) {
    const MaterialTable& m = s.state.materials;
    for (int32_t r = m.MaterialBlockStart[1];
         r <= m.MaterialBlockStart[m.MaterialBlockStart[0] + 1] - 2; ++r)
      if (test(r)) return true;
    return false;
  };
  s.state.settings.NAMEFORM = 1;
  s.Build(1);
  EXPECT_TRUE(any([&](int32_t r) { return s.state.materials.Size[r].starts_with(u"DIP(NS)"); }));
  s.state.settings.NAMEFORM = 2;
  s.Build(1);
  EXPECT_TRUE(any([&](int32_t r) { return s.state.materials.Name[r].starts_with(u"ＮＳ形"); }));
  EXPECT_FALSE(
      any([&](int32_t r) { return s.state.materials.Size[r].find(u'φ') != std::u16string::npos; }));
}

}  // namespace
}  // namespace sayanami
