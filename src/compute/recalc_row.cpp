#include "compute/recalc_row.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "compute/fitting_orientation.h"
#include "compute/ip_geometry.h"
#include "compute/item_code_normalisation.h"
#include "compute/junction_checks.h"
#include "compute/kind_labels.h"
#include "compute/recalc_snapshot.h"
#include "compute/row_class_code.h"
#include "compute/running_totals.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

// Rows the entry accepts: the snapshot reads the row and both neighbours,
// and the route columns run from -1 to 506.
constexpr int32_t kFirstRecalcRow = 0;
constexpr int32_t kLastRecalcRow = 505;

void CheckRecalcRow(int32_t row) {
  if (row < kFirstRecalcRow || row > kLastRecalcRow) RaiseError(kErrSubscriptOutOfRange);
}

}  // namespace

RecalcSnapshot TakeRecalcSnapshot(const AppState& state, int32_t row) {
  CheckRecalcRow(row);
  const RouteTable& t = state.route;
  RecalcSnapshot s;
  s.rowItemCode = RowItemCode(state, row);
  s.code = t.ItemCode[row];
  s.prevCode = t.ItemCode[row - 1];
  s.nextCode = t.ItemCode[row + 1];
  s.kind = t.PipeKind[row];
  s.nextKind = NormalizedPipeKind(state, row, 1);
  s.prevKind = NormalizedPipeKind(state, row, -1);
  s.material = RowMaterial(state, row, 0);
  s.nextMaterial = RowMaterial(state, row, 1);
  s.prevMaterial = RowMaterial(state, row, -1);
  s.grooveClass = RowMaterial(state, row, 10);
  s.diameter = t.Diameter[row];
  s.category = RowElementCategory(state, row);
  s.nextCategory = RowElementCategory(state, row + 1);
  s.prevCategory = RowElementCategory(state, row - 1);
  s.classCode = t.ClassCode[row];
  s.bend = t.BendPoint[row];
  s.nextBend = t.BendPoint[row + 1];
  s.prevBend = t.BendPoint[row - 1];
  return s;
}

void RecalcKindIndex(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  const MasterCatalog& c = state.catalog;
  const int32_t kinds = c.KindCount();
  for (int32_t k = 1; k <= kinds; ++k) {
    // The kind code is trimmed, the row's kind compared as stored.
    if (t.PipeKind[row] == TrimView(c.ItemCode(k, 0))) {
      t.KindIndex[row] = static_cast<int16_t>(k);
      t.KindStatus[row] = 0;
      return;
    }
  }
  // No kind matched; KindIndex keeps its old value.
  if (kinds > 0) t.KindStatus[row] = DerivedKindStatus(state, row);
}

int16_t DerivedKindStatus(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const MasterCatalog& c = state.catalog;
  const int32_t kinds = c.KindCount();
  if (kinds <= 0) return t.KindStatus[row];
  for (int32_t k = 1; k <= kinds; ++k)
    if (t.PipeKind[row] == TrimView(c.ItemCode(k, 0))) return 0;
  // A named row without kind (a text line, a valve typed by name) is told
  // apart from an unknown kind.
  const bool namedRow =
      t.PipeKind[row].empty() && !t.ItemName[row].empty() && t.ItemName[row] != kEndRowName;
  return namedRow ? 2 : 1;
}

void RecalcSizeIndex(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  const MasterCatalog& c = state.catalog;
  const double d = std::fabs(t.Diameter[row]);
  const int32_t k = t.KindIndex[row];
  const int32_t sizes = c.SizeCount(k);
  for (int32_t m = 1; m <= sizes; ++m) {
    if (d == c.Value(k, 1, m, 0)) {
      t.SizeIndex[row] = static_cast<int16_t>(m);
      return;
    }
  }
}

void RecalcCategory(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  if (t.Category[row] == 0)
    t.Category[row] = state.catalog.ItemCategory(t.KindIndex[row], t.ItemIndex[row]);
}

