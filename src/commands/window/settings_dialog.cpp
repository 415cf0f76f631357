/*
 * Runs the settings dialog: it fills the controls from the committed settings, reacts to clicks,
 * and hands the result on for commit, saving or CAD conversion. Option, check and arrow clicks
 * write settings.pending; typed boxes are not copied there. Larger steps such as loading,
 * committing and reopening are requested through SetUiState. Activation normally reloads the
 * controls, but the handlersRunning count and the backFromOwnWindow flag hold that back around
 * windows a handler opened itself. Loading must therefore precede any reopening done from inside a
 * handler.
 */
#include "commands/window/settings_dialog.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "codes/number_format.h"
#include "commands/editor/cell_editor.h"
#include "commands/window/document_commands.h"
#include "commands/window/settings_commit.h"
#include "commands/window/settings_dialog_layout.h"
#include "commands/window/ui_state.h"
#include "files/file_operations.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

using O = DialogOption;
using C = DialogCheck;
using T = DialogText;

// Ids under which ReportError names the failing handler. Option and check clicks take theirs from
// the layout tables instead, and kDialogErrorId serves several handlers: activation, defaults, the
// arrow button and most conversion errors.
constexpr int32_t kDialogErrorId = 150;
constexpr int32_t kCancelErrorId = 151;
constexpr int32_t kOkErrorId = 152;
constexpr int32_t kSaveSettingsErrorId = 153;
constexpr int32_t kArrowShapeErrorId = 157;
constexpr int32_t kCadFolderErrorId = 158;
constexpr int32_t kOptionsMenuErrorId = 118;

SettingsDialogPort& Port(AppState& state) { return state.platform.settingsDialog; }

