// The printouts on Qt's offscreen platform: the print dialog scripted to a
// PDF file, the pages shown in the preview and printed from it; the PDF is
// checked with poppler's tools and left, with its pages as PNG pictures, in
// the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "commands/window/document_commands.h"
#include "commands/window/output_commands.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_builder.h"
#include "reports/printouts.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/program.h"
#include "ui/qt_text.h"
#include "ui/scripted_print_dialog.h"
#include "ui/test_app.h"

namespace sayanami::ui {
namespace {

namespace fs = std::filesystem;

std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
  return text;
}

struct Printouts : ::testing::Test {
  testing::DataSetCopy dir{SAYANAMI_DATA_DIR};
  testing::RecordingMessageBoxes boxes;
  testing::RecordingFileDialogs dialogs;
  MemorySettingsStore store;
  ScriptedPrintDialog printDialog;
  std::unique_ptr<Program> program;

  Printouts() {
    TestAppReady();
    fs::copy(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM"),
             dir / u"NS形配水本管.SNM");
    program =
        std::make_unique<Program>(PortOverrides{&boxes, &dialogs, &store, nullptr, &printDialog});
    printDialog.surface = &program->printer();
  }
  AppState& state() { return program->state(); }
};

// The four print commands as the 印刷 menu runs them: the print dialog, then
// the printout through the program's services.
void PrintInput(AppState& state, int16_t colour) {
  if (colour)
    PrintInputDataColourCommand(state);
  else
    PrintInputDataCommand(state);
}

void PrintMaterials(AppState& state, int16_t summary) {
  if (summary)
    PrintMaterialSummaryCommand(state);
  else
    PrintMaterialListCommand(state);
}

TEST_F(Printouts, TheFourPrintoutsOfASampleRouteAsPdf) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  struct Case {
    const char* name;
    void (*print)(AppState&, int16_t);
    int16_t variant;
    const char* title;
    const char* heads[3];
  } cases[] = {
      {"input", PrintInput, 0, "データNo.1", {"測点間", "離脱", "(-)下向き"}},
      {"input_colour", PrintInput, 1, "データNo.1", {"＋測点", "管芯管種別", "ライナ"}},
      {"material_list", PrintMaterials, 0, "材料表", {"覧No.1", "形状", "摘要"}},
      {"material_summary", PrintMaterials, 1, "材料表", {"集計No.1", "単位", "数量"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pdf = dir / FromUtf8(std::string(c.name) + ".pdf");
    printDialog.pdf = QString::fromStdString(pdf.string());
    c.print(state(), c.variant);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(fs::exists(pdf));
    const int32_t rows =
        c.print == PrintInput ? state().route.RowCount + 1 : state().print.PrintToRow;
    const int32_t perPage = c.print == PrintInput ? 20 : 40;
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           " + std::to_string((rows + perPage - 1) / perPage)),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    // (The Mincho font maps some ideographs to their radicals' code points,
    // so the checks stay with the characters it keeps.)
    const std::string text =
        WithoutBlanks(RunCommand("pdftotext -layout '" + pdf.string() + "' -"));
    EXPECT_NE(text.find(c.title), std::string::npos) << text;
    for (const char* head : c.heads) EXPECT_NE(text.find(head), std::string::npos) << head;
    const fs::path png = fs::path(SAYANAMI_BINARY_DIR) / ("printout_" + std::string(c.name));
    RunCommand("pdftoppm -r 50 -png '" + pdf.string() + "' '" + png.string() + "'");
    fs::copy_file(pdf, png.string() + ".pdf", fs::copy_options::overwrite_existing);
  }
  EXPECT_EQ(printDialog.previews, 4);
  // No temporary file is left beside the PDFs.
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(Printouts, APreviewClosedWithoutPrintingLeavesNoFileAndNoBox) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  const fs::path pdf = dir / u"input.pdf";
  printDialog.pdf = QString::fromStdString(pdf.string());
  printDialog.printFromPreview = false;
  PrintInput(state(), 0);
  EXPECT_EQ(printDialog.previews, 1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(fs::exists(pdf));
  // An older PDF stays as it was.
  testing::WriteBytes(pdf, "older");
  PrintMaterials(state(), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(testing::ReadBytes(pdf), "older");
}

TEST_F(Printouts, AnUnwritableFolderIsReportedByTheEndOfTheJob) {
  testing::CurrentDirectoryScope cwd(dir.path());
  ASSERT_TRUE(program->Start({dir.folder() + u"NS形配水本管.SNM"}));
  printDialog.pdf = QString::fromStdString((dir.path() / "missing" / "input.pdf").string());
  PrintInput(state(), 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.starts_with(u"入力データpri\u3000エラーNo( 76 ) = "))
      << ToQString(boxes.shown[0].text).toStdString();
}

}  // namespace
}  // namespace sayanami::ui
