// The names a save proposes and the boxes around it, as the window shows
// them with Qt's own file dialog and message boxes and the user's keys:
// ファイル名変更保存 of a document without a name proposes no name (never
// the extension alone, a hidden file), a name typed without its extension
// is saved with it, and every box is as wide as its whole title.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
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

const char16_t kSaveNamesSample[] = u"塩ビ配水管.SNM";

// The least width of a box whose title bar shows its whole title: the title
// in the window's font or in the desktop's title font, whichever is larger
// (the window manager draws the title bar in a font of its own), bold as
// title bars draw it, beside the title bar's icon and its three buttons,
// each as wide as the title bar is tall.
int WholeTitleRoom(const QWidget* box) {
  int title = 0;
  for (QFont font : {box->font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    font.setBold(true);
    title = std::max(title, QFontMetrics(font).horizontalAdvance(box->windowTitle()));
  }
  return title + 4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
}

struct SaveNamesWindow : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  MemorySettingsStore store;
  testing::RecordingShell shell;
  std::unique_ptr<Program> program;
  QTimer watcher;
  struct SeenBox {
    std::u16string title, text;
    int width = 0, titleRoom = 0;
  };
  std::vector<SeenBox> boxes;
  // What is done in the file dialog, a step a turn of the watcher, each
  // while the dialog is up; the dialog seen by each step.
  std::vector<std::function<void(QFileDialog*)>> inDialog;
  int dialogSteps = 0;
  QPointer<QMessageBox> answered;

  SaveNamesWindow() {
    TestAppReady();
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || !modal->isVisible()) return;
      // A box: its size seen, and answered once (a button chosen by its
      // letter is clicked a moment later): the default button, but はい (Y)
      // to the file dialog's own overwrite question, whose default is いいえ.
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (box == answered) return;
        answered = box;
        boxes.push_back({FromQString(box->windowTitle()), FromQString(box->text()), box->width(),
                         WholeTitleRoom(box)});
        const bool overwrite = qobject_cast<QFileDialog*>(box->parent()) != nullptr &&
                               box->button(QMessageBox::Yes) != nullptr;
        QTest::keyClick(box, overwrite ? Qt::Key_Y : Qt::Key_Return);
        return;
      }
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (dialog == nullptr || static_cast<size_t>(dialogSteps) >= inDialog.size()) return;
      inDialog[dialogSteps++](dialog);
    });
    watcher.start();
  }

  // The program on `document` (in the scratch folder), its window at the
  // size of a 1366 × 768 screen's free area, with Qt's own dialogs.
  void Start(const std::u16string& document) {
    program = std::make_unique<Program>(PortOverrides{nullptr, nullptr, &store, &shell});
    testing::CurrentDirectoryScope cwd(dir.path());
    ASSERT_TRUE(program->Start({dir.folder() + document}));
    w().resize(1366, 700);
    w().show();
    Activate();
  }
  MainWindow& w() { return program->window(); }
  AppState& state() { return program->state(); }
  void Activate() {
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
  }
  // Enter in the dialog's name field, from a turn of the loop of its own:
  // what it opens (Qt's overwrite question) runs while the watcher goes on.
  static void Enter(QFileDialog* dialog) {
    QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(NameField(dialog), Qt::Key_Return); });
  }
  static QLineEdit* NameField(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  }
  // The sample cut after row 17 (its first 49 lines), which opens unnamed.
  void WriteCutSample(const char* name) const {
    const std::string bytes =
        testing::ReadBytes(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::path(kSaveNamesSample));
    size_t cutAt = 0;
    for (int line = 0; line < 49; ++line) cutAt = bytes.find("\r\n", cutAt) + 2;
    testing::WriteBytes(dir.path() / name, bytes.substr(0, cutAt));
  }
  // Types `name` over the whole name field of the dialog, then Enter, as
  // the user does in the field with the keys: the dialog active, the field
  // focused (the dialog takes back the rows its completion chose while the
  // field has the keys; the offscreen platform gives it them back only so
  // after a box).
  static void TypeName(QFileDialog* dialog, const QString& name) {
    QApplication::setActiveWindow(dialog);
    NameField(dialog)->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return NameField(dialog)->hasFocus(); }));
    QTest::keyClick(NameField(dialog), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(NameField(dialog), name);
    Enter(dialog);
  }
  // The files of the scratch folder whose names start with a dot.
  std::vector<std::string> HiddenFiles() const {
    std::vector<std::string> hidden;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with(".")) hidden.push_back(e.path().string());
    return hidden;
  }
};

