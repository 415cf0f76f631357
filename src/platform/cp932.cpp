/*
 * Converts between UTF-16 and code page 932 by table lookup, and tells which characters the code
 * page can hold. Tables() builds both directions on first use, and the lookups share that one
 * copy. Functions that report characters walk the text with CharLength, so that a surrogate pair
 * counts as one character, and gather what they find through AddOnce. EncodeCp932 runs on
 * AppendCp932, which substitutes and collects where EncodeCp932 throws; decoding replaces bytes it
 * cannot read and goes on.
 */
#include "platform/cp932.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace sayanami {

namespace {

// Both directions are tabulated once from iconv's "CP932" converter, so that
// converting is a table lookup and needs no conversion state.
struct Cp932Tables {
  // Unicode BMP unit -> code (1 byte: 0x00..0xFF, 2 bytes: lead << 8 | trail),
  // width 0 when the unit has no form.
  std::array<uint16_t, 0x10000> encode{};
  std::array<uint8_t, 0x10000> width{};
  // Single byte -> unit (0xFFFF = lead byte or invalid).
  std::array<char16_t, 0x100> single{};
  // Double byte (lead << 8 | trail) -> unit, 0xFFFF = invalid.
  std::array<char16_t, 0x10000> dbl{};

  // Asks the converter about each single byte, each possible byte pair and each BMP unit in turn.
  // An entry it refuses keeps its starting value, 0xFFFF for decoding and width 0 for encoding,
  // and the lookups test for those.
  Cp932Tables() {
    single.fill(0xFFFF);
    dbl.fill(0xFFFF);
    iconv_t dec = iconv_open("UTF-16LE", "CP932");
    if (dec == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv CP932 is not available");
    auto decode = [&](const char* in, size_t inLen) -> char16_t {
      // Null arguments put the converter back into its initial state, so that a refused or
      // incomplete input leaves nothing behind for the next one.
      iconv(dec, nullptr, nullptr, nullptr, nullptr);
      char inBuf[2] = {in[0], inLen > 1 ? in[1] : '\0'};
      char outBuf[8];
      char* ip = inBuf;
      char* op = outBuf;
      size_t il = inLen, ol = sizeof outBuf;
      // A lead byte alone is incomplete input and fails here, which is how single[] comes to hold
      // 0xFFFF for lead bytes.
      if (iconv(dec, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return 0xFFFF;
      if (sizeof outBuf - ol != 2) return 0xFFFF;  // outside the BMP: not used by CP932
      // UTF-16LE puts the low byte first: 0x42 0x30 becomes 0x3042. The casts to unsigned char
      // keep bytes from 0x80 up from being sign-extended.
      return static_cast<char16_t>(static_cast<unsigned char>(outBuf[0]) |
                                   (static_cast<unsigned char>(outBuf[1]) << 8));
    };
    for (int b = 0; b < 0x100; ++b) {
      char in = static_cast<char>(b);
      single[b] = decode(&in, 1);
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      // The lead bytes tabulated here must agree with IsLeadByte, or DecodeCp932 would not look up
      // the pairs filled in.
      if (lead >= 0xA0 && lead <= 0xDF) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        dbl[(lead << 8) | trail] = decode(in, 2);
      }
    }
    iconv_close(dec);

    iconv_t enc = iconv_open("CP932", "UTF-16LE");
    if (enc == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv CP932 is not available");
    for (uint32_t u = 0; u < 0x10000; ++u) {
      // Half of a surrogate pair is no character by itself. Its width stays 0, and
      // IsCp932Encodable relies on that to refuse pairs.
      if (u >= 0xD800 && u <= 0xDFFF) continue;
      iconv(enc, nullptr, nullptr, nullptr, nullptr);
      char inBuf[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
      char outBuf[8];
      char* ip = inBuf;
      char* op = outBuf;
      size_t il = 2, ol = sizeof outBuf;
      if (iconv(enc, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) continue;
      size_t n = sizeof outBuf - ol;
      if (n == 1) {
        encode[u] = static_cast<unsigned char>(outBuf[0]);
        width[u] = 1;
      } else if (n == 2) {
        encode[u] = static_cast<uint16_t>((static_cast<unsigned char>(outBuf[0]) << 8) |
                                          static_cast<unsigned char>(outBuf[1]));
        width[u] = 2;
      }
    }
    iconv_close(enc);
  }
};

// Built by the first caller and kept until the program ends. If the constructor throws, nothing is
// kept and the next call tries again.
const Cp932Tables& Tables() {
  static const std::unique_ptr<const Cp932Tables> tables = std::make_unique<const Cp932Tables>();
  return *tables;
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Units of the character at text[i]: 2 for a surrogate pair, else 1.
size_t CharLength(std::u16string_view text, size_t i) {
  const char16_t c = text[i];
  // The bound is tested before text[i + 1] is read, so a high half at the very end counts as one
  // unit.
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF)
    return 2;
  return 1;
}

// The code point of the character of `n` units at text[i].
char32_t CodePointAt(std::u16string_view text, size_t i, size_t n) {
  // Example: 0xD842 0xDFB7 gives 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7.
  if (n == 2)
    return 0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
  return text[i];
}

// Whether a character shows nothing the reader could tell it by: a control
// character, a blank other than the plain one, a line or paragraph
// separator, a character that only formats (zero widths, joiners, direction
// marks, the byte order mark), a filler or a variation selector, or half of
// a surrogate pair alone.
bool ShowsNoMark(char32_t c) {
  // Both ends of a range are included. A proper surrogate pair arrives as a code point above
  // 0xFFFF, so the range from 0xD800 matches only a half standing alone.
  static constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x0000, 0x001F},  {0x007F, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F},   {0x061C, 0x061C},
      {0x115F, 0x1160},  {0x1680, 0x1680}, {0x17B4, 0x17B5}, {0x180B, 0x180F},   {0x2000, 0x200F},
      {0x2028, 0x202F},  {0x205F, 0x206F}, {0x3164, 0x3164}, {0xD800, 0xDFFF},   {0xFE00, 0xFE0F},
      {0xFEFF, 0xFEFF},  {0xFFA0, 0xFFA0}, {0xFFF9, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF}};
  for (const auto& [first, last] : kRanges)
    if (c >= first && c <= last) return true;
  return false;
}

// Adds the character to the list unless it is there already.
void AddOnce(std::u16string& list, std::u16string_view character) {
  // Steps by whole characters, so that a pair is compared as a pair and not with the halves of its
  // neighbours.
  for (size_t i = 0; i < list.size(); i += CharLength(list, i))
    if (std::u16string_view(list).substr(i, CharLength(list, i)) == character) return;
  list += character;
}

}  // namespace

int Cp932CharWidth(char16_t c) { return Tables().width[c]; }

// Checking unit by unit is enough, since one unit of width 0 settles the answer. Empty text is
// encodable.
bool IsCp932Encodable(std::u16string_view text) {
  const Cp932Tables& t = Tables();
  for (char16_t c : text)
    if (t.width[c] == 0) return false;
  return true;
}

std::u16string Cp932Unmappable(std::u16string_view text) {
  const Cp932Tables& t = Tables();
  std::u16string found;
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    n = CharLength(text, i);
    if (n == 2 || t.width[text[i]] == 0) AddOnce(found, text.substr(i, n));
  }
  return found;
}

std::u16string UnsavableCharacters(std::u16string_view text) {
  const Cp932Tables& t = Tables();
  std::u16string found;
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    n = CharLength(text, i);
    const char16_t c = text[i];
    // Control characters such as a tab can have a one-byte form, so the width alone would let them
    // pass; hence the two explicit tests.
    if (n == 2 || t.width[c] == 0 || c < u' ' || c == u'\x7f') AddOnce(found, text.substr(i, n));
  }
  return found;
}

// Example: あ followed by U+FEFF becomes "あ U+FEFF".
std::u16string ListedCharacters(std::u16string_view characters) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  for (size_t i = 0, n = 0; i < characters.size(); i += n) {
    n = CharLength(characters, i);
    if (!out.empty()) out += u' ';
    const char32_t c = CodePointAt(characters, i, n);
    if (!ShowsNoMark(c)) {
      out += characters.substr(i, n);
      continue;
    }
    // U+ and at least four hexadecimal digits.
    std::u16string digits;
    // Takes the lowest digit first and inserts at the front. It runs on until four digits stand,
    // so 0xB gives "000B", while 0xE0100 gives all five of its digits.
    for (char32_t rest = c; rest != 0 || digits.size() < 4; rest >>= 4)
      digits.insert(digits.begin(), kHex[rest & 0xF]);
    out += u"U+" + digits;
  }
  return out;
}

