#include "commands/window/document_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/command_fixture.h"
#include "commands/window/lifecycle.h"
#include "files/route_document_writer.h"
#include "files/text_file.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"

namespace sayanami {
namespace {

namespace fs = std::filesystem;
using testing::CommandFixture;

struct Documents : CommandFixture {
  Documents() {
    testing::CurrentDirectoryScope cwd(dir.path());
    FormLoad(state, {});
    env.boxes.shown.clear();
  }

  void Open(std::u16string_view name) {
    env.dialogs.Choose(Path(name));
    OpenDocumentCommand(state);
  }

  // Marks the route as edited, as the cell editor does.
  void Edit() {
    state.flags.DataModified = 1;
    state.flags.CadExported = 0;
    SetSavedMark(state, false);
  }

  bool Written(std::u16string_view name) const { return fs::exists(dir / name); }
};

TEST_F(Documents, OpenReadsTheChosenDocumentUnderItsOwnPath) {
  fs::copy(dir / u"route.SNM", dir / u"a.snm");
  Open(u"a.snm");
  EXPECT_EQ(state.settings.DocPath, Path(u"a.snm"));
  EXPECT_EQ(state.settings.DocTitle, u"a");
  EXPECT_EQ(state.settings.DATADIR, dir.folder());
  EXPECT_EQ(state.flags.InputFinished, 1);
  EXPECT_EQ(state.flags.DataModified, 0);
  EXPECT_FALSE(state.flags.SavedMark);
  EXPECT_NE(state.route.RowCount, 500);
  EXPECT_EQ(env.window.fileLabel, Path(u"a.snm"));
  const FileDialogRequest& d = env.dialogs.shown.at(0);
  EXPECT_FALSE(d.save);
  EXPECT_EQ(d.flags, 0x1000);
  EXPECT_EQ(d.initialFolder, dir.folder());
  EXPECT_EQ(d.title, u"鞘並図 ファイルを開く");
  EXPECT_EQ(d.filter, u"鞘並図(*.SNM)|*.SNM");

  // A title of fewer than four characters is no error: it stays whole.
  fs::copy(dir / u"route.SNM", dir / u"ab");
  Open(u"ab");
  EXPECT_EQ(state.settings.DocTitle, u"ab");
  EXPECT_TRUE(env.boxes.shown.empty());
}

TEST_F(Documents, SavedMarkDecidesWhetherSaveWrites) {
  // Each case: the steps before, then whether the save writes DocPath.
  const struct {
    const char* name;
    bool saveAsFirst;
    bool editAfter;
    bool writes;
  } cases[] = {
      {"first save after open", false, false, true},
      {"save right after save as", true, false, false},
      {"save after save as and an edit", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(u"route.SNM");
    if (c.saveAsFirst) {
      env.dialogs.Choose(Path(u"copy.SNM"));
      ASSERT_TRUE(SaveAsCommand(state));
      EXPECT_EQ(state.settings.DocPath, Path(u"copy.SNM"));
      EXPECT_TRUE(env.window.savedMark);
    }
    if (c.editAfter) Edit();
    fs::remove(fs::path(ToUtf8(state.settings.DocPath)));
    EXPECT_TRUE(SaveCommand(state));
    EXPECT_EQ(fs::exists(fs::path(ToUtf8(state.settings.DocPath))), c.writes);
    EXPECT_TRUE(state.flags.SavedMark);
    EXPECT_EQ(state.flags.DataModified, 0);
    // A second save writes nothing.
    fs::remove(fs::path(ToUtf8(state.settings.DocPath)));
    EXPECT_TRUE(SaveCommand(state));
    EXPECT_FALSE(fs::exists(fs::path(ToUtf8(state.settings.DocPath))));
    fs::copy(testing::kFixtures / "documents" / "version31.SNM", dir / u"route.SNM",
             fs::copy_options::overwrite_existing);
  }
}

TEST_F(Documents, SaveAsAsksForTheNameAndKeepsTheChosenCase) {
  Open(u"route.SNM");
  env.dialogs.Choose(Path(u"b"));
  ASSERT_TRUE(SaveAsCommand(state));
  EXPECT_EQ(state.settings.DocPath, Path(u"b.SNM"));
  EXPECT_TRUE(Written(u"b.SNM"));
  env.dialogs.Choose(Path(u"c.snm"));
  ASSERT_TRUE(SaveAsCommand(state));
  EXPECT_EQ(state.settings.DocPath, Path(u"c.snm"));
  EXPECT_EQ(state.settings.DocTitle, u"c");
  EXPECT_TRUE(Written(u"c.snm"));
  EXPECT_EQ(env.window.fileLabel, Path(u"c.snm"));
  const FileDialogRequest& d = env.dialogs.shown.back();
  EXPECT_TRUE(d.save);
  EXPECT_EQ(d.initialFolder, Path(u"b.SNM"));
  EXPECT_EQ(d.fileName, u"b.SNM");
  EXPECT_EQ(d.title, u"鞘並図 ファイル名変更保存");
}

TEST_F(Documents, OpenOfAnUnnamedModifiedRouteAnsweredNoDropsTheChanges) {
  state.flags.InputFinished = 1;
  Edit();
  env.boxes.Script({MsgAnswer::No});
  Open(u"route.SNM");
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text,
            u"ファイル名が設定されていません ( はい = ファイル名変更保存 )");
  EXPECT_EQ(env.boxes.shown[0].title, u"新規ファイル読込み");
  EXPECT_EQ(env.boxes.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(state.settings.DocTitle, u"route");
  EXPECT_EQ(state.flags.DataModified, 0);
}

TEST_F(Documents, OpenCancelledAfterTheSaveKeepsTheSavedRoute) {
  Open(u"route.SNM");
  Edit();
  state.route.ItemName[1] = u"変更";
  env.boxes.Script({MsgAnswer::Yes});
  env.dialogs.Cancel();
  OpenDocumentCommand(state);
  EXPECT_EQ(state.route.ItemName[1], u"変更");
  EXPECT_EQ(state.flags.DataModified, 0);
  EXPECT_TRUE(state.flags.SavedMark);
  EXPECT_EQ(env.boxes.shown.size(), 1u);  // the save prompt; the cancel is silent
}

TEST_F(Documents, MergeLeavesTheRouteModifiedAndItsName) {
  Open(u"route.SNM");
  const int16_t rows = state.route.RowCount;
  SaveCommand(state);
  env.dialogs.Choose(Path(u"route.SNM"));
  MergeCommand(state);
  EXPECT_GT(state.route.RowCount, rows);
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_FALSE(state.flags.SavedMark);
  EXPECT_EQ(state.settings.DocPath, Path(u"route.SNM"));
  EXPECT_EQ(state.settings.MergePath, Path(u"route.SNM"));
  // Its dialog says it merges: the open dialog's title would promise
  // another document in place of this one.
  const FileDialogRequest& d = env.dialogs.shown.back();
  EXPECT_FALSE(d.save);
  EXPECT_EQ(d.title, u"鞘並図 ファイルの合成");
  EXPECT_EQ(d.filter, u"鞘並図(*.SNM)|*.SNM");
}

// Open and 新規入力 empty the undo stack, whose entries name rows of the
// document they replace; a merge appends below those rows and keeps it.
TEST_F(Documents, OpenAndNewEmptyTheUndoStackMergeKeepsIt) {
  auto unmodified = [&] {
    state.flags.DataModified = 0;
    state.flags.CadExported = 0;
  };
  Open(u"route.SNM");
  PushUndoEntry(state.undo, state.route, 6, 2);
  env.dialogs.Choose(Path(u"route.SNM"));
  MergeCommand(state);
  EXPECT_EQ(state.undo.entries[1].kind, 6);
  unmodified();
  Open(u"route.SNM");
  EXPECT_EQ(state.undo.entries[1].kind, kUndoEmpty);
  PushUndoEntry(state.undo, state.route, 6, 2);
  unmodified();
  NewInputCommand(state);
  EXPECT_EQ(state.undo.entries[1].kind, kUndoEmpty);
  EXPECT_TRUE(env.boxes.shown.empty());
}

TEST_F(Documents, AFailedMergeKeepsTheFlags) {
  Open(u"route.SNM");
  state.flags.InputFinished = 0;
  testing::WriteBytes(dir / u"bad.SNM", "\"1\",\"31\",\"x\"\r\n");
  const RouteTable before = state.route;
  env.dialogs.Choose(Path(u"bad.SNM"));
  MergeCommand(state);
  EXPECT_EQ(state.route, before);
  EXPECT_EQ(state.flags.InputFinished, 0);
  EXPECT_EQ(state.flags.DataModified, 0);
  EXPECT_TRUE(env.process.endRequests.empty());
}

// A file that fails to read (an empty file, a picture, a text file, a
// document cut short in its header or with a field that is no number)
// changes nothing: one box names the file in full and says what is wrong
// with it, and the route that was open stays with its rows, settings and
// name, unmodified, so that the next open asks nothing. A merge of it
// changes nothing either, and the file stays as it was.
TEST_F(Documents, AFileThatFailsToReadChangesNothing) {
  for (const testing::BadDocument& bad :
       testing::BadDocuments(testing::ReadBytes(dir / u"route.SNM"))) {
    SCOPED_TRACE(bad.what);
    testing::WriteBytes(dir / u"bad.SNM", bad.bytes);
    Open(u"route.SNM");
    state.settings.LEN = 20;  // a setting the header of a document would set
    const RouteTable route = state.route;
    const Settings settings = state.settings;
    const std::u16string says =
        u"ファイル( " + Path(u"bad.SNM") + u" )" + bad.says + u"何も読込みませんでした。";
    env.boxes.shown.clear();
    Open(u"bad.SNM");
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text, says);
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Critical);
    env.boxes.shown.clear();
    EXPECT_EQ(state.route, route);
    EXPECT_EQ(static_cast<const SettingValues&>(state.settings), settings);
    EXPECT_EQ(state.settings.DocPath, Path(u"route.SNM"));
    EXPECT_EQ(state.settings.DocTitle, u"route");
    EXPECT_EQ(env.window.fileLabel, Path(u"route.SNM"));
    EXPECT_EQ(state.flags.DataModified, 0);
    EXPECT_EQ(state.flags.InputFinished, 1);

    env.dialogs.Choose(Path(u"bad.SNM"));
    MergeCommand(state);
    EXPECT_EQ(TakeBoxTexts(), std::vector<std::u16string>{says});
    EXPECT_EQ(state.route, route);
    EXPECT_EQ(state.flags.DataModified, 0);

    Open(u"route.SNM");
    EXPECT_TRUE(env.boxes.shown.empty());
    EXPECT_EQ(testing::ReadBytes(dir / u"bad.SNM"), bad.bytes);
  }
}

// A document whose records end between two rows, before the rows its first
// record counts, opens as the rows it holds, said in a warning: without a
// name (the label shows the data folder) and modified, so that 上書き保存
// asks for a name and does not write over the cut file, and 開く asks
// before it drops the rows. A merge of it appends nothing and says so.
TEST_F(Documents, ADocumentCutBetweenRowsOpensAsAnUnnamedModifiedRoute) {
  // route.SNM counts 6 rows; cut after row 4's two records, on line 23.
  const std::string good = testing::ReadBytes(dir / u"route.SNM");
  size_t end = 0;
  for (int line = 0; line < 23; ++line) end = good.find("\r\n", end) + 2;
  testing::WriteBytes(dir / u"cut.SNM", good.substr(0, end));
  const std::u16string says = u"ファイル( " + Path(u"cut.SNM") +
                              u" )は 6 行のデータがあるはずですが、No 4 までしかありません。";

  Open(u"route.SNM");
  const RouteTable route = state.route;
  env.dialogs.Choose(Path(u"cut.SNM"));
  MergeCommand(state);
  EXPECT_EQ(TakeBoxTexts(), std::vector<std::u16string>{says + u"何も読込みませんでした。"});
  EXPECT_EQ(state.route, route);
  EXPECT_EQ(state.flags.DataModified, 0);

  Open(u"cut.SNM");
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text, says + u"読込めた行を名前のないデータとして開きました。");
  EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
  env.boxes.shown.clear();
  // The four rows read, and a new end row after them.
  EXPECT_EQ(state.route.RowCount, 4);
  EXPECT_EQ(state.route.PipeKind[4], route.PipeKind[4]);
  EXPECT_EQ(state.route.ItemName[5], kEndRowName);
  EXPECT_EQ(state.route.PipeKind[5], u"");
  EXPECT_EQ(state.route.ItemName[6], u"");
  EXPECT_EQ(state.settings.DocTitle, u"");
  EXPECT_EQ(env.window.fileLabel, dir.folder());
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_EQ(state.flags.InputFinished, 1);