// A document without a name, after 新規作成 or opened from a file whose
// rows end early: Ctrl+R (and はい to the end of the input) opens the save
// dialog with no name proposed. Enter there saves nothing (no hidden file
// appears); a name typed without its extension, then Enter, saves the
// route under the name with .SNM. Ctrl+R on the document so named
// proposes its name; Enter asks, in Qt's own box, whether to replace the
// file, a box as wide as its whole title; はい saves it again.
TEST_F(SaveNamesWindow, ASaveOfADocumentWithoutANameProposesNoHiddenName) {
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::path(kSaveNamesSample);
  const struct {
    const char* what;
    const char16_t* start;
    bool newRoute;  // 新規作成 first
    const char16_t* name;
  } cases[] = {{"after 新規作成", kSaveNamesSample, true, u"new-route"},
               {"opened from a cut file", u"cut.SNM", false, u"cut-route"}};
  fs::copy(sample, dir.path() / fs::path(kSaveNamesSample));
  WriteCutSample("cut.SNM");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    inDialog.clear();
    dialogSteps = 0;
    Start(c.start);
    if (c.newRoute) {
      QAction* newRoute = w().action("Toolbar1:新規作成");
      QTest::mouseClick(w().findChild<QToolBar*>()->widgetForAction(newRoute), Qt::LeftButton);
      Activate();
    }
    ASSERT_TRUE(state().settings.DocTitle.empty());
    boxes.clear();

    QString proposed = QStringLiteral("none seen");
    bool openAfterEnter = false;
    std::vector<std::string> hiddenAfterEnter;
    inDialog = {[&](QFileDialog* d) {
                  proposed = NameField(d)->text();
                  Enter(d);
                },
                [&](QFileDialog* d) {
                  openAfterEnter = d->isVisible();
                  hiddenAfterEnter = HiddenFiles();
                  QTest::keyClicks(NameField(d), ToQString(c.name));
                  Enter(d);
                }};
    QTest::keyClick(w().editor(), Qt::Key_R, Qt::ControlModifier);
    Activate();
    EXPECT_EQ(proposed, QString());
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(hiddenAfterEnter, std::vector<std::string>());
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>());
    const fs::path saved = dir.path() / fs::path(std::u16string(c.name) + u".SNM");
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(state().settings.DocTitle, c.name);
    EXPECT_EQ(state().settings.DocPath, dir.folder() + c.name + u".SNM");
    // Only the end-of-input question of the new route was asked.
    EXPECT_EQ(boxes.size(), c.newRoute ? 1u : 0u);

    boxes.clear();
    dialogSteps = 0;
    inDialog = {[&](QFileDialog* d) {
      proposed = NameField(d)->text();
      Enter(d);
    }};
    fs::remove(saved);
    testing::WriteBytes(saved, "old");
    QTest::keyClick(w().editor(), Qt::Key_R, Qt::ControlModifier);
    Activate();
    EXPECT_EQ(proposed, ToQString(std::u16string(c.name) + u".SNM"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, ErrorText(kTextSaveAsDialogTitle));
    EXPECT_GE(boxes[0].width, boxes[0].titleRoom) << ToUtf8(boxes[0].text);
    EXPECT_NE(testing::ReadBytes(saved), "old");
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>());
    program.reset();
  }
}

