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

#include "cad/annotations/flag_labels.h"
#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "cad/writer/jwc_writer.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "compute/station_rows.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace dimension {

namespace {

// The station a flag shows; none also where reading its words fails (the
// flag's drawing then meets the failure itself).
std::optional<double> StationOfFlag(const DrawingState& ds, int32_t slot) {
  try {
    return FlagStation(ds, slot);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// The station of the flag the span began at: the last flagged mark queued
// before its own one (the mark of the span before it, or of the run's
// start), when that flag shows a station; `row` gets the mark's route row.
std::optional<double> StartStation(const DimCall& c, int32_t ownSlot, int32_t& row) {
  const DrawingState& ds = c.ds;
  for (int32_t k = ownSlot - 1; k >= 1; --k) {
    if (ds.StationMarks.Flag[k] != 1) continue;
    row = ds.StationMarks.Row[k];
    return StationOfFlag(ds, k);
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
  const std::optional<double> start = StartStation(c, ownSlot, startRow);
  if (!start) return;
  c.StationSpan.emplace();
  c.StationSpan->slot = ownSlot;
  c.StationSpan->row = c.ds.StationMarks.Row[ownSlot];
  c.StationSpan->x = c.ds.StationMarks.X[ownSlot];
  c.StationSpan->start = *start;
  c.StationSpan->startRow = startRow;
  c.StationSpan->inParentheses = parentheses;
  c.FlagEnd = StationOfFlag(c.ds, ownSlot);
  if (c.FlagEnd) c.FlagDifference = DifferenceText(c.app, *start, *c.FlagEnd);
}

void MainValueFromFlags(DimCall& c) {
  if (!c.StationSpan || c.StationSpan->inParentheses || !c.FlagDifference || c.ValueText.empty() ||
      *c.FlagDifference == c.ValueText)
    return;
  c.fired.push_back("flag stations");
  c.ValueText = *c.FlagDifference;
}

double TypedStationOffset(const AppState& a, int32_t row) {
  const RouteTable& t = a.route;
  const double len = a.settings.LEN;
  auto carries = [&](int32_t r) {
    return t.StationNo[r] != 0 || t.PlusStation[r] != 0 || HasTypedStation(t, r);
  };
  auto metres = [&](int32_t r) {
    return RoundHalfEven(t.StationNo[r] * len + t.PlusStation[r], 3);
  };
  int32_t first = row;
  while (first > 1 && !NormalizedPipeKind(a, first, -1).empty()) --first;
  // The offset of the stations taken in so far, and the last row whose
  // station the walk went on from (the stretch's first row at the start).
  double offset = 0;
  int32_t from = first;
  for (int32_t r = first + 1; r <= row; ++r) {
    if (!carries(r)) continue;
    if (IsReservedStation(t.StationNo[r])) return 0;
    if (!HasTypedStation(t, r)) {
      from = r;
      continue;
    }
    // The walk takes in a typed station on a row it stops at: one with a
    // station distance of its own, a gate valve, tee or branch, or the
    // row it ends at. Such a row stands its 測点間長 past the station before
    // it; any other row the pipe-centre length run up to it.
    const bool taken = t.StationLen1[r] != 0 || t.StationLen2[r] != 0 || IsStationAnchorRow(a, r) ||
                       NormalizedPipeKind(a, r, 0).empty();
    const double sign = t.Subtract[r] == 1 ? -1 : 1;
    const double distance = taken ? std::max(t.StationLen1[r], 0.0) : t.CentreLen1[r];
    const double own = RoundHalfEven(sign * (metres(r) - metres(from)) - distance / 1000, 3);
    if (taken) {
      offset = RoundHalfEven(offset + own, 3);
      from = r;
    } else if (r == row) {
      return RoundHalfEven(offset + own, 3);
    }
  }
  return offset;
}

void SecondValueFromFlags(DimCall& c, bool shown) {
  if (!c.StationSpan || !c.FlagEnd || !c.FlagDifference || c.ValueText.empty()) return;
  const AppState& a = c.app;
  StationSpanText& span = *c.StationSpan;
  const bool parentheses = span.inParentheses;
  // The rules' texts: the station length and the pipe-centre length.
  auto mm = [&](std::u16string_view text) {
    FixedPoint v = ParseCellNumber(text);
    if (a.settings.SUNNPOUHYOUZI != 0) v = 1000 * v;
    return FixedPointToDouble(v);
  };
  double excess = 0;
  if (!c.SecondText.empty()) {
    const std::u16string& station = parentheses ? c.SecondText : c.RulesValueText;
    const std::u16string& centre = parentheses ? c.ValueText : c.SecondText;
    excess = mm(station) - mm(centre);
  }
  double offset = 0;
  if (span.startRow >= 1 && span.startRow <= span.row)
    offset = RoundHalfEven(
        (TypedStationOffset(a, span.row) - TypedStationOffset(a, span.startRow)) * 1000);
  excess += offset;
  // The station length the flags give (a typed station that puts a flag
  // behind the one before it adds no second value of its own).
  const double sign = a.route.Subtract[span.row] == 1 ? -1 : 1;
  const double along = RoundHalfEven(sign * (*c.FlagEnd - span.start) * 1000);
  const double station = std::fabs(along);
  if (c.SecondText.empty() && (offset == 0 || !shown || along <= 0 || station - excess <= 0))
    return;
  const std::u16string centre = LengthText(a, station - excess);
  c.fired.push_back(offset != 0 ? "second typed station" : "second flag stations");
  if (parentheses) {
    c.ValueText = excess == 0 ? *c.FlagDifference : centre;
    c.SecondText = excess == 0 ? u"" : u"(" + *c.FlagDifference + u")";
  } else {
    c.SecondText = excess == 0 ? u"" : u"(" + centre + u")";
  }
  span.centreFollows = excess != 0;
  span.excess = excess;
}

void WriteSpanText(DimCall& c, bool second, double x, double y, const std::u16string& text) {
  JwcOutput& file = c.ds.JwcFile;
  const size_t begin = file.Bytes().size();
  WriteJwcText(c.ds, kJwcTextRunLabel, x, y, text);
  if (!c.StationSpan || file.Bytes().size() <= begin) return;
  if (c.StationSpan->inParentheses == second || c.StationSpan->centreFollows)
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

void SettleStationSpans(DrawingState& ds) {
  const AppState& app = ds.app;
  // From the last written back, so that the places of the earlier ones
  // stay where they were.
  for (auto span = ds.StationSpans.rbegin(); span != ds.StationSpans.rend(); ++span) {
    // A mark withdrawn and the slot filled again is no longer the span's.
    if (span->slot >= ds.StationMarkCount || ds.StationMarks.Row[span->slot] != span->row ||
        ds.StationMarks.X[span->slot] != span->x)
      continue;
    const std::optional<double> end = dimension::StationOfFlag(ds, span->slot);
    if (!end) continue;
    std::u16string text = dimension::DifferenceText(app, span->start, *end);
    if (span->inParentheses) text = u"(" + text + u")";
    if (text == span->shown) continue;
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
      std::swap(ds.JwcFile, piece);
      WriteJwcText(ds, kJwcTextRunLabel, w->x, w->y, station ? text : *centre);
      std::swap(ds.JwcFile, piece);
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
