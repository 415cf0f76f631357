#include "compute/insert_fitting_row.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/text_transforms.h"
#include "compute/recalc_row.h"
#include "model/app_state.h"
#include "model/route_rows.h"
#include "model/route_transaction.h"
#include "platform/errors.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;

namespace {

void CheckRouteRow(int64_t r) {
  if (r < kRouteRows.lo || r > kRouteRows.hi) RaiseError(kErrSubscriptOutOfRange);
}

// True when the row holds anything the user or a calculation put there.
bool HoldsData(const RouteTable& t, int32_t r) {
  return !t.PipeKind[r].empty() || !t.ItemCode[r].empty() || !t.ItemName[r].empty() ||
         !t.BendPoint[r].empty() || t.StationNo[r] != 0 || t.PlusStation[r] != 0 ||
         t.Diameter[r] != 0 || t.Length1[r] != 0 || t.Length2[r] != 0 || t.StationLen1[r] != 0 ||
         t.StationLen2[r] != 0 || t.CentreLen1[r] != 0 || t.CentreLen2[r] != 0 ||
         t.TotalCentre[r] != 0 || t.TotalStation[r] != 0;
}

// The callers raise RowCount first and cap it at 501, so at the cap the
// last data row (502) is the one the shift would bring into the new row and
// blank: there is no room then.
bool HasRoom(const RouteTable& t, RowRoom room) {
  if (t.RowCount > MaxRowsWithAutomaticRows) return false;
  return t.RowCount < MaxRowsWithAutomaticRows || room == RowRoom::CheckedByCaller ||
         !HoldsData(t, t.RowCount + 1);
}

// The joint family a valve code implies beside it; "Z" for other codes.
std::u16string KindBesideValve(std::u16string_view code) {
  if (code == u"VG") return u"GX";
  if (code == u"VN") return u"NS";
  if (code == u"VE") return u"NE";
  if (code == u"VS") return u"S2";
  if (code == u"VS5") return u"S5";
  return u"Z";
}

// The second size in a reducer or branch code.
double OtherSize(const AppState& state, int32_t n) {
  return FixedPointToDouble(ParseCellNumber(FormatText(state, 12, state.route.ItemCode[n])));
}

void FillRow(AppState& state, int32_t row, int32_t side) {
  RouteTable& t = state.route;
  const int32_t n = row + side;  // the neighbour the row is built from
  const int32_t f = row - side;  // the row on the far side

  // 1. Open the row.
  ShiftRowsDown(state, row);
  ClearRow(t, row);
  const double d = t.Diameter[n];  // read after the shift

  // 2. Copy the kind from the neighbour.
  t.PipeKind[row] = t.PipeKind[n];
  t.KindIndex[row] = t.KindIndex[n];
  t.KindStatus[row] = 0;
  const std::u16string cat = RowElementCategory(state, n);
  t.SizeIndex[row] = t.SizeIndex[n];

  // 3. Beside a valve the kind follows from the valve's code.
  if (t.PipeKind[row] == u"Z") {
    const std::u16string& valve = t.ItemCode[n];
    if (valve == u"VP") {
      const bool pe =
          (t.PipeKind[row + 1] == u"PE" && d > 0) || (t.PipeKind[row - 1] == u"PE" && d < 0);
      t.PipeKind[row] = pe ? u"PE" : u"P";
    } else {
      t.PipeKind[row] = KindBesideValve(valve);
    }
    if (d < 0) {
      t.KindIndex[row] = t.KindIndex[row - 1];
      t.SizeIndex[row] = t.SizeIndex[f];
    } else {
      t.KindIndex[row] = t.KindIndex[row + 1];
    }
  }

  // 4. Fill by the kind.
  const std::u16string& kind = t.PipeKind[row];
  if (IsOneOf(kind, {u"GX", u"NS", u"NE", u"S2", u"S5"})) {
    // A liner.
    t.ItemCode[row] = u"R";
    t.ClassCode[row] = 1;
    t.Category[row] = 1;
    t.Diameter[row] = Contains(t.ItemCode[n], u"US") ? t.Diameter[f] : d;
    if (t.Diameter[row] < 0) t.ClassCode[row] = 2;
  } else if (NormalizedPipeKind(state, row, 0) == u"P") {
    t.PipeKind[row] = u"P";
    t.ItemCode[row] = u"PS";
    t.ClassCode[row] = 3;
    t.Category[row] = 4;
    // A reducer facing the new row, or a branch whose outlet does, gives its
    // other size.
    const bool reducerFaces = cat == kCatReducer && ((d < 0 && side > 0) || (d > 0 && side < 0));
    const bool branchFaces = (cat == kCatBranch || cat == kCatFlangedBranch) &&
                             ((d > 0 && side > 0) || (d < 0 && side < 0));
    t.Diameter[row] = (reducerFaces || branchFaces) ? OtherSize(state, n) : std::fabs(d);
    int32_t r = row;
    RecalcRow(state, r, RecalcMode::KindIndex);
    // The size index copied from the neighbour counts that row's kind's
    // sizes (P4's φ50 is its sixth, kind P's its first): the socket's
    // catalogue lengths are read at its own size in its own kind.
    RecalcRow(state, r, RecalcMode::SizeIndex);
  } else if (kind == u"PE") {
    t.ItemCode[row] = u"D";
    t.ClassCode[row] = 3;
    t.Category[row] = 4;
    const bool ns = t.ItemCode[n].substr(0, 2) == u"NS";
    const bool faces = (side > 0 && ((ns && d > 0) || (!ns && d < 0))) ||
                       (side < 0 && ((!ns && d > 0) || (ns && d < 0)));
    t.Diameter[row] = (cat == kCatReducer && faces) ? OtherSize(state, n) : std::fabs(d);
  }

  // 5. Item, name and catalogue lengths.
  int32_t r = row;
  RecalcRow(state, r, RecalcMode::ItemIndex);
  t.ItemName[row] = state.catalog.ItemName(t.KindIndex[row], t.ItemIndex[row]);
  ApplyMasterValuesToRow(state, row, 0);
  // A row of another kind than the four filled above (or of no kind, beside
  // a row without one) takes the category and the kind status reading gives
  // it: its item's category, and a found kind only when it has one.
  RecalcRow(state, r, RecalcMode::Category);
  t.KindStatus[row] = DerivedKindStatus(state, row);
}

}  // namespace

bool InsertFittingRow(AppState& state, int32_t row, int32_t side, RowRoom room) {
  RouteTable& t = state.route;
  // Every row the insertion reads or writes must lie in the table before
  // anything moves.
  const int64_t n = int64_t{row} + side, f = int64_t{row} - side;
  CheckRouteRow(int64_t{row} - 1);
  CheckRouteRow(int64_t{row} + 1);
  CheckRouteRow(n);
  CheckRouteRow(f);
  if (!HasRoom(t, room)) return false;

  // A failure part-way restores the route as it was.
  RouteTransaction transaction(state);
  FillRow(state, row, side);
  transaction.Commit();
  state.services->RecalcTotalLength(state, row);
  return true;
}

}  // namespace sayanami
