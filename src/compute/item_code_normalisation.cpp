#include "compute/item_code_normalisation.h"

#include <cmath>
#include <string>
#include <string_view>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "compute/recalc_snapshot.h"
#include "model/app_state.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::EndsWith;
using code_match::StartsWithAny;

namespace {

bool IsBranch(std::u16string_view category) {
  return IsOneOf(category, {kCatBranch, kCatFlangedBranch});
}

// A "D" between ductile or flanged pipes is the joint collar.
bool IsCollarBetweenDuctile(const RecalcSnapshot& e) {
  return e.code == u"D" && !IsOneOf(e.kind, {u"P", u"R", u"RG"}) && !e.prevKind.empty() &&
         !e.nextKind.empty() &&
         (e.prevMaterial == u"DIP" || e.nextMaterial == u"DIP" || e.prevKind == u"F" ||
          e.nextKind == u"F");
}

// Step 1: codes that can be typed in more than one way.
void NormaliseTypedVariant(AppState& state, int32_t row, const RecalcSnapshot& e) {
  RouteTable& t = state.route;
  const std::u16string& c = e.code;
  if (c == u"D" && IsOneOf(e.kind, {u"P", u"R", u"RG"})) return;
  if (IsCollarBetweenDuctile(e)) {
    t.ItemCode[row] = u"VC";
    return;
  }
  if (e.category != kCatFlexible) return;

  // A flexible pipe names its end pair in one order only; the reordered pair
  // is written with a positive diameter.
  const std::u16string_view ends =
      c.size() >= 2 ? std::u16string_view(c).substr(c.size() - 2) : std::u16string_view(c);
  std::u16string code = c;
  double diameter = std::fabs(e.diameter);
  auto reorder = [&](std::u16string_view typed, std::u16string_view stored) {
    code = c.substr(0, c.find(typed)) + std::u16string(stored);
  };
  if (ends == u"UF")
    reorder(u"UF", u"FU");
  else if (ends == u"SF")
    reorder(u"SF", u"FS");
  else if (ends == u"SU")
    reorder(u"SU", u"US");
  else if (IsOneOf(ends, {u"FU", u"FS", u"US"}))
    diameter = e.diameter;
  t.Diameter[row] = diameter;
  t.ItemCode[row] = code;
}

// The keep lists of the last rule: codes that keep their item although the
// catalogue has no dimensions for it at the row's size.
bool KeepsItemWithoutDimensions(const RecalcSnapshot& e, const std::u16string& bare) {
  const std::u16string& kind = e.kind;
  const std::u16string& cat = e.category;
  // "S" and "B" keep their item on every kind.
  if (IsOneOf(bare, {u"2",   u"3",  u"TU",  u"TUO", u"BM", u"D",  u"DM", u"DLM",
                     u"F",   u"-F", u"NF",  u"FM",  u"UM", u"HV", u"PS", u"J20",
                     u"J25", u"HD", u"AAD", u"AHD", u"DR", u"S",  u"B"}))
    return true;
  if (bare == u"4" && kind != u"P") return true;
  if (bare == u"AD" && kind != u"RP") return true;
  if (StartsWithAny(bare, {u"VS", u"VC", u"CV", u"VA", u"CA", u"PC", u"PV"})) return true;
  if (Contains(bare, u"J") && bare != u"TJ") return true;
  if (IsBranch(cat)) return true;

  if (kind == u"P" && Contains(bare, u"M")) return true;
  if (Contains(bare, u"O")) return true;
  if (kind == u"NC" && StartsWith(bare, u"4")) return true;
  if (kind == u"Z" && (bare == u"H" || IsOneOf(cat, {kCatFlexible, kCatSplitTee}))) return true;
  if (StartsWith(bare, u"SL")) return true;
  if (e.material == u"DIP" &&
      (IsOneOf(bare, {u"PCM", u"PCKM", u"PNSM", u"PCPM"}) || StartsWith(bare, u"PCSK")))
    return true;

  if (kind == u"Z" &&
      (IsOneOf(bare, {u"D", u"X", u"T", u"F", u"-F", u"F90", u"F45", u"F22", u"F11"}) ||
       cat == kCatFlangedBranch))
    return true;
  if (kind == u"GP" && (StartsWithAny(bare, {u"B", u"F", u"-F"}) || bare == u"P")) return true;
  return false;
}

}  // namespace

