// The label words of a flag from the route row's own codes: the start and
// end of the works, valves, outlets and drains, bends, S-bends and the words
// where kind or diameter change. The size comes first (φ100 仕切弁); the
// word order is settled afterwards.
#include <cmath>
#include <string_view>

#include "cad/annotations/flag_labels_internal.h"
#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "codes/text_transforms.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::flags {

namespace {

using code_match::Contains;
using code_match::EndsWith;
using code_match::IsOneOf;
using code_match::StartsWith;

bool EmptyOrX(std::u16string_view k) { return k.empty() || k == kKindX; }

bool Steel(std::u16string_view kind) { return kind == kKindR || kind == kKindRG; }

// A number in its Str form without the leading blank (100, 7.5, .5).
std::u16string BareStr(double v) {
  std::u16string text = SignedNumberText(v);
  if (!text.empty() && text[0] == u' ') text.erase(0, 1);
  if (text.size() >= 2 && text[0] == u'0' && text[1] == u'.') text.erase(0, 1);
  if (text.size() >= 3 && text[0] == u'-' && text[1] == u'0' && text[2] == u'.') text.erase(1, 1);
  return text;
}

// The number ParseCellNumber reads, rounded to a whole number.
int32_t WholeNumberIn(std::u16string_view text) {
  return ToInt32(FixedPointToDouble(ParseCellNumber(text)));
}

// Whether a text starts with a number (after blanks): a digit, or a sign or
// point followed by one.
bool HasLeadingNumber(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  if (i < text.size() && text[i] == u'.') ++i;
  return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

// The default height of the plain S-bend code by kind and diameter.
double DefaultSBendHeight(const FlagWalk& w, double dia) {
  if (w.KindHere == kKindTV && (dia == 13 || dia == 16 || dia == 20 || dia == 25)) return 150;
  if (w.KindHere == kKindTV && (dia == 30 || dia == 40 || dia == 50)) return 200;
  if (dia == 50) return 250;
  return 300;
}

// The height word of an S-bend code ("300H"). A height part that is no
// number takes the default height of the plain code.
std::u16string SBendHeight(const AppState& a, const FlagWalk& w, double dia) {
  const std::u16string& code = w.CodeHere;
  int32_t from;
  if (StartsWith(code, u"SLSBU"))
    from = 6;
  else if (StartsWith(code, u"SLSB"))
    from = 5;
  else if (StartsWith(code, u"SBU") || StartsWith(code, u"SBO") || StartsWith(code, u"SBS"))
    from = 4;
  else if (code == u"SB")
    from = 0;
  else
    from = 3;
  const std::u16string part = from > 0 ? Mid(code, from) : std::u16string();
  if (from > 0 && HasLeadingNumber(part))
    return FormatQuantity(a, 0, 0, ToFixedPoint(Val(part))) + u"H";
  return FormatQuantity(a, 0, 10, ToFixedPoint(DefaultSBendHeight(w, dia))) + u"H";
}

struct Context {
  const DrawingState& ds;
  const AppState& a;
  const RouteTable& t;
  const Settings& s;
  FlagWalk& w;
  int32_t r;
  bool flag;
  bool lastOfRow;
  bool sameRowBefore;
  std::u16string d;
};

bool SidePrevDiffers(const FlagWalk& w) {
  return w.KindPrev != w.KindHere && !EmptyOrX(w.KindPrev);
}

// The change words C1 to C8 (rule 0 when none holds).
int32_t ChangeWordRule(const Context& c, std::u16string& text) {
  const FlagWalk& w = c.w;
  const RouteTable& t = c.t;
  const int32_t r = c.r;
  const int16_t kata = c.s.KATAOTIKAN;
  if (c.flag && w.SizeToPrev >= 5) {
    const bool u =
        w.KindHere != w.KindNext && !EmptyOrX(w.KindNext) && c.sameRowBefore && kata == 0;
    const bool v =
        w.KindPrev == w.KindHere || IsOneOf(w.KindPrev, {kKindZ, u"", kKindX}) || c.sameRowBefore;
    text = t.ItemCode[r - 1] != u"V" && w.BendPrev != u"B" && (u || !v) ? u"管種変更" : u"口径変更";
    return 1;
  }
  if (c.flag && kata == 1 &&
      ((w.CategoryPrev == kCatReducer &&
        std::fabs(t.Diameter[r - 2]) < std::fabs(t.Diameter[r - 1])) ||
       (w.CategoryHere == kCatReducer &&
        std::fabs(t.Diameter[r + 1]) < std::fabs(t.Diameter[r])))) {
    text = u"口径変更";
    return 2;
  }
  if (!c.flag && w.KindNext != w.KindHere && !EmptyOrX(w.KindNext) && w.CategoryNext != kCatValve &&
      std::fabs(t.Diameter[r - 1]) < std::fabs(t.Diameter[r]) && !c.lastOfRow && kata == 1) {
    text = u"口径変更";
    return 3;
  }
  if (c.flag && SidePrevDiffers(w) && !EmptyOrX(w.KindHere)) {
    text = u"管種変更";
    return 4;
  }
  auto plain = [](std::u16string_view k) { return !IsOneOf(k, {u"", kKindX, kKindZ}); };
  if (c.flag && w.KindNext != w.KindHere && plain(w.KindHere) && plain(w.KindNext) &&
      w.KindPrev != kKindX) {
    text = u"管種変更";
    return 5;
  }
  if (!c.flag && !c.lastOfRow && kata == 1 &&
      ((SidePrevDiffers(w) && w.CategoryPrev != kCatValve) ||
       (w.KindNext != w.KindHere && !EmptyOrX(w.KindNext) && w.CategoryNext != kCatValve))) {
    text = u"管種変更";
    return 6;
  }
  if (c.flag && w.KindPrev == w.KindHere &&
      (w.CategoryPrev == kCatValve ||
       (w.KindPrev == kKindZ && StartsWith(t.ItemCode[r - 1], u"FJ")))) {
    text = u"管種変更";
    return 7;
  }
  if (c.flag && (w.KindPrev == kKindX || w.KindHere == kKindX || w.KindNext == kKindX)) {
    text = u"既設管";
    return 8;
  }
  return 0;
}

std::u16string BranchWords(const Context& c) {
  const AppState& a = c.a;
  const RouteTable& t = c.t;
  FlagWalk& w = c.w;
  const int32_t r = c.r;
  const std::u16string& stored = t.ItemCode[r];
  int32_t n = WholeNumberIn(Right(stored, 3));
  if (n < 10) {
    n = WholeNumberIn(Right(stored, 4));
    if (n == 0) n = WholeNumberIn(Right(stored, 2));
  }
  if (w.KindHere == kKindRP && n == 0 && EndsWith(stored, u"T"))
    n = ToInt32(std::fabs(t.Diameter[r]));
  std::u16string text = u" 分岐工";
  if (w.CodeHere == u"HT" || w.CodeHere == u"HTF") {
    n = WholeNumberIn(FormatText(a, 9, SignedNumberText(r)));
    text = u" 排泥工";
  }
  w.BranchSize = n;
  if (!Steel(w.KindHere) && w.MaterialHere != kMatSP)
    text = u"φ" + c.d + u"×φ" + NumberText(n) + text;
  else
    text = c.d + u"A×" + NumberText(n) + u"A" + text;
  const std::u16string& code = w.CodeHere;
  if (code == u"A1") return u"φ" + c.d + u" 仕切弁副管A1号";
  if (code == u"A2") return u"φ" + c.d + u" 仕切弁副管A2号";
  if (Steel(w.KindHere) && code == u"A") return u"80A 仮設空気弁";
  if (Steel(w.KindHere) && code == u"H") return u"80A 仮設消火栓";
  if (w.KindHere == kKindRP && (code == u"HM" || code == u"HMB")) return u"φ75×90 仮設消火栓";
  if (w.KindHere == kKindRP && (code == u"H" || code == u"HB"))
    return u"φ" + c.d + u"×90 仮設消火栓(埋設用)";
  auto name = [&] {
    return FittingDrawingName(a, a.catalog.ItemName(t.KindIndex[r], t.ItemIndex[r]));
  };
  if (TestCodeClass(a, r, 3) == 0) return (c.s.AIRVALVENAME == 2 ? u"φ25 " : u"φ75 ") + name();
  if (TestCodeClass(a, r, 10) == 0) {
    const bool big = c.s.HYDRANTNAME == 2 ||
                     IsOneOf(code, {u"HS", u"AHS", u"HSU", u"AHSU", u"NHS", u"ANHS", u"UHS"});
    return (big ? u"φ100 " : u"φ75 ") + name();
  }
  return text;
}

}  // namespace

std::u16string StationRowWords(const DrawingState& ds, const FlagWalk& w) {
  const AppState& a = ds.app;
  const RouteTable& t = a.route;
  const int32_t r = w.SlotRow;
  std::u16string name = FittingDrawingName(a, a.catalog.ItemName(t.KindIndex[r], t.ItemIndex[r]));
  if (name.empty()) name = t.ItemName[r];
  if (name.empty()) return {};
  const std::u16string d = BareStr(std::fabs(t.Diameter[r]));
  return (Steel(w.KindHere) ? d + u"A " : u"φ" + d + u" ") + name;
}

void LabelWords(const DrawingState& ds, FlagWalk& w) {
  const AppState& a = ds.app;
  const RouteTable& t = a.route;
  const int32_t r = w.SlotRow;
  const int32_t slot = w.slot;
  Context c{ds,
            a,
            t,
            a.settings,
            w,
            r,
            SlotFlagAt(ds, slot) == 1,
            SlotRowAt(ds, slot + 1) != r,
            SlotRowAt(ds, slot - 1) == r,
            BareStr(std::fabs(t.Diameter[r]))};
  auto fire = [&](std::string name, std::u16string text) {
    w.fired.push_back(std::move(name));
    w.LabelText = std::move(text);
  };
  const bool a1 = (r != t.RowCount + 1 && !w.KindHere.empty()) || slot != ds.StationMarkCount - 1;
  // Existing pipes without a length that end the stretch: the works end at
  // the first one's start, or at the start of an existing pipe with a
  // length before them.
  // A row without a far leg that ends the stretch (a pipe without a length,
  // a tee whose legs the catalogue leaves 0) is no end of the works where a
  // later mark of the line stands on the row after it: the works end there,
  // once.
  bool laterRowMarked = false;
  for (int32_t k = slot + 1; k < ds.StationMarkCount && !laterRowMarked; ++k)
    laterRowMarked = SlotRowAt(ds, k) > r;
  const bool endMarkedLater = w.KindHere != kKindX && laterRowMarked;
  const bool b1 =
      ((r != t.RowCount && !w.KindNext.empty()) || t.Length2[r] != 0 || endMarkedLater) &&
      !ExistingPipesEndStretch(a, r) && !ExistingPipesWithALengthEndStretch(a, r);
  const bool c1 = w.KindHere != kKindX || !w.KindNext.empty();
  if (!ds.WorksStartDrawn && ((slot == 1 && (w.KindPrev.empty() || r == 1)) ||
                              (slot == 1 && ExistingPipesBeginStretch(a, r)))) {
    fire("words 1", u"工事始点");
  } else if (!(a1 && b1 && c1)) {
    fire("words 2", w.KindHere.empty() && w.KindPrev == kKindX ? u"" : u"工事終点");
  } else if (w.CategoryHere == kCatValve) {
    if (c.lastOfRow) {
      fire("words 3", u"φ" + c.d + u" 仕切弁");
    } else if (c.flag && w.SizeToPrev >= 5) {
      const bool branchPrev = w.CategoryPrev == kCatBranch || w.CategoryPrev == kCatFlangedBranch;
      fire("words 3", branchPrev && w.KindNext != w.KindPrev ? u"管種変更" : u"口径変更");
    } else {
      fire("words 3",
           w.CategoryPrev == kCatReducer && w.SizeToPrev == 0 && a.settings.KATAOTIKAN == 1
               ? u"口径変更"
               : u"管種変更");
    }
  } else if (Steel(w.KindHere) && (w.CodeHere == u"VB" || w.CodeHere == u"VF")) {
    fire("words 4", c.d + u"A 仕切弁");
  } else if (t.Category[r] == 2 && c.lastOfRow && w.SlotX <= 600) {
    fire("words 5", BranchWords(c));
  } else if (t.Category[r] == 3 && c.lastOfRow) {
    const std::u16string angle = BendAngleText(a, 1, w.CodeHere);
    if (Steel(w.KindHere) || w.MaterialHere == kMatSP)
      fire("words 6", Steel(w.KindHere) && w.CodeHere == u"HM" ? c.d + u"A×90ﾟ 曲点"
                                                               : c.d + u"A×" + angle + u" 曲点");
    else if (EndsWith(w.CodeHere, u"7"))
      fire("words 6", u"φ" + c.d + u"×" + angle + u"(7.5k) 曲点");
    else
      fire("words 6", u"φ" + c.d + u"×" + angle + u" 曲点");
  } else if (c.lastOfRow && Contains(w.CodeHere, u"SB")) {
    const std::u16string h = SBendHeight(a, w, std::fabs(t.Diameter[r]));
    const bool joint = IsOneOf(w.KindHere, {kKindK, kKindNS, kKindS2, kKindGX, kKindNE});
    fire("words 7", u"φ" + c.d + u"×" + h + (joint ? u" 乙字管" : u" Ｓベンド"));
    std::u16string change;
    if (c.flag && w.SizeToPrev >= 5) {
      ChangeWordRule(c, change);
      fire("words 7 C1", change);
    } else if (c.flag && SidePrevDiffers(w) && !EmptyOrX(w.KindHere)) {
      fire("words 7 C4", u"管種変更");
    }
  } else {
    std::u16string change;
    const int32_t rule = ChangeWordRule(c, change);
    if (rule != 0) fire("words C" + std::to_string(rule), change);
  }
  w.WordsLeftOut = w.LabelText.empty() && t.Category[r] == 2 && c.lastOfRow && w.SlotX > 600;
  BuildStationText(ds, w);
}

}  // namespace sayanami::flags
