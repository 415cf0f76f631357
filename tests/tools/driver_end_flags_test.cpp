// The drawing shows every station the grid shows at a stretch's ends: an
// existing pipe without a length that ends or begins a stretch, and the
// F-tees of polyethylene lines under the flags that name materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime_text.h"
#include "support/jwc_records.h"
#include "support/station_dimensions.h"
#include "support/temp_folder.h"
#include "tools/driver/driver_session.h"

namespace sayanami::testing {
namespace {

namespace fs = std::filesystem;

using EndFlagTexts = std::vector<std::u16string>;

std::vector<std::string> EndFlagWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A session with the bundled data loaded, converting into a fresh folder.
struct EndFlagSession {
  DataSetCopy data{SAYANAMI_DATA_DIR};
  CurrentDirectoryScope here{fs::current_path()};
  driver::DriverSession session;

  EndFlagSession() { Run({"load-data", data.path().string()}); }

  void Run(const std::vector<std::string>& steps) {
    std::ostringstream err;
    ASSERT_EQ(session.Run(steps, err), 0) << err.str();
  }

  std::string Convert() {
    Run({"convert", data.out().string()});
    return ReadBytes(data.out() / "ZTEMP.TXT");
  }
};

// The texts of the flags of the drawn line whose pipe is at `pipe` (their
// words and stations, from left to right), and the values of its first tier
// of spans.
struct EndFlagLine {
  EndFlagTexts flags;
  EndFlagTexts spans;
};

EndFlagLine EndFlagLineOf(const std::string& bytes, double pipe) {
  std::vector<std::pair<std::pair<double, double>, std::u16string>> flags, spans;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text)) {
    const double x = r.numbers[0];
    const double y = r.numbers[1];
    if (r.keyword == u"cs" && y == pipe - 29.5 && x < 600) spans.push_back({{x, 0}, r.text});
    // A flag's words stand above its station text.
    const bool title =
        r.text.starts_with(u"※") || r.text.starts_with(u"鞘") || r.text.starts_with(u"S=");
    // Flags stand up to a little past the line's end; the material table
    // begins at x 670.
    if (r.keyword == u"ch" && y > pipe && y < pipe + 60 && x < 660 && !title)
      flags.push_back({{std::round(x), -y}, r.text});
  }
  std::sort(flags.begin(), flags.end());
  std::sort(spans.begin(), spans.end());
  EndFlagLine line;
  for (const auto& [at, text] : flags) line.flags.push_back(text);
  for (const auto& [at, text] : spans) line.spans.push_back(text);
  return line;
}

fs::path EndFlagSample(const char* name) {
  return fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(name);
}

