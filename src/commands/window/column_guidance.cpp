/*
 * Chooses and shows the help texts for the grid column and row the user is on: a legend line, a
 * hint and, for the code column, two lists of codes. The entry point finds the route row behind
 * the grid row, gathers that row's facts once, and picks text numbers by column kind. The
 * restraint and bend-point columns use ordered rule chains in which the first match wins, so
 * moving a rule changes the result even when its condition stays the same. The rule chains only
 * read the state; the window and the UI state are written by the entry point and its legend
 * helper.
 */
#include "commands/window/column_guidance.h"

#include <cmath>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/bend_point_commit.h"
#include "commands/window/ui_state.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

using code_match::Contains;
using code_match::IsAmong;
using code_match::IsOneOf;
using Codes = code_match::Codes;

constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 12;

constexpr HelpControl kLegendItems[] = {HelpControl::Item1, HelpControl::Item2, HelpControl::Item3,
                                        HelpControl::Item4};

std::u16string L(std::u16string_view c, int n) { return Left(c, n); }
std::u16string R1(std::u16string_view c) { return Right(c, 1); }

// The legend line: a colour legend ("文字色" anywhere) shows "文字色　" and
// up to four items, each in its colour, laid out left to right.
void ShowLegendLine(MainWindowPort& w, std::u16string_view legend) {
  // An empty legend touches nothing, so a column kind without a legend leaves the Legend control's
  // text and visibility as they were.
  if (legend.empty()) return;
  w.SetHelpText(HelpControl::Legend, legend);
  if (InStr(legend, u"文字色") > 0) {
    w.SetHelpText(HelpControl::Legend, u"文字色\u3000");
    // Parsing starts at the fourth character, so "文字色" has to open the legend even though the test
    // above finds it anywhere. With "文字色黒:a,赤:b" the rest is "黒:a,赤:b", which gives item 1 "黒色 a"
    // and item 2 "赤色 b".
    std::u16string rest = TrimBlanks(Mid(legend, 4));
    HelpControl before = HelpControl::Legend;
    for (HelpControl item : kLegendItems) {
      const HelpControl placedAfter = before;
      before = item;
      std::u16string_view word;
      int32_t colour = kBlack;
      switch (rest.empty() ? u'\0' : rest[0]) {
        case u'黒': word = u"黒色", colour = 0; break;
        case u'赤': word = u"赤色", colour = 12; break;
        case u'青': word = u"青色", colour = 9; break;
        case u'緑': word = u"緑色", colour = 2; break;
        case u'桃': word = u"桃色", colour = 13; break;
        default: break;
      }
      // Drops two characters, the colour sign and the one after it. This also happens when no
      // colour matched, in which case the item is skipped without being shown.
      rest = TrimBlanks(Mid(rest, 3));
      if (word.empty()) continue;
      std::u16string text;
      if (const int32_t comma = InStr(rest, u","); comma > 0) {
        text = Left(rest, comma - 1);
        rest = TrimBlanks(Mid(rest, comma + 1));
      } else {
        text = rest;
      }
      w.SetHelpText(item, u"  " + std::u16string(word) + u" " + text);
      w.SetHelpColour(item, colour);
      // The position builds on the control before this one, so that control needs its text and
      // left edge first; the loop therefore has to run in display order.
      w.SetHelpLeft(item, w.HelpLeft(placedAfter) + w.HelpWidth(placedAfter));
      w.SetHelpVisible(item, true);
    }
  }
  w.SetHelpVisible(HelpControl::Legend, true);
}

// "測点間距離=50.000 ｍ以下", with "　（＋測点減算）" on a subtracting row.
std::u16string StationIntervalText(const AppState& state, int32_t r) {
  std::u16string text = u"測点間距離=" + FormatGrouped(state.settings.LEN, 3) + u" ｍ以下";
  if (state.route.Subtract[r] == 1) text += u"\u3000（＋測点減算）";
  return text;
}

// "口径= 75 ～ 400   (-)受口右": the first and last size of the row's kind.
std::u16string DiameterRangeText(const AppState& state, int32_t r) {
  const MasterCatalog& c = state.catalog;
  const int32_t k = state.route.KindIndex[r];
  const int32_t n = c.SizeCount(k);
  // The literals have no blank before the numbers because SignedNumberText supplies it, as in "=
  // 75" and "～ 400". Size 1 and size n of the kind are taken as the two ends of the range, with no
  // search for a minimum or maximum.
  return u"口径=" + SignedNumberText(c.Value(k, 1, 1, 0)) + u" ～" +
         SignedNumberText(c.Value(k, 1, n, 0)) + u"   (-)受口右";
}

