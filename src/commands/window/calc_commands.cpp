#include "commands/window/calc_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/number_ranges.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/cell_editor.h"
#include "commands/grid/input_grid.h"
#include "commands/window/command_support.h"
#include "commands/window/document_commands.h"
#include "commands/window/ui_state.h"
#include "compute/ip_division.h"
#include "compute/joint_check_messages.h"
#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "compute/station_recalculation.h"
#include "compute/station_rows.h"
#include "files/route_document_reader.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/route_transaction.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr int32_t kIpCalcErrorId = 108;
constexpr int32_t kStationCalcErrorId = 112;
constexpr char16_t kStationCalcName[] = u"測点計算";

// The 名称 column.
constexpr int32_t kItemNameCol = 5;

// Shows the grid again when the rewrite ends, also by an error.
class HiddenGrid {
 public:
  explicit HiddenGrid(GridPort& grid) : grid_(grid) { grid_.SetGridVisible(false); }
  ~HiddenGrid() {
    if (hidden_) grid_.SetGridVisible(true);
  }
  void Show() {
    grid_.SetGridVisible(true);
    hidden_ = false;
  }

 private:
  GridPort& grid_;
  bool hidden_ = true;
};

// An exclamation box with an OK button.
void ShowWarning(AppState& state, std::u16string text, std::u16string_view title) {
  MessageBoxRequest box;
  box.text = std::move(text);
  box.title = title;
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

// The refusal of a calculation off a station row: the cursor goes to the
// 測点 column of its row. A refused IP間計算 runs again when a ＋測点 is
// committed on that row (`retryRow`, 0 for none); a refused 測点計算 asks
// for nothing: dividing a span is not what the user asked for.
void Refuse(AppState& state, std::u16string_view text, std::u16string_view title,
            int32_t retryRow) {
  GridPort& g = state.platform.gridView;
  if (g.CurrentRow() >= 1) g.SetCurrentCell(g.CurrentRow(), 1);
  state.flags.EndStationCalcRequest();
  if (retryRow >= 1) {
    state.flags.StationCalcDone = 1;
    state.flags.StationCalcRow = retryRow;
  }
  ShowWarning(state, std::u16string(text), title);
}

void ShowIpWarning(AppState& state, std::u16string text) {
  ShowWarning(state, std::move(text), kIpCalcTitle);
}

// The pipes of the span cannot be counted: which row, or which kind and
// size, lacks the straight pipe's length.
void ShowNoPipeLength(AppState& state, const IpDivisionOutcome& division) {
  ShowIpWarning(state, division.row != 0
                           ? FilledText(kTextIpNoPipeLength, {NumberText(division.row)})
                           : FilledText(kTextIpNoCatalogueLength,
                                        {division.kind, NumberText(division.diameter)}));
}

// The station recalculation of 測点計算 from start row r; r gets the stop row
// of its last pass. Stopped: differing signs of a typed station ended it.
CalcStatus RecalculateStationsFrom(AppState& state, int32_t& r) {
  // The walk opens its slopes itself: one a length pass before it left
  // open (IP間計算 measures the rows after its span first) would project
  // rows it does not hold.
  state.OpenSlopeBend.clear();
  const CalcStatus status = RecalculateStations(state, r);
  state.OpenSlopeBend.clear();
  return status;
}

void ShowInputWarning(AppState& state, std::u16string text) {
  ShowWarning(state, std::move(text), kInputErrorTitle);
}

// The first row with a pipe kind and no 名称 in the stretch a calculation
// from `start` walks; 0 when there is none. Headings, end and section rows
// carry no pipe kind, and an existing pipe (X) only a label. The joint checks
// would take such a row for a plain pipe and blame its neighbours.
int32_t FirstRowWithoutName(const AppState& state, int32_t start) {
  const RouteTable& t = state.route;
  for (int32_t r = std::max(start, 1); r <= t.RowCount; ++r) {
    const std::u16string kind = NormalizedPipeKind(state, r, 0);
    if (kind.empty() && r > start) break;
    if (!kind.empty() && kind != kKindX && Trim(t.ItemCode[r]).empty()) return r;
  }
  return 0;
}

void ShowRowWithoutName(AppState& state, int32_t row) {
  state.platform.gridView.SetCurrentCell(2 * row - 1, kItemNameCol);
  ShowInputWarning(state, FilledText(kTextRowWithoutName, {NumberText(row)}));
}

// A station as its two cells show it, after "No.": 3＋12.500 (-1 -30.000
// below zero).
std::u16string StationText(const AppState& state, int16_t no, double plus) {
  return NumberText(no) + (plus < 0 ? u" " : u"＋") +
         FormatGrouped(plus, state.settings.NAGASAHYOUZI == 1 ? 2 : 3);
}

std::u16string StationText(const AppState& state, int32_t row) {
  return StationText(state, state.route.StationNo[row], state.route.PlusStation[row]);
}

// The span cannot be divided: its two rows, their stations and why.
void ShowNotDivided(AppState& state, const IpDivisionOutcome& division) {
  const std::u16string start = NumberText(division.row);
  const std::u16string startStation = StationText(state, division.row);
  const std::u16string end = NumberText(division.endRow);
  switch (division.result) {
    case IpDivisionResult::EndWithoutStation:
      ShowIpWarning(state, FilledText(kTextIpEndWithoutStation, {start, startStation, end}));
      break;
    case IpDivisionResult::NoSpan:
      ShowIpWarning(state, FilledText(kTextIpNoSpan, {start, startStation, end,
                                                      StationText(state, division.endRow)}));
      break;
    case IpDivisionResult::OffsetAcross:
      ShowIpWarning(state, FilledText(kTextIpOffsetAcross, {start, startStation, end,
                                                            StationText(state, division.endRow)}));
      break;
    case IpDivisionResult::TooManyPipes: {
      // The standard length as typed: whole millimetres grouped, a length
      // below them with its decimals.
      const double length = division.pipeLength;
      const std::u16string lengthText =
          length == std::floor(length) ? FormatGrouped(length, 0) : NumberText(length);
      ShowIpWarning(
          state,
          FilledText(kTextIpTooManyPipes,
                     {start, startStation, end, StationText(state, division.endRow), lengthText,
                      FormatGrouped(division.pipes, 0), FormatGrouped(kMostPipes, 0)}));
      break;
    }
    case IpDivisionResult::TransitionWithoutItem:
      ShowIpWarning(state,
                    FilledText(kTextIpTransitionWithoutItem,
                               {start, startStation, end, StationText(state, division.endRow),
                                division.kind, division.nextKind}));
      break;
    default:
      ShowIpWarning(
          state,
          FilledText(kTextIpFittingsTooLong,
                     {start, startStation, end, StationText(state, division.endRow),
                      FormatGrouped(division.span, 0), FormatGrouped(division.fittings, 0)}));
      break;
  }
}

// The first row of the stretch that holds route row r: row 1, or the row
// after the last row without a pipe kind before r.
int32_t StretchFirstRow(const RouteTable& t, int32_t r) {
  while (r > 1 && !t.PipeKind[r - 1].empty()) --r;
  return r;
}

// The row a calculation from station row r walks from: the start row of
// r's stretch (its first row, or the row after a text row there). A walk
// from a row inside the stretch would count on from that row's station
// without the run-up the length pass measures from the rows before it, and
// would give the rows after it other stations than the walk from the
// stretch's beginning; rows before r get the stations they have. A row
// without a pipe kind before the stretch that holds its typed first station
// is where the walk begins. Row r itself when the stretch's first row cannot
// start a calculation.
int32_t StretchStartRow(const AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  int32_t start = StationCalcStartRow(t, StretchFirstRow(t, r));
  if (start != 0) start = StretchWalkStart(state, start);
  return start != 0 && start <= r ? start : r;
}

// Where 測点計算 from the first row of its stretch goes past the typed
// station of route row r: the row before r to start from instead; row 0
// when r carries no typed station or the calculation reads it.
StartInstead PassedOverTypedStation(AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  if (r > t.RowCount || (t.StationNoEntered[r] == 0 && t.PlusEntered[r] == 0)) return {};
  const int32_t first = StretchStartRow(state, r);
  if (first >= r) return {};
  return StartInsteadOfPassedOver(state, first, r);
}

// The first rows of the stretches from the one that holds route row `row`
// to the one that holds `endRow` (a span may go on past an end row without
// a station, or from rows without a pipe kind into the stretch after them).
std::vector<int32_t> SpanStretchFirstRows(const RouteTable& t, int32_t row, int32_t endRow) {
  std::vector<int32_t> firstRows{StretchFirstRow(t, row)};
  for (int32_t f = firstRows.front() + 1; f <= endRow; ++f)
    if (t.PipeKind[f - 1].empty() && !t.PipeKind[f].empty()) firstRows.push_back(f);
  return firstRows;
}

// The first row with a pipe kind and no 名称 in the stretches a division
// from `row` lays pipes in and 測点計算 then walks; 0 when there is none.
// The division would lay pipes over such a row, and the 測点計算 that gives
// the span's rows their stations after it is refused for it: the row is
// named before anything changes, as for a span inside one stretch.
int32_t FirstRowWithoutNameInSpan(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::vector<int32_t> firstRows = SpanStretchFirstRows(t, row, IpSpanEndRow(t, row));
  if (const int32_t unnamed = FirstRowWithoutName(state, StretchStartRow(state, row)); unnamed != 0)
    return unnamed;
  for (size_t i = 1; i < firstRows.size(); ++i)
    if (const int32_t unnamed = FirstRowWithoutName(state, firstRows[i]); unnamed != 0)
      return unnamed;
  return 0;
}

// 測点計算 of every stretch from the one that holds route row `row` to the
// one that holds `endRow`, each from its start row, the last first: a
// stretch's running totals begin on the end row of the stretch before,
// whose own calculation gives it its total again. False when no stretch
// could start one, or when differing signs of a typed station stopped one
// (`stopped` is then set: the rest is not calculated).
bool RecalculateSpanStretches(AppState& state, int32_t row, int32_t endRow, bool& stopped) {
  const RouteTable& t = state.route;
  const std::vector<int32_t> firstRows = SpanStretchFirstRows(t, row, endRow);
  const int32_t first = firstRows.front();
  bool calculated = false;
  for (auto f = firstRows.rbegin(); f != firstRows.rend(); ++f) {
    int32_t start = StationCalcStartRow(t, *f);
    if (start != 0) start = StretchWalkStart(state, start);
    if (*f == first) {
      // 測点計算 from a text row starts on the row after it, which is the
      // next stretch's first row when the text row ends this one: that
      // stretch has its own turn, and this one is walked from its start.
      const int32_t own = StationCalcStartRow(t, row);
      if (own != 0 && StretchFirstRow(t, own) == first) start = StretchStartRow(state, own);
    }
    if (start == 0) continue;
    if (RecalculateStationsFrom(state, start) == CalcStatus::Stopped) {
      stopped = true;
      return false;
    }
    calculated = true;
  }
  return calculated;
}

// Where 測点計算 on route row `row` is refused because the row ends a
// stretch (an end or section row, which has no pipe kind) and shows the
// station the stretch reaches: the row the stretch's calculation starts
// from; 0 for any other row. Nothing lies after such a row to calculate.
int32_t StretchEndStartRow(const RouteTable& t, int32_t row) {
  if (row <= 1 || row > t.RowCount + 1 || t.KindStatus[row] == 2 || !t.PipeKind[row].empty() ||
      t.PipeKind[row - 1].empty() || (t.StationNo[row] == 0 && t.PlusStation[row] == 0))
    return 0;
  return StationCalcStartRow(t, StretchFirstRow(t, row - 1));
}

// A station in metres.
double StationMetres(const AppState& state, int32_t row) {
  return state.route.StationNo[row] * state.settings.LEN + state.route.PlusStation[row];
}

// How far (mm) the end station of a division may move: the cut pipe takes
// the span to the whole millimetre, a slope or offset is rounded once more,
// and the stations along it to the millimetre.
constexpr double kIpEndTolerance = 2.0;

// A calculation from a typed station that 測点計算 goes past would start
// from a station nothing was measured to (the station distance of the next
// station row counts from the row before it), and IP間計算 would cut other
// pipes than the span the cursor names: it is refused, and a warning names
// the row to start from.
bool RefusedOnPassedOverStart(AppState& state, int32_t r, std::u16string_view calculation) {
  const StartInstead instead = PassedOverTypedStation(state, r);
  if (instead.row == 0) return false;
  ShowInputWarning(
      state, FilledText(kTextStartPassedOver,
                        {NumberText(r), StationText(state, r), calculation, NumberText(instead.row),
                         StationText(state, instead.stationNo, instead.plus)}));
  return true;
}

// Nor does IP間計算 divide up to such a station: the pipes would fill a span
// that ends where the stations do not, and the end row would lose it.
bool RefusedOnPassedOverEnd(AppState& state, int32_t row) {
  const int32_t end = IpSpanEndRow(state.route, row);
  if (PassedOverTypedStation(state, end).row == 0) return false;
  ShowIpWarning(state,
                FilledText(kTextIpEndPassedOver, {NumberText(row), StationText(state, row),
                                                  NumberText(end), StationText(state, end)}));
  return true;
}

// The slopes no row closes that the calculation left out, one warning each:
// the bend point stays as typed.
void ShowUnclosedSlopes(AppState& state) {
  for (const UnclosedSlope& s : state.UnclosedSlopes) {
    // Where the closing bend point stands further on, the warning names the
    // slope bend point between them instead.
    if (const int32_t between = SlopeBendPointBetween(state.route, s.row); between != 0)
      ShowInputWarning(state, FilledText(kTextSlopeCrossed,
                                         {NumberText(s.row), s.code, ClosingBendPoint(s.code),
                                          NumberText(between), state.route.BendPoint[between]}));
    else
      ShowInputWarning(state, FilledText(kTextSlopeNotClosed,
                                         {NumberText(s.row), s.code, ClosingBendPoint(s.code)}));
  }
}

// The typed stations the last pass of the station recalculation went past,
// one warning each: they stay as typed, set beside the station of the next
// row the calculation reached.
void ShowPassedOverStations(AppState& state) {
  for (const PassedOverStation& p : state.PassedOverStations)
    ShowInputWarning(
        state, FilledText(kTextStationPassedOver,
                          {NumberText(p.row), StationText(state, p.row),
                           NumberText(p.nextStationRow), StationText(state, p.nextStationRow)}));
}

void RecomputeTotals(AppState& state, int16_t totalMode) {
  RouteTransaction transaction(state);
  state.settings.SOUENTYOU = totalMode;
  state.services->RecalcTotalLength(state, 0);
  MarkModified(state);
  transaction.Commit();
}

}  // namespace

