// The dimension closings of the drawing driver: the closing steps, the
// extension lines and break pushes, the line-end rules with their chain and
// the closings at the start of a row.
#include <initializer_list>

#include "cad/annotations/flag_labels.h"
#include "cad/annotations/station_marks.h"
#include "cad/drawers/run_start.h"
#include "cad/driver/drawing_driver.h"
#include "cad/writer/jwc_writer.h"
#include "cad/writer/pens.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/end_conditions.h"
#include "codes/kind_names.h"
#include "compute/junction_rules.h"

namespace sayanami {

namespace {

using code_match::IsOneOf;

bool IsLinerJoint(std::u16string_view joint) {
  return IsOneOf(joint, {kKindNS, kKindS2, kKindGX, kKindNE});
}

bool IsSocketOrCollar(std::u16string_view cat) { return cat == kCatSocket || cat == kCatCollar; }

}  // namespace

void DrawingDriver::CloseDimensionA30() { Dimension(row, 30, ds.DimAccA); }
void DrawingDriver::CloseDimensionB40() { Dimension(row, 40, ds.DimAccB); }
void DrawingDriver::CloseDimensionB41() { Dimension(row, 41, ds.DimAccB); }
void DrawingDriver::CloseDimensions32And40() {
  Dimension(row, 32, ds.DimAccA);
  Dimension(row, 40, ds.DimAccB);
}
void DrawingDriver::CloseDimensionsNextRow() {
  Dimension(row + 1, 30, ds.DimAccA);
  Dimension(row + 1, 40, ds.DimAccB);
}
void DrawingDriver::CloseDimensionsPrevRow() {
  Dimension(row - 1, 30, ds.DimAccA);
  Dimension(row - 1, 40, ds.DimAccB);
}
void DrawingDriver::CloseDimensions36And45() {
  Dimension(row, 36, ds.DimAccA);
  Dimension(row, 45, ds.DimAccB);
}

void DrawingDriver::DrawDimExtensionLine() {
  const auto& sunpou = app.settings.SUNPOU;
  if (app.settings.KANTYOUKINYU == 0)
    WriteJwcLine(ds, ds.PenX, 0, ds.PenY - sunpou[3], -(sunpou[4] + sunpou[2]));
}

void DrawingDriver::DrawDimExtensionLineLong() {
  const auto& sunpou = app.settings.SUNPOU;
  const double down = app.settings.KANTYOUKINYU == 1 && app.settings.SAKUZU != 3
                          ? sunpou[4] + sunpou[5] + sunpou[2]
                          : sunpou[4] + 2 * sunpou[5] + sunpou[2];
  WriteJwcLine(ds, ds.PenX, 0, ds.PenY - sunpou[3], -down);
}

void DrawingDriver::PushDimBreaks() {
  ds.DimBreakListA.Push(ds.PenX, ds.DimAccA, ds.PenY);
  ds.DimBreakListB.Push(ds.PenX, ds.DimAccB, ds.PenY);
}

void DrawingDriver::PushDimBreakA() { ds.DimBreakListA.Push(ds.PenX, ds.DimAccA, ds.PenY); }

// ---- line end ----

int32_t DrawingDriver::LineHoldRule() const {
  if (!PastLineEnd()) return 0;
  const RouteTable& route = app.route;
  const std::u16string& nextCode = route.ItemCode[row + 1];
  const double nextLength2 = route.Length2[row + 1];
  const double length2 = route.Length2[row];
  const bool next2Open = c.Next2Kind.empty() || c.Next2Kind == kKindX;
  if (IsLinerJoint(c.RowJoint) && (c.RowCat == kCatStraight || c.RowCode == u"2") &&
      nextCode == u"R" && c.RowDia < 0)
    return 1;
  if ((next2Open || c.RowCode == u"2") &&
      (IsSocketOrCollar(c.NextCat) || (c.NextKind == kKindZ && nextCode == u"H")) &&
      nextLength2 == 0)
    return 2;
  if (RowElementCategory(app, row + 2) == kCatReducer && app.settings.KATAOTIKAN == 0 &&
      IsSocketOrCollar(c.NextCat) && nextLength2 == 0)
    return 3;
  if (c.NextKind != c.Next2Kind && !c.Next2Kind.empty() && IsSocketOrCollar(c.NextCat) &&
      nextLength2 == 0)
    return 4;
  const bool kindChanges = c.RowKind != c.NextKind && !c.Next2Kind.empty();
  if (kindChanges && IsSocketOrCollar(c.RowCat) && length2 > 0) return 5;
  if (kindChanges && c.NextCat == kCatValve && length2 > 0) return 6;
  if (kindChanges && c.NextCat == kCatReducer && length2 > 0) return 7;
  if (next2Open && (IsOneOf(c.NextCat, {kCatSocket, kCatCollar, kCatCap, kCatBranch,
                                        kCatFlangedBranch, kCatSplitTee}) ||
                    (c.NextKind == kKindZ && nextCode == u"H") || nextLength2 == 0))
    return 8;
  return 0;
}

bool DrawingDriver::LineEnds() const {
  if (LineHoldRule() != 0) return false;
  if (PastLineEnd()) return true;
  const bool reaches = (ds.XSign > 0 && ds.PenX + ds.GapC >= ds.DrawRightLimit - ds.OriginX) ||
                       (ds.XSign < 0 && ds.PenX - ds.GapC <= 80 - ds.OriginX);
  return reaches && IsLinerJoint(c.RowJoint) && app.route.ItemCode[row + 1] == u"R" && c.RowDia > 0;
}

bool DrawingDriver::CloseLine() {
  // Whatever closes the line's runs here, its flags are drawn before the
  // next run's first mark, which stands on the next line.
  ds.LineClosing = true;
  struct EndClosing {
    DrawingState& ds;
    ~EndClosing() { ds.LineClosing = false; }
  } endClosing{ds};
  const RouteTable& route = app.route;
  const int16_t kata = app.settings.KATAOTIKAN;
  const std::u16string& nextCode = route.ItemCode[row + 1];
  auto closeRun = [this]() {
    Dimension(row + 1, 30, ds.DimAccA);
    CloseDimensionB41();
    DrawFlagLabels(ds, ds.PenY);
    ds.GapC = 0;
    DrawDimExtensionLineLong();
  };
  auto openBreak = [this]() {
    CloseDimensions36And45();
    PushDimBreaks();
    Dimension(row, 36, ds.DimAccA);
    DrawDimExtensionLine();
  };

  // 1.
  c.Rule5 = TestJunctionRule(app, row, kJunctionDrawing);
  const int32_t rule = c.Rule5;
  // 2. Closing at the next row.
  const bool atNext =
      (rule == 6 && nextCode != u"R" && !IsLinerJoint(c.NextKind) && c.NextCat != kCatReducer &&
       !((c.RowKind == c.NextKind || c.RowCat == kCatValve) && (c.PrevSize < 5 || kata != 1))) ||
      (c.NextCat == kCatReducer && kata == 1 && c.NextSize == 0) ||
      (c.RowCat == kCatReducer && kata == 0 && c.NextSize == 5 && c.NextCat != kCatReducer);
  const bool valveWithPipe = c.RowCat == kCatValve && !c.NextKind.empty() && c.NextKind != kKindX;
  if (atNext) {
    CloseDimensionsNextRow();
    SelectJwcPen(ds, 711);
    DrawDimExtensionLineLong();
  } else if (valveWithPipe) {
    // 3. Valve.
    const auto& sunpou = app.settings.SUNPOU;
    SelectJwcPen(ds, 711);
    WriteJwcLine(ds, ds.PenX, 0, ds.PenY - sunpou[3], -(sunpou[4] + sunpou[2]));
    PushDimBreakA();
    Dimension(row, 37, ds.DimAccA);
    Dimension(row, 45, ds.DimAccB);
    PushDimBreaks();
  } else if (c.RowKind == kKindX) {
    // 4. Segment row.
    closeRun();
  } else {
    // 5. Kind test.
    const bool sameValveJoint = c.RowValveJoint == c.NextValveJoint;
    const bool continues =
        (sameValveJoint || c.RowMat == kMatVP || c.NextMat == kMatVP || c.NextKind.empty() ||
         c.NextKind == kKindX || c.RowKind == kKindTO) &&
        !(app.settings.VPTSKANSYUBETU == 1 && !sameValveJoint && c.RowMat == kMatVP &&
          c.NextMat == kMatVP && (c.RowValveJoint == kKindTV || c.NextValveJoint == kKindTV));
    if (!continues || rule == 6) {
      if ((sameValveJoint || rule != 0) &&
          (!(sameValveJoint && rule == 6) ||
           (c.NextCat == kCatReducer && !(kata == 0 && c.NextSize == 0))))
        closeRun();
      else
        openBreak();
    } else if (c.RowCat == kCatReducer && rule == 0) {
      // 6. The same kind continues.
      closeRun();
    } else if (c.NextKind.empty() || row == route.RowCount) {
      if (route.StationLen1[row + 1] > 0) Dimension(row + 1, 30, ds.DimAccA);
      if (route.TotalCentre[row] > 0) CloseDimensionB41();
      int32_t mode = kRunStartBreak;
      DrawRunStart(ds, mode, row + 1, ds.PenX, ds.PenY);
      DrawFlagLabels(ds, ds.PenY);
      // The stretch ended with the line: the next stretch, on the next line,
      // begins works of its own.
      ds.WorksStartDrawn = false;
      ds.GapC = 0;
      EndRunFlag = 1;
      if (row == route.RowCount) return false;
    } else {
      openBreak();
    }
  }
  // 7.
  DrawFlagLabels(ds, ds.PenY);
  WrapLine();
  // 8. The continuation mark on the new line.
  c.Rule5 = TestJunctionRule(app, row, kJunctionDrawing2);
  const int32_t after = c.Rule5;
  const bool sameValveJoint = c.RowValveJoint == c.NextValveJoint;
  const bool continues =
      (nextCode == u"R" || IsLinerJoint(c.NextKind) || c.NextCat == kCatReducer ||
       (c.RowKind == c.NextKind && (c.PrevSize < 5 || kata != 1))) &&
      c.RowKind != kKindX && (sameValveJoint || c.RowKind == kKindZ || c.RowKind == kKindTO);
  const bool mark =
      !(!continues && after == 7) && !(c.NextCat == kCatReducer && kata == 1 && c.NextSize == 0) &&
      (!(c.RowCat == kCatReducer && kata == 0 && c.NextSize == 5) || c.NextCat == kCatReducer) &&
      !(!sameValveJoint && after == 7) && !(c.RowCat == kCatReducer && after == 0) &&
      !(c.NextCat == kCatReducer && kata != 0 && c.NextSize != 0 && after == 7);
  if (mark) {
    Dimension(row, 65, ds.DimAccA);
    DrawDimExtensionLine();
  } else {
    SelectJwcPen(ds, 711);
    DrawDimExtensionLineLong();
  }
  return true;
}

// ---- row-start closings ----

std::u16string DrawingDriver::RowStartClosings() {
  const RouteTable& route = app.route;
  const int16_t kata = app.settings.KATAOTIKAN;
  const std::u16string& prevStored = route.ItemCode[row - 1];
  const int16_t category = route.Category[row];
  const bool drawn = category == 2 || category == 3 || (category == 5 && route.Length1[row] > 0);
  c.Rule5 = TestJunctionRule(app, row, kJunctionSegment);

  // Stage 1.
  const bool valveCode = IsOneOf(c.RawCode, {u"V", u"FJ", u"FA", u"GV"});
  if ((IsOneOf(c.RawCode, {u"F", u"-F", u"NF", u"FM"}) || c.RowCat == kCatBranch ||
       c.RowCat == kCatFlangedBranch) &&
      !c.RowBend.empty()) {
    c.Rule5 = 0;
    return u"S1";
  }
  if (valveCode && (c.RowBend == u"F" || c.PrevBend == u"B")) {
    c.Rule5 = 0;
    CloseDimensions32And40();
    return u"S2";
  }
  if (valveCode || c.RawCode == u"M") {
    const bool close =
        c.PrevKind == kKindX || (c.PrevCat == kCatReducer && c.PrevSize == 0 && kata == 1) ||
        (c.PrevCat == kCatReducer && c.PrevSize == 6 && c.NextSize == 0 && kata == 0) ||
        (c.RowCat == kCatReducingValve && c.Rule5 == 5);
    c.Rule5 = 0;
    if (close) CloseDimensions32And40();
    return u"S3";
  }
  if (IsOneOf(c.PrevCat, {kCatValve, kCatReducingValve, kCatFlexible}) && c.PrevBend == u"B") {
    c.Rule5 = 0;
    CloseDimensionA30();
    CloseDimensionB40();
    return u"S4";
  }
  if (IsOneOf(prevStored, {u"V", u"FJ", u"FA", u"GV"}) &&
      (c.PrevBend == u"F" || c.PrevBend == u"S" || (prevStored == u"V" && c.PrevBend.empty())) &&
      c.PrevSize == 5 && kata == 1)
    c.Rule5 = 0;
  if (c.Rule5 != 5) return u"S5";

  // Stage 2.
  const bool noHardMaterial = c.RowMat != kMatHPPE && c.RowMat != kMatVP;
  if (c.PrevCat == kCatReducer && c.PrevSize >= 5 && kata == 0 && drawn) {
    if (route.StationLen1[row - 1] != 0 && c.PrevKind == c.Prev2Kind)
      CloseDimensionsPrevRow();
    else
      CloseDimensions32And40();
    return u"T1";
  }
  if (drawn && c.PrevPrevSize >= 5 && kata == 1 &&
      (route.StationLen1[row - 1] > 0 || route.StationLen2[row] > 0)) {
    if (c.RowKind != c.PrevKind) AddStationMark(ds, row - 1, ds.PenX, 0);
    if (route.StationLen2[row] > 0)
      CloseDimensions32And40();
    else
      CloseDimensionsPrevRow();
    return u"T2";
  }
  if (c.PrevSize == 5 && kata == 1) {
    if (!(c.RowKind == c.PrevKind || c.RowCat == kCatReducer)) CloseDimensions32And40();
    return u"T3";
  }
  if (c.NextSize == 5 && kata == 1) {
    if (!(c.RowKind == c.PrevKind || c.PrevCat == kCatValve)) AddStationMark(ds, row, ds.PenX, 0);
    if (!(c.RowCat == kCatReducer && (c.PrevSize != 0 || route.StationLen1[row] <= 0)))
      CloseDimensions32And40();
    return u"T4";
  }
  if (c.RowKind != c.PrevKind && c.PrevKind == c.Prev2Kind && drawn && c.PrevKind == kKindZ &&
      prevStored != u"V") {
    CloseDimensionsPrevRow();
    return u"T5";
  }
  const bool t6 = (c.PrevKind == kKindZ && c.PrevBend == u"F") ||
                  (prevStored == u"V" && (c.PrevBend == u"S" || c.PrevBend.empty()));
  if (t6 && drawn) {
    if (!((category == 2 || category == 3) && prevStored == u"V"))
      Dimension(row - 1, 30, ds.DimAccA);
    return u"T6";
  }
  if (t6 && (category == 4 || category == 5 || route.StationLen1[row] == 0)) return u"T7";
  if (c.RowKind == kKindTV && (c.PrevKind == kKindV || c.PrevKind == kKindHV) &&
      route.Length1[row] == 0 && route.Length2[row] == 0 && c.NextKind.empty())
    return u"T8";
  if (c.PrevCat == kCatReducer && c.PrevSize == 0 && kata == 0 &&
      TestEndCondition(app, 10, row - 1) == 0 && c.PrevKind != c.Prev2Kind &&
      !c.Prev2Kind.empty()) {
    if (c.RowKind != c.PrevValveJoint) CloseDimensions32And40();
    return u"T9";
  }
  if (c.PrevCat == kCatReducer && c.PrevSize == 0 && kata == 1 && c.Prev2Kind.empty() &&
      route.Length1[row - 1] == 0 && route.Length2[row - 1] == 0)
    return u"T10";
  if (c.PrevKind == kKindZ && c.RowKind == c.PrevValveJoint) return u"T11";
  if (c.RowKind == kKindZ && c.PrevKind == c.RowValveJoint) return u"T12";
  if (c.PrevCat == kCatReducingValve && noHardMaterial && c.RowKind == c.Prev2Kind) return u"T13";
  // An existing pipe that ends its stretch ends the stretch's runs at its
  // start, with a length or without one, and whatever bend point the row
  // before it has (the stretch's first row, a slope no row closes).
  const bool endsOnExisting = c.RowKind == kKindX && c.NextKind.empty();
  // A stretch's first row with a bend code leaves the spans open into the
  // row after it, unless the pipe kind or the size changes there (a reducer
  // with the code): the change closes them and flags it as after any other
  // first row, so the reducer's run keeps its own length. So does
  // its last row, save a fitting drawn without a leg that has a station
  // distance of its own (a flexible pipe with an S-bend's code): its flag
  // shows its station, where the span before it ends. A straight pipe's
  // bend code keeps nothing open past the pipe's end where the row has a
  // station distance of its own: its flag stands there and ends the span.
  const bool ownStationUndrawn =
      category == 5 && route.Length1[row] <= 0 && route.StationLen1[row] != 0;
  if (((c.Prev2Kind.empty() && c.PrevKind != kKindX && !c.PrevBend.empty() &&
        c.RowKind == c.PrevKind && c.PrevSize < 5 &&
        !(c.PrevCat == kCatStraight && route.StationLen1[row] != 0)) ||
       (c.NextKind.empty() && !c.RowBend.empty() && !ownStationUndrawn)) &&
      !endsOnExisting)
    return u"T14";
  // Not after an existing pipe with a length: its span ends where the works
  // begin, at this row's start, which 工事始点 flags with its station.
  const bool afterExistingLength = c.PrevKind == kKindX && route.Length2[row - 1] > 0;
  if (c.PrevKind != c.RowKind && c.NextKind.empty() && route.Length2[row] == 0 && !endsOnExisting &&
      !afterExistingLength)
    return u"T15";
  if ((c.RowCat == kCatReducingValve ||
       (c.RowCat == kCatJointPiece && c.NextCat == kCatReducingValve)) &&
      noHardMaterial)
    return u"T16";
  if (c.NextCat == kCatReducingValve && c.PrevCat == kCatReducingValve && noHardMaterial)
    return u"T17";
  if (c.NextCat == kCatJointPiece && c.Next2Kind == kKindZ && c.PrevCat == kCatJointPiece &&
      c.Prev2Kind == kKindZ && noHardMaterial)
    return u"T18";
  if ((c.PrevCat == kCatReducingValve || (c.PrevCat == kCatJointPiece && c.Prev2Kind == kKindZ)) &&
      IsSocketOrCollar(c.NextCat) && noHardMaterial)
    return u"T19";
  if (route.StationLen1[row] != 0 || route.TotalStation[row] <= route.TotalStation[row - 1])
    CloseDimensions32And40();
  return u"T20";
}

}  // namespace sayanami
