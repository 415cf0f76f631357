#include "commands/window/settings_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "commands/window/document_commands.h"
#include "commands/window/output_commands.h"
#include "commands/window/settings_dialog_fixture.h"
#include "commands/window/ui_state.h"
#include "files/file_operations.h"
#include "files/settings_file.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

namespace fs = std::filesystem;
using OSettingsDialog = DialogOption;
using CSettingsDialog = DialogCheck;
using TSettingsDialog = DialogText;

struct SettingsLoad : testing::SettingsDialogFixture {};

TEST_F(SettingsLoad, TextBoxesShowTheCommittedValuesInTheirFormats) {
  Settings& s = state.settings;
  s.LEN = 50;
  s.LINE2 = 6;
  s.JWCYOKO = 791;
  s.JWCTATE = 1200;
  s.JWCX = 1234;
  s.SUNPOU[1] = 0.5;
  s.JWCHASENN = -3;
  s.JWYAZIRUKEIZYOU = 2;
  s.ZAISITUNAME[8] = u"HPPE";
  s.TYOKUKAN = 2;
  s.SAYANAMISUNPOU[3] = 25;
  s.SAYANAMISUNPOU[20] = 20;
  Open();
  EXPECT_EQ(dialog.activations, 1);
  EXPECT_EQ(Box(TSettingsDialog::LEN), u"50.000");
  EXPECT_EQ(Box(TSettingsDialog::LINE2), u"6");
  EXPECT_EQ(Box(TSettingsDialog::JWCYOKO), u"791.0");
  EXPECT_EQ(Box(TSettingsDialog::JWCTATE), u"1,200.0");
  EXPECT_EQ(Box(TSettingsDialog::JWCX), u"1234.0");
  EXPECT_EQ(Box(TSettingsDialog::SUNPOU, 1), u"0.5");
  EXPECT_EQ(Box(TSettingsDialog::JWCHASENN), u"-3");
  EXPECT_EQ(dialog.arrowCaption, u"塗潰し");
  EXPECT_EQ(dialog.optionCaption[std::pair(OSettingsDialog::POLYMEI, 0)], u"HPPE");
  EXPECT_EQ(dialog.optionCaption[std::pair(OSettingsDialog::POLYMEI, 1)], u"HPPE-Ⅰ");
  EXPECT_EQ(dialog.optionCaption[std::pair(OSettingsDialog::TSVPHITS, 1)], u"HI-TSVP");
  // Pipe counts written: the box "直管1本" edits item 20.
  EXPECT_FALSE(dialog.TextShown(TSettingsDialog::SAYANAMISUNPOU, 2));
  EXPECT_EQ(Box(TSettingsDialog::SAYANAMISUNPOU, 3), u"20.0");
  EXPECT_EQ(dialog.comboText[DialogCombo::DATAFILE], u"鞘並図1.DAT");
  EXPECT_EQ(Box(TSettingsDialog::FILEDIR), dir.folder());

  s.TYOKUKAN = 1;
  dialog.Reactivate();
  EXPECT_TRUE(dialog.TextShown(TSettingsDialog::SAYANAMISUNPOU, 2));
  EXPECT_EQ(Box(TSettingsDialog::SAYANAMISUNPOU, 3), u"25.0");
}

// A number with more decimals than its box's format shows all of them, so
// that OK on the unchanged dialog keeps every value.
TEST_F(SettingsLoad, ANumberTheFormatWouldRoundIsShownWhole) {
  Settings& s = state.settings;
  s.LEN = 20.0005;
  s.MOZIKANKAKU[1] = 0.25;
  s.SUNPOU[2] = -0.05;
  s.SAYANAMISUNPOU[4] = 2.75;
  s.JWCYOKO = 1234.56;
  s.JWCX = 30;
  Open();
  EXPECT_EQ(Box(TSettingsDialog::LEN), u"20.0005");
  EXPECT_EQ(Box(TSettingsDialog::MOZIKANKAKU, 1), u"0.25");
  EXPECT_EQ(Box(TSettingsDialog::SUNPOU, 2), u"-0.05");
  EXPECT_EQ(Box(TSettingsDialog::SAYANAMISUNPOU, 4), u"2.75");
  EXPECT_EQ(Box(TSettingsDialog::JWCYOKO), u"1234.56");
  EXPECT_EQ(Box(TSettingsDialog::JWCX), u"30.0");
  EXPECT_EQ(Box(TSettingsDialog::MOZIKANKAKU, 2), u"0.6");
  const SettingValues before = s;
  SettingsOkClick(state);
  EXPECT_TRUE(env.boxes.shown.empty()) << ToUtf8(env.boxes.shown[0].text);
  EXPECT_EQ(static_cast<const SettingValues&>(s), before);
}

TEST_F(SettingsLoad, OptionsAndCheckBoxesSelectTheCommittedValuesAndResetThePending) {
  Settings& s = state.settings;
  s.SOUENTYOU = 4;
  s.SUNNPOUHYOUZI = 1;
  s.NAGASAHYOUZI = 1;
  s.SOKUTENNO = 0;
  s.pending.SOUENTYOU = 2;
  Open();
  EXPECT_EQ(dialog.Selected(OSettingsDialog::SOUENTYOU), 4);
  EXPECT_EQ(dialog.Selected(OSettingsDialog::GENTEN), s.GENTEN);
  EXPECT_EQ(dialog.checks[CSettingsDialog::SUNNPOUHYOUZI], 1);
  EXPECT_EQ(dialog.checkCaption[CSettingsDialog::SUNNPOUHYOUZI], u"ｍ(0.00)");
  EXPECT_FALSE(dialog.TextShown(TSettingsDialog::SOKUTENMOZI, 0));
  EXPECT_TRUE(PendingDifferences().empty());
}

// "独　自" under 旗揚材料名 is loaded after 旗揚表示 and moves its 2 to 1.
TEST_F(SettingsLoad, TheFlagMaterialRuleRunsDuringTheLoad) {
  state.settings.HATAAGE = 2;
  state.settings.HATAZAIRYOU = 1;
  Open();
  EXPECT_EQ(dialog.Selected(OSettingsDialog::HATAAGE), 2);
  state.settings.HATAZAIRYOU = 0;
  dialog.Reactivate();
  EXPECT_EQ(state.settings.pending.HATAAGE, 1);
  EXPECT_EQ(dialog.Selected(OSettingsDialog::HATAAGE), 1);
  EXPECT_FALSE(dialog.OptionShown(OSettingsDialog::HATAAGE, 2));
}

