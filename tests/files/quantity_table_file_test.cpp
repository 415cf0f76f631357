/*
 * Checks the two layouts LoadQuantityTable reads: five fields, marked by 形状上 in the third header
 * field, and two fields. The table holds text, with the record count in cell (0, 0) and record n
 * in row n, so rows past the count may be stale. A broken file is reported and changes neither the
 * table nor QtyFileName; a missing one is silent, keeps the table, but does change QtyFileName.
 */
#include "files/quantity_table_file.h"

#include <gtest/gtest.h>

#include "files/file_operations.h"
#include "files/text_file.h"
#include "platform/runtime_numbers.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

using testing::TempFolder;
using testing::TestEnvironment;

// Record 2 is written as " K2 ",a,b , c,"d,e" and must load as K2, a, b, c and d,e: blanks at the
// ends go even inside quotes, and a quoted comma splits nothing.
std::u16string FiveFieldFile(int records, const std::u16string& third = u"形状上") {
  std::u16string t = u"名称,寸法," + third + u",単位,備考\r\n";
  for (int i = 1; i <= records; ++i) t += u"\" K" + NumberText(i) + u" \",a,b , c,\"d,e\"\r\n";
  return t;
}

struct QuantityFileTest : ::testing::Test {
  TestEnvironment env;
  // The folder must stand before cwd, which takes its path: members are built in this order and
  // destroyed in reverse.
  TempFolder dir;
  testing::CurrentDirectoryScope cwd{dir.path()};  // the file is opened by name alone
  QuantityTable& q = env.state.quantities;

  FileOpResult Load(const std::u16string& text, const std::u16string& name = u"鞘並数量.DAT") {
    testing::WriteCp932(dir / name, text);
    return LoadQuantityTable(env.state, name);
  }
};

TEST_F(QuantityFileTest, FiveFieldForm) {
  ASSERT_EQ(Load(FiveFieldFile(2)), FileOpResult::Done);
  EXPECT_EQ(q(0, 0), u"2");
  EXPECT_EQ(q(2, 0), u"K2");
  EXPECT_EQ(q(2, 1), u"a");
  EXPECT_EQ(q(2, 2), u"b");
  EXPECT_EQ(q(2, 3), u"c");
  EXPECT_EQ(q(2, 4), u"d,e");
}

TEST_F(QuantityFileTest, HeaderOnlyAndBlanksAroundTheMarker) {
  // A five-field file may hold no records, whereas a two-field file with only its header counts as
  // cut short.
  ASSERT_EQ(Load(FiveFieldFile(0)), FileOpResult::Done);
  EXPECT_EQ(q(0, 0), u"0");
  ASSERT_EQ(Load(FiveFieldFile(1, u"\"  形状上 \"")), FileOpResult::Done);
  EXPECT_EQ(q(0, 0), u"1");
  EXPECT_EQ(q(1, 4), u"d,e");
}

TEST_F(QuantityFileTest, TwoFieldFormClearsTheOtherColumns) {
  // Fills all five columns first, so that a two-field load which left the others alone would show,
  // as q(2, 4) would still be d,e.
  ASSERT_EQ(Load(FiveFieldFile(3)), FileOpResult::Done);
  ASSERT_EQ(Load(u"名称,変換\r\nK1, 甲 \r\nK2,乙\r\n", u"鞘並数量2.DAT"), FileOpResult::Done);
  EXPECT_EQ(env.state.settings.QtyFileName, u"鞘並数量2.DAT");
  EXPECT_EQ(q(0, 0), u"2");
  EXPECT_EQ(q(1, 0), u"K1");
  EXPECT_EQ(q(1, 1), u"甲");
  EXPECT_EQ(q(1, 2), u"");
  EXPECT_EQ(q(2, 1), u"乙");
  EXPECT_EQ(q(2, 4), u"");
  EXPECT_EQ(q(3, 0), u"K3");  // past the count: left from the earlier load
}

TEST_F(QuantityFileTest, LimitsAndBrokenFilesKeepThePreviousTable) {
  ASSERT_EQ(Load(FiveFieldFile(506)), FileOpResult::Done);
  EXPECT_EQ(q(0, 0), u"506");
  EXPECT_EQ(q(506, 0), u"K506");
  ASSERT_EQ(Load(FiveFieldFile(2)), FileOpResult::Done);

  // The file is named in full, from the current directory it is read in.
  struct Case {
    const char* what;
    std::u16string text;
    const char16_t* says;
  } cases[] = {
      {"507 records", FiveFieldFile(507), u"の 508 行目の( K507 )は読込める範囲を越えています。"},
      {"2-field header only", u"名称,変換\r\n",
       u"は 1 行目で終わっていて、データが途中で切れています。"},
      {"last record short", FiveFieldFile(1) + u"X,a\r\n",
       u"は 3 行目で終わっていて、データが途中で切れています。"},
      {"a header of three fields", u"名称,寸法,単位\r\nK1,a,b\r\n",
       u"は数量計算の変換データファイルではありません。"},
      {"five header fields without the mark", FiveFieldFile(1, u"形状"),
       u"は数量計算の変換データファイルではありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.shown.clear();
    EXPECT_EQ(Load(c.text, u"鞘並数量9.DAT"), FileOpResult::Failed);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text, u"ファイル( " + CurrentDirectory() + u"鞘並数量9.DAT )" +
                                           c.says + u"何も読込みませんでした。");
    EXPECT_EQ(q(0, 0), u"2");
    EXPECT_EQ(q(3, 0), u"K3");
    EXPECT_EQ(env.state.settings.QtyFileName, u"鞘並数量.DAT");
  }
  EXPECT_TRUE(env.process.endRequests.empty());
}

TEST_F(QuantityFileTest, AMissingFileIsSilent) {
  ASSERT_EQ(Load(FiveFieldFile(1)), FileOpResult::Done);
  EXPECT_EQ(LoadQuantityTable(env.state, u"鞘並数量X.DAT"), FileOpResult::FileMissing);
  EXPECT_EQ(env.state.settings.QtyFileName, u"鞘並数量X.DAT");
  EXPECT_EQ(q(0, 0), u"1");
  EXPECT_TRUE(env.boxes.shown.empty());
}

}  // namespace
}  // namespace sayanami
