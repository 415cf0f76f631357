// The common tail of a dimension: the line with its arrow heads and start
// extension line (split in two for a ductile straight pipe whose joint
// changes at one end), the extra heads at a wrapped line's ends, and the
// value texts at the line and at the pieces earlier wraps left pending.
#include "cad/annotations/run_dimension_internal.h"
#include "cad/symbols/symbols.h"
#include "cad/writer/jwc_writer.h"
#include "codes/catalogue_values.h"
#include "codes/cut_pipe_code.h"
#include "codes/kind_names.h"
#include "platform/runtime_numbers.h"

namespace sayanami::dimension {

namespace {

const Settings& S(const DimCall& c) { return c.app.settings; }

// The heads belong to the dimension, not to the drawer that asked for it, so
// they are drawn by the symbol library directly.
void ArrowHead(DimCall& c, double px, double p, double py) { DrawSymbol(c.ds, 110, px, p, py, 0); }

enum class EdgeTest { AtOrBeyond, Exact };

// One line over `length` from DimStartX: start head, line, the extension line
// at its start unless the start lies on the wrap edge, end head. DimStartX
// moves to the line's end.
void LineOver(DimCall& c, double length, double extension, EdgeTest edge) {
  const Settings& s = S(c);
  DrawingState& ds = c.ds;
  ArrowHead(c, c.DimStartX, 1, c.DimLineY);
  WriteJwcLine(ds, c.DimStartX, length * ds.XSign, c.DimLineY, 0);
  const double left = 80 - ds.OriginX;
  const double right = ds.DrawRightLimit - ds.OriginX;
  bool leftOut;
  if (edge == EdgeTest::AtOrBeyond)
    leftOut = (c.DimStartX <= left || ds.XSign <= 0) && (c.DimStartX >= right || ds.XSign >= 0);
  else
    leftOut = (c.DimStartX == left || ds.XSign <= 0) && (c.DimStartX == right || ds.XSign >= 0);
  if (!leftOut) WriteJwcLine(ds, c.DimStartX, 0, c.DimLineY - s.SUNPOU[2], extension);
  c.DimStartX = c.DimStartX + length * ds.XSign;
  ArrowHead(c, c.DimStartX, -1, c.DimLineY);
}

// The standard line over DimDrawLength. Leg dimensions are left out while
// pipe lengths are written in the drawing (except in drawing style 3).
void DrawDimLine(DimCall& c) {
  const Settings& s = S(c);
  if (c.kind < 30 && s.KANTYOUKINYU != 0 && s.SAKUZU != 3) return;
  const bool tierLine =
      c.kind > 29 && !(c.kind >= 30 && c.kind <= 39 && s.KANTYOUKINYU == 1 && s.SAKUZU != 3);
  const double h = tierLine ? s.SUNPOU[5] + s.SUNPOU[2] : s.SUNPOU[4] + s.SUNPOU[2];
  LineOver(c, c.DimDrawLength, h, EdgeTest::AtOrBeyond);
}

// The same line without the leg guard, with the leg tier's extension height
// and the extension left out only exactly at the wrap edge.
void DrawDimLineUnguarded(DimCall& c) {
  const Settings& s = S(c);
  LineOver(c, c.DimDrawLength, s.SUNPOU[4] + s.SUNPOU[2], EdgeTest::Exact);
}

// A line over one drawn pipe: the abbreviated pipe or the short piece.
void DrawPieceDimLine(DimCall& c) {
  const Settings& s = S(c);
  const double p = (s.TYOKUKAN == 1 && s.SAKUZU != 3) ? s.SAYANAMISUNPOU[3] : s.SAYANAMISUNPOU[20];
  LineOver(c, p, s.SUNPOU[4] + s.SUNPOU[2], EdgeTest::Exact);
}

// The line of a straight-pipe segment of several ductile pipes whose joint
// changes at its far end ("31") or near end ("-31") is drawn in two pieces:
// the cut pipe's own piece and the rest.
void ChooseLineRoutine(DimCall& c) {
  const Settings& s = S(c);
  const RouteTable& t = c.app.route;
  const double L1 = t.Length1[c.row];
  const double dia = t.Diameter[c.row];
  const bool pipes = c.HereMaterial == kMatDIP && c.ds.SegmentTextFlag == 1 &&
                     RowItemCode(c.app, c.row) == u"1" && L1 > 1 && c.kind == 20;
  if (pipes && dia > 0) {
    const std::u16string cut = CutPipeCode(c.app, c.row);
    if (cut == u"31" && s.TYOKUKAN == 1 && s.SAKUZU != 3) {
      // The second piece is the abbreviated pipe's 0.8 of a pipe length,
      // from where the first piece ends to the segment's end.
      c.DimDrawLength = c.DimDrawLength - 0.8 * s.SAYANAMISUNPOU[3];
      DrawDimLine(c);
      c.DimDrawLength = 0.8 * s.SAYANAMISUNPOU[3];
      DrawDimLineUnguarded(c);
      c.fired.push_back("split 31 abbreviated");
    } else if (cut == u"31") {
      c.DimDrawLength = c.DimDrawLength - s.SAYANAMISUNPOU[20];
      DrawDimLine(c);
      DrawPieceDimLine(c);
      c.fired.push_back("split 31");
    } else {
      DrawDimLine(c);
    }
    return;
  }
  if (pipes && dia < 0) {
    const std::u16string cut = CutPipeCode(c.app, c.row);
    if (cut == u"-31" && s.TYOKUKAN == 1) {
      if (L1 > 2)
        c.DimDrawLength = c.DimDrawLength - s.SAYANAMISUNPOU[2];
      else
        c.DimDrawLength = c.DimDrawLength / 2;
      DrawDimLineUnguarded(c);
      // Several pipes: the rest is the abbreviation's length; two pipes:
      // the other half, so that both end at the segment's end.
      if (L1 > 2) c.DimDrawLength = s.SAYANAMISUNPOU[2];
      DrawDimLine(c);
      c.fired.push_back("split -31 abbreviated");
    } else if (cut == u"-31") {
      c.DimDrawLength = c.DimDrawLength - s.SAYANAMISUNPOU[20];
      DrawPieceDimLine(c);
      DrawDimLine(c);
      c.fired.push_back("split -31");
    } else {
      DrawDimLine(c);
    }
    return;
  }
  DrawDimLine(c);
}

// Kinds 35 to 37 close a drawn line at a wrap with tiers still open: heads
// pointing at x from 3 mm before it. Kinds 55 and 65 open the next line:
// heads pointing back at x from 3 mm after it, at the unlifted tier levels.
void ExtraArrowHeads(DimCall& c) {
  const Settings& s = S(c);
  const double xs = c.ds.XSign;
  const double k = c.kind;
  if (k == 35 || k == 36 || k == 37) {
    const double x3 = c.DimStartX - 3 * xs;
    const double yt = c.y - c.TierOffset;
    if (k == 35) {
      if (s.KANTYOUKINYU == 0) Step([&] { ArrowHead(c, x3, -1, yt + s.SUNPOU[5]); });
      Step([&] { ArrowHead(c, x3, -1, yt - s.SUNPOU[5]); });
      Step([&] { ArrowHead(c, x3, -1, yt); });
    } else if (k == 36) {
      Step([&] { ArrowHead(c, x3, -1, yt); });
      Step([&] { ArrowHead(c, x3, -1, yt - s.SUNPOU[5]); });
    } else {
      Step([&] { ArrowHead(c, x3, -1, yt - s.SUNPOU[5]); });
    }
  } else if (k == 55 || k == 65) {
    c.TierOffset = 0;
    const double xh = c.x + 3 * xs;
    const double legs = s.SUNPOU[3] + s.SUNPOU[4];
    if (k == 55 || s.KANTYOUKINYU == 1) Step([&] { ArrowHead(c, xh, 1, c.y - legs); });
    Step([&] { ArrowHead(c, xh, 1, c.y - (legs + s.SUNPOU[5])); });
    if (s.KANTYOUKINYU == 0) Step([&] { ArrowHead(c, xh, 1, c.y - (legs + 2 * s.SUNPOU[5])); });
  }
}

// The value texts at every pending tier-A piece, newest first; the list is
// emptied by any dimension that has a value text.
void WriteBreakPieceTexts(DimCall& c) {
  const Settings& s = S(c);
  DimBreakList& list = c.ds.DimBreakListA;
  if (list.Count() <= 0 || c.ValueText.empty()) return;
  while (list.Count() > 0) {
    Step([&] {
      const int32_t i = ToInt32(list.Count());
      const double a =
          s.KANTYOUKINYU == 0 ? s.SUNPOU[3] + s.SUNPOU[4] + s.SUNPOU[5] : s.SUNPOU[3] + s.SUNPOU[4];
      const double xp = list.At(i, 0) - (list.At(i, 1) / 2) * c.ds.XSign;
      const double yl = list.At(i, 2) - a;
      WriteSpanText(c, false, xp, yl + s.SUNPOU[1], c.ValueText);
      WriteSpanText(c, true, xp, yl + s.SUNPOU[1] - s.SUNPOU[1] - s.MOZITATE[1], c.SecondText);
    });
    list.SetCount(list.Count() - 1);
  }
}

}  // namespace

void DrawDimensionLines(DimCall& c) {
  if (c.DimStartX != 0) Step([&] { ChooseLineRoutine(c); });
  ExtraArrowHeads(c);
}

void WriteDimensionTexts(DimCall& c) {
  const Settings& s = S(c);
  const double xm = c.x - (c.DimDrawLength / 2) * c.ds.XSign;
  if (c.DimLineY != 0 && !c.ValueText.empty())
    Step([&] { WriteSpanText(c, false, xm, c.DimLineY + s.SUNPOU[1], c.ValueText); });
  // A span with flags is told where its second value goes though it has none
  // yet (WriteSpanText).
  if (c.DimLineY != 0 && (!c.SecondText.empty() || c.StationSpan))
    Step([&] {
      WriteSpanText(c, true, xm, c.DimLineY - s.SUNPOU[1] - s.MOZITATE[1], c.SecondText);
    });
  WriteBreakPieceTexts(c);
}

}  // namespace sayanami::dimension