// A straight pipe gets 79 on odd grid rows; on even ones it falls through to the second test like
// other elements. That test gives 97 except for H of kind Z and for S of a kind other than P, R
// and RG, which get 0.
int32_t LengthHint(const GuidanceRowFacts& f, int32_t gridRow) {
  if (f.E == kCatStraight && gridRow % 2 == 1) return 79;
  if ((f.K != kKindZ || f.C != u"H") && (f.C != u"S" || IsOneOf(f.K, {kKindP, kKindR, kKindRG})))
    return 97;
  return 0;
}

}  // namespace

// Turns a comma-separated line into a tab-separated one, dropping blanks around items and empty
// items in the middle: "A, B,,C" becomes A, B and C with a tab between them. A line that ends in a
// comma keeps its last tab, so "A," gives "A" and a tab.
std::u16string GuidanceTabList(std::u16string_view line) {
  std::u16string result;
  std::u16string rest(line);
  for (;;) {
    const int32_t comma = InStr(rest, u",");
    if (comma == 0) {
      result += TrimBlanks(rest);
      return result;
    }
    const std::u16string item = TrimBlanks(Left(rest, comma - 1));
    if (!item.empty()) result += item + u"\t";
    rest = Mid(rest, comma + 1);
    if (rest.empty()) return result;
  }
}

// Collects what the rules ask about a row, so that both rule chains judge the same values. The
// kinds of the row and its two neighbours are the normalized ones, which may be compared with each
// other; M and G come from the same lookup with different last arguments.
GuidanceRowFacts ReadGuidanceRowFacts(const AppState& state, int32_t r) {
  GuidanceRowFacts f;
  f.r = r;
  f.C = RowItemCode(state, r);
  f.K = NormalizedPipeKind(state, r, 0);
  f.KNext = NormalizedPipeKind(state, r, 1);
  f.KPrev = NormalizedPipeKind(state, r, -1);
  f.M = RowMaterial(state, r, 0);
  f.G = RowMaterial(state, r, 10);
  f.E = RowElementCategory(state, r);
  return f;
}