// Counts the dialog's running handlers for the activation guard.
struct HandlerScope {
  AppState& state;
  // A count, not a flag, because handlers can nest: selecting an option from inside one handler
  // may run another, and the inner one ending must not look as if the outer one had ended.
  explicit HandlerScope(AppState& s) : state(s) { ++state.settingsDialog.handlersRunning; }
  ~HandlerScope() { --state.settingsDialog.handlersRunning; }
  // A copy would lower the count a second time on destruction, so copying is ruled out.
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

// Runs a handler body under the handlers' error policy: a cancelled dialog
// ends it silently, any other run-time error is reported with the id.
template <class Body>
void Handler(AppState& state, int32_t errorId, Body body) {
  HandlerScope scope(state);
  try {
    body();
  } catch (const RuntimeError& e) {
    // The scope is still alive here, so a message box opened by the report counts as the dialog's
    // own window, and coming back from it does not reload the controls. Exceptions other than
    // RuntimeError pass to the caller, with the count lowered on the way.
    if (e.number() != kErrCancelled) ReportError(state, errorId, e);
  }
}

// --- Settings by key ------------------------------------------------------

const SettingDescriptor& Descriptor(std::u16string_view key) {
  const SettingDescriptor* d = FindSetting(key);
  // An unknown key in a layout row ends in this error instead of a null descriptor being
  // dereferenced.
  if (d == nullptr) RaiseError(kErrInvalidArgument);
  return *d;
}

// A whole-number setting of `values` (committed or pending).
int32_t WholeSetting(const SettingValues& values, std::u16string_view key) {
  int32_t result = 0;
  std::visit(
      [&](auto member) {
        using Field = std::remove_cvref_t<decltype(values.*member)>;
        // The visitor is compiled for every member type the descriptor can hold, so a setting of
        // another type is turned away at run time with a type mismatch and not by the compiler.
        if constexpr (std::is_same_v<Field, int16_t> || std::is_same_v<Field, int32_t>)
          result = values.*member;
        else
          RaiseError(kErrTypeMismatch);
      },
      Descriptor(key).member);
  return result;
}

void SetWholeSetting(SettingValues& values, std::u16string_view key, int32_t value) {
  std::visit(
      [&](auto member) {
        using Field = std::remove_cvref_t<decltype(values.*member)>;
        // The control's value is 32 bits wide and the field may hold 16, so it goes through
        // CheckedInt16 and not a plain cast.
        if constexpr (std::is_same_v<Field, int16_t>)
          values.*member = CheckedInt16(value);
        else if constexpr (std::is_same_v<Field, int32_t>)
          values.*member = value;
        else
          RaiseError(kErrTypeMismatch);
      },
      Descriptor(key).member);
}

// --- Loading controls -----------------------------------------------------

void LoadOption(AppState& state, DialogOption g) {
  Settings& s = state.settings;
  const std::u16string_view key = OptionLayout(g).key;
  const int32_t value = WholeSetting(s, key);
  // The pending value is set before the control is selected: the selection may run the group's
  // click handler, whose rules read pending values and would otherwise see those of an earlier
  // session.
  SetWholeSetting(s.pending, key, value);
  Port(state).SelectOption(g, value);
}

void LoadCheck(AppState& state, DialogCheck c) {
  Settings& s = state.settings;
  const std::u16string_view key = CheckLayout(c).key;
  const int32_t value = WholeSetting(s, key);
  // Same order as in LoadOption, for the same reason: pending first, then the control.
  SetWholeSetting(s.pending, key, value);
  Port(state).SetCheck(c, value);
}

std::u16string Whole(int64_t v) { return FromUtf8(std::to_string(v)); }

// A number in its box's format, unless the format would round it: then
// with its own digits, so that a commit of the unchanged box keeps it.
std::u16string Shown(double v, std::u16string formatted) {
  try {
    // The exact comparison is intended. With one decimal, 3.5 gives a text that reads back as the
    // same double and is shown; 0.25 is rounded, reads back as another number, and falls through
    // to its own digits. A formatted text that cannot be read back falls through too.
    if (TextToDouble(formatted) == v) return formatted;
  } catch (const RuntimeError&) {
  }
  return NumberText(v);
}
std::u16string OneDecimal(double v) { return Shown(v, FormatUngrouped(v, 1)); }
std::u16string Grouped(double v, int32_t decimals) { return Shown(v, FormatGrouped(v, decimals)); }

void SetOptionsVisible(SettingsDialogPort& port, DialogOption g, std::initializer_list<int> choices,
                       bool visible) {
  for (int c : choices) port.SetOptionVisible(g, c, visible);
}

// --- Rules of the handlers ------------------------------------------------

// A: "独　自" hides "名称φL=" and moves a pending 2 to 1.
void HatazairyouRule(AppState& state, int32_t choice) {
  SettingsDialogPort& port = Port(state);
  if (choice != 0) {
    port.SetOptionVisible(O::HATAAGE, 2, true);
    return;
  }
  port.SetOptionVisible(O::HATAAGE, 2, false);
  // Hiding a choice does not deselect it, so a pending 2 has to be moved as well. The committed
  // HATAAGE keeps its 2 until the dialog is committed.
  if (state.settings.pending.HATAAGE == 2) {
    state.settings.pending.HATAAGE = 1;
    port.SelectOption(O::HATAAGE, 1);
  }
}

// B: the text added to station labels is shown with the box ticked.
void StationNumberRule(AppState& state, int32_t value) {
  SettingsDialogPort& port = Port(state);
  if (value == 1) {
    port.SetTextVisible(T::SOKUTENMOZI, 0, true);
    // The text comes from the committed settings, so ticking the box replaces anything typed there
    // since the last commit.
    port.SetText(T::SOKUTENMOZI, 0, state.settings.SOKUTENMOZI);
  } else {
    port.SetTextVisible(T::SOKUTENMOZI, 0, false);
  }
}

// C: the caption of the metre box follows the unit and the box.
void LengthDisplayRule(AppState& state) {
  SettingsDialogPort& port = Port(state);
  const int32_t unit = state.settings.pending.NAGASAHYOUZI;
  // The tick is read from the control while the unit comes from pending. Units other than 0 and 1,
  // or a box without a tick, keep the plain caption.
  const bool ticked = port.CheckValue(C::SUNNPOUHYOUZI) == 1;
  std::u16string_view caption = u"ｍ";
  if (ticked && unit == 0) caption = u"ｍ(0.000)";
  if (ticked && unit == 1) caption = u"ｍ(0.00)";
  port.SetCheckCaption(C::SUNNPOUHYOUZI, caption);
}

// D: box 3 edits item 3 under the abbreviation mark, item 20 with counts.
void StraightPipeRule(AppState& state, int32_t choice) {
  SettingsDialogPort& port = Port(state);
  // These are the committed sizes, so changing the choice refills the boxes and drops uncommitted
  // typing in them. With the values of ResetCadOutputDefaults, box 3 shows 25 (item 3) for choice
  // 1 and 20 (item 20) for choice 2. Any other choice changes nothing.
  const DoubleList20& sizes = state.settings.SAYANAMISUNPOU;
  if (choice == 1) {
    port.SetTextVisible(T::SAYANAMISUNPOU, 2, true);
    port.SetText(T::SAYANAMISUNPOU, 2, OneDecimal(sizes[2]));
    port.SetText(T::SAYANAMISUNPOU, 3, OneDecimal(sizes[3]));
  } else if (choice == 2) {
    port.SetTextVisible(T::SAYANAMISUNPOU, 2, false);
    port.SetText(T::SAYANAMISUNPOU, 3, OneDecimal(sizes[20]));
  }
}

// E: the association's names, or the land-improvement style, print no
// numbers of our own.
void NameFormRule(AppState& state, int32_t choice) {
  SettingsDialogPort& port = Port(state);
  if (choice == 2 || state.settings.pending.SAKUZU == 3) {
    SetOptionsVisible(port, O::NOPRINT, {0, 1}, false);
    port.SetCheckVisible(C::JWCNO, false);
  } else {
    SetOptionsVisible(port, O::NOPRINT, {0, 1}, true);
    // Hiding left the pending NOPRINT untouched, so the earlier choice can be selected again when
    // the options come back.
    port.SelectOption(O::NOPRINT, state.settings.pending.NOPRINT);
    port.SetCheckVisible(C::JWCNO, true);
  }
}

std::u16string FileName(const std::filesystem::path& p) { return FromUtf8(p.filename().string()); }

// The names of the current folder that match prefix*.DAT in any case, sorted.
std::vector<std::u16string> MatchingFiles(std::u16string_view prefix) {
  std::vector<std::u16string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    // An entry whose type cannot be read is skipped without ending the walk: increment clears ec
    // again when it succeeds. If the folder cannot be opened at all, the loop is not entered and
    // the list stays empty.
    if (!it->is_regular_file(ec)) continue;
    const std::u16string name = FileName(it->path());
    // Leaves room for the prefix and the extension side by side, so they cannot overlap. For the
    // three-character prefix 鞘並図 the shortest name taken is 鞘並図.DAT, with 7 characters.
    if (Len(name) < Len(prefix) + 4) continue;
    if (UCase(Left(name, Len(prefix))) != UCase(prefix)) continue;
    if (UCase(Right(name, 4)) != u".DAT") continue;
    names.push_back(name);
  }
  // Directory iteration has no fixed order, so sorting keeps the list the same from one filling to
  // the next. The order is by character code.
  std::sort(names.begin(), names.end());
  return names;
}

