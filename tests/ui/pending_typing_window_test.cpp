// Typing left in the in-cell editor without Enter, then a command: the
// command first commits the typing as Enter would, with the cursor left on
// the typed cell, and a refused typing stops the command. Qt's own message
// boxes, answered by keys from a timer that finds them, and the user's keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>

#include "model/app_state.h"
#include "model/undo_stack.h"
#include "platform/errors.h"
#include "platform/memory_settings_store.h"
#include "platform/runtime_text.h"
#include "support/recording_window.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/settings_dialog.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

// The print dialog cancelled by the user.
class CancelledPrintDialog : public PrintDialog {
 public:
  PrintDialogResult Show(const PrintDialogRequest&) override { RaiseError(kErrCancelled); }
  void ShowPreview(const PrintJob&, const std::function<void()>&) override {
    RaiseError(kErrCancelled);
  }
  int32_t ShowSetup(int32_t) override { RaiseError(kErrCancelled); }
};

// The plus distance of route row 1 of the PVC sample: grid line 1, the
// table's line 0; the sample stores 0 there.
constexpr int kPlusLine = 0;
constexpr int kPlusCol = 2;

const char16_t kSavePrompt[] = u"ファイルを保存しますか？ ( はい = ファイル保存 )";

struct PendingTyping : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  testing::RecordingShell shell;
  CancelledPrintDialog print;
  std::unique_ptr<Program> program;
  fs::path doc;
  QTimer boxCloser;
  std::vector<std::u16string> boxTexts;
  // The keys that answer the next boxes; Return (the default button) when none.
  std::deque<Qt::Key> answers;

  PendingTyping() {
    TestAppReady();
    doc = dir.path() / fs::u8path("塩ビ配水管.SNM");
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM"), doc);
    program = std::make_unique<Program>(PortOverrides{nullptr, &dialogs, &store, &shell, &print});
    testing::CurrentDirectoryScope cwd(dir.path());
    EXPECT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
    state().settings.JWCDIR = dir.folder();
    boxCloser.setInterval(10);
    QObject::connect(&boxCloser, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      boxTexts.push_back(FromQString(box->text()));
      Qt::Key key = Qt::Key_Return;
      if (!answers.empty()) {
        key = answers.front();
        answers.pop_front();
      }
      QTest::keyClick(box, key);
    });
    boxCloser.start();
    w().resize(1400, 900);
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
  // The user clicks the cell and types over its value; no Enter.
  void TypeWithoutEnter(int line, int col, const QString& text) {
    table()->setCurrentCell(line, col);
    ASSERT_TRUE(editor()->hasFocus());
    QTest::keyClicks(editor(), text);
    ASSERT_EQ(editor()->text(), text);
  }
  // The cursor is still on the typed cell, whose editor shows the stored
  // value.
  void ExpectOnTypedCell(int line, int col) {
    EXPECT_EQ(table()->currentRow(), line);
    EXPECT_EQ(table()->currentColumn(), col);
    EXPECT_EQ(editor()->text(), table()->item(line, col)->text().trimmed());
  }
  // The plus distance of route row 1 in the document on disk, read by a
  // program of its own.
  double PlusOnDisk() {
    testing::RecordingMessageBoxes quiet;
    testing::RecordingFileDialogs none;
    MemorySettingsStore own;
    Program reader(PortOverrides{&quiet, &none, &own});
    testing::CurrentDirectoryScope cwd(dir.path());
    EXPECT_TRUE(reader.Start({dir.folder() + u"塩ビ配水管.SNM"}));
    EXPECT_TRUE(quiet.shown.empty());
    return reader.state().route.PlusStation[1];
  }
};

// 上書き保存 by its key writes the typed 2.5: the document on disk opens
// with it. The commit is one edit with one undo entry, as Enter makes it.
TEST_F(PendingTyping, SaveWritesTheTyping) {
  TypeWithoutEnter(kPlusLine, kPlusCol, QStringLiteral("2.5"));
  QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(boxTexts.empty());
  EXPECT_EQ(state().route.PlusStation[1], 2.5);
  EXPECT_EQ(state().flags.DataModified, 0);
  EXPECT_TRUE(state().flags.SavedMark);
  EXPECT_NE(state().undo.entries[1].kind, kUndoEmpty);
  EXPECT_EQ(state().undo.entries[2].kind, kUndoEmpty);
  ExpectOnTypedCell(kPlusLine, kPlusCol);
  EXPECT_TRUE(editor()->hasFocus());
  EXPECT_EQ(PlusOnDisk(), 2.5);
}

