// Check group 2: items that belong only at the start or end of a run, the end
// types that face each other across the junction of rows r-1 and r
// (spigot, socket, flange, ring joint, with the GF and RF restraint rules),
// and the liners that S2, NS, GX, NE and S5 pipes need next to some fittings.
#include <initializer_list>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "compute/joint_checks.h"
#include "model/app_state.h"

namespace sayanami {

using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::IsAmong;

namespace {

bool NoKind(std::u16string_view kind) { return kind.empty() || kind == u"X"; }

// End types: the right end of row r-1 and the left end of row r.
bool BeforeEndsInSpigot(int32_t c) { return IsAmong(c, {0, 1, 6, 17, 21}); }
bool BeforeEndsInSocket(int32_t c) { return IsAmong(c, {2, 3, 12, 19}); }
bool BeforeEndsInFlange(int32_t c) { return IsAmong(c, {7, 8, 11, 23}); }
bool BeforeEndsInRing(int32_t c) { return IsAmong(c, {5, 16, 18, 20, 22}); }
bool HereBeginsWithSpigot(int32_t c) { return IsAmong(c, {0, 2, 7, 16, 20}); }
bool HereBeginsWithSocket(int32_t c) { return IsAmong(c, {1, 3, 11, 18}); }
bool HereBeginsWithFlange(int32_t c) { return IsAmong(c, {6, 8, 12, 22}); }
bool HereBeginsWithRing(int32_t c) { return IsAmong(c, {5, 17, 19, 21, 23}); }

// Restraint codes of a GF flange, on the row before and on the row itself.
bool GfBefore(int32_t restraint) { return IsAmong(restraint, {5, 7, 8, 15}); }
bool GfHere(int32_t restraint) { return IsAmong(restraint, {6, 8, 9, 19}); }

bool IsLinerKind(std::u16string_view kind) {
  return IsOneOf(kind, {u"S2", u"NS", u"GX", u"NE", u"S5"});
}

// Codes of the fitting before a pipe that never call for a liner.
bool IsLinerExclusion(std::u16string_view code) {
  return IsOneOf(code, {u"R", u"UT", u"PL", u"S", u"VCS", u"VC2M", u"VC2LM", u"CV2M", u"CV2KM",
                        u"VC2KM", u"VC2KLM", u"VCT", u"T2K50", u"PK", u"PGX"}) ||
         StartsWith(code, u"PKK");
}

bool IsDoubleSpigotCode(std::u16string_view code) {
  return StartsWith(code, u"PS2") || StartsWith(code, u"PNS") || StartsWith(code, u"PGX");
}

bool IsPipeOrCut(std::u16string_view cat) { return cat == kCatStraight || cat == kCatFirstCut; }
bool IsAnyPipe(std::u16string_view cat) {
  return IsOneOf(cat, {kCatStraight, kCatStraight2, kCatFirstCut, kCatSecondCut});
}

bool IsEndItem(const StationContext& c) {
  const std::u16string& k = c.KindHere;
  const std::u16string& code = c.CodeHere;
  return IsOneOf(c.CatHere, {kCatBranch, kCatPlug, kCatCap, kCatFlangedBranch, kCatSplitTee}) ||
         (k == u"F" && IsOneOf(code, {u"R", u"R7"})) || (k == u"Z" && code == u"H") ||
         (k == u"R" && IsOneOf(code, {u"HM", u"HG", u"HS", u"HL"})) ||
         (k == u"RG" && IsOneOf(code, {u"HL", u"HG", u"HA"})) ||
         (k == u"RP" && IsOneOf(code, {u"HM", u"HMB", u"AD"})) ||
         IsOneOf(code, {u"NF", u"FM", u"FBM", u"BFDM", u"HBM", u"AHBM", u"WT", u"WTV", u"DR"});
}

void CheckPosition(AppState& state, JointCheckRun& run, const StationContext& c) {
  const bool between =
      !state.route.PipeKind[run.r + 1].empty() && !c.KindBefore.empty() && IsEndItem(c);
  const bool airValveBetween = (StartsWith(c.CodeHere, u"VA") || StartsWith(c.CodeHere, u"CA")) &&
                               !NoKind(c.KindBefore) && !NoKind(c.KindAfter);
  if (between || airValveBetween)
    JointCheckMessage(state, run, MessageForm::CurrentRow, JointMessage::OnlyAtEnds);
}

// Two spigots meet: passes on steel, on X rows and on the R-group pairs that
// join spigot to spigot.
bool SpigotsMayMeet(const StationContext& c) {
  if ((c.MatBefore == u"SP" && c.MatHere == u"SP") || c.KindHere == u"X") return true;
  if (c.MatBefore == u"R" && c.MatHere == u"R") {
    if (c.KindBefore == u"RG" && c.KindHere == u"R" &&
        ((IsOneOf(c.CodeBefore, {u"SG", u"SR", u"UR"}) && c.DiaBefore > 0) ||
         (IsOneOf(c.CodeBefore, {u"UG", u"SR"}) && c.DiaBefore < 0)))
      return true;
    if (c.KindBefore == u"R" && c.KindHere == u"RG" &&
        ((IsOneOf(c.CodeHere, {u"SG", u"UR"}) && c.DiaHere > 0) ||
         (IsOneOf(c.CodeHere, {u"UG", u"SR", u"UR"}) && c.DiaHere < 0)))
      return true;
  }
  return c.KindBefore == u"R" && c.KindHere == u"R" && IsAmong(c.ClassBefore, {0, 1, 6}) &&
         IsAmong(c.ClassHere, {0, 2, 7});
}

void CheckGfFlanges(AppState& state, JointCheckRun& run, const StationContext& c) {
  const RouteTable& t = state.route;
  const int32_t restraintBefore = t.Restraint[run.r - 1];
  const int32_t restraintHere = t.Restraint[run.r];
  if (GfBefore(restraintBefore) &&
      (GfHere(restraintHere) || (c.KindHere == u"S5" && IsOneOf(c.CodeHere, {u"T1", u"T1M"})))) {
    JointCheckMessage(state, run, MessageForm::Pair, JointMessage::GfToGf);
  } else if (c.KindHere == u"Z" && c.CodeHere == u"RF" && GfBefore(restraintBefore)) {
    JointCheckMessage(state, run, MessageForm::Pair, JointMessage::RfBeforeNeeded);
  } else if (c.KindBefore == u"Z" && c.CodeBefore == u"RF" && GfHere(restraintHere)) {
    JointCheckMessage(state, run, MessageForm::Pair, JointMessage::RfNeeded);
  }
}

void CheckEndTypes(AppState& state, JointCheckRun& run, const StationContext& c) {
  auto pair = [&](JointMessage m) { JointCheckMessage(state, run, MessageForm::Pair, m); };
  if (!NoKind(c.KindBefore) && BeforeEndsInSpigot(c.ClassBefore)) {
    if (HereBeginsWithSpigot(c.ClassHere)) {
      if (!SpigotsMayMeet(c)) pair(JointMessage::SpigotToSpigot);
    } else if (IsAmong(c.ClassHere, {6, 8, 12}) || (c.ClassHere == 22 && !NoKind(c.KindHere))) {
      pair(JointMessage::NotFlangeToFlange);
    }
  } else if (!NoKind(c.KindHere) && BeforeEndsInSocket(c.ClassBefore)) {
    if (HereBeginsWithSocket(c.ClassHere)) {
      pair(JointMessage::SocketToSocket);
    } else if (HereBeginsWithFlange(c.ClassHere)) {
      pair(JointMessage::NotFlangeToFlange);
    }
  } else if (!NoKind(c.KindHere) && BeforeEndsInFlange(c.ClassBefore)) {
    if (HereBeginsWithFlange(c.ClassHere)) {
      CheckGfFlanges(state, run, c);
    } else {
      pair(JointMessage::NotFlangeToFlange);
    }
  } else if (BeforeEndsInRing(c.ClassBefore) && !HereBeginsWithRing(c.ClassHere)) {
    pair(JointMessage::NotRingToRing);
  }
}

void CheckLiners(AppState& state, JointCheckRun& run, const StationContext& c) {
  if (!IsLinerKind(c.KindHere) && !IsLinerKind(c.KindBefore)) return;
  // A liner is needed at the pipe of row r.
  const bool neededHere =
      IsPipeOrCut(c.CatHere) && c.CodeHere != u"R" &&
      ((c.DiaHere > 0 && IsDoubleSpigotCode(c.CodeBefore) && IsLinerKind(c.KindHere) &&
        (c.KindBefore == u"P" || IsLinerKind(c.KindBefore))) ||
       (IsLinerKind(c.KindHere) && c.DiaHere > 0 && IsOneOf(c.CodeHere, {u"1", u"2", u"4"}) &&
        (IsLinerKind(c.KindBefore) || c.KindBefore == u"Z") && IsAmong(c.ClassBefore, {0, 1, 6}) &&
        !IsAnyPipe(c.CatBefore) && !IsLinerExclusion(c.CodeBefore)));
  // ... at the pipe of row r-1 (the sign of the transition fitting at r in the first case).
  const bool neededBefore =
      IsPipeOrCut(c.CatBefore) && c.CodeBefore != u"R" &&
      ((c.DiaHere < 0 && IsDoubleSpigotCode(c.CodeHere) && IsLinerKind(c.KindBefore) &&
        (c.KindHere == u"P" || IsLinerKind(c.KindHere))) ||
       (IsLinerKind(c.KindBefore) && c.DiaBefore < 0 && IsOneOf(c.CodeBefore, {u"1", u"2", u"4"}) &&
        (IsLinerKind(c.KindHere) || c.KindHere == u"Z") && IsAmong(c.ClassHere, {0, 2, 7}) &&
        !IsAnyPipe(c.CatHere) && !IsLinerExclusion(c.CodeHere)));
  if (neededHere || neededBefore) {
    JointCheckMessage(state, run, MessageForm::Pair, JointMessage::LinerNeeded);
    return;
  }
  // A liner row with no pipe on its facing side.
  if (IsLinerKind(c.KindHere) && c.CodeHere == u"R" &&
      ((c.DiaHere > 0 && !IsPipeOrCut(c.CatAfter) && !NoKind(c.KindAfter)) ||
       (c.DiaHere < 0 && !IsPipeOrCut(c.CatBefore) && !NoKind(c.KindBefore))))
    JointCheckMessage(state, run, MessageForm::CurrentRow, JointMessage::LinerNotNeeded);
}

}  // namespace

void CheckPositionsEndTypesAndLiners(AppState& state, JointCheckRun& run,
                                     const StationContext& ctx) {
  CheckPosition(state, run, ctx);
  CheckEndTypes(state, run, ctx);
  CheckLiners(state, run, ctx);
}

}  // namespace sayanami
