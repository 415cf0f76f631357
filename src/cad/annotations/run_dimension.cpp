#include "cad/annotations/run_dimension.h"

#include "cad/annotations/run_dimension_internal.h"
#include "cad/writer/jwc_writer.h"
#include "codes/catalogue_values.h"
#include "codes/element_category.h"
#include "codes/materials.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "codes/text_transforms.h"
#include "compute/open_slopes.h"
#include "compute/station_rows.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

double& BendLegFlag(AppState& app) { return app.settings.SUNPOU[9]; }
double& DimCarry(AppState& app) { return app.settings.SUNPOU[10]; }

namespace dimension {

namespace {

// A slope S-bend (coded U or D) with a rise on the span that closes at
// `row`: on the row, or on the rows before it back to the last one the walk
// gave a station. The row may be the stretch's end (no pipe kind): its span
// holds the rows before it all the same.
bool SlopeSBendOnSpan(const AppState& a, int32_t row) {
  const RouteTable& t = a.route;
  for (int32_t k = row; k >= 1 && (k == row || !NormalizedPipeKind(a, k, 0).empty()); --k) {
    if (IsSlopeSBend(t, k) && SBendLengthDifference(a, k) != 0) return true;
    if (k < row && (t.StationNo[k] != 0 || t.PlusStation[k] != 0)) return false;
  }
  return false;
}

}  // namespace

std::u16string StrForm(double v) {
  std::u16string text = SignedNumberText(v);
  // " 0.5" -> " .5", "-0.5" -> "-.5"
  if (text.size() >= 3 && text[1] == u'0' && text[2] == u'.') text.erase(1, 1);
  return text;
}

// The drawing writes whole millimetres: a length with a fraction of one (a
// pipe typed 0.49 long) would read as metres in the drawing length text.
std::u16string LengthText(const AppState& app, double v) {
  return FormatText(app, 11, StrForm(RoundHalfEven(v)));
}

std::u16string Quantity(const AppState& app, double v) {
  return FormatQuantity(app, 0, 10, ToFixedPoint(v));
}

std::u16string QuantityInParens(const AppState& app, double v) {
  return u"(" + Quantity(app, v) + u")";
}

namespace {

void EntryContext(DimCall& c) {
  const AppState& a = c.app;
  const int32_t row = c.row;
  Step([&] { c.HereCode = RowItemCode(a, row); });
  Step([&] { c.HereKind = NormalizedPipeKind(a, row, 0); });
  Step([&] { c.NextKind = NormalizedPipeKind(a, row, 1); });
  Step([&] { c.PrevKind = NormalizedPipeKind(a, row, -1); });
  Step([&] { c.HereMaterial = RowMaterial(a, row, 0); });
  Step([&] { c.PrevMaterial = RowMaterial(a, row, -1); });
  Step([&] { c.HereFarMaterial = FarSideMaterial(a, row, 0); });
  Step([&] { c.PrevFarMaterial = FarSideMaterial(a, row, -1); });
  Step([&] { c.PrevCode = RowItemCode(a, row - 1); });
  Step([&] { c.HereCategory = RowElementCategory(a, row); });
  Step([&] { c.PrevCategory = RowElementCategory(a, row - 1); });
  Step([&] { c.NextDiaRel = CompareNeighbourDiameter(a, row, 1); });
  Step([&] { c.PrevDiaRel = CompareNeighbourDiameter(a, row, -1); });
  Step([&] { c.Prev2Kind = row > 1 ? NormalizedPipeKind(a, row, -2) : std::u16string(); });
  Step([&] { c.HereBend = a.route.BendPoint[row]; });
  Step([&] { c.PrevBend = a.route.BendPoint[row - 1]; });
  // Only the plan length asks it (the station length is one already).
  if (a.settings.SUNNPOUTI == 1)
    Step([&] { c.InSlope = ClosedSlopeAround(a, row).opening != 0 || SlopeSBendOnSpan(a, row); });
}

// Depth of the dimension line below the pipe line: the leg tier, tier A one
// tier lower, tier B two; all one tier higher while pipe lengths are
// written in the drawing (not in drawing style 3).
void SetTierOffset(DimCall& c) {
  const Settings& s = c.app.settings;
  const double k = c.kind;
  double t;
  if (k >= 30 && k <= 39)
    t = s.SUNPOU[3] + s.SUNPOU[4] + s.SUNPOU[5];
  else if (k >= 40 && k <= 49)
    t = s.SUNPOU[3] + s.SUNPOU[4] + 2 * s.SUNPOU[5];
  else
    t = s.SUNPOU[3] + s.SUNPOU[4];
  if (s.KANTYOUKINYU == 1 && s.SAKUZU != 3) t = t - s.SUNPOU[5];
  c.TierOffset = t;
}

// A line that starts at x and reaches back over runLength.
void Spanning(DimCall& c) {
  c.DimStartX = c.x - c.ds.XSign * c.runLength;
  c.DimLineY = c.y - c.TierOffset;
}

void KindBody(DimCall& c) {
  const double k = c.kind;
  if (k == 20 || k == 21 || k == 22 || k == 23 || k == 24 || k == 25 || k == 26 || k == 27 ||
      k == 28) {
    LegBody(c);
  } else if (k == 30 || k == 32) {
    SpanBody(c);
  } else if (k == 31) {
    LegBody(c);
  } else if (k == 35 || k == 36 || k == 37) {
    Step([&] { Spanning(c); });
  } else if (k == 40 || k == 41) {
    RunBody(c);
  } else if (k == 45) {
    Step([&] { Spanning(c); });
  } else if (k == 55 || k == 65) {
    c.DimStartX = 0;
  }
}

}  // namespace

void RunDimensionCall(DimCall& c) {
  c.DimDrawLength = c.runLength;
  EntryContext(c);
  Step([&] { SetTierOffset(c); });
  KindBody(c);
  DrawDimensionLines(c);
  WriteDimensionTexts(c);
  KeepStationSpan(c);
}

}  // namespace dimension

void DrawRunDimension(DrawingState& ds, int32_t row, double kind, double& x, double& y,
                      double& runLength) {
  dimension::DimCall c(ds, row, kind, x, y, runLength);
  try {
    dimension::RunDimensionCall(c);
  } catch (const RuntimeError&) {
    // Any failure other than an index ends the dimension quietly; what was
    // written stays and the drawing carries on.
  }
}

}  // namespace sayanami
