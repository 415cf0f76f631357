#include "cad/drawers/run_start.h"

#include <cstdlib>

#include "cad/annotations/station_marks.h"
#include "cad/drawers/pipe_segment.h"
#include "cad/drawers/run_start_internal.h"
#include "cad/writer/drawing_services.h"
#include "cad/writer/jwc_writer.h"
#include "cad/writer/pens.h"
#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace run_start {

using namespace code_match;

void RunStartCall::Run() {
  Frame();
  trace_.row = row_;
  trace_.labelDiameter = LabelDiameter;
  trace_.jointGap = JointGap;
  trace_.slotWidth = SlotWidth;
  trace_.lineStart = LineStart;
  trace_.lineLength = LineLength;
}

void RunStartCall::Frame() {
  RouteTable const& t = Route();
  // A run that starts at the closing row is drawn for the row before it.
  if (t.ItemIndex[row_] == 0 && Contains(t.ItemName[row_], u"終")) {
    ds_.EndRow = CheckedInt16(row_);
    row_ = row_ - 1;
  } else {
    ds_.EndRow = 0;
  }
  ds_.EndShapeFlagA = 0;
  RunLabel.clear();
  JointGap = 0;
  StartCode = RowItemCode(app_, row_);
  if (mode_ == kRunStartNewRun) {
    FlagNextStationMark(ds_);
    AddStationMark(ds_, row_, x_, 0);
  }
  ReadCodes();
  StartMaterial = RowMaterial(app_, row_, 0);
  NextMaterial = RowMaterial(app_, row_, 1);
  PrevMaterial = RowMaterial(app_, row_, -1);
  StartCategory = RowElementCategory(app_, row_);

  trace_.startPieceRule = StartPieceRule();
  if (trace_.startPieceRule != 0) {
    CommonEnd(true);
    return;
  }
  LabelDiameter = ToInt32(std::abs(t.Diameter[row_]));
  if (t.Restraint[row_] == 2 || StartCode == u"RS") JointGap = 30;
  CodeDiameter = CodeDiameterRule();
  NextSmaller = std::abs(t.Diameter[row_ + 1]) < LabelDiameter;
  PrevSmaller = std::abs(t.Diameter[row_ - 1]) < LabelDiameter;
  if (((mode_ == kRunStartNewRun && !NextSmaller) || (mode_ == kRunStartBreak && !PrevSmaller)) &&
      CodeDiameter > 0)
    LabelDiameter = CodeDiameter;
  trace_.frameJointGap = JointGap;
  trace_.codeDiameter = CodeDiameter;

  if (mode_ == kRunStartNewRun || mode_ == kRunStartBreak)
    RunEnd();
  else if (mode_ == kRunStartXRow)
    XRow();
  CommonEnd(false);
}

void RunStartCall::ReadCodes() {
  StartCode = RowItemCode(app_, row_);
  StartKind = NormalizedPipeKind(app_, row_, 0);
  NextKind = NormalizedPipeKind(app_, row_, 1);
  PrevKind = NormalizedPipeKind(app_, row_, -1);
  LabelJoint = StartKind;
}

// Rows that get only the dimension start line: branch and bend starts,
// flanged branches, hydrant and air-valve attachments, drains.
int32_t RunStartCall::StartPieceRule() const {
  const std::u16string& c = StartCode;
  const std::u16string& k = StartKind;
  if (IsOneOf(c, {u"S", u"B", u"BM", u"BFM", u"BFSM", u"HBM", u"HBDM", u"AHBM", u"AHBDM"}) ||
      StartCategory == kCatBranch)
    return 1;
  if (StartCategory == kCatFlangedBranch && !IsOneOf(k, {kKindPE, kKindR, kKindRG, kKindRP}))
    return 2;
  if (IsOneOf(c, {u"NF", u"FM"})) return 3;
  if (IsOneOf(k, {kKindF, kKindNC, kKindSS, kKindSP, kKindV, kKindHV, kKindTV}) &&
      IsOneOf(c, {u"R", u"R7"}))
    return 4;
  if (k == kKindZ && (c == u"H" || StartCategory == kCatSplitTee)) return 5;
  if (IsOneOf(k, {kKindR, kKindRG}) && IsOneOf(c, {u"HL", u"HS", u"HG", u"HM", u"HA"})) return 6;
  if (c == u"C" && k == kKindPE) return 7;
  if (k == kKindRP && IsOneOf(c, {u"HM", u"HMB", u"S"})) return 8;
  if (c == u"DR") return 9;
  if ((ContainsAny(c, {u"FB", u"HB", u"BF"}) || IsOneOf(c, {u"B1M", u"B2M"})) &&
      (StartMaterial == kMatVP || k == kKindP))
    return 10;
  if ((ContainsAny(c, {u"FB", u"BF", u"HB"}) || IsOneOf(c, {u"HBM", u"AHBM"})) && k == kKindK)
    return 11;
  if (k == kKindGP && c == u"P") return 12;
  return 0;
}

