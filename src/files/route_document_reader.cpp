#include "files/route_document_reader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "compute/recalc_row.h"
#include "files/field_reader.h"
#include "files/file_operations.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/route_transaction.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

// A numeric field: empty gives 0; anything but a number is a read error
// (13), a number that does not fit the target an overflow (6).
double ReadDouble(FieldReader& in) {
  std::u16string_view text = in.ReadField();
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  return text.empty() ? 0 : TextToNumber(text);
}

// Reads the next field into the target, by the target's type.
template <class T>
void Read(FieldReader& in, T& target) {
  if constexpr (std::is_same_v<T, std::u16string>)
    target = in.ReadText();
  else if constexpr (std::is_same_v<T, int16_t>)
    target = ToInt16(ReadDouble(in));
  else if constexpr (std::is_same_v<T, int32_t>)
    target = ToInt32(ReadDouble(in));
  else if constexpr (std::is_same_v<T, double>)
    target = ReadDouble(in);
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

// H1 fields 3 to 13 (versions 11 and above).
void ReadFirstHeaderRecord(AppState& state, FieldReader& in, std::u16string& catalogName) {
  Settings& s = state.settings;
  Read(in, catalogName);
  Read(in, s.JWCFILENAME);
  Read(in, s.RIDATU);
  Read(in, s.VP);
  Read(in, s.LEN);
  Read(in, s.GENTEN);
  s.pending.GENTEN = s.GENTEN;
  Read(in, s.JWCYOKO);
  Read(in, s.JWCTATE);
  Read(in, s.JWCX);
  Read(in, s.JWCY);
  Read(in, s.TYOKUKAN);
}

// Version 10 kept the origin and the frame as texts, and an unused 13th field.
void ReadVersion10Header(AppState& state, FieldReader& in, std::u16string& catalogName) {
  Settings& s = state.settings;
  Read(in, catalogName);
  Read(in, s.JWCFILENAME);
  Read(in, s.RIDATU);
  Read(in, s.VP);
  Read(in, s.LEN);
  const int32_t genten = ToInt32(ReadDouble(in));
  s.GENTEN = genten == 0 ? 1 : genten;
  s.pending.GENTEN = s.GENTEN;
  s.JWCYOKO = ReadDouble(in);
  s.JWCTATE = ReadDouble(in);
  s.JWCX = ReadDouble(in);
  s.JWCY = ReadDouble(in);
  Skip(in, 1);
}

// The header of versions 12 and above, each part from the version that
// added it, with the substitutes for absent or zero values right after the
// records they concern.
void ReadFullHeader(AppState& state, FieldReader& in, int32_t v, std::u16string& catalogName) {
  Settings& s = state.settings;
  ReadFirstHeaderRecord(state, in, catalogName);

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
    const std::u16string dashes = Trim(in.ReadText());
    s.JWCHASENN = dashes.empty() ? int16_t{3} : ToInt16(TextToNumber(dashes));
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
void ReadTrailingRecord(AppState& state, FieldReader& in, std::u16string& catalogName) {
  Settings& s = state.settings;
  Skip(in, 1);
  Read(in, s.RIDATU);
  Read(in, s.VP);
  Read(in, s.LEN);
  Read(in, s.JWCFILENAME);
  Read(in, s.DataSetNo);
  catalogName = u"鞘並図" + NumberText(s.DataSetNo) + u".DAT";
}

// The number of header fields a merge skips for a version.
int HeaderFieldCount(int32_t v) {
  if (v < 10) return 0;
  if (v <= 11) return 11;
  int n = 11 + 7 + 42;
  if (v >= 20) n += 7;
  if (v >= 23) n += 5 + 7 + 5 + 7;
  if (v >= 24) n += 5;
  if (v >= 31) n += 28;
  if (v >= 14) n += 13;
  if (v >= 22) n += 20;
  return n;
}

// Runs one step after the reading; an error in it shows the document box and
// the next step runs. False after an error.
bool RunStep(AppState& state, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const RuntimeError& e) {
    ReportError(state, kDocumentReadErrorId, e);
    return false;
  }
}

void MergeRows(AppState& state, FieldReader& in) {
  RouteTable& t = state.route;
  const int32_t first = t.RowCount + 2;
  // Rows past 502 are reserved for the material builder: a full table takes
  // nothing more.
  if (first > MaxRowsWithAutomaticRows + 1) {
    ShowRowCapMessage(state);
    return;
  }
  const int32_t count = ToInt32(ReadDouble(in));
  if (count < 0) RaiseError(kErrSubscriptOutOfRange);
  int32_t version = RouteDocumentVersion(in.ReadText());
  t.RowCount = CheckedInt16(int64_t{t.RowCount} + 1 + count);
  Skip(in, HeaderFieldCount(version));

  ReadDocumentRow(state, in, version, first, version >= 10);
  const int32_t last = t.RowCount + 1;
  int32_t stop = last + 1;
  for (int32_t r = first + 1; r <= last; ++r) {
    if (in.AtEnd()) {
      stop = r;
      break;
    }
    ReadDocumentRow(state, in, version, r);
    if (r > MaxRows) {
      ShowRowCapMessage(state);
      stop = r;
      break;
    }
  }
  if (t.RowCount > stop) t.RowCount = static_cast<int16_t>(stop - 2);
  if (version < 10) {
    if (!in.AtEnd())
      Skip(in, 6);
    else
      version = 0;
  }
  if (version <= 11) {
    state.settings.SOUENTYOU = 0;
    MigrateOldLayoutRows(state, first, t.RowCount);
  }
  RecalcLoadedRows(state, 1, t.RowCount + 1);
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
  RouteTable& t = state.route;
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
  if (version >= 24) {
    Read(in, t.Length1Entered[row]);
    Read(in, t.Length2Entered[row]);
    Read(in, t.TotalPlan[row]);
    Skip(in, 6);
  }

  // Row conversions of every version.
  std::u16string& code = t.ItemCode[row];
  if (code == u"-1")
    code = u"2";
  else if (code == u"-2")
    code = u"3";
  if (t.Length1[row] == 0 && RowElementCategory(state, row) == kCatStraight) t.Length1[row] = 1;
  RewriteNcItemCode(state, row);
  ClearEndRowValues(t, row);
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

DocumentRead ReadRouteDocument(AppState& state) {
  const std::string bytes = ReadFileBytes(NativePath(state.settings.DocPath));
  FieldReader in(DecodeCp932(bytes));
  Settings& s = state.settings;
  RouteTable& t = state.route;
  // What a file without a single route row in it must leave as it was.
  const Settings settingsBefore = s;
  const RouteTable routeBefore = t;
  s.DocStamp = ContentStamp(bytes);
  bool rowRead = false;

  // Reading. The first error ends it; what was read so far stays.
  bool clean = true;
  bool versionKnown = false;
  int32_t version = 0;
  std::u16string catalogName;
  // The row at which the row loop stopped: the row after the last one read,
  // or the row the end of the file was met at.
  int32_t stop = 2;
  try {
    const int16_t count = ToInt16(ReadDouble(in));
    if (count < 0) RaiseError(kErrSubscriptOutOfRange);
    const bool capped = count > MaxRowsWithAutomaticRows;
    t.RowCount = capped ? MaxRowsWithAutomaticRows : count;
    version = RouteDocumentVersion(in.ReadText());
    versionKnown = true;
    if (version >= 12) {
      ReadFullHeader(state, in, version, catalogName);
    } else if (version == 11) {
      ReadFirstHeaderRecord(state, in, catalogName);
    } else if (version == 10) {
      ReadVersion10Header(state, in, catalogName);
    } else {
      s.GENTEN = 1;
      s.pending.GENTEN = 1;
    }
    // The oldest layout's second field was already the first row's number.
    ReadDocumentRow(state, in, version, 1, version >= 10);
    rowRead = true;

    const int32_t last = t.RowCount + 1;
    for (int32_t r = 2; r <= last; ++r) {
      if (in.AtEnd()) {
        stop = r;
        break;
      }
      stop = r + 1;
      ReadDocumentRow(state, in, version, r);
    }
    if (capped && stop == last + 1) ShowRowCapMessage(state);
    // The trailing record follows the last row; past the cap it is not reached.
    if (version < 10 && !capped) {
      if (!in.AtEnd())
        ReadTrailingRecord(state, in, catalogName);
      else
        version = 0;
    }
  } catch (const RuntimeError& e) {
    ReportError(state, kDocumentReadErrorId, e);
    clean = false;
  }
  // Not a route document (a picture, an empty file): nothing of it is kept.
  if (!rowRead) {
    s = settingsBefore;
    t = routeBefore;
    return DocumentRead::NoRow;
  }

  if (versionKnown && version >= 12) {
    clean &= RunStep(state, [&] {
      state.services->SetUiState(state, kUiShowStationMode, u"");
      state.services->SetUiState(state, kUiShowTotalMode, u"");
    });
    if (s.HYOUZI == 0) s.HYOUZI = 1;
  }
  UpdateOrigin(s);
  if (t.RowCount > stop) t.RowCount = static_cast<int16_t>(stop - 2);

  if (!catalogName.empty() && version > 0 && UpToFirstDot(catalogName) != UpToFirstDot(s.DATAFILE))
    LoadMasterCatalog(state, catalogName);

  if (versionKnown && version <= 11) {
    s.SOUENTYOU = 0;
    MigrateOldLayoutRows(state, 1, t.RowCount);
  }

  clean &= RunStep(state, [&] {
    if (state.catalog.KindCount() > 0 && !s.ZAISITUNAME[1].empty()) {
      int32_t kindRow = 1;
      RecalcRow(state, kindRow, RecalcMode::KindLabels);
    }
  });

  // Every row read is re-derived. Rows of the current layout keep the
  // restraints and the typed S-bend lengths they were shown with; older
  // rows get their restraints derived again and their S-bend lengths from
  // the catalogue.
  const LoadedRowRederivation rederive = HoldsRowsAsShown(version)
                                             ? LoadedRowRederivation::KeepStoredValues
                                             : LoadedRowRederivation::OldLayout;
  clean &= RunStep(state, [&] { RecalcLoadedRows(state, 1, t.RowCount + 1, rederive); });
  return clean ? DocumentRead::Whole : DocumentRead::InPart;
}

std::optional<double> RouteDocumentStationInterval(std::u16string_view path) {
  try {
    FieldReader in = FieldReader::FromFile(NativePath(path));
    const int32_t count = ToInt32(ReadDouble(in));
    const int32_t version = RouteDocumentVersion(in.ReadText());
    if (version >= 10) {
      // The catalogue name, JWCFILENAME, RIDATU and VP come first.
      Skip(in, 4);
      return ReadDouble(in);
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
    return ReadDouble(in);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

void MergeRouteDocument(AppState& state) {
  FieldReader in = FieldReader::FromFile(NativePath(state.settings.MergePath));
  // Any error puts the route back as it was before the merge.
  RouteTransaction transaction(state);
  MergeRows(state, in);
  transaction.Commit();
}

}  // namespace sayanami
