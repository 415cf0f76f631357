#include "commands/window/settings_commit.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/number_ranges.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/cell_editor.h"
#include "commands/grid/input_grid.h"
#include "commands/window/document_commands.h"
#include "commands/window/settings_dialog_layout.h"
#include "commands/window/ui_state.h"
#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "compute/recalc_row.h"
#include "compute/station_recalculation.h"
#include "files/file_operations.h"
#include "files/route_document_writer.h"
#include "files/settings_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/route_transaction.h"
#include "model/string_table.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/settings_dialog_port.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

using T = DialogText;

constexpr std::u16string_view kJw = u"JW";

SettingsDialogPort& Port(AppState& state) { return state.platform.settingsDialog; }

std::u16string BoxText(AppState& state, DialogText box, int32_t item = 0) {
  return Port(state).Text(box, item);
}

// The text of a box that a file holds, in the form the file gives back
// (`Form` of the text); the box shows that form from now on.
template <class Form>
std::u16string HeldText(AppState& state, DialogText box, int32_t item, Form form) {
  const std::u16string typed = BoxText(state, box, item);
  std::u16string held = form(typed);
  if (held != typed) Port(state).SetText(box, item, held);
  return held;
}

// Folders name real folders: only what every file does to a text. The
// other texts take the route document's form too (a double quote becomes
// the full-width one).
std::u16string FolderForm(std::u16string_view text) {
  return SettingsFileTextForm(Cp932ReadBack(text));
}
std::u16string TextForm(std::u16string_view text) {
  return SettingsFileTextForm(DocumentTextForm(text));
}

// A number box's text read as the grid reads a typed number (full-width
// digits and signs as their narrow forms).
double BoxNumber(std::u16string_view text) { return ReadStrictNumber(text); }

// Required numbers: an empty or non-numeric text is a type mismatch.
double RequiredNumber(AppState& state, DialogText box) { return BoxNumber(BoxText(state, box)); }

// Optional numbers: an empty box leaves the setting as it was.
std::optional<double> OptionalNumber(AppState& state, DialogText box, int32_t item) {
  const std::u16string text = BoxText(state, box, item);
  if (TrimBlanks(text).empty()) return std::nullopt;
  return BoxNumber(text);
}

template <class Field>
void ReadOptional(AppState& state, DialogText box, int32_t item, Field& field) {
  const std::optional<double> v = OptionalNumber(state, box, item);
  if (!v) return;
  if constexpr (std::is_same_v<Field, int16_t>)
    field = ToInt16(*v);
  else if constexpr (std::is_same_v<Field, int32_t>)
    field = ToInt32(*v);
  else
    field = *v;
}

// Zero-filled numbers: an empty box shows "0" and gives 0.
double ZeroFilledNumber(AppState& state, DialogText box) {
  const std::u16string text = BoxText(state, box);
  if (TrimBlanks(text).empty()) {
    Port(state).SetText(box, 0, u"0");
    return 0;
  }
  return BoxNumber(text);
}

// floor(v / 10 + margin) x 10: a length cut to whole centimetres. The
// marker of a typed zero stays as it is.
double CutToCentimetres(double v, double margin) {
  if (v == ZeroMarker) return v;
  return Int(v / 10 + margin) * 10;
}

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::u16string_view s, std::u16string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The question of steps 8 and 9; true on Yes.
bool AskRecalculateAll(AppState& state) {
  MessageBoxRequest box;
  box.text = u"全区分の測点計算をしますか？";
  box.title = u"片落管長算入変更";
  box.buttons = MsgButtons::YesNo;
  return state.platform.messageBoxes.Show(box) == MsgAnswer::Yes;
}

// Runs a step that changes route rows: an error puts the rows back.
template <class Body>
void RouteStep(AppState& state, Body body) {
  RouteTransaction transaction(state);
  body();
  transaction.Commit();
}

void CommitKeys(Settings& s, std::initializer_list<std::u16string_view> keys) {
  for (std::u16string_view key : keys) {
    const SettingDescriptor* d = FindSetting(key);
    if (d == nullptr) RaiseError(kErrInvalidArgument);
    std::visit([&](auto member) { static_cast<SettingValues&>(s).*member = s.pending.*member; },
               d->member);
  }
}