// The walk of a file list: entry 0 always, then the entries while they are
// not empty.
void FillCombo(AppState& state, DialogCombo combo, std::u16string_view prefix,
               std::u16string_view skipped) {
  const std::vector<std::u16string> names = MatchingFiles(prefix);
  size_t i = 0;
  do {
    const std::u16string entry = i < names.size() ? names[i] : std::u16string();
    // With no matching file, names is empty and the loop still runs once, adding a single empty
    // entry. For the master list, a name that matches the prefix but also contains 鞘並数量 is left
    // out.
    if (skipped.empty() || InStr(entry, skipped) == 0) Port(state).AddComboItem(combo, entry);
    ++i;
  } while (i < names.size());
}

void SetItems(Int32List10& list, std::initializer_list<int32_t> values) {
  // The setting lists are used from item 1. Item 0, and the items beyond the given values, keep
  // what they had: {2, 15} sets items 1 and 2. The caller must not pass more values than the list
  // has items.
  int i = 1;
  for (int32_t v : values) list[i++] = v;
}

void SetItems(DoubleList10& list, std::initializer_list<double> values) {
  int i = 1;
  for (double v : values) list[i++] = v;
}

// The path of the settings file FILEDIR & CfgFileName.
std::filesystem::path SettingsFilePath(const Settings& s) {
  // The two parts are joined with nothing between them, so FILEDIR has to end in its own
  // separator. An empty FILEDIR gives a path relative to the current folder.
  return ToFsPath(s.FILEDIR + s.CfgFileName);
}

}  // namespace

std::u16string_view ArrowShapeCaption(int32_t shape) {
  switch (shape) {
    case 0: return u"矢\u3000印";
    case 1: return u"三\u3000角";
    case 2: return u"塗潰し";
    default: return u"";
  }
}

