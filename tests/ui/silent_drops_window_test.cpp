// What the user typed or did, as the window shows it: Esc throws the typing
// away also with nothing left to take back, a cancelled question keeps the
// typing selected and stops the command, a code a cell does not take is
// refused by name, the editor stands over the current cell after a row
// command on the last page, the merge dialog says it merges, and Esc after
// the route's end moved leaves the end row. Qt's own message boxes and file
// dialog, answered by keys from a timer that finds them, and the user's keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/editor/cell_editor.h"
#include "model/app_state.h"
#include "platform/memory_settings_store.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

const char16_t kPvcSample[] = u"塩ビ配水管.SNM";
const char16_t kNsSample[] = u"NS形配水本管.SNM";

// The table's line of route row n's first grid line.
int FirstLine(int n) { return 2 * n - 2; }

struct SilentDropsWindow : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  testing::RecordingShell shell;
  std::unique_ptr<Program> program;
  fs::path doc;
  QTimer boxCloser;
  struct SeenBox {
    std::u16string title, text;
    QMessageBox::Icon icon;
  };
  std::vector<SeenBox> boxes;
  // The keys that answer the next boxes; Return (the default button) when none.
  std::deque<Qt::Key> answers;

  SilentDropsWindow() {
    TestAppReady();
    boxCloser.setInterval(10);
    QObject::connect(&boxCloser, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      boxes.push_back({FromQString(box->windowTitle()), FromQString(box->text()), box->icon()});
      Qt::Key key = Qt::Key_Return;
      if (!answers.empty()) {
        key = answers.front();
        answers.pop_front();
      }
      QTest::keyClick(box, key);
    });
    boxCloser.start();
  }

  // The program on a copy of the sample, its window at the size of a
  // 1366 × 768 screen's free area, the editor on route row 1's 測点. With
  // Qt's own file dialogs when `qtDialogs`.
  void Start(const char16_t* sample, bool qtDialogs = false) {
    doc = dir.path() / fs::path(std::u16string(sample));
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::path(std::u16string(sample)), doc);
    program = std::make_unique<Program>(
        PortOverrides{nullptr, qtDialogs ? nullptr : &dialogs, &store, &shell});
    testing::CurrentDirectoryScope cwd(dir.path());
    ASSERT_TRUE(program->Start({dir.folder() + std::u16string(sample)}));
    w().resize(1366, 700);
    w().show();
    Activate();
  }

  MainWindow& w() { return program->window(); }
  AppState& state() { return program->state(); }
  QLineEdit* editor() { return w().editor(); }
  QTableWidget* table() { return w().table(); }

  // The window active again, as the window manager leaves it when a box or
  // dialog closes.
  void Activate() {
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  // The user clicks the cell (table line, column): on the current cell the
  // click lands on the editor standing over it.
  void Click(int line, int col) {
    if (table()->currentRow() == line && table()->currentColumn() == col) {
      QTest::mouseClick(editor(), Qt::LeftButton);
      return;
    }
    table()->scrollToItem(table()->item(line, col));
    const QRect cell = table()->visualRect(table()->model()->index(line, col));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(table()->currentRow(), line);
    ASSERT_EQ(table()->currentColumn(), col);
  }
  // The user clicks the cell and types over its value (selected with
  // Ctrl+A where the click put the text cursor into it).
  void Type(int line, int col, const QString& text) {
    Click(line, col);
    ASSERT_TRUE(editor()->hasFocus());
    if (editor()->selectedText() != editor()->text())
      QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor(), text);
  }
  // The editor shows the stored value of the current cell, selected, and
  // holds nothing a command would commit.
  void ExpectStoredValueShown() {
    EXPECT_EQ(editor()->text(), editor()->selectedText());
    EXPECT_FALSE(EntryPending(state())) << editor()->text().toStdString();
  }
  // The editor stands over the current cell, as the cell entry places it:
  // one pixel above it, two pixels wider and taller.
  void ExpectEditorOverTheCurrentCell(const char* after) {
    SCOPED_TRACE(after);
    QTest::qWait(50);
    const QRect cell = table()->visualRect(table()->currentIndex());
    EXPECT_EQ(editor()->geometry(), cell.adjusted(0, -1, 2, 1))
        << "current line " << table()->currentRow();
    EXPECT_TRUE(editor()->isVisible());
  }
  std::string Disk() const { return testing::ReadBytes(doc); }
};