// In the save dialog of ファイル名変更保存, a name that starts with a dot
// (「.SNM」, 「.abc」), which would name a file the desktop hides, is refused
// with a box under the dialog's title that names it and says why, as wide
// as its whole title; the dialog stays open, and no file is written. A name
// without the dot is then saved. Qt's own dialog and boxes, the user's keys,
// on the route of a file cut short, which opens without a name (the dialog
// proposes none, and what is typed stays as typed).
TEST_F(SaveNamesWindow, ANameStartingWithADotIsRefusedAndTheDialogStaysOpen) {
  WriteCutSample("cut.SNM");
  Start(u"cut.SNM");
  ASSERT_TRUE(state().settings.DocTitle.empty());
  boxes.clear();
  std::vector<bool> openAfterBox;
  std::vector<std::vector<std::string>> hiddenAfterBox;
  const auto seen = [&](QFileDialog* d) {
    openAfterBox.push_back(d->isVisible());
    hiddenAfterBox.push_back(HiddenFiles());
  };
  inDialog = {[&](QFileDialog* d) { TypeName(d, QStringLiteral(".SNM")); },
              [&](QFileDialog* d) {
                seen(d);
                TypeName(d, QStringLiteral(".abc"));
              },
              [&](QFileDialog* d) {
                seen(d);
                TypeName(d, QStringLiteral("dotless"));
              }};
  QTest::keyClick(w().editor(), Qt::Key_R, Qt::ControlModifier);
  Activate();
  EXPECT_EQ(dialogSteps, 3);
  EXPECT_EQ(openAfterBox, std::vector<bool>({true, true}));
  EXPECT_EQ(hiddenAfterBox, std::vector<std::vector<std::string>>(2));
  EXPECT_EQ(HiddenFiles(), std::vector<std::string>());
  ASSERT_EQ(boxes.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::u16string name = i == 0 ? u".SNM" : u".abc";
    EXPECT_EQ(boxes[i].title, ErrorText(kTextSaveAsDialogTitle));
    EXPECT_EQ(boxes[i].text, u"ファイル名( " + name +
                                 u" )は「.」で始まるため、保存できません。「.」で始まるファイルは隠"
                                 u"しファイルになり、ファイルを開くときに表示されません。別の名前を"
                                 u"入力してください。");
    EXPECT_GE(boxes[i].width, boxes[i].titleRoom);
  }
  EXPECT_TRUE(fs::exists(dir.path() / "dotless.SNM"));
  EXPECT_EQ(state().settings.DocTitle, u"dotless");
}

// In the save dialog of ファイル名変更保存, a name the save cannot write or a
// Windows PC cannot hold is refused like one that starts with a dot: a box
// under the dialog's title names it and says why, the dialog stays open and
// no file is written. A name of 248 letters (252 with .SNM, whose save goes
// through 「….SNM.tmp」, 256 bytes where a name holds 255) used to fail
// with error 52 naming neither file nor cause, one of 252 (256 with .SNM)
// left 保存 grey without a word: the box says the name's length and the
// most a name holds, 255 − 4 = 251 letters or digits, 251 / 3 = 83 kana or
// kanji (three bytes each). Names with 「:」, 「? * |」 (characters Windows
// does not allow in a file name) and 「CON」 (a device name there) used to
// be saved without a word. Each is typed with the keys; a plain name is
// then saved. A long name shows its first and last 24 characters.
TEST_F(SaveNamesWindow, ANameWindowsCannotHoldOrTooLongToWriteIsRefusedByABox) {
  WriteCutSample("cut.SNM");
  Start(u"cut.SNM");
  ASSERT_TRUE(state().settings.DocTitle.empty());
  boxes.clear();
  const QString long248(248, QLatin1Char('a'));
  const QString long252(252, QLatin1Char('b'));
  const QString names[] = {long248, long252, QStringLiteral("a:b"), QStringLiteral("c?d*e|f"),
                           QStringLiteral("CON")};
  std::vector<bool> openAfterBox;
  for (const QString& name : names)
    inDialog.push_back([&, name](QFileDialog* d) {
      if (!inDialog.empty() && dialogSteps > 1) openAfterBox.push_back(d->isVisible());
      TypeName(d, name);
    });
  inDialog.push_back([&](QFileDialog* d) {
    openAfterBox.push_back(d->isVisible());
    TypeName(d, QStringLiteral("plain"));
  });
  QTest::keyClick(w().editor(), Qt::Key_R, Qt::ControlModifier);
  Activate();
  EXPECT_EQ(dialogSteps, 6);
  EXPECT_EQ(openAfterBox, std::vector<bool>(5, true));
  const std::u16string a24(24, u'a'), b24(24, u'b');
  const std::u16string tooLong =
      u" 文字で長すぎるため、保存できません。ファイル名は拡張子も含めて、英数字で 251 文字、"
      u"かなや漢字で 83 文字までです。短い名前を入力してください。";
  const std::vector<std::u16string> expected = {
      u"ファイル名( " + a24 + u"…" + std::u16string(20, u'a') + u".SNM )は 252" + tooLong,
      u"ファイル名( " + b24 + u"…" + std::u16string(20, u'b') + u".SNM )は 256" + tooLong,
      u"ファイル名( a:b.SNM )には Windows のファイル名に使えない文字 ( : ) があるため、保存"
      u"できません。別の名前を入力してください。",
      u"ファイル名( c?d*e|f.SNM )には Windows のファイル名に使えない文字 ( ? * | ) があるた"
      u"め、保存できません。別の名前を入力してください。",
      u"ファイル名( CON.SNM )の CON は Windows では装置の名前のため、ファイル名に使えません。"
      u"別の名前を入力してください。"};
  ASSERT_EQ(boxes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(boxes[i].title, ErrorText(kTextSaveAsDialogTitle));
    EXPECT_EQ(boxes[i].text, expected[i]);
    EXPECT_GE(boxes[i].width, boxes[i].titleRoom);
  }
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().extension() == ".SNM" || e.path().extension() == ".tmp")
      files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"cut.SNM", "plain.SNM"}));
  EXPECT_EQ(state().settings.DocTitle, u"plain");
}

