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
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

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