// With nothing to take back (the document just opened), Esc throws the
// typing away and the editor shows the cell's value again: 5 typed in row
// 1's 長さ, row 2's 名称 cleared, and "abc" refused in 長さ by Enter. 上書き
// 保存 then writes the route as opened.
TEST_F(SilentDropsWindow, EscWithNothingToTakeBackThrowsTheTypingAway) {
  Start(kPvcSample);
  const RouteTable opened = state().route;
  Type(FirstLine(1), 6, QStringLiteral("5"));
  QTest::keyClick(editor(), Qt::Key_Escape);
  EXPECT_EQ(editor()->text(), QStringLiteral("3"));
  ExpectStoredValueShown();

  Click(FirstLine(2), 5);
  ASSERT_EQ(editor()->text(), QStringLiteral("2"));
  QTest::keyClick(editor(), Qt::Key_Backspace);
  QTest::keyClick(editor(), Qt::Key_Escape);
  EXPECT_EQ(editor()->text(), QStringLiteral("2"));
  ExpectStoredValueShown();

  Type(FirstLine(1), 6, QStringLiteral("abc"));
  QTest::keyClick(editor(), Qt::Key_Return);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(u"( abc )"), std::u16string::npos) << ToUtf8(boxes[0].text);
  Activate();
  ASSERT_EQ(editor()->text(), QStringLiteral("abc"));
  QTest::keyClick(editor(), Qt::Key_Escape);
  EXPECT_EQ(editor()->text(), QStringLiteral("3"));
  ExpectStoredValueShown();

  QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(state().route == opened);
  EXPECT_TRUE(state().flags.SavedMark);
}

// 9999 typed on the end row while a deleted row waits past it, then Ctrl+S:
// 「以降が削除されます。」; キャンセル (Esc) keeps the route and the file, the
// save does not run, and the editor keeps 9999, selected, on its cell.
TEST_F(SilentDropsWindow, ACancelledEndQuestionKeepsTheTyping) {
  Start(kPvcSample);
  Click(FirstLine(5), 1);
  QTest::keyClick(editor(), Qt::Key_Delete, Qt::ShiftModifier);
  ASSERT_EQ(state().route.RowCount, 17);
  const RouteTable route = state().route;
  const std::string disk = Disk();
  Type(FirstLine(18), 1, QStringLiteral("9999"));
  answers = {Qt::Key_Escape};
  QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"以降が削除されます。");
  EXPECT_EQ(boxes[0].title, u"鞘並図の自動作図");
  Activate();
  EXPECT_TRUE(state().route == route);
  EXPECT_EQ(Disk(), disk);
  EXPECT_FALSE(state().flags.SavedMark);
  EXPECT_EQ(table()->currentRow(), FirstLine(18));
  EXPECT_EQ(table()->currentColumn(), 1);
  EXPECT_TRUE(editor()->hasFocus());
  EXPECT_EQ(editor()->text(), QStringLiteral("9999"));
  EXPECT_EQ(editor()->selectedText(), QStringLiteral("9999"));
}

// U1 in the 曲点 of row 4, a straight pipe within the run: a warning names
// it and says the row takes no bend code, as the guidance under the grid
// does; the row stays, the editor keeps it selected.
TEST_F(SilentDropsWindow, ABendCodeTheRowCannotTakeIsRefusedByName) {
  Start(kPvcSample);
  const RouteTable route = state().route;
  Type(FirstLine(4), 8, QStringLiteral("U1"));
  const auto* hint = w().findChild<QLabel*>(QStringLiteral("Lbl説明2"));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), ToQString(u"この行に入力できる曲点の記号はありません"));
  QTest::keyClick(editor(), Qt::Key_Return);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            u"曲点( U1 )はこの行には入力できません。"
            u"この行に入力できる曲点の記号はありません。");
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  Activate();
  EXPECT_TRUE(state().route == route);
  EXPECT_EQ(table()->currentRow(), FirstLine(4));
  EXPECT_EQ(editor()->selectedText(), QStringLiteral("U1"));
}

// A character the file cannot hold that shows nothing is named by its code.
TEST_F(SilentDropsWindow, AnInvisibleCharacterIsNamedByItsCode) {
  Start(kPvcSample);
  const struct {
    char16_t character;
    const char16_t* named;
  } cases[] = {{0x00A0, u"( A\u00A0B )の ( U+00A0 )"},
               {0x2028, u"( A\u2028B )の ( U+2028 )"},
               {0xFEFF, u"( A\uFEFFB )の ( U+FEFF )"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.named));
    boxes.clear();
    Click(FirstLine(7), 5);
    // As a paste or an input method brings it: no key types these.
    editor()->insert(QStringLiteral("A") + QChar(c.character) + QStringLiteral("B"));
    QTest::keyClick(editor(), Qt::Key_Return);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind(c.named, 0), 0u) << ToUtf8(boxes[0].text);
    Activate();
    QTest::keyClick(editor(), Qt::Key_Up);
  }
}

