// The station dimensions of the drawing: every span dimension that shows a
// station length equals the difference of the stations written at the
// flags at its two ends. The check (support/station_dimensions.h) reads the
// written file back; the conversions here are the driver's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "codes/kind_names.h"
#include "platform/cp932.h"
#include "platform/runtime_text.h"
#include "reports/spreadsheet_export.h"
#include "reports/workbook_fixture.h"
#include "reports/workbook_forms.h"
#include "support/jwc_records.h"
#include "support/station_dimensions.h"
#include "support/temp_folder.h"
#include "tools/driver/driver_session.h"

namespace sayanami::testing {
namespace {

namespace fs = std::filesystem;

// ---- the check on small drawings

// The settings of the small drawings: pipe line of the first drawn line at
// y 510, the first tier of spans 30 below it, the value 0.5 above that
// line and the value in parentheses 4 below it; stations every 20 m.
void SketchSettings(Settings& s) {
  s.LEN = 20;
  s.SUNPOU[1] = 0.5;
  s.SUNPOU[3] = 10;
  s.SUNPOU[4] = 10;
  s.SUNPOU[5] = 10;
  s.MOZITATE[1] = 3.5;
  s.SAYANAMISUNPOU[5] = 10;
  s.KANTYOUKINYU = 0;
  s.SAKUZU = 1;
  s.SAKUZUHOUKOU = 0;
  s.HATAZAIRYOU = 0;
  s.HYOUZI = 1;
  s.SUNNPOUTI = 0;
  s.SUNNPOUHYOUZI = 0;
  s.JWWVER = 0;
  s.OriginX = 0;
  s.OriginY = 0;
}

// A drawing written as the conversion writes one: spans of the first tier
// and flags, on drawn lines 1, 2 ... (pipe lines at 510, 400 ...).
struct Sketch {
  std::u16string text = u"lg0\r\n";

  static double Pipe(int32_t line) { return 510 - 110 * (line - 1); }
  void Write(const std::u16string& line) { text += line + u"\r\n"; }
  static std::u16string N(double v) { return FromUtf8(std::to_string(v)); }

  void Span(int32_t line, double from, double to, const std::u16string& value,
            const std::u16string& second = u"") {
    const double y = Pipe(line) - 30;
    Write(u"ly7");
    Write(N(from) + u"  " + N(y) + u"  " + N(to) + u"  " + N(y));
    Write(u"ly7");
    Write(u"cc1");
    const std::u16string mid = N((from + to) / 2);
    if (!value.empty()) Write(u"cs  " + mid + u"  " + N(y + 0.5) + u"  10  0  \"" + value);
    if (!second.empty()) Write(u"cs  " + mid + u"  " + N(y - 4) + u"  10  0  \"" + second);
  }
  // Flags are drawn from the right-hand end of the line to the left.
  void Flag(int32_t line, double x, const std::u16string& label, const std::u16string& station) {
    const double foot = Pipe(line) + 10;
    Write(u"ly6");
    Write(u"ch  " + N(x + 1) + u"  " + N(foot + 11) + u"  10  2.68  \"" + label);
    if (!station.empty())
      Write(u"ch  " + N(x + 2) + u"  " + N(foot + 6) + u"  10  2.68  \"" + station);
    Write(u"lyf");
    Write(N(x) + u"  " + N(foot) + u"  " + N(x) + u"  " + N(foot + 10));
    Write(N(x) + u"  " + N(foot + 10) + u"  " + N(x + 20) + u"  " + N(foot + 15));
  }
  std::string Bytes() const { return EncodeCp932(text); }
};

struct CheckOnSketches : ::testing::Test {
  driver::DriverSession session;
  void SetUp() override { SketchSettings(session.State().settings); }
  StationDimensionReport Check(const Sketch& sketch) {
    return CheckStationDimensions(session.State(), sketch.Bytes());
  }
  // A run label written on line `line` at x.
  static void Label(Sketch& s, int32_t line, double x, const std::u16string& text) {
    s.Write(u"ly7");
    s.Write(u"cs  " + Sketch::N(x) + u"  " + Sketch::N(Sketch::Pipe(line) - 39.5) + u"  10  0  \"" +
            text);
  }
};

TEST(StationDimensionCheck, ReadsAFlagsStationText) {
  const std::map<std::u16string, double> stations = {
      {u"No.5＋19.86", 119.86},    {u"No.0*", 0},           {u"測点No.7 -0.50", 139.5},
      {u"No.6＋13.655*", 133.655}, {u"No.12＋5.40", 245.4}, {u"No.-1 -0.25", -20.25},
  };
  for (const auto& [text, metres] : stations) {
    double read = -1;
    EXPECT_TRUE(ReadStationText(text, 20, read)) << ToUtf8(text);
    EXPECT_DOUBLE_EQ(read, metres) << ToUtf8(text);
  }
  for (const std::u16string text : {u"φ150 仕切弁", u"No.", u"No.5＋", u"No.5 0.50", u"No.5x"}) {
    double read = 0;
    EXPECT_FALSE(ReadStationText(text, 20, read)) << ToUtf8(text);
  }
}

// Spans along one line and one that a wrap broke: each span with a flag
// that shows a station at both ends is compared; the span from a flag
// without a station and the piece before the wrap are not.
TEST_F(CheckOnSketches, ComparesEachSpanWithTheFlagsAtItsEnds) {
  Sketch s;
  s.Span(1, 80, 120, u"25,000");
  s.Span(1, 120, 160, u"3,000");
  s.Span(1, 160, 200, u"20,000");
  s.Span(1, 200, 260, u"9,000");
  s.Span(1, 260, 600, u"4,500");
  s.Flag(1, 260, u"曲点", u"No.2＋19.50");
  s.Flag(1, 200, u"曲点", u"No.2＋10.00");
  s.Flag(1, 160, u"仕切弁", u"");
  s.Flag(1, 120, u"曲点", u"No.1＋5.00");
  s.Flag(1, 80, u"工事始点", u"No.0*");
  s.Span(2, 80, 130, u"4,500");
  s.Flag(2, 130, u"口径変更", u"No.3＋4.00");
  const StationDimensionReport r = Check(s);
  // 25 m from No.0 to No.1＋5; 9.5 m (not 9,000) to No.2＋19.50; 4.5 m
  // from there past the wrap to No.3＋4.
  EXPECT_EQ(r.checked, 3);
  EXPECT_EQ(r.Text(),
            "line 1, span ending at x 260: 9,000 between No.2＋10.00 and No.2＋19.50, whose "
            "stations differ by 9500 mm\n");
}

// A flag a bend symbol past the span's end (an S-bend's) is the span's, and
// the next span begins at it.
TEST_F(CheckOnSketches, AFlagShiftedPastTheSpansEndIsItsFlag) {
  Sketch s;
  s.Span(1, 80, 120, u"5,000");
  s.Span(1, 120, 200, u"12,000");
  s.Span(1, 200, 205, u"300");
  s.Flag(1, 205, u"曲点", u"No.1＋1.00");
  s.Flag(1, 200, u"曲点", u"No.1＋0.70");
  s.Flag(1, 130, u"乙字管", u"No.0＋5.00");
  s.Flag(1, 80, u"工事始点", u"No.0");
  const StationDimensionReport r = Check(s);
  EXPECT_EQ(r.checked, 3);
  EXPECT_EQ(r.Text(),
            "line 1, span ending at x 200: 12,000 between No.0＋5.00 and No.1＋0.70, whose "
            "stations differ by 15700 mm\n");
}

// Which text shows the station length: the main value with HYOUZI 1, the
// value in parentheses with HYOUZI 2 and in drawing style 3; none with
// plan or pipe-centre lengths (SUNNPOUTI 1 or 2).
TEST_F(CheckOnSketches, ReadsTheTextThatShowsTheStationLength) {
  Sketch s;
  s.Span(1, 80, 120, u"24,990", u"(25,000)");
  s.Flag(1, 120, u"曲点", u"No.1＋5.00");
  s.Flag(1, 80, u"工事始点", u"No.0");
  Settings& set = session.State().settings;
  const struct {
    int16_t hyouzi;
    int32_t sakuzu;
    int32_t sunnpouti;
    int32_t checked;
    int32_t faults;
  } cases[] = {{1, 1, 0, 1, 1}, {2, 1, 0, 1, 0}, {1, 3, 0, 1, 0}, {1, 1, 1, 0, 0}, {2, 1, 2, 0, 0}};
  for (const auto& c : cases) {
    set.HYOUZI = c.hyouzi;
    set.SAKUZU = c.sakuzu;
    set.SUNNPOUTI = c.sunnpouti;
    const StationDimensionReport r = Check(s);
    EXPECT_EQ(r.checked, c.checked) << c.hyouzi << ' ' << c.sakuzu << ' ' << c.sunnpouti;
    EXPECT_EQ(static_cast<int32_t>(r.faults.size()), c.faults)
        << c.hyouzi << ' ' << c.sakuzu << ' ' << c.sunnpouti;
  }
}

// A run label against the spans drawn since the label before it: its two
// sides differ by the station lengths less the pipe-centre lengths they show
// (HYOUZI 1: the main value less the value in parentheses); a run drawn
// over two lines writes its label on both pieces, and is one label.
TEST_F(CheckOnSketches, ComparesEachRunLabelWithItsSpans) {
  Sketch s;
  s.Span(1, 80, 120, u"15,400", u"(15,395)");
  s.Span(1, 120, 200, u"13,810", u"(12,810)");
  s.Span(1, 200, 600, u"5,000");
  Label(s, 1, 300, u"DIP-NS-3 φ150 L=120.860ｍ(L'=119.855ｍ)");
  s.Span(2, 80, 100, u"2,000");
  Label(s, 2, 90, u"DIP-NS-3 φ150 L=120.860ｍ(L'=119.855ｍ)");
  s.Span(2, 100, 140, u"10,000", u"(10,020)");
  s.Span(2, 140, 150, u"20", u"( )");
  Label(s, 2, 125, u"DIP-NS-3 φ100 L=10.000ｍ(L'=10.000ｍ)");
  s.Span(2, 150, 200, u"3,000", u"(2,990)");
  Label(s, 2, 175, u"DIP-NS-3 φ75 L=3.000ｍ");
  const RunLabelReport r = CheckRunLabels(session.State(), s.Bytes());
  ASSERT_EQ(r.labels.size(), 3u);
  EXPECT_EQ(r.labels[0].station, 120860);
  EXPECT_EQ(r.labels[0].centre, 119855);
  EXPECT_EQ(r.checked, 3);
  // 1,005 mm from the first two spans; the φ100 run shows −20 and then 20
  // beside a 0 written "( )", 0 in all, as it says; the φ75 run shows 10 and
  // has one length.
  EXPECT_EQ(r.Text(), "DIP-NS-3 φ75 L=3.000ｍ: its sides differ by 0 mm, its spans show 10 mm\n");
  // With reducers counted on their smaller side a label of one length may
  // have dropped what it carried.
  session.State().settings.KATAOTIKAN = 1;
  EXPECT_EQ(CheckRunLabels(session.State(), s.Bytes()).checked, 2);
  // Two runs of one length on one line, spans without a value in
  // parentheses between them: two labels (they were read as one).
  Sketch two;
  two.Span(1, 80, 120, u"5,000");
  Label(two, 1, 100, u"DIP-NE φ150 L=5.000ｍ");
  two.Span(1, 120, 160, u"5,000");
  Label(two, 1, 140, u"既設管 φ150 L=5.000ｍ");
  EXPECT_EQ(CheckRunLabels(session.State(), two.Bytes()).labels.size(), 2u);
  // A span drawn back over the one before it (a hydrant bend after an
  // S-bend): 720 less 350 is 370, shown once, though the "0" span after it
  // has the same middle (it was read as 720 (350) again, 740).
  Sketch back;
  back.Span(1, 80, 90, u"0");
  back.Span(1, 90, 85, u"720", u"(350)");
  back.Span(1, 85, 90, u"0");
  back.Span(1, 90, 115, u"6,000");
  Label(back, 1, 102.5, u"L=6.370ｍ(L'=6.000ｍ)");
  const RunLabelReport b = CheckRunLabels(session.State(), back.Bytes());
  EXPECT_EQ(b.checked, 1);
  EXPECT_EQ(b.Text(), "");
}

TEST_F(CheckOnSketches, AddsUpEachStretchsLabelsToItsPlanLength) {
  Sketch s;
  // Stretch 1, No.0＋5.000 to No.1＋3.500: 23,500 − 5,000 = 18,500 mm; its
  // labels 10,000 (written on both lines it wraps over, counted once) and
  // 8,500 add up to it.
  s.Span(1, 80, 600, u"10,000");
  Label(s, 1, 300, u"DIP-NS-3 φ150 L=10.000ｍ");
  s.Span(2, 80, 100, u"0");
  Label(s, 2, 90, u"DIP-NS-3 φ150 L=10.000ｍ");
  s.Span(2, 100, 200, u"8,500");
  Label(s, 2, 150, u"DIP-NS-3 φ100 L=8.500ｍ");
  s.Flag(2, 200, u"工事終点", u"No.1＋3.500");
  s.Flag(1, 80, u"工事始点", u"No.0＋5.000");
  // Stretch 2, No.2 to No.3＋0.100: 60,100 − 40,000 = 20,100 mm; its one
  // label shows 20,000, 100 mm short (more than its 1 mm and the flags' 2).
  s.Span(2, 300, 400, u"20,100");
  Label(s, 2, 350, u"DIP-NS-3 φ75 L=20.000ｍ");
  s.Flag(2, 400, u"工事終点", u"No.3＋0.100");
  s.Flag(2, 300, u"工事始点", u"No.2");
  // Stretch 3 has no label (none written under its settings): not added up.
  s.Flag(3, 300, u"工事終点", u"No.4");
  s.Flag(3, 200, u"工事始点", u"No.3");
  const RunLabelReport r = CheckRunLabels(session.State(), s.Bytes());
  EXPECT_EQ(r.labels.size(), 3u);
  EXPECT_EQ(r.stretchesChecked, 2);
  EXPECT_EQ(r.SumText(), "stretch 2: its labels add up to 20000 mm, its plan length is 20100 mm\n");
  // A stretch whose end flag shows no station is not added up.
  Sketch blank;
  blank.Span(1, 80, 200, u"20,000");
  Label(blank, 1, 150, u"DIP-NS-3 φ75 L=20.000ｍ");
  blank.Flag(1, 200, u"工事終点", u"");
  blank.Flag(1, 80, u"工事始点", u"No.0");
  EXPECT_EQ(CheckRunLabels(session.State(), blank.Bytes()).stretchesChecked, 0);
}

// An existing pipe at a stretch's end is no part of the works its flags
// bound. Existing pipes 既設管 φ150 on route rows 1 and 3: the first pipe's
// run L=2.000ｍ (material and length in one text) before 工事始点 at
// No.0＋2.000, the works' L=10.000ｍ, then the other pipe's L=3.000ｍ (its
// material written after it). 工事終点 before that pipe, at No.0＋12.000:
// 12,000 − 2,000 = 10,000, the works' label alone; 工事終点 past it, at
// No.0＋15.000: 15,000 − 2,000 = 13,000 = 10,000 + 3,000. (All three were
// added up: 15,000.)
TEST_F(CheckOnSketches, LeavesOutTheExistingPipesOutsideTheWorksFlags) {
  RouteTable& t = session.State().route;
  for (const int32_t r : {1, 3}) {
    t.PipeKind[r] = std::u16string(kKindX);
    t.ItemName[r] = u"既設管 φ150";
  }
  const struct {
    const char16_t* end;
    double x;
  } cases[] = {{u"No.0＋12.000", 200}, {u"No.0＋15.000", 230}};
  for (const auto& k : cases) {
    SCOPED_TRACE(ToUtf8(k.end));
    Sketch s;
    s.Span(1, 80, 100, u"2,000");
    Label(s, 1, 90, u"既設管 φ150 L=2.000ｍ");
    s.Span(1, 100, 200, u"10,000");
    Label(s, 1, 150, u"DIP-NS-3 φ150 L=10.000ｍ");
    s.Span(1, 200, 230, u"3,000");
    Label(s, 1, 215, u"L=3.000ｍ");
    s.Write(u"cs  215  " + Sketch::N(Sketch::Pipe(1) - 35) + u"  10  0  \"既設管 φ150");
    s.Flag(1, k.x, u"工事終点", k.end);
    s.Flag(1, 100, u"工事始点", u"No.0＋2.000");
    const RunLabelReport r = CheckRunLabels(session.State(), s.Bytes());
    EXPECT_EQ(r.labels.size(), 3u);
    EXPECT_EQ(r.stretchesChecked, 1);
    EXPECT_EQ(r.SumText(), "");
  }
}

// ---- the drawing

fs::path Sample(const char* name) {
  return fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(name);
}

// A session with the bundled data loaded, converting into a fresh folder.
struct ConvertingSession {
  DataSetCopy data{SAYANAMI_DATA_DIR};
  // load-data makes the data folder the current directory.
  CurrentDirectoryScope here{fs::current_path()};
  driver::DriverSession session;

  ConvertingSession() { Run({"load-data", data.path().string()}); }

  void Run(const std::vector<std::string>& steps) {
    std::ostringstream err;
    ASSERT_EQ(session.Run(steps, err), 0) << err.str();
  }

  std::string Convert() {
    Run({"convert", data.out().string()});
    return ReadBytes(data.out() / "ZTEMP.TXT");
  }

  // Saves the route as a file first, as a user converts a saved drawing.
  std::string SaveAndConvert() {
    Run({"save-as", (data.path() / "route.SNM").string()});
    return Convert();
  }

  StationDimensionReport Check() { return CheckStationDimensions(session.State(), Convert()); }
};

// The value texts of the first tier of spans on a drawn line whose pipe
// line is at `pipe` (30 below it), from left to right, and its flags'
// station texts.
struct LineTexts {
  std::vector<std::u16string> spans;
  std::vector<std::u16string> stations;
  std::vector<std::u16string> seconds;
};

LineTexts TextsOfLine(const std::string& bytes, double pipe) {
  std::vector<std::pair<double, std::u16string>> spans, seconds, stations;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text)) {
    const double x = r.numbers[0];
    const double y = r.numbers[1];
    if (r.keyword == u"cs" && y == pipe - 29.5 && x < 600) spans.emplace_back(x, r.text);
    if (r.keyword == u"cs" && y == pipe - 34) seconds.emplace_back(x, r.text);
    if (r.keyword == u"ch" && y > pipe && y < pipe + 30 && r.text.find(u"No.") == 0)
      stations.emplace_back(x, r.text);
  }
  LineTexts t;
  for (auto* list : {&spans, &seconds, &stations}) std::sort(list->begin(), list->end());
  for (const auto& [x, text] : spans) t.spans.push_back(text);
  for (const auto& [x, text] : seconds) t.seconds.push_back(text);
  for (const auto& [x, text] : stations) t.stations.push_back(text);
  return t;
}

using Texts = std::vector<std::u16string>;

