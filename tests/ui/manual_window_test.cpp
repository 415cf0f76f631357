// The main window as the manual shows it. Its picture: the window on the NS
// sample route, the editor in a 名称 cell, each part the manual names outlined
// and numbered in the order of the manual's list, left in the build folder as
// manual_main_window.png (scripts/make_manual_picture.sh copies it into
// data/manual/main_window.png). Its first route (first.html): typed cell by
// cell as the page says, it ends and calculates without a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <vector>

#include "model/app_state.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

// The program on a fresh copy of the bundled program folder, started there.
struct ProgramInDataCopy {
  QApplication& app = TestApp();
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingMessageBoxes boxes;
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  Program program{PortOverrides{&boxes, &dialogs, &store}};
  testing::CurrentDirectoryScope cwd{dir.path()};
};

TEST(ManualPicture, NumbersTheMainWindowParts) {
  ProgramInDataCopy run;
  fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM"),
           run.dir / u"NS形配水本管.SNM");
  ASSERT_TRUE(run.program.Start({run.dir.folder() + u"NS形配水本管.SNM"}));
  const auto& boxes = run.boxes;
  MainWindow& w = run.program.window();
  w.resize(1180, 760);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // The 名称 cell of route row 3 (a bend): the editor over it and the
  // guidance of the column below the grid.
  w.table()->setCurrentCell(4, 5);
  EXPECT_TRUE(boxes.shown.empty());
  // The items of the code lists are shown by the event loop.
  QTest::qWait(50);

  auto child = [&](const char* name) { return w.findChild<QWidget*>(QString::fromUtf8(name)); };
  // The manual's numbered list, in its order; two widgets make one part
  // where the manual names them together.
  const std::vector<std::vector<QWidget*>> parts = {
      {w.menuBar()},
      {child("Toolbar1")},
      {child("Lblタイトル")},
      {child("Lblファイル")},
      {w.table()},
      {w.editor()},
      {child("Com測点計算"), child("Com総延長")},
      {child("Comup"), child("Comdwn")},
      {child("legendLine")},
      {child("Lbl説明2")},
      {child("Label3"), child("Txt説明2")},
      {child("Lblデータファイル")},
  };
  QPixmap picture = w.grab();
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(15);
  font.setBold(true);
  p.setFont(font);
  const QColor mark(200, 0, 0);
  for (size_t n = 0; n < parts.size(); ++n) {
    QRect area;
    for (QWidget* widget : parts[n]) {
      ASSERT_NE(widget, nullptr) << n + 1;
      EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
      area |= QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
    }
    // The number stands in a disc at the outline's right end, where the
    // parts leave room; a label is outlined as far as its text and the disc.
    const int r = 11;
    if (auto* label = qobject_cast<QLabel*>(parts[n][0]); label && parts[n].size() == 1)
      area.setWidth(label->fontMetrics().horizontalAdvance(label->text()) + 2 * r + 10);
    if (qobject_cast<QPushButton*>(parts[n][0]) && parts[n][0] == child("Com測点計算"))
      area.setWidth(area.width() + 2 * r + 6);
    area = area.adjusted(1, 1, -1, -1) & picture.rect().adjusted(1, 1, -1, -1);
    EXPECT_FALSE(area.isEmpty()) << n + 1;
    p.setPen(QPen(mark, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    QPoint centre(area.right() - r - 3, area.top() + std::min(r + 3, area.height() / 2));
    if (parts[n][0] == w.table()) centre.setY(area.center().y());
    const QRect disc(centre - QPoint(r, r), QSize(2 * r, 2 * r));
    p.setPen(Qt::white);
    p.setBrush(mark);
    p.drawEllipse(disc);
    p.drawText(disc, Qt::AlignCenter, QString::number(n + 1));
  }
  p.end();
  const fs::path file = fs::path(SAYANAMI_BINARY_DIR) / "manual_main_window.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string())));
  EXPECT_LT(fs::file_size(file), 200000u);
}

// The route of the manual's first job, typed as its table says: a cell is
// clicked, the text typed and Enter pressed; an empty text is Enter alone.
TEST(ManualFirstRoute, EndsAndCalculatesWithoutAMessage) {
  ProgramInDataCopy run;
  ASSERT_TRUE(run.program.Start({}));
  const auto& boxes = run.boxes;
  MainWindow& w = run.program.window();
  w.resize(1180, 760);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTableWidget* t = w.table();
  QLineEdit* editor = w.editor();
  struct Entry {
    int row, col;
    const char* text;
  };
  // Grid columns: 1 測点, 2 ＋測点, 3 管種, 4 口径, 5 名称, 6 長さ (the upper line: the count).
  const Entry entries[] = {
      {1, 1, "0"}, {1, 2, "0"}, {1, 3, "NS"}, {1, 4, "150"},  {1, 5, "1"},
      {1, 6, "4"}, {2, 3, ""},  {2, 4, ""},   {2, 5, "45"},   {3, 3, ""},
      {3, 4, ""},  {3, 5, "1"}, {4, 6, "2"},  {5, 1, "9999"},
  };
  for (const Entry& e : entries) {
    t->setCurrentCell(2 * e.row - 2, e.col);
    ASSERT_TRUE(editor->isVisible()) << e.row << " " << e.col;
    editor->setText(QString::fromUtf8(e.text));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(boxes.shown.empty()) << e.row << " " << e.col << " " << boxes.shown.size();
  }
  const RouteTable& r = run.program.state().route;
  t->setCurrentCell(0, 1);
  w.action("測点計算")->trigger();
  EXPECT_TRUE(boxes.shown.empty());
  // The 名称 1 on row 3 put a liner in front of the pipe (the bend's spigot
  // in the pipe's socket): the pipe moved to row 4, where its count is typed.
  ASSERT_EQ(r.RowCount, 4);
  EXPECT_EQ(r.ItemCode[3], u"R");
  EXPECT_EQ(r.Length1[4], 2);
  // No.0 + 20 m of pipe + the bend's first leg, 180 mm; the end: + its second
  // leg, the 60 mm liner and 10 m of pipe.
  EXPECT_EQ(r.StationNo[2], 0);
  EXPECT_NEAR(r.PlusStation[2], 20.18, 1e-9);
  EXPECT_EQ(r.ItemName[5], u"終\u3000了");
  EXPECT_NEAR(r.PlusStation[5], 30.42, 1e-9);
}

}  // namespace
}  // namespace sayanami::ui
