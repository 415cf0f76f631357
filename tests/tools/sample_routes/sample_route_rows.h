// The rows of the sample route documents, as an engineer types them into the
// input grid: only what is typed (station of a stretch start, pipe kind,
// size, code, pipe counts, cut lengths, bend points, station distances);
// everything else comes from the catalogue and the calculations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sayanami::samples {

struct TypedRow {
  std::u16string kind{};
  double diameter = 0;
  std::u16string code{};
  // Pipe count of a straight-pipe row (typed), or the typed first length.
  double length1 = 0;
  bool length1Typed = false;
  // Length of a cut pipe (typed).
  double length2 = 0;
  bool length2Typed = false;
  std::u16string bend{};
  // A typed station distance (mm); 0 when none was typed.
  double stationLen = 0;
  // A typed station: number and plus distance (m).
  bool stationTyped = false;
  int16_t stationNo = 0;
  double plus = 0;
  // The section break between two stretches (9998 typed in the station column).
  bool sectionBreak = false;
};

struct SampleRoute {
  std::u16string title;         // the document's file title
  double stationInterval = 20;  // LEN (m)
  std::vector<TypedRow> rows;
};

// The three sample routes, in the order they are written.
const std::vector<SampleRoute>& SampleRoutes();

}  // namespace sayanami::samples
