#include "cad/driver/drawing_driver.h"

#include <cmath>

#include "cad/annotations/flag_labels.h"
#include "cad/annotations/run_dimension.h"
#include "cad/annotations/station_marks.h"
#include "cad/drawers/pipe_segment.h"
#include "cad/drawers/run_start.h"
#include "cad/symbols/drawn_lengths.h"
#include "cad/symbols/joint_gaps.h"
#include "cad/symbols/symbol_spacing.h"
#include "cad/writer/jwc_writer.h"
#include "cad/writer/pens.h"
#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/cut_pipe_code.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "compute/junction_rules.h"
#include "compute/station_rows.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

constexpr double kDrawLeftLimit = 80;
constexpr double kUpperStartY = 510;
constexpr double kLowerStartY = 70;
constexpr double kLineWrapStep = 110;
constexpr double kRunBreakGap = 80;

}  // namespace

double DrawingDriver::S(int k) const { return app.settings.SAYANAMISUNPOU[k]; }

void DrawingDriver::Segment(int32_t mode, double length, double x, std::u16string label) {
  DrawPipeSegment(ds, row, mode, length, ds.DimAccA, ds.DimAccB, x, ds.PenY, label);
}

void DrawingDriver::Symbol(int32_t kind, double x, double p, double y, double r) {
  ds.services->DrawSymbol(ds, kind, x, p, y, r);
}

void DrawingDriver::Joint(int32_t kind, double x, double p, double y, double r) {
  ds.services->DrawJointSymbol(ds, kind, x, p, y, r);
}

void DrawingDriver::Spacing(int32_t code) {
  UpdateSymbolSpacing(ds, code, ds.SpacingState, ds.GapA, ds.GapB, ds.GapC);
}

void DrawingDriver::RowSpacing(int32_t code) {
  double a = row;
  UpdateSymbolSpacing(ds, code, ds.SpacingState, a, ds.GapB, ds.GapC);
}

void DrawingDriver::Balloon(double x, double y) {
  ds.services->DrawItemBalloon(ds, x, y, NumberText(row));
}

void DrawingDriver::Dimension(int32_t dimRow, int32_t kind, double& accumulator) {
  ds.services->DrawRunDimension(ds, dimRow, kind, ds.PenX, ds.PenY, accumulator);
}

// ---- named steps ----

void DrawingDriver::DrawRowPiece() {
  DrawPipeSegment(ds, row, ds.SpacingState, ds.GapC, ds.DimAccA, ds.DimAccB, ds.PenX, ds.PenY,
                  PieceLabel);
}

void DrawingDriver::DrawRowItemBalloon() {
  ds.services->DrawPipeItemBalloon(ds, row, ds.PenX, ds.PenY, BalloonDy, PieceLabel, BalloonDia);
}

void DrawingDriver::DrawRowBalloonMid() { Balloon(ds.PenX + ds.XSign * ds.GapC / 2, ds.PenY); }

void DrawingDriver::WrapLine() {
  const int32_t direction = app.settings.SAKUZUHOUKOU;
  ds.PenX = (direction == 0 || direction == 2 ? kDrawLeftLimit : ds.DrawRightLimit) - ds.OriginX;
  ds.PenY += (direction == 2 || direction == 3) ? kLineWrapStep : -kLineWrapStep;
  ds.DimAccA = 0;
  ds.DimAccB = 0;
  ds.WrappedRow = row;
}

bool DrawingDriver::PastLineEnd() const {
  return (ds.XSign > 0 && ds.PenX > ds.DrawRightLimit - ds.OriginX) ||
         (ds.XSign < 0 && ds.PenX < kDrawLeftLimit - ds.OriginX);
}