bool MakeTCollarK(AppState& state, int32_t row) {
  if (NormalizedPipeKind(state, row, 0) != kKindT || RowItemCode(state, row) != u"TU") return false;
  RouteTable& t = state.route;
  t.PipeKind[row] = std::u16string(kKindK);
  t.KindIndex[row] = 0;
  RecalcKindIndex(state, row);
  t.SizeIndex[row] = 0;
  RecalcSizeIndex(state, row);
  t.ItemIndex[row] = 0;
  RecalcItemIndex(state, row, TakeRecalcSnapshot(state, row));
  return true;
}

void RecalcRow(AppState& state, int32_t& row, int32_t mode) {
  CheckRecalcRow(row);
  switch (mode) {
    case RecalcMode::KindIndex: RecalcKindIndex(state, row); break;
    case RecalcMode::SizeIndex: RecalcSizeIndex(state, row); break;
    case RecalcMode::ItemIndex: RecalcItemIndex(state, row, TakeRecalcSnapshot(state, row)); break;
    case RecalcMode::Orientation: ResolveRowOrientation(state, row, mode); break;
    case RecalcMode::JunctionChecks:
      RecalcJunctionChecks(state, row, TakeRecalcSnapshot(state, row));
      break;
    case RecalcMode::Category: RecalcCategory(state, row); break;
    case RecalcMode::Totals: RecalcRunningTotals(state, row); break;
    case RecalcMode::IpGeometry:
    case RecalcMode::IpGeometryFromTop: RecalcIpGeometry(state, row, mode); break;
    case RecalcMode::ClassCode: ClassifyRow(state, row, mode); break;
    case RecalcMode::KindLabels: RecalcKindLabels(state, row); break;
    default: break;
  }
}

namespace {

// Modes 1, 2, 3, 6 and 9: what the row's own columns give (a T collar
// taken as a K collar once its code is known).
void ClassifyLoadedRow(AppState& state, int32_t r) {
  for (int32_t mode : {RecalcMode::KindIndex, RecalcMode::SizeIndex, RecalcMode::ItemIndex}) {
    int32_t row = r;
    RecalcRow(state, row, mode);
  }
  MakeTCollarK(state, r);
  for (int32_t mode : {RecalcMode::Category, RecalcMode::ClassCode}) {
    int32_t row = r;
    RecalcRow(state, row, mode);
  }
}

// The rest of the first pass on a row read from a document, once the row is
// classified: up to `last`, the orientation and the junction checks judge
// the row with the row after classified, as the editor does.
void SettleReadRow(AppState& state, int32_t r, int32_t last, LoadedRowRederivation what) {
  RouteTable& t = state.route;
  const bool asShown = what == LoadedRowRederivation::KeepStoredValues;
  int32_t row = r;
  // The orientation reads the class codes of both neighbours: the row after
  // is classified first, so that a row shown facing its neighbours as they
  // are keeps its orientation.
  if (r < last) ClassifyLoadedRow(state, r + 1);
  RecalcRow(state, row, RecalcMode::Orientation);
  if (asShown)
    RecalcStoredJunctionChecks(state, r, TakeRecalcSnapshot(state, r));
  else
    RecalcRow(state, row, RecalcMode::JunctionChecks);
  RecalcRow(state, row, RecalcMode::ClassCode);
  if (what != LoadedRowRederivation::Recompute && IsSBendRow(t, r) &&
      !(asShown && HasTypedLength(t, r)))
    ApplyMasterValuesToRow(state, r, 0);
}

}  // namespace

void RecalcLoadedRows(AppState& state, int32_t first, int32_t last, LoadedRowRederivation what) {
  if (first <= last) ClassifyLoadedRow(state, first);
  for (int32_t r = first; r <= last; ++r) SettleReadRow(state, r, last, what);
  for (int32_t r = first; r <= last; ++r) {
    int32_t row = r;
    RecalcRow(state, row, RecalcMode::Orientation);
  }
}

