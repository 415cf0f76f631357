// The main window on the screen it opens on (Qt's offscreen platform; CTest
// runs the ScreenFit suite on each of three screen sizes): fitted into the
// screen at start-up and left where the user puts it; the grid scrolls in
// the room it is left while the buttons and guidance lines stay in view
// below it, and the in-cell editor stays over its cell. Leaves a picture of
// the screen as window_fit_<width>x<height>.png and of the window made
// smaller as window_fit_<width>x<height>_small.png. The settings dialog and
// the common dialogs fit that screen too, with every button on it (pictures
// settings_fit_<opening>_<width>x<height>.png and dialog_fit_<dialog>_<width>
// x<height>.png); paging visits every line; the code lists under the grid
// show every item (code_lists_fit_<width>x<height>.png); the grid's top
// line is whole under the heads however the grid got there, and row 1 can
// always be reached (top_line_<width>x<height>.png).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>

#include "commands/grid/input_grid.h"
#include "commands/window/column_guidance.h"
#include "files/file_operations.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/page_recording.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/qt_platform.h"
#include "ui/qt_text.h"
#include "ui/settings_dialog.h"
#include "ui/test_app.h"

// Rectangles and sizes in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << "x" << s.height(); }

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

TEST(FitIntoArea, KeepsTheRectangleInsideTheArea) {
  const QRect area(0, 0, 1600, 960);
  struct Case {
    QRect rect, fitted;
  } cases[] = {
      {{0, 0, 1000, 700}, {0, 0, 1000, 700}},          // fits as it is
      {{0, 0, 1529, 1193}, {0, 0, 1529, 960}},         // too tall
      {{0, 0, 2000, 1200}, {0, 0, 1600, 960}},         // larger both ways
      {{900, 500, 1000, 700}, {600, 260, 1000, 700}},  // out over the right and bottom
      {{-50, -20, 800, 600}, {0, 0, 800, 600}},        // out over the left and top
  };
  for (const Case& c : cases) EXPECT_EQ(FitIntoArea(c.rect, area), c.fitted) << c.rect.x();
  // An area away from the origin: a second screen, or a panel on the left.
  EXPECT_EQ(FitIntoArea({0, 0, 1529, 1193}, {1920, 40, 1366, 728}), QRect(1920, 40, 1366, 728));
}