bool IsStationRow(const RouteTable& t, int32_t r) {
  return r == 1 || t.PipeKind[r - 1].empty() || t.StationNo[r] != 0 || t.PlusStation[r] != 0;
}

int32_t StationCalcStartRow(const RouteTable& t, int32_t row) {
  if (row < 1) return 0;
  const int32_t r = t.KindStatus[row] == 2 ? row + 1 : row;
  if (!IsStationRow(t, r) || (t.Diameter[r] == 0 && r != 1)) return 0;
  return r;
}

StationCalcResult StationCalcCommand(AppState& state) {
  StationCalcResult result;
  RunTrapped(state, kStationCalcErrorId, [&] {
    if (CurrentView(state) != ShownView::Input || !CommitPendingEntry(state)) return;
    const JointBoxesOnceScope boxesOnce(state);
    const int32_t modifiedBefore = state.flags.DataModified;
    const bool savedBefore = state.flags.SavedMark;
    // The document counts as modified even when the user then answers No.
    MarkModified(state);
    if (!InputFinishedOrConfirmed(state)) return;
    GridPort& g = state.platform.gridView;
    RouteTable& t = state.route;
    int32_t line = g.CurrentRow();
    const int32_t col = std::max(g.CurrentCol(), 1);
    if (line % 2 == 0) --line;
    const int32_t row = WholeNumberOf(g.CellText(line, 0));
    int32_t r = StationCalcStartRow(t, row);
    if (r == 0) {
      if (const int32_t first = StretchEndStartRow(t, row); first != 0) {
        Refuse(state,
               FilledText(kTextStationCalcAtStretchEnd,
                          {NumberText(row), StationText(state, row), NumberText(first)}),
               kStationCalcRefusedTitle, 0);
        result.outcome = CalcOutcome::Refused;
        return;
      }
      Refuse(state, kStationCalcRefused, kStationCalcRefusedTitle, 0);
      result.outcome = CalcOutcome::Refused;
      return;
    }
    const int32_t start = StretchStartRow(state, r);
    if (const int32_t unnamed = FirstRowWithoutName(state, start); unnamed != 0) {
      ShowRowWithoutName(state, unnamed);
      result.outcome = CalcOutcome::RowWithoutName;
      return;
    }
    if (RefusedOnPassedOverStart(state, r, kStationCalcName)) {
      // Nothing was calculated: the document is as it was.
      state.flags.DataModified = modifiedBefore;
      SetSavedMark(state, savedBefore);
      result.outcome = CalcOutcome::PassedOverStart;
      return;
    }
    RouteTransaction transaction(state);
    r = start;
    state.UnclosedSlopes.clear();
    const int16_t cadExported = state.flags.CadExported;
    if (RecalculateStationsFrom(state, r) == CalcStatus::Stopped) {
      // Its box said which row: the route, the grid and the document are
      // as they were, the rows it walked put back by the transaction.
      state.flags.CadExported = cadExported;
      state.flags.DataModified = modifiedBefore;
      SetSavedMark(state, savedBefore);
      result.outcome = CalcOutcome::StoppedByInputError;
      return;
    }
    {
      // Whatever rows the calculation changed are drawn again.
      HiddenGrid hidden(g);
      RedrawInputView(state);
      hidden.Show();
    }
    g.SetCurrentCell(line, col);
    MarkUnrecordedChange(state.undo);
    transaction.Commit();
    result = {CalcOutcome::Calculated, r};
    ShowUnclosedSlopes(state);
    ShowPassedOverStations(state);
  });
  return result;
}

