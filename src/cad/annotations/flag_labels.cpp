// The walk over the flag-label queue, the context of each slot and the
// label words of the material-table mode up to its change words.
#include "cad/annotations/flag_labels.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/annotations/flag_labels_internal.h"
#include "cad/annotations/run_dimension.h"
#include "cad/annotations/station_marks.h"
#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "compute/junction_rules.h"
#include "compute/station_rows.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace flags {

namespace {

// The queue's table ends at slot 506; the neighbour of the last slot of a
// full queue reads as an empty slot.
bool PastTheEnd(int32_t slot) { return slot > kStationMarkSlots.hi; }

bool KindChange(const FlagWalk& w, const std::u16string& other) {
  return w.KindHere != other && !other.empty() && other != kKindX;
}

}  // namespace

int16_t SlotRowAt(const DrawingState& ds, int32_t slot) {
  return PastTheEnd(slot) ? int16_t{0} : ds.StationMarks.Row[slot];
}

double SlotXAt(const DrawingState& ds, int32_t slot) {
  return PastTheEnd(slot) ? 0.0 : ds.StationMarks.X[slot];
}

int16_t SlotFlagAt(const DrawingState& ds, int32_t slot) {
  return PastTheEnd(slot) ? int16_t{0} : ds.StationMarks.Flag[slot];
}

void LoadSlotContext(const DrawingState& ds, FlagWalk& w, int32_t slot) {
  const AppState& a = ds.app;
  w.slot = slot;
  w.SlotRow = ds.StationMarks.Row[slot];
  w.SlotX = ds.StationMarks.X[slot];
  const int32_t r = w.SlotRow;
  w.KindHere = NormalizedPipeKind(a, r, 0);
  w.KindNext = NormalizedPipeKind(a, r, 1);
  w.KindPrev = NormalizedPipeKind(a, r, -1);
  w.JointHere = ValveEndJointType(a, r, 0, JunctionJointType(a, r, 0));
  w.JointNext = ValveEndJointType(a, r, 1, JunctionJointType(a, r, 1));
  w.JointPrev = ValveEndJointType(a, r, -1, JunctionJointType(a, r, -1));
  w.CodeHere = RowItemCode(a, r);
  w.MaterialHere = RowMaterial(a, r, 0);
  w.CategoryHere = RowElementCategory(a, r);
  w.CategoryPrev = RowElementCategory(a, r - 1);
  w.CategoryNext = RowElementCategory(a, r + 1);
  w.SizeToNext = CompareNeighbourDiameter(a, r, 1);
  w.SizeToPrev = CompareNeighbourDiameter(a, r, -1);
  w.BendHere = a.route.BendPoint[r];
  w.BendPrev = a.route.BendPoint[r - 1];
}

void RemoveFirstBlank(std::u16string& text) {
  size_t at = text.find(u' ');
  if (at == std::u16string::npos) at = text.find(u'　');
  if (at != std::u16string::npos) text.erase(at, 1);
}