// The second diameter of reducers and of valves with a size in their code:
// the digits at the end of the code.
int32_t RunStartCall::CodeDiameterRule() const {
  const std::u16string& c = StartCode;
  const bool applies =
      (StartsWithAny(c, {u"US", u"SU", u"K"}) &&
       !IsOneOf(StartKind, {kKindP1, kKindP2, kKindPN, kKindFR, kKindTO})) ||
      IsOneOf(Left(c, 3), {u"PVK", u"VPK", u"VCK", u"CVK", u"DVK", u"CPK", u"VAK"}) ||
      StartCategory == kCatReducer;
  if (!applies) return 0;
  int32_t n = 0;
  for (int64_t tail : {4, 3, 2}) {
    n = ToInt32(FixedPointToDouble(ParseCellNumber(Right(c, tail))));
    if (n != 0) break;
  }
  if (StartsWith(c, u"VAK") && n == 0 && LabelDiameter == 150)
    n = 125;
  else if (IsOneOf(c, {u"CV2KM", u"VC2KM", u"VC2KLM", u"PNSM"}))
    n = 50;
  else if (n == 0)
    n = LabelDiameter;
  return n;
}

void RunStartCall::CommonEnd(bool startPieceOnly) {
  const Settings& s = app_.settings;
  const double xs = ds_.XSign;
  if (!startPieceOnly) {
    SelectJwcPen(ds_, 533);
    if (StartCategory == kCatLiner && D() > 0 && Class() != 1) LineStart = LineStart - S(10);
    WriteJwcLine(ds_, x_ + xs * LineStart, xs * LineLength, y_, 0);
    SelectJwcPen(ds_, 513);
    if (RunLabel.empty()) {
      RunLabel = app_.catalog.KindLabel[Route().KindIndex[row_]] + u" φ" + Digits(LabelDiameter);
      if (Contains(RunLabel, s.ZAISITUNAME[8])) RunLabel = Material(8, LabelDiameter);
    }
    if (LineStart != 0)
      WriteJwcText(ds_, kJwcTextRunLabel, x_ + xs * LineStart / 2, y_ + 0.5, RunLabel);
    trace_.runLabel = RunLabel;
  }
  // The dimension start line, down across the dimension tiers; none at the
  // far end of an existing pipe without a length that ends the stretch,
  // whose dimensions all closed where the pipe begins.
  const int32_t end = calledRow_;
  const bool pastLengthlessPipe =
      mode_ == kRunStartBreak && end >= 2 && NormalizedPipeKind(app_, end, 0).empty() &&
      NormalizedPipeKind(app_, end, -1) == kKindX && Route().Length2[end - 1] <= 0 &&
      !ClosesExistingPipesWithALength(app_, end - 1);
  SelectJwcPen(ds_, 711);
  if (!pastLengthlessPipe) {
    const double k = (s.KANTYOUKINYU == 1 && s.SAKUZU != 3) ? 1 : 2;
    WriteJwcLine(ds_, x_, 0, y_ - s.SUNPOU[3], -(s.SUNPOU[4] + k * s.SUNPOU[5]) - s.SUNPOU[2]);
  }
  ds_.EndRow = 0;
}

std::u16string RunStartCall::Digits(int32_t n) const { return NumberText(n); }

std::u16string RunStartCall::Material(int32_t k, int32_t n) const {
  return app_.settings.ZAISITUNAME[k] + u" φ" + Digits(n);
}

