// The menu 計算 and the three calculation buttons: 測点計算 and IP間計算
// from the route row under the grid's cursor, the station direction for the
// next station calculation, and the basis of the 総延長 column.
//
// Both calculations act only while the grid shows the input view, and both
// refuse a line that shows no route row (row 0).
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;
struct RouteTable;

inline constexpr char16_t kStationCalcRefused[] =
    u"測点計算が出来ません(「測点」「＋測点」欄にデータがある位置に移動してください)。";
inline constexpr char16_t kStationCalcRefusedTitle[] = u"測点計算\u3000エラー";
inline constexpr char16_t kIpCalcRefused[] =
    u"ＩＰ計算が出来ません(「測点」「＋測点」欄にデータがある位置に移動してください)。";
inline constexpr char16_t kIpCalcRefusedTitle[] = u"ＩＰ計算\u3000エラー";
inline constexpr char16_t kIpCalcTitle[] = u"IP間計算";

// Whether route row r may start a calculation: row 1, a row after one
// without pipe kind, or a row carrying a station number or plus.
bool IsStationRow(const RouteTable& table, int32_t r);

// The row 測点計算 starts from with the cursor on route row `row` (a text
// row hands the start to the row after it), or 0 when it refuses the row:
// no station row, or a row past the first without a diameter.
int32_t StationCalcStartRow(const RouteTable& table, int32_t row);

enum class CalcOutcome {
  NotRun,          // not the input view, the end-of-input question answered No, or an error
  Refused,         // not on a station row: the refusal box was shown
  NoRoom,          // IP間計算: the division's rows do not fit; the row-cap box was shown
  NoPipeLength,    // IP間計算: the straight pipe of the span has no length; a box said where
  RowWithoutName,  // a row of the stretch has a pipe kind and no 名称; a box named it
  // The start row's typed station is one 測点計算 from the first row of its
  // stretch goes past; a warning named the row to start from. Nothing changed.
  PassedOverStart,
  // IP間計算: the span ends on such a station; a warning said so. Nothing
  // changed.
  PassedOverEnd,
  // IP間計算: the span cannot be divided (no station to end it, no distance,
  // fittings longer than the distance, an offset across the stations); a
  // warning said why. Nothing changed.
  NotDivided,
  // A typed station whose number and plus differ in sign stopped the
  // station calculation; its box named the row. Nothing changed.
  StoppedByInputError,
  Calculated,  // done
};

struct StationCalcResult {
  CalcOutcome outcome = CalcOutcome::NotRun;
  // The stop row of the station recalculation's last pass.
  int32_t stopRow = 0;
};

// 測点計算 (F2, button Com測点計算): recalculates the stations of the stretch
// from the route row under the cursor (a text row hands the start to the row
// after it) and rewrites the station, restraint and length cells from that
// row to the end of its stretch. A typed station that the calculation went
// past is named afterwards in a warning each; a start on such a station is
// refused, naming the row before it to start from.
StationCalcResult StationCalcCommand(AppState& state);

// IP間計算 (F3, button ComIP間計算): divides the span from the route row under
// the cursor, recomputes the lengths of every row after it, and then the
// stations and running totals as 測点計算 from the same row does. It is
// refused, as 測点計算 is, on a typed station that 測点計算 goes past, and
// changes nothing where the span cannot be divided.
//
// Neither calculation runs on a stretch with a row that has a pipe kind and
// no 名称: a warning names the first such row and the cursor goes to its 名称.
CalcOutcome IpCalcCommand(AppState& state);

// The basis after `mode` in the cycle 0, 1, 4, 2, 3, 5; 0 for any other value.
int16_t NextTotalMode(int16_t mode);

// Com総延長: the next total-length basis, and the totals recomputed.
void TotalModeButtonCommand(AppState& state);
// The six 総延長 menu items: that basis (0 to 5), and the totals recomputed.
void TotalModeItemCommand(AppState& state, int16_t totalMode);
// 以前指定 (0), 測点加算 (1), 測点減算 (2): the direction of the next station
// calculation; nothing is recalculated.
void StationModeItemCommand(AppState& state, int16_t stationMode);

}  // namespace sayanami
