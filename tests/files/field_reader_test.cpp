#include "files/field_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

std::vector<std::u16string> AllFields(std::u16string text) {
  FieldReader in(std::move(text));
  std::vector<std::u16string> fields;
  while (!in.AtEnd()) fields.push_back(in.ReadText());
  return fields;
}

TEST(FieldReader, SplitsFieldsAsTheDataFilesNeed) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> fields;
  } cases[] = {
      {u"1,2\r\n3\r\n", {u"1", u"2", u"3"}},
      {u"  a  ,\tb\r\n", {u"a", u"b"}},                  // blanks before and after skipped
      {u"\"x, y\",z\n", {u"x, y", u"z"}},                // quotes hold commas
      {u"\"  K  \"\r\n", {u"  K  "}},                    // blanks inside quotes kept
      {u"\"a\"junk,b", {u"a", u"b"}},                    // after the closing quote: skipped
      {u"\"two\r\nlines\",c", {u"two\r\nlines", u"c"}},  // quotes hold line ends
      {u"a,,b", {u"a", u"", u"b"}},                      // empty field
      {u"a\r\n\r\nb", {u"a", u"", u"b"}},                // empty line is one empty field
      {u"a\rb\nc", {u"a", u"b", u"c"}},                  // CR or LF alone end a line
      {u"x=\"q\"", {u"x=\"q\""}},                        // quote inside an unquoted field
      {u"\"open", {u"open"}},                            // unclosed quote runs to the end
      {u"LEN= 50", {u"LEN= 50"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllFields(c.text), c.fields) << ToUtf8(c.text);
}

TEST(FieldReader, ReadingPastTheLastFieldIsError62) {
  FieldReader in(u"7\r\n");
  EXPECT_EQ(in.ReadInt16(), 7);
  EXPECT_TRUE(in.AtEnd());
  try {
    in.ReadText();
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrInputPastEndOfFile);
  }
  EXPECT_THROW(FieldReader(u"").ReadNumber(), RuntimeError);
}

TEST(FieldReader, NumericFields) {
  FieldReader in(u"3.5,abc,-2.5,70000,2.5");
  EXPECT_EQ(in.ReadNumber(), 3.5);
  EXPECT_EQ(in.ReadNumber(), 0);  // no number in the field
  EXPECT_EQ(in.ReadInt16(), -2);  // halves to even
  try {
    in.ReadInt16();
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrOverflow);
  }
  EXPECT_EQ(in.ReadInt32(), 2);
}

TEST(TextToNumber, AcceptsWholeNumbersOnly) {
  EXPECT_EQ(TextToNumber(u" 50 "), 50);
  EXPECT_EQ(TextToNumber(u"-0.25"), -0.25);
  EXPECT_EQ(TextToNumber(u".5"), 0.5);
  EXPECT_EQ(TextToNumber(u"1E3"), 1000);
  // A "D" exponent, a plus sign, a text longer than most and the ends of the
  // double range.
  EXPECT_EQ(TextToNumber(u"+2.5D-1"), 0.25);
  EXPECT_EQ(TextToNumber(std::u16string(70, u'0') + u"12.5"), 12.5);
  EXPECT_EQ(TextToNumber(u"1e-400"), 0);
  try {
    TextToNumber(u"1E400");
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrOverflow);
  }
  for (const char16_t* bad : {u"", u"abc", u"1 2", u"1.2.3", u"-", u"5x", u"1E"}) {
    try {
      TextToNumber(bad);
      ADD_FAILURE() << ToUtf8(bad);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrTypeMismatch) << ToUtf8(bad);
    }
  }
}

}  // namespace
}  // namespace sayanami
