// A whole job as a user does it, on Qt's offscreen platform: the program
// starts with no document in a fresh program folder (a copy of data/), a
// short route is typed through the cell editor, calculated, saved, reopened,
// viewed, printed to PDF, exported to workbooks and converted to the CAD
// file, and the program is ended. The window is driven with key and mouse
// events only; the message boxes, file dialogs and print dialog are the
// scripted ports of the window tests. Each output is checked by a reader
// that did not write it (poppler's tools, the workbook read-back, the strict
// reader of the CAD file). The same job runs again under a comma-decimal
// locale and must write the same document, settings file and CAD file.
// Pictures of the window in each view and of each printed page are left in
// the build folder (whole_job_*).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <filesystem>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/scripted_print_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;
using OWholeJob = DialogOption;
using TWholeJob = DialogText;

const fs::path kBuild(SAYANAMI_BINARY_DIR);
const fs::path kTools = fs::path(SAYANAMI_DATA_DIR).parent_path() / "tests" / "tools";

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// One row of the route as typed: station and plus distance (empty: none),
// kind, diameter, 名称 code, pipe count (empty: none).
struct TypedRow {
  const char* station;
  const char* plus;
  const char* kind;
  const char* diameter;
  const char* code;
  const char* count;
};

// A station row and a straight pipe up to a bend, pipes up to the gate valve
// at the next station, then a tee, an S-bend, a hydrant, a reducer and a cap;
// the station 9999 ends the route. (The station of the valve is typed on the
// valve: typed on the pipe row before it, which the station calculation goes
// past, it would end no span.)
const TypedRow kRoute[] = {
    {"0", "0", "NS", "150", "1", ""},   {"", "", "NS", "150", "45", ""},
    {"", "", "NS", "150", "1", "2"},    {"1", "0", "Z", "150", "VN", ""},
    {"", "", "NS", "150", "T75", ""},   {"", "", "NS", "150", "1", "1"},
    {"", "", "NS", "150", "SB300", ""}, {"", "", "NS", "150", "1", "1"},
    {"2", "0", "NS", "150", "H", ""},   {"", "", "NS", "150", "1", "1"},
    {"", "", "NS", "150", "US100", ""}, {"", "", "NS", "100", "1", "1"},
    {"", "", "NS", "100", "B", ""},     {"9999", "", "", "", "", ""},
};
constexpr int32_t kTypedRows = 13;

// The files of one run that must not depend on the locale.
struct JobFiles {
  std::string document, settings, cad;
};

class WholeJob {
 public:
  // The program folder is the same path in every run, so that the folder
  // names stored in the settings file are the same too.
  explicit WholeJob(std::string tag)
      : tag_(std::move(tag)),
        folder_(fs::temp_directory_path() / ("sayanami-whole-job-" + std::to_string(::getpid()))) {
    TestAppReady();
    fs::remove_all(folder_);
    fs::copy(fs::path(SAYANAMI_DATA_DIR), folder_, fs::copy_options::recursive);
    fs::create_directory(folder_ / "out");
    program_ = std::make_unique<Program>(
        PortOverrides{&boxes_, &dialogs_, &store_, &shell_, &printDialog_});
    printDialog_.surface = &program_->printer();
  }
  ~WholeJob() { fs::remove_all(folder_); }

  JobFiles Run();

 private:
  MainWindow& w() { return program_->window(); }
  QTableWidget* t() { return w().table(); }
  AppState& state() { return program_->state(); }
  std::u16string Folder() const { return FromUtf8(folder_.string() + "/"); }

  void Picture(const std::string& name) {
    const fs::path png = kBuild / ("whole_job_" + tag_ + "_" + name + ".png");
    EXPECT_TRUE(w().grab().save(QString::fromStdString(png.string())));
  }

  // Clicks the cell of grid line LINE (1-based), column COL.
  void ClickCell(int line, int col) {
    t()->scrollTo(t()->model()->index(line - 1, col));
    const QRect r = t()->visualRect(t()->model()->index(line - 1, col));
    QTest::mouseClick(t()->viewport(), Qt::LeftButton, {}, r.center());
  }

