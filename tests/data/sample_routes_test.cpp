// The sample route documents of data/samples: each opens with the bundled
// data set, recomputes stretch by stretch without a single message box,
// settles, and holds the stations its own recalculation gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compute/station_recalculation.h"
#include "files/file_operations.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

const std::filesystem::path kDataDirSampleRoutes{SAYANAMI_DATA_DIR};

struct SampleCase {
  const char16_t* file;
  int16_t rowCount;
  // The first row of every stretch and the row the recalculation stops at.
  std::vector<std::pair<int32_t, int32_t>> stretches;
};

const SampleCase kSamples[] = {
    {u"NS形配水本管.SNM", 45, {{1, 37}, {38, 46}}},
    {u"ポリエチレン配水管.SNM", 32, {{1, 33}}},
    {u"塩ビ配水管.SNM", 18, {{1, 19}}},
};

struct Stations {
  std::vector<int16_t> no;
  std::vector<double> plus;
  bool operator==(const Stations&) const = default;
};

Stations StationsOf(const RouteTable& t) {
  Stations s;
  for (int32_t r = 1; r <= t.RowCount + 1; ++r) {
    s.no.push_back(t.StationNo[r]);
    s.plus.push_back(t.PlusStation[r]);
  }
  return s;
}

struct OpenedSampleSampleRoutes : testing::TestEnvironment {
  explicit OpenedSampleSampleRoutes(const char16_t* file) {
    testing::CurrentDirectoryScope here{kDataDirSampleRoutes};
    LoadStartupData(state, false);
    for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(state.route, r);
    state.settings.DocPath = (kDataDirSampleRoutes / u"samples" / file).u16string();
    result = RunFileOperation(state, kReadRouteDocument);
  }
  FileOpResult result;
};

TEST(SampleRoutes, OpenRecomputeAndSettleWithoutAMessage) {
  for (const SampleCase& c : kSamples) {
    SCOPED_TRACE(ToUtf8(c.file));
    OpenedSampleSampleRoutes sample(c.file);
    ASSERT_EQ(sample.result, FileOpResult::Done);
    const RouteTable& t = sample.state.route;
    EXPECT_EQ(t.RowCount, c.rowCount);
    EXPECT_EQ(sample.state.settings.LEN, 20);
    const Stations saved = StationsOf(t);

    for (const auto& [start, stop] : c.stretches) {
      int32_t row = start;
      RecalculateStations(sample.state, row);
      EXPECT_EQ(row, stop) << "stretch from row " << start;
    }
    for (const MessageBoxRequest& box : sample.boxes.shown) ADD_FAILURE() << ToUtf8(box.text);

    // The document was saved after its own recalculation: opening and
    // recomputing it gives back the stations it holds, and a further
    // recalculation changes nothing.
    const Stations recomputed = StationsOf(t);
    EXPECT_EQ(recomputed, saved);
    for (const auto& [start, stop] : c.stretches) {
      int32_t row = start;
      RecalculateStations(sample.state, row);
    }
    EXPECT_EQ(StationsOf(t), recomputed);
    EXPECT_TRUE(sample.boxes.shown.empty());
    // The last row of every stretch carries a station beyond its start.
    for (const auto& [start, stop] : c.stretches)
      EXPECT_GT(t.StationNo[stop] * 20 + t.PlusStation[stop],
                t.StationNo[start] * 20 + t.PlusStation[start]);
  }
}

}  // namespace
}  // namespace sayanami