  env.boxes.Script({MsgAnswer::No});
  EXPECT_FALSE(SaveCommand(state));
  EXPECT_EQ(TakeBoxTexts(), std::vector<std::u16string>{ErrorText(kTextNoNamePrompt)});
  EXPECT_EQ(testing::ReadBytes(dir / u"cut.SNM"), good.substr(0, end));
  env.boxes.Script({MsgAnswer::No});
  Open(u"route.SNM");
  EXPECT_EQ(TakeBoxTexts(), std::vector<std::u16string>{ErrorText(kTextNoNamePrompt)});
  EXPECT_EQ(state.route.RowCount, route.RowCount);
}

// A path that does not exist (typed by mistake) reads nothing, says so and
// leaves the open route as it was, for open and for merge alike.
TEST_F(Documents, APathThatDoesNotExistChangesNothingAndSaysSo) {
  Open(u"route.SNM");
  const RouteTable route = state.route;
  const Settings settings = state.settings;
  for (void (*command)(AppState&) : {OpenDocumentCommand, MergeCommand}) {
    env.dialogs.Choose(Path(u"none.SNM"));
    command(state);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    const MessageBoxRequest box = env.boxes.shown[0];
    env.boxes.shown.clear();
    EXPECT_EQ(box.text,
              u"ファイル( " + Path(u"none.SNM") + u" )が見つかりません。何も読込みませんでした。");
    EXPECT_EQ(box.title, u"鞘並図の自動作図 エラー");
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(state.route, route);
    EXPECT_EQ(static_cast<const SettingValues&>(state.settings), settings);
    EXPECT_EQ(state.settings.DocPath, Path(u"route.SNM"));
    EXPECT_EQ(state.settings.DocTitle, u"route");
    EXPECT_EQ(env.window.fileLabel, Path(u"route.SNM"));
    EXPECT_EQ(state.flags.DataModified, 0);
  }
  EXPECT_FALSE(Written(u"none.SNM"));
}

