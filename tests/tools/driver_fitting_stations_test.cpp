// Stations of a gate valve the station walk does not move on at, with pipe
// between it and the last row carrying a station, on the NS sample route
// (測点間距離 20): the 45° bend of row 5 at No.0＋13.95 and the 90° bend of row
// 25 at No.5＋1.235. The valve stands somewhere along the pipe, not at the
// bend: it carries no station, and the next station row counts the whole
// length from the bend.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"
#include "tools/sample_run.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::Quoted;

// The station of every row print-route printed, "No+plus", or "" for a row
// without one (No.0＋0 among them); index 0 is row 1.
std::vector<std::string> ValveRouteStations(const std::string& out) {
  std::vector<std::string> stations = sayanami::testing::PrintedStations(out);
  for (std::string& s : stations)
    if (s == "0+0") s.clear();
  return stations;
}

// Each case: the edits on the sample, the bend's row and station, the next
// station row and its station; the rows between carry none.
struct ValveStationCase {
  const char* what;
  const char* edits;
  int32_t bend;
  const char* bendStation;
  int32_t next;
  const char* nextStation;
};

// 1. The valve of row 29 deleted and brought back by １行挿入 on row 31: it
// stands after the cut pipe, a liner and a pipe, right before the reducer
// US100 (row 32). The walk stops at it (it is the row before the reducer)
// though the length pass gives it no station length. The liner after the
// reducer (row 33) is 18,625 mm on from the bend (the bend's leg 270, liner
// 60, two pipes of 5,000, the cut pipe 2,480, liner 60, pipe 5,000, the valve
// 460 and the reducer 295): 101.235 + 18.625 = 119.86 m, No.5＋19.86.
// 2. The valve of row 1 and its liner copied in after the pipes of row 7,
// 15,240 mm from the 45° bend, still in the bend's station interval. The
// hydrant (row 11) is 18,085 mm on from the bend (leg 180, liner 60, three
// pipes of 5,000, valve 460, liner 60, the cut pipe 2,140 and the
// hydrant's leg 185): 13.95 + 18.085 = 32.035 m, No.1＋12.035.
TEST(DriverFittingStations, AValveWithPipeBeforeItTakesNoEarlierStation) {
  const ValveStationCase cases[] = {
      {"before the reducer", "delete-row 29 insert-row 31", 25, "5+1.235", 33, "5+19.86"},
      {"between pipes", "copy-row 1 insert-row 8 paste-row 8 copy-row 2 insert-row 9 paste-row 9",
       5, "0+13.95", 11, "1+12.035"},
  };
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM");
  for (const ValveStationCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = sayanami::testing::RunDriver("load-data " + Quoted(data.path()) + " open " +
                                                  Quoted(sample) + " " + c.edits +
                                                  " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0);
    // The calculation showed no box.
    EXPECT_NE(run.out.find("recalc-stations 1: stop row "), std::string::npos);
    EXPECT_NE(run.out.find(", boxes 0\n"), std::string::npos) << run.out;
    const std::vector<std::string> stations = ValveRouteStations(run.out);
    ASSERT_GT(stations.size(), static_cast<size_t>(c.next));
    std::vector<std::string> expected(c.next - c.bend + 1);
    expected.front() = c.bendStation;
    expected.back() = c.nextStation;
    EXPECT_EQ(std::vector<std::string>(stations.begin() + (c.bend - 1), stations.begin() + c.next),
              expected);
  }
}

}  // namespace

// A gate valve marked F after another fitting (a check valve, 210 mm): the
// fitting before it stands as a station of its own, and the valve's distance
// counts from the station before that fitting, so the walk moves only the
// rest (rows without a station print 0+0). Stations from No.5 (50 m a
// station), each row of size 150:
// 1. Pipe 5,500, check valve 210, valve 210, pipe 5,500: the check valve
// at 5.5 m, the end at 5,500 + 210 + 210 + 5,500 = 11,420 mm, No.5＋11.42.
// 2. Two tees T125 (185 + 185 each), check valve, valve, pipe 5,500: the
// second tee at its centre 370 + 185 = 555 mm, the check valve at
// 740 mm, the end at 740 + 210 + 210 + 5,500 = 6,660 mm, No.5＋6.66.
// 3. Not where the valve's distance is its own alone: φ100 air valve A
// (140 + 140) at No.4, a gate valve 190 at 4.28, the valve marked F 190
// after it, pipe 5,500: the end at 280 + 190 + 190 + 5,500 = 6,160 mm,
// No.4＋6.16 (the walk had taken the first valve's 140 off it: 4+6.02).
TEST(DriverFittingStations, AValveMarkedFCountsOnFromTheFittingBeforeIt) {
  struct Case {
    const char* what;
    const char* rows;
    std::vector<std::string> stations;
  };
  const Case cases[] = {
      {"after a pipe and a check valve",
       "key 1 1 5 Enter 0 key 1 3 NC Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 key 1 6 1 "
       "Enter 0 key 3 3 Z Enter 0 key 3 4 150 Enter 0 key 3 5 CV Enter 0 key 5 3 Z Enter 0 key 5 "
       "4 150 Enter 0 key 5 5 V Enter 0 key 7 3 NC Enter 0 key 7 4 150 Enter 0 key 7 5 1 Enter 0 "
       "key 9 1 9999 Enter 0 key 5 8 F Enter 0",
       {"5+0", "5+5.5", "0+0", "0+0", "5+11.42"}},
      {"after two tees and a check valve",
       "key 1 1 5 Enter 0 key 1 3 NC Enter 0 key 1 4 150 Enter 0 key 1 5 T125 Enter 0 key 3 3 NC "
       "Enter 0 key 3 4 150 Enter 0 key 3 5 T125 Enter 0 key 5 3 Z Enter 0 key 5 4 150 Enter 0 "
       "key 5 5 CV Enter 0 key 7 3 Z Enter 0 key 7 4 150 Enter 0 key 7 5 V Enter 0 key 9 3 NC "
       "Enter 0 key 9 4 150 Enter 0 key 9 5 1 Enter 0 key 11 1 9999 Enter 0 key 7 8 F Enter 0",
       {"5+0", "5+0.555", "5+0.74", "0+0", "0+0", "5+6.66"}},
      {"after a gate valve whose distance is the air valve's",
       "key 1 1 4 Enter 0 key 1 3 NC Enter 0 key 1 4 100 Enter 0 key 1 5 A Enter 0 key 3 3 Z "
       "Enter 0 key 3 4 100 Enter 0 key 3 5 V Enter 0 key 5 3 Z Enter 0 key 5 4 100 Enter 0 "
       "key 5 5 V Enter 0 key 7 3 NC Enter 0 key 7 4 100 Enter 0 key 7 5 1 Enter 0 "
       "key 9 1 9999 Enter 0 key 5 8 F Enter 0",
       {"4+0", "4+0.28", "0+0", "0+0", "4+6.16"}},
  };
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = sayanami::testing::RunDriver("load-data " + Quoted(data.path()) + " new " +
                                                  c.rows + " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(", boxes 0\n"), std::string::npos) << run.out;
    EXPECT_EQ(sayanami::testing::PrintedStations(run.out), c.stations) << run.out;
  }
}