// Case 1 of the issue's driver line: the NS sample's cap (row 36, line 71)
// retyped 管種 X, 口径 100, with no 長さ. 測点計算 ends the first stretch on
// the end row 37 at No.5＋19.86 + 13,695 (the pipes of rows 33 to 35: 45 +
// 3 × 4,000 + 1,650) = No.6＋13.555, measured to the existing pipe's start,
// where its flag 工事終点 stands: it shows that station, and the span
// 13,695 is drawn once (it was drawn again over the existing pipe, and
// 工事終点 showed no station). Under every flag mode.
TEST(DriverEndFlags, AnExistingPipeWithoutALengthEndingAStretch) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(mode);
    EndFlagSession s;
    s.Run(EndFlagWords("open " + EndFlagSample("NS形配水本管.SNM").string() +
                       " key 71 3 X Enter 0 key 71 4 100 Enter 0 recalc-stations 1 "
                       "recalc-stations 38 set HATAZAIRYOU " +
                       mode));
    const std::string bytes = s.Convert();
    const EndFlagLine line = EndFlagLineOf(bytes, 400);
    const auto end = std::find(line.flags.begin(), line.flags.end(), u"工事終点");
    ASSERT_NE(end, line.flags.end());
    ASSERT_NE(end + 1, line.flags.end());
    EXPECT_EQ(*(end + 1), u"No.6＋13.555");
    EXPECT_EQ(std::count(line.spans.begin(), line.spans.end(), u"13,695"), 1);
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// The same on a new route: an NS φ150 pipe from a typed No.0, then an
// existing pipe φ150 with no length as the last row. 工事終点 stands at the
// existing pipe's start, the stretch's end station (it showed none):
// - a pipe of 4,000: No.0 + 4.000 = No.0＋4.00;
// - a pipe of 0.0004 mm: No.0 + 0.0000004 m, which rounds to No.0 (the walk
//   writes that end as 0 and 0, as it does a row without a station).
TEST(DriverEndFlags, AnExistingPipeWithoutALengthEndingANewRoute) {
  const struct {
    const char* length;
    EndFlagTexts flags;
  } cases[] = {
      {"4000", {u"工事始点", u"No.0*", u"工事終点", u"No.0＋4.00"}},
      {"0.0004", {u"工事始点", u"No.0*", u"工事終点", u"No.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    EndFlagSession s;
    s.Run(EndFlagWords(
        std::string("new key 1 1 0 Enter 0 key 1 3 NS Enter 0 key 1 4 150 Enter 0 key 1 5 1 "
                    "Enter 0 key 2 6 ") +
        c.length + " Enter 0 key 3 3 X Enter 0 key 3 4 150 Enter 0 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "end.SNM").string()});
    const std::string bytes = s.Convert();
    const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
    EXPECT_TRUE(ends.Holds()) << ends.Text();
    EXPECT_EQ(EndFlagLineOf(bytes, 510).flags, c.flags);
  }
}

// An S-bend leg item drawn with its own legs queues no flag where it ends:
// DIP-SⅡ φ450 W200 (乙字管脚長, legs 475 + 475) from a typed No.0, then an
// existing pipe φ450 without a length. The works end at the existing pipe's
// start, No.0 + 950 = No.0＋0.95, and 工事終点 stands there with that station
// (there was no 工事終点 flag at all).
TEST(DriverEndFlags, AnExistingPipeWithoutALengthAfterAnSBendLegEndingAStretch) {
  EndFlagSession s;
  s.Run(EndFlagWords(
      "new key 1 1 0 Enter 0 key 1 3 S2 Enter 0 key 1 4 450 Enter 0 key 1 5 W200 Enter 0 "
      "key 3 3 X Enter 0 key 3 4 450 Enter 0 recalc-stations 1"));
  s.Run({"save-as", (s.data.path() / "end.SNM").string()});
  const std::string bytes = s.Convert();
  const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
  EXPECT_TRUE(ends.Holds()) << ends.Text();
  const EndFlagLine line = EndFlagLineOf(bytes, 510);
  EXPECT_EQ(line.flags, (EndFlagTexts{u"工事始点", u"No.0*", u"工事終点", u"No.0＋0.95"}));
}

// Case 2: an existing pipe φ150 without a length as the first row (a typed
// No.0), then an NS φ150 pipe of 4,000. The works begin where the pipe
// does: 工事始点 at the pipe's start with the stretch's first station No.0
// (there was no 工事始点 flag at all), 工事終点 at No.0 + 4.000 =
// No.0＋4.00, and the span between them reads 4,000. Under every flag mode
// (with the flags naming materials, the pipe's own flag stands between).
TEST(DriverEndFlags, AnExistingPipeWithoutALengthBeginningAStretch) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(mode);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 1 1 0 Enter 0 key 1 3 X Enter 0 key 1 4 150 Enter 0 key 3 3 NS Enter 0 "
        "key 3 4 150 Enter 0 key 3 5 1 Enter 0 key 4 6 4000 Enter 0 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "start.SNM").string(), "set", "HATAZAIRYOU", mode});
    const std::string bytes = s.Convert();
    const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
    EXPECT_TRUE(ends.Holds()) << ends.Text();
    EXPECT_EQ(ends.starts, 1);
    const EndFlagLine line = EndFlagLineOf(bytes, 510);
    ASSERT_GE(line.flags.size(), 2u);
    EXPECT_EQ(EndFlagTexts(line.flags.begin(), line.flags.begin() + 2),
              (EndFlagTexts{u"工事始点", u"No.0"}));
    EXPECT_EQ(EndFlagTexts(line.flags.end() - 2, line.flags.end()),
              (EndFlagTexts{u"工事終点", u"No.0＋4.00"}));
    EXPECT_EQ(line.spans, EndFlagTexts{u"4,000"});
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// Two existing pipes φ150 without a length begin the stretch (a typed No.0),
// then an NS φ150 pipe of 4,000: the works begin where the new pipe does, as
// after one existing pipe. 工事始点 at its start with No.0 (there was no
// 工事始点 flag: only the one after a single existing pipe drew it),
// 工事終点 at No.0 + 4.000 = No.0＋4.00, one span 4,000 between them. Under
// every flag mode.
TEST(DriverEndFlags, TwoExistingPipesWithoutALengthBeginningAStretch) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(mode);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 1 1 0 Enter 0 key 1 3 X Enter 0 key 1 4 150 Enter 0 key 3 3 X Enter 0 "
        "key 3 4 150 Enter 0 key 5 3 NS Enter 0 key 5 4 150 Enter 0 key 5 5 1 Enter 0 "
        "key 6 6 4000 Enter 0 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "two.SNM").string(), "set", "HATAZAIRYOU", mode});
    const std::string bytes = s.Convert();
    const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
    EXPECT_TRUE(ends.Holds()) << ends.Text();
    EXPECT_EQ(ends.starts, 1);
    const EndFlagLine line = EndFlagLineOf(bytes, 510);
    ASSERT_GE(line.flags.size(), 2u);
    EXPECT_EQ(line.flags.front(), u"工事始点");
    // Its station follows the words, past the existing pipe's flag at the
    // same place, or the new pipe's name with the flags naming materials.
    const auto station = std::find_if(line.flags.begin(), line.flags.end(),
                                      [](const auto& text) { return text.starts_with(u"No."); });
    ASSERT_NE(station, line.flags.end());
    EXPECT_EQ(*station, u"No.0");
    EXPECT_EQ(EndFlagTexts(line.flags.end() - 2, line.flags.end()),
              (EndFlagTexts{u"工事終点", u"No.0＋4.00"}));
    EXPECT_EQ(std::count(line.spans.begin(), line.spans.end(), u"4,000"), 1);
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    const FlagStationReport stations = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(stations.Holds()) << stations.Text();
  }
}

// An existing pipe that begins a later stretch: NS φ150 pipe of 4,000 from a
// typed No.0, 9998, then from a typed No.1 an existing pipe φ150 (without a
// length, or with 2,000) and an NS φ150 pipe of 4,000. The works begin where
// the new pipe does: 工事始点 at No.1 (without a length) or No.1 + 2.000 =
// No.1＋2.00, the span to 工事終点 4,000, which shows No.1＋4.00 or
// No.1＋6.00 (the flag read 既設管, or showed 工事始点 without a station under
// the flags naming materials). Under every flag mode. Each stretch's run
// labels add up to the span between its flags: L=4.000ｍ from No.0 to
// No.0＋4.00, and L=4.000ｍ from 工事始点 to 工事終点; the existing pipe's
// L=2.000ｍ, drawn before 工事始点, is not part of the works (it was added:
// 6,000 against 4,000).
TEST(DriverEndFlags, AnExistingPipeBeginningALaterStretch) {
  const struct {
    const char* length;
    std::u16string start;
    std::u16string end;
  } cases[] = {{"", u"No.1", u"No.1＋4.00"},
               {"key 6 6 2000 Enter 0 ", u"No.1＋2.00", u"No.1＋6.00"}};
  for (const auto& k : cases) {
    for (const char* mode : {"0", "1", "2"}) {
      SCOPED_TRACE(std::string(k.length) + "HATAZAIRYOU " + mode);
      EndFlagSession s;
      s.Run(EndFlagWords(
          "new key 1 1 0 Enter 0 key 1 3 NS Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 "
          "key 2 6 4000 Enter 0 answers Y key 3 1 9998 Enter 0 key 5 1 1 Enter 0 "
          "key 5 3 X Enter 0 key 5 4 150 Enter 0 " +
          std::string(k.length) +
          "key 7 3 NS Enter 0 key 7 4 150 Enter 0 key 7 5 1 Enter 0 key 8 6 4000 Enter 0 "
          "recalc-stations 1 recalc-stations 3"));
      s.Run({"save-as", (s.data.path() / "later.SNM").string(), "set", "HATAZAIRYOU", mode});
      const std::string bytes = s.Convert();
      const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
      EXPECT_TRUE(ends.Holds()) << ends.Text();
      EXPECT_EQ(ends.starts, 2);
      const EndFlagLine line = EndFlagLineOf(bytes, 510);
      const auto start = std::find(line.flags.rbegin(), line.flags.rend(), u"工事始点");
      ASSERT_NE(start, line.flags.rend());
      // The station follows the words, past the pipe's name with the flags
      // naming materials.
      const auto station = std::find_if(start.base(), line.flags.end(),
                                        [](const auto& text) { return text.starts_with(u"No."); });
      ASSERT_NE(station, line.flags.end());
      EXPECT_EQ(*station, k.start);
      EXPECT_EQ(line.flags.back(), k.end);
      EXPECT_EQ(std::count(line.spans.begin(), line.spans.end(), u"4,000"), 2);
      EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
      const RunLabelReport labels = CheckRunLabels(s.session.State(), bytes);
      EXPECT_EQ(labels.stretchesChecked, 2);
      EXPECT_EQ(labels.SumText(), "");
    }
  }
}

// Case 3: a polyethylene route (P φ150) from a typed No.0: a pipe of 5,000,
// its EF socket (235), an F-tee (legs 190 and 190 at φ150 for each of the
// four codes), the socket the tee brings (235; none after the single-socket
// FTO100) and a pipe of 5,000. The tee's station is 5,000 + 235 + 190 =
// No.0＋5.425, the end's 5,425 + 190 + 235 + 5,000 = No.0＋10.85. With the flags naming materials
// (HATAZAIRYOU 1 and 2) the tee's flag names its line of the material table and shows its station,
// the spans 5,425 and 5,425 meeting there (the link search read "EF)100" as the branch size, linked
// no line, and drew no flag).
TEST(DriverEndFlags, AnFTeeOfAPolyethyleneLineHasItsFlagUnderEveryFlagMode) {
  const struct {
    const char* code;
    std::u16string name;  // with the flags naming materials
    std::u16string end;
  } cases[] = {
      {"FT100", u"φ150×φ100 (RF) HPPE Ｆ付Ｔ字管(EF)", u"No.0＋10.85"},
      {"FT75", u"φ150×φ75 (RF) HPPE Ｆ付Ｔ字管(EF)", u"No.0＋10.85"},
      // Its socket side takes the pipe without a socket: 5,425 + 190 +
      // 5,000.
      {"FTO100", u"φ150×φ100 (RF) HPPE 片受Ｆ付Ｔ字管(EF)", u"No.0＋10.615"},
      {"HF75P", u"φ150×φ75 (RF) HPPE 渦巻式Ｆ付Ｔ字管(EF)", u"No.0＋10.85"},
  };
  for (const auto& k : cases) {
    for (const char* mode : {"1", "2"}) {
      SCOPED_TRACE(std::string(k.code) + " HATAZAIRYOU " + mode);
      EndFlagSession s;
      // Pipe, socket and pipe, then the tee inserted before the second pipe.
      s.Run(EndFlagWords(
          "new answers N key 1 1 0 Enter 0 key 1 3 P Enter 0 key 1 4 150 Enter 0 key 1 5 1 "
          "Enter 0 key 2 6 5000 Enter 0 key 3 3 P Enter 0 key 3 4 150 Enter 0 key 3 5 FT100 "
          "Enter 0 key 5 3 P Enter 0 key 5 4 150 Enter 0 key 5 5 1 Enter 0 key 6 6 5000 Enter 0 "
          "answers Y key 7 1 9999 Enter 0 insert-row 3"));
      s.Run({"key", "5", "5", k.code, "Enter", "0", "recalc-stations", "1", "save-as",
             (s.data.path() / "tee.SNM").string(), "set", "HATAZAIRYOU", mode});
      const std::string bytes = s.Convert();
      const EndFlagLine line = EndFlagLineOf(bytes, 510);
      const auto tee = std::find(line.flags.begin(), line.flags.end(), k.name);
      ASSERT_NE(tee, line.flags.end()) << ToUtf8(line.flags.empty() ? u"" : line.flags.back());
      ASSERT_NE(tee + 1, line.flags.end());
      EXPECT_EQ(*(tee + 1), u"No.0＋5.425");
      EXPECT_EQ(line.flags.back(), k.end);
      EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
      const FlagStationReport stations = CheckFlagStations(s.session.State(), bytes);
      EXPECT_TRUE(stations.Holds()) << stations.Text();
      EXPECT_GE(stations.checked, 2);
    }
  }
}

// The station texts of the drawn line whose pipe is at `pipe`, from left to
// right.
EndFlagTexts EndFlagStations(const std::string& bytes, double pipe) {
  EndFlagTexts stations;
  for (const std::u16string& text : EndFlagLineOf(bytes, pipe).flags)
    if (text.starts_with(u"No.")) stations.push_back(text);
  return stations;
}

// A conversion of a stretch that 測点計算 never ran on draws the stations
// its lengths give, and leaves the route as it found it. NS φ150 from a
// typed No.0: a pipe of 4,000, a 45° bend (legs 180), its liner (60), a
// pipe of 5,000, then 9999: the bend at 4,000 + 180 = No.0＋4.18, the end at
// 4,180 + 180 + 60 + 5,000 = No.0＋9.42 (both flags showed no station). The
// same route calculated first gives the same flags. Under every flag mode.
TEST(DriverEndFlags, AStretchNeverCalculatedIsDrawnWithTheStationsItsLengthsGive) {
  const std::string route =
      "new key 1 1 0 Enter 0 key 1 3 NS Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 "
      "key 2 6 4000 Enter 0 key 3 3 NS Enter 0 key 3 4 150 Enter 0 key 3 5 45 Enter 0 "
      "key 5 3 NS Enter 0 key 5 4 150 Enter 0 key 5 5 1 Enter 0 key 7 3 NS Enter 0 "
      "key 7 4 150 Enter 0 key 7 5 1 Enter 0 key 8 6 5000 Enter 0 answers Y key 9 1 9999 Enter 0";
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(mode);
    EndFlagSession s;
    s.Run(EndFlagWords(route));
    ASSERT_EQ(s.session.State().route.ItemCode[3], u"R");
    s.Run({"save-as", (s.data.path() / "never.SNM").string(), "set", "HATAZAIRYOU", mode});
    const RouteTable before = s.session.State().route;
    const std::string bytes = s.Convert();
    // The material links the flags naming materials read are the
    // conversion's own, left as its material table set them.
    RouteTable after = s.session.State().route;
    after.MaterialRow = before.MaterialRow;
    EXPECT_TRUE(after == before) << "the conversion changed the route";
    EXPECT_EQ(EndFlagStations(bytes, 510), (EndFlagTexts{u"No.0*", u"No.0＋4.18", u"No.0＋9.42"}));
    const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
    EXPECT_TRUE(ends.Holds()) << ends.Text();
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");

    EndFlagSession calculated;
    calculated.Run(EndFlagWords(route + " recalc-stations 1"));
    calculated.Run(
        {"save-as", (calculated.data.path() / "never.SNM").string(), "set", "HATAZAIRYOU", mode});
    EXPECT_EQ(EndFlagLineOf(calculated.Convert(), 510).flags, EndFlagLineOf(bytes, 510).flags);
  }
}

// The station text written right after each flag reading `word` (empty
// where the flag shows none), in the file's order: a flag's words are
// written just before its station.
EndFlagTexts EndFlagStationsOf(const std::string& bytes, std::u16string_view word) {
  const std::vector<JwcRecord> texts = RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text);
  EndFlagTexts stations;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].text != word) continue;
    const bool station = i + 1 < texts.size() && texts[i + 1].text.starts_with(u"No.");
    stations.push_back(station ? texts[i + 1].text : u"");
  }
  return stations;
}