// Another program (a second window on the same route) writes the document
// between this window's open and its save: the save asks first. はい writes
// over the file, いいえ (the default) saves under a name chosen in the
// save-as dialog, キャンセル saves nothing. Once this window has written the
// file, its next save asks nothing.
TEST_F(Documents, ASaveOverAFileChangedElsewhereAsksFirst) {
  const std::u16string path = Path(u"route.SNM");
  const std::u16string theirs = u"their route\r\n";
  const struct {
    const char* name;
    MsgAnswer answer;
    bool saved;
    bool theirsKept;
    std::u16string_view title;
  } cases[] = {
      {"はい: written over", MsgAnswer::Yes, true, false, u"route"},
      {"いいえ: saved under another name", MsgAnswer::No, true, true, u"other"},
      {"キャンセル: nothing written", MsgAnswer::Cancel, false, true, u"route"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::copy(testing::kFixtures / "documents" / "version31.SNM", dir / u"route.SNM",
             fs::copy_options::overwrite_existing);
    fs::remove(dir / u"other.SNM");
    state.flags.DataModified = 0;
    Open(u"route.SNM");
    Edit();
    state.route.ItemName[1] = u"変更";
    WriteTextFileReplacing(path, theirs);
    env.boxes.shown.clear();
    env.boxes.Script({c.answer});
    if (c.answer == MsgAnswer::No) env.dialogs.Choose(Path(u"other.SNM"));
    const size_t dialogs = env.dialogs.shown.size();
    EXPECT_EQ(SaveCommand(state), c.saved);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    const MessageBoxRequest& box = env.boxes.shown[0];
    EXPECT_EQ(box.text, u"ファイル( " + path +
                            u" )は他で変更されています。上書きしますか？ ( はい = 上書き保存 , "
                            u"いいえ = ファイル名変更保存 )");
    EXPECT_EQ(box.title, u"鞘並図の自動作図");
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(ReadTextFile(path) == theirs, c.theirsKept);
    EXPECT_EQ(env.dialogs.shown.size(), dialogs + (c.answer == MsgAnswer::No ? 1 : 0));
    EXPECT_EQ(Written(u"other.SNM"), c.answer == MsgAnswer::No);
    EXPECT_EQ(state.settings.DocTitle, c.title);
    EXPECT_EQ(state.flags.DataModified, c.saved ? 0 : 1);
    EXPECT_EQ(state.flags.SavedMark, c.saved);
    if (!c.saved) continue;
    Edit();
    env.boxes.shown.clear();
    EXPECT_TRUE(SaveCommand(state));
    EXPECT_TRUE(env.boxes.shown.empty());
  }
}

// The save prompts of the other commands save through 上書き保存 and take
// its question: キャンセル there stops 新規入力 with the route kept.
TEST_F(Documents, TheSavePromptsOfOtherCommandsAskTheSame) {
  Open(u"route.SNM");
  Edit();
  const RouteTable route = state.route;
  const std::u16string theirs = u"their route\r\n";
  WriteTextFileReplacing(Path(u"route.SNM"), theirs);
  env.boxes.Script({MsgAnswer::Yes, MsgAnswer::Cancel});
  NewInputCommand(state);
  const std::vector<std::u16string> texts = TakeBoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[1].find(u"他で変更されています") != std::u16string::npos);
  EXPECT_EQ(state.route, route);
  EXPECT_EQ(state.settings.DocTitle, u"route");
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_EQ(ReadTextFile(Path(u"route.SNM")), theirs);
}

