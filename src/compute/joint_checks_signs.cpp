// Check group 1: the signs of typed stations, and the diameter chain (sizes
// of rows r-1 and r that do not fit together, with the rules of reducers,
// branches, split tees, flange plates and steel reducers).
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/number_format.h"
#include "compute/joint_checks.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::IsAmong;
using code_match::StartsWithAny;

namespace {

using Codes = std::initializer_list<std::u16string_view>;

// A station point whose typed number and typed plus have opposite signs.
bool SignsDisagree(const RouteTable& t, int32_t row) {
  if (t.StationNoEntered[row] <= 0 || t.PlusEntered[row] <= 0) return false;
  return (t.StationNo[row] < 0 && t.PlusStation[row] > 0) ||
         (t.StationNo[row] > 0 && t.PlusStation[row] < 0);
}

bool IsBranchLike(std::u16string_view cat) {
  return IsOneOf(cat, {kCatReducer, kCatBranch, kCatFlangedBranch, kCatSplitTee});
}

// The second size of a reducer, branch or split tee from its code.
int32_t OutletSize(std::u16string_view cat, std::u16string_view code, double size) {
  if (!IsBranchLike(cat)) return 0;
  int32_t outlet = 0;
  if (Contains(code, u"VAK") || Contains(code, u"CAK")) {
    outlet = 125;
  } else if (IsOneOf(code, {u"CV2K", u"VC2K", u"CV2KM", u"VC2KM", u"VC2KLM", u"PGXK", u"PNSM",
                            u"PCKM"}) ||
             StartsWith(code, u"T1K50") || StartsWith(code, u"PCT2K")) {
    outlet = 50;
  } else {
    outlet = ToInt32(RoundHalfEven(FixedPointToDouble(ParseCellNumber(code))));
  }
  if (IsOneOf(code, {u"U", u"-U", u"F", u"-F", u"NF", u"FM", u"S", u"-S"}) && outlet == 0)
    outlet = ToInt32(RoundHalfEven(size));
  return outlet;
}

// Reducer list A, all entries.
constexpr Codes kReducerListA = {u"SU",   u"T1K",  u"T2K",  u"VCK",  u"CVK",  u"DVK",
                                 u"PCK",  u"CPK",  u"PKK",  u"CV2K", u"VC2K", u"PCSK",
                                 u"PVSK", u"PNSK", u"PNSM", u"PGXK", u"NS"};
// The entries with no kind condition in any use.
constexpr Codes kReducerListACore = {u"SU",  u"T1K", u"T2K",  u"VCK",  u"CVK",  u"DVK", u"PCK",
                                     u"CPK", u"PKK", u"CV2K", u"VC2K", u"PCSK", u"PVSK"};
constexpr Codes kReducerListB = {u"K", u"US", u"NK", u"SLK", u"NUS", u"VAK", u"PVK", u"VPK"};

bool InListA(std::u16string_view code) { return StartsWithAny(code, kReducerListA); }

// List A for a reducer at r-1 with a positive diameter.
bool InListABeforePositive(std::u16string_view code, std::u16string_view kind) {
  if (StartsWithAny(code, kReducerListACore)) return true;
  if (StartsWithAny(code, {u"PNSK", u"PNSM"}) && IsOneOf(kind, {u"NS", u"NE", u"P"})) return true;
  if (StartsWith(code, u"PGXK") && IsOneOf(kind, {u"GX", u"P"})) return true;
  return StartsWith(code, u"NS") && kind == u"PE";
}

// List A for a reducer at r with a diameter of 0 or less.
bool InListAHereNotPositive(std::u16string_view code, std::u16string_view kind) {
  if (StartsWithAny(code, kReducerListACore) || StartsWithAny(code, {u"PNSK", u"PNSM", u"PGXK"}))
    return true;
  if (StartsWith(code, u"NS") && kind == u"PE") return true;
  return code == u"PVK";
}

bool InListB(std::u16string_view code) { return StartsWithAny(code, kReducerListB); }

// List B, and on a PE row every code beginning with N.
bool InListBPlus(std::u16string_view code, std::u16string_view kind) {
  return InListB(code) || (kind == u"PE" && StartsWith(code, u"N"));
}

// The plate row's size lies in a range and the other row has the paired size.
bool FlangePlateFits(double plateSize, double otherSize) {
  struct Pair {
    double low, high, other;
  };
  static constexpr Pair kPairs[] = {{400, 600, 100},   {700, 800, 150},   {900, 1100, 200},
                                    {1200, 1350, 250}, {1500, 1650, 300}, {1800, 2000, 350},
                                    {2100, 2200, 400}, {2400, 2400, 450}, {2600, 2600, 500}};
  for (const Pair& p : kPairs)
    if (plateSize >= p.low && plateSize <= p.high && otherSize == p.other) return true;
  return false;
}

bool IsFlangePlateCode(std::u16string_view code) {
  return Contains(code, u"B1") && !Contains(code, u"B11");
}

bool Is7580(double a, double b) { return (a == 75 && b == 80) || (a == 80 && b == 75); }

// The diameter chain; shows at most one message.
void CheckDiameters(AppState& state, JointCheckRun& run, const StationContext& c) {
  const double sizeHere = std::fabs(c.DiaHere);
  const double sizeBefore = std::fabs(c.DiaBefore);
  if (!IsBranchLike(c.CatBefore) && !IsBranchLike(c.CatHere) && sizeBefore == sizeHere) return;

  const int32_t outletHere = OutletSize(c.CatHere, c.CodeHere, sizeHere);
  const int32_t outletBefore = OutletSize(c.CatBefore, c.CodeBefore, sizeBefore);
  auto fail = [&] {
    JointCheckMessage(state, run, MessageForm::Pair, JointMessage::DiameterMismatch);
  };
  auto failUnless = [&](bool passes) {
    if (!passes) fail();
  };

  // D1: a branch at r-1.
  if (IsOneOf(c.CatBefore, {kCatBranch, kCatFlangedBranch, kCatSplitTee})) {
    if (sizeHere == outletBefore || (c.CatHere == kCatReducer && outletHere == outletBefore) ||
        Is7580(sizeHere, outletBefore) ||
        (c.CatBefore == kCatFlangedBranch && StartsWith(c.CodeBefore, u"FA") &&
         c.KindHere == u"F" && IsOneOf(c.CodeHere, {u"B1", u"B1S2"}) && sizeHere == sizeBefore))
      return;
    if (sizeHere < outletBefore) {
      JointCheckMessage(state, run, MessageForm::CurrentRow, JointMessage::SmallerThanBranch);
    } else {
      fail();
    }
    return;
  }
  // D2: a branch at r.
  if (IsOneOf(c.CatHere, {kCatBranch, kCatFlangedBranch}) ||
      (c.CatHere == kCatSplitTee && !c.KindBefore.empty())) {
    if (sizeBefore == outletHere || (c.CatBefore == kCatReducer && outletHere == outletBefore) ||
        Is7580(sizeBefore, outletHere) ||
        (c.CatHere == kCatFlangedBranch && StartsWith(c.CodeHere, u"FA") && c.KindBefore == u"F" &&
         IsOneOf(c.CodeBefore, {u"B1", u"B1S2"}) && sizeHere == sizeBefore))
      return;
    if (sizeBefore < outletHere) {
      JointCheckMessage(state, run, MessageForm::PreviousRow, JointMessage::SmallerThanBranch);
    } else {
      fail();
    }
    return;
  }
  // D3: a flange plate at r-1 (a reversed plate lies in no range).
  if (c.KindBefore == u"F" && IsFlangePlateCode(c.CodeBefore) && sizeBefore > 0) {
    failUnless(FlangePlateFits(c.DiaBefore, sizeHere));
    return;
  }
  // D4: a reversed flange plate at r.
  if (c.KindHere == u"F" && IsFlangePlateCode(c.CodeHere) && c.DiaHere < 0) {
    failUnless(FlangePlateFits(sizeHere, sizeBefore));
    return;
  }
  // D5: a reducer at r-1.
  if (c.CatBefore == kCatReducer) {
    if (sizeHere == sizeBefore && c.DiaBefore > 0) {
      failUnless(InListABeforePositive(c.CodeBefore, c.KindBefore));
    } else if (sizeHere == sizeBefore) {
      failUnless(!InListA(c.CodeBefore));
    } else if (sizeHere < sizeBefore && c.DiaBefore > 0) {
      failUnless(sizeHere == outletBefore && InListBPlus(c.CodeBefore, c.KindBefore));
    } else if (sizeHere < sizeBefore) {
      failUnless(sizeHere == outletBefore && !InListB(c.CodeBefore));
    } else {
      // Two reducers back to back.
      failUnless(c.CatHere == kCatReducer && sizeBefore == outletHere);
    }
    return;
  }
  // D6: a reducer at r.
  if (c.CatHere == kCatReducer) {
    if (sizeHere == sizeBefore && c.DiaHere > 0) {
      failUnless(!InListA(c.CodeHere));
    } else if (sizeHere == sizeBefore) {
      failUnless(InListAHereNotPositive(c.CodeHere, c.KindHere));
    } else if (sizeHere > sizeBefore && c.DiaHere > 0) {
      failUnless(sizeBefore == outletHere && !InListB(c.CodeHere));
    } else if (sizeHere > sizeBefore) {
      failUnless(sizeBefore == outletHere && InListBPlus(c.CodeHere, c.KindHere));
    } else {
      fail();
    }
    return;
  }
  // D7: steel rows without a size of their own after certain fittings.
  if (c.KindBefore == u"GP" && c.KindHere == u"GP" && c.DiaHere == 0) {
    const bool s1 = c.CatBefore == kCatShortPipe1 && IsAmong(c.ClassHere, {0, 2});
    const bool s2 = StartsWith(c.CodeBefore, u"L") && IsAmong(c.ClassHere, {0, 2});
    const bool s3 =
        ((StartsWith(c.CodeBefore, u"NS") && c.CodeBefore != u"NS") ||
         (StartsWith(c.CodeBefore, u"SL") && !IsOneOf(c.CodeBefore, {u"SL", u"SL45"})) ||
         (StartsWith(c.CodeBefore, u"-SL") && !IsOneOf(c.CodeBefore, {u"-SL", u"-SL45"}))) &&
        IsAmong(c.ClassHere, {3, 1});
    if (s1 || s2 || s3) return;
  }
  // D8: sizes within 5 mm count as the same; a row before without a size never fails.
  if (sizeHere != sizeBefore && c.DiaBefore != 0 && std::fabs(sizeHere - sizeBefore) > 5) fail();
}

}  // namespace

bool CheckStationSignsAndDiameters(AppState& state, JointCheckRun& run, const StationContext& ctx) {
  const RouteTable& t = state.route;
  if (SignsDisagree(t, run.startRow)) {
    JointCheckMessage(state, run, MessageForm::StartRow, JointMessage::StationSignMismatch);
    return false;
  }
  if (SignsDisagree(t, run.r)) {
    JointCheckMessage(state, run, MessageForm::CurrentRow, JointMessage::StationSignMismatch);
    return false;
  }
  CheckDiameters(state, run, ctx);
  return true;
}

}  // namespace sayanami