// A stretch of one row that draws no span of its own ends where it begins
// or a leg further on; it drew 工事始点 and no 工事終点. From a typed No.0
// (the flag reads No.0*): an NS φ150 pipe whose length was cleared ends at
// No.0 + 0 = No.0, and so does an HPPE φ100 pipe (whose own mark said
// 工事終点 too, without a station, with the flags naming rows); a K φ200
// 乙字管 SB400 with F, its station lengths 655 and 650, bends at
// No.0＋0.655 and ends at 655 + 650 = No.0＋1.305. A GX φ150 spigot ring
// alone has its 工事終点 too (its station is the walk's). An HPPE φ200
// 渦巻式Ｆ付Ｔ字管(メカ) HF75M whose 長さ was cleared (legs 0, not 200 and
// 200) ends at No.0 + 0 + 0 = No.0; its own flag names the branch, not the
// works' end (it read 工事終点 too, beside the end's own).
// Under every flag mode.
TEST(DriverEndFlags, AStretchOfOneRowWithoutADrawnSpanEndsOnItsFlag) {
  const struct {
    const char* route;
    std::u16string end;  // empty: the station is left to the walk
  } cases[] = {
      {"key 1 3 NS Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 key 2 6 '' Enter 0", u"No.0"},
      {"key 1 3 P Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 key 2 6 '' Enter 4", u"No.0"},
      {"key 1 3 K Enter 0 key 1 4 200 Enter 0 key 1 5 SB400 Enter 0 key 1 8 F Enter 0",
       u"No.0＋1.305"},
      {"key 1 3 GX Enter 0 key 1 4 150 Enter 0 key 1 5 SKR Enter 0", u""},
      {"key 1 3 P Enter 0 key 1 4 200 Enter 0 key 1 5 HF75M Enter 0 key 2 6 '' Enter 0", u"No.0"},
  };
  for (const auto& k : cases) {
    for (const char* mode : {"0", "1", "2"}) {
      SCOPED_TRACE(std::string(k.route) + " HATAZAIRYOU " + mode);
      EndFlagSession s;
      std::vector<std::string> steps =
          EndFlagWords("new key 1 1 0 Enter 0 " + std::string(k.route) + " recalc-stations 1");
      // The typed '' is an empty length.
      for (std::string& step : steps)
        if (step == "''") step.clear();
      s.Run(steps);
      s.Run({"save-as", (s.data.path() / "one.SNM").string(), "set", "HATAZAIRYOU", mode});
      const std::string bytes = s.Convert();
      const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
      EXPECT_TRUE(ends.Holds()) << ends.Text();
      EXPECT_EQ(EndFlagStationsOf(bytes, u"工事始点"), EndFlagTexts{u"No.0*"});
      const EndFlagTexts end = EndFlagStationsOf(bytes, u"工事終点");
      ASSERT_EQ(end.size(), 1u);
      EXPECT_FALSE(end[0].empty());
      if (!k.end.empty()) {
        EXPECT_EQ(end[0], k.end);
      }
    }
  }
}

// A run that wraps over several lines begins the works once: K φ1600, 100
// pipes of 6,000 from a typed No.0, drawn pipe by pipe (作図様式 3, or 直管の
// 本数 本数記入) over four lines. 工事始点 shows No.0* on the first line,
// 工事終点 100 × 6,000 = 600 m = 12 × 50 m = No.12 on the last; under style 3
// each line's first flag names the run as the first line's second one does
// (each later line began with 工事始点 without a station).
TEST(DriverEndFlags, ARunWrappedOverLinesBeginsTheWorksOnce) {
  for (const char* style : {"SAKUZU 3", "TYOKUKAN 2"}) {
    SCOPED_TRACE(style);
    EndFlagSession s;
    s.Run(
        EndFlagWords("new key 1 1 0 Enter 0 key 1 3 K Enter 0 key 1 4 1600 Enter 0 "
                     "key 1 5 1 Enter 0 key 1 6 100 Enter 0 recalc-stations 1"));
    s.Run(EndFlagWords("save-as " + (s.data.path() / "run.SNM").string() + " set " + style));
    const std::string bytes = s.Convert();
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事始点"), EndFlagTexts{u"No.0*"});
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"), EndFlagTexts{u"No.12"});
    int32_t runFlags = 0;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
      runFlags += r.keyword == u"ch" && r.text.starts_with(u"Ｋ形直管");
    EXPECT_EQ(runFlags, std::string(style) == "SAKUZU 3" ? 4 : 0);
  }
}

// An F-tee NE φ150 FT100 (legs 200 and 200) as the first row, after IP
// division with No.6 typed on the end row: the tee stands at its start, No.0,
// and the walk counts its first leg on from there: its point 0.2, liner 60,
// cut pipe 4,540 and 59 pipes of 5,000 end at 0.2 + 0.2 + 0.06 + 4.54 + 295
// = 300 m = No.6. 工事始点 shows the station the grid shows, No.0, and the
// tee's flag its point, No.0＋0.20 (the division's calculation left the tee's
// row at its point, which 工事始点 showed too, and the next one took it back;
// before, the tee's flag showed a first leg further on, No.0＋0.40, beyond
// the walk).
TEST(DriverEndFlags, AnFTeeFirstRowAfterIpDivisionBeginsTheWorksAtItsStart) {
  EndFlagSession s;
  s.Run(
      EndFlagWords("new key 1 3 NE Enter 0 key 1 4 150 Enter 0 key 1 5 FT100 Enter 0 "
                   "key 3 1 6 Enter 0 key 15 5 K2200 Enter 0 ip-division 2"));
  s.Run({"save-as", (s.data.path() / "tee.SNM").string()});
  const std::string bytes = s.Convert();
  EXPECT_EQ(EndFlagStationsOf(bytes, u"工事始点"), EndFlagTexts{u"No.0"});
  EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"), EndFlagTexts{u"No.6"});
  const EndFlagLine line = EndFlagLineOf(bytes, 510);
  EXPECT_EQ(std::count(line.flags.begin(), line.flags.end(), u"No.0＋0.20"), 1);
}

// An existing pipe φ500 without a length at No.2 begins the stretch, then an
// NS φ500 F-tee FT100 (legs 285 and 285): the walk puts the tee at its point,
// No.2 + 0.285 = No.2＋0.285, the end at 0.285 + 0.285 = No.2＋0.57. The works
// begin where the pipe ends, at the tee's start: 工事始点 shows No.2 (it
// showed the tee's No.2＋0.285, a leg past its place, and No.2 stood on no
// flag). Under every flag mode.
TEST(DriverEndFlags, AnFTeeAfterAnExistingPipeBeginsTheWorksAtItsStart) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("HATAZAIRYOU ") + mode);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 1 3 X Enter 0 key 1 4 500 Enter 0 key 3 3 NS Enter 0 key 3 4 500 Enter 0 "
        "key 3 5 FT100 Enter 0 key 1 1 2 Enter 2 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "existing.SNM").string(), "set", "HATAZAIRYOU", mode});
    const std::string bytes = s.Convert();
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事始点"), EndFlagTexts{u"No.2"});
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"), EndFlagTexts{u"No.2＋0.57"});
    const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(flags.Holds()) << flags.Text();
  }
}

// An existing pipe of 3,001 begins the stretch at No.0, and an S5 φ50 cut
// pipe of a millimetre or two (too short for a second leg) follows it to
// the end row, spans and lengths shown: the works begin where the existing
// pipe ends, No.0 + 3.001, and end a cut pipe further on, 3.001 + 0.001
// = No.0＋3.002 (+ 0.002 = No.0＋3.003). The existing pipe's span was left open into the cut pipe,
// and 工事始点 showed no station.
TEST(DriverEndFlags, AVeryShortCutPipeAfterAnExistingPipeWithALength) {
  const struct {
    const char* length;
    std::u16string end;
  } cases[] = {{"1", u"No.0＋3.002"}, {"2", u"No.0＋3.003"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.length);
    EndFlagSession s;
    s.Run(EndFlagWords(std::string("new key 1 3 X Enter 0 key 2 6 3001 Enter 0 key 3 3 S5 Enter 0 "
                                   "key 3 4 50 Enter 0 key 3 5 2 Enter 0 key 4 6 ") +
                       k.length + " Enter 0 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "short.SNM").string(), "set", "SUNNPOUHYOUZI", "1", "set",
           "NAGASAHYOUZI", "1"});
    const std::string bytes = s.Convert();
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事始点"), EndFlagTexts{u"No.0＋3.001"});
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"), EndFlagTexts{k.end});
  }
}

// An existing pipe without a length at No.0 begins the stretch, then a
// hydrant bend HV φ150 FB75M with 長さ 845 (second leg 340 from the
// catalogue). The walk puts the bend at its point, a first leg on: No.0 +
// 0.845 = No.0＋0.845, the end at 0.845 + 0.340 = No.0＋1.185. The works
// begin where the pipe ends, at the bend's start: 工事始点 shows No.0, and
// the bend, which has no other mark on the line, gets a flag of its own
// with No.0＋0.845 (no flag showed it). Under every flag mode.
TEST(DriverEndFlags, AHydrantBendAfterAnExistingPipeShowsItsPointOnAFlag) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("HATAZAIRYOU ") + mode);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 3 3 HV Enter 0 key 3 4 150 Enter 0 key 3 5 FB75M Enter 0 key 3 6 845 Enter 0 "
        "key 1 3 X Enter 0 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "hydrant.SNM").string(), "set", "HATAZAIRYOU", mode});
    const std::string bytes = s.Convert();
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事始点"), EndFlagTexts{u"No.0"});
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"), EndFlagTexts{u"No.0＋1.185"});
    const EndFlagLine line = EndFlagLineOf(bytes, 510);
    EXPECT_EQ(std::count(line.flags.begin(), line.flags.end(), u"No.0＋0.845"), 1);
    const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(flags.Holds()) << flags.Text();
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// The same hydrant bend after an existing pipe of 300 at No.0: the works
// begin at the pipe's end, No.0 + 0.300 = No.0＋0.30; the bend stands at its
// point, its first leg on, 0.300 + 0.845 = No.0＋1.145, and the end its
// second leg further, 1.145 + 0.340 = No.0＋1.485, which 工事終点 shows.
// (The leg was lost: the bend stood at No.0＋0.3, the end at No.0＋0.64, and
// 工事終点 showed the bend's station.)
TEST(DriverEndFlags, AHydrantBendAfterAnExistingPipeWithALength) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("HATAZAIRYOU ") + mode);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 3 3 HV Enter 0 key 3 4 150 Enter 0 key 3 5 FB75M Enter 0 key 3 6 845 Enter 0 "
        "key 1 3 X Enter 0 key 2 6 300 Enter 0 recalc-stations 1"));
    const RouteTable& t = s.session.State().route;
    EXPECT_DOUBLE_EQ(t.StationNo[2] * 50 + t.PlusStation[2], 1.145);
    EXPECT_DOUBLE_EQ(t.StationNo[3] * 50 + t.PlusStation[3], 1.485);
    s.Run({"save-as", (s.data.path() / "hydrant.SNM").string(), "set", "HATAZAIRYOU", mode});
    const std::string bytes = s.Convert();
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事始点"), EndFlagTexts{u"No.0＋0.30"});
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"), EndFlagTexts{u"No.0＋1.485"});
    const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(flags.Holds()) << flags.Text();
  }
}