// Copies the committed settings into the controls and, for options, checks and the arrow shape,
// into pending. That discards clicks not yet committed. The groups follow a fixed order because a
// selection may run a click rule that reads pending values loaded earlier, as NameFormRule reads
// SAKUZU.
void LoadSettingsDialog(AppState& state) {
  Settings& s = state.settings;
  SettingsDialogPort& port = Port(state);
  // 1, 2: folders, files and the station interval.
  port.SetText(T::FILEDIR, 0, s.FILEDIR);
  port.SetComboText(DialogCombo::DATAFILE, s.DATAFILE);
  port.SetComboText(DialogCombo::QtyFileName, s.QtyFileName);
  port.SetText(T::DATADIR, 0, s.DATADIR);
  port.SetText(T::LEN, 0, Grouped(s.LEN, 3));
  port.SetText(T::LINE1, 0, Whole(s.LINE1));
  port.SetText(T::LINE2, 0, Whole(s.LINE2));
  // 3
  for (O g : {O::KIRIKAN, O::SOKUTENNKAGENN, O::SOUENTYOU, O::KIRIKATYOUSYO, O::SUURYOUKEISAN,
              O::NAGASAHYOUZI, O::VPTSKANSYUBETU})
    LoadOption(state, g);
  LoadCheck(state, C::SUNNPOUHYOUZI);
  LoadOption(state, O::KATAOTIKAN);
  // 4, 5
  port.SetText(T::JWCDIR, 0, s.JWCDIR);
  for (O g : {O::JWCFILENAME, O::GENTEN, O::SAKUZUHOUKOU, O::MEISYOUSYOURYAKU, O::RIDATU, O::VP,
              O::HYOUZI, O::TYOKUKAN, O::HONSUU})
    LoadOption(state, g);
  // 6: the flag name before its material, which may change it.
  LoadCheck(state, C::JWCNO);
  LoadCheck(state, C::CUTPIPE);
  // Example: committed HATAAGE 2 with HATAZAIRYOU 0. Pending HATAAGE becomes 2, then the click
  // rule run for HATAZAIRYOU moves it to 1. In the reverse order the 2 would be loaded over that
  // correction.
  for (O g : {O::HATAAGE, O::HATAZAIRYOU, O::SAKUZU}) LoadOption(state, g);
  // 7
  port.SetText(T::SOKUTENMOZI, 0, s.SOKUTENMOZI);
  LoadCheck(state, C::KANTYOUKINYU);
  LoadOption(state, O::SUNNPOUTI);
  LoadCheck(state, C::SOKUTENNO);
  // Set here directly as well, so that the box is right even if setting the check above did not
  // run its click handler.
  port.SetTextVisible(T::SOKUTENMOZI, 0, s.SOKUTENNO == 1);
  LoadOption(state, O::JWWVER);
  // 8, 9
  for (int i = 1; i <= 5; ++i) port.SetText(T::SENIRO, i, Whole(s.SENIRO[i]));
  for (int i = 1; i <= 2; ++i) port.SetText(T::YAZIRUSI, i, OneDecimal(s.YAZIRUSI[i]));
  // The arrow shape has no option group, so its pending copy and its caption are set by hand.
  s.pending.JWYAZIRUKEIZYOU = s.JWYAZIRUKEIZYOU;
  port.SetArrowCaption(ArrowShapeCaption(s.JWYAZIRUKEIZYOU));
  // 10, 11, 12
  for (int i = 1; i <= 5; ++i) port.SetText(T::SUNPOU, i, OneDecimal(s.SUNPOU[i]));
  port.SetText(T::JWCHASENN, 0, Whole(s.JWCHASENN));
  for (int i = 1; i <= 4; ++i) port.SetText(T::MOZISYU, i, Whole(s.MOZISYU[i]));
  for (int i = 1; i <= 4; ++i) {
    port.SetText(T::MOZIYOKO, i, OneDecimal(s.MOZIYOKO[i]));
    port.SetText(T::MOZITATE, i, OneDecimal(s.MOZITATE[i]));
    port.SetText(T::MOZIKANKAKU, i, OneDecimal(s.MOZIKANKAKU[i]));
  }
  LoadOption(state, O::JWCSUNNPOUKETAKUGIRI);
  // 13, 14: box 3 shows item 3 under the abbreviation mark, else item 20.
  const DoubleList20& sizes = s.SAYANAMISUNPOU;
  port.SetText(T::SAYANAMISUNPOU, 1, OneDecimal(sizes[1]));
  port.SetText(T::SAYANAMISUNPOU, 2, OneDecimal(sizes[2]));
  if (s.TYOKUKAN == 1) {
    port.SetTextVisible(T::SAYANAMISUNPOU, 2, true);
    port.SetText(T::SAYANAMISUNPOU, 3, OneDecimal(sizes[3]));
  } else {
    port.SetTextVisible(T::SAYANAMISUNPOU, 2, false);
    port.SetText(T::SAYANAMISUNPOU, 3, OneDecimal(sizes[20]));
  }
  for (int i = 4; i <= 10; ++i) port.SetText(T::SAYANAMISUNPOU, i, OneDecimal(sizes[i]));
  // 15
  port.SetText(T::JWCYOKO, 0, Grouped(s.JWCYOKO, 1));
  port.SetText(T::JWCTATE, 0, Grouped(s.JWCTATE, 1));
  port.SetText(T::JWCX, 0, OneDecimal(s.JWCX));
  port.SetText(T::JWCY, 0, OneDecimal(s.JWCY));
  // 16, 17
  for (O g :
       {O::ZAIRYOUITIRAN, O::NAMEFORM, O::KOUKEIZYUN, O::NOPRINT, O::UNIT, O::ABOVE, O::ANGLE,
        O::AIRVALVENAME, O::HYDRANTNAME, O::TZIKANN, O::VALVECOVERENTRY, O::AIRBOXENTRY, O::SUIATU})
    LoadOption(state, g);
  for (int i = 1; i <= 12; ++i) port.SetText(T::ZAISITUNAME, i, s.ZAISITUNAME[i]);
  // 18, 19
  LoadOption(state, O::TSVPHITS);
  port.SetOptionCaption(O::TSVPHITS, 0, u"TSVP");
  port.SetOptionCaption(O::TSVPHITS, 1, u"HI-TSVP");
  LoadOption(state, O::POLYMEI);
  // These captions use the committed name of material 8, so a newly typed name appears here at the
  // next load.
  port.SetOptionCaption(O::POLYMEI, 0, s.ZAISITUNAME[8]);
  port.SetOptionCaption(O::POLYMEI, 1, s.ZAISITUNAME[8] + u"-Ⅰ");
  // 20
  SetUiState(state, kUiApplyDrawingStyleOptions, BoolText(false));
  SetUiState(state, kUiApplyDimensionValueOptions, BoolText(false));
}