struct ScreenFit : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingMessageBoxes boxes;
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  std::unique_ptr<Program> program;

  ScreenFit() {
    TestAppReady();
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM"),
             dir / u"NS形配水本管.SNM");
    program = std::make_unique<Program>(PortOverrides{&boxes, &dialogs, &store});
  }
  MainWindow& w() { return program->window(); }
  QTableWidget* t() { return w().table(); }
  QRect InWindow(const QWidget* widget) {
    return QRect(widget->mapTo(&w(), QPoint(0, 0)), widget->size());
  }

  // The calculation and page buttons and the guidance lines are shown whole
  // inside the window and below the grid, none covered by it.
  void ExpectBandInView() {
    const QRect window = w().rect();
    const QRect grid = InWindow(t());
    for (const char* name :
         {"Com測点計算", "ComIP間計算", "Com総延長", "Comup", "Comdwn", "legendLine", "Lbl説明2"}) {
      const auto* widget = w().findChild<QWidget*>(QString::fromUtf8(name));
      ASSERT_NE(widget, nullptr) << name;
      EXPECT_TRUE(widget->isVisible()) << name;
      const QRect r = InWindow(widget);
      EXPECT_TRUE(window.contains(r)) << name;
      EXPECT_GE(r.top(), grid.bottom()) << name;
    }
  }
  // The screen's size as the pictures name it ("1366x768").
  std::string ScreenName() {
    const QSize size = w().screen()->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString();
  }
  void SaveScreen(const std::string& name) {
    QApplication::processEvents();
    const fs::path picture = fs::path(SAYANAMI_BINARY_DIR) / (name + "_" + ScreenName() + ".png");
    EXPECT_TRUE(w().screen()->grabWindow(0).save(QString::fromStdString(picture.string())));
  }
  // A top-level window lies in the screen's free area, and every button of
  // it that is shown lies inside it and on the screen; a button in a
  // scrolled page is scrolled to first, and then lies inside the page's
  // view. Returns how many buttons were looked at.
  int ExpectFitsWithButtons(QWidget* dialog, const std::string& what) {
    const QRect available = dialog->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(dialog->frameGeometry()))
        << what << " " << ::testing::PrintToString(dialog->frameGeometry());
    int buttons = 0;
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(dialog) || qobject_cast<QPushButton*>(b) == nullptr) continue;
      QWidget* scrolled = nullptr;
      for (QWidget* p = b->parentWidget(); p != nullptr && p != dialog; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
          area->ensureWidgetVisible(b);
          QApplication::processEvents();
          scrolled = area->viewport();
        }
      const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
      const std::string name = what + " " + b->text().toStdString();
      EXPECT_TRUE(available.contains(r)) << name << " " << ::testing::PrintToString(r);
      EXPECT_TRUE(QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size()).contains(r)) << name;
      if (scrolled != nullptr) {
        EXPECT_TRUE(QRect(scrolled->mapToGlobal(QPoint(0, 0)), scrolled->size()).contains(r))
            << name;
      }
      ++buttons;
    }
    return buttons;
  }
  // Runs a modal dialog: once it is up, checks it, leaves a picture of the
  // screen as dialog_fit_<name>_<screen>.png and closes it.
  // `prepare` runs on the dialog first (to open more of it).
  void ExpectModalFits(const std::string& name, const std::function<void()>& open,
                       const std::function<void(QWidget*)>& prepare = {}) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr) << name;
      seen = true;
      if (prepare) {
        prepare(dialog);
        QApplication::processEvents();
      }
      EXPECT_GE(ExpectFitsWithButtons(dialog, name), 2) << name;
      SaveScreen("dialog_fit_" + name);
      dialog->close();
    });
    try {
      open();
    } catch (const RuntimeError&) {
      // Closed: the dialog reports a cancel.
    }
    EXPECT_TRUE(seen) << name;
  }
  // The lines of the grid shown whole in its view (1 is the first line
  // below the heads).
  std::set<int> ShownLines() {
    std::set<int> lines;
    const int room = t()->viewport()->height();
    for (int r = 0; r < t()->rowCount(); ++r) {
      const int y = t()->rowViewportPosition(r);
      if (t()->rowHeight(r) > 0 && y >= 0 && y + t()->rowHeight(r) <= room) lines.insert(r + 1);
    }
    return lines;
  }
  int TopLine() { return t()->verticalScrollBar()->value() + 1; }
  // Pages down to the end and back up to the top, `press`(true) a page down:
  // each way every line 1 to lastLine is shown, the last press showing the
  // end; a page never moves past what was shown nor more than 20 route rows,
  // and the current line stays on the page.
  void PageThroughAndBack(int lastLine, const std::function<void(bool down)>& press) {
    for (bool down : {true, false}) {
      SCOPED_TRACE(down ? "down" : "up");
      std::set<int> seen = ShownLines();
      int pages = 0;
      for (;;) {
        const std::set<int> shown = ShownLines();
        ASSERT_FALSE(shown.empty());
        const int top = TopLine();
        press(down);
        QApplication::processEvents();
        const std::set<int> after = ShownLines();
        seen.insert(after.begin(), after.end());
        EXPECT_TRUE(after.count(t()->currentRow() + 1)) << t()->currentRow();
        const int step = std::abs(TopLine() - top);
        if (step == 0) break;
        ASSERT_LT(++pages, 400);
        EXPECT_LE(step, std::min<int>(static_cast<int>(shown.size()), 40)) << top;
      }
      EXPECT_GT(pages, 1);
      for (int line = 1; line <= lastLine; ++line) EXPECT_TRUE(seen.count(line)) << line;
      EXPECT_TRUE(ShownLines().count(down ? lastLine : 1));
    }
  }
  void ClickPageButton(bool down) {
    w().findChild<QPushButton*>(QString::fromUtf8(down ? "Comdwn" : "Comup"))->click();
  }
  // The editor's rectangle in the grid's frame.
  QRect EditorRect() { return InWindow(w().editor()).translated(-InWindow(t()).topLeft()); }
  // Where the cell entry puts the editor over table cell (row, col): one
  // pixel above the cell, two wider and taller.
  QRect CellEditorRect(int row, int col) {
    const QRect cell = t()->visualRect(t()->model()->index(row, col));
    return cell.translated(t()->viewport()->pos()).adjusted(0, -1, 2, 1);
  }
};