TEST_F(SettingsLoad, CancelDropsTheChoicesAndTheReopenedDialogShowsTheCommittedValues) {
  Open();
  dialog.Click(OSettingsDialog::KIRIKAN, 2);
  dialog.Click(OSettingsDialog::SOUENTYOU, 5);
  dialog.Tick(CSettingsDialog::CUTPIPE, 1);
  Box(TSettingsDialog::LEN) = u"12";
  EXPECT_EQ(state.settings.pending.KIRIKAN, 2);
  SettingsCancelClick(state);
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(state.settings.KIRIKAN, 1);
  Open();
  EXPECT_EQ(dialog.Selected(OSettingsDialog::KIRIKAN), 1);
  EXPECT_EQ(dialog.Selected(OSettingsDialog::SOUENTYOU), state.settings.SOUENTYOU);
  EXPECT_EQ(dialog.checks[CSettingsDialog::CUTPIPE], 0);
  EXPECT_EQ(Box(TSettingsDialog::LEN), u"20.000");
  EXPECT_EQ(state.settings.pending.KIRIKAN, 1);
}

// A value without a choice selects none, shows no box and loads on; the
// pending copy keeps the committed value, so a commit changes nothing.
TEST_F(SettingsLoad, AValueWithoutAChoiceSelectsNoneAndTheLoadGoesOn) {
  Settings& s = state.settings;
  s.SAKUZU = 0;
  s.ZAISITUNAME[5] = u"VP-X";
  s.TZIKANN = 1;
  Open();
  dialog.Reactivate();
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(dialog.Selected(OSettingsDialog::SAKUZU), -1);
  EXPECT_EQ(s.pending.SAKUZU, 0);
  EXPECT_EQ(Box(TSettingsDialog::ZAISITUNAME, 5), u"VP-X");
  EXPECT_EQ(dialog.Selected(OSettingsDialog::TZIKANN), 1);
  EXPECT_EQ(dialog.Selected(OSettingsDialog::POLYMEI), 0);
  SettingsOkClick(state);
  EXPECT_EQ(s.SAKUZU, 0);
  EXPECT_EQ(s.TZIKANN, 1);
}

struct SettingsControls : testing::SettingsDialogFixture {
  SettingsControls() { Open(); }
};

TEST_F(SettingsControls, TheArrowButtonStepsThroughTheThreeShapes) {
  const std::u16string captions[] = {u"三\u3000角", u"塗潰し", u"矢\u3000印"};
  for (const std::u16string& caption : captions) {
    SettingsArrowClick(state);
    EXPECT_EQ(dialog.arrowCaption, caption);
  }
  EXPECT_EQ(state.settings.pending.JWYAZIRUKEIZYOU, 0);
  state.settings.pending.JWYAZIRUKEIZYOU = 5;
  SettingsArrowClick(state);
  EXPECT_EQ(state.settings.pending.JWYAZIRUKEIZYOU, 5);
  EXPECT_EQ(dialog.arrowCaption, u"矢\u3000印");
  EXPECT_EQ(state.settings.JWYAZIRUKEIZYOU, 0);
  int16_t shape = 1;
  SetPendingArrowShape(state, shape);
  EXPECT_EQ(state.settings.pending.JWYAZIRUKEIZYOU, 1);
}

TEST_F(SettingsControls, TheLandImprovementStyleHidesItsListAndTypeOneShowsItAgain) {
  dialog.Click(OSettingsDialog::HYOUZI, 2);
  dialog.Click(OSettingsDialog::SAKUZU, 3);
  const std::pair<OSettingsDialog, std::vector<int>> hidden[] = {
      {OSettingsDialog::NOPRINT, {0, 1}},     {OSettingsDialog::HYOUZI, {1, 2}},
      {OSettingsDialog::TYOKUKAN, {1, 2}},    {OSettingsDialog::HONSUU, {0, 1}},
      {OSettingsDialog::HATAAGE, {0, 1, 2}},  {OSettingsDialog::HATAZAIRYOU, {0, 1, 2}},
      {OSettingsDialog::NAMEFORM, {0, 1, 2}}, {OSettingsDialog::ANGLE, {0, 1}},
      {OSettingsDialog::SUNNPOUTI, {0, 1, 2}}};
  for (const auto& [group, choices] : hidden)
    for (int c : choices) EXPECT_FALSE(dialog.OptionShown(group, c)) << static_cast<int>(group);
  for (CSettingsDialog box : {CSettingsDialog::JWCNO, CSettingsDialog::CUTPIPE,
                              CSettingsDialog::KANTYOUKINYU, CSettingsDialog::SOKUTENNO})
    EXPECT_FALSE(dialog.CheckShown(box));
  EXPECT_TRUE(dialog.OptionShown(OSettingsDialog::SAKUZU, 1));

  dialog.Click(OSettingsDialog::SAKUZU, 1);
  for (const auto& [group, choices] : hidden)
    for (int c : choices) {
      if (group == OSettingsDialog::HATAAGE && c == 2) continue;
      EXPECT_TRUE(dialog.OptionShown(group, c)) << static_cast<int>(group);
    }
  for (CSettingsDialog box : {CSettingsDialog::JWCNO, CSettingsDialog::CUTPIPE,
                              CSettingsDialog::KANTYOUKINYU, CSettingsDialog::SOKUTENNO})
    EXPECT_TRUE(dialog.CheckShown(box));
  EXPECT_EQ(dialog.Selected(OSettingsDialog::HYOUZI), 2);
}