// 測点計算 (F2) computes from the typed plus: row 3's station is the 15.05 m
// of rows 1 and 2 (3 × 4,000 + 2,870 + 180 mm) after 2.5, not after 0.
TEST_F(PendingTyping, StationCalculationComputesFromTheTyping) {
  ASSERT_EQ(state().route.PlusStation[3], 15.05);
  TypeWithoutEnter(kPlusLine, kPlusCol, QStringLiteral("2.5"));
  QTest::keyClick(editor(), Qt::Key_F2);
  EXPECT_TRUE(boxTexts.empty());
  EXPECT_EQ(state().route.PlusStation[1], 2.5);
  EXPECT_DOUBLE_EQ(state().route.PlusStation[3], 17.55);
  ExpectOnTypedCell(kPlusLine, kPlusCol);
}

// 開く, 新規入力 and ファイルの合成 find the route modified by the typing and
// ask to save it first; キャンセル (Esc) keeps the route with the typing.
TEST_F(PendingTyping, OpenNewAndMergeAskToSaveTheTyping) {
  const struct {
    const char* action;
    QKeyCombination keys;
  } cases[] = {
      {"File読込", QKeyCombination(Qt::CTRL, Qt::Key_O)}, {"File新規入力", {}}, {"File合成", {}}};
  double typed = 2.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    typed += 1;
    TypeWithoutEnter(kPlusLine, kPlusCol, QString::number(typed));
    boxTexts.clear();
    answers = {Qt::Key_Escape};
    if (c.keys.key() != Qt::Key_unknown)
      QTest::keyClick(editor(), c.keys.key(), c.keys.keyboardModifiers());
    else
      w().action(c.action)->trigger();
    ASSERT_EQ(boxTexts, std::vector<std::u16string>{kSavePrompt});
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state().route.PlusStation[1], typed);
    EXPECT_EQ(state().flags.DataModified, 1);
    Activate();
    ExpectOnTypedCell(kPlusLine, kPlusCol);
  }
}

// Every other menu item and toolbar button that reads or writes the route
// starts from the typed value: the views, prints, workbooks, JWW変換, 設定,
// the save as, the calculation modes. Boxes and dialogs are cancelled (Esc).
// Left out: the editor's own コピー, 貼り付け and 戻る (Esc), ヘルプ and
// バージョン情報, which touch no route, and the commands the tests above
// take one by one.
TEST_F(PendingTyping, EveryOtherCommandTakesTheTyping) {
  const std::set<QString> elsewhere = {
      QStringLiteral("コピー"),         QStringLiteral("貼り付け"),
      QStringLiteral("戻る"),           QStringLiteral("ヘルプ2"),
      QStringLiteral("バージョン情報"), QStringLiteral("ヘルプ"),
      QStringLiteral("行コピー"),       QStringLiteral("行貼付"),
      QStringLiteral("行挿入"),         QStringLiteral("行削除"),
      QStringLiteral("終了"),           QStringLiteral("File上書保存"),
      QStringLiteral("上書き保存"),     QStringLiteral("測点計算")};
  // Each a new value below the station interval (20 m), so that a
  // recalculation keeps it as a plus distance.
  double typed = 1;
  int tried = 0;
  for (QAction* a : w().findChildren<QAction*>()) {
    const std::string name = a->objectName().toStdString();
    if (name.empty() || elsewhere.contains(a->objectName())) continue;
    if (w().action(name) != a && w().action("Toolbar1:" + name) != a) continue;
    SCOPED_TRACE(name);
    ++tried;
    typed += 0.5;
    TypeWithoutEnter(kPlusLine, kPlusCol, QString::number(typed));
    answers.assign(4, Qt::Key_Escape);
    a->trigger();
    EXPECT_EQ(state().route.PlusStation[1], typed);
    EXPECT_FALSE(program->ended());
    // Back to the input view, the settings dialog closed.
    program->settingsDialog().hide();
    Activate();
    w().action("入力データ")->trigger();
  }
  EXPECT_GE(tried, 30);
}