void DrawingDriver::RsNeighbourOffsets() {
  RsStartOffset = RsEndOffset = RsCount = 0;
  if (c.RowJoint != kKindGX) return;
  const bool prev = c.PrevCode == u"RS";
  const bool next = c.NextCode == u"RS";
  if (prev && next) {
    RsStartOffset = -ds.XSign;
    RsEndOffset = ds.XSign;
    RsCount = 2;
  } else if (prev) {
    RsStartOffset = -ds.XSign;
    RsEndOffset = 0;
    RsCount = 1;
    if (Left(c.RowCode, 2) == u"SU") RsEndOffset = -ds.XSign;
  } else if (next) {
    RsStartOffset = 0;
    RsEndOffset = ds.XSign;
    RsCount = 1;
  }
}

// ---- set-up and rows ----

void DrawingDriver::SetUp() {
  const Settings& s = app.settings;
  ds.DrawRightLimit = (s.HATAZAIRYOU == 2 || s.SAKUZU == 3) ? 750 : 600;
  if (s.SAKUZUHOUKOU == 0 || s.SAKUZUHOUKOU == 2) {
    ds.PenX = kDrawLeftLimit - ds.OriginX;
    ds.XSign = 1;
  } else {
    ds.PenX = ds.DrawRightLimit - ds.OriginX;
    ds.XSign = -1;
  }
  ds.LineStartX = ds.PenX;
  if (s.SAKUZUHOUKOU == 2 || s.SAKUZUHOUKOU == 3) {
    ds.PenY = kLowerStartY - ds.OriginY;
    YSign = -1;
  } else {
    ds.PenY = kUpperStartY - ds.OriginY;
    YSign = 1;
  }
  RunLabelText.clear();
  int32_t scratch = 0;
  UpdateSymbolSpacing(ds, 10, scratch, ds.GapA, ds.GapB, ds.GapC);
  ds.DimAccA = 0;
  ds.DimAccB = 0;
  ResetStationMarks(ds);
  ds.StationMarkCount = 1;
  ds.WorksStartDrawn = false;
  DimCarry(app) = 0;
  // The bend-leg flag of an earlier drawing must not reach this one: the
  // same route would otherwise give another file on a second conversion.
  BendLegFlag(app) = 0;
}

void DrawingDriver::ComputeRowContext() {
  const RouteTable& route = app.route;
  c.RowCode = RowItemCode(app, row);
  c.PrevCode = RowItemCode(app, row - 1);
  c.NextCode = RowItemCode(app, row + 1);
  c.RawCode = route.ItemCode[row];
  c.RowCat = RowElementCategory(app, row);
  c.PrevCat = RowElementCategory(app, row - 1);
  c.NextCat = RowElementCategory(app, row + 1);
  c.NextSize = CompareNeighbourDiameter(app, row, 1);
  c.PrevSize = CompareNeighbourDiameter(app, row, -1);
  if (row >= 2) c.PrevPrevSize = CompareNeighbourDiameter(app, row - 1, -1);
  c.RowKind = NormalizedPipeKind(app, row, 0);
  c.NextKind = NormalizedPipeKind(app, row, 1);
  c.Next2Kind = NormalizedPipeKind(app, row, 2);
  c.PrevKind = NormalizedPipeKind(app, row, -1);
  if (row >= 2) c.Prev2Kind = NormalizedPipeKind(app, row, -2);
  c.RowJoint = JunctionJointType(app, row, 0);
  c.PrevJoint = JunctionJointType(app, row, -1);
  c.NextJoint = JunctionJointType(app, row, 1);
  if (row >= 2) c.Prev2Joint = JunctionJointType(app, row, -2);
  if (row >= 3) c.Prev3Joint = JunctionJointType(app, row, -3);
  c.RowValveJoint = ValveEndJointType(app, row, 0, c.RowJoint);
  c.PrevValveJoint = ValveEndJointType(app, row, -1, c.PrevJoint);
  c.NextValveJoint = ValveEndJointType(app, row, 1, c.NextJoint);
  c.RowCutCode = CutPipeCode(app, row);
  c.RowMat = RowMaterial(app, row, 0);
  c.NextMat = RowMaterial(app, row, 1);
  c.RowGroove = RowMaterial(app, row, 10);
  c.RowBend = route.BendPoint[row];
  c.PrevBend = route.BendPoint[row - 1];
  c.RowDia = route.Diameter[row];
  if (row < 2) c.Rule5 = 0;
  BalloonDia = ToInt32(std::fabs(c.RowDia));
}

