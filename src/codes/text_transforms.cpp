#include "codes/text_transforms.h"

#include <cmath>
#include <initializer_list>

#include "codes/code_matching.h"
#include "codes/number_format.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::Contains;
using code_match::ContainsAny;
using code_match::EndsWith;
using code_match::EndsWithAny;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::StartsWithAny;

namespace {

using Texts = std::initializer_list<std::u16string_view>;

// The text from its n-th character on (1-based).
std::u16string From(std::u16string_view s, size_t n) {
  return n - 1 >= s.size() ? std::u16string() : std::u16string(s.substr(n - 1));
}
std::u16string DropLast(std::u16string_view s, size_t n = 1) {
  return std::u16string(s.substr(0, s.size() >= n ? s.size() - n : 0));
}

// Type 2: the code from its 2nd character, less a size suffix letter.
std::u16string SizeAfterFirst(std::u16string_view code) {
  std::u16string s = From(code, 2);
  if (EndsWithAny(s, {u"F", u"M", u"R", u"N"}) &&
      !IsOneOf(s, {u"PF", u"FF", u"VF", u"VN", u"TN", u"TM", u"F", u"R"})) {
    s.pop_back();
  }
  return s;
}

// Type 3: the code from its 3rd character, less a size suffix letter (and then
// a "P") or a leading "O" or "U".
std::u16string SizeAfterSecond(std::u16string_view code) {
  if (code.size() < 3) return {};
  std::u16string s = From(code, 3);
  if (EndsWithAny(s, {u"M", u"R", u"N"}) && !IsOneOf(s, {u"VN", u"TN", u"TM", u"R"})) {
    s.pop_back();
    if (EndsWith(s, u"P")) s.pop_back();
  } else if (StartsWithAny(s, {u"O", u"U"})) {
    s.erase(0, 1);
  }
  return s;
}

// Type 4: a material name spread to seven full-width cells, or filled with
// "・" to 13 or 14 bytes.
std::u16string MaterialNameText(const AppState& state, std::u16string_view name) {
  std::u16string s(name);
  const int32_t bytes = AnsiByteLength(s);
  const int32_t length = Len(s);
  if (state.settings.MEISYOUSYOURYAKU != 0) {
    if (bytes != 2 * length || length < 2 || length > 5) return s;
    std::u16string_view gap;
    switch (length) {
      case 2: gap = u"　　　　　"; break;
      case 3: gap = u"　　"; break;
      case 4: gap = u"　"; break;
      default: gap = u" "; break;
    }
    std::u16string out(1, s[0]);
    for (size_t i = 1; i < s.size(); ++i) {
      out += gap;
      out += s[i];
    }
    return out;
  }
  while (AnsiByteLength(s) >= 3 && AnsiByteLength(s) <= 12) s += u"・";
  return s;
}

// Type 5: the fourth character from the end becomes a blank.
std::u16string BlankThousands(std::u16string_view text) {
  std::u16string s(text);
  if (s.size() > 3) s[s.size() - 4] = u' ';
  return s;
}

// Type 7: at least two decimals.
std::u16string TwoDecimals(std::u16string_view text) {
  std::u16string s(text);
  size_t point = s.find(u'.');
  if (point == std::u16string::npos) return s + u".00";
  size_t after = s.size() - point - 1;
  if (after == 0) return s + u"00";
  if (after == 1) return s + u"0";
  return s;
}

// Type 8: the angle text of a bend code.
std::u16string BendCodeAngle(std::u16string_view code) {
  std::u16string a;
  if (StartsWith(code, u"SLU")) {
    a = From(code, 4);
  } else if (StartsWithAny(code, {u"TS", u"FU", u"FS", u"UU", u"US", u"SS", u"PV", u"FF", u"PC",
                                  u"CV", u"SL", u"NB"})) {
    a = From(code, 3);
    if (EndsWith(code, u"M")) a = Left(a, 2);
  } else if (StartsWithAny(code, {u"N", u"-B", u"-", u"B", u"O", u"F", u"R"}) ||
             (StartsWith(code, u"U") && code != u"U")) {
    a = From(code, 2);
  } else if (From(code, 3) == u"7") {
    a = Left(code, 2);
  } else if (StartsWith(code, u"S") && EndsWith(code, u"M")) {
    a = From(code, 2);
  } else if (EndsWithAny(code, {u"M", u"R", u"N"}) && !IsOneOf(code, {u"VN", u"TN", u"TM", u"R"})) {
    a = Left(code, 2);
  } else {
    a = code;
  }
  if (a == u"L90") return u"90ﾟ";
  if (a == u"90" || a == u"45") return a + u"ﾟ";
  if (a == u"22") return a + u" 1/2ﾟ";
  if (a == u"11") return a + u" 1/4ﾟ";
  if (a == u"5") return a + u" 5/8ﾟ";
  return a;
}

// Type 9: the outlet size of the tee on a route row, graded by the absolute
// diameter (a reversed tee has the size of its unreversed twin).
std::u16string TeeOutletSize(const AppState& state, std::u16string_view rowText) {
  const int32_t row = ToInt32(FixedPointToDouble(TextToFixedPoint(rowText)));
  const RouteTable& route = state.route;
  const double d = std::fabs(route.Diameter[row]);
  const std::u16string& c = route.ItemCode[row];
  const std::u16string& k = route.PipeKind[row];
  if ((!IsOneOf(c, {u"-HT", u"HT"}) || k != u"F") && !IsOneOf(c, {u"-HTF", u"HTF"})) {
    if (d <= 300) return u"100";
    if (d <= 400) return u"150";
    if (d <= 600) return u"200";
    if (d <= 900) return u"300";
    return u"400";
  }
  if (d <= 300) return u"80";
  if (d <= 600) return u"100";
  if (d <= 900) return u"150";
  if (d <= 1500) return u"200";
  return u"400";
}

// Type 10: without the first and last character.
std::u16string Inner(std::u16string_view text) {
  if (text.size() < 2) RaiseError(kErrInvalidArgument);
  return std::u16string(text.substr(1, text.size() - 2));
}

// Type 1: a length text in the display unit. It always names a number: a
// length too short to show a digit in millimetres (below half a millimetre)
// is "0", as no length is, never the empty text, which a size text built on
// it could not be read back from.
std::u16string LengthText(const AppState& state, std::u16string_view text) {
  if (ParseCellNumber(text) <= 0) return u"0";
  std::u16string shown = FormatQuantity(state, 0, 10, TextToFixedPoint(text));
  if (shown.empty()) shown = u"0";
  return shown;
}

// Type 11: the drawing length text.
std::u16string DrawingLengthText(const AppState& state, std::u16string_view text) {
  const size_t point = text.find(u'.');
  const size_t decimals = point == std::u16string_view::npos ? 0 : text.size() - point - 1;
  const FixedPoint parsed = ParseCellNumber(text);
  if (parsed <= 0) return u"0";
  const Settings& s = state.settings;
  if (decimals >= 1 && decimals <= 3) {
    if (s.NAGASAHYOUZI == 1) return FormatGrouped(parsed, 2);
    if (s.SUNNPOUHYOUZI == 1) return FormatGrouped(parsed, 3);
    return std::u16string(text);
  }
  std::u16string result;
  if (decimals > 3) {
    const FixedPoint whole = parsed - parsed % kFixedPointScale;  // parsed > 0
    result = FormatQuantity(state, 0, 10, whole);
  } else {
    result = FormatQuantity(state, 0, 10, TextToFixedPoint(text));
  }
  const size_t comma = result.find(u',');
  if (comma != std::u16string::npos) {
    if (s.JWCSUNNPOUKETAKUGIRI == 1)
      result[comma] = u' ';
    else if (s.JWCSUNNPOUKETAKUGIRI == 2)
      result.erase(comma, 1);
  }
  return result;
}

// Type 12: the second size of a fitting or valve code.
std::u16string SecondSize(std::u16string_view code) {
  std::u16string r;
  if (ContainsAny(code, {u"CAK", u"VAK"})) {
    r = u"125";
  } else if (StartsWithAny(code, {u"PCT2K", u"T1K50", u"VC2K", u"CV2K"}) ||
             IsOneOf(code, {u"PNSM", u"PGXK"})) {
    r = u"50";
  } else if (Contains(code, u"CV2K") ||
             StartsWithAny(code, {u"PNSK", u"PVSK", u"PGXK", u"PCSK", u"B60L"})) {
    r = From(code, 5);
  } else if (ContainsAny(code, {u"SLK", u"DVK", u"CVK", u"VCK", u"T2K", u"NUS"}) ||
             StartsWithAny(code, {u"PKK", u"ZWL", u"PCK", u"PVK", u"VPK", u"CPK", u"T1K"})) {
    r = From(code, 4);
  } else if ((StartsWith(code, u"AF") && !StartsWith(code, u"AFT")) ||
             StartsWithAny(code, {u"PS", u"WL", u"WS", u"UD", u"UH", u"UO", u"FD", u"FO", u"FB",
                                  u"FA", u"FM", u"NF", u"US", u"FS", u"FU", u"SL", u"FF"}) ||
             ContainsAny(code,
                         {u"UH", u"NU", u"KB", u"KL", u"RK", u"NS", u"NK", u"KO", u"SU", u"US"})) {
    r = SizeAfterSecond(code);
  } else {
    r = SizeAfterFirst(code);
  }
  if (EndsWith(r, u"SM")) return DropLast(r, 2);
  if (EndsWithAny(r, {u"S", u"M"})) return DropLast(r);
  return r;
}

// Type 13: the height text of an S-bend or tee code.
std::u16string HeightText(std::u16string_view code) {
  if (StartsWith(code, u"SLSBU")) return From(code, 6) + u"H";
  if (StartsWith(code, u"SLSB")) return From(code, 5) + u"H";
  if (StartsWithAny(code, {u"SBS", u"NSB", u"SBO", u"SBU"})) return From(code, 4) + u"H";
  if (StartsWith(code, u"SB") && code.size() > 2) return From(code, 3) + u"H";
  if (IsOneOf(code, {u"TV16", u"TV13", u"TV20", u"TV25"})) return u"150H";
  if (IsOneOf(code, {u"TV40", u"TV30", u"TV50"})) return u"200H";
  return u"300H";
}

// Type 14: the branch size of a tee code.
std::u16string BranchSize(std::u16string_view code) {
  std::u16string r;
  if (Contains(code, u"BT") || (Contains(code, u"HT") && !Contains(code, u"M"))) {
    r.clear();
  } else if (Contains(code, u"SLFT")) {
    r = From(code, 5);
  } else if (ContainsAny(code, {u"3FT", u"AFT", u"2FT", u"FTU", u"FTP", u"FTO", u"UFT", u"NFT",
                                u"NDT", u"TKB", u"SLT", u"HFT"})) {
    r = From(code, 4);
    if (EndsWithAny(r, {u"S", u"M"})) r.pop_back();
  } else if (ContainsAny(code, {u"HF", u"FT", u"TK", u"TU", u"TO", u"DT", u"NT", u"RT", u"UT",
                                u"AF", u"TS", u"YS", u"HT", u"VT", u"WT"})) {
    r = SizeAfterSecond(code);
  } else {
    r = SizeAfterFirst(code);
  }
  if (EndsWithAny(r, {u"S", u"P"})) r.pop_back();
  return r;
}

}  // namespace

std::u16string FormatText(const AppState& state, int32_t type, std::u16string_view text) {
  switch (type) {
    case 1: return LengthText(state, text);
    case 2: return SizeAfterFirst(text);
    case 3: return SizeAfterSecond(text);
    case 4: return MaterialNameText(state, text);
    case 5: return BlankThousands(text);
    case 7: return TwoDecimals(text);
    case 8: return BendCodeAngle(text);
    case 9: return TeeOutletSize(state, text);
    case 10: return Inner(text);
    case 11: return DrawingLengthText(state, text);
    case 12: return SecondSize(text);
    case 13: return HeightText(text);
    case 14: return BranchSize(text);
    default: return {};
  }
}

}  // namespace sayanami
