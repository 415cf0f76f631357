/*
 * Runs the CAD conversion end to end against a temporary folder and checks what a caller can
 * observe: the returned path, the message boxes, the sequence of dialog calls, the exported flag
 * and the files on disk. ConversionFixture prepares settings and an empty route; a test changes
 * what it needs, calls Run and compares. Two drawing services make the drawing step go wrong, one
 * by raising an error and one by writing text the file cannot hold, and both cases must return an
 * empty path and leave an existing file untouched.
 */
#include "cad/driver/cad_conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cad/cad_fixture.h"
#include "model/error_report.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "support/recording_drawing.h"
#include "support/recording_services.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using testing::JwcLines;
using testing::TempFolder;

// All three callbacks append to one list, so a test can check their order across methods as well
// as their arguments. ShowColumnGuidance(20, 1) is stored as "guidance 20 1".
class RecordingDialog : public CadConversionUi {
 public:
  void CommitDialogSettings() override { calls.push_back("commit"); }
  void ShowColumnGuidance(int32_t kind, int32_t line) override {
    calls.push_back("guidance " + std::to_string(kind) + " " + std::to_string(line));
  }
  void HideDialog() override { calls.push_back("hide"); }
  std::vector<std::string> calls;
};

struct ConversionFixture : CadFixture {
  TempFolder folder;
  RecordingDialog dialog;
  ConversionFixture() {
    // The folder text ends in a separator, because file names are appended to it directly, as in
    // folder() + u"ZTEMP.TXT".
    settings.JWCDIR = folder.folder();
    settings.DocTitle = u"route";
    route.RowCount = 0;
    state.flags.MaterialsForCad = 1;
  }
  // A route of two K 100 straight pipes of one 4 m pipe each.
  void TwoPipes() {
    route.RowCount = 2;
    // Route rows count from 1, so a RowCount of 2 covers indexes 1 and 2 and index 0 is left
    // alone.
    for (int32_t r = 1; r <= 2; ++r) {
      route.PipeKind[r] = u"K";
      route.Diameter[r] = 100;
      route.ItemCode[r] = u"1";
      route.Category[r] = 1;
      route.Length1[r] = 1;
      // The 4 m length is entered in millimetres.
      route.Length2[r] = 4000;
    }
  }
  // Works on the fixture's own state, so a second call in the same test starts from whatever the
  // first one left there.
  std::u16string Run(DrawingServices* drawing = nullptr) {
    return RunCadConversion(state, dialog, drawing);
  }
  std::string Bytes(const std::string& name) const {
    return testing::ReadBytes(folder.path() / name);
  }
  // Counts the entries directly in the folder without descending into subfolders; a
  // default-constructed iterator marks the end.
  size_t Files() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.path()),
                                             std::filesystem::directory_iterator()));
  }
};

TEST(CadConversion, WithoutADocumentNameNothingIsWritten) {
  ConversionFixture f;
  f.settings.DocTitle.clear();
  EXPECT_TRUE(f.Run().empty());
  ASSERT_EQ(f.env.boxes.shown.size(), 1u);
  const MessageBoxRequest& box = f.env.boxes.shown[0];
  EXPECT_EQ(box.text, u"ﾌｧｲﾙ名を指定し、ファイルを記録してから変換してください");
  EXPECT_EQ(box.title, u"JWC変換エラー");
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  // "hide" alone shows that the name is checked before the settings are committed. The dialog is
  // closed here, unlike in the failures further down, which leave it open.
  EXPECT_EQ(f.dialog.calls, (std::vector<std::string>{"hide"}));
  EXPECT_EQ(f.Files(), 0u);
  EXPECT_EQ(f.state.flags.CadExported, 0);
}