void RecalcItemIndex(AppState& state, int32_t row, const RecalcSnapshot& e) {
  RouteTable& t = state.route;
  const MasterCatalog& cat = state.catalog;

  NormaliseTypedVariant(state, row, e);

  // Step 2: the stored code and the code without its reversal mark.
  const std::u16string stored = t.ItemCode[row];
  const std::u16string bare = StartsWith(stored, u"-") ? stored.substr(1) : stored;

  // Step 3: the item search ignores the reversal mark; every code on a row of
  // the "X" kind takes item 1.
  const int32_t k = t.KindIndex[row];
  const int32_t items = cat.ItemCount(k);
  int32_t found = items + 1;
  for (int32_t j = 1; j <= items; ++j) {
    if (TrimView(cat.ItemCode(k, j)) == bare || cat.ItemCode(k, 0) == u"X") {
      t.ItemIndex[row] = static_cast<int16_t>(j);
      found = j;
      break;
    }
  }
  // Past the last slot there is no item: category 0, no values.
  const bool haveSlot = found >= 0 && found <= kMaxItems;
  const int16_t foundCategory = haveSlot ? cat.ItemCategory(k, found) : 0;

  // Step 4: the first rule whose condition holds decides.
  auto dropDash = [&] {
    if (t.ItemIndex[row] > 0) t.ItemCode[row] = bare;
  };
  const std::u16string& kind = e.kind;
  const std::u16string& material = e.material;
  const std::u16string& elem = e.category;
  const std::u16string& bend = e.bend;

  if (material == u"VP" && (IsOneOf(bare, {u"F", u"-F", u"NF", u"FM", u"S"}) ||
                            StartsWithAny(bare, {u"DT", u"UT", u"NDT"}) || IsBranch(elem))) {
    dropDash();
  } else if (foundCategory == 3 && (StartsWith(bend, u"U") || StartsWith(bend, u"D"))) {
    dropDash();
  } else if (Contains(stored, u"SB")) {
    // An S-bend keeps its mark only on a plain or "SU" bend.
    if (Contains(bend, u"D") || (Contains(bend, u"U") && bend != u"SU")) t.ItemCode[row] = bare;
  } else if (StartsWith(stored, u"-") && foundCategory != 2 && foundCategory != 3 &&
             !IsBranch(elem) && !IsOneOf(bare, {u"F", u"-F", u"NF", u"FM", u"A1", u"A2", u"S"}) &&
             !Contains(bare, u"SB")) {
    dropDash();
  } else if (StartsWithAny(stored, {u"-+", u"-HF"}) ||
             (StartsWith(stored, u"-AF") && elem != kCatFlangedBranch) ||
             IsOneOf(stored, {u"-A", u"-H", u"-HS", u"-AA", u"-AH", u"-AHS", u"-NA", u"-NH",
                              u"-NHS", u"-SLA", u"-ASLA", u"-SLH", u"-ASLH"})) {
    dropDash();
  } else if ((kind == u"P" &&
              ((StartsWith(stored, u"-F") && !StartsWith(stored, u"-FO")) ||
               (StartsWith(stored, u"-U") && !StartsWith(stored, u"-UO")) ||
               IsOneOf(stored, {u"-S", u"-MB", u"-MPS", u"-MPC", u"-MPV", u"-MT1"}) ||
               StartsWithAny(stored, {u"-MK", u"-MDT"}) || StartsWith(bare, u"DT"))) ||
             (kind == u"PE" && IsOneOf(stored, {u"C", u"-C"}))) {
    dropDash();
  } else if (IsOneOf(kind, {u"R", u"RG"}) && IsOneOf(stored, {u"-VB", u"-VF", u"-F", u"-U"})) {
    dropDash();
  } else if (kind == u"PE" && stored == u"-F") {
    dropDash();
  } else if (kind == u"RP" && StartsWith(stored, u"-U")) {
    dropDash();
  } else if (material == u"DIP" && (StartsWith(stored, u"-UH") ||
                                    (StartsWith(stored, u"-F") && EndsWith(stored, u"M") &&
                                     !StartsWith(stored, u"-FT")) ||
                                    (StartsWith(stored, u"-U") && EndsWith(stored, u"M")) ||
                                    (StartsWith(stored, u"-DT") && EndsWith(stored, u"M")))) {
    dropDash();
  } else if (IsOneOf(kind, {u"FR", u"TO"})) {
    if (t.ItemIndex[row] > 0 && IsOneOf(stored, {u"-SS", u"-US", u"-UU", u"-FS", u"-FF", u"-FU"}))
      t.ItemCode[row] = bare;
  } else if ((kind == u"F" || material == u"SP") &&
             StartsWithAny(bare, {u"4F", u"FF", u"U", u"-U"})) {
    t.ItemCode[row] = bare;
  } else if (kind == u"GX" && std::fabs(t.Diameter[row]) >= 400 &&
             IsOneOf(bare, {u"4", u"6", u"7", u"PL"})) {
    // Large GX sizes have no cut pipe or liner item of their own.
    t.ItemIndex[row] = 0;
  } else {
    const int32_t m = t.SizeIndex[row];
    const bool hasDimensions =
        haveSlot && (cat.Value(k, found, m, 0) != 0 || cat.Value(k, found, m, 1) != 0);
    if (!hasDimensions && !KeepsItemWithoutDimensions(e, bare)) t.ItemIndex[row] = 0;
  }

  // Step 5: the name follows the code and item now in the table.
  ResolvePartName(state, row, 0);
}

bool ReadsAsJointCollar(const AppState& state, int32_t row) {
  return state.route.ItemCode[row] == u"D" &&
         IsCollarBetweenDuctile(TakeRecalcSnapshot(state, row));
}

}  // namespace sayanami