  // Types TEXT into the cell over whatever the editor shows, and Enter.
  void TypeCell(int line, int col, const char* text) {
    ClickCell(line, col);
    QLineEdit* e = w().editor();
    ASSERT_TRUE(e->isVisible()) << line << " " << col;
    QTest::keyClick(e, Qt::Key_End);
    for (qsizetype n = e->text().size(); n > 0; --n) QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, QString::fromUtf8(text));
    QTest::keyClick(e, Qt::Key_Return);
  }

  // Chooses the window's menu item (or menu-bar command) NAME with the mouse.
  void Menu(const char* name) {
    QAction* item = w().action(name);
    ASSERT_NE(item, nullptr) << name;
    QMenuBar* bar = w().menuBar();
    for (QAction* top : bar->actions()) {
      if (top == item) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        return;
      }
      QMenu* menu = top->menu();
      if (menu == nullptr || !menu->actions().contains(item)) continue;
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
      ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << name;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
      return;
    }
    FAIL() << name << " is on no menu";
  }

  // Brings the settings dialog's tab holding WIDGET to the front by a click.
  void ShowTabOf(QWidget* widget) {
    auto* tabs = program_->settingsDialog().findChild<QTabWidget*>();
    if (tabs == nullptr) return;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->widget(i)->isAncestorOf(widget)) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        return;
      }
  }

  // The first route row whose 名称 cell is empty.
  int32_t NextEmptyRow() {
    int32_t r = 1;
    while (2 * r - 2 < t()->rowCount() && !t()->item(2 * r - 2, 5)->text().trimmed().isEmpty()) ++r;
    return r;
  }

  // Replaces a text box's text by typing.
  void TypeInto(QLineEdit* box, const std::u16string& text) {
    ShowTabOf(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    for (qsizetype n = box->text().size(); n > 0; --n) QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, ToQString(text));
  }

  // The grid's texts of every line of the typed route, columns 1 to 8.
  std::vector<QString> GridTexts() {
    std::vector<QString> texts;
    for (int line = 0; line < 2 * (state().route.RowCount + 1); ++line)
      for (int col = 1; col <= 8; ++col)
        if (QTableWidgetItem* i = t()->item(line, col)) texts.push_back(i->text());
    return texts;
  }

  void Activate(QWidget* widget) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(widget, &activate);
  }

  void PrintToPdf(const char* menuItem, const std::string& name, const char* expectedText);

  std::string tag_;
  fs::path folder_;
  testing::RecordingMessageBoxes boxes_;
  testing::RecordingFileDialogs dialogs_;
  MemorySettingsStore store_;
  testing::RecordingShell shell_;
  ScriptedPrintDialog printDialog_;
  std::unique_ptr<Program> program_;
};

void WholeJob::PrintToPdf(const char* menuItem, const std::string& name, const char* expectedText) {
  const fs::path pdf = folder_ / "out" / (name + ".pdf");
  printDialog_.pdf = QString::fromStdString(pdf.string());
  const int previews = printDialog_.previews;
  Menu(menuItem);
  EXPECT_EQ(printDialog_.previews, previews + 1) << name;
  ASSERT_TRUE(fs::exists(pdf)) << name;
  const std::string info = RunCommand("pdfinfo " + Quoted(pdf));
  EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  std::string text = RunCommand("pdftotext -layout " + Quoted(pdf) + " -");
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
  EXPECT_NE(text.find(expectedText), std::string::npos) << name << ": " << text;
  RunCommand("pdftoppm -r 50 -png " + Quoted(pdf) + " " +
             Quoted(kBuild / ("whole_job_" + tag_ + "_" + name)));
}

