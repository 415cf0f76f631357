// Mode 5 of the row recomputation: the restraint (離脱) code of a row from
// what was typed, the row's joint, material and class code and the joints at
// its two junctions, with a warning when a GF joint is claimed twice.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;
struct RecalcSnapshot;

// Values of Restraint after the junction checks.
struct RestraintCode {
  static constexpr int16_t None = 0;
  static constexpr int16_t Restrained = 1;
  static constexpr int16_t RestrainedBoth = 2;
  static constexpr int16_t FlangedAttachment = 4;
  static constexpr int16_t GfNext = 5;  // typed "G"
  static constexpr int16_t GfPrevious = 6;
  static constexpr int16_t GfNextTyped = 7;  // typed "-G"
  static constexpr int16_t GfBoth = 8;       // typed "+G"
  static constexpr int16_t GfPreviousByOrientation = 9;
  static constexpr int16_t GfNextByJunction = 15;
  static constexpr int16_t GfPreviousByJunction = 19;
};

// A GF joint on the side of the next row (5, 7, 8, 15).
bool IsNextSideGf(int32_t restraint);
// A GF joint on the side of the previous row (6, 8, 9, 19).
bool IsPreviousSideGf(int32_t restraint);

// Re-derives and stores Restraint of the row; a GF joint claimed twice shows
// one warning box, with the route grid visible around it. `entry` holds the
// row as it stood when the recomputation started.
void RecalcJunctionChecks(AppState& state, int32_t row, const RecalcSnapshot& entry);

// The checks of a row read from a document, which hold each row's code as
// the editor showed it. A stored code the checks leave as it is, or give the
// row for some code typed into 離脱 (0 to 9, G, -G, +G), stays. Any other
// stored code (written by hand or by an older program) is derived again as
// by the mode above; when the checks drop it (0), the row gets the code they
// give it with nothing typed, so that reading the row once more keeps it.
// `warn`: the GF warning is shown as by the mode above.
void RecalcStoredJunctionChecks(AppState& state, int32_t row, const RecalcSnapshot& entry,
                                bool warn = true);

}  // namespace sayanami
