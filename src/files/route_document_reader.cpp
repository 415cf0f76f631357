#include "files/route_document_reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/number_ranges.h"
#include "compute/recalc_row.h"
#include "files/field_reader.h"
#include "files/file_operations.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/route_transaction.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

// Reads the next field into the target, by the target's type: a number
// field that holds no number, or one the target cannot hold, is a fault of
// its line.
template <class T>
void Read(FieldReader& in, T& target) {
  if constexpr (std::is_same_v<T, std::u16string>)
    target = in.ReadText();
  else if constexpr (std::is_same_v<T, int16_t>)
    target = in.ReadInt16();
  else if constexpr (std::is_same_v<T, int32_t>)
    target = in.ReadInt32();
  else if constexpr (std::is_same_v<T, double>)
    target = in.ReadNumber();
  else
    static_assert(sizeof(T) == 0, "no field form for this type");
}

template <class List>
void ReadItems(FieldReader& in, List& list, int first, int last) {
  for (int i = first; i <= last; ++i) Read(in, list[i]);
}

void Skip(FieldReader& in, int count) {
  for (int i = 0; i < count; ++i) in.ReadField();
}

// Rows from version 24 on hold every value the editor shows of a row, its
// typed marks included, as it was shown.
bool HoldsRowsAsShown(int32_t version) { return version >= kFirstLayoutWithTypedMarks; }

// The name up to and including its first "." ("" without one).
std::u16string UpToFirstDot(std::u16string_view name) {
  const int32_t dot = InStr(name, u".");
  return dot == 0 ? std::u16string() : Left(name, dot);
}

// What a header holds besides the settings it sets: the catalogue it names,
// and a station interval it holds that the program cannot count in.
struct HeaderRead {
  std::u16string catalogName;
  std::optional<double> unusableInterval;
};

// LEN: taken only when stations can be counted in it; else the current one
// stays, and the value is kept for the warning.
void ReadStationInterval(FieldReader& in, Settings& s, HeaderRead& header) {
  const double interval = in.ReadNumber();
  if (StationIntervalUsable(interval))
    s.LEN = interval;
  else
    header.unusableInterval = interval;
}

// H1 fields 3 to 13 (versions 11 and above).
void ReadFirstHeaderRecord(Settings& s, FieldReader& in, HeaderRead& header) {
  Read(in, header.catalogName);
  Read(in, s.JWCFILENAME);
  Read(in, s.RIDATU);
  Read(in, s.VP);
  ReadStationInterval(in, s, header);
  Read(in, s.GENTEN);
  s.pending.GENTEN = s.GENTEN;
  Read(in, s.JWCYOKO);
  Read(in, s.JWCTATE);
  Read(in, s.JWCX);
  Read(in, s.JWCY);
  Read(in, s.TYOKUKAN);
}

// Version 10 kept the origin and the frame as texts, and an unused 13th field.
void ReadVersion10Header(Settings& s, FieldReader& in, HeaderRead& header) {
  Read(in, header.catalogName);
  Read(in, s.JWCFILENAME);
  Read(in, s.RIDATU);
  Read(in, s.VP);
  ReadStationInterval(in, s, header);
  const int32_t genten = in.ReadInt32();
  s.GENTEN = genten == 0 ? 1 : genten;
  s.pending.GENTEN = s.GENTEN;
  s.JWCYOKO = in.ReadNumber();
  s.JWCTATE = in.ReadNumber();
  s.JWCX = in.ReadNumber();
  s.JWCY = in.ReadNumber();
  Skip(in, 1);
}

