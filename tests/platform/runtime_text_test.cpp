#include "platform/runtime_text.h"

#include <gtest/gtest.h>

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

TEST(Cp932, CharactersWithoutAFormBecomeQuestionMarks) {
  EXPECT_FALSE(IsCp932Encodable(u"a€"));
  EXPECT_TRUE(IsCp932Encodable(u"管φⅡ"));
  EXPECT_EQ(EncodeCp932(u"a€b"), "a?b");
  EXPECT_EQ(EncodeCp932(u"𠀋"), "?");  // a surrogate pair is one character
  EXPECT_EQ(Cp932ByteWidth(u"𠀋"), 1);
}

TEST(Cp932, MalformedBytesDecodeWithoutFailing) {
  EXPECT_EQ(DecodeCp932("a\x81"), u"a\uFFFD");       // lead byte at the end
  EXPECT_EQ(DecodeCp932("\x81\x20x"), u"\uFFFD x");  // lead byte with a bad trail byte
  EXPECT_EQ(DecodeCp932("\r\n"), u"\r\n");
}

}  // namespace
}  // namespace sayanami
