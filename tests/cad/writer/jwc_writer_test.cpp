/*
 * Checks the text the JWC writer produces and how the finished buffer reaches the disk. The writer
 * tests call functions on a CadFixture, whose drawing state collects bytes in JwcFile, and compare
 * those bytes or the lines split from them. JwcFile grows until it is cleared, so tests with
 * several comparisons on one fixture go through TakeLines. The SaveJwcFileTest cases fill a
 * JwcOutput directly and save it below a temporary folder, covering replacement, raised errors and
 * what remains after a failure.
 */
#include "cad/writer/jwc_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cad/cad_fixture.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using testing::JwcLines;
using LinesJwcWriter = std::vector<std::u16string>;

// Returns the lines written since the last call and empties the buffer. Without the Clear, a
// second comparison on the same fixture would still see the lines of the first.
LinesJwcWriter TakeLines(CadFixture& f) {
  auto lines = JwcLines(f.ds.JwcFile.Bytes());
  f.ds.JwcFile.Clear();
  return lines;
}

// Numbers carry at most 15 significant digits, which hides binary noise: 0.1 + 0.2 gives 0.3 and
// 10.0 / 3 stops after fourteen decimals. The exponent form appears at 1E+15 and for 0.00001,
// while 0.0001 and 999999999999999 stay plain. Negative zero loses its sign.
TEST(JwcNumber, GeneralNumberForm) {
  struct Case {
    double v;
    std::u16string_view text;
  };
  const Case cases[] = {
      {80, u"80"},
      {0.75, u"0.75"},
      {0.1 + 0.2, u"0.3"},
      {0.00001, u"1E-05"},
      {-0.0, u"0"},
      {-50.5, u"-50.5"},
      {-5, u"-5"},
      {559.5, u"559.5"},
      {-0.5, u"-0.5"},
      {0.0001, u"0.0001"},
      {1200.1299999999999, u"1200.13"},
      {1e15, u"1E+15"},
      {999999999999999, u"999999999999999"},
      {10.0 / 3, u"3.33333333333333"},
      {0 * -1.0, u"0"},
  };
  for (const Case& c : cases) EXPECT_EQ(JwcNumber(c.v), c.text) << c.v;
}

// The arguments are start x, x distance, start y and y distance, but the line holds two points:
// 10, 2.5, 20, -3 becomes start 10 20 and end 12.5 17.
TEST(WriteJwcLine, WritesStartAndEndWithTwoBlanks) {
  CadFixture f;
  WriteJwcLine(f.ds, 10, 2.5, 20, -3);
  WriteJwcLine(f.ds, 1, 0, 2, 0);  // zero length still written
  WriteJwcLine(f.ds, 0.1, 0.2, -0.0, 0);
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"10  20  12.5  17", u"1  2  1  2", u"0.1  0  0.3  0"}));
}

// The writer keeps the texts of numbers it has written: many values sharing
// slots, each written twice, must still give each value's own text.
TEST(WriteJwcLine, RepeatedAndCollidingNumbersKeepTheirOwnTexts) {
  CadFixture f;
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) values.push_back(i * 0.37 - 500);
  values.insert(values.end(), {0.0, -0.0, 1e15, 1e-5, -1e300});
  LinesJwcWriter expected;
  // The second pass writes values whose slots may since have been taken by others. The expected
  // texts come from JwcNumber directly; with zero distances the end point repeats the start.
  for (int pass = 0; pass < 2; ++pass)
    for (double v : values) {
      WriteJwcLine(f.ds, v, 0, -v, 0);
      expected.push_back(JwcNumber(v) + u"  " + JwcNumber(-v) + u"  " + JwcNumber(v) + u"  " +
                         JwcNumber(-v));
    }
  EXPECT_EQ(TakeLines(f), expected);
}

TEST(WriteJwcCircle, CircleAndArcForms) {
  CadFixture f;
  WriteJwcCircle(f.ds, 1.5, -2, 0.75);
  WriteJwcArc(f.ds, 3, 4, 0.625, 180, 360);
  WriteJwcCircleTail(f.ds, 5, 6, u"  1  0  180  0  0");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ci  1.5  -2  0.75", u"ci  3  4  0.625  180  360",
                                          u"ci  5  6  1  0  180  0  0"}));
}

// Modes 2 to 4 otherwise write pen lines ahead of the text, so an empty buffer also shows that no
// pen was selected for a blank text.
TEST(WriteJwcText, BlankTextsWriteNothingInAnyMode) {
  CadFixture f;
  for (int32_t mode : {1, 2, 3, 4})
    for (std::u16string_view text : {u"", u" ", u"   "}) WriteJwcText(f.ds, mode, 1, 2, text);
  EXPECT_TRUE(f.ds.JwcFile.Bytes().empty());
}