CalcOutcome IpCalcCommand(AppState& state) {
  CalcOutcome outcome = CalcOutcome::NotRun;
  RunTrapped(state, kIpCalcErrorId, [&] {
    if (CurrentView(state) != ShownView::Input || !CommitPendingEntry(state)) return;
    // The stretches the division recalculates meet at joints: each box once.
    const JointBoxesOnceScope boxesOnce(state);
    if (!InputFinishedOrConfirmed(state)) return;
    RouteTable& t = state.route;
    const int32_t row = CursorRouteRowNumber(state);
    // The end row has no span after it: a division from it would walk past
    // the route's last row.
    if (row >= 1 && row <= t.RowCount && IsStationRow(t, row)) {
      if (const int32_t unnamed = FirstRowWithoutNameInSpan(state, row); unnamed != 0) {
        ShowRowWithoutName(state, unnamed);
        outcome = CalcOutcome::RowWithoutName;
        return;
      }
      if (RefusedOnPassedOverStart(state, row, kIpCalcTitle)) {
        outcome = CalcOutcome::PassedOverStart;
        return;
      }
      if (RefusedOnPassedOverEnd(state, row)) {
        outcome = CalcOutcome::PassedOverEnd;
        return;
      }
      // A calculation stopped after the division drew its rows leaves the
      // route as it was before: the grid is drawn back to it.
      try {
        // Optional: a division that would move its end station is taken
        // back before the grid is drawn again.
        std::optional<RouteTransaction> transaction;
        transaction.emplace(state);
        const int16_t cadExported = state.flags.CadExported;
        const int32_t endBefore = IpSpanEndRow(t, row);
        const double endStation = StationMetres(state, endBefore);
        const std::u16string endText = StationText(state, endBefore);
        const std::u16string startText = StationText(state, row);
        const IpDivisionOutcome division = CalculateIpDivision(state, row);
        // Nothing changed when the division did not run: it puts the route
        // back and stops before the length pass.
        if (division.result == IpDivisionResult::NoRoom) {
          ShowRowCapMessage(state);
          outcome = CalcOutcome::NoRoom;
          return;
        }
        if (division.result == IpDivisionResult::NoPipeLength) {
          ShowNoPipeLength(state, division);
          outcome = CalcOutcome::NoPipeLength;
          return;
        }
        if (!division) {
          // A refusal met after rows were opened: the grid showed them.
          RedrawInputView(state);
          ShowNotDivided(state, division);
          outcome = CalcOutcome::NotDivided;
          return;
        }
        // The lengths up to the end row of the start's stretch: the pass
        // blanks an end row, whose station only its own stretch's 測点計算
        // gives back; the stretches after it only moved.
        {
          // A slope that no row of the stretch closes counts for nothing.
          const UnclosedSlopesSetAside slopes(state, row, row + 1);
          const HeldSlopesScope held(state);
          // From the stretch's first row, as 測点計算 measures it: a row's
          // lengths read what the pass left on the rows before it (the
          // slope it opened, a bend row's distance), which the division
          // may have changed.
          state.OpenSlopeBend.clear();
          for (int32_t i = StretchFirstRow(t, row); i <= t.RowCount + 1; ++i) {
            ComputeRowLengths(state, i, 0);
            if (t.PipeKind[i].empty()) break;
          }
        }
        // The divided route gets the stations and running totals that 測点計算
        // gives the stretches of the span: the division made the stations it
        // measured from computed ones, the rows it moved kept stations of
        // other places, and the end row lost its own.
        state.UnclosedSlopes.clear();
        bool stopped = false;
        const bool calculated = RecalculateSpanStretches(state, row, division.endRow, stopped);
        if (stopped) {
          // Differing signs of a typed station stopped the stations after
          // the division, and its box said which row: the division is
          // taken back.
          transaction.reset();
          state.flags.CadExported = cadExported;
          RedrawInputView(state);
          outcome = CalcOutcome::StoppedByInputError;
          return;
        }
        // The pipes the division laid must reach the station it divided
        // to. Where the stations count the span's rows otherwise than the
        // division does, the end row would move without a word: the
        // division is taken back and the warning names where it would go.
        if (std::abs(StationMetres(state, division.endRow) - endStation) * 1000 > kIpEndTolerance) {
          const std::u16string moved = StationText(state, division.endRow);
          transaction.reset();
          RedrawInputView(state);
          ShowIpWarning(
              state, FilledText(kTextIpEndMoved, {NumberText(row), startText, NumberText(endBefore),
                                                  endText, NumberText(endBefore), moved}));
          outcome = CalcOutcome::NotDivided;
          return;
        }
        state.flags.CadExported = 0;
        state.services->RecalcTotalLength(state, 2);
        MarkUnrecordedChange(state.undo);
        transaction->Commit();
        outcome = CalcOutcome::Calculated;
        // As after 測点計算: the typed stations the walk went past are named.
        if (calculated) {
          ShowUnclosedSlopes(state);
          ShowPassedOverStations(state);
        }
      } catch (const RuntimeError&) {
        RedrawInputView(state);
        throw;
      }
    } else {
      Refuse(state, kIpCalcRefused, kIpCalcRefusedTitle, row);
      outcome = CalcOutcome::Refused;
    }
    MarkModified(state);
  });
  return outcome;
}

int16_t NextTotalMode(int16_t mode) {
  switch (mode) {
    case 0: return 1;
    case 1: return 4;
    case 4: return 2;
    case 2: return 3;
    case 3: return 5;
    default: return 0;
  }
}

void TotalModeButtonCommand(AppState& state) {
  RunTrapped(state, kIpCalcErrorId, [&] {
    if (CommitPendingEntry(state)) RecomputeTotals(state, NextTotalMode(state.settings.SOUENTYOU));
  });
}

void TotalModeItemCommand(AppState& state, int16_t totalMode) {
  RunTrapped(state, kIpCalcErrorId, [&] {
    if (CommitPendingEntry(state)) RecomputeTotals(state, totalMode);
  });
}

void StationModeItemCommand(AppState& state, int16_t stationMode) {
  RunTrapped(state, kIpCalcErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    state.settings.SOKUTENNKAGENN = stationMode;
    state.flags.StationModeFromRow = false;
    SetUiState(state, kUiShowStationMode, BoolText(true));
    MarkModified(state);
  });
}

}  // namespace sayanami