TEST_F(SettingsControls, ChoicesThatHideOtherChoices) {
  // 名称φL= then 独　自: it is hidden and 名称　φ selected.
  dialog.Click(OSettingsDialog::HATAZAIRYOU, 1);
  dialog.Click(OSettingsDialog::HATAAGE, 2);
  dialog.Click(OSettingsDialog::HATAZAIRYOU, 0);
  EXPECT_EQ(dialog.Selected(OSettingsDialog::HATAAGE), 1);
  EXPECT_EQ(state.settings.pending.HATAAGE, 1);
  EXPECT_FALSE(dialog.OptionShown(OSettingsDialog::HATAAGE, 2));
  dialog.Click(OSettingsDialog::HATAZAIRYOU, 2);
  EXPECT_TRUE(dialog.OptionShown(OSettingsDialog::HATAAGE, 2));
  EXPECT_EQ(dialog.Selected(OSettingsDialog::HATAAGE), 1);

  // 管芯長 hides both (  )内表示 choices.
  dialog.Click(OSettingsDialog::SUNNPOUTI, 2);
  EXPECT_FALSE(dialog.OptionShown(OSettingsDialog::HYOUZI, 1));
  EXPECT_FALSE(dialog.OptionShown(OSettingsDialog::HYOUZI, 2));
  dialog.Click(OSettingsDialog::SUNNPOUTI, 0);
  EXPECT_TRUE(dialog.OptionShown(OSettingsDialog::HYOUZI, 1));

  // ダクタイル協会 hides the No-print choices and 資材No.
  dialog.Click(OSettingsDialog::NAMEFORM, 2);
  EXPECT_FALSE(dialog.OptionShown(OSettingsDialog::NOPRINT, 0));
  EXPECT_FALSE(dialog.CheckShown(CSettingsDialog::JWCNO));
  dialog.Click(OSettingsDialog::NAMEFORM, 0);
  EXPECT_TRUE(dialog.OptionShown(OSettingsDialog::NOPRINT, 1));
  EXPECT_TRUE(dialog.CheckShown(CSettingsDialog::JWCNO));
}

TEST_F(SettingsControls, TheMetreBoxCaptionFollowsTheUnitAndTheBox) {
  struct Case {
    int unit, ticked;
    std::u16string caption;
  };
  const Case cases[] = {{1, 1, u"ｍ(0.00)"}, {1, 0, u"ｍ"}, {0, 1, u"ｍ(0.000)"}, {0, 0, u"ｍ"}};
  for (const Case& c : cases) {
    dialog.Click(OSettingsDialog::NAGASAHYOUZI, c.unit);
    dialog.Tick(CSettingsDialog::SUNNPOUHYOUZI, c.ticked);
    EXPECT_EQ(dialog.checkCaption[CSettingsDialog::SUNNPOUHYOUZI], c.caption) << c.unit << c.ticked;
  }
}

TEST_F(SettingsControls, StraightPipeCountsAndStationNumbersRefillTheirBoxes) {
  state.settings.SAYANAMISUNPOU[20] = 18;
  state.settings.SOKUTENMOZI = u"No.";
  Box(TSettingsDialog::SAYANAMISUNPOU, 3) = u"99";
  dialog.Click(OSettingsDialog::TYOKUKAN, 2);
  EXPECT_FALSE(dialog.TextShown(TSettingsDialog::SAYANAMISUNPOU, 2));
  EXPECT_EQ(Box(TSettingsDialog::SAYANAMISUNPOU, 3), u"18.0");
  dialog.Click(OSettingsDialog::TYOKUKAN, 1);
  EXPECT_TRUE(dialog.TextShown(TSettingsDialog::SAYANAMISUNPOU, 2));
  EXPECT_EQ(Box(TSettingsDialog::SAYANAMISUNPOU, 3), u"25.0");

  dialog.Tick(CSettingsDialog::SOKUTENNO, 0);
  EXPECT_FALSE(dialog.TextShown(TSettingsDialog::SOKUTENMOZI, 0));
  Box(TSettingsDialog::SOKUTENMOZI) = u"typed";
  dialog.Tick(CSettingsDialog::SOKUTENNO, 1);
  EXPECT_TRUE(dialog.TextShown(TSettingsDialog::SOKUTENMOZI, 0));
  EXPECT_EQ(Box(TSettingsDialog::SOKUTENMOZI), u"No.");
}

TEST_F(SettingsControls, TheTwoOpeningStates) {
  EXPECT_EQ(dialog.convertCaption, u"設定読込");
  EXPECT_TRUE(dialog.commitButtonsVisible);
  EXPECT_EQ(dialog.tab, 0);
  EXPECT_FALSE(state.settingsDialog.exportState);
  SetUiState(state, kUiOpenSettingsForExport, u"");
  EXPECT_EQ(dialog.convertCaption, u"変換開始");
  EXPECT_FALSE(dialog.commitButtonsVisible);
  EXPECT_EQ(dialog.tab, 1);
  EXPECT_TRUE(state.settingsDialog.exportState);
  // Already open and active: switching its state does not reload it.
  EXPECT_EQ(dialog.activations, 1);
}

TEST_F(SettingsControls, DefaultsInTheConversionStateCommitResetReloadAndKeepTheState) {
  Settings& s = state.settings;
  SetUiState(state, kUiOpenSettingsForExport, u"");
  s.SENIRO[6] = 9;
  s.SUNPOU[6] = 4;
  Box(TSettingsDialog::SENIRO, 1) = u"7";
  Box(TSettingsDialog::JWCX) = u"44";
  Box(TSettingsDialog::LEN) = u"30";
  dialog.Click(OSettingsDialog::KIRIKAN, 2);
  s.MOZIKANKAKU[2] = 0.5;
  SettingsDefaultsClick(state);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.KIRIKAN, 2);  // committed
  EXPECT_EQ(s.LEN, 30);
  EXPECT_EQ(s.SENIRO[1], 1);  // then reset
  EXPECT_EQ(s.JWCX, 30);
  EXPECT_EQ(s.MOZIKANKAKU[2], 0.6);
  EXPECT_EQ(s.SENIRO[6], 9);  // not in the table
  EXPECT_EQ(s.SUNPOU[6], 4);
  EXPECT_EQ(Box(TSettingsDialog::SENIRO, 1), u"1");
  EXPECT_EQ(Box(TSettingsDialog::JWCX), u"30.0");
  EXPECT_EQ(dialog.tab, 2);
  EXPECT_EQ(dialog.convertCaption, u"変換開始");
  EXPECT_TRUE(dialog.visible);
  EXPECT_EQ(state.flags.DataModified, 1);
}

TEST_F(SettingsControls, OkCommitsAndHides) {
  SetSavedMark(state, true);
  dialog.Click(OSettingsDialog::SUIATU, 2);
  SettingsOkClick(state);
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(state.settings.SUIATU, 2);
  EXPECT_EQ(state.settings.PressureText, u"1.60MPa");
  EXPECT_FALSE(state.flags.SavedMark);
}