TEST_F(ScreenFit, TheWindowOpensInsideTheScreenAndStaysWhereTheUserPutsIt) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  QScreen* screen = w().screen();
  const QRect available = screen->availableGeometry();
  EXPECT_TRUE(available.contains(w().frameGeometry()))
      << ::testing::PrintToString(w().frameGeometry());
  // The 名称 cell of row 3: the colour legend and the hint line are shown.
  t()->setCurrentCell(4, 5);
  ExpectBandInView();
  for (const char* name : {"Lbl説明11", "Lbl説明12", "Lbl説明13", "Lbl説明14"}) {
    const auto* item = w().findChild<QLabel*>(QString::fromUtf8(name));
    if (item->isVisible()) {
      EXPECT_TRUE(w().rect().contains(InWindow(item))) << name;
    }
  }
  QApplication::processEvents();
  const QString size =
      QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
  const fs::path picture =
      fs::path(SAYANAMI_BINARY_DIR) / ("window_fit_" + size.toStdString() + ".png");
  ASSERT_TRUE(screen->grabWindow(0).save(QString::fromStdString(picture.string())));

  // The user makes the window smaller: the grid shrinks and scrolls, the
  // band stays whole. No redraw, page, view or settings change moves or
  // resizes the window again.
  const QRect user(available.topLeft() + QPoint(30, 20), available.size() * 2 / 3);
  w().setGeometry(user);
  QApplication::processEvents();
  const QRect placed = w().geometry();
  const QRect frame = w().frameGeometry();
  EXPECT_EQ(placed.size(), user.size());
  ExpectBandInView();
  auto unchanged = [&](const char* after) {
    QApplication::processEvents();
    EXPECT_EQ(w().geometry(), placed) << after;
    EXPECT_EQ(w().frameGeometry(), frame) << after;
  };
  AppState& state = program->state();
  RefreshInputGrid(state, 0);
  unchanged("redraw");
  ExpectBandInView();
  w().findChild<QPushButton*>(QStringLiteral("Comdwn"))->click();
  unchanged("next page");
  w().action("材料表")->trigger();
  unchanged("material list");
  w().action("切管調書")->trigger();
  unchanged("cut-pipe schedule");
  w().action("入力データ")->trigger();
  unchanged("input view");
  ExpectBandInView();
  w().action("オプション")->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->settingsDialog()));
  program->settingsDialog().button("cmdOK")->click();
  unchanged("settings OK");
  ExpectBandInView();
  // The view set up again shows its left edge: the No column.
  EXPECT_EQ(t()->columnViewportPosition(0), 0);
  const fs::path small =
      fs::path(SAYANAMI_BINARY_DIR) / ("window_fit_" + size.toStdString() + "_small.png");
  ASSERT_TRUE(w().grab().save(QString::fromStdString(small.string())));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ScreenFit, TheEditorStaysOverItsCellWhenTheGridScrollsOrShrinks) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  QLineEdit* editor = w().editor();
  t()->setCurrentCell(10, 5);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(EditorRect(), CellEditorRect(10, 5));
  // Scrolled by the user, the editor goes along with its cell.
  QScrollBar* bar = t()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 4);
  bar->setValue(bar->value() + 4);
  QApplication::processEvents();
  EXPECT_EQ(EditorRect(), CellEditorRect(10, 5));
  EXPECT_EQ(t()->currentRow(), 10);
  // A cell chosen after the scroll gets the editor over it.
  const int row = bar->value() + 3;
  t()->setCurrentCell(row, 6);
  EXPECT_EQ(EditorRect(), CellEditorRect(row, 6));
  // The window made smaller shrinks the grid; the editor stays on its cell.
  w().resize(w().size() * 3 / 4);
  QApplication::processEvents();
  EXPECT_EQ(EditorRect(), CellEditorRect(row, 6));
  t()->setCurrentCell(row + 1, 3);
  EXPECT_EQ(EditorRect(), CellEditorRect(row + 1, 3));
  EXPECT_TRUE(boxes.shown.empty());
}

