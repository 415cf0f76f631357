// The rows of categories 3 to 5 around their drawers: bends (height mark,
// tier-A dimension, the joint figure at the end of the short leg, joint
// marks and balloon), collars, sleeves and valves (balloon, sleeve shift,
// tier-A dimension, label and the legs at bend points) and the other
// fittings and valves (label and S5 joint end).
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cad/drawers/fitting_drawers.h"
#include "cad/drawers/fitting_valve_drawer.h"
#include "cad/drawers/joint_marks.h"
#include "cad/driver/drawing_driver.h"
#include "cad/symbols/symbol_spacing.h"
#include "cad/writer/jwc_writer.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/size_angle_texts.h"
#include "codes/text_transforms.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

using code_match::Contains;
using code_match::EndsWith;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::StartsWithAny;

}  // namespace

// ---- bends ----

int32_t DrawingDriver::BendJointRule() const {
  const std::u16string& code = c.RowCode;
  const std::u16string& joint = c.RowJoint;
  const bool uTest =
      (StartsWithAny(code, {u"U", u"-U"}) && !StartsWith(code, u"US") && c.RowCat != kCatBranch) ||
      StartsWith(code, u"R");
  if (c.RowMat == kMatVP && joint != kKindTV && !StartsWithAny(code, {u"B", u"-B"})) return 1;
  if (joint == kKindTV) return 2;
  if ((joint == kKindUF || joint == kKindS2) && uTest) return 3;
  if (joint == kKindK && (uTest || StartsWith(code, u"SL") || EndsWith(code, u"M"))) return 4;
  if (joint == kKindT && uTest) return 5;
  if ((joint == kKindNS || joint == kKindNE) && uTest) return 6;
  if (joint == kKindGX && uTest) return 7;
  if (joint == kKindP && !StartsWithAny(code, {u"B", u"-B", u"O", u"-O"})) return 8;
  if (c.RowGroove == kGrooveFSP && !EndsWith(code, u"F")) return 9;
  if ((c.RowMat == kMatR && joint != kKindRG) || (joint == kKindRG && code == u"HA")) return 10;
  if (joint == kKindFR || joint == kKindTO) return 11;
  if (c.RowMat == kMatWGP) return 12;
  return 13;
}

// The figure whose kind the spacing state holds, at the end of the short
// leg, turned back toward the bend.
void DrawingDriver::DrawShortLegJoint() {
  Symbol(ds.SpacingState, ds.PenX + ds.XSign * S(4), ds.XSign > 0 ? 180 : 0, ds.PenY, row);
}