// A file rewritten with the very bytes this window read is no change: the
// save writes without a question.
TEST_F(Documents, ASaveOverAnUnchangedFileAsksNothing) {
  Open(u"route.SNM");
  Edit();
  state.route.ItemName[1] = u"変更";
  const std::string bytes = testing::ReadBytes(dir / u"route.SNM");
  fs::remove(dir / u"route.SNM");
  testing::WriteBytes(dir / u"route.SNM", bytes);
  EXPECT_TRUE(SaveCommand(state));
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_NE(testing::ReadBytes(dir / u"route.SNM"), bytes);
}

// A document that cannot be read at all (here a folder) changes nothing.
TEST_F(Documents, ADocumentThatCannotBeReadChangesNothing) {
  Open(u"route.SNM");
  Edit();
  env.boxes.Script({MsgAnswer::No});
  fs::create_directory(dir / u"folder.SNM");
  const RouteTable route = state.route;
  const Settings settings = state.settings;
  const std::u16string label = env.window.fileLabel;
  Open(u"folder.SNM");
  const std::vector<std::u16string> texts = TakeBoxTexts();
  ASSERT_EQ(texts.size(), 2u);  // the save prompt, then the error
  EXPECT_EQ(texts[1],
            u"ファイル( " + Path(u"folder.SNM") + u" )を読込めませんでした。パス名が無効です。");
  EXPECT_EQ(state.route, route);
  EXPECT_EQ(static_cast<const SettingValues&>(state.settings), settings);
  EXPECT_EQ(state.settings.DocPath, settings.DocPath);
  EXPECT_EQ(state.settings.DocTitle, u"route");
  EXPECT_EQ(env.window.fileLabel, label);
  EXPECT_EQ(state.flags.DataModified, 1);
}