// The header of versions 12 and above, each part from the version that
// added it, with the substitutes for absent or zero values right after the
// records they concern.
void ReadFullHeader(Settings& s, FieldReader& in, int32_t v, HeaderRead& header) {
  ReadFirstHeaderRecord(s, in, header);
  Read(in, s.KIRIKAN);
  Read(in, s.SAKUZU);
  Read(in, s.SOUENTYOU);
  Read(in, s.HYOUZI);
  Read(in, s.HONSUU);
  Read(in, s.HATAAGE);
  Read(in, s.HATAZAIRYOU);

  if (v >= 20) {
    Read(in, s.CutListMode);
    Read(in, s.SUURYOUKEISAN);
    Read(in, s.JWYAZIRUKEIZYOU);
    Read(in, s.JWCSUNNPOUKETAKUGIRI);
    Read(in, s.MEISYOUSYOURYAKU);
    // An empty field stands for the default line type.
    s.JWCHASENN = TrimView(in.ReadField()).empty() ? int16_t{3} : in.LastFieldInt16();
    Read(in, s.SOKUTENNKAGENN);
  }
  if (v >= 23) {
    Read(in, s.SOKUTENMOZI);
    Read(in, s.NAGASAHYOUZI);
    Read(in, s.SUNNPOUHYOUZI);
    Read(in, s.SAKUZUHOUKOU);
    Read(in, s.KANTYOUKINYU);
  } else {
    s.SOKUTENMOZI.clear();
    s.NAGASAHYOUZI = 0;
    s.SUNNPOUHYOUZI = 0;
    s.SAKUZUHOUKOU = 0;
    s.KANTYOUKINYU = 0;
  }
  if (v >= 24) {
    Read(in, s.KATAOTIKAN);
    Read(in, s.SUNNPOUTI);
    Read(in, s.SOKUTENNO);
    Read(in, s.VPTSKANSYUBETU);
    Read(in, s.KIRIKATYOUSYO);
  } else {
    s.KATAOTIKAN = 0;
  }
  if (v <= 24 && s.SOKUTENNO == 0) s.SOKUTENNO = 1;

  ReadItems(in, s.SENIRO, 1, 7);
  ReadItems(in, s.MOZIYOKO, 1, 7);
  ReadItems(in, s.MOZITATE, 1, 7);
  ReadItems(in, s.MOZIKANKAKU, 1, 7);
  ReadItems(in, s.MOZISYU, 1, 7);
  if (s.MOZIYOKO[4] == 0) s.MOZIYOKO[4] = 2.5;
  if (s.MOZITATE[4] == 0) s.MOZITATE[4] = 2.5;
  if (s.MOZIKANKAKU[4] == 0) s.MOZIKANKAKU[4] = 0.3;
  if (s.MOZISYU[4] == 0) s.MOZISYU[4] = 2;

  ReadItems(in, s.YAZIRUSI, 1, 4);
  ReadItems(in, s.SUNPOU, 1, 3);
  if (v >= 31) {
    ReadItems(in, s.SUNPOU, 4, 10);
    ReadItems(in, s.SAYANAMISUNPOU, 0, 20);
    if (s.SAYANAMISUNPOU[20] == 0) s.SAYANAMISUNPOU[20] = 20;
  } else {
    for (int i = 3; i <= 5; ++i) s.SUNPOU[i] = 10;
    static constexpr double kSheathDimensions[] = {5, 50, 25, 5, 10, 2, 5, 10, 5, 5};
    for (int i = 1; i <= 10; ++i) s.SAYANAMISUNPOU[i] = kSheathDimensions[i - 1];
    s.SAYANAMISUNPOU[20] = 20;
  }

  if (v >= 23) Skip(in, 7);
  if (v >= 14) {
    Read(in, s.ZAIRYOUITIRAN);
    Read(in, s.NAMEFORM);
    Read(in, s.NOPRINT);
    Read(in, s.UNIT);
    Read(in, s.ABOVE);
    Read(in, s.AIRVALVENAME);
    Read(in, s.HYDRANTNAME);
    Read(in, s.VALVECOVERENTRY);
    Read(in, s.AIRBOXENTRY);
    Read(in, s.TZIKANN);
    Read(in, s.JWCNO);
    Read(in, s.ANGLE);
    Read(in, s.CUTPIPE);
  }
  if (v >= 23) {
    Read(in, s.SUIATU);
    Read(in, s.KOUKEIZYUN);
    Skip(in, 3);
    UpdatePressureText(s);
  }
  if (v >= 22) ReadItems(in, s.ZAISITUNAME, 1, 20);
  if (v >= 23) {
    Read(in, s.POLYMEI);
    Read(in, s.TSVPHITS);
    // The kind-label step commits the pending copy; it must not bring back
    // the value the document replaced.
    s.pending.TSVPHITS = s.TSVPHITS;
    Skip(in, 5);
  } else {
    s.POLYMEI = 0;
  }
}

// The trailing record of the oldest layout; it names the data set by number.
void ReadTrailingRecord(Settings& s, FieldReader& in, HeaderRead& header) {
  Skip(in, 1);
  Read(in, s.RIDATU);
  Read(in, s.VP);
  ReadStationInterval(in, s, header);
  Read(in, s.JWCFILENAME);
  Read(in, s.DataSetNo);
  header.catalogName = u"鞘並図" + NumberText(s.DataSetNo) + u".DAT";
}