void ListMasterFiles(AppState& state) {
  FillCombo(state, DialogCombo::DATAFILE, u"鞘並図", u"鞘並数量");
}

void ListQuantityFiles(AppState& state) {
  FillCombo(state, DialogCombo::QtyFileName, u"鞘並数量", u"");
}

void OpenSettingsForLoad(AppState& state) {
  SettingsDialogPort& port = Port(state);
  // exportState is set before ShowDialog and decides later what SettingsConvertClick does and
  // which way SettingsDefaultsClick reopens the dialog.
  state.settingsDialog.exportState = false;
  // An opening loads the dialog, whatever window it was left for.
  state.settingsDialog.backFromOwnWindow = false;
  port.SetConvertCaption(u"設定読込");
  port.SetCommitButtonsVisible(true);
  port.SelectTab(0);
  port.ShowDialog();
}

void OpenSettingsForExport(AppState& state) {
  SettingsDialogPort& port = Port(state);
  state.settingsDialog.exportState = true;
  state.settingsDialog.backFromOwnWindow = false;
  port.SetConvertCaption(u"変換開始");
  // In export mode the commit buttons are hidden and the convert button starts the CAD conversion
  // instead of reading a settings file.
  port.SetCommitButtonsVisible(false);
  port.SelectTab(1);
  port.ShowDialog();
}

