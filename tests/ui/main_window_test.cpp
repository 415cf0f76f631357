// The main window on Qt's offscreen platform: started on a sample route in a
// copy of the bundled data folder, with recording message boxes and file
// dialogs. Leaves a picture of the window in the build folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>

#include "model/error_report.h"
#include "model/string_table.h"
#include "model/undo_stack.h"
#include "platform/paths.h"
#include "reports/cell_text.h"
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
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingMessageBoxes boxes;
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  testing::RecordingShell shell;
  std::unique_ptr<Program> program;

  Window() {
    App();
    CopySample("塩ビ配水管.SNM");
    program = std::make_unique<Program>(PortOverrides{&boxes, &dialogs, &store, &shell});
  }

  // A sample route copied into the program folder.
  void CopySample(const char* name) {
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(name),
             dir.path() / fs::u8path(name));
  }

  // Shows the window at the size the editor tests use, active.
  bool ShowActive() {
    w().resize(1400, 900);
    w().show();
    w().activateWindow();
    return QTest::qWaitForWindowActive(&w());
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
  // Two lines per route row, numbered in column 0.
  QTableWidget* t = w().table();
  EXPECT_EQ(t->rowCount(), std::max(2 * (rows + 1), 40));
  EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(t->item(1, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(t->item(2, 0)->text(), QStringLiteral(" 2"));
  EXPECT_EQ(t->horizontalHeaderItem(5)->text(), ToQString(u"名\u3000\u3000称"));
  EXPECT_EQ(ToQString(program->state().route.ItemName[1]), t->item(0, 5)->text().trimmed());
  EXPECT_TRUE(w().action("総延長管芯")->isChecked());
  EXPECT_TRUE(w().action("指定無し")->isChecked());

  // The cell entry puts the editor over the current cell with the column's
  // stored value and guidance: the 名称 cell of route row 2 loads its code.
  t->setCurrentCell(2, 5);
  QLineEdit* editor = w().editor();
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->text(), ToQString(program->state().route.ItemCode[2]));
  EXPECT_EQ(editor->mapTo(t, QPoint(0, 0)).y(),
            t->visualItemRect(t->item(2, 5)).top() + t->viewport()->y() - 1);
  EXPECT_EQ(Label("Lbl説明2"), ToQString(u"   (-)下向き"));
  EXPECT_TRUE(w().findChild<QLabel*>(QStringLiteral("Lbl説明13"))->isVisible());
  EXPECT_TRUE(boxes.shown.empty());

  const fs::path picture = fs::path(SAYANAMI_BINARY_DIR) / "main_window.png";
  ASSERT_TRUE(w().grab().save(QString::fromStdString(picture.string())));
  EXPECT_GT(fs::file_size(picture), 10000u);
}

// The colour input-data export and the summary quantity export each write a
// new workbook into the export folder, have the shell open it once and show
// their closing message; where nothing opens it, the place is said.
TEST_F(Window, SpreadsheetCommandsWriteAndOpenAWorkbook) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  AppState& state = program->state();
  const fs::path out = dir.path() / "out";
  fs::create_directory(out);
  state.settings.JWCDIR = dir.folder() + u"out/";
  state.flags.InputFinished = 1;
  struct Case {
    const char* action;
    const char16_t* book;
    const char16_t* message;
  };
  for (const Case& c :
       {Case{"データExcel変換2", u"鞘並図データ_", u"変換を終了しました印刷できます"},
        Case{"数量Excel変換2", u"鞘並図_", u"読込み終了しました印刷できます"}}) {
    SCOPED_TRACE(c.action);
    shell.opened.clear();
    boxes.shown.clear();
    w().action(c.action)->trigger();
    ASSERT_EQ(shell.opened.size(), 1u);
    const fs::path written = ToFsPath(shell.opened[0]);
    EXPECT_EQ(written.parent_path(), out);
    EXPECT_EQ(written.filename().u16string().rfind(c.book, 0), 0u);
    EXPECT_EQ(written.extension(), ".xlsx");
    EXPECT_TRUE(fs::exists(written));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.message);
  }
  EXPECT_EQ(state.flags.ColourOutput, 0);
  EXPECT_EQ(state.settings.ZAIRYOUITIRAN, 1);
  // Where the shell knows no program for the workbook, a second box says
  // where the workbook is.
  shell.answer = false;
  shell.opened.clear();
  boxes.shown.clear();
  w().action("データExcel変換2")->trigger();
  ASSERT_EQ(shell.opened.size(), 1u);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, u"変換を終了しました印刷できます");
  EXPECT_EQ(
      boxes.shown[1].text,
      u"ブックを開くプログラムが見つかりません。ブックは次の場所にあります。\n" + shell.opened[0]);
  EXPECT_EQ(ToFsPath(shell.opened[0]).parent_path(), out);
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(out)) ++files;
  EXPECT_EQ(files, 3u);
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
      {"コピー", u"コピー(&C)", QKeySequence(QStringLiteral("Ctrl+C")), true},
      {"行挿入", u"１行挿入", QKeySequence(QStringLiteral("Shift+Ins")), true},
      {"行削除", u"１行削除", QKeySequence(QStringLiteral("Shift+Del")), true},
      {"測点計算", u"測点計算", QKeySequence(QStringLiteral("F2")), true},
      {"IP間計算", u"IP間計算", QKeySequence(QStringLiteral("F3")), true},
      {"入力データpri", u"鞘並図作成 印刷(A4縦)", {}, true},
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

