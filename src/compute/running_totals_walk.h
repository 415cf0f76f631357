// The working state of one running-totals walk and the decision tables it
// consults where the pipe kind changes and at valves, collars and reducers
// between runs. Shared by the walk and its tables only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/app_state.h"

namespace sayanami::totals {

// StationSlopeSum after a change between "P" and a numbered kind.
inline constexpr double KindChangeMarker = 9999999;

// The neighbourhood of the current row, read once before any of its totals
// is written.
struct RowContext {
  int32_t r = 0;
  std::array<std::u16string, 5> kinds;       // K(r-3) .. K(r+1), normalised
  std::array<std::u16string, 5> categories;  // C(r-3) .. C(r+1)
  std::array<std::u16string, 9> bends;       // B(r-5) .. B(r+3), as stored
  std::array<std::u16string, 3> codes;       // I(r-1) .. I(r+1)
  std::array<std::u16string, 3> materials;   // M(r-1) .. M(r+1)
  std::u16string jointPrev, joint;           // J(r-1), J(r)
  int32_t diaPrev = 0, diaNext = 0;          // D(r-1), D(r+1)
  double L1 = 0, L2 = 0, SL1 = 0, SL2 = 0, CL1 = 0;

  const std::u16string& K(int32_t i) const { return kinds.at(static_cast<size_t>(i + 3)); }
  const std::u16string& C(int32_t i) const { return categories.at(static_cast<size_t>(i + 3)); }
  const std::u16string& B(int32_t i) const { return bends.at(static_cast<size_t>(i + 5)); }
  const std::u16string& I(int32_t i) const { return codes.at(static_cast<size_t>(i + 1)); }
  const std::u16string& M(int32_t i) const { return materials.at(static_cast<size_t>(i + 1)); }
};

RowContext ReadRowContext(const AppState& state, int32_t r);

// The state of one walk; everything starts at zero.
struct Walk {
  explicit Walk(AppState& s) : state(s) {}
  AppState& state;
  int32_t firstRow = 0;
  double centreSum = 0;
  double stationSlopeSum = 0;
  int32_t stationSlopeRow = 0;
  double planSlopeSum = 0;
  int32_t planSlopeRow = 0;
  int32_t openBendAngle = 0;
  double rowTotal = 0;
  bool inputErrorShown = false;
  // The last row inside a closed slope whose total was taken from the
  // slope, and the pipe-centre distance from the opening bend to its end.
  // The total the plan distances inside it count from: the total at the
  // opening bend's point, or where the total restarted inside the slope.
  int32_t slopeRow = 0;
  double slopeCentre = 0;
  double slopeBase = 0;
};

// Which total a junction allowance serves. The centre variant also runs
// inside the station and plan totals at kind changes (insideOtherTotal).
enum class Variant { Centre, Station, Plan };

// The first character of a bend text ("U", "D", "S", "O" ...), empty for none.
std::u16string BendLetter(const std::u16string& bend);
// The angle text of a bend: everything from its second character.
std::u16string BendAngleText(const std::u16string& bend);
// True when one text has the letter "U", the other "D", with equal angle texts.
bool BendsPair(const std::u16string& a, const std::u16string& b);

// Restarts (0), keeps or resets the accumulator at a kind change.
void KindChangeRestart(Walk& w, const RowContext& x, double& accumulator);
// Corrects the row total after the increment at a kind change.
void KindChangeAdjust(Walk& w, const RowContext& x, double accumulator);
// Allowances at valves, collars and reducers between two runs.
void JunctionAllowance(Walk& w, const RowContext& x, Variant variant, bool insideOtherTotal,
                       double accumulator);
// The allowances of the plan total after a closed slope and at S-bends.
void PlanSlopeAllowance(Walk& w, const RowContext& x);

}  // namespace sayanami::totals