void DrawingDriver::DrawBendRow() {
  const Settings& s = app.settings;
  const std::u16string& code = c.RowCode;
  const double d = c.RowDia;
  // 1. The drawer sees the running length lengthened by the RS neighbours;
  // what it writes there is dropped.
  double runLength = ds.GapB + RsCount;
  DrawBend(ds, row, ds.PenX, ds.PenY, ds.GapA, runLength, ds.GapC, ds.DimAccA, ds.DimAccB,
           ds.SpacingState);
  // 2.-3. Height mark.
  Spacing(15);
  const double off = s.KANTYOUKINYU == 1 ? s.MOZITATE[1] + 3 + s.MOZITATE[4] : s.MOZITATE[1] + 2.5;
  BalloonDy = off;
  if (StartsWith(c.RowBend, u"U"))
    WriteJwcText(ds, kJwcTextMark, ds.PenX, ds.PenY - off, u"UP");
  else if (StartsWith(c.RowBend, u"D"))
    WriteJwcText(ds, kJwcTextMark, ds.PenX, ds.PenY - off, u"DN");
  // 4.-6.
  CloseDimensionA30();
  PieceLabel = PipeCountText(app, 14, row);
  Spacing(42);
  // 7. Joint figure and piece length; the spacing state carries the figure
  // kind on to the common piece.
  auto figure = [this](int32_t kind) {
    ds.SpacingState = kind;
    DrawShortLegJoint();
  };
  auto anyOf = [&code](std::initializer_list<std::u16string_view> set) {
    return IsOneOf(code, set);
  };
  switch (BendJointRule()) {
    case 1: {
      int32_t k = 37;
      if (anyOf({u"CV45M", u"CV90M", u"-CV45M", u"-CV90M"}) && d < 0)
        k = 17;
      else if (anyOf({u"PV45M", u"PV90M", u"-PV45M", u"-PV90M"}) && d < 0)
        k = 39;
      if (code == u"TS90") k = 38;
      figure(k);
      break;
    }
    case 2: figure(38); break;
    case 3: figure(18); break;
    case 4:
      ds.SpacingState = 17;
      if (Contains(code, u"SL") && !Contains(code, u"SLU"))
        RowSpacing(107);
      else if (Contains(code, u"SLU"))
        figure(27);
      else if (anyOf({u"CV45M", u"CV90M"}) && d > 0)
        figure(37);
      else if (anyOf({u"PC45M", u"PC90M"}) && d < 0)
        figure(39);
      else
        figure(17);
      break;
    case 5: figure(21); break;
    case 6: figure(26); break;
    case 7: figure(28); break;
    case 8:
      if (anyOf({u"PC45M", u"PC90M", u"-PC45M", u"-PC90M"}) && d > 0)
        figure(17);
      else if (anyOf({u"PV45M", u"PV90M", u"-PV45M", u"-PV90M"}) && d > 0)
        figure(37);
      else
        figure(39);
      break;
    case 9:
      // The flange stands at 180 in both drawing directions.
      Symbol(19, ds.PenX + ds.XSign * S(4), 180, ds.PenY, row);
      break;
    case 10:
      if (StartsWith(code, u"F")) ds.GapC = 5;
      break;
    case 11: {
      const std::u16string l2 = Left(code, 2);
      if ((l2 == u"US" && d < 0) || l2 == u"UU" || (l2 == u"FU" && d > 0)) ds.SpacingState = 3;
      const double rest = ds.GapB - ds.GapC;
      if (rest > 10) {
        ds.GapC = S(4) + S(5);
        if (l2 == u"SS" && code != u"SS") ds.GapC = S(4) + S(4);
      } else if (rest <= 5 && app.route.Length2[row] <= 1000) {
        ds.GapC = S(4);
      } else {
        ds.GapC = S(5);
        if ((((l2 == u"US" && code != u"US") || (l2 == u"FS" && code != u"FS")) && d < 0) ||
            IsOneOf(l2, {u"UU", u"FF", u"FU"}))
          ds.GapC = S(4);
      }
      break;
    }
    case 12:
      ds.SpacingState = 3;
      ds.GapC = S(4);
      break;
    default: RowSpacing(107); break;
  }
  // 8.-9.
  if (c.RowJoint != kKindFR && c.RowJoint != kKindTO)
    DrawJointMark(ds, row, ds.PenX, ds.PenY, ds.GapA - ds.GapC, ds.GapB - ds.GapC);
  Balloon(ds.PenX, ds.PenY);
}

// ---- collars, sleeves and valves ----

