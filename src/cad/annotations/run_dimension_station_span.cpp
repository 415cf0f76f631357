// The station length a span dimension shows is the difference of the
// stations written at the flags at its two ends: the flag the span queued
// and the flag it began at (the mark of the span before it or of the run's
// start; for a span that goes on past a line wrap, the last flagged mark of
// the line before), when both show a station. The lengths of the row or of
// its neighbours give that difference only where the span runs from one
// station row to the next; a flag on a row without a station of its own (a
// valve between two bends), a typed station or a row marked twice make them
// part.
//
// The span's own flag is read as the queue stands when the span is drawn;
// a mark queued after it (the same row marked again) may still move that
// flag's station, so the text written is settled again when the line's
// flags are drawn.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "cad/annotations/flag_labels.h"
#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "cad/writer/jwc_writer.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "compute/ip_geometry_sbend.h"
#include "compute/open_slopes.h"
#include "compute/station_rows.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace dimension {

namespace {

// The station a flag shows; none also where reading its words fails (the
// flag's drawing then meets the failure itself).
std::optional<double> StationOfFlag(const DrawingState& ds, int32_t slot, int32_t* row = nullptr,
                                    const std::vector<bool>* rowStationSlots = nullptr) {
  try {
    return FlagStation(ds, slot, row, rowStationSlots);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// The station of the flag the span began at: the last flagged mark queued
// before its own one (the mark of the span before it, or of the run's
// start), when that flag shows a station; `row` gets the route row whose
// station it was measured from. Where that flag shows none yet, `pending`
// gets its slot: it may show its row's station once the line is complete.
std::optional<double> StartStation(const DimCall& c, int32_t ownSlot, int32_t& row,
                                   int32_t& pending, int32_t& unflagged) {
  const DrawingState& ds = c.ds;
  const StationMarkList& marks = ds.StationMarks;
  const RouteTable& t = ds.app.route;
  const double startX = c.x - ds.XSign * c.runLength;
  for (int32_t k = ownSlot - 1; k >= 1; --k) {
    if (marks.Flag[k] != 1) {
      // A mark left unflagged at or before where the span's line begins (a
      // fitting after an offset pipe) still draws its flag with its row's
      // station: the span is measured from it.
      // One behind that point is passed over where a flagged mark queued
      // before it stands at the point (the bend point of an S-bend whose
      // second leg the pen drew back over): the span begins at that flag.
      const bool behind = ds.XSign * (startX - marks.X[k]) > 1e-6;
      bool flagAtStart = false;
      for (int32_t j = k - 1; behind && j >= 1 && !flagAtStart; --j)
        flagAtStart = marks.Flag[j] == 1 && std::fabs(marks.X[j] - startX) < 1e-6;
      if (ds.XSign * (startX - marks.X[k]) > -1e-6 && !flagAtStart) {
        if (const std::optional<double> station = StationOfFlag(ds, k, &row)) {
          unflagged = k;
          return station;
        }
      }
      continue;
    }
    if (const std::optional<double> station = StationOfFlag(ds, k, &row)) return station;
    const int32_t markRow = marks.Row[k];
    if (markRow < 1) return std::nullopt;
    // A row whose station distance was typed as 0 stands at the station of
    // the flag before it, though the walk gives it none of its own.
    if (t.StationLen1[markRow] == ZeroMarker) continue;
    // A second flag of a row (the kind change at the run's start valve)
    // shows no station; the row's first flag shows the one it stands at.
    for (int32_t j = k - 1; j >= 1 && marks.Row[j] == markRow; --j) {
      if (marks.Flag[j] != 1) continue;
      if (const std::optional<double> same = StationOfFlag(ds, j, &row)) return same;
    }
    // A run that begins where a pipe with a station distance of its own
    // ends (an existing pipe drawn as a run of its own) stands at that
    // pipe's station, which the pipe's flag shows.
    const int32_t pipe = markRow - 1;
    const bool pipeRun = pipe >= 1 && t.StationLen2[pipe] == 0 &&
                         (NormalizedPipeKind(ds.app, pipe, 0) == kKindX ||
                          RowElementCategory(ds.app, pipe) == kCatStraight);
    if (pipeRun && t.StationLen1[pipe] > 0) {
      for (int32_t j = k - 1; j >= 1 && marks.Row[j] == pipe; --j)
        if (marks.Flag[j] == 1) return StationOfFlag(ds, j, &row);
    }
    // Where that pipe's station distance was typed as 0, its end stands, as
    // the pipe does, at the station of the flag before it.
    if (pipeRun && t.StationLen1[pipe] == ZeroMarker) continue;
    pending = k;
    return std::nullopt;
  }
  // None on this line: a span that reaches back to the line's start began
  // on the line before.
  if (std::fabs(c.x - ds.XSign * c.runLength - ds.LineStartX) < 1e-6) {
    row = ds.LineEndRow;
    return ds.LineEndStation;
  }
  return std::nullopt;
}

// The length text of the difference of two stations (metres).
std::u16string DifferenceText(const AppState& app, double from, double to) {
  return LengthText(app, RoundHalfEven(std::fabs(to - from) * 1000));
}

bool StationInParentheses(const Settings& s) { return s.HYOUZI != 1 || s.SAKUZU == 3; }

// How far (mm) the flag of row r stands behind the row's centre: a row
// without a station distance of its own that the walk left at the station
// of the station row before it, while its pipe-centre length from that row
// puts its centre further on (the span that ends there shows 0 with that
// length beside it).
double FlagBehindCentre(const AppState& a, int32_t r) {
  const RouteTable& t = a.route;
  if (r < 2 || HasTypedStation(t, r) || t.StationLen1[r] != 0 || t.CentreLen1[r] <= 0 ||
      (t.StationNo[r] == 0 && t.PlusStation[r] == 0))
    return 0;
  int32_t before = r - 1;
  while (before >= 1 && t.StationLen1[before] == 0 && !NormalizedPipeKind(a, before, 0).empty())
    --before;
  if (before < 1 || t.StationLen1[before] == 0 || t.StationNo[before] != t.StationNo[r] ||
      t.PlusStation[before] != t.PlusStation[r])
    return 0;
  return t.CentreLen1[r];
}

// What the typed stations, and flags left behind their rows' centres, put
// the flag at `endRow` off the one at `startRow` (mm, along the stations'
// direction).
double TypedOffsetBetween(const AppState& a, int32_t startRow, int32_t endRow) {
  return RoundHalfEven((TypedStationOffset(a, endRow) - TypedStationOffset(a, startRow)) * 1000 +
                       FlagBehindCentre(a, startRow) - FlagBehindCentre(a, endRow));
}

// What the typed station lengths between the flags of rows `startRow` and
// `endRow` put off the pipe (mm): a row whose station and 測点間長 were
// both typed stands at its typed station, and the offset the typed
// stations give is measured from the 測点間長, the user's figure, not from
// the pipe-centre length up to the row. The pipe beside the span, and what
// the span carries to the run's label, count that pipe.
double TypedLengthsOffPipe(const AppState& a, int32_t startRow, int32_t endRow) {
  const RouteTable& t = a.route;
  double off = 0;
  for (int32_t r = std::max(startRow + 1, 1); r <= endRow; ++r)
    if (t.StationLenEntered[r] != 0 && HasTypedStation(t, r) && t.StationLen1[r] > 0 &&
        t.CentreLen1[r] > 0)
      off += t.StationLen1[r] - t.CentreLen1[r];
  return RoundHalfEven(off);
}

// What the typed stations put the flag at `endRow` off the one at
// `startRow`, measured against the pipe between them (mm).
double TypedOffsetOffPipe(const AppState& a, int32_t startRow, int32_t endRow) {
  return TypedOffsetBetween(a, startRow, endRow) + TypedLengthsOffPipe(a, startRow, endRow);
}

// What the S-bends wholly between the flags of rows `startRow` and `endRow`
// add along the pipe to their plan legs (mm). One on the end row has its
// flag at its point, within its body: it adds none, nor one without a
// station distance of its own, whose extra the walk's lengths carry. With
// `welded` false, nor a welded one.
double SBendExtraBetween(const AppState& a, int32_t startRow, int32_t endRow, bool welded = true) {
  double extra = 0;
  // A straight pipe without a station distance of its own is counted into
  // the next row's: it neither rises nor carries a rise.
  for (int32_t r = std::max(startRow + 1, 1); r <= endRow; ++r)
    if (a.route.StationLen1[r] <= 0 && RowElementCategory(a, r) != kCatStraight) return 0;
  for (int32_t r = std::max(startRow + 1, 1); r < endRow; ++r)
    if (a.route.StationLen1[r] > 0 && (welded || !IsSBendWeldedCode(a.route.BendPoint[r])))
      extra += SBendLengthDifference(a, r);
  return extra;
}

// What the S-bend right before the span's start row adds along the pipe
// past its point where the span begins at that row's unflagged mark, which
// stands at the S-bend's point flag (the S-bend's second leg drawn back
// over): no span shows that leg, and the difference the leg dimension shows
// goes to the run's label with this span.
double SBendRiseAtSpanStart(const DrawingState& ds, const StationSpanText& span) {
  const AppState& a = ds.app;
  const RouteTable& t = a.route;
  const StationMarkList& marks = ds.StationMarks;
  const int32_t slot = span.unflaggedStartSlot;
  const int32_t sBend = span.startRow - 1;
  if (slot < 1 || slot >= ds.StationMarkCount || marks.Row[slot] != span.startRow || sBend < 1 ||
      t.ItemCode[sBend].find(u"SB") == std::u16string::npos || t.StationLen1[sBend] <= 0 ||
      t.Length2[sBend] <= 0 || IsSlopeSBend(t, sBend) || IsSBendWeldedCode(t.BendPoint[sBend]))
    return 0;
  const std::u16string& bend = t.BendPoint[sBend];
  const bool forward = bend.find(u'F') != std::u16string::npos && t.Diameter[sBend] > 0;
  const bool back = bend.find(u'B') != std::u16string::npos && t.Diameter[sBend] < 0;
  if (!forward && !back) return 0;
  for (int32_t k = slot - 1; k >= 1; --k)
    if (marks.Flag[k] == 1 && marks.Row[k] == sBend && std::fabs(marks.X[k] - marks.X[slot]) < 1e-6)
      return SBendLengthDifference(a, sBend);
  return 0;
}

// What the S-bends under B, DB or UB (or welded at their back) facing their
// way (a positive diameter) after the flag of row `startRow` and up to that of `endRow`, and
// one under F, DF or UF at the start row's flag, add
// along the pipe to their plan legs (mm): the walk counts their legs alone,
// and the rise lies before the S-bend's point.
double RiseBeforeSBendPoints(const AppState& a, int32_t startRow, int32_t endRow) {
  const RouteTable& t = a.route;
  if (startRow < 1 || endRow <= startRow) return 0;
  double rise = 0;
  // An S-bend under F, DF or UF facing its way on the start row, flagged at
  // its point: its rise lies in its second leg, after the flag.
  if (t.ItemCode[startRow].find(u"SB") != std::u16string::npos && t.Diameter[startRow] > 0 &&
      t.StationLen1[startRow] > 0 &&
      code_match::IsOneOf(t.BendPoint[startRow], {u"F", u"DF", u"UF"}))
    rise += SBendLengthDifference(a, startRow);
  for (int32_t r = startRow + 1; r <= endRow; ++r) {
    if (t.ItemCode[r].find(u"SB") == std::u16string::npos || t.Diameter[r] <= 0) continue;
    if (IsSBendBackCode(t.BendPoint[r])) {
      rise += SBendLengthDifference(a, r);
    } else if (t.BendPoint[r].find(u"BW") != std::u16string::npos && t.StationLen2[r] < 0) {
      // Welded at its back: its second station length (below 0) takes part
      // of the rise back at its point, where the span over the point shows
      // that part beside its 0; the rest lies before the point.
      rise += std::max(SBendLengthDifference(a, r) + t.StationLen2[r], 0.0);
    }
  }
  return rise;
}

// What the legs of open slopes wholly between the flags of rows `startRow`
// and `endRow` add along the pipe (mm): a leg under a slope code that no
// bend closes, kept as a second pipe-centre length without a station
// length of its own, lies out of the plan, and the walk's lengths leave it
// out while the pipe-centre total holds it.
double OpenSlopeLegsBetween(const AppState& a, int32_t startRow, int32_t endRow) {
  const RouteTable& t = a.route;
  double extra = 0;
  for (int32_t r = std::max(startRow + 1, 1); r < endRow; ++r) {
    if (t.BendPoint[r].find_first_of(u"UD") == std::u16string::npos ||
        t.ItemCode[r].find(u"SB") != std::u16string::npos || t.StationLen2[r] != 0 ||
        t.CentreLen2[r] <= 0 || ClosedSlopeAround(a, r).opening != 0)
      continue;
    extra += t.CentreLen2[r];
  }
  return extra;
}

// What the station distances typed on rows `startRow` to `endRow` exceed
// those rows' pipe-centre lengths by (mm). The start row is taken in: the
// first row of a stretch stands at its station and its distance runs on
// past it.
double TypedDistanceExcess(const AppState& a, int32_t startRow, int32_t endRow) {
  const RouteTable& t = a.route;
  if (startRow < 1 || endRow < startRow) return 0;
  double excess = 0;
  for (int32_t r = startRow; r <= endRow; ++r) {
    if (t.StationLenEntered[r] != 1 || t.StationLen1[r] <= 0) continue;
    if (r == startRow && !NormalizedPipeKind(a, r, -1).empty()) continue;
    excess += std::max(t.StationLen1[r] - std::max(t.CentreLen1[r], 0.0), 0.0);
  }
  return excess;
}

// A span given the typed offset to its end row whose end flag now reads
// another row's station takes that row's offset; what it carried changes
// with it while no run length has taken it yet.
void ReadTypedOffsetAgain(DrawingState& ds, StationSpanText& span, int32_t endRow) {
  if (!span.typedOffset || endRow == span.endRow || span.startRow < 1 || endRow < span.startRow)
    return;
  const double offset = TypedOffsetOffPipe(ds.app, span.startRow, endRow);
  const double extra = SBendExtraBetween(ds.app, span.startRow, endRow);
  const double legs = OpenSlopeLegsBetween(ds.app, span.startRow, endRow);
  if (span.carried && span.carryTakenBefore == ds.CarryTaken)
    DimCarry(ds.app) = Fix(DimCarry(ds.app) + offset - extra - legs - span.excess);
  span.excess = offset - extra - legs;
  span.alongExtra = extra;
  span.endRow = endRow;
}

// The station of the flag of queue slot `slot` where that flag stands on a
// row the walk gives no station of its own (a valve after a valve), so that
// it shows none and never will, while typed stations put the span's end
// flag, on route row `endRow` at station `end`, off the lengths: the end's
// station less the station length the rules gave the span and what the
// typed stations moved the end off the start's row. None where they moved
// nothing: the span then shows the rules' value as it is.
std::optional<double> StartByLengths(const DimCall& c, int32_t slot, int32_t endRow, double end) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  const int32_t from = c.ds.StationMarks.Row[slot];
  if (from < 1 || endRow < from || t.StationNo[from] != 0 || t.PlusStation[from] != 0 ||
      HasTypedStation(t, from))
    return std::nullopt;
  const std::u16string& text = StationInParentheses(a.settings) ? c.SecondText : c.ValueText;
  if (text.empty()) return std::nullopt;
  const double offset = TypedOffsetBetween(a, from, endRow);
  if (offset == 0) return std::nullopt;
  FixedPoint v = ParseCellNumber(text);
  if (a.settings.SUNNPOUHYOUZI != 0) v = 1000 * v;
  const double sign = t.Subtract[endRow] == 1 ? -1 : 1;
  return end - sign * (FixedPointToDouble(v) + offset) / 1000;
}

// How far (mm) the walk moves past the point of the welded S-bend on row
// `r` by its middle part (its second station length), which a span of its
// own shows: the span after it begins where that part ends, not at the
// S-bend's flag.
double MiddlePartPastFlag(const AppState& a, int32_t r) {
  const RouteTable& t = a.route;
  return r >= 1 && t.StationLen2[r] > 0 && SBendWeldedAlongItsWay(a, r) ? t.StationLen2[r] : 0;
}

// Where the span begins at the flag of queue slot `slot` on a row the walk
// gives no station of its own (a gate valve whose 曲点 code closes no
// pair), so that the flag shows none and never will, while a span of its
// own from a flag with a station ends there: the end of that span, its
// start's station and its length further on. The span after it shows what
// lies past it, so that the two add up to the flags' difference. (Only
// right after a bend or a tee, whose span ends at the valve's start; not
// after an S-bend, whose span from its flag is not measured along the
// stations.)
std::optional<double> EndOfSpanBefore(const DimCall& c, int32_t slot) {
  const AppState& a = c.app;
  const RouteTable& t = a.route;
  if (slot < 1 || slot >= c.ds.StationMarkCount) return std::nullopt;
  const int32_t row = c.ds.StationMarks.Row[slot];
  if (row < 1 || t.StationNo[row] != 0 || t.PlusStation[row] != 0 || HasTypedStation(t, row) ||
      t.StationLen1[row] != 0 || StationOfFlag(c.ds, slot, nullptr) ||
      (t.Category[row - 1] != 2 && t.Category[row - 1] != 3) ||
      t.ItemCode[row - 1].find(u"SB") != std::u16string::npos)
    return std::nullopt;
  for (const StationSpanText& span : c.ds.StationSpans) {
    if (span.slot != slot || span.row != row || span.pendingStartSlot != 0 ||
        span.unflaggedStartSlot != 0 || span.startRow < 1 || span.startRow >= row ||
        span.shown.empty())
      continue;
    std::u16string text = span.shown;
    if (span.inParentheses) {
      if (text.size() < 2 || text.front() != u'(' || text.back() != u')') continue;
      text = text.substr(1, text.size() - 2);
    }
    FixedPoint v = ParseCellNumber(text);
    if (a.settings.SUNNPOUHYOUZI != 0) v = 1000 * v;
    const double sign = t.Subtract[row] == 1 ? -1 : 1;
    return RoundHalfEven(span.start + sign * FixedPointToDouble(v) / 1000, 3);
  }
  return std::nullopt;
}

}  // namespace

void TakeFlagStations(DimCall& c, int32_t ownSlot) {
  const Settings& s = c.app.settings;
  c.StationSpan.reset();
  c.FlagDifference.reset();
  c.FlagEnd.reset();
  const bool parentheses = StationInParentheses(s);
  if (s.SUNNPOUTI == 2 || (!parentheses && !c.StationBranch)) return;
  if (ownSlot < 1 || ownSlot >= c.ds.StationMarkCount) return;
  int32_t startRow = 0;
  int32_t pending = 0;
  int32_t unflagged = 0;
  std::optional<double> start = StartStation(c, ownSlot, startRow, pending, unflagged);
  if (!start && pending == 0) return;
  if (start && startRow != c.ds.StationMarks.Row[ownSlot]) {
    const double sign = c.app.route.Subtract[startRow] == 1 ? -1 : 1;
    start = *start + sign * MiddlePartPastFlag(c.app, startRow) / 1000;
  }
  if (!start) {
    int32_t endRow = 0;
    if (const std::optional<double> end = StationOfFlag(c.ds, ownSlot, &endRow)) {
      start = StartByLengths(c, pending, endRow, *end);
      if (start) startRow = c.ds.StationMarks.Row[pending];
    }
  }
  if (!start) {
    start = EndOfSpanBefore(c, pending);
    if (start) startRow = c.ds.StationMarks.Row[pending];
  }
  c.StationSpan.emplace();
  c.StationSpan->pendingStartSlot = start ? 0 : pending;
  c.StationSpan->unflaggedStartSlot = start ? unflagged : 0;
  c.StationSpan->slot = ownSlot;
  c.StationSpan->row = c.ds.StationMarks.Row[ownSlot];
  c.StationSpan->x = c.ds.StationMarks.X[ownSlot];
  c.StationSpan->start = start.value_or(0);
  c.StationSpan->startRow = startRow;
  c.StationSpan->fromLineStart = std::fabs(c.x - c.ds.XSign * c.runLength - c.ds.LineStartX) < 1e-6;
  c.StationSpan->inParentheses = parentheses;
  c.FlagEnd = StationOfFlag(c.ds, ownSlot, &c.StationSpan->endRow);
  if (c.FlagEnd && start) c.FlagDifference = DifferenceText(c.app, *start, *c.FlagEnd);
}

void MainValueFromFlags(DimCall& c) {
  if (!c.StationSpan || c.StationSpan->inParentheses || !c.FlagDifference || c.ValueText.empty() ||
      *c.FlagDifference == c.ValueText)
    return;
  c.fired.push_back("flag stations");
  c.RulesValueText = c.ValueText;
  c.ValueText = *c.FlagDifference;
  c.StationSpan->valueFromFlags = true;
}

void SecondValueFromFlags(DimCall& c, bool shown) {
  const std::optional<std::pair<int32_t, double>> ahead =
      std::exchange(c.ds.CentreShownAhead, std::nullopt);
  if (!c.StationSpan) return;
  const AppState& a = c.app;
  StationSpanText& span = *c.StationSpan;
  const bool parentheses = span.inParentheses;
  // The rules' texts: the station length and the pipe-centre length.
  auto mm = [&](std::u16string_view text) {
    FixedPoint v = ParseCellNumber(text);
    if (a.settings.SUNNPOUHYOUZI != 0) v = 1000 * v;
    return FixedPointToDouble(v);
  };
  // A socket or collar without a station distance of its own whose span the
  // rules leave without a station length, its pipe-centre length beside
  // the blank, while its flags stand apart: the span shows their
  // difference, and the next span's pipe-centre length leaves out what
  // this one shows.
  if (c.ValueText.empty()) {
    if (!parentheses && c.FlagEnd && c.FlagDifference && !c.SecondText.empty() &&
        (c.HereCategory == kCatSocket || c.HereCategory == kCatCollar) &&
        a.route.StationLen1[c.row] == 0) {
      c.fired.push_back("value from flags beside centre");
      c.ValueText = *c.FlagDifference;
      span.valueFromFlags = true;
      c.ds.CentreShownAhead = std::make_pair(span.row, mm(c.SecondText));
    }
    return;
  }
  if (ahead && !parentheses && span.startRow == ahead->first && !c.SecondText.empty() &&
      mm(c.SecondText) >= ahead->second) {
    c.fired.push_back("second less centre shown ahead");
    c.SecondText = u"(" + LengthText(a, mm(c.SecondText) - ahead->second) + u")";
  }
  // A flag at an end that shows no station yet (it may show its row's
  // station once the line is complete): the rules' two lengths were taken
  // between the same points, so the pipe-centre length keeps its
  // difference from the station length when that is settled.
  if (!c.FlagEnd || !c.FlagDifference) {
    if (c.SecondText.empty()) return;
    span.centreFollows = true;
    span.excess =
        parentheses ? mm(c.SecondText) - mm(c.ValueText) : mm(c.ValueText) - mm(c.SecondText);
    return;
  }
  // The station length the flags give.
  const double sign = a.route.Subtract[span.row] == 1 ? -1 : 1;
  const double along = RoundHalfEven(sign * (*c.FlagEnd - span.start) * 1000);
  const double length = std::fabs(along);
  double offset = 0;
  if (span.startRow >= 1 && span.startRow <= span.endRow)
    offset = TypedOffsetOffPipe(a, span.startRow, span.endRow);
  const std::u16string station = parentheses ? u"(" + *c.FlagDifference + u")" : *c.FlagDifference;
  // A pipe-centre length beside the flags' difference: in parentheses the
  // centre length is the value and the flags' difference stands beside it.
  auto showCentre = [&](const std::u16string& centre) {
    if (parentheses) {
      c.ValueText = centre;
      c.SecondText = station;
    } else {
      c.SecondText = u"(" + centre + u")";
    }
  };
  // The rules' pipe-centre length stands beside the flags' difference.
  if (!c.SecondText.empty()) {
    // A span from the start of the stretch's first row, a fitting whose
    // first leg the walk counts from the stretch's start to its point: the
    // rules' lengths run from that point, and the flags' difference exceeds
    // them by the leg. The pipe-centre length beside it takes the leg in,
    // where it falls short of the flags' difference (not where it already
    // runs from the stretch's start). A station distance typed on the end
    // row makes the rules' station length the user's figure: the leg is
    // then what the pipe-centre length falls short by.
    const RouteTable& t = a.route;
    const int32_t first = span.startRow;
    // An S-bend at the span's end whose station distance stops at its
    // start stands its first leg further on, at its bend point: the flags'
    // difference holds that leg as well.
    const double sBendLeg =
        t.ItemCode[span.endRow].find(u"SB") != std::u16string::npos ? t.Length1[span.endRow] : 0;
    auto legShort = [&] {
      const double beyondRules = length - mm(*c.RulesValueText);
      return beyondRules == t.StationLen1[first] ||
             (sBendLeg > 0 && beyondRules - sBendLeg == t.StationLen1[first]) ||
             (t.StationLenEntered[span.endRow] != 0 &&
              std::fabs(length - mm(c.SecondText) - t.CentreLen1[first]) < 0.5);
    };
    // The rules' station length and pipe-centre length: in parentheses the
    // centre length is the value, with the station length beside it.
    std::optional<double> rulesStation;
    if (!parentheses && c.RulesValueText) rulesStation = mm(*c.RulesValueText);
    const std::u16string& second = c.SecondText;
    if (parentheses && second.size() > 2 && second.front() == u'(' && second.back() == u')')
      rulesStation = mm(std::u16string_view(second).substr(1, second.size() - 2));
    const double rulesCentre = mm(parentheses ? c.ValueText : c.SecondText);
    auto showRulesCentre = [&](double centre) {
      if (parentheses)
        c.ValueText = LengthText(a, centre);
      else
        c.SecondText = u"(" + LengthText(a, centre) + u")";
    };
    if (!parentheses && c.RulesValueText && offset == 0 && !span.inSlope && first >= 1 &&
        first < span.endRow && NormalizedPipeKind(a, first, -1).empty() &&
        t.StationLen1[first] > 0 && t.CentreLen1[first] > 0 && legShort() &&
        mm(c.SecondText) + 0.5 < length) {
      c.fired.push_back("second first leg");
      c.SecondText = u"(" + LengthText(a, mm(c.SecondText) + t.CentreLen1[first]) + u")";
      // With the leg the pipe-centre length is the flags' difference: no
      // second value of the same length.
      if (std::fabs(mm(c.SecondText) - length) < 0.5) c.SecondText.clear();
    } else if (rulesStation && offset == 0 && !span.inSlope && first >= 1 && first < span.endRow &&
               length > *rulesStation) {
      // Rows between the flags that the walk gave a station distance but
      // no station (an S-bend after a typed station) stand at no flag: the
      // rules' lengths run from the last of them, the flags' difference
      // from the flag before. Their pipe-centre lengths stand beside it too,
      // unless the rules' pipe-centre length already reaches the flags'
      // difference (it runs from the flag before as well).
      double plan = 0, centre = 0;
      for (int32_t m = first + 1; m < span.endRow; ++m) {
        if (t.StationLen1[m] <= 0 || HasTypedStation(t, m) || t.PlusStation[m] != 0 ||
            t.StationNo[m] != 0)
          continue;
        plan += t.StationLen1[m];
        centre += t.CentreLen1[m];
      }
      if (plan > 0 && RoundHalfEven(plan) == length - *rulesStation && rulesCentre + 0.5 < length) {
        c.fired.push_back("second rows without station");
        showRulesCentre(rulesCentre + centre);
      }
    } else if (rulesStation && offset != 0 && !span.inSlope && first >= 1 && first < span.endRow) {
      // A station typed on an S-bend between the flags that puts no flag of
      // its own (drawn on after a leg item): the rules' lengths run
      // from that row, the flags' difference from the flag before, with
      // the typed shift. The pipe-centre lengths of the rows passed stand
      // beside it too, and the first row's leg up to its point where its
      // flag stands at the stretch's start.
      double plan = 0, centre = 0;
      bool sBendsAlone = true;
      for (int32_t m = first + 1; m < span.endRow; ++m) {
        if (t.StationLen1[m] <= 0) continue;
        sBendsAlone &= t.ItemCode[m].find(u"SB") != std::u16string::npos;
        plan += t.StationLen1[m];
        centre += t.CentreLen1[m];
      }
      const double rest = length - *rulesStation - offset;
      const bool firstLeg = NormalizedPipeKind(a, first, -1).empty() && t.StationLen1[first] > 0 &&
                            t.CentreLen1[first] > 0 &&
                            RoundHalfEven(plan + t.StationLen1[first]) == rest;
      // (Not where the span's end row carries the typed station itself: its
      // own flag shows it, and the rules' lengths hold the rows passed.)
      if (plan > 0 && sBendsAlone && !HasTypedStation(t, span.endRow) &&
          (firstLeg || RoundHalfEven(plan) == rest)) {
        c.fired.push_back("second rows passed with a typed station");
        if (firstLeg) centre += t.CentreLen1[first];
        showRulesCentre(rulesCentre + centre);
      }
    }
    if (parentheses && station != c.SecondText) {
      c.fired.push_back("second flag stations");
      c.SecondText = station;
    }
    span.centreFollows = true;
    span.excess = length - mm(parentheses ? c.ValueText : c.SecondText);
    return;
  }
  // A station distance typed longer than the row's pipe-centre length puts
  // the flags that far further apart than the rules' station length: the
  // pipe-centre length stands beside the flags' difference, and the typed
  // part goes to the run's label.
  if (!parentheses && c.RulesValueText && offset == 0 && !span.inSlope && along > 0) {
    const double typed = TypedDistanceExcess(a, span.startRow, span.endRow);
    if (typed > 0 && length - mm(*c.RulesValueText) == typed) {
      c.fired.push_back("second typed distance");
      c.SecondText = u"(" + LengthText(a, length - typed) + u")";
      span.centreFollows = true;
      span.excess = typed;
      return;
    }
  }
  // Where they give none, the length the lengths give does when typed
  // stations put the flags off them (a typed station that puts a flag
  // behind the one before it adds none; one that puts it at that flag's
  // station shows 0 beside the pipe between them).
  // With the plan length chosen a pipe-centre length that differs from the
  // station length is blanked, but the one beside a span whose flags typed
  // stations put off its lengths stays: its difference goes to the run's
  // label, so that a stretch's labels add up to its plan length. That holds
  // too where the end flag reads such a row only once the next run's first
  // mark stands after it.
  const Settings& s = a.settings;
  const bool planChosen = s.SUNNPOUTI == 1 && (s.HYOUZI == 1 || s.HYOUZI == 2 || s.SAKUZU == 3);
  span.secondMayShow = shown || planChosen;
  // Where the typed stations make the whole distance (no pipe length between
  // the flags, an existing pipe of no length) the pipe-centre length beside
  // it is 0, and the whole distance goes to the run's label. Legs of open
  // slopes between the flags put them off the pipe-centre length too, typed
  // stations or none, and so do S-bends between them that stand at no flag
  // of their own, whose rise no other span shows.
  const double legs = OpenSlopeLegsBetween(a, span.startRow, span.endRow);
  // An S-bend under B, DB or UB facing its way keeps its rise out of the
  // plan: the rise lies in its first leg, up to its point, and the
  // pipe-centre length between the flags exceeds their difference by it.
  // It stands beside the span, so that the run's label carries it.
  // (Also where the rules' pipe-centre length beside it is the same
  // length: theirs left the rise out as well.)
  const bool noDifference =
      c.SecondText.empty() || mm(parentheses ? c.ValueText : c.SecondText) == length;
  const double rise = offset == 0 && legs == 0 && shown && noDifference && along > 0
                          ? RiseBeforeSBendPoints(a, span.startRow, span.endRow)
                          : 0;
  if (rise > 0) {
    c.fired.push_back("second S-bend rise");
    const std::u16string centre = LengthText(a, length + rise);
    showCentre(centre);
    span.centreFollows = true;
    span.excess = -rise;
    span.alongExtra = rise;
    return;
  }
  // (Without a typed shift a welded S-bend's middle part has a span of its
  // own, which shows that part.)
  // (So does the rise of an S-bend whose second leg lies between two flags
  // at the span's start.)
  const double extra = SBendExtraBetween(a, span.startRow, span.endRow, offset != 0 || legs != 0) +
                       SBendRiseAtSpanStart(c.ds, span);
  if ((offset == 0 && legs == 0 && extra == 0) || !(shown || planChosen) || along < 0 ||
      length - offset < 0)
    return;
  c.fired.push_back("second typed station");
  // A span from the flag of a fitting of kind Z without a first leg whose
  // running total starts afresh at it (an adapter after a fitting of
  // another joint): the walk counts the part of its length up to its station from
  // the fitting before it, while its run's total, and so the run's label,
  // holds its whole length. The pipe-centre length beside the span is that
  // whole length, so that the label shows the flags' difference. (Only
  // where the next row's pipe-centre length falls short of the fitting's
  // length and its own first leg by that part: after a gate valve that
  // counts its whole length from its station the part up to there is the
  // fitting before it, in the run before.)
  const RouteTable& t = a.route;
  const int32_t first = span.startRow;
  const bool countedShort = first >= 2 && first < span.endRow &&
                            t.CentreLen1[first + 1] + t.CentreLen1[first] <=
                                t.Length2[first] + t.Length1[first + 1] + 0.5;
  const double before = first >= 2 && first < span.endRow && t.PipeKind[first] == kKindZ &&
                                t.Length1[first] == 0 && t.StationLen1[first] > 0 &&
                                t.CentreLen1[first] > 0 &&
                                t.TotalCentre[first] > t.CentreLen1[first] && countedShort &&
                                RunTotalStartsAfresh(a, first)
                            ? t.CentreLen1[first]
                            : 0;
  // The plan length the lengths give, with what the S-bends and the slope
  // legs on the way add along the pipe.
  const std::u16string centre = LengthText(a, length - offset + before + extra + legs);
  showCentre(centre);
  span.centreFollows = true;
  span.excess = offset - before - extra - legs;
  span.alongExtra = extra;
  span.typedOffset = true;
}

void EndTypedOffsetsAtRunEnd(DrawingState& ds, int32_t lastRow, int32_t nextRow) {
  if (nextRow <= lastRow || NormalizedPipeKind(ds.app, nextRow, 0).empty()) return;
  // A next run whose first row has no first leg (its station where it
  // begins: the stretch's last row drawn alone, a short pipe after a tee)
  // queues no mark of its own at that row: the span's flag keeps the row it
  // reads.
  // A valve queues a flagged mark at its start all the same (the run of its
  // own joint begins there), so the span's flag then reads the valve's row.
  if (ds.app.route.Length1[nextRow] == 0 && RowElementCategory(ds.app, nextRow) != kCatValve)
    return;
  // Nor a run that begins with a straight pipe: the pipe queues no mark at
  // its start (its mark stands at its far end), so the flag keeps its row.
  // A cut or short pipe is drawn as one piece and queues none there either,
  // whatever its first length holds.
  const std::u16string nextCategory = RowElementCategory(ds.app, nextRow);
  if (nextCategory == kCatStraight || nextCategory == kCatFirstCut ||
      nextCategory == kCatSecondCut || nextCategory == kCatShortPipe ||
      nextCategory == kCatShortPipe2)
    return;
  // A line that closes here draws its flags before the next run's first
  // mark, which it queues on the next line: the span's end flag reads the
  // station it reads now.
  if (ds.LineClosing) return;
  StationMarkList& marks = ds.StationMarks;
  const int16_t next = ds.StationMarkCount;
  if (!kStationMarkSlots.contains(next)) return;
  for (StationSpanText& span : ds.StationSpans) {
    // The span's end mark, the last queued, stands on the row the next run
    // starts at. That run's first mark will stand on the same row, flagged,
    // and the flag then reads the station it reads with such a mark after
    // it: the station of the last row of this run where the flag goes back
    // to it (a reducer with a station of its own before a tee). A span from
    // the run's last row itself (a run of one pipe whose station the walk
    // puts at its far end) is read so too: both its flags may then read that
    // station, and what it carried is not the run's.
    // A span that shows the station length alone, whose end mark stands on
    // the row the next run starts at while its flag reads the row before
    // (the far end of a fitting there): with the next run's mark after it
    // the flag reads that row's own start, which a station typed on it may
    // put off the lengths.
    const bool mayTakeOffset = !span.typedOffset && !span.centreFollows && span.secondMayShow &&
                               span.row == nextRow && span.endRow != nextRow &&
                               span.startRow >= 1 && !span.secondPlaces.empty();
    // A span that shows the pipe-centre length the rules gave beside the
    // flags' difference where that difference replaced the rules' station
    // length, its end flag reading the row's point (a fitting of another
    // joint after an S-bend): with the next run's mark after it the flag
    // reads the row's start, where the rules' lengths end. Its station
    // length shrinks to that start while the pipe-centre length stays, and
    // what it carries to this run's label changes with it.
    // (Inside a slope the pipe between the flags is measured again when the
    // span settles.)
    const bool endMovesBack = !span.typedOffset && !span.inSlope && span.centreFollows &&
                              span.valueFromFlags && span.carried &&
                              span.carryTakenBefore == ds.CarryTaken && span.row == nextRow;
    if ((!span.typedOffset && !mayTakeOffset && !endMovesBack) || span.slot != next - 1 ||
        (span.typedOffset && span.endRow != nextRow) || span.startRow > lastRow ||
        marks.Row[span.slot] != span.row || marks.X[span.slot] != span.x)
      continue;
    const int16_t row = marks.Row[next];
    const double x = marks.X[next];
    const int16_t flag = marks.Flag[next];
    const int16_t label = marks.Label[next];
    marks.Row[next] = span.row;
    marks.X[next] = span.x + ds.XSign;
    marks.Flag[next] = 1;
    marks.Label[next] = marks.Label[span.slot];
    ++ds.StationMarkCount;
    int32_t endRow = 0;
    const std::optional<double> end = StationOfFlag(ds, span.slot, &endRow);
    --ds.StationMarkCount;
    marks.Row[next] = row;
    marks.X[next] = x;
    marks.Flag[next] = flag;
    marks.Label[next] = label;
    if (!end) continue;
    if (span.typedOffset) {
      ReadTypedOffsetAgain(ds, span, endRow);
      continue;
    }
    if (endMovesBack) {
      const std::optional<double> now = StationOfFlag(ds, span.slot);
      if (!now) continue;
      const double moved = RoundHalfEven(std::fabs(*end - span.start) * 1000) -
                           RoundHalfEven(std::fabs(*now - span.start) * 1000);
      if (moved == 0) continue;
      span.excess += moved;
      span.endRow = endRow;
      DimCarry(ds.app) = Fix(DimCarry(ds.app) + moved);
      continue;
    }
    if (endRow != nextRow) continue;
    const double sign = ds.app.route.Subtract[span.row] == 1 ? -1 : 1;
    const double along = RoundHalfEven(sign * (*end - span.start) * 1000);
    const double offset = TypedOffsetOffPipe(ds.app, span.startRow, endRow);
    if (offset == 0 || along <= 0 || along - offset <= 0) continue;
    // As a span that read the row's own start at once: the length the
    // lengths give stands beside it, and the difference goes to the run.
    span.typedOffset = true;
    span.centreFollows = true;
    span.carried = true;
    span.carryTakenBefore = ds.CarryTaken;
    span.excess = offset;
    span.endRow = endRow;
    span.shown.clear();
    span.written.insert(span.written.end(), span.secondPlaces.begin(), span.secondPlaces.end());
    // In the order of the file, an empty place before a text at the same
    // place: they are settled from the last back.
    std::sort(span.written.begin(), span.written.end(),
              [](const StationSpanText::Written& l, const StationSpanText::Written& r) {
                return l.begin != r.begin ? l.begin < r.begin : l.end < r.end;
              });
    DimCarry(ds.app) = Fix(DimCarry(ds.app) + offset);
  }
}

void MeasureSlopeSpansAgain(DrawingState& ds) {
  const AppState& app = ds.app;
  const StationMarkList& marks = ds.StationMarks;
  for (StationSpanText& span : ds.StationSpans) {
    if (!span.inSlope || !span.centreFollows || !span.carried ||
        span.carryTakenBefore != ds.CarryTaken || span.pendingStartSlot > 0)
      continue;
    // Only a mark of the same row queued after the span's own moves its
    // flag: once one of a later row follows, the flag reads what it will.
    bool laterRow = false;
    for (int32_t k = span.slot + 1; k < ds.StationMarkCount && !laterRow; ++k)
      laterRow = marks.Row[k] != span.row;
    if (!laterRow || marks.Row[span.slot] != span.row || marks.X[span.slot] != span.x) continue;
    int32_t endRow = 0;
    const std::optional<double> end = StationOfFlag(ds, span.slot, &endRow);
    if (!end || (endRow == span.endRow && !SlopeFlagAtRowStart(app, endRow, end))) continue;
    const std::optional<double> pipe = SlopeSpanCentre(app, span.startRow, endRow, span.start, end);
    if (!pipe) continue;
    const double excess = RoundHalfEven(std::fabs(*end - span.start) * 1000) - *pipe;
    DimCarry(ds.app) = Fix(DimCarry(ds.app) + excess - span.excess);
    span.excess = excess;
    span.endRow = endRow;
  }
}

void WriteSpanText(DimCall& c, bool second, double x, double y, const std::u16string& text) {
  JwcOutput& file = c.ds.JwcFile;
  const size_t begin = file.Bytes().size();
  WriteJwcText(c.ds, kJwcTextRunLabel, x, y, text);
  if (c.StationSpan && second && text.empty() && c.StationSpan->secondMayShow &&
      !c.StationSpan->written.empty())
    c.StationSpan->secondPlaces.push_back({begin, begin, x, y, true});
  if (!c.StationSpan || file.Bytes().size() <= begin) return;
  // Where the station length is the value in parentheses, a main value that
  // shows it alone becomes the pipe-centre length beside it once typed
  // stations put the span's end off its start: its place is kept too.
  const bool centreMayFollow = c.StationSpan->inParentheses && c.StationSpan->secondMayShow;
  if (c.StationSpan->inParentheses == second || c.StationSpan->centreFollows || centreMayFollow)
    c.StationSpan->written.push_back({begin, file.Bytes().size(), x, y, second});
}

void KeepStationSpan(DimCall& c) {
  if (!c.StationSpan || c.StationSpan->written.empty()) return;
  StationSpanText& span = *c.StationSpan;
  span.shown = span.inParentheses ? c.SecondText : c.ValueText;
  span.carried = !c.SecondText.empty() && !c.ValueText.empty();
  span.carryTakenBefore = c.ds.CarryTaken;
  c.ds.StationSpans.push_back(std::move(span));
  c.StationSpan.reset();
}

}  // namespace dimension

