#include "files/settings_file.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <vector>

#include "codes/number_ranges.h"
#include "files/field_reader.h"
#include "files/file_operations.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

// How a key line writes its value.
enum LineForm { kText, kPlain, kSigned, kList };

struct FileLine {
  const char16_t* description;  // nullptr: the line shares the previous description
  std::u16string_view key;
  LineForm form;
};

// The lines of the file in order. The descriptions are fixed texts, trailing
// blanks included; none of them contains a key.
const std::array<FileLine, 66> kLines = {{
    {u"鞘並図フォルダ名", u"FILEDIR", kText},
    {u"鞘並図データファイル名", u"DATAFILE", kText},
    {u"データフォルダ名", u"DATADIR", kText},
    {u"測点間距離(ｍ)", u"LEN", kPlain},
    {u"罫線太さ(細線)", u"LINE1", kSigned},
    {u"罫線太さ(太線)", u"LINE2", kSigned},
    {u"切管名称　1=甲切管　2=受切管", u"KIRIKAN", kSigned},
    {u"測点計算　0=測点加算　1=測点減算", u"SOKUTENNKAGENN", kSigned},
    {u"総延長　0=管芯　1=測点", u"SOUENTYOU", kSigned},
    {u"切鞘並調書　0=一覧　1=集計", u"KIRIKATYOUSYO", kSigned},
    {u"数量計算書　0=一覧　1=集計", u"SUURYOUKEISAN", kSigned},
    {u"片落管長　0=口径大に含む　1=口径小に含む", u"KATAOTIKAN", kSigned},
    {u"VP:TS管種別　0=同一管種　1=異種管種", u"VPTSKANSYUBETU", kSigned},
    {u"ＪＷＣフォルダ名", u"JWCDIR", kText},
    {u"ＪＷＣ変換ファイル名 1=ZTEMP 2=JWC_TEMP 3=保存ﾌｧｲﾙ名", u"JWCFILENAME", kPlain},
    {u"図面原点位置　1=左下  2=中心", u"GENTEN", kPlain},
    {u"作図方向　0=標準　1=右上　2=右下", u"SAKUZUHOUKOU", kPlain},
    {u"離脱記号  1=標準  2=丸     3=センター", u"RIDATU", kPlain},
    {u"ＶＰ記号  1=丸    2=三角   3=角", u"VP", kPlain},
    {u"図面枠(mm)", u"JWCYOKO", kPlain},
    {nullptr, u"JWCTATE", kPlain},
    {nullptr, u"JWCX", kPlain},
    {nullptr, u"JWCY", kPlain},
    {u"直管本数  1=省略    2=本数記入", u"TYOKUKAN", kPlain},
    {u"作図様式　1=標準1　2=標準2　3=農水", u"SAKUZU", kSigned},
    {u"（）内表示　1=管芯長　2=測点長", u"HYOUZI", kSigned},
    {u"Jwc資材No　0=不要　1=記入", u"JWCNO", kSigned},
    {u"旗揚表示  0=φ　名称  1=名称　φ", u"HATAAGE", kSigned},
    {u"旗揚材料  0=独自    1=記入    2=記入(材料表無)", u"HATAZAIRYOU", kSigned},
    {u"本数表示  0=本 ＠長   1=＠長×本", u"HONSUU", kSigned},
    {u"切管記入(JWW変換)  0=未記入    1=記入", u"CUTPIPE", kPlain},
    {u"測点文字記入(JWW変換) ", u"SOKUTENMOZI", kText},
    {u"長さ表示  0=mm    1=cm ", u"NAGASAHYOUZI", kPlain},
    {u"寸法表示  0=mm    1=ｍ ", u"SUNNPOUHYOUZI", kPlain},
    {u"管長記入  0=不要　1=記入", u"KANTYOUKINYU", kPlain},
    {u"寸法値記入  0=測点長    1=平面長    1=管芯長 ", u"SUNNPOUTI", kPlain},
    {u"測点No記入  0=不要　1=記入", u"SOKUTENNO", kPlain},
    {u"線色No", u"SENIRO", kList},
    {u"矢印寸法", u"YAZIRUSI", kList},
    {u"寸法", u"SUNPOU", kList},
    {u"文字横寸法", u"MOZIYOKO", kList},
    {u"文字縦寸法", u"MOZITATE", kList},
    {u"文字間隔", u"MOZIKANKAKU", kList},
    {u"文字種No", u"MOZISYU", kList},
    {u"鞘並寸法", u"SAYANAMISUNPOU", kList},
    {u"JWWのバージョン 0=Ver4.04以降 1=Ver4.03以前", u"JWWVER", kSigned},
    {u"JWC矢印形状設定  0=矢印    2=三角    3=塗り潰し", u"JWYAZIRUKEIZYOU", kPlain},
    {u"JWC寸法文字桁区切り  0=カンマ    2=スペース    3=無し", u"JWCSUNNPOUKETAKUGIRI", kPlain},
    {u"JWC線種破線設定", u"JWCHASENN", kPlain},
    {u"材料表表示　0=一覧　1=集計", u"ZAIRYOUITIRAN", kPlain},
    {u"名称・形状寸法  0=独自    1=ダクタイル協会", u"NAMEFORM", kPlain},
    {u"口径順  0=大→小    1=小→大", u"KOUKEIZYUN", kPlain},
    {u"No印刷  0=不用    1=No印刷", u"NOPRINT", kPlain},
    {u"単位  0=ヶ    1=個    2=箇", u"UNIT", kPlain},
    {u"同上記号  0=使用    1=名称記入", u"ABOVE", kPlain},
    {u"角度表示  0=JWW記号  1=半角文字", u"ANGLE", kPlain},
    {u"空気弁名称  0=急速空気弁    1=急排空気弁    2=不凍急排型空気弁", u"AIRVALVENAME", kPlain},
    {u"消火栓種類  0=単口消火栓    1=双口消火栓", u"HYDRANTNAME", kPlain},
    {u"空気弁・消火栓用Ｔ字管  0=標準形    1=浅埋形", u"TZIKANN", kPlain},
    {u"仕切弁筺記入  0=不用    1=記入", u"VALVECOVERENTRY", kPlain},
    {u"空気弁用ボックス記入  0=不用    1=記入", u"AIRBOXENTRY", kPlain},
    {u"名称JWW省略記号  0=省略記号    1=スペース", u"MEISYOUSYOURYAKU", kPlain},
    {u"水圧  0=0.75MPa    1=1.00MPa    2=1.60MPa", u"SUIATU", kPlain},
    {u"材質名称", u"ZAISITUNAME", kList},
    {u"TSVP管  0=TSVP    1=HI-TSVP", u"TSVPHITS", kPlain},
    {u"配水用ポリエチレン管  0=HPPE    1=HPPE-Ⅰ", u"POLYMEI", kPlain},
}};

