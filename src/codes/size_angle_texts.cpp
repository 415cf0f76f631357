/*
 * Turns route rows and size or angle codes into the short texts of a drawing, and works out
 * numbers that go with them: the half width of a text and two S-bend lengths read from the
 * catalog. The functions do not call one another; what they share is the application state, whose
 * settings choose between notations. One link does exist in the data: the caret fractions that the
 * bend-angle text can produce are the form the size text later folds into single characters.
 */
#include "codes/size_angle_texts.h"

#include <initializer_list>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/number_format.h"
#include "codes/text_transforms.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

bool IsOneOf(std::u16string_view s, std::initializer_list<std::u16string_view> set) {
  for (std::u16string_view x : set)
    if (s == x) return true;
  return false;
}

// The number written right after the first occurrence of mark in text (0 when
// the mark is absent or no number follows).
double NumberAfter(std::u16string_view text, std::u16string_view mark) {
  // A result of 0 stands for both a missing mark and a written zero, so a caller can try another
  // mark on 0.
  size_t at = text.find(mark);
  if (at == std::u16string_view::npos) return 0;
  return Val(text.substr(at + mark.size()));
}

}  // namespace

// Text with "A " and no "-A" anywhere is cut just after that A, so "100A x" gives "100A".
// Otherwise everything before the first "φ" is dropped, and a text without one comes back trimmed.
std::u16string FormatSizeAngleText(std::u16string_view text, int32_t keep) {
  std::u16string s = Trim(text);
  if (s.empty()) return s;
  const size_t nominal = s.find(u"A ");
  if (nominal != std::u16string::npos && s.find(u"-A") == std::u16string::npos) {
    return s.substr(0, nominal + 1);
  }
  const size_t phi = s.find(u'φ');
  if (phi == std::u16string::npos) return s;
  std::u16string r = Trim(std::u16string_view(s).substr(phi));
  // With keep 0 only the number after "φ" survives, which leaves no caret for the step below.
  if (keep == 0) r = u"φ" + NumberText(Val(std::u16string_view(s).substr(phi + 1)));
  const size_t caret = r.find(u'^');
  if (caret != std::u16string::npos) {
    // The number ends at the caret, so "φ100x22^u1/^d2ﾟ" yields 22 and the markup from the caret
    // on becomes one character and the degree mark.
    double t = RoundHalfEven(NumberAfter(r, u"x"));
    if (t == 0) t = RoundHalfEven(NumberAfter(r, u"×"));
    // The user-defined characters that stand for 1/2, 1/4 and 5/8.
    char16_t fraction = t == 22 ? u'\uE00A' : t == 11 ? u'\uE00B' : t == 5 ? u'\uE00C' : 0;
    if (fraction != 0) r = r.substr(0, caret) + fraction + DegreeMark;
  }
  return r;
}

// Strips a family prefix, then suffix letters, and looks up what remains: "B45M" becomes "45M",
// then "45". A remainder that is not listed gives "0".
std::u16string BendAngleText(const AppState& state, int32_t mode, std::u16string_view code) {
  std::u16string s(code);
  if (!s.empty() && s[0] == u'-') s.erase(0, 1);
  // Taken before any stripping, so the suffix step below still judges the ending of the whole
  // code.
  const std::u16string l1 = Left(s, 1), l2 = Left(s, 2), r1 = Right(s, 1), r2 = Right(s, 2);

  // The family prefix.
  if (!IsOneOf(l1, {u"R", u"B", u"N", u"-", u"S", u"O", u"F"}) && (l1 != u"U" || s == u"U") &&
      !IsOneOf(l2, {u"-B", u"SL", u"CV", u"PC", u"PV"})) {
    // The size digits lead here, so "90F" keeps "90".
    if (r1 == u"7" || r1 == u"F") {
      s = l2;
    } else if (IsOneOf(l2, {u"SS", u"US", u"UU", u"FS", u"FF", u"FU"})) {
      s = Mid(s, 3);
    }
  } else if (s.starts_with(u"SLU")) {
    s = Mid(s, 4);
  } else if (IsOneOf(l2, {u"UU", u"NB", u"US", u"UD", u"FS", u"FU", u"FF", u"FD", u"SL", u"CV",
                          u"PC", u"PV", u"SS"})) {
    s = Mid(s, 3);
  } else {
    s = Mid(s, 2);
  }

  // The suffix letters (a text already emptied stays empty).
  if (r2 == u"GG") {
    s.resize(s.size() >= 2 ? s.size() - 2 : 0);
  } else if (IsOneOf(r1, {u"M", u"G", u"N", u"R"})) {
    if (!s.empty()) s.pop_back();
  }

  if (mode == 1) {
    if (IsOneOf(s, {u"L90", u"90N", u"90R", u"TS90"})) return u"90ﾟ";
    if (IsOneOf(s, {u"L45", u"45N", u"45R"})) return u"45ﾟ";
    if (IsOneOf(s, {u"90", u"45"})) return s + DegreeMark;
    if (IsOneOf(s, {u"22", u"11", u"5"})) {
      // Either setting selects a plain fraction in place of the caret markup.
      const bool characters = state.settings.ANGLE != 0 || state.settings.SAKUZU == 3;
      if (s == u"22") return s + (characters ? u" 1/2ﾟ" : u"^u1/^d2ﾟ");
      if (s == u"11") return s + (characters ? u" 1/4ﾟ" : u"^u1/^d4ﾟ");
      return s + (characters ? u" 5/8ﾟ" : u"^u5/^d8ﾟ");
    }
    return u"0";
  }
  // Other modes answer plain decimal degrees, and "HM" counts as 90 only here.
  if (IsOneOf(s, {u"L90", u"90N", u"90R", u"TS90", u"HM"})) return u"90";
  if (IsOneOf(s, {u"L45", u"45N", u"45R"})) return u"45";
  if (IsOneOf(s, {u"90", u"45"})) return s;
  if (s == u"22") return u"22.5";
  if (s == u"11") return u"11.25";
  if (s == u"5") return u"5.625";
  return u"0";
}