// Ctrl+O on a picture renamed .SNM, on the sample cut off in its header (on
// line 10) and on a path that is not there: each shows one box that names
// the file and what is wrong with it, and leaves the sample on screen,
// named and unmodified; the files stay as they were.
TEST_F(Window, AFileThatFailsToReadOrAMissingPathLeavesTheOpenRoute) {
  testing::CurrentDirectoryScope cwd(dir.path());
  const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  testing::WriteBytes(dir / u"picture.SNM", picture);
  const std::string sample = testing::ReadBytes(dir / u"塩ビ配水管.SNM");
  size_t line10 = 0;
  for (int line = 0; line < 9; ++line) line10 = sample.find("\r\n", line10) + 2;
  const std::string cut = sample.substr(0, line10 + 5);
  testing::WriteBytes(dir / u"cut.SNM", cut);
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  ASSERT_TRUE(ShowActive());
  AppState& s = program->state();
  const RouteTable route = s.route;
  const QString label = Label("Lblファイル");
  const struct {
    const char16_t* name;
    const char16_t* says;
  } cases[] = {
      {u"picture.SNM", u" )は鞘並図のファイルではありません。何も読込みませんでした。"},
      {u"cut.SNM",
       u" )は 10 行目で終わっていて、データが途中で切れています。何も読込みませんでした。"},
      {u"none.SNM", u" )が見つかりません。何も読込みませんでした。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToQString(c.name).toStdString());
    boxes.shown.clear();
    dialogs.Choose(dir.folder() + c.name);
    QTest::keyClick(&w(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"ファイル( " + dir.folder() + c.name + c.says);
    EXPECT_EQ(s.route, route);
    EXPECT_EQ(s.settings.DocTitle, u"塩ビ配水管");
    EXPECT_EQ(Label("Lblファイル"), label);
    EXPECT_EQ(s.flags.DataModified, 0);
  }
  EXPECT_EQ(testing::ReadBytes(dir / u"picture.SNM"), picture);
  EXPECT_EQ(testing::ReadBytes(dir / u"cut.SNM"), cut);
}

// The editor keeps Ctrl+C, Ctrl+V, Shift+Ins and Shift+Del for the menu.
TEST_F(Window, EditorKeysRunTheEditMenu) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  w().show();
  w().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  AppState& s = program->state();
  const int16_t rows = s.route.RowCount;
  const std::u16string third = s.route.ItemCode[3];
  w().table()->setCurrentCell(2, 2);  // route row 2
  QLineEdit* editor = w().editor();
  ASSERT_TRUE(editor->hasFocus());
  QApplication::clipboard()->setText(QStringLiteral("system"));
  s.flags.CellClipboard = u"5";
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  // Pasted and committed into ＋測点: the editor went on to 管種.
  EXPECT_EQ(s.route.PlusStation[2], 5);
  EXPECT_EQ(s.route.PlusEntered[2], 1);
  EXPECT_EQ(w().table()->currentColumn(), 3);
  EXPECT_EQ(s.flags.DataModified, 1);
  w().table()->setCurrentCell(2, 2);
  ASSERT_TRUE(editor->hasFocus());
  QTest::keyClick(editor, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(s.route.RowCount, rows - 1);
  EXPECT_EQ(s.route.ItemCode[2], third);
  QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(s.route.RowCount, rows);
  EXPECT_EQ(s.undo.entries[1].kind, kUndoRowInserted);
  EXPECT_EQ(s.undo.entries[2].kind, kUndoRowDeleted);
  editor->setText(QStringLiteral(" 150 "));
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(s.flags.CellClipboard, u"150");
  EXPECT_TRUE(boxes.shown.empty());
}

// Keys typed into the editor reach its handler with their codes and
// modifiers; Enter commits and the editor moves on over the next cell, a
// merged one or one line of a two-value length.
TEST_F(Window, TypingIntoTheEditorCommitsCells) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  ASSERT_TRUE(ShowActive());
  AppState& s = program->state();
  QTableWidget* t = w().table();
  QLineEdit* editor = w().editor();
  // Route row 3's 口径 (table lines are grid lines less one).
  t->setCurrentCell(4, 4);
  ASSERT_TRUE(editor->hasFocus());
  const double d = std::fabs(s.route.Diameter[3]);
  EXPECT_EQ(editor->geometry().height(), t->visualRect(t->model()->index(4, 4)).height() + 2);
  EXPECT_GT(editor->geometry().height(), t->rowHeight(4) + 2);
  editor->clear();
  QTest::keyClicks(editor, QString::number(d));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(std::fabs(s.route.Diameter[3]), d);
  EXPECT_EQ(t->currentRow(), 4);
  EXPECT_EQ(t->currentColumn(), 5);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(s.undo.entries[1].kind, 4);
  EXPECT_EQ(s.flags.DataModified, 1);
  // Up and Down move one route row; Shift+Enter stores without moving or
  // recording.
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(t->currentRow(), 7);
  QTest::keyClick(editor, Qt::Key_Up);
  EXPECT_EQ(t->currentRow(), 4);
  t->setCurrentCell(4, 7);
  editor->setText(QStringLiteral("2"));
  QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s.route.Restraint[3], 2);
  EXPECT_EQ(t->currentRow(), 4);
  EXPECT_EQ(t->currentColumn(), 7);
  EXPECT_EQ(s.undo.entries[1].kind, 4);
  // The first straight pipe's two length lines: the editor covers one.
  int32_t pipe = 1;
  while (pipe < s.route.RowCount && s.route.ItemCode[pipe] != u"1") ++pipe;
  ASSERT_EQ(s.route.ItemCode[pipe], u"1");
  t->setCurrentCell(2 * pipe - 1, 6);  // its second line
  EXPECT_EQ(editor->geometry().height(),
            t->visualRect(t->model()->index(2 * pipe - 1, 6)).height() + 2);
  EXPECT_LT(editor->geometry().height(), t->rowHeight(2 * pipe - 1) + 3);
  editor->clear();
  QTest::keyClicks(editor, QStringLiteral("3000"));
  QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(s.route.Length2[pipe], 3000);
  EXPECT_TRUE(t->item(2 * pipe - 1, 6)->text().contains(QStringLiteral("3,000")) ||
              t->item(2 * pipe - 1, 6)->text().contains(QStringLiteral("3000")))
      << t->item(2 * pipe - 1, 6)->text().toStdString();
  EXPECT_EQ(t->currentRow(), 2 * pipe);
  EXPECT_EQ(t->currentColumn(), 1);
  // A kind typed in lower case on route row 10 shows in upper case.
  t->setCurrentCell(18, 3);
  editor->clear();
  QTest::keyClicks(editor, QStringLiteral("hv"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(s.route.PipeKind[10], u"HV");
  EXPECT_EQ(t->item(18, 3)->text().trimmed(), QStringLiteral("HV"));
  EXPECT_EQ(t->currentColumn(), 4);
  EXPECT_TRUE(boxes.shown.empty());
  const fs::path picture = fs::path(SAYANAMI_BINARY_DIR) / "main_window_typed.png";
  ASSERT_TRUE(w().grab().save(QString::fromStdString(picture.string())));
}

// Up and Down drop what was typed and show the cell's stored value again,
// also where the cursor cannot move: Up on route row 1, Down on the second
// line of the row after the last. Nothing is stored or recorded.
TEST_F(Window, UpAndDownDropTheTypingWhereTheCursorStays) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  ASSERT_TRUE(ShowActive());
  AppState& s = program->state();
  QTableWidget* t = w().table();
  QLineEdit* editor = w().editor();
  const int lastLine = 2 * s.route.RowCount + 1;  // table lines are grid lines less one
  const struct {
    int line, col;
    Qt::Key key;
  } cases[] = {{0, 4, Qt::Key_Up}, {0, 5, Qt::Key_Up}, {lastLine, 1, Qt::Key_Down}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.line << " " << c.col);
    t->setCurrentCell(c.line, c.col);
    ASSERT_TRUE(editor->hasFocus());
    const QString stored = editor->text();
    const RouteTable before = s.route;
    const int32_t modified = s.flags.DataModified;
    QTest::keyClicks(editor, QStringLiteral("77"));  // over the selected value
    ASSERT_EQ(editor->text(), QStringLiteral("77"));
    QTest::keyClick(editor, c.key);
    EXPECT_EQ(t->currentRow(), c.line);
    EXPECT_EQ(t->currentColumn(), c.col);
    EXPECT_EQ(editor->text(), stored);
    EXPECT_EQ(editor->selectedText(), stored);
    EXPECT_TRUE(s.route == before);
    EXPECT_EQ(s.undo.entries[1].kind, kUndoEmpty);
    EXPECT_EQ(s.flags.DataModified, modified);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// The window on a copy of the 塩ビ sample with Qt's own message boxes. While
// `answer` runs, each box, once shown, is answered by Enter, and `said`
// keeps its text.
struct WindowWithQtBoxes : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::CurrentDirectoryScope cwd{dir.path()};
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  std::unique_ptr<Program> program;
  QStringList said;
  QTimer answer;

  WindowWithQtBoxes() {
    TestAppReady();
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM"),
             dir.path() / fs::u8path("塩ビ配水管.SNM"));
    program = std::make_unique<Program>(PortOverrides{nullptr, &dialogs, &store});
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      said << box->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
  }

  // Started on the sample, shown at the editor tests' size (or the one
  // given), active.
  bool StartActive(int width = 1400, int height = 900) {
    if (!program->Start({dir.folder() + u"塩ビ配水管.SNM"})) return false;
    MainWindow& w = program->window();
    w.resize(width, height);
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
  }
};

