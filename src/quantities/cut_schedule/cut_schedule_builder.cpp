#include "quantities/cut_schedule/cut_schedule_builder.h"

#include "codes/number_format.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/cut_schedule/cut_schedule_work.h"

namespace sayanami {

namespace cut_schedule {

PieceRow ClassifyPieceRow(std::u16string_view name) {
  if (InStr(name, u"甲切管") > 0 || name == u"受切管") return PieceRow::First;
  if (name == u"乙切管" || name == u"挿切管") return PieceRow::Second;
  return PieceRow::None;
}

int32_t Pos(std::u16string_view s, std::u16string_view w) {
  if (w.empty()) return 1;
  return InStr(s, w);
}

bool ContainsFrom2(std::u16string_view s, std::u16string_view w) { return InStr(s, w) >= 2; }
bool Contains(std::u16string_view s, std::u16string_view w) { return InStr(s, w) > 0; }
bool BeginsWith(std::u16string_view s, std::u16string_view w) { return InStr(s, w) == 1; }

int32_t TextNumber(std::u16string_view text) {
  return ToInt32(FixedPointToDouble(ParseCellNumber(text)));
}

std::u16string NumberDigits(int32_t value) { return NumberText(value); }

double Fraction(double piece) { return piece - Int(piece); }

int32_t Work::FirstLine() {
  if (block == 1) return 1;
  const int32_t first = s.CutScheduleBlocks(block - 1, 0) + 1;
  return first == 0 ? 1 : first;
}

int32_t Work::FirstRow() {
  if (block == 1) return 1;
  const int32_t first = s.CutScheduleBlocks(block - 1, 1) + 1;
  return first == 0 ? 1 : first;
}

int32_t Work::LineFirstRow(int32_t j) {
  const int32_t first = Number(j - 1, kLineLastRow) + 1;
  return first < 1 ? 1 : first;
}

double Work::StandardLength(int32_t j) {
  return state.catalog.Value(Number(j, kLineKindIndex), 2, Number(j, kLineSizeIndex), 1);
}

bool Work::RowEmpty(int32_t row) {
  for (int32_t c = kCutFirstPiece; c <= kCutLastPiece; ++c)
    if (Cell(row, c) != 0) return false;
  return true;
}

void Work::ClearRow(int32_t row) {
  for (int32_t c = kCutScheduleColumns.lo; c <= kCutScheduleColumns.hi; ++c) Cell(row, c) = 0;
}

void RaiseScheduleFull(const AppState& state, ScheduleLimit limit) {
  if (limit == ScheduleLimit::Lines) {
    RaiseError(kErrCalculationStopped,
               FilledText(kTextCutScheduleLinesFull,
                          {NumberText(kCutScheduleLineRange.hi - kCutScheduleLineRange.lo)}));
  }
  std::u16string text =
      FilledText(kTextCutScheduleRowsFull, {NumberText(kCutScheduleRows.hi - kCutScheduleRows.lo)});
  // The route row that holds the most pieces, where one holds more than one:
  // the count a straight pipe kept when its code became a cut pipe.
  const RouteTable& t = state.route;
  int32_t most = 0;
  double pieces = 1;
  for (int32_t r = 1; r <= t.RowCount; ++r) {
    if (ClassifyPieceRow(t.ItemName[r]) != PieceRow::None && t.Length1[r] > pieces) {
      most = r;
      pieces = t.Length1[r];
    }
  }
  if (most != 0)
    text += FilledText(kTextCutScheduleRowsFullAt,
                       {NumberText(most), t.ItemName[most], FormatGrouped(pieces, 0)});
  RaiseError(kErrCalculationStopped, text);
}

}  // namespace cut_schedule

void BuildCutPipeSchedule(AppState& state, int32_t block) {
  // Past its last row the schedule cannot go on; the material table is then
  // refused with a message that says why, not with an index error.
  try {
    cut_schedule::RunPhases(state, block, 9);
  } catch (const RuntimeError& e) {
    if (e.number() != kErrSubscriptOutOfRange) throw;
    cut_schedule::RaiseScheduleFull(state, cut_schedule::ScheduleLimit::Rows);
  }
}

namespace cut_schedule {

void RunPhases(AppState& state, int32_t block, int32_t lastPhase) {
  CutPipeSchedule& s = state.schedule;
  Work w(state, block);

  // Phase 1: block 1 starts from empty tables; a later block continues after
  // the lines and rows of the block before it.
  int32_t lastLine = 0;
  int32_t nextRow = 1;
  int32_t firstLine = 1;
  if (block == 1) {
    s.CutScheduleBlocks.Fill(0);
    s.CutSchedule.Fill(0);
    for (int32_t j = kCutScheduleLineRange.lo; j <= kCutScheduleLineRange.hi; ++j)
      CutScheduleRowOp(s, j, CutScheduleOp::kClearLine);
  } else {
    lastLine = s.CutScheduleBlocks(block - 1, 0);
    nextRow = s.CutScheduleBlocks(block - 1, 1) + 1;
    firstLine = lastLine + 1;
  }

  CollectPieces(w, firstLine, lastLine, nextRow);

  // Phase 3: the block's last line and last row. A block without pieces after
  // a block with rows still takes one (empty) row, which the compaction
  // removes again.
  s.CutScheduleBlocks(0, 0) = CheckedInt16(block);
  s.CutScheduleBlocks(block, 0) = CheckedInt16(lastLine);
  const int32_t previousLastRow = s.CutScheduleBlocks(block - 1, 1);
  if (nextRow <= previousLastRow + 1 && nextRow > 1) nextRow = previousLastRow + 2;
  s.CutScheduleBlocks(block, 1) = CheckedInt16(nextRow - 1);
  if (lastLine == 0) return;

  if (lastPhase >= 4) OrderLinesAndRows(w);
  if (lastPhase >= 5) FirstPacking(w);
  if (lastPhase >= 6) CompactBlock(w);
  if (lastPhase >= 7) PackLines(w);
  if (lastPhase >= 8) {
    MoveBetweenLines(w);
    SplitGxLines(w);
    RemoveEmptyRowsAndLines(w);
  }
  if (lastPhase >= 9) {
    SetPipeClasses(w);
    CountWork(w);
  }
}

}  // namespace cut_schedule

}  // namespace sayanami