// Picks the legend and hint numbers for the restraint column. Each rule returns at once, and the
// rule string names the branch taken. Later conditions rely on what earlier ones removed, so read
// them as "and none of the above".
GuidanceChoice RestraintGuidance(const AppState& state, const GuidanceRowFacts& f) {
  const RouteTable& t = state.route;
  const int32_t r = f.r;
  const std::u16string &K = f.K, &C = f.C, &M = f.M, &G = f.G, &E = f.E;
  const std::u16string L1 = L(C, 1), L2 = L(C, 2), L3 = L(C, 3), L4 = L(C, 4), R = R1(C);
  // Legend 221 holds unless the rules for materials other than DIP replace it; decide sets only
  // the hint and the rule, so a legend changed beforehand survives.
  GuidanceChoice choice{221, 0, ""};
  auto decide = [&](int32_t hint, const char* rule) {
    choice.hint = hint;
    choice.rule = rule;
    return choice;
  };

  // The negated test lists what may go on. NS passes only with TU, and GX only without codes 1, 2
  // and 4 and without a flanged branch; the listed kinds and an empty kind stop here with 0. The
  // later tests for NS and GX count on this.
  if (!(!K.empty() &&
        !IsOneOf(K,
                 {kKindS2, kKindS, kKindUS, kKindP1, kKindP2, kKindPN, kKindR, kKindRG, kKindX}) &&
        (K != kKindNS || C == u"TU") &&
        (K != kKindGX || (!IsOneOf(C, {u"1", u"2", u"4"}) && E != kCatFlangedBranch))))
    return decide(0, "1");
  // For material SP a code starting with T counts unless it ends in R: "T1" gives 201 here, while
  // "TR" goes on and also escapes rule 4, which skips SP codes ending in R or U.
  if ((M == kMatSP &&
       (IsOneOf(C, {u"1", u"1N", u"4", u"4N", u"90", u"90N", u"45", u"45N", u"A", u"H", u"HS"}) ||
        (L1 == u"T" && R != u"R") || L2 == u"NT")) ||
      (K == kKindZ && C == u"FJ"))
    return decide(201, "2");
  if ((K == kKindF && (IsOneOf(C, {u"1", u"4", u"90", u"45", u"907", u"457", u"A", u"H", u"HS",
                                   u"4P", u"FA", u"HT", u"4F", u"L90"}) ||
                       L2 == u"3F")) ||
      (K == kKindZ && C == u"HV"))
    return decide(202, "3");
  if (K == kKindF || (M == kMatSP && !IsOneOf(R, {u"R", u"U"})) ||
      (E == kCatFlangedBranch && K != kKindGX))
    return decide(200, "4");
  // Each flexible element is settled inside this block. The narrower tests come first: a GX code
  // with FU also contains U, so testing U first would give 78 instead of 203. F has to stand after
  // J to count, so "KJFU" gives 204 and "KJF" gives 200.
  if (E == kCatFlexible) {
    const int32_t j = InStr(C, u"J");
    const bool fAfterJ = j > 0 && InStr(j, C, u"F") > 0;
    if (fAfterJ && Contains(C, u"U") && L1 == u"K" && L2 != u"KF") return decide(204, "5");
    if (L2 == u"GX" && Contains(C, u"FU")) return decide(203, "5");
    if (L2 == u"GX" && Contains(C, u"U")) return decide(78, "5");
    if (fAfterJ) return decide(200, "5");
    return decide(0, "5");
  }
  // FA and FAU are tested before the split tee, so a split tee with one of those codes gets 202 or
  // 204 rather than 200.
  if (K == kKindZ && IsOneOf(E, {kCatReducingValve, kCatSplitTee})) {
    if (C == u"FA") return decide(202, "6");
    if (C == u"FAU") return decide(204, "6");
    if (C == u"FAS" || E == kCatSplitTee) return decide(200, "6");
    return decide(0, "6");
  }
  // TestCodeClass reports a match as 0, so class1 is true on zero.
  const bool class1 = TestCodeClass(state, r, 1) == 0;
  const int16_t CC = t.ClassCode[r];
  // This block returns on each path, so the rules after it see material DIP only. Past 7.1 a row
  // has kind P, FR or TO, or material VP.
  if (M != kMatDIP) {
    if (!IsOneOf(K, {kKindP, kKindFR, kKindTO}) && M != kMatVP) return decide(0, "7.1");
    // Set before the rules below so that codes starting with N or AN get legend 222 whatever hint
    // follows, even 0. Rows stopped by 7.1 keep 221.
    if (L1 == u"N" || L2 == u"AN") choice.legend = 222;
    const bool hvpOrP = G == kGrooveHVP || K == kKindP;
    if (((G == kGrooveHVP || M == kMatHPPE) &&
         (IsOneOf(C, {u"A", u"H"}) || IsOneOf(L2, {u"FT", u"DT"}) || (L2 == u"HF" && R == u"M") ||
          (class1 && R == u"M" && !Contains(C, u"HB") && L1 != u"N" && L2 != u"AN"))) ||
        (K == kKindP && R == u"M" && IsOneOf(L2, {u"FT", u"DT", u"HF"})) ||
        (IsOneOf(M, {kMatVP, kMatHPPE}) && class1 && L1 != u"N" && L2 != u"AN")) {
      // Material HPPE splits by class code: "FTM" gives 200 with class code 1 but 206 with 3,
      // because class code 3 gives 200 only to codes that do not end in M.
      if (M == kMatHPPE && (IsAmong(CC, {0, 1, 2}) || (CC == 3 && R != u"M")))
        return decide(200, "7.3");
      return decide(206, "7.3");
    }
    // Has to precede 7.5, which would give the same FU codes 204.
    if (IsOneOf(K, {kKindFR, kKindTO}) && L2 == u"FU") return decide(203, "7.4");
    if ((hvpOrP && (Contains(C, u"HB") || C == u"T1" ||
                    IsOneOf(L3, {u"T1M", u"T1L", u"T1S", u"T1K"}) || L2 == u"BF")) ||
        IsOneOf(L2, {u"FB", u"FU"})) {
      if (K == kKindP && IsOneOf(C, {u"T1", u"T1S"})) return decide(200, "7.5");
      return decide(204, "7.5");
    }
    if (hvpOrP && E == kCatShortPipe2) return decide(200, "7.6");
    if (((hvpOrP || E == kCatFlangedBranch) && IsOneOf(C, {u"F", u"-F", u"NF", u"FM"})) ||
        L2 == u"FS" || (K == kKindP && IsOneOf(L3, {u"FTU", u"FTO"})) ||
        (K == kKindP && L2 == u"FT" && R != u"M"))
      return decide(200, "7.7");
    // Kind TV takes SB and the B codes here; under FR the same SB falls to the next rule and gets
    // 78.
    if ((K == kKindTV && (C == u"SB" || L1 == u"B" || L2 == u"-B")) || L2 == u"UU")
      return decide(207, "7.8");
    if (IsOneOf(C, {u"SB", u"RS", u"KS", u"VCS", u"VAS"}) ||
        (K != kKindP && (IsOneOf(C, {u"1", u"2"}) || L1 == u"B" || L2 == u"-B")) ||
        (K != kKindTV && IsOneOf(C, {u"CV2", u"VC2", u"CV2M", u"VC2M", u"VC2LM"})) ||
        (L2 == u"US" && IsOneOf(K, {kKindFR, kKindTO})))
      return decide(78, "7.9");
    if (L2 == u"FF") return decide(201, "7.10");
    return decide(0, "7.11");
  }

  // Ductile-iron joints.
  const double D = t.Diameter[r];
  const bool gxOrNe = IsOneOf(K, {kKindGX, kKindNE});
  // An open end: the neighbour on the row's socket side is a code that does
  // not close a GX or NE joint.
  auto openEnd = [&] {
    const std::u16string Cp = RowItemCode(state, r - 1), Cn = RowItemCode(state, r + 1);
    const double Dp = t.Diameter[r - 1], Dn = t.Diameter[r + 1];
    const Codes closing = {u"4", u"6", u"7"};
    return (D > 0 && ((!Cp.empty() && !IsOneOf(Cp, closing)) || (Cp == u"6" && Dp < 0))) ||
           (D < 0 && ((!Cn.empty() && !IsOneOf(Cn, closing)) || (Cn == u"6" && Dn > 0)));
  };
  if ((C == u"A2" && !IsOneOf(K, {kKindUF, kKindU})) || IsOneOf(C, {u"F", u"-F"}) ||
      (E == kCatFlangedBranch && K != kKindGX) || (C == u"T2" && K != kKindGX) ||
      (IsOneOf(K, {kKindKF, kKindT, kKindUF, kKindU}) &&
       (class1 || C == u"T1" || (C == u"A1" && !IsOneOf(K, {kKindUF, kKindU})) ||
        IsOneOf(L2, {u"FT", u"HF", u"AF"})))) {
    // Kind T at size 50, in either direction, is decided before the class code: T1 at -50 gives
    // 78, while T1 at 75 with class code 2 gives 203.
    if (K == kKindT) {
      if (std::fabs(D) == 50 && C == u"T1") return decide(78, "8.1");
      if (std::fabs(D) == 50) return decide(0, "8.1");
      if (IsAmong(CC, {1, 2})) return decide(203, "8.1");
      if (CC == 3) return decide(224, "8.1");
    }
    return decide(200, "8.1");
  }
  // Codes ending in M have to be taken here, since 8.3 also accepts FT and class 1 codes and would
  // answer 204. Codes containing HB are kept out of the class 1 test and left to 8.3.
  if (IsOneOf(C, {u"AM", u"HM", u"AAM", u"AHM"}) || (IsOneOf(L2, {u"FT", u"DT"}) && R == u"M") ||
      L4 == u"SLFT" || (class1 && R == u"M" && !Contains(C, u"HB")))
    return decide(206, "8.2");
  if (IsOneOf(C, {u"T1", u"T1M", u"SLT1"}) || (C == u"A1" && !IsOneOf(K, {kKindUF, kKindU})) ||
      IsOneOf(L2, {u"FT", u"HF", u"AF", u"BF", u"FB"}) || class1 || Contains(C, u"HB")) {
    // GX and NE lose the hint at an open end, and otherwise get 78 for the listed codes. A GX T1
    // at 100 gets 0 after a row with code 11, but 78 after a row with an empty code.
    if (gxOrNe) {
      if (openEnd()) return decide(0, "8.3");
      if (IsOneOf(C, {u"T1", u"H", u"HS", u"HU", u"HSU"}) || IsOneOf(L2, {u"FT", u"HF", u"AF"}) ||
          L1 == u"A")
        return decide(78, "8.3");
    }
    return decide(204, "8.3");
  }
  if ((IsOneOf(K, {kKindA, kKindK}) && IsOneOf(C, {u"1", u"2"})) ||
      (gxOrNe && (IsOneOf(C, {u"4", u"5", u"11", u"22", u"45", u"90"}) || L1 == u"T" ||
                  IsOneOf(L2, {u"US", u"SU", u"SB"}) || E == kCatBranch)) ||
      (K == kKindZ && IsOneOf(C, {u"VG", u"VGU"})) || (K == kKindT && IsAmong(CC, {1, 2}))) {
    const Codes valveSockets = {u"VCS", u"KS", u"CV2", u"VC2", u"CV2M", u"VC2M", u"VC2LM"};
    // A valve socket code on the side the diameter's sign points to removes the hint, whatever the
    // kind, before the open-end test for GX and NE.
    if ((D > 0 && IsOneOf(t.ItemCode[r - 1], valveSockets)) ||
        (D < 0 && IsOneOf(t.ItemCode[r + 1], valveSockets)))
      return decide(0, "8.4");
    if (gxOrNe && openEnd()) return decide(0, "8.4");
    if (CC == 3) return decide(225, "8.4");
    return decide(78, "8.4");
  }
  // Kind T arrives here with class code 3, since 8.4 takes only 1 and 2; a tee of it with F in its
  // code gets 224 instead of 207.
  if ((IsOneOf(K, {kKindNS, kKindGX, kKindNE}) && C == u"TU") ||
      (K == kKindGX && (L1 == u"U" || L2 == u"-U") && E != kCatBranch) ||
      (K == kKindT && CC == 3)) {
    if (K == kKindT && E == kCatTee && Contains(C, u"F") && CC == 3) return decide(224, "8.5");
    return decide(207, "8.5");
  }
  auto outside = [](const std::u16string& k) { return k.empty() || k == kKindX; };
  // A row between two rows that both have a kind other than X needs no hint; a row at either end
  // of such a run gets one.
  if (!outside(f.KPrev) && !outside(f.KNext)) return decide(0, "8.6");
  return decide(CC == 3 ? 225 : 78, "8.7");
}

