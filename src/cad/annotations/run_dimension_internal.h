// Working values of one dimension call, shared by its kind bodies and its
// common tail (line, arrow heads and value texts).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/writer/drawing_state.h"
#include "platform/errors.h"

namespace sayanami::dimension {

struct DimCall {
  DimCall(DrawingState& ds, int32_t row, double kind, double& x, double& y, double& runLength)
      : ds(ds), app(ds.app), row(row), kind(kind), x(x), y(y), runLength(runLength) {}

  DrawingState& ds;
  AppState& app;
  int32_t row;
  double kind;
  double& x;
  double& y;
  double& runLength;

  // Where the line starts (0: no line), its y (0: unset, no texts), its
  // drawn length and its depth below the pipe line.
  double DimStartX = 0;
  double DimLineY = 0;
  double DimDrawLength = 0;
  double TierOffset = 0;
  std::u16string ValueText;
  std::u16string SecondText;
  std::u16string RunLengthText;
  int16_t LabelRowOffset = 0;
  // The run label of tier B: the labelled row is a reducer counted on its
  // smaller side, and the size shown in the material label.
  bool ReducerLabelFlag = false;
  std::u16string LabelDiameterText;
  // A fitting leg taken off the lengths of a span's value; 0 at every entry.
  double SubtractLeg = 0;
  // The span's value came from the station-length rules.
  bool StationBranch = false;
  // The span's value is the row's second station length: the span runs
  // from the row's start to its point.
  bool ShowsSecondLeg = false;
  // The span's value is the row's pipe-centre length up to the point of an
  // S-bend welded against the way it faces (its first leg with the weld):
  // where the flags, which the walk puts at the leg's plan length, give
  // another, it stands beside their difference.
  bool ShowsCentreToSBendPoint = false;
  // A span that shows a station length between two flags, and the length
  // text of the difference of their stations as the queue stands.
  std::optional<StationSpanText> StationSpan;
  std::optional<std::u16string> FlagDifference;
  // The station length the rules gave where the flags' difference replaced
  // it.
  std::optional<std::u16string> RulesValueText;
  // The station (metres) of the span's own flag, when it shows one.
  std::optional<double> FlagEnd;

  // The entry context: codes of the row and of its neighbours.
  std::u16string HereCode;
  std::u16string HereKind;
  std::u16string NextKind;
  std::u16string PrevKind;
  std::u16string HereMaterial;
  std::u16string PrevMaterial;
  std::u16string HereFarMaterial;
  std::u16string PrevFarMaterial;
  std::u16string PrevCode;
  std::u16string HereCategory;
  std::u16string PrevCategory;
  int32_t NextDiaRel = 0;
  int32_t PrevDiaRel = 0;
  std::u16string Prev2Kind;
  std::u16string HereBend;
  std::u16string PrevBend;
  // The row lies past the opening bend of a closed vertical slope, up to
  // its closing one: its station lengths are the plan lengths of its pipe,
  // as at the slope's bends. So on the span over a slope S-bend (coded U
  // or D), whose rise lies along the pipe and not in plan.
  bool InSlope = false;
  // The row at which the span before this one closed.
  int32_t PrevSpanRow = 0;

  // The rules that decided the texts, in the order they fired (for tests
  // and the driver's trace).
  std::vector<std::string> fired;
};

// One step of a call: an index outside its table abandons this step alone.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    if (e.number() != kErrSubscriptOutOfRange) throw;
  }
}

// One test of a call: an index outside its table makes it fail.
template <class F>
bool Holds(F&& f) {
  try {
    return f();
  } catch (const RuntimeError& e) {
    if (e.number() != kErrSubscriptOutOfRange) throw;
    return false;
  }
}

// The Str form of a number (a blank before a value that is not negative, no
// "0" before the point of a fraction) and the drawing length text made of it.
std::u16string StrForm(double v);
std::u16string LengthText(const AppState& app, double v);
// The length in the display unit, and the same in parentheses.
std::u16string Quantity(const AppState& app, double v);
std::u16string QuantityInParens(const AppState& app, double v);

