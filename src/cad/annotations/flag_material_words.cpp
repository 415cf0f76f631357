// The flag words of the material-table mode after the change words: the
// size words joined to the material name, the rewrites of ductile straight
// pipe names at a change of joint, the closing rules, the word order and the
// second flag of hydrants, air valves and the ends of the works.
#include <cmath>
#include <string_view>

#include "cad/annotations/flag_labels_internal.h"
#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/kind_names.h"
#include "codes/size_angle_texts.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::flags {

namespace {

using code_match::Contains;
using code_match::EndsWith;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::StartsWithAny;

bool Has(std::u16string_view s, std::u16string_view part) { return Contains(s, part); }

std::u16string AbsSize(const AppState& a, int32_t r) {
  return NumberText(std::fabs(a.route.Diameter[r]));
}

// The end of a ductile straight pipe at which its joint changes: the right
// end (the next mark is on the same row or none, socket left) or the left
// end (socket right).
bool RightEnd(const DrawingState& ds, const FlagWalk& w) {
  const double xNext = SlotXAt(ds, w.slot + 1);
  const int16_t rowNext = SlotRowAt(ds, w.slot + 1);
  return (rowNext == w.SlotRow || rowNext == 0) && ds.app.route.Diameter[w.SlotRow] > 0 &&
         w.KindHere != w.JointNext && !(xNext - w.SlotX <= 10 && xNext != 0);
}

bool LeftEnd(const DrawingState& ds, const FlagWalk& w) {
  return (SlotRowAt(ds, w.slot - 1) == w.SlotRow || w.slot == 1) &&
         ds.app.route.Diameter[w.SlotRow] < 0 && w.KindHere != w.JointPrev &&
         w.SlotX - SlotXAt(ds, w.slot - 1) > 10;
}

// Everything after position `after` up to and including the last "1"
// becomes "3".
std::u16string LastOneToThree(const std::u16string& text, int32_t after) {
  const int32_t last = InStrRev(text, u"1");
  if (last <= after) return text;
  return Left(text, after) + u"3" + Mid(text, last + 1);
}

// The text of the n-th occurrence of find (0 when there are fewer).
int32_t NthPosition(std::u16string_view text, std::u16string_view find, int32_t n) {
  int32_t at = 0;
  for (int32_t i = 0; i < n; ++i) {
    at = InStr(at + 1, text, find);
    if (at == 0) return 0;
  }
  return at;
}

bool HasBendWords(std::u16string_view text) {
  return Has(text, u"曲点") || Has(text, kCatBend) || Has(text, u"ベンド") || Has(text, u"エルボ");
}

// The part after the first blank, a blank, the part before it.
std::u16string BlankCut(const std::u16string& text) {
  const int32_t q = InStr(text, u" ");
  return Mid(text, q + 1) + u" " + Left(text, q - 1);
}

// The material words of route row r with size words z: the name without its
// first blank, with the size in the order of HATAAGE.
std::u16string MaterialWords(const AppState& a, int32_t r, const std::u16string& z) {
  const Settings& s = a.settings;
  std::u16string label = a.materials.Name[a.route.MaterialRow[r]];
  RemoveFirstBlank(label);
  const std::u16string d = AbsSize(a, r);
  const bool association = s.NAMEFORM == 2 || s.SAKUZU == 3;
  const int32_t blank = InStr(z, u" ");
  if (s.HATAAGE == 0) {
    if (association) return u"φ" + d + u" " + label;
    if (blank > 0) return u"φ" + d + u" " + Left(z, blank) + label;
    return label;
  }
  if (association) return label + u" φ" + d;
  if (blank > 0) return Left(z, blank) + label + u" φ" + d;
  return label;
}

}  // namespace

void TrimSizeDecimals(const AppState& app, FlagWalk& w) {
  const Settings& s = app.settings;
  const int32_t p = InStr(w.SizeText, u".");
  if (p == 0) return;
  if (s.SUNNPOUHYOUZI == 1 && s.NAGASAHYOUZI == 0)
    w.SizeText = Left(w.SizeText, p + 3);
  else if (s.SUNNPOUHYOUZI == 1 && s.NAGASAHYOUZI == 1)
    w.SizeText = Left(w.SizeText, p + 2);
  else
    w.SizeText = Left(w.SizeText, p - 1);
}

