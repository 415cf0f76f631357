// The settings dialog on Qt's offscreen platform, opened from the main
// window's menu in a copy of the bundled data folder. Leaves a picture of
// each tab in the build folder.
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "cad/driver/cad_conversion.h"
#include "codes/number_format.h"
#include "commands/window/settings_dialog.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;
using O = DialogOption;
using T = DialogText;

QApplication& AppSettingsDialog() { return TestApp(); }

struct Dialog : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingMessageBoxes boxes;
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  std::unique_ptr<Program> program;

  Dialog() {
    AppSettingsDialog();
    program = std::make_unique<Program>(PortOverrides{&boxes, &dialogs, &store});
    testing::CurrentDirectoryScope cwd(dir.path());
    EXPECT_TRUE(program->Start({}));
    program->state().settings.FILEDIR = dir.folder();
    program->window().show();
  }

  SettingsDialog& d() { return program->settingsDialog(); }
  AppState& state() { return program->state(); }

  void OpenFromMenu() {
    program->window().action("オプション")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d()));
    QApplication::processEvents();
  }
};

TEST_F(Dialog, OpensFromTheMenuLoadedAndLeavesAPictureOfEachTab) {
  state().settings.JWYAZIRUKEIZYOU = 2;
  ASSERT_TRUE(program->window().action("オプション")->isEnabled());
  OpenFromMenu();
  EXPECT_TRUE(d().isVisible());
  EXPECT_EQ(d().windowTitle(), ToQString(u"鞘並図の自動作図 設定"));
  EXPECT_EQ(d().button("Cmd変換")->text(), ToQString(u"設定読込"));
  EXPECT_FALSE(d().button("cmdOK")->isHidden());
  EXPECT_EQ(d().tabs()->currentIndex(), 0);
  // Loaded on the activation (or by the load the test runs when the
  // platform does not activate windows).
  SettingsDialogActivate(state());
  EXPECT_EQ(d().textBox(T::LEN, 0)->text(), ToQString(FormatGrouped(state().settings.LEN, 3)));
  EXPECT_EQ(d().button("cmd矢印")->text(), ToQString(u"塗潰し"));
  EXPECT_TRUE(d().radio(O::KIRIKAN, state().settings.KIRIKAN)->isChecked());
  EXPECT_FALSE(d().findChild<QComboBox*>(QStringLiteral("Cbo鞘並")) == nullptr);
  EXPECT_TRUE(boxes.shown.empty());

  d().resize(d().sizeHint());
  for (int tab = 0; tab < 5; ++tab) {
    d().tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
    const QString file = QString::fromUtf8(SAYANAMI_BINARY_DIR) +
                         QStringLiteral("/settings_dialog_tab%1.png").arg(tab);
    EXPECT_TRUE(d().grab().save(file));
  }
}

// A choice made by the program runs its handler as a click does; a value
// without a choice leaves the group with none selected.
TEST_F(Dialog, ChoicesSetByTheProgramRunTheirHandlers) {
  OpenFromMenu();
  SettingsDialogActivate(state());
  d().SelectOption(O::HATAZAIRYOU, 1);
  d().SelectOption(O::HATAAGE, 2);
  EXPECT_EQ(state().settings.pending.HATAAGE, 2);
  d().SelectOption(O::HATAZAIRYOU, 0);
  EXPECT_EQ(state().settings.pending.HATAAGE, 1);
  EXPECT_TRUE(d().radio(O::HATAAGE, 1)->isChecked());
  EXPECT_TRUE(d().radio(O::HATAAGE, 2)->isHidden());

  d().SelectOption(O::SAKUZU, 0);
  for (int c = 1; c <= 3; ++c) EXPECT_FALSE(d().radio(O::SAKUZU, c)->isChecked());

  // A user's click.
  d().tabs()->setCurrentIndex(0);
  QTest::mouseClick(d().radio(O::KIRIKAN, 2), Qt::LeftButton);
  EXPECT_EQ(state().settings.pending.KIRIKAN, 2);
  d().check(DialogCheck::SUNNPOUHYOUZI)->setChecked(true);
  EXPECT_EQ(state().settings.pending.SUNNPOUHYOUZI, 1);
  EXPECT_TRUE(boxes.shown.empty());
}