JobFiles WholeJob::Run() {
  JobFiles files;
  testing::CurrentDirectoryScope cwd(folder_);
  // 1. Started as the run script does: in the program folder, no document.
  EXPECT_TRUE(program_->Start({}));
  w().resize(1400, 900);
  w().show();
  w().activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&w()));
  EXPECT_EQ(state().settings.DocTitle, u"");
  EXPECT_TRUE(boxes_.shown.empty());

  // 2. The route typed through the cell editor, each row on the first
  // route row whose 名称 is still empty (the commit puts in rows of its
  // own, such as the liners after fittings).
  for (const TypedRow& row : kRoute) {
    const int line = 2 * NextEmptyRow() - 1;
    if (*row.station) TypeCell(line, 1, row.station);
    if (*row.plus) TypeCell(line, 2, row.plus);
    if (*row.kind) TypeCell(line, 3, row.kind);
    if (*row.diameter) TypeCell(line, 4, row.diameter);
    if (*row.code) TypeCell(line, 5, row.code);
    // (The count goes on the row the code ended on.)
    if (*row.count) TypeCell(2 * NextEmptyRow() - 3, 6, row.count);
  }
  const int32_t typedRows = state().route.RowCount;
  EXPECT_GE(typedRows, kTypedRows);
  EXPECT_EQ(state().route.ItemName[typedRows + 1], u"終\u3000了");
  EXPECT_EQ(state().route.Diameter[typedRows], 100);
  // The typed codes, with the liners that the commit put in after fittings.
  std::vector<std::u16string> codes;
  for (int32_t r = 1; r <= typedRows; ++r)
    if (state().route.ItemCode[r] != u"R") codes.push_back(state().route.ItemCode[r]);
  EXPECT_EQ(codes, (std::vector<std::u16string>{u"1", u"45", u"1", u"VN", u"T75", u"1", u"SB300",
                                                u"1", u"H", u"1", u"US100", u"1", u"B"}));
  Picture("typed");

  // 3. IP間計算 (F3) of the first span, from 0 + 0 over the bend to the
  // valve at station 1, then 測点計算 (F2) from the first row. (In the other
  // order the station calculation puts a station on the bend, which then
  // ends the span.)
  ClickCell(1, 1);
  QTest::keyClick(w().editor(), Qt::Key_F3);
  ClickCell(1, 1);
  QTest::keyClick(w().editor(), Qt::Key_F2);
  std::string shownBoxes;
  for (const auto& b : boxes_.shown) shownBoxes += ToUtf8(b.text) + "\n";
  EXPECT_TRUE(boxes_.shown.empty()) << shownBoxes;
  // The span is divided: a cut pipe put in before the last pipe row, whose
  // count it sets, and the valve still at station 1.
  EXPECT_EQ(state().route.RowCount, typedRows + 1);
  EXPECT_GT(t()->item(8, 6)->text().trimmed().toInt(), 1) << t()->item(8, 6)->text().toStdString();
  EXPECT_EQ(state().route.ItemCode[6], u"VN");
  EXPECT_EQ(state().route.StationNo[6], 1);
  EXPECT_EQ(state().route.PlusStation[6], 0);
  bool cut = false;
  for (int32_t r = 1; r <= state().route.RowCount; ++r)
    cut = cut || t()->item(2 * r - 2, 5)->text().trimmed() == ToQString(u"甲切管");
  EXPECT_TRUE(cut);
  // The stations are computed for every row (plus distances shown beyond
  // the typed ones).
  int32_t plusShown = 0;
  for (int32_t r = 1; r <= state().route.RowCount; ++r)
    if (!t()->item(2 * r - 2, 2)->text().trimmed().isEmpty()) ++plusShown;
  EXPECT_GT(plusShown, 3);
  EXPECT_EQ(t()->item(0, 1)->text().trimmed(), QStringLiteral("0"));
  Picture("calculated");
  boxes_.shown.clear();

  // 4. Saved as a new document (Ctrl+R), a new route, the saved one opened
  // again (Ctrl+O): the grid shows the same texts.
  const std::u16string document = Folder() + u"工事1.SNM";
  const std::vector<QString> before = GridTexts();
  dialogs_.Choose(document);
  QTest::keyClick(&w(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(fs::exists(ToFsPath(document)));
  EXPECT_EQ(state().settings.DocTitle, u"工事1");
  Menu("File新規入力");
  EXPECT_EQ(state().route.ItemName[1], u"");
  dialogs_.Choose(document);
  QTest::keyClick(&w(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(state().settings.DocTitle, u"工事1");
  EXPECT_EQ(GridTexts(), before);
  EXPECT_TRUE(boxes_.shown.empty());
  Picture("input_view");

  // 5. The material view and the cut-pipe view, and back.
  auto title = [&] { return w().findChild<QLabel*>(QStringLiteral("Lblタイトル"))->text(); };
  Menu("材料表");
  EXPECT_EQ(title(), ToQString(u"材料表一覧"));
  Picture("material_view");
  Menu("切管調書");
  EXPECT_TRUE(title().startsWith(ToQString(u"切管調書一覧")));
  Picture("cut_schedule_view");
  Menu("入力データ");
  EXPECT_EQ(title(), ToQString(u"鞘並図作成"));
  // One setting changed in the settings dialog (reducers counted on the
  // smaller diameter), the CAD folder typed, both saved as a settings file
  // and committed: the route is recomputed.
  SettingsDialog& d = program_->settingsDialog();
  const std::vector<QString> shown = GridTexts();
  Menu("オプション");
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
  Activate(&d);
  const fs::path out = folder_ / "out";
  ShowTabOf(d.radio(OWholeJob::KATAOTIKAN, 1));
  QTest::mouseClick(d.radio(OWholeJob::KATAOTIKAN, 1), Qt::LeftButton);
  TypeInto(d.textBox(TWholeJob::JWCDIR, 0), FromUtf8(out.string() + "/"));
  dialogs_.Choose(Folder() + u"工事1.CFG");
  QTest::mouseClick(d.button("CmdFile"), Qt::LeftButton);
  const fs::path settingsFile = ToFsPath(state().settings.FILEDIR + state().settings.CfgFileName);
  EXPECT_EQ(state().settings.CfgFileName, u"工事1.CFG");
  EXPECT_TRUE(fs::exists(settingsFile)) << settingsFile;
  boxes_.Script({MsgAnswer::Yes, MsgAnswer::Yes});
  QTest::mouseClick(d.button("cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(state().settings.KATAOTIKAN, 1);
  EXPECT_NE(GridTexts(), shown) << "the route recomputed";
  Picture("settings_changed");
  boxes_.shown.clear();

  // 6. The input data and the material table printed to PDF through the
  // print dialog and the preview.
  PrintToPdf("入力データpri", "input", "データNo.1");
  PrintToPdf("材料表pri", "material", "材料表");

  // 7. Both workbooks, read back.
  shell_.opened.clear();
  Menu("データExcel変換2");
  Menu("数量Excel変換");
  EXPECT_EQ(shell_.opened.size(), 2u);
  for (const std::u16string& opened : shell_.opened) {
    const std::string dump = RunCommand("python3 " + Quoted(kTools / "workbook_readback.py") +
                                        " --dump " + Quoted(ToFsPath(opened)));
    EXPECT_NE(dump.find("sheets\t"), std::string::npos) << dump;
    if (dump.find("データ") != std::string::npos) {
      EXPECT_NE(dump.find("入 力 デ ー タ"), std::string::npos) << dump;
    } else {
      EXPECT_NE(dump.find("sheets\t資材数量\t切管調書"), std::string::npos) << dump;
    }
  }
  boxes_.shown.clear();

  // 8. The CAD file: JWW変換, the folder typed, 変換開始; read strictly.
  Menu("JWW変換");
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
  Activate(&d);
  EXPECT_EQ(d.button("Cmd変換")->text(), ToQString(u"変換開始"));
  EXPECT_EQ(d.textBox(TWholeJob::JWCDIR, 0)->text(), QString::fromStdString(out.string() + "/"));
  QTest::mouseClick(d.button("Cmd変換"), Qt::LeftButton);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(state().flags.CadExported, 1);
  const fs::path cad = out / "ZTEMP.TXT";
  const std::string strict = RunCommand("python3 " + Quoted(kTools / "jwc_strict.py") + " " +
                                        Quoted(cad) + " && echo passed");
  EXPECT_NE(strict.find("passed"), std::string::npos) << strict;
  files.cad = testing::ReadBytes(cad);

  // 9. The program ended from the menu, the save question answered Yes.
  boxes_.Script({MsgAnswer::Yes});
  Menu("終了");
  EXPECT_TRUE(program_->ended());
  files.document = testing::ReadBytes(ToFsPath(document));
  files.settings = testing::ReadBytes(settingsFile);
  return files;
}

TEST(WholeJobTest, TypedToTheDrawingAndTheSameUnderACommaLocale) {
  JobFiles first;
  {
    WholeJob job("c");
    first = job.Run();
  }
  EXPECT_GT(first.cad.size(), 1000u);
  // The same job under a comma-decimal locale writes the same files.
  const std::locale previous;
  const QLocale previousQt;
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
    std::locale::global(std::locale("de_DE.UTF-8"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    JobFiles second;
    {
      WholeJob job("de");
      second = job.Run();
    }
    std::locale::global(previous);
    QLocale::setDefault(previousQt);
    EXPECT_EQ(second.document, first.document);
    EXPECT_EQ(second.settings, first.settings);
    EXPECT_EQ(second.cad, first.cad);
  } else {
    ADD_FAILURE() << "the de_DE.UTF-8 locale is missing (scripts/test.sh generates it)";
  }
}

}  // namespace
}  // namespace sayanami::ui