ChangeWordResult ChangeWord(const DrawingState& ds, const FlagWalk& w) {
  const AppState& a = ds.app;
  const Settings& s = a.settings;
  const RouteTable& t = a.route;
  const int32_t r = w.SlotRow;
  const int32_t slot = w.slot;
  const bool prevSame = SlotRowAt(ds, slot - 1) == r;
  const bool nextSame = SlotRowAt(ds, slot + 1) == r;
  const bool lastSlot = slot == ds.StationMarkCount - 1;
  const bool flag = SlotFlagAt(ds, slot) == 1;
  const bool noFlag = SlotFlagAt(ds, slot) == 0;
  const bool changePrev = KindChange(w, w.KindPrev);
  const bool changeNext = KindChange(w, w.KindNext);
  const int16_t cat = t.Category[r];
  const bool fittingCat = cat == 2 || cat == 3;
  // At the far end of its row towards a next kind, or at the near end
  // towards a previous one, a change of size is named a change of kind.
  const bool kindChangeTest = (prevSame && changeNext && w.CategoryNext != kCatValve) ||
                              (!prevSame && changePrev && w.CategoryPrev != kCatValve);

  // After an existing pipe that begins the stretch, the works begin at the
  // row's start too. An existing pipe with a length that begins it has a
  // flag of its own (at its middle, with the flags naming materials), which
  // names the pipe: the works begin at the next flag, the next row's start.
  const bool afterExistingStart = ExistingPipesBeginStretch(a, r);
  const bool existingStartHere = w.KindHere == kKindX && (w.KindPrev.empty() || r == 1) &&
                                 t.Length2[r] > 0 && !w.KindNext.empty();
  if (!ds.WorksStartDrawn &&
      ((slot == 1 && !existingStartHere && (w.KindPrev.empty() || r == 1 || afterExistingStart)) ||
       (slot == 2 && afterExistingStart && SlotRowAt(ds, 1) == r - 1)))
    return {1, u"工事始点"};
  if (lastSlot && ((r == t.RowCount + 1 || w.KindHere.empty()) ||
                   ((r == t.RowCount || w.KindNext.empty()) && t.Length2[r] == 0) ||
                   ExistingPipesEndStretch(a, r) || ExistingPipesWithALengthEndStretch(a, r)))
    return {2, u"工事終点"};
  if (w.CategoryHere == kCatValve) {
    if (!nextSame)
      return {3,
              u"φ" + NumberText(std::fabs(t.Diameter[r])) + u" " + w.LabelText + u"(ソフトシール)"};
    if (w.CategoryPrev == kCatReducer && s.KATAOTIKAN == 1 && w.SizeToPrev == 0)
      return {3, u"口径変更"};
    return {3, u"管種変更"};
  }
  if (flag && w.SizeToPrev >= 5 && nextSame) return {4, kindChangeTest ? u"管種変更" : u"口径変更"};
  if (flag && w.SizeToNext >= 5 && w.CategoryHere == kCatReducer) return {5, u"口径変更"};
  if (flag && !fittingCat && TestJunctionRule(a, r, 5) > 0 &&
      ((s.KATAOTIKAN == 1 &&
        (w.SizeToPrev >= 5 || (w.CategoryPrev == kCatReducer && w.SizeToPrev == 0))) ||
       (s.KATAOTIKAN == 0 && w.SizeToPrev >= 5)))
    return {6, u"口径変更"};
  if (flag && changePrev && w.KindHere != NormalizedPipeKind(a, r, -2) &&
      (w.CategoryPrev == kCatValve ||
       (w.KindPrev == kKindZ && t.ItemCode[r - 1].substr(0, 2) == u"FJ")))
    return {7, u"管種変更"};
  if (flag && changePrev && w.CategoryPrev != kCatValve &&
      !((prevSame || fittingCat) && !nextSame)) {
    if (w.KindHere == kKindX || w.KindNext == kKindX) return {8, u"既設管"};
    return {8, u"管種変更"};
  }
  if (t.Diameter[r] > 0 && flag && changeNext && w.CategoryPrev != kCatValve && prevSame &&
      cat == 1)
    return {9, u"管種変更"};
  if (noFlag && (changePrev || changeNext) && nextSame && s.KATAOTIKAN == 1 &&
      SlotXAt(ds, slot) == SlotXAt(ds, slot + 1))
    return {10, u"管種変更"};
  if (flag && t.ItemCode[r - 1] == u"V" && w.BendPrev == u"B" && nextSame) return {11, u"管種変更"};
  if (flag && w.SizeToPrev >= 5 && w.CategoryHere == kCatReducer)
    return {12, kindChangeTest ? u"管種変更" : u"口径変更"};
  return {};
}

namespace {

// Whether the stations of the stretch `row` stands in run up along it: its
// end row stands past its first row. A stretch calculated counting up keeps
// its direction when counting down is chosen after the calculation.
bool FlagStretchCountsUp(const AppState& a, int32_t row) {
  const RouteTable& t = a.route;
  if (row < 1 || row > t.RowCount || t.PipeKind[row].empty()) return false;
  int32_t first = row;
  while (first > 1 && !t.PipeKind[first - 1].empty()) --first;
  int32_t end = row;
  while (end < kRouteRows.hi - 1 && !t.PipeKind[end].empty()) ++end;
  if (t.Subtract[first] != 0 || t.Subtract[end] != 0) return false;
  auto metres = [&](int32_t r) { return t.StationNo[r] * a.settings.LEN + t.PlusStation[r]; };
  return metres(end) > metres(first);
}

}  // namespace