void ShortenDuctileName(const DrawingState& ds, FlagWalk& w) {
  const RouteTable& t = ds.app.route;
  std::u16string& label = w.LabelText;
  if (!(w.CodeHere == u"1" && t.Length1[w.SlotRow] >= 2 && w.MaterialHere == kMatDIP &&
        Has(label, u"－") && Has(label, u"形")))
    return;
  const int32_t minus = InStr(label, u"－");
  const int32_t form = InStr(label, u"形");
  if (form < minus) return;  // the joint word is not where it is expected
  if (RightEnd(ds, w)) {
    label = Left(label, minus - 1) + Mid(label, form);
    w.fired.push_back("shorten right");
  } else if (LeftEnd(ds, w)) {
    label = Left(label, minus - 1) + Mid(label, form + 1);
    w.fired.push_back("shorten left");
  }
}

void SizeWords(const DrawingState& ds, FlagWalk& w) {
  const AppState& a = ds.app;
  const RouteTable& t = a.route;
  const Settings& s = a.settings;
  const int32_t r = w.SlotRow;
  const std::u16string& size = w.SizeText;
  std::u16string& label = w.LabelText;
  const std::u16string d = AbsSize(a, r);
  const bool steel = w.KindHere == kKindR || w.KindHere == kKindRG || w.MaterialHere == kMatSP;
  const bool ownForm = s.NAMEFORM <= 1 && s.SAKUZU != 3;
  const int32_t blank = InStr(size, u" ");
  const std::u16string head = Left(size, blank);
  const std::u16string tail = blank > 0 ? Mid(size, blank + 1) : std::u16string();
  auto from = [&](std::u16string_view x) { return Mid(size, InStr(size, x)); };
  auto set = [&](const char* rule, std::u16string text) {
    w.fired.push_back(rule);
    label = std::move(text);
  };
  if (SlotRowAt(ds, w.slot + 1) != r && t.Category[r] == 3) {
    const std::u16string b = BendAngleText(a, 1, w.CodeHere);
    if (steel && ownForm && Has(size, u"(GF") && blank > 0)
      set("B1", d + u"A×" + b + u" " + from(u"(G") + u" " + head + label);
    else if (steel && ownForm && Has(size, u"(RF") && blank > 0)
      set("B2", d + u"A×" + b + u" " + from(u"(R") + u" " + head + label);
    else if (steel && w.CodeHere != u"HM" && ownForm && blank > 0)
      set("B3", d + u"A×" + b + u" " + head + label);
    else if (steel && w.CodeHere == u"HM" && ownForm && blank > 0)
      set("B4", d + u"A×90ﾟ " + head + label);
    else if (steel)
      set("B5", size + u" " + label);
    else if (EndsWith(w.CodeHere, u"7") && blank > 0)
      set("B6", u"φ" + d + u"×" + b + u"(7.5k) " + head + label);
    else if (!ownForm)
      set("B7", u"φ" + d + u"×" + b + u" " + label);
    else if (blank > 0)
      set("B8", u"φ" + d + u"×" + b + u" " + head + label);
    else
      w.fired.push_back("B9");
    return;
  }
  const bool fam =
      t.Category[r] == 2 ||
      (t.Category[r] == 1 && StartsWithAny(t.ItemCode[r], {u"US", u"SU", u"K", u"RK", u"NK"}));
  const bool named = !label.empty();
  const bool hasA = Has(size, u"A");
  const bool hasTimes = Has(size, u"×");
  if (named && ownForm && InStr(size, u"φ") >= 2 && blank > 0) {
    set("S1", from(u"φ") + u" " + head + label);
  } else if (named && ownForm && hasA && blank > 0 && fam) {
    set("S2", tail + u" " + head + label);
  } else if (named && hasA && hasTimes && fam) {
    set("S3", size + u" " + label);
  } else if (named && hasTimes && fam) {
    const int32_t x = InStr(size, u"×");
    set("S4", u"φ" + Left(size, x) + u"φ" + Mid(size, x + 1) + u" " + label);
  } else if (named && !ownForm && hasA) {
    set("S5", size + u" " + label);
  } else if (named && hasA && blank > 0) {
    set("S6", tail + u" " + head + label);
  } else if (named && w.CategoryHere == kCatSplitTee && hasTimes) {
    set("S7", u"φ" + size + u" " + label);
  } else if (!named) {
    w.fired.push_back("S8");
  } else if (Has(size, u"FCD") && blank > 0) {
    set("S9", u"φ" + tail + u" " + label + u" FCD");
  } else if (StartsWith(size, u"φ")) {
    set("S10", size + u" " + label);
  } else {
    set("S11", u"φ" + size + u" " + label);
  }
}