void DrawingDriver::DrawCollarSleeveValveRow() {
  Settings& s = app.settings;
  const RouteTable& route = app.route;
  const double xs = ds.XSign;
  const double d = c.RowDia;
  const std::u16string& bend = c.RowBend;
  const bool fGroup = IsOneOf(bend, {u"F", u"DF", u"UF", u"SF"}) || c.PrevBend == u"B";
  const bool fSet = IsOneOf(bend, {u"F", u"DF", u"UF", u"SF"});
  const bool bGroup = IsOneOf(bend, {u"B", u"DB", u"UB", u"SB"});
  // 1.-2.
  DrawCollarSleeveValve(ds, row, ds.PenX, ds.PenY, ds.GapA, ds.GapB, ds.GapC, ds.DimAccA,
                        ds.DimAccB, ds.SpacingState);
  DrawRowBalloonMid();
  // 3. A sleeve at a bend point moves the drawing point past its leg.
  if (Contains(c.RowCode, u"SB")) {
    if ((bGroup && d > 0) || (fGroup && d < 0))
      PieceShift = S(5);
    else if ((fGroup && d > 0) || (bGroup && d < 0) || Contains(bend, u"FW") ||
             Contains(bend, u"BW") || bend == u"SW")
      PieceShift = S(4);
    // Right after an S-bend whose point is flagged past where its drawing
    // ends (its piece draws back towards it), the shift may leave the pen
    // at that flag or behind it: the point moves on by the shift from the
    // flag, so that the span between the two points has room on the sheet.
    if (PieceShift > 0 && ds.DimAccA + PieceShift <= 0) PieceShift -= ds.DimAccA;
    ds.PenX += PieceShift * xs;
    ds.GapC -= PieceShift;
    ds.DimAccA += PieceShift;
    // The run goes on by the shift too: a run that begins at the S-bend (a
    // change of kind) whose next piece draws back would else close with no
    // length and draw no label.
    ds.DimAccB += PieceShift;
  }
  // 4. A socket or collar that only continues the run keeps the span open.
  // The diameter is compared with its sign: a socket on the right always
  // closes its span.
  const bool collar = c.RowCat == kCatSocket || c.RowCat == kCatCollar;
  const bool runsOn =
      collar && c.PrevValveJoint == c.RowValveJoint &&
      ((c.NextValveJoint != c.RowValveJoint && route.Length2[row] > 0) ||
       (c.NextValveJoint == c.RowValveJoint && std::abs(route.Diameter[row - 1]) == d &&
        std::abs(route.Diameter[row + 1]) == d));
  if (!runsOn) CloseDimensionA30();
  // 5. Label.
  const bool hasB = Contains(bend, u"B");
  const bool hasF = Contains(bend, u"F");
  const int32_t dimValue = s.SUNNPOUTI;
  if ((!Contains(bend, u"U") && !Contains(c.RowCode, u"SB") && d > 0 && dimValue < 2) ||
      (dimValue == 2 && ((hasB && d > 0) || (hasF && d < 0))))
    PieceLabel = PipeCountText(app, 14, row);
  else if (dimValue == 2 && ((hasB && d < 0) || (hasF && d > 0)))
    PieceLabel = u"  ";
  else if ((hasB && d > 0) || (hasF && d < 0) || (bend == u"SW" && d < 0))
    PieceLabel = PipeCountText(app, 14, row);
  else
    PieceLabel =
        FormatText(app, 11, NumberText(route.Length2[row] + SBendLengthDifference(app, row)));
  // 6. The legs at the bend point.
  auto lengthText = [&](double v) { return FormatText(app, 11, SignedNumberText(v)); };
  const bool sleeve = Contains(c.RawCode, u"SB");
  if (sleeve && bend.empty()) {
    // A sleeve without a bend point has no legs.
  } else if (sleeve && (bend == u"D" || bend == u"U")) {
    PieceLabel = u"  ";
  } else if ((fSet && d > 0) || (bGroup && d < 0)) {
    // The leg is passed as the setting item itself; the dimension only
    // reads it.
    ds.services->DrawRunDimension(ds, row, 27, ds.PenX, ds.PenY, s.SAYANAMISUNPOU[5]);
    ds.PenX -= xs * S(5);
    ds.DimAccA = 0;
    PieceLabel = s.KANTYOUKINYU == 0 ? u"  " : PipeCountText(app, 14, row);
  } else if (bend == u"DF" && d < 0) {
    PieceLabel = lengthText(route.Length2[row] - route.StationLen2[row]);
  } else if (Contains(bend, u"FW") || Contains(bend, u"BW") || bend == u"SW") {
    WriteJwcLine(ds, ds.PenX, 0, ds.PenY - (s.SUNPOU[3] + s.SUNPOU[4]), 10);
    ds.services->DrawRunDimension(ds, row, 31, ds.PenX, ds.PenY, s.SAYANAMISUNPOU[5]);
    if (s.KANTYOUKINYU == 0)
      WriteJwcLine(ds, ds.PenX, 0, ds.PenY - (s.SUNPOU[3] + s.SUNPOU[4] + s.SUNPOU[5]), S(5));
    ds.GapC = S(4);
    ds.DimAccA = 0;
    ds.DimAccB += S(5);
    if ((Contains(bend, u"BW") && d > 0) || ((Contains(bend, u"FW") || bend == u"SW") && d < 0))
      PieceLabel = lengthText(route.Length2[row]);
    else
      PieceLabel = lengthText(route.Length2[row] - route.StationLen2[row]);
  }
}

// ---- other fittings and valves ----

void DrawingDriver::DrawFittingValveRow() {
  DrawFittingValve(ds, row, ds.PenX, ds.PenY, ds.GapA, ds.GapB, ds.GapC, ds.DimAccA, ds.DimAccB,
                   ds.SpacingState);
  PieceLabel = PipeCountText(app, 14, row);
  if (c.RowValveJoint == kKindS5 && (c.RowCode == u"VS5" || c.RowCode == u"T2")) DrawS5JointEnds();
}

}  // namespace sayanami