// Encodes and decodes each unit in place. One unit always gives one unit, so the length and every
// position in the text stay the same.
std::u16string Cp932ReadBack(std::u16string_view text) {
  const Cp932Tables& t = Tables();
  std::u16string out(text);
  for (char16_t& c : out) {
    char16_t back = 0xFFFF;
    if (t.width[c] == 1) back = t.single[t.encode[c]];
    if (t.width[c] == 2) back = t.dbl[t.encode[c]];
    if (back != 0xFFFF) c = back;
  }
  return out;
}

// A handler that knows only RuntimeError sees the standard text for an invalid argument; the
// characters travel separately.
UnmappableTextError::UnmappableTextError(std::u16string characters)
    : RuntimeError(kErrInvalidArgument), characters_(std::move(characters)) {}

int Cp932ByteWidth(std::u16string_view text) {
  const Cp932Tables& t = Tables();
  int total = 0;
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    n = CharLength(text, i);
    // The 1 for a character without a form matches the single "?" that AppendCp932 writes, so this
    // total equals the bytes appended. One letter, one kanji and one surrogate pair give 1 + 2 + 1
    // = 4.
    total += n == 2 || t.width[text[i]] == 0 ? 1 : t.width[text[i]];
  }
  return total;
}

std::string EncodeCp932(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  std::u16string unmappable;
  AppendCp932(out, text, unmappable);
  // Thrown only after the whole text has been walked, so that the error names every character and
  // not just the first.
  if (!unmappable.empty()) throw UnmappableTextError(std::move(unmappable));
  return out;
}

