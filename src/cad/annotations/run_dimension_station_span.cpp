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
#include <cmath>
#include <optional>
#include <utility>

#include "cad/annotations/flag_labels.h"
#include "cad/annotations/run_dimension.h"
#include "cad/annotations/run_dimension_internal.h"
#include "cad/writer/jwc_writer.h"
#include "codes/number_format.h"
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
// start), when that flag shows a station.
std::optional<double> StartStation(const DimCall& c, int32_t ownSlot) {
  const DrawingState& ds = c.ds;
  for (int32_t k = ownSlot - 1; k >= 1; --k)
    if (ds.StationMarks.Flag[k] == 1) return StationOfFlag(ds, k);
  // None on this line: a span that reaches back to the line's start began
  // on the line before.
  if (std::fabs(c.x - ds.XSign * c.runLength - ds.LineStartX) < 1e-6) return ds.LineEndStation;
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
  const bool parentheses = StationInParentheses(s);
  if (s.SUNNPOUTI == 2 || (!parentheses && !c.StationBranch)) return;
  if (ownSlot < 1 || ownSlot >= c.ds.StationMarkCount) return;
  const std::optional<double> start = StartStation(c, ownSlot);
  if (!start) return;
  c.StationSpan.emplace();
  c.StationSpan->slot = ownSlot;
  c.StationSpan->row = c.ds.StationMarks.Row[ownSlot];
  c.StationSpan->x = c.ds.StationMarks.X[ownSlot];
  c.StationSpan->start = *start;
  c.StationSpan->inParentheses = parentheses;
  if (const std::optional<double> end = StationOfFlag(c.ds, ownSlot))
    c.FlagDifference = DifferenceText(c.app, *start, *end);
}

void MainValueFromFlags(DimCall& c) {
  if (!c.StationSpan || c.StationSpan->inParentheses || !c.FlagDifference || c.ValueText.empty() ||
      *c.FlagDifference == c.ValueText)
    return;
  c.fired.push_back("flag stations");
  c.ValueText = *c.FlagDifference;
}

void SecondValueFromFlags(DimCall& c) {
  if (!c.StationSpan || !c.StationSpan->inParentheses || !c.FlagDifference || c.SecondText.empty())
    return;
  const std::u16string text = u"(" + *c.FlagDifference + u")";
  if (text == c.SecondText) return;
  c.fired.push_back("second flag stations");
  c.SecondText = text;
}

void WriteSpanText(DimCall& c, bool second, double x, double y, const std::u16string& text) {
  JwcOutput& file = c.ds.JwcFile;
  const size_t begin = file.Bytes().size();
  WriteJwcText(c.ds, kJwcTextRunLabel, x, y, text);
  if (c.StationSpan && c.StationSpan->inParentheses == second && file.Bytes().size() > begin)
    c.StationSpan->written.push_back({begin, file.Bytes().size(), x, y});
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
  const Settings& s = app.settings;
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
    for (auto w = span->written.rbegin(); w != span->written.rend(); ++w) {
      JwcOutput piece;
      std::swap(ds.JwcFile, piece);
      WriteJwcText(ds, kJwcTextRunLabel, w->x, w->y, text);
      std::swap(ds.JwcFile, piece);
      ds.JwcFile.Splice(w->begin, w->end, piece.Bytes());
    }
    // The difference of the two texts carried to the run length: as it
    // would have been with this text, unless a run length took it since.
    if (span->carried && span->carryTakenBefore == ds.CarryTaken)
      dimension::CarryTextDifference(ds.app, span->shown, text,
                                     s.HYOUZI == 1 && span->inParentheses);
  }
  ds.StationSpans.clear();
}

}  // namespace sayanami
