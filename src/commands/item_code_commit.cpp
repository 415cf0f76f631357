#include "commands/cell_editor.h"

namespace sayanami {

// The 名称 column's commit goes here: entry, text lines, code change and
// catalogue lookup, automatic restraint and transition rows, repairs, the
// out-of-standard warning and the editor's next cell. For now an Enter there
// stores nothing and the finish runs (the document counts as modified).
bool CommitItemCodeCell(AppState&, CommitContext&) { return true; }

}  // namespace sayanami