// Mode 1 writes no pen lines and leaves x alone, even with a leading "$". An ideographic space
// does not count as blank, and a quote inside the text is written as it is, with no closing quote
// after the text.
TEST(WriteJwcText, PlainTextKeepsItsBlanksAndQuotes) {
  CadFixture f;
  WriteJwcText(f.ds, 1, 1, 2, u"　");
  WriteJwcText(f.ds, 1, 1, 2, u" a\"b ");
  WriteJwcText(f.ds, 1, 1, 2, u"$x");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ch  1  2  10  0  \"　", u"ch  1  2  10  0  \" a\"b ",
                                          u"ch  1  2  10  0  \"$x"}));
}

// A character the file cannot hold takes a "?" in the bytes and is kept
// for the save, which refuses the file (SaveJwcFileTest below).
TEST(WriteJwcText, LineBreaksAreDroppedAndUnencodableCharactersAreKept) {
  CadFixture f;
  WriteJwcText(f.ds, 1, 0, 0, u"A\r\nB\nC");
  EXPECT_TRUE(f.ds.JwcFile.Unmappable().empty());
  // The emoji is two UTF-16 units but gives one "?". Unmappable lists a character once, in order
  // of first appearance, so the second emoji adds a "?" but no entry.
  WriteJwcText(f.ds, 1, 0, 0, u"x\U0001F600y€\U0001F600");
  const std::string bytes = f.ds.JwcFile.Bytes();
  EXPECT_EQ(bytes, "ch  0  0  10  0  \"ABC\r\nch  0  0  10  0  \"x?y??\r\n");
  EXPECT_EQ(f.ds.JwcFile.Unmappable(), u"\U0001F600€");
}

TEST(WriteJwcText, ModesOutsideOneToFourWriteNothing) {
  CadFixture f;
  for (int32_t mode : {0, 5, -1, -3, 100}) WriteJwcText(f.ds, mode, 1, 2, u"TEXT");
  EXPECT_TRUE(f.ds.JwcFile.Bytes().empty());
}

TEST(WriteJwcText, PipeCountTextSelectsPen614) {
  CadFixture f;
  WriteJwcText(f.ds, 4, 3, 4, u"L=4000");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly6", u"cc1", u"cn2", u"ch  3  4  10  0  \"L=4000"}));
  f.settings.JWWVER = 1;
  WriteJwcText(f.ds, 4, 3, 4, u"L=4000");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly6", u"cn2", u"ch  3  4  10  0  \"L=4000"}));
}

// Among these texts only the single full-width Ｈ takes cc4 and is raised by 1.75, from 20 to
// 21.75. The half-width H and the doubled ＨＨ get cc1 at the given y.
TEST(WriteJwcText, MarkTextsWithReferencePoints) {
  CadFixture f;
  WriteJwcText(f.ds, 3, 10, 20, u"Ｈ");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly6", u"cc4", u"cn3", u"ch  10  21.75  10  0  \"Ｈ"}));
  for (std::u16string_view text : {u"UP", u"H", u"ＨＨ"}) {
    WriteJwcText(f.ds, 3, 10, 20, text);
    EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly6", u"cc1", u"cn3",
                                            u"ch  10  20  10  0  \"" + std::u16string(text)}))
        << ToUtf8(text);
  }
}

// "AB" in text kind 1 (3.5 wide, 0.4 apart) is 7.4 mm wide: half 1.85.
TEST(WriteJwcText, RunLabelIsCentredByItsHalfWidthOnlyWhenMeasured) {
  CadFixture f;
  WriteJwcText(f.ds, 2, 10, 5, u"AB");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly7", u"cc1", u"cn3", u"cs  10  5  10  0  \"AB"}));
  // The "$" is written but adds no width: x becomes 10 - 1.85 = 8.15, just as for plain "AB" under
  // JWWVER 1 below. With XSign -1 the shift turns round and gives 10 + 1.85 = 11.85.
  WriteJwcText(f.ds, 2, 10, 5, u"$AB");  // a leading "$" asks for the measure
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly7", u"cc1", u"cn3", u"cs  8.15  5  10  0  \"$AB"}));
  f.settings.JWWVER = 1;
  WriteJwcText(f.ds, 2, 10, 5, u"AB");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly7", u"cn3", u"cs  8.15  5  10  0  \"AB"}));
  f.ds.XSign = -1;
  WriteJwcText(f.ds, 2, 10, 5, u"AB");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly7", u"cn3", u"cs  11.85  5  10  0  \"AB"}));
}

