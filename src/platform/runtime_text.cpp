/*
 * Cuts, searches, trims and converts UTF-16 text without keeping any state. Positions count from
 * 1, and a search answers 0 when it finds nothing. Lengths and positions are in UTF-16 code units,
 * so a character stored as a surrogate pair counts as two and a cut can split it. A negative count
 * or a start below 1 raises an error, while a count past the end is cut to what the text holds.
 */
#include "platform/runtime_text.h"

#include <iterator>

#include "platform/errors.h"

namespace sayanami {

std::u16string Left(std::u16string_view s, int64_t n) {
  if (n < 0) RaiseError(kErrInvalidArgument);
  // The minimum is taken in 64 bits before the cast, so a huge n cannot wrap: Left("abc", 10)
  // gives "abc".
  return std::u16string(s.substr(0, static_cast<size_t>(std::min<int64_t>(n, s.size()))));
}

std::u16string Right(std::u16string_view s, int64_t n) {
  if (n < 0) RaiseError(kErrInvalidArgument);
  size_t count = static_cast<size_t>(std::min<int64_t>(n, s.size()));
  // The count is capped at the size, so this subtraction cannot go below zero; Right("abcd", 2)
  // starts at index 2 and gives "cd".
  return std::u16string(s.substr(s.size() - count));
}

std::u16string Mid(std::u16string_view s, int64_t start) {
  if (start < 1) RaiseError(kErrInvalidArgument);
  if (start > static_cast<int64_t>(s.size())) return {};
  return std::u16string(s.substr(static_cast<size_t>(start - 1)));
}

std::u16string Mid(std::u16string_view s, int64_t start, int64_t length) {
  if (start < 1 || length < 0) RaiseError(kErrInvalidArgument);
  if (start > static_cast<int64_t>(s.size())) return {};
  size_t from = static_cast<size_t>(start - 1);
  // The start was checked against the size above, so at least one unit remains here: Mid("abcdef",
  // 3, 10) has from 2 and count 4, giving "cdef".
  size_t count = static_cast<size_t>(std::min<int64_t>(length, s.size() - from));
  return std::u16string(s.substr(from, count));
}

int32_t InStr(std::u16string_view s, std::u16string_view find) { return InStr(1, s, find); }

int32_t InStr(int64_t start, std::u16string_view s, std::u16string_view find) {
  if (start < 1) RaiseError(kErrInvalidArgument);
  // This test stands before the one for an empty find, so an empty text answers 0 even then, while
  // InStr(2, "abc", "") answers 2.
  if (start > static_cast<int64_t>(s.size())) return 0;
  if (find.empty()) return static_cast<int32_t>(start);
  size_t pos = s.find(find, static_cast<size_t>(start - 1));
  // The position counts from the beginning of s, not from start: InStr(3, "abcabc", "bc") finds
  // index 4 and answers 5.
  return pos == std::u16string_view::npos ? 0 : static_cast<int32_t>(pos + 1);
}

int32_t InStrRev(std::u16string_view s, std::u16string_view find) {
  // An empty find answers the last position, 3 for "abc" and 0 for an empty text.
  if (find.empty()) return static_cast<int32_t>(s.size());
  size_t pos = s.rfind(find);
  return pos == std::u16string_view::npos ? 0 : static_cast<int32_t>(pos + 1);
}

int32_t Len(std::u16string_view s) { return static_cast<int32_t>(s.size()); }

namespace {
template <class IsBlank>
std::u16string TrimWith(std::u16string_view s, bool left, bool right, IsBlank isBlank) {
  size_t b = 0, e = s.size();
  if (left)
    while (b < e && isBlank(s[b])) ++b;
  // The right scan stops at b, so a text of blanks alone gives an empty result and e - b never
  // wraps.
  if (right)
    while (e > b && isBlank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}
bool IsSpace(char16_t c) { return c == u' '; }
bool IsSpaceOrIdeographic(char16_t c) { return c == u' ' || c == u'\u3000'; }
}  // namespace

std::u16string Trim(std::u16string_view s) { return TrimWith(s, true, true, IsSpace); }
std::u16string LTrim(std::u16string_view s) { return TrimWith(s, true, false, IsSpace); }
std::u16string RTrim(std::u16string_view s) { return TrimWith(s, false, true, IsSpace); }
// Trims without copying: the result points into the characters of s and must not outlive them.
std::u16string_view TrimView(std::u16string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}
// Also strips the full-width blank U+3000, which Trim leaves in place.
std::u16string TrimBlanks(std::u16string_view s) {
  return TrimWith(s, true, true, IsSpaceOrIdeographic);
}

// Changes ASCII letters only; full-width and accented letters stay as they are.
std::u16string UCase(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

namespace {

// Half-width forms of U+30A1 (ァ) to U+30F6 (ヶ), in order; "" where the
// half-width set has none.
constexpr std::u16string_view kHalfKatakana[] = {
    u"ｧ",  u"ｱ",  u"ｨ",  u"ｲ",  u"ｩ",  u"ｳ",  u"ｪ",  u"ｴ",  u"ｫ",  u"ｵ",  u"ｶ",  u"ｶﾞ", u"ｷ",
    u"ｷﾞ", u"ｸ",  u"ｸﾞ", u"ｹ",  u"ｹﾞ", u"ｺ",  u"ｺﾞ", u"ｻ",  u"ｻﾞ", u"ｼ",  u"ｼﾞ", u"ｽ",  u"ｽﾞ",
    u"ｾ",  u"ｾﾞ", u"ｿ",  u"ｿﾞ", u"ﾀ",  u"ﾀﾞ", u"ﾁ",  u"ﾁﾞ", u"ｯ",  u"ﾂ",  u"ﾂﾞ", u"ﾃ",  u"ﾃﾞ",
    u"ﾄ",  u"ﾄﾞ", u"ﾅ",  u"ﾆ",  u"ﾇ",  u"ﾈ",  u"ﾉ",  u"ﾊ",  u"ﾊﾞ", u"ﾊﾟ", u"ﾋ",  u"ﾋﾞ", u"ﾋﾟ",
    u"ﾌ",  u"ﾌﾞ", u"ﾌﾟ", u"ﾍ",  u"ﾍﾞ", u"ﾍﾟ", u"ﾎ",  u"ﾎﾞ", u"ﾎﾟ", u"ﾏ",  u"ﾐ",  u"ﾑ",  u"ﾒ",
    u"ﾓ",  u"ｬ",  u"ﾔ",  u"ｭ",  u"ﾕ",  u"ｮ",  u"ﾖ",  u"ﾗ",  u"ﾘ",  u"ﾙ",  u"ﾚ",  u"ﾛ",  u"",
    u"ﾜ",  u"",   u"",   u"ｦ",  u"ﾝ",  u"ｳﾞ", u"",   u""};
// Narrow indexes the table by c - 0x30A1, so a missing entry would shift all later ones. For
// example ガ (U+30AC) is entry 11.
static_assert(std::size(kHalfKatakana) == 0x30F6 - 0x30A1 + 1);

std::u16string_view HalfPunctuation(char16_t c) {
  switch (c) {
    case u'\u3001': return u"､";
    case u'\u3002': return u"｡";
    case u'\u300C': return u"｢";
    case u'\u300D': return u"｣";
    case u'\u309B': return u"ﾞ";
    case u'\u309C': return u"ﾟ";
    case u'\u30FB': return u"･";
    case u'\u30FC': return u"ｰ";
    default: return {};
  }
}

}  // namespace

// The result can be longer than s, because a voiced kana such as ガ becomes two units, the base and
// its mark.
std::u16string Narrow(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out += static_cast<char16_t>(c - 0xFF01 + 0x21);
    } else if (c == 0x3000) {
      out += u' ';
    } else if (c >= 0x30A1 && c <= 0x30F6 && !kHalfKatakana[c - 0x30A1].empty()) {
      out += kHalfKatakana[c - 0x30A1];
    } else if (std::u16string_view p = HalfPunctuation(c); !p.empty()) {
      out += p;
    } else {
      // Katakana with an empty table entry, such as ヮ, also end here and stay full-width.
      out += c;
    }
  }
  return out;
}

std::u16string Space(int64_t n) {
  if (n < 0) RaiseError(kErrInvalidArgument);
  return std::u16string(static_cast<size_t>(n), u' ');
}

std::string ToUtf8(std::u16string_view s) {
  std::string out;
  // Three bytes a unit is the upper bound: a surrogate pair needs four bytes for its two units.
  out.reserve(s.size() * 3);
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of i skips the second
      // half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A half without its partner has no UTF-8 form, so the replacement character stands in for
      // it.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      // U+3042 becomes E3 81 82.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::u16string FromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) {
      out += u'\uFFFD';
      // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: E3 41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    i += extra + 1;
    if (cp >= 0x10000) {
      // The reverse of the pairing in ToUtf8: 0x1F600 leaves 0xF600, which splits into D83D and
      // DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

}  // namespace sayanami
