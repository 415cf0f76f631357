/*
 * Drives the file operations against temporary folders and a recording platform, and checks that a
 * failure is reported in one message box and leaves state and files as they were. The tests run an
 * operation on a prepared folder, then compare its result, the recorded boxes, the settings and
 * the files on disk. A failed operation leaves the program running, while a failed settings write
 * during start-up ends it. The last test needs no files: it splits a dialog's file name into
 * folder and title.
 */
#include "files/file_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "files/text_file.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

using testing::TempFolder;
using testing::TestEnvironment;

TEST(RunFileOperation, ModesWithoutAnOperationDoNothing) {
  TestEnvironment env;
  env.state.settings.FILEDIR = u"/no/such/folder/";
  for (int32_t mode : {-1, 5, 7, 9, 11, 13}) {
    EXPECT_EQ(RunFileOperation(env.state, mode), FileOpResult::Done) << mode;
  }
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(env.state.settings.FILEDIR, u"/no/such/folder/");
}

TEST(RunFileOperation, SettingsInAMissingFolderAreReportedNotCreated) {
  TestEnvironment env;
  TempFolder dir;
  // The parent exists and only the last part is missing, so the empty-folder check at the end
  // would catch a read that created the folder or a settings file.
  env.state.settings.FILEDIR = dir.folder() + u"missing/";
  env.state.settings.LEN = 12;
  EXPECT_EQ(RunFileOperation(env.state, kReadSettingsFile), FileOpResult::Failed);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text,
            u"ファイル( " + dir.folder() +
                u"missing/鞘並図.CFG )を読込めませんでした。パスが見つかりません。");
  EXPECT_EQ(env.state.settings.FILEDIR, dir.folder() + u"missing/");
  EXPECT_EQ(env.state.settings.LEN, 12);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(env.store.saveCount, 0);
}

// Every file operation that reads names the file it cannot read, in full,
// and says in words what is wrong with it: an empty file, a picture or a
// text file of no kind of ours leaves the settings, the route, the catalogue
// and the quantity table as they were.
TEST(RunFileOperation, EveryReaderNamesAFileItCannotReadAndChangesNothing) {
  const std::string picture =
      testing::ReadBytes(std::filesystem::path(SAYANAMI_FIXTURES_DIR) / "documents/picture.png");
  const struct {
    const char* what;
    std::string bytes;
  } inputs[] = {
      {"an empty file", ""}, {"a picture", picture}, {"a text file", "memo\r\nline 2\r\n"}};
  // Each reader meets each input, 15 runs in all. The kind is the wording the box uses for the
  // file the reader expected, so reading and merging a document share it.
  const struct {
    int32_t mode;
    const char16_t* file;
    const char16_t* kind;
  } readers[] = {
      {kReadSettingsFile, u"鞘並図.CFG", u"鞘並図の設定ファイル"},
      {kReadMasterCatalogFile, u"鞘並図1.DAT", u"鞘並図の変換データファイル"},
      {kReadRouteDocument, u"a.SNM", u"鞘並図のファイル"},
      {kMergeRouteDocument, u"a.SNM", u"鞘並図のファイル"},
      {kReadQuantityTableFile, u"鞘並数量.DAT", u"数量計算の変換データファイル"},
  };
  TestEnvironment env;
  TempFolder dir;
  testing::CurrentDirectoryScope cwd(dir.path());  // the quantity file is read from here
  Settings& s = env.state.settings;
  s.FILEDIR = dir.folder();
  s.DocPath = s.MergePath = dir.folder() + u"a.SNM";
  s.DATAFILE = u"鞘並図1.DAT";
  s.LEN = 20;
  // The state gets contents of its own before the copies are taken; if it were blank, a reader
  // that cleared it on failure would still compare equal.
  env.state.route.RowCount = 2;
  env.state.route.PipeKind[2] = u"K";
  env.state.quantities(0, 0) = u"1";
  env.state.catalog.ItemCode(1, 0) = u"K";
  const Settings settingsBefore = s;
  const RouteTable routeBefore = env.state.route;
  const QuantityTable quantitiesBefore = env.state.quantities;
  const auto catalogBefore = std::make_unique<MasterCatalog>(env.state.catalog);
  for (const auto& reader : readers) {
    for (const auto& input : inputs) {
      SCOPED_TRACE(ToUtf8(reader.file) + ": " + input.what);
      // One environment serves all the runs, so the box of the run before must go for the count of
      // one to hold.
      env.boxes.shown.clear();
      testing::WriteBytes(dir / reader.file, input.bytes);
      EXPECT_EQ(RunFileOperation(env.state, reader.mode), FileOpResult::Failed);
      const std::u16string folder =
          reader.mode == kReadQuantityTableFile ? CurrentDirectory() : dir.folder();
      // An empty file is told apart from one of the wrong kind: an empty a.SNM is said to be
      // は空です。, the picture under the same name は鞘並図のファイルではありません。
      const std::u16string says = input.bytes.empty()
                                      ? u"は空です。"
                                      : u"は" + std::u16string(reader.kind) + u"ではありません。";
      ASSERT_EQ(env.boxes.shown.size(), 1u);
      EXPECT_EQ(env.boxes.shown[0].text,
                u"ファイル( " + folder + reader.file + u" )" + says + u"何も読込みませんでした。");
      EXPECT_TRUE(static_cast<const SettingValues&>(s) == settingsBefore);
      EXPECT_EQ(s.CfgFileName, settingsBefore.CfgFileName);
      EXPECT_TRUE(env.state.route == routeBefore);
      EXPECT_TRUE(env.state.quantities == quantitiesBefore);
      EXPECT_TRUE(env.state.catalog.Value == catalogBefore->Value);
      EXPECT_TRUE(env.state.catalog.ItemCode == catalogBefore->ItemCode);
      EXPECT_EQ(testing::ReadBytes(dir / reader.file), input.bytes);
    }
  }
  EXPECT_TRUE(env.process.endRequests.empty());
}