// A stretch that ends where its line does leaves the next stretch, on the
// next line, to begin works of its own. In the NS sample (row 7 retyped
// φ1000, so the first stretch runs to the line's end) an end row pasted
// after row 25 ends the first stretch there; 測点計算 from row 27 measures
// the new stretch from No.0 (no station typed on it). 工事始点 shows the
// first stretch's typed No.0*, the new stretch's No.0 (it had none: the
// first stretch's 工事始点 counted for it), and the third stretch's typed
// No.3 + 10.290 = No.3＋10.29*.
TEST(DriverEndFlags, AStretchAfterOneEndingAtTheLineEndBeginsItsWorks) {
  EndFlagSession s;
  s.Run(EndFlagWords("open " + EndFlagSample("NS形配水本管.SNM").string() +
                     " key 13 4 1000 Enter 0 copy-row 46 paste-row 26 recalc-stations 1 "
                     "recalc-stations 27"));
  const std::string bytes = s.Convert();
  EXPECT_EQ(EndFlagStationsOf(bytes, u"工事始点"),
            (EndFlagTexts{u"No.0*", u"No.0", u"No.3＋10.29*"}));
}

// Two existing pipes φ30 without a length end the stretch after a PE φ30
// pipe of one standard length (5,000) from No.0: the works end at the first
// one's start, No.0 + 5.000 = No.0＋5.00, where 工事終点 shows that station
// (it had no 工事終点 at all), under every flag mode. Neither pipe of
// unknown length writes a span value (each wrote "0").
TEST(DriverEndFlags, TwoExistingPipesWithoutALengthEndingAStretch) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("HATAZAIRYOU ") + mode);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 1 1 0 Enter 0 key 1 3 PE Enter 0 key 1 4 30 Enter 0 key 1 5 1 Enter 0 "
        "key 3 3 X Enter 0 key 3 4 30 Enter 0 key 5 3 X Enter 0 key 5 4 30 Enter 0 "
        "recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "two.SNM").string(), "set", "HATAZAIRYOU", mode});
    const std::string bytes = s.Convert();
    const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
    EXPECT_TRUE(ends.Holds()) << ends.Text();
    EXPECT_EQ(ends.ends, 1);
    const EndFlagLine line = EndFlagLineOf(bytes, 510);
    const auto end = std::find(line.flags.begin(), line.flags.end(), u"工事終点");
    ASSERT_NE(end, line.flags.end());
    ASSERT_NE(end + 1, line.flags.end());
    EXPECT_EQ(*(end + 1), u"No.0＋5.00");
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
      EXPECT_FALSE(r.keyword == u"cs" && r.text == u"0") << "a span of 0 at x " << r.numbers[0];
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// Rows that carry a station and that no rule of the flags names: each has a
// flag with that station, under every flag mode.
// - A flange adaptor (Z FAU) on an RG φ150 line: tee T100 (legs 190 and
//   190) from No.0, a pipe of 4,000, the adaptor (no first leg). The
//   adaptor, the last row, stands at 0.190 + 0.190 + 4.000 = No.0＋4.38 (it
//   had no flag with the flags naming items, and a flag without its station
//   with the flags naming materials). With no rule naming it, its flag names
//   its size and item: "φ150 フランジアダプタ(受口)".
// - An S-bend leg item (K φ600 W400) behind an S-bend SB150, a cut pipe, a
//   tee +300 with a station typed at 2.574 and a cut pipe of 69, after the
//   IP間計算 steps that put those cut pipes in: the walk stands it at the
//   end of its first leg, 2.574 + 0.410 + 0.069 + 0.755 = No.0＋3.808. It
//   drew no flag at all.
// - The PE sample's end row pasted at row 15, both stretches calculated: the
//   second stretch's air valve (row 27) stands at x 608, past the line's
//   end, where the rules leave its words out. By its lengths it is at the
//   socket's No.1＋4.26 + 0.140 + 2 × 5.000 + 0.140 + 0.170 = No.1＋14.71
//   (LEN 20); its flag names it "φ75 急速空気弁" (no flag showed that
//   station).
// - Two S-bend leg items (A φ300 W500, legs 800 and 795) that begin the
//   stretch, then a pipe of 6,000: neither draws anything, so both stand at
//   the first line's start. The second stands at 800 + 795 + 800 =
//   No.0＋2.395 and the works end 795 + 6,000 further, at No.0＋9.19: the
//   span from its flag reads 6,795. (Its mark was taken for one that carries
//   a row on from a line before, which the first line has not: no flag
//   showed its station.)
// - An existing pipe after an S-bend leg item that begins the stretch (TV
//   φ20 W, legs 180 and 170; an existing pipe φ20 of 1; a P4 φ20 pipe from a
//   typed No.0＋1.585): the leg item draws nothing, so no span closes at the
//   existing pipe's start, No.0 + 180 + 170 = No.0＋0.35. Its flag 既設管
//   shows it (no flag did), as does the flag 既設管 of the pipe after it its
//   typed station; the span between reads 1.585 - 0.350 = 1,235.
// - An S-bend leg item after a reducer socket of another kind (HTV φ25 K16,
//   260; TV φ16 W, legs 175 and 165; TV pipes and a tee T16): the kind
//   changes at the socket's end, No.0 + 260 = No.0＋0.26, which the leg
//   item's flag 管種変更 shows (it
//   read 0.260 - 0.175 = No.0＋0.085, a station no row holds). The leg
//   item's own flag shows its point, 260 + 175 = No.0＋0.435 (no flag showed
//   it: the walk left that leg out).
// - A hydrant tee after an existing pipe with a length (K φ250 1 × 5,000; an
//   existing pipe φ250 of 1; NS φ250 AHS, legs 210 and 210, 曲点 SU): the
//   pipe stands at No.0＋5.00, the hydrant at its point, 5.000 + 0.001 +
//   0.210 = No.0＋5.211, which its own flag shows (it read its start,
//   5.211 - 0.210 = No.0＋5.001, a station no row holds).
TEST(DriverEndFlags, AStationRowNoRuleNamesHasItsFlag) {
  const std::string airValve = "open " + EndFlagSample("ポリエチレン配水管.SNM").string() +
                               " copy-row 33 paste-row 15 recalc-stations 1 recalc-stations 16";
  const struct {
    const char* what;
    std::string steps;
    std::u16string words;
    std::u16string station;
    // How many flags read the words naming items.
    int flagsWithWords = 1;
  } cases[] = {
      {"flange adaptor",
       "new key 1 3 RG Enter 0 key 1 4 150 Enter 0 key 1 5 T100 Enter 0 key 3 3 RG Enter 0 "
       "key 3 4 150 Enter 0 key 3 5 1 Enter 0 key 3 6 1 Enter 0 key 5 3 Z Enter 0 "
       "key 5 4 150 Enter 0 key 5 5 FAU Enter 0 recalc-stations 1",
       u"φ150 フランジアダプタ(受口)", u"No.0＋4.38"},
      {"S-bend leg item",
       "new key 1 3 K Enter 0 key 1 4 600 Enter 0 key 1 5 SB150 Enter 0 key 3 3 K Enter 0 "
       "key 3 4 600 Enter 0 key 3 5 +300 Enter 0 key 5 3 K Enter 0 key 5 4 600 Enter 0 "
       "key 5 5 W400 Enter 0 recalc-stations 1 ip-division 4 key 3 1 0 Enter 0 "
       "key 3 2 2.574 Enter 0 recalc-stations 1 ip-division 4 key 5 1 0 Enter 0 "
       "recalc-stations 1 key 5 1 0 Enter 0 key 5 2 3.808 Enter 0 recalc-stations 1 "
       "ip-division 3 recalc-stations 1 ip-division 2 recalc-stations 1 ip-division 1 "
       "recalc-stations 1",
       u"φ600 乙字管脚長", u"No.0＋3.808"},
      {"branch past the line's end", airValve, u"φ75 急速空気弁", u"No.1＋14.71"},
      {"S-bend leg items beginning the stretch",
       "new key 1 3 A Enter 0 key 1 4 300 Enter 0 key 1 5 W500 Enter 0 key 3 3 A Enter 0 "
       "key 3 4 300 Enter 0 key 3 5 W500 Enter 0 key 5 3 A Enter 0 key 5 4 300 Enter 0 "
       "key 5 5 1 Enter 0 recalc-stations 1",
       u"φ300 乙字管脚長", u"No.0＋2.395"},
      {"existing pipe after an S-bend leg item beginning the stretch",
       "new key 1 3 TV Enter 0 key 1 4 20 Enter 0 key 1 5 W Enter 0 key 3 3 X Enter 0 "
       "key 3 4 20 Enter 0 key 3 6 1 Enter 0 key 5 3 P4 Enter 0 key 5 4 20 Enter 0 "
       "key 5 5 1 Enter 0 key 5 1 0 Enter 0 key 5 2 1.585 Enter 0 recalc-stations 1",
       u"既設管", u"No.0＋0.35", 2},
      {"S-bend leg item after a reducer socket of another kind",
       "new key 1 3 HTV Enter 0 key 1 4 25 Enter 0 key 1 5 K16 Enter 0 key 3 3 TV Enter 0 "
       "key 3 4 16 Enter 0 key 3 5 W Enter 0 key 5 3 TV Enter 0 key 5 4 16 Enter 0 "
       "key 5 5 1 Enter 0 key 7 3 TV Enter 0 key 7 4 16 Enter 0 key 7 5 T16 Enter 0 "
       "recalc-stations 1",
       u"管種変更", u"No.0＋0.26"},
      {"S-bend leg item's point after a reducer socket of another kind",
       "new key 1 3 HTV Enter 0 key 1 4 25 Enter 0 key 1 5 K16 Enter 0 key 3 3 TV Enter 0 "
       "key 3 4 16 Enter 0 key 3 5 W Enter 0 key 5 3 TV Enter 0 key 5 4 16 Enter 0 "
       "key 5 5 1 Enter 0 key 7 3 TV Enter 0 key 7 4 16 Enter 0 key 7 5 T16 Enter 0 "
       "recalc-stations 1",
       u"φ16 乙字管脚長", u"No.0＋0.435"},
      {"hydrant tee after an existing pipe with a length",
       "new key 1 3 K Enter 0 key 1 4 250 Enter 0 key 1 5 1 Enter 0 key 3 3 X Enter 0 "
       "key 3 4 250 Enter 0 key 3 6 1 Enter 0 key 5 3 NS Enter 0 key 5 4 250 Enter 0 "
       "key 5 5 AHS Enter 0 key 5 8 SU Enter 0 recalc-stations 1",
       u"φ100 地下式消火栓", u"No.0＋5.211"},
  };
  for (const auto& k : cases) {
    for (const char* mode : {"0", "1", "2"}) {
      SCOPED_TRACE(std::string(k.what) + ", HATAZAIRYOU " + mode);
      EndFlagSession s;
      s.Run(EndFlagWords(k.steps));
      s.Run({"save-as", (s.data.path() / "row.SNM").string(), "set", "HATAZAIRYOU", mode});
      const std::string bytes = s.Convert();
      const EndFlagLine line = EndFlagLineOf(bytes, 510);
      EXPECT_EQ(std::count(line.flags.begin(), line.flags.end(), k.station), 1);
      // The words with the flags naming items; the material's name with the
      // flags naming materials, where the table lists the item.
      if (std::string(mode) == "0") {
        EXPECT_EQ(std::count(line.flags.begin(), line.flags.end(), k.words), k.flagsWithWords);
      }
      const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
      EXPECT_TRUE(flags.Holds()) << flags.Text();
      EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    }
  }
}

