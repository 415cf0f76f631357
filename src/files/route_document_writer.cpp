#include "files/route_document_writer.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "codes/number_format.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace {

// A double quote inside a text: the full-width quote, so that the field
// still ends at the next double quote.
constexpr char16_t kQuoteInText = u'＂';

// Builds one record field by field.
class Record {
 public:
  Record& Text(std::u16string_view text) {
    Separate();
    line_ += u'"';
    for (char16_t c : text) line_ += c == u'"' ? kQuoteInText : c;
    line_ += u'"';
    return *this;
  }
  Record& Empty(int count) {
    for (int i = 0; i < count; ++i) Text(u"");
    return *this;
  }
  Record& Int(int64_t v) {
    Separate();
    for (char c : std::to_string(v)) line_ += static_cast<char16_t>(c);
    return *this;
  }
  // Plain decimal notation, the shortest that reads back to the same double.
  Record& Number(double v) {
    Separate();
    if (v == 0) v = 0;  // no "-0"
    char buf[400];
    auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    for (const char* p = buf; p < result.ptr; ++p) line_ += static_cast<char16_t>(*p);
    return *this;
  }
  template <class List>
  Record& Ints(const List& list, int first, int last) {
    for (int i = first; i <= last; ++i) Int(list[i]);
    return *this;
  }
  template <class List>
  Record& Numbers(const List& list, int first, int last) {
    for (int i = first; i <= last; ++i) Number(list[i]);
    return *this;
  }
  void EndTo(std::u16string& out) {
    out += line_;
    out += u"\r\n";
    line_.clear();
    first_ = true;
  }

 private:
  void Separate() {
    if (!first_) line_ += u',';
    first_ = false;
  }
  std::u16string line_;
  bool first_ = true;
};

// Whether a number written to the document reads back and can be shown: a
// finite value within what the fixed-point quantity of the views, printouts
// and workbooks holds. A value past it reads back, but the reopened document
// fails at its first redraw (error 6).
bool Writable(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestFixedPointValue; }

[[noreturn]] void RaiseNotWritable(int32_t textId,
                                   std::initializer_list<std::u16string_view> args) {
  RaiseError(kErrOverflow, FilledText(textId, args));
}

void CheckSetting(std::u16string_view key, double v) {
  if (!Writable(v)) RaiseNotWritable(kTextSettingNotWritable, {key, NumberText(v)});
}

template <class List>
void CheckSettingList(std::u16string_view key, const List& list, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (!Writable(list[i]))
      RaiseNotWritable(kTextSettingNotWritable,
                       {std::u16string(key) + u" " + NumberText(i), NumberText(list[i])});
}

// Every number field of the document is checked before anything is written,
// so that a document the reader cannot take back is never written and the
// old file stays as it was. The first value that fails stops the save with
// a run-time error naming it.
void CheckNumbersWritable(const AppState& state) {
  const Settings& s = state.settings;
  CheckSetting(u"LEN", s.LEN);
  CheckSetting(u"JWCYOKO", s.JWCYOKO);
  CheckSetting(u"JWCTATE", s.JWCTATE);
  CheckSetting(u"JWCX", s.JWCX);
  CheckSetting(u"JWCY", s.JWCY);
  CheckSettingList(u"MOZIYOKO", s.MOZIYOKO, 1, 7);
  CheckSettingList(u"MOZITATE", s.MOZITATE, 1, 7);
  CheckSettingList(u"MOZIKANKAKU", s.MOZIKANKAKU, 1, 7);
  CheckSettingList(u"YAZIRUSI", s.YAZIRUSI, 1, 4);
  CheckSettingList(u"SUNPOU", s.SUNPOU, 1, 10);
  CheckSettingList(u"SAYANAMISUNPOU", s.SAYANAMISUNPOU, 0, 20);

  const RouteTable& t = state.route;
  // The number columns of a row, by the column heads of the input view.
  const std::pair<std::u16string_view, const RouteColumn<double>*> columns[] = {
      {u"＋測点", &t.PlusStation},  {u"口径", &t.Diameter},        {u"長さ", &t.Length1},
      {u"長さ", &t.Length2},        {u"測点間長", &t.StationLen1}, {u"測点間長", &t.StationLen2},
      {u"管芯長", &t.CentreLen1},   {u"管芯長", &t.CentreLen2},    {u"総延長", &t.TotalCentre},
      {u"総延長", &t.TotalStation}, {u"総延長", &t.TotalPlan},
  };
  for (int32_t i = 1; i <= t.RowCount + 1; ++i)
    for (const auto& [name, column] : columns)
      if (!Writable((*column)[i]))
        RaiseNotWritable(kTextRowNumberNotWritable,
                         {NumberText(i), name, NumberText((*column)[i])});
}

}  // namespace

