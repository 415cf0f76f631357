#include "files/field_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/text_file.h"
#include "platform/cp932.h"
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

// A fault of the file: its kind, line and field.
void ExpectFieldReaderFault(const std::function<void()>& read, FileFault fault, int32_t line,
                            std::u16string_view field) {
  try {
    read();
    ADD_FAILURE() << "no fault";
  } catch (const FileReadError& e) {
    EXPECT_EQ(e.fault(), fault);
    EXPECT_EQ(e.line(), line);
    EXPECT_EQ(e.field(), field);
  }
}

// A number field holds a number as a whole, or nothing (0); anything else
// is a fault of its line that names the field.
TEST(FieldReader, NumericFields) {
  FieldReader in(u"3.5,,-2.5\r\n\"  \",2.5\r\nabc,70000, 1E400 ");
  EXPECT_EQ(in.ReadNumber(), 3.5);
  EXPECT_EQ(in.ReadNumber(), 0);  // empty
  EXPECT_EQ(in.ReadInt16(), -2);  // halves to even
  EXPECT_EQ(in.ReadNumber(), 0);  // blanks in quotes
  EXPECT_EQ(in.ReadInt32(), 2);
  ExpectFieldReaderFault([&] { in.ReadNumber(); }, FileFault::NotANumber, 3, u"abc");
  ExpectFieldReaderFault([&] { in.ReadInt16(); }, FileFault::OutOfRange, 3, u"70000");
  ExpectFieldReaderFault([&] { in.ReadNumber(); }, FileFault::OutOfRange, 3, u"1E400");
}

// The line of a field counts every line end before it, those inside quotes
// too; a file read past its end ends at its last line that holds more than
// line ends.
TEST(FieldReader, LinesOfTheFieldsAndOfTheEnd) {
  FieldReader in(u"a,b\r\n\"two\r\nlines\",c\rd\n\r\n");
  const struct {
    const char16_t* field;
    int32_t line;
    bool endsLine;
  } fields[] = {{u"a", 1, false}, {u"b", 1, true}, {u"two\r\nlines", 2, false},
                {u"c", 3, true},  {u"d", 4, true}, {u"", 5, true}};
  for (const auto& f : fields) {
    EXPECT_EQ(in.ReadField(), f.field);
    EXPECT_EQ(in.FieldLine(), f.line) << ToUtf8(f.field);
    EXPECT_EQ(in.FieldEndedLine(), f.endsLine) << ToUtf8(f.field);
  }
  ExpectFieldReaderFault([&] { in.ReadField(); }, FileFault::EndsEarly, 4, u"");
  // A file of line ends alone holds nothing.
  FieldReader blank(u"\r\n");
  EXPECT_EQ(blank.ReadText(), u"");
  ExpectFieldReaderFault([&] { blank.ReadText(); }, FileFault::Empty, 0, u"");
}

// A field is known whole when a comma or a line end follows it, or when it
// is quoted and its closing quote was read; one that runs into the end of
// the file otherwise may have been cut there ("15" of "150").
TEST(FieldReader, KnowsWhetherTheLastFieldIsWhole) {
  const struct {
    const char16_t* text;
    bool whole;  // the last field
  } cases[] = {
      {u"1,15", false},   {u"1,150,", true},     {u"1,150\r\n", true},
      {u"1,\"名", false}, {u"1,\"名前\"", true}, {u"1,\"名前\"x", true},
      {u"1,\"\"", true},  {u"1,\"", false},      {u"1,-", false},
  };
  for (const auto& c : cases) {
    FieldReader in(c.text);
    while (!in.AtEnd()) in.ReadField();
    EXPECT_EQ(in.LastFieldWhole(), c.whole) << ToUtf8(c.text);
  }
}

// Where text ends and a binary file begins: a NUL byte anywhere, or a
// control byte other than the tab, the line ends and the old end-of-file
// mark outside a quoted field, makes a file none of ours; inside the quotes
// of a field such a byte is what a cell held, and the file is read.
TEST(DataFileText, TellsTextFromBinaryFiles) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::string bytes;
    bool text;
  } cases[] = {
      {"tab, line ends, end-of-file mark", "1,\t\"a\"\r\n\x1a", true},
      {"controls in quotes",
       "2,\"31\"\r\n\"U\x0b"
       "45\",\"\x01\x1f\x7f\"\r\n",
       true},
      {"a quoted field over a line end", "\"a\r\n\x01\",1\r\n", true},
      {"blanks before the quote", "1,  \t\"\x02\"\r\n", true},
      {"code page 932 text", "\"\x82\x71\x82\x71\x8b\xc8\",\"\x83\x5c\"\r\n", true},
      {"NUL in quotes", "1,\"a\0b\"\r\n"s, false},
      {"NUL outside", "1,2\0"s, false},
      {"control outside quotes", "1,\x01\r\n", false},
      {"control after a closing quote", "\"a\"\x01,2\r\n", false},
      {"a quote inside an unquoted field", "1a\"\x01\"\r\n", false},
      {"PNG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, false},
      {"PNG header alone", "\x89PNG\r\n\x1a\n\x1b", false},
      {"zip or xlsx", "PK\x03\x04\x14\0\x06\0"s, false},
      {"ELF program",
       "\x7f"
       "ELF\x02\x01\x01\0"s,
       false},
      {"Windows program", "MZ\x90\0\x03\0"s, false},
      {"UTF-16 text", "1\0,\0\"\0a\0\"\0"s, false},
      {"gzip", "\x1f\x8b\x08\x08", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text)
      EXPECT_EQ(DataFileText(c.bytes), DecodeCp932(c.bytes));
    else
      ExpectFieldReaderFault([&] { DataFileText(c.bytes); }, FileFault::NotOurs, 0, u"");
  }
  ExpectFieldReaderFault([] { DataFileText(""); }, FileFault::Empty, 0, u"");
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