TEST(RunFileOperation, AFailedSettingsWriteIsReportedAndKeepsTheOldFile) {
  TestEnvironment env;
  TempFolder dir;
  env.state.settings.FILEDIR = dir.folder();
  testing::WriteBytes(dir / u"鞘並図.CFG", "old");
  // A folder under the temporary file's name blocks the write before the real file is replaced,
  // which is how the old contents survive.
  std::filesystem::create_directory(dir / u"鞘並図.CFG.tmp");
  EXPECT_EQ(RunFileOperation(env.state, kWriteSettingsFile), FileOpResult::Failed);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_TRUE(env.boxes.shown[0].text.starts_with(u"ファイルinout　エラーNo("));
  EXPECT_EQ(testing::ReadBytes(dir / u"鞘並図.CFG"), "old");
  EXPECT_EQ(env.store.saveCount, 0);  // the registry is written after a write only
  EXPECT_TRUE(env.process.endRequests.empty());

  // With the obstacle gone the same call succeeds in the same environment, so the failure leaves
  // nothing behind that would stop a retry.
  std::filesystem::remove(dir / u"鞘並図.CFG.tmp");
  EXPECT_EQ(RunFileOperation(env.state, kWriteSettingsFile), FileOpResult::Done);
  EXPECT_EQ(env.store.saveCount, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / u"鞘並図.CFG.tmp"));
}

// A setting no settings file can hold is never written as "?": the write
// fails with a box naming the characters and the old file stays.
TEST(RunFileOperation, ASettingTheFileCannotHoldFailsTheWriteAndKeepsTheOldFile) {
  TestEnvironment env;
  TempFolder dir;
  env.state.settings.FILEDIR = dir.folder();
  // The emoji has no code in code page 932 and takes two UTF-16 units; the box has to show it as
  // one character, not as two halves.
  env.state.settings.ZAISITUNAME[3] = u"SUS😀";
  testing::WriteBytes(dir / u"鞘並図.CFG", "old");
  EXPECT_EQ(RunFileOperation(env.state, kWriteSettingsFile), FileOpResult::Failed);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text,
            u"ファイルinout　エラーNo(5 ) = ファイルに保存できない文字 ( 😀 ) "
            u"があるため、ファイルは書き込みませんでした。");
  EXPECT_EQ(testing::ReadBytes(dir / u"鞘並図.CFG"), "old");
  EXPECT_FALSE(std::filesystem::exists(dir / u"鞘並図.CFG.tmp"));
  EXPECT_EQ(env.store.saveCount, 0);
  EXPECT_TRUE(env.process.endRequests.empty());
}

