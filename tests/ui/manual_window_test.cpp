// The main window as the manual shows it. Its picture: the window on the NS
// sample route, the editor in a 名称 cell, each part the manual names outlined
// and numbered in the order of the manual's list, left in the build folder as
// manual_main_window.png (scripts/make_manual_picture.sh copies it into
// data/manual/main_window.png). Its first job (first.html): followed step by
// step as the page says, it ends with the grid the page shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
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
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/qt_grid.h"
#include "ui/qt_text.h"
#include "ui/settings_dialog.h"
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
  // Started in the program folder on the sample as a user names it there,
  // so that the file label shows the sample's path, not the test's folder.
  fs::create_directory(run.dir.path() / "samples");
  fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM"),
           run.dir.path() / "samples" / fs::u8path("NS形配水本管.SNM"));
  ASSERT_TRUE(run.program.Start({u"samples/NS形配水本管.SNM"}));
  EXPECT_EQ(run.program.window().findChild<QLabel*>(QStringLiteral("Lblファイル"))->text(),
            QString::fromUtf16(u"samples/NS形配水本管.SNM"));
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

// The manual's first job (first.html), followed as the page says, from the
// page itself: the station interval it has the user type, the route of its
// table and the grid its result table shows. A change of the page that the
// program does not follow, or of the program that the page does not, fails.
struct FirstJobPage {
  std::string interval;
  struct Entry {
    int row, col;
    std::string text;
    bool click;  // the page has the cell clicked first; else the editor moved there
  };
  std::vector<Entry> entries;
  struct Shown {
    int row, col;
    std::string text;
    int colour;  // a palette number, -1 when the page names no colour
  };
  std::vector<Shown> shown;
};

// The part of PAGE from the first FROM to the next TO after it.
std::string Between(const std::string& page, const std::string& from, const std::string& to) {
  const size_t a = page.find(from);
  if (a == std::string::npos) return {};
  const size_t b = page.find(to, a);
  return page.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

std::vector<std::vector<std::string>> TableCells(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  static const std::regex tr("<tr>(.*?)</tr>"), cell("<t[dh][^>]*>(.*?)</t[dh]>");
  for (std::sregex_iterator r(table.begin(), table.end(), tr), end; r != end; ++r) {
    const std::string row = (*r)[1];
    rows.emplace_back();
    for (std::sregex_iterator c(row.begin(), row.end(), cell); c != end; ++c)
      rows.back().push_back((*c)[1]);
  }
  return rows;
}

FirstJobPage ReadFirstJobPage() {
  const std::string page = testing::ReadBytes(fs::path(SAYANAMI_DATA_DIR) / "manual/first.html");
  FirstJobPage p;
  std::smatch m;
  if (std::regex_search(page, m, std::regex("「測点間距離\\(ｍ\\)」に <kbd>([^<]+)</kbd>")))
    p.interval = m[1];
  // The grid columns of the page's column names (長さ: its upper line).
  const std::map<std::string, int> columns = {
      {"測点", 1},           {"＋測点", 2}, {"管種", 3},      {"口径", 4},   {"名称", 5},
      {"長さ（上の段）", 6}, {"管芯長", 9}, {"測点間長", 10}, {"総延長", 11}};
  int row = 0;
  for (const auto& cells :
       TableCells(Between(Between(page, "id=\"route\"", "id=\"calc\""), "<table", "</table>"))) {
    if (cells.size() < 3 || cells[0] == "行") continue;  // the head
    const size_t at = cells.size() - 3;
    if (at == 1) row = std::stoi(cells[0]);
    const std::string input = cells[at + 1];
    std::string column = cells[at];
    const std::string clicked = "（クリック）";
    const bool click = column.ends_with(clicked);
    if (click) column.resize(column.size() - clicked.size());
    EXPECT_TRUE(columns.contains(column)) << column;
    if (!columns.contains(column)) continue;
    std::smatch code;
    const bool typed = std::regex_search(input, code, std::regex("<code>([^<]*)</code>"));
    EXPECT_TRUE(typed || input == "（空）") << input;
    p.entries.push_back({row, columns.at(column), typed ? code[1].str() : "", click});
  }
  const auto result = TableCells(Between(page, "id=\"result\"", "</table>"));
  const std::map<std::string, int> colours = {
      {"black", 0}, {"green", 2}, {"blue", 9}, {"red", 12}, {"pink", 13}};
  for (size_t r = 1; r < result.size(); ++r)
    for (size_t c = 1; c < result[r].size() && c < result[0].size(); ++c) {
      EXPECT_TRUE(columns.contains(result[0][c])) << result[0][c];
      std::string text = result[r][c];
      int colour = -1;
      std::smatch span;
      if (std::regex_match(text, span, std::regex("<span class=\"(\\w+)\">([^<]*)</span>"))) {
        EXPECT_TRUE(colours.contains(span[1])) << span[1];
        colour = colours.contains(span[1]) ? colours.at(span[1]) : -1;
        text = span[2];
      }
      if (columns.contains(result[0][c]))
        p.shown.push_back({std::stoi(result[r][0]), columns.at(result[0][c]), text, colour});
    }
  return p;
}

// A mouse click where a user clicks the table's cell: on whatever shows
// there (the cell, or the editor when it stands over it).
void ClickTableCell(MainWindow& w, QTableWidget* t, int line, int col) {
  const QPoint at = t->viewport()->mapTo(&w, t->visualRect(t->model()->index(line, col)).center());
  QWidget* target = w.childAt(at);
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&w, at));
}

