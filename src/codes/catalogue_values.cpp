#include "codes/catalogue_values.h"

#include <cmath>
#include <utility>

#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

// Cuts a length of 10 mm or more down to whole centimetres.
double CutToCentimetres(double v) {
  if (v < 10) return v;
  return Int(v / 10 + 0.0001) * 10;
}

// The part of name from its first "(" on, or "" when it has none.
std::u16string BracketPart(const std::u16string& name) {
  const size_t p = name.find(u'(');
  return p == std::u16string::npos ? std::u16string() : name.substr(p);
}

// The kinds whose tees come in the shallow-burial type.
bool IsShallowFamily(std::u16string_view kind) {
  return IsOneOf(kind, {u"K", u"A", u"NS", u"GX", u"NE", u"T", u"S2"});
}

}  // namespace

std::u16string RowItemCode(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string& stored = t.ItemCode[row];
  std::u16string c;
  if (t.KindIndex[row] != 0 && t.ItemIndex[row] != 0) {
    c = Trim(state.catalog.ItemCode(t.KindIndex[row], t.ItemIndex[row]));
    if (stored != c) c = StartsWith(stored, u"-") ? stored.substr(1) : stored;
  }
  return c.empty() ? stored : c;
}

void ApplyMasterValuesToRow(AppState& state, int32_t row, int32_t mode) {
  RouteTable& t = state.route;
  const MasterCatalog& cat = state.catalog;
  const int16_t k = t.KindIndex[row];
  const int16_t j = t.ItemIndex[row];
  const int16_t m = t.SizeIndex[row];

  // 1. No complete catalogue entry: no lengths, nothing typed kept.
  if (k == 0 || j == 0 || m == 0) {
    t.Length1[row] = 0;
    t.Length1Entered[row] = 0;
    t.Length2[row] = 0;
    t.Length2Entered[row] = 0;
    return;
  }

  const double V0 = cat.Value(k, j, m, 0);
  const double V1 = cat.Value(k, j, m, 1);
  const std::u16string kind = NormalizedPipeKind(state, row, 0);
  const std::u16string code = t.ItemCode[row];
  const std::u16string category = RowElementCategory(state, row);
  const std::u16string bend = t.BendPoint[row];
  double& L1 = t.Length1[row];
  double& L2 = t.Length2[row];

  // 2. Length1 unless typed: one pipe for a straight pipe.
  if (t.Length1Entered[row] == 0) {
    if (category == kCatStraight)
      L1 = 1;
    else if (mode == 2)
      L1 = 0;
    else
      L1 = V0;
  }

  // 3. Length2 unless typed.
  if (t.Length2Entered[row] == 0) {
    if (mode == 0 && V1 != 0) L2 = V1;
    if (IsOneOf(kind, {u"RG", u"R", u"RP"})) {
      L2 = V1;
    } else if (mode == 1 && t.Length1Entered[row] == 0) {
      L2 = 0;
      t.Length2Entered[row] = 0;
    } else if ((code == u"2" && !IsOneOf(kind, {u"SP", u"F", u"NC", u"SS"})) || code == u"3" ||
               (code == u"4" && !IsOneOf(kind, {u"P", u"PE"})) ||
               (IsOneOf(code, {u"6", u"4", u"7"}) && IsOneOf(kind, {u"NE", u"GX", u"S5"}))) {
      // Cut pipes: their length comes from the run, not the catalogue.
      L2 = 0;
      t.Length2Entered[row] = 0;
    } else if ((code == u"F" && kind == u"PE") || (code == u"4" && IsOneOf(kind, {u"PE", u"P"})) ||
               (code == u"5" && kind == u"PE")) {
      L2 = V1;
    } else if (code == u"S" && kind != u"PE") {
      L2 = V1;
    } else if (category == kCatBranch ||
               IsOneOf(code, {u"3", u"2", u"F", u"-F", u"NF", u"FM", u"S", u"-S"})) {
      // Keeps the value it has.
    } else {
      L2 = V1;
    }
  }

  // 4. S-bends (full fills only): split the offset between the two lengths
  // by the bend point, or add the bend's extra length.
  if ((mode <= 0 || mode == 3) && L2 > 0 && Contains(code, u"SB")) {
    if (L1 > L2) {
      const double W0 = cat.NextItemValue(k, j, m, 0);
      const double W1 = cat.NextItemValue(k, j, m, 1);
      if (bend == u"D" || bend == u"U") {
        L1 = 0;
        t.Length1Entered[row] = 0;
      } else if (bend == u"SW" || bend == u"SF") {
        L2 = L1 - W0;
        L1 = W0;
      } else if (Contains(bend, u"F")) {
        L1 = W0;
        L2 = L2 - L1;
      } else if (bend == u"SB") {
        L1 = L1 - W1;
        L2 = W1;
      } else if (Contains(bend, u"B")) {
        L1 = L2 - W1;
        L2 = W1;
      } else {
        L2 = L1;
        L1 = 0;
        t.Length1Entered[row] = 0;
      }
    } else {
      L2 = L2 + SBendLengthDifference(state, row);
    }
  }

  // 5. A "PL" item whose socket faces a liner row on GX joints.
  const double d = t.Diameter[row];
  if (kind == u"GX" && L2 > 0 && mode != 3 && code == u"PL" &&
      ((t.ItemCode[int64_t{row} - 1] == u"R" && d < 0) ||
       (t.ItemCode[int64_t{row} + 1] == u"R" && d > 0))) {
    L2 = L1;
    L1 = 0;
  }

  // 6. A reversed fitting shows its lengths the other way round.
  if (d < 0 && L1 != 0 && L1 != L2 && category != kCatStraight) std::swap(L1, L2);

  // 7. Centimetre display.
  if (state.settings.NAGASAHYOUZI == 1) {
    L1 = CutToCentimetres(L1);
    L2 = CutToCentimetres(L2);
  }
}