// The dialog is activated again when the commit's question box closes; the
// commit goes on with the user's choices.
TEST_F(Dialog, ACommitWhoseQuestionBoxClosesIsNotReloadedMidway) {
  OpenFromMenu();
  SettingsDialogActivate(state());
  d().radio(O::KATAOTIKAN, 1)->setChecked(true);
  d().radio(O::KIRIKAN, 2)->setChecked(true);
  d().textBox(T::SENIRO, 1)->setText(QStringLiteral("6"));
  boxes.whileShown = [&](const MessageBoxRequest&) {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&d(), &activate);
  };
  boxes.Script({MsgAnswer::No});
  QTest::mouseClick(d().button("cmdOK"), Qt::LeftButton);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(state().settings.KATAOTIKAN, 1);
  EXPECT_EQ(state().settings.KIRIKAN, 2);
  EXPECT_EQ(state().settings.SENIRO[1], 6);
  EXPECT_FALSE(d().isVisible());

  // Out of a handler, an activation reloads the dialog.
  d().textBox(T::SENIRO, 1)->setText(QStringLiteral("9"));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&d(), &activate);
  EXPECT_EQ(d().textBox(T::SENIRO, 1)->text(), QStringLiteral("6"));
}

// A text no file can hold is refused: the box's tab comes to the front
// and its text is selected for correction; the dialog stays open.
TEST_F(Dialog, ARefusedTextIsSelectedOnItsTab) {
  OpenFromMenu();
  SettingsDialogActivate(state());
  const std::u16string name = state().settings.ZAISITUNAME[5];
  QLineEdit* box = d().textBox(T::ZAISITUNAME, 5);
  box->setText(ToQString(u"RR😀VP"));
  d().tabs()->setCurrentIndex(0);
  QTest::mouseClick(d().button("cmdOK"), Qt::LeftButton);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            u"( RR😀VP )の ( 😀 ) はファイルに保存できない文字です、別の文字で入力してください。");
  EXPECT_EQ(d().tabs()->currentIndex(), 4);
  EXPECT_EQ(box->selectedText(), ToQString(u"RR😀VP"));
  EXPECT_TRUE(d().isVisible());
  EXPECT_EQ(state().settings.ZAISITUNAME[5], name);

  box->setText(ToQString(name));
  auto* catalogue = d().findChild<QComboBox*>(QStringLiteral("Cbo鞘並"));
  catalogue->setEditText(ToQString(u"鞘並図😀.DAT"));
  d().tabs()->setCurrentIndex(2);
  QTest::mouseClick(d().button("cmdOK"), Qt::LeftButton);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(d().tabs()->currentIndex(), 0);
  EXPECT_EQ(catalogue->lineEdit()->selectedText(), ToQString(u"鞘並図😀.DAT"));
  EXPECT_TRUE(d().isVisible());
}

}  // namespace
}  // namespace sayanami::ui

namespace sayanami::ui {
namespace {

// JWW変換 on a sample route opens the dialog in its conversion state; its
// 変換開始 writes the CAD text file into the folder typed into it and hides
// the dialog.
TEST_F(Dialog, ConvertsASampleRouteAndHidesTheDialog) {
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / "NS形配水本管.SNM";
  dialogs.Choose(FromUtf8(sample.string()));
  program->window().action("File読込")->trigger();
  ASSERT_EQ(state().settings.DocTitle, u"NS形配水本管");
  testing::TempFolder out;
  program->window().action("JWW変換")->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d()));
  SettingsDialogActivate(state());
  EXPECT_EQ(d().button("Cmd変換")->text(), ToQString(u"変換開始"));
  EXPECT_EQ(state().flags.MaterialsForCad, 1);
  d().textBox(T::JWCDIR, 0)->setText(ToQString(out.folder()));
  QTest::mouseClick(d().button("Cmd変換"), Qt::LeftButton);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(d().isVisible());
  EXPECT_EQ(state().flags.CadExported, 1);
  const std::string bytes = testing::ReadBytes(out / u"ZTEMP.TXT");
  EXPECT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(bytes.size() - 5), "cn3\r\n");
}

}  // namespace
}  // namespace sayanami::ui

