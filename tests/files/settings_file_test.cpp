#include "files/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "files/file_operations.h"
#include "model/error_report.h"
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

std::vector<std::u16string> SplitCrLfSettingsFile(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(u"\r\n", start)) != std::u16string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

std::u16string LineOf(const std::vector<std::u16string>& lines, std::u16string_view key) {
  for (const std::u16string& l : lines)
    if (l.starts_with(std::u16string(key) + u"=")) return l;
  return u"<missing>";
}

// The box of a settings file that was not read: the file named in full,
// what is wrong with it, and that nothing was read.
void ExpectUnreadSettingsFileBox(const MessageBoxRequest& box, const std::u16string& file,
                                 std::u16string_view says) {
  EXPECT_EQ(box.text,
            u"ファイル( " + file + u" )" + std::u16string(says) + u"何も読込みませんでした。");
  EXPECT_EQ(box.title, u"鞘並図の自動作図 エラー");
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
}

struct SettingsFileTest : ::testing::Test {
  TestEnvironment env;
  RecordingServices services;
  TempFolder dir;
  Settings& s = env.state.settings;

  void SetUp() override {
    env.state.services = &services;
    ApplySettingDefaults(s, DefaultFolders{u"/data/", u"/home/u/jww/"});
    s.FILEDIR = dir.folder();
  }
  // Reads a settings file holding the given lines (CR LF after each).
  void ReadLines(std::initializer_list<std::u16string_view> lines) {
    std::u16string text;
    for (std::u16string_view l : lines) text += std::u16string(l) + u"\r\n";
    testing::WriteCp932(dir / s.CfgFileName, text);
    EXPECT_EQ(RunFileOperation(env.state, kReadSettingsFile), FileOpResult::Done);
  }
  std::vector<std::u16string> BoxTexts() const {
    std::vector<std::u16string> texts;
    for (const auto& b : env.boxes.shown) texts.push_back(b.text);
    return texts;
  }
};

TEST_F(SettingsFileTest, DefaultsAreWrittenLineByLine) {
  std::vector<std::u16string> lines = SplitCrLfSettingsFile(SettingsFileText(s));
  ASSERT_EQ(lines.size(), 63u + 66u);
  EXPECT_EQ(lines[0], u"鞘並図フォルダ名");
  EXPECT_EQ(lines[1], u"FILEDIR= " + s.FILEDIR);
  EXPECT_EQ(LineOf(lines, u"LINE1"), u"LINE1=  1");
  EXPECT_EQ(LineOf(lines, u"LEN"), u"LEN= 50");
  EXPECT_EQ(LineOf(lines, u"KIRIKAN"), u"KIRIKAN=  1");
  EXPECT_EQ(LineOf(lines, u"GENTEN"), u"GENTEN= 1");
  EXPECT_EQ(LineOf(lines, u"SOKUTENMOZI"), u"SOKUTENMOZI= ");
  // 1 in columns 1-9, " 3 " from column 15, the next item from column 29.
  EXPECT_EQ(LineOf(lines, u"SENIRO"),
            u"SENIRO= 1      3             5             8             1"
            u"             0             0 ");
  EXPECT_EQ(LineOf(lines, u"SUNPOU"), u"SUNPOU= 0.5    0 ");
  EXPECT_EQ(LineOf(lines, u"MOZIKANKAKU"),
            u"MOZIKANKAKU= 0.4             .6            .8            .3            0"
            u"             0             0 ");
  EXPECT_EQ(Left(LineOf(lines, u"ZAISITUNAME"), 45),
            u"ZAISITUNAME= DIP            NCP           SUS");
  // The four frame keys share one description.
  auto frame = std::find(lines.begin(), lines.end(), u"図面枠(mm)");
  ASSERT_NE(frame, lines.end());
  EXPECT_EQ(frame[1], u"JWCYOKO= 791");
  EXPECT_EQ(frame[2], u"JWCTATE= 554");
  EXPECT_EQ(frame[3], u"JWCX= 30");
  EXPECT_EQ(frame[4], u"JWCY= 20");
  // Descriptions keep their blanks, trailing ones included.
  EXPECT_NE(std::find(lines.begin(), lines.end(), u"測点文字記入(JWW変換) "), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), u"離脱記号  1=標準  2=丸     3=センター"),
            lines.end());
}