// The question about a document without a name is titled with the command
// the user gave: 上書き保存 (Ctrl+S) and ファイルの合成 on the route of a
// file cut short, which opens unnamed and modified. はい opens the save
// dialog, closed with Esc. Each box is as wide as its whole title, and so
// is Qt's own question before a short name is written over.
TEST_F(SaveNamesWindow, TheNoNameQuestionIsTitledWithTheCommandGiven) {
  WriteCutSample("cut.SNM");
  testing::WriteBytes(dir.path() / "ns_d.SNM", "old");
  Start(u"cut.SNM");
  ASSERT_TRUE(state().settings.DocTitle.empty());
  boxes.clear();
  const auto escape = [](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); };
  inDialog = {escape, escape};
  QTest::keyClick(w().editor(), Qt::Key_S, Qt::ControlModifier);
  Activate();
  w().action("File合成")->trigger();
  Activate();
  EXPECT_EQ(dialogSteps, 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, u"鞘並図 上書き保存");
  EXPECT_EQ(boxes[1].title, u"鞘並図 ファイルの合成");
  for (const SeenBox& box : boxes) {
    EXPECT_EQ(box.text, u"ファイル名が設定されていません ( はい = ファイル名変更保存 )");
    EXPECT_GE(box.width, box.titleRoom) << ToUtf8(box.title);
  }

  // A short name written over: Qt's question 「ns_d.SNM は既に存在します。」.
  boxes.clear();
  dialogSteps = 0;
  inDialog = {[](QFileDialog* d) { TypeName(d, QStringLiteral("ns_d.SNM")); }};
  QTest::keyClick(w().editor(), Qt::Key_R, Qt::ControlModifier);
  Activate();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, ErrorText(kTextSaveAsDialogTitle));
  EXPECT_GE(boxes[0].width, boxes[0].titleRoom) << ToUtf8(boxes[0].text);
  EXPECT_NE(testing::ReadBytes(dir.path() / "ns_d.SNM"), "old");
}

// Every box the program shows holds its whole title: short questions under
// the longest titles of the program's boxes and dialogs.
TEST_F(SaveNamesWindow, EveryBoxIsAsWideAsItsWholeTitle) {
  fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::path(kSaveNamesSample),
           dir.path() / fs::path(kSaveNamesSample));
  Start(kSaveNamesSample);
  for (int32_t title :
       std::initializer_list<int32_t>{kTextSaveSettingsAsTitle, kTextSaveAsDialogTitle,
                                      kErrorTitleId, kTextOpenSettingsTitle, kTextReadTitle}) {
    boxes.clear();
    MessageBoxRequest box;
    box.title = ErrorText(title);
    box.text = u"OK?";
    box.buttons = MsgButtons::Ok;
    state().platform.messageBoxes.Show(box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, box.title);
    EXPECT_GE(boxes[0].width, boxes[0].titleRoom) << ToUtf8(box.title);
  }
}

}  // namespace
}  // namespace sayanami::ui
