// The ends of a run: mode 1 at the start of a new run (the slot behind the
// drawing point) and mode 2 at a break (the slot ahead of it). Mode 2
// mirrors mode 1 (other facing, other sign, the previous row where mode 1
// looks at the next) and differs from it in a number of rules, marked where
// they stand. In every chain the first rule that holds is the one applied.
#include "cad/drawers/run_start_internal.h"
#include "cad/symbols/drawn_lengths.h"
#include "cad/symbols/joint_gaps.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "platform/runtime_text.h"

namespace sayanami::run_start {

using namespace code_match;

void RunStartCall::RunEnd() {
  const bool one = mode_ == kRunStartNewRun;
  const RouteTable& t = Route();
  // An X row names the pipe the run starts from; figures, gap and line come
  // from the row beyond it.
  bool labelled = false;
  if (StartKind == kKindX) {
    RunLabel = t.ItemName[row_];
    if (one) {
      row_ = row_ + 1;
      ReadCodes();
    } else {
      row_ = row_ - 1;
      const std::u16string keep = StartCode;
      ReadCodes();
      StartCode = keep;
    }
    labelled = true;
  }
  if (!labelled) LabelRules();
  JointRules();

  // Slot and gap.
  SlotRule();
  ApplyJointGap(ds_, one ? row_ - 1 : row_, JointGap, LineLength);
  const double d = D();
  const std::u16string& c = StartCode;
  if (one) {
    if (((d > 0 && StartsWith(c, u"SU")) || (d < 0 && StartsWith(c, u"US")) ||
         (d < 0 && StartsWith(c, u"K"))) &&
        !IsOneOf(LabelJoint, {kKindP1, kKindP2, kKindPN}) &&
        !IsOneOf(StartKind, {kKindFR, kKindTO}))
      LabelDiameter = CodeDiameter;
  } else {
    if (((d > 0 && StartsWith(c, u"US")) || (d < 0 && StartsWith(c, u"SU")) ||
         (d > 0 && StartsWith(c, u"K"))) &&
        !IsOneOf(StartKind, {kKindP1, kKindP2, kKindPN, kKindFR, kKindTO}))
      LabelDiameter = CodeDiameter;
  }

  MarkRules();

  // Hand-over to the common end.
  if (one) {
    LineLength = SlotWidth - JointGap;
    LineStart = -SlotWidth;
    if (StartKind == kKindGX && StartCode == u"RS") LineLength = LineLength + 1;
  } else {
    LineLength = JointGap - SlotWidth;
    LineStart = SlotWidth;
    if (NextKind == kKindX) {
      LineStart = -SlotWidth;
      LineLength = 0;
    }
    if (StartKind == kKindGX && StartCode == u"RS")
      LineLength = LineLength - 1;
    else if (StartCategory == kCatLiner && d < 0 && Class() != 1)
      LineLength = JointGap - 30 - S(10);
  }
}

// The label of the pipe beyond the drawing point. Returns whether a rule
// applied (a rule may apply and leave the label empty).
bool RunStartCall::LabelRules() {
  const bool one = mode_ == kRunStartNewRun;
  const double d = D();
  const std::u16string& c = StartCode;
  const std::u16string& k = StartKind;
  // The neighbour a mode looks at: the next row in mode 1, the previous in 2.
  const std::u16string& nearKind = one ? NextKind : PrevKind;
  const std::u16string& nearMaterial = one ? NextMaterial : PrevMaterial;
  const int32_t dd = LabelDiameter;
  const int32_t cd = CodeDiameter;
  auto fired = [&](const char16_t* rule) {
    trace_.labelRule = rule;
    return true;
  };

  // L1: the joint of the other pipe of a polyethylene row.
  const bool pe = IsOneOf(k, {kKindP1, kKindP2, kKindPN}) || (k == kKindP && c != u"PAM");
  if (((one ? d < 0 : d > 0) && pe) || ((one ? d > 0 : d < 0) && k == kKindP && c == u"PV")) {
    LabelJoint = DrawnJointType(app_, row_, 0);
    RunStartLabel();
    return fired(u"L1");
  }
  if (nearKind == kKindT && c == u"TU") {
    RunLabel = JointLabel(u"-T");
    return fired(u"L2");
  }
  if (c == u"TUO") {
    RunLabel = Material(1, dd);
    return fired(u"L3");
  }
  if (k == kKindZ) {
    if (StartCategory == kCatValve || c == u"HV") {
      LabelJoint = ValveEndJointType(app_, row_, 0, StartKind);
      RunStartLabel();
    } else if (StartCategory == kCatFlexible) {
      LabelJoint = JunctionJointType(app_, row_, 0);
      RunStartLabel();
    } else if (StartCategory == kCatReducingValve && IsOneOf(c, {u"FAU", u"FAS"})) {
      LabelJoint = kKindK;
      RunStartLabel();
    }
    return fired(u"L4");
  }
  if (StartsWithAny(c, {u"VA", u"CA"}) || c == u"PAM") {
    RunLabel = u"ACP φ" + Digits(dd);
    if (c == u"CAKM" && dd == 150) RunLabel = u"ACP φ125";
    return fired(u"L5");
  }
  // L6: PVC to ductile-iron valves.
  const bool codeSize = StartsWithAny(c, {u"CVK", u"DVK"}) ||
                        IsOneOf(c, {u"CV2KM", u"VC2KM", u"VC2KLM"}) ||
                        (!one && StartsWith(c, u"VCK"));
  const bool l6 = one ? (IsOneOf(c, {u"VC", u"CV", u"VCL", u"CV1", u"VCM", u"VCLM", u"CVM", u"CVLM",
                                     u"CV45M", u"CV90M", u"CV2KM", u"VC2KM", u"VC2KLM"}) ||
                         StartsWithAny(c, {u"CVK", u"DVK", u"VCK"}))
                      : (StartsWithAny(c, {u"VC", u"CV"}) && k != kKindZ);
  if (l6) {
    const bool dip = one ? (IsOneOf(NextKind, {kKindA, kKindK, kKindT}) || NextMaterial == kMatDIP)
                         : PrevMaterial == kMatDIP;
    if (dip)
      RunLabel = Material(5, codeSize ? cd : dd);
    else
      RunLabel = Material(1, dd);
    return fired(u"L6");
  }
  // L7: steel valves. Mode 1 works out the steel label beside a PVC row and
  // the PVC label otherwise, and then always keeps the PVC label.
  if (one && IsOneOf(c, {u"VS", u"VSL", u"VSS", u"VSM", u"VSLM", u"VSSM", u"DM", u"DLM"})) {
    RunLabel = Material(5, dd);
    return fired(u"L7");
  }
  if (!one && (StartsWith(c, u"VS") || IsOneOf(c, {u"DM", u"DLM"})) && k != kKindZ) {
    if (PrevMaterial != kMatVP && PrevKind != kKindRP)
      RunLabel = dd == 75 ? std::u16string(u"SP 80A") : u"SP " + Digits(dd) + u"A";
    else
      RunLabel = Material(5, dd);
    return fired(u"L7");
  }
  if (StartsWith(c, u"VPK")) {
    RunLabel = Material(8, cd);
    return fired(u"L8");
  }
  if (c == u"PDM" || StartsWith(c, u"CPK")) {
    if (nearKind == kKindK && c == u"PDM")
      RunLabel = Material(8, dd);
    else if (nearKind == kKindK)
      RunLabel = Material(8, cd);
    else
      RunLabel = Material(1, dd);
    return fired(u"L9");
  }
  if (c == u"PVM" || StartsWith(c, u"PVK")) {
    if (nearKind == kKindP)
      RunLabel = Material(5, cd);
    else if (one && PrevKind == kKindV && StartsWith(c, u"PVK"))
      RunLabel = Material(8, cd);
    else
      RunLabel = Material(8, dd);
    return fired(u"L10");
  }
  const bool vcToPipe = StartsWithAny(c, {u"VC", u"CV", u"PC", u"PD", u"CP"});
  const bool l11 =
      one ? (NextMaterial != kMatDIP && k == kKindK && vcToPipe)
          : ((!IsOneOf(PrevKind, {kKindK, kKindNS, kKindNE, kKindGX}) && vcToPipe) || k == kKindK);
  if (l11) {
    RunLabel = app_.catalog.KindLabel[Route().KindIndex[row_]] + u" φ" + Digits(dd);
    return fired(u"L11");
  }
  if ((nearMaterial != kMatVP && StartsWithAny(c, {u"VC", u"CV", u"PV", u"VP"})) ||
      StartMaterial == kMatVP) {
    if (k == kKindV || StartMaterial == kMatDIP)
      RunLabel = Material(5, dd);
    else if (k == kKindHV)
      RunLabel = Material(6, dd);
    else
      RunLabel = Material(7, dd);
    return fired(u"L12");
  }
  if ((!IsOneOf(nearKind, {kKindP, kKindP1, kKindP2}) &&
       StartsWithAny(c, {u"PV", u"PC", u"PD", u"CP", u"PN", u"VP"})) ||
      k == kKindP || c == u"PK") {
    RunLabel = Material(8, dd);
    return fired(u"L13");
  }
  if (IsOneOf(k, {kKindR, kKindRG}) && c == u"D") {
    RunLabel = u"VP φ" + Digits(dd);
    return fired(u"L14");
  }
  const bool flangeK =
      (one ? (k == kKindF && d < 0 && Class() == 7) : (k == kKindF && d > 0 && Class() == 6)) ||
      (c == u"TM" && IsOneOf(k, {kKindR, kKindRG}));
  if (flangeK) {
    RunLabel = JointLabel(u"-K");
    LabelJoint = kKindK;
    return fired(u"L15");
  }
  if (StartMaterial == kMatR &&
      (IsOneOf(c, {u"TN", u"TN30", u"TN40", u"TB"}) || (!one && c == u"TB50"))) {
    if (c == u"TN30")
      RunLabel = u"SGP φ30";
    else if (c == u"TN40")
      RunLabel = u"SGP φ40";
    else if (c == u"TB50")
      RunLabel = u"SGP φ50";
    else
      RunLabel = u"SGP φ" + Digits(dd);
    return fired(u"L16");
  }
  if (StartMaterial == kMatR && c == u"TE") {
    RunLabel = one ? Material(5, dd) : u"VP φ" + Digits(dd);
    return fired(u"L17");
  }
  if ((k == kKindRP && c == u"AD") || (k == kKindRG && c == u"TB50")) {
    RunLabel = u"ｻﾄﾞﾙ φ50";
    return fired(u"L18");
  }
  return false;
}

void RunStartCall::JointRules() {
  const bool one = mode_ == kRunStartNewRun;
  const double d = D();
  const std::u16string& c = StartCode;
  const std::u16string& k = StartKind;
  if ((IsOneOf(k, {kKindP, kKindP1, kKindP2, kKindPN}) && (one ? d < 0 : d > 0)) ||
      ((one ? d > 0 : d < 0) && k == kKindP && c == u"PV")) {
    LabelJoint = DrawnJointType(app_, row_, 0);
    trace_.jointRule = u"J1";
  } else if (k == kKindZ) {
    if (StartCategory == kCatValve || c == u"HV")
      LabelJoint = ValveEndJointType(app_, row_, 0, StartKind);
    else if (StartCategory == kCatFlexible)
      LabelJoint = JunctionJointType(app_, row_, 0);
    trace_.jointRule = u"J2";
  } else if ((one ? (k == kKindF && d < 0 && Class() == 7)
                  : (k == kKindF && d > 0 && Class() == 6)) ||
             (c == u"TM" && IsOneOf(k, {kKindR, kKindRG}))) {
    if (one) RunLabel = JointLabel(u"-K");
    LabelJoint = kKindK;
    trace_.jointRule = u"J3";
  }
}

// Within M4 (a valve row): flange ticks, the joint figure of the valve's
// end, or the K-joint gap.
void RunStartCall::MarkRuleZValve(double angle) {
  const bool one = mode_ == kRunStartNewRun;
  const int32_t cls = Class();
  if (one ? IsAmong(cls, {6, 8}) : IsAmong(cls, {7, 8})) {
    if (one) {
      JointGap = -0.5;
      EndTick();
      if (!FromX()) RunLabel = JointLabel(u"-F");
      JointGap = 0.5;
    } else {
      JointGap = 0.5;
      EndTick();
      if (!FromX()) RunLabel = JointLabel(u"-F");
    }
  } else if (one ? IsAmong(cls, {0, 2, 7}) : IsAmong(cls, {0, 1, 6})) {
    if (LabelJoint != kKindK)
      LabelJoint = ValveEndJointType(app_, row_, 0, JunctionJointType(app_, row_, 0));
    if (one) {
      const bool flagged = ds_.XSign > 0 && (LabelJoint == kKindGX || LabelJoint == kKindS5);
      EndFigure(angle, flagged ? row_ + 10000 : row_, true, true);
      SlotWidth = 30;
    } else {
      EndFigure(angle, row_, true, false);
      if (LabelJoint == kKindP && !(IsOneOf(StartCode, {u"PEN", u"PEU"}) && D() > 0)) {
        SegmentMode = 1;
        FirstPiece(row_);
      }
    }
    JointGap = 0;
  } else if (cls == (one ? 11 : 12) && LabelJoint == kKindK) {
    JointGap = 2.75;
  }
}

void RunStartCall::MarkRules() {
  const bool one = mode_ == kRunStartNewRun;
  const RouteTable& t = Route();
  const double d = D();
  const int32_t cls = Class();
  const std::u16string& c = StartCode;
  const std::u16string& k = StartKind;
  const double angle = one ? BackAngle() : ForwardAngle();
  // A tick at the drawing point's flange or steel joint: mode 1 draws it 0.5
  // behind the point and stops the line there; mode 2 0.5 ahead.
  auto tickAndGap = [&](bool shortTick) {
    JointGap = one ? -0.5 : 0.5;
    if (shortTick)
      ShortTick();
    else
      EndTick();
  };
  auto rule = [&](const char16_t* name) { trace_.markRule = name; };

  // A run that ends in an existing pipe carries on into its broken line,
  // which is drawn the same with or without its length.
  if (one ? (PrevKind == kKindX && t.Length2[row_ - 1] > 0) : NextKind == kKindX) {
    rule(u"M1");
    JointGap = 0;
  } else if (one ? IsAmong(cls, {6, 8, 12, 22}) : IsAmong(cls, {7, 8, 11, 23})) {
    rule(u"M2");
    tickAndGap(false);
    if (!FromX()) RunLabel = JointLabel(u"-F");
    JointGap = 0.5;
  } else if (k == kKindF && LabelJoint == kKindK) {
    rule(u"M3");
    ds_.services->DrawSymbol(ds_, 17, x_, angle, y_, row_);
    JointGap = 0;
  } else if (!one && LabelJoint == kKindV && d < 0 && IsOneOf(PrevKind, {kKindR, kKindRG})) {
    rule(u"M3a");
    JointGap = 2;
  } else if (!one && cls == 12 && JointGap == 0.5) {
    rule(u"M3b");
    LineLength = SlotWidth;
    SubtractJointAllowance(ds_, row_, LineLength);
    JointGap = SlotWidth - LineLength;
  } else if (k == kKindZ && (!one || !IsOneOf(LabelJoint, {kKindP, kKindNC, kKindV}))) {
    rule(u"M4");
    MarkRuleZValve(angle);
  } else if (LabelJoint == kKindNC) {
    rule(u"M5");
    const bool ring = EndsWith(c, u"R") && !IsOneOf(c, {u"DR", u"R"});
    tickAndGap(ring);
    if (!FromX()) RunLabel = (ring ? u"NCP(リング) " : u"NCP ") + Digits(LabelDiameter) + u"A";
    JointGap = 0.5;
  } else if (StartMaterial == kMatSP) {
    rule(u"M6");
    tickAndGap(false);
    if (!FromX()) RunLabel = u"SUS " + Digits(LabelDiameter) + u"A";
    JointGap = 0.5;
  } else if (one ? (StartMaterial == kMatHPPE && c != u"PAM")
                 : (StartMaterial == kMatHPPE && !StartsWithAny(c, {u"PC", u"PV", u"PK", u"CP"}) &&
                    !IsOneOf(c, {u"PS2", u"PAM"}))) {
    rule(u"M7");
    if (one) {
      if (IsOneOf(c, {u"PEN", u"PEU"}) && d < 0) {
        JointGap = 0.75;
      } else if (IsAmong(cls, {0, 2, 7})) {
        SegmentMode = 3;
        FirstPiece(row_);
        JointGap = 0;
      }
    } else {
      JointGap = 2;
      if (IsOneOf(c, {u"PEN", u"PEU"}) && d > 0) {
        JointGap = 0.75;
      } else if (IsAmong(cls, {0, 1, 6})) {
        SegmentMode = 1;
        FirstPiece(row_);
        JointGap = 0;
      }
    }
  } else if ((LabelJoint == kKindV && StartsWith(c, u"VA")) ||
             (LabelJoint == kKindK && StartsWith(c, u"CA")) ||
             (LabelJoint == kKindP && StartsWith(c, u"PA"))) {
    rule(u"M8");
    JointGap = t.Length2[row_] > 0 ? 0 : 1.75;
  } else if (!one && ((cls == 0 && !IsOneOf(k, {kKindR, kKindRG}) &&
                       !IsOneOf(c, {u"TN", u"TN30", u"TN40"})) ||
                      (cls == 1 && PrevKind != kKindRP) || cls == 6 || c == u"3" ||
                      (JointGap == 0 && !IsOneOf(PrevKind, {kKindR, kKindRG, kKindGP})) ||
                      (k == kKindRG && IsOneOf(c, {u"SG", u"SR"}) && d < 0))) {
    rule(u"M8a");
    if (StartCategory == kCatLiner) ds_.EndShapeFlagA = 1;
    JointGap = 0;
    SegmentMode = 1;
    ds_.EndShapeFlagB = 1;
    FirstPiece(row_);
  } else if (IsOneOf(k, {kKindR, kKindRG}) && IsOneOf(c, {u"D", u"TN", u"TN30", u"TN40"})) {
    rule(u"M9");
    JointGap = 0;
  } else if ((k == kKindRG && c == u"TB50") || (k == kKindRP && c == u"AD")) {
    rule(u"M10");
    JointGap = 1;
  } else if (!one && IsOneOf(k, {kKindR, kKindRG}) && IsOneOf(c, {u"VS", u"VA"})) {
    rule(u"M10a");
    JointGap = 1.5;
  } else if (k == kKindRP && c == u"TE") {
    rule(u"M11");
    JointGap = 0;
    SegmentMode = one ? 3 : 1;
    FirstPiece(row_);
  } else if (one ? ((StartMaterial == kMatR && k != kKindRG &&
                     !IsOneOf(c, {u"VC", u"VS", u"VA", u"AD"})) ||
                    (k == kKindRG && IsOneOf(c, {u"UG", u"UR", u"SG", u"SR"}) && d < 0))
                 : ((k == kKindRP &&
                     !IsOneOf(c, {u"VS", u"VC", u"VA", u"TE", u"TN", u"TB", u"AD"})) ||
                    (k == kKindRG && IsOneOf(c, {u"UG", u"UR", u"SG", u"SR"}) && d > 0))) {
    rule(u"M12");
    JointGap = 0.75;
    if (!one) Ring();
  } else if (!one && k == kKindTO && IsAmong(cls, {2, 3, 12})) {
    rule(u"M12a");
    JointGap = 2;
  } else if (one && IsAmong(cls, {0, 2, 7})) {
    rule(u"M13");
    if (c == u"R") ds_.EndShapeFlagA = 1;
    JointGap = 0;
    SegmentMode = 3;
    ds_.EndShapeFlagB = 1;
    FirstPiece(row_);
  } else if (one && IsOneOf(k, {kKindS2, kKindNS, kKindGX, kKindNE}) && c == u"R" && d < 0) {
    rule(u"M14");
    ds_.EndShapeFlagA = 1;
    JointGap = 0;
  }
}

}  // namespace sayanami::run_start