TEST_F(SettingsControls, SaveCancelledInItsFileDialogCommitsAndWritesNothing) {
  SetSavedMark(state, true);
  dialog.Click(OSettingsDialog::KIRIKAN, 2);
  const auto before = fs::last_write_time(dir / u"鞘並図.CFG");
  env.dialogs.Cancel();
  SettingsSaveClick(state);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_TRUE(dialog.visible);
  EXPECT_EQ(state.settings.KIRIKAN, 1);
  EXPECT_FALSE(state.flags.SavedMark);
  EXPECT_EQ(fs::last_write_time(dir / u"鞘並図.CFG"), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
}

TEST_F(SettingsControls, SaveWritesIntoTheProgramFolderWhateverFolderWasChosen) {
  dialog.Click(OSettingsDialog::KIRIKAN, 2);
  fs::create_directory(dir / u"elsewhere");
  env.dialogs.Choose(Path(u"elsewhere/mine.CFG"));
  SettingsSaveClick(state);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(state.settings.CfgFileName, u"mine.CFG");
  EXPECT_TRUE(fs::exists(dir / u"mine.CFG"));
  EXPECT_FALSE(fs::exists(dir / u"elsewhere" / u"mine.CFG"));
  EXPECT_EQ(state.settings.KIRIKAN, 2);
}

// A settings file that cannot be written is reported; the dialog stays open
// instead of the program ending.
TEST_F(SettingsControls, ASaveThatCannotWriteKeepsTheDialogOpen) {
  Box(TSettingsDialog::FILEDIR) = Path(u"missing/folder");
  env.dialogs.Choose(Path(u"mine.CFG"));
  SettingsSaveClick(state);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_NE(env.boxes.shown[0].text.find(u"ファイルinout"), std::u16string::npos);
  EXPECT_TRUE(env.process.endRequests.empty());
  EXPECT_TRUE(dialog.visible);
}

// A box whose text a file holds, holding a character no file of ours can
// hold, or a text or number longer than the settings file gives back:
// whichever button commits, a warning names the typed text and each such
// character or the most characters the file takes, the box keeps the text
// and has it selected, nothing is committed, converted or written, and the
// dialog stays open.
TEST_F(SettingsControls, TextsNoFileCanHoldAreRefusedByEveryCommittingButton) {
  struct Case {
    TSettingsDialog box;
    int32_t item;
    bool combo;
    std::u16string typed;
    std::u16string_view characters;  // empty: refused for its length
    int32_t longest = 0;
    std::u16string_view name = {};  // the box named by a refused length
  };
  const Case cases[] = {
      {TSettingsDialog::FILEDIR, 0, false, Path(u"😀"), u"😀"},
      {TSettingsDialog::FILEDIR, 0, true, u"鞘並図𠮷.DAT", u"𠮷"},  // the catalogue's combo
      {TSettingsDialog::DATADIR, 0, false, u"/data/€/", u"€"},
      {TSettingsDialog::JWCDIR, 0, false, u"/cad😀€😀/", u"😀 €"},
      {TSettingsDialog::SOKUTENMOZI, 0, false, u"𠮷No.", u"𠮷"},
      {TSettingsDialog::ZAISITUNAME, 5, false, u"塩ビ😀管", u"😀"},
      // A folder's line in quotes for its comma cannot hold a quote.
      {TSettingsDialog::JWCDIR, 0, false, u"/cad,\"x\"/", u"\""},
      {TSettingsDialog::ZAISITUNAME, 5, false, u"ABCDEFGHIJKLM", u"", 12, u"ゴム輪型塩ビ管"},
      {TSettingsDialog::ZAISITUNAME, 6, false, u"ゴム輪型塩ビ管（耐衝撃）型", u"", 12,
       u"ゴム輪型塩ビ管(耐衝撃)"},
      {TSettingsDialog::ZAISITUNAME, 12, false, u"", u"", 12, u"フランジ接合材"},
      {TSettingsDialog::ZAISITUNAME, 1, false, u"  ", u"", 12, u"ダクタイル管"},
      {TSettingsDialog::MOZIYOKO, 3, false, u"12.25", u"", 4, u"文字の横"},
      {TSettingsDialog::SENIRO, 2, false, u"12345", u"", 4, u"線色No"},
      {TSettingsDialog::SAYANAMISUNPOU, 1, false, u"12345", u"", 4, u"基本寸法"},
      {TSettingsDialog::SAYANAMISUNPOU, 10, false, u"-12.5", u"", 4, u"ライナー"},
      // The first item keeps its 0.
      {TSettingsDialog::YAZIRUSI, 1, false, u"-0.25", u"", 4, u"矢印の長さ"},
      // Full-width digits count as the number they are.
      {TSettingsDialog::SUNPOU, 2, false, u"１２３４５", u"", 4, u"突出寸法"},
  };
  enum Button { kOk, kSave, kDefaults, kConvert };
  Settings& s = state.settings;
  s.DocTitle = u"route";
  const std::string settingsFile = testing::ReadBytes(dir / u"鞘並図.CFG");
  for (const Case& c : cases) {
    for (Button button : {kOk, kSave, kDefaults, kConvert}) {
      SCOPED_TRACE(::testing::Message() << ToUtf8(c.typed) << " button " << button);
      SetUiState(state, button == kConvert ? kUiOpenSettingsForExport : kUiOpenSettingsForLoad,
                 u"");
      dialog.Reactivate();
      dialog.Click(OSettingsDialog::KIRIKAN, 2);
      Box(TSettingsDialog::SENIRO, 1) = u"7";
      Box(TSettingsDialog::SOKUTENMOZI) = u"〜";  // a look-alike in another box stays unconverted
      if (c.combo)
        dialog.comboText[DialogCombo::DATAFILE] = c.typed;
      else
        Box(c.box, c.item) = c.typed;
      SetSavedMark(state, true);
      state.flags.DataModified = 0;
      const SettingValues before = s;
      dialog.selectedText.reset();
      dialog.selectedCombo.reset();
      env.boxes.shown.clear();
      env.dialogs.shown.clear();
      env.dialogs.Choose(Path(u"mine.CFG"));
      switch (button) {
        case kOk: SettingsOkClick(state); break;
        case kSave: SettingsSaveClick(state); break;
        case kDefaults: SettingsDefaultsClick(state); break;
        case kConvert: SettingsConvertClick(state); break;
      }
      ASSERT_EQ(env.boxes.shown.size(), 1u);
      const MessageBoxRequest& box = env.boxes.shown[0];
      if (c.longest == 0) {
        EXPECT_EQ(box.text,
                  u"( " + c.typed + u" )の ( " + std::u16string(c.characters) +
                      u" ) はファイルに保存できない文字です、別の文字で入力してください。");
      } else {
        EXPECT_EQ(box.text, std::u16string(c.name) + u"( " + TrimBlanks(c.typed) +
                                u" )は設定ファイルに保存できません、1～" + NumberText(c.longest) +
                                u"文字で入力してください。");
      }
      EXPECT_EQ(box.title, u"鞘並図の自動作図");
      EXPECT_EQ(box.icon, MsgIcon::Exclamation);
      EXPECT_EQ(static_cast<const SettingValues&>(s), before);
      EXPECT_EQ(s.CfgFileName, u"鞘並図.CFG");
      EXPECT_TRUE(env.dialogs.shown.empty());
      EXPECT_TRUE(state.flags.SavedMark);
      EXPECT_EQ(state.flags.DataModified, 0);
      EXPECT_EQ(state.flags.CadExported, 0);
      EXPECT_TRUE(dialog.visible);
      if (c.combo) {
        EXPECT_EQ(dialog.comboText[DialogCombo::DATAFILE], c.typed);
        EXPECT_EQ(dialog.selectedCombo, DialogCombo::DATAFILE);
      } else {
        EXPECT_EQ(Box(c.box, c.item), c.typed);
        EXPECT_EQ(dialog.selectedText, std::make_pair(c.box, c.item));
      }
      EXPECT_EQ(Box(TSettingsDialog::SENIRO, 1), u"7");
      if (c.box != TSettingsDialog::SOKUTENMOZI) {
        EXPECT_EQ(Box(TSettingsDialog::SOKUTENMOZI), u"〜");
      }
      EXPECT_EQ(testing::ReadBytes(dir / u"鞘並図.CFG"), settingsFile);
      EXPECT_FALSE(fs::exists(dir / u"mine.CFG"));
    }
  }
}

// Every number box given 0, a negative number, letters, a huge number and,
// where a number is required, nothing: OK either commits or refuses the
// text with a warning naming it, the box and what the box takes, the box
// selected and nothing committed; no run-time error number is shown.
TEST_F(SettingsControls, EveryNumberBoxTakesItsNumbersOrRefusesByName) {
  const std::pair<TSettingsDialog, int32_t> boxes[] = {{TSettingsDialog::LEN, 0},
                                                       {TSettingsDialog::LINE1, 0},
                                                       {TSettingsDialog::LINE2, 0},
                                                       {TSettingsDialog::SENIRO, 1},
                                                       {TSettingsDialog::SENIRO, 5},
                                                       {TSettingsDialog::YAZIRUSI, 1},
                                                       {TSettingsDialog::YAZIRUSI, 2},
                                                       {TSettingsDialog::SUNPOU, 1},
                                                       {TSettingsDialog::SUNPOU, 5},
                                                       {TSettingsDialog::JWCHASENN, 0},
                                                       {TSettingsDialog::MOZISYU, 1},
                                                       {TSettingsDialog::MOZISYU, 4},
                                                       {TSettingsDialog::MOZIYOKO, 1},
                                                       {TSettingsDialog::MOZITATE, 2},
                                                       {TSettingsDialog::MOZIKANKAKU, 3},
                                                       {TSettingsDialog::SAYANAMISUNPOU, 1},
                                                       {TSettingsDialog::SAYANAMISUNPOU, 3},
                                                       {TSettingsDialog::SAYANAMISUNPOU, 10},
                                                       {TSettingsDialog::JWCYOKO, 0},
                                                       {TSettingsDialog::JWCTATE, 0},
                                                       {TSettingsDialog::JWCX, 0},
                                                       {TSettingsDialog::JWCY, 0}};
  Settings& s = state.settings;
  int32_t refused = 0;
  for (const auto& [b, item] : boxes) {
    for (std::u16string typed : {u"0", u"-5", u"abc", u"1e999", u"99999999999", u""}) {
      SCOPED_TRACE(::testing::Message()
                   << static_cast<int>(b) << ":" << item << " " << ToUtf8(typed));
      SetUiState(state, kUiOpenSettingsForLoad, u"");
      dialog.Reactivate();
      Box(b, item) = typed;
      const SettingValues before = s;
      dialog.selectedText.reset();
      env.boxes.shown.clear();
      SettingsOkClick(state);
      for (const MessageBoxRequest& box : env.boxes.shown)
        EXPECT_EQ(box.text.find(u"エラーNo"), std::u16string::npos) << ToUtf8(box.text);
      if (env.boxes.shown.empty()) {
        EXPECT_FALSE(dialog.visible);
        continue;
      }
      ++refused;
      ASSERT_EQ(env.boxes.shown.size(), 1u);
      EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
      EXPECT_NE(env.boxes.shown[0].text.find(u"( " + typed + u" )"), std::u16string::npos);
      EXPECT_EQ(static_cast<const SettingValues&>(s), before);
      EXPECT_TRUE(dialog.visible);
      EXPECT_EQ(dialog.selectedText, std::make_pair(b, item));
    }
  }
  EXPECT_GT(refused, 0);

  // The station interval: 0 and letters named with the range.
  const struct {
    TSettingsDialog box;
    int32_t item;
    std::u16string typed, text;
  } named[] = {
      {TSettingsDialog::LEN, 0, u"0",
       u"測点間距離( 0 )は範囲外です、確認してください。\u3000測点間距離 = [ 0.001 ～ 99,999.999 m ]"},
      {TSettingsDialog::LEN, 0, u"-20",
       u"測点間距離( -20 )は範囲外です、確認してください。\u3000測点間距離 = [ 0.001 ～ 99,999.999 m ]"},
      {TSettingsDialog::LEN, 0, u"",
       u"測点間距離(  )は数値ではありません、確認してください。\u3000測点間距離 = [ 0.001 ～ "
       u"99,999.999 m ]"},
      {TSettingsDialog::LINE2, 0, u"abc",
       u"太線( abc )は数値ではありません、確認してください。\u3000太線 = [ 0 ～ 9,999 ]"},
      {TSettingsDialog::JWCHASENN, 0, u"99999",
       u"線種No( 99999 )は範囲外です、確認してください。\u3000線種No = [ -32,768 ～ 32,767 ]"},
      {TSettingsDialog::JWCX, 0, u"1e999",
       u"左下座標X( 1e999 )は範囲外です、確認してください。\u3000左下座標X = [ -9,999,999.9 ～ "
       u"9,999,999.9 mm ]"},
  };
  for (const auto& c : named) {
    SCOPED_TRACE(ToUtf8(c.typed));
    SetUiState(state, kUiOpenSettingsForLoad, u"");
    dialog.Reactivate();
    Box(c.box, c.item) = c.typed;
    env.boxes.shown.clear();
    SettingsOkClick(state);
    EXPECT_EQ(TakeBoxTexts(), std::vector<std::u16string>{c.text});
    EXPECT_EQ(dialog.selectedText, std::make_pair(c.box, c.item));
  }
  EXPECT_EQ(s.LEN, 20);
}

// A look-alike typed into a text that the files hold is committed, and
// shown, as the character the files hold: the settings file and a route
// document give back what the box shows.
TEST_F(SettingsControls, LookAlikesAreCommittedAsTheFilesHoldThem) {
  Settings& s = state.settings;
  Box(TSettingsDialog::SOKUTENMOZI) = u"No〜\"A\"";
  Box(TSettingsDialog::ZAISITUNAME, 5) = u"塩ビ管−Ⅱ";
  Box(TSettingsDialog::JWCDIR) = u"/cad¥jww";
  env.dialogs.Choose(Path(u"mine.CFG"));
  SettingsSaveClick(state);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.SOKUTENMOZI, u"No～＂A＂");
  EXPECT_EQ(Box(TSettingsDialog::SOKUTENMOZI), s.SOKUTENMOZI);
  EXPECT_EQ(s.ZAISITUNAME[5], u"塩ビ管－Ⅱ");
  EXPECT_EQ(Box(TSettingsDialog::ZAISITUNAME, 5), s.ZAISITUNAME[5]);
  EXPECT_EQ(Box(TSettingsDialog::JWCDIR), u"/cad\\jww");
  EXPECT_EQ(s.JWCDIR, u"/cad/jww/");

  const SettingValues committed = s;
  s.SOKUTENMOZI.clear();
  s.ZAISITUNAME[5].clear();
  s.JWCDIR.clear();
  ASSERT_EQ(RunFileOperation(state, kReadSettingsFile), FileOpResult::Done);
  EXPECT_EQ(s.SOKUTENMOZI, committed.SOKUTENMOZI);
  EXPECT_EQ(s.ZAISITUNAME[5], committed.ZAISITUNAME[5]);
  EXPECT_EQ(s.JWCDIR, committed.JWCDIR);

  s.DocPath = Path(u"saved.SNM");
  ASSERT_EQ(RunFileOperation(state, kWriteRouteDocument), FileOpResult::Done);
  s.SOKUTENMOZI.clear();
  s.ZAISITUNAME[5].clear();
  ASSERT_EQ(RunFileOperation(state, kReadRouteDocument), FileOpResult::Done);
  EXPECT_EQ(s.SOKUTENMOZI, committed.SOKUTENMOZI);
  EXPECT_EQ(s.ZAISITUNAME[5], committed.ZAISITUNAME[5]);
}