// The NS sample cut after route row 20's two records (its first record
// counts 45 rows), with Qt's own boxes closed by Enter: ファイルの合成 of it
// says so and appends nothing; Ctrl+O keeps its 20 rows, the liner of row 20
// among them, and a new end row as a route without a name, modified, the
// label showing the folder, and says so.
TEST_F(WindowWithQtBoxes, ADocumentCutBetweenRowsOpensUnnamed) {
  const std::string sample =
      testing::ReadBytes(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM"));
  size_t end = 0;
  for (int line = 0; line < 55; ++line) end = sample.find("\r\n", end) + 2;
  testing::WriteBytes(dir / u"cut.SNM", sample.substr(0, end));
  ASSERT_TRUE(StartActive(1366, 768));
  MainWindow& w = program->window();
  AppState& s = program->state();
  auto label = [&] { return w.findChild<QLabel*>(QStringLiteral("Lblファイル"))->text(); };
  answer.start();
  const QString cut =
      ToQString(u"ファイル( " + dir.folder() +
                u"cut.SNM )は 45 行のデータがあるはずですが、No 20 までしかありません。");

  const RouteTable route = s.route;
  dialogs.Choose(dir.folder() + u"cut.SNM");
  w.action("File合成")->trigger();
  EXPECT_EQ(said, QStringList{cut + QStringLiteral("何も読込みませんでした。")});
  EXPECT_TRUE(s.route == route);
  EXPECT_EQ(s.flags.DataModified, 0);
  EXPECT_EQ(label(), ToQString(dir.folder() + u"塩ビ配水管.SNM"));

  said.clear();
  dialogs.Choose(dir.folder() + u"cut.SNM");
  QApplication::setActiveWindow(&w);
  QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
  answer.stop();
  EXPECT_EQ(said,
            QStringList{cut + QStringLiteral("読込めた行を名前のないデータとして開きました。")});
  EXPECT_EQ(s.route.RowCount, 20);
  EXPECT_EQ(s.route.ItemName[20], u"ライナ");
  EXPECT_EQ(s.route.ItemName[21], kEndRowName);
  EXPECT_EQ(s.settings.DocTitle, u"");
  EXPECT_EQ(s.flags.DataModified, 1);
  EXPECT_EQ(label(), ToQString(dir.folder()));
  EXPECT_EQ(w.table()->item(39, 5)->text().trimmed(), QStringLiteral("ライナ"));
  EXPECT_EQ(w.table()->item(41, 5)->text().trimmed(), QStringLiteral("終　了"));
  EXPECT_EQ(testing::ReadBytes(dir / u"cut.SNM"), sample.substr(0, end));
}

// The row commands' keys with Qt's own message box: Ctrl+L before any Ctrl+G
// shows that no row was copied, OK by Enter, and the route and the editor
// stay as they were; Ctrl+G on row 1 and Ctrl+L on row 3 paste row 1 there,
// and Esc takes the paste back.
TEST_F(WindowWithQtBoxes, RowPasteKeys) {
  ASSERT_TRUE(StartActive());
  MainWindow& w = program->window();
  AppState& s = program->state();
  QTableWidget* t = w.table();
  QLineEdit* editor = w.editor();
  const RouteTable before = s.route;
  t->setCurrentCell(4, 3);  // route row 3's 管種
  answer.start();
  QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
  answer.stop();
  EXPECT_EQ(said, QStringList{ToQString(ErrorText(kTextNoRowCopied))});
  EXPECT_TRUE(s.route == before);
  EXPECT_EQ(s.undo.entries[1].kind, kUndoEmpty);
  // The window active again, as the window manager leaves it when the box
  // closes: the editor has the focus back.
  QApplication::setActiveWindow(&w);
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(t->currentRow(), 4);

  t->setCurrentCell(0, 3);
  QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier);
  t->setCurrentCell(4, 3);
  QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(s.route.ItemCode[3], before.ItemCode[1]);
  EXPECT_EQ(s.route.ItemName[3], before.ItemName[1]);
  ASSERT_TRUE(editor->hasFocus());
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_TRUE(s.route == before);
  EXPECT_EQ(ToQString(before.ItemName[3]), t->item(4, 5)->text().trimmed());
}

