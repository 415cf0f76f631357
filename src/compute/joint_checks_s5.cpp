// The S5 group: liners (ライナ, code "R") and restraint rings (抜け止め押輪,
// read from the Restraint column) where a cut pipe meets an S5 element. One
// chain: the first check whose condition holds ends it.

#include <cstdint>
#include <string_view>

#include "codes/category_names.h"
#include "compute/joint_check_terms.h"
#include "compute/joint_checks.h"
#include "model/app_state.h"

namespace sayanami {

using namespace joint_terms;

namespace {

// A cut pipe whose cut end faces the next row, and one whose cut end faces
// the previous row ("7" counts either way).
bool CutEndBefore(std::u16string_view code, double dia) {
  return (IsOneOf(code, {u"2", u"3"}) && dia > 0) || code == u"7";
}
bool CutEndAfter(std::u16string_view code, double dia) {
  return (IsOneOf(code, {u"2", u"3"}) && dia < 0) || code == u"7";
}

Decision S5Decision(const AppState& state, int32_t r, const StationContext& c) {
  const RouteTable& t = state.route;
  const int16_t resHere = t.Restraint[r];
  const int16_t resBefore = t.Restraint[r - 1];
  const std::u16string& codeBefore2 = t.ItemCode[r - 2];
  const std::u16string& codeAfter2 = t.ItemCode[r + 2];
  const double diaBefore2 = t.Diameter[r - 2];
  const double dH = c.DiaHere, dB = c.DiaBefore, dA = c.DiaAfter;
  const std::u16string &cH = c.CodeHere, &cB = c.CodeBefore, &cA = c.CodeAfter;
  const int16_t kH = c.ClassHere, kB = c.ClassBefore;

  // 1. A liner between a cut pipe and the S5 element is superfluous.
  if (cH == u"R" && ((dH > 0 && cB == u"2") || (dH > 0 && c.CatBefore == kCatSecondCut && dB > 0) ||
                     (dH < 0 && IsOneOf(cA, {u"2", u"7"})) || (dH < 0 && cA == u"3" && dA < 0))) {
    if (NoneOrX(c.KindBefore) && dH < 0) return std::nullopt;
    if (NoneOrX(c.KindAfter) && dH > 0) return std::nullopt;
    return CurrentRow(JointMessage::LinerNotNeeded);
  }
  // 2-5. A socket facing a cut end (directly or through a liner) needs a ring.
  if (resHere == 0 && kH == 1 && cH != u"R" && CutEndBefore(cB, dB))
    return Pair(JointMessage::RetainerNeeded);
  if (resHere == 0 && kH == 1 && cB == u"R" && CutEndBefore(codeBefore2, diaBefore2))
    return Pair(JointMessage::RetainerNeeded);
  if (resBefore == 0 && kB == 2 && cB != u"R" && CutEndAfter(cH, dH))
    return Pair(JointMessage::RetainerNeeded);
  if (resBefore == 0 && kB == 2 && cH == u"R" && CutEndAfter(cA, dA))
    return Pair(JointMessage::RetainerNeeded);
  // 6-8. A double-socket piece with fewer rings than cut ends beside it.
  if (resHere == 0 && kH == 3 && CutEndBefore(cB, dB))
    return CurrentRow(JointMessage::RetainerShort);
  if (resHere == 0 && kH == 3 && CutEndAfter(cA, dA))
    return CurrentRow(JointMessage::RetainerShort);
  if (resHere == 1 && kH == 3 && IsOneOf(cB, {u"2", u"3"}) && dB > 0 && CutEndAfter(cA, dA))
    return CurrentRow(JointMessage::RetainerShort);
  // 9, 10. A ring where the liner leads to no pipe at all.
  if (resHere == 1 && kH == 1 && cB == u"R" && !IsOneOf(codeBefore2, {u"1", u"2", u"3", u"7"}))
    return CurrentRow(JointMessage::RetainerNotNeeded);
  if (resHere == 1 && kH == 2 && cA == u"R" && !IsOneOf(codeAfter2, {u"1", u"2", u"3", u"7"}))
    return CurrentRow(JointMessage::RetainerNotNeeded);
  return std::nullopt;
}

}  // namespace

void CheckS5Joints(AppState& state, JointCheckRun& run, const StationContext& ctx) {
  const bool entered = ctx.KindBefore == u"S5" ||
                       (ctx.KindHere == u"S5" && IsAmong(ctx.ClassHere, {1, 2, 3})) ||
                       (ctx.KindHere == u"S5" && ctx.ClassBefore == 2);
  if (!entered) return;
  if (Decision d = S5Decision(state, run.r, ctx))
    JointCheckMessage(state, run, d->form, d->message);
}

}  // namespace sayanami
