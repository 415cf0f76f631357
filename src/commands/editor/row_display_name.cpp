// The display name of a route row: the catalogue's item name (or the base
// name the naming settings give), a "-" for a reversed item and a suffix
// from the item code by the item's catalogue category.
#include <string_view>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "codes/text_transforms.h"
#include "commands/editor/cell_commits.h"
#include "model/app_state.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWithAny;

namespace {

constexpr char16_t kDegree[] = u"ﾟ";

struct NameInputs {
  const AppState& state;
  std::u16string c;  // the catalogue code
  std::u16string k;  // the commit's normalised kind
  std::u16string m;  // the row's material
  std::u16string e;  // the row's element category
};

bool IsRKind(std::u16string_view k) {
  return IsOneOf(k, {kKindR, kKindRG, kKindNC, kKindSS, kKindSP});
}

// Pipes and tees, air valves and hydrants.
std::u16string PipeSuffix(const NameInputs& in) {
  const std::u16string& c = in.c;
  const std::u16string& k = in.k;
  if (in.e == kCatTee) return FormatText(in.state, 14, c) + (IsRKind(k) ? u"A" : u"");
  if (in.e == kCatReducer && IsRKind(k)) return FormatText(in.state, 12, c) + u"A";
  if (in.e == kCatReducer && IsOneOf(c, {u"PNSM", u"PCKM", u"CPT2K50M", u"PGXK"})) return u"";
  if (in.e == kCatReducer && k == kKindK && c == u"CV2KM") return u"50";
  if (in.e == kCatReducer) return FormatText(in.state, 12, c);
  if (IsOneOf(k, {kKindRP, kKindRG}) && StartsWithAny(c, {u"J", u"B"}))
    return Mid(c, 2) + (k == kKindRG ? u"A" : u"");
  if (in.e == kCatBranch) return FormatText(in.state, 12, c);
  if (in.m == kMatWGP && c.starts_with(u"C") && c != u"C") return FormatText(in.state, 12, c);
  return u"";
}

// The angle of a bend code whose angle follows its letters.
std::u16string AnglePart(std::u16string_view c) {
  const bool endsM = c.ends_with(u"M");
  if (StartsWithAny(c, {u"SLU", u"NBO"})) return Mid(c, 4);
  if (StartsWithAny(c, {u"NB", u"SL"})) return Mid(c, 3);
  if (c.starts_with(u"S") && endsM) return Mid(c, 2, Len(c) - 2);
  if (StartsWithAny(c, {u"CV", u"PC", u"PV"}) && endsM) return Mid(c, 3, 2);
  if (endsM) return Left(c, Len(c) - 1);
  return Mid(c, 2);
}

bool TakesAnglePart(std::u16string_view k, std::u16string_view c) {
  return (IsOneOf(k, {kKindA, kKindK, kKindUF, kKindNS, kKindGX, kKindNE, kKindS2, kKindT}) &&
          (StartsWithAny(c, {u"U", u"SL"}) || c.ends_with(u"M"))) ||
         (IsOneOf(k, {kKindK, kKindUF, kKindNS, kKindGX, kKindNE, kKindS2}) &&
          c.starts_with(u"R")) ||
         (IsOneOf(k, {kKindV, kKindHV}) && (c.starts_with(u"N") || c.ends_with(u"M"))) ||
         (IsOneOf(k, {kKindP, kKindP1, kKindP2, kKindP3, kKindP4}) && c.starts_with(u"M"));
}

// Bends: mostly an angle and the degree sign.
std::u16string BendSuffix(const NameInputs& in) {
  const std::u16string& c = in.c;
  const std::u16string& k = in.k;
  const std::u16string& m = in.m;
  if (k == kKindF && IsOneOf(c, {u"B1", u"B1S2"})) return u"";
  if (k == kKindF && IsOneOf(c, {u"907", u"457"})) return Left(c, 2) + kDegree;
  if (IsOneOf(k, {kKindSP, kKindNC, kKindSS}) &&
      (c.ends_with(u"R") || c.ends_with(u"N") || c.ends_with(u"F")))
    return Left(c, 2) + kDegree;
  if (k == kKindP && c.ends_with(u"M"))
    return (StartsWithAny(c, {u"PC", u"PV"}) ? Mid(c, 3, 2) : Left(c, 2)) + kDegree;
  if ((StartsWithAny(c, {u"B", u"O"}) && m != kMatWPP) ||
      (IsOneOf(k, {kKindR, kKindRG, kKindRP}) && c.starts_with(u"F")))
    return Mid(c, 2) + kDegree;
  if (TakesAnglePart(k, c)) return AnglePart(c) + kDegree;
  if (IsOneOf(k, {kKindFR, kKindTO})) return Mid(c, 3) + kDegree;
  if (IsOneOf(k, {kKindV, kKindHV}) && c == u"TS90") return Mid(c, 3) + kDegree;
  if (IsOneOf(k, {kKindTV, kKindHTV}) && (c.starts_with(u"WL") || c == u"ZWL13"))
    return FormatText(in.state, 12, c);
  if ((IsOneOf(k, {kKindTV, kKindHTV}) && c == u"CO") ||
      (k == kKindG && (IsOneOf(c, {u"90", u"45", u"SL"}) || c.starts_with(u"L"))))
    return u"";
  if (k == kKindP && m == kMatWPP && (IsOneOf(c, {u"90", u"45", u"OL"}) || c.starts_with(u"B")))
    return c.starts_with(u"B60L") ? FormatText(in.state, 12, c) : u"";
  if (m == kMatWGP && IsOneOf(c, {u"90", u"45", u"SL", u"SL45", u"ST"})) return u"";
  if (m == kMatWGP && StartsWithAny(c, {u"L", u"SL"})) return FormatText(in.state, 12, c);
  if (!IsOneOf(c, {u"SB", u"HM", u"HA"}) && !c.starts_with(u"B")) return c + kDegree;
  return u"";
}

// Collars and valves. A lone cap ("S") at a run's end takes the kind of
// the run it closes.
std::u16string CollarSuffix(AppState& state, CommitContext& ctx, const NameInputs& in) {
  const std::u16string& c = in.c;
  const std::u16string& k = in.k;
  const RouteTable& t = state.route;
  const int32_t n = ctx.routeRow;
  auto rederive = [&] {
    state.route.KindIndex[n] = 0;
    Recalc(state, n, 1);
    state.route.SizeIndex[n] = 0;
    Recalc(state, n, 2);
    state.route.ItemIndex[n] = 0;
    Recalc(state, n, 3);
  };
  if ((IsOneOf(k, {kKindP, kKindK, kKindNS, kKindGX, kKindS2}) && c.starts_with(u"SB")) ||
      c.starts_with(u"SLSB")) {
    const std::u16string once = FormatText(state, 3, c);
    return c.starts_with(u"SLSB") ? FormatText(state, 3, once) : once;
  }
  if (IsOneOf(k, {kKindV, kKindHV}) && StartsWithAny(c, {u"SB", u"NSB"})) {
    const std::u16string once = FormatText(state, 3, c);
    return c.starts_with(u"NSB") ? FormatText(state, 2, once) : once;
  }
  if (IsOneOf(k, {kKindR, kKindRG}) && IsOneOf(c, {u"J20", u"J25"}))
    return FormatText(state, 2, c) + u"A";
  if (in.m == kMatWGP && StartsWithAny(c, {u"K", u"F"})) return FormatText(state, 12, c);
  if (in.m == kMatWGP && c.starts_with(u"NS")) return FormatText(state, 12, c);
  if (c == u"S" && t.PipeKind[n + 1].empty() && !IsOneOf(t.PipeKind[n - 1], {kKindF, kKindZ})) {
    ctx.kindAtEntry = NormalizedPipeKind(state, n, -1);
    rederive();
    if (t.PipeKind[n - 1].empty()) ctx.kindAtEntry = NormalizedPipeKind(state, n, 0);
    return u"";
  }
  if (c == u"S" && t.PipeKind[n - 1].empty() && !IsOneOf(t.PipeKind[n + 1], {kKindF, kKindZ})) {
    ctx.kindAtEntry = NormalizedPipeKind(state, n, 1);
    rederive();
    return u"";
  }
  return u"";
}

// Other fittings.
std::u16string FittingSuffix(const NameInputs& in) {
  const std::u16string& c = in.c;
  if (Contains(c, u"WTV")) {
    const bool letterAfter = InStr(c, u"K") > 4 || InStr(c, u"N") > 4;
    return letterAfter ? Mid(c, 7) : Mid(c, 5);
  }
  if (Contains(c, u"WT")) return Mid(c, 4);
  if (in.e == kCatFlangedBranch) return FormatText(in.state, 12, c);
  return u"";
}

}  // namespace

