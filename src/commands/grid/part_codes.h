// The part code of a route row: the number of the picture its 形状 cell
// shows, worked out from the row's codes and those of its neighbours. The
// station calculation's joint checks compare stored part codes with fixed
// values, so the numbering is shared with them.
#pragma once

#include <cstdint>
#include <string_view>

namespace sayanami {

struct AppState;

// A part code with the components it was built from. Pictures are drawn from
// the components, never by decoding the number: the element steps overlap
// the socket and reversed-name steps, so one number can stand for two parts.
struct PartCodeParts {
  int32_t code = 100;          // P, the sum
  bool empty = false;          // an empty row: blank picture, nothing stored
  int32_t base = 100;          // the family base (before any fixed code)
  bool socketRight = false;    // +25: the diameter is negative
  bool reversedName = false;   // +50: the name begins with "-"
  int32_t group = 0;           // the rule group that held, 0 for none
  int32_t adjustment = 0;      // which adjustment of the group applied, 0 none
  bool fixedCode = false;      // the group set a fixed code
  int32_t restraintStage = 0;  // 0, 10000 or 20000 (with its corrections)
  int32_t verticalBend = 0;    // 0, or 1 for an up bend, -1 for a down bend
};

// Group numbers beyond the rule groups.
inline constexpr int32_t kGroupNone = 0;       // no group held: the blank picture
inline constexpr int32_t kGroupZFlange = 100;  // the fallback's kind "Z" code "RF"

// The part code of route row n (rows outside 1..505 have empty working
// values and answer an empty row).
PartCodeParts ComputePartCode(const AppState& state, int32_t n);

}  // namespace sayanami
