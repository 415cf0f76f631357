// The option groups and check boxes of the settings dialog: the setting each
// one edits, its tab, frame and choices with their captions, and the error
// id its click handler reports with. The dialog logic and the Qt dialog
// read the same table.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/settings_dialog_port.h"

namespace sayanami {

struct DialogChoice {
  int32_t value = 0;
  std::u16string_view caption;
};

struct DialogOptionLayout {
  DialogOption group;
  // The setting's key in the settings file.
  std::u16string_view key;
  // The control's name (Opt切管 ...).
  std::u16string_view control;
  int32_t tab;
  std::u16string_view frame;
  int32_t errorId;
  std::array<DialogChoice, 6> choices;
  int32_t choiceCount;

  std::span<const DialogChoice> Choices() const {
    return {choices.data(), static_cast<size_t>(choiceCount)};
  }
  bool HasChoice(int32_t value) const;
};

struct DialogCheckLayout {
  DialogCheck box;
  std::u16string_view key;
  std::u16string_view control;
  int32_t tab;
  std::u16string_view frame;
  std::u16string_view caption;
  int32_t errorId;
};

// The tabs' captions, 0 to 4.
inline constexpr std::array<std::u16string_view, 5> kSettingsTabs = {
    u"鞘並図設定", u"JWW変換", u"JWW設定", u"材料表設定", u"名称設定"};

// The labels of the material-name boxes 1 to 12 on tab 4.
inline constexpr std::array<std::u16string_view, 12> kMaterialNameLabels = {
    u"ダクタイル管",   u"ナイロンコート管",
    u"ステンレス管",   u"鋼管",
    u"ゴム輪型塩ビ管", u"ゴム輪型塩ビ管(耐衝撃)",
    u"塩ビ管",         u"配水用ポリエチレン管",
    u"レンタル管",     u"鋳鉄製",
    u"可とう管",       u"フランジ接合材"};

const DialogOptionLayout& OptionLayout(DialogOption group);
const DialogCheckLayout& CheckLayout(DialogCheck box);
std::span<const DialogOptionLayout> OptionLayouts();
std::span<const DialogCheckLayout> CheckLayouts();

// The setting key of a text box ("QtyFileName" and "DATAFILE" name the combos).
std::u16string_view TextBoxKey(DialogText box);

}  // namespace sayanami