// Text pasted into the editor from the system clipboard, holding a line
// break a word processor gives as U+000B, into the 曲点 of the 45° bend,
// then Enter: Qt's own box names the character by its code, OK by Enter,
// and the route, the saved mark and the undo stack stay as they were; the
// editor keeps the pasted text, selected, on the same cell.
TEST_F(WindowWithQtBoxes, APastedControlCharacterIsRefused) {
  ASSERT_TRUE(StartActive());
  MainWindow& w = program->window();
  AppState& s = program->state();
  ASSERT_EQ(s.route.ItemCode[3], u"45");
  QTableWidget* t = w.table();
  QLineEdit* editor = w.editor();
  const RouteTable before = s.route;
  const bool saved = s.flags.SavedMark;
  t->setCurrentCell(4, 8);  // route row 3's 曲点
  ASSERT_TRUE(editor->hasFocus());
  const QString pasted = QStringLiteral("U\u000B45");
  QApplication::clipboard()->setText(pasted);
  editor->selectAll();
  editor->paste();
  ASSERT_EQ(editor->text(), pasted);
  answer.start();
  QTest::keyClick(editor, Qt::Key_Return);
  answer.stop();
  EXPECT_EQ(said,
            QStringList{ToQString(FilledText(kTextUnsavableEntry, {u"U\u000B45", u"U+000B"}))});
  EXPECT_TRUE(s.route == before);
  EXPECT_EQ(s.flags.SavedMark, saved);
  EXPECT_EQ(s.undo.entries[1].kind, kUndoEmpty);
  QApplication::setActiveWindow(&w);
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(t->currentRow(), 4);
  EXPECT_EQ(t->currentColumn(), 8);
  EXPECT_EQ(editor->text(), pasted);
  EXPECT_EQ(editor->selectedText(), pasted);
}