TEST_F(SettingsFileTest, NegativeListItemsAndSignedValues) {
  s.LINE2 = -3;
  s.SUNPOU[2] = -0.25;
  s.SAYANAMISUNPOU[0] = -2.5;
  std::vector<std::u16string> lines = SplitCrLfSettingsFile(SettingsFileText(s));
  EXPECT_EQ(LineOf(lines, u"LINE2"), u"LINE2= -3");
  EXPECT_EQ(LineOf(lines, u"SUNPOU"), u"SUNPOU= 0.5   -.25 ");
  EXPECT_EQ(Left(LineOf(lines, u"SAYANAMISUNPOU"), 34), u"SAYANAMISUNPOU= -2.5         5    ");
}

TEST_F(SettingsFileTest, AStartInAnEmptyFolderWritesTheDefaultsAndReadsThemBack) {
  {
    testing::CurrentDirectoryScope cwd(dir.path());
    LoadStartupData(env.state, false);
  }
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.FILEDIR, dir.folder());
  std::u16string text = testing::ReadCp932(dir / u"鞘並図.CFG");
  std::vector<std::u16string> lines = SplitCrLfSettingsFile(text);
  EXPECT_EQ(LineOf(lines, u"LINE1"), u"LINE1=  1");
  EXPECT_EQ(LineOf(lines, u"LEN"), u"LEN= 50");
  EXPECT_EQ(LineOf(lines, u"SENIRO").substr(14, 3), u" 3 ");
  EXPECT_EQ(LineOf(lines, u"SENIRO").substr(28, 3), u" 5 ");
  EXPECT_EQ(env.store.values.at({u"movkesa", u"Startup", u"ディレクトリー"}), dir.folder());

  // Reading it into settings that differ everywhere gives every default back.
  TestEnvironment other;
  Settings& o = other.state.settings;
  o.FILEDIR = dir.folder();
  o.LEN = 7;
  o.SENIRO.Fill(9);
  o.SUNPOU.Fill(9);
  o.SAYANAMISUNPOU.Fill(9);
  for (int i = 1; i <= 12; ++i) o.ZAISITUNAME[i] = u"x";
  o.SOKUTENMOZI = u"old";
  o.GENTEN = 2;
  ASSERT_EQ(RunFileOperation(other.state, kReadSettingsFile), FileOpResult::Done);
  EXPECT_TRUE(other.boxes.shown.empty());
  // Items outside the stored ranges are not in the file.
  o.SENIRO[0] = o.SENIRO[8] = o.SENIRO[9] = o.SENIRO[10] = 0;
  o.SUNPOU[0] = 0;
  for (int i = 6; i <= 10; ++i) o.SUNPOU[i] = 0;
  for (const SettingDescriptor& d : SettingDescriptors()) {
    if (d.key == u"SUNPOU") continue;  // items 3..5 are not stored: compared below
    std::visit([&](auto m) { EXPECT_TRUE(o.*m == s.*m) << ToUtf8(d.key); }, d.member);
  }
  EXPECT_EQ(o.SUNPOU[1], 0.5);
  EXPECT_EQ(o.SUNPOU[2], 0);
  EXPECT_EQ(o.OriginX, 0);
  EXPECT_EQ(o.PressureText, u"0.75MPa");
}

TEST_F(SettingsFileTest, ReaderSideEffects) {
  ReadLines(
      {u"KIRIKAN= 0", u"GENTEN= 2", u"SUIATU= 3", u"MOZIYOKO= 1    2    3    0    0    0    0"});
  EXPECT_EQ(s.KIRIKAN, 1);
  EXPECT_EQ(s.OriginX, 420.5);
  EXPECT_EQ(s.OriginY, 297);
  EXPECT_EQ(s.SUIATU, 3);
  EXPECT_EQ(s.PressureText, u"0.75MPa");
  EXPECT_EQ(s.MOZIYOKO[3], 3);
  EXPECT_EQ(s.MOZIYOKO[4], 2.5);
  EXPECT_TRUE(env.boxes.shown.empty());
}