// Opened from 設定 and from JWW変換, the settings dialog lies in the screen
// with its buttons, on every tab; a tab taller than the room scrolls.
TEST_F(ScreenFit, TheSettingsDialogFitsWithItsButtonsOnEveryTab) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  SettingsDialog& d = program->settingsDialog();
  const struct {
    const char* action;
    const char* picture;
    QString convertCaption;
    bool commitButtons;
  } openings[] = {{"オプション", "settings_fit_load", ToQString(u"設定読込"), true},
                  {"JWW変換", "settings_fit_convert", ToQString(u"変換開始"), false}};
  for (const auto& o : openings) {
    SCOPED_TRACE(o.action);
    w().action(o.action)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.button("Cmd変換")->text(), o.convertCaption);
    EXPECT_EQ(d.button("cmdOK")->isVisible(), o.commitButtons);
    SaveScreen(o.picture);
    for (int tab = 0; tab < d.tabs()->count(); ++tab) {
      d.tabs()->setCurrentIndex(tab);
      QApplication::processEvents();
      const std::string what = std::string(o.action) + " tab " + std::to_string(tab);
      EXPECT_GE(ExpectFitsWithButtons(&d, what), o.commitButtons ? 4 : 2) << what;
      for (const char* name : {"Cmd変換", "cmdCancel"})
        EXPECT_TRUE(d.button(name)->isVisible()) << what << " " << name;
    }
    d.tabs()->setCurrentIndex(2);
    SaveScreen(std::string(o.picture) + "_tab2");
    d.button("cmdCancel")->click();
    QApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// The print preview, the print and page set-up dialogs, the file dialogs and
// the About box open inside the screen with their buttons on it.
TEST_F(ScreenFit, TheCommonDialogsFitWithTheirButtons) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  Platform& platform = program->state().platform;
  ExpectModalFits("preview", [&] { platform.printDialog.ShowPreview(PrintJob{}, [] {}); });
  // With its options shown.
  ExpectModalFits(
      "print",
      [&] {
        PrintDialogRequest request;
        request.maxPage = 60;
        request.toPage = 20;
        platform.printDialog.Show(request);
      },
      [](QWidget* dialog) {
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
          if (b->text().startsWith(ToQString(u"オプション"))) b->click();
      });
  ExpectModalFits("page_setup", [&] { platform.printDialog.ShowSetup(1); });
  QtFileDialogs files(&w());
  ExpectModalFits("open", [&] {
    files.Show({false, kFileMustExist, dir.folder(), u"", u"鞘並図 ファイルを開く",
                u"鞘並図(*.SNM)|*.SNM"});
  });
  ExpectModalFits("save", [&] {
    files.Show({true, 0, dir.folder(), u"NS形配水本管.SNM", u"鞘並図 ファイル名変更保存",
                u"鞘並図(*.SNM)|*.SNM"});
  });
  w().action("バージョン情報")->trigger();
  ASSERT_NE(w().aboutBox(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w().aboutBox()));
  EXPECT_EQ(ExpectFitsWithButtons(w().aboutBox(), "about"), 1);
  SaveScreen("dialog_fit_about");
  w().aboutBox()->close();
  EXPECT_TRUE(boxes.shown.empty());
}

