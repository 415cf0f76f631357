// 切管調書(一覧) on Qt's offscreen platform: on the NS sample the command
// builds the material table with the schedule of each block, without a
// message, and shows the view's notes under the grid.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <utility>

#include "model/cut_schedule.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

TEST(CutScheduleView, ListOfTheNsSample) {
  TestApp();
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingMessageBoxes boxes;
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM"),
           dir / u"NS形配水本管.SNM");
  Program program(PortOverrides{&boxes, &dialogs, &store});
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program.Start({dir.folder() + u"NS形配水本管.SNM"}));
  MainWindow& w = program.window();
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  w.action("切管調書")->trigger();
  EXPECT_TRUE(boxes.shown.empty());
  const CutPipeSchedule& s = program.state().schedule;
  EXPECT_EQ(s.CutScheduleBlocks(0, 0), 2);
  EXPECT_EQ(s.CutScheduleLines(1, kLineHeading), u"φ150×5,000");
  EXPECT_EQ(s.CutSchedule(1, kCutFirstPiece), 3250.4);
  EXPECT_EQ(s.CutScheduleBlocks(2, 1), 6);

  // Under the grid, the view's two note lines, though the calculation
  // buttons and the input view's guidance are hidden.
  for (auto [name, text] : {std::pair{"Lbl説明10", u"VP、HI-VP は プレーンエンド直管"},
                            std::pair{"Lbl説明2", u"VP、TSVP を\u3000同一管種扱い"}}) {
    auto* label = w.findChild<QLabel*>(QString::fromUtf8(name));
    ASSERT_NE(label, nullptr) << name;
    EXPECT_TRUE(label->isVisible()) << name;
    EXPECT_EQ(label->text(), QString::fromUtf16(text)) << name;
  }
  EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("Com測点計算"))->isVisible());
}

}  // namespace
}  // namespace sayanami::ui