// The first field of a route document: its row count, a whole number from 0
// to most. A file that does not begin with a number is no route document.
int32_t ReadRowCount(FieldReader& in, int32_t most) {
  in.ReadField();
  if (TrimView(in.LastField()).empty()) RaiseFileFault(FileFault::NotOurs);
  int32_t count = 0;
  try {
    count = in.LastFieldInt32();
  } catch (const FileReadError& e) {
    if (e.fault() == FileFault::NotANumber) RaiseFileFault(FileFault::NotOurs);
    throw;
  }
  if (count < 0 || count > most) in.RaiseFieldFault(FileFault::OutOfRange);
  return count;
}

// The second field: the version, or in the oldest layout the first row's
// number. A text that is no number there is no route document either.
int32_t ReadVersion(FieldReader& in) {
  in.ReadField();
  try {
    return RouteDocumentVersion(in.LastField());
  } catch (const RuntimeError& e) {
    if (e.number() == kErrTypeMismatch) RaiseFileFault(FileFault::NotOurs);
    in.RaiseFieldFault(FileFault::OutOfRange);
  }
}

// The header of a version that has one (10 and above).
void ReadHeader(Settings& s, FieldReader& in, int32_t version, HeaderRead& header) {
  if (version >= 12)
    ReadFullHeader(s, in, version, header);
  else if (version == 11)
    ReadFirstHeaderRecord(s, in, header);
  else if (version == 10)
    ReadVersion10Header(s, in, header);
}

// The fields of a row's first record (the whole row before version 24).
void ReadRowFirstRecord(RouteTable& t, FieldReader& in, int32_t version, int32_t row,
                        bool withRowNumber) {
  if (!kRouteRows.contains(row)) RaiseError(kErrSubscriptOutOfRange);
  if (withRowNumber) Skip(in, 1);
  Read(in, t.StationNo[row]);
  Read(in, t.PlusStation[row]);
  Read(in, t.PipeKind[row]);
  Read(in, t.Diameter[row]);
  Read(in, t.ItemName[row]);
  Read(in, t.ItemCode[row]);
  Read(in, t.Restraint[row]);
  Read(in, t.Length1[row]);
  Read(in, t.Length2[row]);
  Read(in, t.StationLen1[row]);
  Read(in, t.TotalCentre[row]);
  if (version >= 11) {
    Read(in, t.BendPoint[row]);
    Read(in, t.CentreLen1[row]);
  }
  if (version >= 12) {
    Read(in, t.StationLenEntered[row]);
    Read(in, t.Category[row]);
    Read(in, t.TotalStation[row]);
  }
  if (version >= 20) {
    Read(in, t.StationNoEntered[row]);
    Read(in, t.PlusEntered[row]);
    Read(in, t.KindStatus[row]);
    Read(in, t.Subtract[row]);
    Read(in, t.CentreLen2[row]);
    Read(in, t.StationLen2[row]);
  }
}

// The second record of a row (from version 24 on): the typed marks of both
// lengths and the plan total.
void ReadRowSecondRecord(RouteTable& t, FieldReader& in, int32_t version, int32_t row) {
  if (version < 24) return;
  Read(in, t.Length1Entered[row]);
  Read(in, t.Length2Entered[row]);
  Read(in, t.TotalPlan[row]);
  Skip(in, 6);
}

// The row conversions of every version, on a row just read.
void ConvertReadRow(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  std::u16string& code = t.ItemCode[row];
  if (code == u"-1")
    code = u"2";
  else if (code == u"-2")
    code = u"3";
  if (t.Length1[row] == 0 && RowElementCategory(state, row) == kCatStraight) t.Length1[row] = 1;
  RewriteNcItemCode(state, row);
  ClearEndRowValues(t, row);
}

// A row as a blank table holds it, the plan total included.
void BlankRow(RouteTable& t, int32_t row) {
  ClearRow(t, row);
  t.TotalPlan[row] = 0;
}

// Row `row`, blank, becomes the end row a route gets when its input ends;
// the re-derivation of the rows read derives it as any end row read. Its
// lengths, station and totals come with 測点計算, as after any edit: the
// length pass of an end row would change the station distance of the row
// before it (a gate valve's, say), which is to stay as it was read.
void MakeNewEndRow(RouteTable& t, int32_t row) {
  BlankRow(t, row);
  t.ItemName[row] = kEndRowName;
}