void RewriteDuctileName(const DrawingState& ds, FlagWalk& w) {
  const AppState& a = ds.app;
  const Settings& s = a.settings;
  std::u16string& label = w.LabelText;
  if (!(a.route.Length1[w.SlotRow] >= 2 && w.CategoryHere == kCatStraight &&
        w.MaterialHere == kMatDIP))
    return;
  const bool right = RightEnd(ds, w);
  const bool left = !right && LeftEnd(ds, w);
  if (s.NAMEFORM == 0 && (right || left) && Has(label, u"-")) {
    // A name with a single "-" has no class part to rewrite and stays.
    const int32_t second = NthPosition(label, u"-", 2);
    if (second > 0) {
      const int32_t last = InStrRev(label, u"-");
      label = Left(label, second - 1) + Mid(label, last);
      if (Mid(label, second + 1, 1) == u"1") label = LastOneToThree(label, second);
      w.fired.push_back("rewrite 0");
    }
  } else if (s.NAMEFORM == 1 && Has(label, u"-") && Has(label, u")") &&
             (right || (left && Has(label, u"1")))) {
    const int32_t minus = InStr(label, u"-");
    const int32_t bracket = InStr(label, u")");
    if (bracket > minus) {
      label = Left(label, minus - 1) + Mid(label, bracket);
      const int32_t close = InStr(label, u")");
      if (Mid(label, close + 1, 1) == u"1") label = LastOneToThree(label, close);
      w.fired.push_back("rewrite 1");
    }
  }
  if (Has(label, u"PF") && !Has(label, u"KF") && !Has(label, u"UF")) {
    label.replace(static_cast<size_t>(InStr(label, u"PF") - 1), 2, u"3");
  } else if (Has(label, u"ＰＦ") && !Has(label, u"ＫＦ") && !Has(label, u"ＵＦ")) {
    label.replace(static_cast<size_t>(InStr(label, u"ＰＦ") - 1), 2, u"3");
  }
}

bool StationTextWithheld(const DrawingState& ds, const FlagWalk& w) {
  const RouteTable& t = ds.app.route;
  const int32_t r = w.SlotRow;
  const bool endWord = w.LabelText == u"工事始点" || w.LabelText == u"工事終点";
  // An existing pipe without a length that ends its stretch stands at the
  // stretch's end station, which the walk writes on the row after it.
  const int32_t end = ExistingPipesEndRow(ds.app, r);
  const bool endsOnLengthless = end > 0 && (t.StationNo[end] != 0 || t.PlusStation[end] != 0);
  return t.StationNo[r] == 0 && t.PlusStation[r] == 0 && !endWord && t.Category[r] != 2 &&
         t.Category[r] != 3 && t.ItemCode[r] != u"V" && !endsOnLengthless;
}

