// The material and cap group: whether the materials and joint types of rows
// r-1 and r can be joined at all, then whether a cap (栓, code "S") meets an
// element that cannot take it. Two chains, run one after the other.

#include <cstdint>
#include <string_view>

#include "codes/end_conditions.h"
#include "compute/joint_check_terms.h"
#include "compute/joint_checks.h"
#include "model/app_state.h"

namespace sayanami {

using namespace joint_terms;

namespace {

bool Holds(const AppState& state, EndRule rule, int32_t r) {
  return TestEndCondition(state, rule, r) == 1;
}

bool IsPvcOrSteel(std::u16string_view m) { return m == u"VP" || m == u"SP"; }

// True when the junction is not examined by the material chain at all.
bool SkipsMaterialChain(const StationContext& c) {
  const std::u16string &kH = c.KindHere, &kB = c.KindBefore;
  if (!IsOneOf(c.MatHere, {u"VP", u"SP", u"HPPE"}) && kH == kB && kH != u"Z" && kB != u"Z")
    return true;
  if (NoneOrX(kB)) return true;
  if (IsOneOf(kB, {u"TO", u"FR"}) || IsOneOf(kH, {u"TO", u"FR"}) || kH == u"X") return true;
  // A flange on either facing end.
  return IsAmong(c.ClassBefore, {7, 8, 11, 23}) || IsAmong(c.ClassHere, {6, 8, 12, 22});
}

// True when the material chain reports unlike pipes.
bool UnlikeMaterials(const AppState& state, int32_t r, const StationContext& c) {
  const std::u16string &mH = c.MatHere, &mB = c.MatBefore, &kH = c.KindHere, &kB = c.KindBefore;
  if ((mB == u"DIP" || kB == u"Z") && (mH == u"DIP" || kH == u"Z")) {
    if (kH == kB && kH != u"Z") return false;
    if (c.JointHere == c.JointBefore) return false;
    return Holds(state, kEndJointChangeAcrossRow, r) && Holds(state, kEndDuctile, r) &&
           !IsOneOf(c.JointHere, {u"GX", u"NE"}) && !IsOneOf(c.JointBefore, {u"GX", u"NE"});
  }
  if ((mB == u"DIP" && IsPvcOrSteel(mH)) || (IsPvcOrSteel(mB) && mH == u"DIP"))
    return Holds(state, kEndPvc, r) && Holds(state, kEndDuctilePvc, r);
  if ((mB == u"DIP" && mH == u"HPPE") || (mB == u"HPPE" && mH == u"DIP"))
    return Holds(state, kEndDuctilePolyethylene, r);
  if (mB == u"VP" && mH == u"VP") return Holds(state, kEndPvc, r);
  if (mB == u"SP" && mH == u"SP") return false;
  if ((IsPvcOrSteel(mB) && mH == u"HPPE") || (mB == u"HPPE" && IsPvcOrSteel(mH)))
    return Holds(state, kEndPvcPolyethylene, r);
  if (mB == u"HPPE" && mH == u"HPPE") return Holds(state, kEndPolyethylene, r);
  if (kB == u"Z" || kH == u"Z") return Holds(state, kEndFittingJointChange, r);
  if (mB == u"R" || mH == u"R") return Holds(state, kEndSteelR, r);
  return true;
}

Decision CapDecision(const StationContext& c) {
  const std::u16string &cH = c.CodeHere, &cB = c.CodeBefore;
  if (cH == u"S" && !cB.empty() && cB.back() == u'M')
    return PreviousRow(JointMessage::PlugMismatch);
  if (c.KindHere == u"T" && cH == u"S" && c.KindBefore == u"K" && cB == u"TU")
    return PreviousRow(JointMessage::PlugMismatch);
  if (c.KindBefore == u"T" && cB == u"S" && c.KindHere == u"K" && cH == u"TU")
    return CurrentRow(JointMessage::PlugMismatch);
  return std::nullopt;
}

}  // namespace

void CheckMaterialsAndCaps(AppState& state, JointCheckRun& run, const StationContext& ctx) {
  if (!SkipsMaterialChain(ctx) && UnlikeMaterials(state, run.r, ctx))
    JointCheckMessage(state, run, MessageForm::Pair, JointMessage::DifferentPipes);
  if (Decision d = CapDecision(ctx)) JointCheckMessage(state, run, d->form, d->message);
}

}  // namespace sayanami