void BuildRowDisplayName(AppState& state, CommitContext& ctx) {
  RouteTable& t = state.route;
  const int32_t n = ctx.routeRow;
  // The row is classed afresh, as reading the route classes it: the category
  // of some codes follows the class code, which follows the category, so a
  // class left by the row's previous code (a T1's 12) would stay with the
  // new one and the reopened document would show another.
  t.ClassCode[n] = 0;
  const int32_t k = t.KindIndex[n];
  const int32_t j = t.ItemIndex[n];
  NameInputs in{state,
                TrimBlanks(state.catalog.ItemCode(k, j)),
                ctx.kindAtEntry,
                RowMaterial(state, n, 0),
                {}};
  ctx.text = in.c;
  t.ItemName[n] = state.catalog.ItemName(k, j);
  ResolvePartName(state, n, 0);
  if (t.ItemCode[n].starts_with(u"-")) t.ItemName[n] = u"-" + t.ItemName[n];
  in.e = RowElementCategory(state, n);
  ctx.categoryAtEntry = in.e;
  std::u16string suffix;
  switch (state.catalog.ItemCategory(k, j)) {
    case 1:
    case 2: suffix = PipeSuffix(in); break;
    case 3: suffix = BendSuffix(in); break;
    case 4: suffix = CollarSuffix(state, ctx, in); break;
    case 5: suffix = FittingSuffix(in); break;
    default: break;
  }
  t.ItemName[n] += suffix;
  Recalc(state, n, 9);
  Recalc(state, n, 4);
  Recalc(state, n, 9);
  Recalc(state, n, 5);
}

}  // namespace sayanami