// A value that cannot be stored refuses the whole file before anything is
// taken: one box names the file, the line and what is wrong there, without
// an error number, and every setting keeps its value.
TEST_F(SettingsFileTest, ABadValueRefusesTheFileNamingItsLine) {
  const std::u16string names31 = [] {
    std::u16string line = u"ZAISITUNAME= ";
    for (int i = 1; i <= 31; ++i)
      line += u"N" + std::u16string(i < 10 ? u"0" : u"") + NumberText(i) + std::u16string(10, u' ');
    return line;
  }();
  const struct {
    const char16_t* what;
    std::u16string line;
    const char16_t* says;
  } cases[] = {
      {u"no number", u"LINE1= abc", u"の 2 行目の( abc )は数値ではありません。"},
      {u"past 16 bits", u"KIRIKAN= 99999", u"の 2 行目の( 99999 )は読込める範囲を越えています。"},
      {u"no value", u"LEN= ", u"の 2 行目は値が足りません。"},
      {u"a list short of items", u"SENIRO= 1      3", u"の 2 行目は値が足りません。"},
      {u"an item that is no number", u"SENIRO= 1    3    x    8    1    0    0",
       u"の 2 行目の( x )は数値ではありません。"},
      {u"a 31st name", names31, u"の 2 行目の( N31 )は読込める範囲を越えています。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.what));
    env.boxes.shown.clear();
    testing::WriteCp932(dir / s.CfgFileName,
                        u"測点間距離(ｍ)\r\n" + c.line + u"\r\nLEN= 20\r\nKIRIKAN= 0\r\n");
    EXPECT_EQ(RunFileOperation(env.state, kReadSettingsFile), FileOpResult::Failed);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    ExpectUnreadSettingsFileBox(env.boxes.shown[0], dir.folder() + s.CfgFileName, c.says);
    EXPECT_EQ(s.LINE1, 1);
    EXPECT_EQ(s.LEN, 50);
    EXPECT_EQ(s.SENIRO[2], 3);
    EXPECT_EQ(s.ZAISITUNAME[2], u"NCP");
    EXPECT_TRUE(services.calls.empty());
  }
  EXPECT_TRUE(env.process.endRequests.empty());
}

// As in a route document, the station interval is taken only where stations
// can be counted in it; the rest of the file is read.
TEST_F(SettingsFileTest, AStationIntervalNoStationCountsInIsNotTaken) {
  ReadLines({u"LEN= 0", u"LINE1= 3"});
  EXPECT_EQ(s.LEN, 50);
  EXPECT_EQ(s.LINE1, 3);
  ASSERT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"ファイル( " + dir.folder() + s.CfgFileName +
                            u" )の測点間距離( 0 ｍ )は範囲外のため使えません。測点間距離は 50 ｍ "
                            u"のまま読込みました。\u3000測点間距離 = [ 0.001 ～ 99,999.999 ｍ ]"});
  EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
}

