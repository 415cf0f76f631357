// The GX chain: G-Link and P-Link joint parts, unlike pipes and collars at a
// junction where a GX joint meets on either side. One chain: the first
// alternative that decides ends it, with or without a message.

#include <cstdint>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/end_conditions.h"
#include "compute/joint_check_terms.h"
#include "compute/joint_checks.h"
#include "model/app_state.h"

namespace sayanami {

using namespace joint_terms;

namespace {

const std::u16string_view GX = u"GX";

bool IsGLinkFittingCode(std::u16string_view c) {
  return IsOneOf(c, {u"4", u"6", u"7", u"FAS", u"KFFS", u"PK", u"VCS", u"VCT", u"T2K50", u"CV2M",
                     u"CV2KM", u"VC2KM", u"VC2KLM", u"VC2M", u"VC2LM"}) ||
         StartsWith(c, u"PKK");
}

// A fitting whose joint takes a G-Link on its GX neighbour.
bool IsGLinkFittingJoint(std::u16string_view joint, std::u16string_view c) {
  return joint == GX || (joint == u"Z" && IsOneOf(c, {u"FAS", u"KFFS"})) ||
         (joint == u"P" && IsPkCode(c)) ||
         (joint == u"V" && IsOneOf(c, {u"VCS", u"VCT", u"T2K50", u"CV2M", u"CV2KM", u"VC2KM",
                                       u"VC2KLM", u"VC2M", u"VC2LM"}));
}

bool IsSocketType(std::u16string_view cat, std::u16string_view c) {
  return cat == kCatSocket || IsOneOf(c, {u"BM", u"T1M"}) ||
         StartsWithAny(c, {u"VC", u"CV", u"-CV", u"PC", u"-PC", u"CP", u"CA"});
}

bool IsPLinkFitting(std::u16string_view cat, std::u16string_view c) {
  return IsOneOf(c, {u"4", u"6", u"7", u"PK", u"CV2KM", u"VC2KM", u"VC2KLM", u"T2K50"}) ||
         StartsWith(c, u"PKK") || cat == kCatSocketSpigot;
}

bool IsPlainGxCode(std::u16string_view c) { return IsOneOf(c, {u"1", u"2", u"4", u"R"}); }

// Part codes of the G-Link pieces, by the side the piece faces.
bool InPartSetA(int32_t part) {
  return IsAmong(part, {12710, 12720, 12721, 12739, 12760, 12770, 17710, 10956, 10991});
}
bool InPartSetB(int32_t part) {
  return IsAmong(part, {12716, 12734, 12738, 12784, 12788, 12789, 17734, 10959, 10993});
}

// The fittings beside which a P-Link row has something to join.
bool TakesPLink(std::u16string_view c) {
  return IsOneOf(c, {u"4", u"6", u"7", u"PK", u"VC2KM", u"VC2KLM"}) || StartsWith(c, u"PKK");
}

// Codes of the piece across the junction that make a G-Link superfluous.
bool IsAdapterCode(std::u16string_view c) {
  return IsOneOf(c, {u"PK", u"T2K50"}) || StartsWithAny(c, {u"PKK", u"VC", u"CV", u"CA"});
}

Decision GxDecision(const AppState& state, int32_t r, const StationContext& c) {
  const Decision pass;
  const RouteTable& t = state.route;
  const int16_t resHere = t.Restraint[r];
  const int16_t resBefore = t.Restraint[r - 1];
  const int32_t partHere = t.PartCode[r];
  const int32_t partBefore = t.PartCode[r - 1];
  const double dH = c.DiaHere, dB = c.DiaBefore, dA = c.DiaAfter;
  const std::u16string &jH = c.JointHere, &jB = c.JointBefore, &jA = c.JointAfter;
  const std::u16string &cH = c.CodeHere, &cB = c.CodeBefore, &cA = c.CodeAfter;
  const std::u16string &catH = c.CatHere, &catB = c.CatBefore;
  const int16_t kH = c.ClassHere, kB = c.ClassBefore;

  // G1: a G-Link on the GX row r after a fitting at r-1.
  if (jH == GX &&
      ((dH > 0 && (IsAmong(resHere, {0, 4, 5}) || (resHere == 1 && kH == 3))) ||
       (dH < 0 && IsAmong(resHere, {0, 1}))) &&
      !InPartSetA(partHere) && c.JointTestBefore == 1 &&
      (IsGLinkFittingCode(cB) || cB == u"KJSS") && dB > 0 && IsGLinkFittingJoint(jB, cB) &&
      IsAmong(kH, {1, 3, 11}) && !IsPipeCategory(catH) &&
      !IsOneOf(cH, {u"R", u"PL", u"S", u"PCM", u"PCSM", u"VC", u"CV", u"VCM", u"CVM", u"VCLM"}) &&
      !StartsWithAny(cH, {u"PCK", u"PCSK", u"VCK", u"CVK", u"DVK", u"CA"}))
    return Pair(JointMessage::GLinkNeeded);
  // G2: the mirror, a G-Link on the GX row r-1 before a fitting at r.
  if (jB == GX &&
      ((dB < 0 && (IsAmong(resBefore, {0, 4, 9}) || (resBefore == 1 && kB == 3))) ||
       (dB > 0 && IsAmong(resBefore, {0, 1}))) &&
      !InPartSetB(partBefore) && NeighbourJointTest(state, r - 1, 1) == 1 &&
      IsGLinkFittingCode(cH) && dH < 0 && IsGLinkFittingJoint(jH, cH) && IsAmong(kB, {2, 3, 12}) &&
      !IsPipeCategory(catB) &&
      !IsOneOf(cB, {u"R", u"PL", u"S", u"PCS", u"PCSM", u"VC", u"CV", u"VCM", u"CVM", u"VCLM"}) &&
      !StartsWithAny(cB, {u"PCSK", u"VCK", u"CVK", u"DVK", u"CA"}))
    return Pair(JointMessage::GLinkNeeded);
  // G3: an unrestrained GX joint that needs restraint.
  if (c.KindHere != u"X" && ((jH == GX && c.JointTestBefore == 1 && resHere == 0 &&
                              !IsOneOf(catH, {kCatStraight, kCatStraight2, kCatFirstCut}) &&
                              !IsOneOf(cH, {u"R", u"PL"})) ||
                             (jB == GX && c.JointTestHere == 1 && resBefore == 0 &&
                              !IsOneOf(catB, {kCatStraight, kCatStraight2, kCatFirstCut}) &&
                              !IsOneOf(cB, {u"R", u"PL"}))))
    return Pair(JointMessage::GLinkNeeded);
  // G4: a G-Link on row r where none is needed.
  if (jH == GX && jB == GX &&
      ((dH > 0 && resHere == 1) || (resHere == 1 && kH == 3) || resHere == 2) && kB != 3 &&
      ((IsOneOf(cB, {u"1", u"2"}) && dB > 0) || cB == u"3" || (cB == u"6" && dB < 0) ||
       !IsCutCategory(catB)) &&
      !InPartSetB(partHere) && partHere != 12714 && IsAmong(kH, {1, 3, 11}) &&
      !IsPipeCategory(catH) && !IsOneOf(cH, {u"R", u"PL", u"S", u"PDM", u"T1M"}) &&
      !StartsWithAny(cH, {u"PC", u"CP", u"-PC", u"VC", u"CV", u"-CV", u"CA"})) {
    if (resHere == 1 && IsOneOf(cH, {u"TU", u"RS"}) && partHere == 12721) return pass;
    if (IsAdapterCode(cB) && dB > 0) return pass;
    if (cH == u"BM") return pass;
    return Pair(JointMessage::GLinkNotNeeded);
  }
  // G5: the mirror on row r-1.
  if (jB == GX && jH == GX &&
      ((dB < 0 && resBefore == 1) || (resBefore == 1 && kB == 3) || resBefore == 2) &&
      ((IsOneOf(cH, {u"1", u"2"}) && dH < 0) || cH == u"3" || (cH == u"6" && dH > 0) ||
       !IsCutCategory(catH)) &&
      !InPartSetA(partBefore) && partBefore != 12714 && IsAmong(kB, {2, 3, 12}) &&
      !IsPipeCategory(catB) && !IsOneOf(cB, {u"R", u"PL", u"S", u"PDM"}) &&
      !StartsWithAny(cB, {u"PC", u"CP", u"-PC", u"VC", u"CV", u"-CV", u"CA"}) && cH != u"T1M") {
    if (resBefore == 1 && cB == u"TU" && partBefore == 12716) return pass;
    if (dH < 0 && (IsAdapterCode(cH) || cB == u"BM")) return pass;
    return Pair(JointMessage::GLinkNotNeeded);
  }
  // P1, P2: a P-Link between a fitting and a plain GX row.
  if (jH == GX && dH > 0 && IsPlainGxCode(cH) && dB > 0 &&
      ((IsOneOf(jB, {u"GX", u"V", u"HV"}) && IsPLinkFitting(catB, cB)) ||
       (jB == u"P" && IsPkCode(cB))))
    return Pair(JointMessage::PLinkNeeded);
  if (jB == GX && IsPlainGxCode(cB) && dB < 0 &&
      ((IsOneOf(jH, {u"GX", u"V", u"HV"}) &&
        ((dH < 0 && IsOneOf(cH, {u"4", u"6"})) || (dH > 0 && cH == u"7") ||
         (dH < 0 && IsPkCode(cH)) || catH == kCatSocketSpigot ||
         IsOneOf(cH, {u"CV2KM", u"VC2KM", u"VC2KLM", u"T2K50"}))) ||
       (jH == u"P" && dH < 0 && IsPkCode(cH))))
    return Pair(JointMessage::PLinkNeeded);
  // P3, P4: a P-Link row with no fitting on the side it faces.
  if (jH == GX && cH == u"PL" && dH > 0 && jB == GX && (!TakesPLink(cB) || (cB == u"6" && dB < 0)))
    return CurrentRow(JointMessage::PLinkNotNeeded);
  if (jH == GX && cH == u"PL" && dH < 0 && jA == GX && (!TakesPLink(cA) || (cA == u"6" && dA > 0)))
    return CurrentRow(JointMessage::PLinkNotNeeded);
  // P5, P6: a P-Link between a fitting and a row that is no plain GX pipe.
  if (jH == GX && cH == u"PL" && dH > 0 && jB == GX && IsOneOf(cB, {u"4", u"6", u"7"}) && dB > 0 &&
      jA == GX && !IsPlainGxCode(cA))
    return CurrentRow(JointMessage::PLinkToGLink);
  if (jH == GX && cH == u"PL" && dH < 0 &&
      ((jA == GX && IsOneOf(cA, {u"4", u"6"}) && dA < 0) || (cA == u"7" && dA > 0)) && jB == GX &&
      !IsPlainGxCode(cB))
    return CurrentRow(JointMessage::PLinkToGLink);
  // K1: a socket-type or transition piece at r against a GX spigot at r-1.
  if (IsOneOf(jH, {u"GX", u"V", u"HV", u"P"}) && IsSocketType(catH, cH) && jB == GX &&
      ((!IsOneOf(cB, {u"4", u"6", u"7"}) && !IsOneOf(catB, {kCatSocketSpigot, kCatCollar}) &&
        dB > 0) ||
       (cB == u"6" && dB < 0)))
    return Pair(JointMessage::DifferentPipes);
  // K2: a GX row after a ductile row of another joint type.
  if (jH == GX && c.MatBefore == u"DIP" && jB != GX && !IsCutCategory(catB)) {
    if (IsOneOf(jB, {u"A", u"K", u"T"}) && catB == kCatShortPipe2) return pass;
    if (((IsOneOf(cH, {u"4", u"6"}) && dH < 0) || cH == u"7") &&
        IsOneOf(jB, {u"A", u"K", u"T", u"NE"}) && catB != kCatStraight && IsAmong(kB, {2, 3, 12}) &&
        resBefore >= 1)
      return pass;
    return Pair(JointMessage::DifferentPipes);
  }
  // P7: a P-Link between a ductile spigot end and a GX pipe.
  if (jH == GX && IsOneOf(cH, {u"1", u"2", u"4"}) && kH == 1 &&
      ((IsOneOf(jB, {u"A", u"K", u"T"}) && IsAmong(kB, {0, 1, 6})) ||
       (jB == u"NE" && ((cB == u"2" && kB == 1) || (cB == u"3" && kB == 0 && dB > 0) ||
                        (cB == u"7" && kB == 0))) ||
       (jB == u"F" && kB == 6)))
    return Pair(JointMessage::PLinkNeeded);
  // K3: the mirror of K1.
  if (IsOneOf(jB, {u"GX", u"V", u"HV", u"P"}) && IsSocketType(catB, cB) && jH == GX &&
      ((!IsOneOf(cH, {u"4", u"6", u"7"}) &&
        !IsOneOf(catH, {kCatSocketSpigot, kCatCollar, kCatFlexible}) && dH < 0) ||
       (cH == u"6" && dH > 0)))
    return Pair(JointMessage::DifferentPipes);
  // P8: the mirror of P7.
  if (jB == GX && IsOneOf(cB, {u"1", u"2", u"4"}) && kB == 2 &&
      ((IsOneOf(jH, {u"A", u"K", u"T"}) && IsAmong(kH, {0, 2, 7})) ||
       (jH == u"NE" && ((cH == u"2" && kH == 2) || (cH == u"3" && kH == 0 && dH < 0) ||
                        (cH == u"7" && kH == 0))) ||
       (jH == u"F" && kH == 7)))
    return Pair(JointMessage::PLinkNeeded);
  // A transition piece at the junction: judged by the far-side materials.
  if (TestEndCondition(state, kEndDuctilePolyethylene, r) == 0 ||
      TestEndCondition(state, kEndDuctilePvc, r) == 0)
    return TransitionPieceDecision(c, GX);
  // C1: a collar beside a GX spigot end.
  if ((jB == GX && kB == 1 && !IsOneOf(catB, {kCatStraight, kCatFirstCut}) && catH == kCatCollar) ||
      (jH == GX && kH == 2 && !IsOneOf(catH, {kCatStraight, kCatFirstCut}) && catB == kCatCollar))
    return Pair(JointMessage::NoCollar);
  // J1: a change of joint type that no piece takes up (flange to flange aside).
  if (TestEndCondition(state, kEndDuctile, r) == 1 && jH != jB &&
      !(IsAmong(kB, {7, 8, 11, 23}) && IsAmong(kH, {6, 8, 12, 22})))
    return Pair(JointMessage::DifferentPipes);
  return pass;
}

}  // namespace

void CheckGxJoints(AppState& state, JointCheckRun& run, const StationContext& ctx) {
  if (ctx.JointBefore != GX && ctx.JointHere != GX) return;
  if (Decision d = GxDecision(state, run.r, ctx))
    JointCheckMessage(state, run, d->form, d->message);
}

}  // namespace sayanami