std::vector<int32_t> SettleMovedRows(AppState& state, const std::vector<int32_t>& placed,
                                     int32_t first, int32_t last) {
  RouteTable& t = state.route;
  const int32_t hi = std::min<int32_t>(t.RowCount + 1, kLastRecalcRow);
  std::set<int32_t> changed;
  for (int32_t r : placed) {
    if (r < 1 || r > hi) continue;
    const RouteRowValues before = ReadRouteRow(t, r);
    ClearEndRowValues(t, r);
    // A row read from a document has no catalogue indices yet: they come
    // from its kind, diameter and code alone, never from those it held (a
    // size index kept from a diameter cleared since would still find the
    // item and keep its name).
    t.KindIndex[r] = 0;
    t.SizeIndex[r] = 0;
    t.ItemIndex[r] = 0;
    ClassifyLoadedRow(state, r);
    SettleReadRow(state, r, hi, LoadedRowRederivation::KeepStoredValues);
    if (!(ReadRouteRow(t, r) == before)) changed.insert(r);
  }
  for (int32_t r : SettleEditedRows(state, std::max(first, 1), std::min(last, hi)))
    changed.insert(r);
  return {changed.begin(), changed.end()};
}

bool DeriveReadIndices(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  const int16_t kind = t.KindIndex[row], size = t.SizeIndex[row], item = t.ItemIndex[row];
  // The item lookup also settles the code, the name and a flexible pipe's
  // sign; only the indices are taken from it.
  const std::u16string code = t.ItemCode[row], name = t.ItemName[row];
  const double diameter = t.Diameter[row];
  const int16_t status = t.KindStatus[row];
  t.KindIndex[row] = 0;
  t.SizeIndex[row] = 0;
  t.ItemIndex[row] = 0;
  RecalcKindIndex(state, row);
  RecalcSizeIndex(state, row);
  RecalcItemIndex(state, row, TakeRecalcSnapshot(state, row));
  t.ItemCode[row] = code;
  t.ItemName[row] = name;
  t.Diameter[row] = diameter;
  t.KindStatus[row] = status;
  return t.KindIndex[row] != kind || t.SizeIndex[row] != size || t.ItemIndex[row] != item;
}

void ClearEndRowValues(RouteTable& t, int32_t row) {
  if (t.ItemName[row] != kEndRowName || !t.PipeKind[row].empty()) return;
  t.ItemCode[row].clear();
  t.Restraint[row] = 0;
  t.Length1[row] = 0;
  t.Length2[row] = 0;
  t.BendPoint[row].clear();
}

bool IsSBendRow(const RouteTable& t, int32_t row) {
  return t.ItemCode[row].find(u"SB") != std::u16string::npos;
}

bool HasTypedLength(const RouteTable& t, int32_t row) {
  return t.Length1Entered[row] != 0 || t.Length2Entered[row] != 0;
}

bool RefillSBendRow(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  if (!IsSBendRow(t, row) || HasTypedLength(t, row)) return false;
  const double l1 = t.Length1[row], l2 = t.Length2[row];
  ApplyMasterValuesToRow(state, row, 0);
  return t.Length1[row] != l1 || t.Length2[row] != l2;
}

std::vector<int32_t> SettleOrientation(AppState& state, int32_t first, int32_t last) {
  RouteTable& t = state.route;
  const int32_t lo = 1;
  const int32_t hi = std::min<int32_t>(t.RowCount + 1, kLastRecalcRow);
  // Rows still to look at, lowest first as the load goes down the route.
  std::set<int32_t> pending;
  for (int32_t r = std::max(first - 1, lo); r <= std::min(last + 1, hi); ++r) pending.insert(r);
  std::set<int32_t> turned;
  // Each turn of a row puts its two neighbours back in the list; the bound
  // ends a chain that keeps turning (none is known) instead of hanging.
  int32_t budget = 8 * (hi - lo + 1) + 16;
  while (!pending.empty() && budget-- > 0) {
    int32_t r = *pending.begin();
    pending.erase(pending.begin());
    const bool negative = t.Diameter[r] < 0;
    RecalcRow(state, r, RecalcMode::Orientation);
    if ((t.Diameter[r] < 0) == negative) continue;
    turned.insert(r);
    if (r > lo) pending.insert(r - 1);
    if (r < hi) pending.insert(r + 1);
  }
  return {turned.begin(), turned.end()};
}