// Every text of the dialog at its longest and with each character the
// dialog takes (commas, quotes, look-alikes, blanks and control characters
// around and inside), and the list numbers at their longest: 保存, 設定読込
// of that file and 保存 again write the same bytes, the boxes show what was
// committed, and a fresh start reads every value back.
TEST_F(SettingsControls, SaveLoadAndSaveWriteTheSameBytes) {
  Settings& s = state.settings;
  const std::u16string folder = dir.folder() + u"設定,A ＂x＂";
  fs::create_directory(ToFsPath(folder));
  const std::u16string special = u",\"〜−¥—\t\r\n ,";
  Open();
  Box(TSettingsDialog::FILEDIR) = u" " + folder + u" ";
  dialog.comboText[DialogCombo::DATAFILE] = u"鞘並図,1.DAT";
  // A folder's line holds a comma or a quote, not both.
  Box(TSettingsDialog::DATADIR) = u"/data/" + std::u16string(200, u'デ') + u"\"〜−¥—\t\r\n /";
  Box(TSettingsDialog::JWCDIR) = u"\t/cad,jww,/" + std::u16string(200, u'C');
  Box(TSettingsDialog::SOKUTENMOZI) = u"  " + std::u16string(300, u'測') + special + u"No";
  for (int32_t i = 1; i <= 12; ++i)
    Box(TSettingsDialog::ZAISITUNAME, i) =
        u" ,\"〜 " + std::u16string(static_cast<size_t>(i % 9), u'Ａ') +
        std::u16string(static_cast<size_t>(8 - i % 9), u'b') + u"\t ";
  for (int32_t i = 1; i <= 5; ++i) Box(TSettingsDialog::SENIRO, i) = i == 1 ? u"9999" : u"-999";
  Box(TSettingsDialog::YAZIRUSI, 1) = u"-2.5";
  Box(TSettingsDialog::YAZIRUSI, 2) = u"99.5";
  for (int32_t i = 1; i <= 5; ++i) Box(TSettingsDialog::SUNPOU, i) = u"-9.5";
  for (TSettingsDialog b :
       {TSettingsDialog::MOZIYOKO, TSettingsDialog::MOZITATE, TSettingsDialog::MOZIKANKAKU})
    for (int32_t i = 1; i <= 4; ++i) Box(b, i) = i % 2 == 0 ? u"0.5" : u"99.5";
  Box(TSettingsDialog::MOZIKANKAKU, 2) = u".25";  // more decimals than its box's format
  for (int32_t i = 1; i <= 10; ++i) Box(TSettingsDialog::SAYANAMISUNPOU, i) = u"-0.5";
  const std::u16string file = folder + u"/mine.CFG";
  env.dialogs.Choose(file);
  SettingsSaveClick(state);
  ASSERT_TRUE(env.boxes.shown.empty()) << ToUtf8(env.boxes.shown[0].text);
  EXPECT_EQ(s.FILEDIR, folder + u"/");
  EXPECT_EQ(s.DATAFILE, u"鞘並図,1.DAT");
  EXPECT_EQ(s.SOKUTENMOZI, std::u16string(300, u'測') + u",＂～－\\―    ,No");
  EXPECT_EQ(s.ZAISITUNAME[1], u",＂～ Ａbbbbbbb");
  EXPECT_EQ(s.ZAISITUNAME[8], u",＂～ ＡＡＡＡＡＡＡＡ");
  EXPECT_EQ(Box(TSettingsDialog::SOKUTENMOZI), s.SOKUTENMOZI);
  EXPECT_EQ(Box(TSettingsDialog::ZAISITUNAME, 7), s.ZAISITUNAME[7]);
  EXPECT_EQ(Box(TSettingsDialog::JWCDIR), u"/cad,jww,/" + std::u16string(200, u'C'));
  EXPECT_EQ(s.DATADIR,
            u"/data/" + std::u16string(200, u'デ') + u"\"～－/―    /");  // a "\\" separates folders
  const std::string saved = testing::ReadBytes(ToFsPath(file));
  const SettingValues committed = s;

  // Another file read in between, then this one again.
  s.SOKUTENMOZI = u"other";
  for (int32_t i = 1; i <= 12; ++i) s.ZAISITUNAME[i] = u"other";
  for (int32_t i = 1; i <= 7; ++i) s.SENIRO[i] = 1;
  s.DATADIR = s.JWCDIR = u"/other/";
  env.dialogs.Choose(file);
  SettingsConvertClick(state);
  ASSERT_TRUE(env.boxes.shown.empty()) << ToUtf8(env.boxes.shown[0].text);
  EXPECT_EQ(static_cast<const SettingValues&>(s), committed);
  EXPECT_EQ(Box(TSettingsDialog::SOKUTENMOZI), s.SOKUTENMOZI);
  env.dialogs.Choose(file);
  SettingsSaveClick(state);
  ASSERT_TRUE(env.boxes.shown.empty()) << ToUtf8(env.boxes.shown[0].text);
  EXPECT_EQ(testing::ReadBytes(ToFsPath(file)), saved);

  // A fresh start, from the defaults, reads the same values.
  testing::TestEnvironment fresh;
  Settings& f = fresh.state.settings;
  ApplySettingDefaults(f, DefaultFolders{u"/data/", u"/home/u/jww/"});
  f.FILEDIR = s.FILEDIR;
  f.CfgFileName = s.CfgFileName;
  ASSERT_EQ(RunFileOperation(fresh.state, kReadSettingsFile), FileOpResult::Done);
  EXPECT_TRUE(fresh.boxes.shown.empty());
  EXPECT_EQ(SettingsFileText(f), SettingsFileText(s));
}

