// Reads a written CAD text file back and checks its station dimensions:
// along every drawn line, each span dimension of the first tier below the
// leg tier that shows a station length must equal the difference of the
// stations written at the flags at its two ends.
//
// Which value is the station length follows the settings: the main value
// with HYOUZI 1 (drawing style other than 3), the value in parentheses with
// HYOUZI 2 or drawing style 3; with SUNNPOUTI other than 0 (plan or
// pipe-centre lengths chosen) no dimension shows a station length. A span
// is checked only when a flag with a station text stands at each of its
// ends; a span broken at a line wrap is read as one, from the flag before
// the wrap to the flag after it.
#pragma once

#include <string>
#include <vector>

#include "model/app_state.h"

namespace sayanami::testing {

struct StationDimensionFault {
  int32_t line = 0;            // the drawn line, from 1
  double x = 0;                // sheet x of the span's end
  std::u16string value;        // the dimension's text that shows the station length
  std::u16string fromStation;  // the flags' station texts (one of each, when several)
  std::u16string toStation;
  double expected = 0;  // the stations' difference, in mm
};

struct StationDimensionReport {
  // Spans compared with their flags.
  int32_t checked = 0;
  std::vector<StationDimensionFault> faults;
  // One line per fault, for a failure message.
  std::string Text() const;
};

// `app` holds the settings the file was written with (the conversion's
// committed settings and origin). `cadBytes` is the file as written (code
// page 932, CR LF).
StationDimensionReport CheckStationDimensions(const AppState& app, const std::string& cadBytes);

// A run length label of the drawing ("L=120.860ｍ(L'=119.855ｍ)", after the
// material label): its station side and its pipe-centre side in mm (one
// length for both where it shows one), and the unit of its last digit.
struct RunLabel {
  std::u16string text;
  double station = 0;
  double centre = 0;
  bool twoSides = false;
  double unit = 1;
};

struct RunLabelFault {
  std::u16string label;
  // The label's station side less its pipe-centre side, and the sum of the
  // station lengths less the pipe-centre lengths its spans show (mm).
  double shown = 0;
  double spans = 0;
};

// A stretch whose run labels do not add up to its plan length.
struct StretchSumFault {
  int32_t stretch = 0;  // the drawn stretch, from 1
  double labels = 0;    // the station sides of its labels added up (mm)
  double plan = 0;      // its 工事終点 station less its 工事始点 station (mm)
};

struct RunLabelReport {
  // The labels in the order they were drawn, each run's once (a run that
  // wraps writes its label on every piece).
  std::vector<RunLabel> labels;
  // Labels compared with their spans.
  int32_t checked = 0;
  std::vector<RunLabelFault> faults;
  std::string Text() const;
  // Stretches whose labels were added up, and those that do not add up to
  // the stretch's plan length.
  int32_t stretchesChecked = 0;
  std::vector<StretchSumFault> sumFaults;
  std::string SumText() const;
};

// Reads the run length labels of a written CAD file back and checks each
// against the dimensions of the first tier below the leg tier that show two
// values (the station length and the pipe-centre length, which is which
// as the settings say) and were drawn after the label before it and after
// the last stretch's end flag (工事終点; what a stretch carries ends with it):
// the label's two sides differ by the sum of the differences those show. A
// label with one length must have none to show; with reducers counted on
// their smaller side (KATAOTIKAN 1) such a label is not compared, as a run
// that ends in a pair of them shows its pipe-centre length alone. Nor is a
// label whose spans show a length below 0: the route's lengths are wrong
// there (and the carried difference reads the length without its sign). A
// value in parentheses without a main value stands beside a 0, which is
// written as a blank.
//
// It also adds up the station sides of each stretch's labels (each run
// once): they must come to the stretch's plan length, the station of its
// 工事終点 flag less that of its 工事始点 flag, within the rounding of each
// label and of the two flags. A stretch is not added up where a flag at its
// ends shows no station, where it has no label (labels not written under the
// settings), where a label drops what its run carried (a reducer counted on
// its smaller side, KATAOTIKAN 1) or where its spans show a length below 0.
RunLabelReport CheckRunLabels(const AppState& app, const std::string& cadBytes);

// Whether the labels `after` are those `before` with one run split in two
// that carries `d` metres more station length: the labels before and after
// the split run are as they were; of the two, the second keeps the run's
// pipe-centre side (or the two add up to it), the first shows less, and the differences of station
// and pipe-centre sides of the two add up to the run's and d.
bool SplitRunCarries(const RunLabelReport& before, const RunLabelReport& after, double d);

// The flags at the ends of the drawn stretches: how many say 工事始点 and
// 工事終点, and those of them that show no station.
struct StretchEndFlagReport {
  int32_t starts = 0;
  int32_t ends = 0;
  std::vector<std::u16string> withoutStation;
  bool Holds() const { return starts == ends && withoutStation.empty(); }
  std::string Text() const;
};

// Every drawn stretch has its 工事始点 and its 工事終点 flag, and each shows
// the station of its row.
StretchEndFlagReport CheckStretchEndFlags(const AppState& app, const std::string& cadBytes);

// The stations the grid shows that no flag of the drawing shows.
struct FlagStationReport {
  // Rows whose station was looked for.
  int32_t checked = 0;
  // "row N: No.a＋b" for each station no flag shows.
  std::vector<std::string> missing;
  bool Holds() const { return missing.empty(); }
  std::string Text() const;
};

// Every row of a stretch that carries a station the walk gave it (not a
// typed one) has it shown on a flag of the drawing, to the decimals the
// flags show: the flags of station rows (fittings, valves, tees and the
// rest; not straight pipes, whose stations are the walk's matter) and the
// stretch's end flag (not the end row after an existing pipe that ends the
// stretch, whose 工事終点 stands at the pipe's start). Not asked of a
// drawing without station texts, nor of a stretch that counts its stations
// down.
FlagStationReport CheckFlagStations(const AppState& app, const std::string& cadBytes);

// The station of a flag's station text ("No.5＋19.86", "No.7 -0.50", with
// the station prefix SOKUTENMOZI before it or a "*" after it) in metres at
// the station interval `interval`; false when the text is no station.
bool ReadStationText(std::u16string_view text, double interval, double& metres);

}  // namespace sayanami::testing