// Whether row `row`, as read, is an end row: no pipe kind, named 終　了 (a
// section break inside a route is such a row too).
bool IsReadEndRow(const RouteTable& t, int32_t row) {
  return t.PipeKind[row].empty() && t.ItemName[row] == kEndRowName;
}

// How much of a row a document held before its file ended.
enum class RowRead {
  None,         // the file ended before the row or inside its first record
  FirstRecord,  // its first record is whole; the file ended before its second
  Whole,
};

// Whether a fault met while reading a row comes of the file ending there:
// a read past its end, or a field the end of the file cut off ("-" of
// "-150"). Any other fault is one of the file's text.
bool FileEndsHere(const FileReadError& e, const FieldReader& in) {
  return e.fault() == FileFault::EndsEarly || (in.AtEnd() && !in.LastFieldWhole());
}

// Reads row `row` as far as the file goes. A row the file ends in is left
// blank, but for a whole first record (from version 24 on), kept without
// what the second holds for the caller to judge. A fault that does not come
// of the file ending is raised.
RowRead ReadRowAsFarAsItGoes(AppState& state, FieldReader& in, int32_t version, int32_t row,
                             bool withRowNumber) {
  RouteTable& t = state.route;
  RowRead read = RowRead::None;
  if (!in.AtEnd()) {
    try {
      // The last field of a record is whole only when the file goes on
      // after it, or when it is a text with its closing quote.
      ReadRowFirstRecord(t, in, version, row, withRowNumber);
      if (in.LastFieldWhole()) {
        read = RowRead::FirstRecord;
        ReadRowSecondRecord(t, in, version, row);
        if (in.LastFieldWhole()) read = RowRead::Whole;
      }
    } catch (const FileReadError& e) {
      if (!FileEndsHere(e, in)) throw;
    }
  }
  switch (read) {
    case RowRead::None: BlankRow(t, row); return read;
    case RowRead::FirstRecord:
      t.Length1Entered[row] = 0;
      t.Length2Entered[row] = 0;
      t.TotalPlan[row] = 0;
      break;
    case RowRead::Whole: break;
  }
  ConvertReadRow(state, row);
  return read;
}

// Whether a document holds rows past the count of its first record, its
// counted rows read whole up to the end row's place: fields follow them. (A
// row at that place is kept as read, whatever it holds, and saved again as
// it was.) The oldest layouts (below version 10) end with a trailing record
// instead.
bool HoldsRowsPastItsCount(const FieldReader& in, int32_t version) {
  return version >= 10 && !in.OnlyEmptyFieldsLeft();
}

// Reads row `row` past the count of a document's first record, as far as the
// file goes. What does not read as a row there (a fault of a field) ends the
// rows read on, as the file's end does: text after the rows a document
// counts was never read, and a document that opened with it still opens.
RowRead ReadRowPastCount(AppState& state, FieldReader& in, int32_t version, int32_t row) {
  try {
    return ReadRowAsFarAsItGoes(state, in, version, row, true);
  } catch (const FileReadError&) {
    BlankRow(state.route, row);
    return RowRead::None;
  }
}

// Ends the route after the rows a document holds past its count, the last
// read whole being `lastWhole` (the table has room for an end row after
// it): that row, when it is an end row, is the end row (any row like it
// before it is a section break, and the rows after that are route rows);
// else a new end row follows it.
void EndRowsReadPastCount(AppState& state, int32_t lastWhole) {
  RouteTable& t = state.route;
  if (IsReadEndRow(t, lastWhole)) {
    t.RowCount = static_cast<int16_t>(lastWhole - 1);
  } else {
    t.RowCount = static_cast<int16_t>(lastWhole);
    MakeNewEndRow(t, lastWhole + 1);
  }
}

// The last row of the table that a document's rows fill: the end row after
// the most data rows a saved route holds.
constexpr int32_t kLastTableRow = MaxRowsWithAutomaticRows + 1;
// Where the rows a document holds past the table's last row are read, one
// after the other, to be counted; blank again afterwards.
constexpr int32_t kRowReadPastTable = kLastTableRow + 1;

// The rows a document holds: its last row read whole, and whether that row
// is an end row (which is no data row).
struct RowsHeld {
  int32_t last = 0;
  bool endRow = false;
  int32_t DataRows() const { return endRow ? last - 1 : last; }
};