// With JWWVER 1 a mark gets the layer line alone, without cc or cn, and is shifted by half its
// width against XSign.
TEST(WriteJwcText, MarkTextsOnOlderCadVersions) {
  CadFixture f;
  f.settings.JWWVER = 1;
  WriteJwcText(f.ds, 3, 10, 20, u"AB");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly6", u"ch  8.15  20  10  0  \"AB"}));
  f.ds.XSign = -1;
  WriteJwcText(f.ds, 3, 10, 20, u"AB");
  EXPECT_EQ(TakeLines(f), (LinesJwcWriter{u"ly6", u"ch  11.85  20  10  0  \"AB"}));
  // A mark letter is centred too and keeps its y.
  f.ds.XSign = 1;
  WriteJwcText(f.ds, 3, 10, 20, u"Ｈ");
  const LinesJwcWriter lines = TakeLines(f);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"ly6");
  EXPECT_TRUE(lines[1].starts_with(u"ch  8.")) << ToUtf8(lines[1]);
  EXPECT_TRUE(lines[1].find(u"  20  10  0  ") != std::u16string::npos) << ToUtf8(lines[1]);
}

class SaveJwcFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("jwc_save_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The seed can be the same in a later run, so leftovers of an interrupted run are removed
    // first. The entry counts in the tests rely on an empty start.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path dir_;
};

TEST_F(SaveJwcFileTest, ReplacesThePreviousFileAndLeavesNoTemporary) {
  const auto target = dir_ / "JWC_TEMP.TXT";
  { std::ofstream(target) << "old"; }
  JwcOutput out;
  out.WriteLine(u"ly5");
  SaveJwcFile(out, FromUtf8(target.string()));
  EXPECT_EQ(Read(target), "ly5\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SaveJwcFileTest, MissingFolderRaisesPathNotFoundAndTouchesNothing) {
  JwcOutput out;
  out.WriteLine(u"x");
  try {
    SaveJwcFile(out, FromUtf8((dir_ / "missing" / "Z.TXT").string()));
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrPathNotFound);
  }
}

TEST_F(SaveJwcFileTest, AFileThatMetCharactersWithoutAFormIsNotWritten) {
  const auto target = dir_ / "ZTEMP.TXT";
  { std::ofstream(target) << "old"; }
  JwcOutput out;
  out.WriteLine(u"ch  0  0  10  0  \"𠮷");
  try {
    SaveJwcFile(out, FromUtf8(target.string()));
    FAIL() << "no error";
  } catch (const UnmappableTextError& e) {
    EXPECT_EQ(e.characters(), u"𠮷");
  }
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(SaveJwcFileTest, FailedWriteKeepsTheOldFile) {
  // The target is a folder: the rename fails and the folder stays as it was.
  const auto target = dir_ / "BUSY.TXT";
  // The inner folder makes the target non-empty, and finding it again afterwards shows that the
  // failed save removed nothing.
  std::filesystem::create_directories(target / "inside");
  JwcOutput out;
  out.WriteLine(u"x");
  try {
    SaveJwcFile(out, FromUtf8(target.string()));
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrPathFileAccess);
  }
  EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "BUSY.TXT.tmp"));
}

}  // namespace
}  // namespace sayanami

namespace sayanami {
namespace {

// The centred modes measure the text the file gets: the CR and LF that the
// line writer drops do not widen it.
TEST(WriteJwcText, CentredTextsAreMeasuredWithoutLineBreaks) {
  // The two outputs are compared with each other, not with fixed positions. Once CR and LF are
  // gone the strings are identical, so a different x could only come from measuring the text with
  // its breaks.
  struct Case {
    const char* what;
    int32_t mode;
    int16_t cadVersion;
  } cases[] = {{"run label", kJwcTextRunLabel, 0}, {"mark, newer CAD version", kJwcTextMark, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CadFixture f;
    f.settings.JWWVER = c.cadVersion;
    WriteJwcText(f.ds, c.mode, 100, 20, u"φ150\r\n×4,000\n");
    const LinesJwcWriter broken = TakeLines(f);
    WriteJwcText(f.ds, c.mode, 100, 20, u"φ150×4,000");
    const LinesJwcWriter plain = TakeLines(f);
    EXPECT_EQ(broken, plain);
  }
}

}  // namespace
}  // namespace sayanami