TEST(CadConversion, AnEmptyRouteGivesHeaderSheetAndTrailer) {
  ConversionFixture f;
  const std::u16string path = f.Run();
  EXPECT_EQ(path, f.folder.folder() + u"ZTEMP.TXT");
  EXPECT_TRUE(f.env.boxes.shown.empty());
  EXPECT_EQ(f.state.flags.CadExported, 1);
  EXPECT_EQ(f.dialog.calls,
            (std::vector<std::string>{"commit", "guidance 20 1", "guidance 2 1", "hide"}));
  const std::vector<std::u16string> lines = JwcLines(f.Bytes("ZTEMP.TXT"));
  // Must stop the test when it fails, since end() - 5 below would reach before the start of a
  // shorter list.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(std::vector<std::u16string>(lines.end() - 5, lines.end()),
            (std::vector<std::u16string>{u"lg0", u"ly0", u"lc1", u"lt1", u"cn3"}));
  // The sheet's "lg1" comes after the header's layer names.
  const auto lg1 = std::find(lines.rbegin(), lines.rend(), u"lg1");
  const auto names = std::find(lines.rbegin(), lines.rend(), u"lgn 材料表");
  ASSERT_NE(names, lines.rend());
  // Both searches run from the end, so a smaller distance means later in the file. In ten lines
  // with "lg1" at index 6 and the layer name at index 2, the distances are 3 and 7. Without any
  // "lg1" the distance would be the full line count and the check would fail.
  EXPECT_LT(lg1 - lines.rbegin(), names - lines.rbegin());

  // A second conversion gives the same bytes.
  const std::string first = f.Bytes("ZTEMP.TXT");
  // Output appended to the first file, or state altered by the first run, would show up as a
  // difference here.
  f.Run();
  EXPECT_EQ(f.Bytes("ZTEMP.TXT"), first);
}

TEST(CadConversion, FileNameByJwcFileName) {
  for (int16_t mode : {1, 2, 3}) {
    // A new fixture for each mode gives an empty folder, so the file found afterwards can only
    // come from this mode.
    ConversionFixture f;
    f.settings.JWCFILENAME = mode;
    const std::u16string expected = f.folder.folder() + (mode == 1   ? u"ZTEMP.TXT"
                                                         : mode == 2 ? u"JWC_TEMP.TXT"
                                                                     : u"route.TXT");
    EXPECT_EQ(f.Run(), expected);
    EXPECT_TRUE(std::filesystem::exists(ToFsPath(expected)));
  }
  // Another value names no file: the folder error, nothing written.
  ConversionFixture f;
  f.settings.JWCFILENAME = 4;
  EXPECT_TRUE(f.Run().empty());
  ASSERT_EQ(f.env.boxes.shown.size(), 1u);
  // Only the start of the message is compared, so the check does not depend on any detail that
  // follows the error text.
  EXPECT_EQ(f.env.boxes.shown[0].text.substr(0, ErrorText(158).size()), ErrorText(158));
  EXPECT_EQ(f.Files(), 0u);
}

TEST(CadConversion, TotalModeIsSetAsideAndRestoredAlsoAfterAFailure) {
  for (bool missingFolder : {false, true}) {
    SCOPED_TRACE(missingFolder);
    ConversionFixture f;
    testing::RecordingServices services;
    f.state.services = &services;
    std::vector<int16_t> modes;
    // Notes the mode at the moment the totals are requested; after Run it has been put back and
    // could no longer be seen.
    services.runningTotals = [&modes](AppState& s, int32_t& row) {
      modes.push_back(s.settings.SOUENTYOU);
      row = 2;
      return CalcStatus::Completed;
    };
    f.route.RowCount = 1;
    f.route.PipeKind[1] = u"K";
    f.settings.SOUENTYOU = 3;
    // This folder is never created, so the conversion fails only after the totals have run, which
    // is when the mode and route still have to be restored.
    if (missingFolder) f.settings.JWCDIR = f.folder.folder() + u"missing/";
    const RouteTable before = f.route;
    const std::u16string path = f.Run();
    EXPECT_EQ(f.settings.SOUENTYOU, 3);
    // The totals of mode 0 are the drawing's; the route goes back as it was,
    // without a recalculation.
    EXPECT_EQ(modes, (std::vector<int16_t>{0}));
    RouteTable after = f.route;
    // MaterialRow and the two rows below may differ after a conversion. Copying their earlier
    // values into the copy lets the comparison cover the rest of the table.
    after.MaterialRow = before.MaterialRow;
    for (int32_t r : {MaterialLinkRow, RouteScratchRow})
      WriteRouteRow(after, r, ReadRouteRow(before, r));
    EXPECT_TRUE(after == before);
    EXPECT_EQ(path.empty(), missingFolder);
    if (missingFolder) {
      ASSERT_EQ(f.env.boxes.shown.size(), 1u);
      EXPECT_EQ(f.env.boxes.shown[0].text.substr(0, ErrorText(158).size()), ErrorText(158));
      // After this failure the dialog stays open, with the guidance as its last call.
      EXPECT_EQ(std::count(f.dialog.calls.begin(), f.dialog.calls.end(), "hide"), 0);
      EXPECT_EQ(f.dialog.calls.back(), "guidance 2 1");
      EXPECT_EQ(f.Files(), 0u);
      EXPECT_EQ(f.state.flags.CadExported, 0);
    }
  }
}

