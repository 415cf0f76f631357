// The material table and cut-pipe schedule of every sample route, in list
// and summary form: the build runs through, the straight pipes it lists
// (less those reserved for cutting) are the route's, and each block's
// schedule holds every cut piece of the block.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "files/file_operations.h"
#include "model/cut_schedule.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_builder.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

const std::filesystem::path kDataDirSampleMaterials{SAYANAMI_DATA_DIR};

struct OpenedSample : testing::TestEnvironment {
  explicit OpenedSample(const char16_t* file) {
    testing::CurrentDirectoryScope here{kDataDirSampleMaterials};
    LoadStartupData(state, false);
    for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(state.route, r);
    state.settings.DocPath = (kDataDirSampleMaterials / u"samples" / file).u16string();
    result = RunFileOperation(state, kReadRouteDocument);
  }
  FileOpResult result;
};

using Key = std::pair<std::u16string, double>;  // joint code, diameter

// The pipes a remark reserves for cutting: n of "n(切管用)" or "a+n(切管用)".
double PipesForCutting(const std::u16string& remark) {
  const size_t at = remark.find(u"(切管用)");
  if (at == std::u16string::npos) return 0;
  const size_t plus = remark.rfind(u'+', at);
  const size_t from = plus == std::u16string::npos ? 0 : plus + 1;
  return Val(remark.substr(from, at - from));
}

bool CutPiece(const std::u16string& name) {
  return name == u"甲切管" || name == u"受切管" || name == u"乙切管" || name == u"挿切管";
}

TEST(SampleMaterials, StraightPipesAndCutPiecesAddUp) {
  for (const char16_t* file : {u"NS形配水本管.SNM", u"ポリエチレン配水管.SNM", u"塩ビ配水管.SNM"}) {
    for (int16_t mode : {0, 1}) {
      SCOPED_TRACE(ToUtf8(file) + (mode == 0 ? " list" : " summary"));
      OpenedSample sample(file);
      ASSERT_EQ(sample.result, FileOpResult::Done);
      AppState& s = sample.state;
      s.settings.ZAIRYOUITIRAN = mode;
      s.settings.NAMEFORM = 0;
      ASSERT_NO_THROW(BuildMaterialTable(s));

      std::map<Key, double> route;
      const RouteTable& t = s.route;
      for (int32_t r = 1; r <= t.RowCount; ++r) {
        const std::u16string kind = NormalizedPipeKind(s, r, 0);
        if (kind == u"X" || (t.ItemCode[r] != u"1" && t.ItemCode[r] != u"-1")) continue;
        route[{kind, std::fabs(t.Diameter[r])}] += t.Length1[r];
      }
      std::map<Key, double> listed;
      const MaterialTable& m = s.materials;
      const int32_t blocks = m.MaterialBlockStart[0];
      for (int32_t g = 1; g <= blocks; ++g) {
        double pieces = 0;
        for (int32_t r = m.MaterialBlockStart[g]; r <= m.MaterialBlockStart[g + 1] - 2; ++r) {
          if (m.Name[r] == u"直管" || m.Name[r] == u"片受直管")
            listed[{m.JointCode[r], m.Diameter[r]}] += m.Quantity[r] - PipesForCutting(m.Remark[r]);
          if (CutPiece(m.Name[r])) pieces += m.Quantity[r];
        }
        // The block's schedule rows hold one filled piece cell per piece.
        const CutPipeSchedule& cs = s.schedule;
        double cells = 0;
        for (int32_t row = cs.CutScheduleBlocks(g - 1, 1) + 1; row <= cs.CutScheduleBlocks(g, 1);
             ++row)
          for (int32_t c = kCutFirstPiece; c <= kCutLastPiece; ++c)
            if (cs.CutSchedule(row, c) != 0) cells += 1;
        EXPECT_EQ(cells, pieces) << "block " << g;
      }
      EXPECT_EQ(listed, route);
    }
  }
}

}  // namespace
}  // namespace sayanami