// With n = 5 and l = 4000, type 1 counts 5 pipes, types 2 and 13 count 4, type 12 totals 16000 and
// type 16 totals 20000 before formatting. Types 1 and 2 are empty when lengths are written, and so
// is an unlisted type.
std::u16string PipeCountText(const AppState& state, int32_t type, int32_t row,
                             std::u16string_view /*unused*/) {
  const Settings& st = state.settings;
  const double n = state.route.Length1[row];
  const double l = state.route.Length2[row];
  const std::u16string nText = NumberText(n);
  const std::u16string lText = NumberText(l);
  const std::u16string lt = FormatText(state, 11, lText);
  const bool lengthsWritten = st.KANTYOUKINYU == 1 && st.SAKUZU != 3;

  auto countFirstOrLast = [&](const std::u16string& count) -> std::u16string {
    if (lengthsWritten) return {};
    if (st.HONSUU != 0 || st.SAKUZU == 3) return u"@" + lt + u"×" + count;
    return count + u" @" + lt;
  };

  switch (type) {
    case 1: return countFirstOrLast(nText);
    case 2: return countFirstOrLast(NumberText(n - 1));
    case 3: {
      const bool straight = RowElementCategory(state, row) == kCatStraight;
      if (straight && lengthsWritten) return st.TYOKUKAN == 1 ? u"N=" + nText : u"N=1";
      // A single straight pipe falls through to its plain length, without "=".
      if (straight && n > 1) return u"=" + FormatText(state, 11, NumberText(n * l));
      return lt;
    }
    case 10: return FormatText(state, 1, lText);
    case 11: return u"=" + lt;
    case 12: return u"=" + FormatText(state, 11, NumberText((n - 1) * l));
    case 13: return u"N=" + NumberText(n - 1);
    case 14: return lt;
    case 15: return FormatText(state, 11, nText);
    case 16: return u"=" + FormatText(state, 11, NumberText(n * l));
    default: return {};
  }
}

// Half the drawn width, or 0 for a text without a leading "$" while JWWVER is 0. The "$" itself is
// not measured.
double CadTextHalfWidth(const AppState& state, std::u16string_view text, double charWidth,
                        double gap) {
  if (text.empty() || (text[0] != u'$' && state.settings.JWWVER == 0)) return 0;
  const std::u16string_view t = text[0] == u'$' ? text.substr(1) : text;
  const int32_t bytes = AnsiByteLength(t);
  if (bytes == 0) return 0;
  const int32_t length = Len(t);
  // Each double-byte character adds one byte beyond its length, so "A管" has 3 bytes, length 2, and
  // one character of each sort.
  const double doubleByte = bytes - length;
  const double singleByte = length - doubleByte;
  double w = (charWidth + gap) * singleByte / 2 + (charWidth + gap) * doubleByte;
  // The gap after the last character is not part of the width; a single-byte character carries
  // half a gap. For "$A管" with width 2 and gap 1: 1.5 + 3 - 1 = 3.5, halved to 1.75.
  if (AnsiByteLength(t.substr(t.size() - 1)) == 2) {
    w = w - gap;
  } else {
    w = w - gap / 2;
  }
  return w / 2;
}

// Answers 0 unless the code contains "SB" and the bend point is filled with something other than
// the four listed codes.
double SBendLengthDifference(const AppState& state, int32_t row) {
  const RouteTable& route = state.route;
  const std::u16string& bend = route.BendPoint[row];
  if (route.ItemCode[row].find(u"SB") == std::u16string::npos || bend.empty() ||
      IsOneOf(bend, {u"SF", u"SB", u"SW", u"SU"})) {
    return 0;
  }
  const int32_t k = route.KindIndex[row], j = route.ItemIndex[row], m = route.SizeIndex[row];
  double d = state.catalog.Value(k, j, m, 0) - state.catalog.Value(k, j, m, 1);
  // Rounds to whole tens, ties to the even ten: 125 gives 120 and 135 gives 140. Differences below
  // 10 stay as they are, since small ones would round to 0.
  if (state.settings.NAGASAHYOUZI == 1 && d >= 10) d = RoundHalfEven(d / 10) * 10;
  return d;
}

// Takes both values of the next catalog item off this item's first value. The row's code is not
// checked and nothing is rounded, so the caller must pick a suitable row.
double SBendWeldedMiddle(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const MasterCatalog& c = state.catalog;
  const int32_t k = t.KindIndex[row], j = t.ItemIndex[row], m = t.SizeIndex[row];
  return c.Value(k, j, m, 0) - c.NextItemValue(k, j, m, 0) - c.NextItemValue(k, j, m, 1);
}

}  // namespace sayanami
