// The drawing of a closed vertical slope: inside it every station row's
// flag shows its station, each span the difference of its flags (the plan
// length, with the pipe-centre length beside it), and the run labels split
// the stretch at the plan distance of the size change, whatever the
// dimension value (寸法値) shows.
//
// The routes are new NS routes typed in the grid. A pipe typed after a
// fitting gets its liner (R, 60 mm at φ150, 45 mm at φ100) on the row
// before it. The slope projects its pipe-centre distances from the opening
// bend's point by cos 45° (0.70710678), each station rounded as the running
// projection is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime_text.h"
#include "support/jwc_records.h"
#include "support/station_dimensions.h"
#include "support/temp_folder.h"
#include "tools/driver/driver_session.h"

namespace sayanami::testing {
namespace {
namespace slope_drawing {

namespace fs = std::filesystem;

using Texts = std::vector<std::u16string>;

// One typed cell and Enter.
std::string SlopeKey(int line, int column, const std::string& text) {
  return "key " + std::to_string(line) + " " + std::to_string(column) + " " + text + " Enter 0 ";
}

// A fitting of NS φ`size` on grid line `line`, with its bend point.
std::string Fitting(int line, const std::string& size, const std::string& code,
                    const std::string& bend = "") {
  std::string keys = SlopeKey(line, 3, "NS") + SlopeKey(line, 4, size) + SlopeKey(line, 5, code);
  if (!bend.empty()) keys += SlopeKey(line, 8, bend);
  return keys;
}

// Pipes typed on `line` after a fitting: the liner takes that line, the
// pipe the next row, whose count is typed there.
std::string PipesAfterFitting(int line, const std::string& size, int count) {
  return SlopeKey(line, 3, "NS") + SlopeKey(line, 4, size) + SlopeKey(line, 5, "1") +
         SlopeKey(line + 2, 6, std::to_string(count));
}

// The first row: φ150 pipes 2 × 5,000 at No.0.
std::string FirstPipes() {
  return "new " + SlopeKey(1, 1, "0") + SlopeKey(1, 2, "0") + SlopeKey(1, 3, "NS") +
         SlopeKey(1, 4, "150") + SlopeKey(1, 5, "1") + SlopeKey(1, 6, "2");
}

// The route R3: pipes (10,000), 45° bend U45 (180 | 180), pipes (10,000),
// hydrant (185 | 185), pipes 4 × 5,000, tee T75 (185 | 185), pipes 2 ×
// 5,000, 45° bend D45, one pipe, end.
std::string R3() {
  return FirstPipes() + Fitting(3, "150", "45", "U45") + PipesAfterFitting(5, "150", 2) +
         Fitting(9, "150", "H") + PipesAfterFitting(11, "150", 4) + Fitting(15, "150", "T75") +
         PipesAfterFitting(17, "150", 2) + Fitting(21, "150", "45", "D45") +
         PipesAfterFitting(23, "150", 1);
}

// R3 with pipes 2 × 5,000, a gate valve VN (0 | 460) and pipes 2 × 5,000
// in place of the 4 pipes after the hydrant.
std::string R3WithAValve() {
  return FirstPipes() + Fitting(3, "150", "45", "U45") + PipesAfterFitting(5, "150", 2) +
         Fitting(9, "150", "H") + PipesAfterFitting(11, "150", 2) + SlopeKey(15, 3, "Z") +
         SlopeKey(15, 4, "150") + SlopeKey(15, 5, "VN") + PipesAfterFitting(17, "150", 2) +
         Fitting(21, "150", "T75") + PipesAfterFitting(23, "150", 2) +
         Fitting(27, "150", "45", "D45") + PipesAfterFitting(29, "150", 1);
}

// A size change inside a slope: pipes (10,000), bend `angle` with `up`,
// pipes (10,000), reducer US100 (0 | 295), then φ100: the closing bend
// `down` either after pipes 2 × 4,000 or right after the reducer, and one
// pipe of 4,000.
std::string SizeChangeInSlope(const std::string& angle, const std::string& up,
                              const std::string& down, bool pipesBeforeClosing) {
  std::string keys = FirstPipes() + Fitting(3, "150", angle, up) + PipesAfterFitting(5, "150", 2) +
                     Fitting(9, "150", "US100");
  if (pipesBeforeClosing)
    return keys + PipesAfterFitting(11, "100", 2) + Fitting(15, "100", angle, down) +
           PipesAfterFitting(17, "100", 1);
  return keys + Fitting(11, "100", angle, down) + PipesAfterFitting(13, "100", 1);
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// A session with the bundled data that types a route, calculates its
// stations, saves it and converts it.
struct SlopeDrawing {
  DataSetCopy data{SAYANAMI_DATA_DIR};
  CurrentDirectoryScope here{fs::current_path()};
  driver::DriverSession session;
  std::string bytes;

  SlopeDrawing(const std::string& route, const std::string& settings = "") {
    Run("load-data " + data.path().string());
    Run(route + " answers Y recalc-stations 1 " + settings);
    Run("save-as " + (data.path() / "slope.SNM").string() + " convert " + data.out().string());
    bytes = ReadBytes(data.out() / "ZTEMP.TXT");
  }

  void Run(const std::string& steps) {
    std::ostringstream err;
    ASSERT_EQ(session.Run(Words(steps), err), 0) << err.str();
  }
};

// What the first drawn line shows (its pipe line at y 510): the words and
// the stations of its flags, the values of its spans (the tier 30 below it: value 0.5
// above the line, the value in parentheses 4 below), left to right, and
// the run labels' lengths.
struct FirstLine {
  Texts words;
  Texts stations;
  Texts spans;
  Texts seconds;
  Texts labels;
};

FirstLine ReadFirstLine(const std::string& bytes) {
  std::vector<std::pair<double, std::u16string>> words, stations, spans, seconds;
  FirstLine line;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text)) {
    const double x = r.numbers[0];
    const double y = r.numbers[1];
    if (r.keyword == u"ch" && y > 510 && y < 540 && r.text.starts_with(u"No."))
      stations.emplace_back(x, r.text);
    else if (r.keyword == u"ch" && y > 510 && y < 545 && x < 600)
      words.emplace_back(x, r.text);
    if (r.keyword != u"cs") continue;
    if (y == 480.5 && x < 600) spans.emplace_back(x, r.text);
    if (y == 476) seconds.emplace_back(x, r.text);
    // A label with its material, or alone where the material stands apart.
    if (r.text.starts_with(u"L=")) line.labels.push_back(r.text);
    const size_t label = r.text.find(u" L=");
    if (label != std::u16string::npos) {
      const size_t size = r.text.rfind(u'φ', label);
      line.labels.push_back(r.text.substr(size == std::u16string::npos ? label + 1 : size));
    }
  }
  for (auto* list : {&words, &stations, &spans, &seconds}) std::sort(list->begin(), list->end());
  for (const auto& [x, text] : words) line.words.push_back(text);
  for (const auto& [x, text] : stations) line.stations.push_back(text);
  for (const auto& [x, text] : spans) line.spans.push_back(text);
  for (const auto& [x, text] : seconds) line.seconds.push_back(text);
  return line;
}

void ExpectConsistent(SlopeDrawing& d) {
  EXPECT_EQ(CheckStationDimensions(d.session.State(), d.bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(d.session.State(), d.bytes).Text(), "");
}

// Case 7 of the slope issue: R3 under every dimension value (SUNNPOUTI 0
// station, 1 plan, 2 pipe-centre length) and both values in parentheses
// (HYOUZI 1 pipe-centre, 2 station length). The bend U45 stands at
// 10,000 + 180 = No.0＋10.18. From its point the hydrant lies 180 + 60 +
// 10,000 + 185 = 10,425 of pipe centre, the tee 10,425 + 185 + 60 +
// 20,000 + 185 = 30,855, the closing bend 30,855 + 185 + 60 + 10,000 + 180
// = 41,280; in plan 7,372, 21,818 and 29,189: No.0＋17.552, No.0＋31.998,
// No.0＋39.369, and the end 180 + 60 + 5,000 = 5,240 further, No.0＋44.609.
// The spans are the plan lengths 10,180 | 7,372 | 14,446 | 7,371 | 5,240
// with the pipe-centre lengths 10,425 | 20,430 | 10,425 beside them, and the
// label L=44.609ｍ with the 56.700 m of pipe centre (2 × 10,000 + 20,000 +
// 5,000 + 2 × 360 + 2 × 370 + 4 × 60). The plan length shows the station
// lengths, which inside a vertical slope are the plan lengths (it showed
// 10,425 | 20,430 | 7,372 and L=53.647ｍ, the last span alone projected);
// the pipe-centre length shows the pipe.
TEST(DriverSlopeDrawing, EveryDimensionValueOfASlopeAddsUpToItsLength) {
  const Texts stations = {u"No.0*",        u"No.0＋10.18",  u"No.0＋17.552",
                          u"No.0＋31.998", u"No.0＋39.369", u"No.0＋44.609"};
  const Texts plan = {u"10,180", u"7,372", u"14,446", u"7,371", u"5,240"};
  const Texts planSecond = {u"(7,372)", u"(14,446)", u"(7,371)"};
  const Texts centre = {u"10,180", u"10,425", u"20,430", u"10,425", u"5,240"};
  const Texts centreSecond = {u"(10,425)", u"(20,430)", u"(10,425)"};
  const struct {
    const char* settings;
    Texts spans;
    Texts seconds;
    std::u16string label;
  } cases[] = {
      {"set SUNNPOUTI 0 set HYOUZI 1", plan, centreSecond, u"φ150 L=44.609ｍ(L'=56.700ｍ)"},
      {"set SUNNPOUTI 1 set HYOUZI 1", plan, centreSecond, u"φ150 L=44.609ｍ(L'=56.700ｍ)"},
      {"set SUNNPOUTI 0 set HYOUZI 2", centre, planSecond, u"φ150 L=56.700ｍ(L'=44.609ｍ)"},
      {"set SUNNPOUTI 1 set HYOUZI 2", centre, planSecond, u"φ150 L=56.700ｍ(L'=44.609ｍ)"},
      {"set SUNNPOUTI 2 set HYOUZI 1", centre, {}, u"φ150 L=56.700ｍ"},
      {"set SUNNPOUTI 2 set HYOUZI 2", centre, {}, u"φ150 L=56.700ｍ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    SlopeDrawing d(R3(), c.settings);
    const FirstLine line = ReadFirstLine(d.bytes);
    EXPECT_EQ(line.stations, stations);
    EXPECT_EQ(line.spans, c.spans);
    EXPECT_EQ(line.seconds, c.seconds);
    EXPECT_EQ(line.labels, (Texts{c.label}));
    ExpectConsistent(d);
  }
}

// Case 4: a gate valve inside the slope (R3 with pipes, VN, pipes after the
// hydrant). The valve's point is its start (its first leg is 0): 10,425 +
// 185 + 60 + 10,000 = 20,670 of pipe centre from the bend, 14,616 in plan,
// No.0＋24.796. The tee lies 20,670 + 460 + 60 + 10,000 + 185 = 31,375 from
// the bend (22,185 in plan, No.0＋32.365), the closing bend 41,800 (29,557,
// No.0＋39.737), the end No.0＋44.977. The valve's flag shows its station
// and the span before it 7,244 (10,245 of pipe), the next 7,569 (10,705)
// (the flag read 「φ150 仕切弁」 without a station, the span before it 0; with
// the valve's station the next span showed the tee's 20,950 of pipe from the
// hydrant).
TEST(DriverSlopeDrawing, AGateValveInsideASlopeShowsItsStation) {
  SlopeDrawing d(R3WithAValve());
  const FirstLine line = ReadFirstLine(d.bytes);
  EXPECT_EQ(line.stations, (Texts{u"No.0*", u"No.0＋10.18", u"No.0＋17.552", u"No.0＋24.796",
                                  u"No.0＋32.365", u"No.0＋39.737", u"No.0＋44.977"}));
  EXPECT_EQ(line.spans, (Texts{u"10,180", u"7,372", u"7,244", u"7,569", u"7,372", u"5,240"}));
  EXPECT_EQ(line.seconds, (Texts{u"(10,425)", u"(10,245)", u"(10,705)", u"(10,425)"}));
  EXPECT_EQ(line.labels, (Texts{u"φ150 L=44.977ｍ(L'=57.220ｍ)"}));
  ExpectConsistent(d);
  // The pipe-centre length: each span the pipe from the flag before, 10,705
  // from the valve to the tee (it showed the tee's 20,950 from the hydrant),
  // adding up to the 57.220 m of the label.
  SlopeDrawing centre(R3WithAValve(), "set SUNNPOUTI 2");
  EXPECT_EQ(ReadFirstLine(centre.bytes).spans,
            (Texts{u"10,180", u"10,425", u"10,245", u"10,705", u"10,425", u"5,240"}));
  EXPECT_EQ(ReadFirstLine(centre.bytes).labels, (Texts{u"φ150 L=57.220ｍ"}));
}

// An existing pipe inside the slope: pipes (10,000), bend U45 (180 | 180),
// liner 60, pipes 2 × 5,000, existing pipe φ150 of 3,000, then the rest.
// From the bend's point (No.0＋10.18) the existing pipe starts 180 + 60 +
// 10,000 = 10,240 in (7,240.8 → 7,241 in plan, No.0＋17.421) and ends 13,240
// in (9,362.1 → 9,362, No.0＋19.542): its span 9,362 − 7,241 = 2,121 with its
// 3,000 beside it, its label L=2.121ｍ(L'=3.000ｍ).
// - Pipes 2 × 5,000 after it, then bend D45, liner, one pipe: the closing
//   bend lies 23,420 in (16,560, No.0＋26.74), the end 180 + 60 + 5,000 =
//   5,240 further (No.0＋31.98); the run after the pipe 31.980 − 19.542 =
//   12.438 m of 10,000 + 360 + 60 + 5,000 = 15,420 of pipe. (The pipes'
//   count was read as a first leg, their flag 2 mm of pipe further: the
//   spans showed (3,002) and (10,178), the labels L=2.119ｍ and L=12.440ｍ.)
// - The closing bend D45 right after it: its point lies 13,420 in (9,489.4
//   → 9,489, No.0＋19.669), its leg 9,489 − 9,362 = 127 of plan for 180 of
//   pipe, which the grid shows on the bend's second line after the pipe's
//   2,121 (as outside a slope); the end No.0＋24.909, the run after the pipe
//   24.909 − 19.542 = 5.367 m of 180 + 180 + 60 + 5,000 = 5,420. (The bend
//   showed the whole 2,248 on its first line: the pipe's end flag stood the
//   leg's 180 unprojected before the bend, No.0＋19.489, the spans read
//   2,068 (3,180) and 180 (3,000), the labels L=1.941ｍ and L=2.600ｍ.)
// - An existing pipe typed without a length, pipes 2 × 5,000 after it: the
//   switch to centimetres before the conversion gives it its catalogue
//   first length (150), which is no pipe of the run: its station stays at
//   its start, No.0＋17.421, the pipes after it start there (a span of 0),
//   the closing bend lies 10,240 + 10,000 + 180 = 20,420 in (14,439 in
//   plan, No.0＋24.619: 7,198 after it), the end No.0＋29.859. The labels in
//   centimetres: 17.421 → L=17.42ｍ of 20.42 m of pipe, 29.859 − 17.421 =
//   12.438 → L=12.44ｍ of 10,000 + 360 + 60 + 5,000 = 15.42 m. (That length
//   was read as the pipe's first leg, its flag 150 of pipe past its
//   station: the first span showed (10,390) and the labels missed the
//   pipe.)
TEST(DriverSlopeDrawing, AnExistingPipeInsideASlopeSpansItsOwnLength) {
  const std::string toPipe = FirstPipes() + Fitting(3, "150", "45", "U45") +
                             PipesAfterFitting(5, "150", 2) + SlopeKey(9, 3, "X") +
                             SlopeKey(9, 4, "150") + SlopeKey(10, 6, "3000");
  const struct {
    const char* what;
    std::string route;
    Texts stations, spans, seconds, labels;
    double closingLen1, closingLen2;  // the closing bend's station lengths
    const char* settings = "";
  } cases[] = {
      {"pipes after it",
       toPipe + SlopeKey(11, 3, "NS") + SlopeKey(11, 4, "150") + SlopeKey(11, 5, "1") +
           SlopeKey(11, 6, "2") + Fitting(13, "150", "45", "D45") + PipesAfterFitting(15, "150", 1),
       {u"No.0*", u"No.0＋10.18", u"No.0＋17.421", u"No.0＋19.542", u"No.0＋26.74", u"No.0＋31.98"},
       {u"10,180", u"7,241", u"2,121", u"7,198", u"5,240"},
       {u"(10,240)", u"(3,000)", u"(10,180)"},
       {u"φ150 L=17.421ｍ(L'=20.420ｍ)", u"L=2.121ｍ(L'=3.000ｍ)", u"φ150 L=12.438ｍ(L'=15.420ｍ)"},
       7198,
       0},
      {"the closing bend right after it",
       toPipe + Fitting(11, "150", "45", "D45") + PipesAfterFitting(13, "150", 1),
       {u"No.0*", u"No.0＋10.18", u"No.0＋17.421", u"No.0＋19.542", u"No.0＋19.669",
        u"No.0＋24.909"},
       {u"10,180", u"7,241", u"2,121", u"127", u"5,240"},
       {u"(10,240)", u"(3,000)", u"(180)"},
       {u"φ150 L=17.421ｍ(L'=20.420ｍ)", u"L=2.121ｍ(L'=3.000ｍ)", u"L=5.367ｍ(L'=5.420ｍ)"},
       2121,
       127},
      {"a first length on it",
       FirstPipes() + Fitting(3, "150", "45", "U45") + PipesAfterFitting(5, "150", 2) +
           SlopeKey(9, 3, "X") + SlopeKey(9, 4, "150") + SlopeKey(11, 3, "NS") +
           SlopeKey(11, 4, "150") + SlopeKey(11, 5, "1") + SlopeKey(11, 6, "2") +
           Fitting(13, "150", "45", "D45") + PipesAfterFitting(15, "150", 1),
       {u"No.0*", u"No.0＋10.18", u"No.0＋17.421", u"No.0＋17.421", u"No.0＋24.619",
        u"No.0＋29.859"},
       {u"10,180", u"7,241", u"0", u"7,198", u"5,240"},
       {u"(10,240)", u"(10,180)"},
       {u"φ150 L=17.42ｍ(L'=20.42ｍ)", u"φ150 L=12.44ｍ(L'=15.42ｍ)"},
       7198,
       0,
       "set NAGASAHYOUZI 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SlopeDrawing d(c.route, c.settings);
    const FirstLine line = ReadFirstLine(d.bytes);
    EXPECT_EQ(line.stations, c.stations);
    EXPECT_EQ(line.spans, c.spans);
    EXPECT_EQ(line.seconds, c.seconds);
    EXPECT_EQ(line.labels, c.labels);
    ExpectConsistent(d);
    // The closing bend is the row after the existing pipe (row 5) or after
    // the pipes that follow it (row 6).
    const RouteTable& t = d.session.State().route;
    const int closing = c.closingLen2 > 0 ? 6 : 7;
    EXPECT_EQ(t.BendPoint[closing], u"D45");
    EXPECT_EQ(t.StationLen1[closing], c.closingLen1);
    EXPECT_EQ(t.StationLen2[closing], c.closingLen2);
  }
}

// Case 5: a size change inside the slope, its 口径変更 flag at the end of
// the reducer with the station the grid gives it there. From the bend's
// point (No.0＋10.18 at 45°: 10,000 + 180; No.0＋10.27 at 90°: 10,000 +
// 270) the reducer's end lies 180 + 60 + 10,000 + 295 = 10,535 of pipe
// centre at 45° (270 + … = 10,625 at 90°). The φ150 label ends there: at
// 45° 10,535 × 0.70710678 = 7,449.4 → 7,449 in plan, L=17.629ｍ with its
// 20.715 m of pipe (10,000 + 360 + 60 + 10,000 + 295); at 90° every row of
// the slope projects onto the bend's point, L=10.270ｍ of 20.895 m (10,000
// + 540 + 60 + 10,000 + 295). The φ100 label is the rest of the stretch.
// - 45°, φ100 pipes 2 × 4,000 before the closing bend: that bend lies
//   10,535 + 45 + 8,000 + 160 = 18,740 from the opening one, 13,251 in plan,
//   No.0＋23.431, the end 160 + 45 + 4,000 = 4,205 further, No.0＋27.636;
//   spans 7,449 (10,535) and 13,251 − 7,449 = 5,802 (8,205); φ100 L=27.636 −
//   17.629 = 10.007 m of plan, 12.410 m of pipe (it was split at the pipe's
//   20.715 m: L=6.921ｍ).
// - 45°, the reducer right before the closing bend: the bend's point lies
//   10,535 + 160 = 10,695 in, 7,562.5 → 7,563 in plan, No.0＋17.743, the end
//   No.0＋21.948; the size change No.0＋17.629, where the running projection
//   puts it (it stood at No.0＋17.63, the bend's leg rounded on its own taken
//   off the bend's station: 7,563 − 113); spans 7,449 (10,535) and 114 (160);
//   φ100 L=21.948 − 17.629 = 4.319 m of 4.365 m of pipe (160 + 160 + 45 +
//   4,000) (it read L=-1.057ｍ, then L=4.272ｍ: the bend leg's 46 mm
//   counted twice).
// - 90°, pipes before the closing bend: every flag of the slope No.0＋10.27,
//   spans 0 (10,625) and 0 (45 + 8,000 + 220 = 8,265); the end 220 + 45 +
//   4,000 = 4,265 further, No.0＋14.535; φ100 L=4.265ｍ of 12.530 m (45 +
//   8,000 + 440 + 45 + 4,000) (they read L=20.895ｍ and L=-6.360ｍ).
// - 90°, the reducer right before the closing bend: the size change
//   No.0＋10.27 (the grid gave it none, and its flag stood at No.0＋10.05,
//   before the slope begins: the bend's 220 taken off unprojected), spans 0
//   (10,625) and 0 (220); φ100 L=4.265ｍ of 4.485 m (220 + 220 + 45 + 4,000)
//   (it read L=-6.140ｍ).
TEST(DriverSlopeDrawing, ASizeChangeInsideASlopeShowsItsFlagAndSplitsItsLabelsInPlan) {
  const struct {
    const char* what;
    std::string route;
    int sizeChangeRow;  // the grid's row of the size change, and its station
    double sizeChangePlus;
    Texts words, stations, spans, seconds, labels;
  } cases[] = {
      {"45°, pipes before the closing bend",
       SizeChangeInSlope("45", "U45", "D45", true),
       6,
       17.629,
       {u"工事始点", u"φ150×45ﾟ 曲点", u"口径変更", u"φ100×45ﾟ 曲点", u"工事終点"},
       {u"No.0*", u"No.0＋10.18", u"No.0＋17.629", u"No.0＋23.431", u"No.0＋27.636"},
       {u"10,180", u"7,449", u"5,802", u"4,205"},
       {u"(10,535)", u"(8,205)"},
       {u"φ150 L=17.629ｍ(L'=20.715ｍ)", u"φ100 L=10.007ｍ(L'=12.410ｍ)"}},
      {"45°, the reducer right before the closing bend",
       SizeChangeInSlope("45", "U45", "D45", false),
       5,
       17.629,
       {u"工事始点", u"φ150×45ﾟ 曲点", u"口径変更", u"φ100×45ﾟ 曲点", u"工事終点"},
       {u"No.0*", u"No.0＋10.18", u"No.0＋17.629", u"No.0＋17.743", u"No.0＋21.948"},
       {u"10,180", u"7,449", u"114", u"4,205"},
       {u"(10,535)", u"(160)"},
       {u"φ150 L=17.629ｍ(L'=20.715ｍ)", u"L=4.319ｍ(L'=4.365ｍ)"}},
      {"90°, pipes before the closing bend",
       SizeChangeInSlope("90", "U90", "D90", true),
       6,
       10.27,
       {u"工事始点", u"φ150×90ﾟ 曲点", u"口径変更", u"φ100×90ﾟ 曲点", u"工事終点"},
       {u"No.0*", u"No.0＋10.27", u"No.0＋10.27", u"No.0＋10.27", u"No.0＋14.535"},
       {u"10,270", u"0", u"0", u"4,265"},
       {u"(10,625)", u"(8,265)"},
       {u"φ150 L=10.270ｍ(L'=20.895ｍ)", u"φ100 L=4.265ｍ(L'=12.530ｍ)"}},
      {"90°, the reducer right before the closing bend",
       SizeChangeInSlope("90", "U90", "D90", false),
       5,
       10.27,
       {u"工事始点", u"φ150×90ﾟ 曲点", u"口径変更", u"φ100×90ﾟ 曲点", u"工事終点"},
       {u"No.0*", u"No.0＋10.27", u"No.0＋10.27", u"No.0＋10.27", u"No.0＋14.535"},
       {u"10,270", u"0", u"0", u"4,265"},
       {u"(10,625)", u"(220)"},
       {u"φ150 L=10.270ｍ(L'=20.895ｍ)", u"L=4.265ｍ(L'=4.485ｍ)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SlopeDrawing d(c.route);
    const FirstLine line = ReadFirstLine(d.bytes);
    EXPECT_EQ(line.words, c.words);
    EXPECT_EQ(line.stations, c.stations);
    EXPECT_EQ(line.spans, c.spans);
    EXPECT_EQ(line.seconds, c.seconds);
    EXPECT_EQ(line.labels, c.labels);
    // The grid shows the station the flag shows.
    const RouteTable& t = d.session.State().route;
    EXPECT_EQ(t.StationNo[c.sizeChangeRow], 0);
    EXPECT_DOUBLE_EQ(t.PlusStation[c.sizeChangeRow], c.sizeChangePlus);
    ExpectConsistent(d);
    for (const RunLabel& label : CheckRunLabels(d.session.State(), d.bytes).labels)
      EXPECT_GT(label.station, 0) << ToUtf8(label.text);
  }
  // The pipe-centre length alone (SUNNPOUTI 2), the reducer right before
  // the closing bend at 45°: each span the pipe from the flag before,
  // 10,535 to the size change and 160 on to the bend, adding up to the
  // labels' 20.715 + 4.365 m (the second span showed 10,695, the pipe to
  // the bend's point, with the 160 after it).
  SlopeDrawing centre(SizeChangeInSlope("45", "U45", "D45", false), "set SUNNPOUTI 2");
  const FirstLine line = ReadFirstLine(centre.bytes);
  EXPECT_EQ(line.spans, (Texts{u"10,180", u"10,535", u"160", u"4,205"}));
  EXPECT_EQ(line.labels, (Texts{u"φ150 L=20.715ｍ", u"L=4.365ｍ"}));
}

// A change of kind inside a slope: PVC sample (測点間距離 20), 「D45」 on
// row 3 (No.0＋15.05, legs 180) and 「U45」 on row 9 (legs 160); pipe-centre
// distances from the opening bend's point, projected by cos 45°.
// - The cut of row 5 made HV: the change stands at the cut's start, 180 +
//   4 × 4,000 = 16,180 in (11,441.1 → 11,441, No.1＋6.491); the kind changes
//   back at the hydrant's start, 16,180 + 1,210 = 17,390 in (12,296.6 →
//   12,297, No.1＋7.347), its point 185 further (12,427.4 → 12,427,
//   No.1＋7.477). The HV span is 12,297 − 11,441 = 856 with its 1,210
//   beside it, as its label says (the flag stood the hydrant's 185
//   unprojected before its point, No.1＋7.292, and the span showed 801).
// - The cut of row 8 made HV: it starts 17,575 + 185 + 3 × 4,000 = 29,760
//   in (21,043.5 → 21,043, No.1＋16.093); the kind changes back at the
//   closing bend's start, 29,760 + 2,560 = 32,320 in (22,853.7 → 22,854,
//   No.1＋17.904), its point 160 further (22,966.8 → 22,967, No.1＋18.017).
//   The HV span is 22,854 − 21,043 = 1,811 with its 2,560 beside it (the
//   flag stood the bend's 160 unprojected before its point, No.1＋17.857,
//   and the span showed 1,764).
TEST(DriverSlopeDrawing, AChangeOfKindInsideASlopeShowsItsFlagsInPlan) {
  const std::string sample = std::string(SAYANAMI_DATA_DIR) + "/samples/塩ビ配水管.SNM";
  const struct {
    int line;
    Texts flags;
    std::u16string span;
    std::u16string second;
    std::u16string label;
  } cases[] = {
      {9,
       {u"No.1＋18.017", u"No.1＋6.491", u"No.1＋7.347", u"No.1＋7.477"},
       u"856",
       u"(1,210)",
       u"L=0.856ｍ(L'=1.210ｍ)"},
      {15,
       {u"No.1＋16.093", u"No.1＋17.904", u"No.1＋18.017", u"No.1＋7.477"},
       u"1,811",
       u"(2,560)",
       u"L=1.811ｍ(L'=2.560ｍ)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    SlopeDrawing d("open " + sample + " " + SlopeKey(c.line, 3, "HV") + SlopeKey(5, 8, "D45") +
                   SlopeKey(17, 8, "U45"));
    Texts flags;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(d.bytes), JwcRecordKind::Text))
      if (r.keyword == u"ch" && r.text.starts_with(u"No.1")) flags.push_back(r.text);
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(flags, c.flags);
    const FirstLine line = ReadFirstLine(d.bytes);
    const auto at = std::find(line.spans.begin(), line.spans.end(), c.span);
    ASSERT_NE(at, line.spans.end());
    EXPECT_NE(std::find(line.seconds.begin(), line.seconds.end(), c.second), line.seconds.end());
    EXPECT_NE(std::find(line.labels.begin(), line.labels.end(), c.label), line.labels.end());
    ExpectConsistent(d);
  }
}

// A gate valve inside a slope, after the opening bend or after a tee: NE
// φ150, pipe 5,000, 45° bend U45 (180 | 180), [tee T75 (185 | 185),] gate
// valve VPU (0 | 540), hydrants AHS (185 | 185), 90° bend D45 (270 | 270),
// end. The bend stands at 5,000 + 180 = No.0＋5.18; from its point, in pipe
// centre and in plan (× cos 45°, the running projection rounded):
// - valve right after the bend: the valve 180 → 127.3 → 127 (No.0＋5.307),
//   the hydrants 180 + 540 + 185 = 905 → 639.9 → 640 (No.0＋5.82) and 905 +
//   370 = 1,275 → 901.6 → 902 (No.0＋6.082), the closing bend 1,275 + 185 +
//   270 = 1,730 → 1,223.3 → 1,223 (No.0＋6.403), the end 270 further
//   (No.0＋6.673). Spans 5,180 | 127 | 513 | 262 | 321 | 270, the pipe 180,
//   540 + 185 = 725, 370 and 455 beside those in the slope (the valve's flag
//   stood the bend's leg unprojected past it, No.0＋5.36: spans 180 and 460,
//   the pipe to the hydrant counted from the bend, 905).
// - a tee first: the tee 180 + 185 = 365 → 258.1 → 258 (No.0＋5.438), the
//   valve 365 + 185 = 550 → 388.9 → 389 (No.0＋5.569), one hydrant 550 + 540
//   + 185 = 1,275 → 902 (No.0＋6.082), the bend and the end as above. Spans
//   5,180 | 258 | 131 | 513 | 321 | 270 with 365, 185, 725 and 455 beside
//   (the valve's flag stood the tee's leg unprojected past it, No.0＋5.623:
//   spans 185 and 459).
TEST(DriverSlopeDrawing, AGateValveInsideASlopeShowsItsProjectedStation) {
  auto row = [](int line, const std::string& kind, const std::string& code,
                const std::string& bend = "") {
    std::string keys = SlopeKey(line, 3, kind) + SlopeKey(line, 4, "150") + SlopeKey(line, 5, code);
    return bend.empty() ? keys : keys + SlopeKey(line, 8, bend);
  };
  const std::string opening = "new " + row(1, "NE", "1") + row(3, "NE", "45", "U45");
  const struct {
    const char* what;
    std::string route;
    Texts stations, spans, seconds;
  } cases[] = {
      {"right after the opening bend",
       opening + row(5, "Z", "VPU") + row(7, "NE", "AHS") + row(9, "NE", "AHS") +
           row(11, "NE", "90", "D45"),
       {u"No.0", u"No.0＋5.18", u"No.0＋5.307", u"No.0＋5.82", u"No.0＋6.082", u"No.0＋6.403",
        u"No.0＋6.673"},
       {u"5,180", u"127", u"513", u"262", u"321", u"270"},
       {u"(180)", u"(725)", u"(370)", u"(455)"}},
      {"after a tee",
       opening + row(5, "NE", "T75") + row(7, "Z", "VPU") + row(9, "NE", "AHS") +
           row(11, "NE", "90", "D45"),
       {u"No.0", u"No.0＋5.18", u"No.0＋5.438", u"No.0＋5.569", u"No.0＋6.082", u"No.0＋6.403",
        u"No.0＋6.673"},
       {u"5,180", u"258", u"131", u"513", u"321", u"270"},
       {u"(365)", u"(185)", u"(725)", u"(455)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SlopeDrawing d(c.route);
    // The flags stand close: their station texts climb above one another.
    std::vector<std::pair<double, std::u16string>> flags;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(d.bytes), JwcRecordKind::Text))
      if (r.keyword == u"ch" && r.text.starts_with(u"No."))
        flags.emplace_back(r.numbers[0], r.text);
    std::sort(flags.begin(), flags.end());
    Texts stations;
    for (const auto& [x, text] : flags) stations.push_back(text);
    EXPECT_EQ(stations, c.stations);
    const FirstLine line = ReadFirstLine(d.bytes);
    EXPECT_EQ(line.spans, c.spans);
    EXPECT_EQ(line.seconds, c.seconds);
    ExpectConsistent(d);
    const FlagStationReport shown = CheckFlagStations(d.session.State(), d.bytes);
    EXPECT_TRUE(shown.Holds()) << shown.Text();
  }
}

// An S-bend SB150 coded F inside the slope (legs 340 | 335, 30 longer
// along the pipe, on its second leg): pipes (10,000), bend U45 at No.0＋10.18,
// pipes (10,000), the S-bend, pipes (10,000), bend D45, one pipe. The S-bend's
// point lies 180 + 60 + 10,000 + 340 = 10,580 of pipe centre from the
// opening bend's, 7,481 in plan (No.0＋17.661); the closing bend's legs run
// on 335 + 60 + 10,000 + 180 to 21,155, 14,959 in plan (No.0＋25.139), the
// pipe between them 335 + 30 + 60 + 10,000 + 180 = 10,605; the end 5,240 on,
// No.0＋30.379. The pipe-centre total is 36,605 (3 × 10,000 + 5,000 + 2 ×
// 360 + 3 × 60 + 705), the label L=30.379ｍ(L'=36.605ｍ). (The span after
// the S-bend left out its 30: (10,575), and the label read L=30.409ｍ.)
TEST(DriverSlopeDrawing, AnSBendInsideASlopeCountsItsLengthDifferenceAlongThePipe) {
  SlopeDrawing d(FirstPipes() + Fitting(3, "150", "45", "U45") + PipesAfterFitting(5, "150", 2) +
                 Fitting(9, "150", "SB150", "F") + PipesAfterFitting(11, "150", 2) +
                 Fitting(15, "150", "45", "D45") + PipesAfterFitting(17, "150", 1));
  const FirstLine line = ReadFirstLine(d.bytes);
  EXPECT_EQ(line.stations,
            (Texts{u"No.0*", u"No.0＋10.18", u"No.0＋17.661", u"No.0＋25.139", u"No.0＋30.379"}));
  EXPECT_EQ(line.seconds, (Texts{u"(10,580)", u"(10,605)"}));
  EXPECT_EQ(line.labels, (Texts{u"φ150 L=30.379ｍ(L'=36.605ｍ)"}));
  ExpectConsistent(d);
  EXPECT_EQ(CheckRunLabels(d.session.State(), d.bytes).SumText(), "");
}

// A fitting inside a slope whose kind differs from the row before it is
// flagged at its start and at its point: the span between the two is its
// first leg, projected. V φ100: pipes 2 × 4,000 at No.0, bend D45 (180 |
// 180) at No.0＋8.18, one pipe 4,000, HV cut pipe 1,210, hydrant H (185 |
// 185), one pipe, bend U45, one pipe. From the opening bend's point the cut
// pipe starts 4,180 of pipe centre on, 2,956 in plan (No.0＋11.136), ends
// 5,390 on, 3,811 (No.0＋11.991); the hydrant's point 5,575 on, 3,942
// (No.0＋12.122); the closing bend 9,940 on, 7,029 (No.0＋15.209); the end
// 4,180 further, No.0＋19.389. The span 131 shows the leg (185) beside it;
// the labels 11.136 + 0.855 + 7.398 add up to 19.389, the last from the
// hydrant's start, L'= 370 + 4,000 + 360 + 4,000 = 8,730. (The span showed
// 131 alone and the last label L=7.452ｍ, its leg not projected.)
TEST(DriverSlopeDrawing, AFittingOfAnotherKindInsideASlopeProjectsItsFirstLeg) {
  auto row = [](int line, const std::string& kind, const std::string& code,
                const std::string& bendOrLength = "", int column = 8) {
    std::string keys = SlopeKey(line, 3, kind) + SlopeKey(line, 4, "100") + SlopeKey(line, 5, code);
    return bendOrLength.empty() ? keys : keys + SlopeKey(line, column, bendOrLength);
  };
  SlopeDrawing d("new " + SlopeKey(1, 1, "0") + SlopeKey(1, 2, "0") + row(1, "V", "1", "2", 6) +
                 row(3, "V", "45", "D45") + row(5, "V", "1", "1", 6) +
                 row(7, "HV", "3", "1210", 6) + row(9, "V", "H") + row(11, "V", "1", "1", 6) +
                 row(13, "V", "45", "U45") + row(15, "V", "1", "1", 6));
  const FirstLine line = ReadFirstLine(d.bytes);
  EXPECT_EQ(line.spans, (Texts{u"8,180", u"2,956", u"855", u"131", u"3,087", u"4,180"}));
  EXPECT_EQ(line.seconds, (Texts{u"(4,180)", u"(1,210)", u"(185)", u"(4,365)"}));
  EXPECT_EQ(line.labels, (Texts{u"φ100 L=11.136ｍ(L'=12.360ｍ)", u"L=0.855ｍ(L'=1.210ｍ)",
                                u"φ100 L=7.398ｍ(L'=8.730ｍ)"}));
  ExpectConsistent(d);
  EXPECT_EQ(CheckRunLabels(d.session.State(), d.bytes).SumText(), "");
}

// An existing pipe right before the bend that closes the slope, drawn with
// the material flags (SAKUZU 3): the bend's flag at its start stands where
// the pipe ends, its first leg's plan length before its point. Pipes
// (10,000), bend U45 at No.0＋10.18, pipes (10,000), existing pipe 300, bend
// D45, one pipe. From the opening bend's point the existing pipe starts 180
// + 60 + 10,000 = 10,240 of pipe centre on, 7,241 in plan (No.0＋17.421),
// ends 10,540 on, 7,453 (No.0＋17.633); the closing bend's point 10,720 on,
// 7,580 (No.0＋17.76); the end 180 + 60 + 5,000 = 5,240 further, No.0＋23.00.
// The plan lengths 17.421 + 0.212 + 5.367 add up to 23.000, the last from
// the pipe's end, with 2 × 180 + 60 + 5,000 = 5,420 of pipe centre. (The
// bend's start stood its whole leg 180 before its point, No.0＋17.58, and
// the last label showed L=5.420ｍ alone.)
TEST(DriverSlopeDrawing, TheClosingBendAfterAnExistingPipeStartsWhereThePipeEnds) {
  SlopeDrawing d(FirstPipes() + Fitting(3, "150", "45", "U45") + PipesAfterFitting(5, "150", 2) +
                     SlopeKey(9, 3, "X") + SlopeKey(9, 4, "150") + SlopeKey(10, 6, "300") +
                     Fitting(11, "150", "45", "D45") + PipesAfterFitting(13, "150", 1),
                 "set SAKUZU 3");
  std::vector<std::pair<double, std::u16string>> flags;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(d.bytes), JwcRecordKind::Text))
    if (r.keyword == u"ch" && r.text.starts_with(u"No.")) flags.emplace_back(r.numbers[0], r.text);
  std::sort(flags.begin(), flags.end());
  Texts stations;
  for (const auto& [x, text] : flags) stations.push_back(text);
  EXPECT_EQ(stations, (Texts{u"No.0*", u"No.0＋10.18", u"No.0＋17.421", u"No.0＋17.633",
                             u"No.0＋17.76", u"No.0＋23.00"}));
  EXPECT_EQ(
      ReadFirstLine(d.bytes).labels,
      (Texts{u"φ150 L=20.420ｍ(L'=17.421ｍ)", u"L=0.300ｍ(L'=0.212ｍ)", u"L=5.420ｍ(L'=5.367ｍ)"}));
  EXPECT_EQ(CheckRunLabels(d.session.State(), d.bytes).SumText(), "");
}

// An existing pipe without a length inside a slope, right before a hydrant
// flagged at its start and at its point. V φ100: pipes 2 × 4,000, bend D45
// (180 | 180) at No.0＋8.18, one pipe 4,000, existing pipe, hydrant H (185 |
// 185), one pipe, bend U45, one pipe. From the opening bend's point the
// existing pipe lies 4,180 of pipe centre on, 2,956 in plan (No.0＋11.136),
// where the hydrant starts; its point 4,365 on, 3,087 (No.0＋11.267); the
// closing bend 8,730 on, 6,173 (No.0＋14.353); the end 4,180 further,
// No.0＋18.533. The span over the pipe is 0 (0), the hydrant's first leg
// 131 (185); the last label runs from the pipe's station: 18.533 − 11.136 =
// 7.397, L'= 370 + 4,000 + 360 + 4,000 = 8,730. (The span to the hydrant's
// start, drawn before its point was marked, carried 131 less 185 to the
// label though it settled on 0 (0): L=7.343ｍ.)
TEST(DriverSlopeDrawing, AnExistingPipeWithoutALengthInsideASlopeCarriesNothing) {
  auto row = [](int line, const std::string& kind, const std::string& code = "",
                const std::string& bendOrLength = "", int column = 8) {
    std::string keys = SlopeKey(line, 3, kind) + SlopeKey(line, 4, "100");
    if (!code.empty()) keys += SlopeKey(line, 5, code);
    return bendOrLength.empty() ? keys : keys + SlopeKey(line, column, bendOrLength);
  };
  SlopeDrawing d("new " + SlopeKey(1, 1, "0") + SlopeKey(1, 2, "0") + row(1, "V", "1", "2", 6) +
                 row(3, "V", "45", "D45") + row(5, "V", "1", "1", 6) + row(7, "X") +
                 row(9, "V", "H") + row(11, "V", "1", "1", 6) + row(13, "V", "45", "U45") +
                 row(15, "V", "1", "1", 6));
  const FirstLine line = ReadFirstLine(d.bytes);
  EXPECT_EQ(line.spans, (Texts{u"8,180", u"2,956", u"0", u"131", u"3,086", u"4,180"}));
  EXPECT_EQ(line.seconds, (Texts{u"(4,180)", u"(0)", u"(185)", u"(4,365)"}));
  EXPECT_EQ(line.labels, (Texts{u"φ100 L=11.136ｍ(L'=12.360ｍ)", u"φ100 L=7.397ｍ(L'=8.730ｍ)"}));
  ExpectConsistent(d);
  EXPECT_EQ(CheckRunLabels(d.session.State(), d.bytes).SumText(), "");
}

}  // namespace slope_drawing
}  // namespace
}  // namespace sayanami::testing