// Closes the span drawn since the last flag with a flag of `row` at x,
// `part` long. Where that flag stands, what lies past it (`rest`) is
// measured on from there: true.
bool DrawingDriver::CloseSpanAtFlag(int32_t row, double x, double part, double rest) {
  const double pen = ds.PenX;
  const int16_t before = ds.StationMarkCount;
  ds.PenX = x;
  Dimension(row, 30, part);
  ds.PenX = pen;
  for (int16_t k = before; k < ds.StationMarkCount; ++k)
    if (ds.StationMarks.Row[k] == row) {
      ds.DimAccA = rest;
      return true;
    }
  return false;
}

// A row the walk gave a station (a fitting, a valve, an S-bend leg item
// that draws nothing of its own; not one whose typed station the walk
// passes over) whose drawing queued no mark of its own: a mark where the
// row stands, whose flag shows the station when no other flag of the line
// does. Straight pipes carry a station only where a run starts on them and
// are left to their spans; an existing pipe is flagged by its own run start
// and the row after it.
void DrawingDriver::MarkStationRow(int16_t marksFrom, double startX) {
  const RouteTable& route = app.route;
  if (row < 2 || route.KindStatus[row] != 0 || c.RowKind.empty() || c.RowKind == kKindX ||
      c.RowCat == kCatStraight)
    return;
  if (route.StationNo[row] == 0 && route.PlusStation[row] == 0) return;
  // A typed station the walk passes over is no station point: the row keeps
  // the flags its drawing gives. So does a row with a typed station the walk
  // takes in whose drawing moved the pen: the spans run on across it (no
  // change of joint or kind closes them there), so a mark of its own would
  // stand inside a span that measures past it.
  if (HasTypedStation(route, row) && (!TypedStationTakenIn(app, row) || startX != ds.PenX)) return;
  // A row of no station distance right after a gate valve, tee or branch
  // with a typed station stands at that row's station only because the walk
  // stopped there: it is no station point of its own, as without the typing.
  if (route.StationLen1[row] == 0 && route.StationLen2[row] == 0 &&
      IsTypedStationAnchor(app, row - 1) && route.StationNo[row] == route.StationNo[row - 1] &&
      route.PlusStation[row] == route.PlusStation[row - 1])
    return;
  // An S-bend leg item the walk counts through its first leg to its point
  // whose mark shows the change of kind at its start: its point, a station
  // of its own, gets a mark too.
  const bool legItemAtPoint =
      IsSBendLegCode(route.ItemCode[row]) && route.Length1[row] > 0 &&
      route.StationLen2[row] <= 0 &&
      route.StationLen1[row] == route.CentreLen1[row] + route.CentreLen2[row];
  for (int16_t k = marksFrom; k < ds.StationMarkCount; ++k)
    if (ds.StationMarks.Row[k] == row && !legItemAtPoint) return;
  // A row that drew nothing stands where the pen is: the span drawn since
  // the last flag closes at it, as it does at any flagged row, so that the
  // next span is measured from this row's station, not across it.
  // So does a reducer of no first leg before an S-bend with a bend code or
  // an S-bend leg item, which takes the size change's flag: the walk puts
  // the reducer's station at its far end, and a span that ran on to the
  // next flag would pass the reducer's flag and measure from the one before.
  const bool beforeSBend =
      c.RowCat == kCatReducer && route.Length1[row] == 0 &&
      ((c.NextCode.find(u"SB") != std::u16string::npos && !route.BendPoint[row + 1].empty()) ||
       IsSBendLegCode(route.ItemCode[row + 1]));
  if ((startX == ds.PenX || beforeSBend) && ds.DimAccA > 0) {
    const int16_t before = ds.StationMarkCount;
    Dimension(row, 30, ds.DimAccA);
    for (int16_t k = before; k < ds.StationMarkCount; ++k)
      if (ds.StationMarks.Row[k] == row) return;
  }
  // The station stands at the row's start, or a first leg into it. A row
  // that drew nothing where the pen stands behind the last flag (an S-bend's
  // point is flagged past where its drawing ends; its leg item and the
  // sockets after it draw back towards it) stands at that flag: its station
  // lies past the bend's point, and the next span is measured from it.
  double x = route.Length1[row] > 0 ? (startX + ds.PenX) / 2 : startX;
  if (startX == ds.PenX && ds.DimAccA < 0) x = ds.PenX - ds.XSign * ds.DimAccA;
  // A reducer of no first leg that drew its body: where the walk gave it a
  // station distance of its own (the same size on both sides) its station
  // stands at its start, behind what it drew, and the span drawn since the
  // last flag closes there, so that it does not run on across the
  // reducer's flag; what the reducer drew is measured on from there. Where
  // the walk gave it none, its station is where the row after it begins
  // (its length counted with the size before it): it stands at its far end.
  const double drawnSince = ds.XSign * (ds.PenX - startX);
  const bool drawnReducer = c.RowCat == kCatReducer && route.Length1[row] == 0 && drawnSince > 0;
  if (drawnReducer && route.StationLen1[row] == 0) x = ds.PenX;
  if (drawnReducer && route.StationLen1[row] > 0 && ds.DimAccA > drawnSince &&
      CloseSpanAtFlag(row, startX, ds.DimAccA - drawnSince, drawnSince))
    return;
  // A row marked at its point past its start right after an S-bend with a
  // bend code whose span and flag closed where the row starts (a hydrant:
  // its own span call there had nothing to measure): the span drawn since
  // would run on across the mark, so it closes at the mark, and what lies
  // past it is measured on from there.
  // So does a row marked at its start right after such an S-bend that drew
  // no span of its own (the walk passes it: the row after it, of another
  // kind, counts its distance), where the S-bend's welded allowance begins
  // the span drawn since past the last flag: run on across the mark, that
  // span would show the distance from the flag before the S-bend to the
  // mark's row and the rows past it in one, with no flag where it begins.
  const int16_t last = ds.StationMarkCount - 1;
  const double lineStart = ds.PenX - ds.XSign * ds.DimAccA;
  const bool afterCodedSBend =
      c.PrevCode.find(u"SB") != std::u16string::npos && !c.PrevBend.empty();
  const bool sBendFlagAtLineStart = last >= 1 && ds.StationMarks.Row[last] == row - 1 &&
                                    ds.LastSpanRow == row - 1 &&
                                    std::fabs(ds.StationMarks.X[last] - lineStart) < 1e-9;
  const bool noFlagAtLineStart = ds.LastSpanRow != row - 1 && last >= 1 &&
                                 ds.XSign * (lineStart - ds.StationMarks.X[last]) > 1e-9;
  if (x != ds.PenX && ds.DimAccA > 0 && afterCodedSBend &&
      (sBendFlagAtLineStart || noFlagAtLineStart) && ds.XSign * (x - lineStart) > 0 &&
      CloseSpanAtFlag(row, x, ds.XSign * (x - lineStart), ds.XSign * (ds.PenX - x)))
    return;
  AddStationMark(ds, row, x, 0);
}