// On the last page of the NS sample, with the cursor in 名称 (its code lists
// shown under the grid, which the redrawn view hides and shows again): after
// １行挿入, after １行削除 and after an Enter in 名称 that brings a liner row
// in, the editor stands over the current cell.
TEST_F(SilentDropsWindow, TheEditorStaysOverTheCurrentCellOnTheLastPage) {
  Start(kNsSample);
  for (int i = 0; i < 8; ++i) QTest::keyClick(editor(), Qt::Key_PageDown);
  Click(FirstLine(45), 5);
  ExpectEditorOverTheCurrentCell("the click");
  QTest::keyClick(editor(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(table()->currentRow(), FirstLine(45));
  ExpectEditorOverTheCurrentCell("１行挿入");
  QTest::keyClick(editor(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(table()->currentRow(), FirstLine(45));
  ExpectEditorOverTheCurrentCell("１行削除");

  // Row 42, the liner after the bend on row 41, deleted; the pipe typed
  // again on the row (Shift held: the cursor stays in 名称) brings the liner
  // back before it.
  Click(FirstLine(42), 5);
  QTest::keyClick(editor(), Qt::Key_Delete, Qt::ShiftModifier);
  ExpectEditorOverTheCurrentCell("１行削除 of the liner");
  ASSERT_EQ(state().route.ItemCode[42], u"1");
  Type(FirstLine(42), 5, QStringLiteral("1"));
  QTest::keyClick(editor(), Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_EQ(state().route.ItemCode[42], u"R");
  ASSERT_EQ(state().route.ItemCode[43], u"1");
  EXPECT_TRUE(boxes.empty());
  ExpectEditorOverTheCurrentCell("the liner");
}

// ファイルの合成 opens Qt's file dialog titled for the merge, not for the open.
TEST_F(SilentDropsWindow, TheMergeDialogSaysItMerges) {
  Start(kPvcSample, true);
  QString title;
  QTimer::singleShot(50, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    title = dialog->windowTitle();
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  w().action("File合成")->trigger();
  EXPECT_EQ(title, ToQString(u"鞘並図 ファイルの合成"));
  EXPECT_TRUE(boxes.empty());
}

// A new route: P, 50 and PEN on row 1, NS over its 管種; 測点計算 asks to end
// the input (はい), which empties the route. Esc then leaves row 1 the end
// row, and 1526 typed into its 長さ is refused by name.
TEST_F(SilentDropsWindow, EscAfterTheEndMovedLeavesTheEndRow) {
  Start(kPvcSample);
  w().action("File新規入力")->trigger();
  Activate();
  for (const auto& [col, text] : {std::pair{3, "P"}, {4, "50"}, {5, "PEN"}, {3, "ns"}}) {
    Type(FirstLine(1), col, QString::fromUtf8(text));
    QTest::keyClick(editor(), Qt::Key_Return);
  }
  ASSERT_EQ(state().route.PipeKind[1], u"NS");
  ASSERT_TRUE(boxes.empty());
  Click(FirstLine(5), 1);
  answers = {Qt::Key_Return};
  QTest::keyClick(editor(), Qt::Key_F2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"データ入力を終了しますか？ ( はい = 終了 )");
  Activate();
  ASSERT_EQ(state().route.RowCount, 0);
  Click(FirstLine(1), 1);
  QTest::keyClick(editor(), Qt::Key_Escape);
  EXPECT_EQ(state().route.PipeKind[1], u"");
  EXPECT_EQ(state().route.ItemName[1], u"終　了");
  EXPECT_EQ(table()->item(FirstLine(1), 5)->text().trimmed(), ToQString(u"終　了"));
  ExpectStoredValueShown();

  Type(FirstLine(1), 6, QStringLiteral("1526"));
  QTest::keyClick(editor(), Qt::Key_Return);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, u"終了行には( 1526 )を入力できません、確認してください。");
  Activate();
  EXPECT_EQ(editor()->selectedText(), QStringLiteral("1526"));
}

}  // namespace
}  // namespace sayanami::ui
