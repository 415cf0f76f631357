// The settings dialog frm環境: five tabs of option groups, check boxes,
// text boxes and the two data-file combos, with the buttons 設定読込 /
// 変換開始, OK, ｷｬﾝｾﾙ, 保存, 規定値 and 矢印. It implements the dialog port
// of the commands; every control runs one handler of
// commands/settings_dialog.h, which holds all of the dialog's logic.
//
// An option group is a QButtonGroup whose ids are the choice numbers; its
// idToggled signal (on a choice becoming checked) runs the group's handler,
// so a choice changed by the program runs it as a click does. A check box
// does the same through toggled. Each activation of the window runs the
// activation handler, which reloads the dialog unless the user is back from
// a box of the dialog's own handlers; each deactivation tells the handlers
// which it was.
#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/settings_dialog_port.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace sayanami {
struct AppState;
}

namespace sayanami::ui {

class SettingsDialog : public QDialog, public SettingsDialogPort {
  Q_OBJECT

 public:
  explicit SettingsDialog(QWidget* parent = nullptr);
  ~SettingsDialog() override;

  // The state the handlers run on; set once before the dialog is used.
  void Attach(AppState& state);

  // SettingsDialogPort
  void SelectOption(DialogOption group, int32_t choice) override;
  void SetOptionVisible(DialogOption group, int32_t choice, bool visible) override;
  void SetOptionCaption(DialogOption group, int32_t choice, std::u16string_view text) override;
  void SetCheck(DialogCheck box, int32_t value) override;
  int32_t CheckValue(DialogCheck box) override;
  void SetCheckVisible(DialogCheck box, bool visible) override;
  void SetCheckCaption(DialogCheck box, std::u16string_view text) override;
  std::u16string Text(DialogText box, int32_t item) override;
  void SetText(DialogText box, int32_t item, std::u16string_view text) override;
  void SetTextVisible(DialogText box, int32_t item, bool visible) override;
  void SelectText(DialogText box, int32_t item) override;
  std::u16string ComboText(DialogCombo combo) override;
  void SetComboText(DialogCombo combo, std::u16string_view text) override;
  void AddComboItem(DialogCombo combo, std::u16string_view text) override;
  void SelectComboText(DialogCombo combo) override;
  void SetArrowCaption(std::u16string_view text) override;
  void SetConvertCaption(std::u16string_view text) override;
  void SetCommitButtonsVisible(bool visible) override;
  void SelectTab(int32_t tab) override;
  void ShowDialog() override;
  void HideDialog() override;

  // For tests: the controls.
  QTabWidget* tabs() const { return tabs_; }
  QRadioButton* radio(DialogOption group, int32_t choice) const;
  QCheckBox* check(DialogCheck box) const;
  QLineEdit* textBox(DialogText box, int32_t item) const;
  QPushButton* button(const std::string& name) const;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void Run(const std::function<void(AppState&)>& handler);
  // Shows the tab holding the widget and gives the widget the focus.
  void FocusOnItsTab(QWidget* widget);
  QWidget* BuildTab0();
  QWidget* BuildTab1();
  QWidget* BuildTab2();
  QWidget* BuildTab3();
  QWidget* BuildTab4();
  QGroupBox* OptionFrame(DialogOption group, QWidget* parent);
  QGroupBox* CheckFrame(DialogCheck box, QWidget* parent);
  QCheckBox* MakeCheck(DialogCheck box, QWidget* parent);
  QLineEdit* MakeText(DialogText box, int32_t item, QWidget* parent, int width = 70);
  QPushButton* MakeButton(const std::string& name, const char16_t* caption, QWidget* parent,
                          const std::function<void(AppState&)>& handler);

  AppState* state_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::map<DialogOption, QButtonGroup*> groups_;
  std::map<std::pair<DialogOption, int32_t>, QRadioButton*> radios_;
  std::map<DialogCheck, QCheckBox*> checks_;
  std::map<std::pair<DialogText, int32_t>, QLineEdit*> texts_;
  QLabel* stationTextLabel_ = nullptr;
  std::map<DialogCombo, QComboBox*> combos_;
  std::map<std::string, QPushButton*> buttons_;
};

}  // namespace sayanami::ui