// Picks the hint number for the bend-point column, first match first as above. Rows that are not
// valves are decided by rule 6 at the latest, so the 7 rules see kind Z only.
GuidanceChoice BendPointGuidance(const AppState& state, const GuidanceRowFacts& f) {
  const RouteTable& t = state.route;
  const std::u16string &K = f.K, &C = f.C, &E = f.E;
  GuidanceChoice choice;
  auto decide = [&](int32_t hint, const char* rule) {
    choice.hint = hint;
    choice.rule = rule;
    return choice;
  };
  if ((K == kKindF && C == u"B1") || C == u"B1S2") return decide(0, "1");
  const int16_t category = t.Category[f.r];
  if (category == 1 && !f.KNext.empty() && !f.KPrev.empty()) return decide(0, "2");
  if (category == 3) return decide(96, "3");
  if (IsOneOf(E, {kCatBranch, kCatFlangedBranch, kCatSplitTee}) ||
      IsOneOf(C, {u"-F", u"NF", u"FM"}) ||
      (C == u"F" && !IsOneOf(K, {kKindPE, kKindR, kKindRG, kKindRP})))
    return decide(199, "4");
  if (Contains(C, u"SB")) return decide(198, "5");
  const bool valve =
      K == kKindZ && (IsOneOf(C, {u"FA", u"GV"}) || IsOneOf(E, {kCatValve, kCatFlexible}));
  if (!valve) {
    // A row with a kind gets 199 only at an end of its run: one empty neighbouring kind is enough,
    // two filled ones give 0.
    if (K.empty() || (!f.KPrev.empty() && !f.KNext.empty())) return decide(0, "6");
    return decide(199, "6");
  }
  // A valve gets a hint only where the kind changes across it. The row before is tested first, so
  // 213 wins over 214 when neither side has a kind; 211 is left for two differing real kinds.
  const bool differ = f.KNext != f.KPrev;
  auto noKind = [&](int32_t row) { return t.PipeKind[row].empty() || t.PipeKind[row] == kKindX; };
  if (E == kCatValve && differ && noKind(f.r - 1)) return decide(213, "7.1");
  if (E == kCatValve && differ && noKind(f.r + 1)) return decide(214, "7.2");
  if (E == kCatValve && differ) return decide(211, "7.3");
  if (IsOneOf(C, {u"FJ", u"FA", u"GV"}) && differ) return decide(212, "7.4");
  return decide(0, "7.5");
}