TEST(LoadStartupData, AFailedSettingsWriteAtStartUpEndsTheProgram) {
  TestEnvironment env;
  TempFolder dir;
  // The folder holds no settings file, so start-up has to write one, and the folder with the
  // temporary name makes that write fail.
  std::filesystem::create_directory(dir / u"鞘並図.CFG.tmp");
  testing::CurrentDirectoryScope cwd(dir.path());
  EXPECT_THROW(LoadStartupData(env.state, false), ProgramEnded);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_TRUE(env.boxes.shown[0].text.starts_with(u"ファイルinout　エラーNo("));
  EXPECT_EQ(env.process.endRequests.size(), 1u);
}

TEST(LoadStartupData, TakesTheProgramFolderFromTheRegistryWhenADocumentIsNamed) {
  TestEnvironment env;
  TempFolder program;
  TempFolder elsewhere;
  testing::WriteCp932(program / u"鞘並図.CFG", u"LEN= 20\r\n");
  testing::WriteCp932(program / u"鞘並図1.DAT", u"0,\"general\",\"help\"\r\n");
  // The flag true passed below says that a document was named, so the current directory need not
  // be the program's. Here it is an empty folder: looking there would miss both LEN= 20 and the
  // catalogue's help text.
  env.store.values[{u"movkesa", u"Startup", u"ディレクトリー"}] = program.folder();
  testing::CurrentDirectoryScope cwd(elsewhere.path());
  LoadStartupData(env.state, true);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(env.state.settings.FILEDIR, program.folder());
  EXPECT_EQ(env.state.settings.LEN, 20);
  EXPECT_EQ(env.state.settings.LINE2, 6);  // defaults for what the file does not hold
  EXPECT_EQ(env.state.catalog.KindHint1[0], u"general");
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

TEST(SplitDialogPath, FolderAndTitle) {
  // The path and docTitle are what must land in the settings, result is the return value. The last
  // two differ in one row only: with an empty title, "/home/u one.SNM" is split at the blank,
  // docTitle keeps "one.SNM" with its ending and the result is empty. With a title given, the
  // blank in "a b.SNM" splits nothing.
  struct Case {
    const char16_t* name;
    const char16_t* title;
    const char16_t* path;
    const char16_t* docTitle;
    const char16_t* result;
  } cases[] = {
      {u"/home/u/route.SNM", u"route.SNM", u"/home/u/", u"route", u"route"},
      {u" /home/u/a.snm ", u" a.snm", u"/home/u/", u"a", u"a"},  // any case, blanks trimmed
      {u"/home/u/ab", u"ab", u"/home/u/", u"ab", u"ab"},         // short title: kept whole
      {u"/home/u/plan.txt", u"plan.txt", u"/home/u/", u"plan.txt", u"plan.txt"},  // not .SNM
      {u"/home/u/a b.SNM", u"a b.SNM", u"/home/u/", u"a b", u"a b"},
      {u"", u"", u"", u"", u""},
      {u"/home/u one.SNM", u"", u"/home/u/", u"one.SNM", u""},  // folder, blank, file
      {u"/home/u/", u"", u"/home/u/", u"", u""},
  };
  for (const Case& c : cases) {
    // A fresh environment per case keeps an earlier DocPath or DocTitle from passing for this
    // one's, above all where empty text is expected.
    TestEnvironment env;
    EXPECT_EQ(SplitDialogPath(env.state, c.name, c.title), c.result) << ToUtf8(c.name);
    EXPECT_EQ(env.state.settings.DocPath, c.path) << ToUtf8(c.name);
    EXPECT_EQ(env.state.settings.DocTitle, c.docTitle) << ToUtf8(c.name);
  }
}

}  // namespace
}  // namespace sayanami