void ApplyDrawingStyleOptions(AppState& state) {
  SettingsDialogPort& port = Port(state);
  const SettingValues& p = state.settings.pending;
  // Style 3 hides the groups but leaves their pending values alone, so changing back to another
  // style can select the same choices again below.
  if (p.SAKUZU == 3) {
    SetOptionsVisible(port, O::NOPRINT, {0, 1}, false);
    SetOptionsVisible(port, O::HYOUZI, {1, 2}, false);
    SetOptionsVisible(port, O::TYOKUKAN, {1, 2}, false);
    SetOptionsVisible(port, O::HONSUU, {0, 1}, false);
    SetOptionsVisible(port, O::HATAAGE, {0, 1, 2}, false);
    SetOptionsVisible(port, O::HATAZAIRYOU, {0, 1, 2}, false);
    SetOptionsVisible(port, O::NAMEFORM, {0, 1, 2}, false);
    SetOptionsVisible(port, O::ANGLE, {0, 1}, false);
    for (C c : {C::JWCNO, C::CUTPIPE, C::KANTYOUKINYU, C::SOKUTENNO})
      port.SetCheckVisible(c, false);
    SetOptionsVisible(port, O::SUNNPOUTI, {0, 1, 2}, false);
    return;
  }
  if (p.NAMEFORM == 2) {
    SetOptionsVisible(port, O::NOPRINT, {0, 1}, false);
    port.SetCheckVisible(C::JWCNO, false);
  } else {
    SetOptionsVisible(port, O::NOPRINT, {0, 1}, true);
    port.SelectOption(O::NOPRINT, p.NOPRINT);
    port.SetCheckVisible(C::JWCNO, true);
  }
  // Each selection may run its group's handler, which can change the
  // pending values read after it; they are read afresh each time.
  SetOptionsVisible(port, O::HYOUZI, {1, 2}, true);
  port.SelectOption(O::HYOUZI, p.HYOUZI);
  SetOptionsVisible(port, O::TYOKUKAN, {1, 2}, true);
  port.SelectOption(O::TYOKUKAN, p.TYOKUKAN);
  SetOptionsVisible(port, O::HONSUU, {0, 1}, true);
  port.SelectOption(O::HONSUU, p.HONSUU);
  SetOptionsVisible(port, O::HATAAGE, {0, 1}, true);
  // Choice 2 is offered only with a material other than 0, the same rule as in HatazairyouRule. If
  // a pending 2 meets material 0, selecting the material further down may run that rule and move
  // it to 1.
  port.SetOptionVisible(O::HATAAGE, 2, p.HATAZAIRYOU != 0);
  port.SelectOption(O::HATAAGE, p.HATAAGE);
  SetOptionsVisible(port, O::HATAZAIRYOU, {0, 1, 2}, true);
  port.SelectOption(O::HATAZAIRYOU, p.HATAZAIRYOU);
  SetOptionsVisible(port, O::NAMEFORM, {0, 1, 2}, true);
  port.SelectOption(O::NAMEFORM, p.NAMEFORM);
  SetOptionsVisible(port, O::ANGLE, {0, 1}, true);
  port.SelectOption(O::ANGLE, p.ANGLE);
  for (C c : {C::CUTPIPE, C::KANTYOUKINYU, C::SOKUTENNO}) port.SetCheckVisible(c, true);
  SetOptionsVisible(port, O::SUNNPOUTI, {0, 1, 2}, true);
  // Has to come after the HYOUZI options were shown above, since it hides them again when the
  // pending SUNNPOUTI is 2.
  ApplyDimensionValueOptions(state);
}

void ApplyDimensionValueOptions(AppState& state) {
  SetOptionsVisible(Port(state), O::HYOUZI, {1, 2}, state.settings.pending.SUNNPOUTI != 2);
}

void ResetCadOutputDefaults(AppState& state) {
  // Writes the committed settings directly, not pending, so the controls show the defaults only
  // after another load and cancelling the dialog does not bring the old values back. Settings not
  // named here are kept.
  Settings& s = state.settings;
  s.JWWVER = 0;
  SetItems(s.SENIRO, {1, 3, 5, 8, 1});
  SetItems(s.YAZIRUSI, {2, 15});
  s.JWYAZIRUKEIZYOU = 0;
  s.JWCHASENN = 3;
  SetItems(s.SUNPOU, {0.5, 0, 10, 10, 10});
  SetItems(s.MOZISYU, {3, 5, 7, 2});
  SetItems(s.MOZIYOKO, {3.5, 5, 7, 2.5});
  SetItems(s.MOZITATE, {3.5, 5, 7, 2.5});
  SetItems(s.MOZIKANKAKU, {0.4, 0.6, 0.8, 0.3});
  s.JWCSUNNPOUKETAKUGIRI = 0;
  const double sizes[] = {5, 50, 25, 5, 10, 2, 5, 10, 5, 5};
  // The array counts from 0 and the setting from 1. Items 3 and 20 both feed box 3, depending on
  // TYOKUKAN, so each gets its own default.
  for (int i = 1; i <= 10; ++i) s.SAYANAMISUNPOU[i] = sizes[i - 1];
  s.SAYANAMISUNPOU[20] = 20;
  s.JWCYOKO = 791;
  s.JWCTATE = 554;
  s.JWCX = 30;
  s.JWCY = 20;
}