TEST_F(SettingsControls, LoadingASettingsFileOfTheProgramFolderReopensTheDialog) {
  Settings& s = state.settings;
  s.LEN = 75;
  ASSERT_EQ(RunFileOperation(state, kWriteSettingsFile), FileOpResult::Done);
  fs::rename(dir / u"鞘並図.CFG", dir / u"other.CFG");
  s.LEN = 10;
  s.CfgFileName = u"none.CFG";
  dialog.tab = 3;
  env.dialogs.Choose(Path(u"other.CFG"));
  env.boxes.Script({MsgAnswer::No});
  SettingsConvertClick(state);
  EXPECT_EQ(s.CfgFileName, u"other.CFG");
  EXPECT_EQ(s.LEN, 75);
  EXPECT_EQ(Box(TSettingsDialog::LEN), u"75.000");
  EXPECT_TRUE(dialog.visible);
  EXPECT_EQ(dialog.tab, 0);
  EXPECT_EQ(dialog.convertCaption, u"設定読込");
}

// The file is read from the program folder under its title: one chosen
// elsewhere is refused with a message naming the file that is not there,
// and nothing changes.
TEST_F(SettingsControls, ASettingsFileFromAnotherFolderIsRefused) {
  Settings& s = state.settings;
  fs::create_directory(dir / u"elsewhere");
  fs::copy(dir / u"鞘並図.CFG", dir / u"elsewhere" / u"other.CFG");
  const std::u16string folder = s.FILEDIR;
  const SettingValues before = s;
  env.dialogs.Choose(Path(u"elsewhere/other.CFG"));
  env.boxes.Script({MsgAnswer::No});
  SettingsConvertClick(state);
  ASSERT_EQ(env.boxes.shown.size(), 2u);
  EXPECT_EQ(env.boxes.shown[1].text,
            u"ファイル( " + folder + u"other.CFG )が見つかりません。何も読込みませんでした。");
  EXPECT_EQ(s.CfgFileName, u"鞘並図.CFG");
  EXPECT_EQ(s.FILEDIR, folder);
  EXPECT_EQ(static_cast<const SettingValues&>(s), before);
  EXPECT_FALSE(fs::exists(dir / u"other.CFG"));
  EXPECT_TRUE(dialog.visible);
}