// The bodies of the kinds.
void LegBody(DimCall& c);
void SpanBody(DimCall& c);
// A reducer of no first leg before an S-bend with a bend code or an S-bend
// leg item: it stands at its far end, at the station the walk gave it, and
// its flag closes the span there.
bool ReducerAtItsFarEnd(const DimCall& c);
// The stages of the span: the station-length rules, the flag label with the
// gate-valve value and the line start, and the second value.
void StationLengthRules(DimCall& c);
void SpanFlagStage(DimCall& c);
void SecondValueStage(DimCall& c);
// The stations at the flags of the span (its own, queued in `ownSlot`, and
// the one it began at), and the value that shows the station length made
// their difference where it is another. The span's texts are written
// through WriteSpanText; KeepStationSpan hands the span to the flag-label
// drawing, which settles its text (SettleStationSpans).
void TakeFlagStations(DimCall& c, int32_t ownSlot);
void MainValueFromFlags(DimCall& c);
// The station length is the flags' difference, and the pipe-centre length
// the rules chose stands beside it. Where they chose none and typed
// stations put the flags off the stations the lengths give, the length the
// lengths give (the flags' difference less that offset) stands beside it
// where the settings show second values (`shown`). Either follows the
// station length when the span is settled.
void SecondValueFromFlags(DimCall& c, bool shown);
void WriteSpanText(DimCall& c, bool second, double x, double y, const std::u16string& text);
// Before the run length of the run whose last route row is `lastRow` takes
// DimCarry, drawn at `nextRow` where the next run starts: a span still to
// be settled whose end flag will read another row's station once that run's
// first mark follows it takes that row's typed offset (not where the line
// closes first).
void EndTypedOffsetsAtRunEnd(DrawingState& ds, int32_t lastRow, int32_t nextRow);
void KeepStationSpan(DimCall& c);
// Before a run length takes DimCarry: a span between two flags of one
// closed slope whose end flag moved since it was drawn (the same row marked
// again after it, at its point: the flag now stands at the row's start)
// measures the pipe between the flags again, and what it carries changes
// with it, as its text will when it is settled.
void MeasureSlopeSpansAgain(DrawingState& ds);
// A span between two flags of one closed slope: the difference of their
// stations with the pipe-centre length between their points beside it.
void SlopeSpanValues(DimCall& c);
// The pipe-centre length between the flags of rows `from` and `to` of one
// closed slope; none where they are not. A flag given whose station stands
// at its row's start (SlopeFlagAtRowStart) is measured from there.
std::optional<double> SlopeSpanCentre(const AppState& a, int32_t from, int32_t to,
                                      std::optional<double> fromFlag = std::nullopt,
                                      std::optional<double> toFlag = std::nullopt);
// Whether a flag of row m showing station `flag` (metres) stands at the
// row's start: the walk's second station length (its leg, in plan inside a
// slope) before the row's station.
bool SlopeFlagAtRowStart(const AppState& a, int32_t m, std::optional<double> flag);
// The pipe-centre distance from the opening bend of the closed slope `s` to
// the point that row m's flag marks (its start and first leg, or its far
// end where its station stands there; 0 at the opening bend).
double SlopeFlagCentre(const AppState& a, const ClosedSlope& s, int32_t m);
// Inside a closed slope the spans carry the plan length less the pipe-centre
// length up to the flag the last of them closed at (LastSpanRow). A run that
// ends between two flags there (a size change without a station of its
// own) takes what the two lengths differ by from that flag to its own end
// `end` (less where that flag lies past it), and leaves the rest to the span
// that goes on past it: that difference (mm, plan less pipe).
double SlopePartToRunEnd(const DrawingState& ds, int32_t end);
// What the spans after the run that ends at `end` still carry of `part`,
// the difference SlopePartToRunEnd gave: its negative, which the span that
// goes on past the run's end counts again; none where that flag lies past
// the run's end and the end row has a station of its own (a size change
// right before the closing bend): its flag, drawn after, starts the next
// span at the run's end.
double SlopePartCarriedOn(const DrawingState& ds, int32_t end, double part);
// Adds the difference of the two values shown, the station length less the
// pipe-centre length (in mm), to DimCarry; the sum is cut to a whole number.
void CarryShownDifference(DimCall& c);
// Adds `to` less `from`, two values shown (in mm; metres when SUNNPOUHYOUZI
// is set), to DimCarry, or takes it off when `subtract`; the sum is cut to
// a whole number.
void CarryTextDifference(AppState& a, std::u16string_view from, std::u16string_view to,
                         bool subtract);

// The run of tier B (kinds 40 and 41): the labelled row, the "L=" run
// length, the material label in the chosen name form and the placement of
// both on every piece of the run.
void RunBody(DimCall& c);
// The material label of a run in the name form of NAMEFORM and SAKUZU (j:
// the labelled row's joint type). Never fails: a label without the marker a
// form needs keeps the form it has.
std::u16string ApplyLabelNameForm(const AppState& app, std::u16string label, std::u16string_view j);
// The common tail: line and arrow heads, then the value texts at the line
// and at the pending tier-A pieces.
void DrawDimensionLines(DimCall& c);
void WriteDimensionTexts(DimCall& c);

// Runs a whole call on c (entry context, tier, kind body, tail) without the
// outer trap; DrawRunDimension traps what it raises.
void RunDimensionCall(DimCall& c);

}  // namespace sayanami::dimension
