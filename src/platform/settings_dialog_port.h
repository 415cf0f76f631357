// What the settings-dialog logic asks of the dialog's controls: option
// groups (one per setting, each choice numbered by the value it stands for),
// check boxes, text boxes, the two data-file combos, the button captions, the
// tabs, and showing or hiding the modeless dialog. The Qt dialog implements
// it; tests and the headless driver use a recording double.
//
// A choice or check box changed here runs its click handler, before the call
// returns, exactly as a user's click does, and only when the value really
// changes; the implementations call SettingsDialogEvents for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

// Option groups, named after the setting each edits.
enum class DialogOption : int32_t {
  // tab 0
  KIRIKAN,
  SOUENTYOU,
  KIRIKATYOUSYO,
  SUURYOUKEISAN,
  SOKUTENNKAGENN,
  NAGASAHYOUZI,
  KATAOTIKAN,
  VPTSKANSYUBETU,
  // tab 1
  JWCFILENAME,
  GENTEN,
  SAKUZUHOUKOU,
  SAKUZU,
  RIDATU,
  VP,
  MEISYOUSYOURYAKU,
  HYOUZI,
  TYOKUKAN,
  HONSUU,
  SUNNPOUTI,
  HATAAGE,
  HATAZAIRYOU,
  // tab 2
  JWWVER,
  JWCSUNNPOUKETAKUGIRI,
  // tab 3
  KOUKEIZYUN,
  SUIATU,
  ANGLE,
  TZIKANN,
  NOPRINT,
  ZAIRYOUITIRAN,
  HYDRANTNAME,
  AIRVALVENAME,
  ABOVE,
  NAMEFORM,
  AIRBOXENTRY,
  VALVECOVERENTRY,
  UNIT,
  // tab 4
  TSVPHITS,
  POLYMEI,
};
inline constexpr int32_t kDialogOptionCount = 38;

// Check boxes (value 0 or 1), named after their setting.
enum class DialogCheck : int32_t { SUNNPOUHYOUZI, SOKUTENNO, JWCNO, CUTPIPE, KANTYOUKINYU };
inline constexpr int32_t kDialogCheckCount = 5;

// Text boxes, named after their setting; list settings number their boxes
// from 1 (SAYANAMISUNPOU 1 to 10: box 3 edits item 3 or item 20).
enum class DialogText : int32_t {
  FILEDIR,
  DATADIR,
  LEN,
  LINE1,
  LINE2,
  JWCDIR,
  SOKUTENMOZI,
  SENIRO,
  YAZIRUSI,
  SUNPOU,
  JWCHASENN,
  MOZISYU,
  MOZIYOKO,
  MOZITATE,
  MOZIKANKAKU,
  SAYANAMISUNPOU,
  JWCYOKO,
  JWCTATE,
  JWCX,
  JWCY,
  ZAISITUNAME,
};
inline constexpr int32_t kDialogTextCount = 21;

// The two data-file combos: the master catalogue and the quantity table.
enum class DialogCombo : int32_t { DATAFILE, QtyFileName };

// The dialog's handlers that the controls start.
class SettingsDialogEvents {
 public:
  virtual ~SettingsDialogEvents() = default;
  // A choice of a group became selected.
  virtual void OptionClicked(DialogOption group, int32_t choice) = 0;
  // A check box changed to value.
  virtual void CheckClicked(DialogCheck box, int32_t value) = 0;
  // The dialog became the active window.
  virtual void Activated() = 0;
  // Another window (a box of a handler, or one the user chose) became the
  // active window.
  virtual void Deactivated() = 0;
};

class SettingsDialogPort {
 public:
  virtual ~SettingsDialogPort() = default;

  // Selects the choice numbered `choice`; a group without that choice ends
  // with no choice selected.
  virtual void SelectOption(DialogOption group, int32_t choice) = 0;
  virtual void SetOptionVisible(DialogOption group, int32_t choice, bool visible) = 0;
  virtual void SetOptionCaption(DialogOption group, int32_t choice, std::u16string_view text) = 0;

  virtual void SetCheck(DialogCheck box, int32_t value) = 0;
  virtual int32_t CheckValue(DialogCheck box) = 0;
  virtual void SetCheckVisible(DialogCheck box, bool visible) = 0;
  virtual void SetCheckCaption(DialogCheck box, std::u16string_view text) = 0;

  // item: 1.. for list settings, 0 for the others.
  virtual std::u16string Text(DialogText box, int32_t item) = 0;
  virtual void SetText(DialogText box, int32_t item, std::u16string_view text) = 0;
  // Shows or hides the box (with its own label, where it has one).
  virtual void SetTextVisible(DialogText box, int32_t item, bool visible) = 0;
  // A refused entry: the box's tab is shown, the box takes the focus and its
  // text is selected, for the user to correct it.
  virtual void SelectText(DialogText box, int32_t item) = 0;

  virtual std::u16string ComboText(DialogCombo combo) = 0;
  virtual void SetComboText(DialogCombo combo, std::u16string_view text) = 0;
  virtual void AddComboItem(DialogCombo combo, std::u16string_view text) = 0;
  // As SelectText, for the combo's text.
  virtual void SelectComboText(DialogCombo combo) = 0;

  // The arrow-shape button cmd矢印.
  virtual void SetArrowCaption(std::u16string_view text) = 0;
  // The button Cmd変換: "設定読込" or "変換開始".
  virtual void SetConvertCaption(std::u16string_view text) = 0;
  // The buttons OK and 保存.
  virtual void SetCommitButtonsVisible(bool visible) = 0;
  // Selects tab 0 to 4.
  virtual void SelectTab(int32_t tab) = 0;

  // Shows the dialog modeless and makes it the active window (which runs
  // the activation handler when it was not active already).
  virtual void ShowDialog() = 0;
  virtual void HideDialog() = 0;
};

}  // namespace sayanami