namespace sayanami::ui {
namespace {

// The dialog with Qt's own message boxes, each closed as a user closes it
// (Enter, from a timer that finds the box), and the user's keys sent to
// whichever widget has the keyboard focus. A click on the dialog while
// another window is active first activates the dialog, as a click does.
struct RealBoxDialog : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  std::unique_ptr<Program> program;
  QTimer boxCloser;
  std::vector<std::u16string> boxTexts;

  RealBoxDialog() {
    TestAppReady();
    program = std::make_unique<Program>(PortOverrides{nullptr, &dialogs, &store});
    testing::CurrentDirectoryScope cwd(dir.path());
    EXPECT_TRUE(program->Start({}));
    state().settings.FILEDIR = dir.folder();
    program->window().show();
    boxCloser.setInterval(10);
    QObject::connect(&boxCloser, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      boxTexts.push_back(FromQString(box->text()));
      QTest::keyClick(box, Qt::Key_Return);
    });
    boxCloser.start();
  }

  SettingsDialog& d() { return program->settingsDialog(); }
  AppState& state() { return program->state(); }

  // From the main window's menu or toolbar, as the user chooses them there.
  void Open(const char* action) {
    program->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->window()));
    program->window().action(action)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d()));
    QTest::qWait(20);
  }
  // What a click on the dialog does first when another window is active.
  void ActivateDialog() {
    if (d().isActiveWindow()) return;
    d().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d()));
  }
  void Click(QAbstractButton* button) {
    ActivateDialog();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::qWait(20);
  }
  // The user's keys, to the widget with the keyboard focus (a character
  // without a key of its own, such as a full-width digit, as the key event
  // of an input method that gives its text).
  void TypeKeys(const QString& keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
    for (QChar c : keys) {
      if (c.unicode() < 0x80)
        QTest::keyClick(focus, c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  // The user brings a box's tab to the front, selects the box's text and
  // types over it.
  void TypeOver(DialogText box, int32_t item, const QString& keys) {
    QLineEdit* edit = d().textBox(box, item);
    for (int i = 0; i < d().tabs()->count(); ++i)
      if (d().tabs()->widget(i)->isAncestorOf(edit)) d().tabs()->setCurrentIndex(i);
    ActivateDialog();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    TypeKeys(keys);
  }
};

// A refused entry, then OK again with the refused text unchanged (refused
// again), then the correction typed at once: OK commits it together with
// what was typed into two other boxes on other tabs.
TEST_F(RealBoxDialog, ARefusedEntryIsCorrectedByTypingAndCommittedWithTheOtherBoxes) {
  const struct {
    DialogText box;
    int32_t item;
    int tab;
    const char16_t* typed;
    std::u16string text;
    const char16_t* correction;
    std::function<bool(const Settings&)> committed;
  } cases[] = {
      {T::LEN, 0, 0, u"0",
       u"測点間距離( 0 )は範囲外です、確認してください。\u3000測点間距離 = [ 0.001 ～ 99,999.999 m ]",
       u"30", [](const Settings& s) { return s.LEN == 30; }},
      {T::LINE1, 0, 0, u"abc",
       u"細線( abc )は数値ではありません、確認してください。\u3000細線 = [ 0 ～ 9,999 ]", u"2",
       [](const Settings& s) { return s.LINE1 == 2; }},
      {T::JWCYOKO, 0, 2, u"abc",
       u"横線長さ( abc )は数値ではありません、確認してください。\u3000横線長さ = [ -9,999,999.9 ～ "
       u"9,999,999.9 mm ]",
       u"800", [](const Settings& s) { return s.JWCYOKO == 800; }},
      {T::ZAISITUNAME, 5, 4, u"ABCDEFGHIJKLM",
       u"ゴム輪型塩ビ管( ABCDEFGHIJKLM )は設定ファイルに保存できません、1～12文字で入力してください"
       u"。",
       u"RRVP", [](const Settings& s) { return s.ZAISITUNAME[5] == u"RRVP"; }},
      // Full-width digits are taken as the grid takes them.
      {T::SAYANAMISUNPOU, 1, 2, u"12345",
       u"基本寸法( 12345 )は設定ファイルに保存できません、1～4文字で入力してください。", u"７．５",
       [](const Settings& s) { return s.SAYANAMISUNPOU[1] == 7.5; }},
  };
  int32_t other = 7;
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.typed));
    ++other;
    Open("オプション");
    TypeOver(T::LINE2, 0, QString::number(other));
    TypeOver(T::JWCX, 0, QString::number(other));
    TypeOver(c.box, c.item, ToQString(c.typed));
    const SettingValues before = state().settings;
    boxTexts.clear();
    for (int press = 1; press <= 2; ++press) {
      Click(d().button("cmdOK"));
      ASSERT_EQ(boxTexts, std::vector<std::u16string>(press, c.text));
      EXPECT_TRUE(d().isVisible());
      EXPECT_EQ(static_cast<const SettingValues&>(state().settings), before);
      EXPECT_EQ(d().tabs()->currentIndex(), c.tab);
      EXPECT_EQ(d().textBox(c.box, c.item)->selectedText(), ToQString(c.typed));
      EXPECT_EQ(QApplication::focusWidget(), d().textBox(c.box, c.item));
    }
    TypeKeys(ToQString(c.correction));
    Click(d().button("cmdOK"));
    EXPECT_EQ(boxTexts.size(), 2u);
    EXPECT_FALSE(d().isVisible());
    const Settings& s = state().settings;
    EXPECT_TRUE(c.committed(s));
    EXPECT_EQ(s.LINE2, other);
    EXPECT_EQ(s.JWCX, other);
  }
}

