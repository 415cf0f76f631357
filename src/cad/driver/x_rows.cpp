// The rows of pipe kind "X": a stretch of the route that the drawing does
// not draw to scale. The run start draws the labelled segment; these rows set
// the spacing of their common piece, label the segment with the running total
// at the last row of a series, and draw the broken line that carries the
// segment over the gap to the element beside it (at the start also the "UP"
// or "DN" mark of a vertical bend).
#include "cad/drawers/pipe_segment.h"
#include "cad/driver/drawing_driver.h"
#include "cad/writer/jwc_writer.h"
#include "cad/writer/pens.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "codes/text_transforms.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::IsAmong;

void DrawingDriver::DrawXRow() {
  const RouteTable& route = app.route;
  const bool hasLength = route.Length2[row] > 0;
  auto classOf = [&route](int32_t r) { return static_cast<int32_t>(route.ClassCode[r]); };
  if (hasLength && c.NextKind == kKindX) {
    ds.SpacingState = 0;
    ds.GapB = 0;
    ds.GapC = 0;
  } else if (hasLength && c.PrevKind == kKindX) {
    PieceLabel = FormatText(app, 11, NumberText(route.TotalCentre[row]));
    if (IsAmong(classOf(row - 2), {2, 3, 12, 19})) {
      ds.SpacingState = 0;
      ds.GapB -= ds.GapA;
    }
  } else if (hasLength && c.PrevKind.empty()) {
    ds.SpacingState = 3;
    const int32_t next = classOf(row + 1);
    if (IsAmong(next, {0, 2, 7})) {
      if (c.NextKind != kKindR) ds.GapB = ds.GapC;
    } else if (IsAmong(next, {6, 8, 12})) {
      Spacing(60);
    } else if (IsAmong(next, {5, 17, 19, 21, 23})) {
      Spacing(1);
    } else {
      ds.SpacingState = 0;
    }
    DrawRowGapLine();
    const double markX = ds.PenX + ds.XSign * ds.GapB;
    if (code_match::StartsWith(c.RowBend, u"U"))
      WriteJwcText(ds, kJwcTextMark, markX, ds.PenY - 6, u"UP");
    else if (code_match::StartsWith(c.RowBend, u"D"))
      WriteJwcText(ds, kJwcTextMark, markX, ds.PenY - 6, u"DN");
  } else if (c.PrevKind.empty()) {
    Spacing(0);
  } else if (c.NextKind.empty()) {
    // The last row before the stretch ends, drawn the same without a
    // length. After existing pipes with a length it closes their series: the
    // segment carries their running total, as the last of a series with a
    // length does.
    if (ClosesExistingPipesWithALength(app, row))
      PieceLabel = FormatText(app, 11, NumberText(route.TotalCentre[row]));
    PenShift = ds.GapA;
    const int32_t prev = classOf(row - 1);
    if (IsAmong(prev, {2, 3, 12, 19})) {
      ds.SpacingState = 0;
    } else if (c.PrevKind == kKindR) {
    } else if (IsAmong(prev, {7, 8, 11})) {
      Spacing(27);
      PenShift = 0.5;
    } else if (prev == 6) {
      // A zero piece for the joint figure; the drawing's accumulators and c
      // are left alone.
      SelectJwcPen(ds, 533);
      double length = 0, accA = 0, accB = 0;
      DrawPipeSegment(ds, row, 1, length, accA, accB, ds.PenX, ds.PenY, PieceLabel);
      Spacing(2);
      PenShift = 0;
    } else if (IsAmong(prev, {5, 16, 18, 20, 22})) {
    } else {
      Spacing(11);
      PenShift = 0;
    }
    DrawRowGapLine();
  } else if (IsAmong(classOf(row - 1), {2, 3, 7, 8, 12, 19, 23})) {
    ds.SpacingState = 0;
  }
}

}  // namespace sayanami