// Existing pipes with and without a length end the stretch after a new
// pipe from a typed No.0. With the flags naming items the works end at the
// first existing pipe's start, as after a lone existing pipe with a length
// (its flag read 既設管 and the drawing had no 工事終点); with the flags naming
// materials 工事終点 stands past the first one. Every flag mode draws both
// ends with stations.
// - NS φ150 pipe of 4,000, an existing pipe of 2,000, one without a length:
//   No.0 + 4.000 = No.0＋4.00; naming materials, 4.000 + 2.000 = No.0＋6.00.
// - PE φ40 pipe of 5,000, an existing pipe without a length, one of 300:
//   No.0 + 5.000 = No.0＋5.00; naming materials, 5.000 + 0.300 = No.0＋5.30.
// - PE φ50 10 pipes of 5,000 and an existing pipe of 932: 50.000 m is one
//   whole interval of 50 m, No.1; naming materials, 932 on, No.1＋0.932
//   (naming items the works' end read the pipe's far end, No.1＋0.932, and
//   no flag showed No.1).
// - PE φ40 pipe of 5,000, existing pipes of 300 and 2,000: No.0 + 5.000 =
//   No.0＋5.00; naming materials, 5.000 + 0.300 + 2.000 = No.0＋7.30 (naming
//   items the first one's flag read 既設管 and no flag 工事終点 stood).
// Under every flag mode the run labels of the works add up to the span
// between their flags (4.000, 5.000, 50.000 and 5.000 m naming items; 4.000
// + 2.000 = 6.000, 5.300, 50.932 and 7.300 m naming materials): the existing
// pipe of 2,000 before one without a length carries its own span and label
// (naming materials the labels read 4.000 m alone against 6.000).
TEST(DriverEndFlags, ExistingPipesWithAndWithoutALengthEndingAStretch) {
  const struct {
    const char* route;
    std::u16string items;
    std::u16string materials;
  } cases[] = {
      {"key 1 3 NS Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 key 2 6 4000 Enter 0 "
       "key 3 3 X Enter 0 key 3 4 150 Enter 0 key 4 6 2000 Enter 0 key 5 3 X Enter 0 "
       "key 5 4 150 Enter 0",
       u"No.0＋4.00", u"No.0＋6.00"},
      {"key 1 3 PE Enter 0 key 1 4 40 Enter 0 key 1 5 1 Enter 0 key 3 3 X Enter 0 "
       "key 3 4 40 Enter 0 key 5 3 X Enter 0 key 5 4 40 Enter 0 key 6 6 300 Enter 0",
       u"No.0＋5.00", u"No.0＋5.30"},
      {"key 1 3 PE Enter 0 key 1 4 50 Enter 0 key 1 5 1 Enter 0 key 1 6 10 Enter 0 "
       "key 3 3 X Enter 0 key 3 4 50 Enter 0 key 3 6 932 Enter 0",
       u"No.1", u"No.1＋0.932"},
      {"key 1 3 PE Enter 0 key 1 4 40 Enter 0 key 1 5 1 Enter 0 key 3 3 X Enter 0 "
       "key 3 4 40 Enter 0 key 4 6 300 Enter 0 key 5 3 X Enter 0 key 5 4 40 Enter 0 "
       "key 6 6 2000 Enter 0",
       u"No.0＋5.00", u"No.0＋7.30"},
  };
  for (const auto& k : cases) {
    for (const char* mode : {"0", "1", "2"}) {
      SCOPED_TRACE(std::string(k.route) + ", HATAZAIRYOU " + mode);
      EndFlagSession s;
      s.Run(EndFlagWords("new key 1 1 0 Enter 0 " + std::string(k.route) + " recalc-stations 1"));
      s.Run({"save-as", (s.data.path() / "ends.SNM").string(), "set", "HATAZAIRYOU", mode});
      const std::string bytes = s.Convert();
      const StretchEndFlagReport ends = CheckStretchEndFlags(s.session.State(), bytes);
      EXPECT_TRUE(ends.Holds()) << ends.Text();
      EXPECT_EQ(ends.ends, 1);
      EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"),
                EndFlagTexts{std::string(mode) == "0" ? k.items : k.materials});
      EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
      const FlagStationReport stations = CheckFlagStations(s.session.State(), bytes);
      EXPECT_TRUE(stations.Holds()) << stations.Text();
      const RunLabelReport labels = CheckRunLabels(s.session.State(), bytes);
      EXPECT_EQ(labels.stretchesChecked, 1);
      EXPECT_EQ(labels.SumText(), "");
    }
  }
}