// The CAD conversion: the drawing written after a refused 基本寸法 and its
// correction is the drawing of the corrected value.
TEST_F(RealBoxDialog, TheConversionAfterARefusalDrawsTheCorrectedValue) {
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / "NS形配水本管.SNM";
  dialogs.Choose(FromUtf8(sample.string()));
  program->window().action("File読込")->trigger();
  ASSERT_EQ(state().settings.DocTitle, u"NS形配水本管");
  testing::TempFolder out;
  Open("JWW変換");
  TypeOver(T::JWCDIR, 0, ToQString(out.folder()));
  TypeOver(T::SAYANAMISUNPOU, 1, QStringLiteral("abc"));
  boxTexts.clear();
  Click(d().button("Cmd変換"));
  ASSERT_EQ(boxTexts,
            std::vector<std::u16string>{
                u"基本寸法( abc )は数値ではありません、確認してください。\u3000基本寸法 = "
                u"[ -9,999,999.9 ～ 9,999,999.9 mm ]"});
  EXPECT_TRUE(d().isVisible());
  EXPECT_FALSE(fs::exists(out / u"ZTEMP.TXT"));
  TypeKeys(QStringLiteral("7"));
  Click(d().button("Cmd変換"));
  EXPECT_EQ(boxTexts.size(), 1u);
  EXPECT_FALSE(d().isVisible());
  ASSERT_TRUE(fs::exists(out / u"ZTEMP.TXT"));
  Settings& s = state().settings;
  EXPECT_EQ(s.SAYANAMISUNPOU[1], 7);
  EXPECT_EQ(s.JWCDIR, out.folder());
  const std::string drawn = testing::ReadBytes(out / u"ZTEMP.TXT");

  // The same route drawn from the committed settings with 7 and with 5.
  struct Silent : CadConversionUi {
    void CommitDialogSettings() override {}
    void ShowColumnGuidance(int32_t, int32_t) override {}
    void HideDialog() override {}
  } silent;
  auto drawWith = [&](double basic) {
    testing::TempFolder folder;
    s.SAYANAMISUNPOU[1] = basic;
    s.JWCDIR = folder.folder();
    RunCadConversion(state(), silent);
    return testing::ReadBytes(folder / u"ZTEMP.TXT");
  };
  EXPECT_EQ(drawn, drawWith(7));
  EXPECT_NE(drawn, drawWith(5));
}

}  // namespace
}  // namespace sayanami::ui