// The order in which the reader looks for a key inside a field: every key
// comes before the shorter keys it contains; "VP=" keeps VP from matching
// VPTSKANSYUBETU and TSVPHITS.
const std::array<std::u16string_view, 66> kSearchOrder = {{
    u"FILEDIR",
    u"DATAFILE",
    u"DATADIR",
    u"LINE1",
    u"LINE2",
    u"KIRIKAN",
    u"SOKUTENNKAGENN",
    u"SOUENTYOU",
    u"KIRIKATYOUSYO",
    u"SUURYOUKEISAN",
    u"KATAOTIKAN",
    u"VPTSKANSYUBETU",
    u"SUNNPOUTI",
    u"SOKUTENNO",
    u"JWCDIR",
    u"JWCFILENAME",
    u"LEN",
    u"NAGASAHYOUZI",
    u"SUNNPOUHYOUZI",
    u"KANTYOUKINYU",
    u"GENTEN",
    u"SAKUZUHOUKOU",
    u"RIDATU",
    u"VP=",
    u"JWCYOKO",
    u"JWCTATE",
    u"JWCX",
    u"JWCY",
    u"TYOKUKAN",
    u"SAKUZU",
    u"HYOUZI",
    u"JWCNO",
    u"HATAAGE",
    u"HATAZAIRYOU",
    u"HONSUU",
    u"SAYANAMISUNPOU",
    u"SENIRO",
    u"YAZIRUSI",
    u"SUNPOU",
    u"MOZIYOKO",
    u"MOZITATE",
    u"MOZIKANKAKU",
    u"MOZISYU",
    u"JWYAZIRUKEIZYOU",
    u"JWCSUNNPOUKETAKUGIRI",
    u"JWCHASENN",
    u"JWWVER",
    u"ZAIRYOUITIRAN",
    u"NAMEFORM",
    u"KOUKEIZYUN",
    u"MEISYOUSYOURYAKU",
    u"NOPRINT",
    u"UNIT",
    u"ABOVE",
    u"CUTPIPE",
    u"SOKUTENMOZI",
    u"ANGLE",
    u"AIRVALVENAME",
    u"HYDRANTNAME",
    u"TZIKANN",
    u"VALVECOVERENTRY",
    u"AIRBOXENTRY",
    u"SUIATU",
    u"ZAISITUNAME",
    u"TSVPHITS",
    u"POLYMEI",
}};