void AppendCp932(std::string& out, std::u16string_view text, std::u16string& unmappable) {
  const Cp932Tables& t = Tables();
  for (size_t i = 0, n = 0; i < text.size(); i += n) {
    n = CharLength(text, i);
    const char16_t c = text[i];
    // A pair is sent to the default branch as a whole and yields one "?", not two.
    switch (n == 2 ? 0 : t.width[c]) {
      case 1: out += static_cast<char>(t.encode[c]); break;
      case 2: {
        const char pair[2] = {static_cast<char>(t.encode[c] >> 8),
                              static_cast<char>(t.encode[c] & 0xFF)};
        out.append(pair, 2);
        break;
      }
      default:
        out += '?';
        AddOnce(unmappable, text.substr(i, n));
        break;
    }
  }
}

std::u16string DecodeCp932(std::string_view bytes) {
  const Cp932Tables& t = Tables();
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (IsLeadByte(b) && i + 1 < bytes.size()) {
      unsigned char trail = static_cast<unsigned char>(bytes[i + 1]);
      // A pair that is not in the table falls through to the single lookup, which gives U+FFFD for
      // the lead byte; the trail byte is then read again on its own. 0x81 0x20 thus becomes U+FFFD
      // and a blank.
      char16_t c = t.dbl[(b << 8) | trail];
      if (c != 0xFFFF) {
        out += c;
        ++i;
        continue;
      }
    }
    char16_t c = t.single[b];
    out += c == 0xFFFF ? u'\uFFFD' : c;
  }
  return out;
}

}  // namespace sayanami