void SlotWords(const DrawingState& ds, FlagWalk& w, int32_t slot) {
  const AppState& a = ds.app;
  const Settings& s = a.settings;
  LoadSlotContext(ds, w, slot);
  w.LabelText.clear();
  w.StationText.clear();
  w.StationMetres = 0;
  w.StationRow = 0;
  w.FlagWidth = 0;
  w.LabelPlus = 0;
  w.BranchSize = 0;
  w.WordsLeftOut = false;
  w.ShowRowStation = false;
  w.StationSign = (a.route.Subtract[w.SlotRow] == 1 ||
                   (s.SOKUTENNKAGENN == kStationCountDown && !FlagStretchCountsUp(a, w.SlotRow)))
                      ? -1
                      : 1;
  w.fired.clear();
  if (s.HATAZAIRYOU == 0 && s.SAKUZU != 3)
    LabelWords(ds, w);
  else
    MaterialName(ds, w);
}

void MaterialName(const DrawingState& ds, FlagWalk& w) {
  const AppState& a = ds.app;
  const int16_t m = a.route.MaterialRow[w.SlotRow];
  w.LabelText = a.materials.Name[m];
  w.SizeText = a.materials.Size[m];
  RemoveFirstBlank(w.LabelText);
  TrimSizeDecimals(a, w);
  ShortenDuctileName(ds, w);
  const ChangeWordResult change = ChangeWord(ds, w);
  if (change.rule != 0) {
    w.LabelText = change.text;
    w.fired.push_back("change " + std::to_string(change.rule));
  } else {
    SizeWords(ds, w);
  }
  RewriteDuctileName(ds, w);
  CloseMaterialName(ds, w);
}

}  // namespace flags

namespace flags {

namespace {

// The words and station a slot's flag gets where the line makes it show
// its row's station (RowStationFlagSlots), as DrawFlagLabels writes them.
void ShowRowStationOnFlag(const DrawingState& ds, FlagWalk& w) {
  if (w.LabelText.empty()) w.LabelText = StationRowWords(ds, w);
  if (w.StationText.empty()) {
    w.ShowRowStation = true;
    BuildStationText(ds, w);
  }
}

}  // namespace

}  // namespace flags

std::optional<double> FlagStation(const DrawingState& ds, int32_t slot, int32_t* row,
                                  const std::vector<bool>* rowStationSlots) {
  flags::FlagWalk w(0);
  if (rowStationSlots != nullptr && slot >= 0 &&
      static_cast<size_t>(slot) < rowStationSlots->size() && (*rowStationSlots)[slot]) {
    flags::SlotWords(ds, w, slot);
    const char branch = flags::LabelBranch(ds.app, w.LabelText);
    flags::WordOrderRework(ds.app, w, branch);
    flags::PipeTexts(ds, w, branch);
    flags::ShowRowStationOnFlag(ds, w);
    if ((w.LabelText.empty() && !w.WordsLeftOut) || w.StationText.empty()) return std::nullopt;
    if (row != nullptr) *row = w.StationRow;
    return w.StationMetres;
  }
  flags::SlotWords(ds, w, slot);
  // A station row whose flag names no station of its own gets its row's
  // station when no other flag of the line shows it (as the line's flags
  // stand so far, or as the whole line settles them): the spans that begin
  // or end there are measured from it.
  const auto rowStation = [&]() -> std::optional<double> {
    std::vector<bool> asSoFar;
    if (rowStationSlots == nullptr) asSoFar = RowStationFlagSlots(ds, StationMarkDrawOrder(ds));
    const std::vector<bool>& show = rowStationSlots != nullptr ? *rowStationSlots : asSoFar;
    if (slot < 1 || slot >= static_cast<int32_t>(show.size()) || !show[slot]) return std::nullopt;
    if (w.StationText.empty()) {
      w.ShowRowStation = true;
      flags::BuildStationText(ds, w);
    }
    if (w.StationText.empty()) return std::nullopt;
    if (row != nullptr) *row = w.StationRow;
    return w.StationMetres;
  };
  // The material-table mode writes a station only on the flags of rows that
  // carry one (and of bends, branches and the ends of the works); a flag of
  // another row (a gate valve the walk gives no station) still stands at
  // the station its row stands at, and the spans that begin or end there
  // are measured from it as from a flag that shows it.
  const Settings& s = ds.app.settings;
  if ((s.HATAZAIRYOU != 0 || s.SAKUZU == 3) && w.StationText.empty() &&
      flags::StationTextWithheld(ds, w))
    flags::BuildStationText(ds, w);
  if (w.StationText.empty() || (w.LabelText.empty() && !w.WordsLeftOut)) return rowStation();
  if (row != nullptr) *row = w.StationRow;
  return w.StationMetres;
}