// The run labels of a stretch add up to its length between 工事始点 and
// 工事終点 where a row of the run has a joint or size of its own and carries
// no station:
// 1. TV φ25 pipe 4,000, cut pipe 2,419, then the HTV TS socket RS (50)
//    marked F: the end at 4,000 + 2,419 + 50 = No.0＋6.469, one label of
//    the stretch's pipe centre, L=6.469ｍ (the span over the socket read
//    6,469 over (50), its difference carried into L=12.888ｍ(L'=6.469ｍ)).
// 2. P3 φ100 PS2 (600), its EF socket (170), pipe 5,000, the EF socket φ25
//    (170) the service saddle U25 (no length) brings before it, the saddle,
//    an EF socket (170) and pipe 5,000: the end at 600 + 170 + 5,000 + 170 +
//    170 + 5,000 = No.0＋11.11 (the φ25 socket's 170 was lost, No.0＋10.94,
//    while the labels counted it).
// 3. RG φ75 strainer SG (250), an R pipe 4,000, then a Z flanged bend F11
//    (legs 115 + 115): the end at 250 + 4,000 + 230 = No.0＋4.48, the
//    labels L=0.250ｍ, L=4.000ｍ and L=0.230ｍ (the strainer's run was
//    labelled from the pipe, L=4.250ｍ, and every run after it by one run
//    later: L=0.230ｍ, L=4.480ｍ).
// 4. NE φ100 pipe 4,000, the flange valve VN (430), the liner (45) the
//    valve brings before the next pipe and a pipe 4,000: the end at 4,000 +
//    430 + 45 + 4,000 = No.0＋8.475 (the pipe after the liner counted from
//    the liner as from a station it does not carry, the valve's 430 lost:
//    No.0＋8.045).
// 5. HV φ100 pipe 4,000, the K soft-seal valve VK (430) between it and an
//    NS pipe, the liner (45) and the NS pipe 4,000: the valve's total, taken
//    off again between the two kinds, is 0; the labels L=4.000ｍ, L=0.430ｍ
//    (its own length) and L=4.045ｍ add up to 4,000 + 430 + 45 + 4,000 =
//    No.0＋8.475 (the valve's run had no label: 8,045).
// 6. V φ200 pipe 5,000, the check valve CV (230), the ball valve R VB
//    (340) and an R pipe 4,000: L=5.230ｍ (pipe and check valve) and
//    340 + 4,000 = L=4.340ｍ, the end at No.0＋9.57 (the ball valve's total
//    kept the check valve's 230 in place of its own 340: L=4.230ｍ).
// 7. NS φ100 pipe 4,000, the valve VK (430) and the split tee WT100N
//    (390), whose total takes in the valve's 430 again: one label of
//    4,000 + 430 + 390 = L=4.820ｍ, the end at No.0＋4.82 (L=5.250ｍ).
// 8. Z φ50 S50 soft-seal valve VS5 (420) and the flange valve V (150)
//    marked F: L=0.420ｍ and L=0.150ｍ, the end at No.0＋0.57 (both labels
//    read 420 + 150 = L=0.570ｍ).
// 9. PE φ50 pipe 5,000, the collar D (VC, 140), the S50 valve VS5 (420)
//    and the flange valve V (150) marked F: the VS5's total keeps the
//    5,140 before it; L=5.140ｍ, L=0.420ｍ and L=0.150ｍ, the end at
//    5,140 + 420 + 150 = No.0＋5.71 (they read L=5.140ｍ, L=0.150ｍ and
//    L=5.710ｍ).
// 10. Z φ75 strainer ST (250), an RP pipe 4,000 and the P hydrant HM (legs
//     170): each run shows its own length, L=0.250ｍ, L=4.000ｍ and
//     170 + 170 = L=0.340ｍ, the end at No.0＋4.59 (each label showed the
//     run after it: L=4.250ｍ, L=0.340ｍ, L=4.590ｍ).
// 11. Row 1 without a pipe kind holds a typed No.10 (500 m), a P φ100 pipe of
//     1 × 5,000 follows: the stretch runs from No.10 to 500 + 5 = No.10＋5.00,
//     L=5.000ｍ (工事始点 showed No.0, the pipe's row).
// 12. HTV φ50 pipe 1 × 4,000, a Z strainer ST (200), an HTV tee T20 (legs 50
//     + 50) whose joint changes at its start: the end at 4,000 + 200 + 50 + 50
//     = No.0＋4.30, the labels L=4.200ｍ (pipe and strainer, up to the tee's
//     start) and L=0.100ｍ (the tee's legs). The span to the tee's start read
//     4,200 (4,150) and the one over its first leg 50 (4,200): the pipe-centre
//     length to the tee's start stood beside the station distance to its
//     point, and the labels read L=4.250ｍ(L'=4.200ｍ) and L=-4.050ｍ(L'=0.100ｍ).
// 13. The same with the service data, the pipe-centre length shown first: PP
//     φ40 pipe 1 × 5,000, a Z tap FA (120), an HTV tee T40 (legs 45 + 45): the
//     end at 5,000 + 120 + 45 + 45 = No.0＋5.21, the labels L=5.120ｍ and
//     L=0.090ｍ (the span to the tee's start read 5,075 (5,120)).
// 14. The same with the tap marked B (typed after the rows): the tap still
//     stands at 5,000 and the end at No.0＋5.21, the labels add up to 5,210
//     (the pipe was lost from the stations: 工事終点 at No.0＋0.21 while the
//     labels read 5,120 + 90 = 5,210).
// 15. NS φ400 cut pipe 1,343, the gate valve Z V (310) marked B (typed after
//     the rows), the S2 tee DT100 (legs 260 + 260): the end at 1,343 + 310 +
//     260 + 260 = No.0＋2.173, the labels L=1.653ｍ (pipe and valve) and
//     L=0.520ｍ (the span over the valve's 310 read (1,653) beside it, the
//     pipe's 1,343 once more, and the label L=0.310ｍ(L'=1.653ｍ)).
// 16. A V reducer K250 turned (φ250 to φ300, 310) and a V φ300 pipe of
//     1 × 5,000 as the last row: the end at 310 + 5,000 = No.0＋5.31, the
//     labels L=0.310ｍ (the reducer) and L=5.000ｍ (the reducer's run was
//     labelled from the pipe's row, its total taken in twice).
// 17. S5 φ50 air valve A (legs 150 + 150), then an existing pipe of 300 at
//     a typed No.0＋0: the works end at the pipe's start, its typed station,
//     and 工事終点 shows No.0 (typed, No.0*); the flags run 0, 0.15 (the
//     valve's point), 0: the stretch turns back and is not added up
//     (工事終点 showed the pipe's far end, No.0＋0.30, as for a row without
//     a station of its own, and the works' label L=0.00ｍ(L'=0.300ｍ) fell
//     300 short of it).
TEST(DriverEndFlags, TheRunLabelsOfAStretchAddUpToItsLength) {
  const struct {
    const char* route;
    std::u16string end;
    // The labels' length texts, where the case names them.
    std::vector<std::u16string> labels;
    // Stretches added up: none where the flags' stations turn back.
    int32_t checked = 1;
  } cases[] = {
      {"key 1 3 TV Enter 0 key 1 4 25 Enter 0 key 1 5 1 Enter 0 key 3 3 TV Enter 0 "
       "key 3 4 25 Enter 0 key 3 5 2 Enter 0 key 4 6 2419 Enter 0 key 5 3 HTV Enter 0 "
       "key 5 4 25 Enter 0 key 5 5 RS Enter 0 key 5 8 F Enter 0",
       u"No.0＋6.469",
       {u"L=6.469ｍ"}},
      {"key 1 3 P3 Enter 0 key 1 4 100 Enter 0 key 1 5 PS2 Enter 0 key 3 3 P3 Enter 0 "
       "key 3 4 100 Enter 0 key 3 5 1 Enter 0 key 7 3 P3 Enter 0 key 7 4 100 Enter 0 "
       "key 7 5 U25 Enter 0 key 11 3 P3 Enter 0 key 11 4 100 Enter 0 key 11 5 1 Enter 0",
       u"No.0＋11.11",
       {}},
      {"key 1 3 RG Enter 0 key 1 4 75 Enter 0 key 1 5 SG Enter 0 key 3 3 R Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 1 Enter 0 key 5 3 Z Enter 0 key 5 4 75 Enter 0 "
       "key 5 5 F11 Enter 0",
       u"No.0＋4.48",
       {u"L=0.250ｍ", u"L=4.000ｍ", u"L=0.230ｍ"}},
      {"key 1 3 NE Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 100 Enter 0 key 3 5 VN Enter 0 key 5 3 NE Enter 0 key 5 4 100 Enter 0 "
       "key 5 5 1 Enter 0",
       u"No.0＋8.475",
       {}},
      {"key 1 3 HV Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 100 Enter 0 key 3 5 VK Enter 0 key 5 3 NS Enter 0 key 5 4 100 Enter 0 "
       "key 5 5 1 Enter 0",
       u"No.0＋8.475",
       {u"L=4.000ｍ", u"L=0.430ｍ", u"L=4.045ｍ"}},
      {"key 1 3 V Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 CV Enter 0 key 5 3 R Enter 0 key 5 4 200 Enter 0 "
       "key 5 5 VB Enter 0 key 7 3 R Enter 0 key 7 4 200 Enter 0 key 7 5 1 Enter 0",
       u"No.0＋9.57",
       {u"L=5.230ｍ", u"L=4.340ｍ"}},
      {"key 1 3 NS Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 100 Enter 0 key 3 5 VK Enter 0 key 5 3 Z Enter 0 key 5 4 100 Enter 0 "
       "key 5 5 WT100N Enter 0",
       u"No.0＋4.82",
       {u"L=4.820ｍ"}},
      {"key 1 3 Z Enter 0 key 1 4 50 Enter 0 key 1 5 VS5 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 50 Enter 0 key 3 5 V Enter 0 key 3 8 F Enter 0",
       u"No.0＋0.57",
       {u"L=0.420ｍ", u"L=0.150ｍ"}},
      {"key 1 3 PE Enter 0 key 1 4 50 Enter 0 key 1 5 1 Enter 0 key 3 3 PE Enter 0 "
       "key 3 4 50 Enter 0 key 3 5 D Enter 0 key 5 3 Z Enter 0 key 5 4 50 Enter 0 "
       "key 5 5 VS5 Enter 0 key 7 3 Z Enter 0 key 7 4 50 Enter 0 key 7 5 V Enter 0 "
       "key 7 8 F Enter 0",
       u"No.0＋5.71",
       {u"L=5.140ｍ", u"L=0.420ｍ", u"L=0.150ｍ"}},
      {"key 1 3 Z Enter 0 key 1 4 75 Enter 0 key 1 5 ST Enter 0 key 3 3 RP Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 1 Enter 0 key 5 3 P Enter 0 key 5 4 75 Enter 0 "
       "key 5 5 HM Enter 0",
       u"No.0＋4.59",
       {u"L=0.250ｍ", u"L=4.000ｍ", u"L=0.340ｍ"}},
      {"key 1 1 10 Enter 0 key 3 3 P Enter 0 key 3 4 100 Enter 0 key 3 5 1 Enter 0",
       u"No.10＋5.00",
       {u"L=5.000ｍ"}},
      {"key 1 3 HTV Enter 0 key 1 4 50 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 50 Enter 0 key 3 5 ST Enter 0 key 5 3 HTV Enter 0 key 5 4 50 Enter 0 "
       "key 5 5 T20 Enter 0",
       u"No.0＋4.30",
       {u"L=4.200ｍ", u"L=0.100ｍ"}},
      {"settings-open settings-text DATAFILE 鞘並図給水.DAT settings-ok set HYOUZI 2 "
       "key 1 3 PP Enter 0 key 1 4 40 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 40 Enter 0 key 3 5 FA Enter 0 key 5 3 HTV Enter 0 key 5 4 40 Enter 0 "
       "key 5 5 T40 Enter 0",
       u"No.0＋5.21",
       {u"L=5.120ｍ", u"L=0.090ｍ"}},
      {"settings-open settings-text DATAFILE 鞘並図給水.DAT settings-ok set HYOUZI 2 "
       "key 1 3 PP Enter 0 key 1 4 40 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 40 Enter 0 key 3 5 FA Enter 0 key 5 3 HTV Enter 0 key 5 4 40 Enter 0 "
       "key 5 5 T40 Enter 0 key 3 8 B Enter 0",
       u"No.0＋5.21",
       {}},
      {"key 1 3 NS Enter 0 key 1 4 400 Enter 0 key 1 5 2 Enter 0 key 2 6 1343 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 400 Enter 0 key 3 5 V Enter 0 key 5 3 S2 Enter 0 "
       "key 5 4 400 Enter 0 key 5 5 DT100 Enter 0 key 3 8 B Enter 0",
       u"No.0＋2.173",
       {u"L=1.653ｍ", u"L=0.520ｍ"}},
      {"key 1 3 V Enter 0 key 1 4 -300 Enter 0 key 1 5 K250 Enter 0 key 3 3 V Enter 0 "
       "key 3 4 -300 Enter 0 key 3 5 1 Enter 0",
       u"No.0＋5.31",
       {u"L=0.310ｍ", u"L=5.000ｍ"}},
      {"key 1 3 S5 Enter 0 key 1 4 50 Enter 0 key 1 5 A Enter 0 key 3 2 0 Enter 0 "
       "key 3 3 X Enter 0 key 3 4 50 Enter 0 key 4 6 300 Enter 0",
       u"No.0*",
       {},
       0},
      // GX φ200: a pipe of 5,000, W200 (乙字管脚長, legs 415 and 410), a
      // spigot ring (1) typed at No.0＋7.06. The leg item's flag stands at
      // 5,000 + 415 = No.0＋5.415, where the pipe's drawing ends; nothing
      // is drawn past it, yet the end lies 7.06 − 5.415 = 1,645 further
      // (the walk: 410 + 1 = 411). That distance gets a span of its own, so
      // the run's label reads the flags' 7.060 over the pipes' 5,000 + 415
      // + 410 + 1 = 5,826 (it read L=5.826ｍ alone, 1,234 short).
      {"key 1 3 GX Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 key 3 3 GX Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 W200 Enter 0 key 5 3 GX Enter 0 key 5 4 200 Enter 0 "
       "key 5 5 SKR Enter 0 recalc-stations 1 key 5 1 0 Enter 0 key 5 2 7.06 Enter 0",
       u"No.0＋7.06",
       {u"L=7.060ｍ(L'=5.826ｍ)"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.route);
    EndFlagSession s;
    s.Run(EndFlagWords("new key 1 1 0 Enter 0 " + std::string(k.route) + " recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "labels.SNM").string()});
    const std::string bytes = s.Convert();
    EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"), EndFlagTexts{k.end});
    const RunLabelReport labels = CheckRunLabels(s.session.State(), bytes);
    EXPECT_EQ(labels.stretchesChecked, k.checked);
    EXPECT_EQ(labels.SumText(), "");
    EXPECT_EQ(labels.Text(), "");
    if (k.labels.empty()) continue;
    std::vector<std::u16string> lengths;
    for (const RunLabel& l : labels.labels) lengths.push_back(l.text.substr(l.text.find(u"L=")));
    EXPECT_EQ(lengths, k.labels);
  }
}

// The same in a later stretch, which 測点計算 from its first row walks from
// the row before it that holds its typed first station: P φ100 pipes of
// 1 × 5,000 from No.0 (rows 1 and 2), row 3 without a pipe kind at a typed
// No.10 (500 m), rows 4 and 5 the same pipes: the second stretch ends at
// 500 + 5 = No.10＋5.00 (it ended at No.0＋5.00, counted from row 4).
TEST(DriverEndFlags, ALaterStretchAfterARowHoldingItsFirstStation) {
  EndFlagSession s;
  s.Run(
      EndFlagWords("new key 1 1 0 Enter 0 key 1 3 P Enter 0 key 1 4 100 Enter 0 "
                   "key 1 5 1 Enter 0 key 5 1 10 Enter 0 key 7 3 P Enter 0 key 7 4 100 Enter 0 "
                   "key 7 5 1 Enter 0 recalc-stations 1 recalc-stations 4"));
  s.Run({"save-as", (s.data.path() / "later.SNM").string()});
  const std::string bytes = s.Convert();
  EXPECT_EQ(EndFlagStationsOf(bytes, u"工事終点"), (EndFlagTexts{u"No.0＋5.00", u"No.10＋5.00"}));
  const RunLabelReport labels = CheckRunLabels(s.session.State(), bytes);
  EXPECT_EQ(labels.stretchesChecked, 2);
  EXPECT_EQ(labels.SumText(), "");
}

// Spans that begin or end at a flag that shows its row's station only
// because no other flag of the line shows it (a valve between valves and a
// bend) are the differences of the stations their flags show. Z φ75 gate
// valve GV (length 285), GV again, then an RR 90° bend HV 90 (legs 215): the
// first valve starts the stretch at No.0, the second stands at its start,
// No.0＋0.285, the bend at 285 + 285 + 215 = No.0＋0.785, the end at 785 + 215
// = No.0＋1.00. The spans read 285 from No.0 to the second valve, 785 − 285 =
// 500 from it to the bend and 215 on to the end (they read 285 and 355 while
// the second valve stood at its end, 0.57). Under every flag mode.
TEST(DriverEndFlags, SpansAtAValveFlaggedForItsOwnStation) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("HATAZAIRYOU ") + mode);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 1 3 Z Enter 0 key 1 4 75 Enter 0 key 1 5 GV Enter 0 key 3 3 Z Enter 0 "
        "key 3 4 75 Enter 0 key 3 5 GV Enter 0 key 5 3 HV Enter 0 key 5 4 75 Enter 0 "
        "key 5 5 90 Enter 0 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "valves.SNM").string(), "set", "HATAZAIRYOU", mode});
    const std::string bytes = s.Convert();
    EXPECT_EQ(EndFlagStations(bytes, 510),
              (EndFlagTexts{u"No.0", u"No.0＋0.285", u"No.0＋0.785", u"No.0＋1.00"}));
    EXPECT_EQ(EndFlagLineOf(bytes, 510).spans, (EndFlagTexts{u"285", u"500", u"215"}));
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    EXPECT_TRUE(CheckFlagStations(s.session.State(), bytes).Holds());
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// A gate valve of another joint right after a hydrant: its flags stand at
// its start, the hydrant's second leg past the hydrant's point. DIP-T φ600
// S-bend, bends, a cut pipe and a tee T400 (legs 460) at No.0＋4.997, then
// the hydrant H (legs 300) at its centre, 4.997 + 0.460 + 0.300 =
// No.0＋5.757, and the K soft-seal valve VK (730) reversed at 5.757 + 0.300
// = No.0＋6.057, the end at 6.057 + 0.730 = No.0＋6.787. Both change-of-joint
// flags of the valve read No.0＋6.057 (they read the hydrant's station, and
// the valve's station stood on no flag); the spans from the hydrant read
// 300, 0 and 730 (they read 0, 0, 1,030). Under every flag mode. (The
// hydrant once stood at its start, 5.457, its first leg lost before the
// valve.)
TEST(DriverEndFlags, AValveAfterAHydrantFlagsItsStart) {
  for (const char* mode : {"0", "1", "2"}) {
    SCOPED_TRACE(std::string("HATAZAIRYOU ") + mode);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 1 3 T Enter 0 key 1 4 600 Enter 0 key 1 5 SB150 Enter 0 key 3 3 T Enter 0 "
        "key 3 4 600 Enter 0 key 3 5 U45 Enter 0 key 5 3 T Enter 0 key 5 4 600 Enter 0 "
        "key 5 5 90 Enter 0 key 7 3 T Enter 0 key 7 4 600 Enter 0 key 7 5 T400 Enter 0 "
        "key 9 3 T Enter 0 key 9 4 600 Enter 0 key 9 5 H Enter 0 key 11 3 Z Enter 0 "
        "key 11 4 600 Enter 0 key 11 5 VK Enter 0 recalc-stations 1 key 3 8 U45 Enter 0 "
        "key 5 8 D45 Enter 0 recalc-stations 1 ip-division 3 ip-division 2 key 5 1 0 Enter 0 "
        "key 5 2 3.667 Enter 0 recalc-stations 1 ip-division 2 key 1 8 O45 Enter 0 "
        "recalc-stations 1 ip-division 8 ip-division 7 recalc-stations 1 recalc-stations 8 "
        "ip-division 5 ip-division 3 ip-division 1 recalc-stations 1"));
    const RouteTable& t = s.session.State().route;
    ASSERT_EQ(t.ItemCode[6], u"H");
    ASSERT_EQ(t.ItemCode[7], u"VK");
    ASSERT_DOUBLE_EQ(t.PlusStation[7], 6.057);
    s.Run({"save-as", (s.data.path() / "hydrant.SNM").string(), "set", "HATAZAIRYOU", mode});
    const std::string bytes = s.Convert();
    const EndFlagTexts stations = EndFlagStations(bytes, 510);
    ASSERT_GE(stations.size(), 4u);
    EXPECT_EQ(EndFlagTexts(stations.end() - 4, stations.end()),
              (EndFlagTexts{u"No.0＋5.757", u"No.0＋6.057", u"No.0＋6.057", u"No.0＋6.787"}));
    const EndFlagTexts spans = EndFlagLineOf(bytes, 510).spans;
    ASSERT_GE(spans.size(), 3u);
    EXPECT_EQ(EndFlagTexts(spans.end() - 3, spans.end()), (EndFlagTexts{u"300", u"0", u"730"}));
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(flags.Holds()) << flags.Text();
  }
}

