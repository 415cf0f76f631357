#include "commands/window/lifecycle.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/command_fixture.h"
#include "commands/window/document_commands.h"
#include "platform/cp932.h"

namespace sayanami {
namespace {

namespace fs = std::filesystem;
using testing::CommandFixture;

TEST(CommandLine, DocumentNameFolderAndTitle) {
  const struct {
    std::u16string_view line;
    std::u16string_view path;
    std::u16string_view folder;
    std::u16string_view title;
  } cases[] = {
      {u"\"/d/my route.SNM\"", u"/d/my route.SNM", u"/d/", u"my route"},
      {u"\"/d/a.SNM", u"/d/a.SN", u"/d/", u"a.SN"},
      {u"a.SNM", u"a.SNM", u"", u"a"},
      {u"/d/e/b.snm", u"/d/e/b.snm", u"/d/e/", u"b"},
      {u"/d/ab", u"/d/ab", u"/d/", u"ab"},
  };
  for (const auto& c : cases) {
    testing::TestEnvironment env;
    NameCommandLineDocument(env.state, c.line);
    EXPECT_EQ(env.state.settings.DocPath, c.path);
    EXPECT_EQ(env.state.settings.DATADIR, c.folder);
    EXPECT_EQ(env.state.settings.DocTitle, c.title);
  }
  EXPECT_EQ(CommandLineText({u"  /d/my", u"route.SNM "}), u"/d/my route.SNM");
  EXPECT_EQ(CommandLineText({}), u"");
}

using StartUp = CommandFixture;

TEST_F(StartUp, WithoutArgumentsTheDataOfTheCurrentFolder) {
  fs::remove(dir / u"鞘並図.CFG");
  testing::CurrentDirectoryScope cwd(dir.path());
  FormLoad(state, {});
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_TRUE(env.process.endRequests.empty());
  // No settings file: one is written with the defaults, FILEDIR the current folder.
  EXPECT_TRUE(fs::exists(dir / u"鞘並図.CFG"));
  EXPECT_EQ(state.settings.FILEDIR, dir.folder());
  EXPECT_GT(state.catalog.KindCount(), 0);
  EXPECT_EQ(state.route.RowCount, 500);
  EXPECT_EQ(state.flags.InputFinished, 0);
  EXPECT_EQ(env.window.title, u"鞘並図作成");
  EXPECT_EQ(env.window.fileLabel, state.settings.DATADIR);
  EXPECT_EQ(env.window.totalModeItem, 0);
  EXPECT_EQ(env.window.stationModeItem, 0);
  EXPECT_EQ(env.grid.Rows(), 1003);
  EXPECT_EQ(env.grid.CellText(1, 0), u"1");
  EXPECT_EQ(env.grid.CellText(2, 0), u"1");
  EXPECT_EQ(env.grid.CellText(0, 5), u"名\u3000\u3000称");
}

TEST_F(StartUp, CommandLineCases) {
  const struct {
    const char* name;
    bool registered;
    std::u16string document;
    bool exists;
  } cases[] = {
      {"registered folder, document", true, u"route.SNM", true},
      {"no registered folder: goes on in the current folder", false, u"route.SNM", true},
      {"missing document", true, u"none.SNM", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestEnvironment e;
    CommandServices services;
    e.state.services = &services;
    if (c.registered)
      e.store.SaveSetting(kRegistryApplication, kRegistrySection, kRegistryProgramFolderKey,
                          dir.folder());
    testing::CurrentDirectoryScope cwd(dir.path());
    FormLoad(e.state, {Path(c.document)});
    EXPECT_TRUE(e.process.endRequests.empty());
    EXPECT_GT(e.state.catalog.KindCount(), 0);
    if (c.exists) {
      EXPECT_TRUE(e.boxes.shown.empty());
      EXPECT_EQ(e.state.flags.InputFinished, 1);
      EXPECT_EQ(e.state.settings.DocPath, Path(c.document));
      EXPECT_EQ(e.window.fileLabel, Path(c.document));
      EXPECT_NE(e.state.route.RowCount, 500);
      continue;
    }
    // A document that is not there is said so, and the start is that of a
    // program started without one: no name, the data folder in the label.
    ASSERT_EQ(e.boxes.shown.size(), 1u);
    EXPECT_EQ(e.boxes.shown[0].text,
              u"ファイル( " + Path(c.document) + u" )が見つかりません。何も読込みませんでした。");
    EXPECT_EQ(e.state.flags.InputFinished, 0);
    EXPECT_EQ(e.state.settings.DocTitle, u"");
    EXPECT_EQ(e.state.settings.DocPath, u"");
    EXPECT_EQ(e.window.fileLabel, e.state.settings.DATADIR);
    EXPECT_EQ(e.state.route.RowCount, 500);
    EXPECT_EQ(e.state.flags.DataModified, 0);
  }
}

// A document named on the command line that fails to read leaves the start
// of a program without a document: one box names the file and what is wrong
// with it, then the empty route, no name, the data folder in the file label.
TEST_F(StartUp, ACommandLineDocumentThatFailsToReadStartsWithoutIt) {
  auto start = [&](const char16_t* says) {
    testing::TestEnvironment e;
    CommandServices services;
    e.state.services = &services;
    e.store.SaveSetting(kRegistryApplication, kRegistrySection, kRegistryProgramFolderKey,
                        dir.folder());
    testing::CurrentDirectoryScope cwd(dir.path());
    FormLoad(e.state, {Path(u"bad.SNM")});
    EXPECT_TRUE(e.process.endRequests.empty());
    ASSERT_EQ(e.boxes.shown.size(), 1u);
    EXPECT_EQ(e.boxes.shown[0].text, u"ファイル( " + Path(u"bad.SNM") + u" )" + says);
    EXPECT_EQ(e.state.settings.DocTitle, u"");
    EXPECT_EQ(e.state.settings.DocPath, u"");
    EXPECT_EQ(e.window.fileLabel, e.state.settings.DATADIR);
    EXPECT_EQ(e.state.flags.InputFinished, 0);
    EXPECT_EQ(e.state.flags.DataModified, 0);
    EXPECT_EQ(e.state.route.RowCount, 500);
    EXPECT_EQ(e.state.route.PipeKind[1], u"");
  };
  for (const testing::BadDocument& bad :
       testing::BadDocuments(testing::ReadBytes(dir / u"route.SNM"))) {
    SCOPED_TRACE(bad.what);
    testing::WriteBytes(dir / u"bad.SNM", bad.bytes);
    start((std::u16string(bad.says) + u"何も読込みませんでした。").c_str());
    EXPECT_EQ(testing::ReadBytes(dir / u"bad.SNM"), bad.bytes);
  }
  fs::remove(dir / u"bad.SNM");
  fs::create_directory(dir / u"bad.SNM");
  start(u"を読込めませんでした。パス名が無効です。");
}

// Named on the command line, a document whose records end between two rows
// starts as the open command takes it: the rows it holds and a new end row,
// without a name, modified, and a warning.
TEST_F(StartUp, ACommandLineDocumentCutBetweenRowsStartsUnnamed) {
  const std::string good = testing::ReadBytes(dir / u"route.SNM");
  size_t end = 0;
  for (int line = 0; line < 23; ++line) end = good.find("\r\n", end) + 2;  // rows 1 to 4
  testing::WriteBytes(dir / u"cut.SNM", good.substr(0, end));
  env.store.SaveSetting(kRegistryApplication, kRegistrySection, kRegistryProgramFolderKey,
                        dir.folder());
  testing::CurrentDirectoryScope cwd(dir.path());
  FormLoad(state, {Path(u"cut.SNM")});
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(state.route.RowCount, 4);
  EXPECT_EQ(state.route.ItemName[5], kEndRowName);
  EXPECT_EQ(state.settings.DocTitle, u"");
  EXPECT_EQ(env.window.fileLabel, dir.folder());
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_EQ(state.flags.InputFinished, 1);
}

// A settings file whose data folder is empty (the bundled one) leaves the
// open dialog in the current folder: the label of a route without a name
// shows that folder, at the start and after 新規入力.
TEST_F(StartUp, AnEmptyDataFolderShowsTheCurrentFolder) {
  std::string cfg = testing::ReadBytes(dir / u"鞘並図.CFG");
  cfg += EncodeCp932(u"データフォルダ名\r\nDATADIR= \r\n");
  testing::WriteBytes(dir / u"鞘並図.CFG", cfg);
  testing::CurrentDirectoryScope cwd(dir.path());
  FormLoad(state, {});
  ASSERT_EQ(state.settings.DATADIR, u"");
  EXPECT_EQ(env.window.fileLabel, dir.folder());
  env.window.fileLabel.clear();
  NewInputCommand(state);
  EXPECT_EQ(env.window.fileLabel, dir.folder());
}

struct Lifecycle : CommandFixture {
  Lifecycle() {
    testing::CurrentDirectoryScope cwd(dir.path());
    FormLoad(state, {});
    env.dialogs.Choose(Path(u"route.SNM"));
    OpenDocumentCommand(state);
  }
  bool Ends(void (*command)(AppState&)) {
    try {
      command(state);
    } catch (const ProgramEnded&) {
      return true;
    }
    return false;
  }
};

TEST_F(Lifecycle, ExitAsksOnlyWhenThereIsSomethingToSave) {
  EXPECT_TRUE(Ends(ExitCommand));
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(env.process.endRequests.size(), 1u);

  state.flags.CadExported = 1;
  env.boxes.Script({MsgAnswer::Cancel});
  EXPECT_FALSE(Ends(ExitCommand));
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].title, u"鞘並図\u3000終了");
  EXPECT_EQ(env.boxes.shown[0].buttons, MsgButtons::YesNoCancel);