// 設定読込 on a file that is no settings file (a picture, an empty file):
// a box names it and says what is wrong, the settings and the settings file
// stay as they were, so that no later save writes over the file, and the
// dialog comes back.
TEST_F(SettingsControls, AFileThatIsNoSettingsFileIsRefused) {
  Settings& s = state.settings;
  const struct {
    std::string bytes;
    const char16_t* says;
  } cases[] = {
      {testing::ReadBytes(testing::kFixtures / "documents" / "picture.png"),
       u"は鞘並図の設定ファイルではありません。"},
      {std::string(), u"は空です。"},
  };
  for (const auto& [bytes, says] : cases) {
    testing::WriteBytes(dir / u"鞘並図2.CFG", bytes);
    env.boxes.shown.clear();
    const SettingValues before = s;
    env.dialogs.Choose(Path(u"鞘並図2.CFG"));
    env.boxes.Script({MsgAnswer::No});
    SettingsConvertClick(state);
    ASSERT_EQ(env.boxes.shown.size(), 2u);  // the save prompt, then the refusal
    EXPECT_EQ(env.boxes.shown[1].text,
              u"ファイル( " + s.FILEDIR + u"鞘並図2.CFG )" + says + u"何も読込みませんでした。");
    EXPECT_EQ(s.CfgFileName, u"鞘並図.CFG");
    EXPECT_EQ(static_cast<const SettingValues&>(s), before);
    EXPECT_EQ(testing::ReadBytes(dir / u"鞘並図2.CFG"), bytes);
    EXPECT_TRUE(dialog.visible);
  }
}

