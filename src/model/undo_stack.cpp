/*
 * Records edits, keeps their saved rows in step with the route's row numbers, and hands back what
 * an undo needs. PushUndoEntry adds a provisional entry; KeepChangesOfEdit then narrows it to the
 * cells that differ, or KeepRouteBeforeCommit swaps those for a whole copy of the route. An undo
 * goes through TakeNewestUndoEntry, which parks the entry in place 0, so that UndoRowOpened and
 * UndoRowClosed still renumber it while rows move. The entries in use lie packed from place 1, and
 * the searches stop at the first empty one, so whatever drops an entry must close the hole.
 */
#include "model/undo_stack.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/app_state.h"
#include "model/route_table.h"

namespace sayanami {

namespace {

// Calls f(bit, column, field) for each moving column with its bit.
template <class F>
void ForEachColumnBit(F&& f) {
  // The bit follows the visiting order of ForEachMovingColumn: the first column gets 1, the third
  // 4. ChangedRows writes masks and PutBackRows reads them through this same walk, so a mask means
  // nothing under another order.
  uint32_t bit = 1;
  ForEachMovingColumn([&](auto column, auto field) {
    f(bit, column, field);
    bit <<= 1;
  });
}

}  // namespace

void PushUndoEntry(UndoStack& stack, const RouteTable& route, int32_t kind, int32_t row) {
  UndoEntry entry;
  entry.kind = kind;
  entry.row = row;
  // Both counts start from the count at the time of the call. With RowCount 40, a deletion gives
  // 40 before and 39 after; an insertion, whose row is already open, gives 39 before and 40 after.
  entry.valuesBefore.RowCount = entry.valuesAfter.RowCount = route.RowCount;
  if (kind >= 1 && kind <= kUndoLastCellKind) {
    entry.rowsBefore.push_back({row, kAllRowColumns, ReadRouteRow(route, row)});
  } else if (kind == kUndoRowDeleted) {
    entry.deletedRow = ReadRouteRow(route, row);
    --entry.valuesAfter.RowCount;  // pushed before the deletion
  } else {
    (void)route.PipeKind[row];  // a bad row raises error 9 before the stack changes
    if (kind == kUndoRowInserted) --entry.valuesBefore.RowCount;  // pushed after the opening
  }
  // The first id is 1, which leaves 0 free to mean "no deletion" in gapOf.
  entry.id = ++stack.lastId;
  auto& e = stack.entries;
  // Runs from the oldest place down to 2, so that an entry is moved on before its place is
  // overwritten. Place 0 is not touched.
  if (e[1].kind > kUndoEmpty)
    for (int32_t i = kUndoEntries.hi; i >= 2; --i) e[i] = std::move(e[i - 1]);
  e[1] = std::move(entry);
}

UndoRouteValues RouteValuesOf(const AppState& state) {
  UndoRouteValues v;
  v.RowCount = state.route.RowCount;
  v.InputFinished = state.flags.InputFinished;
  v.StationCalcDone = state.flags.StationCalcDone;
  v.StationCalcRow = state.flags.StationCalcRow;
  v.StationMode = state.settings.SOKUTENNKAGENN;
  v.TotalMode = state.settings.SOUENTYOU;
  return v;
}

std::vector<UndoRowValues> ChangedRows(const RouteTable& before, const RouteTable& after) {
  constexpr int32_t lo = kRouteRows.lo;
  // One mask per route row, collected column by column because the columns are separate arrays.
  // The slot is r - lo, since a row number need not start at 0.
  std::array<uint32_t, kRouteRows.hi - kRouteRows.lo + 1> changed{};
  ForEachColumnBit([&](uint32_t bit, auto column, auto) {
    const auto& b = before.*column;
    const auto& a = after.*column;
    for (int32_t r = kRouteRows.lo; r <= kRouteRows.hi; ++r)
      if (!(b[r] == a[r])) changed[r - lo] |= bit;
  });
  std::vector<UndoRowValues> rows;
  // Rows come out in ascending order. The values hold the whole row, but the mask decides which of
  // them count.
  for (int32_t r = kRouteRows.lo; r <= kRouteRows.hi; ++r)
    if (changed[r - lo] != 0) rows.push_back({r, changed[r - lo], ReadRouteRow(before, r)});
  return rows;
}

void PutBackRows(RouteTable& route, const std::vector<UndoRowValues>& rows) {
  for (const UndoRowValues& saved : rows) {
    if (saved.gapOf != 0) continue;   // its row is not back
    (void)route.PipeKind[saved.row];  // a bad row raises error 9 before it changes
    ForEachColumnBit([&](uint32_t bit, auto column, auto field) {
      // Columns without their bit keep what the route holds now, so changes made there since the
      // edit survive.
      if (saved.columns & bit) (route.*column)[saved.row] = saved.values.*field;
    });
  }
}

void MarkUnrecordedChange(UndoStack& stack) {
  if (stack.entries[1].kind != kUndoEmpty) stack.entries[1].unrecordedAfter = true;
}

UndoEntry TakeNewestUndoEntry(UndoStack& stack) {
  auto& e = stack.entries;
  if (e[1].kind == kUndoEmpty) return e[1];
  e[0] = std::move(e[1]);
  for (int32_t i = 1; i < kUndoEntries.hi; ++i) e[i] = std::move(e[i + 1]);
  // Moving an entry leaves its kind number behind, so without this reset the last place would
  // still look in use.
  e[kUndoEntries.hi] = UndoEntry{};
  // The caller gets a copy, which later row moves do not reach; the entry in place 0 does follow
  // them.
  return e[0];
}

namespace {

// Place 0 is not searched. The pointer names a place, not an entry: after a push or a compaction
// it may show another one.
UndoEntry* FindEntry(UndoStack& stack, uint64_t id) {
  for (int32_t i = 1; i <= kUndoEntries.hi && stack.entries[i].kind != kUndoEmpty; ++i)
    if (stack.entries[i].id == id) return &stack.entries[i];
  return nullptr;
}

// Entries from..to, up to the first empty one.
std::vector<UndoEntry> EntriesOf(const UndoStack& stack, int32_t from, int32_t to) {
  std::vector<UndoEntry> entries;
  for (int32_t i = from; i <= to && stack.entries[i].kind != kUndoEmpty; ++i)
    entries.push_back(stack.entries[i]);
  return entries;
}

// Closes the gaps left by dropped entries among entries 1 to 10.
void CompactEntries(UndoStack& stack) {
  auto& e = stack.entries;
  int32_t to = 1;
  for (int32_t from = 1; from <= kUndoEntries.hi; ++from)
    if (e[from].kind != kUndoEmpty) {
      // An entry already in its place is skipped, as moving a vector onto itself may lose its
      // contents. With place 3 dropped out of 1 to 4, entry 4 moves to 3, and the loop below
      // empties 4 to 10.
      if (from != to) e[to] = std::move(e[from]);
      ++to;
    }
  for (; to <= kUndoEntries.hi; ++to) e[to] = UndoEntry{};
}

}  // namespace

void KeepChangesOfEdit(UndoStack& stack, uint64_t id, const RouteTable& forward,
                       const RouteTable& after, const UndoRouteValues& before,
                       const UndoRouteValues& afterValues) {
  UndoEntry* entry = FindEntry(stack, id);
  if (entry == nullptr) return;
  // Replaces the whole row saved at the push. An edit that changed no cell leaves the list empty.
  entry->rowsBefore = ChangedRows(forward, after);
  entry->valuesBefore = before;
  entry->valuesAfter = afterValues;
}

void KeepRouteBeforeCommit(UndoStack& stack, uint64_t id, const UndoStack& stackBefore,
                           const RouteTable& routeBefore, const UndoRouteValues& before,
                           const UndoRouteValues& afterValues, int32_t row) {
  UndoEntry* entry = FindEntry(stack, id);
  if (entry == nullptr || entry != &stack.entries[1]) return;
  auto kept = std::make_shared<UndoRouteBefore>();
  kept->route = routeBefore;
  kept->row = row;
  // Places 1 to 9 before the push are places 2 to 10 after it, so both lists cover the same edits;
  // the tenth older entry fell off with the push. The second list can be shorter where the
  // commit's row moves dropped entries.
  kept->olderBefore = EntriesOf(stackBefore, 1, kUndoEntries.hi - 1);
  kept->olderAfter = EntriesOf(stack, 2, kUndoEntries.hi);
  entry->rowsBefore.clear();
  entry->valuesBefore = before;
  entry->valuesAfter = afterValues;
  entry->routeBefore = std::move(kept);
}

void PutOlderEntriesBack(UndoStack& stack, const UndoRouteBefore& before) {
  // The route goes back whole to what it was before the commit, also over
  // the changes since that recorded no entry: the entries go back with it,
  // also where such a change moved their rows or dropped them with a row it
  // closed. The entries left must be those the commit left, in their order;
  // newer edits may have pushed the oldest of them off the stack.
  const std::vector<UndoEntry> now = EntriesOf(stack, 1, kUndoEntries.hi);
  const std::vector<UndoEntry>& after = before.olderAfter;
  // Counts how many of the present entries appear, in order, among those the commit left. One
  // foreign id makes the count fall short, and the stack stays as it is.
  size_t matched = 0;
  for (const UndoEntry& e : after)
    if (matched < now.size() && now[matched].id == e.id) ++matched;
  if (matched != now.size()) return;
  // Say the commit found ids 9, 8, 7, 6 and left 9, 8, 7. If all three remain, the four old ones
  // return, 6 included; if just 9 and 8 remain, id 8 is at index 1, so keep is 2 and 7 and 6 stay
  // gone.
  size_t keep = before.olderBefore.size();
  if (now.size() < after.size()) {
    // Those older than the oldest entry left are gone for good.
    const auto oldest =
        now.empty() ? before.olderBefore.end()
                    : std::find_if(before.olderBefore.begin(), before.olderBefore.end(),
                                   [&](const UndoEntry& e) { return e.id == now.back().id; });
    if (!now.empty() && oldest == before.olderBefore.end()) return;
    keep = now.empty() ? 0 : static_cast<size_t>(oldest - before.olderBefore.begin()) + 1;
  }
  for (int32_t i = 1; i <= kUndoEntries.hi; ++i) {
    const size_t k = static_cast<size_t>(i - 1);
    stack.entries[i] = k < keep ? before.olderBefore[k] : UndoEntry{};
  }
}

void UndoRowOpened(UndoStack& stack, int32_t row, uint64_t reopened) {
  ++stack.rowMoves;
  // The gaps that lay after the reopened row go down with the rows below.
  std::vector<uint64_t> after;
  if (reopened != 0)
    for (int32_t i = kUndoEntries.lo; i <= kUndoEntries.hi; ++i)
      if (stack.entries[i].kind == kUndoRowDeleted && stack.entries[i].id == reopened)
        after = stack.entries[i].gapsAfter;
  const auto goesDown = [&](uint64_t gap) {
    return std::find(after.begin(), after.end(), gap) != after.end();
  };
  for (int32_t i = kUndoEntries.lo; i <= kUndoEntries.hi; ++i) {
    UndoEntry& entry = stack.entries[i];
    if (entry.kind == kUndoEmpty) continue;
    // The gap the entry waits in: that of another deletion first, else a deletion entry's own,
    // else 0 for an entry on a live row.
    const uint64_t gap = entry.gapOf != 0                ? entry.gapOf
                         : entry.kind == kUndoRowDeleted ? entry.id
                                                         : 0;
    if (entry.row > row || (entry.row == row && (gap == 0 || goesDown(gap)))) ++entry.row;
    if (entry.row == row && reopened != 0 && entry.gapOf == reopened) entry.gapOf = 0;
    for (UndoRowValues& saved : entry.rowsBefore) {
      // The move must precede the clearing of gapOf below. When deletion 7 of row 5 is taken back,
      // a saved row waiting in gap 7 stays on 5 and becomes live, while the live row 5 goes to 6;
      // cleared first, the returning row would be pushed to 6 as well.
      if (saved.row > row || (saved.row == row && (saved.gapOf == 0 || goesDown(saved.gapOf))))
        ++saved.row;
      if (saved.row == row && reopened != 0 && saved.gapOf == reopened) saved.gapOf = 0;
    }
  }
}

namespace {

// The gaps (their deletions' ids) of the deleted rows waiting at `row`.
std::vector<uint64_t> GapsAt(const UndoStack& stack, int32_t row) {
  std::vector<uint64_t> gaps;
  auto add = [&](uint64_t gap) {
    if (gap != 0 && std::find(gaps.begin(), gaps.end(), gap) == gaps.end()) gaps.push_back(gap);
  };
  for (int32_t i = kUndoEntries.lo; i <= kUndoEntries.hi; ++i) {
    const UndoEntry& entry = stack.entries[i];
    if (entry.kind == kUndoEmpty) continue;
    if (entry.row == row)
      add(entry.gapOf != 0 ? entry.gapOf : entry.kind == kUndoRowDeleted ? entry.id : 0);
    for (const UndoRowValues& saved : entry.rowsBefore)
      if (saved.row == row) add(saved.gapOf);
  }
  return gaps;
}

}  // namespace

void UndoRowClosed(UndoStack& stack, int32_t row, uint64_t deletion) {
  ++stack.rowMoves;
  if (deletion != 0) {
    // Must be read before the renumbering: afterwards these gaps carry the number `row` too and
    // can't be told from those already there.
    const std::vector<uint64_t> after = GapsAt(stack, row + 1);
    for (int32_t i = kUndoEntries.lo; i <= kUndoEntries.hi; ++i)
      if (stack.entries[i].kind == kUndoRowDeleted && stack.entries[i].id == deletion)
        stack.entries[i].gapsAfter = after;
  }
  for (int32_t i = kUndoEntries.lo; i <= kUndoEntries.hi; ++i) {
    UndoEntry& entry = stack.entries[i];
    if (entry.kind == kUndoEmpty) continue;
    if (entry.row > row) {
      --entry.row;
    } else if (entry.row == row && entry.kind != kUndoRowDeleted && entry.gapOf == 0) {
      if (deletion == 0) {
        // Leaves a hole for now, so that the loop's indexes stay valid; CompactEntries closes it
        // at the end.
        entry = UndoEntry{};
        continue;
      }
      entry.gapOf = deletion;
    }
    // Comes before the renumbering below. Closing row 5 without a deletion erases saved row 5 and
    // then turns 6 into 5; in the other order the former row 6 would be erased too.
    std::erase_if(entry.rowsBefore, [&](const UndoRowValues& saved) {
      return saved.row == row && saved.gapOf == 0 && deletion == 0;
    });
    for (UndoRowValues& saved : entry.rowsBefore) {
      if (saved.row > row)
        --saved.row;
      else if (saved.row == row && saved.gapOf == 0)
        saved.gapOf = deletion;
    }
  }
  CompactEntries(stack);
}

}  // namespace sayanami