// Paging down and back up shows every line of a long route: a page is what
// the grid shows, whole route rows, and never more than 20 rows.
TEST_F(ScreenFit, PagingVisitsEveryLine) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  AppState& state = program->state();
  state.route.RowCount = 150;
  RefreshInputGrid(state, 0);
  QApplication::processEvents();
  const int lastLine = 2 * 150 + 2;
  ASSERT_EQ(t()->rowCount(), lastLine);
  PageThroughAndBack(lastLine, [this](bool down) { ClickPageButton(down); });
  EXPECT_EQ(TopLine(), 1);
  // A whole page of the screen: as many route rows as are shown, up to 20.
  const int shown = static_cast<int>(ShownLines().size());
  w().findChild<QPushButton*>(QStringLiteral("Comdwn"))->click();
  QApplication::processEvents();
  EXPECT_EQ(TopLine() - 1, std::min(shown - shown % 2, 40));
  EXPECT_TRUE(boxes.shown.empty());
}

// With the cursor in 名称 the code lists under the grid take height from it
// and change with the row's kind as the current row moves with the page:
// ▼ and PageDown still reach the end row, and ▲ and PageUp the first.
TEST_F(ScreenFit, PagingReachesTheEndRowWithTheCodeListsShown) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  const int lastLine = 2 * program->state().route.RowCount + 2;
  ASSERT_EQ(t()->rowCount(), lastLine);
  const int fullHeight = t()->viewport()->height();
  const struct {
    const char* how;
    std::function<void(bool)> press;
  } ways[] = {{"buttons", [this](bool down) { ClickPageButton(down); }},
              {"keys", [this](bool down) {
                 QTest::keyClick(w().editor(), down ? Qt::Key_PageDown : Qt::Key_PageUp);
               }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    t()->setCurrentCell(0, 5);
    QApplication::processEvents();
    ASSERT_TRUE(w().findChild<QWidget*>(QStringLiteral("Txt説明1"))->isVisible());
    ASSERT_LT(t()->viewport()->height(), fullHeight);
    PageThroughAndBack(lastLine, way.press);
    EXPECT_EQ(TopLine(), 1);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// The code list and the name list of every kind of the bundled catalogues
// show every item whole inside their boxes, on as many lines as they need,
// with a gap between items; the grid keeps the rest of the window.
TEST_F(ScreenFit, TheCodeListsShowEveryItem) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  AppState& state = program->state();
  const QRect available = w().screen()->availableGeometry();
  const int gap = QFontMetrics(w().font()).horizontalAdvance(QChar(0x3000));
  int kinds = 0, mostLines = 0;
  for (const char16_t* catalogue : {u"鞘並図1.DAT", u"鞘並図2.DAT", u"鞘並図給水.DAT"}) {
    ASSERT_EQ(LoadMasterCatalog(state, catalogue), FileOpResult::Done);
    for (int32_t k = 1; k <= state.catalog.KindCount(); ++k, ++kinds) {
      const std::u16string lists[] = {GuidanceTabList(state.catalog.KindHint1[k]),
                                      GuidanceTabList(state.catalog.KindHint2[k])};
      w().SetHelpControlsVisible(true);
      w().SetHelpText(HelpControl::CodeList, lists[0]);
      w().SetHelpText(HelpControl::NameList, lists[1]);
      QApplication::processEvents();
      EXPECT_TRUE(available.contains(w().frameGeometry()));
      const QRect grid = InWindow(t());
      // The grid keeps room for a few route rows.
      EXPECT_GE(t()->viewport()->height(), 8 * t()->rowHeight(0));
      for (int b = 0; b < 2; ++b) {
        const char* name = b == 0 ? "Txt説明1" : "Txt説明2";
        const std::string where =
            ToQString(catalogue).toStdString() + " kind " + std::to_string(k) + " " + name;
        const auto* box = w().findChild<QWidget*>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr);
        const QRect boxRect = InWindow(box);
        EXPECT_TRUE(w().rect().contains(boxRect)) << where;
        EXPECT_GE(boxRect.top(), grid.bottom()) << where;
        QStringList items = ToQString(lists[b]).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        const QList<QLabel*> labels = box->findChildren<QLabel*>(QStringLiteral("item"));
        ASSERT_EQ(labels.size(), items.size()) << where;
        std::set<int> lineTops;
        for (qsizetype i = 0; i < labels.size(); ++i) {
          const QLabel* l = labels[i];
          EXPECT_EQ(l->text(), items[i]) << where;
          EXPECT_TRUE(l->isVisible()) << where;
          // Whole: as large as its text asks, inside the box's frame.
          EXPECT_GE(l->width(), l->sizeHint().width()) << where << " " << i;
          EXPECT_GE(l->height(), l->sizeHint().height()) << where << " " << i;
          EXPECT_TRUE(box->contentsRect().contains(l->geometry())) << where << " " << i;
          lineTops.insert(l->y());
          if (i == 0) continue;
          const QLabel* before = labels[i - 1];
          if (before->y() == l->y()) {
            EXPECT_GE(l->x() - (before->x() + before->width()), gap) << where << " " << i;
          } else {
            EXPECT_GE(l->y(), before->y() + before->height()) << where << " " << i;
          }
        }
        mostLines = std::max(mostLines, static_cast<int>(lineTops.size()));
      }
    }
  }
  EXPECT_GT(kinds, 40);
  // Some list wraps onto a further line.
  EXPECT_GT(mostLines, 1);
  // The 名称 cell of an NS row, as the user reaches it.
  ASSERT_EQ(LoadMasterCatalog(state, u"鞘並図1.DAT"), FileOpResult::Done);
  t()->setCurrentCell(4, 5);
  SaveScreen("code_lists_fit");
  EXPECT_TRUE(boxes.shown.empty());
}