void ShowColumnGuidance(AppState& state, int32_t kind, int32_t gridRow) {
  MainWindowPort& w = state.platform.window;
  GridPort& g = state.platform.gridView;
  // The route row number is read from the text of column 0, because grid rows and route rows are
  // counted separately. LengthHint still needs the grid row, for its odd and even test.
  const int32_t r = ToInt32(FixedPointToDouble(ParseCellNumber(g.CellText(gridRow, 0))));
  const GuidanceRowFacts f = ReadGuidanceRowFacts(state, r);
  // Colours and the help-control flag are reset on each call, since kind 1 turns the hint red and
  // kind 5 raises the flag; without this they would carry over to the next column.
  w.SetHelpColour(HelpControl::Legend, kBlack);
  w.SetHelpColour(HelpControl::Hint, kBlack);
  SetUiState(state, kUiShowHelpControls, BoolText(false));

  std::u16string legend, hint;
  const int32_t nameLegend = state.settings.KATAOTIKAN == 0 ? 223 : 219;
  switch (kind) {
    case 1:
      legend = ErrorText(217);
      hint = ErrorText(70);
      w.SetHelpColour(HelpControl::Hint, kRed);
      break;
    case 2:
      legend = ErrorText(217);
      hint = StationIntervalText(state, r);
      break;
    case 3:
      // Entry 0 of the hint tables serves the kind column itself; kind 5 reads the entry of the
      // row's own kind.
      legend = state.catalog.KindHint1[0];
      hint = state.catalog.KindHint2[0];
      break;
    case 4:
      legend = ErrorText(218);
      hint = DiameterRangeText(state, r);
      break;
    case 5: {
      legend = ErrorText(nameLegend);
      // Without a kind there is no code list to show, so only the legend is drawn and the hint's
      // text is not rewritten.
      if (f.K.empty()) {
        ShowLegendLine(w, legend);
        return;
      }
      SetUiState(state, kUiShowHelpControls, BoolText(true));
      const int32_t k = state.route.KindIndex[r];
      w.SetHelpText(HelpControl::CodeList, u"");
      w.SetHelpText(HelpControl::CodeList, GuidanceTabList(state.catalog.KindHint1[k]));
      w.SetHelpText(HelpControl::NameList, u"");
      w.SetHelpText(HelpControl::NameList, GuidanceTabList(state.catalog.KindHint2[k]));
      hint = u"   (-)下向き";
      w.SetHelpText(HelpControl::DataFile, state.settings.DATAFILE);
      break;
    }
    case 6:
      legend = ErrorText(220);
      hint = ErrorText(LengthHint(f, gridRow));
      break;
    case 7: {
      const GuidanceChoice c = RestraintGuidance(state, f);
      legend = ErrorText(c.legend);
      hint = ErrorText(c.hint);
      break;
    }
    case 8: {
      // A row that takes no bend code at all says so rather than show nothing
      // (or codes its commit refuses).
      const bool noCode = !f.K.empty() && !RowTakesBendCode(state, r);
      hint = ErrorText(noCode ? kTextNoBendCodeHint : BendPointGuidance(state, f).hint);
      break;
    }
    case 9: legend = ErrorText(208); break;
    case 10: legend = ErrorText(209); break;
    case 11: legend = ErrorText(210); break;
    case kGuidanceConverting: hint = ErrorText(26); break;
    case kGuidanceCutSchedule:
      legend = u"VP、HI-VP は プレーンエンド直管";
      hint = state.settings.VPTSKANSYUBETU != 0 ? u"VP、TSVP を\u3000異種管種扱い"
                                                : u"VP、TSVP を\u3000同一管種扱い";
      break;
    default: break;
  }
  ShowLegendLine(w, legend);
  // Written even when empty, so that the hint of the column shown before does not remain.
  w.SetHelpText(HelpControl::Hint, hint);
  w.SetHelpVisible(HelpControl::Hint, true);
}

}  // namespace sayanami