  // No ends without writing anything, the settings included.
  fs::remove(dir / u"route.SNM");
  const int registrySaves = env.store.saveCount;
  env.boxes.Script({MsgAnswer::No});
  EXPECT_TRUE(Ends(ExitCommand));
  EXPECT_FALSE(fs::exists(dir / u"route.SNM"));
  EXPECT_EQ(env.store.saveCount, registrySaves);

  // Yes saves, then ends.
  env.boxes.Script({MsgAnswer::Yes});
  EXPECT_TRUE(Ends(ExitCommand));
  EXPECT_TRUE(fs::exists(dir / u"route.SNM"));

  // The close request runs it and never lets the window close by itself.
  state.flags.DataModified = 1;
  env.boxes.Script({MsgAnswer::Cancel});
  EXPECT_TRUE(CloseRequest(state));
}

TEST_F(Lifecycle, ASaveThatDidNotHappenKeepsTheProgramAndTheRoute) {
  NewInputCommand(state);
  state.flags.InputFinished = 1;
  state.route.RowCount = 3;
  state.route.ItemName[1] = u"入力";
  state.flags.DataModified = 1;
  // Yes, Yes to the no-name prompt, then the save-as dialog cancelled.
  for (auto command : {ExitCommand, NewInputCommand}) {
    env.boxes.Script({MsgAnswer::Yes, MsgAnswer::Yes});
    env.dialogs.Cancel();
    EXPECT_FALSE(Ends(command));
    EXPECT_EQ(state.route.ItemName[1], u"入力");
    EXPECT_EQ(state.flags.DataModified, 1);
  }
  // The same with the write failing.
  env.boxes.Script({MsgAnswer::Yes, MsgAnswer::Yes});
  env.dialogs.Choose(Path(u"gone/x.SNM"));
  EXPECT_FALSE(Ends(ExitCommand));
  EXPECT_TRUE(env.process.endRequests.empty());
}

TEST_F(Lifecycle, NewInputCancelledChangesNothingAndOtherwiseEmpties) {
  state.flags.DataModified = 1;
  const RouteTable before = state.route;
  const std::u16string title = state.settings.DocTitle;
  env.boxes.Script({MsgAnswer::Cancel});
  NewInputCommand(state);
  EXPECT_EQ(state.route, before);
  EXPECT_EQ(state.settings.DocTitle, title);
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_EQ(state.flags.InputFinished, 1);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].title, u"新規入力");

  env.boxes.Script({MsgAnswer::No});
  NewInputCommand(state);
  EXPECT_EQ(state.route.RowCount, 500);
  EXPECT_EQ(state.route.PipeKind[1], u"");
  EXPECT_EQ(state.settings.DocTitle, u"");
  EXPECT_EQ(state.settings.DocPath, Path(u"route.SNM"));
  EXPECT_EQ(state.flags.InputFinished, 0);
  EXPECT_EQ(state.flags.DataModified, 0);
  EXPECT_EQ(env.window.fileLabel, state.settings.DATADIR);
}

}  // namespace
}  // namespace sayanami