// A row the walk gave a station (a fitting, a valve, an S-bend leg item; a
// typed station the walk passes over is left to the flags the row has).
// Straight pipes carry a station only where a run starts on them and are
// left to their own flags.
std::vector<bool> RowStationFlagSlots(const DrawingState& ds, const std::vector<int32_t>& order) {
  const AppState& a = ds.app;
  const RouteTable& t = a.route;
  const Settings& s = a.settings;
  std::vector<bool> show(ds.StationMarkCount + 1, false);
  if (s.SOKUTENNO == 0 && s.SAKUZU != 3) return show;
  // The stations the flags show, each slot's words worked out as the
  // drawing does (a flagged mark whose words all go shows nothing, nor does
  // a branch whose words are left out near the sheet's side: no flag is
  // drawn there).
  std::vector<double> shown;
  for (const int32_t slot : order) {
    flags::FlagWalk w(0);
    w.SlotX = ds.StationMarks.X[slot];
    flags::SlotWords(ds, w, slot);
    const char branch = flags::LabelBranch(a, w.LabelText);
    flags::WordOrderRework(a, w, branch);
    flags::PipeTexts(ds, w, branch);
    if (!w.LabelText.empty() && !w.StationText.empty()) shown.push_back(w.StationMetres);
  }
  // The flags show centimetres with NAGASAHYOUZI 1, millimetres otherwise.
  const double unit = s.NAGASAHYOUZI == 1 ? 0.01 : 0.001;
  const int32_t last = ds.StationMarkCount - 1;
  for (int32_t slot = last; slot >= 1; --slot) {
    const int32_t r = ds.StationMarks.Row[slot];
    if (r < 1 || t.PipeKind[r].empty()) continue;
    if (t.StationNo[r] == 0 && t.PlusStation[r] == 0) continue;
    if (HasTypedStation(t, r) && !TypedStationTakenIn(a, r)) continue;
    if (RowElementCategory(a, r) == kCatStraight) continue;
    // A mark at the start of a drawn line carries its row on from the line
    // before: the row's station is not there. A row drawn after the wrap (or
    // on the first line) that drew nothing stands there itself.
    if (std::fabs(ds.StationMarks.X[slot] - ds.LineStartX) < 1e-9 && r <= ds.WrappedRow) continue;
    // One mark of the row shows it: its last flagged one, where a span ends
    // or begins, else its last.
    const bool flagged = ds.StationMarks.Flag[slot] == 1;
    bool other = false;
    for (int32_t k = 1; k <= last && !other; ++k) {
      if (k == slot || ds.StationMarks.Row[k] != r) continue;
      const bool kFlagged = ds.StationMarks.Flag[k] == 1;
      other = kFlagged != flagged ? kFlagged : k > slot;
    }
    // An S-bend leg item the walk counts through its first leg has its
    // station at its point: its flagged mark shows the change of kind at
    // its start, its unflagged one the point.
    const bool legAtPoint = !flagged && IsSBendLegCode(t.ItemCode[r]) && t.Length1[r] > 0 &&
                            t.StationLen2[r] <= 0 &&
                            t.StationLen1[r] == t.CentreLen1[r] + t.CentreLen2[r];
    if (other && !legAtPoint) continue;
    const double metres = RoundHalfEven(t.StationNo[r] * s.LEN + t.PlusStation[r], 3);
    bool found = false;
    for (const double m : shown) found |= std::fabs(m - metres) <= unit / 2 + 1e-9;
    if (!found) show[slot] = true;
  }
  return show;
}