// Reads on, from row `from` on, the rows a document holds past the rows the
// table takes, as far as they are whole, to count them; none is kept. Rows
// up to the count of the first record are read as counted rows are (a
// fault of a field refuses the document); past it, what reads as no row
// ends them, as it does for the rows a document holds past its count that
// the table takes (only from version 10 on: the oldest layout's trailing
// record follows its counted rows).
RowsHeld ReadRowsPastTable(AppState& state, FieldReader& in, int32_t version, int32_t count,
                           int32_t from, RowsHeld held) {
  RouteTable& t = state.route;
  for (int32_t r = from;; ++r) {
    RowRead read = RowRead::None;
    if (r <= count + 1)
      read = ReadRowAsFarAsItGoes(state, in, version, kRowReadPastTable, true);
    else if (HoldsRowsPastItsCount(in, version))
      read = ReadRowPastCount(state, in, version, kRowReadPastTable);
    if (read != RowRead::Whole) break;
    held = {r, IsReadEndRow(t, kRowReadPastTable)};
  }
  BlankRow(t, kRowReadPastTable);
  return held;
}

// A document that holds more data rows than the table takes opens the rows
// that fit: the last place becomes its end row (a section break standing
// there stays as the end row).
void EndRowsThatFit(RouteTable& t) {
  t.RowCount = MaxRowsWithAutomaticRows;
  if (!IsReadEndRow(t, kLastTableRow)) MakeNewEndRow(t, kLastTableRow);
}

// A document whose rows disagree with the count of its first record: the
// count and the last data row read, for the warning.
struct RowCountWarning {
  int32_t counted = 0;
  int32_t lastRow = 0;
};