void CloseMaterialName(const DrawingState& ds, FlagWalk& w) {
  const bool endWord = w.LabelText == u"工事始点" || w.LabelText == u"工事終点";
  if (((IsOneOf(w.CodeHere, {u"F", u"-F", u"NF", u"FM"}) && w.KindHere != kKindR) ||
       w.CategoryHere == kCatBranch || w.CodeHere == u"FU") &&
      !endWord)
    w.LabelText.clear();
  if (StationTextWithheld(ds, w)) return;
  BuildStationText(ds, w);
}

char LabelBranch(const AppState& app, std::u16string_view label) {
  const Settings& s = app.settings;
  if (!(Has(label, u"φ") || Has(label, u"A"))) return 'Z';
  if (s.NAMEFORM == 2 || s.SAKUZU == 3) return 'X';
  if (s.NAMEFORM <= 1 && s.SAKUZU != 3) return 'Y';
  return 'Z';
}

void WordOrderRework(const AppState& app, FlagWalk& w, char branch) {
  const Settings& s = app.settings;
  if (branch == 'Z') return;
  const bool nameFirst = branch == 'X' ? (s.HATAAGE >= 1 || s.SAKUZU == 3) : s.HATAAGE >= 1;
  std::u16string& label = w.LabelText;
  const int32_t degree = InStr(label, u"ﾟ");
  // Half-width angles hold a blank of their own (22 1/2ﾟ): such bend
  // labels are cut behind the degree sign, where a blank follows it.
  if (app.route.Category[w.SlotRow] == 3 && nameFirst && s.ANGLE == 1 && degree > 0 &&
      HasBendWords(label) && Mid(label, degree + 1, 1) == u" ") {
    label = Mid(label, degree + 2) + u" " + Left(label, degree);
    w.fired.push_back("order degree");
  } else if (InStr(label, u" ") > 0 && nameFirst) {
    label = BlankCut(label);
    const bool bracket = Has(label, u"GF") || (branch == 'X' && Has(label, u"RF"));
    if (bracket || ((StartsWith(label, u"1") || StartsWith(label, u"5")) && HasBendWords(label)))
      label = BlankCut(label);
    w.fired.push_back("order blank");
  }
}

std::u16string SecondFlagText(const DrawingState& ds, const FlagWalk& w) {
  const AppState& a = ds.app;
  const RouteTable& t = a.route;
  const Settings& s = a.settings;
  const int32_t r = w.SlotRow;
  const std::u16string& label = w.LabelText;
  if (TestCodeClass(a, r, 1) == 0 &&
      !IsOneOf(label, {u"工事始点", u"工事終点", u"管種変更", u"口径変更"})) {
    const std::u16string f = FittingDrawingName(a, t.ItemName[r]);
    if (TestCodeClass(a, r, 3) == 0 && s.AIRVALVENAME == 2) return f + u" φ25";
    if (TestCodeClass(a, r, 12) == 0) return f + u" φ100";
    return f + u" φ75";
  }
  if (label == u"工事始点" && t.ItemCode[r] == u"H" && w.KindHere == kKindZ && w.KindPrev.empty() &&
      t.Length2[r] == 0)
    return MaterialWords(a, r, w.SizeText);
  // The end of the works right after a hydrant row.
  if (w.CodeHere.empty() && label == u"工事終点" && t.ItemCode[r - 1] == u"H" &&
      w.KindHere == kKindZ && t.Length2[r] == 0) {
    std::u16string m = a.materials.Name[t.MaterialRow[r - 1]];
    if (s.HATAAGE == 0) return u"φ" + AbsSize(a, r - 1) + u" " + m;
    RemoveFirstBlank(m);
    return m + u" φ" + AbsSize(a, r - 1);
  }
  if (label == u"工事始点" && t.Category[r] == 4 && w.KindPrev.empty() && t.Length2[r] == 0)
    return MaterialWords(a, r, w.SizeText);
  if (w.CodeHere.empty() && label == u"工事終点" && t.Category[r - 1] == 4 && t.Length2[r] == 0 &&
      w.slot != ds.StationMarkCount - 1)
    return MaterialWords(a, r - 1, a.materials.Size[t.MaterialRow[r - 1]]);
  return u"";
}

}  // namespace sayanami::flags
