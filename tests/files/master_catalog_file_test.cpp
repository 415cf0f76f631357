#include "files/master_catalog_file.h"

#include <gtest/gtest.h>

#include "files/file_operations.h"
#include "files/text_file.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/recording_services.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

using testing::RecordingServices;
using testing::TempFolder;
using testing::TestEnvironment;

// A data-set file of `kinds` kinds, each with `items` items and `sizes`
// sizes; value (k, j, m, v) is k*1000 + j*10 + m + v/2. Item 1 of kind k
// has the code written " Ck " in quotes.
std::u16string CatalogText(int kinds, int items, int sizes, const std::u16string& kindCode = u"") {
  auto n = [](double v) { return NumberText(v); };
  std::u16string t = n(kinds) + u"\r\n\"管種の入力\",\"K, T, NS\"\r\n";
  for (int k = 1; k <= kinds; ++k) {
    std::u16string code = kindCode.empty() ? u"  K" + n(k) + u" " : kindCode;
    t += u"\"管種" + n(k) + u"\",\"" + code + u"\"," + n(items) + u"," + n(sizes) + u",\"L" + n(k) +
         u"\"\r\n\"help1\",\"help2\"\r\n";
    for (int j = 1; j <= items; ++j) {
      t += n(j % 6) + u",\"名称" + n(j) + u"\",\" C" + n(j) + u" \"\r\n";
      for (int m = 1; m <= sizes; ++m)
        t += n(k * 1000 + j * 10 + m) + u"," + n(k * 1000 + j * 10 + m + 0.5) + u"\r\n";
    }
  }
  return t;
}

struct CatalogFileTest : ::testing::Test {
  TestEnvironment env;
  RecordingServices services;
  TempFolder dir;
  void SetUp() override {
    env.state.services = &services;
    env.state.settings.FILEDIR = dir.folder();
  }
  FileOpResult Load(const std::u16string& text) {
    testing::WriteCp932(dir / u"鞘並図1.DAT", text);
    return LoadMasterCatalog(env.state, u"鞘並図1.DAT");
  }
};

TEST_F(CatalogFileTest, LoadsKindsItemsAndValues) {
  ASSERT_EQ(Load(CatalogText(2, 3, 2)), FileOpResult::Done);
  const MasterCatalog& c = env.state.catalog;
  EXPECT_EQ(c.KindCount(), 2);
  EXPECT_EQ(c.KindHint1[0], u"管種の入力");
  EXPECT_EQ(c.KindHint2[0], u"K, T, NS");
  EXPECT_EQ(c.ItemName(2, 0), u"管種2");
  EXPECT_EQ(c.ItemCode(2, 0), u"K2");  // stored without blanks
  EXPECT_EQ(c.ItemCount(2), 3);
  EXPECT_EQ(c.SizeCount(2), 2);
  EXPECT_EQ(c.KindLabel[2], u"L2");
  EXPECT_EQ(c.KindHint1[2], u"help1");
  EXPECT_EQ(c.ItemCategory(2, 3), 3);
  EXPECT_EQ(c.ItemName(2, 3), u"名称3");
  EXPECT_EQ(c.ItemCode(2, 3), u"C3");
  EXPECT_EQ(c.Value(2, 3, 2, 0), 2032);
  EXPECT_EQ(c.Value(2, 3, 2, 1), 2032.5);
  EXPECT_TRUE(env.boxes.shown.empty());
}

TEST_F(CatalogFileTest, KindLabelsAreRebuiltOnlyWhenMaterialNamesAreSet) {
  ASSERT_EQ(Load(CatalogText(1, 2, 1)), FileOpResult::Done);
  EXPECT_TRUE(services.calls.empty());  // start-up: no names yet
  env.state.settings.ZAISITUNAME[1] = u"DIP";
  ASSERT_EQ(Load(u"0\r\n\"a\",\"b\"\r\n"), FileOpResult::Done);  // empty catalogue: still runs
  EXPECT_EQ(services.calls, (std::vector<RecordingServices::Call>{{"RecalcRow", 10, 1}}));
  EXPECT_EQ(env.state.catalog.KindCount(), 0);
  // Entries past the new counts keep what the earlier load put there.
  EXPECT_EQ(env.state.catalog.ItemCode(1, 2), u"C2");
}