constexpr int32_t kPrintZone = 14;

// A number after the first of a list: sign place, digits without a 0 before
// the point, one blank after.
std::u16string PrintFormNumber(double v) {
  std::u16string digits = NumberText(v < 0 ? -v : v);
  if (digits.size() > 1 && digits[0] == u'0' && digits[1] == u'.') digits.erase(0, 1);
  return (v < 0 ? u"-" : u" ") + digits + u" ";
}

// The text of a number item of a list line, as the reader slices it.
std::u16string ListNumberText(double v, bool firstItem) {
  return firstItem ? NumberText(v) : PrintFormNumber(v);
}

// Pads the line with blanks to the next print zone beyond the next column.
void AdvanceToNextZone(std::u16string& line) {
  const int32_t next = Len(line) + 1;
  int32_t zone = kPrintZone + 1;
  while (zone <= next) zone += kPrintZone;
  line.append(static_cast<size_t>(zone - 1 - Len(line)), u' ');
}

// Appends the items of a list to its key line: the first right after the
// key, every further one at the next print zone (columns count from the
// start of the line).
template <class ListT>
void AppendList(std::u16string& line, const ListT& list, int first, int last) {
  for (int i = first; i <= last; ++i) {
    const auto& item = list[i];
    if (i > first) AdvanceToNextZone(line);
    if constexpr (std::is_same_v<std::decay_t<decltype(item)>, std::u16string>)
      line += item;
    else
      line += ListNumberText(static_cast<double>(item), i == first);
  }
}

std::u16string KeyLine(const FileLine& l, const SettingValues& values) {
  const SettingDescriptor* d = FindSetting(l.key);
  std::u16string line = std::u16string(l.key) + u"= ";
  std::visit(
      [&](auto member) {
        const auto& value = values.*member;
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::u16string>) {
          line += value;
        } else if constexpr (std::is_arithmetic_v<T>) {
          line += l.form == kSigned ? SignedNumberText(static_cast<double>(value))
                                    : NumberText(static_cast<double>(value));
        } else {
          AppendList(line, value, d->firstStoredItem, d->lastStoredItem);
        }
      },
      d->member);
  // Only texts hold commas; the reader takes a field that begins with a
  // double quote up to the next one, commas included.
  if (line.find(u',') != std::u16string::npos) line = u'"' + line + u'"';
  return line;
}

