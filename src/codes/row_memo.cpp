#include "codes/row_memo.h"

#include "codes/pipe_kinds.h"

namespace sayanami {

namespace {

using Memo = RowCategoryMemo;

// Equal texts (the short texts of a row: a plain loop beats a library call).
bool Same(const std::u16string& a, const std::u16string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char16_t* x = a.data();
  const char16_t* y = b.data();
  for (size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

// Whether the values the entry's answers were worked out from are all still
// those of the table. The answers read the row's code and class code, its
// kind and diameter, and only for a valve or joint piece the kind, code and
// diameter of the rows within reach; rows outside 1..505 are never read.
bool StillHolds(const RouteTable& t, int32_t row, const Memo::Entry& e) {
  const Memo::RowInputs& own = e.rows[Memo::kReach];
  if (e.classCode != t.ClassCode[row] || !Same(own.code, t.ItemCode[row])) return false;
  // A narrow entry reads its own row alone.
  const int32_t first = e.wide ? 0 : Memo::kReach;
  const int32_t last = e.wide ? 2 * Memo::kReach : Memo::kReach;
  for (int32_t k = first; k <= last; ++k) {
    const int32_t i = row + k - Memo::kReach;
    if (i < 1 || i > 505) continue;
    const Memo::RowInputs& in = e.rows[static_cast<size_t>(k)];
    if (in.diameter != t.Diameter[i] || !Same(in.kind, t.PipeKind[i]) ||
        !Same(in.code, t.ItemCode[i]))
      return false;
  }
  return true;
}

// Keeps the table's values for the row and forgets the answers.
void Refresh(const AppState& state, int32_t row, Memo::Entry& e) {
  const RouteTable& t = state.route;
  e.classCode = t.ClassCode[row];
  // The row's own kind, kept and compared below, decides whether its joint
  // (and so its material) reads the rows beside it.
  e.wide = JointMetReadsNeighbours(state, row, 0);
  for (int32_t k = 0; k < 2 * Memo::kReach + 1; ++k) {
    const int32_t i = row + k - Memo::kReach;
    Memo::RowInputs& in = e.rows[static_cast<size_t>(k)];
    if (i < 1 || i > 505 || (!e.wide && k != Memo::kReach)) {
      in = {};
    } else {
      in.kind = t.PipeKind[i];
      in.code = t.ItemCode[i];
      in.diameter = t.Diameter[i];
    }
  }
  // The row's own code is compared even outside 1..505.
  e.rows[Memo::kReach].code = t.ItemCode[row];
  e.category.reset();
  for (auto& m : e.material) m.reset();
  e.valid = true;
}

}  // namespace

RowCategoryMemo::Entry& RememberedRow(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  Memo& memo = state.categoryMemo;
  // The row count decides which rows have a kind, and the data set decides
  // the plastic and steel materials: a change to either forgets everything.
  if (memo.rowCount != t.RowCount || !Same(memo.dataFile, state.settings.DATAFILE)) {
    for (Memo::Entry& e : memo.entries) e.valid = false;
    memo.rowCount = t.RowCount;
    memo.dataFile = state.settings.DATAFILE;
  }
  // The row must lie within the table (the table's own check raises).
  (void)t.ItemCode[row];
  Memo::Entry& e = memo.entries[static_cast<size_t>(row - kRouteRows.lo)];
  if (!e.valid || !StillHolds(t, row, e)) Refresh(state, row, e);
  return e;
}

}  // namespace sayanami