TEST_F(Documents, AFailedWriteKeepsTheFlagsAndTheName) {
  Open(u"route.SNM");
  Edit();
  state.flags.CadExported = 1;
  const std::u16string label = env.window.fileLabel;
  env.dialogs.Choose(Path(u"missing/x.SNM"));
  EXPECT_FALSE(SaveAsCommand(state));
  EXPECT_EQ(state.settings.DocPath, Path(u"route.SNM"));
  EXPECT_EQ(state.settings.DocTitle, u"route");
  EXPECT_EQ(env.window.fileLabel, label);
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_EQ(state.flags.CadExported, 1);
  EXPECT_FALSE(state.flags.SavedMark);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_TRUE(env.boxes.shown[0].text.starts_with(u"ファイルinout\u3000エラーNo(76 ) = "));
  EXPECT_TRUE(env.process.endRequests.empty());

  // The same for save on a document whose folder has gone.
  env.boxes.shown.clear();
  state.settings.DocPath = Path(u"gone/route.SNM");
  EXPECT_FALSE(SaveCommand(state));
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_FALSE(state.flags.SavedMark);
  EXPECT_EQ(env.boxes.shown.size(), 1u);
}

TEST_F(Documents, SaveWithoutANameRunsSaveAsAndCountsOnlyItsWrite) {
  state.flags.InputFinished = 1;
  Edit();
  // Yes to the no-name prompt, then the save-as dialog cancelled.
  env.boxes.Script({MsgAnswer::Yes});
  env.dialogs.Cancel();
  EXPECT_FALSE(SaveCommand(state));
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_FALSE(state.flags.SavedMark);
  // No stops the save.
  env.boxes.Script({MsgAnswer::No});
  EXPECT_FALSE(SaveCommand(state));
  // Yes and a name: written.
  env.boxes.Script({MsgAnswer::Yes});
  env.dialogs.Choose(Path(u"new.SNM"));
  EXPECT_TRUE(SaveCommand(state));
  EXPECT_TRUE(Written(u"new.SNM"));
  EXPECT_EQ(state.flags.DataModified, 0);
}

