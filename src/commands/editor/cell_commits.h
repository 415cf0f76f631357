// The commit steps of the editable columns of the input view, run by the
// editor's commit frame (cell_editor.h) with the grid hidden. Each stores
// the typed value into the route row, re-derives what depends on it,
// rewrites the changed cells and sets the context's cursor.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "commands/editor/cell_editor.h"

namespace sayanami {

struct AppState;

// 測点 (column 1). A cancelled prompt marks the commit refused.
void CommitStationNoCell(AppState& state, CommitContext& c);
// ＋測点 (column 2).
void CommitPlusStationCell(AppState& state, CommitContext& c);
// 管種 (column 3) and 口径 (column 4).
void CommitPipeKindCell(AppState& state, CommitContext& c);
void CommitDiameterCell(AppState& state, CommitContext& c);
// 離脱 (column 7) and 測点間 (column 10).
void CommitRestraintCell(AppState& state, CommitContext& c);
void CommitStationLenCell(AppState& state, CommitContext& c);
// The restraint code a typed text gives: G 5, -G 7, +G 8 (after narrowing
// and upper case), else its number without sign, halves to even; past 16
// bits error 6.
int16_t TypedRestraint(std::u16string_view text);
// 長さ (column 6). False after the too-long message: the commit ends at
// once, without the finish.
bool CommitLengthCell(AppState& state, CommitContext& c);
// 曲点 (column 8).
void CommitBendPointCell(AppState& state, CommitContext& c);

// Rebuilds the display name of the commit's route row from its catalogue
// item and codes, then its class code, orientation and junction checks.
// Sets the context's text to the catalogue code and its category to the
// row's element category.
void BuildRowDisplayName(AppState& state, CommitContext& c);

// Shared pieces of the steps.
// The column heads a refusal names as the one to fill first.
inline constexpr std::u16string_view kColumnPipeKind = u"管種";
inline constexpr std::u16string_view kColumnDiameter = u"口径";
inline constexpr std::u16string_view kColumnItemName = u"名称";
// The number columns as their refusals name them.
inline constexpr std::u16string_view kColumnStation = u"測点";
inline constexpr std::u16string_view kColumnPlusStation = u"＋測点";
inline constexpr std::u16string_view kColumnLength = u"長さ";
inline constexpr std::u16string_view kColumnRestraint = u"離脱";
inline constexpr std::u16string_view kColumnStationLen = u"測点間長";
// The route row number as the cell writer's text argument.
std::u16string RowArgument(int32_t row);
// RecalcRow on a copy of the row number.
void Recalc(AppState& state, int32_t row, int32_t mode);
// An existing-pipe row ("X"): its name from the diameter, no code, no lengths.
void MakeExistingPipeRow(AppState& state, int32_t row);
// A modal box titled with the program title; true on OK.
bool AskOkCancel(AppState& state, std::u16string_view text);
// Refuses the typed text: a warning titled with the program title shows
// string-table text `textId` with %1, %2, %3 replaced by `args` in one pass
// (a typed "%2" stays as typed), and the commit is marked refused, for the
// frame to take it back.
void RefuseTypedText(AppState& state, CommitContext& c, int32_t textId,
                     std::initializer_list<std::u16string_view> args);

// A number column and what it takes, as its refusals say it.
struct NumberColumn {
  std::u16string_view name;
  std::u16string takes;
};
// "low ～ high" in the column's display pattern with `decimals` decimals,
// followed by the unit when there is one: "0 ～ 99,999,999 mm".
std::u16string RangeText(double low, double high, int decimals, std::u16string_view unit = {});
// `text` (the typed text) as one number (ReadStrictNumber). A text that is no
// number is refused naming the column and what it takes, one past the double
// range as out of range; both give nullopt with the commit marked refused.
// The refusals name the commit's text.
std::optional<double> ReadColumnNumber(AppState& state, CommitContext& c,
                                       const NumberColumn& column, std::u16string_view text);
// Refuses the commit's text as outside what the column takes.
void RefuseOutOfRange(AppState& state, CommitContext& c, const NumberColumn& column);

}  // namespace sayanami