// A file in which the reading meets no "KEY= value" line is no settings
// file: one box names it and says so, and nothing is applied. A key found
// inside a line of an older file still makes it one.
TEST_F(SettingsFileTest, AFileWithoutASettingLineIsRefused) {
  const struct {
    const char* what;
    std::string bytes;
    bool refused;
    const char16_t* says;
  } cases[] = {
      {"an empty file", "", true, u"は空です。"},
      {"a picture",
       testing::ReadBytes(std::filesystem::path(SAYANAMI_FIXTURES_DIR) / "documents" /
                          "picture.png"),
       true, u"は鞘並図の設定ファイルではありません。"},
      {"text without a key", "LEN\r\nfoo= 20\r\n", true, u"は鞘並図の設定ファイルではありません。"},
      {"a setting after an empty line", "\r\nLEN= 20\r\n", true,
       u"は鞘並図の設定ファイルではありません。"},
      {"a key inside a line", "x LEN = 20\r\n", false, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.shown.clear();
    s.LEN = 50;
    s.KIRIKAN = 0;
    testing::WriteBytes(dir / s.CfgFileName, c.bytes);
    EXPECT_EQ(RunFileOperation(env.state, kReadSettingsFile),
              c.refused ? FileOpResult::Failed : FileOpResult::Done);
    EXPECT_EQ(s.LEN, c.refused ? 50 : 20);
    EXPECT_EQ(s.KIRIKAN, c.refused ? 0 : 1);  // the fix-up runs only on a read
    if (!c.refused) {
      EXPECT_TRUE(env.boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    ExpectUnreadSettingsFileBox(env.boxes.shown[0], dir.folder() + s.CfgFileName, c.says);
    EXPECT_EQ(testing::ReadBytes(dir / s.CfgFileName), c.bytes);
  }
}

TEST_F(SettingsFileTest, TotalModeRecomputesOnlyOnceInputIsFinished) {
  using Call = RecordingServices::Call;
  ReadLines({u"SOUENTYOU= 3"});
  EXPECT_EQ(s.SOUENTYOU, 3);
  EXPECT_EQ(s.pending.SOUENTYOU, 3);
  EXPECT_EQ(services.calls, (std::vector<Call>{{"SetUiState", 7, 0}}));

  services.calls.clear();
  env.state.flags.InputFinished = 1;
  ReadLines({u"SOUENTYOU= 1"});
  EXPECT_EQ(services.calls, (std::vector<Call>{{"RecalcTotalLength", 0, 0}, {"SetUiState", 7, 0}}));

  // A bad value refuses the file: nothing is recomputed or shown.
  services.calls.clear();
  testing::WriteCp932(dir / s.CfgFileName, u"SOUENTYOU= x\r\n");
  EXPECT_EQ(RunFileOperation(env.state, kReadSettingsFile), FileOpResult::Failed);
  EXPECT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(s.SOUENTYOU, 1);
  EXPECT_EQ(s.pending.SOUENTYOU, 1);
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(SettingsFileTest, AValueHoldingAnEarlierKeyIsReadUnderItsOwnKey) {
  ReadLines({u"SOKUTENMOZI= LEN UNIT", u"JWCDIR= /cad/LINE1/KIRIKAN/", u"DATADIR= /d/DATAFILE/",
             u"LEN= 40"});
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.SOKUTENMOZI, u"LEN UNIT");
  EXPECT_EQ(s.JWCDIR, u"/cad/LINE1/KIRIKAN/");
  EXPECT_EQ(s.DATADIR, u"/d/DATAFILE/");
  EXPECT_EQ(s.LEN, 40);
  EXPECT_EQ(s.LINE1, 1);
  EXPECT_EQ(s.KIRIKAN, 1);
  EXPECT_EQ(s.DATAFILE, u"鞘並図1.DAT");
}

TEST_F(SettingsFileTest, KeysNotAtTheStartOfALineAreStillFound) {
  // The key search of older files: anywhere in the field, the first key of
  // the search order wins; "VP=" is not VPTSKANSYUBETU.
  ReadLines({u"設定 LEN= 25", u" VP= 3", u"VPTSKANSYUBETU= 1", u"x SAKUZUHOUKOU=2"});
  EXPECT_EQ(s.LEN, 25);
  EXPECT_EQ(s.VP, 3);
  EXPECT_EQ(s.VPTSKANSYUBETU, 1);
  EXPECT_EQ(s.SAKUZUHOUKOU, 2);
  EXPECT_EQ(s.SAKUZU, 1);
}

TEST_F(SettingsFileTest, ATextCutAtACommaIsNotReadUnderAKeyThatHasItsOwnLine) {
  // The part of a text after its comma is a field of its own. Holding the
  // name of a key that has its own line, it is skipped: no box, no value.
  ReadLines({u"LEN= 40", u"UNIT= 1", u"SOKUTENMOZI= No.,xLEN= 3", u"JWCDIR= /cad/a,UNIT"});
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.LEN, 40);
  EXPECT_EQ(s.UNIT, 1);
  EXPECT_EQ(s.SOKUTENMOZI, u"No.");
  // Without a line of its own the key is still found inside the field.
  ReadLines({u"SOKUTENMOZI= No.,xLEN= 3"});
  EXPECT_EQ(s.LEN, 3);
}

// A text holding a comma would be cut there: its whole key line is written
// in double quotes, which the field reader takes as one field. Lines
// without a comma stay as they were.
TEST_F(SettingsFileTest, ATextWithACommaIsWrittenInQuotesAndReadsBack) {
  s.SOKUTENMOZI = u"No,A,";
  s.DATADIR = u"/d/\"q\"/";
  s.ZAISITUNAME[3] = u"S,US";
  s.ZAISITUNAME[12] = u"ＳＵＳ,304,BN";
  std::vector<std::u16string> lines = SplitCrLfSettingsFile(SettingsFileText(s));
  auto quoted = [&](std::u16string_view key) {
    for (const std::u16string& l : lines)
      if (l.starts_with(u"\"" + std::u16string(key) + u"=")) return l;
    return std::u16string(u"<missing>");
  };
  EXPECT_EQ(quoted(u"SOKUTENMOZI"), u"\"SOKUTENMOZI= No,A,\"");
  EXPECT_TRUE(
      quoted(u"ZAISITUNAME").starts_with(u"\"ZAISITUNAME= DIP            NCP           S,US"));
  EXPECT_TRUE(quoted(u"ZAISITUNAME").ends_with(u"\""));
  EXPECT_EQ(LineOf(lines, u"DATADIR"), u"DATADIR= /d/\"q\"/");  // a quote alone needs none
  EXPECT_EQ(LineOf(lines, u"LEN"), u"LEN= 50");

  const SettingValues written = s;
  s.SOKUTENMOZI = u"old";
  s.DATADIR.clear();
  s.ZAISITUNAME[3] = s.ZAISITUNAME[12] = u"old";
  testing::WriteCp932(dir / s.CfgFileName, SettingsFileText(written));
  ASSERT_EQ(RunFileOperation(env.state, kReadSettingsFile), FileOpResult::Done);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(s.SOKUTENMOZI, written.SOKUTENMOZI);
  EXPECT_EQ(s.DATADIR, written.DATADIR);
  EXPECT_EQ(s.ZAISITUNAME[3], u"S,US");
  EXPECT_EQ(s.ZAISITUNAME[4], u"SP");
  EXPECT_EQ(s.ZAISITUNAME[12], written.ZAISITUNAME[12]);
  EXPECT_EQ(SettingsFileText(s), SettingsFileText(written));
}

// What the file gives back of a text, and what its list lines hold.
TEST(SettingsFileForms, TextsNamesAndListNumbers) {
  struct TextCase {
    std::u16string_view text, form;
  };
  for (const TextCase& c : std::initializer_list<TextCase>{
           {u"No.", u"No."},
           {u"  No. ", u"No."},          // the reader trims blanks
           {u"a\tb\r\nc\t", u"a b  c"},  // control characters show as blanks
           {u"\u3000No\u3000", u"\u3000No\u3000"},
           {u"", u""},
       })
    EXPECT_EQ(SettingsFileTextForm(c.text), c.form) << ToUtf8(c.text);

  for (std::u16string_view name : {u"D", u"ABCDEFGHIJKL", u"ゴム輪型塩ビ管（耐衝撃）", u"A  B"})
    EXPECT_TRUE(SettingsFileHoldsName(name)) << ToUtf8(name);
  for (std::u16string_view name : {u"", u"ABCDEFGHIJKLM", u"ゴム輪型塩ビ管（耐衝撃）型"})
    EXPECT_FALSE(SettingsFileHoldsName(name)) << ToUtf8(name);

  struct NumberCase {
    double v;
    bool first, holds;
  };
  for (const NumberCase& c : std::initializer_list<NumberCase>{
           {3.5, false, true},
           {0.25, false, true},  // ".25"
           {0.25, true, true},   // "0.25"
           {-0.25, false, true},
           {-0.25, true, false},  // "-0.25"
           {-2.5, true, true},
           {9999, false, true},
           {-999, false, true},
           {12345, false, false},
           {-1000, false, false},
           {12.25, false, false},
           {0.125, false, true},
       })
    EXPECT_EQ(SettingsFileHoldsListNumber(c.v, c.first), c.holds) << c.v << " first " << c.first;
}

TEST_F(SettingsFileTest, ListsAreReadFromFixedSlices) {
  // Each number from 5 characters, the next from the 5th of them on.
  ReadLines({u"SENIRO= 2      4            6    8    -1   0    12",
             u"ZAISITUNAME= AAA          BBBBBBBBBBBB  C"});
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.SENIRO[1], 2);
  EXPECT_EQ(s.SENIRO[2], 4);
  EXPECT_EQ(s.SENIRO[3], 6);
  EXPECT_EQ(s.SENIRO[4], 8);
  EXPECT_EQ(s.SENIRO[5], -1);
  EXPECT_EQ(s.SENIRO[7], 12);
  EXPECT_EQ(s.ZAISITUNAME[1], u"AAA");
  EXPECT_EQ(s.ZAISITUNAME[2], u"BBBBBBBBBBBB");
  EXPECT_EQ(s.ZAISITUNAME[3], u"C");
  EXPECT_EQ(s.ZAISITUNAME[4], u"SP");  // past the names found: kept
}

TEST_F(SettingsFileTest, AnEmptyLineEndsTheReading) {
  s.KIRIKAN = 0;
  ReadLines({u"LEN= 10", u"", u"LINE1= 3"});
  EXPECT_EQ(s.LEN, 10);
  EXPECT_EQ(s.LINE1, 1);
  EXPECT_EQ(s.KIRIKAN, 1);  // the fix-up still runs
}

TEST_F(SettingsFileTest, PolyethyleneKindsAreRelabelled) {
  MasterCatalog& c = env.state.catalog;
  c.Value(0, 0, 0, 0) = 3;
  c.ItemCode(1, 0) = u"P2";
  c.ItemCode(2, 0) = u"P3";
  c.KindLabel[2] = u"HPPE-D";
  c.ItemCode(3, 0) = u"K";
  c.KindLabel[3] = u"DIP";
  ReadLines({u"POLYMEI= 1"});
  EXPECT_EQ(c.KindLabel[1], u"HPPE-Ⅱ");
  EXPECT_EQ(c.KindLabel[2], u"HPPE-D");
  EXPECT_EQ(c.KindLabel[3], u"DIP");
  ReadLines(
      {u"ZAISITUNAME= DIP          NCP          SUS          SP           RRVP         "
       u"HI-RRVP      TSVP         PE",
       u"POLYMEI= 0"});
  EXPECT_EQ(c.KindLabel[1], u"PE");
}

TEST_F(SettingsFileTest, FoldersWrittenWithBackslashesStillOpen) {
  // A catalogue in a folder named with "\" separators.
  std::filesystem::create_directories(dir.path() / "sub");
  testing::WriteCp932(dir.path() / "sub" / "鞘並図2.DAT", u"0\r\n\"h1\",\"h2\"\r\n");
  std::u16string backslashed = dir.folder() + u"sub/";
  for (char16_t& ch : backslashed)
    if (ch == u'/') ch = u'\\';
  ReadLines({u"FILEDIR= " + backslashed, u"DATAFILE= 鞘並図2.DAT"});
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.FILEDIR, backslashed);
  EXPECT_EQ(s.DATAFILE, u"鞘並図2.DAT");
  EXPECT_EQ(env.state.catalog.KindHint1[0], u"h1");
}

TEST_F(SettingsFileTest, AMissingDataSetIsSkippedSilently) {
  env.state.catalog.KindHint1[0] = u"kept";
  ReadLines({u"DATAFILE= 鞘並図9.DAT", u"LEN= 30"});
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.DATAFILE, u"鞘並図9.DAT");
  EXPECT_EQ(env.state.catalog.KindHint1[0], u"kept");
  EXPECT_EQ(s.LEN, 30);
}

}  // namespace
}  // namespace sayanami

namespace sayanami {
namespace {

// The kind-label step commits the pending copy of TSVPHITS: a value read
// from the file must reach it, or the step would bring back the old one.
TEST_F(SettingsFileTest, TsvphitsReachesThePendingCopy) {
  s.TSVPHITS = 0;
  s.pending.TSVPHITS = 0;
  ReadLines({u"TSVP管  0=TSVP    1=HI-TSVP", u"TSVPHITS= 1"});
  EXPECT_EQ(s.TSVPHITS, 1);
  EXPECT_EQ(s.pending.TSVPHITS, 1);
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace sayanami