// The row commands by their keys: the typing is committed first, so that one
// Esc takes the row command back to the route with the typing, and a second
// the typing; １行コピー keeps the row with it.
TEST_F(PendingTyping, RowCommandsTakeTheTyping) {
  const RouteTable original = state().route;
  table()->setCurrentCell(4, 3);  // route row 3, for the paste
  QTest::keyClick(editor(), Qt::Key_G, Qt::ControlModifier);
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {{"１行挿入", Qt::Key_Insert, Qt::ShiftModifier},
               {"１行削除", Qt::Key_Delete, Qt::ShiftModifier},
               {"１行貼り付け", Qt::Key_L, Qt::ControlModifier}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TypeWithoutEnter(kPlusLine, kPlusCol, QStringLiteral("2.5"));
    QTest::keyClick(editor(), c.key, c.modifiers);
    EXPECT_FALSE(state().route == original);
    table()->setCurrentCell(kPlusLine, kPlusCol);
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_EQ(state().route.PlusStation[1], 2.5);
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_TRUE(state().route == original);
  }
  EXPECT_TRUE(boxTexts.empty());

  TypeWithoutEnter(kPlusLine, kPlusCol, QStringLiteral("2.5"));
  QTest::keyClick(editor(), Qt::Key_G, Qt::ControlModifier);
  ASSERT_TRUE(state().flags.CopiedRow.has_value());
  EXPECT_EQ(state().flags.CopiedRow->PlusStation, 2.5);
  EXPECT_EQ(state().route.PlusStation[1], 2.5);
}

// 終了 and the window's close button: the typing makes the route modified,
// the save question comes, はい (Enter) saves the 2.5 and the program ends.
TEST_F(PendingTyping, ExitAndCloseAskToSaveTheTyping) {
  for (const bool menu : {true, false}) {
    SCOPED_TRACE(menu ? "終了" : "close");
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM"), doc,
             fs::copy_options::overwrite_existing);
    program = std::make_unique<Program>(PortOverrides{nullptr, &dialogs, &store, &shell, &print});
    {
      testing::CurrentDirectoryScope cwd(dir.path());
      ASSERT_TRUE(program->Start({dir.folder() + u"塩ビ配水管.SNM"}));
    }
    w().resize(1400, 900);
    w().show();
    Activate();
    TypeWithoutEnter(kPlusLine, kPlusCol, QStringLiteral("2.5"));
    boxTexts.clear();
    if (menu)
      w().action("終了")->trigger();
    else
      w().close();
    EXPECT_EQ(boxTexts, std::vector<std::u16string>{kSavePrompt});
    EXPECT_TRUE(program->ended());
    EXPECT_EQ(PlusOnDisk(), 2.5);
    TestAppReady();
  }
}

// Typing the column refuses stops the command: its warning names the typed
// text, nothing is saved or ended, and the editor keeps the text, selected,
// with the focus.
TEST_F(PendingTyping, RefusedTypingStopsTheCommand) {
  const std::string before = testing::ReadBytes(doc);
  const RouteTable route = state().route;
  const bool saved = state().flags.SavedMark;
  const std::function<void()> commands[] = {
      [&] { QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier); },
      [&] { QTest::keyClick(editor(), Qt::Key_F2); },
      [&] { w().close(); },
  };
  for (const auto& command : commands) {
    TypeWithoutEnter(kPlusLine, kPlusCol, QStringLiteral("abc"));
    boxTexts.clear();
    command();
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_NE(boxTexts[0].find(u"( abc )"), std::u16string::npos) << ToUtf8(boxTexts[0]);
    Activate();
    EXPECT_TRUE(state().route == route);
    EXPECT_EQ(state().flags.SavedMark, saved);
    EXPECT_EQ(state().undo.entries[1].kind, kUndoEmpty);
    EXPECT_FALSE(program->ended());
    EXPECT_EQ(table()->currentRow(), kPlusLine);
    EXPECT_EQ(table()->currentColumn(), kPlusCol);
    EXPECT_TRUE(editor()->hasFocus());
    EXPECT_EQ(editor()->text(), QStringLiteral("abc"));
    EXPECT_EQ(editor()->selectedText(), QStringLiteral("abc"));
  }
  EXPECT_EQ(testing::ReadBytes(doc), before);
}

}  // namespace
}  // namespace sayanami::ui
