// The warnings of 測点計算 as a user meets them: Qt's own message box over the
// main window on the offscreen platform, brought up with F2 and closed with
// Enter, on the PVC sample route (its cap on row 18, the end on row 19 at
// No.4＋3.975).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

struct CalcWarningsWindow : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  testing::RecordingShell shell;
  std::unique_ptr<Program> program;

  struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon;
  };

  CalcWarningsWindow() {
    TestAppReady();
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM"),
             dir.path() / fs::u8path("塩ビ配水管.SNM"));
    // Qt's message boxes: no recording port in their place.
    program = std::make_unique<Program>(PortOverrides{nullptr, &dialogs, &store, &shell});
  }

  MainWindow& w() { return program->window(); }
  QTableWidget* t() { return w().table(); }

  bool StartShown() {
    if (!program->Start({dir.folder() + u"塩ビ配水管.SNM"})) return false;
    w().resize(1400, 900);
    w().show();
    w().activateWindow();
    return QTest::qWaitForWindowActive(&w());
  }

  // A key (F2 測点計算, F3 IP間計算) on the focused widget; every box it
  // brings up is read and closed with Enter, as a user does.
  std::vector<SeenBox> Press(Qt::Key key) {
    std::vector<SeenBox> seen;
    std::function<void()> answer = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen.push_back({box->windowTitle(), box->text(), box->icon()});
      QTest::keyClick(box, Qt::Key_Return);
      QTimer::singleShot(0, answer);
    };
    QTimer::singleShot(0, answer);
    QTest::keyClick(QApplication::focusWidget(), key);
    // The last look, which finds no box, runs before `answer` goes.
    QApplication::processEvents();
    return seen;
  }
};

// １行挿入 on row 11 opens a row with the kind and size of the row below and
// no 名称. 測点計算 from row 1 names it and puts the cursor on its 名称 cell
// with the editor there; a name typed at once lets the next 測点計算 run.
TEST_F(CalcWarningsWindow, ARowWithoutNameIsNamedAndItsNameCellTakesTheCursor) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(StartShown());
  AppState& s = program->state();
  QLineEdit* editor = w().editor();
  t()->setCurrentCell(2 * 11 - 2, 5);
  QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
  ASSERT_EQ(s.route.ItemCode[11], u"");
  ASSERT_EQ(s.route.PipeKind[11], u"V");
  t()->setCurrentCell(0, 1);
  const RouteTable before = s.route;

  const std::vector<SeenBox> boxes = Press(Qt::Key_F2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, ToQString(u"入力データ　エラー"));
  EXPECT_EQ(boxes[0].text,
            ToQString(u"No 11 の名称が入力されていません、名称を入力してください。"));
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  EXPECT_TRUE(s.route == before);
  EXPECT_EQ(t()->currentRow(), 2 * 11 - 2);
  EXPECT_EQ(t()->currentColumn(), 5);
  // The offscreen platform has no window manager to give the window back
  // its activation when the box closes; a desktop does.
  w().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  EXPECT_TRUE(editor->hasFocus());

  QTest::keyClicks(editor, QStringLiteral("1"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(s.route.ItemCode[11], u"1");
  t()->setCurrentCell(0, 1);
  // The calculation runs; what it says now is of complete rows only.
  for (const SeenBox& b : Press(Qt::Key_F2))
    EXPECT_FALSE(b.text.contains(ToQString(u"名称"))) << b.text.toStdString();
}

// A station typed on the cap, a row the calculation does not stop at: after
// the calculation one warning sets it beside the end's No.4＋3.975, and the
// cap keeps it.
TEST_F(CalcWarningsWindow, ATypedStationTheCalculationGoesPastIsNamed) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(StartShown());
  AppState& s = program->state();
  QLineEdit* editor = w().editor();
  t()->setCurrentCell(2 * 18 - 2, 1);
  QTest::keyClicks(editor, QStringLiteral("5"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(s.route.StationNoEntered[18], 1);
  t()->setCurrentCell(0, 1);

  const std::vector<SeenBox> boxes = Press(Qt::Key_F2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, ToQString(u"入力データ　エラー"));
  EXPECT_EQ(boxes[0].text,
            ToQString(u"No 18 に入力された測点( No.5＋0.000 )は測点計算に使われません。"
                      u"次の測点は No 19 の No.4＋3.975 です、確認してください。"));
  EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
  EXPECT_EQ(s.route.StationNo[18], 5);
  EXPECT_EQ(s.route.StationNoEntered[18], 1);
  EXPECT_EQ(t()->currentRow(), 0);
}

// Station No.0 typed on the hydrant (row 6) puts it at No.0＋12.625, behind
// the 45° bend at No.0＋15.050 (row 3): F3 from the bend says the span cannot
// be divided and changes nothing; the hydrant keeps its typed station.
// Station No.1 typed on row 4, the pipe run to the hydrant, which the
// calculation goes past: F2 there is refused with a warning that offers the
// bend, and changes nothing. ＋測点 14 typed on row 1, a pipe run of 3 × 4,000
// and a cut pipe: F3 there would take the run and its typed station out (the
// 1,050 up to the bend hold no pipe) and put the bend at No.0＋1.050, so the
// division is taken back with a warning that says so. After each box the
// editor is back in the grid where it was.
TEST_F(CalcWarningsWindow, ACalculationThatCannotRunSaysWhyAndChangesNothing) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(StartShown());
  AppState& s = program->state();
  QLineEdit* editor = w().editor();
  struct Case {
    int32_t typedRow, typedCol;
    QString typed;
    int32_t startRow;
    Qt::Key key;
    QString title, text;
  } cases[] = {
      {6, 1, QStringLiteral("0"), 3, Qt::Key_F3, ToQString(u"IP間計算"),
       ToQString(u"No 3 の測点( No.0＋15.050 )から No 6 の測点( No.0＋12.625 )までの距離が 0 以下"
                 u"のため、IP間計算ができません。測点を確認してください。")},
      {4, 1, QStringLiteral("1"), 4, Qt::Key_F2, ToQString(u"入力データ　エラー"),
       ToQString(u"No 4 に入力された測点( No.1＋0.000 )は測点計算に使われないため、ここから測点計算"
                 u"はできません。No 3 の測点( No.0＋15.050 )から計算してください。")},
      {1, 2, QStringLiteral("14"), 1, Qt::Key_F3, ToQString(u"IP間計算"),
       ToQString(
           u"No 1 の測点( No.0＋14.000 )から No 3 の測点( No.0＋15.050 )までに管を割り付けると"
           u" No 3 が No.0＋1.050 になり、測点と合わないため、IP間計算ができません。"
           u"間の管と異形管の長さを確認してください。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    t()->setCurrentCell(2 * c.typedRow - 2, c.typedCol);
    QTest::keyClicks(editor, c.typed);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(
        c.typedCol == 1 ? s.route.StationNoEntered[c.typedRow] : s.route.PlusEntered[c.typedRow],
        1);
    t()->setCurrentCell(2 * c.startRow - 2, 3);
    const RouteTable before = s.route;

    const std::vector<SeenBox> boxes = Press(c.key);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, c.title);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(s.route == before);
    EXPECT_EQ(t()->currentRow(), 2 * c.startRow - 2);
    EXPECT_EQ(t()->currentColumn(), 3);
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    EXPECT_TRUE(editor->hasFocus());
  }
  EXPECT_EQ(s.route.StationNo[6], 0);
  EXPECT_EQ(s.route.PlusStation[6], 12.625);
}

}  // namespace
}  // namespace sayanami::ui