// A change of joint right after a first row with a bend code closes the
// spans there as after one without, under every flag mode:
// - from a typed No.3, a DIP-T φ1100 pipe (6,000), a K hydrant HSU (legs
//   435 and 435 at φ1100) and a K pipe (6,000): the change of joint at
//   No.3 + 6.000 = No.3＋6.00, the hydrant at 6.000 + 0.435 = No.3＋6.435,
//   the end at 6.435 + 0.435 + 6.000 = No.3＋12.87, the spans 6,000, 435
//   and 435 + 6,000 = 6,435. With the pipe's bend code UB the change had no
//   flag and the hydrant's flag read No.3＋6.00 (its station stood on no
//   flag; the spans read 6,000 and 6,870);
// - from a typed No.0, a DIP-T φ1350 pipe (6,000) and two K tees T900 (legs
//   900 and 900): the change at No.0＋6.00, the tees at 6.000 + 0.900 =
//   No.0＋6.90 and 6.900 + 0.900 + 0.900 = No.0＋8.70, the end at
//   No.0＋9.60, the spans 6,000, 900, 1,800 and 900. With the pipe's bend
//   code S the change had no flag, and one span of 6,900 ran to the tee.
TEST(DriverEndFlags, AChangeOfJointAfterABentFirstRowHasItsFlag) {
  const struct {
    const char* route;
    const char* bend;
    EndFlagTexts stations;
    EndFlagTexts spans;
  } cases[] = {
      {"new key 1 1 3 Enter 0 key 1 3 T Enter 0 key 1 4 1100 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 1100 Enter 0 key 3 5 HSU Enter 0 key 5 3 K Enter 0 "
       "key 5 4 1100 Enter 0 key 5 5 1 Enter 0",
       "UB",
       {u"No.3*", u"No.3＋6.00", u"No.3＋6.435", u"No.3＋12.87"},
       {u"6,000", u"435", u"6,435"}},
      {"new key 1 1 0 Enter 0 key 1 3 T Enter 0 key 1 4 1350 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 1350 Enter 0 key 3 5 T900 Enter 0 key 5 3 K Enter 0 "
       "key 5 4 1350 Enter 0 key 5 5 T900 Enter 0",
       "S",
       {u"No.0*", u"No.0＋6.00", u"No.0＋6.90", u"No.0＋8.70", u"No.0＋9.60"},
       {u"6,000", u"900", u"1,800", u"900"}},
  };
  for (const auto& k : cases) {
    for (const char* bend : {"", k.bend}) {
      for (const char* mode : {"0", "1", "2"}) {
        SCOPED_TRACE(std::string(k.route) + ", bend " + bend + ", HATAZAIRYOU " + mode);
        EndFlagSession s;
        s.Run(EndFlagWords(k.route));
        if (*bend != 0) s.Run({"key", "1", "8", bend, "Enter", "0"});
        s.Run({"recalc-stations", "1", "save-as", (s.data.path() / "bent.SNM").string(), "set",
               "HATAZAIRYOU", mode});
        const std::string bytes = s.Convert();
        EXPECT_EQ(EndFlagStations(bytes, 510), k.stations);
        EXPECT_EQ(EndFlagLineOf(bytes, 510).spans, k.spans);
        EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
        const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
        EXPECT_TRUE(flags.Holds()) << flags.Text();
      }
    }
  }
}