// Draws nothing and fails with an index error at its first figure.
class FailingDrawing : public DrawingServices {
 public:
  void DrawSymbol(DrawingState&, int32_t, double, double, double, double) override { Fail(); }
  void DrawJointSymbol(DrawingState&, int32_t, double, double, double, double) override { Fail(); }
  void DrawLineBend(DrawingState&, int32_t, double, double, double, double, double) override {
    Fail();
  }
  void DrawRunDimension(DrawingState&, int32_t, int32_t, double&, double&, double&) override {
    Fail();
  }
  void DrawItemBalloon(DrawingState&, double, double, std::u16string_view) override { Fail(); }
  void DrawPipeItemBalloon(DrawingState&, int32_t, double, double, double, std::u16string_view,
                           int32_t) override {
    Fail();
  }
  int calls = 0;

 private:
  void Fail() {
    // Counted before raising, because control does not come back from the error.
    ++calls;
    RaiseError(kErrSubscriptOutOfRange);
  }
};

TEST(CadConversion, AnIndexErrorInTheDrawingIsReportedAndTheOldFileKept) {
  ConversionFixture f;
  testing::WriteBytes(f.folder / u"ZTEMP.TXT", "old");
  f.TwoPipes();
  FailingDrawing drawing;
  EXPECT_TRUE(f.Run(&drawing).empty());
  // Proves that the route led to a figure, so the reported error comes from the drawing and not
  // from an earlier step.
  EXPECT_GT(drawing.calls, 0);
  ASSERT_EQ(f.env.boxes.shown.size(), 1u);
  EXPECT_EQ(f.env.boxes.shown[0].text.substr(0, ErrorText(150).size()), ErrorText(150));
  EXPECT_EQ(f.Bytes("ZTEMP.TXT"), "old");
  EXPECT_EQ(f.state.flags.CadExported, 0);
  EXPECT_EQ(std::count(f.dialog.calls.begin(), f.dialog.calls.end(), "hide"), 0);
}

// Writes a text no file of ours can hold for every figure.
class UnmappableTextDrawing : public DrawingServices {
 public:
  void DrawSymbol(DrawingState& ds, int32_t, double, double, double, double) override { Write(ds); }
  void DrawJointSymbol(DrawingState& ds, int32_t, double, double, double, double) override {
    Write(ds);
  }
  void DrawLineBend(DrawingState& ds, int32_t, double, double, double, double, double) override {
    Write(ds);
  }
  void DrawRunDimension(DrawingState& ds, int32_t, int32_t, double&, double&, double&) override {
    Write(ds);
  }
  void DrawItemBalloon(DrawingState& ds, double, double, std::u16string_view) override {
    Write(ds);
  }
  void DrawPipeItemBalloon(DrawingState& ds, int32_t, double, double, double, std::u16string_view,
                           int32_t) override {
    Write(ds);
  }

 private:
  // Both characters take two UTF-16 units each, so code that handled single units would break them
  // in the message. The expected message names each once, however many figures write this line.
  static void Write(DrawingState& ds) { ds.JwcFile.WriteLine(u"ch  0  0  10  0  \"😀𠮷"); }
};

// A text of the drawing that the file cannot hold is not written as "?":
// the conversion is reported with the characters and the old file stays.
TEST(CadConversion, ATextTheFileCannotHoldIsReportedAndTheOldFileKept) {
  ConversionFixture f;
  testing::WriteBytes(f.folder / u"ZTEMP.TXT", "old");
  f.TwoPipes();
  UnmappableTextDrawing drawing;
  EXPECT_TRUE(f.Run(&drawing).empty());
  ASSERT_EQ(f.env.boxes.shown.size(), 1u);
  EXPECT_EQ(f.env.boxes.shown[0].text, ErrorText(150) +
                                           u"5 ) = ファイルに保存できない文字 ( 😀 𠮷 ) "
                                           u"があるため、ファイルは書き込みませんでした。");
  EXPECT_EQ(f.Bytes("ZTEMP.TXT"), "old");
  // The old file is the only entry, so the failed conversion left no partial or temporary file
  // beside it.
  EXPECT_EQ(f.Files(), 1u);
  EXPECT_EQ(f.state.flags.CadExported, 0);
  EXPECT_EQ(std::count(f.dialog.calls.begin(), f.dialog.calls.end(), "hide"), 0);
}

}  // namespace
}  // namespace sayanami