// Shows the warning of a document whose rows disagree with its count.
void ShowRowCountWarning(AppState& state, int32_t textId, std::u16string_view path,
                         const RowCountWarning& rows) {
  MessageBoxRequest box;
  box.text =
      FilledText(textId, {FullPath(path), NumberText(rows.counted), NumberText(rows.lastRow)});
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

// Appends the rows of the document to the route. A document that holds more
// rows than it counts is appended whole, as far as its rows are whole: the
// answer then names its count and the last data row appended (by its own
// numbering).
std::optional<RowCountWarning> MergeRows(AppState& state, FieldReader& in) {
  RouteTable& t = state.route;
  const int32_t first = t.RowCount + 2;
  // Rows past 502 are reserved for the material builder: a full table takes
  // nothing more.
  if (first > MaxRowsWithAutomaticRows + 1) {
    ShowRowCapMessage(state);
    return std::nullopt;
  }
  // The row count after the merge must fit its 16 bits.
  const int32_t count = ReadRowCount(in, INT16_MAX - (t.RowCount + 1));
  int32_t version = ReadVersion(in);
  t.RowCount = static_cast<int16_t>(t.RowCount + 1 + count);
  // The header's settings are not taken over; it is read all the same, so
  // that a document the open command refuses is not merged either.
  Settings unused = state.settings;
  HeaderRead header;
  ReadHeader(unused, in, version, header);

  const int32_t last = t.RowCount + 1;
  int32_t stop = last + 1;
  bool capped = false;
  // Past the end row's place the count gives, the rows the document holds
  // are read on while they are whole (none are dropped unseen).
  bool pastCount = false;
  int32_t r = first;
  for (;; ++r) {
    if (r > last) {
      if (r == last + 1) pastCount = HoldsRowsPastItsCount(in, version);
      if (!pastCount || in.OnlyEmptyFieldsLeft()) break;
    }
    // The oldest layout's second field was already the first row's number.
    const RowRead read =
        r > last ? ReadRowPastCount(state, in, version, r)
                 : ReadRowAsFarAsItGoes(state, in, version, r, r > first || version >= 10);
    if (read != RowRead::Whole && r > last) {
      // A row the file ends in past the count is not taken; with none
      // taken the document is appended as it counts.
      BlankRow(t, r);
      if (r == last + 1) pastCount = false;
      break;
    }
    if (read != RowRead::Whole) {
      // A document cut before its end row is not what was saved: nothing of
      // it is appended (the caller puts the route back). One that lacks only
      // (part of) its end row loses nothing; when its last row is an end row
      // of its own, that is the end row.
      // The rows read are named as the open command names them: a last row
      // that is an end row is no data row.
      if (r < last)
        RaiseFileFault(FileFault::RowsMissing,
                       r > first && IsReadEndRow(t, r - 1) ? r - first - 1 : r - first,
                       NumberText(count));
      if (read == RowRead::None && r > first && IsReadEndRow(t, r - 1)) {
        BlankRow(t, r);
        t.RowCount = static_cast<int16_t>(r - 2);
      } else if (read == RowRead::None) {
        MakeNewEndRow(t, r);
      }
      break;
    }
    if (r > first && r > MaxRows) {
      ShowRowCapMessage(state);
      stop = r;
      capped = true;
      break;
    }
  }
  if (t.RowCount > stop || (capped && pastCount)) t.RowCount = static_cast<int16_t>(stop - 2);
  if (pastCount && !capped) EndRowsReadPastCount(state, r - 1);
  // The trailing record follows the last row; past the cap it is not reached.
  if (version < 10 && !capped) {
    if (!in.AtEnd())
      ReadTrailingRecord(unused, in, header);
    else
      version = 0;
  }
  if (version <= 11) {
    state.settings.SOUENTYOU = 0;
    MigrateOldLayoutRows(state, first, t.RowCount);
  }
  RecalcLoadedRows(state, 1, t.RowCount + 1);
  if (!pastCount) return std::nullopt;
  return RowCountWarning{count, t.RowCount - first + 1};
}

// What reading the whole document found besides the settings and rows.
struct DocumentRead {
  int32_t version = 0;
  // The file ended before the data rows its first record counts, or holds
  // more rows than that (pastCount, read on): that count; and the last data
  // row read.
  std::optional<int32_t> countedRows;
  int32_t rowsRead = 0;
  bool pastCount = false;
  // It holds more data rows than the table takes: how many (countedRows
  // is then empty, rowsRead the rows opened).
  std::optional<int32_t> heldRows;
};

// Reads the whole document into the settings and the route and derives
// every row read. An error leaves them half-read, for the caller to put
// back; catalogBefore then holds the catalogue the document's own replaced.
DocumentRead ReadDocument(AppState& state, FieldReader& in, HeaderRead& header,
                          std::unique_ptr<MasterCatalog>& catalogBefore) {
  DocumentRead read;
  Settings& s = state.settings;
  RouteTable& t = state.route;
  const int32_t count = ReadRowCount(in, INT16_MAX);
  const bool capped = count > MaxRowsWithAutomaticRows;
  t.RowCount = static_cast<int16_t>(capped ? MaxRowsWithAutomaticRows : count);
  int32_t version = ReadVersion(in);
  if (version >= 10) {
    ReadHeader(s, in, version, header);
  } else {
    s.GENTEN = 1;
    s.pending.GENTEN = 1;
  }
  // Rows are read while the file holds them whole.
  const int32_t last = t.RowCount + 1;
  int32_t whole = 0;
  RowRead lastRead = RowRead::Whole;
  for (int32_t r = 1; r <= last && lastRead == RowRead::Whole; ++r) {
    // The oldest layout's second field was already the first row's number.
    lastRead = ReadRowAsFarAsItGoes(state, in, version, r, r > 1 || version >= 10);
    if (lastRead == RowRead::Whole) whole = r;
  }
  read.rowsRead = whole;
  // Where the rows stopped: at the end row's place, its first record read
  // whole, the file reached the end row it counts (kept below).
  const bool reachedEndRow =
      lastRead == RowRead::Whole || (lastRead == RowRead::FirstRecord && whole + 1 == last);
  if (capped && whole == last) {
    // The table is full and the count says more rows follow: they are read
    // on, to count them. A document that holds more data rows than the
    // table takes opens the rows that fit, without a name (no save writes
    // the rows that do not fit away), and says so; one whose rows end at
    // the table's last row with an end row of its own lacks rows by its
    // count, and opens as a cut one does.
    const RowsHeld held =
        ReadRowsPastTable(state, in, version, count, last + 1, {last, IsReadEndRow(t, last)});
    if (held.DataRows() > MaxRowsWithAutomaticRows) {
      EndRowsThatFit(t);
      read.heldRows = held.DataRows();
    } else {
      read.countedRows = count;
    }
    read.rowsRead = t.RowCount;
  } else if (whole == last && HoldsRowsPastItsCount(in, version)) {
    // The file holds more rows than it counts: every row it holds whole is
    // read, up to the rows the table takes; the last, when it is an end
    // row, is the end row. Which rows are the route the count cannot tell
    // (a section break looks like an end row), so the document opens as a
    // cut one does, without a name, and says so.
    RowsHeld held{last, IsReadEndRow(t, last)};
    for (int32_t r = last + 1; r <= kLastTableRow && !in.OnlyEmptyFieldsLeft(); ++r) {
      if (ReadRowPastCount(state, in, version, r) != RowRead::Whole) {
        BlankRow(t, r);
        break;
      }
      held = {r, IsReadEndRow(t, r)};
    }
    if (held.last == kLastTableRow)
      held = ReadRowsPastTable(state, in, version, count, held.last + 1, held);
    // With no row read whole past the count, the document is what it counts
    // (as it always opened).
    if (held.last > last && held.DataRows() > MaxRowsWithAutomaticRows) {
      EndRowsThatFit(t);
      read.heldRows = held.DataRows();
      read.rowsRead = t.RowCount;
    } else if (held.last > last) {
      EndRowsReadPastCount(state, held.last);
      read.countedRows = count;
      read.rowsRead = t.RowCount;
      read.pastCount = true;
    }
  } else if (!reachedEndRow && whole >= 1 && IsReadEndRow(t, whole)) {
    // The file ends, before the place its count gives the end row, with an
    // end row of its own: that row is the end row, the rows before it the
    // route. A file that lacks more than its end row by the count may have
    // been cut after a section break (a row just like an end row), so it
    // opens as a cut document does.
    if (whole < t.RowCount || capped) read.countedRows = count;
    read.rowsRead = whole - 1;
    t.RowCount = static_cast<int16_t>(whole - 1);
    BlankRow(t, whole + 1);
  } else if (whole < t.RowCount || (capped && whole < last)) {
    // The file ends before its data rows do: the rows read whole are the
    // route, and a new end row follows them. A data row of which only the
    // first record was read is not taken: its second holds the marks of its
    // typed lengths.
    read.countedRows = count;
    t.RowCount = static_cast<int16_t>(whole);
    MakeNewEndRow(t, whole + 1);
  } else if (lastRead == RowRead::None) {
    // Only the end row is missing, or cut inside its first record. A whole
    // first record keeps the end row: its second holds nothing an end row
    // uses but the plan total, which 測点計算 gives again.
    MakeNewEndRow(t, last);
  }
  // The trailing record follows the last row.
  if (version < 10) {
    if (!in.AtEnd())
      ReadTrailingRecord(s, in, header);
    else
      version = 0;
  }

  if (version >= 12 && s.HYOUZI == 0) s.HYOUZI = 1;
  UpdateOrigin(s);
  const std::u16string& catalogName = header.catalogName;
  if (!catalogName.empty() && version > 0 &&
      UpToFirstDot(catalogName) != UpToFirstDot(s.DATAFILE)) {
    catalogBefore = std::make_unique<MasterCatalog>(state.catalog);
    LoadMasterCatalog(state, catalogName);
  }

  if (version <= 11) {
    s.SOUENTYOU = 0;
    MigrateOldLayoutRows(state, 1, t.RowCount);
  }
  if (state.catalog.KindCount() > 0 && !s.ZAISITUNAME[1].empty()) {
    int32_t kindRow = 1;
    RecalcRow(state, kindRow, RecalcMode::KindLabels);
  }
  // Every row read is re-derived. Rows of the current layout keep the
  // restraints and the typed S-bend lengths they were shown with; older
  // rows get their restraints derived again and their S-bend lengths from
  // the catalogue.
  const LoadedRowRederivation rederive = HoldsRowsAsShown(version)
                                             ? LoadedRowRederivation::KeepStoredValues
                                             : LoadedRowRederivation::OldLayout;
  RecalcLoadedRows(state, 1, t.RowCount + 1, rederive);
  read.version = version;
  return read;
}

}  // namespace