// Row 1 whole at the top of the grid, and the top line whole wherever the
// grid stands: scrolled to its end, by the mouse wheel either way, by ▲,
// after a document opened and after 新規入力 and 設定 → OK while the grid
// was scrolled down, and following the cursor as Enter goes down the route.
TEST_F(ScreenFit, TheTopLineOfTheGridIsAlwaysWhole) {
  testing::CurrentDirectoryScope cwd(dir.path());
  fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM"),
           dir / u"塩ビ配水管.SNM");
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
  QScrollBar* bar = t()->verticalScrollBar();
  // The top line's upper edge lies at the top of the view, under the heads,
  // and every cell of it begins there: none is the lower part of a cell
  // whose first line is scrolled out (a route row's two lines show as one).
  auto expectWholeTop = [&](const std::string& after) {
    QApplication::processEvents();
    const int top = t()->rowAt(0);
    ASSERT_GE(top, 0) << after;
    EXPECT_EQ(t()->rowViewportPosition(top), 0) << after << ": line " << top + 1;
    int cutColumn = -1;
    for (int c = 0; c < t()->columnCount() && cutColumn < 0; ++c)
      if (t()->visualRect(t()->model()->index(top, c)).top() < 0) cutColumn = c;
    EXPECT_EQ(cutColumn, -1) << after << ": line " << top + 1 << " cut";
    // The heads end where the view begins: they cover no part of it.
    const QHeaderView* heads = t()->horizontalHeader();
    EXPECT_EQ(heads->geometry().bottom() + 1, t()->viewport()->geometry().top()) << after;
  };
  auto expectRowOneAtTop = [&](const std::string& after) {
    expectWholeTop(after);
    EXPECT_EQ(t()->rowViewportPosition(0), 0) << after;
  };
  // Turns of the wheel over the grid, upwards for positive steps.
  auto wheel = [&](int steps) {
    const QPoint at = t()->viewport()->rect().center();
    QWheelEvent e(at, t()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(t()->viewport(), &e);
    QApplication::processEvents();
  };
  // Dragged to the bottom of the scroll bar: the last line is shown whole,
  // below a whole top line.
  auto scrollToEnd = [&](const std::string& what) {
    bar->setValue(bar->maximum());
    expectWholeTop(what + ": scrolled to the end");
    EXPECT_TRUE(ShownLines().count(t()->rowCount())) << what;
  };
  // The wheel up, one notch at a time, until the grid stops: at row 1.
  auto wheelToTop = [&](const std::string& what) {
    for (int notch = 0; notch < 400 && bar->value() > 0; ++notch) {
      wheel(1);
      expectWholeTop(what + " " + std::to_string(notch));
    }
    expectRowOneAtTop(what + " to the top");
  };
  expectRowOneAtTop("start");
  ASSERT_GT(bar->maximum(), 0);

  // The wheel down to the end, one notch at a time, and back up to row 1.
  for (int notch = 0; notch < 400 && bar->value() < bar->maximum(); ++notch) {
    wheel(-1);
    expectWholeTop("wheel down " + std::to_string(notch));
  }
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_TRUE(ShownLines().count(t()->rowCount()));
  wheelToTop("wheel up");

  // ▲ from the end back to row 1.
  scrollToEnd("▲");
  for (int press = 0; press < 100; ++press) {
    const int top = TopLine();
    ClickPageButton(false);
    expectWholeTop("▲ " + std::to_string(press));
    if (TopLine() == top) break;
  }
  expectRowOneAtTop("▲ to the top");
  // The wheel from a cut top line still reaches row 1.
  scrollToEnd("wheel");
  wheelToTop("wheel from the end");

  // A document opened while the grid is scrolled down.
  scrollToEnd("open");
  dialogs.Choose(dir.folder() + u"塩ビ配水管.SNM");
  w().action("File読込")->trigger();
  ASSERT_EQ(program->state().settings.DocTitle, u"塩ビ配水管");
  expectRowOneAtTop("open");

  // 新規入力, then 設定 → OK, scrolled down in between.
  w().action("File新規入力")->trigger();
  expectRowOneAtTop("新規入力");
  scrollToEnd("新規入力");
  w().action("オプション")->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->settingsDialog()));
  program->settingsDialog().button("cmdOK")->click();
  expectWholeTop("設定 → OK");
  wheelToTop("設定 → OK, wheel up");
  ClickPageButton(false);
  expectRowOneAtTop("設定 → OK, ▲");

  // Typed down the sample with Enter from row 1: the grid follows the
  // current cell past the first page, its height changing as the code
  // lists under it come and go. The new route, changed by 設定 → OK, is
  // left unsaved: its input ended, no file name given.
  boxes.Script({MsgAnswer::Yes, MsgAnswer::No});
  dialogs.Choose(dir.folder() + u"NS形配水本管.SNM");
  w().action("File読込")->trigger();
  ASSERT_EQ(program->state().settings.DocTitle, u"NS形配水本管");
  ASSERT_EQ(boxes.shown.size(), 2u);
  boxes.shown.clear();
  expectRowOneAtTop("reopened");
  const int firstPageEnd = *ShownLines().rbegin();
  for (int key = 0; key < 800 && t()->currentRow() + 1 < firstPageEnd + 12; ++key) {
    QTest::keyClick(w().editor(), Qt::Key_Return);
    const std::string after =
        "Enter " + std::to_string(key) + " to line " + std::to_string(t()->currentRow() + 1);
    expectWholeTop(after);
    // The current cell, with the editor over it, is shown whole.
    EXPECT_TRUE(t()->viewport()->rect().contains(t()->visualRect(t()->currentIndex()))) << after;
  }
  EXPECT_GE(t()->currentRow() + 1, firstPageEnd + 12);
  EXPECT_GT(TopLine(), 1);
  SaveScreen("top_line");
  EXPECT_TRUE(boxes.shown.empty());
}