namespace {

double RowStationMetres(const AppState& a, int32_t row) {
  return RoundHalfEven(a.route.StationNo[row] * a.settings.LEN + a.route.PlusStation[row], 3);
}

}  // namespace

void DrawFlagLabels(DrawingState& ds, double baseY) {
  if (ds.StationMarkCount == 1) return;
  const std::vector<int32_t> order = StationMarkDrawOrder(ds);
  const std::vector<bool> showStation = RowStationFlagSlots(ds, order);
  SettleStationSpans(ds, showStation);
  const AppState& a = ds.app;
  const Settings& s = a.settings;
  flags::FlagWalk w(baseY);
  // The station of the line's last flagged mark: where a span that goes on
  // past the wrap began. A line without one (within a long run) leaves the
  // station of the line before. A flagged mark whose flag draws nothing (a
  // row of an existing pipe marked at the wrap) is not where the span
  // began: the span goes on from the flag before it, which shows.
  int32_t lastFlagged = 0;
  bool worksStart = false;
  for (const int32_t slot : order) {
    w.SlotX = ds.StationMarks.X[slot];
    w.GapToLast = w.LastFlagX - w.SlotX;
    w.GapToLast2 = w.LastFlagX2 - w.SlotX;
    flags::SlotWords(ds, w, slot);
    worksStart |= w.LabelText == u"工事始点";
    if (ds.StationMarks.Flag[slot] == 1 && slot > lastFlagged &&
        (!w.LabelText.empty() || w.WordsLeftOut)) {
      lastFlagged = slot;
      ds.LineEndStation.reset();
      ds.LineEndRow = w.StationRow;
      if (!w.StationText.empty()) ds.LineEndStation = w.StationMetres;
    }
    const char branch = flags::LabelBranch(a, w.LabelText);
    flags::WordOrderRework(a, w, branch);
    flags::PipeTexts(ds, w, branch);
    if (showStation[slot]) {
      flags::ShowRowStationOnFlag(ds, w);
      // A flagged mark that shows its row's station alone is where a span
      // that goes on past the wrap began as well.
      if (ds.StationMarks.Flag[slot] == 1 && slot >= lastFlagged && !w.StationText.empty()) {
        lastFlagged = slot;
        ds.LineEndRow = w.StationRow;
        ds.LineEndStation = w.StationMetres;
      }
    }
    // A fitting after an existing pipe without a length that begins the
    // stretch: 工事始点 at the fitting's start shows where the pipe ends,
    // and the fitting's own station (its point, where the walk put it) has
    // a flag of its own there when no other mark of the line shows it.
    const bool pointFlag = showStation[slot] && w.LabelText == u"工事始点" &&
                           !w.StationText.empty() &&
                           w.StationMetres != RowStationMetres(a, w.SlotRow);
    flags::DrawOneFlag(ds, w);
    if (s.HATAZAIRYOU >= 1 || s.SAKUZU == 3) {
      w.LabelText = flags::SecondFlagText(ds, w);
      w.StationText.clear();
      flags::DrawOneFlag(ds, w);
    }
    if (pointFlag) {
      w.LabelText = flags::StationRowWords(ds, w);
      w.StationText.clear();
      w.ShowRowStation = true;
      flags::BuildStationText(ds, w);
      flags::DrawOneFlag(ds, w);
    }
  }
  if (worksStart) ds.WorksStartDrawn = true;
  ClearStationMarks(ds);
}

}  // namespace sayanami