TEST_F(CatalogFileTest, AMissingFileIsSilentAndKeepsTheCatalogue) {
  ASSERT_EQ(Load(CatalogText(1, 2, 1)), FileOpResult::Done);
  EXPECT_EQ(LoadMasterCatalog(env.state, u"鞘並図7.DAT"), FileOpResult::FileMissing);
  EXPECT_EQ(env.state.settings.DATAFILE, u"鞘並図7.DAT");
  EXPECT_EQ(env.state.catalog.KindCount(), 1);
  EXPECT_TRUE(env.boxes.shown.empty());
}

// CatalogText lays out line 1 the kind count, line 2 the general help, then
// per kind its header and help lines, per item its header and a line per size.
TEST_F(CatalogFileTest, BrokenFilesAreReportedAndKeepThePreviousCatalogue) {
  std::u16string badValue = CatalogText(1, 2, 2);  // item 2, size 1 on line 9
  badValue.replace(badValue.find(u"1021,"), 5, u"1O21,");
  struct Case {
    const char* what;
    std::u16string text;
    const char16_t* says;
  } cases[] = {
      {"36 kinds", CatalogText(36, 1, 1), u"の 1 行目の( 36 )は読込める範囲を越えています。"},
      {"a negative kind count", u"-1\r\n\"a\",\"b\"\r\n",
       u"の 1 行目の( -1 )は読込める範囲を越えています。"},
      {"271 items", CatalogText(1, 271, 1), u"の 3 行目の( 271 )は読込める範囲を越えています。"},
      {"31 sizes", CatalogText(1, 2, 31), u"の 3 行目の( 31 )は読込める範囲を越えています。"},
      {"ends inside the last values", Left(CatalogText(1, 2, 2), Len(CatalogText(1, 2, 2)) - 9),
       u"は 10 行目で終わっていて、データが途中で切れています。"},
      {"a value that is no number", badValue, u"の 9 行目の( 1O21 )は数値ではありません。"},
      {"no kind count first", u"管種の表\r\n" + CatalogText(1, 2, 2),
       u"は鞘並図の変換データファイルではありません。"},
  };
  ASSERT_EQ(Load(CatalogText(2, 3, 2)), FileOpResult::Done);
  const std::u16string previousName = env.state.settings.DATAFILE;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.shown.clear();
    testing::WriteCp932(dir / u"鞘並図5.DAT", c.text);
    EXPECT_EQ(LoadMasterCatalog(env.state, u"鞘並図5.DAT"), FileOpResult::Failed);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text, u"ファイル( " + dir.folder() + u"鞘並図5.DAT )" + c.says +
                                           u"何も読込みませんでした。");
    EXPECT_EQ(env.state.catalog.KindCount(), 2);
    EXPECT_EQ(env.state.catalog.ItemCode(1, 1), u"C1");
    EXPECT_EQ(env.state.catalog.Value(2, 3, 2, 0), 2032);
    EXPECT_EQ(env.state.settings.DATAFILE, previousName);
  }
  EXPECT_TRUE(env.process.endRequests.empty());
}

// At start-up the program cannot do without its catalogue, but it can start
// without one: the box names the file and the fault, and the start goes on
// with an empty catalogue (as when the file is missing), so that the user
// can pick another data set in the settings dialog.
TEST_F(CatalogFileTest, ABrokenFileAtStartUpIsNamedAndTheStartGoesOn) {
  testing::WriteCp932(dir / u"鞘並図1.DAT", CatalogText(36, 1, 1));
  env.state.settings.FILEDIR.clear();
  testing::CurrentDirectoryScope cwd(dir.path());
  LoadStartupData(env.state, false);
  EXPECT_TRUE(env.process.endRequests.empty());
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text, u"ファイル( " + CurrentDirectory() +
                                         u"鞘並図1.DAT )の 1 行目の( 36 )は読込める範囲を越えて"
                                         u"います。何も読込みませんでした。");
  EXPECT_EQ(env.state.catalog.KindCount(), 0);
  EXPECT_EQ(env.state.settings.DATAFILE, u"鞘並図1.DAT");
  EXPECT_FALSE(env.state.startingUp);
}

}  // namespace
}  // namespace sayanami