TEST_F(Documents, SaveOfAnUnfinishedInputAsksFirst) {
  state.route.PipeKind[1] = u"K";
  state.route.ItemCode[1] = u"1";
  state.settings.DocTitle = u"x";
  state.settings.DocPath = Path(u"x.SNM");
  env.boxes.Script({MsgAnswer::No});
  EXPECT_FALSE(SaveCommand(state));
  EXPECT_FALSE(Written(u"x.SNM"));
  env.boxes.Script({MsgAnswer::Yes});
  EXPECT_TRUE(SaveCommand(state));
  EXPECT_TRUE(Written(u"x.SNM"));
  EXPECT_EQ(state.route.RowCount, 1);
  EXPECT_EQ(state.flags.InputFinished, 1);
}

TEST_F(Documents, SettingsFileChoice) {
  const struct {
    const char* name;
    std::u16string_view chosen;
    std::vector<MsgAnswer> answers;
    bool writeFails;
    int32_t arg;
    std::u16string_view cfg;
  } cases[] = {
      {"the current file asks nothing", u"鞘並図.CFG", {}, false, 1, u"鞘並図.CFG"},
      {"another, No", u"鞘並図2.CFG", {MsgAnswer::No}, false, 1, u"鞘並図2.CFG"},
      {"another, Cancel", u"鞘並図2.CFG", {MsgAnswer::Cancel}, false, 2, u"鞘並図.CFG"},
      {"another, Yes", u"鞘並図2.CFG", {MsgAnswer::Yes}, false, 1, u"鞘並図2.CFG"},
      {"another, Yes, the write fails", u"鞘並図2.CFG", {MsgAnswer::Yes}, true, 2, u"鞘並図.CFG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state.settings.CfgFileName = u"鞘並図.CFG";
    state.settings.FILEDIR = c.writeFails ? Path(u"gone/") : dir.folder();
    env.boxes.shown.clear();
    for (MsgAnswer a : c.answers) env.boxes.Script({a});
    env.dialogs.Choose(Path(c.chosen));
    int32_t arg = 0;
    RunCommonDialog(state, kDialogOpenSettingsFile, arg);
    EXPECT_EQ(arg, c.arg);
    EXPECT_EQ(state.settings.CfgFileName, c.cfg);
    const size_t boxes = c.answers.size() + (c.writeFails ? 1 : 0);
    EXPECT_EQ(env.boxes.shown.size(), boxes);
    EXPECT_EQ(env.dialogs.shown.back().filter, u"鞘並図(鞘並*.CFG)|鞘並*.CFG");
  }
}

// 設定読込 and 保　　存 open in the program folder: the one named, or the
// current folder, where the settings file is read from, while none is named.
TEST_F(Documents, SettingsFileDialogsOpenInTheProgramFolder) {
  const testing::TempFolder elsewhere;
  const struct {
    const char* name;
    std::u16string programFolder;
    std::u16string expected;
  } cases[] = {
      {"named", Path(u"sub/"), Path(u"sub/")},
      {"empty: the current folder", u"", elsewhere.folder()},
  };
  testing::CurrentDirectoryScope cwd(elsewhere.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state.settings.FILEDIR = c.programFolder;
    for (int32_t kind : {kDialogOpenSettingsFile, kDialogSaveSettingsFileAs}) {
      env.dialogs.Choose(Path(u"鞘並図.CFG"));
      int32_t arg = 0;
      RunCommonDialog(state, kind, arg);
      EXPECT_EQ(env.dialogs.shown.back().initialFolder, c.expected) << kind;
    }
  }
}

TEST_F(Documents, PrintDialogProposalAndResult) {
  const struct {
    int32_t kind;
    int32_t from;
    int32_t highest;
    int32_t to;
  } cases[] = {{kDialogPrintInput, 1, 12, 12},
               {kDialogPrintInput, 1, 30, 20},
               {kDialogPrintInput, 25, 30, 44},
               {kDialogPrintMaterial, 1, 39, 39},
               {kDialogPrintMaterial, 1, 100, 40}};
  for (const auto& c : cases) {
    state.print.PrintFromRow = c.from;
    int32_t arg = c.highest;
    RunCommonDialog(state, c.kind, arg);
    const PrintDialogRequest& r = env.printDialog.shown.back();
    EXPECT_EQ(r.toPage, c.to) << c.kind << " " << c.highest;
    EXPECT_EQ(r.fromPage, c.from);
    EXPECT_EQ(r.maxPage, c.highest);
    EXPECT_EQ(r.flags, 0x140206);
    // No page range chosen: every row.
    EXPECT_EQ(state.print.PrintFromRow, 1);
    EXPECT_EQ(state.print.PrintToRow, c.highest);
  }
  env.printDialog.answer = PrintDialogResult{kPrintPageNumbers, 3, 9, 2, 1};
  int32_t arg = 30;
  env.printer.calls.clear();
  RunCommonDialog(state, kDialogPrintInput, arg);
  EXPECT_EQ(state.print.PrintFromRow, 3);
  EXPECT_EQ(state.print.PrintToRow, 9);
  EXPECT_EQ(state.print.PrintCopies, 2);
  EXPECT_EQ(state.print.PrintPaperName, u"A4");
  EXPECT_EQ(env.printer.calls, (std::vector<std::u16string>{u"paper A4", u"orientation 1",
                                                            u"orientation 1", u"pen 0 0 1"}));
  EXPECT_EQ(env.printDialog.setupShown, 0);
}

TEST_F(Documents, PrintDialogByOperatingSystemFamily) {
  int32_t arg = 30;
  state.print.PrintFromRow = 1;
  // Older family: the setup dialog chooses the orientation.
  env.info.id = 1;
  DetectWindowsPlatform(state);
  env.printDialog.setupOrientation = 2;
  RunCommonDialog(state, kDialogPrintInput, arg);
  EXPECT_EQ(env.printDialog.setupShown, 1);
  EXPECT_EQ(state.print.PrintOrientation, 2);
  EXPECT_EQ(env.printer.calls.back(), u"pen 0 0 1");
  // Newer family with another paper bin: the message, the document dropped.
  env.info.id = 2;
  DetectWindowsPlatform(state);
  env.printer.calls.clear();
  env.printer.paperBin = 7;
  RunCommonDialog(state, kDialogPrintMaterial, arg);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text,
            u"給紙方法の切り替えができませんでした。プリンター側で切り替えてください。");
  EXPECT_EQ(env.printer.calls.back(), u"abandon");
  // Neither family: the answer is kept.
  env.info.id = 0;
  DetectWindowsPlatform(state);
  EXPECT_EQ(state.print.WindowsPlatformId, 2);
}

}  // namespace
}  // namespace sayanami
