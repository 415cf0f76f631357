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

// The station of a flag's station text ("No.5＋19.86", "No.7 -0.50", with
// the station prefix SOKUTENMOZI before it or a "*" after it) in metres at
// the station interval `interval`; false when the text is no station.
bool ReadStationText(std::u16string_view text, double interval, double& metres);

}  // namespace sayanami::testing