void RenameParts(AppState& state) {
  for (int32_t r = 1; r <= state.route.RowCount; ++r) ResolvePartName(state, r, 0);
}

// The number a list box commits, as the list stores it; none for an empty
// box, and none for a text that the commit itself refuses as no number.
std::optional<double> CommittedListNumber(AppState& state, DialogText box, int32_t item,
                                          bool integer) {
  const std::u16string text = BoxText(state, box, item);
  if (TrimBlanks(text).empty()) return std::nullopt;
  try {
    const double v = BoxNumber(text);
    return integer ? ToInt32(v) : v;
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// A number box of the dialog: its name as the dialog labels it, whether an
// empty box is refused (the required numbers), and the numbers it takes.
struct NumberBox {
  DialogText box;
  int32_t firstItem, lastItem;
  std::array<const char16_t*, 10> names;  // one per item (the first for a single box)
  bool required;
  double low, high;
  int decimals;
  const char16_t* unit;
};

// Line widths are small whole numbers; colour and text-kind numbers what
// the settings file's list lines hold, the line-type number a 16-bit one; lengths and coordinates
// in mm take one decimal, as the boxes show them. The station interval must be above 0: stations
// count in it.
const NumberBox kNumberBoxes[] = {
    {T::LEN,
     0,
     0,
     {u"測点間距離"},
     true,
     kShortestStationInterval,
     kLongestStationInterval,
     kStationIntervalDecimals,
     u"m"},
    {T::LINE1, 0, 0, {u"細線"}, true, 0, 9999, 0, u""},
    {T::LINE2, 0, 0, {u"太線"}, true, 0, 9999, 0, u""},
    {T::SENIRO, 1, 5, {u"線色No"}, false, -999, 9999, 0, u""},
    {T::YAZIRUSI, 1, 2, {u"矢印の長さ", u"矢印の角度"}, false, -9999999.9, 9999999.9, 1, u""},
    {T::SUNPOU,
     1,
     5,
     {u"文字離隔", u"突出寸法", u"配管～寸法端", u"寸法端～1段", u"寸法線間"},
     false,
     -9999999.9,
     9999999.9,
     1,
     u"mm"},
    {T::JWCHASENN, 0, 0, {u"線種No"}, false, -32768, 32767, 0, u""},
    {T::MOZISYU, 1, 4, {u"文字種No"}, false, -999, 9999, 0, u""},
    {T::MOZIYOKO, 1, 4, {u"文字の横"}, false, -9999999.9, 9999999.9, 1, u"mm"},
    {T::MOZITATE, 1, 4, {u"文字の縦"}, false, -9999999.9, 9999999.9, 1, u"mm"},
    {T::MOZIKANKAKU, 1, 4, {u"文字の間隔"}, false, -9999999.9, 9999999.9, 1, u"mm"},
    {T::SAYANAMISUNPOU,
     1,
     10,
     {u"基本寸法", u"直管複数", u"直管1本", u"曲管(T字)短", u"曲管(T字)長", u"曲管三角高",
      u"T字管分岐高", u"片落ち管", kCatShortPipe1.data(), u"ライナー"},
     false,
     -9999999.9,
     9999999.9,
     1,
     u"mm"},
    {T::JWCYOKO, 0, 0, {u"横線長さ"}, false, -9999999.9, 9999999.9, 1, u"mm"},
    {T::JWCTATE, 0, 0, {u"縦線長さ"}, false, -9999999.9, 9999999.9, 1, u"mm"},
    {T::JWCX, 0, 0, {u"左下座標X"}, false, -9999999.9, 9999999.9, 1, u"mm"},
    {T::JWCY, 0, 0, {u"左下座標Y"}, false, -9999999.9, 9999999.9, 1, u"mm"},
};

// The name a refusal gives a number box's item.
std::u16string_view NumberBoxName(const NumberBox& b, int32_t item) {
  const char16_t* itemName = item > 0 ? b.names[item - 1] : nullptr;
  return itemName != nullptr ? itemName : b.names[0];
}

std::u16string_view NumberBoxName(DialogText box, int32_t item) {
  for (const NumberBox& b : kNumberBoxes)
    if (b.box == box) return NumberBoxName(b, item);
  RaiseError(kErrInvalidArgument);
}

}  // namespace

void RefuseNumbersNotTaken(AppState& state) {
  SettingsDialogPort& port = Port(state);
  for (const NumberBox& b : kNumberBoxes) {
    for (int32_t item = b.firstItem; item <= b.lastItem; ++item) {
      const std::u16string typed = port.Text(b.box, item);
      const std::u16string trimmed = TrimBlanks(typed);
      if (trimmed.empty() && !b.required) continue;
      int32_t textId = 0;
      try {
        const double v = BoxNumber(typed);
        // Whole-number boxes take what rounds into their range.
        const double held = b.decimals == 0 ? RoundHalfEven(v, 0) : v;
        if (!(held >= b.low && held <= b.high)) textId = kTextNumberOutOfRange;
      } catch (const RuntimeError& e) {
        textId = e.number() == kErrOverflow ? kTextNumberOutOfRange : kTextNotANumber;
      }
      if (textId == 0) continue;
      const std::u16string_view name = NumberBoxName(b, item);
      std::u16string takes =
          FormatGrouped(b.low, b.decimals) + u" ～ " + FormatGrouped(b.high, b.decimals);
      if (*b.unit != u'\0') takes += u" " + std::u16string(b.unit);
      MessageBoxRequest box;
      box.text = FilledText(textId, {trimmed, name, takes});
      box.title = ErrorText(kTextProgramTitle);
      box.icon = MsgIcon::Exclamation;
      box.buttons = MsgButtons::Ok;
      state.platform.messageBoxes.Show(box);
      port.SelectText(b.box, item);
      RaiseError(kErrCancelled);
    }
  }
}

void RefuseUnsavableTexts(AppState& state) {
  SettingsDialogPort& port = Port(state);
  auto refuse = [&](std::u16string text, auto selectText) {
    MessageBoxRequest box;
    box.text = std::move(text);
    box.title = ErrorText(kTextProgramTitle);
    box.icon = MsgIcon::Exclamation;
    box.buttons = MsgButtons::Ok;
    state.platform.messageBoxes.Show(box);
    selectText();
    RaiseError(kErrCancelled);
  };
  // Characters no file holds, or that the text's settings-file line cannot
  // keep as they are.
  auto refuseCharacters = [&](const std::u16string& text, auto form, auto selectText) {
    std::u16string characters = Cp932Unmappable(text);
    if (characters.empty()) characters = SettingsFileUnholdableCharacters(form(text));
    if (characters.empty()) return;
    refuse(FilledText(kTextUnsavableEntry, {TrimBlanks(text), ListedCharacters(characters)}),
           selectText);
  };
  auto refuseLength = [&](const std::u16string& text, int32_t longest, std::u16string_view name,
                          auto selectText) {
    refuse(FilledText(kTextUnsavableLength, {name, TrimBlanks(text), NumberText(longest)}),
           selectText);
  };
  auto box = [&](DialogText b, int32_t item, auto form) {
    refuseCharacters(port.Text(b, item), form, [&] { port.SelectText(b, item); });
  };
  box(T::FILEDIR, 0, FolderForm);
  refuseCharacters(port.ComboText(DialogCombo::DATAFILE), TextForm,
                   [&] { port.SelectComboText(DialogCombo::DATAFILE); });
  box(T::DATADIR, 0, FolderForm);
  box(T::JWCDIR, 0, FolderForm);
  box(T::SOKUTENMOZI, 0, TextForm);
  for (int32_t i = 1; i <= 12; ++i) {
    box(T::ZAISITUNAME, i, TextForm);
    const std::u16string name = port.Text(T::ZAISITUNAME, i);
    if (!SettingsFileHoldsName(TextForm(name)))
      refuseLength(name, kSettingsNameMaxLength, kMaterialNameLabels[static_cast<size_t>(i - 1)],
                   [&] { port.SelectText(T::ZAISITUNAME, i); });
  }

  // The numbers that the settings file keeps on its list lines, in the
  // order the commit reads them.
  auto number = [&](DialogText b, int32_t item, std::initializer_list<int32_t> listItems,
                    double factor = 1) {
    const SettingDescriptor* d = FindSetting(TextBoxKey(b));
    const bool integer = d->width == SettingWidth::Int32List;
    const std::optional<double> v = CommittedListNumber(state, b, item, integer);
    if (!v) return;
    for (int32_t listItem : listItems) {
      if (listItem < d->firstStoredItem || listItem > d->lastStoredItem) continue;
      const double stored = listItem == listItems.begin()[0] ? *v : *v * factor;
      if (!SettingsFileHoldsListNumber(stored, listItem == d->firstStoredItem))
        refuseLength(port.Text(b, item), kSettingsListNumberMaxLength, NumberBoxName(b, item),
                     [&] { port.SelectText(b, item); });
    }
  };
  for (int32_t i = 1; i <= 5; ++i) number(T::SENIRO, i, {i});
  for (int32_t i = 1; i <= 2; ++i) number(T::YAZIRUSI, i, {i});
  for (int32_t i = 1; i <= 5; ++i) number(T::SUNPOU, i, {i});
  for (DialogText b : {T::MOZISYU, T::MOZIYOKO, T::MOZITATE, T::MOZIKANKAKU})
    for (int32_t i = 1; i <= 4; ++i) number(b, i, {i});
  for (int32_t i = 1; i <= 10; ++i) {
    if (i != 3)
      number(T::SAYANAMISUNPOU, i, {i});
    else if (state.settings.pending.TYOKUKAN == 1)
      number(T::SAYANAMISUNPOU, i, {3, 20}, 0.8);  // item 20 is 0.8 of item 3
    else
      number(T::SAYANAMISUNPOU, i, {20});
  }
}

std::u16string FolderFromText(std::u16string_view text) {
  std::u16string folder = NativePath(text);
  // An empty folder is the current one, as the settings file keeps it.
  if (folder.empty()) return folder;
  return WithTrailingSeparator(folder);
}

bool UnitChangeExemptRow(const AppState& state, int32_t row) {
  const std::u16string& k = state.route.PipeKind[row];
  const std::u16string& c = state.route.ItemCode[row];
  if ((k == kKindV || k == kKindHV) && !StartsWith(c, u"B") && !StartsWith(c, u"-B") &&
      !StartsWith(c, u"N"))
    return true;
  if (k == kKindP) {
    if (EndsWith(c, u"M")) return true;
    for (std::u16string_view code :
         {u"AO", u"AHM", u"HD", u"AAM", u"AD", u"AHO", u"HM", u"AAO", u"AM", u"AHD", u"HO", u"AAD"})
      if (c == code) return true;
  }
  return c == u"TU";
}

void LengthUnitRowPass(AppState& state) {
  RouteTable& t = state.route;
  const bool centimetres = state.settings.NAGASAHYOUZI == 1;
  for (int32_t r = 1; r <= t.RowCount + 1; ++r) {
    // A straight pipe holds a count and the standard length.
    if (RowElementCategory(state, r) == kCatStraight) continue;
    if (t.Length1Entered[r] == 1 || t.Length2Entered[r] == 1) {
      if (centimetres) {
        t.Length1[r] = CutToCentimetres(t.Length1[r], 0.00001);
        t.Length2[r] = CutToCentimetres(t.Length2[r], 0.0001);
      }
      continue;
    }
    if (!UnitChangeExemptRow(state, r)) {
      const double kept = t.Length2[r];
      ApplyMasterValuesToRow(state, r, 0);
      if (t.Length2[r] == 0 && kept > 0) t.Length2[r] = kept;
    }
    if (centimetres) {
      t.Length1[r] = CutToCentimetres(t.Length1[r], 0.0001);
      t.Length2[r] = CutToCentimetres(t.Length2[r], 0.0001);
    }
  }
}

void RecomputeAllSections(AppState& state) {
  RouteTable& t = state.route;
  // A slope that no row of its stretch closes counts for nothing.
  const UnclosedSlopesSetAside slopes(state, 1, t.RowCount + 1);
  {
    // The length pass changes no bend point, kind or station code.
    const HeldSlopesScope held(state);
    for (int32_t r = 1; r <= t.RowCount + 1; ++r) ComputeRowLengths(state, r, 0);
  }
  // Each sweep hands its stop row to the next section; a calculation that
  // showed an input error ends the sweep.
  for (int32_t r = 0;;) {
    const int32_t from = ++r;
    if (state.services->RecalcRunningTotals(state, r) == CalcStatus::Aborted) break;
    r = std::max(r, from);
    if (r >= t.RowCount) break;
  }
  for (int32_t r = 0;;) {
    const int32_t from = ++r;
    if (state.services->CalculateStationsAndCheckJoints(state, r) == CalcStatus::Aborted) break;
    r = std::max(r, from);
    if (r >= t.RowCount) break;
  }
}

void RecalculateAllSections(AppState& state) {
  RouteTable& t = state.route;
  int32_t r = 1;
  do {
    if (t.KindStatus[r] == 2) ++r;
    const int32_t from = r;
    RecalculateStations(state, r);
    if (r == CalcAbortCode) break;
    r = std::max(r, from) + 1;
  } while (t.RowCount > r);

  GridHooks& grid = state.platform.grid;
  grid.SetGridVisible(false);
  constexpr int32_t kCells[][2] = {{2, 1}, {3, 2}, {8, 7}, {13, 9}, {9, 10}, {10, 11}};
  for (int32_t row = 1; row <= t.RowCount + 1; ++row)
    for (const auto& [code, col] : kCells)
      WriteGridCell(state, code, 2 * row - 1, col, NumberText(row));
  grid.SetGridVisible(true);
}

void ConvertToShallowTeeCodes(AppState& state) {
  RouteTable& t = state.route;
  for (int32_t r = 1; r <= t.RowCount; ++r) {
    const std::u16string kind = NormalizedPipeKind(state, r, 0);
    if (kind != kKindNS && kind != kKindT && kind != kKindK) continue;
    const std::u16string c = t.ItemCode[r];
    std::u16string converted;
    if (StartsWith(c, u"FT"))
      converted = u"AF" + c.substr(2);
    else if (c == u"A")
      converted = u"AA";
    else if (c == u"H")
      converted = u"AH";
    else if (c == u"HS")
      converted = u"AHS";
    if (!converted.empty()) {
      t.ItemCode[r] = converted;
      int32_t row = r;
      state.services->RecalcRow(state, row, RecalcMode::ItemIndex);
      t.ItemName[r] = state.catalog.ItemName(t.KindIndex[r], t.ItemIndex[r]);
      ApplyMasterValuesToRow(state, r, 0);
    }
    ResolvePartName(state, r, 0);
  }
}

void CommitSettingsDialog(AppState& state, std::u16string_view text) {
  Settings& s = state.settings;
  const SettingValues& p = s.pending;
  DocumentFlags& f = state.flags;
  SettingsDialogPort& port = Port(state);

  RefuseUnsavableTexts(state);
  RefuseNumbersNotTaken(state);

  // The conversion's commit of the settings in force changes nothing of the
  // document (a folder the document does not hold aside): what was saved
  // stays saved.
  const bool conversion = text == kJw;
  const SettingValues committedBefore = s;
  const std::unique_ptr<RouteTable> routeBefore =
      conversion ? std::make_unique<RouteTable>(state.route) : nullptr;

  // 1 to 3: folders, the station interval and the line widths.
  s.FILEDIR = FolderFromText(HeldText(state, T::FILEDIR, 0, FolderForm));
  s.DATADIR = FolderFromText(HeldText(state, T::DATADIR, 0, FolderForm));
  s.LEN = RequiredNumber(state, T::LEN);
  s.LINE1 = ToInt32(RequiredNumber(state, T::LINE1));
  s.LINE2 = ToInt32(RequiredNumber(state, T::LINE2));

  // 4, 5: the total-length basis and the station direction.
  if (p.SOUENTYOU != s.SOUENTYOU && f.InputFinished != 0) {
    // A failed recalculation leaves the old basis with the old totals.
    RouteStep(state, [&] {
      s.SOUENTYOU = p.SOUENTYOU;
      state.services->RecalcTotalLength(state, 0);
    });
  } else {
    s.SOUENTYOU = p.SOUENTYOU;
    SetUiState(state, kUiShowTotalMode, u"");
  }
  // A direction chosen in the dialog is the user's, no longer the route's.
  if (p.SOKUTENNKAGENN != s.SOKUTENNKAGENN) f.StationModeFromRow = false;
  s.SOKUTENNKAGENN = p.SOKUTENNKAGENN;
  SetUiState(state, kUiShowStationMode, BoolText(true));
  CommitKeys(s, {u"KIRIKATYOUSYO", u"SUURYOUKEISAN", u"SUNNPOUHYOUZI"});

  // 7: the length unit; under cm every commit cuts the legs again.
  if (p.NAGASAHYOUZI != s.NAGASAHYOUZI || p.NAGASAHYOUZI == 1) {
    s.NAGASAHYOUZI = p.NAGASAHYOUZI;
    RouteStep(state, [&] {
      if (f.InputFinished == 1) LengthUnitRowPass(state);
      // S-bend rows without typed lengths follow the unit as a read
      // document's do, also while the input goes on.
      for (int32_t r = 1; r <= state.route.RowCount + 1; ++r) RefillSBendRow(state, r);
      if (text != kJw) RecomputeAllSections(state);
    });
  }
  // 8, 9: the two settings that change station lengths; No leaves them
  // committed without a recalculation.
  if (p.VPTSKANSYUBETU != s.VPTSKANSYUBETU) {
    s.VPTSKANSYUBETU = p.VPTSKANSYUBETU;
    if (AskRecalculateAll(state)) RouteStep(state, [&] { RecalculateAllSections(state); });
  }
  if (p.KATAOTIKAN != s.KATAOTIKAN) {
    s.KATAOTIKAN = p.KATAOTIKAN;
    if (AskRecalculateAll(state)) RouteStep(state, [&] { RecalculateAllSections(state); });
  }
  s.JWCDIR = FolderFromText(HeldText(state, T::JWCDIR, 0, FolderForm));

  // 11, 12: the data files.
  const std::u16string typedCatalogue = port.ComboText(DialogCombo::DATAFILE);
  const std::u16string catalogue = TextForm(typedCatalogue);
  if (catalogue != typedCatalogue) port.SetComboText(DialogCombo::DATAFILE, catalogue);
  if (catalogue != s.DATAFILE && LoadMasterCatalog(state, catalogue) != FileOpResult::Failed)
    RouteStep(state, [&] { RecalcLoadedRows(state, 1, state.route.RowCount + 1); });
  const std::u16string quantities = port.ComboText(DialogCombo::QtyFileName);
  if (quantities != s.QtyFileName) LoadQuantityTable(state, quantities);

  // 13 to 17: the CAD file and the drawing.
  s.JWCFILENAME = p.JWCFILENAME;
  if (s.DocTitle.empty()) SetUiState(state, kUiSetFileLabel, DataFolder(s));
  SetGenten(s, p.GENTEN);
  CommitKeys(s, {u"RIDATU", u"MEISYOUSYOURYAKU", u"SAKUZUHOUKOU", u"TYOKUKAN", u"VP", u"HYOUZI",
                 u"CUTPIPE", u"HONSUU", u"JWCNO", u"SAKUZU", u"HATAAGE", u"HATAZAIRYOU"});
  s.SOKUTENMOZI = HeldText(state, T::SOKUTENMOZI, 0, TextForm);
  CommitKeys(s, {u"KANTYOUKINYU", u"SUNNPOUTI", u"SOKUTENNO", u"JWWVER"});

  // 18 to 23: the CAD-output numbers.
  for (int i = 1; i <= 5; ++i) ReadOptional(state, T::SENIRO, i, s.SENIRO[i]);
  for (int i = 1; i <= 2; ++i) ReadOptional(state, T::YAZIRUSI, i, s.YAZIRUSI[i]);
  s.JWYAZIRUKEIZYOU = p.JWYAZIRUKEIZYOU;
  for (int i = 1; i <= 5; ++i) ReadOptional(state, T::SUNPOU, i, s.SUNPOU[i]);
  ReadOptional(state, T::JWCHASENN, 0, s.JWCHASENN);
  for (int i = 1; i <= 4; ++i) ReadOptional(state, T::MOZISYU, i, s.MOZISYU[i]);
  for (int i = 1; i <= 4; ++i) ReadOptional(state, T::MOZIYOKO, i, s.MOZIYOKO[i]);
  for (int i = 1; i <= 4; ++i) ReadOptional(state, T::MOZITATE, i, s.MOZITATE[i]);
  for (int i = 1; i <= 4; ++i) ReadOptional(state, T::MOZIKANKAKU, i, s.MOZIKANKAKU[i]);
  s.JWCSUNNPOUKETAKUGIRI = p.JWCSUNNPOUKETAKUGIRI;
  DoubleList20& sizes = s.SAYANAMISUNPOU;
  ReadOptional(state, T::SAYANAMISUNPOU, 1, sizes[1]);
  ReadOptional(state, T::SAYANAMISUNPOU, 2, sizes[2]);
  if (s.TYOKUKAN == 1) {
    if (const std::optional<double> v = OptionalNumber(state, T::SAYANAMISUNPOU, 3)) {
      sizes[3] = *v;
      sizes[20] = sizes[3] * 0.8;
    }
  } else {
    ReadOptional(state, T::SAYANAMISUNPOU, 3, sizes[20]);
  }
  for (int i = 4; i <= 10; ++i) ReadOptional(state, T::SAYANAMISUNPOU, i, sizes[i]);
  s.JWCYOKO = ZeroFilledNumber(state, T::JWCYOKO);
  s.JWCTATE = ZeroFilledNumber(state, T::JWCTATE);
  s.JWCX = ZeroFilledNumber(state, T::JWCX);
  s.JWCY = ZeroFilledNumber(state, T::JWCY);

  // 24 to 26: the material table and the names.
  CommitKeys(s, {u"ZAIRYOUITIRAN", u"NAMEFORM", u"KOUKEIZYUN", u"NOPRINT", u"UNIT", u"ANGLE",
                 u"ABOVE", u"VALVECOVERENTRY", u"AIRBOXENTRY"});
  SetSuiatu(s, p.SUIATU);
  for (int i = 1; i <= 12; ++i) s.ZAISITUNAME[i] = HeldText(state, T::ZAISITUNAME, i, TextForm);
  s.POLYMEI = p.POLYMEI;
  int32_t first = 1;
  state.services->RecalcRow(state, first, RecalcMode::KindLabels);

  // 27, 28: part names and the shallow tees.
  if (p.KIRIKAN != s.KIRIKAN || p.AIRVALVENAME != s.AIRVALVENAME ||
      p.HYDRANTNAME != s.HYDRANTNAME) {
    CommitKeys(s, {u"KIRIKAN", u"AIRVALVENAME", u"HYDRANTNAME"});
    RouteStep(state, [&] { RenameParts(state); });
  }
  if (p.TZIKANN != s.TZIKANN) {
    s.TZIKANN = p.TZIKANN;
    if (s.TZIKANN == 1) RouteStep(state, [&] { ConvertToShallowTeeCodes(state); });
    // Every part named with the shallow suffix (or without it), as a read
    // route names it.
    RouteStep(state, [&] { RenameParts(state); });
  }

  // 29, 30
  const bool unchanged =
      conversion && SameDocumentSettings(s, committedBefore) && state.route == *routeBefore;
  if (!unchanged) {
    f.DataModified = 1;
    SetSavedMark(state, false);
  }
  RefreshInputGrid(state, 0);
}

}  // namespace sayanami