void ResolvePartName(AppState& state, int32_t row, int32_t entry) {
  RouteTable& t = state.route;
  const Settings& s = state.settings;

  std::u16string name, kind, code;
  if (entry != 0) {
    name = state.materials.Name[entry];
    kind = state.materials.JointCode[entry];
    code = state.materials.PartText[entry];
  } else {
    name = t.ItemName[row];
    kind = NormalizedPipeKind(state, row, 0);
    code = t.ItemCode[row];
  }
  const std::u16string mat = RowMaterial(state, row, 0);
  const int16_t k = t.KindIndex[row];
  const int16_t j = t.ItemIndex[row];
  const int16_t m = t.SizeIndex[row];
  auto catalogueName = [&] { return state.catalog.ItemName(k, j); };
  // Double outlet when the catalogue gives the item values at this size and
  // the row is not of size 75 (either orientation).
  auto doubleOutlet = [&] {
    const bool hasValues =
        state.catalog.Value(k, j, m, 0) != 0 || state.catalog.Value(k, j, m, 1) != 0;
    return hasValues && std::fabs(t.Diameter[row]) != 75;
  };
  const bool shallowTees = s.TZIKANN == 1;
  auto shallowSuffix = [&] {
    if (IsShallowFamily(kind) && shallowTees) name += u"(浅埋)";
  };

  // 2. Cut-pipe wording by the setting.
  if (s.KIRIKAN == 2) {
    if (name == u"甲切管")
      name = u"受切管";
    else if (name == u"乙切管")
      name = u"挿切管";
  } else if (s.KIRIKAN == 1) {
    if (name == u"受切管")
      name = u"甲切管";
    else if (name == u"挿切管")
      name = u"乙切管";
  }
  const bool cutPipe = IsOneOf(name, {u"甲切管", u"乙切管", u"受切管", u"挿切管"});

  // 3. The first matching rule.
  if (cutPipe && kind == u"F") {
    name = u"フランジ短管";
    t.ItemCode[row] = u"4";
  } else if (cutPipe && IsOneOf(kind, {u"RG", u"R"})) {
    name = kCatStraight;
  } else if (cutPipe && mat == u"SP") {
    name = kCatShortPipe;
    t.ItemCode[row] = u"4";
  } else if (IsOneOf(code, {u"NA", u"A", u"AD", u"AO", u"AM", u"ADM"}) &&
             Contains(name, u"空気弁") && kind != u"R") {
    if (s.AIRVALVENAME == 2)
      name = u"不凍急速型空気弁" + BracketPart(name);
    else if (s.AIRVALVENAME == 1)
      name = u"急排型空気弁" + BracketPart(name);
    else
      name = catalogueName();
    shallowSuffix();
  } else if (IsOneOf(kind, {u"K", u"A", u"T", u"NS", u"S2"}) && IsOneOf(code, {u"AAM", u"AA"})) {
    if (s.AIRVALVENAME == 2)
      name = u"不凍急速型空気弁(浅埋)";
    else if (s.AIRVALVENAME == 1)
      name = Contains(name, u"(") ? u"急排型空気弁" + BracketPart(name) : u"急排型空気弁(浅埋)";
    else
      name = catalogueName();
  } else if (IsOneOf(code, {u"HU", u"H", u"NH"}) && kind != u"R") {
    const bool swirl = code == u"HU";
    if (s.HYDRANTNAME == 2) {
      const bool two = doubleOutlet();
      if (swirl)
        name = two ? u"消火栓(双口渦)" : u"消火栓(単口渦)";
      else
        name = two ? u"消火栓(双口)" : u"消火栓(単口)";
    } else if (s.HYDRANTNAME == 1) {
      name = swirl ? u"消火栓(単口渦)" : u"消火栓(単口)";
    } else {
      name = catalogueName();
    }
    if (IsShallowFamily(kind) && shallowTees) {
      name += u"(浅埋)";
      if (Contains(name, u"単口渦"))
        name = u"消火栓(単口)(浅埋渦)";
      else if (Contains(name, u"双口渦"))
        name = u"消火栓(双口)(浅埋渦)";
    }
  } else if (IsOneOf(code, {u"HSU", u"HS", u"NHS"}) && kind != u"R") {
    if (s.HYDRANTNAME >= 1)
      name = code == u"HSU" ? u"消火栓(双口渦)" : u"消火栓(双口)";
    else
      name = catalogueName();
    shallowSuffix();
  } else if (IsShallowFamily(kind) && IsOneOf(code, {u"AHSU", u"AHS"})) {
    if (s.HYDRANTNAME >= 1)
      name = code == u"AHSU" ? u"消火栓(双口)(浅埋渦)" : u"消火栓(双口)(浅埋)";
    else
      name = catalogueName();
  } else if (IsShallowFamily(kind) && TestCodeClass(state, row, 11) == 0) {
    if (kind != u"T" && code == u"AHU" && s.HYDRANTNAME == 2)
      name = doubleOutlet() ? u"消火栓(双口)(浅埋渦)" : u"消火栓(単口)(浅埋渦)";
    else if (kind != u"T" && s.HYDRANTNAME == 2)
      name = doubleOutlet() ? u"消火栓(双口)(浅埋)" : u"消火栓(単口)(浅埋)";
    else if (s.HYDRANTNAME == 1)
      name = code == u"AHU" ? u"消火栓(単口)(浅埋渦)" : u"消火栓(単口)(浅埋)";
    else
      name = catalogueName();
  }

  // 4. Store the name.
  if (entry != 0)
    state.materials.Name[entry] = name;
  else
    t.ItemName[row] = name;
}

std::u16string FittingDrawingName(const AppState& state, std::u16string_view name) {
  std::u16string r(name);
  const bool bracketed = Contains(name, u"(");
  if (bracketed && (Contains(name, u"浅埋") || Contains(name, u"台付") || Contains(name, u"片受") ||
                    Contains(name, u"メカ") || Contains(name, u"ﾒｶ") || Contains(name, u"消火")))
    r = std::u16string(name.substr(0, name.find(u'(')));
  if (Contains(r, u"空気弁") && !bracketed) {
    if (state.settings.AIRVALVENAME == 1)
      r = u"急排型空気弁";
    else if (state.settings.AIRVALVENAME == 2)
      r = u"不凍急速型空気弁";
  }
  return r;
}

}  // namespace sayanami