// An existing pipe inside a stretch whose start no span closes at: the rows
// before it drew nothing since the last flag (an S-bend leg item that begins
// the stretch), so no span queues the flag that shows the station the walk
// gave the pipe's start. The pipe's start is flagged itself, where a span
// would have ended, and the span after it is measured from there. Where the
// last flag already stands at that station it shows it.
void DrawingDriver::MarkExistingPipeStart() {
  const RouteTable& route = app.route;
  if (row < 2 || c.PrevKind.empty() || c.PrevKind == kKindX || ds.DimAccA != 0) return;
  if (route.StationNo[row] == 0 && route.PlusStation[row] == 0) return;
  if (HasTypedStation(route, row) && !TypedStationTakenIn(app, row)) return;
  int32_t flagged = 0;
  for (int32_t k = ds.StationMarkCount - 1; k >= 1 && flagged == 0; --k)
    if (ds.StationMarks.Flag[k] == 1) flagged = ds.StationMarks.Row[k];
  if (flagged == 0) flagged = ds.LineEndRow;
  if (flagged >= 1 && route.StationNo[flagged] == route.StationNo[row] &&
      route.PlusStation[flagged] == route.PlusStation[row])
    return;
  FlagNextStationMark(ds);
  AddStationMark(ds, row, ds.PenX, 0);
}