void SettingsOptionClick(AppState& state, DialogOption group, int32_t choice) {
  const DialogOptionLayout& layout = OptionLayout(group);
  Handler(state, layout.errorId, [&] {
    // Stored before the switch because the rules read pending: LengthDisplayRule, for example,
    // must find the new unit there.
    SetWholeSetting(state.settings.pending, layout.key, choice);
    switch (group) {
      case O::NAGASAHYOUZI: LengthDisplayRule(state); break;
      case O::SAKUZU: SetUiState(state, kUiApplyDrawingStyleOptions, u""); break;
      case O::TYOKUKAN: StraightPipeRule(state, choice); break;
      case O::SUNNPOUTI: SetUiState(state, kUiApplyDimensionValueOptions, u""); break;
      case O::HATAZAIRYOU: HatazairyouRule(state, choice); break;
      case O::NAMEFORM: NameFormRule(state, choice); break;
      default: break;
    }
  });
}

void SettingsCheckClick(AppState& state, DialogCheck box, int32_t value) {
  const DialogCheckLayout& layout = CheckLayout(box);
  Handler(state, layout.errorId, [&] {
    SetWholeSetting(state.settings.pending, layout.key, value);
    // Both checks change other controls: this one the caption of its own box, SOKUTENNO the
    // visibility of the station text.
    if (box == C::SUNNPOUHYOUZI) LengthDisplayRule(state);
    if (box == C::SOKUTENNO) StationNumberRule(state, value);
  });
}

void SettingsDialogActivate(AppState& state) {
  SettingsDialogSession& session = state.settingsDialog;
  // A window closing while its handler still runs brings activation back here; a reload then would
  // overwrite the boxes the handler is working on. The flag is left set in this case.
  if (session.handlersRunning > 0) return;
  // The handler has ended but the dialog is returning from the window it opened. The flag is used
  // up and the typed text stays; a later return from elsewhere loads again.
  if (session.backFromOwnWindow) {
    session.backFromOwnWindow = false;
    return;
  }
  Handler(state, kDialogErrorId, [&] { SetUiState(state, kUiLoadSettingsDialog, u""); });
}

void SettingsDialogDeactivate(AppState& state) {
  SettingsDialogSession& session = state.settingsDialog;
  // Rewritten at every deactivation, so a flag left over from an earlier window does not survive
  // leaving the dialog while no handler runs.
  session.backFromOwnWindow = session.handlersRunning > 0;
}

void SettingsOkClick(AppState& state) {
  Handler(state, kOkErrorId, [&] {
    // A pending cell entry that is not accepted ends the handler with the dialog still open and
    // nothing committed.
    if (!CommitPendingEntry(state)) return;
    // A refused text leaves everything as it was, the saved mark too.
    RefuseUnsavableTexts(state);
    SetSavedMark(state, false);
    SetUiState(state, kUiCommitSettingsDialog, u"");
    Port(state).HideDialog();
  });
}

void SettingsCancelClick(AppState& state) {
  // Only hides the window. Pending clicks and typed text remain behind it until the next load
  // replaces them.
  Handler(state, kCancelErrorId, [&] { Port(state).HideDialog(); });
}

void SettingsSaveClick(AppState& state) {
  Handler(state, kSaveSettingsErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    // Refused before the file dialog, which would choose the file's name.
    RefuseUnsavableTexts(state);
    SetSavedMark(state, false);
    int32_t unused = 0;
    // The answer is not looked at, so a cancelled file dialog stops the steps below only by
    // raising kErrCancelled, which Handler swallows.
    RunCommonDialog(state, kDialogSaveSettingsFileAs, unused);
    SetUiState(state, kUiCommitSettingsDialog, u"");
    // A file that could not be written has been reported; the dialog stays
    // open so that the user can save elsewhere.
    if (RunFileOperation(state, kWriteSettingsFile) != FileOpResult::Done) return;
    Port(state).HideDialog();
  });
}