// 「U」 typed with keys into the 曲点 of the 45° bend, then Enter: Qt's own
// box names it as a slope code without an angle, OK by Enter, and the
// route, the saved mark and the undo stack stay as they were; the editor
// keeps 「U」, selected, on the same cell.
TEST_F(WindowWithQtBoxes, ASlopeCodeWithoutAnAngleIsRefused) {
  ASSERT_TRUE(StartActive(1366, 768));
  MainWindow& w = program->window();
  AppState& s = program->state();
  ASSERT_EQ(s.route.ItemCode[3], u"45");
  QTableWidget* t = w.table();
  QLineEdit* editor = w.editor();
  const RouteTable before = s.route;
  const bool saved = s.flags.SavedMark;
  t->setCurrentCell(4, 8);  // route row 3's 曲点
  ASSERT_TRUE(editor->hasFocus());
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("U"));
  answer.start();
  QTest::keyClick(editor, Qt::Key_Return);
  answer.stop();
  EXPECT_EQ(said, QStringList{QStringLiteral(
                      "曲点( U )には縦断曲りの角度がないため入力できません。U または D "
                      "のあとに、0 より大きく 90 以下の角度を続けて入力してください( 例 U45 )。")});
  EXPECT_TRUE(s.route == before);
  EXPECT_EQ(s.flags.SavedMark, saved);
  EXPECT_EQ(s.undo.entries[1].kind, kUndoEmpty);
  QApplication::setActiveWindow(&w);
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(t->currentRow(), 4);
  EXPECT_EQ(t->currentColumn(), 8);
  EXPECT_EQ(editor->text(), QStringLiteral("U"));
  EXPECT_EQ(editor->selectedText(), QStringLiteral("U"));
}