// The job from each state a user may start it in: the bundled program
// folder without a document, with the sample that scripts/run.sh opens, and
// with the NS sample, whose station interval is 20 m. The page's steps: 新規
// 入力 when a route is shown, the interval typed in the settings dialog and
// OK, the route typed cell by cell: a cell marked （クリック） clicked, any
// other one already under the editor, which moved there by itself with the
// cell's value selected; the text typed over it and Enter (an empty text is
// Enter alone); 測点計算 from row 1.
TEST(ManualFirstJob, FollowedAsThePageSaysShowsThePagesResult) {
  const FirstJobPage page = ReadFirstJobPage();
  ASSERT_FALSE(page.interval.empty()) << "first.html names no 測点間距離 to type";
  ASSERT_GE(page.entries.size(), 10u);
  ASSERT_EQ(page.shown.size(), 5u * 6u) << "first.html: the result table";
  const char16_t* const starts[] = {nullptr, u"塩ビ配水管.SNM", u"NS形配水本管.SNM"};
  for (const char16_t* document : starts) {
    SCOPED_TRACE(document == nullptr ? std::string("no document") : ToUtf8(document));
    ProgramInDataCopy run;
    std::vector<std::u16string> arguments;
    if (document != nullptr) {
      fs::create_directory(run.dir.path() / "samples");
      fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / ToFsPath(document),
               run.dir.path() / "samples" / ToFsPath(document));
      arguments.push_back(std::u16string(u"samples/") + document);
    }
    ASSERT_TRUE(run.program.Start(arguments));
    const auto& boxes = run.boxes;
    MainWindow& w = run.program.window();
    w.resize(1180, 760);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTableWidget* t = w.table();
    QLineEdit* editor = w.editor();
    // 1. A route on screen is emptied with 新規入力.
    if (document != nullptr) w.action("File新規入力")->trigger();
    // 2. The station interval typed in the settings dialog, OK.
    w.action("オプション")->trigger();
    SettingsDialog& d = run.program.settingsDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&d, &activate);
    d.textBox(DialogText::LEN, 0)->setText(QString::fromStdString(page.interval));
    QTest::mouseClick(d.button("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(run.program.state().settings.LEN, std::stod(page.interval));
    // The main window active again, as the window manager leaves it when the
    // dialog closes.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // 3. The route of the page's table.
    for (const auto& e : page.entries) {
      SCOPED_TRACE("row " + std::to_string(e.row) + " column " + std::to_string(e.col));
      if (e.click) ClickTableCell(w, t, 2 * e.row - 2, e.col);
      ASSERT_EQ(std::make_pair(t->currentRow(), t->currentColumn()),
                std::make_pair(2 * e.row - 2, e.col));
      ASSERT_TRUE(editor->isVisible());
      ASSERT_TRUE(editor->hasFocus());
      EXPECT_EQ(editor->selectedText(), editor->text());
      QTest::keyClicks(editor, QString::fromStdString(e.text));
      QTest::keyClick(editor, Qt::Key_Return);
      ASSERT_TRUE(boxes.shown.empty())
          << e.row << " " << e.col << " " << ToUtf8(boxes.shown.front().text);
    }
    // 4. 測点計算 from a cell of row 1.
    t->setCurrentCell(0, 1);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("Com測点計算")), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    // What the page shows: each cell's text on the row's first grid line,
    // and its colour where the page names one.
    for (const auto& c : page.shown) {
      SCOPED_TRACE("row " + std::to_string(c.row) + " column " + std::to_string(c.col));
      const QTableWidgetItem* item = t->item(2 * c.row - 2, c.col);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text().trimmed().toStdString(), c.text);
      if (c.colour >= 0) {
        EXPECT_EQ(item->foreground().color(), PaletteColour(c.colour));
      }
    }
  }
}

// What start.html and first.html say of the folders when a document is
// opened: データファイルフォルダ名 becomes the document's folder, which the
// settings dialog then shows and the next 開く starts in; the program and
// CAD folders stay.
TEST(ManualFolders, OpeningADocumentMakesItsFolderTheDataFolder) {
  const std::string said = "データファイルフォルダ名";
  const std::string becomes = "開いたファイルのあるフォルダに替わります";
  for (const char* name : {"start.html", "first.html"}) {
    const std::string page =
        testing::ReadBytes(fs::path(SAYANAMI_DATA_DIR) / "manual" / fs::u8path(name));
    bool found = false;
    for (size_t at = page.find(becomes); at != std::string::npos && !found;
         at = page.find(becomes, at + 1)) {
      const size_t sentence = page.rfind("。", at);
      found = page.find(said, sentence == std::string::npos ? 0 : sentence) < at;
    }
    EXPECT_TRUE(found) << name;
  }
  ProgramInDataCopy run;
  fs::create_directory(run.dir.path() / "other");
  fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM"),
           run.dir.path() / "other" / fs::u8path("NS形配水本管.SNM"));
  ASSERT_TRUE(run.program.Start({}));
  MainWindow& w = run.program.window();
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const Settings before = run.program.state().settings;
  const std::u16string other = run.dir.folder() + u"other/";
  ASSERT_NE(before.DATADIR, other);
  run.dialogs.Choose(other + u"NS形配水本管.SNM");
  QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(run.boxes.shown.empty());
  const Settings& s = run.program.state().settings;
  EXPECT_EQ(s.DATADIR, other);
  EXPECT_EQ(s.FILEDIR, before.FILEDIR);
  EXPECT_EQ(s.JWCDIR, before.JWCDIR);
  w.action("オプション")->trigger();
  SettingsDialog& d = run.program.settingsDialog();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&d, &activate);
  EXPECT_EQ(d.textBox(DialogText::DATADIR, 0)->text(), ToQString(other));
  d.hide();
  QApplication::setActiveWindow(&w);
  run.dialogs.Cancel();
  QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(run.dialogs.shown.size(), 2u);
  EXPECT_EQ(run.dialogs.shown[1].initialFolder, other);
}

}  // namespace
}  // namespace sayanami::ui