// The stretch's last row drew nothing, nor did any row since the last flag,
// which stands where the pen is, while the stretch ends at another station
// (an S-bend's leg length item and a spigot ring after it, whose distances
// the walk counts, or a station typed further on the last row): that
// distance gets a short piece of the pipe line of its own, so that its span
// stands between the last flag and the end's.
bool DrawingDriver::DrawsEndDistance(int16_t status, double startX) const {
  const RouteTable& route = app.route;
  if (status != 0 || EndRunFlag != 0 || !(c.NextKind.empty() || row == route.RowCount))
    return false;
  if (row < 2 || c.RowKind.empty() || c.RowKind == kKindX || c.RowCat == kCatBend ||
      c.RowCat == kCatTee)
    return false;
  // A run that begins at the row (a leg item of a kind of its own) has no
  // length drawn and no label: only one that drew before the last flag.
  if (ds.GapC != 0 || ds.DimAccA != 0 || ds.DimAccB <= 0 || startX != ds.PenX) return false;
  const int16_t last = ds.StationMarkCount - 1;
  if (last < 1 || ds.StationMarks.X[last] != ds.PenX) return false;
  const int32_t flagged = ds.StationMarks.Row[last];
  if (flagged < 1 || flagged > row) return false;
  return route.StationNo[flagged] != route.StationNo[row + 1] ||
         route.PlusStation[flagged] != route.PlusStation[row + 1];
}

