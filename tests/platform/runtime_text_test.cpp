#include "platform/runtime_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/errors.h"

namespace sayanami {
namespace {

TEST(RuntimeText, SubstringsCountUtf16Units) {
  std::u16string s = u"管種K-3";
  EXPECT_EQ(Left(s, 2), u"管種");
  EXPECT_EQ(Left(s, 99), s);
  EXPECT_EQ(Right(s, 3), u"K-3");
  EXPECT_EQ(Mid(s, 3), u"K-3");
  EXPECT_EQ(Mid(s, 3, 1), u"K");
  EXPECT_EQ(Mid(s, 9), u"");
  EXPECT_EQ(InStr(s, u"-"), 4);
  EXPECT_EQ(InStr(5, s, u"-"), 0);
  EXPECT_EQ(InStr(s, u"X"), 0);
  EXPECT_EQ(InStr(s, u""), 1);
  EXPECT_EQ(InStrRev(u"a\\b\\c", u"\\"), 4);
  EXPECT_THROW(Mid(s, 0), RuntimeError);
  EXPECT_THROW(Left(s, -1), RuntimeError);
}

TEST(RuntimeText, TrimAndUpperCase) {
  EXPECT_EQ(Trim(u"  K \u3000 "), u"K \u3000");
  for (const char16_t* s : {u"  K \u3000 ", u"   ", u"", u"a b"}) EXPECT_EQ(TrimView(s), Trim(s));
  EXPECT_EQ(TrimBlanks(u"\u3000 K \u3000"), u"K");
  EXPECT_EQ(LTrim(u"  a "), u"a ");
  EXPECT_EQ(RTrim(u"  a "), u"  a");
  EXPECT_EQ(UCase(u"ns-ｋ ab"), u"NS-ｋ AB");
}

TEST(RuntimeText, NarrowForms) {
  const struct {
    const char16_t* typed;
    const char16_t* narrow;
  } cases[] = {
      {u"ｎｓ－１２．５", u"ns-12.5"},
      {u"Ａ\u3000ｂ", u"A b"},
      {u"ガパヴッー", u"ｶﾞﾊﾟｳﾞｯｰ"},
      {u"ヰ漢字φｶ", u"ヰ漢字φｶ"},
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(c.typed), c.narrow) << ToUtf8(c.typed);
}

TEST(RuntimeText, Utf8RoundTrip) {
  std::u16string s = u"鞘並図 Ⅱ ﾟ φ 𠀋";
  EXPECT_EQ(FromUtf8(ToUtf8(s)), s);
  EXPECT_EQ(FromUtf8("\xff"
                     "a"),
            u"\uFFFDa");
  EXPECT_EQ(FromUtf8("\xe3\x81"), u"\uFFFD\uFFFD");
}

TEST(Cp932, RoundTripsTheCharactersThatOnlyItHas) {
  for (const char16_t* s :
       {u"Ⅰ", u"ﾟ", u"φ", u"～", u"鞘並図1.DAT", u"〃", u"×", u"　", u"\\", u"~"}) {
    std::string bytes = EncodeCp932(s);
    EXPECT_EQ(DecodeCp932(bytes), s) << ToUtf8(s);
  }
  EXPECT_EQ(EncodeCp932(u"Ⅰ"), "\x87\x54");
  EXPECT_EQ(EncodeCp932(u"ﾟ"), "\xdf");
  EXPECT_EQ(EncodeCp932(u"～"), "\x81\x60");
}

TEST(Cp932, ByteWidths) {
  EXPECT_EQ(Cp932ByteWidth(u"鞘並図A"), 7);
  EXPECT_EQ(Cp932ByteWidth(u"ﾟ"), 1);
  EXPECT_EQ(Cp932ByteWidth(u"ｱ"), 1);
  for (const char16_t* s : {u"φ", u"×", u"〃", u"Ⅱ", u"　"})
    EXPECT_EQ(Cp932ByteWidth(s), 2) << ToUtf8(s);
  EXPECT_EQ(Cp932ByteWidth(u""), 0);
}

// What a file can hold of a typed text: the characters without a form are
// named once each, in the order met; a look-alike comes back as the
// character the file holds; everything else comes back as it is.
TEST(Cp932, TheCheckAndTheReadBackFormOfTypedTexts) {
  const struct {
    std::u16string_view text;
    std::u16string_view unmappable;
    std::u16string_view readBack;
  } cases[] = {
      // Without a form: a character outside the BMP (a surrogate pair) is
      // one character; each is named once.
      {u"𠮷野家", u"𠮷", u"𠮷野家"},
      {u"😀a😀𠮷€", u"😀𠮷€", u"😀a😀𠮷€"},
      // Look-alikes: held as another character.
      {u"¥〜−‖—¢£¬‾", u"", u"\\～－∥―￠￡￢~"},
      {u"1〜2", u"", u"1～2"},
      // Ordinary: half-width katakana, the characters only this code page
      // has, full-width forms, the ideographic space, ASCII with the quote.
      {u"ｱｲｳﾟ", u"", u"ｱｲｳﾟ"},
      {u"Ⅱ～①㈱髙", u"", u"Ⅱ～①㈱髙"},
      {u"φ×〃　＂－￥", u"", u"φ×〃　＂－￥"},
      {u"A-1 \"x\\~", u"", u"A-1 \"x\\~"},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(Cp932Unmappable(c.text), c.unmappable);
    EXPECT_EQ(IsCp932Encodable(c.text), c.unmappable.empty());
    EXPECT_EQ(Cp932ReadBack(c.text), c.readBack);
    if (c.unmappable.empty()) {
      EXPECT_EQ(DecodeCp932(EncodeCp932(c.text)), c.readBack);
    }
  }
  const std::u16string lone = u"No." + std::u16string(1, char16_t{0xD800});
  EXPECT_EQ(Cp932Unmappable(lone), lone.substr(3));
  EXPECT_EQ(ListedCharacters(u"😀𠮷€"), u"😀 𠮷 €");
  EXPECT_EQ(ListedCharacters(u"𠮷"), u"𠮷");
  // What shows nothing is named by its code: controls, blanks other than
  // U+0020, separators, zero widths and marks, a lone surrogate, tags.
  const std::u16string trail(1, char16_t{0xDC00});
  EXPECT_EQ(ListedCharacters(u"\u000B\u0085\u00A0\u2028\u2029\u200B\u200D\u202E\uFEFF\u3164"),
            u"U+000B U+0085 U+00A0 U+2028 U+2029 U+200B U+200D U+202E U+FEFF U+3164");
  EXPECT_EQ(ListedCharacters(trail + u"\U000E0001\U000E0100"), u"U+DC00 U+E0001 U+E0100");
  EXPECT_EQ(ListedCharacters(u"€\u00A1\u2030"), u"€ \u00A1 \u2030");
}

// Every character of the BMP that the code page holds comes back as itself,
// except the nine look-alikes.
TEST(Cp932, OnlyTheNineLookAlikesComeBackChanged) {
  std::vector<std::pair<char16_t, char16_t>> changed;
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const char16_t c = static_cast<char16_t>(u);
    if (Cp932CharWidth(c) == 0) continue;
    const std::u16string back = DecodeCp932(EncodeCp932(std::u16string_view(&c, 1)));
    ASSERT_EQ(back.size(), 1u) << u;
    EXPECT_EQ(Cp932ReadBack(std::u16string_view(&c, 1)), back) << u;
    if (back[0] != c) changed.emplace_back(c, back[0]);
  }
  const std::vector<std::pair<char16_t, char16_t>> lookAlikes = {
      {u'¢', u'￠'}, {u'£', u'￡'}, {u'¥', u'\\'}, {u'¬', u'￢'}, {u'—', u'―'},
      {u'‖', u'∥'},  {u'‾', u'~'},  {u'−', u'－'}, {u'〜', u'～'}};
  EXPECT_EQ(changed, lookAlikes);
}

// A write never turns a character into "?" without the caller knowing.
TEST(Cp932, AWriteNamesTheCharactersWithoutAForm) {
  try {
    EncodeCp932(u"a€b😀€");
    ADD_FAILURE() << "no error";
  } catch (const UnmappableTextError& e) {
    EXPECT_EQ(e.characters(), u"€😀");
    EXPECT_EQ(e.number(), 5);
  }
  std::string out = "x";
  std::u16string unmappable;
  AppendCp932(out, u"a€b", unmappable);
  AppendCp932(out, u"𠀋€", unmappable);
  EXPECT_EQ(out, "xa?b??");
  EXPECT_EQ(unmappable, u"€𠀋");
  EXPECT_EQ(Cp932ByteWidth(u"𠀋"), 1);
  EXPECT_EQ(Cp932ByteWidth(u"a€"), 2);
}

TEST(Cp932, MalformedBytesDecodeWithoutFailing) {
  EXPECT_EQ(DecodeCp932("a\x81"), u"a\uFFFD");       // lead byte at the end
  EXPECT_EQ(DecodeCp932("\x81\x20x"), u"\uFFFD x");  // lead byte with a bad trail byte
  EXPECT_EQ(DecodeCp932("\r\n"), u"\r\n");
}

}  // namespace
}  // namespace sayanami
