// The menu 編 集: copy and paste of the in-cell editor's text, copy and
// paste of a whole route row, insertion and deletion of a route row, and
// undo. The row commands work on the route row of the grid's current line.
//
// Every command here acts only while the grid shows the input view, and the
// row commands do nothing on a line that shows no route row (a blank line
// below the route reads as row 0): in the other views column 0 holds other
// numbers, and row 0 is no route row.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;
struct RouteTable;

// The message of an insertion refused because the route is full.
inline constexpr char16_t kRouteFullMessage[] =
    u"データ数が上限になりました。これ以上行を挿入できません";

// コピー: keeps the editor's text, trimmed.
void CopyCommand(AppState& state);
// 貼り付け: commits the kept text into the current cell as an Enter would.
void PasteCommand(AppState& state);
// 戻る: the editor undoes the newest undo entry.
void UndoCommand(AppState& state);
// １行コピー: keeps the current route row's values as they are now.
void RowCopyCommand(AppState& state);
// １行貼り付け: writes the codes and lengths of the kept row into the current
// one, in this route or one opened or begun since, and clears its station
// values; the row and its neighbours are derived as reading derives them.
// On a 終　了 row (the end row or a section break) the row goes in before it
// instead, and a full route refuses it. One Esc takes the paste back. With
// no row kept it changes nothing and says so.
void RowPasteCommand(AppState& state);
// １行挿入: opens a route row at the current one (the row waiting past the
// end comes up there), filled from its neighbour when blank. With 501 rows
// and data past them the insertion is refused.
void RowInsertCommand(AppState& state);
// １行削除: deletes the current route row (the end row cannot be deleted); it
// waits past the end of the route.
void RowDeleteCommand(AppState& state);

// Whether row r is blank as ClearRow leaves a row.
bool RowIsBlank(const RouteTable& table, int32_t r);

}  // namespace sayanami