bool DrawingDriver::DrawRow(int32_t r) {
  row = r;
  RouteTable& route = app.route;
  // 1. The scratch row the balloons and the catalogue look-ups use.
  route.ItemCode[RouteScratchRow].clear();
  route.PipeKind[RouteScratchRow].clear();
  route.KindIndex[RouteScratchRow] = 0;
  route.ItemIndex[RouteScratchRow] = 0;
  route.MaterialRow[RouteScratchRow] = 0;
  // 2. Row context.
  ComputeRowContext();
  ds.EndShapeFlagA = 0;
  ds.SegmentTextFlag = 0;
  ds.EndRow = 0;
  const int16_t marksFrom = ds.StationMarkCount;
  const double startX = ds.PenX;
  // 3. Run start.
  const int16_t status = route.KindStatus[row];
  if (status == 0 && (c.PrevJoint.empty() || row == 1) && c.RowKind != kKindX) {
    ds.DimAccA = 0;
    ds.DimAccB = 0;
    RunLabelText.clear();
    int32_t mode = kRunStartNewRun;
    DrawRunStart(ds, mode, row, ds.PenX, ds.PenY);
  } else if (status == 0 && c.RowKind == kKindX && !c.NextKind.empty()) {
    MarkExistingPipeStart();
    int32_t mode = kRunStartXRow;
    const int32_t from =
        (c.PrevKind.empty() || c.NextKind == kKindX) ? row : (c.PrevKind == kKindX ? row - 1 : row);
    DrawRunStart(ds, mode, from, ds.PenX, ds.PenY);
  } else if (status == 0 && ExistingPipesBeginStretch(app, row) && c.RowKind != kKindX &&
             route.Length2[row - 1] <= 0) {
    // An existing pipe without a length (one or more) begins the stretch: it
    // has no span whose end would mark where the works begin, so the row
    // after it marks it at its own start (工事始点).
    FlagNextStationMark(ds);
    AddStationMark(ds, row, ds.PenX, 0);
  }
  // 4. Spacing of the row.
  Spacing(10);
  PenShift = 0;
  if (c.RowDia < 0) ds.SpacingState = 3;
  // 5. Row-start closings.
  if (row >= 2) RowStartClosings();
  // A run label shows the run's running total: where the total starts
  // afresh at a fitting of another joint (an adapter after a pipe), the
  // run before ends at the row's start, so each run keeps its length.
  const auto worksKind = [](const std::u16string& k) { return !k.empty() && k != kKindX; };
  if (row >= 2 && ds.DimAccB > 0 && worksKind(c.PrevKind) && worksKind(c.RowKind) &&
      c.RowKind == kKindZ && c.RowCat != kCatValve && c.RowValveJoint != c.PrevKind &&
      c.RowValveJoint != kKindZ && RunTotalStartsAfresh(app, row)) {
    // After a fitting, a row without a first leg stands at the end of that
    // fitting's leg: the span up to the row's station ends there too, and
    // the next run's span begins at its flag.
    if (c.PrevCat != kCatStraight && route.Length1[row] == 0 && route.StationLen1[row] > 0 &&
        ds.DimAccA > 0)
      CloseDimensionA30();
    CloseDimensionB40();
  }
  // 6. Straight length and joint gap. Nothing since the row context was read
  // has changed the route, so both take the codes from it.
  StraightPipeDrawLength(ds, row, c.RowCat, ds.GapC);
  ds.GapB = ds.GapC;
  ds.EndShapeFlagB = 0;
  ApplyJointGap(ds, row, ds.GapA, ds.GapB,
                {c.RowCode, c.PrevCode, c.NextCode, c.RowJoint, c.PrevJoint, c.NextJoint, c.RowCat,
                 c.PrevCat, c.NextCat, c.RowMat, c.NextMat});
  RsNeighbourOffsets();
  // 7. The row's element; any other category draws only the common piece.
  switch (route.Category[row]) {
    case 0: Spacing(0); break;
    case 1: DrawCategory1(); break;
    case 2: DrawTeeRow(); break;
    case 3: DrawBendRow(); break;
    case 4: DrawCollarSleeveValveRow(); break;
    case 5: DrawFittingValveRow(); break;
    default: break;
  }
  // 8. Common piece.
  PieceShift = 0;
  const bool endDistanceDrawn = DrawsEndDistance(status, startX);
  if (endDistanceDrawn) {
    // A plain line of the pipe: it shows no length of its own (the row has
    // none), only the span and the run's label measure it.
    const double piece = 2 * S(1);
    SelectJwcPen(ds, 513);
    WriteJwcLine(ds, ds.PenX, ds.XSign * piece, ds.PenY, 0);
    ds.PenX += ds.XSign * piece;
    ds.DimAccA += piece;
    ds.DimAccB += piece;
  }
  DrawRowPiece();
  MarkStationRow(marksFrom, startX);
  // 9. Line end.
  if (LineEnds() && !CloseLine()) return false;
  // 10.
  ds.GapC = 0;
  // 11. Run end.
  if (status == 0 && EndRunFlag == 0 && (c.NextKind.empty() || row == route.RowCount)) {
    // An existing pipe without a length ends the stretch where it starts:
    // the walk writes the end station on the row after it, measured to the
    // pipe's start, where the span to it already closed.
    // One that closes existing pipes with a length ends the stretch past them,
    // their spans and run closed there as after the last of them.
    const bool lengthlessPipe =
        c.RowKind == kKindX && route.Length2[row] <= 0 && !ClosesExistingPipesWithALength(app, row);
    // A lengthless existing pipe after a row that queued no mark where it
    // ends (an S-bend leg drawn with its own legs): the works end at the
    // pipe's start, so the span drawn so far closes there and the end is
    // flagged there.
    if (lengthlessPipe && c.PrevKind != kKindX && LastStationMarkRow(ds) < row) {
      if (ds.DimAccA > 0) Dimension(row, 30, ds.DimAccA);
      if (LastStationMarkRow(ds) < row) {
        FlagNextStationMark(ds);
        AddStationMark(ds, row, startX, 0);
      }
    }
    const int16_t marksBefore = ds.StationMarkCount;
    // A typed station on the last row before the end (a saddle of no
    // length) takes the end's station distance; the end is still dimensioned
    // to its flag.
    if ((!(route.StationLen1[row + 1] == 0 && c.RowCat != kCatBend && c.RowCat != kCatTee &&
           c.RowBend.empty() && !IsTypedStationAnchor(app, row)) ||
         endDistanceDrawn) &&
        !lengthlessPipe)
      Dimension(row + 1, 30, ds.DimAccA);
    else if (c.RowKind == kKindX) {
      // An existing pipe without a length has no span to show; what it drew
      // is not measured into the next stretch. Nor has it a run line: the
      // run before it closed where it begins, and its own has no length.
      ds.DimAccA = 0;
      if (lengthlessPipe) ds.DimAccB = 0;
    }
    // A stretch whose last span measured nothing (a lone row of no drawn
    // length: a spigot ring, a pipe without a length, an S-bend drawn with
    // its own legs) queued no flag where it ends: the works end where its
    // drawing does (工事終点), unless the last row's own flag says so (a
    // row of no length of its own past the stretch's first flag; the mark
    // of a pipe's name under the flags naming materials is no such flag).
    if (c.RowKind != kKindX && ds.StationMarkCount == marksBefore) {
      const int16_t last = marksBefore - 1;
      const int16_t lastRow = last >= 1 ? ds.StationMarks.Row[last] : 0;
      const bool endFlagged =
          lastRow == row + 1 || (last >= 2 && lastRow == row && route.Length2[row] == 0 &&
                                 ds.StationMarks.Flag[last] == 1);
      if (!endFlagged) {
        FlagNextStationMark(ds);
        AddStationMark(ds, row + 1, ds.PenX, 0);
      }
    }
    const double total = route.TotalCentre[row];
    if (total > 0 || (total == 0 && c.PrevKind != c.RowKind && c.NextKind.empty()))
      CloseDimensionB41();
    int32_t mode = kRunStartBreak;
    DrawRunStart(ds, mode, row + 1, ds.PenX, ds.PenY);
    DrawFlagLabels(ds, ds.PenY);
    // No span of the next stretch began at a flag of this one, also where
    // that stretch starts a new line.
    ds.LineEndStation.reset();
    ds.LineEndRow = 0;
    // What the stretch's spans carried and no label took (a run drawn
    // without one) stays with the stretch.
    DimCarry(app) = 0;
    ++ds.CarryTaken;
    // Nor does what its spans drew and no span closed (a spigot ring drawn
    // after the last flag): the row between the stretches would close it as
    // a span of its own, past the stretch's end flag.
    ds.DimAccA = 0;
    ds.DimAccB = 0;
    ds.PenX += kRunBreakGap * ds.XSign;
    if (PastLineEnd()) WrapLine();
    ds.WorksStartDrawn = false;
  }
  // 12.
  EndRunFlag = 0;
  return true;
}

void DrawingDriver::DrawPipelineSchematic() {
  SetUp();
  PieceLabel.clear();
  for (int32_t r = 1; r <= app.route.RowCount; ++r)
    if (!DrawRow(r)) break;
}

void DrawPipelineSchematic(DrawingState& ds) {
  DrawingDriver driver(ds);
  driver.DrawPipelineSchematic();
}

}  // namespace sayanami