// The driver steps of a session written as one line, split at its blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Case 7 of the station rows: the NS sample's gate valve (row 29) has no
// station of its own; its flag reads the station its centre lengths give,
// No.5＋1.235 + 12.810 m. The spans from the bend to the valve and on to
// the reducer's flag (row 33, No.5＋19.86) read 114.045 − 101.235 and
// 119.860 − 114.045 m, not the valve's and the liner's 測点間長 (0 and
// 18,625, both measured from the bend). With the flags naming materials
// (HATAZAIRYOU 1) the valve's flag shows no station, as a row without one
// gets none there, but it stands at the same point: the spans read the
// same (they read 0 and 18,625).
TEST(DriverStationDimensions, AValveWithoutAStationBetweenTwoStationRows) {
  const struct {
    std::vector<std::string> settings;
    Texts stations;  // none checked where the flags name materials
  } cases[] = {
      {{}, {u"No.5＋1.235", u"No.5＋14.045", u"No.5＋19.86", u"No.6＋13.655"}},
      {{"set", "HATAZAIRYOU", "1"}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.settings.empty() ? "flags of their own words" : "flags naming materials");
    ConvertingSession s;
    s.Run({"open", Sample("NS形配水本管.SNM").string()});
    if (!k.settings.empty()) s.Run(k.settings);
    const std::string bytes = s.Convert();
    const LineTexts line2 = TextsOfLine(bytes, 400);
    if (!k.stations.empty()) {
      ASSERT_GE(line2.stations.size(), 4u);
      EXPECT_EQ(Texts(line2.stations.begin(), line2.stations.begin() + 4), k.stations);
    }
    // 101.235 − 90.720 (from the air valve before the wrap), 12.810, 5.815,
    // 133.655 − 119.860.
    ASSERT_GE(line2.spans.size(), 4u);
    EXPECT_EQ(Texts(line2.spans.begin(), line2.spans.begin() + 4),
              (Texts{u"10,515", u"12,810", u"5,815", u"13,795"}));
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// A flexible joint typed 0.04 mm long (a whole 0 of pipe-centre length)
// before the end No.9＋0.373: the division puts a cut pipe of 373 between
// them, at the joint's station No.9 with the joint's 0.04 as its station
// distance, drawn at the joint's place. Its flag shows no station there;
// the span ends at the end's flag at the same point and reads
// 450.373 − 450.000 m = 373 mm (LEN 50 m), not the joint's 0.04.
TEST(DriverStationDimensions, ASpanEndingWhereAFlagShowsNoneReadsTheFlagThere) {
  ConvertingSession s;
  s.Run(
      Words("new key 3 1 9 Enter 0 key 3 3 Z Enter 0 key 3 4 450 Enter 0 key 3 5 FAU Enter 0 "
            "ip-division 1 delete-row 1 key 3 2 50.373 Enter 0 key 2 5 KJFS Enter 0 "
            "key 2 6 0.04 Enter 0 recalc-stations 1 ip-division 1 set SAKUZUHOUKOU 1"));
  const std::string bytes = s.SaveAndConvert();
  const LineTexts line = TextsOfLine(bytes, 510);
  // The line runs to the left: from left to right the end, then the start.
  EXPECT_EQ(line.stations, (Texts{u"No.9＋0.373", u"No.9*"}));
  EXPECT_EQ(line.spans, (Texts{u"373"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
}

// The bend of row 25 typed 1 m further than its lengths give (No.5＋2.235):
// the span before it, which a wrap breaks, reads the station difference
// 102.235 − 90.720 on both pieces, not the pipe length 10,515.
TEST(DriverStationDimensions, AStationTypedFurtherShowsInTheSpanBeforeIt) {
  ConvertingSession s;
  s.Run({"open", Sample("NS形配水本管.SNM").string(), "key", "49", "1", "5", "Enter", "0", "key",
         "49", "2", "2.235", "Enter", "0", "recalc-stations", "1"});
  const std::string bytes = s.Convert();
  EXPECT_EQ(TextsOfLine(bytes, 510).spans.back(), u"11,515");
  const LineTexts line2 = TextsOfLine(bytes, 400);
  EXPECT_EQ(line2.stations.front(), u"No.5＋2.235*");
  EXPECT_EQ(line2.spans.front(), u"11,515");
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
}

// The PVC sample's tee (row 12, No.2＋17.815) typed with the branch's
// diameter 50: the tee's row is marked twice, first at its near face with
// 口径変更 and then at its centre. The first flag stands the tee's leg
// (170) before the centre: No.2＋17.645 (it read No.2, the plus of the
// pipe before it, which has no station). The spans read 57.645 − 47.530
// from the bend and 170 across the leg; the span's own flag moved only
// when the tee's second mark was queued.
TEST(DriverStationDimensions, ARowMarkedTwiceAtAChangeOfDiameter) {
  ConvertingSession s;
  s.Run({"open", Sample("塩ビ配水管.SNM").string(), "key", "23", "4", "50", "Enter", "0"});
  const std::string bytes = s.Convert();
  const LineTexts line1 = TextsOfLine(bytes, 510);
  EXPECT_EQ(Texts(line1.stations.begin() + 3, line1.stations.begin() + 6),
            (Texts{u"No.2＋7.53", u"No.2＋17.645", u"No.2＋17.815"}));
  EXPECT_EQ(Texts(line1.spans.begin() + 3, line1.spans.begin() + 6),
            (Texts{u"10,115", u"170", u"15,790"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
}

// A reducer without a first leg draws its body after its flag's point. The
// same size on both sides (the walk gives it a station distance of its
// own): its station stands at its start, and the span drawn since the flag
// before closes there instead of running on across it. NS φ800: pipe 6,000,
// reducer SU500 510, 90° bend 1,120 + 1,120, stations reckoned with the
// reducer on its larger side, drawn with it on its smaller: No.0, the
// reducer No.0＋6.00, the bend 6.000 + 0.510 + 1.120 = No.0＋7.63, the end
// No.0＋8.75; spans 6,000 and 1,630 (it showed 7,630 from No.0 across the
// reducer's flag). NS φ500 S-bend SB150 (legs 425, welded, DFW), reducer
// SU350 390, cross +100 (legs 285): the S-bend's point No.0＋0.425, the
// reducer No.0＋0.85, the cross 0.850 + 0.390 + 0.285 = No.0＋1.525, the end
// No.0＋1.81; spans 425, 425 to the reducer and 675 on to the cross (it
// showed 1,100 across the reducer's flag). Of another size after it (T φ250
// K100 after an S-bend SB150, legs 365 and 360; φ100 11° bend of F, legs
// 115, typed No.0＋2.439) the walk counts the reducer with the size before
// it and gives it no station distance: its station 0.365 + 0.360 + 0.365 =
// No.0＋1.09 stands at its far end, beside the bend's start No.0＋2.324,
// and the span from the S-bend's point reads 2.324 − 0.365 = 1,959 (its
// flag stood at its start, inside that span).
TEST(DriverStationDimensions, AReducerDrawnAfterItsFlagsPointClosesNoSpanAcrossIt) {
  const struct {
    const char* name;
    const char* keys;
    Texts stations;
    Texts spans;
  } cases[] = {
      {"same size, drawn on the smaller side",
       "new key 1 3 NS Enter 0 key 1 4 800 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 NS Enter 0 key 3 4 800 Enter 0 key 3 5 SU500 Enter 0 "
       "key 5 3 NS Enter 0 key 5 4 800 Enter 0 key 5 5 90 Enter 0 "
       "recalc-stations 1 set KATAOTIKAN 1",
       {u"No.0", u"No.0＋6.00", u"No.0＋7.63", u"No.0＋8.75"},
       {u"6,000", u"1,630", u"1,120", u"1,120"}},
      {"same size after a welded S-bend",
       "new key 1 3 NS Enter 0 key 1 4 500 Enter 0 key 1 5 SB150 Enter 0 "
       "key 3 3 NS Enter 0 key 3 4 500 Enter 0 key 3 5 SU350 Enter 0 "
       "key 5 3 NS Enter 0 key 5 4 500 Enter 0 key 5 5 +100 Enter 0 key 1 8 DFW Enter 0 "
       "recalc-stations 1",
       {u"No.0", u"No.0＋0.425", u"No.0＋0.85", u"No.0＋1.525", u"No.0＋1.81"},
       {u"425", u"425", u"675", u"285", u"285"}},
      {"smaller after it, next station typed further",
       "new key 1 3 T Enter 0 key 1 4 250 Enter 0 key 1 5 SB150 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 250 Enter 0 key 3 5 K100 Enter 0 "
       "key 5 3 F Enter 0 key 5 4 100 Enter 0 key 5 5 11 Enter 0 "
       "key 1 8 DFW Enter 0 key 5 8 D11 Enter 0 recalc-stations 1 "
       "key 5 1 0 Enter 0 key 5 2 2.439 Enter 0 recalc-stations 1",
       {u"No.0", u"No.0＋0.365", u"No.0＋1.09", u"No.0＋2.324", u"No.0＋2.439*", u"No.0＋2.554"},
       {u"365", u"1,959", u"115", u"115"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    s.Run(Words(k.keys));
    const std::string bytes = s.SaveAndConvert();
    // The flags stand one above the other: their stations from left to
    // right, whatever their height.
    std::vector<std::pair<double, std::u16string>> flags;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
      if (r.keyword == u"ch" && r.numbers[1] > 510 && r.text.find(u"No.") == 0)
        flags.emplace_back(r.numbers[0], r.text);
    std::sort(flags.begin(), flags.end());
    Texts stations;
    for (const auto& [x, text] : flags) stations.push_back(text);
    EXPECT_EQ(stations, k.stations);
    EXPECT_EQ(TextsOfLine(bytes, 510).spans, k.spans);
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// With HYOUZI 2 the station length is the value in parentheses: the bend of
// row 12 typed 1 m further (No.2＋7.915) keeps its typed 測点間長 of
// 15,400, but the span from the hydrant (No.1＋11.515) shows the pipe-centre
// length 15,395 and in parentheses 47.915 − 31.515.
TEST(DriverStationDimensions, TheStationLengthInParenthesesFollowsTheFlags) {
  ConvertingSession s;
  s.Run({"open", Sample("NS形配水本管.SNM").string(), "key", "23", "2", "7.915", "Enter", "0",
         "recalc-stations", "1", "set", "HYOUZI", "2"});
  const std::string bytes = s.Convert();
  const LineTexts line1 = TextsOfLine(bytes, 510);
  EXPECT_EQ(line1.stations[4], u"No.2＋7.915*");
  EXPECT_EQ(line1.spans[3], u"15,395");
  EXPECT_EQ(line1.seconds, Texts{u"(16,400)"});
  const StationDimensionReport r = CheckStationDimensions(s.session.State(), bytes);
  EXPECT_EQ(r.checked, 1);
  EXPECT_EQ(r.Text(), "");
}

// Drawn from right to left, the NS sample with a reducer in place of the
// bend of row 25 (a station row without a dimension value of its own): the
// span that the wrap breaks runs from the air valve's flag before the wrap
// to the gate valve's after it; its pieces took the run's label, not its
// value, and it still shows the difference of the two stations.
TEST(DriverStationDimensions, ASpanBrokenAtAWrapBeginsAtTheLastFlagBeforeIt) {
  ConvertingSession s;
  s.Run({"open", Sample("NS形配水本管.SNM").string(), "key", "50", "5", "su75", "Enter", "0",
         "recalc-stations", "1", "set", "SAKUZUHOUKOU", "1"});
  const StationDimensionReport r = s.Check();
  EXPECT_GT(r.checked, 5);
  EXPECT_EQ(r.Text(), "");
}

// A span across several wraps: the NS sample's row 11 made 200 pipes of
// φ100, drawn over lines with no flagged mark of their own. In drawing
// style 3 the value in parentheses is the station length; every piece of
// the span shows the difference of the stations at the flags before the
// first wrap and after the last.
TEST(DriverStationDimensions, ASpanAcrossSeveralWrapsBeginsBeforeTheFirst) {
  ConvertingSession s;
  s.Run({"open", Sample("NS形配水本管.SNM").string(), "key", "21", "4", "100", "Enter", "0", "key",
         "21", "6", "200", "Enter", "0", "recalc-stations", "1", "set", "SAKUZU", "3"});
  const std::string bytes = s.Convert();
  std::vector<std::u16string> pieces;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
    if (r.keyword == u"cs" && r.numbers[0] == 410 && r.text.starts_with(u"("))
      pieces.push_back(r.text);
  ASSERT_GE(pieces.size(), 3u);
  EXPECT_EQ(std::count(pieces.begin(), pieces.end(), pieces.front()),
            static_cast<std::ptrdiff_t>(pieces.size()));
  const StationDimensionReport r = CheckStationDimensions(s.session.State(), bytes);
  EXPECT_GE(r.checked, 2);
  EXPECT_EQ(r.Text(), "");
}

// Every sample, as it opens and converts and under settings that lay the
// drawing out otherwise (right to left, upwards from the other origin,
// level flags, texts centred by the program, metres, the value in
// parentheses as the station length): each span between two flags with
// stations shows their difference. Where the value in parentheses is the
// station length it is shown only where it differs from the pipe-centre
// length, which the samples' spans seldom do. Each run label's two sides
// differ by what its spans show.
TEST(DriverStationDimensions, EverySampleAgreesWithItsFlags) {
  const struct {
    std::vector<std::string> settings;
    bool mainValue;
  } variants[] = {
      {{}, true},
      {{"set", "SAKUZU", "2"}, true},
      {{"set", "SAKUZUHOUKOU", "1"}, true},
      {{"set", "SAKUZUHOUKOU", "3", "set", "GENTEN", "2"}, true},
      {{"set", "JWWVER", "1"}, true},
      {{"set", "SUNNPOUHYOUZI", "1", "set", "NAGASAHYOUZI", "1"}, true},
      {{"set", "KANTYOUKINYU", "1"}, true},
      {{"set", "HATAZAIRYOU", "1"}, true},
      {{"set", "HYOUZI", "2"}, false},
      {{"set", "SAKUZU", "3"}, false},
  };
  for (const char* name : {"NS形配水本管.SNM", "ポリエチレン配水管.SNM", "塩ビ配水管.SNM"}) {
    for (const auto& v : variants) {
      std::string shown = name;
      for (const std::string& w : v.settings) shown += " " + w;
      SCOPED_TRACE(shown);
      ConvertingSession s;
      s.Run({"open", Sample(name).string()});
      if (!v.settings.empty()) s.Run(v.settings);
      const std::string bytes = s.Convert();
      const StationDimensionReport r = CheckStationDimensions(s.session.State(), bytes);
      if (v.mainValue) {
        EXPECT_GT(r.checked, 5);
      }
      EXPECT_EQ(r.Text(), "");
      const RunLabelReport labels = CheckRunLabels(s.session.State(), bytes);
      EXPECT_GE(labels.checked, 2);
      EXPECT_EQ(labels.Text(), "");
      EXPECT_GE(labels.stretchesChecked, 1);
      EXPECT_EQ(labels.SumText(), "");
    }
  }
}

// ---- a station typed off its lengths

// The run labels of a drawing that name `run` ("φ150"), as written (a run
// over two drawn lines has its label on both); with no `run`, the labels
// written apart from their run's name (a run too short for both on one
// text).
Texts RunLabelsOf(const std::string& bytes, const std::u16string& run) {
  Texts labels;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text)) {
    if (r.keyword != u"cs") continue;
    if (run.empty() && r.text.starts_with(u"L="))
      labels.push_back(r.text);
    else if (!run.empty() && r.text.find(run + u" L=") != std::u16string::npos)
      labels.push_back(r.text.substr(r.text.find(run + u" L=") + run.size() + 1));
  }
  return labels;
}

// Saves the session's route and converts it: the first line's spans and
// the lengths beside them are these, so are the run labels written apart
// from their run's name (all of them, or only the first ones where
// `firstLabelsOnly`), and both drawing checks hold.
void ExpectFirstLine(ConvertingSession& s, const Texts& spans, const Texts& seconds,
                     const Texts& labels, bool firstLabelsOnly = false) {
  const std::string bytes = s.SaveAndConvert();
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_EQ(line.spans, spans);
  EXPECT_EQ(line.seconds, seconds);
  Texts written = RunLabelsOf(bytes, u"");
  if (firstLabelsOnly && written.size() > labels.size()) written.resize(labels.size());
  EXPECT_EQ(written, labels);
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// A route typed on a new drawing and what the first line of its drawing shows.
struct FirstLineCase {
  const char* name;
  const char* keys;
  Texts spans;
  Texts seconds;
  Texts labels;
};

void ExpectFirstLines(std::span<const FirstLineCase> cases, bool firstLabelsOnly = false) {
  for (const FirstLineCase& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    s.Run(Words(k.keys));
    ExpectFirstLine(s, k.spans, k.seconds, k.labels, firstLabelsOnly);
  }
}

const std::vector<std::string> kValveFurther = {
    "key", "57",     "1",     "5", "Enter",           "0", "key", "57",
    "2",   "15.045", "Enter", "0", "recalc-stations", "1"};

const std::vector<std::string> kTeeAfterReducerFurther = {
    "key", "47",  "5",  "FTO75", "Enter", "0",     "recalc-stations",
    "1",   "key", "47", "1",     "4",     "Enter", "0",
    "key", "47",  "2",  "1.71",  "Enter", "0",     "recalc-stations",
    "1"};

const std::vector<std::string> kCrossAfterReducer = {
    "key", "65", "5", "-+100", "Enter", "0", "recalc-stations", "1"};

std::vector<std::string> CrossAfterReducerFurther() {
  std::vector<std::string> steps = kCrossAfterReducer;
  steps.insert(steps.end(), {"key", "65", "1", "7", "Enter", "0", "recalc-stations", "1"});
  return steps;
}

const std::vector<std::string> kCrossAfterReducerFurther = CrossAfterReducerFurther();

// The cross after the reducer typed 1 m past its lengths' No.6＋0.045, and
// the drawing's settings.
std::vector<std::string> CrossAfterReducerMetreFurther(std::vector<std::string> settings) {
  std::vector<std::string> steps = kCrossAfterReducer;
  steps.insert(steps.end(), {"key", "65", "1", "6", "Enter", "0", "key", "65", "2", "1.045",
                             "Enter", "0", "recalc-stations", "1"});
  steps.insert(steps.end(), settings.begin(), settings.end());
  return steps;
}

// A station typed where the lengths do not put it: the span that ends at
// its flag shows the difference of the flags' stations and, as a span with
// a typed 測点間長 does, the length the lengths give beside it (HYOUZI 1:
// in parentheses; HYOUZI 2 and drawing style 3: the station length in
// parentheses), and the run label carries the difference: its station side
// is the difference of the stations at the run's first and last flags.
// NS sample: the φ150 run from No.0 to the reducer's flag No.5＋19.86 has a
// pipe-centre total of 119.855 m and carries 5 mm from row 12 (15,400 with
// 15,395); the gate valve (row 29) typed 1 m past No.5＋14.045, where its
// lengths put it, makes the span from the bend (No.5＋1.235) 13,810 and
// the run's flags span 120.860 m. The 90° bend (row 25) typed 1 m further
// does the same to the span from the air valve (No.4＋10.72, 10,515). PE
// sample: the tee (row 15) typed 1 m past No.2＋16.14 makes the span from
// the hydrant (No.1＋18.835) 18,305 (17,305 by the lengths) and the φ100
// run's flags end at No.4＋1.54, 81.540 m from No.0 (80.540 m of pipe).
// Drawing style 3 without a typing shows the 5 mm of row 12 on the
// station side too: the flags' 119.860 m (it showed 119.850 m).
// A station typed after a row without one: the NS sample's reducer liner
// (row 33) typed 1 m past No.5＋19.86 leaves the gate valve before it its
// flag, No.5＋14.045 by its lengths from the bend (it lost it, and the
// span to the liner read 18,625 from the bend); the span from the valve is
// 6,815 (120.860 − 114.045) with 5,815 of pipe beside it, and the label
// carries the metre. A tee typed on the row after a reducer with a station
// of its own: the PE sample's socket after the reducer made a tee (FTO75),
// which gives the reducer No.4＋0.54, then the tee typed 1 m past
// No.4＋0.71: the φ100 run still ends at the reducer's flag, its last span
// 13,870 (80.540 − 66.670) alone and its label L=80.540ｍ (it took the
// metre and showed 13,870 with 12,870 beside it); the metre goes to the
// span from the reducer, 1,170 with the tee's 170 mm beside it, and to the
// φ75 label, whose 18.995 m of pipe become 19.995 m on its station side.
// A station that stands at the far end of its row: the NS sample with a
// cross (三受十字管100) after the reducer gives the reducer the station where
// the cross begins, No.6 −0.14 (119.860 m, 18,330 of pipe from the bend
// and its own 295); the gate valve between them keeps its flag,
// No.5＋14.045 (101.235 + 12.810), and the spans from the bend read 12,810
// and 5,815 (they read 0 and 18,625, the valve had lost its station). The
// cross then typed No.7, one interval past its lengths: the reducer's flag
// reads No.7 −0.14, the span from the valve 25,815 (139.860 − 114.045)
// with its 5,815 of pipe beside it, and the label carries the 20 m:
// L=139.860ｍ(L'=119.855ｍ) (it stayed L=119.860ｍ).
// The cross typed 1 m further (No.6＋1.045) where the drawn line ends at it
// and the flags name materials (drawing style 3, HATAZAIRYOU 2): the
// reducer has no flag there and the gate valve's flag shows no station,
// but the span from the valve to the cross still shows 121.045 − 114.045 =
// 7,000 beside the 460 + 60 + 5,000 + 295 + 185 = 6,000 of pipe to the
// cross's station (the walk puts it past its second leg), and the φ150
// label, the run the line closes with, carries the metre: style 3
// L=119.855ｍ(L'=120.860ｍ), HATAZAIRYOU 2 L=120.860ｍ(L'=119.855ｍ) (the span
// showed 18,625 alone and neither label carried the metre: the valve's
// flag gave the span no station to start from, and the label gave the
// metre back for a flag of the next run that the closed line never drew).
// A fitting typed with decimals: the NS sample's reducer (row 32) 12.34 mm
// long puts the liner's 測点間長 at 18,342.34 beside a pipe-centre length of
// 18,342, one length as the drawing shows them; the span from the valve
// reads 5,532 (119.577 − 114.045) alone, and the label's sides are the
// flags' 119.577 m and the 119.572 m of pipe (it showed 18,342 beside the
// span and carried the 12,810 between them into L=106.767ｍ).
TEST(DriverStationDimensions, AStationTypedOffItsLengthsShowsBothAndTheRunLabelCarriesIt) {
  const struct {
    const char* name;
    const char* sample;
    std::vector<std::string> steps;
    double pipe;  // the drawn line of the span
    size_t span;  // which span of that line, from the left
    const char16_t* value;
    Texts seconds;  // the values in parentheses of that line
    const char16_t* run;
    const char16_t* label;
  } cases[] = {
      {"valve 1 m further",
       "NS形配水本管.SNM",
       kValveFurther,
       400,
       1,
       u"13,810",
       {u"(12,810)"},
       u"φ150",
       u"L=120.860ｍ(L'=119.855ｍ)"},
      {"valve 1 m further, HYOUZI 2",
       "NS形配水本管.SNM",
       kValveFurther,
       400,
       1,
       u"12,810",
       {u"(13,810)"},
       u"φ150",
       u"L=119.855ｍ(L'=120.860ｍ)"},
      {"valve 1 m further, drawing style 3",
       "NS形配水本管.SNM",
       kValveFurther,
       510,
       0,
       nullptr,
       {u"(15,400)", u"(13,810)"},
       u"φ150",
       u"L=119.855ｍ(L'=120.860ｍ)"},
      {"drawing style 3",
       "NS形配水本管.SNM",
       {},
       510,
       0,
       nullptr,
       {u"(15,400)"},
       u"φ150",
       u"L=119.855ｍ(L'=119.860ｍ)"},
      {"bend 1 m further",
       "NS形配水本管.SNM",
       {"key", "49", "1", "5", "Enter", "0", "key", "49", "2", "2.235", "Enter", "0",
        "recalc-stations", "1"},
       400,
       0,
       u"11,515",
       {u"(10,515)"},
       u"φ150",
       u"L=120.860ｍ(L'=119.855ｍ)"},
      {"tee 1 m further",
       "ポリエチレン配水管.SNM",
       {"key", "29", "1", "2", "Enter", "0", "key", "29", "2", "17.14", "Enter", "0",
        "recalc-stations", "1"},
       510,
       3,
       u"18,305",
       {u"(17,305)"},
       u"φ100",
       u"L=81.540ｍ(L'=80.540ｍ)"},
      // The hydrant's 測点間長 typed 0: the walk gives it no station of its
      // own, its flag shows none and it stands at the bend's No.0＋18.325;
      // the tee, No.1＋15.63 by its lengths (18.325 + 17.305), typed 1 m
      // further reads 18,305 from there, and the label carries the metre
      // beside the 20.510 m the typed 0 took: 80.540 - 20.510 + 1.
      {"tee 1 m further after a hydrant whose 測点間長 is typed 0",
       "ポリエチレン配水管.SNM",
       {"key", "17",  "10", "0",     "Enter", "0",     "recalc-stations",
        "1",   "key", "29", "1",     "1",     "Enter", "0",
        "key", "29",  "2",  "16.63", "Enter", "0",     "recalc-stations",
        "1"},
       510,
       3,
       u"18,305",
       {u"(20,510)", u"(17,305)"},
       u"φ100",
       u"L=61.030ｍ(L'=80.540ｍ)"},
      {"reducer liner 1 m further",
       "NS形配水本管.SNM",
       {"key", "65", "1", "6", "Enter", "0", "key", "65", "2", "0.86", "Enter", "0",
        "recalc-stations", "1"},
       400,
       2,
       u"6,815",
       {u"(5,815)"},
       u"φ150",
       u"L=120.860ｍ(L'=119.855ｍ)"},
      {"cross after the reducer",
       "NS形配水本管.SNM",
       kCrossAfterReducer,
       400,
       1,
       u"12,810",
       {},
       u"φ150",
       u"L=119.860ｍ(L'=119.855ｍ)"},
      {"cross after the reducer one interval further",
       "NS形配水本管.SNM",
       kCrossAfterReducerFurther,
       400,
       2,
       u"25,815",
       {u"(5,815)"},
       u"φ150",
       u"L=139.860ｍ(L'=119.855ｍ)"},
      {"cross 1 m further closing the line, drawing style 3",
       "NS形配水本管.SNM",
       CrossAfterReducerMetreFurther({}),
       510,
       0,
       nullptr,
       {u"(15,400)", u"(7,000)"},
       u"φ150",
       u"L=119.855ｍ(L'=120.860ｍ)"},
      {"cross 1 m further closing the line, HATAZAIRYOU 2",
       "NS形配水本管.SNM",
       CrossAfterReducerMetreFurther({"set", "HATAZAIRYOU", "2"}),
       510,
       0,
       nullptr,
       {u"(15,395)", u"(6,000)"},
       u"φ150",
       u"L=120.860ｍ(L'=119.855ｍ)"},
      {"reducer typed 12.34 mm long",
       "NS形配水本管.SNM",
       {"key", "63", "6", "12.34", "Enter", "0", "recalc-stations", "1"},
       400,
       2,
       u"5,532",
       {},
       u"φ150",
       u"L=119.577ｍ(L'=119.572ｍ)"},
      {"tee after a reducer with a station 1 m further, the run before",
       "ポリエチレン配水管.SNM",
       kTeeAfterReducerFurther,
       510,
       5,
       u"13,870",
       {u"(170)"},
       u"φ100",
       u"L=80.540ｍ"},
      {"tee after a reducer with a station 1 m further, the run after",
       "ポリエチレン配水管.SNM",
       kTeeAfterReducerFurther,
       510,
       6,
       u"1,170",
       {u"(170)"},
       u"φ75",
       u"L=19.995ｍ(L'=18.995ｍ)"},
      // The PE sample's end row pasted at row 15: the second stretch starts
      // on the first line and its air valve (row 27) stands at x 607, too
      // near the sheet's side for its flag. By its lengths it is at the
      // reducer's No.1＋4.26 + 10.450 (140 + 2 @5,000 + 140 + 170); typed at
      // No.1＋15.944, 1.234 m further, the span to it reads 35.944 − 24.26
      // with the 10,450 of pipe beside it, and the label the end's
      // No.2＋4.149 − No.1＋4.26 beside the 18.655 m of pipe (the span and
      // the label read 10,450 and L=18.655ｍ, the end's flag 1.234 m on).
      {"air valve without a flag 1 m further",
       "ポリエチレン配水管.SNM",
       {"copy-row",
        "33",
        "paste-row",
        "15",
        "recalc-stations",
        "1",
        "recalc-stations",
        "16",
        "key",
        "53",
        "1",
        "1",
        "Enter",
        "0",
        "key",
        "53",
        "2",
        "15.944",
        "Enter",
        "0",
        "recalc-stations",
        "16"},
       510,
       6,
       u"11,684",
       {u"(10,450)"},
       u"φ75",
       u"L=19.889ｍ(L'=18.655ｍ)"},
      // The NS sample with three rows deleted and the tee after the reducer
      // made a 二受Ｔ字管75 (「t75」): the reducer stands at No.5＋14.44, the tee
      // at No.5＋14.615 by its lengths; typed 6 m further, past a whole
      // interval, at No.6＋0.615. The reducer's flag (口径変更) still reads
      // No.5＋14.44 (it read No.6＋14.44, the tee's number with the
      // reducer's plus), the span to the tee 6,175 (120.615 − 114.44) with
      // the 175 of the tee's leg beside it, and the label of the φ100 run
      // carries the 6 m beside its 14.145 m of pipe.
      {"tee after a reducer typed past a whole interval",
       "NS形配水本管.SNM",
       {"delete-row",
        "30",
        "delete-row",
        "5",
        "delete-row",
        "29",
        "key",
        "59",
        "5",
        "t75",
        "Enter",
        "0",
        "recalc-stations",
        "1",
        "key",
        "59",
        "1",
        "6",
        "Enter",
        "0",
        "key",
        "59",
        "2",
        "0.615",
        "Enter",
        "0",
        "recalc-stations",
        "1"},
       400,
       3,
       u"6,175",
       {u"(175)"},
       u"φ100",
       u"L=20.145ｍ(L'=14.145ｍ)"},
      // A saddle of no length just before the end (the PVC sample with a
      // row inserted and the cap made a saddle, 「u」), typed 1 m past the
      // end's No.4＋3.815: it takes the end's station distance, and the end
      // is still dimensioned to its flag, No.4＋4.815, 11,210 with the
      // 10,210 of pipe from the liner (No.3＋13.605) beside it (the span and
      // the end's flag were gone, the label read L=10.210ｍ).
      {"saddle at the end 1 m further",
       "塩ビ配水管.SNM",
       {"insert-row",
        "9",
        "key",
        "38",
        "5",
        "u",
        "Enter",
        "2",
        "key",
        "37",
        "5",
        "",
        "Esc",
        "0",
        "recalc-stations",
        "1",
        "key",
        "35",
        "1",
        "4",
        "Enter",
        "0",
        "key",
        "35",
        "2",
        "4.815",
        "Enter",
        "0",
        "recalc-stations",
        "1"},
       510,
       5,
       u"11,210",
       {u"(10,210)"},
       u"φ75",
       u"L=11.210ｍ(L'=10.210ｍ)"},
      // A run of one pipe before a typed station: the PVC sample's row 4
      // made φ200 (a 5 m pipe), the cut pipe after it deleted, so that the
      // hydrant follows it, and the hydrant typed at No.1＋18.952. The walk
      // puts the pipe's station at its far end, No.0＋15.05 + 180 + 5,000 =
      // No.1＋0.23, and both its flags (口径変更 at its start and at the
      // hydrant) read it: its span is 0 alone and its label, written apart
      // from "RRVP φ200", carries nothing, L=5.000ｍ. The hydrant's span,
      // 18,722 (38.952 − 20.230) with its 185 beside it, is the next run's
      // (the φ200 label took its 18.537 m too: L=23.537ｍ(L'=5.000ｍ)).
      {"hydrant typed after a run of one pipe",
       "塩ビ配水管.SNM",
       Words("key 7 4 200 Enter 0 delete-row 5 key 9 2 38.952 Enter 0 recalc-stations 1"),
       510,
       2,
       u"0",
       {u"(180)", u"(185)"},
       u"",
       u"L=5.000ｍ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConvertingSession s;
    s.Run({"open", Sample(c.sample).string()});
    if (!c.steps.empty()) s.Run(c.steps);
    const std::string name = c.name;
    if (name.ends_with("HYOUZI 2")) s.Run({"set", "HYOUZI", "2"});
    if (name.ends_with("drawing style 3")) s.Run({"set", "SAKUZU", "3"});
    const std::string bytes = s.Convert();
    const LineTexts line = TextsOfLine(bytes, c.pipe);
    if (c.value != nullptr) {
      ASSERT_GT(line.spans.size(), c.span);
      EXPECT_EQ(line.spans[c.span], c.value);
    }
    EXPECT_EQ(line.seconds, c.seconds);
    const Texts labels = RunLabelsOf(bytes, c.run);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels, Texts(labels.size(), c.label));
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    const RunLabelReport r = CheckRunLabels(s.session.State(), bytes);
    EXPECT_GE(r.checked, 2);
    EXPECT_EQ(r.Text(), "");
  }
}

// A gate valve (Z, 210) and a flanged short pipe (P3, 370) after it: one
// run, L=0.580ｍ (210 + 370, stations and centres alike). The short pipe's
// station typed 1.234 m further than its lengths give (0.210 + 1.234 =
// 1.444) gives the row a station distance where the pipe kind changes: the
// spans end at its start and the run is drawn as two, the valve's
// L=1.444ｍ(L'=0.210ｍ) (the station typed beside the valve's 210) and the
// pipe's L=0.370ｍ (No.0＋1.444 to No.0＋1.814, alike both sides; it read
// the run's 0.580 m, counting the valve twice). Their differences, 1,234
// and 0, add up to the run's 0 and the 1.234 m typed; 1 m would not. The
// row's flag (管種変更) reads No.0＋1.444*.
TEST(DriverStationDimensions, AStationTypedAtAChangeOfKindSplitsTheRun) {
  ConvertingSession s;
  s.Run({"new", "key",   "1",   "3",
         "Z",   "Enter", "0",   "key",
         "1",   "4",     "150", "Enter",
         "0",   "key",   "1",   "5",
         "V",   "Enter", "0",   "key",
         "3",   "3",     "P3",  "Enter",
         "0",   "key",   "3",   "4",
         "150", "Enter", "0",   "key",
         "3",   "5",     "F",   "Enter",
         "0",   "key",   "1",   "8",
         "SF",  "Enter", "0",   "recalc-stations",
         "1"});
  const std::string before = s.SaveAndConvert();
  EXPECT_EQ(RunLabelsOf(before, u""), Texts{u"L=0.580ｍ"});
  const RunLabelReport one = CheckRunLabels(s.session.State(), before);
  s.Run({"key", "3", "1", "0", "Enter", "0", "key", "3", "2", "1.444", "Enter", "0",
         "recalc-stations", "1"});
  const std::string after = s.Convert();
  EXPECT_EQ(RunLabelsOf(after, u""), (Texts{u"L=1.444ｍ(L'=0.210ｍ)", u"L=0.370ｍ"}));
  // The row's flag shows the station typed.
  const auto texts = RecordsOfKind(ParseJwcRecords(after), JwcRecordKind::Text);
  EXPECT_TRUE(
      std::ranges::any_of(texts, [](const JwcRecord& r) { return r.text == u"No.0＋1.444*"; }));
  const RunLabelReport two = CheckRunLabels(s.session.State(), after);
  EXPECT_EQ(two.Text(), "");
  EXPECT_TRUE(SplitRunCarries(one, two, 1.234));
  EXPECT_FALSE(SplitRunCarries(one, two, 1.0));
  EXPECT_FALSE(SplitRunCarries(one, one, 0.0));
}

// The NS sample with an existing pipe (「X」, 3,001) before the gate valve of
// row 29, inserted there or made of the 甲切管 before it. The pipe ends
// where the valve begins, and the valve's station is its first leg (0)
// further: the flag of the kind change at the valve's start reads the
// valve's station (it read 460 less, the valve's far leg, inside the pipe),
// so the span over the pipe is its 3,001 (it read 2,541) and the one across
// the valve's first leg 0 (it read 460). The run after the valve counts its
// own pipe, 460 + 60 + 5,000 + 295 = 5,815 to the reducer's flag (it counted
// the existing pipe too: L=8.816ｍ). Inserted: the pipe begins 270 + 60 +
// 10,000 + 2,480 = 12,810 past the bend's No.5＋1.235, at No.5＋14.045; the
// valve No.5＋17.046; the reducer No.6＋2.861. The span from the air valve
// to the bend (10,515) is the sample's. Made of the 甲切管 (2,480), the
// pipe begins 270 + 60 + 10,000 = 10,330 past the bend, at No.5＋11.565; the
// valve 3,001 on, No.5＋14.566; the reducer 5,815 on, No.6＋0.381.
TEST(DriverStationDimensions, AnExistingPipeBeforeAGateValveSpansItsOwnStations) {
  const struct {
    const char* name;
    const char* steps;
    Texts stations;
    Texts spans;
  } cases[] = {
      {"inserted before the valve",
       "insert-row 29 key 57 3 X Enter 0 key 57 4 150 Enter 0 key 57 6 3001 Enter 0",
       {u"No.5＋1.235", u"No.5＋14.045", u"No.5＋17.046", u"No.5＋17.046", u"No.6＋2.861"},
       {u"10,515", u"12,810", u"3,001", u"0", u"5,815"}},
      {"the 甲切管 before the valve made existing",
       "key 55 3 X Enter 0 key 56 6 3001 Enter 0",
       {u"No.5＋1.235", u"No.5＋11.565", u"No.5＋14.566", u"No.5＋14.566", u"No.6＋0.381"},
       {u"10,515", u"10,330", u"3,001", u"0", u"5,815"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    std::vector<std::string> steps = Words(k.steps);
    steps.insert(steps.begin(), {"open", Sample("NS形配水本管.SNM").string()});
    steps.insert(steps.end(), {"recalc-stations", "1"});
    s.Run(steps);
    const std::string bytes = s.Convert();
    const LineTexts line2 = TextsOfLine(bytes, 400);
    ASSERT_GE(line2.stations.size(), 5u);
    EXPECT_EQ(Texts(line2.stations.begin(), line2.stations.begin() + 5), k.stations);
    ASSERT_GE(line2.spans.size(), 5u);
    EXPECT_EQ(Texts(line2.spans.begin(), line2.spans.begin() + 5), k.spans);
    const Texts labels = RunLabelsOf(bytes, u"φ150");
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), u"L=5.815ｍ");
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// The NS sample with a tee inserted at row 3 (its liner with it), an
// existing pipe inserted at row 31 before the gate valve, which is made an
// existing pipe too (row 32, its 測点No typed 0, its 長さ 4,000 typed), and
// the flags naming materials: the existing run starts at the end of line 1
// and wraps. Row 31 has no length: its flag stands at No.5＋14.475 (the
// 甲切管's end). Row 32 stands where row 31 does, inside the same run of
// existing pipes: the walk gives it no station and says its typed No.0 is
// not used (it used it all the same while the row kept the hidden count 1
// of the valve it was made of). The liner after the pipe's 4,000 reads
// No.5＋18.475, and the span that goes on past the wrap began at the 既設管
// flag on line 1: the piece on line 2 shows 18.475 − 14.475 = 4,000.
TEST(DriverStationDimensions, ASpanPastAWrapBeginsAtTheLastFlagThatShows) {
  ConvertingSession s;
  std::vector<std::string> steps = Words(
      "key 57 1 0 Enter 0 insert-row 3 key 5 5 T75 Enter 0 insert-row 31 key 61 3 X Enter 0 "
      "key 61 4 150 Enter 0 key 63 3 X Enter 0 key 64 6 4000 Enter 0 recalc-stations 1 "
      "set HATAZAIRYOU 2");
  steps.insert(steps.begin(), {"open", Sample("NS形配水本管.SNM").string()});
  s.Run(steps);
  const std::string bytes = s.Convert();
  Texts stations;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
    if (r.keyword == u"ch" && r.text.starts_with(u"No.")) stations.push_back(r.text);
  for (const std::u16string shown : {u"No.5＋14.475", u"No.5＋18.475"})
    EXPECT_NE(std::find(stations.begin(), stations.end(), shown), stations.end()) << ToUtf8(shown);
  for (const std::u16string unused : {u"No.0＋14.475", u"No.0＋18.475"})
    EXPECT_EQ(std::find(stations.begin(), stations.end(), unused), stations.end())
        << ToUtf8(unused);
  const LineTexts line2 = TextsOfLine(bytes, 400);
  ASSERT_FALSE(line2.spans.empty());
  EXPECT_EQ(line2.spans.front(), u"4,000");
  const StationDimensionReport r = CheckStationDimensions(s.session.State(), bytes);
  EXPECT_GT(r.checked, 5);
  EXPECT_EQ(r.Text(), "");
}

// The NS sample with row 17 an existing pipe, the liner after the bend of
// row 25 made φ600 and the tee of row 27 an HF100: line 1 ends at the
// bend's flag, No.4＋11.235, and line 2 begins with the liner, which draws
// no flag of its own (the 口径変更 flag after it shows its station). The
// span over it began at the bend's flag: 11.235 + 0.270 (the bend's leg)
// + 0.080 (the liner) = No.4＋11.585, a span of 350; on to the tee's
// flag, 11.585 + 0.185 = No.4＋11.77, 185. (The first read 0: it was
// measured from the liner's mark.) In either drawing direction.
TEST(DriverStationDimensions, ASpanFromALineStartWhoseMarkShowsNoFlagBeginsOnTheLineBefore) {
  for (const char* direction : {"0", "1"}) {
    SCOPED_TRACE(direction);
    ConvertingSession s;
    std::vector<std::string> steps = Words(
        "key 33 3 x Enter 0 key 53 5 HF100 Enter 0 key 51 4 600 Enter 0 "
        "recalc-stations 1 set SAKUZUHOUKOU");
    steps.insert(steps.begin(), {"open", Sample("NS形配水本管.SNM").string()});
    steps.push_back(direction);
    s.Run(steps);
    const std::string bytes = s.Convert();
    LineTexts line2 = TextsOfLine(bytes, 400);
    // From the line's start on: from the right when drawn to the left.
    if (std::string(direction) == "1") {
      std::reverse(line2.spans.begin(), line2.spans.end());
      std::reverse(line2.stations.begin(), line2.stations.end());
    }
    ASSERT_GE(line2.stations.size(), 2u);
    EXPECT_EQ(Texts(line2.stations.begin(), line2.stations.begin() + 2),
              (Texts{u"No.4＋11.585", u"No.4＋11.77"}));
    ASSERT_GE(line2.spans.size(), 2u);
    EXPECT_EQ(Texts(line2.spans.begin(), line2.spans.begin() + 2), (Texts{u"350", u"185"}));
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// The NS sample with the cap of row 36, which ends the first stretch, made
// an existing pipe: the new line ends on the main. Without a length the
// stretch still closes at the pipe's start (there was no 工事終点, no last
// span and no φ100 label, and the pipe's flag, a span of 13,696 and a
// 管種変更 flag stood at the second stretch's start): the φ100 run, 45 +
// 3 @4,000 + 1,650 = 13,695, ends at the pipe's flag 13,695 past the
// reducer's No.5＋19.86, No.6＋13.555, and the second stretch starts at its
// valve's typed No.3＋10.29. The drawing is the one with the pipe's length
// typed (2,000) but for the pipe's own spans, which show that length (0
// without one, in the first tier alone), and its own label (its name and
// L=2.000ｍ; none without a length). Without a length nothing of the
// dimension tiers stands under the pipe, past the 工事終点 flag and before
// the next stretch's 工事始点 (an extension line stood at its far end).
TEST(DriverStationDimensions, AStretchEndingInAnExistingPipeClosesAtItWithOrWithoutALength) {
  std::map<std::string, std::vector<JwcRecord>> texts;
  for (const char* length : {"0", "2000"}) {
    SCOPED_TRACE(length);
    ConvertingSession s;
    s.Run({"open", Sample("NS形配水本管.SNM").string(), "key", "71", "3", "X", "Enter", "0", "key",
           "72", "6", length, "Enter", "0", "recalc-stations", "1", "recalc-stations", "38"});
    const std::string bytes = s.Convert();
    const LineTexts line2 = TextsOfLine(bytes, 400);
    ASSERT_GE(line2.stations.size(), 5u);
    EXPECT_EQ(Texts(line2.stations.begin() + 2, line2.stations.begin() + 5),
              (Texts{u"No.5＋19.86", u"No.6＋13.555", u"No.3＋10.29*"}));
    const Texts pipeSpan = length == std::string("0") ? Texts{} : Texts{u"2,000"};
    Texts spans = {u"5,815", u"13,695"};
    spans.insert(spans.end(), pipeSpan.begin(), pipeSpan.end());
    spans.push_back(u"0");  // the second stretch's start valve
    ASSERT_GE(line2.spans.size(), spans.size() + 2);
    EXPECT_EQ(Texts(line2.spans.begin() + 2, line2.spans.begin() + 2 + spans.size()), spans);
    EXPECT_EQ(RunLabelsOf(bytes, u"φ100"), Texts{u"L=13.695ｍ"});
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
      if (r.keyword != u"cs" || (r.text != u"2,000" && r.text != u"0" && r.text != u"L=2.000ｍ" &&
                                 r.text != u"既設管 φ100"))
        texts[length].push_back(r);
    if (length == std::string("2000")) continue;
    // The flags' leader feet (a flag's texts start just right of its x) on
    // the second drawn line, whose pipe line is at y 400.
    // The first stretch's end and the second's start.
    double worksEnd = 1e9, nextStart = 1e9;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text)) {
      if (r.numbers[1] < 400 || r.numbers[1] > 440) continue;
      if (r.text == u"工事終点") worksEnd = std::min(worksEnd, std::floor(r.numbers[0]));
      if (r.text == u"工事始点") nextStart = std::min(nextStart, std::floor(r.numbers[0]));
    }
    ASSERT_GT(nextStart, worksEnd + 1);
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Line)) {
      const double x1 = r.numbers[0], y1 = r.numbers[1], x2 = r.numbers[2], y2 = r.numbers[3];
      // The tiers begin 10 below the pipe line.
      const bool underPipe = std::max(y1, y2) <= 390 && std::min(y1, y2) > 330;
      const bool between = std::min(x1, x2) > worksEnd + 1e-6 && std::max(x1, x2) < nextStart - 1;
      EXPECT_FALSE(underPipe && between) << ToUtf8(r.line);
    }
  }
  ASSERT_EQ(texts["0"].size(), texts["2000"].size());
  for (size_t i = 0; i < texts["0"].size(); ++i)
    EXPECT_EQ(texts["0"][i].line, texts["2000"][i].line);
}

// A new T φ100 route: a 両受曲管22° (U22, legs 140 and 140) with a slope no
// row closes (bend point D45), then an existing pipe of 4,000 inserted after
// it (φ100), which ends the stretch. 測点計算 puts the bend at No.0＋0.14
// and the pipe at 140 + 140 = No.0＋0.28. The stretch closes at the pipe's
// start as it does without the slope: 工事終点 No.0＋0.28, the span 0.280 −
// 0.140 = 140 from the bend, the bend's run L=0.280ｍ and the pipe's own
// L=4.000ｍ (before, the bend point of the stretch's
// first row kept the runs open: no 工事終点, no span to it, and the run's
// label without its length).
TEST(DriverStationDimensions, AStretchOfABendWithASlopeEndingInAnExistingPipeClosesAtIt) {
  ConvertingSession s;
  s.Run(
      Words("new key 1 3 T Enter 0 key 1 4 100 Enter 0 key 1 5 U22 Enter 0 insert-row 2 "
            "key 3 3 X Enter 0 key 4 6 4000 Enter 0 key 1 8 D45 Enter 0 answers Y "
            "recalc-stations 1"));
  s.Run({"save-as", (s.data.path() / "slope.SNM").string()});
  const std::string bytes = s.Convert();
  const LineTexts line1 = TextsOfLine(bytes, 510);
  EXPECT_EQ(line1.stations, (Texts{u"No.0＋0.14", u"No.0＋0.28"}));
  EXPECT_EQ(line1.spans, (Texts{u"140", u"140", u"4,000"}));
  EXPECT_EQ(RunLabelsOf(bytes, u""), (Texts{u"L=0.280ｍ", u"L=4.000ｍ"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// The PVC sample with its end row (row 19) pasted on row 5 and row 4 made an
// existing pipe: the first stretch is 3 @4,000 + 2,870 + the 45° bend
// (legs 180 and 180), one φ100 run of 15,230, L=15.230ｍ, and then the
// pipe. The pipe's label is its own length: 2,000 typed gives L=2.000ｍ;
// with neither a count nor a length it has none, and draws no length (it
// showed L=15.230ｍ, the run before it, whose total its row carries on).
// The bend's station typed 1.234 m further than its lengths give (12,000 +
// 2,870 + 180 = No.0＋15.05): the run's label alone takes the metres,
// L=16.464ｍ(L'=15.230ｍ).
TEST(DriverStationDimensions, AnExistingPipeEndingAStretchIsLabelledWithItsOwnLength) {
  const struct {
    const char* name;
    const char* steps;
    Texts runLabels;  // the φ100 runs: the stretch's, then the next stretch's
    Texts pipeLabel;
  } cases[] = {
      {"without a length", "key 8 6 0 Enter 0", {u"L=15.230ｍ", u"L=73.605ｍ"}, {}},
      {"with a length", "key 8 6 2000 Enter 0", {u"L=15.230ｍ", u"L=73.605ｍ"}, {u"L=2.000ｍ"}},
      {"without a length, the bend's station further",
       "key 8 6 0 Enter 0 key 5 1 0 Enter 0 key 5 2 16.284 Enter 0",
       {u"L=16.464ｍ(L'=15.230ｍ)", u"L=73.605ｍ"},
       {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    std::vector<std::string> steps = Words(k.steps);
    steps.insert(steps.begin(), {"open", Sample("塩ビ配水管.SNM").string(), "copy-row", "19",
                                 "paste-row", "5", "key", "7", "3", "X", "Enter", "0"});
    steps.insert(steps.end(), {"recalc-stations", "1"});
    s.Run(steps);
    const std::string bytes = s.Convert();
    EXPECT_EQ(RunLabelsOf(bytes, u"φ100"), k.runLabels);
    EXPECT_EQ(RunLabelsOf(bytes, u""), k.pipeLabel);
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// The PE sample with row 13 made an existing pipe (「X」, without a
// length): its flag, at the pipe's start, shows the hydrant's No.1＋18.835 +
// 175 + 170 + 3 @5,000 + 170 = No.2＋14.35, the station of its far end too,
// where the run of rows 14.. begins. The tee, No.2＋14.66 by its lengths
// (170 + 140 past the pipe), typed 1 m further: with the material labels on the
// flags, the flag at the pipe's end shows no station, and the span to the
// tee still reads 1,310 from the pipe's station with the 310 of pipe beside
// it, and the run's label carries the metre (it showed 310 alone and
// L=24.710ｍ).
TEST(DriverStationDimensions, ARunAfterAnExistingPipeCountsFromThePipesStation) {
  ConvertingSession s;
  s.Run({"open",
         Sample("ポリエチレン配水管.SNM").string(),
         "key",
         "25",
         "3",
         "X",
         "Enter",
         "0",
         "recalc-stations",
         "1",
         "key",
         "29",
         "1",
         "2",
         "Enter",
         "0",
         "key",
         "29",
         "2",
         "15.66",
         "Enter",
         "0",
         "recalc-stations",
         "1",
         "set",
         "HATAZAIRYOU",
         "1"});
  const std::string bytes = s.Convert();
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_NE(std::find(line.spans.begin(), line.spans.end(), u"1,310"), line.spans.end());
  EXPECT_EQ(line.seconds, Texts{u"(310)"});
  EXPECT_EQ(RunLabelsOf(bytes, u"φ100"), (Texts{u"L=54.350ｍ", u"L=25.710ｍ(L'=24.710ｍ)"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// The PVC sample with row 4's pipes cleared (Ctrl) and row 9 an existing
// pipe without a length whose 測点間長 is typed 0: the hydrant stands at
// 15.05 + 0.18 + 1,210 + 185 = No.0＋16.625, the pipe at the hydrant's
// station (no station of its own), and the tee 8,000 + 1,940 + 185 on, at
// No.1＋6.75. Typed 1.234 m further, No.1＋7.984: the span from the pipe's
// end to the tee counts from the hydrant's flag, 27.984 − 16.625 = 11,359
// beside its 10,125 of pipe, and the run's label carries the 1.234 m:
// 25.915 + 1.234 = 27.149 (it kept 10,125 alone and L=25.915ｍ, the flag
// at the pipe's end showing no station to count from).
TEST(DriverStationDimensions, ARunAfterAnExistingPipeOfNoStationDistanceCountsFromTheFlagBefore) {
  ConvertingSession s;
  s.Run({"open", Sample("塩ビ配水管.SNM").string()});
  s.Run(
      Words("key 17 10 0 Enter 0 key 17 3 X Enter 0 key 8 6 0 Enter 2 recalc-stations 1 "
            "key 23 1 1 Enter 0 key 23 2 7.984 Enter 0 recalc-stations 1"));
  const std::string bytes = s.Convert();
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_NE(std::find(line.spans.begin(), line.spans.end(), u"11,359"), line.spans.end());
  EXPECT_EQ(line.seconds, (Texts{u"(14,745)", u"(10,125)"}));
  EXPECT_EQ(RunLabelsOf(bytes, u"φ100"),
            (Texts{u"L=16.625ｍ(L'=31.370ｍ)", u"L=27.149ｍ(L'=25.915ｍ)"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// A route that begins with a bend: the walk counts the tee's 測点間長 (615)
// from the bend's centre, a first leg (240) past the route's start, where
// its flag stands (No.0＋0.24). The tee, No.0＋0.855 by its lengths (240 +
// 240 + 375), typed 1 m further: the span from the bend reads 1,615 with
// the 615 of pipe beside it, and the label 2.230 m by the flags beside the
// 1.230 m of pipe (the metre and the bend's first leg were carried: 1,849
// with 375 beside it, L=2.470ｍ).
TEST(DriverStationDimensions, AStationTypedAfterABendThatBeginsTheRouteCountsFromItsCentre) {
  ConvertingSession s;
  std::vector<std::string> steps = Words(
      "new key 1 3 T Enter 0 key 1 4 350 Enter 0 key 1 5 11 Enter 0 "
      "key 3 3 T Enter 0 key 3 4 350 Enter 0 key 3 5 T350 Enter 0 answers Y recalc-stations 1 "
      "key 3 1 0 Enter 0 key 3 2 1.855 Enter 0 recalc-stations 1 save-as");
  steps.push_back((s.data.out() / "bend.SNM").string());
  s.Run(steps);
  const std::string bytes = s.Convert();
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_EQ(line.stations, (Texts{u"No.0＋0.24", u"No.0＋1.855*", u"No.0＋2.23"}));
  EXPECT_NE(std::find(line.spans.begin(), line.spans.end(), u"1,615"), line.spans.end());
  EXPECT_EQ(line.seconds, Texts{u"(615)"});
  Texts labels;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
    if (r.text.find(u"L=") != std::u16string::npos) labels.push_back(r.text);
  EXPECT_EQ(labels, Texts{u"L=2.230ｍ(L'=1.230ｍ)"});
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// A stretch whose run draws no length label keeps what its spans carried:
// ten S2 pipes (60 m) up to a row of diameter 0 and a station typed No.6
// (300 m) where the stretch ends show 300,000 with (60,000), and the GX
// stretch after it, one 4 m pipe, reads L=4.000ｍ (it read
// L=244.000ｍ(L'=4.000ｍ), the first stretch's 240 m added).
TEST(DriverStationDimensions, WhatAStretchCarriedStaysWithIt) {
  ConvertingSession s;
  std::vector<std::string> steps = Words(
      "new key 1 3 S2 Enter 0 key 1 4 350 Enter 0 key 1 5 1 Enter 0 key 1 6 10 Enter 0 "
      "key 3 3 S2 Enter 0 key 5 1 6 Enter 0 key 9 3 GX Enter 0 key 9 4 75 Enter 0 "
      "key 9 5 1 Enter 0 recalc-stations 1 recalc-stations 5 save-as");
  steps.push_back((s.data.path() / "route.SNM").string());
  s.Run(steps);
  const std::string bytes = s.Convert();
  const LineTexts line = TextsOfLine(bytes, 510);
  ASSERT_GE(line.spans.size(), 1u);
  EXPECT_EQ(line.spans[0], u"300,000");
  EXPECT_EQ(line.seconds, Texts{u"(60,000)"});
  // The GX run's label stands on a line of its own under its material.
  EXPECT_EQ(RunLabelsOf(bytes, u""), Texts{u"L=4.000ｍ"});
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// A stretch that ends in a spigot ring after its last flag: GX φ400 cap
// (140) typed at No.5 and an SKR ring (1), the end at No.5＋0.141; then TV
// φ40, a pipe of 4,000 and a T20 tee (45, 45), the end at No.0＋4.09. The
// ring's drawn length closes no span: the GX label reads 0.141 m, the TV one
// 4,000 + 45 + 45 = 4.090 m, and no span lies between the stretches (the row
// between them closed the ring's length as a span 0 with (141), and the TV
// label took that −141: L=3.949ｍ(L'=4.090ｍ)).
TEST(DriverStationDimensions, WhatAStretchDrewAndNoSpanClosedStaysWithIt) {
  ConvertingSession s;
  s.Run(
      Words("new key 1 1 5 Enter 0 key 1 3 GX Enter 0 key 1 4 400 Enter 0 key 1 5 B Enter 0 "
            "key 3 3 GX Enter 0 key 3 4 400 Enter 0 key 3 5 SKR Enter 0 "
            "key 7 3 TV Enter 0 key 7 4 40 Enter 0 key 7 5 1 Enter 0 "
            "key 9 3 TV Enter 0 key 9 4 40 Enter 0 key 9 5 T20 Enter 0 "
            "recalc-stations 1 recalc-stations 4"));
  const std::string bytes = s.SaveAndConvert();
  EXPECT_EQ(RunLabelsOf(bytes, u""), (Texts{u"L=0.141ｍ", u"L=4.090ｍ"}));
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_EQ(line.seconds, Texts{});
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// A route of one HV φ75 cap (ＲＲ帽, 160 mm, stored reversed) with the bend
// point BW, which an item at a run's end keeps. BW shapes an S-bend's welded
// end; on the cap it names nothing, so the cap gets no second station length
// (it took the first value of the item after the cap in the catalogue,
// 乙字管 865 at φ75: 160 − 865 = −705, or 3,829 − 865 = 2,964 with the cap's
// length typed 3,829). The flags read No.0 and the cap's length, the cap's
// span shows its length with no second one beside it, and the label the
// flags' difference (it showed −705 or 2,964 with a blank in parentheses and
// read L=-0.545ｍ(L'=0.160ｍ), L=6.793ｍ(L'=3.829ｍ)).
TEST(DriverStationDimensions, AnSBendCodeOnACapGivesNoSecondSpan) {
  const struct {
    const char* name;
    std::vector<std::string> length;  // the steps typing the cap's length
    double stationLen2;
    const char16_t* end;
    const char16_t* span;
    const char16_t* label;
  } cases[] = {
      {"catalogue length", {}, 0, u"No.0＋0.16", u"160", u"L=0.160ｍ"},
      {"length typed 3,829",
       {"key", "2", "6", "3829", "Enter", "0"},
       0,
       u"No.0＋3.829",
       u"3,829",
       u"L=3.829ｍ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConvertingSession s;
    s.Run({"new", "key", "1", "3", "HV", "Enter", "0", "key", "1", "4", "75", "Enter", "0", "key",
           "1", "5", "B", "Enter", "0"});
    if (!c.length.empty()) s.Run(c.length);
    s.Run({"key", "1", "8", "BW", "Enter", "0", "recalc-stations", "1", "save-as",
           (s.data.path() / "route.SNM").string()});
    ASSERT_EQ(s.session.State().route.StationLen2[1], c.stationLen2);
    const std::string bytes = s.Convert();
    const LineTexts line = TextsOfLine(bytes, 510);
    EXPECT_EQ(line.stations, (Texts{u"No.0", c.end}));
    EXPECT_EQ(line.spans, Texts{c.span});
    EXPECT_EQ(line.seconds, Texts{});
    // The label stands on a line of its own under the material.
    EXPECT_EQ(RunLabelsOf(bytes, u""), Texts{c.label});
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// An S-bend welded at its back (BW, UBW): V φ300 pipe 5,000, SB (legs 660,
// 660) and a K200 reducer (340). The walk puts the S-bend at 5,000 + 660 =
// No.0＋5.66 (its first distance 5,680 less its second, −20) and the end
// 660 + 340 further, at No.0＋6.66. The span at the S-bend's point lies
// between two flags of No.0＋5.66: its station length is 0 (a blank), with
// the 20 of pipe beside it, and the spans add up to the flags: 5,660 + 0 +
// 1,000 = 6,660 (it showed 20 as a station length, 6,680 in all).
// Along the pipe the S-bend is 40 longer than its plan legs (1,360 against
// 660 + 660): the pipe-centre total is 5,000 + 1,360 + 340 = 6,700. The
// point's span shows 20 of those 40; the other 20 lie before the point, in
// the first distance 5,680, which stands beside the first span. The label
// so reads the plan length 5,660 + 0 + 1,000 = 6.660 m beside the 6.700 m
// of pipe (the first span showed no pipe beside it and the label read
// L=6.680ｍ, 20 more than the flags).
TEST(DriverStationDimensions, AnSBendWeldedAtItsBackHasNoStationLengthAtItsPoint) {
  for (const char* code : {"BW", "UBW"}) {
    SCOPED_TRACE(code);
    ConvertingSession s;
    s.Run(Words(std::string("new key 1 3 V Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0 "
                            "key 3 3 V Enter 0 key 3 4 300 Enter 0 key 3 5 SB Enter 0 key 3 8 ") +
                code +
                " Enter 0 key 5 3 V Enter 0 key 5 4 300 Enter 0 key 5 5 K200 Enter 0 "
                "recalc-stations 1"));
    const std::string bytes = s.SaveAndConvert();
    const LineTexts line = TextsOfLine(bytes, 510);
    EXPECT_EQ(line.stations, (Texts{u"No.0", u"No.0＋5.66", u"No.0＋6.66"}));
    EXPECT_EQ(line.spans, (Texts{u"5,660", u"1,000"}));
    EXPECT_EQ(line.seconds, (Texts{u"(5,680)", u"(20)"}));
    EXPECT_EQ(RunLabelsOf(bytes, u""), Texts{u"L=6.660ｍ(L'=6.700ｍ)"});
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    const RunLabelReport labels = CheckRunLabels(s.session.State(), bytes);
    EXPECT_EQ(labels.Text(), "");
    EXPECT_EQ(labels.SumText(), "");
  }
}

// GX φ100 from No.6: a pipe (4,000), an S-bend leg item W300 (legs 510,
// 505), a pipe (4,000), an S-bend SB500 under UBW (legs 750, 745) and a
// flange adapter FAU of kind Z (280). The leg item stands at 4,000 + 510 =
// No.6＋4.51; the walk passes the S-bend (the adapter after it, of another
// kind, counts its distance), so the adapter stands 505 + 4,000 + 750 + 745
// = 6,000 further, at No.6＋10.51, and the end 280 on, at No.6＋10.79. The
// S-bend's welded allowance begins the span after it past the leg item's
// flag: that span closes at the adapter's flag, 6,000, and the end's span
// is 280 (one span of 6,280 ran across the adapter's flag).
TEST(DriverStationDimensions, AWeldedSBendBeforeAFlangeAdapterClosesItsSpanAtTheAdapter) {
  ConvertingSession s;
  s.Run(
      Words("new key 1 1 6 Enter 0 key 1 3 GX Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 "
            "key 3 3 GX Enter 0 key 3 4 100 Enter 0 key 3 5 W300 Enter 0 key 5 3 GX Enter 0 "
            "key 5 4 100 Enter 0 key 5 5 1 Enter 0 key 7 3 GX Enter 0 key 7 4 100 Enter 0 "
            "key 7 5 SB500 Enter 0 key 9 3 Z Enter 0 key 9 4 100 Enter 0 key 9 5 FAU Enter 0 "
            "key 7 8 UBW Enter 0"));
  const std::string bytes = s.SaveAndConvert();
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_EQ(line.stations, (Texts{u"No.6*", u"No.6＋4.51", u"No.6＋10.51", u"No.6＋10.79"}));
  EXPECT_EQ(line.spans, (Texts{u"4,510", u"6,000", u"280"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// An NS φ600 stretch of one 6,000 pipe, a reducer to 400 and a flanged
// tee, with the bend-point code O1 typed on the pipe (its first row): the
// code closes no pair, so the drawing is the one without it. The reducer's
// flag (No.0＋6.00, one pipe of 6,000 from No.0) ends the first span there:
// 6,000, as without the code; it read 12,730 across that flag, from No.0 to
// the tee's flag.
TEST(DriverStationDimensions, ABendCodeOnAFirstPipeKeepsTheSpanAtTheNextFlag) {
  for (const char* code : {"", "O1"}) {
    SCOPED_TRACE(*code ? code : "no bend code");
    ConvertingSession s;
    s.Run(
        Words("new key 1 3 NS Enter 0 key 1 4 600 Enter 0 key 1 5 1 Enter 0 key 3 3 NS Enter 0 "
              "key 3 4 600 Enter 0 key 3 5 US400 Enter 0 key 5 3 NS Enter 0 key 5 4 600 Enter 0 "
              "key 5 5 FT75 Enter 0"));
    if (*code) s.Run({"key", "1", "8", code, "Enter", "0"});
    s.Run({"recalc-stations", "1", "save-as", (s.data.path() / "route.SNM").string()});
    const std::string bytes = s.Convert();
    const LineTexts line = TextsOfLine(bytes, 510);
    ASSERT_GE(line.stations.size(), 2u);
    EXPECT_EQ(line.stations[0], u"No.0");
    EXPECT_EQ(line.stations[1], u"No.0＋6.00");
    ASSERT_FALSE(line.spans.empty());
    EXPECT_EQ(line.spans.front(), u"6,000");
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// Two flags the spans used to read wrongly, on the NS sample.
// - The route's first run begins at a valve whose kind differs from the
//   pipe after it: with the flags naming their materials (HATAZAIRYOU 1)
//   the row carries a second flag (管種変更) without a station. With the liner of row 7 typed 9998
//   (the stretch ends there, at No.0＋14.19 by its lengths: 460 + 60 + 10,000 + 3,250 + 180 to the
//   45° bend's centre, 180 + 60 on) and the bend typed 1.234 m further (No.0＋15.184), the span
//   from the start reads 15,184 with the 13,950 of pipe beside it, and the label the flags' 15.424
//   m beside the 14.190 m of pipe (the span began at the flag without a station and showed 13,950
//   alone; the label read L=14.190ｍ).
// - With the bend of row 24 ending its stretch there (row 25 typed 9998), the
//   甲切管 of row 27 made a hydrant (h) and 測点計算 from row 26, the gate
//   valve after the hydrant stands the hydrant's second leg (185) past its
//   station No.0＋10.185, and carries no station of its own (it once kept
//   the hydrant's); the liner after the reducer stands at No.0＋16.185. The
//   spans read 10,185 to the hydrant, 185 to the valve's flag and 5,815 on
//   to the liner (10,185 + 185 + 5,815 = 16,185), and the label both sides'
//   16.185 m.
TEST(DriverStationDimensions, AFlagWithoutAStationOrBehindItsRowsCentreStillMeasuresTheSpans) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    double pipe;
    Texts spans;  // span values that follow one another on the line
    Texts seconds;
    const char16_t* label;
  } cases[] = {
      {"bend typed after a start valve of another kind",
       {"key", "13",  "1",           "9998",   "Enter", "0",     "recalc-stations",
        "1",   "key", "9",           "1",      "0",     "Enter", "0",
        "key", "9",   "2",           "15.184", "Enter", "0",     "recalc-stations",
        "1",   "set", "HATAZAIRYOU", "1"},
       510,
       {u"0", u"15,184", u"240"},
       {u"(13,950)"},
       u"L=15.424ｍ(L'=14.190ｍ)"},
      {"valve the hydrant's second leg past its station",
       {"delete-row", "10", "key", "49", "1", "9998", "Enter", "0", "key", "53", "5", "h", "Enter",
        "0", "recalc-stations", "26"},
       400,
       {u"10,185", u"185", u"5,815"},
       {},
       u"L=16.185ｍ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConvertingSession s;
    s.Run({"open", Sample("NS形配水本管.SNM").string()});
    s.Run(c.steps);
    const std::string bytes = s.Convert();
    const LineTexts line = TextsOfLine(bytes, c.pipe);
    // The run's spans and values in parentheses, in a row, on its line.
    auto holds = [](const Texts& all, const Texts& part) {
      return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
    };
    auto Joined = [](const Texts& all) {
      std::u16string text;
      for (const std::u16string& t : all) text += t + u" ";
      return text;
    };
    EXPECT_TRUE(holds(line.spans, c.spans)) << ToUtf8(Joined(line.spans));
    EXPECT_TRUE(c.seconds.empty() ? line.seconds.empty() : holds(line.seconds, c.seconds))
        << ToUtf8(Joined(line.seconds));
    const Texts labels = RunLabelsOf(bytes, u"φ150");
    EXPECT_NE(std::find(labels.begin(), labels.end(), c.label), labels.end())
        << ToUtf8(labels.empty() ? u"" : labels[0]);
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// IP間計算 from the bend after the valve was typed 1 m further takes the
// metre into the cut pipe: the span from the bend, 13,810 with 12,810 of
// pipe beside it, is 13,810 of pipe as well and shows no second value; the
// label's station side stays 120.860 m and its pipe-centre side grows by
// the metre.
TEST(DriverStationDimensions, IpDivisionAfterATypedStationTakesTheDifferenceIntoThePipe) {
  ConvertingSession s;
  s.Run({"open", Sample("NS形配水本管.SNM").string()});
  s.Run(kValveFurther);
  for (const bool divided : {false, true}) {
    SCOPED_TRACE(divided ? "divided" : "typed");
    if (divided) s.Run({"ip-division", "25"});
    const std::string bytes = s.Convert();
    const LineTexts line2 = TextsOfLine(bytes, 400);
    ASSERT_GT(line2.spans.size(), 1u);
    EXPECT_EQ(line2.spans[1], u"13,810");
    EXPECT_EQ(line2.seconds, divided ? Texts{} : Texts{u"(12,810)"});
    const Texts labels = RunLabelsOf(bytes, u"φ150");
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels, Texts(labels.size(),
                            divided ? u"L=120.860ｍ(L'=120.855ｍ)" : u"L=120.860ｍ(L'=119.855ｍ)"));
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// The grid's and the workbook's 測点間長 of the valve typed 1 m further keep
// the distance its lengths give from the bend, 12,810: the value the
// drawing shows in parentheses beside the flags' 13,810.
TEST(DriverStationDimensions, TheGridKeepsTheLengthsDistanceTheDrawingShowsInParentheses) {
  ConvertingSession s;
  s.Run({"open", Sample("NS形配水本管.SNM").string()});
  s.Run(kValveFurther);
  const std::string bytes = s.Convert();
  // Route row 29 on grid line 57.
  MemoryGrid& grid = s.session.Grid();
  int32_t column = 0;
  while (column < grid.Cols() && grid.CellAt(0, column).text != u"測点間長") ++column;
  ASSERT_LT(column, grid.Cols());
  EXPECT_EQ(grid.CellAt(57, column).text, u"12,810");
  Workbook book;
  BuildInputDataForms(book);
  FillInputDataWorkbook(s.session.State(), book, false);
  const Worksheet& sheet = book.Sheet(kInputDataSheet);
  // Route row 29: the second page's ninth row, on line 66 under the
  // page's heading on line 49.
  int32_t sheetColumn = 1;
  while (sheetColumn < 14 && ValueAt(sheet, 49, sheetColumn) != "測点間") ++sheetColumn;
  EXPECT_EQ(ValueAt(sheet, 66, sheetColumn), "12,810");
  EXPECT_EQ(TextsOfLine(bytes, 400).seconds, Texts{u"(12,810)"});
}

// A span whose flag a later mark of the same row moves: the NS sample's
// 22° bend (row 12, its typed 測点間長 15,400 beside the pipe-centre 15,380
// from the hydrant) made φ75 is marked twice, first at its size change
// (No.2＋6.78), where the φ150 run ends. The span from the hydrant (No.1＋
// 11.515, at 31,515 of pipe) shows 46.780 − 31.515 = 15,265 and the pipe
// to the end of row 11, 46,760 − 31,515 = 15,245; the φ150 label carries
// the 20 mm between them: 46.780 m, the flags' No.0 to No.2＋6.78. (The
// pipe-centre value stayed 15,380 when the span was settled after the
// label had taken its difference.)
TEST(DriverStationDimensions, APipeCentreLengthFollowsItsStationLengthWhenTheSpanIsSettled) {
  ConvertingSession s;
  s.Run({"open", Sample("NS形配水本管.SNM").string(), "key", "23", "4", "75", "Enter", "0",
         "recalc-stations", "1"});
  const std::string bytes = s.Convert();
  const LineTexts line1 = TextsOfLine(bytes, 510);
  ASSERT_GT(line1.spans.size(), 3u);
  EXPECT_EQ(line1.spans[3], u"15,265");
  ASSERT_FALSE(line1.seconds.empty());
  EXPECT_EQ(line1.seconds.front(), u"(15,245)");
  EXPECT_EQ(RunLabelsOf(bytes, u"φ150").front(), u"L=46.780ｍ(L'=46.760ｍ)");
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// Drawing style 3 shows the station length in parentheses, also on the span
// of an S-bend's second leg: a lone K φ600 SB150 with the bend point BW has
// legs of 450 and 450 and a pipe-centre extra of 30 on its second leg
// (TotalCentre 930), which the walk gives no station length (the end stands
// at 450 + 450 = No.0＋0.90). That span reads 30 with a blank station "( )";
// it wrote "(30)" under a blank value, a station length of 30 in this style.
TEST(DriverStationDimensions, AnSBendsSecondLegInDrawingStyle3) {
  ConvertingSession s;
  s.Run(
      Words("new key 1 3 K Enter 0 key 1 4 600 Enter 0 key 1 5 SB150 Enter 0 key 1 8 BW Enter 0 "
            "recalc-stations 1 set SAKUZU 3"));
  s.Run({"save-as", (s.data.path() / "sbend.SNM").string()});
  const std::string bytes = s.Convert();
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_EQ(line.spans, (Texts{u"450", u"30", u"450"}));
  EXPECT_EQ(line.seconds, Texts{u"( )"});
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
}

// A station typed on a hydrant that the walk goes past: KF φ300 pipe 6,000
// / HB (400) / pipe 6,000, the hydrant typed 9 m on. The walk warns and
// leaves it as typed; the end stands at 6,000 + 400 + 6,000 = 12.40 m
// past the start. The hydrant is no station point, so the stretch's one
// span runs from the start to the end and reads 12,400, and the label the
// same 12.400 m. A stretch from No.1 drew as one from No.0 does (it drew a
// span of 0 with (6,000) beside it to the hydrant's flag, which shows
// nothing, and labelled the run L=6.400ｍ(L'=12.400ｍ)).
TEST(DriverStationDimensions, AStationTypedOnARowTheWalkGoesPastEndsNoSpan) {
  const struct {
    const char* no;
    Texts stations;
  } cases[] = {
      {"0", {u"No.0*", u"No.0＋12.40"}},
      {"1", {u"No.1*", u"No.1＋12.40"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.no);
    const std::string no = k.no;
    ConvertingSession s;
    s.Run(Words("new key 1 1 " + no +
                " Enter 0 key 1 3 KF Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0 "
                "key 3 3 KF Enter 0 key 3 4 300 Enter 0 key 3 5 HB Enter 0 "
                "key 5 3 KF Enter 0 key 5 4 300 Enter 0 key 5 5 1 Enter 0 recalc-stations 1 "
                "key 3 1 " +
                no + " Enter 0 key 3 2 9 Enter 0 recalc-stations 1"));
    s.Run({"save-as", (s.data.path() / "hydrant.SNM").string()});
    const std::string bytes = s.Convert();
    const LineTexts line = TextsOfLine(bytes, 510);
    EXPECT_EQ(line.stations, k.stations);
    EXPECT_EQ(line.spans, Texts{u"12,400"});
    EXPECT_EQ(line.seconds, Texts{});
    EXPECT_EQ(RunLabelsOf(bytes, u"φ300"), Texts{u"L=12.400ｍ"});
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// An existing pipe inside a closed slope, with a hydrant after it: PE φ100
// pipe 5,000 / 45° bend U45 (legs 165) / X 3,001 / hydrant H (legs 175) /
// socket 170 / 45° bend D45 / pipe 5,000. Inside the slope a station is the
// plan length, cos 45° of the pipe-centre one: the pipe starts at 5.165 +
// 0.117 (165 × 0.7071 = 116.7), ends at 5.282 + 2.122 (3,001 × 0.7071 =
// 2,122.0), and the hydrant stands at 5.165 + 2.362 ((165 + 3,001 + 175) ×
// 0.7071 = 2,362.4), its first leg 7.527 − 7.404 = 123 past the pipe's end.
// The pipe's span shows 2,122 with its 3,001 beside it, and its label the
// same: L=2.122ｍ(L'=3.001ｍ). The hydrant's leg shows 123 beside its 175,
// and the run from the pipe's end to the works' end 13.053 − 7.404 = 5.649
// m beside its 175 + 170 + 165 + 165 + 5,000 (and the hydrant's second leg
// 175) = 5,850 mm of pipe; its spans 123 + 361 + 5,165 = 5,649. (They read
// (3,228) beside the pipe, measured to the hydrant's point, L=1.947ｍ,
// (3,001) beside the leg and L=2.823ｍ.)
TEST(DriverStationDimensions, AnExistingPipeInASlopeEndsAtTheRowAfterItsStart) {
  ConvertingSession s;
  s.Run(
      Words("new key 1 3 P Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 "
            "key 3 3 P Enter 0 key 3 4 100 Enter 0 key 3 5 45 Enter 0 key 3 8 U45 Enter 0 "
            "key 5 3 X Enter 0 key 5 4 100 Enter 0 key 5 6 3001 Enter 0 "
            "key 7 3 P Enter 0 key 7 4 100 Enter 0 key 7 5 H Enter 0 "
            "key 9 3 P Enter 0 key 9 4 100 Enter 0 key 9 5 1 Enter 0 "
            "key 11 3 P Enter 0 key 11 4 100 Enter 0 key 11 5 45 Enter 0 key 11 8 D45 Enter 0 "
            "key 13 3 P Enter 0 key 13 4 100 Enter 0 key 13 5 1 Enter 0 recalc-stations 1"));
  s.Run({"save-as", (s.data.path() / "slope.SNM").string()});
  const std::string bytes = s.Convert();
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_EQ(line.stations, (Texts{u"No.0", u"No.0＋5.165", u"No.0＋5.282", u"No.0＋7.527",
                                  u"No.0＋7.888", u"No.0＋13.053"}));
  // The pipe's end flag stands a tier higher, beside the hydrant's.
  bool pipeEnd = false;
  for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
    pipeEnd |= r.keyword == u"ch" && r.text == u"No.0＋7.404";
  EXPECT_TRUE(pipeEnd);
  EXPECT_EQ(line.spans, (Texts{u"5,165", u"117", u"2,122", u"123", u"361", u"5,165"}));
  EXPECT_EQ(line.seconds, (Texts{u"(165)", u"(3,001)", u"(175)", u"(510)"}));
  EXPECT_EQ(RunLabelsOf(bytes, u""),
            (Texts{u"L=5.282ｍ(L'=5.330ｍ)", u"L=2.122ｍ(L'=3.001ｍ)", u"L=5.649ｍ(L'=5.850ｍ)"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// A row of no station distance right after a tee with a typed station:
// T φ250 pipe 5,000 from No.5, an A tee T200 (legs 275 and 275) and an S-bend
// leg item W200 (legs 425 and 425). By its lengths the tee stands at
// No.5＋5.275 and the end 275 + 425 + 425 = 1,125 further, at No.5＋6.40;
// the A run's pipe is 275 + 275 + 850 = 1,400. The walk leaves the leg item
// at the typed tee's station, but it is no station point of its own: the
// span from the tee runs to the end, 1,125 with no length beside it, and the
// A run's label stays L=1.400ｍ. Typed as its lengths give, nothing else
// changes; typed 1.234 m further (No.5＋6.509) the kind change at the tee's
// start reads 6.509 − 0.275 = No.5＋6.234, and only the T run's span and
// label take the 1.234 m: 6,234 beside its 5,000 of pipe. (The leg item
// closed a span of its own: 1,125 with its 700 from the tee's point beside
// it, and L=1.825ｍ(L'=1.400ｍ).)
TEST(DriverStationDimensions, ARowAfterATypedTeeStandsAtItsStationWithoutASpanOfItsOwn) {
  const struct {
    const char* plus;
    Texts spans;
    Texts seconds;
    Texts labels;
  } cases[] = {
      {"5.275", {u"5,000", u"275", u"1,125"}, {}, {u"L=5.000ｍ", u"L=1.400ｍ"}},
      {"6.509",
       {u"6,234", u"275", u"1,125"},
       {u"(5,000)"},
       {u"L=6.234ｍ(L'=5.000ｍ)", u"L=1.400ｍ"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.plus);
    ConvertingSession s;
    s.Run(Words(std::string("new key 1 1 5 Enter 0 key 1 3 T Enter 0 key 1 4 250 Enter 0 "
                            "key 1 5 1 Enter 0 key 3 3 A Enter 0 key 3 4 250 Enter 0 "
                            "key 3 5 T200 Enter 0 key 5 3 A Enter 0 key 5 4 250 Enter 0 "
                            "key 5 5 W200 Enter 0 recalc-stations 1 "
                            "key 3 1 5 Enter 0 key 3 2 ") +
                k.plus + " Enter 0 recalc-stations 1"));
    ExpectFirstLine(s, k.spans, k.seconds, k.labels);
  }
}

// A span to a row without a station distance of its own, from a flag on the
// way: F φ150 water meter M (425), gate valve V (210) and flexible joint FJ
// (780), all of kind Z, then a 90° bend L90 (legs 375). The walk puts the
// joint at 425 + 210 = No.0＋0.635, the valve's flag reads 0.425, the end
// stands at 0.635 + 0.780 + 0.375 + 0.375 = No.0＋2.165. The span from the
// valve to the joint is 210 with no length beside it: the joint's 635 of
// pipe counts from the stretch's start, 425 of it before the valve's flag.
// The run to the joint is 1,415 of pipe, its label L=1.415ｍ. The valve typed
// 1.234 m past 0.425 (No.0＋1.659): its span reads 1,659 beside its 425, the
// joint's still 210 alone, and the label L=2.649ｍ(L'=1.415ｍ). (The joint's
// span showed (635), the label L=0.990ｍ(L'=1.415ｍ); typed, (210).)
TEST(DriverStationDimensions, ASpanFromAFlagOnTheWayCountsThePipeFromThatFlag) {
  const struct {
    const char* typing;
    Texts spans;
    Texts seconds;
    Texts labels;
  } cases[] = {
      {"", {u"425", u"210", u"780", u"750"}, {}, {u"L=1.415ｍ", u"L=0.750ｍ"}},
      {"key 3 1 0 Enter 0 key 3 2 1.659 Enter 0 recalc-stations 1",
       {u"1,659", u"210", u"780", u"750"},
       {u"(425)"},
       {u"L=2.649ｍ(L'=1.415ｍ)", u"L=0.750ｍ"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typing);
    ConvertingSession s;
    s.Run(Words(std::string("new key 1 3 Z Enter 0 key 1 4 150 Enter 0 key 1 5 M Enter 0 "
                            "key 3 3 Z Enter 0 key 3 4 150 Enter 0 key 3 5 V Enter 0 "
                            "key 5 3 Z Enter 0 key 5 4 150 Enter 0 key 5 5 FJ Enter 0 "
                            "key 7 3 F Enter 0 key 7 4 150 Enter 0 key 7 5 L90 Enter 0 "
                            "recalc-stations 1 ") +
                k.typing));
    ExpectFirstLine(s, k.spans, k.seconds, k.labels);
  }
}

// A run that ends at a flange valve: US φ800 pipe 1 × 6,000 (No.0), drain
// tee DT75 (legs 350 and 350), flange valve V of kind Z (470). The valve's
// joint is another, so its total begins anew (470); the US run is labelled
// from the tee, 6,000 + 350 + 350 = 6,700, with the valve its line spans,
// + 470 = 7,170, L=7.170ｍ: the stretch's one label adds up to its length,
// No.0 to No.0＋7.17. The tee typed 1 m further (No.0＋7.35 for 6.35): the
// span to it reads 7,350 beside its 6,350 and the label carries the metre,
// L=8.170ｍ(L'=7.170ｍ), to the end at No.0＋8.17. (The label read the
// valve's total: L=0.470ｍ, L=1.470ｍ(L'=0.470ｍ); then the pipe's alone,
// L=6.700ｍ, 470 short.)
TEST(DriverStationDimensions, ARunEndingAtAFlangeValveShowsItsPipesTotal) {
  const struct {
    const char* typing;
    Texts spans;
    Texts seconds;
    std::u16string label;
  } cases[] = {
      {"", {u"6,350", u"350", u"470"}, {}, u"L=7.170ｍ"},
      {"key 3 1 0 Enter 0 key 3 2 7.35 Enter 0 recalc-stations 1",
       {u"7,350", u"350", u"470"},
       {u"(6,350)"},
       u"L=8.170ｍ(L'=7.170ｍ)"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typing);
    ConvertingSession s;
    s.Run(Words(std::string("new key 1 3 US Enter 0 key 1 4 800 Enter 0 key 1 5 1 Enter 0 "
                            "key 1 1 0 Enter 0 key 1 2 0 Enter 0 key 3 3 US Enter 0 "
                            "key 3 4 800 Enter 0 key 3 5 DT75 Enter 0 key 5 3 Z Enter 0 "
                            "key 5 4 800 Enter 0 key 5 5 V Enter 0 recalc-stations 1 ") +
                k.typing));
    const std::string bytes = s.SaveAndConvert();
    const LineTexts line = TextsOfLine(bytes, 510);
    EXPECT_EQ(line.spans, k.spans);
    EXPECT_EQ(line.seconds, k.seconds);
    // The one run label, written with the run's name or apart from it.
    Texts labels = RunLabelsOf(bytes, u"φ800");
    for (const std::u16string& apart : RunLabelsOf(bytes, u"")) labels.push_back(apart);
    EXPECT_EQ(labels, Texts{k.label});
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    const RunLabelReport r = CheckRunLabels(s.session.State(), bytes);
    EXPECT_EQ(r.Text(), "");
    EXPECT_EQ(r.stretchesChecked, 1);
    EXPECT_EQ(r.SumText(), "");
  }
}

// A flange valve under F with a station distance of its own: US φ1500
// hydrant HU (legs 525), US φ800 pipe 1 × 6,000, drain tee DT75 (legs 350),
// Z φ800 valve V (470) under F, SP 800A tee T300 (530). Stations: hydrant
// 0.525, size change 1.050, tee 1.050 + 6.000 + 0.350 = 7.400, valve
// 7.400 + 0.350 = 7.750. The span to the tee reads 6,350 beside its
// pipe-centre length counted from the hydrant, (6,875) = 7,400 − 525; the
// span to the valve, 350, is as long as the valve's own pipe-centre length
// and has no second value. The φ800 total 6,000 + 350 + 350 = 6,700 carries
// 6,350 − 6,875 = −525: L=6.175ｍ(L'=6.700ｍ). (The valve's span read the
// tee's (6,875) too, and the label 6,700 − 525 − 6,525 = −350: L=-0.350ｍ.)
TEST(DriverStationDimensions, AFlangeValveWithItsOwnStationShowsItsOwnSpan) {
  ConvertingSession s;
  s.Run(
      Words("new key 1 3 US Enter 0 key 1 4 1500 Enter 0 key 1 5 HU Enter 0 key 3 3 US Enter 0 "
            "key 3 4 800 Enter 0 key 3 5 1 Enter 0 key 5 3 US Enter 0 key 5 4 800 Enter 0 "
            "key 5 5 DT75 Enter 0 key 7 3 Z Enter 0 key 7 4 800 Enter 0 key 7 5 V Enter 0 "
            "key 9 3 SP Enter 0 key 9 4 800 Enter 0 key 9 5 T300 Enter 0 key 7 8 F Enter 0 "
            "recalc-stations 1"));
  const std::string bytes = s.SaveAndConvert();
  const LineTexts line = TextsOfLine(bytes, 510);
  ASSERT_GE(line.spans.size(), 4u);
  EXPECT_EQ(Texts(line.spans.begin() + 2, line.spans.begin() + 4), (Texts{u"6,350", u"350"}));
  EXPECT_EQ(line.seconds, Texts{u"(6,875)"});
  // The labels stand apart from the runs' names: φ1500 525 + 525, φ800,
  // SP 1,000 + 530.
  EXPECT_EQ(RunLabelsOf(bytes, u""), (Texts{u"L=1.050ｍ", u"L=6.175ｍ(L'=6.700ｍ)", u"L=1.530ｍ"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// A station typed on the pipe that begins the next run: K φ1600 pipe
// 1 × 6,000 (No.0), hydrant HS of kind T (legs 560 and 560), K pipe
// 1 × 6,000. By its lengths the second pipe begins at 6.00 + 0.56 + 0.56 =
// No.0＋7.12; typed 1.234 m further, No.0＋8.354. The span from the hydrant
// reads 1,794 beside its 560, and the T run, from the 管種変更 flag at
// No.0＋6.00 to the typed station, 2.354 m beside 560 + 560 of pipe:
// L=2.354ｍ(L'=1.120ｍ). (The run gave the metre back, L=1.120ｍ, for a mark
// of the next run at the pipe's start that a straight pipe never queues.)
TEST(DriverStationDimensions, AStationTypedOnThePipeThatBeginsTheNextRunGrowsTheRunBefore) {
  ConvertingSession s;
  s.Run(
      Words("new key 1 3 K Enter 0 key 1 4 1600 Enter 0 key 1 5 1 Enter 0 key 1 1 0 Enter 0 "
            "key 1 2 0 Enter 0 key 3 3 T Enter 0 key 3 4 1600 Enter 0 key 3 5 HS Enter 0 "
            "key 5 3 K Enter 0 key 5 4 1600 Enter 0 key 5 5 1 Enter 0 recalc-stations 1 "
            "key 5 1 0 Enter 0 key 5 2 8.354 Enter 0 recalc-stations 1"));
  ExpectFirstLine(s, {u"6,000", u"560", u"1,794", u"6,000"}, {u"(560)"},
                  {u"L=6.000ｍ", u"L=2.354ｍ(L'=1.120ｍ)", u"L=6.000ｍ"});
}

// A station typed on the last row of a stretch, where a new run begins.
// - F φ400 reducer K350 (320), F φ350 90° bend (legs 505) under S, and a
//   flexible pipe KJFU of kind Z (1,020). By its lengths the pipe stands at
//   0.32 + 0.505 + 0.505 = No.0＋1.33; typed 1.234 m further, No.0＋2.564,
//   the span from the bend (No.0＋0.825) reads 1,739 beside its 505, and
//   the φ350 run's label carries the metre: from the 口径変更 flag at
//   No.0＋0.32 to the typed station, 2.244 m beside its 505 + 505 of pipe
//   (it gave the 1,234 mm back, L=1.010ｍ, for a mark of the next run at the
//   pipe that a last row without a first leg never queues).
// - T φ1800 tee T150 (legs 635), reducer K1500 (610) and T φ1500 tee T200
//   (legs 585): the reducer's 口径変更 at 635 + 635 + 610 = No.0＋1.88, the
//   tee by its lengths 585 on, typed 1.234 m further at No.0＋3.699. The
//   tee's own mark closes the φ1800 run at the 口径変更 flag: 635 and 1,245,
//   L=1.880ｍ; the φ1500 run takes the metre, 1,819 beside its 585 and
//   L=2.404ｍ(L'=1.170ｍ), 4.284 − 1.88 beside 585 + 585.
TEST(DriverStationDimensions, AStationTypedOnAStretchsLastRowStaysInItsOwnRunsLabel) {
  const FirstLineCase cases[] = {
      {"flexible pipe",
       "new key 1 3 F Enter 0 key 1 4 400 Enter 0 key 1 5 K350 Enter 0 "
       "key 3 3 F Enter 0 key 3 4 350 Enter 0 key 3 5 90 Enter 0 "
       "key 5 3 Z Enter 0 key 5 4 350 Enter 0 key 5 5 KJFU Enter 0 key 3 8 S Enter 0 "
       "recalc-stations 1 key 5 1 0 Enter 0 key 5 2 2.564 Enter 0 recalc-stations 1",
       {u"320", u"505", u"1,739", u"1,020"},
       {u"(505)"},
       {u"L=0.320ｍ", u"L=2.244ｍ(L'=1.010ｍ)"}},
      {"tee",
       "new key 1 3 T Enter 0 key 1 4 1800 Enter 0 key 1 5 T150 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 1800 Enter 0 key 3 5 K1500 Enter 0 "
       "key 5 3 T Enter 0 key 5 4 1500 Enter 0 key 5 5 T200 Enter 0 "
       "recalc-stations 1 key 5 1 0 Enter 0 key 5 2 3.699 Enter 0 recalc-stations 1",
       {u"635", u"1,245", u"1,819", u"585"},
       {u"(585)"},
       {u"L=1.880ｍ", u"L=2.404ｍ(L'=1.170ｍ)"}},
  };
  ExpectFirstLines(cases, true);
}

// A tee of another joint typed further, right after a fitting that carries a
// station: the kind changes at the tee's start, its station less its first
// leg, and the span to there shows the typed difference with the length the
// lengths give beside it, which the run before takes on its station side
// (the span showed the station length alone and the label kept its pipe).
// - T φ1800 T300 (legs 710, 710) typed at No.0 −0.50, then a K T150 (legs
//   635, 635): the T300 stands at −0.5 + 0.71 = 0.21, the T150 by its
//   lengths 710 + 635 on at 1.555; typed 1.234 further, at 2.789, its start
//   is 2.789 − 0.635 = 2.154. Spans 710, 1,944 (2.154 − 0.21) with (710),
//   635, 635; labels 0.710 + 1.944 = 2.654 beside 1.420, and 1.270.
// - Two K φ700 crosses +200 (legs 385, 385), then a T T250 (legs 410, 410):
//   the crosses at 0.385 and 1.155, the T250 by its lengths at 1.95; typed
//   at 3.184, its start is 3.184 − 0.41 = 2.774. Spans 385, 770, 1,619
//   (2.774 − 1.155) with (385), 410, 410; labels 0.385 + 0.770 + 1.619 =
//   2.774 beside 385 + 770 + 385 = 1.540, and 0.820.
// Where the station length is the value in parentheses (HYOUZI 2, drawing
// style 3) the span keeps its pipe as the main value and takes the typed
// difference in parentheses: the crosses' span to the T250's start reads
// 385 with (1,619), their label L=1.540ｍ(L'=2.774ｍ); the T300's span 710
// with (1,944), its label L=1.420ｍ(L'=2.654ｍ) (both showed the pipe alone
// and a label without the typed difference).
// A gate valve of kind Z after an S-bend under DBW, whose second leg (375)
// the walk counts to the valve: A φ300 SB200 (legs 0 and 915), SB150
// (legs 375 and 375, 30 more of pipe), VK (legs 0 and 550). The S-bend
// stands at 915 + 375 = No.0＋1.29, the valve by its lengths 375 on, at
// 1.665; typed at 2.899, the kind change at its start (its first leg 0)
// reads 2.899 too: the span from the S-bend 1,609 with (375), the A label
// 2.899 m beside 915 + 375 + 375 + 30 = 1.695 m, the K run 550 alone (the
// span showed 1,609 alone and the label kept L=1.665ｍ). With a leg item
// W500 (800, 795) and an SB150 (0, 780) before them the S-bend stands at
// 800 + 795 + 780 + 915 + 375 = 3.665 and the valve at 4.04, typed 5.274:
// the span from the S-bend 1,609 with (375), the A label 5.274 m beside
// 3,665 + 375 + 30 = 4.070 m, the kind change to the valve 0 (the kind
// change read the S-bend's 3.665, and both labels took the 1.234 m).
// A station typed on a straight pipe of another joint after a tee stands at
// the pipe's far end, and the pipe's own span takes the difference: T φ450
// DT75 (legs 260, 260) from No.2, a K pipe of 6,000, a T FT75 and a K T250;
// the pipe ends at 0.26 + 0.26 + 6.0 = No.2＋6.52 by its lengths, typed at
// 7.754. Only the K label grows: L=7.234ｍ(L'=6.000ｍ), the tee's stays
// L=0.520ｍ (it read L=1.754ｍ(L'=0.520ｍ), the metre counted twice).
// A cross of another joint after a reducer, behind an S-bend under a slope
// code that begins the stretch: T φ350 SB150 with U (805 of pipe), a T K250
// (345), a K +75 (legs 210, 210) and a T 90° bend (legs 370). The walk puts
// the reducer at 805 + 345 = No.0＋1.15 (the cross's distance counts from
// No.0), the cross 210 on at 1.36; typed 1.234 m further, at 2.594, its start
// reads 2.594 − 0.21 = 2.384. The span from No.0 reads 2,384 beside the
// 1,150 of pipe, and the φ350 label L=2.384ｍ(L'=1.150ｍ). (The offset counted
// the S-bend's 775 along as if the walk went on from there: (1,925) beside,
// and L=1.609ｍ(L'=1.150ｍ).)
// A short pipe of another joint typed further after a tee: F φ1350 reducer
// K1100 (535 on its φ1100 side), F φ1100 T600 (legs 685, 685), K φ1100 short
// pipe T2 (1,500, no first leg) and a K pipe of 6,000. The tee stands at
// 0.535 + 0.685 = No.0＋1.22, the short pipe by its lengths 685 on, at 1.905;
// typed at 3.000 it is 1,095 further. The span from the tee reads 3.000 −
// 1.22 = 1,780 with (685), the F φ1100 label 0.685 + 1.780 = 2.465 m beside
// 685 + 685 = 1.370 m, the K run 1,500 + 6,000 = 7.500 alone (the label kept
// L=1.370ｍ: the 1,095 was dropped as if the short pipe queued a mark of its
// own after the span's).
// A valve typed further after a tee after a bend: T φ200 90ﾟ bend (legs 320,
// 320), T HF100 tee (200, 200), Z VK valve (0, 490). By the lengths the bend
// stands at No.0＋0.32, the tee at 0.32 + 0.32 + 0.2 = 0.84, the valve at
// 1.04, the end at 1.53; typed at 2.274 the valve is 1.234 further. The span
// from the tee reads 2.274 − 0.84 = 1,434 with (200), the T label 2.274 m
// beside 320 + 320 + 200 + 200 = 1.040 m, the valve's run 0.490 m: 2.274 +
// 0.490 = 2.764, the end's station (the T label kept L=1.040ｍ: the span's
// flag was taken to keep the tee's far end, as a row of no first leg keeps
// it, though the valve flags its own start).
// A fitting typed further after a flange adapter (no first leg, 280) after
// a tee of another joint: NE φ100 AFT100 (legs 175, 175), Z FAU, F Y45
// (legs 270, 210) typed at No.0＋1.959. The tee stands at 0.175, the
// adapter at 0.35 (the tee's second leg on). The span from the adapter
// reads 1.959 − 0.35 = 1,609 beside 280 + 270 = 550 of pipe; the F label
// 1.609 + 0.210 = 1.819 m beside 280 + 270 + 210 = 0.760 m, and 0.350 +
// 1.819 = 2.169, the end's station (the span ran from the tee's point,
// 1.959 − 0.175 = 1,784, and the label read 1.994 m, the leg twice).
// With a 3FT100 (legs 185, 185) after it the kind changes at the Y45's
// start, 1.959 − 0.270 = 1.689: the adapter's run ends there, its span
// 1.689 − 0.35 = 1,339 beside its 280 and its label L=1.339ｍ(L'=0.280ｍ);
// the tee's second leg keeps its own span of 175 (the span ran from the
// tee's point, 1.689 − 0.175 = 1,514, and the label counted the leg a
// second time); the F run 270 + 210 + 185 + 185 = 0.850, and 0.350 +
// 1.339 + 0.850 = 2.539, the end's station.
// An S-bend of another kind after an F-tee is no adapter: T φ300 FT75
// (legs 225, 225), A SB150 (0, 780), A T150 (260, its second line 5,901)
// typed at No.0＋2.724, 1.234 past 0.45 + 0.78 + 0.26 = 1.49. The span from
// the change of kind reads 2.724 − 0.45 = 2,274 beside 780 + 260 = 1,040 of
// pipe; the A label 2.274 + 5.901 = 8.175 m beside 1.040 + 5.901 = 6.941 m
// (the S-bend's 225 up to the F-tee's end was put beside the span too,
// (1,265), and the label grew by 1.009 m).
// Gate valves count their whole length from their station: T φ900 FT75
// (legs 375, 375), HD (375, 375), two Z VK (910 each, no first leg), a T
// pipe of 6,000: HD at 0.375 + 0.375 + 0.375 = 1.125, the first valve at
// 1.5 (HD's second leg on), the second at 2.41, the pipe at 3.32. The
// second valve typed at 2.41 + 1.234 = 3.644: its span 3.644 − 1.5 =
// 2,144 beside the first valve's 910; the valves' label 2.144 + 0.910 =
// 3.054 m beside 0.910 + 0.910 = 1.820 m, and 1.500 + 3.054 + 6.000 =
// 10.554, the end's station (the span put the length up to the valve's
// station beside it too: HD's leg, (1,285)). After a T pipe of 6,000 (FT75 at 6.375, HD 7.125) the
// first valve typed at 7.5 + 1.234 = 8.734 and the pipe after the second
// at 8.734 + 0.910 + 0.910 + 1.234 = 11.788: HD's span 1,609 beside its
// 375 (T label 8.734 m beside 6.000 + 4 × 0.375 = 7.500 m), the second
// valve's 2,144 beside its 910, the valves' label 0.910 + 2.144 = 3.054 m,
// and 8.734 + 3.054 + 6.000 = 17.788, the end's station (the first valve's
// 910 was put beside the second's span too, (1,820)).
TEST(DriverStationDimensions, ATeeOfAnotherJointTypedFurtherAfterAFittingGrowsTheRunBefore) {
  const FirstLineCase cases[] = {
      {"after a tee that begins the stretch at a typed station",
       "new key 1 3 T Enter 0 key 1 4 1800 Enter 0 key 1 5 T300 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 1800 Enter 0 key 3 5 T150 Enter 0 "
       "key 1 2 -0.5 Enter 2 recalc-stations 1 key 3 1 0 Enter 0 key 3 2 2.789 Enter 0 "
       "recalc-stations 1",
       {u"710", u"1,944", u"635", u"635"},
       {u"(710)"},
       {u"L=2.654ｍ(L'=1.420ｍ)", u"L=1.270ｍ"}},
      {"after two crosses",
       "new key 1 3 K Enter 0 key 1 4 700 Enter 0 key 1 5 +200 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 700 Enter 0 key 3 5 +200 Enter 0 "
       "key 5 3 T Enter 0 key 5 4 700 Enter 0 key 5 5 T250 Enter 0 "
       "recalc-stations 1 key 5 1 0 Enter 0 key 5 2 3.184 Enter 0 recalc-stations 1",
       {u"385", u"770", u"1,619", u"410", u"410"},
       {u"(385)"},
       {u"L=2.774ｍ(L'=1.540ｍ)", u"L=0.820ｍ"}},
      {"after two crosses, the station length in parentheses",
       "new key 1 3 K Enter 0 key 1 4 700 Enter 0 key 1 5 +200 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 700 Enter 0 key 3 5 +200 Enter 0 "
       "key 5 3 T Enter 0 key 5 4 700 Enter 0 key 5 5 T250 Enter 0 "
       "recalc-stations 1 key 5 1 0 Enter 0 key 5 2 3.184 Enter 0 recalc-stations 1 "
       "set HYOUZI 2",
       {u"385", u"770", u"385", u"410", u"410"},
       {u"(1,619)"},
       {u"L=1.540ｍ(L'=2.774ｍ)", u"L=0.820ｍ"}},
      {"after a tee at a typed station, drawing style 3",
       "new key 1 3 T Enter 0 key 1 4 1800 Enter 0 key 1 5 T300 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 1800 Enter 0 key 3 5 T150 Enter 0 "
       "key 1 2 -0.5 Enter 2 recalc-stations 1 key 3 1 0 Enter 0 key 3 2 2.789 Enter 0 "
       "recalc-stations 1 set SAKUZU 3",
       {u"710", u"710", u"635", u"635"},
       {u"(1,944)"},
       {u"L=1.420ｍ(L'=2.654ｍ)", u"L=1.270ｍ"}},
      {"a valve after an S-bend that counts its second leg to it",
       "new key 1 3 A Enter 0 key 1 4 300 Enter 0 key 1 5 SB200 Enter 0 "
       "key 3 3 A Enter 0 key 3 4 300 Enter 0 key 3 5 SB150 Enter 0 key 3 8 DBW Enter 0 "
       "key 5 3 Z Enter 0 key 5 4 300 Enter 0 key 5 5 VK Enter 0 key 1 1 0 Enter 0 "
       "recalc-stations 1 key 5 1 0 Enter 0 key 5 2 2.899 Enter 0 recalc-stations 1",
       {u"1,290", u"1,609", u"0", u"550"},
       {u"(30)", u"(375)"},
       {u"L=2.899ｍ(L'=1.695ｍ)", u"L=0.550ｍ"}},
      {"a valve after a leg item and S-bends",
       "new key 1 3 A Enter 0 key 1 4 300 Enter 0 key 1 5 W500 Enter 0 "
       "key 3 3 A Enter 0 key 3 4 300 Enter 0 key 3 5 SB150 Enter 0 "
       "key 5 3 A Enter 0 key 5 4 300 Enter 0 key 5 5 SB200 Enter 0 "
       "key 7 3 A Enter 0 key 7 4 300 Enter 0 key 7 5 SB150 Enter 0 key 7 8 DBW Enter 0 "
       "key 9 3 Z Enter 0 key 9 4 300 Enter 0 key 9 5 VK Enter 0 key 1 1 0 Enter 0 "
       "recalc-stations 1 key 9 1 0 Enter 0 key 9 2 5.274 Enter 0 recalc-stations 1",
       {u"3,665", u"1,609", u"0", u"550"},
       {u"(30)", u"(375)"},
       {u"L=5.274ｍ(L'=4.070ｍ)", u"L=0.550ｍ"}},
      {"a pipe after a tee",
       "new key 1 1 2 Enter 0 key 1 3 T Enter 0 key 1 4 450 Enter 0 key 1 5 DT75 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 450 Enter 0 key 3 5 1 Enter 0 "
       "key 5 3 T Enter 0 key 5 4 450 Enter 0 key 5 5 FT75 Enter 0 "
       "key 7 3 K Enter 0 key 7 4 450 Enter 0 key 7 5 T250 Enter 0 recalc-stations 1 "
       "key 3 1 2 Enter 0 key 3 2 7.754 Enter 0 recalc-stations 1",
       {u"260", u"0", u"7,494", u"260", u"260", u"350", u"350"},
       {u"(6,260)"},
       {u"L=0.520ｍ", u"L=7.234ｍ(L'=6.000ｍ)", u"L=0.520ｍ", u"L=0.700ｍ"}},
      {"a cross after a reducer behind a slope S-bend that begins the stretch",
       "new key 1 3 T Enter 0 key 1 4 350 Enter 0 key 1 5 SB150 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 350 Enter 0 key 3 5 K250 Enter 0 "
       "key 5 3 K Enter 0 key 5 4 250 Enter 0 key 5 5 +75 Enter 0 "
       "key 7 3 T Enter 0 key 7 4 250 Enter 0 key 7 5 90 Enter 0 key 1 8 U Enter 0 "
       "recalc-stations 1 key 5 1 0 Enter 0 key 5 2 2.594 Enter 0 recalc-stations 1",
       {u"2,384", u"210", u"0", u"580", u"370"},
       {u"(1,150)"},
       {u"L=2.384ｍ(L'=1.150ｍ)", u"L=0.420ｍ", u"L=0.740ｍ"}},
      {"a short pipe after a tee behind a reducer",
       "new key 1 5 1 Enter 0 key 3 3 F Enter 0 key 3 4 1350 Enter 0 key 3 5 K1100 Enter 0 "
       "key 5 3 F Enter 0 key 5 4 1100 Enter 0 key 5 5 T600 Enter 0 "
       "key 7 3 K Enter 0 key 7 4 1100 Enter 0 key 7 5 T2 Enter 0 "
       "key 9 3 K Enter 0 key 9 4 1100 Enter 0 key 9 5 1 Enter 0 recalc-stations 2 "
       "key 7 1 0 Enter 0 key 7 2 3 Enter 0 recalc-stations 2",
       {u"535", u"685", u"1,780", u"7,500"},
       {u"(685)"},
       {u"L=0.535ｍ", u"L=2.465ｍ(L'=1.370ｍ)", u"L=7.500ｍ"}},
      {"a valve typed further after a tee after a bend",
       "new key 1 3 T Enter 0 key 1 4 200 Enter 0 key 1 5 90 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 200 Enter 0 key 3 5 HF100 Enter 0 "
       "key 5 3 Z Enter 0 key 5 4 200 Enter 0 key 5 5 VK Enter 0 recalc-stations 1 "
       "key 5 1 0 Enter 0 key 5 2 2.274 Enter 0 recalc-stations 1",
       {u"320", u"520", u"1,434", u"0", u"490"},
       {u"(200)"},
       {u"L=2.274ｍ(L'=1.040ｍ)", u"L=0.490ｍ"}},
      {"a fitting typed further after an adapter after a tee",
       "new key 1 3 NE Enter 0 key 1 4 100 Enter 0 key 1 5 AFT100 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 100 Enter 0 key 3 5 FAU Enter 0 "
       "key 5 3 F Enter 0 key 5 4 100 Enter 0 key 5 5 Y45 Enter 0 recalc-stations 1 "
       "key 5 1 0 Enter 0 key 5 2 1.959 Enter 0 recalc-stations 1",
       {u"175", u"175", u"1,609", u"210"},
       {u"(550)"},
       {u"L=0.350ｍ", u"L=1.819ｍ(L'=0.760ｍ)"}},
      {"a fitting typed further after an adapter after a tee, the kind changing",
       "new key 1 3 NE Enter 0 key 1 4 100 Enter 0 key 1 5 AFT100 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 100 Enter 0 key 3 5 FAU Enter 0 "
       "key 5 3 F Enter 0 key 5 4 100 Enter 0 key 5 5 Y45 Enter 0 "
       "key 7 3 F Enter 0 key 7 4 100 Enter 0 key 7 5 3FT100 Enter 0 recalc-stations 1 "
       "key 5 1 0 Enter 0 key 5 2 1.959 Enter 0 recalc-stations 1",
       {u"175", u"175", u"1,339", u"270", u"395", u"185"},
       {u"(280)"},
       {u"L=0.350ｍ", u"L=1.339ｍ(L'=0.280ｍ)", u"L=0.850ｍ"}},
      {"a tee typed further after an S-bend of another kind after an F-tee",
       "new key 1 3 T Enter 0 key 1 4 300 Enter 0 key 1 5 FT75 Enter 0 "
       "key 3 3 A Enter 0 key 3 4 300 Enter 0 key 3 5 SB150 Enter 0 "
       "key 5 3 A Enter 0 key 5 4 300 Enter 0 key 5 5 T150 Enter 0 key 6 6 5901 Enter 0 "
       "recalc-stations 1 key 5 1 0 Enter 0 key 5 2 2.724 Enter 0 recalc-stations 1",
       {u"225", u"225", u"2,274", u"5,901"},
       {u"(1,040)"},
       {u"L=0.450ｍ", u"L=8.175ｍ(L'=6.941ｍ)"}},
      {"a gate valve typed further after a gate valve after a tee of another joint",
       "new key 1 3 T Enter 0 key 1 4 900 Enter 0 key 1 5 FT75 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 900 Enter 0 key 3 5 HD Enter 0 "
       "key 5 3 Z Enter 0 key 5 4 900 Enter 0 key 5 5 VK Enter 0 "
       "key 7 3 Z Enter 0 key 7 4 900 Enter 0 key 7 5 VK Enter 0 "
       "key 9 3 T Enter 0 key 9 4 900 Enter 0 key 9 5 1 Enter 0 recalc-stations 1 "
       "key 7 1 0 Enter 0 key 7 2 3.644 Enter 0 recalc-stations 1",
       {u"375", u"750", u"375", u"0", u"2,144", u"910", u"6,000"},
       {u"(910)"},
       {u"L=1.500ｍ", u"L=3.054ｍ(L'=1.820ｍ)", u"L=6.000ｍ"}},
      {"a pipe typed further after two gate valves after a tee of another joint",
       "new key 1 3 T Enter 0 key 1 4 900 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 900 Enter 0 key 3 5 FT75 Enter 0 "
       "key 5 3 T Enter 0 key 5 4 900 Enter 0 key 5 5 HD Enter 0 "
       "key 7 3 Z Enter 0 key 7 4 900 Enter 0 key 7 5 VK Enter 0 "
       "key 9 3 Z Enter 0 key 9 4 900 Enter 0 key 9 5 VK Enter 0 "
       "key 11 3 T Enter 0 key 11 4 900 Enter 0 key 11 5 1 Enter 0 recalc-stations 1 "
       "key 7 1 0 Enter 0 key 7 2 8.734 Enter 0 recalc-stations 1 "
       "key 11 1 0 Enter 0 key 11 2 11.788 Enter 0 recalc-stations 1",
       {u"6,375", u"750", u"1,609", u"0", u"910", u"2,144", u"6,000"},
       {u"(375)", u"(910)"},
       {u"L=8.734ｍ(L'=7.500ｍ)", u"L=3.054ｍ(L'=1.820ｍ)", u"L=6.000ｍ"}},
  };
  ExpectFirstLines(cases);
}

// A tee whose joint differs from the row before it: GX φ75 W400 (legs 625
// and 620) as the first row, then a K T75 tee (legs 165, 165) and a K pipe
// of 4,000. The walk puts the tee at 625 + 620 + 165 = No.0＋1.41 and the
// end 165 + 4,000 further, at No.0＋5.575. The tee's own flag shows its
// station, 1.41, and the spans 1,410 and 4,165 (the flag read the joint
// change at the tee's start, 1.41 − 0.165 = No.0＋1.245, with spans 1,245
// and 4,330).
TEST(DriverStationDimensions, ATeeAfterAJointChangeShowsItsOwnStation) {
  ConvertingSession s;
  s.Run(
      Words("new key 1 3 GX Enter 0 key 1 4 75 Enter 0 key 1 5 W400 Enter 0 "
            "key 3 3 K Enter 0 key 3 4 75 Enter 0 key 3 5 T75 Enter 0 "
            "key 5 3 K Enter 0 key 5 4 75 Enter 0 key 5 5 1 Enter 0 recalc-stations 1"));
  s.Run({"save-as", (s.data.path() / "tee.SNM").string()});
  ASSERT_EQ(s.session.State().route.PlusStation[2], 1.41);
  const std::string bytes = s.Convert();
  const LineTexts line = TextsOfLine(bytes, 510);
  EXPECT_EQ(line.stations, (Texts{u"No.0", u"No.0＋1.41", u"No.0＋5.575"}));
  EXPECT_EQ(line.spans, (Texts{u"1,410", u"4,165"}));
  EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
}

// Station rows whose flag the line's other marks do not give a station:
// the spans on both sides of the flag are measured from the station it
// shows.
// - K φ150 SB200 under UFW (legs 400 and 400), an S-bend leg item W500
//   (legs 760 and 760) and a pipe of 5,000: the S-bend stands at its first
//   leg, No.0＋0.40; the leg item 400 + 760 on, No.0＋1.56; the end 760 +
//   5,000 on, No.0＋7.32. The leg item draws nothing of its own, so the span
//   closes at its flag: 400, (40) across the S-bend's offset, 1,160 and
//   5,760 (the last read 6,920, 7.32 − 0.40, across the leg item's flag).
// - K φ100 SB150 under UB (legs 325 and 325), the leg item W500 (legs 750
//   and 745) and an NS pipe of 4,000: the S-bend's flag at its first leg,
//   No.0＋0.325, drawn past where the bend's drawing ends; the leg item
//   325 + 750 on, No.0＋1.40; the 管種変更 at the pipe 745 on, No.0＋2.145;
//   the end No.0＋6.145. The leg item draws nothing and stands at the
//   S-bend's flag, where the span 745 to the 管種変更 begins (it stood
//   where the pipe begins, and the span 745 ran from the S-bend's flag,
//   2.145 − 0.325 = 1,820).
// - The water-service catalogue: HV φ50 hydrant HU (legs 175 and 175), PP
//   pipe 5,000, reducing socket PS40 (legs 0 and 160) and a 90° elbow under
//   SU: the socket stands at 0.175 + 0.175 + 5.000 = No.0＋5.35, the elbow
//   its 160 and the elbow's 90 on, No.0＋5.60, the end 90 on. The socket's
//   flag shows the station of its row, so the span to the elbow reads
//   5.60 − 5.35 = 250, in metres 0.250. (The elbow counted the pipe again,
//   5,250 from the socket, No.0＋10.60; before that, the span read 10,250,
//   from the 管種変更 flag at No.0＋0.35.)
// - P φ200 pipe 5,000 and two EF sockets PS (legs 0 and 300), then P φ150
//   SB150 under BW (legs 340 and 335), an EF socket (235) and a pipe of
//   5,000: the S-bend begins at 5,000 + 300 + 300 = No.0＋5.60, where the
//   size changes, and stands at its first leg's end, No.0＋5.94; the end at
//   5.94 + 0.335 + 0.235 + 5.000 = No.0＋11.51. The 口径変更 flag stands at
//   the S-bend's start and reads 5.60; the spans 5,600, 340 and 5,570 (it
//   read 5.94 − 0.335 = 5.605 and stood past the first leg, with spans
//   5,605 and 335).
// - T φ75 W400 (legs 625 and 620), SB150 under UB (legs 320 and 320) and
//   an NS flexible pipe NSJUU (690 long): the leg item at No.0＋0.625, the
//   flexible pipe 620 + 320 + 320 on at No.0＋1.885 and the end its 690 on,
//   No.0＋2.575. The flexible pipe's flag is no span's mark, yet the span to
//   the end is drawn from it: 2.575 − 1.885 = 690 (it read 1,950 from the
//   leg item's flag, 2.575 − 0.625).
// - GX φ250 SB150 under SB (legs 395 and 360), SB150 under BW (legs 365
//   and 360), a liner (60) and a pipe of 5,000: the first S-bend stands at
//   No.0 and its first leg on, No.0＋0.395; the second at 0.395 + 0.360 +
//   0.365 = No.0＋1.12; the end 360 + 60 + 5,000 on, No.0＋6.54. The span
//   between the two S-bends reads 1.12 − 0.395 = 725 (it was not drawn: the
//   second S-bend's point stood on the first one's flag). The second
//   S-bend's flag stands past its weld, where the span to the end is drawn
//   from: 6.54 − 1.12 = 5,420 (it read 6,145, 6.54 − 0.395).
//   S2 φ250 with the second S-bend under FW and no pipe after it: the spans
//   395 and 725 as before, and the end its second leg on, 1.12 + 0.360 =
//   No.0＋1.48, span 360 (it read 1,085).
// - T φ100 SB300 under UFW (legs 510 and 505) and a K flexible pipe KJSS
//   (720 long) under SW as the stretch's last row: the S-bend at its first
//   leg's end, No.0＋0.51, the flexible pipe 505 on, No.0＋1.015, the end
//   720 on, No.0＋1.735. The span before the flexible pipe ends at its flag:
//   510, 505, 720 (the span ran on past it, 1,225 from the S-bend's flag).
// - P1 φ300 tee T150 (legs 260 and 260), then V φ300 SB under UBW (first
//   leg 660) and a reducer K200: the tee at No.0＋0.26, the S-bend 260 + 660
//   on at No.0＋1.18, the end 1,000 further, No.0＋2.18. The 管種変更 flag at
//   the S-bend's start reads 1.18 − 0.66 = No.0＋0.52, so the span 660 to
//   the S-bend's point meets it (it read the S-bend's own No.0＋1.18).
//   The same with the flags naming materials (HATAZAIRYOU 2, and 1 alike):
//   the 管種変更 flag stood past the S-bend's body, where the span 660
//   ends, so that span ran between two flags of No.0＋0.52.
// - V φ75 reducer K50 (legs 0 and 275), then V φ50 the S-bend leg item W
//   (legs 405 and 385), SB under DF (legs 405 and 365) and an air-valve tee
//   AD (legs 175): the leg item at 0.275 + 0.405 = No.0＋0.68, the S-bend
//   385 + 405 on at No.0＋1.47, the air valve 365 + 175 on at No.0＋2.01, the
//   end No.0＋2.185. The S-bend's flag shows its own station, 1.47; spans
//   680, 790, 540 and 175 (the flag read the leg item's No.0＋0.68, and no
//   flag showed 1.47).
// - T φ300 SB200 under UB (legs 440 and 435), SB200 under SW right after it
//   (legs 440 and 475, its weld 475 − 435 = 40) and a pipe of 6,000: the
//   first S-bend at No.0＋0.44, the second 435 + 440 on at No.0＋1.315, the
//   end 475 + 6,000 on at No.0＋7.79. Spans 440, 875, the weld's 40 and
//   from its end 7.79 − 1.355 = 6,435 (the second S-bend's point stood on
//   the first's flag, so the span 875 had no room and was not drawn; then
//   the last span read 6,475 from the S-bend's flag, over the weld again).
// - HV φ200 pipe (5,000), SB under F (legs 570 and 570), a reducer K100
//   (330) and an HV φ100 SB under SB (legs 440 and 480), which takes the
//   口径変更 flag: the S-bend at 5,000 + 570 = No.0＋5.57, the reducer at its
//   far end, 570 + 330 on, No.0＋6.47, the second S-bend 440 on, No.0＋6.91,
//   the end 480 on, No.0＋7.39. The reducer's flag closes the span: 900,
//   440, 480 (the span ran on to the second S-bend over the reducer's flag:
//   1,340 from the first S-bend's). Under SW the first S-bend keeps its
//   second station length apart, 570 − 550 (the leg item's second value) =
//   20, and the span to the reducer's flag begins where that part ends:
//   the reducer stands 20 + 550 + 330 on at No.0＋6.47, 6.47 − 5.59 = 880
//   (the 20 span met the reducer's flag, and the next one read 1,340; then
//   it read 900 from the S-bend's flag, 20 more than the flags stand apart).
// - K φ350 SB150 under UFW (legs 390 and 385), a reducer K250 (345) and
//   K φ250 the leg item W500 (legs 785 and 785), which takes the 口径変更
//   flag: the S-bend at its first leg's end, No.0＋0.39, the reducer at its
//   far end, 385 + 345 on, No.0＋1.12, the leg item 785 on, No.0＋1.905, the
//   end 785 on, No.0＋2.69. The reducer's flag closes the span at its far
//   end: 390 (the start, No.0, to the S-bend's point; it read 0 while the
//   calculation left the S-bend's row at its point, where the start flag
//   read it too), 1.12 − 0.39 = 730 (the span ran on
//   over the reducer's flag to the leg item's, 1,515). Its pipe-centre
//   length, the S-bend's second leg and the reducer, 385 + 345 = 730, is the
//   same and stands alone, in metres too (it read 385 without the reducer),
//   so the φ350 run's label carries only the S-bend's 0 beside its (30):
//   L'=1.150 (390 + 30 + 385 + 345), L = 1,150 − 30 = 1.120 (it read 1.465).
// - A gate valve Z φ75 V (180) at No.0, a GX S-bend SB400 (legs 1,325) and a
//   P S-bend SB150 under SB (legs 350 and 320), then a hydrant HU (170) and a
//   pipe (5,000): the S-bends at 180 + 1,325 = No.0＋1.505 and 350 on,
//   No.0＋1.855, the hydrant 320 + 170 on, No.0＋2.345, the end 5,000 + 170
//   on, No.0＋7.515. Spans 0 (the start to the valve), 1,505, 350, 0 (the
//   S-bend's two flags), then 2.345 − 1.855 = 490, from where the S-bend's
//   span closed at the hydrant's start to the hydrant's flag, and 5,170 (the
//   span ran on across the hydrant's flag: 5,660).
// - S2 φ300 cut pipe (3,000), GX φ300 SB150 under SW (780 along the pipe,
//   its leg item W150 375 | 375: legs 375 | 405, the welded middle part
//   780 − 375 − 375 = 30), a tee T150 (260 | 260): the change of kind at
//   the pipe's end, No.0＋3.00, the S-bend's point its first leg on,
//   No.0＋3.375, the tee 30 + 375 + 260 on, No.0＋4.04, the end 260 on,
//   No.0＋4.30. Spans 3,000, 375, 30 (the middle part, 30 of pipe too),
//   375 + 260 = 635 and 260; the GX run 780 + 520 = 1,300 in plan and
//   along the pipe: L=1.300ｍ. (The change flag stood the S-bend's second
//   leg back, No.0＋2.97, the spans read 2,970 and 405, the middle part
//   showed the first leg beside it, (375), and the label read
//   L=0.955ｍ(L'=1.300ｍ).)
TEST(DriverStationDimensions, AStationRowsOwnFlagStartsTheNextSpan) {
  const std::string water =
      "new settings-open settings-text DATAFILE 鞘並図給水.DAT settings-ok "
      "key 1 3 HV Enter 0 key 1 4 50 Enter 0 key 1 5 HU Enter 0 "
      "key 3 3 PP Enter 0 key 3 4 50 Enter 0 key 3 5 1 Enter 0 "
      "key 5 3 PP Enter 0 key 5 4 50 Enter 0 key 5 5 PS40 Enter 0 "
      "key 7 3 PP Enter 0 key 7 4 50 Enter 0 key 7 5 90 Enter 0 key 7 8 SU Enter 0 "
      "recalc-stations 1";
  const std::string kindChangeAtBW =
      "new key 1 3 P1 Enter 0 key 1 4 300 Enter 0 key 1 5 T150 Enter 0 "
      "key 3 3 V Enter 0 key 3 4 300 Enter 0 key 3 5 SB Enter 0 "
      "key 5 3 V Enter 0 key 5 4 300 Enter 0 key 5 5 K200 Enter 0 key 3 8 UBW Enter 0 "
      "recalc-stations 1";
  const std::string reducerBeforeSBend =
      "new key 1 3 HV Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 "
      "key 3 3 HV Enter 0 key 3 4 200 Enter 0 key 3 5 SB Enter 0 "
      "key 5 3 HV Enter 0 key 5 4 200 Enter 0 key 5 5 K100 Enter 0 "
      "key 7 3 HV Enter 0 key 7 4 100 Enter 0 key 7 5 SB Enter 0 key 7 8 SB Enter 0 ";
  const std::string sBendReducerLegItem =
      "new key 1 3 K Enter 0 key 1 4 350 Enter 0 key 1 5 SB150 Enter 0 "
      "key 3 3 K Enter 0 key 3 4 350 Enter 0 key 3 5 K250 Enter 0 "
      "key 5 3 K Enter 0 key 5 4 250 Enter 0 key 5 5 W500 Enter 0 key 1 8 UFW Enter 0 "
      "recalc-stations 1";
  const Texts waterStations = {u"No.0＋0.175", u"No.0＋0.35", u"No.0＋5.35", u"No.0＋5.60",
                               u"No.0＋5.69"};
  const struct {
    const char* name;
    std::string steps;
    Texts stations;
    Texts spans;
    // Checked where given: the values in parentheses and the run labels.
    std::optional<Texts> seconds = std::nullopt;
    std::optional<Texts> labels = std::nullopt;
  } cases[] = {
      {"S-bend and leg item",
       "new key 1 3 K Enter 0 key 1 4 150 Enter 0 key 1 5 SB200 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 150 Enter 0 key 3 5 W500 Enter 0 "
       "key 5 3 K Enter 0 key 5 4 150 Enter 0 key 5 5 1 Enter 0 key 1 8 UFW Enter 0 "
       "recalc-stations 1",
       {u"No.0＋0.40", u"No.0＋1.56", u"No.0＋7.32"},
       {u"400", u"1,160", u"5,760"}},
      {"S-bend under UB and its leg item, then another kind",
       "new key 1 3 K Enter 0 key 1 4 100 Enter 0 key 1 5 SB150 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 100 Enter 0 key 3 5 W500 Enter 0 "
       "key 5 3 NS Enter 0 key 5 4 100 Enter 0 key 5 5 1 Enter 0 key 1 8 UB Enter 0 "
       "recalc-stations 1",
       // 工事始点 and the S-bend's flag stand higher.
       {u"No.0＋2.145", u"No.0＋1.40", u"No.0＋6.145"},
       {u"325", u"745", u"4,000"}},
      {"reducing socket", water, waterStations, {u"175", u"175", u"5,000", u"250", u"90"}},
      {"reducing socket in metres",
       water + " set SUNNPOUHYOUZI 1",
       waterStations,
       {u"0.175", u"0.175", u"5.000", u"0.250", u"0.090"}},
      {"size change at an S-bend",
       "new key 1 3 P Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 P Enter 0 key 3 4 200 Enter 0 key 3 5 SB150 Enter 0 "
       "key 5 3 P Enter 0 key 5 4 200 Enter 0 key 5 5 PS Enter 0 "
       "key 7 3 P Enter 0 key 7 4 150 Enter 0 key 7 5 SB150 Enter 0 "
       "key 9 3 P Enter 0 key 9 4 150 Enter 0 key 9 5 1 Enter 0 key 7 8 BW Enter 0 "
       "recalc-stations 1",
       {u"No.0", u"No.0＋5.60", u"No.0＋5.94", u"No.0＋11.51"},
       {u"5,600", u"340", u"5,570"}},
      {"flexible pipe after an offset",
       "new key 1 3 T Enter 0 key 1 4 75 Enter 0 key 1 5 W400 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 75 Enter 0 key 3 5 SB150 Enter 0 "
       "key 5 3 Z Enter 0 key 5 4 75 Enter 0 key 5 5 NSJUU Enter 0 key 3 8 UB Enter 0 "
       "recalc-stations 1",
       {u"No.0＋1.885", u"No.0＋2.575"},  // the leg item's flag stands higher
       {u"690"}},
      {"second S-bend under BW",
       "new key 1 3 GX Enter 0 key 1 4 250 Enter 0 key 1 5 SB150 Enter 0 "
       "key 3 3 GX Enter 0 key 3 4 250 Enter 0 key 3 5 SB150 Enter 0 "
       "key 5 3 GX Enter 0 key 5 4 250 Enter 0 key 5 5 1 Enter 0 "
       "key 1 8 SB Enter 0 key 3 8 BW Enter 0 recalc-stations 1",
       {u"No.0", u"No.0＋0.395", u"No.0＋1.12", u"No.0＋6.54"},
       {u"395", u"725", u"5,420"}},
      {"second S-bend under FW",
       "new key 1 3 S2 Enter 0 key 1 4 250 Enter 0 key 1 5 SB150 Enter 0 "
       "key 3 3 S2 Enter 0 key 3 4 250 Enter 0 key 3 5 SB150 Enter 0 "
       "key 1 8 SB Enter 0 key 3 8 FW Enter 0 recalc-stations 1",
       {u"No.0＋1.12", u"No.0＋1.48"},  // the first S-bend's flag stands higher
       {u"395", u"725", u"360"}},
      {"flexible pipe under an S-bend's code ending the stretch",
       "new key 1 3 T Enter 0 key 1 4 100 Enter 0 key 1 5 SB300 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 100 Enter 0 key 3 5 KJSS Enter 0 "
       "key 1 8 UFW Enter 0 key 3 8 SW Enter 0 recalc-stations 1",
       {u"No.0＋0.51", u"No.0＋1.015", u"No.0＋1.735"},
       {u"510", u"505", u"720"}},
      {"kind change at an S-bend under BW",
       kindChangeAtBW,
       {u"No.0＋0.52", u"No.0＋1.18", u"No.0＋2.18"},  // the start and the tee stand higher
       {u"260", u"260", u"660", u"1,000"}},
      {"S-bend after its leg item at a size change",
       "new key 1 3 V Enter 0 key 1 4 75 Enter 0 key 1 5 K50 Enter 0 key 1 1 0 Enter 0 "
       "key 1 2 0 Enter 0 key 3 3 V Enter 0 key 3 4 50 Enter 0 key 3 5 W Enter 0 "
       "key 5 3 V Enter 0 key 5 4 50 Enter 0 key 5 5 SB Enter 0 "
       "key 7 3 V Enter 0 key 7 4 50 Enter 0 key 7 5 AD Enter 0 key 5 8 DF Enter 0 "
       "recalc-stations 1",
       {u"No.0＋2.185"},  // the other flags stand higher
       {u"680", u"790", u"540", u"175"}},
      {"S-bend under SW right after one under UB",
       "new key 1 3 T Enter 0 key 1 4 300 Enter 0 key 1 5 SB200 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 300 Enter 0 key 3 5 SB200 Enter 0 "
       "key 5 3 T Enter 0 key 5 4 300 Enter 0 key 5 5 1 Enter 0 "
       "key 1 8 UB Enter 0 key 3 8 SW Enter 0 recalc-stations 1",
       {u"No.0＋0.44", u"No.0＋1.315", u"No.0＋7.79"},
       {u"440", u"875", u"40", u"6,435"}},
      {"kind change at an S-bend under BW, flags naming materials",
       kindChangeAtBW + " set HATAZAIRYOU 2",
       {u"No.0＋1.18", u"No.0＋2.18"},  // the 管種変更 flag stands higher too
       {u"260", u"260", u"660", u"1,000"}},
      {"reducer before an S-bend that takes the size change",
       reducerBeforeSBend + "key 3 8 F Enter 0 recalc-stations 1",
       {u"No.0", u"No.0＋6.91", u"No.0＋7.39"},  // the first S-bend and the reducer stand higher
       {u"5,570", u"900", u"440", u"480"}},
      {"reducer before an S-bend, the first S-bend under SW",
       reducerBeforeSBend + "key 3 8 SW Enter 0 recalc-stations 1",
       {u"No.0", u"No.0＋6.91", u"No.0＋7.39"},
       {u"5,570", u"20", u"880", u"440", u"480"}},
      {"S-bend, a reducer and a leg item",
       sBendReducerLegItem,
       {u"No.0＋1.905", u"No.0＋2.69"},  // the other flags stand higher
       {u"390", u"730"},
       Texts{u"(30)"},
       Texts{u"L=1.120ｍ(L'=1.150ｍ)"}},
      {"S-bend, a reducer and a leg item in metres",
       sBendReducerLegItem + " set SUNNPOUHYOUZI 1",
       {u"No.0＋1.905", u"No.0＋2.69"},
       {u"0.390", u"0.730"},
       Texts{u"(0.030)"},
       Texts{u"L=1.120ｍ(L'=1.150ｍ)"}},
      {"kind change to an S-bend under SW",
       "new key 1 3 S2 Enter 0 key 1 4 300 Enter 0 key 1 5 2 Enter 0 key 2 6 3000 Enter 0 "
       "key 3 3 GX Enter 0 key 3 4 300 Enter 0 key 3 5 SB150 Enter 0 "
       "key 5 3 GX Enter 0 key 5 4 300 Enter 0 key 5 5 T150 Enter 0 key 3 8 SW Enter 0 "
       "recalc-stations 1",
       {u"No.0", u"No.0＋3.375", u"No.0＋4.04", u"No.0＋4.30"},  // the change stands higher
       {u"3,000", u"375", u"30", u"635", u"260"},
       Texts{},
       Texts{u"L=3.000ｍ", u"L=1.300ｍ"}},
      {"hydrant right after an S-bend under SB",
       "new settings-open settings-text DATAFILE 鞘並図給水.DAT settings-ok "
       "key 1 3 Z Enter 0 key 1 4 75 Enter 0 key 1 5 V Enter 0 "
       "key 3 3 GX Enter 0 key 3 4 75 Enter 0 key 3 5 SB400 Enter 0 "
       "key 5 3 P Enter 0 key 5 4 75 Enter 0 key 5 5 SB150 Enter 0 key 5 8 SB Enter 0 "
       "key 7 3 P Enter 0 key 7 4 75 Enter 0 key 7 5 HU Enter 0 "
       "key 9 3 P Enter 0 key 9 4 75 Enter 0 key 9 5 1 Enter 0 recalc-stations 1",
       {u"No.0＋2.345", u"No.0＋7.515"},  // the other flags stand higher
       {u"0", u"1,505", u"350", u"0", u"490", u"5,170"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    s.Run(Words(k.steps));
    const std::string bytes = s.SaveAndConvert();
    const LineTexts line = TextsOfLine(bytes, 510);
    EXPECT_EQ(line.stations, k.stations);
    EXPECT_EQ(line.spans, k.spans);
    if (k.seconds) {
      EXPECT_EQ(line.seconds, *k.seconds);
    }
    if (k.labels) {
      EXPECT_EQ(RunLabelsOf(bytes, u""), *k.labels);
      EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
    }
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    const FlagStationReport flags = CheckFlagStations(s.session.State(), bytes);
    EXPECT_TRUE(flags.Holds()) << flags.Text();
  }
}

// Counting down chosen after a stretch was calculated counting up: the
// grid's stations still run up, and so do the stations the flags work out
// from them. HV φ150 90° bend (legs 290) alone, then from row 3 an S-bend
// SB under SW (legs 515 and 515, its middle part 20), a socket-spigot short
// pipe KS and an NS hydrant AH (legs 185), calculated with the grid's
// S-bend at No.0, the short pipe at 0.515 + 0.020 + 0.995 = No.0＋1.53 and
// the hydrant at No.0＋1.715. The S-bend's flag stands its first leg on,
// No.0＋0.515; the 管種変更 flag at the hydrant's start its first leg back,
// 1.715 − 0.185 = No.0＋1.53; the bend's No.0＋0.29. Spans 515, 20, 995
// (1.53 − 0.535), 185 and 185, as counting up draws them (the flags read
// No.0 −0.515, No.0 −0.29 and No.0＋1.88, and the spans 20 and 2,395 did
// not meet them; the walk then left the S-bend's middle part out at the
// stretch's start, No.0＋1.51).
TEST(DriverStationDimensions, CountingDownChosenAfterTheCalculationKeepsTheFlagsDirection) {
  for (const char* mode : {"0", "2"}) {
    SCOPED_TRACE(mode);
    ConvertingSession s;
    s.Run(
        Words("new key 1 3 HV Enter 0 key 1 4 150 Enter 0 key 1 5 90 Enter 0 "
              "key 5 3 HV Enter 0 key 5 4 150 Enter 0 key 5 5 SB Enter 0 "
              "key 7 3 HV Enter 0 key 7 4 150 Enter 0 key 7 5 KS Enter 0 "
              "key 9 3 NS Enter 0 key 9 4 150 Enter 0 key 9 5 AH Enter 0 key 5 8 SW Enter 0 "
              "recalc-stations 1 recalc-stations 3"));
    s.Run({"save-as", (s.data.path() / "route.SNM").string(), "set", "SOKUTENNKAGENN", mode});
    const std::string bytes = s.Convert();
    std::vector<std::pair<double, std::u16string>> stations;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
      if (r.keyword == u"ch" && r.text.starts_with(u"No."))
        stations.emplace_back(r.numbers[0], r.text);
    std::sort(stations.begin(), stations.end());
    Texts texts;
    for (const auto& [x, text] : stations) texts.push_back(text);
    EXPECT_EQ(texts, (Texts{u"No.0", u"No.0＋0.29", u"No.0＋0.58", u"No.0", u"No.0＋0.515",
                            u"No.0＋1.53", u"No.0＋1.715", u"No.0＋1.90"}));
    EXPECT_EQ(TextsOfLine(bytes, 510).spans,
              (Texts{u"290", u"290", u"515", u"20", u"995", u"185", u"185"}));
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// A gate valve between a hydrant that begins the stretch and a bend: SP
// φ150 hydrant HS (legs 160 and 160), a pipe of 6,000, a flexible pipe FJ
// (780), a gate valve V (210) and a 45° bend NC (legs 145 and 145). The
// stretch starts at No.0, the hydrant stands at its first leg, No.0＋0.16,
// and the lengths run up from there: the bend 160 + 6,000 + 780 + 210 + 145
// = 7,295 on, No.0＋7.455, the end 145 further, No.0＋7.60. The valve, which
// the walk gives no station, stands where the flexible pipe ends, 160 +
// 6,000 + 780 = 6,940 on, No.0＋7.10: spans 160, 6,940, 7.455 − 7.10 = 355
// and 145 (its flag showed none, the span to it read 0 and the one after it
// 7,295). The bend typed 1.234 m further, No.0＋8.689: the span to it reads
// 8.689 − 7.10 = 1,589 and its run's label 0.290 + 1.234 = 1.524.
TEST(DriverStationDimensions, AValveAfterAHydrantThatBeginsTheStretchShowsItsStation) {
  const std::string route =
      "new key 1 3 SP Enter 0 key 1 4 150 Enter 0 key 1 5 HS Enter 0 "
      "key 3 3 SP Enter 0 key 3 4 150 Enter 0 key 3 5 1 Enter 0 "
      "key 5 3 Z Enter 0 key 5 4 150 Enter 0 key 5 5 FJ Enter 0 "
      "key 7 3 Z Enter 0 key 7 4 150 Enter 0 key 7 5 V Enter 0 "
      "key 9 3 NC Enter 0 key 9 4 150 Enter 0 key 9 5 45 Enter 0 recalc-stations 1";
  const struct {
    const char* name;
    const char* keys;
    Texts spans;
    Texts labels;
  } cases[] = {
      {"lengths", "", {u"160", u"6,940", u"355", u"145"}, {u"L=0.290ｍ"}},
      {"bend typed further",
       " key 9 1 0 Enter 0 key 9 2 8.689 Enter 0 recalc-stations 1",
       {u"160", u"6,940", u"1,589", u"145"},
       {u"L=1.524ｍ(L'=0.290ｍ)"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    s.Run(Words(route + k.keys));
    s.Run({"save-as", (s.data.path() / "valve.SNM").string()});
    const std::string bytes = s.Convert();
    const LineTexts line = TextsOfLine(bytes, 510);
    bool valveStation = false;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
      valveStation |= r.keyword == u"ch" && r.text == u"No.0＋7.10";
    EXPECT_TRUE(valveStation);
    EXPECT_EQ(line.spans, k.spans);
    EXPECT_EQ(RunLabelsOf(bytes, u""), k.labels);
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// A fitting queued without a flag where the span's line begins reads its
// row's station while the span is drawn; the next mark of the row after it
// takes that station to its own flag, and the fitting then draws none. The
// span is measured from the flag before it:
// - S-bend (legs 875 and 870), S-bend (930), reducer 600→400 (430): the
//   flags read No.0＋0.875 and No.0＋0.875 + 0.870 + 0.930 + 0.430 =
//   No.0＋3.105, so the span shows 2,230 (it showed 3.105 − 3.105 = 0);
// - the NS sample with an S-bend's legs (340 and 335) on row 7 and a cut
//   pipe of φ500 (2,140) after it: from No.0＋14.53 to 14.530 + 0.335 +
//   2.140 = No.0＋17.005, so 2,475 (it showed 0).
TEST(DriverStationDimensions, ASpanFromAFittingThatDrawsNoFlagBeginsAtTheFlagBefore) {
  const struct {
    const char* name;
    std::string steps;
    size_t first;  // the first span compared
    Texts spans;
    size_t firstStation;
    Texts stations;
  } cases[] = {
      {"S-bends and a reducer",
       "new key 1 3 T Enter 0 key 1 4 600 Enter 0 key 1 5 SB500 Enter 0 "
       "key 3 3 T Enter 0 key 3 4 600 Enter 0 key 3 5 SB150 Enter 0 "
       "key 5 3 T Enter 0 key 5 4 600 Enter 0 key 5 5 K400 Enter 0 "
       "key 7 3 T Enter 0 key 7 4 400 Enter 0 key 7 5 SB150 Enter 0 "
       "key 9 3 T Enter 0 key 9 4 400 Enter 0 key 9 5 SB400 Enter 0 "
       "key 1 8 DB Enter 0 key 7 8 FW Enter 0 recalc-stations 1",
       0,
       {u"875", u"2,230", u"400"},
       0,
       {u"No.0", u"No.0＋0.875", u"No.0＋3.105", u"No.0＋3.505"}},
      {"an S-bend's legs before a cut pipe",
       "open " + Sample("NS形配水本管.SNM").string() +
           " key 13 5 W150 Enter 0 key 15 4 500 Enter 0 recalc-stations 1",
       2,
       {u"580", u"2,475", u"185"},
       3,
       {u"No.0＋14.53", u"No.0＋17.005", u"No.0＋17.19"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    s.Run(Words(k.steps));
    const std::string bytes = s.SaveAndConvert();
    const LineTexts line = TextsOfLine(bytes, 510);
    // The first line's flags stand up to 50 above its pipe line.
    std::vector<std::pair<double, std::u16string>> flags;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
      if (r.keyword == u"ch" && r.numbers[1] > 510 && r.numbers[1] < 570 &&
          r.text.find(u"No.") == 0)
        flags.emplace_back(r.numbers[0], r.text);
    std::sort(flags.begin(), flags.end());
    Texts stations;
    for (const auto& [x, text] : flags) stations.push_back(text);
    ASSERT_GE(line.spans.size(), k.first + k.spans.size());
    ASSERT_GE(stations.size(), k.firstStation + k.stations.size());
    EXPECT_EQ(Texts(line.spans.begin() + k.first, line.spans.begin() + k.first + k.spans.size()),
              k.spans);
    EXPECT_EQ(Texts(stations.begin() + k.firstStation,
                    stations.begin() + k.firstStation + k.stations.size()),
              k.stations);
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// An S-bend with the bend code SB draws its second leg back over the first:
// the rows after it queue their marks, unflagged, behind its bend point,
// where its flag stands and the next span begins. That span is measured
// from the S-bend's flag (first leg 370, No.0＋0.37), not from a mark
// behind it:
// - a gate valve (210) after the S-bend's second leg (335): the end stands
//   at 0.370 + 0.335 + 0.210 = No.0＋0.915, so 0.545 (it showed 0.210);
// - S-bend legs (520 and 520) between them: the leg item's flag stands at
//   the S-bend's point with its own station, 0.370 + 0.335 + 0.520 =
//   No.0＋1.225, and the end at 1.225 + 0.520 + 0.210 = No.0＋1.955, so
//   0.730 (it showed 0.210).
TEST(DriverStationDimensions, ASpanBeginsAtTheFlagAtItsStartBeforeMarksBehindIt) {
  const std::string sBend = "new key 1 3 K Enter 0 key 1 4 150 Enter 0 key 1 5 SB150 Enter 0 ";
  const struct {
    const char* name;
    std::string steps;
    Texts spans;
  } cases[] = {
      {"a valve",
       sBend + "key 3 3 Z Enter 0 key 3 4 150 Enter 0 key 3 5 V Enter 0 ",
       {u"0.370", u"0.545"}},
      {"S-bend legs and a valve",
       sBend + "key 3 3 K Enter 0 key 3 4 150 Enter 0 key 3 5 W300 Enter 0 "
               "key 5 3 Z Enter 0 key 5 4 150 Enter 0 key 5 5 V Enter 0 ",
       {u"0.370", u"0.730"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    s.Run(Words(k.steps + "key 1 8 SB Enter 0 recalc-stations 1 set SUNNPOUHYOUZI 1"));
    const std::string bytes = s.SaveAndConvert();
    EXPECT_EQ(TextsOfLine(bytes, 510).spans, k.spans);
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// An S-bend of another joint ending the stretch right after its first row,
// its station typed further: the run's label carries the difference the
// spans show. TSVP (TV) φ40 pipe 4,000 (No.0) / HI-TSVP (HTV) SB 420 along,
// the end at 4,000 + 420 = No.0＋4.42, the run L=4.420ｍ. Under SB the
// S-bend stands at 4,000 + 220 (420 less its leg item's 200), under SU at
// its start, 4,000; typed at No.0＋5.444 it is 1.224 and 1.444 m further:
// L=5.644ｍ and L=5.864ｍ beside the 4.420 of pipe (the end's span showed
// 4,420 of pipe for its 200 or 420, and the label took 4 m off).
TEST(DriverStationDimensions, AnSBendEndingTheStretchAfterItsFirstRowCarriesItsTypedStation) {
  const struct {
    const char* bend;
    Texts labels;
  } cases[] = {{"SB", {u"L=5.644ｍ(L'=4.420ｍ)"}}, {"SU", {u"L=5.864ｍ(L'=4.420ｍ)"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bend);
    ConvertingSession s;
    s.Run(Words(std::string("new key 1 3 TV Enter 0 key 1 4 40 Enter 0 key 1 5 1 Enter 0 "
                            "key 1 6 1 Enter 0 key 3 3 HTV Enter 0 key 3 4 40 Enter 0 "
                            "key 3 5 SB Enter 0 key 3 8 ") +
                c.bend +
                " Enter 0 key 1 1 0 Enter 0 key 1 2 0 Enter 0 recalc-stations 1 "
                "key 3 1 0 Enter 0 key 3 2 5.444 Enter 0 recalc-stations 1 "
                "set SUNNPOUHYOUZI 1"));
    const std::string bytes = s.SaveAndConvert();
    EXPECT_EQ(RunLabelsOf(bytes, u""), c.labels);
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// A station typed 1 m further on a row the walk stops at, on DIP-A φ300:
// pipe 6,000 (the start) / S-bend SB300 / pipe 6,000 / S-bend leg item W500
// (legs 800 and 795) / then S-bends. The run's label grows by the metre on
// its station side and keeps its pipe-centre side.
// - The leg item, with SB150 (legs 375, 375 and 30 more of pipe centre
//   under 「DB」) after it: it stands at 6,000 + 1,175 + 6,000 + 800 =
//   No.0＋13.975, typed No.0＋14.975. Its flag shows the typed station and
//   the run of 14,770 + 375 + 375 + 30 = 15,550 mm of pipe centre reads on
//   its station side the 1,000 typed further less the S-bend's 30 that its
//   last leg, 375 (405), shows: the stretch's plan length, 14,975 + 1,170 +
//   375 = No.0＋16.52, L=16.520ｍ(L'=15.550ｍ). (Typed, the leg item lost
//   its flag: one span of 16,145 ran from the start to the end.)
// - A gate valve VK after SB150 / SB200 / SB150 「DBW」 behind the leg item,
//   the SB300 typed 3,602 long and the stretch from No.4: the leg item
//   stands at 6,000 + 3,602 + 6,000 + 800 = No.4＋16.402, the last S-bend,
//   which shows no station, moves the walk on 795 + 780 + 915 + 375 = 2,865,
//   and the valve its own 375: No.4＋19.642, typed No.4＋20.642. Of pipe
//   centre the run has 17,197 + 780 + 915 + 375 + 375 + 30 = 19,672 mm: it
//   reads L=20.642ｍ(L'=19.672ｍ). (The S-bend's 2,865 was taken as typed
//   too: L=23.507ｍ.)
// - A bend F22 (legs 230 and 230) after a gate valve VV (750 from its
//   start) that the walk gives no station, on TO φ300 from No.2: pipe
//   4,000 / VV / pipe 4,000 / F22. The valve's flag stands at its start,
//   No.2＋4.00, where the run-up to the bend starts again; the bend stands
//   at 4,000 + 750 + 4,000 + 230 = No.2＋8.98, typed No.2＋9.98. The span
//   from the valve reads 5,980 beside its 4,980 of pipe, and the run of
//   8,980 + 230 = 9,210 mm reads L=10.210ｍ(L'=9.210ｍ). (The valve's flag
//   showed no station, the span 4,980 alone and the label L=9.210ｍ.)
// - A branch collar S (100) after a cap C (45) with the S-bend code 「SW」, on
//   PE φ20 from No.0: the walk goes past the collar, but stops at it with a
//   station typed, No.0＋1.279, and the end stands at 1.279 + 0.100 =
//   No.0＋1.379. The collar is drawn with its own length and closes no span
//   (no joint or kind changes there): the one span runs from the start to
//   the end and reads 1,379, and the run of 45 + 100 = 145 mm reads
//   L=1.379ｍ(L'=0.145ｍ). No flag shows the typed station inside that span.
//   (The collar's flag showed No.0＋1.279* inside the span of 1,379.)
TEST(DriverStationDimensions, AStationTypedFurtherOnARowTheWalkStopsAtGrowsItsRun) {
  const std::string head =
      "key 1 3 A Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0 key 3 3 A Enter 0 "
      "key 3 4 300 Enter 0 key 3 5 SB300 Enter 0 key 5 3 A Enter 0 key 5 4 300 Enter 0 "
      "key 5 5 1 Enter 0 key 7 3 A Enter 0 key 7 4 300 Enter 0 key 7 5 W500 Enter 0 "
      "key 9 3 A Enter 0 key 9 4 300 Enter 0 key 9 5 SB150 Enter 0 ";
  const struct {
    const char* what;
    std::string steps;
    std::u16string station;  // a flag's station
    int32_t flags;           // how many flags show it (a valve's and the 管種変更 one)
    std::u16string label;
  } cases[] = {
      {"leg item",
       "new key 1 1 0 Enter 0 " + head +
           "key 9 8 DB Enter 0 recalc-stations 1 key 7 1 0 Enter 0 key 7 2 14.975 Enter 0 "
           "recalc-stations 1",
       u"No.0＋14.975*", 1, u"L=16.520ｍ(L'=15.550ｍ)"},
      {"gate valve after an S-bend without a station",
       "new key 1 1 4 Enter 0 " + head +
           "key 11 3 A Enter 0 key 11 4 300 Enter 0 key 11 5 SB200 Enter 0 key 13 3 A Enter 0 "
           "key 13 4 300 Enter 0 key 13 5 SB150 Enter 0 key 15 3 Z Enter 0 key 15 4 300 Enter 0 "
           "key 15 5 VK Enter 0 key 13 8 DBW Enter 0 recalc-stations 1 key 3 6 3602 Enter 1 "
           "recalc-stations 1 key 15 1 4 Enter 0 key 15 2 20.642 Enter 0 recalc-stations 1",
       u"No.4＋20.642*", 2, u"L=20.642ｍ(L'=19.672ｍ)"},
      {"bend after a gate valve without a station",
       "new settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok key 1 1 2 Enter 0 "
       "key 1 3 TO Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 300 Enter 0 key 3 5 VV Enter 0 key 5 3 TO Enter 0 key 5 4 300 Enter 0 "
       "key 5 5 1 Enter 0 key 7 3 Z Enter 0 key 7 4 300 Enter 0 key 7 5 F22 Enter 0 "
       "recalc-stations 1 key 7 1 2 Enter 0 key 7 2 9.98 Enter 0 recalc-stations 1",
       u"No.2＋4.00", 1, u"L=10.210ｍ(L'=9.210ｍ)"},
      {"branch collar after a cap with an S-bend code",
       "new key 1 3 PE Enter 0 key 1 4 20 Enter 0 key 1 5 C Enter 0 key 3 3 PE Enter 0 "
       "key 3 4 20 Enter 0 key 3 5 S Enter 0 key 1 8 SW Enter 0 recalc-stations 1 "
       "key 3 1 0 Enter 0 key 3 2 1.279 Enter 0 recalc-stations 1",
       u"No.0＋1.279*", 0, u"L=1.379ｍ(L'=0.145ｍ)"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    ConvertingSession s;
    s.Run(Words(k.steps));
    const std::string bytes = s.SaveAndConvert();
    // The flags stand stacked over the line, and a label too long for its
    // run is written apart from the run's name: any text of the drawing.
    int32_t flags = 0;
    int32_t labels = 0;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text)) {
      flags += r.keyword == u"ch" && r.text == k.station;
      labels += r.keyword == u"cs" && r.text.ends_with(k.label);
    }
    EXPECT_EQ(flags, k.flags);
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// The polyethylene sample with its cut pipe before the tee (row 25) typed
// 0.49 mm long and a slope from row 11 (U45) to row 35 (D45): the span from
// the hydrant to the tee shows beside its station length the pipe-centre
// length 175 + 170 + 3 × 5,000 + 170 + 0.49 + 170 + 140 = 15,825.49 mm,
// written in whole millimetres: 15,825, or 15.825 m with SUNNPOUHYOUZI 1,
// never the fraction read as metres (15,825.490 m), and the run label then
// carries what its spans show.
TEST(DriverStationDimensions, ALengthWithAFractionOfAMillimetreIsWrittenWhole) {
  const struct {
    std::vector<std::string> settings;
    std::u16string centre;
  } cases[] = {
      {{}, u"(15,825)"},
      {{"set", "SUNNPOUHYOUZI", "1"}, u"(15.825)"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(ToUtf8(k.centre));
    ConvertingSession s;
    s.Run({"open", Sample("ポリエチレン配水管.SNM").string()});
    s.Run(
        Words("key 25 6 0.49 Enter 0 key 11 8 U45 Enter 0 key 35 8 D45 Enter 0 recalc-stations 1"));
    if (!k.settings.empty()) s.Run(k.settings);
    const std::string bytes = s.Convert();
    const Texts seconds = TextsOfLine(bytes, 510).seconds;
    EXPECT_NE(std::find(seconds.begin(), seconds.end(), k.centre), seconds.end());
    EXPECT_EQ(CheckRunLabels(s.session.State(), bytes).Text(), "");
  }
}

// A stretch's run labels add up to the distance between its flags 工事始点
// and 工事終点 (and the existing pipes beside the works, labelled with it).
// - A flange gate valve V (φ250, 250) begins the stretch before an NS pipe
//   1 × 5,000 and a flanged tee FT75 of kind A (legs 210 and 210). The valve
//   counts into the pipe's total, 250 + 5,000 = 5,250; the tee's total is
//   210 + 210 = 420: 5,670 in all, No.0 to No.0＋5.67. The tee's kind puts a
//   station on the pipe (No.0＋0.25), which ends the valve's run there:
//   L=0.250ｍ, and the pipe's own 5,000, L=5.000ｍ. The valve's run was
//   labelled with the pipe's total: L=5.250ｍ twice.
// - An HV φ250 reducer K200 (305) with the bend code U before an HV φ200
//   pipe 1 × 5,000: the size changes at the pipe (No.0＋0.305), so the
//   reducer's run is 305 and the pipe's 5,000, 5,305 in all. The code kept
//   the reducer's run open over the pipe, which the label showed alone:
//   L=5.000ｍ.
// - With the water-service catalogue, a tee HF75M (legs 200 and 200), an
//   S-bend SB150 coded DBW (φ200: 730 along its centre, 700 in plan; its
//   first leg, the next item W150, is 350), a reducer K150 (320) and a φ150
//   pipe of 5,000. The S-bend's point stands 200 + 350 past the tee's
//   (No.0＋0.75), as far along the pipe as in plan: its span shows 550
//   alone. The φ200 run is 400 + 730 + 320 = 1,450 along its centre and 30
//   less in plan, L=1.420ｍ(L'=1.450ｍ); with the pipe's 5,000 that is
//   6,420, No.0＋6.42. The span showed 550 (200), carrying 350 too much.
// - An S-bend SB150 of kind P3 (φ150, one length 705) before a flanged bend
//   F11 of kind Z (legs 120 and 120): the bend's run starts a total of its
//   own, L=0.240ｍ; with the S-bend's 705 that is 945, No.0＋0.945. The
//   bend's run showed the S-bend's total again, L=0.705ｍ.
// - With the water-service catalogue, a hydrant H (legs 190 and 190) at
//   No.2＋7.874 (typed), an S-bend SB300 (one length 1,100) and an SB300
//   coded SW (520 and 580, 60 of them its middle part): the walk passes
//   over both S-bends to the end, 190 + 190 + 1,100 + 520 + 580 = 2,580 on
//   (No.2＋10.454), as long as the pipe: L=2.580ｍ. The SW S-bend's middle
//   part, shown as 0 (60), carried −60 though no flag stands at it.
// - A steel tee T125 of kind SP (φ500, legs 325 and 325) and a flange gate
//   valve V of kind Z (350) ending the stretch: one run over both, labelled
//   from the tee, 650, with the valve it spans, + 350 = L=1.000ｍ, No.0 to
//   No.0＋1.00. With the valve typed at No.0＋1.884 the span to it carries
//   1,884 − 650 = 1,234: L=2.234ｍ(L'=1.000ｍ), the end 350 further at
//   No.0＋2.234. Both labels showed the tee's total alone (650), the
//   valve's 350 short.
// - The same tee and valve before a KF 22° bend (legs 345 and 345): the
//   first run ends with the valve, 650 + 350 = L=1.000ｍ; the bend's run
//   is its own, L=0.690ｍ; 1,690 in all, No.0＋1.69. The valve, between two
//   kinds, carries the tee's total (650) on: the bend's run counted it
//   again, L=1.340ｍ, after the first run's L=0.650ｍ.
// - A V φ300 S-bend SB coded SW alone (legs 680 and 680, its middle part
//   680 − 660 (the next item's second value) = 20): its point 680 on
//   (No.0＋0.68), its middle part 20 and the rest of its second leg 660 on,
//   No.0＋1.36, as long as the pipe: L=1.360ｍ. The walk left the middle
//   part out at the stretch's start: No.0＋1.34.
// P φ200: a pipe, a hydrant, a pipe and the adapter PK to ductile iron
// (rows 1, 3, 7 and 11; sockets between).
#define PIPE_HYDRANT_PIPE_ADAPTER                                                          \
  "key 1 3 P Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 key 3 3 P Enter 0 key 3 4 200 " \
  "Enter 0 key 3 5 H Enter 0 key 7 3 P Enter 0 key 7 4 200 Enter 0 key 7 5 1 Enter 0 "     \
  "key 11 3 P Enter 0 key 11 4 200 Enter 0 key 11 5 PK Enter 0 "

TEST(DriverStationDimensions, AStretchsRunLabelsAddUpToItsLength) {
  const struct {
    const char* name;
    const char* keys;
    Texts labels;
    // The last station text, where the case names it.
    std::u16string end;
    // The run's name, where its label stands in one text with it.
    std::u16string run;
    // A new route whose last typed row needs a second 測点計算: the first
    // ends its input.
    bool twice = false;
    // The end row and its 管芯長, where the case names them.
    int32_t endRow = 0;
    double endCentre = 0;
    // Settings changed after the calculation, before the drawing.
    const char* after = "";
  } cases[] = {
      {"flange valve beginning the stretch",
       "key 1 3 Z Enter 0 key 1 4 250 Enter 0 key 1 5 V Enter 0 key 3 3 NS Enter 0 "
       "key 3 4 250 Enter 0 key 3 5 1 Enter 0 key 5 3 A Enter 0 key 5 4 250 Enter 0 "
       "key 5 5 FT75 Enter 0",
       {u"L=0.250ｍ", u"L=5.000ｍ", u"L=0.420ｍ"},
       u"No.0＋5.67",
       u""},
      // A V φ75 bend FB75 (turned) alone, its first leg typed 5,475, its
      // second 295: the end at 5,475 + 295 = No.0＋5.77, one label of the
      // pipe-centre total, L=5.770ｍ (the span beside it took the first leg
      // in once more: (11,245), L=0.295ｍ(L'=5.770ｍ)).
      // An S-bend welded facing its way (UFW) inside a closed slope: S2 φ400
      // pipe 6,000, 45° bend (385 | 385) under U45, SB150 (400 | 400, its
      // middle part 30), a liner R (72), 45° bend under D45: the S-bend at
      // 6,385 + 785 × cos 45° = No.0＋6.94, the closing bend 857 × cos 45° =
      // 606 on (400 + 72 + 385 from the middle part), the end 385 on,
      // No.0＋7.931; the pipe-centre total 6,000 + 770 + 830 + 72 + 770 =
      // 8,442: L=7.931ｍ(L'=8.442ｍ). (The span after the middle part took
      // its 30 again, (887), and the label read L=7.901ｍ.)
      {"welded S-bend inside a closed slope",
       "key 1 3 S2 Enter 0 key 1 4 400 Enter 0 key 1 5 1 Enter 0 key 3 3 S2 Enter 0 "
       "key 3 4 400 Enter 0 key 3 5 45 Enter 0 key 5 3 S2 Enter 0 key 5 4 400 Enter 0 "
       "key 5 5 SB150 Enter 0 key 7 3 S2 Enter 0 key 7 4 400 Enter 0 key 7 5 1 Enter 0 "
       "key 9 3 S2 Enter 0 key 9 4 400 Enter 0 key 9 5 45 Enter 0 key 5 8 UFW Enter 0 "
       "key 3 8 U45 Enter 0 key 9 8 D45 Enter 0",
       {u"L=7.931ｍ(L'=8.442ｍ)"},
       u"No.0＋7.931",
       u"DIP-SⅡ-3 φ400",
       true},
      // An S-bend welded at its back after a reducer: GX K300 (350), SB150
      // under BW (375 | 375 in plan, 780 along the pipe), T75 (225 | 225):
      // the end at 350 + 750 + 450 = No.0＋1.55, the labels L=0.350ｍ and
      // 780 + 450 = 1,230 along the pipe, 1,200 in plan:
      // L=1.200ｍ(L'=1.230ｍ). (The span to the S-bend's point showed its
      // pipe-centre length from the stretch's start, (725), and the label
      // read L=0.850ｍ(L'=1.230ｍ).)
      {"S-bend welded at its back after a reducer",
       "key 1 3 GX Enter 0 key 1 4 400 Enter 0 key 1 5 K300 Enter 0 key 3 3 GX Enter 0 "
       "key 3 4 300 Enter 0 key 3 5 SB150 Enter 0 key 5 3 GX Enter 0 key 5 4 300 Enter 0 "
       "key 5 5 T75 Enter 0 key 3 8 BW Enter 0",
       {u"L=0.350ｍ", u"L=1.200ｍ(L'=1.230ｍ)"},
       u"No.0＋1.55",
       u""},
      // A V φ50 S-bend SB (385 | 385 in plan) under BW alone, with the
      // flags' material texts: the end at 385 + 385 = No.0＋0.77, the
      // pipe-centre total 810 (405 to its point and 405 on):
      // L=0.770ｍ(L'=0.810ｍ). (The span to its point showed no (405)
      // beside its 385, and the label read L=0.790ｍ.)
      {"S-bend welded at its back alone, flags with material",
       "key 1 3 V Enter 0 key 1 4 50 Enter 0 key 1 5 SB Enter 0 key 1 8 BW Enter 0 "
       "set HATAZAIRYOU 1",
       {u"L=0.770ｍ(L'=0.810ｍ)"},
       u"No.0＋0.77",
       u""},
      // A φ150 S-bend SB150 (340 | 335, its middle part 30) under DF before
      // the valve WT150K (0 | 435) of kind Z: the S-bend's point at 340,
      // the end 335 + 435 = 770 further, No.0＋1.11, its pipe-centre length
      // 335 + 30 + 435 = 800 from the point; the total 340 + 335 + 30 + 435
      // = 1,140: L=1.110ｍ(L'=1.140ｍ). (The valve's length took the
      // S-bend's off twice: the end stood at No.0＋0.77, 430 on with (460).)
      {"S-bend under DF before a valve of kind Z",
       "key 1 3 A Enter 0 key 1 4 150 Enter 0 key 1 5 SB150 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 150 Enter 0 key 3 5 WT150K Enter 0 key 1 8 DF Enter 0",
       {u"L=1.110ｍ(L'=1.140ｍ)"},
       u"No.0＋1.11",
       u"",
       false,
       3,
       800},
      // An S-bend under UB facing its way keeps its rise out of the plan, in
      // its first leg: after the valve S2JUS (0 | 660) an HV φ50 S-bend SB
      // (385 | 385, its first leg 425 along the pipe): its point at 660 +
      // 385 = No.0＋1.045, the end at No.0＋1.43; the pipe-centre total 660
      // + 425 + 385 = 1,470: L=1.430ｍ(L'=1.470ｍ). (The span to its point
      // showed no (1,085), and the label read L=1.470ｍ.)
      {"S-bend under UB after a valve",
       "key 1 3 Z Enter 0 key 1 4 50 Enter 0 key 1 5 S2JUS Enter 0 key 3 3 HV Enter 0 "
       "key 3 4 50 Enter 0 key 3 5 SB Enter 0 key 3 8 UB Enter 0",
       {u"L=1.430ｍ(L'=1.470ｍ)"},
       u"No.0＋1.43",
       u""},
      // The same after a tee of its own kind, a pipe of another after it:
      // S2 φ350 air-valve tee A (235 | 235), SB300 under UB (570 | 570, its
      // first leg 630 along the pipe), T pipe 6,000: the pipe's start at
      // 235 + 235 + 570 + 570 = No.0＋1.61, the end No.0＋7.61; the
      // S2 run 470 + 630 + 570 = 1,670 along the pipe, 1,610 in plan:
      // L=1.610ｍ(L'=1.670ｍ), L=6.000ｍ. (It read L=1.670ｍ.)
      {"S-bend under UB after a tee",
       "key 1 3 S2 Enter 0 key 1 4 350 Enter 0 key 1 5 A Enter 0 key 3 3 S2 Enter 0 "
       "key 3 4 350 Enter 0 key 3 5 SB300 Enter 0 key 5 3 T Enter 0 key 5 4 350 Enter 0 "
       "key 5 5 1 Enter 0 key 3 8 UB Enter 0",
       {u"L=1.610ｍ(L'=1.670ｍ)", u"L=6.000ｍ"},
       u"No.0＋7.61",
       u""},
      // An S-bend welded facing its way (DFW) after an air valve: P φ200 AO
      // (200 | 200), K φ200 SB150 (350 | 350 in plan, 730 along the pipe,
      // so its welded middle part 730 − 350 − 350 = 30): the end at 400 +
      // 700 = No.0＋1.10, the label 400 + 730 = 1,130 along the pipe, 1,100
      // in plan: L=1.100ｍ(L'=1.130ｍ). (The middle part's span showed the
      // first leg again, (350), and the label read L=0.780ｍ.)
      {"S-bend welded facing its way after an air valve",
       "key 1 3 P Enter 0 key 1 4 200 Enter 0 key 1 5 AO Enter 0 key 3 3 K Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 SB150 Enter 0 key 3 8 DFW Enter 0",
       {u"L=1.100ｍ(L'=1.130ｍ)"},
       u"No.0＋1.10",
       u""},
      // An S-bend welded at its back (UBW) after a cut pipe of no length:
      // HV φ300 SB (1,360 along the pipe, 1,320 in plan; the item after it
      // 680 | 660, so legs of 660 and a welded part 1,360 − 680 − 660 = 20):
      // its point at 660, the end at 1,320; the span to the point runs from
      // the stretch's start, as its pipe-centre length 660 + 40 − 20 = 680
      // does: 660 (680), the welded part 0 (20), the end 660, the label
      // 1,360 along the pipe, 1,320 in plan: L=1.320ｍ(L'=1.360ｍ). (The
      // span to the point showed 660 alone: L=1.340ｍ.)
      {"S-bend welded at its back after a cut pipe of no length",
       "key 1 3 HV Enter 0 key 1 4 300 Enter 0 key 1 5 2 Enter 0 key 3 3 HV Enter 0 "
       "key 3 4 300 Enter 0 key 3 5 SB Enter 0 key 3 8 UBW Enter 0",
       {u"L=1.320ｍ(L'=1.360ｍ)"},
       u"No.0＋1.32",
       u"",
       true},
      // An S-bend welded at its back (UBW) after a bend: HTV φ20 45° bend
      // (25 | 25), SB (360 along the pipe, 340 in plan, legs 170 | 170; the
      // item after it 180 | 170, so a welded part of 360 − 180 − 170 = 10):
      // its station distance 25 + 170 + 20 − 10 = 205, its point at 25 +
      // 25 + 170 = No.0＋0.22, 195 past the bend's, the end at No.0＋0.39;
      // the spans 25, 195 (205), 0 (10) and 170, the label 50 + 360 = 410
      // along the pipe, 390 in plan: L=0.390ｍ(L'=0.410ｍ). (The span to the
      // point showed 195 alone: L=0.400ｍ.)
      {"S-bend welded at its back after a bend",
       "key 1 3 HTV Enter 0 key 1 4 20 Enter 0 key 1 5 45 Enter 0 key 3 3 HTV Enter 0 "
       "key 3 4 20 Enter 0 key 3 5 SB Enter 0 key 3 8 UBW Enter 0",
       {u"L=0.390ｍ(L'=0.410ｍ)"},
       u"No.0＋0.39",
       u"",
       true},
      {"bend alone, its first leg typed",
       "key 1 3 V Enter 0 key 1 4 75 Enter 0 key 1 5 FB75 Enter 0 key 1 6 5475 Enter 0",
       {u"L=5.770ｍ"},
       u"No.0＋5.77",
       u""},
      {"reducer with a bend code beginning the stretch",
       "key 1 3 HV Enter 0 key 1 4 250 Enter 0 key 1 5 K200 Enter 0 key 3 3 HV Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 1 Enter 0 key 1 8 U Enter 0",
       {u"L=0.305ｍ", u"L=5.000ｍ"},
       u"No.0＋5.305",
       u""},
      {"S-bend welded at its back after a tee",
       "settings-open settings-text DATAFILE 鞘並図給水.DAT settings-ok "
       "key 1 3 P Enter 0 key 1 4 200 Enter 0 key 1 5 HF75M Enter 0 key 3 3 P Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 SB150 Enter 0 key 5 3 P Enter 0 key 5 4 200 Enter 0 "
       "key 5 5 K150 Enter 0 key 7 3 P Enter 0 key 7 4 150 Enter 0 key 7 5 1 Enter 0 "
       "key 3 8 DBW Enter 0",
       {u"L=1.420ｍ(L'=1.450ｍ)", u"L=5.000ｍ"},
       u"No.0＋6.42",
       u""},
      {"flanged bend after an S-bend",
       "key 1 3 P3 Enter 0 key 1 4 150 Enter 0 key 1 5 SB150 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 150 Enter 0 key 3 5 F11 Enter 0",
       {u"L=0.705ｍ", u"L=0.240ｍ"},
       u"No.0＋0.945",
       u""},
      {"S-bends the walk passes over after a typed station",
       "settings-open settings-text DATAFILE 鞘並図給水.DAT settings-ok "
       "key 1 1 2 Enter 0 key 1 3 P Enter 0 key 1 4 150 Enter 0 key 1 5 H Enter 0 "
       "key 3 3 P Enter 0 key 3 4 150 Enter 0 key 3 5 SB300 Enter 0 key 5 3 P Enter 0 "
       "key 5 4 150 Enter 0 key 5 5 SB300 Enter 0 key 5 8 SW Enter 0 recalc-stations 1 "
       "key 1 1 2 Enter 0 key 1 2 7.874 Enter 0",
       {u"L=2.580ｍ"},
       u"No.2＋10.454",
       u"HPPE φ150"},
      {"tee and flange valve ending the stretch",
       "key 1 3 SP Enter 0 key 1 4 500 Enter 0 key 1 5 T125 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 500 Enter 0 key 3 5 V Enter 0",
       {u"L=1.000ｍ"},
       u"No.0＋1.00",
       u"",
       true},
      {"tee and flange valve typed further ending the stretch",
       "key 1 3 SP Enter 0 key 1 4 500 Enter 0 key 1 5 T125 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 500 Enter 0 key 3 5 V Enter 0 recalc-stations 1 recalc-stations 1 "
       "key 3 1 0 Enter 0 key 3 2 1.884 Enter 0",
       {u"L=2.234ｍ(L'=1.000ｍ)"},
       u"No.0＋2.234",
       u""},
      {"tee and flange valve before a bend of another kind",
       "key 1 3 SP Enter 0 key 1 4 500 Enter 0 key 1 5 T125 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 500 Enter 0 key 3 5 V Enter 0 key 5 3 KF Enter 0 key 5 4 500 Enter 0 "
       "key 5 5 22 Enter 0",
       {u"L=1.000ｍ", u"L=0.690ｍ"},
       u"No.0＋1.69",
       u"",
       true},
      // An S2 leg item W200 (legs 380 and 380) turns the S-bend SB400 after
      // it (B): in plan 620 to its point and 625 on, along the pipe its
      // second leg is 80 longer, 705. The point stands at 380 + 380 + 620 =
      // No.0＋1.38, the end 625 on, No.0＋2.005; the pipe-centre total is
      // 380 + 380 + 620 + 705 = 2,085. Only the leg dimension 625 (705)
      // stands over the second leg, the stretch's last piece: the label
      // takes its 80, L=2.005ｍ(L'=2.085ｍ). It showed L=2.085ｍ.
      // An S-bend SB150 of kind A (one length 670) after a P3 short pipe PK
      // (600) starts a total of its own: it stands at No.0＋0.6, typed
      // No.0＋1.834, the end 670 on (No.0＋2.504). The PK's run reads
      // L=1.834ｍ(L'=0.600ｍ), the S-bend's its own 670, 2,504 in all. The
      // end's pipe-centre length lost the PK's 600 as if carried on (70):
      // its span showed 670 (70) and the label L=1.270ｍ(L'=0.670ｍ).
      {"S-bend of another kind ending the stretch, typed further",
       "key 1 3 P3 Enter 0 key 1 4 75 Enter 0 key 1 5 PK Enter 0 key 3 3 A Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 SB150 Enter 0 recalc-stations 1 recalc-stations 1 "
       "key 3 1 0 Enter 0 key 3 2 1.834 Enter 0",
       {u"L=1.834ｍ(L'=0.600ｍ)", u"L=0.670ｍ"},
       u"No.0＋2.504",
       u""},
      {"turned S-bend ending the stretch",
       "key 1 3 S2 Enter 0 key 1 4 75 Enter 0 key 1 5 W200 Enter 0 key 3 3 S2 Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 SB400 Enter 0 key 3 8 B Enter 0",
       {u"L=2.005ｍ(L'=2.085ｍ)"},
       u"No.0＋2.005",
       u"",
       true},
      // Facing its way, an S-bend ending the stretch shows its second leg's
      // difference on the end's span: GX φ75 SB600 coded UF, 865 to its
      // point (No.0＋0.865) and 860 on in plan, 980 along that leg: the end
      // at No.0＋1.725, the pipe-centre total 865 + 980 = 1,845, the label
      // L=1.725ｍ(L'=1.845ｍ). (The leg dimension carried the 120 a second
      // time: L=1.605ｍ.)
      {"S-bend facing its way ending the stretch",
       "key 1 3 GX Enter 0 key 1 4 75 Enter 0 key 1 5 SB600 Enter 0 key 1 8 UF Enter 0",
       {u"L=1.725ｍ(L'=1.845ｍ)"},
       u"No.0＋1.725",
       u"",
       true},
      // Where the end's span over that leg has no length to be drawn, the
      // leg's two values stand alone and their difference goes to the
      // label: K φ600 SB150 coded UF (930 along, 900 in plan; legs 450 and
      // 450) ends at No.0＋0.90, the pipe-centre total 930, the label
      // L=0.900ｍ(L'=0.930ｍ); KF φ300 SB150 coded DF (780 along, 750 in
      // plan; legs 375 and 375) L=0.750ｍ(L'=0.780ｍ). (Both read the
      // pipe-centre total alone, 30 over the plan length.)
      {"S-bend facing its way ending the stretch, no end span drawn",
       "key 1 3 K Enter 0 key 1 4 600 Enter 0 key 1 5 SB150 Enter 0 key 1 8 UF Enter 0",
       {u"L=0.900ｍ(L'=0.930ｍ)"},
       u"No.0＋0.90",
       u"",
       true},
      {"S-bend coded DF ending the stretch, no end span drawn",
       "key 1 3 KF Enter 0 key 1 4 300 Enter 0 key 1 5 SB150 Enter 0 key 1 8 DF Enter 0",
       {u"L=0.750ｍ(L'=0.780ｍ)"},
       u"No.0＋0.75",
       u"",
       true},
      // The same with a leg item W400 after it (legs 680 and 675), which
      // draws no span of its own: the end at 375 + 375 + 680 + 675 =
      // No.0＋2.105, the pipe-centre total 375 + 405 + 680 + 675 = 2,135,
      // the label L=2.105ｍ(L'=2.135ｍ). (It read L=2.135ｍ.)
      {"S-bend coded DF and a leg item ending the stretch",
       "key 1 3 KF Enter 0 key 1 4 300 Enter 0 key 1 5 SB150 Enter 0 key 3 3 KF Enter 0 "
       "key 3 4 300 Enter 0 key 3 5 W400 Enter 0 key 1 8 DF Enter 0",
       {u"L=2.105ｍ(L'=2.135ｍ)"},
       u"No.0＋2.105",
       u"",
       true},
      // An S-bend welded at its back (BW, UBW) alone: the walk puts its
      // point at its first leg's plan length, the span up to it shows the
      // leg with the weld along the pipe beside it. V φ150 SB (1,030
      // along, 990 in plan; legs 495 and 495, 515 with the weld): 495
      // (515), the middle part ( ) (20), 495 on to the end at No.0＋0.99;
      // the label L=0.990ｍ(L'=1.030ｍ). With the pipe-centre length first
      // L=1.030ｍ(L'=0.990ｍ). HTV φ20 SB (360 along, 340 in plan; legs 170
      // and 170, 180 with the weld), in metres: L=0.340ｍ(L'=0.360ｍ). (The
      // span read 495 alone, 20 more in the label; in metres it took the
      // middle part's 10 beside 170.)
      {"S-bend welded at its back alone",
       "key 1 3 V Enter 0 key 1 4 150 Enter 0 key 1 5 SB Enter 0 key 1 8 BW Enter 0",
       {u"L=0.990ｍ(L'=1.030ｍ)"},
       u"No.0＋0.99",
       u""},
      {"S-bend welded at its back alone, pipe-centre length first",
       "key 1 3 V Enter 0 key 1 4 150 Enter 0 key 1 5 SB Enter 0 key 1 8 BW Enter 0 "
       "set HYOUZI 2",
       {u"L=1.030ｍ(L'=0.990ｍ)"},
       u"No.0＋0.99",
       u""},
      {"S-bend under UBW alone, lengths in metres",
       "key 1 3 HTV Enter 0 key 1 4 20 Enter 0 key 1 5 SB Enter 0 key 1 8 UBW Enter 0 "
       "set SUNNPOUHYOUZI 1",
       {u"L=0.340ｍ(L'=0.360ｍ)"},
       u"",
       u""},
      // With plan lengths chosen, the middle part of an S-bend the walk
      // does not move by stands between flags at one station: HPPE φ150
      // SB150 coded BW (705 along, 675 in plan; legs 340 and 335, the
      // middle part 30 along the pipe) reads 340, ( ) (30) and 335, the
      // end at No.0＋0.675, the label L=0.675ｍ(L'=0.705ｍ). (The middle
      // part read 30 alone, and the label L=0.705ｍ.)
      {"S-bend welded at its back alone, plan lengths",
       "key 1 3 P Enter 0 key 1 4 150 Enter 0 key 1 5 SB150 Enter 0 key 1 8 BW Enter 0 "
       "set SUNNPOUTI 1",
       {u"L=0.675ｍ(L'=0.705ｍ)"},
       u"No.0＋0.675",
       u""},
      // K φ100 SB150 coded UB (680 along, 650 in plan; legs 325 and 325)
      // with the pipe-centre length first: the span to its point 355
      // (325), its first leg with the rise, and the label
      // L=0.680ｍ(L'=0.650ｍ). (It read 325 (325) and L=0.680ｍ alone.)
      {"S-bend under UB alone, pipe-centre length first",
       "key 1 3 K Enter 0 key 1 4 100 Enter 0 key 1 5 SB150 Enter 0 key 1 8 UB Enter 0 "
       "set HYOUZI 2",
       {u"L=0.680ｍ(L'=0.650ｍ)"},
       u"",
       u""},
      // A turned T S-bend SB150 φ350 (385 | 390 in plan, 805 along the
      // pipe: 30 more) where the kind changes to it, after a K collar TU
      // (0 | 290): its point at 290 + 385 = No.0＋0.675, the end 390 on in
      // plan, No.0＋1.065; the pipe-centre total 290 + 805 = 1,095. Under UF
      // the S-bend's own centre length to its point, 290 + 385 + 30 = 705,
      // holds the 30 and the end's is 390; under B the end's, 390 + 30 =
      // 420. Typed at No.0＋1.909 (1,234 on), the end at No.0＋2.299. (The
      // end counted the S-bend's first leg again: No.0＋1.48 under UF,
      // No.0＋1.45 under B, and its span the centre length from the start.)
      {"turned S-bend under UF where the kind changes",
       "key 1 3 T Enter 0 key 1 4 350 Enter 0 key 1 5 TU Enter 0 key 3 3 T Enter 0 "
       "key 3 4 350 Enter 0 key 3 5 SB150 Enter 0 key 3 8 UF Enter 0",
       {u"L=1.065ｍ(L'=1.095ｍ)"},
       u"",
       u"",
       true,
       3,
       390},
      // The T S-bend SB150 φ300 (375 | 375 in plan, 780 along the pipe)
      // under DF where the kind changes to it after a K pipe of 6,000 and
      // the leg item W500 (800 | 795): it stands at its bend point,
      // 6,800 + 795 + 375 = No.0＋7.970, the end No.0＋8.345. The span over
      // it shows 1,170 with 795 + 375 + 30 = (1,200) beside it: the label
      // L=8.345ｍ(L'=8.375ｍ). (Without that span's second value, L=8.375ｍ.)
      {"S-bend under DF after a leg item where the kind changes",
       "key 1 3 K Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0 key 3 3 K Enter 0 "
       "key 3 4 300 Enter 0 key 3 5 W500 Enter 0 key 5 3 T Enter 0 key 5 4 300 Enter 0 "
       "key 5 5 SB150 Enter 0 key 5 8 DF Enter 0",
       {u"L=8.345ｍ(L'=8.375ｍ)"},
       u"",
       u"",
       true},
      {"turned S-bend under B where the kind changes",
       "key 1 3 T Enter 0 key 1 4 350 Enter 0 key 1 5 TU Enter 0 key 3 3 T Enter 0 "
       "key 3 4 350 Enter 0 key 3 5 SB150 Enter 0 key 3 8 B Enter 0",
       {u"L=1.065ｍ(L'=1.095ｍ)"},
       u"No.0＋1.065",
       u"",
       true,
       3,
       420},
      {"turned S-bend under UF where the kind changes, its station typed",
       "key 1 3 T Enter 0 key 1 4 350 Enter 0 key 1 5 TU Enter 0 key 3 3 T Enter 0 "
       "key 3 4 350 Enter 0 key 3 5 SB150 Enter 0 key 3 8 UF Enter 0 recalc-stations 1 "
       "recalc-stations 1 key 3 1 0 Enter 0 key 3 2 1.909 Enter 0",
       {u"L=2.299ｍ(L'=1.095ｍ)"},
       u"",
       u"",
       true,
       3,
       390},
      // The same S-bend typed at No.0＋1.909 with a T pipe (6,000) and a tee
      // T100 (250 | 250) after it: from its point the tee stands
      // 390 + 6,000 + 250 = 6,640 on, No.0＋8.549, the end No.0＋8.799. The
      // K run's span shows 1,909 with (705) beside it: 290 + 1,909 − 705 carried
      // = L=1.494ｍ(L'=0.290ｍ); the T run 805 + 6,000 + 500 = L=7.305ｍ (in one
      // text with its name); together 8,799.
      // (The tee counted the S-bend's 705 again: 7,345, No.0＋9.254.)
      {"turned S-bend where the kind changes, its station typed, rows after it",
       "key 1 3 T Enter 0 key 1 4 350 Enter 0 key 1 5 TU Enter 0 key 3 3 T Enter 0 "
       "key 3 4 350 Enter 0 key 3 5 SB150 Enter 0 key 5 3 T Enter 0 key 5 4 350 Enter 0 "
       "key 5 5 1 Enter 0 key 7 3 T Enter 0 key 7 4 350 Enter 0 key 7 5 T100 Enter 0 "
       "key 3 8 UF Enter 0 recalc-stations 1 recalc-stations 1 key 3 1 0 Enter 0 "
       "key 3 2 1.909 Enter 0",
       {u"L=7.305ｍ"},
       u"No.0＋8.799",
       u"DIP-T φ350",
       false,
       4,
       6640},

      // A flange adapter (Z FAU, 340, DIP-K-3) after a pipe (NS, 6,000,
      // DIP-NS-3) starts a total of its own (340): the pipe's run ends at
      // the adapter, 6,000 and 340, No.0 to No.0＋6.34.
      {"adapter ending a pipe run",
       "key 1 3 NS Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 300 Enter 0 key 3 5 FAU Enter 0",
       {u"L=6.000ｍ", u"L=0.340ｍ"},
       u"No.0＋6.34",
       u"",
       true},
      // So after an RRVP pipe (V, 4,000): the adapter (280, DIP-K-3) starts
      // its own total, 4,000 and 280, No.0 to No.0＋4.28.
      {"adapter of another joint after a pipe run",
       "key 1 3 V Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 100 Enter 0 key 3 5 FAU Enter 0",
       {u"L=4.000ｍ", u"L=0.280ｍ"},
       u"No.0＋4.28",
       u"",
       true},
      // A GX flexible pipe (Z GXJSS, 690) after an NE pipe (4,000) is a run
      // of its own: 4,000 and 690, No.0 to No.0＋4.69.
      {"flexible pipe of another joint after a pipe run",
       "key 1 3 NE Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 75 Enter 0 key 3 5 GXJSS Enter 0",
       {u"L=4.000ｍ", u"L=0.690ｍ"},
       u"No.0＋4.69",
       u"",
       true},
      // A flexible pipe (Z FJ, 690) alone: No.0 to No.0＋0.69.
      {"flexible pipe alone",
       "key 1 3 Z Enter 0 key 1 4 75 Enter 0 key 1 5 FJ Enter 0",
       {u"L=0.690ｍ"},
       u"No.0＋0.69",
       u"",
       true},
      // A cut pipe (109) and an existing pipe (2,000) ending the stretch:
      // the works end at the existing pipe's start (No.0＋0.109), the
      // stretch 2,000 further (No.0＋2.109): 109 + 2,000.
      {"existing pipe ending the stretch",
       "key 1 3 S5 Enter 0 key 1 4 50 Enter 0 key 1 5 2 Enter 0 key 2 6 109 Enter 0 "
       "key 3 3 S5 Enter 0 answers C key 3 4 50 Enter 0 key 3 3 X Enter 0 "
       "key 4 6 2000 Enter 0",
       {u"L=0.109ｍ", u"L=2.000ｍ"},
       u"",
       u"",
       true},
      // Water-service catalogue, φ40: a tap FA (Z, 120) then an HTV tee
      // T40 (legs 45 and 45) ending the stretch. The tap's run ends at the
      // tee's start, 120 (No.0＋0.12); the tee's run is its two legs,
      // 45 + 45 = 90, to No.0＋0.21. (The tee's first leg came off its
      // pipe-centre length twice, 120 − 45 = 75, and the labels added up
      // to 300.)
      {"tee of another kind after a tap",
       "settings-open settings-text DATAFILE 鞘並図給水.DAT settings-ok "
       "key 1 3 Z Enter 0 key 1 4 40 Enter 0 key 1 5 FA Enter 0 "
       "key 3 3 HTV Enter 0 key 3 4 40 Enter 0 key 3 5 T40 Enter 0",
       {u"L=0.120ｍ", u"L=0.090ｍ"},
       u"No.0＋0.21",
       u"",
       true},
      // With the plan length chosen, a PE pipe φ100 (5,000), an EF bend 45°
      // (legs 165 and 165) and a pipe (5,000), with 6,000 typed as the
      // bend's station distance: the bend stands at No.0＋6.00 and the end
      // 6,000 + 165 + 5,000 = 11,165 on (No.0＋11.165). The span to the bend
      // shows the typed 6,000 with the pipes' 5,000 + 165 = 5,165 beside it,
      // and the run label carries the 835 between them: centre total
      // 10,330, L=11.165ｍ(L'=10.330ｍ). The span showed 5,165 alone and the
      // label L=10.330ｍ.
      {"station distance typed with the plan length chosen",
       "key 1 3 P Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 key 3 3 P Enter 0 "
       "key 3 4 100 Enter 0 key 3 5 45 Enter 0 key 5 3 P Enter 0 key 5 4 100 Enter 0 "
       "key 5 5 1 Enter 0 recalc-stations 1 recalc-stations 1 key 4 10 6000 Enter 0 "
       "set SUNNPOUTI 1",
       {u"L=11.165ｍ(L'=10.330ｍ)"},
       u"No.0＋11.165",
       u""},
      // With the station length in parentheses, a slope between two EF bends
      // 45° (legs 165 and 165), D45 and U45, over a PE pipe (5,000) and an
      // existing pipe (1,000), then a pipe (5,000). In plan the slope's
      // pipe is × cos 45°: 5,165 → 3,652 (No.0＋3.817), 1,000 → 707
      // (No.0＋4.524), the closing bend's first leg 165 → 117 (the running
      // 6,330 → 4,476, No.0＋4.641); then 165 + 5,000 flat, No.0＋9.806.
      // The span over that first leg shows its 165 with (117) beside it, and
      // the last run 165 + 165 + 5,000 = 5,330 carries the 48 less in plan:
      // L=5.330ｍ(L'=5.282ｍ). The span showed 117 (117) and the label
      // L=5.330ｍ alone.
      {"slope closed after an existing pipe, station in parentheses",
       "key 1 3 P Enter 0 key 1 4 100 Enter 0 key 1 5 45 Enter 0 key 3 3 P Enter 0 "
       "key 3 4 100 Enter 0 key 3 5 1 Enter 0 key 5 3 X Enter 0 key 5 4 100 Enter 0 "
       "key 6 6 1000 Enter 0 key 7 3 P Enter 0 key 7 4 100 Enter 0 key 7 5 45 Enter 0 "
       "key 9 3 P Enter 0 key 9 4 100 Enter 0 key 9 5 1 Enter 0 key 1 8 D45 Enter 0 "
       "key 7 8 U45 Enter 0 recalc-stations 1 set HYOUZI 2",
       {u"L=5.330ｍ(L'=3.817ｍ)", u"L=1.000ｍ(L'=0.707ｍ)", u"L=5.330ｍ(L'=5.282ｍ)"},
       u"No.0＋9.806",
       u""},
      // A PE pipe φ100 (5,000), an existing pipe of no length, an EF socket
      // (170) typed at No.1 and a pipe (5,000), stations every 50 m: the
      // socket stands at 50,000 + 5,000 (No.1＋5.00) with no pipe between
      // it and the existing pipe's No.0＋5.00, the end 170 + 5,000 further
      // (No.1＋10.17). The span shows 50,000 with (0) beside it, and the
      // run from the socket, 5,170 along its centre, carries the 50,000:
      // L=55.170ｍ(L'=5.170ｍ); with the first run's L=5.000ｍ that is
      // 60,170. The span showed 50,000 alone and the label L=5.170ｍ.
      {"station typed after an existing pipe of no length",
       "key 1 3 P Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 key 3 3 X Enter 0 "
       "key 3 4 100 Enter 0 key 4 6 0 Enter 0 key 5 3 P Enter 0 key 5 4 100 Enter 0 "
       "key 5 5 PS Enter 0 key 7 3 P Enter 0 key 7 4 100 Enter 0 key 7 5 1 Enter 0 "
       "recalc-stations 1 recalc-stations 1 key 5 1 1 Enter 0",
       {u"L=5.000ｍ", u"L=55.170ｍ(L'=5.170ｍ)"},
       u"No.1＋10.17",
       u""},
      // A reducer (KF K400, 500 to 400, 360) then a pipe of 6,000 with a
      // bend code: the walk gives the pipe's row no station of its own, so
      // one span runs from No.0 to the end, 360 + 6,000 = 6,360, and its
      // pipe-centre length is the same: one label, 6,360, no difference
      // carried. (The span took the end row's 6,000 alone and carried 360
      // into the label, L=6.720.) So with an S-bend code on a T pipe after
      // a K1600 reducer (1650 to 1600, 445): 445 + 6,000 = 6,445.
      {"pipe with a bend code after a reducer",
       "key 1 3 KF Enter 0 key 1 4 500 Enter 0 key 1 5 K400 Enter 0 key 3 3 KF Enter 0 "
       "key 3 4 400 Enter 0 key 3 5 1 Enter 0 key 3 8 B Enter 0",
       {u"L=6.360ｍ"},
       u"No.0＋6.36",
       u""},
      {"pipe with an S-bend code after a reducer",
       "key 1 3 T Enter 0 key 1 4 1650 Enter 0 key 1 5 K1600 Enter 0 key 3 3 T Enter 0 "
       "key 3 4 1600 Enter 0 key 3 5 1 Enter 0 key 3 8 S1 Enter 0",
       {u"L=6.445ｍ"},
       u"No.0＋6.445",
       u""},
      // So after an S-bend of legs (KF W300 at 500: 610 and 605) before
      // the reducer: 610 + 605 + 360 + 6,000 = 7,575 in one span and label.
      {"pipe with a bend code after an S-bend and a reducer",
       "key 1 3 KF Enter 0 key 1 4 500 Enter 0 key 1 5 W300 Enter 0 key 3 3 KF Enter 0 "
       "key 3 4 500 Enter 0 key 3 5 K400 Enter 0 key 5 3 KF Enter 0 key 5 4 400 Enter 0 "
       "key 5 5 1 Enter 0 key 5 8 B Enter 0",
       {u"L=7.575ｍ"},
       u"No.0＋7.575",
       u""},
      // A flange valve ending the stretch starts a total of its own and is
      // drawn in the run before it; no later run counts it, so that run's
      // label takes it in. A T reducer K100 (φ200, 330) and a flange gate
      // valve V (φ100, 190): 330 + 190 = 520, No.0＋0.52. (The label showed
      // the reducer's 330 alone.)
      {"flange valve ending the stretch after a reducer",
       "key 1 3 T Enter 0 key 1 4 200 Enter 0 key 1 5 K100 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 100 Enter 0 key 3 5 V Enter 0",
       {u"L=0.520ｍ"},
       u"No.0＋0.52",
       u"",
       true},
      // The valve followed by a hydrant of another joint: the valve's
      // total (0) tells no length, and its run's label goes back to the
      // reducer the run before labelled, so it shows the valve's own 190.
      // GX HSU (φ100, legs 185 + 185 = 370): 330 + 190 + 370 = 890,
      // No.0＋0.89. (The valve's label showed 330 + 190 = 520.)
      {"flange valve between a reducer and a hydrant",
       "key 1 3 T Enter 0 key 1 4 200 Enter 0 key 1 5 K100 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 100 Enter 0 key 3 5 V Enter 0 "
       "key 5 3 GX Enter 0 key 5 4 100 Enter 0 key 5 5 HSU Enter 0",
       {u"L=0.330ｍ", u"L=0.190ｍ", u"L=0.370ｍ"},
       u"No.0＋0.89",
       u"",
       true},
      // So an HTV pipe (φ50, 1 × 4,000) and a strainer ST (φ50, 200):
      // 4,000 + 200 = 4,200, No.0＋4.20. (The label showed 4,000.)
      {"strainer ending the stretch after a pipe",
       "key 1 3 HTV Enter 0 key 1 4 50 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 50 Enter 0 key 3 5 ST Enter 0",
       {u"L=4.200ｍ"},
       u"No.0＋4.20",
       u"",
       true},
      // Two K gate valves VK (φ350, 580 each) after a K pipe (1 × 6,000):
      // the first carries on the pipe's total (6,580), the second starts
      // one of its own that takes in the first (580 + 580 = 1,160). The
      // labels count the first valve once: 6,000 + 580 + 580 = 7,160,
      // No.0＋7.16. (The label showed the pipe's 6,000; adding the second
      // total whole gives 7,740.)
      {"two gate valves after a pipe",
       "key 1 3 K Enter 0 key 1 4 350 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 350 Enter 0 key 3 5 VK Enter 0 "
       "key 5 3 Z Enter 0 key 5 4 350 Enter 0 key 5 5 VK Enter 0",
       {u"L=7.160ｍ"},
       u"No.0＋7.16",
       u"DIP-K-3 φ350",
       true},
      // A pipe after two valve fittings of kind Z starts at its own station
      // and the end row counts from it: a gate valve V (φ300, 270) and a
      // meter M (650), then 2 × 6,000 of T pipe: the pipe at 270 + 650 =
      // No.0＋0.92, the end 12,000 on, No.0＋12.92, its 管芯長 12,000.
      // Labels 920 + 12,000. (The end counted from the stretch's start,
      // 12,920, and its label carried −920: L=11.080ｍ(L'=12.000ｍ).)
      {"pipe after two valve fittings of kind Z",
       "key 1 3 Z Enter 0 key 1 4 300 Enter 0 key 1 5 V Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 300 Enter 0 key 3 5 M Enter 0 key 5 3 T Enter 0 key 5 4 300 Enter 0 "
       "key 5 5 1 Enter 0 key 5 6 2 Enter 0",
       {u"L=0.920ｍ"},
       u"No.0＋12.92",
       u"",
       false,
       4,
       12000},
      // So after a flanged bend F90 of kind Z (φ75, legs 175 and 175) and
      // a P pipe of 5,000: the pipe at No.0＋0.35, the end at No.0＋5.35,
      // its 管芯長 5,000; labels 350 + 5,000. (The end took the bend's
      // second leg again, 5,175: L=4.825ｍ(L'=5.000ｍ).)
      {"pipe after a flanged bend",
       "key 1 3 Z Enter 0 key 1 4 75 Enter 0 key 1 5 F90 Enter 0 key 3 3 P Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 1 Enter 0",
       {u"L=0.350ｍ", u"L=5.000ｍ"},
       u"No.0＋5.35",
       u"",
       false,
       3,
       5000},
      // The same bend between two P pipes of 5,000: the runs read 5,000,
      // the bend's own 175 + 175 = 350 and 5,000, No.0＋10.35. (The bend's
      // run took in the pipe after it, L=5.350ｍ, and the last run the
      // whole stretch, L=10.350ｍ.)
      {"flanged bend between two pipes",
       "key 1 3 P Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 F90 Enter 0 key 5 3 P Enter 0 key 5 4 75 Enter 0 "
       "key 5 5 1 Enter 0",
       {u"L=5.000ｍ", u"L=0.350ｍ", u"L=5.000ｍ"},
       u"No.0＋10.35",
       u""},
      // An S-bend SB coded SW alone (V φ300, legs 680 and 680; its middle
      // part is its second leg less the next item's 660, 20): 680 + 20 +
      // 660 = 1,360, No.0＋1.36, as where it stands after other rows. (At a
      // stretch's first row the walk left out the middle part: No.0＋1.34.)
      {"S-bend coded SW alone",
       "key 1 3 V Enter 0 key 1 4 300 Enter 0 key 1 5 SB Enter 0 key 1 8 SW Enter 0",
       {u"L=1.360ｍ"},
       u"No.0＋1.36",
       u""},
      // The same S-bend, a pipe of 1,000 and a tee UT75M (legs 235): the
      // tee at 680 + 20 + 660 + 1,000 + 235 = No.0＋2.595, typed so again,
      // the end 235 on, No.0＋2.83; the pipe-centre total 680 + 680 +
      // 1,000 + 235 + 235 = 2,830, L=2.830ｍ. (The typed station was read
      // as 20 past the walk's, which left out the middle part: the tee's
      // span showed 1,895 (1,875) and the label L=2.850ｍ(L'=2.830ｍ).)
      {"S-bend coded SW, then a typed station",
       "key 1 3 V Enter 0 key 1 4 300 Enter 0 key 1 5 SB Enter 0 key 1 8 SW Enter 0 "
       "key 3 3 V Enter 0 key 3 4 300 Enter 0 key 3 5 2 Enter 0 key 4 6 1000 Enter 0 "
       "key 5 3 V Enter 0 key 5 4 300 Enter 0 key 5 5 UT75M Enter 0 recalc-stations 1 "
       "key 5 1 0 Enter 0 key 5 2 2.595 Enter 0",
       {u"L=2.830ｍ"},
       u"No.0＋2.83",
       u"RRVP φ300"},
      // With the plan length chosen, the span over a slope S-bend shows its
      // plan length with the pipe beside it: GX φ300, a leg item W300 (560
      // and 555), an S-bend SB150 coded U (750, along the pipe 30 more), a
      // 90° bend (495 and 495). 工事始点 at the W300's point, No.0＋0.56;
      // the bend at 560 + 555 + 750 + 495 = No.0＋2.36, the end No.0＋2.855.
      // The span 1,800 (555 + 780 + 495 = 1,830), the label
      // L=2.855ｍ(L'=2.885ｍ), 560 of it before the start flag. (The span
      // showed the pipe's 1,830 alone and the label L=2.885ｍ.)
      {"slope S-bend with the plan length chosen",
       "key 1 3 GX Enter 0 key 1 4 300 Enter 0 key 1 5 W300 Enter 0 key 3 3 GX Enter 0 "
       "key 3 4 300 Enter 0 key 3 5 SB150 Enter 0 key 5 3 GX Enter 0 key 5 4 300 Enter 0 "
       "key 5 5 90 Enter 0 key 3 8 U Enter 0 set SUNNPOUTI 1",
       {u"L=2.855ｍ(L'=2.885ｍ)"},
       u"No.0＋2.855",
       u""},
      // So where the slope S-bend opens the stretch and a pipe ends it: T
      // φ450, an S-bend SB500 coded U (one length 1,670, along the pipe 100
      // more, 1,770) and a pipe 1 × 6,000. 工事始点 No.0, the end 1,670 +
      // 6,000 on, No.0＋7.67. The span 7,670 (1,770 + 6,000 = 7,770), the
      // label L=7.670ｍ(L'=7.770ｍ). (The span closing at the stretch's end
      // row was not seen to hold the S-bend: it showed the pipe's 7,770
      // alone and the label L=7.770ｍ.)
      {"slope S-bend opening the stretch with the plan length chosen",
       "key 1 3 T Enter 0 key 1 4 450 Enter 0 key 1 5 SB500 Enter 0 key 3 3 T Enter 0 "
       "key 3 4 450 Enter 0 key 3 5 1 Enter 0 key 1 8 U Enter 0 set SUNNPOUTI 1",
       {u"L=7.670ｍ(L'=7.770ｍ)"},
       u"No.0＋7.67",
       u""},
      // An S-bend opening the stretch whose second leg is drawn back over,
      // so that its point's flag and the next row's stand at one place: T
      // φ350, an S-bend SB400 coded UF (legs 690 and 690, its second leg
      // 80 longer along the pipe, 770), a cut pipe 1,234 and a gate valve
      // VK (0 and 580). Its point No.0＋0.69, its end 690 on, No.0＋1.38,
      // the valve 1,234 on, No.0＋2.614, the end No.0＋3.194. The span
      // from No.0＋1.38 1,234 with the S-bend's 80 (1,314); the pipe-centre
      // total 690 + 770 + 1,234 = 2,694 less that 80: L=2.614ｍ(L'=2.694ｍ),
      // then L=0.580ｍ, 3,194 in all. (The span showed 1,234 alone and the
      // label L=2.694ｍ, 80 too long.)
      {"S-bend opening the stretch, its second leg drawn back over",
       "key 1 3 T Enter 0 key 1 4 350 Enter 0 key 1 5 SB400 Enter 0 key 1 8 UF Enter 0 "
       "key 3 3 T Enter 0 key 3 4 350 Enter 0 key 3 5 2 Enter 0 key 4 6 1234 Enter 0 "
       "key 5 3 Z Enter 0 key 5 4 350 Enter 0 key 5 5 VK Enter 0",
       {u"L=2.614ｍ(L'=2.694ｍ)", u"L=0.580ｍ"},
       u"No.0＋3.194",
       u""},
      // Turned, an S-bend coded SW has its middle part before its point: T
      // φ500, a leg item W150 (425 and 425) turning the 90° bend S90 (745
      // and 745) after it, an S-bend SB150 (455 and 425 turned, middle part
      // 30) and a tee +300 (385 and 385). The bend at 425 + 425 + 745 =
      // No.0＋1.595, the S-bend 745 + 425 + 30 on, No.0＋2.795, typed 1 m
      // further, No.0＋3.795: the tee 425 + 385 on, No.0＋4.605, the end
      // No.0＋4.99. The span to the S-bend 2,200 (1,200), the pipe-centre
      // total 3,990, L=4.990ｍ(L'=3.990ｍ). (The typed station was read as
      // 30 further off, the span showed (1,170) and the label L=5.020ｍ.)
      {"turned S-bend coded SW with a typed station",
       "key 1 3 T Enter 0 key 1 4 500 Enter 0 key 1 5 W150 Enter 0 key 3 3 T Enter 0 "
       "key 3 4 500 Enter 0 key 3 5 90 Enter 0 key 5 3 T Enter 0 key 5 4 500 Enter 0 "
       "key 5 5 SB150 Enter 0 key 7 3 T Enter 0 key 7 4 500 Enter 0 key 7 5 +300 Enter 0 "
       "key 3 8 S90 Enter 0 key 5 8 SW Enter 0 recalc-stations 1 key 5 1 0 Enter 0 "
       "key 5 2 3.795 Enter 0",
       {u"L=4.990ｍ(L'=3.990ｍ)"},
       u"No.0＋4.99",
       u""},
      // So where the S-bend follows the pipe: its point at 1,000 + 680 =
      // No.0＋1.68, the tee 20 + 660 + 235 on, No.0＋2.595 (typed so), the
      // end No.0＋2.83, L=2.830ｍ. (The tee's span showed 895 (875).)
      {"S-bend coded SW after a pipe, then a typed station",
       "key 1 3 V Enter 0 key 1 4 300 Enter 0 key 1 5 2 Enter 0 key 2 6 1000 Enter 0 "
       "key 3 3 V Enter 0 key 3 4 300 Enter 0 key 3 5 SB Enter 0 key 3 8 SW Enter 0 "
       "key 5 3 V Enter 0 key 5 4 300 Enter 0 key 5 5 UT75M Enter 0 recalc-stations 1 "
       "key 5 1 0 Enter 0 key 5 2 2.595 Enter 0",
       {u"L=2.830ｍ"},
       u"No.0＋2.83",
       u"RRVP φ300"},
      // A ball valve VB between two kinds, whose total carries on the one
      // before it without its own length: S2 φ75 pipe 4,000 (No.0＋4), RP
      // valve (legs 0 and 165) and RP pipe 4,000, the end at No.0＋8.165;
      // the RP run 165 + 4,000 = L=4.165ｍ beside the S2 run's 4.000. RG
      // φ200 branch J25 without lengths, R valves VB and VB (legs 0 and 340
      // each): the R run 340 + 340 = L=0.680ｍ, No.0＋0.68. (The first
      // valve's length was left out: L=4.000ｍ and L=0.340ｍ.)
      {"ball valve between two kinds before a pipe",
       "key 1 3 S2 Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0 key 3 3 RP Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 VB Enter 0 key 5 3 RP Enter 0 key 5 4 75 Enter 0 "
       "key 5 5 1 Enter 0",
       {u"L=4.000ｍ", u"L=4.165ｍ"},
       u"No.0＋8.165",
       u""},
      {"ball valve between two kinds before a valve",
       "key 1 3 RG Enter 0 key 1 4 200 Enter 0 key 1 5 J25 Enter 0 key 3 3 R Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 VB Enter 0 key 5 3 R Enter 0 key 5 4 200 Enter 0 "
       "key 5 5 VB Enter 0",
       {u"L=0.680ｍ"},
       u"No.0＋0.68",
       u""},
      // A pipe after a gate valve between two kinds: RP φ200 pipe 4,000,
      // the transition piece RS (legs 0 and 430), the gate valve V (0 and
      // 230) and the PE valve VP (0 and 620), the end at 4,000 + 430 + 230
      // + 620 = No.0＋5.28. The RRVP run takes the gate valve in, 430 + 230
      // = L=0.660ｍ; the VP's total starts afresh from the valve's 230
      // (230 + 620 = 850), its run is its own 620. (It read 850 − 430,
      // L=0.420ｍ.)
      {"pipe after a gate valve between two kinds",
       "key 1 3 RP Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 key 3 3 V Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 RS Enter 0 key 5 3 Z Enter 0 key 5 4 200 Enter 0 "
       "key 5 5 V Enter 0 key 7 3 Z Enter 0 key 7 4 200 Enter 0 key 7 5 VP Enter 0",
       {u"L=4.000ｍ", u"L=0.660ｍ", u"L=0.620ｍ"},
       u"No.0＋5.28",
       u""},
      // The same with a second gate valve V (0 and 230) after the VP: the
      // end 230 on, No.0＋5.51. The VP's total now takes the first valve's
      // total off again, 620 + 230 − 430 = 420, and the V carries on it,
      // 650; the run after the RRVP one is 620 + 230 = L=0.850ｍ. (It read
      // the totals, L=0.650ｍ.)
      {"valve after a pipe after a gate valve between two kinds",
       "key 1 3 RP Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 key 3 3 V Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 RS Enter 0 key 5 3 Z Enter 0 key 5 4 200 Enter 0 "
       "key 5 5 V Enter 0 key 7 3 Z Enter 0 key 7 4 200 Enter 0 key 7 5 VP Enter 0 "
       "key 9 3 Z Enter 0 key 9 4 200 Enter 0 key 9 5 V Enter 0",
       {u"L=4.000ｍ", u"L=0.660ｍ", u"L=0.850ｍ"},
       u"No.0＋5.51",
       u""},
      // A gate valve marked S opening the stretch, whose running total
      // counts its first leg alone: Z φ150 V (legs 0 and 210), the S2JUU
      // joint (0 and 780), the end at 210 + 780 = No.0＋0.99, one label of
      // L=0.990ｍ. (The valve's 210 was left out: L=0.780ｍ.)
      {"gate valve marked S opening the stretch",
       "key 1 3 Z Enter 0 key 1 4 150 Enter 0 key 1 5 V Enter 0 key 3 3 Z Enter 0 "
       "key 3 4 150 Enter 0 key 3 5 S2JUU Enter 0 key 1 8 S Enter 0",
       {u"L=0.990ｍ"},
       u"No.0＋0.99",
       u""},
      // An S-bend's leg length item of a kind of its own ending the
      // stretch, which the drawing draws without a length: K φ600 pipe
      // 6,000, NS W150 (legs 450 and 450); its flag (管種変更, No.0＋6.45,
      // its point) and 工事終点 (No.0＋6.90) stand at one place, and its run,
      // drawn without a length, has no label: the labels add up to
      // 6,900 − 900 = 6,000 (the check asked for 6,900).
      {"leg length item of its own kind ending the stretch",
       "key 1 3 K Enter 0 key 1 4 600 Enter 0 key 1 5 1 Enter 0 key 3 3 NS Enter 0 "
       "key 3 4 600 Enter 0 key 3 5 W150 Enter 0",
       {u"L=6.000ｍ"},
       u"No.0＋6.90",
       u""},
      // A station typed at the flag before: V φ100 cut pipe 2 of 1,000
      // (No.0), a 45° bend (legs 180 and 180) typed at No.0. The span to the
      // bend is 0 beside its pipe, 1,000 + 180 = 1,180, which it carries;
      // the end 180 on, No.0＋0.18; the pipe-centre total 1,000 + 360 =
      // 1,360: L=0.180ｍ(L'=1.360ｍ). (The span showed 0 alone and carried
      // nothing: L=1.360ｍ.)
      {"station typed at the flag before",
       "key 1 3 V Enter 0 key 1 4 100 Enter 0 key 1 5 2 Enter 0 key 2 6 1000 Enter 0 "
       "key 3 3 V Enter 0 key 3 4 100 Enter 0 key 3 5 45 Enter 0 recalc-stations 1 "
       "key 3 1 0 Enter 0 key 3 2 0 Enter 0",
       {u"L=0.180ｍ(L'=1.360ｍ)"},
       u"No.0＋0.18",
       u""},
      // A station and a 測点間長 typed on one row: V φ100 cut pipes 2 of
      // 1,000 (No.0) and 2,000, the second typed at No.0＋1 (its start, where
      // its pipe puts it) with 1,500 typed as its 測点間長. The station
      // stands, no pipe lies off it: the end 2,000 on, No.0＋3.00, and
      // L=3.000ｍ. (The span was read 500 longer along the pipe than its
      // stations, for the typed 1,500: L=2.500ｍ(L'=3.000ｍ).)
      {"station and station length typed on one row",
       "key 1 3 V Enter 0 key 1 4 100 Enter 0 key 1 5 2 Enter 0 key 2 6 1000 Enter 0 "
       "key 3 3 V Enter 0 key 3 4 100 Enter 0 key 3 5 2 Enter 0 key 4 6 2000 Enter 0 "
       "recalc-stations 1 key 3 1 0 Enter 0 key 3 2 1 Enter 0 key 3 10 1500 Enter 0",
       {u"L=3.000ｍ"},
       u"No.0＋3.00",
       u""},
      // A stretch of one HV φ300 hydrant bend BFSM (turned: legs 0 and 430)
      // from No.9, its 測点間長 typed 15,400 (typed on the second row, the
      // first deleted). The end stands 15,400 + 430 on, No.9＋15.83; the
      // span 15,830 shows the bend's 430 beside it and the label carries
      // the typed 15,400: L=15.830ｍ(L'=0.430ｍ). It read L=0.430ｍ.
      {"typed 測点間長 on a stretch of one legless bend",
       "key 1 3 HV Enter 0 key 1 4 300 Enter 0 key 1 5 CV Enter 0 key 3 1 9 Enter 0 "
       "key 3 3 HV Enter 0 key 3 4 300 Enter 0 key 3 5 BFSM Enter 0 key 5 1 9999 Enter 0 "
       "key 3 10 15400 Enter 0 delete-row 1",
       {u"L=15.830ｍ(L'=0.430ｍ)"},
       u"No.9＋15.83",
       u""},
      // NS φ75 S-bend SB400 (legs 0 and 1,325) to No.0＋1.325, existing
      // pipes of 2 and 1 (the second coded DF, its leg of 75 out of the
      // plan) and a pipe of 4,000: by the lengths at 1.325 + 0.002 + 0.001
      // = No.0＋1.328, the span 3 with the 2 + 75 + 1 = 78 of pipe beside
      // it: L=0.003ｍ(L'=0.078ｍ), 5.328 in all (it read 3 alone and
      // L=0.078ｍ). Typed at No.0＋2.562, 1,234 further, the span 1,237
      // shows the same 78 beside it: L=1.237ｍ(L'=0.078ｍ), 6.562 in all
      // (it showed (3) and L=1.312ｍ).
      {"existing pipe with a slope leg",
       "key 1 3 NS Enter 0 key 1 4 75 Enter 0 key 1 5 SB400 Enter 0 key 3 3 X Enter 0 "
       "key 3 4 75 Enter 0 key 3 6 2 Enter 0 key 5 3 X Enter 0 key 5 4 75 Enter 0 "
       "key 5 6 1 Enter 0 key 7 3 NS Enter 0 key 7 4 75 Enter 0 key 7 5 1 Enter 0 "
       "key 5 8 DF Enter 0 recalc-stations 1",
       {u"L=1.325ｍ", u"L=0.003ｍ(L'=0.078ｍ)", u"L=4.000ｍ"},
       u"No.0＋5.328",
       u""},
      {"existing pipe with a slope leg before a typed station",
       "key 1 3 NS Enter 0 key 1 4 75 Enter 0 key 1 5 SB400 Enter 0 key 3 3 X Enter 0 "
       "key 3 4 75 Enter 0 key 3 6 2 Enter 0 key 5 3 X Enter 0 key 5 4 75 Enter 0 "
       "key 5 6 1 Enter 0 key 7 3 NS Enter 0 key 7 4 75 Enter 0 key 7 5 1 Enter 0 "
       "key 5 8 DF Enter 0 recalc-stations 1 recalc-stations 1 key 7 1 0 Enter 0 "
       "key 7 2 2.562 Enter 0",
       {u"L=1.325ｍ", u"L=1.237ｍ(L'=0.078ｍ)", u"L=4.000ｍ"},
       u"No.0＋6.562",
       u""},
      // HPPE φ75 pipe 5,000, EF socket (140), P3 PV (500) typed at
      // No.0＋6.874, 1,234 past the lengths' 5,000 + 140 + 500 = 5,640,
      // then a T φ75 tee HF75 (165 | 165): its point at No.0＋7.039, the
      // end at No.0＋7.204. The span to the typed station 6,874 with
      // (5,640) beside it: L=6.874ｍ(L'=5.640ｍ), then L=0.330ｍ, 7,204 in
      // all. (The span showed 6,874 alone and the label read L=5.640ｍ.)
      {"station typed on a row before a tee",
       "key 1 3 P Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0 key 3 3 P3 Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 PV Enter 0 key 7 3 T Enter 0 key 7 4 75 Enter 0 "
       "key 7 5 HF75 Enter 0 recalc-stations 1 recalc-stations 1 key 5 1 0 Enter 0 "
       "key 5 2 6.874 Enter 0",
       {u"L=6.874ｍ(L'=5.640ｍ)", u"L=0.330ｍ"},
       u"No.0＋7.204",
       u""},
      // With the second catalogue: a P4 φ50 pipe 5,000 and a P4 tee T20
      // (95 | 95), the EF socket of kind P between them (0 | 105 at φ50):
      // the tee at 5,000 + 105 + 95 = No.0＋5.20, the end at No.0＋5.295, one
      // label L=5.295ｍ. (The socket read another size's 300 | 300, the tee
      // stood at No.0＋10.995 and the label read L=5.790ｍ.)
      // Two P4 saddles U25 with typed lengths, the first turned (φ50, its
      // outlet φ25 toward the next row) with 2,124, the second 423, and the
      // EF socket of kind P φ25 they bring between them (no catalogue size
      // of its own: 0 | 0). The socket carries no station, so the second
      // saddle counts on from the stretch's start: the end at 2,124 + 0 +
      // 423 = No.0＋2.547, one label L=2.547ｍ. (The length restarted at the
      // socket's size and no row took the 2,124: the end stood at
      // No.0＋0.423.)
      {"socket of another size between two saddles",
       "key 1 3 P4 Enter 0 key 1 4 50 Enter 0 key 1 5 U25 Enter 0 key 2 6 2124 Enter 0 "
       "key 3 3 P4 Enter 0 key 3 4 50 Enter 0 key 3 5 U25 Enter 0 key 6 6 423 Enter 0",
       {u"L=2.547ｍ"},
       u"No.0＋2.547",
       u"",
       true},
      {"EF socket between two rows of another polyethylene kind",
       "settings-open settings-text DATAFILE 鞘並図2.DAT settings-ok "
       "key 1 3 P4 Enter 0 key 1 4 50 Enter 0 key 1 5 1 Enter 0 key 3 3 P4 Enter 0 "
       "key 3 4 50 Enter 0 key 3 5 T20 Enter 0",
       {u"L=5.295ｍ"},
       u"No.0＋5.295",
       u"",
       true},
      // A welded S-bend facing its way after a pipe from a typed station:
      // KF φ600 pipe 6,000 from No.4, SB150 under UFW (legs 450 | 450, its
      // welded middle part 30, 930 along the pipe): the point at No.4＋6.45,
      // the end at No.4＋6.90; the middle part's own span shows (30), so the
      // span from the start shows no more beside it: L=6.900ｍ(L'=6.930ｍ).
      // (It showed (6,930) too, and the label read L=6.870ｍ(L'=6.930ｍ).)
      {"welded S-bend after a pipe from a typed station",
       "key 1 1 4 Enter 0 key 1 3 KF Enter 0 key 1 4 600 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 KF Enter 0 key 3 4 600 Enter 0 key 3 5 SB150 Enter 0 key 3 8 UFW Enter 0",
       {u"L=6.900ｍ(L'=6.930ｍ)"},
       u"No.4＋6.90",
       u""},
      // An S-bend leg item, then a turned S-bend with a station typed past
      // where the walk puts it: GX φ250 W200 (legs 425 | 425), T φ250 SB500
      // (1,670 along the pipe, 1,245 in plan past its point), typed at
      // No.0＋2.084: the end at 2.084 + 1.245 = No.0＋3.329. The S-bend
      // shows no flag of its own, so the one span runs from No.0 to the end,
      // 3,329, with the pipe between, 425 + 425 + 1,670 = 2,520, beside it:
      // L=3.329ｍ(L'=2.520ｍ). (It showed the S-bend's 1,670 alone, and the
      // label read L=4.179ｍ.)
      {"typed station on a turned S-bend after a leg item",
       "key 1 3 GX Enter 0 key 1 4 250 Enter 0 key 1 5 W200 Enter 0 key 3 3 T Enter 0 "
       "key 3 4 250 Enter 0 key 3 5 SB500 Enter 0 recalc-stations 1 recalc-stations 1 "
       "key 3 1 0 Enter 0 key 3 2 2.084 Enter 0",
       {u"L=3.329ｍ(L'=2.520ｍ)"},
       u"No.0＋3.329",
       u""},
      // The pipe-centre length shown first (HYOUZI 2): K φ75 pipe 4,000
      // from No.5, W400 (legs 625 | 620) typed at No.5＋4.625, a turned
      // SB150 (670), SB300 under UB (legs 500 | 500, 60 more along the
      // pipe); the S-bends get no station of their own, the end No.5＋6.915.
      // The span from the W400's point holds 620 + 670 + 1,060 = 2,350 of
      // pipe beside the flags' 2,290: L=6.975ｍ(L'=6.915ｍ). (It showed the
      // end's 560 alone, and the label read L'=8.705ｍ.)
      {"S-bends with no station of their own, the pipe-centre length first",
       "key 1 1 5 Enter 0 key 1 3 K Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 K Enter 0 key 3 4 75 Enter 0 key 3 5 W400 Enter 0 key 5 3 K Enter 0 "
       "key 5 4 75 Enter 0 key 5 5 SB150 Enter 0 key 7 3 K Enter 0 key 7 4 75 Enter 0 "
       "key 7 5 SB300 Enter 0 key 7 8 UB Enter 0 set HYOUZI 2 recalc-stations 1 "
       "recalc-stations 1 key 3 1 5 Enter 0 key 3 2 4.625 Enter 0",
       {u"L=6.975ｍ(L'=6.915ｍ)"},
       u"No.5＋6.915",
       u""},
      // An S-bend welded at its back where the kind changes to it: P φ200
      // pipe 5,000, K φ200 SB150 under UBW (legs 350 | 350 in plan, its
      // welded middle part 30 more along the pipe, 730): the point at
      // 5,000 + 350 = No.0＋5.35, the end 350 on, No.0＋5.70; the pipe
      // 5,000 + 730 = 5,730: L=5.700ｍ(L'=5.730ｍ). (The span to the point
      // showed the 5,000 up to the S-bend's start beside it, and the label
      // read L=6.050ｍ.)
      {"S-bend welded at its back where the kind changes to it",
       "key 1 3 P Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 key 3 3 K Enter 0 "
       "key 3 4 200 Enter 0 key 3 5 SB150 Enter 0 key 3 8 UBW Enter 0",
       {u"L=5.700ｍ(L'=5.730ｍ)"},
       u"No.0＋5.70",
       u"",
       true},
      // An S-bend welded at its back where the kind changes to it, ending
      // the stretch: HV φ100 cut pipe 1,780, V φ100 SB under BW or UBW (880
      // in plan, legs 440 | 440; 920 along the pipe; the item after it 460
      // | 440, so a first leg of 460 along the pipe and a welded part of 920
      // − 460 − 440 = 20). The change flag at its point, 1,780 + 440 =
      // No.0＋2.22, the end 440 on, No.0＋2.66. The span to the point holds
      // the pipe and the first leg, 1,780 + 460 = 2,240 along the pipe:
      // 2,220 (2,240), the welded part 0 (20), the end 440; the label
      // 1,780 + 920 = 2,700 along the pipe, 2,660 in plan:
      // L=2.660ｍ(L'=2.700ｍ). (The span to the point showed the pipe alone,
      // (1,780), and the label read L=3.120ｍ.)
      {"S-bend under BW where the kind changes to it",
       "key 1 3 HV Enter 0 key 1 4 100 Enter 0 key 1 5 2 Enter 0 key 1 6 1780 Enter 0 "
       "key 3 3 V Enter 0 key 3 4 100 Enter 0 key 3 5 SB Enter 0 key 3 8 BW Enter 0",
       {u"L=2.660ｍ(L'=2.700ｍ)"},
       u"No.0＋2.66",
       u""},
      {"S-bend under UBW where the kind changes to it",
       "key 1 3 HV Enter 0 key 1 4 100 Enter 0 key 1 5 2 Enter 0 key 1 6 1780 Enter 0 "
       "key 3 3 V Enter 0 key 3 4 100 Enter 0 key 3 5 SB Enter 0 key 3 8 UBW Enter 0",
       {u"L=2.660ｍ(L'=2.700ｍ)"},
       u"No.0＋2.66",
       u""},
      // The same S-bend after a hydrant, with a station typed on it: P φ200
      // pipe 5,000, (EF socket 300), H (legs 200 | 200), (socket 300), pipe
      // 5,000, (socket 300), PK 600, K φ200 SB150 under UBW. The hydrant at
      // 5,000 + 300 + 200 = No.0＋5.50; the S-bend starts 200 + 300 + 5,000 +
      // 300 + 600 = 6,400 on, its point 350 further; typed No.0＋13, the end
      // 350 on, No.0＋13.35 (plan 13,350). The span from the hydrant holds
      // 6,400 + 350 = 6,750 of pipe; the pipe 11,900 + 730 = 12,630. (It
      // showed the 6,400 up to the S-bend's start, and the label read
      // 13.700 for the plan.)
      {"welded S-bend where the kind changes, typed, after a hydrant",
       PIPE_HYDRANT_PIPE_ADAPTER "key 15 3 K Enter 0 key 15 4 200 Enter 0 key 15 5 SB150 Enter 0 "
                                 "key 15 8 UBW Enter 0 recalc-stations 1 recalc-stations 1 "
                                 "key 15 1 0 Enter 0 key 15 2 13 Enter 0",
       {u"L=13.350ｍ(L'=12.630ｍ)"},
       u"No.0＋13.35",
       u"DIP-K φ200"},
      {"the same, the pipe-centre length shown first",
       PIPE_HYDRANT_PIPE_ADAPTER "key 15 3 K Enter 0 key 15 4 200 Enter 0 key 15 5 SB150 Enter 0 "
                                 "key 15 8 UBW Enter 0 recalc-stations 1 recalc-stations 1 "
                                 "key 15 1 0 Enter 0 key 15 2 13 Enter 0 set HYOUZI 2",
       {u"L=12.630ｍ(L'=13.350ｍ)"},
       u"No.0＋13.35",
       u"DIP-K φ200"},
      // S-bends passed on the way to a row whose own station is typed: NS
      // φ600 pipe 6,000, cross +200 (legs 360 | 360), SB500 under D (1,745 in
      // plan, 1,845 along), SB500 (1,845), cross +150 (335 | 335). By the
      // lengths the first cross at No.0＋6.36, the second at 6.36 + 0.36 +
      // 1.745 + 1.845 + 0.335 = 10.645; typed at 11.879, 1.234 further, the
      // end at 12.214. The span from the first cross reads 5,519 beside
      // 360 + 1,845 + 1,845 + 335 = 4,385 of pipe, and the one label
      // L=12.214ｍ beside 6,000 + 720 + 3,690 + 670 = 11.080 m. (The cross's
      // 360 was put beside the span once more, (4,745), as if the typed
      // station lay on an S-bend with no flag of its own: L=11.854ｍ.)
      // A leg item beginning the stretch, then an S-bend welded at its
      // front, laid reversed, where the kind changes: T φ450 W400 (715 |
      // 715), K φ450 SB150 under FW (855 along the pipe; its leg item W150
      // 415 | 410, so legs 410 | 415 reversed and a welded part of 30 the
      // walk passes). The S-bend's point 715 + 715 + 410 = No.0＋1.84, the
      // end 415 on, No.0＋2.255; the pipe 1,430 + 855 = 2,285:
      // L=2.255ｍ(L'=2.285ｍ). (The span to the point took the S-bend's
      // first leg in twice, (2,250), and the label read L=1.845ｍ.)
      {"S-bend welded at its front, reversed, after a leg item",
       "key 1 3 T Enter 0 key 1 4 450 Enter 0 key 1 5 W400 Enter 0 key 3 3 K Enter 0 "
       "key 3 4 450 Enter 0 key 3 5 SB150 Enter 0 key 3 8 FW Enter 0",
       {u"L=2.255ｍ(L'=2.285ｍ)"},
       u"No.0＋2.255",
       u""},
      // A leg item beginning the stretch, then S-bends of another kind: GX
      // φ75 W150 (320 | 320), A φ75 SB200 under F, laid reversed (380 | 380
      // in plan, 800 along the pipe), SB200 under UF. The first S-bend's
      // point 320 + 320 + 380 = No.0＋1.02, the second's 380 + 380 on,
      // No.0＋1.78, the end 380 on, No.0＋2.16; the pipe 640 + 800 + 800 =
      // 2,240: L=2.160ｍ(L'=2.240ｍ). The span to the first point holds the
      // leg item's first leg as well: 1,020 (1,060). (It showed the pipe
      // from the leg item's point, (740), and the label read L=2.480ｍ.)
      {"S-bend under F after a leg item, the kind changing",
       "key 1 3 GX Enter 0 key 1 4 75 Enter 0 key 1 5 W150 Enter 0 key 3 3 A Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 SB200 Enter 0 key 5 3 A Enter 0 key 5 4 75 Enter 0 "
       "key 5 5 SB200 Enter 0 key 3 8 F Enter 0 key 5 8 UF Enter 0",
       {u"L=2.160ｍ(L'=2.240ｍ)"},
       u"",
       u""},
      {"S-bends passed on the way to a row with its own typed station",
       "key 1 3 NS Enter 0 key 1 4 600 Enter 0 key 1 5 1 Enter 0 key 3 3 NS Enter 0 "
       "key 3 4 600 Enter 0 key 3 5 +200 Enter 0 key 5 3 NS Enter 0 key 5 4 600 Enter 0 "
       "key 5 5 SB500 Enter 0 key 7 3 NS Enter 0 key 7 4 600 Enter 0 key 7 5 SB500 Enter 0 "
       "key 9 3 NS Enter 0 key 9 4 600 Enter 0 key 9 5 +150 Enter 0 key 5 8 D Enter 0 "
       "recalc-stations 1 key 9 1 0 Enter 0 key 9 2 11.879 Enter 0",
       {u"L=12.214ｍ(L'=11.080ｍ)"},
       u"No.0＋12.214",
       u""},
      // A gate valve whose 曲点 code closes no pair (O22 after a bend coded
      // S, no angle text: no pair) gets no station of its own; the walk
      // counts on to the end. NE φ150 90° bend (legs 270 and 270) from No.0,
      // then Z φ150 VK (460): the bend's point No.0＋0.27, the end 270 + 270
      // + 460 on, No.0＋1.00. The spans read 270, the bend's second leg to
      // the valve, 270, and on to the end 1,000 − 540 = 460: L=1.000ｍ. (The
      // span past the valve read 730 from the bend's flag, the valve's 270
      // counted twice: L=1.270ｍ(L'=1.000ｍ).)
      {"a gate valve whose bend code closes no pair, after a bend",
       "key 1 3 NE Enter 0 key 1 4 150 Enter 0 key 1 5 90 Enter 0 key 1 8 S Enter 0 "
       "key 3 3 Z Enter 0 key 3 4 150 Enter 0 key 3 5 VK Enter 0 key 3 8 O22 Enter 0",
       {u"L=1.000ｍ"},
       u"No.0＋1.00",
       u""},
      // The same after an NE φ150 pipe of 5,000: the bend's point
      // No.0＋5.27, the end 5,270 + 270 + 460 on, No.0＋6.00. The span to
      // the valve reads the bend's second leg, 270, not the bend's own
      // 測点間長 5,270, and the one label L=6.000ｍ.
      {"the same after a pipe",
       "key 1 3 NE Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 key 1 6 1 Enter 0 "
       "key 3 3 NE Enter 0 key 3 4 150 Enter 0 key 3 5 90 Enter 0 key 3 8 S Enter 0 "
       "key 5 3 Z Enter 0 key 5 4 150 Enter 0 key 5 5 VK Enter 0 key 5 8 O22 Enter 0",
       {u"L=6.000ｍ"},
       u"No.0＋6.00",
       u"φ150"},
      // HV φ250 SB under BW alone (legs 605 | 605; the catalogue's 1,250
      // along the pipe, 1,210 in plan; the leg item W 625 | 605), calculated
      // in millimetres and drawn in centimetres: the S-bend's point at its
      // first leg, No.0＋0.605, the end 605 on, No.0＋1.21. The span to the
      // point shows 0.60 beside the leg item's 625 along the pipe, (0.62),
      // the middle part (0.02): the label L=1.21ｍ beside 1.25. (The first
      // leg's 625 was read back from 0.62 as 620 and missed: the span showed
      // (0.02) beside 0.60, and the label read L=1.81ｍ.)
      {"welded S-bend alone, drawn in centimetres",
       "key 1 3 HV Enter 0 key 1 4 250 Enter 0 key 1 5 SB Enter 0 key 1 8 BW Enter 0",
       {u"L=1.21ｍ(L'=1.25ｍ)"},
       u"No.0＋1.21",
       u"",
       true,
       0,
       0,
       "set SUNNPOUHYOUZI 1 set NAGASAHYOUZI 1"},
      // S5 φ50 pipe 4,000 from No.0, an existing pipe without a length, and
      // No.4 typed on the end row (LEN 50 m): the end 4,000 on, No.4＋4, where
      // the existing pipe's flag stands too. With the flags naming materials
      // the span to that flag shows 204,000 beside the pipe's (4,000), and
      // the label L=204.000ｍ beside 4.000. (The flag was read as the
      // existing pipe's row, which holds no typed station: the span lost its
      // (4,000) once the line was complete, while the label kept the typed
      // 200,000.)
      {"existing pipe ending the stretch before a typed station",
       "key 1 3 S5 Enter 0 key 1 4 50 Enter 0 key 1 5 1 Enter 0 key 3 3 S5 Enter 0 "
       "key 3 4 50 Enter 0 key 3 3 X Enter 0 recalc-stations 1 key 5 1 4 Enter 0",
       {u"L=204.000ｍ(L'=4.000ｍ)"},
       u"No.4＋4.00",
       u"",
       false,
       0,
       0,
       "set HATAZAIRYOU 2"},
      // P φ150: a cap B (155) at No.3 (typed), an S-bend SB150 under DF
      // (legs 340 | 335, 30 along the pipe past its point) typed at
      // No.3＋1.729, a socket PS (235), an SB300 under UB (520 | 520, 60
      // before its point) with no station of its own: the end 335 + 235 +
      // 520 + 520 = 1,610 on, No.3＋3.339. The span from the SB150's point
      // holds both rises, 1,610 + 30 + 60 = (1,700), and the label is the
      // plan length, L=3.339ｍ. (The rise past the SB150's point was left
      // out: (1,670), L=3.369ｍ.)
      {"S-bend facing its way at the span's start",
       "key 1 1 3 Enter 0 key 1 3 P Enter 0 key 1 4 150 Enter 0 key 1 5 B Enter 0 "
       "key 3 3 P Enter 0 key 3 4 150 Enter 0 key 3 5 SB150 Enter 0 key 5 3 P Enter 0 "
       "key 5 4 150 Enter 0 key 5 5 SB300 Enter 0 key 3 8 DF Enter 0 key 7 8 UB Enter 0 "
       "recalc-stations 1 key 3 1 3 Enter 0 key 3 2 1.729 Enter 0",
       {u"L=3.339ｍ(L'=2.195ｍ)"},
       u"No.3＋3.339",
       u""},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    s.Run(Words(std::string("new ") + k.keys +
                (k.twice ? " recalc-stations 1 recalc-stations 1" : " recalc-stations 1")));
    if (*k.after != 0) s.Run(Words(k.after));
    const std::string bytes = s.SaveAndConvert();
    EXPECT_EQ(RunLabelsOf(bytes, k.run), k.labels);
    const RunLabelReport r = CheckRunLabels(s.session.State(), bytes);
    EXPECT_EQ(r.stretchesChecked, 1);
    EXPECT_EQ(r.SumText(), "");
    const Texts stations = TextsOfLine(bytes, 510).stations;
    ASSERT_FALSE(stations.empty());
    if (!k.end.empty()) {
      EXPECT_EQ(stations.back(), k.end);
    }
    EXPECT_EQ(r.Text(), "");
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
    if (k.endRow > 0) {
      EXPECT_EQ(s.session.State().route.CentreLen1[k.endRow], k.endCentre);
    }
  }
}
#undef PIPE_HYDRANT_PIPE_ADAPTER

// A φ75 collar TU (220) and S-bend SB150 (670) of kind A, then a Z gate
// valve VK (legs 0 and 420), drawn with the material flags (drawing style
// 3, the pipe-centre length the value, the flags' difference beside it):
// the end at 220 + 670 + 420 = No.0＋1.31. The valve stands at its start,
// 220 + 670 = 890 on (No.0＋0.89), its whole length after it.
// - Under S the walk gives the valve no station: the span to its flag
//   shows 890 and the end's 420 with its flags' (420) beside it, one label
//   L=1.310ｍ. (The flag read 1.31 − 0.42 − 0.42 = 0.47, the span to it
//   890 − 420 = 470 and the end's (840), carrying 420: L=1.310ｍ(L'=1.730ｍ).)
// - Without it the valve's station is its own, No.0＋0.89, which its two
//   flags show (they showed No.0＋0.47), and the span to them 890.
// - Under S after an A pipe of 4,000 from No.3 (typed, "*"): the valve's
//   flag 4,000 + 890 = 4,890 past No.3, the end No.3＋5.31, the span to the
//   flag 4,890, the end's 420 (420), L=5.310ｍ (it read L=5.310ｍ(L'=5.730ｍ)).
TEST(DriverStationDimensions, AGateValveWithoutAFirstLegStandsAtItsStationInDrawingStyle3) {
  const struct {
    const char* name;
    const char* keys;
    Texts labels;
    Texts stations;
    std::u16string firstSpan;
    Texts seconds;
  } cases[] = {
      {"under S",
       "key 1 3 A Enter 0 key 1 4 75 Enter 0 key 1 5 TU Enter 0 key 3 3 A Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 SB150 Enter 0 key 5 3 Z Enter 0 key 5 4 75 Enter 0 "
       "key 5 5 VK Enter 0 key 5 8 S Enter 0",
       {u"L=1.310ｍ"},
       {u"No.0", u"No.0＋1.31"},
       u"890",
       {u"(420)"}},
      {"without a bend code",
       "key 1 3 A Enter 0 key 1 4 75 Enter 0 key 1 5 TU Enter 0 key 3 3 A Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 SB150 Enter 0 key 5 3 Z Enter 0 key 5 4 75 Enter 0 "
       "key 5 5 VK Enter 0",
       {u"L=0.890ｍ", u"L=0.420ｍ"},
       {u"No.0", u"No.0＋0.89", u"No.0＋0.89", u"No.0＋1.31"},
       u"890",
       {}},
      // Under D on the S-bend its plan is its legs' 640, its pipe 670: the
      // valve's station 220 + 640 = 860 (No.0＋0.86), the end 860 + 420 =
      // 1,280. The span to the valve shows the pipe 220 + 670 = 890 with
      // the flags' (860) beside it, the label L=0.890ｍ(L'=0.860ｍ), then
      // L=0.420ｍ: 860 + 420 = 1,280 (the flags read 0.86 − 0.42 = 0.44).
      {"under D on the S-bend",
       "key 1 3 A Enter 0 key 1 4 75 Enter 0 key 1 5 TU Enter 0 key 3 3 A Enter 0 "
       "key 3 4 75 Enter 0 key 3 5 SB150 Enter 0 key 5 3 Z Enter 0 key 5 4 75 Enter 0 "
       "key 5 5 VK Enter 0 key 3 8 D Enter 0",
       {u"L=0.890ｍ(L'=0.860ｍ)", u"L=0.420ｍ"},
       {u"No.0", u"No.0＋0.86", u"No.0＋0.86", u"No.0＋1.28"},
       u"890",
       {u"(860)"}},
      {"under S after a pipe from a typed station",
       "key 1 1 3 Enter 0 key 1 3 A Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0 "
       "key 3 3 A Enter 0 key 3 4 75 Enter 0 key 3 5 TU Enter 0 key 5 3 A Enter 0 "
       "key 5 4 75 Enter 0 key 5 5 SB150 Enter 0 key 7 3 Z Enter 0 key 7 4 75 Enter 0 "
       "key 7 5 VK Enter 0 key 7 8 S Enter 0",
       {u"L=5.310ｍ"},
       {u"No.3*", u"No.3＋5.31"},
       u"4,890",
       {u"(420)"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ConvertingSession s;
    s.Run(
        Words(std::string("new ") + k.keys + " recalc-stations 1 recalc-stations 1 set SAKUZU 3"));
    const std::string bytes = s.SaveAndConvert();
    EXPECT_EQ(RunLabelsOf(bytes, u""), k.labels);
    std::vector<std::pair<double, std::u16string>> flags;
    for (const JwcRecord& r : RecordsOfKind(ParseJwcRecords(bytes), JwcRecordKind::Text))
      if (r.keyword == u"ch" && r.text.find(u"No.") == 0) flags.emplace_back(r.numbers[0], r.text);
    std::sort(flags.begin(), flags.end());
    Texts stations;
    for (const auto& [x, text] : flags) stations.push_back(text);
    EXPECT_EQ(stations, k.stations);
    const LineTexts line = TextsOfLine(bytes, 510);
    ASSERT_FALSE(line.spans.empty());
    EXPECT_EQ(line.spans.front(), k.firstSpan);
    EXPECT_EQ(line.seconds, k.seconds);
    const RunLabelReport r = CheckRunLabels(s.session.State(), bytes);
    EXPECT_EQ(r.stretchesChecked, 1);
    EXPECT_EQ(r.SumText(), "");
    EXPECT_EQ(r.Text(), "");
    EXPECT_EQ(CheckStationDimensions(s.session.State(), bytes).Text(), "");
  }
}

// A stretch's run labels add up to the distance between its two end flags:
// steel φ700 from No.2 (typed), one pipe of 6,000; the end at No.2＋6,
// 6,000 on, as its label. With No.1 typed on the end row the end flag shows
// No.1＋6 (a text row after it keeps the typed number), one interval less
// 6 m behind the start: no length of the stretch gives that, and the
// stretch is not added up. An existing pipe of 300 that
// ends the stretch stands past its end flag (No.2＋6): its own label,
// L=0.300, is no part of the works' 6,000.
TEST(DriverStationDimensions, WhatAStretchsLabelsAddUpTo) {
  const std::string steel =
      "new key 1 1 2 Enter 0 key 1 3 SP Enter 0 key 1 4 700 Enter 0 key 1 5 1 Enter 0 ";
  const struct {
    std::string steps;
    Texts labels;
    int32_t checked;
  } cases[] = {
      {steel + "recalc-stations 1", {u"L=6.000ｍ"}, 1},
      {steel + "key 3 1 1 Enter 0 key 5 5 1 Enter 0 recalc-stations 1", {u"L=6.000ｍ"}, 0},
      {steel + "key 3 3 X Enter 0 key 3 4 700 Enter 0 key 4 6 300 Enter 0 recalc-stations 1",
       {u"L=6.000ｍ", u"L=0.300ｍ"},
       1},
      // RR φ100: 3 pipes of 4,000, a section break, then a 45° bend (legs
      // 180) and a pipe of 4,000. The second stretch counts from No.0: the
      // bend's point at 0.180, the end 180 + 4,000 on, No.0＋4.36. 工事始点
      // shows the bend's station, No.0＋0.18, as the grid does, while the
      // label counts from the bend's start, 180 + 180 + 4,000: the first
      // leg before the flag is no part of the flags' 4,180.
      {"new key 1 3 V Enter 0 key 1 4 100 Enter 0 key 1 5 1 Enter 0 key 1 6 3 Enter 0"
       " key 3 1 9998 Enter 0 key 5 3 V Enter 0 key 5 4 100 Enter 0 key 5 5 45 Enter 0"
       " key 7 3 V Enter 0 key 7 4 100 Enter 0 key 7 5 1 Enter 0 key 7 6 1 Enter 0"
       " recalc-stations 1 recalc-stations 3",
       {u"L=4.360ｍ"},
       2},
      // Steel φ700, one pipe of 6,000 from No.0＋12.642 (typed); No.0＋0
      // typed on the end row puts 工事終点 12.642 m behind 工事始点: the
      // span shows the 12,642 between them, the label its 6,000, and the
      // stretch, running back, is not added up (a typed No.0＋0 was taken
      // for no station: 6,000 against 12,642).
      {"new key 2 2 12.642 Enter 0 key 1 3 SP Enter 0 key 1 4 700 Enter 0 key 1 5 1 Enter 0"
       " recalc-stations 1 key 4 2 0 Enter 0 recalc-stations 1",
       {u"L=6.000ｍ"},
       0},
      // DIP φ600 tee T75 (legs 300 and 300) from No.0: its point at
      // No.0＋0.30, and No.0＋0 typed on the end row, behind that point.
      // The flags run 0, 0.30, 0: the spans show 300 and 300, the label
      // 0.600, the end flags 0 apart; not added up (600 against 0).
      {"new key 1 3 T Enter 0 key 1 4 600 Enter 0 key 1 5 T75 Enter 0"
       " recalc-stations 1 key 4 2 0 Enter 0 recalc-stations 1",
       {u"L=0.600ｍ"},
       0},
      // A socket HTV K16 (legs 0 and 260), then the S-bend leg item TV W
      // (乙字管脚長, 175 and 165), drawn without a length: its flag and
      // 工事終点 stand at one place, 165 apart (the walk counts both its
      // legs). By the lengths the W's point stands at 260 + 175 =
      // No.0＋0.435, the end at No.0＋0.60: the label 0.260 is 600 − 340.
      // Typed at No.0＋1.494 the leg item's point moves, and its 165 with it
      // (No.0＋1.659); the socket's run ends at the W's start, 1,494 − 175:
      // L=1.319ｍ(L'=0.260ｍ), 1,659 − 340 (it read 1,494, the W's point).
      {"new key 1 3 HTV Enter 0 key 1 4 25 Enter 0 key 1 5 K16 Enter 0 key 3 3 TV Enter 0"
       " key 3 4 16 Enter 0 key 3 5 W Enter 0 recalc-stations 1",
       {u"L=0.260ｍ"},
       1},
      {"new key 1 3 HTV Enter 0 key 1 4 25 Enter 0 key 1 5 K16 Enter 0 key 3 3 TV Enter 0"
       " key 3 4 16 Enter 0 key 3 5 W Enter 0 recalc-stations 1 key 3 1 0 Enter 0"
       " key 4 2 1.494 Enter 0 recalc-stations 1",
       {u"L=1.319ｍ(L'=0.260ｍ)"},
       1},
      // Plan lengths chosen (SUNNPOUTI 1): an HTV φ25 pipe 1 × 4,000, the
      // socket K16 (legs 0 and 260) and the leg item TV W (175 and 165),
      // drawn without a length. The size changes at the socket's far end,
      // 4,000 + 260 = No.0＋4.26, the end 165 on (No.0＋4.425). No slope:
      // the span to the socket's end is 4,260 in plan as along the pipe,
      // L=4.260ｍ, 4,425 − 165. (The span took the pipe-centre length to
      // the socket's start, 4,000: L=4.000ｍ(L'=4.260ｍ).)
      {"new key 1 3 HTV Enter 0 key 1 4 25 Enter 0 key 1 5 1 Enter 0 key 3 3 HTV Enter 0"
       " key 3 4 25 Enter 0 key 3 5 K16 Enter 0 key 5 3 TV Enter 0 key 5 4 16 Enter 0"
       " key 5 5 W Enter 0 recalc-stations 1 set SUNNPOUTI 1",
       {u"L=4.260ｍ"},
       1},
      // HTV φ25 K16 (legs 0 and 260), TV φ16 W (175 and 165), a TV pipe
      // 1 × 4,000 and a tee T16 (25 and 25): the stretch runs 260 + 175 +
      // 165 + 4,000 + 25 + 25 = 4,650 from No.0; the TV run label is
      // 175 + 165 + 4,000 + 25 + 25 = 4,390, with L=0.260ｍ 4,650. (The walk
      // left out the W's first leg: the end at No.0＋4.475.)
      {"new key 1 3 HTV Enter 0 key 1 4 25 Enter 0 key 1 5 K16 Enter 0 key 3 3 TV Enter 0"
       " key 3 4 16 Enter 0 key 3 5 W Enter 0 key 5 3 TV Enter 0 key 5 4 16 Enter 0"
       " key 5 5 1 Enter 0 key 7 3 TV Enter 0 key 7 4 16 Enter 0 key 7 5 T16 Enter 0"
       " recalc-stations 1",
       {u"L=0.260ｍ", u"L=4.390ｍ"},
       1},
      // A T φ300 pipe 1 × 6,000, the collar TU of kind K (legs 0 and 275)
      // and a K tee +150 (260 and 260): the collar at No.0＋6, the tee's
      // point 275 + 260 on (No.0＋6.535), the end 260 on, No.0＋6.795. The
      // K run is 275 + 260 + 260 = 795 along the pipe as in plan: L=6.000ｍ
      // and L=0.795ｍ. (The tee's span showed the pipe's 6,000 in its
      // pipe-centre length, (6,535), and carried −6,000: L=-5.205ｍ.)
      {"new key 1 3 T Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0 key 3 3 T Enter 0"
       " key 3 4 300 Enter 0 key 3 5 TU Enter 0 key 5 3 K Enter 0 key 5 4 300 Enter 0"
       " key 5 5 +150 Enter 0 recalc-stations 1",
       {u"L=6.000ｍ", u"L=0.795ｍ"},
       1},
      // SⅡ φ300 W400 (legs 680 and 675) from No.0, the end typed No.1 with
      // the 測点間長 4,675 from its point (No.0＋0.680): No.1＋5.355, 55,355
      // from the start. IP間計算 lays 55,355 − 680 − 675 = 54,000, 9 pipes
      // of 6,000: the pipe-centre length 680 + 675 + 54,000 is the flags'
      // 55,355, no difference to carry (the span showed the 54,675 from the
      // point beside it, and L=56.035ｍ(L'=55.355ｍ)).
      {"new key 1 3 S2 Enter 0 key 1 4 300 Enter 0 key 1 5 1 Enter 0 key 3 3 S2 Enter 0"
       " ip-division 3 key 2 5 W400 Enter 0 key 3 1 1 Enter 0 key 4 10 4675 Enter 0"
       " recalc-stations 1 ip-division 1 recalc-stations 1",
       {u"L=55.355ｍ"},
       1},
      // A reducer, then a valve fitting of its own joint (Z) that starts the
      // centre length afresh: DIP PN φ800 reducer K500 (legs 0 and 510,
      // counted on its larger side), flange adapter FA φ500 (0 and 350).
      // From No.0 the adapter stands 510 on, the end 510 + 350 = 860 on:
      // L=0.510 and L=0.350 add up to it. (The end stood at No.0＋0.35,
      // the reducer's 510 counted nowhere.)
      {"new key 1 3 PN Enter 0 key 1 4 800 Enter 0 key 1 5 K500 Enter 0 key 3 3 Z Enter 0"
       " key 3 4 500 Enter 0 key 3 5 FA Enter 0 recalc-stations 1",
       {u"L=0.510ｍ", u"L=0.350ｍ"},
       1},
      // A bend's second leg and a reducer before a flexible joint FJ: F
      // φ1200 bend 90 (legs 1,460), reducer K1000 (0 and 490), Z φ1000 FJ
      // (0 and 1,800). The bend's point at No.0＋1.46, the joint 1,460 + 490
      // on, No.0＋3.41, the end 1,800 on, No.0＋5.21: the one run label
      // 1,460 + 1,460 + 490 + 1,800 = 5,210 is the stretch's length. (The
      // end stood at No.0＋3.26, the 1,950 before the joint counted
      // nowhere.)
      {"new key 1 3 F Enter 0 key 1 4 1200 Enter 0 key 1 5 90 Enter 0 key 3 3 F Enter 0"
       " key 3 4 1200 Enter 0 key 3 5 K1000 Enter 0 key 5 3 Z Enter 0 key 5 4 1000 Enter 0"
       " key 5 5 FJ Enter 0 recalc-stations 1",
       {u"L=5.210ｍ"},
       1},
      // HV φ150 CV with its first length typed 1,726 (second 380) after a
      // row without a pipe kind: its point 1,726 on, No.0＋1.726, which
      // 工事始点 shows, the end 380 on, No.0＋2.106. The one label shows
      // the flags' 380 beside the pipe-centre 1,726 + 380 = 2,106: it adds
      // up to the stretch's 380 as it is, the leg before the flag carried
      // as a difference, not counted (taking the leg off gave -1,346).
      {"new key 3 3 HV Enter 0 key 3 4 150 Enter 0 key 3 5 CV Enter 0 key 3 6 1726 Enter 0"
       " recalc-stations 2 ip-division 1",
       {u"L=0.380ｍ(L'=2.106ｍ)"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    ConvertingSession s;
    s.Run(Words(c.steps));
    const std::string bytes = s.SaveAndConvert();
    EXPECT_EQ(RunLabelsOf(bytes, u""), c.labels);
    const RunLabelReport r = CheckRunLabels(s.session.State(), bytes);
    EXPECT_EQ(r.stretchesChecked, c.checked);
    EXPECT_EQ(r.SumText(), "");
  }
}
}  // namespace
}  // namespace sayanami::testing