void ShowRowCapMessage(AppState& state) {
  MessageBoxRequest box;
  box.text = kRowCapMessage;
  box.title = ErrorText(kErrorTitleId);
  box.icon = MsgIcon::Critical;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

int32_t RouteDocumentVersion(std::u16string_view field) {
  const std::u16string text = Trim(field);
  return text.empty() ? 0 : ToInt32(TextToNumber(text));
}

void ReadDocumentRow(AppState& state, FieldReader& in, int32_t version, int32_t row,
                     bool withRowNumber) {
  ReadRowFirstRecord(state.route, in, version, row, withRowNumber);
  ReadRowSecondRecord(state.route, in, version, row);
  ConvertReadRow(state, row);
}

void RewriteNcItemCode(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  if (t.PipeKind[row] != u"NC") return;
  std::u16string& code = t.ItemCode[row];
  if (code.starts_with(u"N"))
    code = code.substr(1) + u"N";
  else if (code.starts_with(u"-N"))
    code = u"-" + code.substr(2) + u"N";
  else if (code.starts_with(u"R"))
    code = code.substr(1) + u"R";
  else if (code.starts_with(u"-R"))
    code = u"-" + code.substr(2) + u"R";
}

void MigrateOldLayoutRows(AppState& state, int32_t first, int32_t last) {
  RouteTable& t = state.route;
  for (int32_t r = first; r <= last; ++r) {
    t.CentreLen1[r] = t.StationLen1[r];
    if (t.StationNo[r] == 0 && t.PlusStation[r] == 0) t.StationLen1[r] = 0;
    if (t.ItemCode[r] == u"HF") t.ItemCode[r] = u"HF75";
  }
}

bool ReadRouteDocument(AppState& state) {
  const std::string bytes = ReadFileBytes(NativePath(state.settings.DocPath));
  FieldReader in(DataFileText(bytes));
  Settings& s = state.settings;
  // A document that fails to read leaves the settings, the route and the
  // catalogue as they were.
  const Settings settingsBefore = s;
  const auto routeBefore = std::make_unique<RouteTable>(state.route);
  const auto labelsBefore = state.catalog.KindLabel;
  std::unique_ptr<MasterCatalog> catalogBefore;
  HeaderRead header;
  DocumentRead read;
  try {
    s.DocStamp = ContentStamp(bytes);
    read = ReadDocument(state, in, header, catalogBefore);
  } catch (const RuntimeError&) {
    s = settingsBefore;
    state.route = *routeBefore;
    if (catalogBefore)
      state.catalog = std::move(*catalogBefore);
    else
      state.catalog.KindLabel = labelsBefore;
    throw;
  }
  // The menus show the station direction and the total-length basis the
  // document brought.
  if (read.version >= 12) {
    state.services->SetUiState(state, kUiShowStationMode, u"");
    state.services->SetUiState(state, kUiShowTotalMode, u"");
  }
  if (header.unusableInterval)
    WarnUnusableStationInterval(state, s.DocPath, *header.unusableInterval);
  if (read.heldRows) {
    ShowRowCountWarning(state, kTextDocumentOpenedTooLong, s.DocPath,
                        {*read.heldRows, read.rowsRead});
    return false;
  }
  if (!read.countedRows) return true;
  ShowRowCountWarning(state,
                      read.pastCount ? kTextDocumentOpenedPastCount : kTextDocumentOpenedInPart,
                      s.DocPath, {*read.countedRows, read.rowsRead});
  return false;
}

std::optional<double> RouteDocumentStationInterval(std::u16string_view path) {
  try {
    FieldReader in = FieldReader::FromFile(NativePath(path));
    const int32_t count = ReadRowCount(in, INT16_MAX);
    const int32_t version = ReadVersion(in);
    if (version >= 10) {
      // The catalogue name, JWCFILENAME, RIDATU and VP come first.
      Skip(in, 4);
      return in.ReadNumber();
    }
    // The oldest layout keeps it in the trailing record after the rows; the
    // first row has no number of its own.
    constexpr int kOldRowFields = 11;
    Skip(in, kOldRowFields);
    for (int32_t r = 2; r <= count + 1; ++r) {
      if (in.AtEnd()) return std::nullopt;
      Skip(in, kOldRowFields + 1);
    }
    if (in.AtEnd()) return std::nullopt;
    Skip(in, 3);
    return in.ReadNumber();
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

void MergeRouteDocument(AppState& state) {
  FieldReader in = FieldReader::FromFile(NativePath(state.settings.MergePath));
  // Any error puts the route back as it was before the merge.
  RouteTransaction transaction(state);
  const std::optional<RowCountWarning> pastCount = MergeRows(state, in);
  transaction.Commit();
  if (pastCount)
    ShowRowCountWarning(state, kTextDocumentMergedPastCount, state.settings.MergePath, *pastCount);
}

}  // namespace sayanami