// １行挿入, １行削除 and １行貼り付け, by their keys, leave the grid's top line
// where it was, down to the last page of a grid that shows fewer than 40
// lines, so that the next click lands on the row aimed at. The grid moves
// only as far as it must: up by the deleted row when it showed the route's
// end, and the least that brings the cursor's row in when the command ran
// on a row scrolled out of view.
TEST_F(ScreenFit, ARowCommandLeavesTheTopLineWhereItWas) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  w().show();
  w().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  AppState& state = program->state();
  QScrollBar* bar = t()->verticalScrollBar();
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  // The top line of the last page as the grid shows it.
  const int endTop = TopLine();
  ASSERT_GT(endTop, 41);
  enum Place { AtTheEnd, AboveTheEnd, CursorAbove, CursorBelow };
  const struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Place place;
    int rowsAdded;
    int shift;  // route rows the top line moves down
  } cases[] = {
      {"１行挿入", Qt::Key_Insert, Qt::ShiftModifier, AtTheEnd, 1, 0},
      {"１行削除", Qt::Key_Delete, Qt::ShiftModifier, AboveTheEnd, -1, 0},
      {"１行貼り付け", Qt::Key_L, Qt::ControlModifier, AtTheEnd, 0, 0},
      {"１行挿入 above the view", Qt::Key_Insert, Qt::ShiftModifier, CursorAbove, 1, 0},
      {"１行削除 below the view", Qt::Key_Delete, Qt::ShiftModifier, CursorBelow, -1, 0},
      // The route one row shorter, its end stays at the bottom.
      {"１行削除 at the end", Qt::Key_Delete, Qt::ShiftModifier, AtTheEnd, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int top = c.place == CursorAbove ? 23 : c.place == AboveTheEnd ? endTop - 4 : endTop;
    bar->setValue(top - 1);
    QApplication::processEvents();
    ASSERT_EQ(TopLine(), top);
    // The 管種 cell of a route row on screen, clicked.
    auto click = [&](int line) {
      QTest::mouseClick(t()->viewport(), Qt::LeftButton, {},
                        t()->visualRect(t()->model()->index(line - 1, 3)).center());
      QApplication::processEvents();
    };
    // The paste copies the top row.
    if (c.key == Qt::Key_L) {
      click(top);
      QTest::keyClick(w().editor(), Qt::Key_G, Qt::ControlModifier);
    }
    // The third route row on screen.
    const int aimed = top + 4;
    click(aimed);
    ASSERT_EQ(t()->currentRow() + 1, aimed);
    ASSERT_EQ(TopLine(), top);
    // The cursor's row scrolled out of view, over the top or under the end.
    int moved = top;
    if (c.place == CursorAbove) moved = top + 20;
    if (c.place == CursorBelow) moved = 1;
    bar->setValue(moved - 1);
    QApplication::processEvents();
    ASSERT_EQ(TopLine(), moved);
    const int rows = state.route.RowCount;
    state.flags.DataModified = 0;
    QTest::keyClick(w().editor(), c.key, c.modifiers);
    QApplication::processEvents();
    ASSERT_EQ(state.flags.DataModified, 1);
    ASSERT_EQ(state.route.RowCount, rows + c.rowsAdded);
    EXPECT_EQ(t()->currentRow() + 1, aimed);
    const std::set<int> shown = ShownLines();
    switch (c.place) {
      case AtTheEnd:
      case AboveTheEnd: EXPECT_EQ(TopLine(), top + 2 * c.shift); break;
      // The cursor's row comes in at the edge it went out over.
      case CursorAbove: EXPECT_EQ(TopLine(), aimed); break;
      case CursorBelow: EXPECT_LT(*shown.rbegin(), aimed + 3); break;
    }
    EXPECT_TRUE(shown.count(aimed) && shown.count(aimed + 1));
    EXPECT_TRUE(t()->viewport()->rect().contains(t()->visualRect(t()->currentIndex())));
    EXPECT_EQ(t()->rowViewportPosition(TopLine() - 1), 0);
  }
  EXPECT_TRUE(boxes.shown.empty());
  SaveScreen("row_command_top_line");
}

}  // namespace
}  // namespace sayanami::ui
