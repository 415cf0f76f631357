#include "commands/cell_editor.h"

namespace sayanami {

// Esc and 戻る: the restore of the newest undo entry goes here (it re-commits
// a cell with EditorKeyDown(13, 1) or reopens or deletes a row). For now
// nothing is taken back.
void UndoNewestEdit(AppState&) {}

}  // namespace sayanami