void SettingsDefaultsClick(AppState& state) {
  Handler(state, kDialogErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    // Commits first so that entries on the other tabs are kept. The reset then overwrites the CAD
    // output values, and if the commit raises an error the reset is not reached.
    SetUiState(state, kUiCommitSettingsDialog, u"");
    SetUiState(state, kUiResetCadOutputDefaults, u"");
    // The activation caused by reopening is ignored while this handler runs, so the load has to be
    // requested explicitly.
    SetUiState(state, kUiLoadSettingsDialog, u"");
    SetUiState(state,
               state.settingsDialog.exportState ? kUiOpenSettingsForExport : kUiOpenSettingsForLoad,
               u"");
    // Comes last because opening the dialog selects tab 0 or 1 itself.
    Port(state).SelectTab(2);
  });
}

void SettingsArrowClick(AppState& state) {
  Handler(state, kDialogErrorId, [&] {
    int16_t& shape = state.settings.pending.JWYAZIRUKEIZYOU;
    if (shape < 0 || shape > 2) return;
    // Steps 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0. The reference changes pending directly;
    // a shape outside 0 to 2 is left as it is.
    shape = static_cast<int16_t>((shape + 1) % 3);
    Port(state).SetArrowCaption(ArrowShapeCaption(shape));
  });
}

void SettingsConvertClick(AppState& state) {
  // Does the work of Handler by hand because the error id depends on the error number. The scope
  // stands outside the try block so that it also covers the reports in the catch block.
  HandlerScope scope(state);
  try {
    if (!CommitPendingEntry(state)) return;
    if (state.settingsDialog.exportState) {
      state.services->RunCadConversion(state);
      return;
    }
    Settings& s = state.settings;
    // Kept because CfgFileName already holds the chosen name when the file is looked for; both
    // failure paths below put the old name back.
    const std::u16string previousName = s.CfgFileName;
    int32_t answer = 1;
    RunCommonDialog(state, kDialogOpenSettingsFile, answer);
    if (answer != 1) return;
    // The file is read from the program folder under the chosen title: one
    // chosen in another folder is not there, and is refused before anything
    // changes, naming the file that is not there.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(SettingsFilePath(s), ec)) {
      const std::u16string missing = FullPath(s.FILEDIR + s.CfgFileName);
      s.CfgFileName = previousName;
      ReportFileNotFound(state, missing);
      return;
    }
    SettingsDialogPort& port = Port(state);
    port.HideDialog();
    // A file that was not read (its box shown) does not become the settings
    // file, so that no later save writes over it.
    if (RunFileOperation(state, kReadSettingsFile) != FileOpResult::Done)
      s.CfgFileName = previousName;
    // Reached after a failed read too, so the controls are filled from whatever the settings hold
    // now. As in SettingsDefaultsClick, the reopening alone would not load them.
    SetUiState(state, kUiLoadSettingsDialog, u"");
    port.HideDialog();
    SetUiState(state, kUiOpenSettingsForLoad, u"");
  } catch (const RuntimeError& e) {
    if (e.number() == kErrCancelled) return;
    // Covers both uses of the button: a path error gets the folder id whether it came from the
    // conversion or from reading a settings file.
    const bool folder = e.number() == kErrPathNotFound || e.number() == kErrPathFileAccess;
    ReportError(state, folder ? kCadFolderErrorId : kDialogErrorId, e);
  }
}

void SetPendingArrowShape(AppState& state, int16_t& shape) {
  // Stores the shape as given, without a range check or a new caption; the argument itself is not
  // changed.
  Handler(state, kArrowShapeErrorId, [&] { state.settings.pending.JWYAZIRUKEIZYOU = shape; });
}

void OptionsMenuCommand(AppState& state) {
  // No HandlerScope here, unlike the dialog's own handlers: the count stays untouched, so the
  // activation on opening is free to load the controls. A cancelled dialog is not singled out
  // either, and its error is reported like any other.
  try {
    if (!CommitPendingEntry(state)) return;
    SetUiState(state, kUiOpenSettingsForLoad, u"");
  } catch (const RuntimeError& e) {
    ReportError(state, kOptionsMenuErrorId, e);
  }
}

void SettingsDialogHandlers::OptionClicked(DialogOption group, int32_t choice) {
  SettingsOptionClick(state_, group, choice);
}

void SettingsDialogHandlers::CheckClicked(DialogCheck box, int32_t value) {
  SettingsCheckClick(state_, box, value);
}

void SettingsDialogHandlers::Activated() { SettingsDialogActivate(state_); }

// Sets a flag and runs no handler body. Counting it as a handler would make every deactivation
// look like one caused by the dialog's own window.
void SettingsDialogHandlers::Deactivated() { SettingsDialogDeactivate(state_); }

}  // namespace sayanami