// Esc in the editor takes the newest edit back: a cut length typed over
// returns to its value, in the route and in the grid.
TEST_F(Window, EscInTheEditorTakesAnEditBack) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  ASSERT_TRUE(ShowActive());
  AppState& s = program->state();
  QTableWidget* t = w().table();
  QLineEdit* editor = w().editor();
  const double length = s.route.Length2[5];
  const QString shown = t->item(8, 6)->text();
  t->setCurrentCell(8, 6);  // route row 5, the cut pipe's length
  ASSERT_TRUE(editor->hasFocus());
  editor->clear();
  QTest::keyClicks(editor, QStringLiteral("1234"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(s.route.Length2[5], 1234);
  ASSERT_NE(t->item(8, 6)->text(), shown);
  t->setCurrentCell(8, 6);
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(s.route.Length2[5], length);
  EXPECT_EQ(t->item(8, 6)->text(), shown);
  // The editor over the cell shows the restored value, not the typed one.
  EXPECT_EQ(editor->text(), QString::number(length));
  EXPECT_EQ(s.undo.entries[1].kind, kUndoEmpty);
  EXPECT_EQ(s.flags.DataModified, 1);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(boxes.shown.empty());
  const fs::path picture = fs::path(SAYANAMI_BINARY_DIR) / "main_window_undo.png";
  ASSERT_TRUE(w().grab().save(QString::fromStdString(picture.string())));
}

// The editor placed on a cell holds the cell's value selected: typing
// replaces it. End and Home place the caret as usual; a refused code stays
// in the editor, selected.
TEST_F(Window, TypingOverACellReplacesItsValue) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  ASSERT_TRUE(ShowActive());
  AppState& s = program->state();
  QTableWidget* t = w().table();
  QLineEdit* editor = w().editor();
  int32_t pipe = 1;
  while (pipe < s.route.RowCount && !(s.route.ItemCode[pipe] == u"1" && s.route.Length1[pipe] > 1))
    ++pipe;
  ASSERT_EQ(s.route.ItemCode[pipe], u"1");
  const int32_t count = static_cast<int32_t>(s.route.Length1[pipe]);
  // Table lines are grid lines less one: route row r starts on line 2r-2.
  t->setCurrentCell(2 * pipe - 2, 6);
  ASSERT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->text(), QString::number(count));
  EXPECT_EQ(editor->selectedText(), editor->text());
  QTest::keyClicks(editor, QStringLiteral("1"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(s.route.Length1[pipe], 1);
  // End puts the caret after the text, Home before it.
  t->setCurrentCell(2 * pipe - 2, 6);
  ASSERT_EQ(editor->text(), QStringLiteral("1"));
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClicks(editor, QStringLiteral("0"));
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClicks(editor, QStringLiteral("2"));
  EXPECT_EQ(editor->text(), QStringLiteral("210"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(s.route.Length1[pipe], 210);
  EXPECT_TRUE(boxes.shown.empty());
  // A code the kind does not list: the row keeps its code, the editor its
  // text, selected, on the same cell.
  t->setCurrentCell(2 * pipe - 2, 5);
  QTest::keyClicks(editor, QStringLiteral("qq9"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(s.route.ItemCode[pipe], u"1");
  EXPECT_EQ(t->currentRow(), 2 * pipe - 2);
  EXPECT_EQ(t->currentColumn(), 5);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->text(), QStringLiteral("qq9"));
  EXPECT_EQ(editor->selectedText(), QStringLiteral("qq9"));
}

// A diameter the row's kind is not made in: a warning naming it, the row
// and the saved mark as they were, the editor holding the typed text,
// selected, on the same cell.
TEST_F(Window, ARefusedDiameterStaysInTheEditor) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  ASSERT_TRUE(ShowActive());
  AppState& s = program->state();
  QTableWidget* t = w().table();
  QLineEdit* editor = w().editor();
  int32_t pipe = 1;
  while (pipe < s.route.RowCount && s.route.ItemCode[pipe] != u"1") ++pipe;
  ASSERT_EQ(s.route.ItemCode[pipe], u"1");
  const RouteTable before = s.route;
  const bool saved = s.flags.SavedMark;
  t->setCurrentCell(2 * pipe - 2, 4);
  QTest::keyClicks(editor, QStringLiteral("15"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.starts_with(u"口径( 15 )は管種( " + s.route.PipeKind[pipe] +
                                              u" )に有りません、"));
  EXPECT_TRUE(s.route == before);
  EXPECT_EQ(s.flags.SavedMark, saved);
  EXPECT_EQ(t->currentRow(), 2 * pipe - 2);
  EXPECT_EQ(t->currentColumn(), 4);
  EXPECT_TRUE(editor->hasFocus());
  EXPECT_EQ(editor->text(), QStringLiteral("15"));
  EXPECT_EQ(editor->selectedText(), QStringLiteral("15"));
}

TEST_F(Window, AboutBoxOpensOnce) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({}));
  w().action("バージョン情報")->trigger();
  AboutBox* box = w().aboutBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(box->windowTitle(), ToQString(u"鞘並図の自動作図のﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
            QStringLiteral("Version 7.0.0"));
  EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
            ToQString(u"鞘並図の自動作図"));
  w().action("バージョン情報")->trigger();
  EXPECT_EQ(w().aboutBox(), box);
  box->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(w().aboutBox(), nullptr);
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

TEST_F(Window, InputViewSpansColoursAndAlignments) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  AppState& state = program->state();
  QTableWidget* t = w().table();
  QtGrid& grid = w().grid();
  const int32_t rows = state.route.RowCount;
  bool sawTwoValues = false;
  for (int32_t n = 1; n <= rows + 1; ++n) {
    const int line = 2 * n - 2;  // table row of the route row's first line
    // 口径 and 名称: one cell over the route row's two lines, never further.
    for (int col : {0, 4, 5}) {
      EXPECT_EQ(t->rowSpan(line, col), 2) << n << " col " << col;
      EXPECT_EQ(t->columnSpan(line, col), 1);
    }
    // 長さ with two values shows two cells.
    if (t->item(line, 6)->text() != t->item(line + 1, 6)->text()) {
      sawTwoValues = true;
      EXPECT_EQ(t->rowSpan(line, 6), 1) << n;
      EXPECT_EQ(t->rowSpan(line + 1, 6), 1) << n;
    }
    // Texts coloured from the palette; the second line keeps its own colour.
    int32_t field = kFieldDiameter;
    FormatCellText(state, field, n);
    EXPECT_EQ(t->item(line, 4)->foreground().color(), PaletteColour(field)) << n;
  }
  EXPECT_TRUE(sawTwoValues);
  EXPECT_EQ(PaletteColour(13), QColor(0xFF, 0x00, 0xFF));
  EXPECT_EQ(PaletteColour(2), QColor(0x00, 0x80, 0x00));
  EXPECT_EQ(t->item(0, 6)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(t->item(0, 5)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
  // The current cell's rectangle is its whole span.
  grid.SetCurrentCell(3, 4);
  const CellRect r = grid.CellRectangle(3, 4);
  // (The table leaves its grid line out of a cell's rectangle.)
  EXPECT_GT(r.height, t->rowHeight(2));
  EXPECT_GE(r.height, t->rowHeight(2) + t->rowHeight(3) - 1);
  EXPECT_GE(r.width, t->columnWidth(4) - 1);
  // A 210-twip line fits the window font.
  EXPECT_GE(t->rowHeight(2), QFontMetrics(t->font()).height());
  EXPECT_TRUE(boxes.shown.empty());
}

// ▼ and ▲ page the input view by the whole route rows the grid shows, 20 at
// most (40 lines); the total button steps the 総延長 basis and rewrites its
// column.
TEST_F(Window, PagesTheInputViewAndSwitchesTheTotalBasis) {
  CopySample("NS形配水本管.SNM");
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  AppState& state = program->state();
  ASSERT_GT(state.route.RowCount, 40);
  QtGrid& grid = w().grid();
  auto button = [&](const char* name) {
    return w().findChild<QPushButton*>(QString::fromUtf8(name));
  };
  EXPECT_EQ(grid.TopRow(), 1);
  QTableWidget* t = w().table();
  int shown = 0;
  for (int r = 0; r < t->rowCount(); ++r)
    if (t->rowViewportPosition(r) >= 0 &&
        t->rowViewportPosition(r) + t->rowHeight(r) <= t->viewport()->height())
      ++shown;
  const int page = std::min(shown - shown % 2, 40);
  ASSERT_GE(page, 2);
  button("Comdwn")->click();
  EXPECT_EQ(grid.TopRow(), 1 + page);
  EXPECT_EQ(grid.CellText(1 + page, 0), FromQString(QString::number(1 + page / 2)));
  const fs::path picture = fs::path(SAYANAMI_BINARY_DIR) / "main_window_page2.png";
  ASSERT_TRUE(w().grab().save(QString::fromStdString(picture.string())));
  button("Comup")->click();
  EXPECT_EQ(grid.TopRow(), 1);

  const int16_t basis = state.settings.SOUENTYOU;
  const QString caption = button("Com総延長")->text();
  button("Com総延長")->click();
  EXPECT_NE(state.settings.SOUENTYOU, basis);
  EXPECT_NE(button("Com総延長")->text(), caption);
  EXPECT_TRUE(boxes.shown.empty());
}

// A frozen grid only notes its cursor; what shows afterwards is what moving
// the cursor at once would have shown: the view scrolled to the cell, an
// explicit top line set after it winning, and a click replacing the cell.
TEST_F(Window, AFrozenGridEndsWhereItsCursorMovesWouldLeaveIt) {
  CopySample("NS形配水本管.SNM");
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  QtGrid& grid = w().grid();
  const int32_t last = grid.Rows() - 1;
  ASSERT_GT(last, 80);
  grid.SetGridVisible(false);
  grid.SetCurrentCell(last, 3);
  EXPECT_EQ(grid.CurrentRow(), last);
  EXPECT_GT(grid.TopRow(), 40);
  grid.SetCurrentCell(3, 2);
  grid.SetTopRow(41);
  grid.SetGridVisible(true);
  EXPECT_EQ(grid.TopRow(), 41);
  EXPECT_EQ(grid.CurrentRow(), 3);
  EXPECT_EQ(w().table()->currentRow(), 2);
  grid.SetGridVisible(false);
  grid.SetCurrentCell(5, 3);
  w().table()->setCurrentCell(44, 6);  // as a click would
  grid.SetGridVisible(true);
  EXPECT_EQ(grid.CurrentRow(), 45);
  EXPECT_EQ(grid.CurrentCol(), 6);
}

TEST_F(Window, CellEntryOnlyWhileTheGridIsShown) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
  QtGrid& grid = w().grid();
  int entries = 0;
  grid.SetCellEntryHandler([&] { ++entries; });
  grid.SetGridVisible(false);
  grid.SetCurrentCell(5, 3);
  w().table()->setCurrentCell(6, 6);  // as a click would
  EXPECT_EQ(entries, 0);
  grid.SetGridVisible(true);
  grid.SetCurrentCell(7, 6);  // the same cell, first time after showing
  EXPECT_EQ(entries, 1);
  grid.SetCurrentCell(9, 6);
  EXPECT_EQ(entries, 2);
  w().table()->setCurrentCell(10, 6);
  EXPECT_EQ(entries, 3);
  EXPECT_EQ(grid.CursorRouteRow(), 6);
  // A text change on the shown grid splits and joins the spans at once.
  grid.SetCellText(9, 4, u"x");
  EXPECT_EQ(w().table()->rowSpan(8, 4), 1);
  grid.SetCellText(10, 4, u"x");
  EXPECT_EQ(w().table()->rowSpan(8, 4), 2);
}

}  // namespace
}  // namespace sayanami::ui

namespace sayanami::ui {
namespace {

// A GX route typed into an empty document: the pipe typed below the bend
// gets its liner above it at once, and the editor follows the pipe.
TEST_F(Window, APipeTypedBelowABendShowsItsLiner) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({}));
  ASSERT_TRUE(ShowActive());
  AppState& s = program->state();
  QTableWidget* t = w().table();
  QLineEdit* editor = w().editor();
  // Table lines are grid lines less one: route row r starts on line 2r-2.
  auto type = [&](int32_t row, int32_t col, const QString& text) {
    t->setCurrentCell(2 * row - 2, col);
    ASSERT_TRUE(editor->hasFocus());
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
  };
  type(1, 3, QStringLiteral("gx"));
  type(1, 4, QStringLiteral("150"));
  type(1, 5, QStringLiteral("1"));
  for (const QString& code : {QStringLiteral("90"), QStringLiteral("1")}) {
    const int32_t row = code == QStringLiteral("90") ? 2 : 3;
    type(row, 3, QString());
    type(row, 4, QString());
    type(row, 5, code);
  }
  EXPECT_EQ(s.route.RowCount, 501);
  EXPECT_EQ(s.route.ItemCode[3], u"R");
  EXPECT_EQ(s.route.ItemCode[4], u"1");
  EXPECT_EQ(t->item(4, 5)->text().trimmed(), QStringLiteral("ライナ"));
  EXPECT_EQ(t->item(4, 3)->text().trimmed(), QStringLiteral("GX"));
  // The editor went on to the pipe's 長さ cell, one route row further down.
  EXPECT_EQ(t->currentRow(), 6);
  EXPECT_EQ(t->currentColumn(), 6);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(boxes.shown.empty());
  const fs::path picture = fs::path(SAYANAMI_BINARY_DIR) / "main_window_liner.png";
  ASSERT_TRUE(w().grab().save(QString::fromStdString(picture.string())));
}

}  // namespace
}  // namespace sayanami::ui