std::u16string RunStartCall::JointLabel(std::u16string_view joint) const {
  return app_.settings.ZAISITUNAME[1] + std::u16string(joint) + u" φ" + Digits(LabelDiameter);
}

void RunStartCall::RunStartLabel() {
  const std::u16string d = Digits(LabelDiameter);
  const std::u16string& j = LabelJoint;
  const std::u16string& dip = app_.settings.ZAISITUNAME[1];
  RunLabel = dip + u"-" + j + u" φ" + d;
  if (j == kKindS2) {
    RunLabel = JointLabel(u"-SⅡ");
  } else if (j == kKindP1 && std::abs(LabelDiameter) >= 300) {
    RunLabel = JointLabel(u"-PⅠ");
  } else if (j == kKindP2 && std::abs(LabelDiameter) >= 300) {
    RunLabel = JointLabel(u"-PⅡ");
  } else if (j == kKindS5) {
    RunLabel = JointLabel(u"-S50");
  } else if (j == kKindZ) {
    RunLabel = JointLabel(u"-F");
  } else if (j == kKindV) {
    RunLabel = u"VP φ" + d;
  } else if (j == kKindP) {
    if (StartsWith(StartCode, u"VPK"))
      RunLabel = Material(8, CodeDiameter);
    else if (IsOneOf(StartCode, {u"PEN", u"PEU"}))
      RunLabel = u"SGP φ" + d;
    else
      RunLabel = Material(8, LabelDiameter);
  } else if (j == kKindPE) {
    RunLabel = u"PE φ" + d;
  }
}

// The label slot: 30 wide, or the label's drawn width plus 10 from 23 on.
void RunStartCall::SlotRule() {
  const Settings& s = app_.settings;
  const double w = 2 * CadTextHalfWidth(app_, u"$" + RunLabel, s.MOZIYOKO[1], s.MOZIKANKAKU[1]);
  SlotWidth = w < 23 ? 30 : w + 10;
  LineLength = SlotWidth;
}

void RunStartCall::FirstPiece(int32_t row) {
  SelectJwcPen(ds_, 533);
  trace_.firstPieces.emplace_back(row, SegmentMode);
  double length = 0;
  double accA = 0;
  double accB = 0;
  DrawPipeSegment(ds_, row, SegmentMode, length, accA, accB, x_, y_, RunLabel);
}

void RunStartCall::EndTick() {
  SelectJwcPen(ds_, 533);
  WriteJwcLine(ds_, x_ + ds_.XSign * JointGap, 0, y_ + 3, -6);
}

void RunStartCall::ShortTick() {
  SelectJwcPen(ds_, 533);
  WriteJwcLine(ds_, x_ + ds_.XSign * JointGap, 0, y_ + 1, -2);
}

void RunStartCall::Ring() {
  SelectJwcPen(ds_, 513);
  WriteJwcArc(ds_, x_, y_, 0.75, 0, 360);
}

bool RunStartCall::EndFigure(double angle, double r, bool withGx, bool withS5) {
  int32_t kind = 0;
  const std::u16string& j = LabelJoint;
  if (j == kKindK)
    kind = 17;
  else if (j == kKindKF)
    kind = 20;
  else if (j == kKindS || j == kKindS2)
    kind = 18;
  else if (j == kKindNS)
    kind = 26;
  else if (j == kKindGX && withGx)
    kind = 28;
  else if (j == kKindS5 && withS5)
    kind = 35;
  if (kind == 0) return false;
  ds_.services->DrawSymbol(ds_, kind, x_, angle, y_, r);
  return true;
}

void RunStartCall::VerticalMark(int32_t bendRow) {
  const std::u16string first = Left(Route().BendPoint[bendRow], 1);
  if (first == u"U")
    WriteJwcText(ds_, kJwcTextMark, x_, y_ - 6, u"UP");
  else if (first == u"D")
    WriteJwcText(ds_, kJwcTextMark, x_, y_ - 6, u"DN");
}

}  // namespace run_start

void DrawRunStart(DrawingState& ds, int32_t& mode, int32_t row, double& x, double& y,
                  RunStartTrace* trace) {
  run_start::RunStartCall call(ds, mode, row, x, y);
  call.Run();
  if (trace) *trace = call.Trace();
}

}  // namespace sayanami