// Runs one step of the reader that is no conversion of a value (a
// recalculation, a menu mark); a run-time error in it shows the
// settings-file box and the reading goes on with the next step.
void Step(AppState& state, const std::function<void()>& step) {
  try {
    step();
  } catch (const RuntimeError& e) {
    ReportError(state, kSettingsFileErrorId, e);
  }
}

// A number of a key line. What cannot be stored is a fault naming the text:
// nothing there, no number, or a number the setting's width cannot hold.
double ValueNumber(std::u16string_view text) {
  if (TrimView(text).empty()) RaiseFileFault(FileFault::ValuesMissing);
  try {
    return TextToNumber(text);
  } catch (const RuntimeError& e) {
    RaiseFileFault(e.number() == kErrOverflow ? FileFault::OutOfRange : FileFault::NotANumber, 0,
                   text);
  }
}

template <class Int>
Int ValueInteger(std::u16string_view text) {
  const double v = ValueNumber(text);
  try {
    if constexpr (std::is_same_v<Int, int16_t>)
      return ToInt16(v);
    else
      return ToInt32(v);
  } catch (const RuntimeError&) {
    RaiseFileFault(FileFault::OutOfRange, 0, text);
  }
}

// Number lists: each item from a 5-character slice of what remains; the
// remainder then starts at the slice's 5th character.
template <class ListT>
void StoreNumberList(ListT& list, const SettingDescriptor& d, std::u16string rest) {
  for (int i = d.firstStoredItem; i <= d.lastStoredItem; ++i) {
    const std::u16string slice = Trim(Left(rest, 5));
    if constexpr (std::is_same_v<ListT, Int32List10>)
      list[i] = ValueInteger<int32_t>(slice);
    else
      list[i] = ValueNumber(slice);
    rest = Trim(Mid(rest, 5));
  }
}

// Names: each from a 13-character slice; the remainder starts at its 13th
// character. Items past the names found keep their values; a name past the
// last item the list holds cannot be stored.
void StoreNameList(TextList30& names, std::u16string rest) {
  for (int32_t i = 1; !rest.empty(); ++i) {
    const std::u16string slice = Trim(Left(rest, 13));
    if (!TextList30::InRange(i)) RaiseFileFault(FileFault::OutOfRange, 0, slice);
    names[i] = slice;
    rest = Trim(Mid(rest, 13));
  }
}

// Stores the value of a key line by the setting's width: a text unchanged,
// a number, or the items of a list.
void StoreValue(SettingValues& values, const SettingDescriptor& d, const std::u16string& text) {
  std::visit(
      [&](auto member) {
        auto& target = values.*member;
        using T = std::decay_t<decltype(target)>;
        if constexpr (std::is_same_v<T, std::u16string>)
          target = text;
        else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>)
          target = ValueInteger<T>(text);
        else if constexpr (std::is_same_v<T, double>)
          target = ValueNumber(text);
        else if constexpr (std::is_same_v<T, TextList30>)
          StoreNameList(target, text);
        else
          StoreNumberList(target, d, text);
      },
      d.member);
}

void RelabelPolyethyleneKinds(AppState& state) {
  static constexpr std::u16string_view kCodes[] = {u"P1", u"P2", u"P3", u"P4"};
  static constexpr std::u16string_view kSuffixes[] = {u"-Ⅰ", u"-Ⅱ", u"-Ⅲ", u"-Ⅳ"};
  MasterCatalog& c = state.catalog;
  const Settings& s = state.settings;
  const int32_t kinds = c.KindCount();
  for (int32_t k = 1; k <= kinds; ++k) {
    for (int n = 0; n < 4; ++n) {
      if (c.ItemCode(k, 0) != kCodes[n] || InStr(c.KindLabel[k], u"D") != 0) continue;
      if (s.POLYMEI == 1)
        c.KindLabel[k] = s.ZAISITUNAME[8] + std::u16string(kSuffixes[n]);
      else if (s.POLYMEI == 0)
        c.KindLabel[k] = s.ZAISITUNAME[8];
    }
  }
}