// JWW変換 commits what the dialog shows. The settings in force, or a folder
// the route document does not hold, leave the saved document as it was: not
// modified (開く asks nothing), the saved mark kept (上書き保存 writes
// nothing again). A setting the document holds, changed in the dialog,
// marks it modified as every commit does. Either way it is marked exported.
TEST_F(SettingsControls, AConversionOfTheSettingsInForceLeavesTheDocumentSaved) {
  env.dialogs.Choose(Path(u"route.SNM"));
  OpenDocumentCommand(state);
  ASSERT_TRUE(SaveCommand(state));
  ASSERT_EQ(state.flags.DataModified, 0);
  const struct {
    const char* what;
    bool changeKirikan;
    int32_t modified;
  } cases[] = {{"settings in force", false, 0}, {"a setting of the document", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JwwConvertCommand(state);
    dialog.Reactivate();
    Box(TSettingsDialog::JWCDIR) = dir.folder() + u"cad/";
    fs::create_directories(dir / u"cad");
    if (c.changeKirikan) dialog.Click(OSettingsDialog::KIRIKAN, 2);
    env.boxes.shown.clear();
    SettingsConvertClick(state);
    EXPECT_TRUE(env.boxes.shown.empty()) << ToUtf8(env.boxes.shown.at(0).text);
    EXPECT_EQ(state.flags.CadExported, 1);
    EXPECT_EQ(state.flags.DataModified, c.modified);
    EXPECT_EQ(state.flags.SavedMark, c.modified == 0);
  }
}

TEST_F(SettingsControls, TheConversionStateHandsTheButtonToTheConversion) {
  SetUiState(state, kUiOpenSettingsForExport, u"");
  state.settings.DocTitle.clear();
  SettingsConvertClick(state);
  EXPECT_TRUE(env.dialogs.shown.empty());
  // The conversion's own answer for a route without a file name.
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].title, u"JWC変換エラー");
  EXPECT_FALSE(dialog.visible);
}

// The dialog is activated again when the commit's question box closes;
// that activation does not reload it, so the choices after the question are
// still committed.
TEST_F(SettingsControls, NoReloadWhileAHandlerRuns) {
  dialog.Click(OSettingsDialog::KATAOTIKAN, 1);
  dialog.Click(OSettingsDialog::KIRIKAN, 2);
  env.boxes.whileShown = [&](const MessageBoxRequest&) { dialog.Reactivate(); };
  env.boxes.Script({MsgAnswer::No});
  const int32_t before = dialog.activations;
  SettingsOkClick(state);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text, u"全区分の測点計算をしますか？");
  EXPECT_EQ(env.boxes.shown[0].title, u"片落管長算入変更");
  EXPECT_EQ(dialog.activations, before + 1);
  EXPECT_EQ(state.settings.KATAOTIKAN, 1);
  EXPECT_EQ(state.settings.KIRIKAN, 2);
}

// A box of a handler takes the active window from the dialog. The
// activation when the user is back from it keeps what the dialog shows, so
// that the correction typed after a refusal is committed with everything
// else; a switch to another window and back reloads the dialog, and so does
// the next opening after a handler that hid it.
TEST_F(SettingsControls, TheReturnFromAHandlersBoxKeepsWhatTheDialogShows) {
  const Settings& s = state.settings;
  env.boxes.whileShown = [&](const MessageBoxRequest&) { dialog.Deactivate(); };
  Box(TSettingsDialog::LEN) = u"0";
  Box(TSettingsDialog::LINE2) = u"7";
  dialog.Click(OSettingsDialog::KIRIKAN, 2);
  SettingsOkClick(state);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  dialog.Reactivate();
  EXPECT_EQ(Box(TSettingsDialog::LEN), u"0");
  EXPECT_EQ(Box(TSettingsDialog::LINE2), u"7");
  EXPECT_EQ(s.pending.KIRIKAN, 2);
  Box(TSettingsDialog::LEN) = u"30";
  SettingsOkClick(state);
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(s.LEN, 30);
  EXPECT_EQ(s.LINE2, 7);
  EXPECT_EQ(s.KIRIKAN, 2);

  Open();
  Box(TSettingsDialog::LEN) = u"0";
  SettingsOkClick(state);
  dialog.Reactivate();
  EXPECT_EQ(Box(TSettingsDialog::LEN), u"0");
  dialog.Reactivate();
  EXPECT_EQ(Box(TSettingsDialog::LEN), u"30.000");

  // The question of a commit, then the dialog hidden by OK.
  dialog.Click(OSettingsDialog::KATAOTIKAN, 1);
  env.boxes.Script({MsgAnswer::No});
  SettingsOkClick(state);
  EXPECT_FALSE(dialog.visible);
  Box(TSettingsDialog::LINE2) = u"99";
  Open();
  EXPECT_EQ(Box(TSettingsDialog::LINE2), u"7");
}

struct FileLists : testing::CommandFixture {};

TEST_F(FileLists, MatchingNamesInAnyCaseSortedWithoutQuantityFiles) {
  for (const char16_t* name : {u"鞘並図2.dat", u"鞘並図0.DAT", u"鞘並図_鞘並数量.DAT",
                               u"鞘並図.CFG", u"鞘並数量9.DAT", u"other.DAT"})
    testing::WriteBytes(dir / name, "x");
  fs::remove(dir / u"鞘並数量.DAT");
  testing::CurrentDirectoryScope cwd(dir.path());
  SetUiState(state, kUiListMasterFiles, u"");
  SetUiState(state, kUiListQuantityFiles, u"");
  const auto& items = env.settingsDialog.comboItems;
  EXPECT_EQ(items.at(DialogCombo::DATAFILE),
            (std::vector<std::u16string>{u"鞘並図0.DAT", u"鞘並図1.DAT", u"鞘並図2.dat"}));
  EXPECT_EQ(items.at(DialogCombo::QtyFileName), (std::vector<std::u16string>{u"鞘並数量9.DAT"}));
}

TEST_F(FileLists, AFolderWithoutDataFilesGivesOneEmptyEntry) {
  testing::TempFolder empty;
  testing::CurrentDirectoryScope cwd(empty.path());
  SetUiState(state, kUiListMasterFiles, u"");
  SetUiState(state, kUiListQuantityFiles, u"");
  SetUiState(state, kUiListQuantityFiles, u"");
  const auto& items = env.settingsDialog.comboItems;
  EXPECT_EQ(items.at(DialogCombo::DATAFILE), (std::vector<std::u16string>{u""}));
  EXPECT_EQ(items.at(DialogCombo::QtyFileName), (std::vector<std::u16string>{u"", u""}));
}

}  // namespace
}  // namespace sayanami