void SettleStationSpans(DrawingState& ds, const std::vector<bool>& rowStationSlots) {
  const AppState& app = ds.app;
  // From the last written back, so that the places of the earlier ones
  // stay where they were.
  for (auto span = ds.StationSpans.rbegin(); span != ds.StationSpans.rend(); ++span) {
    // A mark withdrawn and the slot filled again is no longer the span's.
    if (span->slot >= ds.StationMarkCount || ds.StationMarks.Row[span->slot] != span->row ||
        ds.StationMarks.X[span->slot] != span->x)
      continue;
    if (span->pendingStartSlot > 0) {
      int32_t startRow = 0;
      const std::optional<double> start =
          dimension::StationOfFlag(ds, span->pendingStartSlot, &startRow, &rowStationSlots);
      if (!start) continue;
      span->start = *start;
      span->startRow = startRow;
    }
    // An unflagged mark whose row's station a later flag took shows none
    // now: the span is measured from the flagged mark before it, or, with
    // none on the line, from the last flag of the line before where it
    // reaches back to the line's start.
    if (span->unflaggedStartSlot > 0 &&
        !dimension::StationOfFlag(ds, span->unflaggedStartSlot, nullptr, &rowStationSlots)) {
      bool flaggedBefore = false;
      for (int32_t k = span->unflaggedStartSlot - 1; k >= 1 && !flaggedBefore; --k) {
        if (ds.StationMarks.Flag[k] != 1) continue;
        flaggedBefore = true;
        int32_t startRow = 0;
        if (const std::optional<double> start =
                dimension::StationOfFlag(ds, k, &startRow, &rowStationSlots)) {
          span->start = *start;
          span->startRow = startRow;
        }
      }
      if (!flaggedBefore && span->fromLineStart && ds.LineEndStation) {
        span->start = *ds.LineEndStation;
        span->startRow = ds.LineEndRow;
      }
    }
    int32_t endRow = 0;
    std::optional<double> end = dimension::StationOfFlag(ds, span->slot, &endRow, &rowStationSlots);
    // A flag that shows no station where a flag queued after it stands at
    // the same point and shows one (a fitting shorter than a millimetre
    // before a cut pipe drawn at its place): the span ends at that flag.
    for (int32_t k = span->slot + 1; !end && k < ds.StationMarkCount; ++k) {
      if (std::fabs(ds.StationMarks.X[k] - span->x) > 1e-6) break;
      if (ds.StationMarks.Flag[k] == 1)
        end = dimension::StationOfFlag(ds, k, &endRow, &rowStationSlots);
    }
    if (!end) continue;
    dimension::ReadTypedOffsetAgain(ds, *span, endRow);
    // Inside a slope the pipe between the flags is measured again to the
    // row the end flag now reads, or to the row's start where the flag now
    // stands there rather than at its point; what was carried changes with
    // it.
    if (span->inSlope && span->centreFollows &&
        (endRow != span->endRow || dimension::SlopeFlagAtRowStart(app, endRow, end))) {
      if (const std::optional<double> pipe =
              dimension::SlopeSpanCentre(app, span->startRow, endRow, span->start, end)) {
        const double excess = RoundHalfEven(std::fabs(*end - span->start) * 1000) - *pipe;
        if (span->carried && span->carryTakenBefore == ds.CarryTaken)
          DimCarry(ds.app) = Fix(DimCarry(ds.app) + excess - span->excess);
        span->excess = excess;
        span->endRow = endRow;
        span->shown.clear();
      }
    }
    const std::u16string plain = dimension::DifferenceText(app, span->start, *end);
    std::u16string text = span->inParentheses ? u"(" + plain + u")" : plain;
    // A span whose end now reads a station the typed ones do not put off
    // its lengths shows the station length alone, as such a span does;
    // not one over an S-bend whose rise it carries.
    const bool alone = span->typedOffset && span->excess == 0 && span->alongExtra == 0;
    if (text == span->shown && !alone) continue;
    // The pipe-centre length beside it moves with it, so that the two still
    // differ by what they differed by.
    std::optional<std::u16string> centre;
    if (span->centreFollows) {
      const double station = RoundHalfEven(std::fabs(*end - span->start) * 1000);
      centre = dimension::LengthText(app, station - span->excess);
      if (!span->inParentheses) centre = u"(" + *centre + u")";
    }
    for (auto w = span->written.rbegin(); w != span->written.rend(); ++w) {
      const bool station = w->second == span->inParentheses;
      if (!station && !centre) continue;
      JwcOutput piece;
      if (!alone || !w->second) {
        std::swap(ds.JwcFile, piece);
        WriteJwcText(ds, kJwcTextRunLabel, w->x, w->y, alone ? plain : station ? text : *centre);
        std::swap(ds.JwcFile, piece);
      }
      ds.JwcFile.Splice(w->begin, w->end, piece.Bytes());
    }
    // Otherwise the station length shown changed by so much, and with it the
    // difference carried to the run length (station less pipe-centre
    // length), unless a run length took it since.
    if (span->carried && !centre && span->carryTakenBefore == ds.CarryTaken)
      dimension::CarryTextDifference(ds.app, span->shown, text, false);
  }
  ds.StationSpans.clear();
}

}  // namespace sayanami