// The setting named by the text before a field's "=", if any.
const SettingDescriptor* LeadingKey(const std::u16string& field) {
  int32_t eq = InStr(field, u"=");
  return eq > 0 ? FindSetting(Trim(Left(field, eq - 1))) : nullptr;
}

// The key a field stands for: the text before its "=" when that is a key,
// else the first key of the search order found anywhere in the field, unless
// another field starts with that key (the field is then some value that
// merely holds the key's name, and is skipped).
const SettingDescriptor* KeyOfField(const std::u16string& field,
                                    const std::set<const SettingDescriptor*>& leadingKeys) {
  if (const SettingDescriptor* d = LeadingKey(field)) return d;
  for (std::u16string_view key : kSearchOrder) {
    if (InStr(field, key) == 0) continue;
    if (key == u"VP=") key = u"VP";
    const SettingDescriptor* d = FindSetting(key);
    return leadingKeys.contains(d) ? nullptr : d;
  }
  return nullptr;
}

// The value of a key line: what follows its first "=", without the blanks
// at both ends.
std::u16string ValueOf(const std::u16string& field) {
  return Trim(Mid(field, InStr(field, u"=") + 1));
}

// Takes the value of a key line with the reader's side effects. The value
// was checked before: it converts. A station interval the program cannot
// count in is not taken: it is kept for the warning.
void ApplyField(AppState& state, const SettingDescriptor& d, const std::u16string& field,
                std::optional<double>& unusableInterval) {
  Settings& s = state.settings;
  const std::u16string value = ValueOf(field);
  const std::u16string_view key = d.key;

  if (key == u"DATAFILE") {
    if (value != s.DATAFILE) LoadMasterCatalog(state, value);
  } else if (key == u"LEN") {
    const double interval = ValueNumber(value);
    if (StationIntervalUsable(interval))
      s.LEN = interval;
    else
      unusableInterval = interval;
  } else if (key == u"SOUENTYOU") {
    s.pending.SOUENTYOU = ValueInteger<int16_t>(value);
    Step(state, [&] {
      if (s.SOUENTYOU != s.pending.SOUENTYOU && state.flags.InputFinished != 0) {
        s.SOUENTYOU = s.pending.SOUENTYOU;
        state.services->RecalcTotalLength(state, kTotalLengthWholeRoute);
      }
    });
    s.SOUENTYOU = s.pending.SOUENTYOU;
    Step(state, [&] { state.services->SetUiState(state, kUiShowTotalMode, u""); });
  } else {
    StoreValue(s, d, value);
    if (key == u"MOZIYOKO" && s.MOZIYOKO[4] == 0) s.MOZIYOKO[4] = 2.5;
    if (key == u"MOZITATE" && s.MOZITATE[4] == 0) s.MOZITATE[4] = 2.5;
    if (key == u"MOZIKANKAKU" && s.MOZIKANKAKU[4] == 0) s.MOZIKANKAKU[4] = 0.3;
    if (key == u"MOZISYU" && s.MOZISYU[4] == 0) s.MOZISYU[4] = 2;
    if (key == u"GENTEN") UpdateOrigin(s);
    if (key == u"SUIATU") UpdatePressureText(s);
    // The kind-label step commits the pending copy; it must not bring back
    // the value the file replaced.
    if (key == u"TSVPHITS") s.pending.TSVPHITS = s.TSVPHITS;
    if (key == u"POLYMEI") Step(state, [&] { RelabelPolyethyleneKinds(state); });
  }
}

// A field of the file that stands for a setting, and the line it is on.
struct SettingField {
  const SettingDescriptor* setting;
  std::u16string field;
  int32_t line;
};

