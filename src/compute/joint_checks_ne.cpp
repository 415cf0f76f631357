// The NE group: N-Link joint parts, socket-spigot short pipes (受挿短管, code
// "UT" on an NE row) and unlike pipes at a junction where an NE joint meets
// on either side. One chain: the first check whose condition holds ends it.

#include <cstdint>

#include "codes/category_names.h"
#include "codes/end_conditions.h"
#include "compute/joint_check_terms.h"
#include "compute/joint_checks.h"
#include "model/app_state.h"

namespace sayanami {

using namespace joint_terms;

namespace {

bool IsVcCode(std::u16string_view c) {
  return IsOneOf(
      c, {u"VCS", u"VCT", u"T2K50", u"CV2M", u"CV2KM", u"VC2KM", u"VC2KLM", u"VC2M", u"VC2LM"});
}

bool IsNLinkPartner(std::u16string_view c) {
  return IsOneOf(c, {u"2", u"3", u"7"}) || IsPkCode(c) || IsVcCode(c);
}

bool IsSocketPartner(std::u16string_view c) {
  return IsOneOf(c, {u"2", u"3", u"7", u"CV2KM", u"VC2KM", u"VC2KLM", u"T2K50"}) || IsPkCode(c);
}

// Part codes of the N-Link pieces, by the side the piece faces.
bool InNLinkPartsA(int32_t part) {
  return IsAmong(part, {13307, 13310, 13321, 13332, 13360, 18310, 10968});
}
bool InNLinkPartsB(int32_t part) {
  return IsAmong(part, {13316, 13334, 13356, 13381, 13384, 18334, 10970});
}

bool IsTransitionCode(std::u16string_view c) {
  return StartsWithAny(c, {u"PC", u"CP", u"-PC", u"VC", u"CV", u"-CV", u"CA"});
}

// Socket-type rows that an NE spigot cannot enter directly.
bool IsSocketTypeRow(std::u16string_view cat, std::u16string_view code) {
  return cat == kCatSocket || IsOneOf(code, {u"BM", u"T1M"}) || IsTransitionCode(code);
}

// The codes that accept an NE "UT" without a further piece.
bool IsUtPartner(std::u16string_view c) {
  return IsOneOf(c, {u"2", u"3", u"7", u"VC2KM", u"VC2KLM", u"CV2KM"}) || IsPkCode(c);
}

const std::u16string_view NE = u"NE";

// The chain; returns the message to show, or nothing when it ends silently.
Decision NeDecision(const AppState& state, int32_t r, const StationContext& c) {
  const Decision none;

  const RouteTable& t = state.route;
  const int16_t resHere = t.Restraint[r];
  const int16_t resBefore = t.Restraint[r - 1];
  const int32_t partHere = t.PartCode[r];
  const int32_t partBefore = t.PartCode[r - 1];
  const double dH = c.DiaHere, dB = c.DiaBefore, dA = c.DiaAfter;
  const std::u16string &jH = c.JointHere, &jB = c.JointBefore, &jA = c.JointAfter;
  const std::u16string &cH = c.CodeHere, &cB = c.CodeBefore, &cA = c.CodeAfter;
  const std::u16string &catH = c.CatHere, &catB = c.CatBefore, &catA = c.CatAfter;
  const int16_t kH = c.ClassHere, kB = c.ClassBefore;

  // 1. An N-Link is needed on row r after a cut pipe or transition piece.
  if (jH == NE &&
      ((dH > 0 && IsAmong(resHere, {0, 4, 5})) || (dH > 0 && resHere == 1 && kH == 3) ||
       (dH < 0 && IsAmong(resHere, {0, 1}))) &&
      !InNLinkPartsA(partHere) && c.JointTestBefore == 1 && IsNLinkPartner(cB) && dB > 0 &&
      (jB == NE || (IsOneOf(jB, {u"P", u"K"}) && IsPkCode(cB)) || (jB == u"V" && IsVcCode(cB))) &&
      IsAmong(kH, {1, 3, 11}) && !IsPipeCategory(catH) &&
      !IsOneOf(cH, {u"R", u"UT", u"S", u"PCM", u"PCSM", u"VC", u"CV", u"VCM", u"CVM", u"VCLM"}) &&
      !StartsWithAny(cH, {u"PCK", u"VCK", u"CVK", u"DVK", u"PCSK"}))
    return Pair(JointMessage::NLinkNeeded);
  // 2. The mirror: an N-Link on row r-1 before a cut pipe or transition piece.
  if (jB == NE &&
      ((dB < 0 && IsAmong(resBefore, {0, 4, 9})) || (dB < 0 && resBefore == 1 && kB == 3) ||
       (dB > 0 && IsAmong(resBefore, {0, 1}))) &&
      !InNLinkPartsB(partBefore) && c.JointTestHere == 1 && IsNLinkPartner(cH) && dH < 0 &&
      (jH == NE || (IsOneOf(jH, {u"P", u"K"}) && IsPkCode(cH)) || (jH == u"V" && IsVcCode(cH))) &&
      IsAmong(kB, {2, 3, 12}) && !IsPipeCategory(catB) &&
      !IsOneOf(cB, {u"R", u"UT", u"S", u"PCS", u"PCSM"}) && !StartsWith(cB, u"PCSK"))
    return Pair(JointMessage::NLinkNeeded);
  // 3. An unrestrained NE socket at r-1 facing a cut pipe at r.
  if (jB == NE && IsAmong(kB, {2, 3, 12}) &&
      !IsOneOf(catB, {kCatStraight, kCatFirstCut, kCatLiner}) && resBefore == 0 &&
      ((IsOneOf(cH, {u"2", u"3"}) && dB < 0) || cH == u"7") && c.JointTestHere == 1)
    return Pair(JointMessage::NLinkNeeded);
  // 4. An N-Link on row r where no cut pipe is before it.
  if (jH == NE && ((resHere == 1 && dH > 0) || (resHere == 1 && kH == 3) || resHere == 2) &&
      kB != 3 && ((cB == u"1" && dB > 0) || (cB == u"3" && dB < 0) || !IsCutCategory(catB)) &&
      !InNLinkPartsB(partHere) && partHere != 13314 && jB == NE && IsAmong(kH, {1, 3, 11}) &&
      !IsPipeCategory(catH) && catH != kCatCap && catH != kCatSocket &&
      !IsOneOf(cH, {u"R", u"UT", u"S", u"T1M"}) && !IsTransitionCode(cH)) {
    if (resHere == 1 && cH == u"TU" && partHere == 13321) return none;
    if ((IsOneOf(cB, {u"PK", u"T2K50"}) || StartsWithAny(cB, {u"PKK", u"VC", u"CV", u"CA"})) &&
        dH > 0)
      return none;
    if (resHere == 2 && kH == 3 && IsPkCode(cB) && dB > 0) return none;
    return Pair(JointMessage::NLinkNotNeeded);
  }
  // 5. The mirror on row r-1.
  if (jB == NE && ((resBefore == 1 && dB < 0) || (resBefore == 1 && kB == 3) || resBefore == 2) &&
      kH != 3 && ((cH == u"1" && dH < 0) || (cH == u"3" && dH > 0) || !IsCutCategory(catH)) &&
      !InNLinkPartsA(partBefore) && partBefore != 13314 && jH == NE && IsAmong(kB, {2, 3, 12}) &&
      !IsPipeCategory(catB) && catB != kCatCap && catB != kCatSocket &&
      !IsOneOf(cB, {u"R", u"UT", u"S", u"T1M"}) && !IsTransitionCode(cB)) {
    if (resBefore == 1 && cB == u"TU" && partBefore == 13316) return none;
    if ((IsOneOf(cH, {u"PK", u"T2K50", u"KS"}) ||
         StartsWithAny(cH, {u"PKK", u"VC", u"CV", u"CA"})) &&
        dB < 0)
      return none;
    return Pair(JointMessage::NLinkNotNeeded);
  }
  // 6. An NE pipe end entering a socket of another piece.
  if (jH == NE && dH > 0 && IsOneOf(cH, {u"1", u"2", u"R"}) && IsOneOf(jB, {u"NE", u"V", u"HV"}) &&
      (IsSocketPartner(cB) || catB == kCatSocketSpigot) && dB > 0)
    return Pair(JointMessage::SocketSpigotNeeded);
  // 7. The mirror.
  if (IsOneOf(jH, {u"NE", u"V", u"HV"}) &&
      ((IsOneOf(cH, {u"2", u"3"}) && dH < 0) || (cH == u"7" && dH > 0) ||
       IsOneOf(cH, {u"CV2KM", u"VC2KM", u"VC2KLM", u"T2K50"}) || IsPkCode(cH) ||
       catH == kCatSocketSpigot) &&
      jB == NE && IsOneOf(cB, {u"1", u"2", u"R"}) && dB < 0)
    return Pair(JointMessage::SocketSpigotNeeded);
  // 8, 9. A socket-spigot short pipe with nothing to take it.
  if (jH == NE && cH == u"UT" && dH > 0 && jB == NE &&
      ((!IsUtPartner(cB) && dB > 0 && catB != kCatSocketSpigot) || (cB == u"3" && dB < 0)))
    return CurrentRow(JointMessage::SocketSpigotNotNeeded);
  if (jH == NE && cH == u"UT" && dH < 0 && jA == NE &&
      ((!IsUtPartner(cA) && dA < 0 && catA != kCatSocketSpigot) || (cA == u"3" && dA > 0)))
    return CurrentRow(JointMessage::SocketSpigotNotNeeded);
  // 10, 11. A socket-spigot short pipe that an N-Link should replace.
  if (jH == NE && cH == u"UT" && dH > 0 && jB == NE && IsOneOf(cB, {u"2", u"3", u"7"}) && dB > 0 &&
      jA == NE && !IsOneOf(cA, {u"1", u"2", u"R"}))
    return CurrentRow(JointMessage::SocketSpigotToNLink);
  if (jH == NE && cH == u"UT" && dH < 0 &&
      ((jA == NE && IsOneOf(cA, {u"2", u"3"}) && dA < 0) || (cA == u"7" && dA > 0)) && jB == NE &&
      !IsOneOf(cB, {u"1", u"2", u"R"}))
    return CurrentRow(JointMessage::SocketSpigotToNLink);
  // 12. NE after a ductile element of another joint type.
  if (jH == NE && c.MatBefore == u"DIP" && jB != NE && !IsCutCategory(catB)) {
    if (IsOneOf(jB, {u"A", u"K", u"T", u"GX", u"F"}) && catB == kCatShortPipe2) return none;
    return Pair(JointMessage::DifferentPipes);
  }
  // 13. A transition piece at the junction: judged by the far-side materials.
  if (TestEndCondition(state, kEndDuctilePolyethylene, r) == 0 ||
      TestEndCondition(state, kEndDuctilePvc, r) == 0)
    return TransitionPieceDecision(c, NE);
  // 14. A socket-type or transition piece at r against an NE spigot at r-1.
  if (IsOneOf(jH, {u"NE", u"V", u"HV", u"P"}) && IsSocketTypeRow(catH, cH) && jB == NE &&
      ((!IsOneOf(cB, {u"2", u"3", u"7"}) && catB != kCatSocketSpigot && dB > 0) ||
       (cB == u"3" && dB < 0))) {
    if (catH == kCatSocketSpigot && dH < 0 && catB == kCatSocket) return none;
    return Pair(JointMessage::DifferentPipes);
  }
  // 15. An NE pipe after a ductile spigot end of another joint type.
  if (jH == NE && IsOneOf(cH, {u"1", u"2"}) && kH == 1 &&
      ((IsOneOf(jB, {u"A", u"K", u"T"}) && IsAmong(kB, {0, 1, 6})) ||
       (jB == u"GX" && cB == u"4" && kB == 1) || (jB == u"GX" && cB == u"6" && kB == 0 && dB > 0) ||
       (jB == u"GX" && cB == u"7" && kB == 0) || (jB == u"F" && kB == 6)))
    return Pair(JointMessage::SocketSpigotNeeded);
  // 16. The mirror of 14.
  if (IsOneOf(jB, {u"NE", u"V", u"HV", u"P"}) && IsSocketTypeRow(catB, cB) && jH == NE &&
      ((!IsOneOf(cH, {u"2", u"3", u"7"}) && catH != kCatSocketSpigot && dH < 0) ||
       (cH == u"3" && dH > 0)))
    return Pair(JointMessage::DifferentPipes);
  // 17. The mirror of 15.
  if (jB == NE && IsOneOf(cB, {u"1", u"2"}) && kB == 2 &&
      ((IsOneOf(jH, {u"A", u"K", u"T"}) && IsAmong(kH, {0, 2, 7})) ||
       (jH == u"GX" && cH == u"4" && kH == 2 && dH < 0) ||
       (jH == u"GX" && cH == u"6" && kH == 0 && dH < 0) || (jH == u"GX" && cH == u"7" && kH == 0) ||
       (jH == u"F" && kH == 7)))
    return Pair(JointMessage::SocketSpigotNeeded);
  return none;
}

}  // namespace

void CheckNeJoints(AppState& state, JointCheckRun& run, const StationContext& ctx) {
  if (ctx.JointBefore != NE && ctx.JointHere != NE) return;
  if (auto m = NeDecision(state, run.r, ctx)) JointCheckMessage(state, run, m->form, m->message);
}

}  // namespace sayanami
