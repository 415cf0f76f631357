// The working view of the cut-pipe schedule builder on one block: the block's
// lines and rows, the numbers kept as text in the line table, the standard
// length of a line and the row operations. Shared by the builder's phases.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codes/number_format.h"
#include "model/app_state.h"
#include "quantities/cut_schedule/cut_schedule_ops.h"

namespace sayanami::cut_schedule {

// What a material row is to the schedule.
enum class PieceRow { None, First, Second };

// A first-type piece row names "甲切管" anywhere or is "受切管"; a second-type
// one is exactly "乙切管" or "挿切管".
PieceRow ClassifyPieceRow(std::u16string_view name);

// 1-based position of the first occurrence of w in s; 1 for an empty w, as
// the key tests read it.
int32_t Pos(std::u16string_view s, std::u16string_view w);
// s contains w at position 2 or later (the first occurrence counts).
bool ContainsFrom2(std::u16string_view s, std::u16string_view w);
bool Contains(std::u16string_view s, std::u16string_view w);
bool BeginsWith(std::u16string_view s, std::u16string_view w);

// A number kept as text in the line table, read back as the grid reads it.
int32_t TextNumber(std::u16string_view text);
std::u16string NumberDigits(int32_t value);

// The fraction of a piece value (its joint mark).
double Fraction(double piece);

// The schedule has no room for a block's pieces: refuses the material table
// with a message that names the limit and, for rows, the route row holding
// the most pieces.
enum class ScheduleLimit { Rows, Lines };
[[noreturn]] void RaiseScheduleFull(const AppState& state, ScheduleLimit limit);

struct Work {
  Work(AppState& state, int32_t block) : state(state), s(state.schedule), block(block) {}

  AppState& state;
  CutPipeSchedule& s;
  int32_t block;

  double& Cell(int32_t row, int32_t column) { return s.CutSchedule(row, column); }
  std::u16string& Text(int32_t line, int32_t column) { return s.CutScheduleLines(line, column); }
  int32_t Number(int32_t line, int32_t column) {
    return TextNumber(s.CutScheduleLines(line, column));
  }
  void SetNumber(int32_t line, int32_t column, int32_t value) {
    s.CutScheduleLines(line, column) = NumberDigits(value);
  }

  // The block's lines and rows, from the block table.
  int32_t FirstLine();
  int32_t LastLine() { return s.CutScheduleBlocks(block, 0); }
  int32_t FirstRow();
  int32_t LastRow() { return s.CutScheduleBlocks(block, 1); }

  // Rows of line j: LastRow(j-1)+1 (at least 1) to LastRow(j).
  int32_t LineFirstRow(int32_t j);
  int32_t LineLastRow(int32_t j) { return Number(j, kLineLastRow); }

  // The standard pipe length (mm) of line j from the catalogue.
  double StandardLength(int32_t j);

  // A pipe is empty when columns 1..6 are all 0.
  bool RowEmpty(int32_t row);
  // Clears every column of a row carried past the block's end.
  void ClearRow(int32_t row);

  void Op(int32_t row, double op) { CutScheduleRowOp(s, row, op); }
  // Row r moved down to position q (the rows between rise by one), or up to
  // position q (the rows between sink by one); columns 0..7 travel.
  void MoveRowDown(int32_t r, int32_t q) {
    for (int32_t x = r; x < q; ++x) Op(x, CutScheduleOp::kSwapRowWithNext);
  }
  void MoveRowUp(int32_t r, int32_t q) {
    for (int32_t x = r; x > q; --x) Op(x, CutScheduleOp::kSwapRowWithPrevious);
  }
  void Rem(int32_t row, double standardLength) { SetCutRemainder(s, row, standardLength); }
};

// The builder's phases 1 to lastPhase on one block (BuildCutPipeSchedule
// runs them all); phases 1 to 3 always run.
void RunPhases(AppState& state, int32_t block, int32_t lastPhase);

// Phase 2: every cut piece of the block becomes a row of its own in a line
// for its kind and diameter. last line and next row are carried in and out.
void CollectPieces(Work& w, int32_t firstLine, int32_t& lastLine, int32_t& nextRow);
// Phase 4: lines in kind and size order, rows grouped by line and ordered,
// remainders set.
void OrderLinesAndRows(Work& w);
// Phase 5: lone second pieces onto earlier pipes of their line.
void FirstPacking(Work& w);
// Phase 6: emptied rows and lines removed, lines renumbered and merged,
// second pieces stepped towards the last piece.
void CompactBlock(Work& w);
// Phase 7: pieces of related lines share pipes; pieces pulled within a line.
void PackLines(Work& w);
// Phase 8: pieces and pipes move between lines of the same heading; GX lines
// are split into pipe classes 1 and S; emptied rows and lines are removed
// and the block's last row and line recorded.
void MoveBetweenLines(Work& w);
void SplitGxLines(Work& w);
void RemoveEmptyRowsAndLines(Work& w);
// Phase 9: the pipe class of the lines, then the remainders, cuts, grooves,
// socket and spigot remainders, and the section names in list mode.
void SetPipeClasses(Work& w);
void CountWork(Work& w);

// A GX line: its prefix holds "GX-1" (a GX-1 line) or "GX-S" after the
// ductile material word.
bool IsGxLine(Work& w, int32_t j);
bool IsGx1Line(Work& w, int32_t j);

}  // namespace sayanami::cut_schedule