// A tee after a flange joint of another kind shows its own station on its
// flag, its point: Z φ800 gate valve 470 from No.0, the joint KJFU 1,560 typed
// at No.0＋1.704, two T300 tees (legs 460 + 460), the second typed at
// No.0＋4.644. The first tee stands at 1.704 + 1.560 + 0.460 = No.0＋3.724 (its
// flag showed its start, 3.724 − 0.460 = 3.264), the works end 460 past the
// second tee, at 4.644 + 0.460 = No.0＋5.104.
TEST(DriverEndFlags, ATeeAfterAJointOfAnotherKindShowsItsPoint) {
  EndFlagSession s;
  s.Run(EndFlagWords(
      "new key 1 3 Z Enter 0 key 1 4 800 Enter 0 key 1 5 V Enter 0 key 3 3 Z Enter 0 key 3 4 800 "
      "Enter 0 key 3 5 KJFU Enter 0 key 5 3 T Enter 0 key 5 4 800 Enter 0 key 5 5 T300 Enter 0 "
      "key 7 3 T Enter 0 key 7 4 800 Enter 0 key 7 5 T300 Enter 0 recalc-stations 1 key 7 1 0 "
      "Enter 0 key 7 2 4.644 Enter 0 key 3 1 0 Enter 0 key 3 2 1.704 Enter 0 recalc-stations 1"));
  s.Run({"save-as", (s.data.path() / "tees.SNM").string()});
  const std::string bytes = s.Convert();
  const EndFlagLine line = EndFlagLineOf(bytes, 510);
  EXPECT_EQ(line.flags,
            (EndFlagTexts{u"工事始点", u"No.0", u"φ800 仕切弁", u"No.0", u"管種変更",
                          u"No.0＋1.704*", u"φ800×φ300 分岐工", u"No.0＋3.724", u"φ800×φ300 分岐工",
                          u"No.0＋4.644*", u"工事終点", u"No.0＋5.104"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
}

// A hydrant tee after a gasket of another kind shows its own station on its
// flag, its point: Z φ400 gate valve 310 from No.0, the gasket Z RF (3) at
// No.0＋0.31, two SW 400A HS tees (legs 260 + 260). The first tee stands at
// 0.310 + 0.003 + 0.260 = No.0＋0.573 (its flag showed its start, 0.573 −
// 0.260 = 0.313) and the span from the gasket to it reads 3 + 260 = 263.
// - Untyped: the second tee at 0.573 + 0.260 + 0.260 = No.0＋1.093, the
//   works end 260 on, at No.0＋1.353; spans 310, 263, 520, 260 (after the
//   valve's 0 at No.0).
// - The second tee typed at No.0＋2.327: the span between the tees reads
//   2.327 − 0.573 = 1,754, the works end at 2.587.
TEST(DriverEndFlags, AHydrantTeeAfterAGasketOfAnotherKindShowsItsPoint) {
  const struct {
    const char* typed;
    std::u16string second, end, between;
  } cases[] = {
      {"", u"No.0＋1.093", u"No.0＋1.353", u"520"},
      {"key 7 1 0 Enter 0 key 7 2 2.327 Enter 0 recalc-stations 1 ", u"No.0＋2.327*",
       u"No.0＋2.587", u"1,754"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 1 3 Z Enter 0 key 1 4 400 Enter 0 key 1 5 V Enter 0 key 3 3 Z Enter 0 "
        "key 3 4 400 Enter 0 key 3 5 RF Enter 0 key 5 3 SW Enter 0 key 5 4 400 Enter 0 "
        "key 5 5 HS Enter 0 key 7 3 SW Enter 0 key 7 4 400 Enter 0 key 7 5 HS Enter 0 "
        "recalc-stations 1 " +
        std::string(k.typed)));
    s.Run({"save-as", (s.data.path() / "hydrants.SNM").string(), "set", "HATAZAIRYOU", "1"});
    const std::string bytes = s.Convert();
    const EndFlagLine line = EndFlagLineOf(bytes, 510);
    for (const std::u16string& station : {std::u16string(u"No.0＋0.573"), k.second, k.end})
      EXPECT_EQ(std::count(line.flags.begin(), line.flags.end(), station), 1) << ToUtf8(station);
    EXPECT_EQ(line.spans, (EndFlagTexts{u"0", u"310", u"263", k.between, u"260"}));
    const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(flags.Holds()) << flags.Text();
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// A 45° bend after a joint piece of another kind shows its own station on
// its flag, its point: SW φ500 pipe 6,000 from No.0, the gasket Z RF (3),
// an SP 45° bend (legs 360 and 360), a short pipe of 1,745 and a second
// 45° bend. The gasket stands at No.0＋6.00, the first bend at 6.000 +
// 0.003 + 0.360 = No.0＋6.363 (its flag showed its start, 6.363 − 0.360 =
// 6.003) and the span from the gasket to it reads 3 + 360 = 363.
// - Level: the second bend at 6.363 + 0.360 + 1.745 + 0.360 = No.0＋8.828,
//   the span 2,465.
// - The slope 「U45」 to 「D45」 between them: 2,465 × cos 45° = 1,743.0,
//   the second bend at No.0＋8.106, the span 1,743 beside its 2,465.
TEST(DriverEndFlags, ABendAfterAJointPieceOfAnotherKindShowsItsPoint) {
  const struct {
    const char* codes;
    std::u16string second;
    EndFlagTexts spans;
  } cases[] = {
      {"", u"No.0＋8.828", {u"6,000", u"363", u"2,465", u"360"}},
      {"key 5 8 U45 Enter 0 key 9 8 D45 Enter 0 ",
       u"No.0＋8.106",
       {u"6,000", u"363", u"1,743", u"360"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.codes);
    EndFlagSession s;
    s.Run(EndFlagWords(
        "new key 1 3 SW Enter 0 key 1 4 500 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
        "key 3 4 500 Enter 0 key 3 5 RF Enter 0 key 5 3 SP Enter 0 key 5 4 500 Enter 0 "
        "key 5 5 45 Enter 0 key 7 3 SP Enter 0 key 7 4 500 Enter 0 key 7 5 4 Enter 0 "
        "key 7 6 1745 Enter 0 key 9 3 SP Enter 0 key 9 4 500 Enter 0 key 9 5 45 Enter 0 " +
        std::string(k.codes) + "key 1 1 0 Enter 0 key 1 2 0 Enter 0 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "bends.SNM").string()});
    const std::string bytes = s.Convert();
    const EndFlagLine line = EndFlagLineOf(bytes, 510);
    for (const std::u16string& station :
         {std::u16string(u"No.0＋6.00"), std::u16string(u"No.0＋6.363"), k.second})
      EXPECT_EQ(std::count(line.flags.begin(), line.flags.end(), station), 1) << ToUtf8(station);
    EXPECT_EQ(line.spans, k.spans);
    const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(flags.Holds()) << flags.Text();
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// A row after an S-bend leg item behind a reducer shows its own station,
// the leg item's second leg past the leg item's. GX φ300 reducer K250 (310)
// starts the stretch at No.0; GX φ250 W300 (legs 545 and 545) stands at
// 310 + 545 = No.0＋0.855:
// - ending the stretch, the end at 855 + 545 = No.0＋1.40;
// - before an air valve A (legs 210 and 210), the valve at 855 + 545 + 210
//   = No.0＋1.61, the end at 1,610 + 210 = No.0＋1.82.
// The row after the leg item showed the leg item's No.0＋0.855 (its own
// station stood on no flag).
TEST(DriverEndFlags, ARowAfterAnSBendLegItemBehindAReducerShowsItsOwnStation) {
  const struct {
    const char* after;
    EndFlagTexts stations;
  } cases[] = {
      {"", {u"No.0", u"No.0＋0.855", u"No.0＋1.40"}},
      {"key 5 3 GX Enter 0 key 5 4 250 Enter 0 key 5 5 A Enter 0 ",
       {u"No.0", u"No.0＋0.855", u"No.0＋1.61", u"No.0＋1.82"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    EndFlagSession s;
    s.Run(
        EndFlagWords(std::string("new key 1 3 GX Enter 0 key 1 4 300 Enter 0 key 1 5 K250 Enter 0 "
                                 "key 3 3 GX Enter 0 key 3 4 250 Enter 0 key 3 5 W300 Enter 0 ") +
                     c.after + "recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "legs.SNM").string()});
    const std::string bytes = s.Convert();
    EXPECT_EQ(EndFlagStations(bytes, 510), c.stations);
    const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(flags.Holds()) << flags.Text();
  }
}

}  // namespace
}  // namespace sayanami::testing