// The fields that stand for settings, in the order of the file, up to the
// first empty field (which ends the reading as the end of the file does).
std::vector<SettingField> SettingFields(const std::u16string& text) {
  std::set<const SettingDescriptor*> leadingKeys;
  for (FieldReader scan{text}; !scan.AtEnd();) {
    std::u16string field = scan.ReadText();
    if (field.empty()) break;
    if (const SettingDescriptor* d = LeadingKey(field)) leadingKeys.insert(d);
  }
  std::vector<SettingField> fields;
  FieldReader in{text};
  while (!in.AtEnd()) {
    std::u16string field = in.ReadText();
    if (field.empty()) break;
    if (const SettingDescriptor* d = KeyOfField(field, leadingKeys))
      fields.push_back({d, std::move(field), in.FieldLine()});
  }
  return fields;
}

std::u16string SettingsFilePath(const Settings& s) { return NativePath(s.FILEDIR + s.CfgFileName); }

// Whether the reading meets a setting line before it stops: a field in which
// a key stands right before the "=" (blanks between them allowed).
bool HoldsSettingLine(const std::u16string& text) {
  FieldReader in{text};
  while (!in.AtEnd()) {
    const std::u16string field = in.ReadText();
    if (field.empty()) break;
    const int32_t eq = InStr(field, u"=");
    if (eq == 0) continue;
    const std::u16string before = Trim(Left(field, eq - 1));
    for (std::u16string_view key : kSearchOrder) {
      if (key == u"VP=") key = u"VP";
      if (before.ends_with(key)) return true;
    }
  }
  return false;
}

}  // namespace

std::u16string SettingsFileTextForm(std::u16string_view text) {
  std::u16string form(text);
  for (char16_t& c : form)
    if (c < u' ' || c == u'\x7f') c = u' ';
  return Trim(form);
}

std::u16string SettingsFileUnholdableCharacters(std::u16string_view text) {
  const bool comma = text.find(u',') != std::u16string_view::npos;
  return comma && text.find(u'"') != std::u16string_view::npos ? u"\"" : u"";
}

bool SettingsFileHoldsName(std::u16string_view name) {
  return !name.empty() && Len(name) <= kSettingsNameMaxLength;
}

bool SettingsFileHoldsListNumber(double value, bool firstItem) {
  return Len(Trim(ListNumberText(value, firstItem))) <= kSettingsListNumberMaxLength;
}

std::u16string SettingsFileText(const SettingValues& values) {
  std::u16string text;
  for (const FileLine& line : kLines) {
    if (line.description != nullptr) text += std::u16string(line.description) + u"\r\n";
    text += KeyLine(line, values) + u"\r\n";
  }
  return text;
}

void WriteSettingsFile(AppState& state) {
  const Settings& s = state.settings;
  WriteTextFileReplacing(SettingsFilePath(s), SettingsFileText(s));
  state.platform.settingsStore.SaveSetting(kRegistryApplication, kRegistrySection,
                                           kRegistryProgramFolderKey, s.FILEDIR);
}

void ApplySettingsText(AppState& state, const std::u16string& text, std::u16string_view path) {
  const std::vector<SettingField> fields = SettingFields(text);
  // Every value is checked before one is taken, so that a file with a value
  // that cannot be stored changes nothing.
  SettingValues checked = state.settings;
  for (const SettingField& f : fields) {
    try {
      StoreValue(checked, *f.setting, ValueOf(f.field));
    } catch (FileReadError& e) {
      e.SetLine(f.line);
      throw;
    }
  }
  std::optional<double> unusableInterval;
  for (const SettingField& f : fields) ApplyField(state, *f.setting, f.field, unusableInterval);
  if (state.settings.KIRIKAN == 0) state.settings.KIRIKAN = 1;
  if (unusableInterval) WarnUnusableStationInterval(state, path, *unusableInterval);
}

void ReadSettingsFile(AppState& state) {
  const std::u16string path = SettingsFilePath(state.settings);
  const std::u16string text = ReadTextFile(path);
  if (!HoldsSettingLine(text)) RaiseFileFault(FileFault::NotOurs);
  ApplySettingsText(state, text, path);
}

}  // namespace sayanami