std::u16string RouteDocumentText(const AppState& state) {
  const Settings& s = state.settings;
  const RouteTable& t = state.route;
  std::u16string out;
  Record r;
  r.Int(t.RowCount)
      .Text(kRouteDocVersion)
      .Text(s.DATAFILE)
      .Int(s.JWCFILENAME)
      .Int(s.RIDATU)
      .Int(s.VP)
      .Number(s.LEN)
      .Int(s.GENTEN)
      .Number(s.JWCYOKO)
      .Number(s.JWCTATE)
      .Number(s.JWCX)
      .Number(s.JWCY)
      .Int(s.TYOKUKAN)
      .EndTo(out);
  r.Int(s.KIRIKAN)
      .Int(s.SAKUZU)
      .Int(s.SOUENTYOU)
      .Int(s.HYOUZI)
      .Int(s.HONSUU)
      .Int(s.HATAAGE)
      .Int(s.HATAZAIRYOU)
      .EndTo(out);
  r.Int(s.CutListMode)
      .Int(s.SUURYOUKEISAN)
      .Int(s.JWYAZIRUKEIZYOU)
      .Int(s.JWCSUNNPOUKETAKUGIRI)
      .Int(s.MEISYOUSYOURYAKU)
      .Int(s.JWCHASENN)
      .Int(s.SOKUTENNKAGENN)
      .Text(s.SOKUTENMOZI)
      .Int(s.NAGASAHYOUZI)
      .Int(s.SUNNPOUHYOUZI)
      .Int(s.SAKUZUHOUKOU)
      .Int(s.KANTYOUKINYU)
      .Int(s.KATAOTIKAN)
      .Int(s.SUNNPOUTI)
      .Int(s.SOKUTENNO)
      .Int(s.VPTSKANSYUBETU)
      .Int(s.KIRIKATYOUSYO)
      .EndTo(out);
  r.Ints(s.SENIRO, 1, 7).EndTo(out);
  r.Numbers(s.MOZIYOKO, 1, 7).EndTo(out);
  r.Numbers(s.MOZITATE, 1, 7).EndTo(out);
  r.Numbers(s.MOZIKANKAKU, 1, 7).EndTo(out);
  r.Ints(s.MOZISYU, 1, 7).EndTo(out);
  r.Numbers(s.YAZIRUSI, 1, 4).Numbers(s.SUNPOU, 1, 3).EndTo(out);
  r.Numbers(s.SUNPOU, 4, 10).EndTo(out);
  r.Numbers(s.SAYANAMISUNPOU, 0, 20).EndTo(out);
  r.Empty(7).EndTo(out);
  r.Int(s.ZAIRYOUITIRAN)
      .Int(s.NAMEFORM)
      .Int(s.NOPRINT)
      .Int(s.UNIT)
      .Int(s.ABOVE)
      .Int(s.AIRVALVENAME)
      .Int(s.HYDRANTNAME)
      .Int(s.VALVECOVERENTRY)
      .Int(s.AIRBOXENTRY)
      .Int(s.TZIKANN)
      .Int(s.JWCNO)
      .Int(s.ANGLE)
      .Int(s.CUTPIPE)
      .Int(s.SUIATU)
      .Int(s.KOUKEIZYUN)
      .Empty(3)
      .EndTo(out);
  for (int i = 1; i <= 20; ++i) r.Text(s.ZAISITUNAME[i]);
  r.EndTo(out);
  r.Int(s.POLYMEI).Int(s.TSVPHITS).Empty(5).EndTo(out);

  const int32_t last = t.RowCount + 1;
  for (int32_t i = 1; i <= last; ++i) {
    r.Int(i)
        .Int(t.StationNo[i])
        .Number(t.PlusStation[i])
        .Text(t.PipeKind[i])
        .Number(t.Diameter[i])
        .Text(t.ItemName[i])
        .Text(t.ItemCode[i])
        .Int(t.Restraint[i])
        .Number(t.Length1[i])
        .Number(t.Length2[i])
        .Number(t.StationLen1[i])
        .Number(t.TotalCentre[i])
        .Text(t.BendPoint[i])
        .Number(t.CentreLen1[i])
        .Int(t.StationLenEntered[i])
        .Int(t.Category[i])
        .Number(t.TotalStation[i])
        .Int(t.StationNoEntered[i])
        .Int(t.PlusEntered[i])
        .Int(t.KindStatus[i])
        .Int(t.Subtract[i])
        .Number(t.CentreLen2[i])
        .Number(t.StationLen2[i])
        .EndTo(out);
    r.Int(t.Length1Entered[i]).Int(t.Length2Entered[i]).Number(t.TotalPlan[i]).Empty(6).EndTo(out);
  }
  return out;
}

std::u16string DocumentTextForm(std::u16string_view text) {
  std::u16string form = Cp932ReadBack(text);
  for (char16_t& c : form)
    if (c == u'"') c = kQuoteInText;
  return form;
}

void WriteRouteDocument(AppState& state) {
  CheckNumbersWritable(state);
  const std::string bytes = EncodeCp932(RouteDocumentText(state));
  SaveFileSafely(NativePath(state.settings.DocPath), bytes);
  state.settings.DocStamp = ContentStamp(bytes);
  ClearRowsPastData(state.route);
}

}  // namespace sayanami
