/*
 * Decides whether a transition piece joins differing materials, first with the joint on the row
 * before, then mirrored for the joint on the row itself.
 */
#include "compute/joint_check_terms.h"

#include "codes/category_names.h"

namespace sayanami::joint_terms {

Decision TransitionPieceDecision(const StationContext &c, std::u16string_view joint) {
  const std::u16string &jH = c.JointHere, &jB = c.JointBefore;
  const std::u16string &cH = c.CodeHere, &cB = c.CodeBefore;
  const std::u16string &catH = c.CatHere, &catB = c.CatBefore;
  const std::u16string &mH = c.MatHere, &mB = c.MatBefore, &fH = c.FarMatHere, &fB = c.FarMatBefore;
  const double dH = c.DiaHere, dB = c.DiaBefore;
  const int16_t kH = c.ClassHere, kB = c.ClassBefore;
  // Must stay first: this pass ends the whole decision, so the mirrored half is not asked either.
  if (jB == joint && fB == mH && fB != mB) return {};
  if (jB == joint && catB == kCatSecondCut && cB != u"7" && dB < 0 && fH != mH &&
      IsAmong(kH, {1, 3}))
    return Pair(JointMessage::DifferentPipes);
  // The diameter sign is opposite to the second-cut case; first cuts match neither. Example: dB
  // 100, kH 1, mH "VP" and fH "SP" give DifferentPipes.
  if (jB == joint && !IsCutCategory(catB) && dB > 0 && fH != mH && IsAmong(kH, {1, 3}))
    return Pair(JointMessage::DifferentPipes);
  if (jH == joint && fH == mB && fH != mH) return {};
  if (jH == joint && catH == kCatSecondCut && cH != u"7" && dH > 0 && fB != mB &&
      IsAmong(kB, {2, 3}))
    return Pair(JointMessage::DifferentPipes);
  if (jH == joint && !IsCutCategory(catH) && dH < 0 && fB != mB && IsAmong(kB, {2, 3}))
    return Pair(JointMessage::DifferentPipes);
  return {};
}

}  // namespace sayanami::joint_terms