std::vector<int32_t> SettleRestraints(AppState& state, const std::vector<int32_t>& rows) {
  RouteTable& t = state.route;
  const int32_t hi = std::min<int32_t>(t.RowCount + 1, kLastRecalcRow);
  std::set<int32_t> pending;
  for (int32_t r : rows)
    if (r >= 1 && r <= hi) pending.insert(r);
  std::set<int32_t> changed;
  // A change reaches the neighbours' checks through their GF claims; the
  // bound ends a chain that keeps changing instead of hanging.
  int32_t budget = 8 * hi + 16;
  while (!pending.empty() && budget-- > 0) {
    const int32_t r = *pending.begin();
    pending.erase(pending.begin());
    const int16_t before = t.Restraint[r];
    RecalcStoredJunctionChecks(state, r, TakeRecalcSnapshot(state, r), false);
    if (t.Restraint[r] == before) continue;
    changed.insert(r);
    if (r > 1) pending.insert(r - 1);
    if (r < hi) pending.insert(r + 1);
  }
  return {changed.begin(), changed.end()};
}

std::vector<int32_t> SettleEditedRows(AppState& state, int32_t first, int32_t last) {
  RouteTable& t = state.route;
  const int32_t hi = std::min<int32_t>(t.RowCount + 1, kLastRecalcRow);
  std::set<int32_t> changed;
  for (int32_t r = std::max(first - 1, 1); r <= std::min(last + 1, hi); ++r) {
    const int16_t status = t.KindStatus[r], classCode = t.ClassCode[r];
    t.KindStatus[r] = DerivedKindStatus(state, r);
    int32_t row = r;
    // A "D" that now stands between ductile or flanged pipes reads as the
    // joint collar: its item is looked up afresh, as reading does.
    if (ReadsAsJointCollar(state, r)) {
      t.ItemIndex[r] = 0;
      RecalcRow(state, row, RecalcMode::ItemIndex);
      changed.insert(r);
    }
    if (DeriveReadIndices(state, r)) changed.insert(r);
    // A row of a known kind without a category takes its item's, as
    // reading gives it (a code kept through a change of kind, an automatic
    // row).
    const int16_t category = t.Category[r];
    if (t.KindStatus[r] == 0) RecalcRow(state, row, RecalcMode::Category);
    // The class code is not stored: reading derives it from the row alone,
    // before the orientation and the restraints, which read it.
    RecalcRow(state, row, RecalcMode::ClassCode);
    if (t.KindStatus[r] != status || t.Category[r] != category || t.ClassCode[r] != classCode)
      changed.insert(r);
  }
  const std::vector<int32_t> turned = SettleOrientation(state, first, last);
  changed.insert(turned.begin(), turned.end());
  // The restraints of every row that turned or changed its class code, and
  // of every row whose checks read an edited row: the checks of a row read
  // the codes and diameters two rows away (an S5 liner's far side).
  std::set<int32_t> rows = changed;
  for (int32_t r = std::max(first - 1, 1); r <= std::min(last, hi); ++r) rows.insert(r);
  std::set<int32_t> checked = rows;
  for (int32_t r = std::max(first - 2, 1); r <= std::min(last + 2, hi); ++r) checked.insert(r);
  for (int32_t r : SettleRestraints(state, {checked.begin(), checked.end()})) changed.insert(r);
  for (int32_t r : rows) {
    // A straight pipe counts one pipe at least, as a read row does.
    if (t.Length1[r] == 0 && RowElementCategory(state, r) == kCatStraight) {
      t.Length1[r] = 1;
      changed.insert(r);
    }
    if (RefillSBendRow(state, r)) changed.insert(r);
  }
  return {changed.begin(), changed.end()};
}

}  // namespace sayanami
