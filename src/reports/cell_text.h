// The text and colour of every field of a route row, as the input grid, the
// printed input data and the spreadsheet export of the input data show it.
// Core code: knows nothing of the grid; reads the route table and the
// settings and changes nothing in them, except that the total-length field
// keeps the open vertical slope (AppState::OpenSlopeBend) up to date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/app_state.h"
#include "reports/cell_row_context.h"

namespace sayanami {

// Text colours: numbers of the 16-colour palette.
enum PaletteColour : int32_t {
  kColourBlack = 0,  // typed by the user
  kColourGreen = 2,  // straight-pipe items; a station that agrees with the total
  kColourBlue = 9,   // computed or from the catalogue
  kColourRed = 12,   // typed over a computed value; end mark; text line; existing pipe
  kColourPink = 13,  // subtracted station, socket on the right, change of kind or size
};

// The 離脱 cell's mark for a restraint built into the fitting.
inline constexpr char16_t kBuiltInRestraint[] = u"内";

// The fields of a route row that FormatCellText formats.
enum CellField : int32_t {
  kFieldNo = 1,            // No: the row number
  kFieldStation = 2,       // 測点
  kFieldPlusStation = 3,   // ＋測点
  kFieldPipeKind = 4,      // 管種
  kFieldDiameter = 5,      // 口径
  kFieldItemName = 6,      // 名称
  kFieldLength2 = 7,       // 長さ, second value (or the only one)
  kFieldRestraint = 8,     // 離脱
  kFieldBendPoint = 9,     // 曲点
  kFieldCentreLen1 = 10,   // 管芯長, first value
  kFieldStationLen1 = 11,  // 測点間, first value
  kFieldTotalLength = 12,  // 総延長
  kFieldLength1 = 17,      // 長さ, first value
  kFieldCentreLen2 = 20,   // 管芯長, second value
  kFieldStationLen2 = 21,  // 測点間, second value
};

// A formatted field: its text, and its colour when the field chooses one
// (fields 1, 4, 9 and 21 and the codes without a field leave it to the caller).
struct CellText {
  std::u16string text;
  std::optional<int32_t> colour;
};

// The text and colour of field `field` of route row `row` (0..505; row 0
// holds no data and shows blanks). A code that is no field gives the empty
// text and no colour. Field 12 updates state.OpenSlopeBend for the row, so
// formatting it for the rows in order repeats the slope's walk along the route.
CellText FormatCell(AppState& state, int32_t field, int32_t row);

// FormatCell for the fields of a route's rows one row after another, as the
// printouts and workbooks take them: the values the fields of one row look
// at (kinds, categories, materials, joints) are derived once for the row
// instead of once per field. Formatting a field changes nothing they are
// derived from; only the open slope moves (field 12), and the junction rules
// that read it are asked again for every field.
class RowCellFormatter {
 public:
  explicit RowCellFormatter(AppState& state) : state_(state) {}
  CellText Format(int32_t field, int32_t row);
  // Format in the form of FormatCellText.
  std::u16string FormatText(int32_t& field, int32_t row);

 private:
  AppState& state_;
  std::optional<CellRowContext> row_;
};

// The same in the form the grid writer and the printouts call: field comes in
// as the field code and goes out as the colour (unchanged when the field
// chooses none).
std::u16string FormatCellText(AppState& state, int32_t& field, int32_t row);

// Field 12 (総延長) with the rule that decided it, for the callers and tests
// that want to know why a total shows as it does.
struct TotalLengthText {
  std::u16string text;
  std::optional<int32_t> colour;  // none for a row without pipe kind
  // The show-or-blank rule that matched (1..7); 0 when none did or the
  // decision was not reached (no pipe kind, a total of 0).
  int32_t rule = 0;
  // Within rule 7 (a valve or junction ahead): the case that matched (1..31),
  // 0 when none did.
  int32_t nearCase = 0;
};

TotalLengthText FormatTotalLength(AppState& state, int32_t row);

// A view of the 総延長 texts: the open slope walks down the route from its
// first row with no slope open, so that what a row shows depends on the
// route alone. While it lives the slope holds what that walk gives on
// entering row `from`; the value it had before comes back at its end, so
// that a view leaves it as it found it.
class TotalLengthWalk {
 public:
  TotalLengthWalk(AppState& state, int32_t from);
  ~TotalLengthWalk();
  TotalLengthWalk(const TotalLengthWalk&) = delete;
  TotalLengthWalk& operator=(const TotalLengthWalk&) = delete;

 private:
  AppState& state_;
  std::u16string saved_;
};

}  // namespace sayanami
