// The main window on Qt's offscreen platform: started on a sample route in a
// copy of the bundled data folder, with recording message boxes and file
// dialogs. Leaves a picture of the window in the build folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

QApplication& App() { return TestApp(); }

struct Window : ::testing::Test {
  testing::TempFolder dir;
  testing::RecordingMessageBoxes boxes;
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  std::unique_ptr<Program> program;

  Window() {
    App();
    for (const auto& e : fs::directory_iterator(SAYANAMI_DATA_DIR))
      if (e.is_regular_file()) fs::copy(e.path(), dir.path() / e.path().filename());
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM"),
             dir / u"塩ビ配水管.SNM");
    program = std::make_unique<Program>(PortOverrides{&boxes, &dialogs, &store});
  }

  MainWindow& w() { return program->window(); }
  QString Label(const char* name) {
    return w().findChild<QLabel*>(QString::fromUtf8(name))->text();
  }
};

TEST_F(Window, StartsOnASampleRouteAndLeavesAPicture) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(w().windowTitle().startsWith(ToQString(u"鞘並図の自動作図  Ver 7.00  ")));
  EXPECT_EQ(Label("Lblタイトル"), ToQString(u"鞘並図作成"));
  EXPECT_EQ(Label("Lblファイル"), ToQString(dir.folder() + u"塩ビ配水管.SNM"));
  const int32_t rows = program->state().route.RowCount;
  ASSERT_LT(rows, 500);
  // Two lines per route row, numbered in the line header.
  QTableWidget* t = w().table();
  EXPECT_EQ(t->rowCount(), std::max(2 * (rows + 1), 40));
  EXPECT_EQ(t->verticalHeaderItem(0)->text(), QStringLiteral("1"));
  EXPECT_EQ(t->verticalHeaderItem(1)->text(), QStringLiteral("1"));
  EXPECT_EQ(t->verticalHeaderItem(2)->text(), QStringLiteral("2"));
  EXPECT_EQ(t->horizontalHeaderItem(4)->text(), ToQString(u"名称"));
  EXPECT_EQ(ToQString(program->state().route.ItemName[1]), t->item(0, 4)->text());
  EXPECT_TRUE(w().action("総延長管芯")->isChecked());
  EXPECT_TRUE(w().action("指定無し")->isChecked());

  const fs::path picture = fs::path(SAYANAMI_BINARY_DIR) / "main_window.png";
  ASSERT_TRUE(w().grab().save(QString::fromStdString(picture.string())));
  EXPECT_GT(fs::file_size(picture), 10000u);
}

TEST_F(Window, MenuCaptionsAndShortcuts) {
  const struct {
    const char* name;
    const char16_t* caption;
    QKeySequence keys;
    bool enabled;
  } cases[] = {
      {"File新規入力", u"新規入力", {}, true},
      {"File読込", u"ファイルを開く", QKeySequence(QStringLiteral("Ctrl+O")), true},
      {"File上書保存", u"上書き保存", QKeySequence(QStringLiteral("Ctrl+S")), true},
      {"File名変更保存", u"ファイル名変更保存", QKeySequence(QStringLiteral("Ctrl+R")), true},
      {"File合成", u"ファイルの合成", {}, true},
      {"終了", u"終了(&X)", {}, true},
      {"コピー", u"コピー(&C)", QKeySequence(QStringLiteral("Ctrl+C")), false},
      {"行挿入", u"１行挿入", QKeySequence(QStringLiteral("Shift+Ins")), false},
      {"行削除", u"１行削除", QKeySequence(QStringLiteral("Shift+Del")), false},
      {"測点計算", u"測点計算", QKeySequence(QStringLiteral("F2")), false},
      {"IP間計算", u"IP間計算", QKeySequence(QStringLiteral("F3")), false},
      {"入力データpri", u"鞘並図作成 印刷(A4縦)", {}, false},
  };
  for (const auto& c : cases) {
    QAction* a = w().action(c.name);
    ASSERT_NE(a, nullptr) << c.name;
    EXPECT_EQ(a->text(), ToQString(c.caption)) << c.name;
    EXPECT_EQ(a->shortcut(), c.keys) << c.name;
    EXPECT_EQ(a->isEnabled(), c.enabled) << c.name;
  }
  EXPECT_EQ(w().action("戻る")->text(), ToQString(u"戻る" + std::u16string(37, u' ') + u"Esc"));
}

TEST_F(Window, ShortcutAndToolbarRunTheDocumentCommands) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({}));
  w().show();
  w().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  // Ctrl+O opens the document the dialog chooses.
  dialogs.Choose(dir.folder() + u"塩ビ配水管.SNM");
  QTest::keyClick(&w(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(program->state().settings.DocTitle, u"塩ビ配水管");
  EXPECT_EQ(program->state().flags.InputFinished, 1);
  // The toolbar's save button writes it and then carries the saved mark.
  fs::remove(dir / u"塩ビ配水管.SNM");
  w().action("Toolbar1:上書き保存")->trigger();
  EXPECT_TRUE(fs::exists(dir / u"塩ビ配水管.SNM"));
  EXPECT_TRUE(w().action("Toolbar1:上書き保存")->isChecked());
  // 新規作成 empties the route.
  w().action("Toolbar1:新規作成")->trigger();
  EXPECT_EQ(program->state().route.RowCount, 500);
  EXPECT_FALSE(w().action("Toolbar1:上書き保存")->isChecked());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Window, CloseAnsweredCancelKeepsTheWindow) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  w().show();
  program->state().flags.DataModified = 1;
  boxes.Script({MsgAnswer::Cancel});
  EXPECT_FALSE(w().close());
  EXPECT_TRUE(w().isVisible());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, u"鞘並図\u3000終了");
  EXPECT_FALSE(program->ended());

  // Answered No, the program ends.
  boxes.Script({MsgAnswer::No});
  w().close();
  EXPECT_TRUE(program->ended());
  EXPECT_FALSE(w().isVisible());
}

}  // namespace
}  // namespace sayanami::ui
