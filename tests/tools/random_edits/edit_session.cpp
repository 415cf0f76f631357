#include "tools/random_edits/edit_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <type_traits>
#include <variant>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "commands/editor/cell_editor.h"
#include "commands/window/calc_commands.h"
#include "commands/window/command_support.h"
#include "compute/ip_geometry.h"
#include "compute/open_slopes.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/master_catalog.h"
#include "model/material_table.h"
#include "model/route_table.h"
#include "model/settings.h"
#include "model/string_table.h"
#include "platform/cp932.h"
#include "platform/runtime_text.h"
#include "quantities/cut_schedule/cut_schedule_work.h"
#include "support/station_dimensions.h"
#include "tools/driver/route_printer.h"
#include "tools/random_edits/catalogue_routes.h"
#include "tools/random_edits/random_numbers.h"
#include "tools/random_edits/row_command_stations.h"
#include "tools/random_edits/stopped_calculations.h"

namespace sayanami::random_edits {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

std::string Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
  }
  return out;
}

std::string StepLine(const char* tag, const Step& step) {
  std::string line = tag;
  for (const std::string& arg : step) line += '\t' + Escaped(arg);
  return line + '\n';
}

namespace {

namespace fs = std::filesystem;

// The box 測点計算 shows where two rows do not connect, their sizes differing.
constexpr std::string_view kSizesDoNotConnect = "　は、接続出来ません(口径が違います)。";
// The box 測点計算 shows where two rows do not connect, two sockets facing.
constexpr std::string_view kSocketsFacing = "　は、接続出来ません(受口同士です)。";

// ---------------------------------------------------------------------------
// What is typed.

// Characters no route document can hold, and look-alikes of ones it can.
const std::vector<std::string> kStrangeTexts = {"𠮷", "〜", "−", "～", "－",
                                                "€",  "é",  "♥", "①",  "㈱"};

// Numbers at and past every limit, and texts that are no number.
const std::vector<std::string> kAnyNumber = {
    "",       "0",    "0.0",   "1",      "2",     "3",     "5",      "12.5",   "13.5",
    "-1",     "-5",   "-100",  "100",    "150",   "500",   "1200",   "4000",   "6000",
    "9997",   "9998", "9999",  "10000",  "32767", "32768", "-32768", "-32769", "65536",
    "99999",  "1e15", "1e308", "-1e308", "1e-9",  "0.001", "abc",    "1a",     "１２",
    "５００", "NaN",  "inf",   "1,200",  "1e400", "-0",    "4.5e3",  "0x10",   "2147483648"};

// Lengths below a millimetre: no digit in millimetres (below a half), or 1.
const std::vector<std::string> kShortLengths = {"0.4", "0.0005", "0.49", "0.5",
                                                "0.6", "0.999",  "0.04", "1e-9"};

const std::vector<std::string> kRestraints = {"G", "-G",  "+G", "g", "ｇ", "-g",    "0",   "1",
                                              "2", "2.5", "-1", "",  "5",  "99999", "abc", "７"};

const std::vector<std::string> kBendCodes = {"U22", "D45", "U11", "D90", "S22", "O45", "FB",    "W",
                                             "F",   "B",   "u22", "",    "U",   "D",   "UD",    "S",
                                             "X1",  "D5",  "U45", "FW",  "BW",  "O",   "ｕ２２"};

const std::vector<std::string> kUnknownCodes = {"ZZ9", "T9999", "SB", "SB300", "SB1200", "H",
                                                "R",   "PS",    "D",  "1",     "2",      "3",
                                                "4",   "Q",     "-1", "t75",   "ｔ７５", "90"};

// Control characters a paste brings into the editor, where no key types
// them: a word processor's line break U+000B, a spreadsheet cell's line
// end, a tab, and others that no document line keeps as text.
const std::vector<std::string> kPastedControls = {"\x0b", "\r\n", "\n",   "\t",
                                                  "\x01", "\x1f", "\x7f", "\x1a"};

const std::vector<std::string> kTextLines = {"テスト行", "𠮷野家前", "波〜線",   "A−B",
                                             "既設管",   "終了",     "No.3付近", "ｶﾅ",
                                             "x",        "abc",      "区間２"};

const std::vector<std::string> kUnknownKinds = {"ZZ", "Q", "x", "k", "ns", "ｎｓ", "1", "-", "XX"};

// Kinds a new route is begun with, when the catalogue lists them.
const std::vector<std::string> kStartKinds = {"NS", "K",  "GX", "P",  "V", "PE", "S2",
                                              "NE", "S5", "X",  "HV", "T", "SP", "Z"};

// The catalogue's kinds, with the sizes and item codes of each.
struct CatalogWords {
  std::vector<std::string> kinds;
  std::map<std::string, std::vector<std::string>> sizes;
  std::map<std::string, std::vector<std::string>> codes;

  explicit CatalogWords(const MasterCatalog& c) {
    for (int32_t k = 1; k <= c.KindCount(); ++k) {
      const std::string kind = ToUtf8(c.ItemCode(k, 0));
      if (kind.empty()) continue;
      kinds.push_back(kind);
      for (int32_t m = 1; m <= c.SizeCount(k); ++m) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", c.Value(k, 1, m, 0));
        sizes[kind].push_back(text);
      }
      for (int32_t j = 2; j <= c.ItemCount(k); ++j) {
        const std::string code = ToUtf8(c.ItemCode(k, j));
        if (!code.empty()) codes[kind].push_back(code);
      }
    }
  }

  // A kind of the catalogue; `preferred` first when it is one.
  std::string KindOr(Rng& rng, const std::string& preferred) const {
    if (sizes.contains(preferred)) return preferred;
    return kinds.empty() ? std::string("NS") : rng.Pick(kinds);
  }
  std::string Size(Rng& rng, const std::string& kind) const {
    const auto it = sizes.find(kind);
    return it == sizes.end() || it->second.empty() ? std::string("150") : rng.Pick(it->second);
  }
  std::string Code(Rng& rng, const std::string& kind) const {
    const auto it = codes.find(kind);
    return it == codes.end() || it->second.empty() ? std::string("1") : rng.Pick(it->second);
  }
};

// ---------------------------------------------------------------------------
// Running steps.

// Lower case, as a user may type a code.
void Lower(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string DisplayPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Standard output and the boxes (standard error) of the steps go to memory
// while a session runs.
class CapturedOutput {
 public:
  CapturedOutput()
      : out_(std::cout.rdbuf(nullOut_.rdbuf())), err_(std::cerr.rdbuf(boxes_.rdbuf())) {}
  ~CapturedOutput() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  // The boxes shown since the last call.
  std::string TakeBoxes() {
    std::string text = boxes_.str();
    boxes_.str("");
    nullOut_.str("");
    return text;
  }
  // What the steps printed since the last call (of either).
  std::string TakeOutput() {
    std::string text = nullOut_.str();
    nullOut_.str("");
    return text;
  }

 private:
  std::ostringstream nullOut_;
  std::ostringstream boxes_;
  std::streambuf* out_;
  std::streambuf* err_;
};

std::string NumberText(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}
std::string FieldText(int16_t v) { return std::to_string(v); }
std::string FieldText(int32_t v) { return std::to_string(v); }
std::string FieldText(double v) { return NumberText(v); }
std::string FieldText(const std::u16string& v) { return ToUtf8(v); }

// A grid cell as print-grid shows it: its text in brackets, its colour and
// the number of its picture.
std::string GridCellText(const MemoryGrid::Cell& cell) {
  std::string text = '[' + ToUtf8(cell.text) + ']' + std::to_string(cell.colour);
  if (cell.picture != 0 || !cell.drawingKey.empty()) text += '#' + std::to_string(cell.picture);
  return text;
}

// What differs between two grid cells: "text", "colour" or "picture"; none
// when they are the same.
const char* CellDifference(const MemoryGrid::Cell& a, const MemoryGrid::Cell& b) {
  if (a.text != b.text) return "text";
  if (a.colour != b.colour) return "colour";
  if (a.picture != b.picture || a.drawingKey != b.drawingKey) return "picture";
  return nullptr;
}

using RowFields = std::vector<std::pair<const char*, std::string>>;

// Every value of a route row, in the order print-route shows them, numbers
// to the last digit; MaterialRow only `withLinks`, PartCode only
// `withPictures`.
RowFields FieldsOfRow(const RouteTable& t, int32_t r, bool withLinks = true,
                      bool withPictures = false) {
  RowFields f;
  auto put = [&](const char* name, const auto& column) {
    f.emplace_back(name, FieldText(column[r]));
  };
  put("StationNo", t.StationNo);
  put("PlusStation", t.PlusStation);
  put("StationNoEntered", t.StationNoEntered);
  put("PlusEntered", t.PlusEntered);
  put("Subtract", t.Subtract);
  put("Diameter", t.Diameter);
  put("SizeIndex", t.SizeIndex);
  put("PipeKind", t.PipeKind);
  put("KindIndex", t.KindIndex);
  put("ItemCode", t.ItemCode);
  put("ItemName", t.ItemName);
  put("ItemIndex", t.ItemIndex);
  put("Restraint", t.Restraint);
  put("Length1", t.Length1);
  put("Length2", t.Length2);
  put("Length1Entered", t.Length1Entered);
  put("Length2Entered", t.Length2Entered);
  put("StationLen1", t.StationLen1);
  put("StationLen2", t.StationLen2);
  put("StationLenEntered", t.StationLenEntered);
  put("TotalCentre", t.TotalCentre);
  put("TotalStation", t.TotalStation);
  put("TotalPlan", t.TotalPlan);
  put("BendPoint", t.BendPoint);
  put("CentreLen1", t.CentreLen1);
  put("CentreLen2", t.CentreLen2);
  put("Category", t.Category);
  if (withLinks) put("MaterialRow", t.MaterialRow);
  put("KindStatus", t.KindStatus);
  put("ClassCode", t.ClassCode);
  // PartCode, the number of the picture that the 形状 cell shows, is worked
  // out again whenever the cell is drawn and held by no file: an edit taken
  // back may leave it until the next drawing.
  if (withPictures) put("PartCode", t.PartCode);
  return f;
}

// What the user gave a route row, which only typing, a row command or a
// division of the row's own span changes: its kind, size (without the
// socket side, which the rows beside an edit settle), code, lengths and
// their marks, bend point, the stations and the station distance typed, and
// the text of a heading or an existing pipe. The calculations give the
// rest.
RowFields TypedValues(const RouteTable& t, int32_t r) {
  RowFields f;
  auto put = [&](const char* name, std::string value) { f.emplace_back(name, std::move(value)); };
  put("PipeKind", FieldText(t.PipeKind[r]));
  put("Diameter", NumberText(std::fabs(t.Diameter[r])));
  put("ItemCode", FieldText(t.ItemCode[r]));
  put("ItemName",
      t.KindStatus[r] == 2 || t.PipeKind[r] == kKindX ? FieldText(t.ItemName[r]) : std::string());
  put("Length1", FieldText(t.Length1[r]));
  put("Length2", FieldText(t.Length2[r]));
  put("Length1Entered", FieldText(t.Length1Entered[r]));
  put("Length2Entered", FieldText(t.Length2Entered[r]));
  put("BendPoint", FieldText(t.BendPoint[r]));
  put("StationNo", t.StationNoEntered[r] != 0 ? FieldText(t.StationNo[r]) : std::string());
  put("PlusStation", t.PlusEntered[r] != 0 ? FieldText(t.PlusStation[r]) : std::string());
  put("StationLen1", t.StationLenEntered[r] != 0 ? FieldText(t.StationLen1[r]) : std::string());
  return f;
}

// The route as the user has it: the row count, whether the input is
// finished, and every value of the rows shown (1 to RowCount + 1).
struct RouteView {
  int32_t rowCount = 0;
  int32_t inputFinished = 0;
  std::vector<RowFields> rows;

  explicit RouteView(const AppState& s) : RouteView(s.route, s.flags.InputFinished) {}
  RouteView(const RouteTable& t, int32_t finished, bool withLinks = true, bool withPictures = false)
      : rowCount(t.RowCount), inputFinished(finished) {
    const int32_t last = std::min<int32_t>(rowCount + 1, kRouteRows.hi);
    for (int32_t r = 1; r <= last; ++r) rows.push_back(FieldsOfRow(t, r, withLinks, withPictures));
  }
};

// The route as the user has it is the same in both tables: the row count
// and every value of the rows shown but the links (MaterialRow, which the
// material table's build sets) and the picture numbers (PartCode, which
// drawing the grid sets).
bool SameRoute(const RouteTable& a, const RouteTable& b) {
  if (a.RowCount != b.RowCount) return false;
  const int32_t last = std::min<int32_t>(a.RowCount + 1, kRouteRows.hi);
  bool same = true;
  ForEachMovingColumn([&](auto column, auto) {
    if constexpr (std::is_same_v<decltype(column), decltype(&RouteTable::MaterialRow)>)
      if (column == &RouteTable::MaterialRow) return;
    if (!same) return;
    const auto& x = a.*column;
    const auto& y = b.*column;
    for (int32_t r = 1; r <= last && same; ++r) same = x[r] == y[r];
  });
  return same;
}

// What differs between two views of the route, a few rows of it; `names`
// gets the names of the values that differ.
std::string RouteDifference(const RouteView& before, const RouteView& after,
                            std::set<std::string>& names) {
  std::ostringstream d;
  if (before.rowCount != after.rowCount) {
    d << "RowCount " << before.rowCount << " -> " << after.rowCount << '\n';
    names.insert("RowCount");
  }
  if (before.inputFinished != after.inputFinished) {
    d << "InputFinished " << before.inputFinished << " -> " << after.inputFinished << '\n';
    names.insert("InputFinished");
  }
  int32_t shown = 0;
  int32_t differing = 0;
  const size_t rows = std::max(before.rows.size(), after.rows.size());
  for (size_t i = 0; i < rows; ++i) {
    const RowFields* b = i < before.rows.size() ? &before.rows[i] : nullptr;
    const RowFields* a = i < after.rows.size() ? &after.rows[i] : nullptr;
    if (b != nullptr && a != nullptr && *b == *a) continue;
    ++differing;
    if (++shown <= 6) d << "row " << i + 1 << ':';
    if (b == nullptr || a == nullptr) {
      if (shown <= 6) d << (b == nullptr ? " not shown before" : " not shown after") << '\n';
      continue;
    }
    for (size_t f = 0; f < b->size(); ++f) {
      if ((*b)[f].second == (*a)[f].second) continue;
      names.insert((*b)[f].first);
      if (shown <= 6)
        d << ' ' << (*b)[f].first << " '" << (*b)[f].second << "' -> '" << (*a)[f].second << "'";
    }
    if (shown <= 6) d << '\n';
  }
  if (shown > 6) d << "(" << differing << " rows differ)\n";
  return d.str();
}

// The length of pipe a route row holds: its pipes (count times unit
// length) or its two legs.
double PipeLengthOfRow(const RouteTable& t, int32_t r) {
  const double l1 = std::max(t.Length1[r], 0.0);
  const double l2 = std::max(t.Length2[r], 0.0);
  return t.ItemCode[r] == u"1" && l1 != 0 ? l1 * l2 : l1 + l2;
}

bool CarriesStation(const RouteTable& t, int32_t r) {
  return t.StationNo[r] != 0 || t.PlusStation[r] != 0;
}

// A row whose station the user typed (number or plus).
bool TypedStation(const RouteTable& t, int32_t r) {
  return t.StationNoEntered[r] != 0 || t.PlusEntered[r] != 0;
}

// The rows a calculation check starts from, in order: every row of `rows`
// with a typed station (where a start may measure from the wrong place),
// and of the others at most `most`, spread over them (the first and the
// last among them), so that a long route costs the test little more than a
// short one.
std::vector<int32_t> RowsToTry(const RouteTable& t, const std::vector<int32_t>& rows, size_t most) {
  std::vector<int32_t> computed;
  for (int32_t r : rows)
    if (!TypedStation(t, r)) computed.push_back(r);
  std::set<int32_t> chosen;
  for (size_t i = 0; i < most && i < computed.size(); ++i)
    chosen.insert(
        computed[most >= computed.size() || most < 2 ? i : i * (computed.size() - 1) / (most - 1)]);
  std::vector<int32_t> tried;
  for (int32_t r : rows)
    if (TypedStation(t, r) || chosen.contains(r)) tried.push_back(r);
  return tried;
}

// Where the values `a` and `b` of a row differ: their names go into `names`,
// and the first six rows that differ into `d` (`label`, then each value
// before and after); `differing` counts the rows.
void NoteRowDifference(const std::string& label, const RowFields& a, const RowFields& b,
                       std::ostringstream& d, std::set<std::string>& names, int32_t& differing) {
  if (a == b) return;
  if (++differing <= 6) d << label << ':';
  for (size_t f = 0; f < a.size(); ++f) {
    if (a[f].second == b[f].second) continue;
    names.insert(a[f].first);
    if (differing <= 6)
      d << ' ' << a[f].first << " '" << a[f].second << "' -> '" << b[f].second << "'";
  }
  if (differing <= 6) d << '\n';
}

// A station in metres from station 0 (negative stations carry their sign in
// both parts).
double StationMetres(const RouteTable& t, int32_t r, double interval) {
  return t.StationNo[r] * interval + t.PlusStation[r];
}

std::string StationWords(const RouteTable& t, int32_t r) {
  return "No." + std::to_string(t.StationNo[r]) + "+" + NumberText(t.PlusStation[r]);
}

// What 測点計算 gives a row: its station, its 測点間長 and its running totals
// (総延長 shows one of them).
RowFields CalculatedValues(const RouteTable& t, int32_t r) {
  return {
      {"StationNo", FieldText(t.StationNo[r])},     {"PlusStation", FieldText(t.PlusStation[r])},
      {"StationLen1", FieldText(t.StationLen1[r])}, {"StationLen2", FieldText(t.StationLen2[r])},
      {"TotalCentre", FieldText(t.TotalCentre[r])}, {"TotalStation", FieldText(t.TotalStation[r])},
      {"TotalPlan", FieldText(t.TotalPlan[r])}};
}

// The bend points at the two ends of a span form a vertical slope (U then
// D, or D then U) or a plane offset (S then O, or O then S), which the
// division corrects the span for.
bool SlopeOrOffsetPair(const std::u16string& start, const std::u16string& end) {
  if (start.empty() || end.empty()) return false;
  const std::u16string pair{start[0], end[0]};
  return pair == u"UD" || pair == u"DU" || pair == u"SO" || pair == u"OS";
}

// Every box in `boxes` (one "[title] text" line each) names a typed station
// that the station walk went past, or a slope that no row closes, which the
// calculation left out: the warnings a calculation shows after it has given
// every row its station. Any other box (an input error) may have stopped
// the calculation's passes early.
bool OnlyCalculationWarnings(const std::string& boxes) {
  static const std::vector<std::string> passedOver = FixedWords(kTextStationPassedOver);
  static const std::vector<std::string> slope = FixedWords(kTextSlopeNotClosed);
  std::istringstream in(boxes);
  std::string line;
  while (std::getline(in, line))
    if (!HasWords(line, passedOver) && !HasWords(line, slope) && !NamesSlopeLeftOut(line))
      return false;
  return true;
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(bytes);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(ToUtf8(DecodeCp932(line)));
  }
  return lines;
}

// The comma-separated fields of a line of a route document (commas inside
// quotes are text).
std::vector<std::string> DocumentFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// The values of a route row as the document holds them: a line of 23
// fields, then a line of 9.
const std::vector<std::string> kRowLineFields = {
    "row",         "StationNo",    "PlusStation",      "PipeKind",    "Diameter",
    "ItemName",    "ItemCode",     "Restraint",        "Length1",     "Length2",
    "StationLen1", "TotalCentre",  "BendPoint",        "CentreLen1",  "StationLenEntered",
    "Category",    "TotalStation", "StationNoEntered", "PlusEntered", "KindStatus",
    "Subtract",    "CentreLen2",   "StationLen2"};
const std::vector<std::string> kSecondRowLineFields = {"Length1Entered", "Length2Entered",
                                                       "TotalPlan"};

// Which value the first differing field of line i of the two files is.
std::string DifferentValue(const std::vector<std::string>& a, const std::vector<std::string>& b,
                           size_t i) {
  const std::vector<std::string> x = DocumentFields(a[i]);
  const std::vector<std::string> y = DocumentFields(b[i]);
  size_t f = 0;
  while (f < x.size() && f < y.size() && x[f] == y[f]) ++f;
  const bool rowLine = x.size() == kRowLineFields.size();
  const bool secondRowLine =
      x.size() == 9 && i > 0 && DocumentFields(a[i - 1]).size() == kRowLineFields.size();
  if (rowLine && f < x.size()) return "row " + kRowLineFields[f];
  if (secondRowLine && f < kSecondRowLineFields.size()) return "row " + kSecondRowLineFields[f];
  return "header line " + std::to_string(i + 1) + " field " + std::to_string(f + 1);
}

// The first lines in which the saved and the resaved file differ; `where`
// gets the field of the first of them.
std::string FileDifference(const std::string& saved, const std::string& resaved,
                           std::string& where) {
  const std::vector<std::string> a = FileLines(saved);
  const std::vector<std::string> b = FileLines(resaved);
  std::ostringstream d;
  int32_t differing = 0;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string* x = i < a.size() ? &a[i] : nullptr;
    const std::string* y = i < b.size() ? &b[i] : nullptr;
    if (x != nullptr && y != nullptr && *x == *y) continue;
    if (differing == 0)
      where = x == nullptr || y == nullptr ? "line count" : DifferentValue(a, b, i);
    if (++differing <= 4)
      d << "line " << i + 1 << ": saved '" << (x ? *x : "(none)") << "'\n"
        << std::string(std::to_string(i + 1).size() + 7, ' ') << "resaved '" << (y ? *y : "(none)")
        << "'\n";
  }
  if (differing > 4) d << "(" << differing << " lines differ)\n";
  if (differing == 0) d << "the files differ in their line ends\n";
  return where + " differs:\n" + d.str();
}

// ---------------------------------------------------------------------------
// The views, each by the driver's steps that build and print it.

struct ViewSteps {
  const char* name;
  std::vector<Step> steps;
};

// Every view in the order of a first build. A view of the material table
// reads the table its group's first view built.
const std::vector<ViewSteps>& Views() {
  static const std::vector<ViewSteps> views = {
      {"route grid", {{"refresh"}, {"print-grid"}}},
      {"input-data printout", {{"print-input", "1", "last"}}},
      {"document", {{"print-document"}}},
      {"material list", {{"materials", "list"}, {"print-materials"}}},
      {"links (list)", {{"print-links"}}},
      {"cut-pipe schedule (list)", {{"print-schedule"}}},
      {"material printout (list)", {{"print-material", "1", "last"}}},
      {"material summary", {{"materials", "summary"}, {"print-materials"}}},
      {"links (summary)", {{"print-links"}}},
      {"cut-pipe schedule (summary)", {{"print-schedule"}}},
      {"material printout (summary)", {{"print-material", "1", "last"}}},
  };
  return views;
}
constexpr size_t kDocumentView = 2;

// The order of the views, and another: the groups taken last to first, and
// in a material group its build first, then its other views last to first.
const std::vector<size_t> kViewOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<size_t> kOtherViewOrder = {7, 10, 9, 8, 3, 6, 5, 4, 2, 1, 0};

// Of the document's lines, those that a save and an open leave as they are
// (not its path, title and saved or modified marks).
std::string DocumentLines(const std::string& printed) {
  std::string kept;
  std::istringstream in(printed);
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with("CadExported\t") || line.starts_with("InputFinished\t") ||
        line.starts_with("RowCount\t"))
      kept += line + '\n';
  return kept;
}

size_t LineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Each view's text (its printed lines, then the boxes it showed), by its
// place in Views(), with how many lines it printed and how many steps of
// the run had run when it was built.
struct ViewSet {
  std::vector<std::string> text;
  std::vector<size_t> lines;
  std::vector<size_t> builtAt;
};

// Where two texts of a view differ: the first few differing lines.
std::string TextDifference(const std::string& a, const std::string& b, const char* first,
                           const char* second) {
  std::vector<std::string> x;
  std::vector<std::string> y;
  std::string line;
  for (std::istringstream in(a); std::getline(in, line);) x.push_back(line);
  for (std::istringstream in(b); std::getline(in, line);) y.push_back(line);
  std::ostringstream d;
  int32_t differing = 0;
  for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    const std::string* p = i < x.size() ? &x[i] : nullptr;
    const std::string* q = i < y.size() ? &y[i] : nullptr;
    if (p != nullptr && q != nullptr && *p == *q) continue;
    if (++differing > 4) continue;
    d << "line " << i + 1 << ": " << first << " '" << (p ? *p : "(none)") << "'\n"
      << std::string(std::to_string(i + 1).size() + 7, ' ') << second << " '" << (q ? *q : "(none)")
      << "'\n";
  }
  if (differing > 4) d << "(" << differing << " lines differ)\n";
  return d.str();
}

// ---------------------------------------------------------------------------
// A session: its steps, chosen or replayed, then the checks.

class SessionRun {
 public:
  SessionRun(driver::DriverSession& session, const Places& places, const Checks& checks,
             std::optional<uint64_t> seed, std::ostream* log)
      : session_(session),
        places_(places),
        checks_(checks),
        words_(session.State().catalog),
        loadedCatalogue_(ToUtf8(session.State().settings.DATAFILE)),
        log_(log),
        fresh_(checks.freshDrawing) {
    if (seed) {
      rng_.emplace(*seed);
      Rng pick(*seed ^ 0x5D1C0A7E57A710F5ull);
      converts_ = checks.stationDimensions > 0 && pick.Chance(checks.stationDimensions);
      if (converts_) drawingSettings_ = DrawingSettings(pick);
      quantityExport_ = pick.Chance(10);
      refuseFirst_ = pick.Chance(50);
      // Half the converting sessions make rows existing pipes after their
      // edits, from numbers of their own.
      if (converts_ && pick.Chance(50)) existingPipes_.emplace(pick.Next());
      // The catalogue routes from numbers of their own too.
      Rng catalogue(*seed ^ 0x3C7A1B0E5D9F2468ull);
      if (checks.catalogues != nullptr && catalogue.Chance(checks.catalogueRoutes))
        catalogueRoute_.emplace(catalogue.Next());
    }
  }

  Outcome Run(Plan plan) {
    outcome_.plan = std::move(plan);
    if (!rng_) Log(PlanText(outcome_.plan));
    CapturedOutput captured;
    captured_ = &captured;
    Session();
    captured_ = nullptr;
    return std::move(outcome_);
  }

 private:
  AppState& State() { return session_.State(); }
  const RouteTable& Route() { return session_.State().route; }

  // The log shows what the session has done so far, should the process
  // die in the next step.
  void Log(const std::string& text) {
    if (log_ == nullptr) return;
    *log_ << text;
    log_->flush();
  }

  // Runs one step; false when it ended the run (the failure is then set).
  bool RunStep(const Step& step) {
    Log(StepLine("R", step));
    outcome_.run.push_back(step);
    std::ostringstream err;
    captured_->TakeBoxes();
    status_ = session_.Run(step, err);
    output_ = captured_->TakeOutput();
    boxes_ = captured_->TakeBoxes();
    error_ = err.str();
    return status_ == 0;
  }

  // A row insertion or deletion kept the stations of every stretch but its
  // own.
  bool OtherStretchesKept(const RowCommandStations& before) {
    const std::string changed = RowCommandStationsChanged(before, Route());
    if (changed.empty()) return true;
    outcome_.what = FirstWords();
    Fail(kFailedRowCommandStations, changed);
    return false;
  }

  // A step of the edits: its failure ends the session, and so does a grid
  // that is not the one a fresh drawing gives.
  bool Edit(const Step& step) {
    // Typing left in the editor is committed first, on its own row.
    const std::optional<RowCommandStations> stations =
        EntryPending(State()) ? std::nullopt : StationsBeforeRowCommand(Route(), step);
    if (RunStep(step)) {
      if (stations && !OtherStretchesKept(*stations)) return false;
      return TypingThrownAwayByEsc(step) && GridAsDrawnAfresh();
    }
    outcome_.what = FirstWords();
    Fail(kFailedStep,
         "the step ended the run with status " + std::to_string(status_) + ": " + error_ + boxes_);
    return false;
  }

  // After Esc (typed over the cell or not), a command finds nothing to
  // commit: the editor shows the stored value of its cell.
  bool TypingThrownAwayByEsc(const Step& step) {
    if (step.size() < 5 || step[0] != "key" || step[4] != "Esc" || !EntryPending(State()))
      return true;
    outcome_.what = "typing left after Esc";
    Fail(kFailedEscTyping, "after Esc the editor still holds \"" +
                               ToUtf8(State().platform.window.EditorText()) +
                               "\", which the next command would commit\n");
    return false;
  }

  // The grid as the step left it shows in every cell the text, the colour
  // and the picture that a fresh drawing of the route (表示 → 鞘並図作成)
  // shows. The fresh drawing is made in a session of its own, so that this
  // one goes on as the printed command line repeats it.
  bool GridAsDrawnAfresh() {
    AppState& s = State();
    if (CurrentView(s) != ShownView::Input) return true;
    if (fresh_ == nullptr) {
      ownFresh_.emplace();
      ownFresh_->State().catalog = s.catalog;
      fresh_ = &*ownFresh_;
    }
    // A step that left the route, the settings and the material table as
    // they were leaves the fresh drawing as it was too. The links
    // (MaterialRow), which a material build sets, show nowhere in the grid.
    // The material table does: the 総延長 column of a K row at a stretch's
    // start reads the joint and size of the material row after the route
    // row's number, so a refresh after 材料集計 draws that row from the table
    // the build left, and so does the fresh drawing.
    const SettingValues& settings = s.settings;
    if (freshRoute_) freshRoute_->MaterialRow = s.route.MaterialRow;
    const bool sameMaterials = s.materials.JointCode == freshMaterials_.JointCode &&
                               s.materials.Diameter == freshMaterials_.Diameter;
    if (!freshRoute_ || !(*freshRoute_ == s.route) || !(freshSettings_ == settings) ||
        !sameMaterials) {
      AppState& f = fresh_->State();
      f.route = s.route;
      f.settings = s.settings;
      f.flags = s.flags;
      f.materials = s.materials;
      freshMaterials_ = s.materials;
      freshRoute_ = s.route;
      freshSettings_ = settings;
      std::ostringstream err;
      if (fresh_->Run({"refresh"}, err) != 0) {
        outcome_.what = "fresh drawing";
        Fail(kFailedGrid, "the fresh drawing failed: " + err.str());
        return false;
      }
    }
    MemoryGrid& shown = session_.Grid();
    MemoryGrid& fresh = fresh_->Grid();
    std::ostringstream d;
    std::string what;
    int32_t differing = 0;
    if (shown.Rows() != fresh.Rows() || shown.Cols() != fresh.Cols()) {
      what = "grid size";
      d << "the grid has " << shown.Rows() << " lines of " << shown.Cols()
        << " columns, a fresh drawing " << fresh.Rows() << " of " << fresh.Cols() << '\n';
    } else {
      for (int32_t line = 0; line < shown.Rows(); ++line) {
        for (int32_t col = 0; col < shown.Cols(); ++col) {
          const char* aspect = CellDifference(shown.CellAt(line, col), fresh.CellAt(line, col));
          if (aspect == nullptr) continue;
          const std::string head = ToUtf8(fresh.CellAt(0, col).text);
          if (what.empty()) what = head + ' ' + aspect;
          if (++differing <= 6)
            d << "line " << line << " column " << col << " (" << head << "): shown "
              << GridCellText(shown.CellAt(line, col)) << ", afresh "
              << GridCellText(fresh.CellAt(line, col)) << '\n';
        }
      }
    }
    if (what.empty()) return true;
    if (differing > 6) d << "(" << differing << " cells differ)\n";
    outcome_.what = what;
    Fail(kFailedGrid, "the grid as the step left it is not a fresh drawing's:\n" + d.str());
    return false;
  }

  void Fail(const char* check, std::string detail) {
    outcome_.failure = check;
    outcome_.detail = std::move(detail);
  }

  // The failed step's first box, or else why it ended the run.
  std::string FirstWords() {
    const std::string& text = boxes_.empty() ? error_ : boxes_;
    return text.substr(0, text.find('\n'));
  }

  void Session() {
    Plan& plan = outcome_.plan;
    if (rng_) {
      plan.catalogueRoute = catalogueRoute_.has_value();
      plan.start = plan.catalogueRoute || rng_->Chance(30) || places_.samples.empty()
                       ? ""
                       : rng_->Pick(places_.samples);
      plan.undoSession = rng_->Chance(50);
      plan.convert = converts_;
      plan.quantityExport = quantityExport_;
      plan.refuseFirst = refuseFirst_;
      plan.drawingSettings = drawingSettings_;
      Log("start\t" + plan.start + "\nundo\t" + (plan.undoSession ? "1\n" : "0\n"));
      if (plan.quantityExport) Log("quantities\t1\n");
      if (plan.refuseFirst) Log("refuse\t1\n");
      if (plan.catalogueRoute) Log("catalogue\t1\n");
      if (plan.convert) {
        Log("convert\t1\n");
        for (const Step& step : plan.drawingSettings) Log(StepLine("C", step));
      }
    }
    if (!Edit(plan.start.empty() ? Step{"new"} : Step{"open", plan.start})) return;
    if (rng_ && plan.catalogueRoute) {
      if (!TypeCatalogueRoute(CatalogueSession(), *checks_.catalogues, *catalogueRoute_,
                              outcome_.codesDrawn))
        return;
    } else if (rng_) {
      if (plan.start.empty()) TypeNewRoute(plan.edits);
      if (!outcome_.failure.empty()) return;
      const int32_t edits = rng_->Chance(20) ? rng_->Between(20, 60) : rng_->Between(0, 20);
      for (int32_t i = 0; i < edits; ++i)
        if (!Edit(Record(plan.edits, AnyEdit()))) return;
      if (existingPipes_ && !ExistingPipes(plan.edits)) return;
    } else {
      for (const Step& step : plan.edits)
        if (!Edit(step)) return;
    }
    if (plan.catalogueRoute && !StationSumCheck()) return;
    if (!MaterialsCheck()) return;
    if (plan.undoSession && !UndoCheck()) return;
    // The calculations from every row come first: IP間計算 from row 1 would
    // make the typed stations of its span computed ones.
    if (checks_.calculations && (!CommitPendingTyping() || !SlopePairCheck() || !OpenSlopeCheck() ||
                                 !TypedStationCheck() || !StationStartCheck() || !IpStartCheck()))
      return;
    if (!StationCheck()) return;
    RoundTrip();
    if (plan.convert && outcome_.failure.empty()) StationDimensionCheck();
  }

  // What a catalogue route needs of this session.
  CatalogueHost CatalogueSession() {
    return {[this](const Step& step) { return Edit(Record(outcome_.plan.edits, step)); },
            [this](const Step& step) { return Edit(step); },
            [this]() -> AppState& { return State(); },
            [this] { return output_; },
            [this] { return boxes_; },
            OnlyCalculationWarnings,
            places_.data,
            loadedCatalogue_};
  }

  // The stations of a catalogue route are its rows' plan distances summed
  // (catalogue_routes.h).
  bool StationSumCheck() {
    StationSums sums;
    if (!CheckStationSums(CatalogueSession(), sums)) return false;
    outcome_.catalogueStretches = sums.stretches;
    outcome_.catalogueRefused = sums.refused;
    outcome_.catalogueUnmeasured = sums.unmeasured;
    if (sums.what.empty()) return true;
    outcome_.what = sums.what;
    Fail(kFailedStationSums, sums.detail);
    return false;
  }

  // Which sessions convert, and with which settings, is chosen from the
  // seed apart from the session's own random numbers, so that the sessions
  // of the seeds stay what they were. Half keep the route's settings; the
  // others change how the drawing is laid out and written.
  static std::vector<Step> DrawingSettings(Rng& pick) {
    static const std::vector<std::vector<Step>> kVariants = {
        {{"set", "HYOUZI", "2"}},
        {{"set", "SAKUZU", "3"}},
        {{"set", "SAKUZU", "2"}},
        {{"set", "SAKUZUHOUKOU", "1"}},
        {{"set", "SAKUZUHOUKOU", "2"}},
        {{"set", "SAKUZUHOUKOU", "3"}, {"set", "GENTEN", "2"}},
        {{"set", "JWWVER", "1"}},
        {{"set", "SUNNPOUHYOUZI", "1"}},
        {{"set", "SUNNPOUHYOUZI", "1"}, {"set", "NAGASAHYOUZI", "1"}},
        {{"set", "JWCSUNNPOUKETAKUGIRI", "1"}},
        {{"set", "KANTYOUKINYU", "1"}},
        {{"set", "HATAZAIRYOU", "1"}},
        {{"set", "HATAZAIRYOU", "2"}},
        {{"set", "KATAOTIKAN", "1"}},
        {{"set", "SOKUTENNKAGENN", "2"}},
        {{"set", "SUNNPOUTI", "1"}},
    };
    if (pick.Chance(50)) return {};
    return pick.Pick(kVariants);
  }

  // Runs the steps, then converts the route into the work folder. False
  // when a step ended the run (the failure is then set); `written` gets the
  // file written, or stays empty when the conversion wrote none.
  bool ConvertRoute(const std::vector<Step>& before, std::string& written) {
    const std::string folder = DisplayPath(places_.work, "cad");
    std::error_code ignored;
    fs::remove_all(places_.startFolder / folder, ignored);
    fs::create_directories(places_.startFolder / folder, ignored);
    std::vector<Step> steps = before;
    steps.push_back({"convert", folder + "/"});
    for (const Step& step : steps) {
      if (!RunStep(step)) {
        outcome_.what = FirstWords();
        Fail(kFailedStep, "the step ended the run with status " + std::to_string(status_) + ": " +
                              error_ + boxes_);
        return false;
      }
    }
    // "convert: PATH, boxes N, CadExported 1", or "none" when it wrote no file.
    const std::string head = "convert: ";
    const size_t comma = output_.find(", boxes ");
    written.clear();
    if (output_.starts_with(head) && comma != std::string::npos &&
        output_.substr(head.size(), comma - head.size()) != "none")
      written = output_.substr(head.size(), comma - head.size());
    return true;
  }

  // Every run label of a converted drawing: its two sides differ by the
  // station lengths less the pipe-centre lengths that its spans show. A
  // route whose 測点計算 shows an input error is left out: its stations and
  // lengths are what the calculation said is wrong (stations that go back,
  // lengths below 0, rows it could not calculate). With `label-sums` the
  // labels of each stretch must also add up to its plan length, but for a
  // stretch whose own 測点計算 says that two of its rows do not connect,
  // their sizes differing or two sockets facing: its lengths across that
  // joint are no plan length. Two sizes joined by
  // a socket, for one, give the stations a size change (口径変更) where the
  // running total starts anew, while the centre length runs on across the
  // socket: the span after shows the centre length from the fitting before
  // it, and its run label carries that difference. An S-bend whose socket
  // faces the pipe's (受口同士) has its first leg left out of the
  // stations, while the totals count it.
  void RunLabelCheck(const std::string& written) {
    if (inputError_) return;
    testing::RunLabelReport report = testing::CheckRunLabels(State(), ReadBytes(fs::path(written)));
    outcome_.runLabels += report.checked;
    if (!report.faults.empty()) {
      outcome_.what = "label and spans";
      Fail(kFailedRunLabels, "the drawing " + written + " has run labels whose sides differ by " +
                                 "another length than their spans show:\n" + report.Text());
      return;
    }
    if (!checks_.labelSums || report.sumFaults.empty()) return;
    const std::vector<bool> errors = StretchesWithRowsThatDoNotConnect();
    std::erase_if(report.sumFaults, [&](const testing::StretchSumFault& f) {
      const size_t k = static_cast<size_t>(f.stretch - 1);
      return k < errors.size() && errors[k];
    });
    if (report.sumFaults.empty()) return;
    outcome_.what = "label sums";
    Fail(kFailedLabelSums, "the drawing " + written + " has stretches whose run labels do not " +
                               "add up to their plan length:\n" + report.SumText());
  }

  // An existing pipe is the first or the last row of a stretch.
  bool ExistingPipeAtAnEnd() {
    const RouteTable& t = Route();
    const int32_t last = std::min<int32_t>(t.RowCount, kRouteRows.hi - 2);
    for (int32_t r = 1; r <= last; ++r)
      if (t.PipeKind[r] == kKindX &&
          (r == 1 || t.PipeKind[r - 1].empty() || t.PipeKind[r + 1].empty()))
        return true;
    return false;
  }

  // Routes the end-flag check leaves out (yet): a stretch of existing
  // pipes alone, and a slope or offset bend point with an existing pipe at
  // a stretch's end: their drawings still lack an end flag or its station.
  bool EndFlagsLeftOut() {
    const RouteTable& t = Route();
    const int32_t last = std::min<int32_t>(t.RowCount, kRouteRows.hi - 2);
    bool slope = false;
    bool existingEnd = false;
    // Whether every row of the stretch so far is an existing pipe.
    bool existingOnly = false;
    for (int32_t r = 1; r <= last; ++r) {
      const std::u16string& b = t.BendPoint[r];
      slope |= b.find_first_of(u"UDO") != std::u16string::npos;
      const bool begins = r == 1 || t.PipeKind[r - 1].empty();
      if (begins) existingOnly = true;
      existingOnly &= t.PipeKind[r] == kKindX;
      if (t.PipeKind[r] != kKindX) continue;
      const bool ends = t.PipeKind[r + 1].empty();
      if (ends && existingOnly) return true;
      existingEnd |= begins || ends;
    }
    return slope && existingEnd;
  }

  // 測点計算 from row 1 walks the stretch it starts in alone: an input error
  // of a later stretch (a valve no row before it connects to) shows where
  // that stretch is calculated. Each is, on the route put back after, and
  // the steps are left out of the session's run. A route with one is left
  // out as one with an input error from row 1 is.
  bool LaterStretchInputError() {
    const RouteTable saved = Route();
    const size_t steps = outcome_.run.size();
    const int32_t last = std::min<int32_t>(saved.RowCount, kRouteRows.hi - 2);
    bool error = false;
    for (int32_t r = 2; r <= last && !error; ++r) {
      if (saved.PipeKind[r].empty() || !saved.PipeKind[r - 1].empty()) continue;
      int32_t stop = 0;
      error =
          !RunStep({"recalc-stations", std::to_string(r)}) || !CalculatedWithoutInputError(stop);
    }
    State().route = saved;
    outcome_.run.resize(steps);
    inputError_ = error;
    return error;
  }

  // Whether 測点計算 from each stretch's first row says that two of its rows
  // do not connect, their sizes differing or two sockets facing, for the
  // route's stretches in order; found on the route put back after, the
  // steps left out of the session's run.
  std::vector<bool> StretchesWithRowsThatDoNotConnect() {
    const RouteTable saved = Route();
    const size_t steps = outcome_.run.size();
    const int32_t last = std::min<int32_t>(saved.RowCount, kRouteRows.hi - 2);
    std::vector<bool> errors;
    for (int32_t r = 1; r <= last; ++r) {
      if (saved.PipeKind[r].empty() || (r > 1 && !saved.PipeKind[r - 1].empty())) continue;
      errors.push_back(RunStep({"recalc-stations", std::to_string(r)}) &&
                       (boxes_.find(kSizesDoNotConnect) != std::string::npos ||
                        boxes_.find(kSocketsFacing) != std::string::npos));
      State().route = saved;
    }
    outcome_.run.resize(steps);
    return errors;
  }

  // Every drawn stretch begins with its 工事始点 flag and ends with its
  // 工事終点 flag, each showing its row's station, whatever its first and
  // last rows are (an existing pipe with a length or without). Left out
  // where 測点計算 of a stretch shows an input error.
  bool EndFlagCheck(const std::string& written) {
    if (inputError_ || EndFlagsLeftOut()) return true;
    const testing::StretchEndFlagReport report =
        testing::CheckStretchEndFlags(State(), ReadBytes(fs::path(written)));
    // An end flag without its station is asked of the routes with an
    // existing pipe at a stretch's end alone: other routes still draw one
    // now and then (a lone 乙字管 of a length below a millimetre).
    if (report.starts == report.ends && (report.withoutStation.empty() || !ExistingPipeAtAnEnd()))
      return true;
    if (LaterStretchInputError()) return true;
    outcome_.what = "stretch end flags";
    Fail(kFailedEndFlags, "the drawing " + written + " has " + report.Text());
    return false;
  }

  // Every station the walk gave a row of the grid stands on a flag of the
  // drawing, whatever item the row holds and whatever the flags name. Left
  // out where 測点計算 of a stretch shows an input error, and for the routes
  // the end-flag check leaves out.
  bool FlagStationCheck(const std::string& written) {
    if (inputError_ || EndFlagsLeftOut()) return true;
    const testing::FlagStationReport report =
        testing::CheckFlagStations(State(), ReadBytes(fs::path(written)));
    if (report.Holds() || LaterStretchInputError()) return true;
    outcome_.what = "stations on flags";
    Fail(kFailedFlagStations, "the drawing " + written + " has " + report.Text());
    return false;
  }

  // The route converted into the work folder: every station dimension of
  // the drawing is the difference of the stations at the flags at its ends,
  // and every run label agrees with its spans.
  void StationDimensionCheck() {
    // A row without a name refuses 測点計算 before it calculates anything:
    // the stations are what earlier calculations from later rows and the
    // typing left, and flags may show stations no lengths join (No.0 on an
    // uncalculated row, then a typed No.3 with no pipe between).
    if (unnamedRow_) return;
    // A reducer whose smaller side meets a row of another diameter: the
    // length pass starts the next run after it, but the drawing, finding no
    // row of the reducer's size there, sets no flag where it does (no
    // 口径変更), and a span drawn across the junction shows the next run's
    // length alone. The sizes do not connect, so the junction has no length
    // a drawing could show: 測点計算 says so.
    if (reducerMismatch_) return;
    std::string written;
    if (!ConvertRoute(outcome_.plan.drawingSettings, written) || written.empty()) return;
    outcome_.converted = true;
    outcome_.existingPipes = ExistingPipesOfRoute();
    const testing::StationDimensionReport report =
        testing::CheckStationDimensions(State(), ReadBytes(fs::path(written)));
    outcome_.stationDimensions = report.checked;
    if (!report.faults.empty()) {
      outcome_.what = "span between flags";
      const std::string detail = "the drawing " + written +
                                 " has station dimensions that are not " +
                                 "the difference of the stations at their flags:\n";
      Fail(kFailedStationDims, detail + report.Text());
      return;
    }
    if (!EndFlagCheck(written) || !FlagStationCheck(written)) return;
    RunLabelCheck(written);
  }

  // The settings of the session's conversion that change only how the
  // drawing shows the route, not what the calculations give it.
  std::vector<Step> DisplaySettings() const {
    static const std::set<std::string> kDisplay = {
        "HYOUZI",       "SAKUZU",      "SAKUZUHOUKOU", "GENTEN", "JWWVER", "JWCSUNNPOUKETAKUGIRI",
        "KANTYOUKINYU", "HATAZAIRYOU", "SUNNPOUTI"};
    std::vector<Step> steps;
    for (const Step& step : outcome_.plan.drawingSettings)
      if (step.size() == 3 && step[0] == "set" && kDisplay.contains(step[1])) steps.push_back(step);
    return steps;
  }

  // The run labels of the route converted as it stands, under the display
  // settings of the session's conversion, which are put back after it.
  // None when a step failed (the failure is then set); `written` is empty
  // when no file was written.
  std::optional<testing::RunLabelReport> LabelsNow(std::string& written) {
    const std::vector<Step> display = DisplaySettings();
    std::vector<Step> back;
    for (const Step& step : display) {
      const SettingDescriptor* desc = FindSetting(FromUtf8(step[1]));
      if (desc == nullptr) continue;
      std::visit(
          [&](auto member) {
            using Field = std::remove_reference_t<decltype(State().settings.*member)>;
            if constexpr (std::is_arithmetic_v<Field>)
              back.push_back({"set", step[1], NumberText(double(State().settings.*member))});
          },
          desc->member);
    }
    if (!ConvertRoute(display, written)) return std::nullopt;
    // Read under the settings the drawing was written with.
    testing::RunLabelReport labels;
    if (!written.empty()) labels = testing::CheckRunLabels(State(), ReadBytes(fs::path(written)));
    for (const Step& step : back)
      if (!RunStep(step)) {
        Fail(kFailedStep, "the step ended the run with status " + std::to_string(status_) + ": " +
                              error_ + boxes_);
        return std::nullopt;
      }
    return labels;
  }

  // The edits of `undone`, each followed by its Esc in reverse order, give
  // back the route as it stood before them. Only the edits that left an
  // entry on the undo stack are counted (a refused entry leaves none). A
  // commit with a modifier held among them leaves no entry and stays: then
  // what the Esc presses leave must be what opening its save gives.
  bool UndoCheck() {
    Plan& plan = outcome_.plan;
    // The links are the material table's, which any numbered build sets.
    const RouteView before(Route(), State().flags.InputFinished, false);
    outcome_.startingRouteAt = outcome_.run.size();
    int32_t entries = 0;
    bool unrecorded = false;
    auto edit = [&](const Step& step) {
      const bool modifier = step.size() >= 6 && step[0] == "key" && step[5] != "0";
      const UndoStack stackBefore = State().undo;
      std::optional<RouteTable> routeBefore;
      if (modifier) routeBefore = Route();
      if (!Edit(step)) return false;
      if (modifier && !(*routeBefore == Route())) unrecorded = true;
      // The entries the step left (a command that first commits the typing
      // left in the editor leaves two: that commit's and its own; a commit
      // with a modifier held leaves none, but marks the newest entry).
      const UndoStack& now = State().undo;
      if (!(now.entries == stackBefore.entries)) {
        int32_t added = 0;
        for (int32_t k = 1; k <= kUndoEntries.hi; ++k)
          if (now.entries[k].id > stackBefore.lastId) ++added;
        entries += modifier ? added : std::max(added, 1);
      }
      return true;
    };
    if (rng_) {
      const int32_t wanted = rng_->Between(1, 9);
      for (int32_t tries = 0; entries < wanted && tries < 3 * wanted; ++tries)
        if (!edit(Record(plan.undone, UndoableEdit()))) return false;
    } else {
      for (const Step& step : plan.undone) {
        if (entries >= 10) break;  // the stack keeps ten
        if (!edit(step)) return false;
      }
    }
    // Past ten the oldest entries are gone: the starting route cannot come back.
    if (entries > 10) return true;
    outcome_.undoEntries = entries;
    for (int32_t i = 0; i < entries; ++i) {
      MemoryGrid& g = session_.Grid();
      if (!Edit({"key", std::to_string(g.CurrentRow()), std::to_string(g.CurrentCol()), "", "Esc",
                 "0"}))
        return false;
    }
    if (unrecorded) return MaterialsCheck() && ReopenAfterEsc();
    // The route given back is the one the material check after the edits
    // built on.
    const RouteView after(Route(), State().flags.InputFinished, false);
    std::set<std::string> names;
    const std::string difference = RouteDifference(before, after, names);
    if (difference.empty()) return true;
    for (const std::string& name : names)
      outcome_.what += (outcome_.what.empty() ? "" : " ") + name;
    Fail(kFailedUndo, std::to_string(entries) + " edits and " + std::to_string(entries) +
                          " Esc did not give back the starting route:\n" + difference);
    return false;
  }

  // The files of a save, open and save in the work folder, as the steps
  // name them and as this program finds them; none is left from an earlier
  // one. `written`: the route was saved into the first.
  struct ScratchSave {
    std::string saved;
    std::string resaved;
    fs::path savedFile;
    fs::path resavedFile;
    bool written = false;
  };
  ScratchSave SaveToScratch() {
    ScratchSave f;
    f.saved = DisplayPath(places_.work, "saved.SNM");
    f.resaved = DisplayPath(places_.work, "resaved.SNM");
    f.savedFile = places_.startFolder / f.saved;
    f.resavedFile = places_.startFolder / f.resaved;
    std::error_code ignored;
    fs::remove(f.savedFile, ignored);
    fs::remove(f.resavedFile, ignored);
    f.written = RunStep({"save-as", f.saved}) && fs::exists(f.savedFile);
    return f;
  }

  // What Esc left over changes it did not record is what opening its save
  // gives, every value (derived ones and the pictures too) but the links;
  // and save, open and save give the same bytes. The grid it left was
  // checked against a fresh drawing after each Esc.
  bool ReopenAfterEsc() {
    const ScratchSave files = SaveToScratch();
    // A save that refused the route and said so leaves nothing to read back.
    if (!files.written) return true;
    const std::string& saved = files.saved;
    const std::string& resaved = files.resaved;
    const fs::path& savedFile = files.savedFile;
    const fs::path& resavedFile = files.resavedFile;
    const RouteView left(Route(), State().flags.InputFinished, false, true);
    const size_t savedAt = outcome_.run.size();
    const int32_t errorBoxes = session_.ErrorBoxes();
    if (!RunStep({"open", saved}) || session_.ErrorBoxes() > errorBoxes) {
      outcome_.what = FirstWords();
      Fail(kFailedReopen, "opening the file saved after Esc: " + error_ + boxes_);
      return false;
    }
    outcome_.reopenedAfterEsc = true;
    std::set<std::string> names;
    const std::string difference =
        RouteDifference(left, RouteView(Route(), State().flags.InputFinished, false, true), names);
    if (!difference.empty()) {
      outcome_.startingRouteAt = savedAt;
      FailWithNames(kFailedEscReopen, names,
                    "opening the route saved after Esc gives another route:\n" + difference);
      return false;
    }
    if (!RunStep({"save-as", resaved}) || session_.ErrorBoxes() > errorBoxes ||
        !fs::exists(resavedFile)) {
      outcome_.what = FirstWords();
      Fail(kFailedResave, "saving the route reopened after Esc: " + error_ + boxes_);
      return false;
    }
    const std::string a = ReadBytes(savedFile);
    const std::string b = ReadBytes(resavedFile);
    if (a == b) return true;
    Fail(kFailedBytes, "after Esc: " + FileDifference(a, b, outcome_.what));
    return false;
  }

  // The cut pieces the route's rows give the material table: one a cut-pipe
  // row, or its count where it keeps one.
  double CutPieces() {
    const RouteTable& t = Route();
    double pieces = 0;
    for (int32_t r = 1; r <= t.RowCount; ++r)
      if (cut_schedule::ClassifyPieceRow(t.ItemName[r]) != cut_schedule::PieceRow::None)
        pieces += std::max(1.0, t.Length1[r]);
    return pieces;
  }

  // 材料集計, and in the sessions that ask for it the quantity export's build
  // (its summary, on the table 材料集計 built), on the route as it stands:
  // neither ends the run nor shows an error box.
  bool MaterialsCheck() {
    const int32_t errorBoxes = session_.ErrorBoxes();
    for (const Step& step : {Step{"materials", "summary"}, Step{"quantity-rows", "summary"}}) {
      if (step[0] == "quantity-rows" && !outcome_.plan.quantityExport) continue;
      const bool ran = RunStep(step);
      // A route whose cut pieces fill the cut-pipe schedule (less a spacer
      // row per block) may be refused with a warning; the export's build
      // reads the same table and is not tried then.
      if (ran && output_.find("materials summary: refused") != std::string::npos &&
          session_.ErrorBoxes() == errorBoxes &&
          CutPieces() + kMaterialBlocks.hi > kCutScheduleRows.hi)
        return true;
      const bool built = ran && session_.ErrorBoxes() == errorBoxes &&
                         output_.find(": failed") == std::string::npos;
      if (built) {
        ++(step[0] == "materials" ? outcome_.materialBuilds : outcome_.quantityBuilds);
        continue;
      }
      outcome_.what = step[0] + ": " + FirstWords();
      Fail(kFailedMaterials,
           step[0] + ' ' + step[1] +
               (ran ? " showed an error box:\n"
                    : " ended the run with status " + std::to_string(status_) + ": " + error_) +
               boxes_);
      return false;
    }
    return true;
  }

  // 測点計算 from row 1 on the route the edits left, then IP間計算 from row 1
  // and 測点計算 again: after each calculation that showed no box only
  // station rows carry a station, and 測点計算 changes nothing of the route
  // IP間計算 left. A route with an input error is left out: there the
  // calculation stops its passes early and a second one may still move a
  // station.
  bool StationCheck() {
    int32_t stop = 0;
    if (!Edit({"recalc-stations", "1"})) return false;
    inputError_ = !CalculatedWithoutInputError(stop);
    // 測点計算 from row 1 walks the stretch it starts in alone (none where
    // the route begins with rows without a pipe kind): a row without a name
    // in another stretch, which refuses that stretch's calculation, leaves
    // its stations as uncalculated all the same.
    unnamedRow_ = output_.starts_with("recalc-stations 1: refused, a row without name") ||
                  HasRowWithoutName();
    reducerMismatch_ = ReducerMeetsAnotherSize();
    if (!inputError_ && !OnlyStationRowsCarryAStation(stop)) return false;
    if (!Edit({"ip-division", "1"})) return false;
    // A refused division, or one whose calculation showed a box, changed
    // nothing or stopped short.
    if (!output_.starts_with("ip-division 1: rows") || !boxes_.empty()) return true;
    const RouteView divided(State());
    outcome_.startingRouteAt = outcome_.run.size();
    if (!Edit({"recalc-stations", "1"})) return false;
    std::set<std::string> names;
    const std::string difference = RouteDifference(divided, RouteView(State()), names);
    if (!difference.empty()) {
      outcome_.what.clear();
      for (const std::string& name : names)
        outcome_.what += (outcome_.what.empty() ? "" : " ") + name;
      Fail(kFailedIpStations, "測点計算 after IP間計算 changed the route:\n" + difference);
      return false;
    }
    return !CalculatedWithoutInputError(stop) || OnlyStationRowsCarryAStation(stop);
  }

  // The last 測点計算 said that a reducer (片落管) and the row after it do not
  // connect, their diameters differing (接続出来ません(口径が違います)).
  bool ReducerMeetsAnotherSize() {
    for (size_t at = boxes_.find(kSizesDoNotConnect); at != std::string::npos;
         at = boxes_.find(kSizesDoNotConnect, at + 1)) {
      const size_t line = boxes_.rfind('\n', at);
      int32_t row = 0, next = 0;
      const std::string box = boxes_.substr(line == std::string::npos ? 0 : line + 1);
      const size_t no = box.find("] No ");
      if (no == std::string::npos ||
          std::sscanf(box.c_str() + no, "] No %d と　No %d", &row, &next) != 2)
        continue;
      if (row >= 1 && row < kRouteRows.hi && next == row + 1 &&
          RowElementCategory(State(), row) == kCatReducer)
        return true;
    }
    return false;
  }

  // A row of the route with a pipe kind (other than an existing pipe) and
  // no 名称, which 測点計算 of its stretch refuses for.
  bool HasRowWithoutName() {
    const RouteTable& t = Route();
    for (int32_t r = 1; r <= t.RowCount && r < kRouteRows.hi; ++r) {
      std::u16string code = t.ItemCode[r];
      std::erase(code, u' ');
      if (!t.PipeKind[r].empty() && t.PipeKind[r] != kKindX && code.empty()) return true;
    }
    return false;
  }

  // Whether the last step was a 測点計算 that showed no box; `stop` gets the
  // row its walk stopped at.
  bool CalculatedWithoutInputError(int32_t& stop) {
    int32_t boxes = -1;
    return std::sscanf(output_.c_str(), "recalc-stations %*d: stop row %d, boxes %d", &stop,
                       &boxes) == 2 &&
           boxes == 0;
  }

  // A row that carries a station the walk computed is a row the walk stops
  // at, where the running station has moved on from the row before it that
  // carries one: it does not repeat that row's station while pipe lies
  // between them (unless the user typed a station distance of 0 or below,
  // or one of half a millimetre or less: the walk moves the station on by a
  // distance above 0 only, and rounds the running station to whole
  // millimetres, so a typed 0.001 leaves it where it was).
  bool OnlyStationRowsCarryAStation(int32_t stop) {
    const RouteTable& t = Route();
    const int32_t last = std::min<int32_t>({stop, t.RowCount + 1, kRouteRows.hi - 1});
    int32_t carrier = 0;
    double pipe = 0;
    for (int32_t r = 1; r <= last; ++r) {
      if (t.StationNo[r] == 0 && t.PlusStation[r] == 0) {
        pipe += PipeLengthOfRow(t, r);
        continue;
      }
      const bool computed = t.StationNoEntered[r] == 0 && t.PlusEntered[r] == 0;
      const bool typedNoDistance = t.StationLen1[r] == ZeroMarker ||
                                   (t.StationLenEntered[r] != 0 && t.StationLen1[r] <= 0.5);
      if (carrier != 0 && computed && pipe > 0 && !typedNoDistance &&
          t.StationNo[r] == t.StationNo[carrier] && t.PlusStation[r] == t.PlusStation[carrier]) {
        outcome_.what = "a station repeated over pipe";
        Fail(kFailedStationRows, "row " + std::to_string(r) + " (" + ToUtf8(t.ItemName[r]) +
                                     ") carries No." + std::to_string(t.StationNo[r]) + "+" +
                                     NumberText(t.PlusStation[r]) + ", the station of row " +
                                     std::to_string(carrier) + " (" + ToUtf8(t.ItemName[carrier]) +
                                     "), with " + NumberText(pipe) + " mm of pipe between them\n");
        return false;
      }
      carrier = r;
      pipe = 0;
    }
    return true;
  }

  // ---- the calculations from other rows than the first

  // Typing left in the editor is committed first, as Enter commits it: a
  // calculation commits it before it runs, whether it then runs or not.
  bool CommitPendingTyping() {
    if (!EntryPending(State())) return true;
    MemoryGrid& g = session_.Grid();
    return Edit({"key", std::to_string(g.CurrentRow()), std::to_string(g.CurrentCol()),
                 ToUtf8(State().platform.window.EditorText()), "Enter", "0"});
  }

  // The route, the grid and the undo history as they stood before a step.
  struct Before {
    RouteTable route;
    int32_t finished = 0;
    int32_t gridRows = 0;
    int32_t gridCols = 0;
    std::vector<MemoryGrid::Cell> grid;
    UndoStack undo;
  };

  Before Take() {
    MemoryGrid& g = session_.Grid();
    Before b{Route(), State().flags.InputFinished, g.Rows(), g.Cols(), {}, State().undo};
    b.grid.reserve(static_cast<size_t>(b.gridRows) * static_cast<size_t>(b.gridCols));
    for (int32_t line = 0; line < b.gridRows; ++line)
      for (int32_t col = 0; col < b.gridCols; ++col) b.grid.push_back(g.CellAt(line, col));
    return b;
  }

  // How a calculation step went.
  enum class Calc {
    Failed,      // the step ended the run (the failure is set)
    Ran,         // it calculated, and showed no box but passed-over stations and slopes left out
    InputError,  // it calculated and showed another box: its passes may have stopped early
    NotRun,      // it did not calculate: refused, or stopped by a question or an error
  };

  // Runs 測点計算 ("recalc-stations") or IP間計算 ("ip-division") from route
  // row `row`; `stop` gets the row 測点計算's walk stopped at.
  Calc Calculate(const char* step, int32_t row, int32_t* stop = nullptr) {
    if (!Edit({step, std::to_string(row)})) return Calc::Failed;
    int32_t number = 0;
    const std::string ran = std::string(step) + " %*d: " +
                            (std::string(step) == "ip-division" ? "rows %d" : "stop row %d");
    if (std::sscanf(output_.c_str(), ran.c_str(), &number) != 1) return Calc::NotRun;
    if (stop != nullptr) *stop = number;
    return OnlyCalculationWarnings(boxes_) ? Calc::Ran : Calc::InputError;
  }

  void FailWithNames(const char* check, const std::set<std::string>& names, std::string detail) {
    outcome_.what.clear();
    for (const std::string& name : names)
      outcome_.what += (outcome_.what.empty() ? "" : " ") + name;
    Fail(check, std::move(detail));
  }

  // A calculation that did not run left the route, the grid and the undo
  // history as `before` holds them; `at` is the run's length before its step.
  bool Unchanged(const Before& before, size_t at, const std::string& calculation) {
    // The question before a calculation finishes the input when answered
    // Yes, which changes the route whatever the calculation then does.
    if (before.finished == 0 && State().flags.InputFinished != 0) return true;
    ++outcome_.refusals;
    std::set<std::string> names;
    std::string difference;
    if (!SameRoute(before.route, Route()) || before.finished != State().flags.InputFinished) {
      difference = RouteDifference(RouteView(before.route, before.finished, false),
                                   RouteView(Route(), State().flags.InputFinished, false), names);
    }
    MemoryGrid& g = session_.Grid();
    if (difference.empty() && (g.Rows() != before.gridRows || g.Cols() != before.gridCols)) {
      names.insert("grid size");
      difference = "the grid had " + std::to_string(before.gridRows) + " lines, now " +
                   std::to_string(g.Rows()) + '\n';
    }
    for (size_t i = 0; difference.empty() && i < before.grid.size(); ++i) {
      const int32_t line = static_cast<int32_t>(i) / before.gridCols;
      const int32_t col = static_cast<int32_t>(i) % before.gridCols;
      if (const char* aspect = CellDifference(before.grid[i], g.CellAt(line, col))) {
        names.insert(std::string("grid ") + aspect);
        difference = "line " + std::to_string(line) + " column " + std::to_string(col) + ": " +
                     GridCellText(before.grid[i]) + " -> " + GridCellText(g.CellAt(line, col)) +
                     '\n';
      }
    }
    if (difference.empty() && !(before.undo.entries == State().undo.entries &&
                                before.undo.lastId == State().undo.lastId)) {
      names.insert("undo history");
      difference = "the undo history changed\n";
    }
    if (difference.empty()) {
      // Nor does it show a box twice.
      const std::string repeated = RepeatedBox(boxes_);
      if (repeated.empty()) return true;
      outcome_.startingRouteAt = at;
      Fail(kFailedBoxTwice, calculation + " did not run and showed a box twice:\n" + repeated);
      return false;
    }
    outcome_.startingRouteAt = at;
    FailWithNames(kFailedRefusedChanged, names,
                  calculation + " did not run but changed what it found:\n" + boxes_ + difference);
    return false;
  }

  // The first row of the stretch that holds route row r: row 1, or the
  // first row after a row without a pipe kind.
  int32_t StretchFirstRow(int32_t r) {
    const RouteTable& t = Route();
    while (r > 1 && !t.PipeKind[r - 1].empty()) --r;
    return std::max(r, 1);
  }

  // The first row after `from` that begins a stretch: it has a pipe kind
  // and the row before it has none. Past the rows in use when there is none.
  int32_t NextStretch(int32_t from) {
    const RouteTable& t = Route();
    const int32_t last = LastUsedRow();
    for (int32_t r = std::max(from, 1) + 1; r <= last; ++r)
      if (t.PipeKind[r - 1].empty() && !t.PipeKind[r].empty()) return r;
    return last + 1;
  }

  // The rows with a computed station each stretch's 測点計算 and the route's
  // IP間計算 are tried from, besides those with a typed one: enough to keep
  // the test within its time.
  static constexpr size_t kComputedStarts = 3;

  // 測点計算 from the first row of each stretch, then from the rows of the
  // stretch that carry a station (those RowsToTry takes): a calculation
  // from such a row gives it
  // and every row after it up to the stretch's end the station, the
  // 測点間長 and the running totals that the calculation from the first row
  // gave. A stretch whose calculation shows an input error is left out (its
  // passes stop early). A calculation that does not run changes nothing.
  bool StationStartCheck() {
    for (int32_t first = Route().PipeKind[1].empty() ? NextStretch(1) : 1;
         first <= LastUsedRow();) {
      Before before = Take();
      size_t at = outcome_.run.size();
      int32_t stop = 0;
      const Calc base = Calculate("recalc-stations", first, &stop);
      if (base == Calc::Failed) return false;
      if (base == Calc::NotRun &&
          !Unchanged(before, at, "測点計算 from row " + std::to_string(first)))
        return false;
      const int32_t next = NextStretch(std::max(first, stop - 1));
      if (base != Calc::Ran) {
        first = next;
        continue;
      }
      const RouteTable calculated = Route();
      const size_t calculatedAt = outcome_.run.size();
      const int32_t end = std::min<int32_t>(stop, kRouteRows.hi - 1);
      std::vector<int32_t> carriers;
      for (int32_t r = first + 1; r < end; ++r)
        if (CarriesStation(calculated, r)) carriers.push_back(r);
      for (int32_t r : RowsToTry(calculated, carriers, kComputedStarts)) {
        if (r > Route().RowCount + 1) break;
        before = Take();
        at = outcome_.run.size();
        int32_t stopFromRow = 0;
        const Calc c = Calculate("recalc-stations", r, &stopFromRow);
        if (c == Calc::Failed) return false;
        if (c == Calc::NotRun) {
          if (!Unchanged(before, at, "測点計算 from row " + std::to_string(r))) return false;
          continue;
        }
        if (c == Calc::InputError) break;
        // A text row starts the calculation on the row after it.
        const int32_t start = std::max(StationCalcStartRow(before.route, r), r);
        std::set<std::string> names;
        std::ostringstream d;
        int32_t differing = 0;
        if (stopFromRow != stop) {
          names.insert("stop row");
          d << "the walk stopped at row " << stopFromRow << ", from row " << first << " at " << stop
            << '\n';
        }
        for (int32_t k = start; k <= end; ++k)
          NoteRowDifference("row " + std::to_string(k), CalculatedValues(calculated, k),
                            CalculatedValues(Route(), k), d, names, differing);
        if (differing > 6) d << "(" << differing << " rows differ)\n";
        if (names.empty()) continue;
        outcome_.startingRouteAt = calculatedAt;
        FailWithNames(kFailedStationStart, names,
                      "測点計算 from row " + std::to_string(r) + " (" +
                          StationWords(before.route, r) +
                          ") gave other values than 測点計算 from row " + std::to_string(first) +
                          ":\n" + d.str());
        return false;
      }
      first = next;
    }
    return true;
  }

  // 測点計算 from the first row of each stretch from row `first` to the one
  // that holds row `last` (a span may end in a stretch after its start
  // row's), the last stretch first:
  // the running totals of a stretch begin on the row before it, the end row
  // of the stretch before, which that stretch's own calculation then gives
  // its total again. `clean` turns false when one showed an input error or
  // did not run (then the stretch before keeps the total the one after it
  // left). False when a step ended the run.
  bool CalculateStretches(int32_t first, int32_t last, bool& clean) {
    std::vector<int32_t> firstRows;
    for (int32_t s = first; s <= std::min(last, LastUsedRow()); s = NextStretch(s))
      firstRows.push_back(s);
    for (auto s = firstRows.rbegin(); s != firstRows.rend(); ++s) {
      const Calc c = Calculate("recalc-stations", *s);
      if (c == Calc::Failed) return false;
      if (c != Calc::Ran) clean = false;
    }
    return true;
  }

  // The division of a span rounds its length to whole millimetres (once
  // more after a slope or offset correction) and leaves a remainder below
  // 1 mm that no pipe takes, so the end station may move by up to this much.
  static constexpr double kEndStationTolerance = 2.0;  // mm

  // IP間計算 from the station rows RowsToTry takes, the last first, so that each
  // span is divided as the edits left it (a division moves only the rows
  // after its start): a division keeps the station of the span's end row
  // to its rounding, and 測点計算 from the first row of its stretch and of
  // every stretch up to its end row's then changes nothing; when it does not
  // divide it shows a warning and changes nothing.
  bool IpStartCheck() {
    std::vector<int32_t> stationRows;
    for (int32_t r = LastUsedRow(); r >= 1; --r)
      if (IsStationRow(Route(), r)) stationRows.push_back(r);
    for (int32_t r : RowsToTry(Route(), stationRows, kComputedStarts)) {
      // The question before the first calculation may have finished the
      // input and dropped rows.
      if (r > Route().RowCount + 1) continue;
      if (!RefuseACalculation(0)) return false;
      const Before before = Take();
      const RouteTable& t = before.route;
      // The span's end row: the first row after r that carries a station.
      int32_t end = r + 1;
      while (end <= t.RowCount && !CarriesStation(t, end)) ++end;
      const int32_t lastUsed = LastUsedRow();
      const size_t at = outcome_.run.size();
      const Calc c = Calculate("ip-division", r);
      if (c == Calc::Failed) return false;
      const std::string calculation = "IP間計算 from row " + std::to_string(r);
      if (c == Calc::NotRun) {
        if (boxes_.empty()) {
          outcome_.what = "no warning";
          outcome_.startingRouteAt = at;
          Fail(kFailedIpEnd, calculation + " did not divide and showed no warning\n");
          return false;
        }
        if (!Unchanged(before, at, calculation)) return false;
        continue;
      }
      // The calculation after the division stopped its passes early: the
      // stations are not settled enough to compare.
      if (c == Calc::InputError) return true;
      // The rows after the span moved by the rows the division inserted or
      // deleted (a transition row inserted right after the end row leaves
      // the end row one place higher); the row count tells how many, or,
      // where it changed by more, the last row in use. A division that
      // deleted its start row (a cut pipe it left no length) moves the end
      // row onto the start row's place.
      const RouteTable& now = Route();
      const int32_t byCount = now.RowCount - t.RowCount;
      const int32_t byLastRow = LastUsedRow() - lastUsed;
      int32_t endNow = 0;
      for (int32_t lowest : {r + 1, r})
        for (int32_t candidate :
             {end + byCount, end + byCount - 1, end + byLastRow, end + byLastRow - 1})
          if (endNow == 0 && candidate >= lowest && candidate <= kRouteRows.hi - 1 &&
              now.PipeKind[candidate] == t.PipeKind[end] &&
              now.ItemCode[candidate] == t.ItemCode[end])
            endNow = candidate;
      const double interval = State().settings.LEN;
      const double difference =
          endNow == 0
              ? 0
              : std::abs(StationMetres(now, endNow, interval) - StationMetres(t, end, interval)) *
                    1000;
      if (endNow == 0 || difference > kEndStationTolerance + 1e-6) {
        outcome_.what = endNow == 0 ? "end row lost" : "end station moved";
        outcome_.startingRouteAt = at;
        Fail(kFailedIpEnd,
             calculation + " to row " + std::to_string(end) + " (" + ToUtf8(t.ItemName[end]) +
                 ", " + StationWords(t, end) + "): " +
                 (endNow == 0 ? std::string("the end row is not found after the division")
                              : "row " + std::to_string(endNow) + " now carries " +
                                    StationWords(now, endNow) + ", " + NumberText(difference) +
                                    " mm away") +
                 '\n' + boxes_);
        return false;
      }
      // The rows after the span moved as far as its end row, or one place
      // further where a transition row came in right after it.
      const int32_t shift =
          endNow - end == byCount || endNow - end == byCount - 1 ? byCount : byLastRow;
      if (!OtherRowsKept(
              t, r, end, shift, at,
              calculation + " to row " + std::to_string(end) + " changed rows outside its span"))
        return false;
      ++outcome_.divisions;
      outcome_.largestEndDifference = std::max(outcome_.largestEndDifference, difference);
      if (SlopeOrOffsetPair(t.BendPoint[r], t.BendPoint[end])) {
        ++outcome_.pairDivisions;
        outcome_.largestPairDifference = std::max(outcome_.largestPairDifference, difference);
      }
      const RouteView divided(State());
      const size_t dividedAt = outcome_.run.size();
      bool clean = true;
      if (!CalculateStretches(StretchFirstRow(r), endNow, clean)) return false;
      if (!clean) continue;
      std::set<std::string> names;
      const std::string changed = RouteDifference(divided, RouteView(State()), names);
      if (changed.empty()) continue;
      outcome_.startingRouteAt = dividedAt;
      FailWithNames(kFailedIpStations, names,
                    "測点計算 after " + calculation + " changed the route:\n" + changed);
      return false;
    }
    return true;
  }

  // ---- a calculation refused first

  // In the sessions that ask for it, a calculation refused off a station
  // row right before a station is typed on route row `typedOn` (0: before
  // an IP間計算): IP間計算 and 測点計算 in turn, from the row after the last
  // (which has no span after it, and no diameter) and every other time from
  // a row of the route that fails the station-row test, never `typedOn`. It
  // must be refused and change nothing. A refused IP間計算 asks for its
  // retry on its own row only, where no typing here goes; a refused
  // 測点計算 asks for nothing. False when a step ended the run (the failure
  // is then set).
  bool RefuseACalculation(int32_t typedOn) {
    if (!outcome_.plan.refuseFirst || State().flags.InputFinished == 0) return true;
    const RouteTable& t = Route();
    const int32_t turn = outcome_.refusedFirst;
    const bool ip = turn % 2 == 0;
    auto refused = [&](int32_t r) {
      return r != typedOn &&
             (ip ? r > t.RowCount || !IsStationRow(t, r) : StationCalcStartRow(t, r) == 0);
    };
    std::vector<int32_t> rows;
    for (int32_t r = 2; r <= t.RowCount; ++r)
      if (refused(r)) rows.push_back(r);
    int32_t row = t.RowCount + 1;
    if (!rows.empty() && (turn / 2) % 2 == 1)
      row = rows[static_cast<size_t>(turn / 4) % rows.size()];
    if (!refused(row)) return true;
    const Before before = Take();
    const size_t at = outcome_.run.size();
    const char* step = ip ? "ip-division" : "recalc-stations";
    const Calc c = Calculate(step, row);
    if (c == Calc::Failed) return false;
    const std::string calculation =
        std::string(ip ? "IP間計算" : "測点計算") + " from row " + std::to_string(row);
    if (c != Calc::NotRun) {
      outcome_.what = "ran off a station row";
      outcome_.startingRouteAt = at;
      Fail(kFailedOwnSpan, calculation + ", which is no station row, was not refused\n" + boxes_);
      return false;
    }
    ++outcome_.refusedFirst;
    return Unchanged(before, at, calculation);
  }

  // `before` (the route as the step from run index `at` found it) and the
  // route now agree in what the user gave every row but rows `first` to
  // `last` of `before` (and what they became): the rows before them at the
  // same places, those after them `shift` places further on now. Else the
  // failure "own-span" names the values that differ, `what` saying what
  // changed them.
  bool OtherRowsKept(const RouteTable& before, int32_t first, int32_t last, int32_t shift,
                     size_t at, const std::string& what) {
    const RouteTable& now = Route();
    std::set<std::string> names;
    std::ostringstream d;
    int32_t differing = 0;
    auto compare = [&](int32_t k, int32_t kNow) {
      NoteRowDifference("row " + std::to_string(k) + " (now " + std::to_string(kNow) + ")",
                        TypedValues(before, k), TypedValues(now, kNow), d, names, differing);
    };
    for (int32_t k = 1; k < first; ++k) compare(k, k);
    for (int32_t k = last + 1; k <= before.RowCount + 1 && k + shift < kRouteRows.hi; ++k)
      if (k + shift >= 1) compare(k, k + shift);
    if (names.empty()) return true;
    if (differing > 6) d << "(" << differing << " rows differ)\n";
    outcome_.startingRouteAt = at;
    FailWithNames(kFailedOwnSpan, names, what + ":\n" + d.str() + boxes_);
    return false;
  }

  // ---- a station typed on a row

  // Each row a warning 262 among `boxes` names, with the next station row
  // it names.
  static std::map<int32_t, int32_t> PassedOverRows(const std::string& boxes) {
    static const std::string text = ToUtf8(ErrorText(kTextStationPassedOver));
    static const std::string head = text.substr(0, text.find("%1"));
    static const std::string middle =
        text.substr(text.find("%2") + 2, text.find("%3") - text.find("%2") - 2);
    std::map<int32_t, int32_t> named;
    std::istringstream in(boxes);
    std::string box;
    while (std::getline(in, box)) {
      const size_t at = box.find(head);
      const size_t nextAt = box.find(middle, at);
      if (at == std::string::npos || nextAt == std::string::npos) continue;
      int32_t row = 0;
      int32_t next = 0;
      std::sscanf(box.c_str() + at + head.size(), "%d", &row);
      std::sscanf(box.c_str() + nextAt + middle.size(), "%d", &next);
      named[row] = next;
    }
    return named;
  }

  // The station route row r stands at by the lengths the calculation left:
  // its own, or, between two rows that carry one, the station before it
  // advanced by the pipe-centre length the length pass ran up from there to
  // r, where the row after it is reached by the same run-up. Empty when
  // that cannot be told.
  std::optional<double> StationByLengths(const RouteTable& t, int32_t first, int32_t stop,
                                         int32_t r) {
    const double interval = State().settings.LEN;
    auto carries = [&](int32_t k) { return k == first || CarriesStation(t, k); };
    if (CarriesStation(t, r)) return StationMetres(t, r, interval);
    if (t.Subtract[first] != 0) return std::nullopt;
    int32_t from = r - 1;
    while (from > first && !carries(from)) --from;
    int32_t to = r + 1;
    while (to <= stop && !carries(to)) ++to;
    if (to > stop) return std::nullopt;
    for (int32_t m = from + 2; m <= to; ++m)
      if (t.CentreLen1[m] < t.CentreLen1[m - 1]) return std::nullopt;
    auto runUp = [&](int32_t k) {
      return std::round((StationMetres(t, from, interval) + t.CentreLen1[k] / 1000) * 1000) / 1000;
    };
    if (std::abs(runUp(to) - StationMetres(t, to, interval)) > 0.0005) return std::nullopt;
    return runUp(r);
  }

  // Types a station on route row r: the number alone (when `plusToo` is
  // false) or the number and the plus. False when a step ended the run;
  // `taken` turns false when the row did not take it as typed.
  bool TypeStation(int32_t r, double metres, bool plusToo, bool& taken) {
    const double interval = State().settings.LEN;
    const double no =
        metres >= 0 ? std::floor(metres / interval + 1e-7) : std::trunc(metres / interval);
    const double plus = std::round((metres - no * interval) * 1000) / 1000;
    taken = false;
    if (std::abs(no) > 9000) return true;
    if (!Edit(Key(2 * r - 1, 1, std::to_string(static_cast<int32_t>(no))))) return false;
    if (plusToo && !Edit(Key(2 * r - 1, 2, NumberText(plus)))) return false;
    const RouteTable& t = Route();
    taken = t.StationNoEntered[r] != 0 && t.StationNo[r] == no &&
            (!plusToo || (t.PlusEntered[r] != 0 && std::abs(t.PlusStation[r] - plus) < 0.0005));
    return true;
  }

  // ---- a slope that no row closes

  // A U or D bend point typed on a bend that no bend point of its stretch
  // pairs with (the other letter and the same angle), then 測点計算 from the
  // first row of the stretch: no station, 管芯長, 測点間長 or running total
  // of the stretch moves, the bend point stays as typed, and one warning
  // names it. One stretch a session, the first with a bend to type on; the
  // bend point stays for the checks after this one.
  bool OpenSlopeCheck() {
    const RouteTable& t = Route();
    for (int32_t first = t.PipeKind[1].empty() ? NextStretch(1) : 1; first <= LastUsedRow();
         first = NextStretch(first)) {
      int32_t end = first;
      while (end <= std::min<int32_t>(t.RowCount + 1, kRouteRows.hi - 2) &&
             !t.PipeKind[end].empty())
        ++end;
      int32_t bend = 0;
      std::u16string code;
      LoneSlopeOn(first, end, bend, code);
      if (bend == 0) continue;
      int32_t stop = 0;
      const Calc base = Calculate("recalc-stations", first, &stop);
      if (base == Calc::Failed) return false;
      if (base == Calc::Ran) return OpenSlopeTrial(first, stop, bend, code);
    }
    return true;
  }

  // A bend without a bend point among rows `first` to `end`, outside every
  // closed slope (the middle one of them), and a slope bend point for it that no row of the stretch
  // pairs with: U on even rows, D on odd ones, with the bend's own angle where its code is one,
  // else another. `bend` stays 0 when there is none.
  void LoneSlopeOn(int32_t first, int32_t end, int32_t& bend, std::u16string& code) {
    const RouteTable& t = Route();
    std::vector<int32_t> bends;
    for (int32_t r = first; r < end; ++r)
      if (t.BendPoint[r].empty() && RowElementCategory(State(), r) == kCatBend &&
          SlopeAround(t, r).opening == 0)
        bends.push_back(r);
    if (bends.empty()) return;
    const int32_t r = bends[bends.size() / 2];
    const std::u16string& item = t.ItemCode[r];
    std::vector<std::u16string> angles;
    if (!item.empty() &&
        std::all_of(item.begin(), item.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
      angles.push_back(item);
    for (const char16_t* a : {u"45", u"22", u"11", u"5", u"90"}) angles.push_back(a);
    for (const std::u16string& angle : angles) {
      const std::u16string slope = (r % 2 == 0 ? u"U" : u"D") + angle;
      const std::u16string closing = ClosingBendPoint(slope);
      bool paired = false;
      for (int32_t k = first; k < end; ++k) paired = paired || t.BendPoint[k] == closing;
      if (paired) continue;
      bend = r;
      code = slope;
      return;
    }
  }

  // How many boxes of the last step named the slope bend point `code` on
  // row r as one no row closes.
  int32_t TimesNamedUnclosed(int32_t r, const std::u16string& code) const {
    return TimesSlopeLeftOut(boxes_, r, code);
  }

  bool OpenSlopeTrial(int32_t first, int32_t stop, int32_t r, const std::u16string& code) {
    const RouteTable before = Route();
    const size_t beforeAt = outcome_.run.size();
    if (!Edit(Key(2 * r - 1, 8, ToUtf8(code)))) return false;
    // A row that does not take it.
    if (Route().BendPoint[r] != code) return true;
    int32_t stopNow = 0;
    const Calc c = Calculate("recalc-stations", first, &stopNow);
    if (c == Calc::Failed) return false;
    if (c == Calc::NotRun) return true;
    ++outcome_.openSlopes;
    const RouteTable& now = Route();
    std::ostringstream problem;
    // A slope code typed on a bend gives its joints the restraint a slope
    // takes; the joint checks judge that restraint whether or not a row
    // closes the slope, and may name it.
    bool restrained = false;
    for (int32_t k = first; k <= std::min<int32_t>(stop + 1, kRouteRows.hi - 1); ++k)
      restrained = restrained || before.Restraint[k] != now.Restraint[k];
    if (c == Calc::InputError && !restrained) problem << "an input error was shown\n";
    if (stopNow != stop)
      problem << "the walk stopped at row " << stopNow << ", not " << stop << '\n';
    if (now.BendPoint[r] != code)
      problem << "the bend point became '" << ToUtf8(now.BendPoint[r]) << "'\n";
    const int32_t named = TimesNamedUnclosed(r, code);
    if (named != 1) problem << "the warning naming it was shown " << named << " times\n";
    // An input error ends the calculation after its first pass, whose
    // stations need not be the settled ones (an S-bend 「DFW」 starting the
    // stretch stands past its first leg, 0＋0.560, until the next pass):
    // the restraint's error, not the slope, then moves them.
    const bool stoppedByRestraint = c == Calc::InputError && restrained;
    int32_t differing = 0;
    for (int32_t k = first; k <= std::min<int32_t>(stop, kRouteRows.hi - 1) && !stoppedByRestraint;
         ++k) {
      RowFields a = CalculatedValues(before, k);
      RowFields b = CalculatedValues(now, k);
      a.emplace_back("CentreLen1", FieldText(before.CentreLen1[k]));
      a.emplace_back("CentreLen2", FieldText(before.CentreLen2[k]));
      b.emplace_back("CentreLen1", FieldText(now.CentreLen1[k]));
      b.emplace_back("CentreLen2", FieldText(now.CentreLen2[k]));
      if (a == b) continue;
      if (++differing > 6) continue;
      problem << "row " << k << " (" << ToUtf8(now.ItemName[k]) << "):";
      for (size_t f = 0; f < a.size(); ++f)
        if (a[f].second != b[f].second)
          problem << ' ' << a[f].first << " '" << a[f].second << "' -> '" << b[f].second << "'";
      problem << '\n';
    }
    if (differing > 6) problem << "(" << differing << " rows differ)\n";
    if (problem.str().empty()) return true;
    outcome_.what = differing > 0 ? "values moved" : named != 1 ? "not named once" : "other";
    outcome_.startingRouteAt = beforeAt;
    Fail(kFailedOpenSlope, "bend point " + ToUtf8(code) + " typed on row " + std::to_string(r) +
                               " (" + ToUtf8(before.ItemName[r]) +
                               "), which no row of its stretch closes, then 測点計算 from row " +
                               std::to_string(first) + ":\n" + problem.str() + boxes_);
    return false;
  }

  // ---- a slope that a row closes

  // Two bends of a stretch, the first with a fitting angle a below 90°, and
  // no bend point at or between them, the second as far on as the stretch
  // has one: after U and D (with an angle text no bend point of the
  // stretch has) typed on them, 測点計算 from the stretch's first row makes
  // the stations the projection of the pipe between them. With B the
  // distance from the first bend to the second before the typing and P =
  // B cos a to the whole millimetre, a station row between stands its
  // distance from the first bend times P / B from it (a row that takes no
  // share of the slope keeps no station), and every station after the
  // second stands B − P earlier, each within a millimetre per station row
  // between (and one more where a length of the stretch has a fraction of
  // a millimetre, which the stations before the typing round away). Then a
  // plane code (S or O with an angle text no plane code of
  // the stretch has) on a row up to five rows before the first bend moves
  // no station, and the first bend's code on a bend before it, which the
  // nearer one leaves over, moves none either and is named once. One
  // stretch a session; the codes stay for the checks after this one.
  bool SlopePairCheck() {
    for (int32_t first = Route().PipeKind[1].empty() ? NextStretch(1) : 1; first <= LastUsedRow();
         first = NextStretch(first)) {
      int32_t opening = 0, closing = 0;
      if (!SlopeBendsIn(first, opening, closing)) continue;
      const Calc base = Calculate("recalc-stations", first);
      if (base == Calc::Failed) return false;
      if (base == Calc::Ran) {
        slopeBaseBoxes_ = boxes_;
        return SlopePairTrial(first, opening, closing);
      }
    }
    return true;
  }

  // The angle of the bend fitting on row r (0 for none).
  double FittingAngle(int32_t r) {
    return std::atof(ToUtf8(BendAngleText(State(), 2, RowItemCode(State(), r))).c_str());
  }

  // The text after the letter that no bend point of the stretch from
  // `first` with one of `letters` has.
  std::u16string FreeAngle(int32_t first, std::u16string_view letters) {
    const RouteTable& t = Route();
    for (const char16_t* angle : {u"45", u"22", u"11", u"5", u"90", u"30", u"7"}) {
      bool used = false;
      for (int32_t r = first; r <= kRouteRows.hi - 1 && !t.PipeKind[r].empty(); ++r)
        used = used || (!t.BendPoint[r].empty() &&
                        letters.find(t.BendPoint[r][0]) != std::u16string_view::npos &&
                        t.BendPoint[r].substr(1) == angle);
      if (!used) return angle;
    }
    return {};
  }

  // The two bends of the stretch from `first`: the first bend without a
  // bend point with a fitting angle below 90°, not the first row of its run,
  // that another bend without one follows, and the last such bend, with no
  // bend point, typed station or typed 測点間長 at or before it, and only
  // pipes, collars and fittings of the first bend's pipe kind: the pipe
  // between the bends is then the sum of their lengths, which the stations
  // before the typing measure. (An S-bend leg, a change of joint or an
  // existing pipe between them are measured otherwise by the stations than
  // by the sum.)
  bool SlopeBendsIn(int32_t first, int32_t& opening, int32_t& closing) {
    const RouteTable& t = Route();
    auto typed = [&](int32_t r) { return t.StationNoEntered[r] != 0 || t.PlusEntered[r] != 0; };
    auto bend = [&](int32_t r) {
      return t.BendPoint[r].empty() && RowElementCategory(State(), r) == kCatBend &&
             FittingAngle(r) > 0 && FittingAngle(r) <= 90;
    };
    int32_t end = first;
    while (end <= kRouteRows.hi - 1 && !t.PipeKind[end].empty()) ++end;
    // Laid over every kind of row: any row but one with a slope or plane
    // code of its own (which would pair otherwise) between the bends.
    auto planeOrSlope = [&](int32_t r) {
      const std::u16string& b = t.BendPoint[r];
      return IsSlopeBendPoint(b) ||
             (b.size() >= 2 && (b[0] == u'S' || b[0] == u'O') && b[1] >= u'0' && b[1] <= u'9');
    };
    for (int32_t o = first + 1; o < end; ++o) {
      if (!bend(o) || FittingAngle(o) == 90 || t.PipeKind[o - 1] == kKindX) continue;
      int32_t c = 0;
      for (int32_t r = o + 1; r < end; ++r) {
        if (checks_.slopeRows
                ? planeOrSlope(r)
                : typed(r) || t.StationLenEntered[r] != 0 || !t.BendPoint[r].empty() ||
                      t.PipeKind[r] != t.PipeKind[o] || t.Category[r] < 1 || t.Category[r] > 5)
          break;
        if (bend(r)) c = r;
      }
      if (c == 0) continue;
      opening = o;
      closing = c;
      return true;
    }
    return false;
  }

  // 測点計算 from `first`, true when it ran with no other warning than
  // those of slopes and passed-over stations (false also on a failure,
  // which `failed` tells).
  bool CalculatedCleanly(int32_t first, bool& failed) {
    const Calc c = Calculate("recalc-stations", first);
    failed = c == Calc::Failed;
    return c == Calc::Ran;
  }

  bool SlopePairTrial(int32_t first, int32_t opening, int32_t closing) {
    const RouteTable before = Route();
    const size_t beforeAt = outcome_.run.size();
    const std::u16string angle = FreeAngle(first, u"UD");
    const std::u16string code = (opening % 2 == 0 ? u"U" : u"D") + angle;
    if (angle.empty()) return true;
    if (!Edit(Key(2 * opening - 1, 8, ToUtf8(code))) ||
        !Edit(Key(2 * closing - 1, 8, ToUtf8(ClosingBendPoint(code)))))
      return false;
    // A row that does not take it.
    if (Route().BendPoint[opening] != code || Route().BendPoint[closing] != ClosingBendPoint(code))
      return true;
    bool failed = false;
    // A slope code gives its joints the restraint a slope takes, which the
    // joint checks may judge.
    if (!CalculatedCleanly(first, failed)) return !failed;
    ++outcome_.slopePairs;
    const RouteTable sloped = Route();
    const double interval = State().settings.LEN;
    if (checks_.slopeRows) {
      if (!SlopeRowsTrial(first, opening, closing, code, before, sloped, beforeAt)) return false;
      return SlopeCodeBefore(first, opening, Route(), true, code) &&
             SlopeCodeBefore(first, opening, Route(), false, code);
    }
    auto metres = [&](const RouteTable& t, int32_t r) { return StationMetres(t, r, interval); };
    const double b = std::round((metres(before, closing) - metres(before, opening)) * 1000);
    const double p = std::floor(b * std::cos(FittingAngle(opening) * DegreeFactor) + 0.5);
    std::ostringstream problem;
    int32_t between = 0;
    // The slope is one run: a row between its bends keeps a station only
    // where it takes a share of the slope's plan length (a fitting with two
    // legs); a size change between them, whose centre length the slope
    // carries on, gives none.
    auto takesShare = [&](int32_t r) {
      const int16_t category = sloped.Category[r];
      return sloped.Length1[r] > 0 && sloped.Length2[r] > 0 &&
             (category == 2 || category == 3 || category == 5);
    };
    // A length with a fraction of a millimetre: the stations before the
    // typing, which measure the pipe here, keep whole millimetres, and so
    // do the centre lengths the shares are taken by. The two stations a
    // distance from the opening bend reads may then each lie half a
    // millimetre off the pipe they stand for, before the projection.
    double fractionSlack = 0;
    for (int32_t r = first; r <= kRouteRows.hi - 1 && !before.PipeKind[r].empty(); ++r)
      if (before.Length1[r] != std::floor(before.Length1[r]) ||
          before.Length2[r] != std::floor(before.Length2[r]))
        fractionSlack = 1;
    for (int32_t r = first; r <= kRouteRows.hi - 1 && !before.PipeKind[r].empty(); ++r) {
      // A typed station or 測点間長 after the slope stands for itself, and
      // the rows after it count from it.
      if (r > closing && (before.StationNoEntered[r] != 0 || before.PlusEntered[r] != 0 ||
                          before.StationLenEntered[r] != 0))
        break;
      if (!CarriesStation(before, r) && !CarriesStation(sloped, r)) continue;
      if (r > opening && r < closing && !CarriesStation(sloped, r) && !takesShare(r)) continue;
      if (r > opening && r <= closing) ++between;
      double expected = metres(before, r);
      if (r > opening && r <= closing && b > 0)
        expected = metres(before, opening) + (metres(before, r) - metres(before, opening)) * p / b;
      else if (r > closing)
        expected = metres(before, r) - (b - p) / 1000;
      const double off = std::abs(metres(sloped, r) - expected) * 1000;
      if (CarriesStation(before, r) == CarriesStation(sloped, r) &&
          off <= (r > opening ? between + fractionSlack : 0) + 1e-6)
        continue;
      problem << "row " << r << " (" << ToUtf8(sloped.ItemName[r]) << ") "
              << StationWords(sloped, r) << ", was " << StationWords(before, r) << ", "
              << NumberText(off) << " mm from the projection\n";
    }
    if (!problem.str().empty()) {
      outcome_.what = "not the projection";
      outcome_.startingRouteAt = beforeAt;
      Fail(kFailedSlopePair, ToUtf8(code) + " and " + ToUtf8(ClosingBendPoint(code)) +
                                 " typed on rows " + std::to_string(opening) + " and " +
                                 std::to_string(closing) + " (B " + NumberText(b) + ", P " +
                                 NumberText(p) + "), then 測点計算 from row " +
                                 std::to_string(first) + ":\n" + problem.str() + boxes_);
      return false;
    }
    return SlopeCodeBefore(first, opening, sloped, true, code) &&
           SlopeCodeBefore(first, opening, Route(), false, code);
  }

  // A code typed on a row without a bend point before the slope's opening
  // row (a plane code up to five rows before it, on a bend or a row that
  // starts the run; or the opening code, on a bend after every slope bend
  // point before it), then 測点計算 from
  // `first`: no station of the stretch moves from `sloped`, and only the
  // opening code is named, once.
  bool SlopeCodeBefore(int32_t first, int32_t opening, const RouteTable& sloped, bool plane,
                       const std::u16string& openingCode) {
    const RouteTable kept = sloped;
    const RouteTable& t = Route();
    int32_t row = 0;
    auto runEnd = [&](int32_t r) {
      return t.PipeKind[r - 1].empty() || t.PipeKind[r - 1] == kKindX ||
             t.PipeKind[r + 1].empty() || t.PipeKind[r + 1] == kKindX;
    };
    for (int32_t r = opening - 1; r >= std::max(first, plane ? opening - 5 : 1) && row == 0; --r) {
      if (!plane && IsSlopeBendPoint(t.BendPoint[r])) break;
      if (t.BendPoint[r].empty() &&
          (RowElementCategory(State(), r) == kCatBend || (plane && runEnd(r))))
        row = r;
    }
    if (row == 0) return true;
    std::u16string code = openingCode;
    if (plane) {
      const std::u16string angle = FreeAngle(first, u"SO");
      if (angle.empty()) return true;
      code = (row % 2 == 0 ? u"S" : u"O") + angle;
    }
    const size_t beforeAt = outcome_.run.size();
    if (!Edit(Key(2 * row - 1, 8, ToUtf8(code)))) return false;
    // A row that does not take it.
    if (Route().BendPoint[row] != code) return true;
    bool failed = false;
    // A code at a run's end refills the row's lengths from the catalogue (a
    // straight pipe's count goes back to one), which moves the stations:
    // not a check of this trial. 測点計算 brings the stations up to the new
    // lengths, so that the next trial, which starts from the route as it is
    // left here, compares with stations the lengths give, not stale ones.
    if (Route().Length1[row] != kept.Length1[row] || Route().Length2[row] != kept.Length2[row]) {
      CalculatedCleanly(first, failed);
      return !failed;
    }
    if (!CalculatedCleanly(first, failed)) return !failed;
    const RouteTable& now = Route();
    std::ostringstream problem;
    for (int32_t r = first; r <= kRouteRows.hi - 1 && !kept.PipeKind[r].empty(); ++r)
      if (kept.StationNo[r] != now.StationNo[r] ||
          std::abs(kept.PlusStation[r] - now.PlusStation[r]) > 1e-9)
        problem << "row " << r << " (" << ToUtf8(now.ItemName[r]) << ") " << StationWords(now, r)
                << ", was " << StationWords(kept, r) << '\n';
    const int32_t named = TimesNamedUnclosed(row, code);
    if (named != (plane ? 0 : 1))
      problem << "the warning naming it was shown " << named << " times\n";
    if (problem.str().empty()) return true;
    outcome_.what = plane ? "plane code moved a station" : "code left over";
    outcome_.startingRouteAt = beforeAt;
    Fail(kFailedSlopePair, ToUtf8(code) + " typed on row " + std::to_string(row) +
                               " before the slope opened on row " + std::to_string(opening) +
                               ", then 測点計算 from row " + std::to_string(first) + ":\n" +
                               problem.str() + boxes_);
    return false;
  }

  // ---- a slope laid over every kind of row

  // The slope of SlopePairTrial, its codes `code` on rows `opening` and
  // `closing`, laid over any rows, `before` the route before the codes and
  // `sloped` after them and 測点計算 from `first`. Inside the slope a row's
  // plan distance is its pipe-centre distance times cos a (a the opening
  // fitting's angle), save a 測点間長 the user typed, which stands for
  // itself, and a typed station, which the rows after it count from. So
  // each station row inside stands at the station row before it plus the
  // typed 測点間長 between and the rest of the distance `before` gave them,
  // projected; every station after the slope (up to a typed one) moves back
  // by what the slope took. Checked within a millimetre, a row that carried
  // a station keeping one. A typed station stands as the walk takes it in:
  // number and plus both typed, as typed; a number or a plus alone keeps
  // what was typed, and the rows after count from the row. One the walk
  // does not use (a warning names it) stays as typed and moves nothing; so
  // it must have been before the codes too. Then: no typed 測点間長 changed; no running total
  // falls along the slope in any basis of 総延長; IP間計算 from every
  // station row inside or touching the slope divides and changes nothing
  // (its pipes fit); and a station typed 1.234 m further on a station row
  // inside is reached by IP間計算 from the station row before it.
  bool SlopeRowsTrial(int32_t first, int32_t opening, int32_t closing, const std::u16string& code,
                      const RouteTable& before, const RouteTable& sloped, size_t beforeAt) {
    const double interval = State().settings.LEN;
    auto metres = [&](const RouteTable& t, int32_t r) { return StationMetres(t, r, interval); };
    const double cosA = std::cos(FittingAngle(opening) * DegreeFactor);
    bool wide = false;
    for (int32_t r = opening + 1; r < closing; ++r)
      wide = wide || TypedStation(before, r) || before.StationLenEntered[r] != 0 ||
             before.PipeKind[r] != before.PipeKind[opening] || before.Category[r] < 1 ||
             before.Category[r] > 5 || !before.BendPoint[r].empty();
    if (wide) ++outcome_.wideSlopes;
    // A length with a fraction of a millimetre, which the stations before
    // the typing round away (as in SlopePairTrial).
    double fractionSlack = 0;
    for (int32_t r = first; r <= kRouteRows.hi - 1 && !before.PipeKind[r].empty(); ++r)
      if (before.Length1[r] != std::floor(before.Length1[r]) ||
          before.Length2[r] != std::floor(before.Length2[r]))
        fractionSlack = 1;
    std::ostringstream problem;
    const std::map<int32_t, int32_t> passedOverBefore = PassedOverRows(slopeBaseBoxes_);
    const std::map<int32_t, int32_t> passedOver = PassedOverRows(boxes_);
    double prevBefore = metres(before, opening);
    int32_t prevRow = opening;  // the station row prevBefore stands for
    double prevExpected = prevBefore;
    double typedPart = 0;  // m
    double back = 0;       // m, what the slope took
    // A station row inside with a typed 測点間長 moves the later stations by
    // the difference of what was typed and its share, itself the difference
    // of two rounded projections: half a millimetre more each.
    double typedRounding = 0;
    int32_t lastExisting = 0;  // the last existing pipe row inside so far
    for (int32_t r = opening; r <= kRouteRows.hi - 1 && !before.PipeKind[r].empty(); ++r) {
      if (r > closing && (TypedStation(before, r) || before.StationLenEntered[r] != 0)) break;
      if (r > opening && r <= closing && before.StationLenEntered[r] != 0 &&
          !SBendPassedOver(before, r))
        typedPart += std::max(before.StationLen1[r], 0.0) / 1000;
      if (r > opening && r < closing && before.PipeKind[r] == kKindX) lastExisting = r;
      // A typed station of No.0＋0 reads as no station, yet the walk counts
      // the rows after it from there (or names it passed over): a station
      // row all the same.
      if (!CarriesStation(before, r) && !TypedStation(before, r)) continue;
      // Where the stations without the slope count anew after an existing
      // pipe inside (one without a length ends its stretch's count; so does
      // one of 1 mm before a gate valve, which the walk does not mend yet),
      // they count anew from the row after it with the slope too, from its
      // own station (0 unless typed): PE, the tee 170 + 1,480 + 170 + 140
      // = 1,960 past a lengthless one, No.0＋1.960, projected 1,386. A row
      // with a typed 測点間長 of 0 shows the number of the station row before
      // it alone, its plus dropped: only a number below that row's is a
      // count anew (PE, 0 typed on the 90° bend after the tee at No.2＋15.970
      // past a lengthless one: No.2 alone, no fall).
      const bool numberAlone = before.StationLenEntered[r] != 0 && before.StationLen1[r] < 0.5;
      const double fallsBelow =
          numberAlone ? std::floor(prevBefore / interval + 1e-9) * interval : prevBefore;
      if (r > opening && r <= closing && lastExisting > 0 &&
          metres(before, r) < fallsBelow - 1e-9 && !TypedStation(before, r)) {
        prevBefore = metres(before, lastExisting + 1);
        prevRow = lastExisting + 1;
        prevExpected = metres(sloped, lastExisting + 1);
        typedPart = 0;
      }
      // A whole number with a plus of 0 on a row without a distance (the
      // walk marks one on a pipe row below station 0) stands for no point of
      // the pipe. So does one on a row whose own distance, not typed, is too
      // short to move the station (an existing pipe 0.4 mm after a cut of
      // 0.4: the walk leaves it the number alone, with the slope or
      // without, which reads as no plus distance at all).
      const bool tooShortToMove = before.StationLenEntered[r] == 0 &&
                                  std::abs(before.StationLen1[r]) < 0.5 &&
                                  sloped.PlusStation[r] == 0 && sloped.StationLen2[r] == 0;
      if (before.PlusStation[r] == 0 && (before.StationLen1[r] == 0 || tooShortToMove) &&
          before.StationLen2[r] == 0 && !TypedStation(before, r))
        continue;
      if (passedOver.contains(r) && passedOverBefore.contains(r)) continue;
      if (passedOver.contains(r) != passedOverBefore.contains(r)) {
        problem << "row " << r << " (" << ToUtf8(sloped.ItemName[r]) << "): its typed station "
                << (passedOver.contains(r) ? "is no longer used" : "is used now") << '\n';
        continue;
      }
      double expected = metres(before, r);
      if (r > opening && r <= closing && before.StationLenEntered[r] != 0 &&
          before.StationLen1[r] < 0.5 && !TypedStation(before, r)) {
        // A typed 測点間長 of 0, or one too short to move the station: the
        // row stands at the station row before it (outside a slope it keeps
        // that row's number and loses the plus), and the rows after count
        // from there.
        if (!CarriesStation(sloped, r) || std::abs(metres(sloped, r) - prevExpected) * 1000 >
                                              1 + fractionSlack + typedRounding + 1e-6)
          problem << "row " << r << " (" << ToUtf8(sloped.ItemName[r]) << ") "
                  << StationWords(sloped, r) << ": a typed 測点間長 of 0, not at the station "
                  << NumberText(prevExpected) << " m of the row before\n";
        continue;
      }
      if (r > opening && r <= closing) {
        const bool noTyped = before.StationNoEntered[r] != 0;
        const bool plusTyped = before.PlusEntered[r] != 0;
        if (!noTyped && !plusTyped) {
          expected = prevExpected + typedPart + (metres(before, r) - prevBefore - typedPart) * cosA;
        } else if (noTyped != plusTyped) {
          // Half typed: `before` holds the jump the typing made, a whole
          // number of intervals or part of one, which the pipe between
          // does not tell; the row keeps the half typed and the rows after
          // count from where it stands.
          if (noTyped ? sloped.StationNo[r] != before.StationNo[r]
                      : sloped.PlusStation[r] != before.PlusStation[r])
            problem << "row " << r << " (" << ToUtf8(sloped.ItemName[r]) << ") "
                    << StationWords(sloped, r) << ": the typed " << (noTyped ? "number" : "plus")
                    << " of " << StationWords(before, r) << " not kept\n";
          expected = metres(sloped, r);
        }
        prevBefore = metres(before, r);
        // A typed number on a row with a typed 測点間長 of 0 (or one too
        // short to move the station): without the slope the row shows the
        // number alone, its plus dropped, but the rows after count from the
        // number and the plus of the station row before, where it stands.
        if (noTyped && !plusTyped && before.StationLenEntered[r] != 0 &&
            before.StationLen1[r] < 0.5 && before.PlusStation[r] == 0)
          prevBefore = before.StationNo[r] * interval + before.PlusStation[prevRow];
        prevRow = r;
        prevExpected = expected;
        typedPart = 0;
        back = prevBefore - prevExpected;
      } else if (r > closing) {
        expected = metres(before, r) - back;
      }
      const double off = std::abs(metres(sloped, r) - expected) * 1000;
      const double slack = 1 + fractionSlack + typedRounding;
      if (r > opening && r <= closing && before.StationLenEntered[r] != 0) typedRounding += 0.5;
      // A typed station may stand at No.0＋0 (a plus of -20 typed where the
      // slope leaves the row below station 1, as it would without one, or
      // No.0＋0 typed on the opening bend): a station all the same, which
      // reads as zeros.
      const bool standsAtTypedZero = TypedStation(sloped, r) && r >= opening && r <= closing;
      if ((CarriesStation(sloped, r) || standsAtTypedZero) && off <= slack + 1e-6) continue;
      problem << "row " << r << " (" << ToUtf8(sloped.ItemName[r]) << ") "
              << (CarriesStation(sloped, r) ? StationWords(sloped, r) : "no station") << ", was "
              << StationWords(before, r) << ", " << NumberText(off) << " mm from the projection\n";
    }
    TypedDistancesKept(before, sloped, problem);
    auto fail = [&](const std::string& what, const std::string& head, size_t at) {
      outcome_.what = what;
      outcome_.startingRouteAt = at;
      Fail(kFailedSlopeRows, ToUtf8(code) + " and " + ToUtf8(ClosingBendPoint(code)) +
                                 " typed on rows " + std::to_string(opening) + " and " +
                                 std::to_string(closing) + ", then " + head + ":\n" +
                                 problem.str() + boxes_);
      return false;
    };
    if (!problem.str().empty())
      return fail("not the projection", "測点計算 from row " + std::to_string(first), beforeAt);
    if (!TotalsRiseAlongSlope(opening, closing, problem))
      return outcome_.failure.empty() && fail("total falls", "総延長 in every basis", beforeAt);
    // IP間計算 from each station row inside or touching the slope, the last
    // first: the pipes fit, so each divides and changes nothing.
    for (int32_t r = closing; r >= opening; --r) {
      const RouteTable fits = Route();
      if (r > fits.RowCount || !CarriesStation(fits, r) || !IsStationRow(fits, r)) continue;
      // A span to a typed station or 測点間長 is laid to reach it: its pipes
      // need not fit.
      int32_t end = r + 1;
      while (end <= fits.RowCount && !CarriesStation(fits, end)) ++end;
      if (TypedStation(fits, end) || fits.StationLenEntered[end] != 0) continue;
      if (!DividedAsMeasured(fits, r, end)) continue;
      const size_t at = outcome_.run.size();
      const Calc c = Calculate("ip-division", r);
      if (c == Calc::Failed) return false;
      if (c == Calc::InputError) return true;
      const std::string head = "IP間計算 from row " + std::to_string(r);
      if (c == Calc::NotRun) {
        if (!RefusedAsMovingItsEnd()) continue;
        problem << "a span whose pipes fit was refused\n";
        return fail("fitting span refused", head, at);
      }
      ++outcome_.slopeDivisions;
      SameSpanRows(fits, Route(), r, end, problem);
      // The rows after the span moved by the rows it took out or opened.
      TypedDistancesKept(fits, Route(), problem, r, Route().RowCount - fits.RowCount, end);
      if (!problem.str().empty()) return fail("fitting span changed", head, at);
    }
    return FurtherStationInSlope(first, opening, closing, fail, problem);
  }

  // An S-bend without a bend point inside its stretch (not before a gate
  // valve, nor a reducer it has a first leg to): the station walk passes
  // over it, and a 測点間長 typed on it moves nothing, with a slope or
  // without.
  bool SBendPassedOver(const RouteTable& t, int32_t r) {
    if (r + 1 >= kRouteRows.hi || t.ItemCode[r].find(u"SB") == std::u16string::npos ||
        !t.BendPoint[r].empty() || t.PipeKind[r + 1].empty())
      return false;
    const std::u16string next = RowElementCategory(State(), r + 1);
    return next != kCatValve && !(next == kCatReducer && t.Length1[r] > 0);
  }

  // Whether IP間計算 measures the span from row `from` to its end row `to`
  // as the stations do, inside a slope or not: a span whose pipes fit is
  // then divided and changes nothing. It does not where
  // - a length of the span has a fraction of a millimetre, which the
  //   stations round away: the span comes out that fraction short of its
  //   pipes, and the division lays one pipe less;
  // - a straight row before the span's last one holds pipes of another
  //   length than the standard one: the division counts the pipes it keeps
  //   at the standard length.
  // - the span starts at an existing pipe or holds one: the division lays
  //   no pipe over it and says the rows cannot join (an existing pipe of
  //   1 mm before a cut, No.2＋14.180 to No.2＋14.181, is refused for
  //   No.2＋14.281 without a slope).
  // - the span starts on a straight pipe with a typed station or 測点間長:
  //   the division counts the fitting's leg before the pipe again (PVC,
  //   30,389 typed on the pipe after the hydrant: its span to the bend,
  //   14,905 with the hydrant's leg of 185, is refused for 185 more), or
  //   a pipe of another joint between two rows of one, whose station
  //   stands at its end, on its second line: the division counts the pipe
  //   again (K, 5° bends around a T pipe of 6,000: from the pipe to the
  //   bend refused for No.0＋7.575 in place of No.0＋13.575, from the bend
  //   before to the pipe for No.0＋19.050 in place of No.0＋13.050);
  // - the span starts on another row without a fitting (a liner, a cut
  //   pipe the walk takes as a station row) with a typed 測点間長: the
  //   next row's distance runs from the station row before it, so the
  //   stations count the pipes before it twice (NS, the 22° bend made a cut
  //   with its 15,400: from it to the tee refused for No.5＋1.080 in place
  //   of No.4＋5.685; a liner with 4,000 and ＋0.643 typed: to the tee
  //   refused for No.3＋15.328 in place of No.3＋4.018);
  // - a row inside the span (a pipe) has a typed 測点間長: the stations
  //   move by its difference from the pipes, which the division does not
  //   count (NS, the 22° bend made pipe 1 × 5,000 with its 15,400: from
  //   the hydrant to the tee refused for No.3＋15.295 for No.3＋15.140).
  // - the span starts or ends at a gate valve marked 「B」, whose station
  //   stands at its end: the division counts the valve's length as if
  //   its station stood at its start (steel, gate valves 0 | 550, the
  //   second marked: from the first to it refused for No.0＋8.990 in place
  //   of No.0＋8.440).
  // - the span starts or ends on a pipe or cut pipe after which the joint
  //   changes, whose station stands at its end: the division counts the
  //   pipe again (T, a 45° bend, a cut of 354 and a K tee: from the bend
  //   to the cut refused for No.0＋1.698 in place of No.0＋1.344; T pipes
  //   of 6,000 before a K bend: from the last pipe to the bend refused for
  //   No.0＋13.285 in place of No.0＋19.285).
  // Such a span is refused or laid anew without a slope too.
  bool DividedAsMeasured(const RouteTable& t, int32_t from, int32_t to) {
    for (const int32_t r : {from, to})
      if (r < kRouteRows.hi && t.BendPoint[r] == u"B" &&
          RowElementCategory(State(), r) == kCatValve)
        return false;
    for (const int32_t r : {from, to}) {
      if (r + 1 >= kRouteRows.hi || t.PipeKind[r + 1].empty() || t.PipeKind[r + 1] == t.PipeKind[r])
        continue;
      const std::u16string category = RowElementCategory(State(), r);
      if (category == kCatStraight || category == kCatFirstCut || category == kCatSecondCut)
        return false;
    }
    if (RowElementCategory(State(), from) == kCatStraight &&
        (TypedStation(t, from) || t.StationLenEntered[from] != 0 || t.StationLen2[from] > 0))
      return false;
    if (t.Category[from] == 1 && t.StationLenEntered[from] != 0) return false;
    if (to < kRouteRows.hi && RowElementCategory(State(), to) == kCatStraight &&
        t.StationLen2[to] > 0)
      return false;
    for (int32_t r = from + 1; r < to && r < kRouteRows.hi; ++r)
      if (t.StationLenEntered[r] != 0) return false;
    int32_t lastStraight = 0;
    for (int32_t r = from; r < to && r < kRouteRows.hi; ++r)
      if (t.PipeKind[r] == kKindX) return false;
    for (int32_t r = from; r <= to && r < kRouteRows.hi; ++r) {
      if (t.Length1[r] != std::floor(t.Length1[r]) || t.Length2[r] != std::floor(t.Length2[r]))
        return false;
      if (r < to && RowElementCategory(State(), r) == kCatStraight) lastStraight = r;
    }
    for (int32_t r = from; r < lastStraight; ++r)
      if (RowElementCategory(State(), r) == kCatStraight &&
          t.Length2[r] != State().catalog.Value(t.KindIndex[r], 2, t.SizeIndex[r], 1))
        return false;
    return true;
  }

  // A warning that IP間計算 would move its end station.
  bool RefusedAsMovingItsEnd() {
    static const std::vector<std::string> moved = FixedWords(kTextIpEndMoved);
    std::istringstream in(boxes_);
    std::string line;
    while (std::getline(in, line))
      if (HasWords(line, moved)) return true;
    return false;
  }

  // Every 測点間長 typed in `before` stands unchanged in `now`: on the same
  // row up to row `after`, `shift` rows further on past it (rows of a span
  // divided between, which may change, left out).
  static void TypedDistancesKept(const RouteTable& before, const RouteTable& now,
                                 std::ostringstream& problem, int32_t after = kRouteRows.hi,
                                 int32_t shift = 0, int32_t spanEnd = 0) {
    for (int32_t r = 1; r <= before.RowCount + 1 && r < kRouteRows.hi; ++r) {
      if (r > after && r < spanEnd) continue;
      const int32_t k = r > after ? r + shift : r;
      if (k < 1 || k >= kRouteRows.hi || before.StationLenEntered[r] == 0) continue;
      if (now.StationLenEntered[k] == 0 || now.StationLen1[k] != before.StationLen1[r])
        problem << "row " << k << " (" << ToUtf8(now.ItemName[k]) << "): typed 測点間長 "
                << NumberText(before.StationLen1[r]) << " became " << NumberText(now.StationLen1[k])
                << '\n';
    }
  }

  // A division of the span from row `start` to its end row `end` whose
  // pipes fit left the rows as they were: the same rows, codes and pipe
  // counts, cut lengths within the division's rounding. Where the span
  // holds a cut the division lays anew by its own rules, whatever the
  // stations, only its fittings and the length of its pipes must stay:
  // - a cut shorter than a millimetre, which it takes out as no pipe;
  // - a cut as long as a pipe of the span's pipe row or longer, which it
  //   lays as whole pipes first and the rest as the cut (none where they
  //   come out even).
  //   (A span without a pipe row lays them at the standard length of the
  //   cut's kind and size: PE, a cut of 5,957 between sockets before a tee
  //   comes out 787, a socket and 1 × 5,000, with a slope or without.)
  // A cut's name (甲 or 乙) it gives from the rows beside it: a cut typed,
  // or left by an edit, may carry the other. The rows after the span move
  // by the rows it took out or opened. A span that starts on a pipe row
  // (the row after an existing pipe) lays its pipes there too: that row is
  // one of the span's (PVC, 3 × 1,100 and a cut of 2,560 after an existing
  // pipe laid as 5 × 1,100 and 360, with a slope or without).
  void SameSpanRows(const RouteTable& before, const RouteTable& now, int32_t spanStart, int32_t end,
                    std::ostringstream& problem) {
    // IP間計算 names the cut pipe it keeps anew by its neighbours (甲切管,
    // 乙切管, or a short pipe 「4」 on a flange or SP joint): a 短管(リング)
    // 「4R」 comes out 「4」, without a slope too.
    auto cut = [](const RouteTable& t, int32_t r) {
      return t.ItemCode[r] == u"2" || t.ItemCode[r] == u"3" || t.ItemCode[r] == u"4" ||
             t.ItemCode[r] == u"4N" || t.ItemCode[r] == u"4R";
    };
    auto pipes = [](const RouteTable& t, int32_t r) {
      return t.ItemCode[r] == u"1" || t.ItemCode[r] == u"4";
    };
    auto same = [&](int32_t r, int32_t k) {
      return (before.ItemCode[r] == now.ItemCode[k] || (cut(before, r) && cut(now, k))) &&
             before.Length1[r] == now.Length1[k] &&
             std::abs(before.Length2[r] - now.Length2[k]) <= kEndStationTolerance;
    };
    auto say = [&](int32_t r, int32_t k) {
      problem << "row " << k << " (" << ToUtf8(before.ItemName[r]) << ") "
              << ToUtf8(before.ItemCode[r]) << ' ' << NumberText(before.Length1[r]) << " / "
              << NumberText(before.Length2[r]) << " became " << ToUtf8(now.ItemCode[k]) << ' '
              << NumberText(now.Length1[k]) << " / " << NumberText(now.Length2[k]) << '\n';
    };
    const int32_t start =
        pipes(before, spanStart) || cut(before, spanStart) ? spanStart - 1 : spanStart;
    const int32_t shift = now.RowCount - before.RowCount;
    const int32_t last = std::min<int32_t>(before.RowCount + 1, kRouteRows.hi - 1);
    // Outside the span.
    for (int32_t r = 1; r <= last; ++r) {
      if (r > start && r < end) continue;
      const int32_t k = r >= end ? r + shift : r;
      if (k < 1 || k >= kRouteRows.hi || !same(r, k)) {
        problem << "the route had " << before.RowCount << " rows, now " << now.RowCount << '\n';
        return;
      }
    }
    // Inside it.
    // The division lays its pipes on the span's last pipe row.
    double lastUnit = 0, cutUnit = 0, longestCut = 0, pipeBefore = 0, pipeNow = 0;
    bool tinyCut = false;
    std::vector<int32_t> fittingsBefore, fittingsNow;
    for (int32_t r = start + 1; r < end; ++r) {
      if (pipes(before, r)) {
        lastUnit = before.Length2[r];
        pipeBefore += before.Length1[r] * before.Length2[r];
      } else if (cut(before, r)) {
        if (lastUnit == 0)
          cutUnit = State().catalog.Value(before.KindIndex[r], 2, before.SizeIndex[r], 1);
        longestCut = std::max(longestCut, before.Length2[r]);
        tinyCut = tinyCut || before.Length2[r] < 1;
        pipeBefore += before.Length2[r];
      } else {
        fittingsBefore.push_back(r);
      }
    }
    for (int32_t k = start + 1; k < end + shift; ++k) {
      if (pipes(now, k))
        pipeNow += now.Length1[k] * now.Length2[k];
      else if (cut(now, k))
        pipeNow += now.Length2[k];
      else
        fittingsNow.push_back(k);
    }
    if (lastUnit == 0) lastUnit = cutUnit;
    if (!tinyCut && (lastUnit == 0 || longestCut < lastUnit)) {
      if (shift != 0) {
        problem << "the route had " << before.RowCount << " rows, now " << now.RowCount << '\n';
        return;
      }
      for (int32_t r = start + 1; r < end; ++r)
        if (!same(r, r)) say(r, r);
      return;
    }
    // The fittings kept in their order; where the division opens a pipe
    // row of its own it joins it with another of the span's joints (PE, a
    // cut of 5,957 laid as 787, a socket of 170 and 1 × 5,000), whose
    // length the pipe gives up.
    bool fittingsKept = true;
    size_t kept = 0;
    for (const int32_t k : fittingsNow) {
      if (kept < fittingsBefore.size() && same(fittingsBefore[kept], k)) {
        ++kept;
        continue;
      }
      bool joint = false;
      for (const int32_t r : fittingsBefore)
        joint = joint || (before.ItemCode[r] == now.ItemCode[k] && before.Length1[r] == 0 &&
                          now.Length1[k] == 0 && before.Length2[r] == now.Length2[k]);
      fittingsKept = fittingsKept && joint;
      pipeNow += now.Length2[k];
    }
    fittingsKept = fittingsKept && kept == fittingsBefore.size();
    if (!fittingsKept || std::abs(pipeBefore - pipeNow) > kEndStationTolerance)
      problem << "the span from row " << spanStart << " held " << NumberText(pipeBefore)
              << " of pipe and " << fittingsBefore.size() << " other rows, now "
              << NumberText(pipeNow) << " and " << fittingsNow.size() << '\n';
  }

  // 総延長 in each basis (set SOUENTYOU, then the basis recomputed): no
  // running total falls from a row of the slope (or the row before it) to
  // the next row of the same pipe kind and size, up to the row after the slope. The
  // basis is set back after. False when a step ended the run or a total
  // fell (then `problem` says where).
  bool TotalsRiseAlongSlope(int32_t opening, int32_t closing, std::ostringstream& problem) {
    const int16_t mode = State().settings.SOUENTYOU;
    // The basis set as the settings dialog's commit sets it, then the
    // column computed and drawn again (the grid is compared after that).
    auto basis = [&](int16_t m) {
      if (RunStep({"set", "SOUENTYOU", std::to_string(m)})) return Edit({"total-length", "0"});
      outcome_.what = FirstWords();
      Fail(kFailedStep, "the step ended the run with status " + std::to_string(status_) + ": " +
                            error_ + boxes_);
      return false;
    };
    for (int16_t m : {1, 3, 4, 5}) {
      if (!basis(m)) return false;
      const RouteTable& t = Route();
      const RouteColumn<double>& total = m <= 3 ? t.TotalStation : t.TotalPlan;
      for (int32_t r = std::max(opening, 2); r <= closing + 1 && r <= t.RowCount; ++r) {
        // A change of kind or size restarts the totals by kind, in a slope
        // as outside one.
        if (NormalizedPipeKind(State(), r, 0).empty() ||
            NormalizedPipeKind(State(), r, 0) != NormalizedPipeKind(State(), r, -1) ||
            std::fabs(t.Diameter[r]) != std::fabs(t.Diameter[r - 1]))
          continue;
        for (const RouteColumn<double>* column : {&t.TotalCentre, &total})
          if ((*column)[r] < (*column)[r - 1] - 0.5)
            problem << "basis " << m << ": row " << r << " (" << ToUtf8(t.ItemName[r]) << ") "
                    << NumberText((*column)[r]) << " after " << NumberText((*column)[r - 1])
                    << (column == &t.TotalCentre ? " (pipe centre)" : "") << '\n';
      }
      if (!problem.str().empty()) break;
    }
    const bool fell = !problem.str().empty();
    return basis(mode) && !fell;
  }

  // A station typed 1.234 m further on the last station row inside the
  // slope that the walk uses, after 測点計算 from `first`; IP間計算 from
  // the station row before it must then reach it within the division's
  // rounding.
  template <typename FailWith>
  bool FurtherStationInSlope(int32_t first, int32_t opening, int32_t closing, FailWith& fail,
                             std::ostringstream& problem) {
    const double interval = State().settings.LEN;
    if (interval <= 0) return true;
    const RouteTable& t = Route();
    int32_t end = 0;
    for (int32_t r = closing; r > opening && end == 0; --r)
      if (r <= t.RowCount && CarriesStation(t, r) && IsStationRow(t, r) && !TypedStation(t, r))
        end = r;
    if (end == 0) return true;
    int32_t from = end - 1;
    while (from >= first && !(CarriesStation(t, from) && IsStationRow(t, from))) --from;
    if (from < first || !DividedAsMeasured(t, from, end)) return true;
    const double typed = StationMetres(t, end, interval) + 1.234;
    bool taken = false;
    if (!TypeStation(end, typed, true, taken)) return false;
    if (!taken) return true;
    bool failed = false;
    if (!CalculatedCleanly(first, failed)) return !failed;
    const RouteTable laid = Route();
    const size_t at = outcome_.run.size();
    const Calc c = Calculate("ip-division", from);
    if (c == Calc::Failed) return false;
    if (c == Calc::InputError) return true;
    const std::string head = "No.+" + NumberText(typed) + " m typed on row " + std::to_string(end) +
                             ", IP間計算 from row " + std::to_string(from);
    if (c == Calc::NotRun) {
      if (!RefusedAsMovingItsEnd()) return true;
      problem << "the span to the station typed further was refused\n";
      return fail("span typed further refused", head, at);
    }
    ++outcome_.slopeDivisions;
    // The end row, where the rows the division opened or took out left it.
    const RouteTable& now = Route();
    const int32_t endNow = end + (now.RowCount - laid.RowCount);
    if (endNow < 1 || endNow >= kRouteRows.hi || now.ItemCode[endNow] != laid.ItemCode[end]) {
      problem << "the end row is not found after the division\n";
      return fail("end row lost", head, at);
    }
    const double off = std::abs(StationMetres(now, endNow, interval) - typed) * 1000;
    if (off <= kEndStationTolerance + 1e-6) {
      TypedDistancesKept(laid, now, problem, from, endNow - end, end);
      return problem.str().empty() || fail("typed distance changed", head, at);
    }
    problem << "row " << endNow << " stands at " << StationWords(now, endNow) << ", "
            << NumberText(off) << " mm from the station typed\n";
    return fail("typed station not reached", head, at);
  }

  // A station typed on a row, then 測点計算 from the first row of its
  // stretch: on a row the walk uses (one it gives a station of its own or
  // moves the station on at, or a gate valve, tee or branch) the
  // station its lengths give moves no station, and one d further moves
  // every later station of the stretch by d; on any other row warning 262
  // names it and the next row with a station, and nothing moves. A number
  // typed alone that agrees moves nothing either.
  bool TypedStationCheck() {
    const double interval = State().settings.LEN;
    if (interval <= 0) return true;
    int32_t tried = 0;
    for (int32_t first = Route().PipeKind[1].empty() ? NextStretch(1) : 1;
         first <= LastUsedRow() && tried < 2;) {
      int32_t stop = 0;
      const Calc base = Calculate("recalc-stations", first, &stop);
      if (base == Calc::Failed) return false;
      const int32_t next = NextStretch(std::max(first, stop - 1));
      if (base != Calc::Ran) {
        first = next;
        continue;
      }
      // The rows to try: a gate valve, tee or branch, and another
      // row, each without a typed station and outside every closed slope
      // (whose plan length the slope shares out over its station rows,
      // which a station typed between its bends does not take part in).
      std::vector<int32_t> anchors;
      std::vector<int32_t> others;
      for (int32_t r = first + 1; r < std::min<int32_t>(stop, Route().RowCount + 1); ++r) {
        const RouteTable& t = Route();
        if (t.StationNoEntered[r] != 0 || t.PlusEntered[r] != 0 || t.PipeKind[r].empty() ||
            !StationByLengths(t, first, stop, r) || SlopeAround(t, r).opening != 0)
          continue;
        (AnchorCategory(r) ? anchors : others).push_back(r);
      }
      std::vector<int32_t> rows;
      if (!anchors.empty()) rows.push_back(anchors[anchors.size() / 2]);
      if (!others.empty()) rows.push_back(others[(others.size() * 2) / 3]);
      for (int32_t r : rows) {
        ++tried;
        stationsLeftOff_ = false;
        if (!TypedStationTrial(first, stop, r)) return false;
        // The typing stands but the calculation did not run: the stations
        // are no longer those of the lengths, which the next row needs.
        if (stationsLeftOff_) break;
      }
      first = next;
    }
    return true;
  }

  // A gate valve, tee or branch: a station typed on it is used.
  bool AnchorCategory(int32_t r) {
    const std::u16string cat = RowElementCategory(State(), r);
    return cat == kCatValve || cat == kCatTee || cat == kCatBranch || cat == kCatFlangedBranch;
  }

  // The station its lengths give typed on route row r of the stretch from
  // `first` to `stop` (as 測点計算 from `first` left it), then one d further.
  bool TypedStationTrial(int32_t first, int32_t stop, int32_t r) {
    const double interval = State().settings.LEN;
    const RouteTable before = Route();
    const size_t beforeAt = outcome_.run.size();
    // Earlier trials typed stations in the stretch: the row may not be told now.
    const std::optional<double> lengths = StationByLengths(before, first, stop, r);
    if (!lengths) return true;
    const double atLengths = *lengths;
    const bool used = CarriesStation(before, r) || before.StationLen1[r] != 0 ||
                      before.StationLen2[r] != 0 || AnchorCategory(r);
    // Once a session that converts: the run labels before the typing. Not
    // where the stations go back before the row: a station further on
    // shortens the span that goes back. (The conversion needs a route
    // saved under a name.)
    std::optional<testing::RunLabelReport> labelsBefore;
    if (outcome_.plan.convert && used && !labelTrialDone_ && !State().settings.DocTitle.empty() &&
        StationsGoOn(first, r)) {
      labelTrialDone_ = true;
      std::string written;
      labelsBefore = LabelsNow(written);
      if (!outcome_.failure.empty()) return false;
      if (written.empty()) labelsBefore.reset();
    }
    // The station its lengths give; then d further.
    for (const double d : {0.0, 1.234}) {
      if (!RefuseACalculation(r)) return false;
      const RouteTable calculated = Route();
      const size_t calculatedAt = outcome_.run.size();
      bool taken = false;
      // A number alone that agrees, on a row with a station of its own.
      const bool plusToo = d != 0 || !CarriesStation(before, r) || r % 2 == 0;
      if (!TypeStation(r, atLengths + d, plusToo, taken)) return false;
      // The typing changes what the user gave row r alone: no calculation
      // refused before it runs at its ＋測点.
      if (!OtherRowsKept(calculated, r, r, 0, calculatedAt,
                         "a station typed on row " + std::to_string(r) + " changed other rows"))
        return false;
      if (!taken) return true;
      int32_t stopNow = 0;
      const Calc c = Calculate("recalc-stations", first, &stopNow);
      if (c == Calc::Failed) return false;
      if (c != Calc::Ran) {
        stationsLeftOff_ = true;
        return true;
      }
      ++(used ? outcome_.typedUsed : outcome_.typedNotUsed);
      const RouteTable& now = Route();
      std::ostringstream problem;
      const std::map<int32_t, int32_t> passedOver = PassedOverRows(boxes_);
      const bool named = passedOver.contains(r);
      if (used && named) problem << "warning 262 names the row, whose station the walk uses\n";
      if (!used && !named) problem << "no warning 262 names the row\n";
      if (named) {
        int32_t expectedNext = r + 1;
        while (expectedNext < stopNow &&
               (!CarriesStation(now, expectedNext) || passedOver.contains(expectedNext)))
          ++expectedNext;
        if (passedOver.at(r) != expectedNext)
          problem << "warning 262 names row " << passedOver.at(r)
                  << " as the next station row, not row " << expectedNext << '\n';
      }
      // The rows after it move, up to a row whose own typed station is used
      // (from there on the rows count from that one, whose number or plus
      // typed alone may take the move in part); the rows before it and past
      // the stretch stay.
      int32_t movedTo = std::min(stop, stopNow);
      for (int32_t k = r + 1; k <= movedTo; ++k)
        if ((now.StationNoEntered[k] != 0 || now.PlusEntered[k] != 0) && !passedOver.contains(k))
          movedTo = k - 1;
      const double moved = used ? d : 0;
      // Lengths typed with a fraction of a millimetre make stations that a
      // station row splits in two rounded each on its own: such a station
      // may move by the last millimetre.
      double slack = 0.0005;
      for (int32_t k = first; k <= std::min(stop, kRouteRows.hi - 1); ++k)
        if (now.Length1[k] != std::floor(now.Length1[k]) ||
            now.Length2[k] != std::floor(now.Length2[k]))
          slack = 0.0015;
      for (int32_t k = 1; k <= std::max<int32_t>(stopNow, stop) && k < kRouteRows.hi; ++k) {
        // A typed station the walk does not use stays as typed.
        if (k == r || !CarriesStation(calculated, k) || passedOver.contains(k)) continue;
        if (k > movedTo && k <= std::min(stop, stopNow)) continue;
        const double by = k > r ? moved : 0;
        const double expected = StationMetres(calculated, k, interval) + by;
        if (std::abs(StationMetres(now, k, interval) - expected) > slack)
          problem << "row " << k << " (" << ToUtf8(now.ItemName[k]) << ") went from "
                  << StationWords(calculated, k) << " to " << StationWords(now, k) << ", not by "
                  << NumberText(by) << " m\n";
      }
      if (problem.str().empty()) {
        if (d != 0 && labelsBefore && !LabelsFollowTheTyping(*labelsBefore, r, d, stop, stopNow))
          return false;
        continue;
      }
      outcome_.what = d == 0 ? (used ? "the station its lengths give moved stations"
                                     : "an unused station (its lengths') moved stations")
                             : (used ? "a station d further did not move the later ones by d"
                                     : "an unused station d further moved stations");
      if (named != !used) outcome_.what = used ? "262 on a used row" : "no 262 on an unused row";
      outcome_.startingRouteAt = d == 0 ? beforeAt : calculatedAt;
      Fail(kFailedTypedStation, std::string(plusToo ? "a station" : "a station number alone") +
                                    " typed on row " + std::to_string(r) + " (" +
                                    ToUtf8(before.ItemName[r]) + ") at " +
                                    NumberText(atLengths + d) + " m, where its lengths give " +
                                    NumberText(atLengths) + " m, then 測点計算 from row " +
                                    std::to_string(first) + ":\n" + problem.str() + boxes_);
      return false;
    }
    return true;
  }

  // A station typed d further on a row the walk uses, then 測点計算: the
  // drawing's run labels are those before the typing but one, the label of
  // the run whose span ends at the row, whose station side is d longer and
  // whose pipe-centre side is the same; where the drawing shows station
  // lengths (SUNNPOUTI 0) and no typed station after the row takes the
  // difference back.
  bool LabelsFollowTheTyping(const testing::RunLabelReport& before, int32_t r, double d,
                             int32_t stop, int32_t stopNow) {
    std::string written;
    const std::optional<testing::RunLabelReport> after = LabelsNow(written);
    if (!after) return false;
    ++outcome_.labelTypings;
    int16_t sunnpouti = State().settings.SUNNPOUTI;
    for (const Step& step : DisplaySettings()) {
      if (step[1] == "SUNNPOUTI") sunnpouti = static_cast<int16_t>(std::stoi(step[2]));
    }
    if (sunnpouti != 0 || written.empty()) return true;
    // A run of diameter 0 (a size cleared, an existing pipe φ0) draws no
    // length label: none can grow where the pipe before the row has none.
    if (r > 1 && Route().Diameter[r - 1] == 0) return true;
    for (int32_t k = r + 1; k <= std::max(stop, stopNow) && k < kRouteRows.hi; ++k)
      if (TypedStation(Route(), k)) return true;
    // An existing pipe that begins its section is drawn without a flag at
    // its start: the run that ends at the row shows no station there, so
    // its label has no flags to take a station length from and keeps the
    // pipe's length.
    if (ExistingPipeBeginsSectionBefore(r)) return true;
    // A stretch after an end row where neither that row nor any row of the
    // stretch before the row carries a station (none typed, none the walk
    // gives): no flag before the row shows a station, so the span that ends
    // at the row's flag shows the lengths, not a difference of stations,
    // and the typed station shows on the row's flag alone.
    if (NoStationBeforeInStretch(r)) return true;
    // An existing pipe without a length just before the row: the span over
    // it shows the stations' difference alone, the pipe having no length to
    // set beside it, and its own label (the run that ends at the row) takes
    // no station length.
    if (r > 1 && Route().PipeKind[r - 1] == kKindX && Route().Length2[r - 1] <= 0) return true;
    // Rows of no element (category 0: a 乙字管脚長, the leg lengths the
    // catalogue keeps for an S-bend, typed as a row) are drawn as nothing: a
    // section that has only such rows before the row draws no piece, so no
    // span ends at the row's flag and its run shows no length that could
    // take the difference.
    if (OnlyRowsOfNoElementBefore(r)) return true;
    // A closed slope before the row in its stretch: the drawing's spans
    // over the slope read its vertical bends, and the label of the run does
    // not always take the difference; not compared (yet).
    for (int32_t k = StretchFirstRow(r); k < r; ++k)
      if (SlopeAround(Route(), k).opening != 0) return true;
    std::ostringstream problem;
    // A station typed on a row where the pipe kind changes gives the row a
    // station distance of its own, and the drawing then ends the run's spans
    // at the row's start: the run before the typing is drawn as two, so one
    // label more. Accepted there alone, and only with the lengths right (see
    // testing::SplitRunCarries).
    const bool kindChanges = r > 1 && !Route().PipeKind[r].empty() &&
                             !Route().PipeKind[r - 1].empty() &&
                             Route().PipeKind[r] != Route().PipeKind[r - 1];
    if (kindChanges && after->labels.size() == before.labels.size() + 1) {
      if (!testing::SplitRunCarries(before, *after, d))
        problem << "the run split at the row does not carry the " << NumberText(d)
                << " m typed further\n";
    } else if (after->labels.size() != before.labels.size()) {
      problem << before.labels.size() << " run labels before, " << after->labels.size()
              << " after\n";
    } else {
      int32_t grown = 0;
      for (size_t i = 0; i < before.labels.size(); ++i) {
        const testing::RunLabel& b = before.labels[i];
        const testing::RunLabel& a = after->labels[i];
        const double unit = std::max(a.unit, b.unit) + 1e-6;
        const bool sameCentre = std::abs(a.centre - b.centre) <= unit;
        if (std::abs(a.station - b.station - d * 1000) <= unit && sameCentre && grown == 0) {
          ++grown;
          continue;
        }
        if (std::abs(a.station - b.station) > unit || !sameCentre)
          problem << "the run label " << ToUtf8(b.text) << " became " << ToUtf8(a.text) << '\n';
      }
      if (grown == 0) problem << "no run label's station side grew by " << NumberText(d) << " m\n";
    }
    if (problem.str().empty()) return true;
    outcome_.what = "a station d further";
    Fail(kFailedRunLabels, "a station typed on row " + std::to_string(r) + " (" +
                               ToUtf8(Route().ItemName[r]) + ") " + NumberText(d) +
                               " m further than its lengths give, then 測点計算, then the "
                               "drawing " +
                               written + ":\n" + problem.str());
    return false;
  }

  // The existing pipes (pipe kind X) of the route: between two rows,
  // ending a stretch that another follows or beginning a stretch, each with
  // a length or without.
  int32_t ExistingPipesOfRoute() {
    const RouteTable& t = Route();
    int32_t found = 0;
    for (int32_t k = 1; k + 1 < kRouteRows.hi && k <= t.RowCount; ++k) {
      if (t.PipeKind[k] != kKindX) continue;
      const bool length = t.Length2[k] > 0;
      if (k == 1 || t.PipeKind[k - 1].empty()) {
        if (!t.PipeKind[k + 1].empty())
          found |= length ? kExistingBeginsStretch : kExistingBeginsStretchLengthless;
        continue;
      }
      if (!t.PipeKind[k + 1].empty())
        found |= length ? kExistingBetweenRows : kExistingBetweenRowsLengthless;
      else if (StretchFollows(k + 1))
        found |= length ? kExistingEndsStretch : kExistingEndsStretchLengthless;
    }
    return found;
  }

  // A row with a pipe kind comes after row `r`.
  bool StretchFollows(int32_t r) {
    const RouteTable& t = Route();
    for (int32_t n = r + 1; n <= t.RowCount && n < kRouteRows.hi; ++n)
      if (!t.PipeKind[n].empty()) return true;
    return false;
  }

  // The rows before `r` back to the start of their section (row 1 or a row
  // without a kind) are all of category 0, and there is at least one.
  bool OnlyRowsOfNoElementBefore(int32_t r) {
    const RouteTable& t = Route();
    int32_t k = r - 1;
    for (; k >= 1 && !t.PipeKind[k].empty(); --k)
      if (t.Category[k] != 0) return false;
    return k < r - 1;
  }

  // The rows just before `r` are existing pipe back to the start of their
  // section (row 1 or a row without a kind).
  bool NoStationBeforeInStretch(int32_t r) {
    const RouteTable& t = Route();
    const int32_t first = StretchFirstRow(r);
    if (first <= 1) return false;
    for (int32_t k = first - 1; k < r; ++k)
      if (CarriesStation(t, k) || TypedStation(t, k)) return false;
    return true;
  }
  bool ExistingPipeBeginsSectionBefore(int32_t r) {
    const RouteTable& t = Route();
    int32_t k = r - 1;
    while (k >= 1 && t.PipeKind[k] == kKindX) --k;
    return k < r - 1 && (k < 1 || t.PipeKind[k].empty());
  }

  // The stations of the rows from `first` to `last` that carry one go on
  // in the direction the stretch counts, the last row's near end (its first
  // leg before its station, where a flag of it may stand) too.
  bool StationsGoOn(int32_t first, int32_t last) {
    const RouteTable& t = Route();
    const double interval = State().settings.LEN;
    const double sign = t.Subtract[first] != 0 ? -1 : 1;
    std::optional<double> before;
    for (int32_t k = first; k <= last && k < kRouteRows.hi; ++k) {
      if (k != first && !CarriesStation(t, k)) continue;
      const double at = sign * StationMetres(t, k, interval);
      if (before && at < *before - 0.0005) return false;
      if (k == last && before && at - t.Length1[k] / 1000 < *before - 0.0005) return false;
      before = at;
    }
    return true;
  }

  // Save, open and save give the same bytes. With the view checks, the
  // views are built on the route the save leaves (its finished input, as
  // the window shows it before the file is opened again), again in the
  // other order, and after the open; all three give the same.
  void RoundTrip() {
    const ScratchSave files = SaveToScratch();
    if (!files.written) {
      // The save refused the route and said so: nothing to read back.
      outcome_.saveRefused = true;
      return;
    }
    const std::string& saved = files.saved;
    const std::string& resaved = files.resaved;
    const fs::path& savedFile = files.savedFile;
    const fs::path& resavedFile = files.resavedFile;
    // The route as saved, and where the run stood.
    const RouteTable savedRoute = Route();
    const int32_t savedFinished = State().flags.InputFinished;
    const size_t savedAt = outcome_.run.size();
    ViewSet before;
    if (checks_.views) {
      ViewSet reordered;
      if (!BuildViews(kViewOrder, before) || !BuildViews(kOtherViewOrder, reordered) ||
          !SameViews(before, reordered, kFailedViewOrder, "first", "then"))
        return;
    }
    // An error box fails the open even when a scripted answer, left over
    // from the edits, took it.
    const int32_t errorBoxes = session_.ErrorBoxes();
    if (!RunStep({"open", saved}) || session_.ErrorBoxes() > errorBoxes) {
      outcome_.what = FirstWords();
      Fail(kFailedReopen, "opening the saved file: " + error_ + boxes_);
      return;
    }
    const RouteTable openedRoute = Route();
    const int32_t openedFinished = State().flags.InputFinished;
    const size_t openedAt = outcome_.run.size();
    if (!RunStep({"save-as", resaved}) || session_.ErrorBoxes() > errorBoxes ||
        !fs::exists(resavedFile)) {
      outcome_.what = FirstWords();
      Fail(kFailedResave, "saving the reopened route: " + error_ + boxes_);
      return;
    }
    const std::string a = ReadBytes(savedFile);
    const std::string b = ReadBytes(resavedFile);
    if (a != b) {
      Fail(kFailedBytes, FileDifference(a, b, outcome_.what));
      return;
    }
    if (!checks_.views) return;
    ViewSet reopened;
    if (!BuildViews(kViewOrder, reopened)) return;
    // The values of the route, derived ones included, are the same after
    // the open; a view that differs names them, and when none does they
    // fail the check by themselves.
    std::set<std::string> names;
    const std::string routeDifference =
        RouteDifference(RouteView(savedRoute, savedFinished, false, true),
                        RouteView(openedRoute, openedFinished, false, true), names);
    std::string namesText;
    for (const std::string& name : names) namesText += (namesText.empty() ? "" : " ") + name;
    if (!SameViews(before, reopened, kFailedViewReopen, "saved", "opened")) {
      if (!names.empty())
        outcome_.detail += "the route differs after the open in " + namesText + '\n';
      return;
    }
    if (names.empty()) return;
    outcome_.what = "route table (" + namesText + ")";
    Fail(kFailedViewReopen, "the route's values differ after the open:\n" + routeDifference);
    std::ostringstream printedSaved;
    std::ostringstream printedOpened;
    driver::PrintRouteTable(savedRoute, printedSaved);
    driver::PrintRouteTable(openedRoute, printedOpened);
    outcome_.viewRuns = {savedAt, LineCount(printedSaved.str()), openedAt,
                         LineCount(printedOpened.str()), true};
  }

  // Builds the views in the order given; false when one failed, showed an
  // error box or changed the route (the failure is then set). Answers left
  // over from the edits are dropped first, so that every build of a view
  // meets the same boxes.
  bool BuildViews(const std::vector<size_t>& order, ViewSet& set) {
    session_.DropAnswers();
    set.text.assign(Views().size(), {});
    set.lines.assign(Views().size(), 0);
    set.builtAt.assign(Views().size(), 0);
    for (size_t v : order) {
      const ViewSteps& view = Views()[v];
      const RouteTable route = Route();
      const int32_t finished = State().flags.InputFinished;
      const size_t startStep = outcome_.run.size();
      const int32_t errorBoxes = session_.ErrorBoxes();
      std::string printed;
      std::string boxes;
      for (const Step& step : view.steps) {
        if (!RunStep(step)) {
          outcome_.what = std::string(view.name) + ": " + FirstWords();
          Fail(kFailedViewError, std::string("building the ") + view.name +
                                     ": the step ended the run with status " +
                                     std::to_string(status_) + ": " + error_ + boxes_);
          return false;
        }
        printed += output_;
        boxes += boxes_;
      }
      if (session_.ErrorBoxes() > errorBoxes) {
        outcome_.what = std::string(view.name) + ": " + boxes.substr(0, boxes.find('\n'));
        Fail(kFailedViewError,
             std::string("building the ") + view.name + " showed an error box:\n" + boxes);
        return false;
      }
      if (!SameRoute(route, Route()) || finished != State().flags.InputFinished) {
        std::set<std::string> names;
        const RouteView after(Route(), State().flags.InputFinished, false);
        outcome_.what = view.name;
        Fail(kFailedViewRoute,
             std::string("building the ") + view.name + " changed the route:\n" +
                 RouteDifference(RouteView(route, finished, false), after, names));
        std::ostringstream routeBefore;
        std::ostringstream routeAfter;
        driver::PrintRouteTable(route, routeBefore);
        driver::PrintRouteTable(Route(), routeAfter);
        outcome_.viewRuns = {startStep, LineCount(routeBefore.str()), outcome_.run.size(),
                             LineCount(routeAfter.str()), true};
        return false;
      }
      set.text[v] = (v == kDocumentView ? DocumentLines(printed) : printed) + boxes;
      set.lines[v] = LineCount(printed);
      set.builtAt[v] = outcome_.run.size();
    }
    return true;
  }

  // Every view is the same in both sets; else the failure `check` names the
  // first of Views() that differs.
  bool SameViews(const ViewSet& a, const ViewSet& b, const char* check, const char* first,
                 const char* second) {
    size_t v = 0;
    while (v < Views().size() && a.text[v] == b.text[v]) ++v;
    if (v == Views().size()) return true;
    outcome_.what = Views()[v].name;
    std::string others;
    for (size_t w = 0; w < Views().size(); ++w)
      if (w != v && a.text[w] != b.text[w])
        others += std::string(others.empty() ? "" : ", ") + Views()[w].name;
    Fail(check, std::string("the ") + Views()[v].name + " differs:\n" +
                    TextDifference(a.text[v], b.text[v], first, second) +
                    (others.empty() ? "" : "(also: " + others + ")\n"));
    outcome_.viewRuns = {a.builtAt[v], a.lines[v], b.builtAt[v], b.lines[v], false};
    return false;
  }

  // ---- choosing steps

  const Step& Record(std::vector<Step>& steps, Step step) {
    Log(StepLine(&steps == &outcome_.plan.undone ? "U" : "E", step));
    steps.push_back(std::move(step));
    return steps.back();
  }

  // The last row that holds anything (a new route counts 500 empty rows).
  int32_t LastUsedRow() {
    const RouteTable& t = Route();
    for (int32_t r = std::min<int32_t>(t.RowCount, kRouteRows.hi - 1); r >= 1; --r)
      if (!t.PipeKind[r].empty() || !t.ItemName[r].empty() || t.StationNo[r] != 0 ||
          t.PlusStation[r] != 0)
        return r;
    return 0;
  }

  // A route row of those in use and the one or two after them.
  int32_t AnyRow() {
    const int32_t upper = std::min<int32_t>(Route().RowCount + 1, LastUsedRow() + 2);
    return rng_->Between(1, std::max(upper, 1));
  }

  std::string KindOfRow(int32_t r) { return words_.KindOr(*rng_, ToUtf8(Route().PipeKind[r])); }

  static Step Key(int32_t line, int32_t col, std::string text, const char* key = "Enter",
                  int32_t mask = 0) {
    return {"key", std::to_string(line), std::to_string(col), std::move(text),
            key,   std::to_string(mask)};
  }

  // What a user may type into a column of route row r.
  std::string TextFor(int32_t col, int32_t r) {
    Rng& g = *rng_;
    if (g.Chance(4)) return g.Pick(kStrangeTexts);
    if (g.Chance(3)) return g.Pick(kAnyNumber) + g.Pick(kStrangeTexts);
    if (g.Chance(8)) return g.Pick(kAnyNumber);
    switch (col) {
      case 1:
        if (g.Chance(15)) return g.Pick(std::vector<std::string>{"9998", "9999", "9997", "0", ""});
        // A fraction, or a station behind No.0.
        if (g.Chance(8)) return g.Pick(OddStationTexts());
        return std::to_string(g.Between(0, 25));
      case 2: {
        // A station whose number and plus differ in sign.
        if (r >= 1 && r <= kRouteRows.hi && Route().StationNo[r] != 0 && g.Chance(15))
          return PlusOfOtherSign(Route().StationNo[r], g.Below(4));
        if (g.Chance(20))
          return g.Pick(std::vector<std::string>{"24.5", "-1.2345", "125", "0", "", "-20", "20"});
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", g.Between(0, 60000) / 1000.0);
        return text;
      }
      case 3: {
        if (g.Chance(15)) return g.Pick(kUnknownKinds);
        std::string kind = g.Chance(60) ? KindOfRow(r) : words_.KindOr(g, "");
        if (g.Chance(10)) Lower(kind);
        return kind;
      }
      case 4: {
        std::string size = words_.Size(g, KindOfRow(r));
        if (g.Chance(15)) size = "-" + size;
        if (g.Chance(8)) size = g.Pick(std::vector<std::string>{"0", "123", "", "φ150", "１５０"});
        return size;
      }
      case 5: {
        if (g.Chance(12)) return g.Pick(kTextLines);
        if (g.Chance(15)) return g.Pick(kUnknownCodes);
        if (g.Chance(8)) return "";
        std::string code = words_.Code(g, g.Chance(85) ? KindOfRow(r) : words_.KindOr(g, ""));
        if (g.Chance(10)) code = "-" + code;
        if (g.Chance(8)) Lower(code);
        return code;
      }
      case 6:
        if (g.Chance(30))
          return g.Pick(std::vector<std::string>{"1", "2", "3", "0", "", "500", "920", "1100",
                                                 "1200", "4000", "1e308", "1e15", "-100", "12.34",
                                                 "6000", "5001"});
        return std::to_string(g.Between(0, 6000));
      case 7: return g.Pick(kRestraints);
      case 8: return g.Pick(kBendCodes);
      case 10:
        if (g.Chance(40))
          return g.Pick(std::vector<std::string>{"0", "0.0", "", "15400", "-100", "1e308", "abc"});
        return std::to_string(g.Between(0, 40000));
      default: return g.Chance(50) ? "" : g.Pick(kAnyNumber);
    }
  }

  // A cell of the input view and what is typed into it, committed with
  // Enter (and the modifier mask given).
  Step TypedCell(int32_t mask) {
    static const std::vector<int32_t> columns = {1, 1, 1, 2, 2, 3, 3,  3,  4,  4, 4, 4,
                                                 5, 5, 5, 5, 5, 5, 5,  6,  6,  6, 6, 6,
                                                 6, 7, 7, 8, 8, 9, 10, 10, 11, 12};
    const int32_t r = AnyRow();
    const int32_t col = rng_->Pick(columns);
    const int32_t line = rng_->Chance(col == 6 ? 50 : 20) ? 2 * r : 2 * r - 1;
    return Key(line, col, Pasted(TextFor(col, r), col), "Enter", mask);
  }

  // Now and then the text as a paste gives it: a control character at a
  // character boundary; more often in 名称 and 曲点, whose texts are stored
  // as typed.
  std::string Pasted(std::string text, int32_t col) {
    if (!rng_->Chance(col == 5 || col == 8 ? 15 : 3)) return text;
    size_t at = static_cast<size_t>(rng_->Between(0, static_cast<int32_t>(text.size())));
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
      --at;
    return text.insert(at, rng_->Pick(kPastedControls));
  }

  Step RowStep(const char* name, int32_t row) { return {name, std::to_string(row)}; }

  Step Answers() {
    std::string letters;
    for (int32_t i = rng_->Between(1, 2); i > 0; --i) letters += "YNCO"[rng_->Below(4)];
    return {"answers", letters};
  }

  // Any edit of a session: typed cells, row commands, calculations, undo.
  Step AnyEdit() {
    Rng& g = *rng_;
    const int32_t roll = g.Below(100);
    if (roll < 56) return TypedCell(0);
    if (roll < 58) return ShortCutPipeLength();
    if (roll < 60) return KindWithoutTheCode();
    if (roll < 64) return TypedCell(g.Pick(std::vector<int32_t>{1, 2, 4}));
    if (roll < 68) {
      // Now and then typed over the cell and not committed right before.
      MemoryGrid& grid = session_.Grid();
      const int32_t line = std::max(grid.CurrentRow(), 1), col = std::max(grid.CurrentCol(), 1);
      return Key(line, col, g.Chance(50) ? TextFor(col, (line + 1) / 2) : "", "Esc");
    }
    if (roll < 70) {
      const int32_t r = AnyRow();
      return Key(2 * r - 1, g.Between(1, 12), "",
                 g.Pick(std::vector<const char*>{"Up", "Down", "PageUp", "PageDown", "Home"}));
    }
    if (roll < 75) return RowStep("insert-row", AnyRow());
    if (roll < 80) return RowStep("delete-row", AnyRow());
    if (roll < 83) return RowStep("copy-row", AnyRow());
    if (roll < 86) return RowStep("paste-row", AnyRow());
    if (roll < 92) return RowStep("recalc-stations", AnyRow());
    if (roll < 97) return RowStep("ip-division", AnyRow());
    return Answers();
  }

  // The cut pipes of the route (code 2 or 3, either way round).
  std::vector<int32_t> CutPipeRows() {
    const RouteTable& t = Route();
    std::vector<int32_t> rows;
    for (int32_t r = 1; r <= LastUsedRow(); ++r)
      if (t.ItemCode[r] == u"2" || t.ItemCode[r] == u"3" || t.ItemCode[r] == u"-2" ||
          t.ItemCode[r] == u"-3")
        rows.push_back(r);
    return rows;
  }

  // A length shorter than a millimetre (shown as no digit, or as 1) in the
  // 長さ of a cut pipe, or of any row on a route without one.
  Step ShortCutPipeLength() {
    const std::vector<int32_t> cuts = CutPipeRows();
    const int32_t r = cuts.empty() ? AnyRow() : rng_->Pick(cuts);
    return Key(rng_->Chance(50) ? 2 * r - 1 : 2 * r, 6, rng_->Pick(kShortLengths));
  }

  // A kind whose catalogue has no item of the row's code, which the commit
  // then empties; most often on a row beside a cut pipe, whose ends then
  // meet no joint.
  Step KindWithoutTheCode() {
    const std::vector<int32_t> cuts = CutPipeRows();
    int32_t r = AnyRow();
    if (!cuts.empty() && rng_->Chance(70))
      r = std::max(rng_->Pick(cuts) + (rng_->Chance(50) ? 1 : -1), 1);
    std::string code = ToUtf8(Route().ItemCode[r]);
    if (code.starts_with("-")) code.erase(0, 1);
    std::vector<std::string> kinds;
    for (const std::string& kind : words_.kinds) {
      const auto it = words_.codes.find(kind);
      if (it == words_.codes.end() ||
          std::find(it->second.begin(), it->second.end(), code) == it->second.end())
        kinds.push_back(kind);
    }
    std::string kind = kinds.empty() ? words_.KindOr(*rng_, "") : rng_->Pick(kinds);
    if (rng_->Chance(30)) Lower(kind);
    return Key(2 * r - 1, 3, kind);
  }

  // An edit that leaves an entry on the undo stack unless it is refused (a
  // row copy leaves none, but gives the pastes after it a row).
  Step UndoableEdit() {
    const int32_t roll = rng_->Below(100);
    // Now and then a commit with a modifier held, which leaves no entry.
    if (roll < 12) return TypedCell(rng_->Pick(std::vector<int32_t>{1, 2, 4}));
    if (roll < 80) return TypedCell(0);
    if (roll < 86) return RowStep("insert-row", AnyRow());
    if (roll < 92)
      return RowStep("delete-row", rng_->Between(1, std::max<int32_t>(LastUsedRow(), 1)));
    if (roll < 94) return RowStep("copy-row", AnyRow());
    if (roll < 97) return RowStep("paste-row", AnyRow());
    return Answers();
  }

  // One or two rows made existing pipes (「X」), with a lower 長さ or with 0
  // there: the last row of a stretch (the new line ends on a main; most
  // often one that another stretch follows), a row between two others, a
  // row inserted before a gate valve, or the first row of a stretch; then
  // 測点計算 from row 1.
  bool ExistingPipes(std::vector<Step>& steps) {
    Rng& g = *existingPipes_;
    for (int32_t n = g.Between(1, 2); n > 0; --n) {
      const RouteTable& t = Route();
      std::vector<int32_t> endsBefore, lastEnds, between, valves, starts;
      for (int32_t r = 1; r <= LastUsedRow(); ++r) {
        if (t.PipeKind[r].empty()) continue;
        if (r == 1 || t.PipeKind[r - 1].empty()) {
          if (!t.PipeKind[r + 1].empty()) starts.push_back(r);
          continue;
        }
        if (!t.PipeKind[r + 1].empty())
          between.push_back(r);
        else
          (StretchFollows(r + 1) ? endsBefore : lastEnds).push_back(r);
        if (RowElementCategory(State(), r) == kCatValve) valves.push_back(r);
      }
      const int32_t roll = g.Below(100);
      const int32_t where = roll < 35 ? 0 : roll < 60 ? 1 : roll < 80 ? 2 : 3;
      const std::vector<int32_t>& ends = endsBefore.empty() ? lastEnds : endsBefore;
      const std::vector<int32_t>& rows = where == 0   ? ends
                                         : where == 1 ? between
                                         : where == 2 ? valves
                                                      : starts;
      if (rows.empty()) continue;
      const int32_t r = g.Pick(rows);
      std::vector<Step> row;
      if (where == 2) {
        row.push_back({"insert-row", std::to_string(r)});
        row.push_back(Key(2 * r - 1, 4, NumberText(std::fabs(t.Diameter[r]))));
      }
      row.insert(row.begin() + (where == 2 ? 1 : 0), Key(2 * r - 1, 3, "X"));
      const std::string length =
          g.Chance(50) ? "0" : g.Pick(std::vector<std::string>{"3001", "2000", "5000", "1", "300"});
      row.push_back(Key(2 * r, 6, length));
      for (Step& step : row)
        if (!Edit(Record(steps, std::move(step)))) return false;
    }
    return Edit(Record(steps, {"recalc-stations", "1"}));
  }

  // A new route typed row by row: a station now and then, kind, diameter,
  // item code and length, and often 9999 after the last row.
  void TypeNewRoute(std::vector<Step>& steps) {
    Rng& g = *rng_;
    std::string kind = words_.KindOr(g, g.Pick(kStartKinds));
    std::string size = words_.Size(g, kind);
    const int32_t rows = g.Between(2, 12);
    for (int32_t i = 0; i < rows; ++i) {
      if (i > 0 && g.Chance(10)) kind = words_.KindOr(g, g.Pick(kStartKinds));
      if (i > 0 && g.Chance(15)) size = words_.Size(g, kind);
      const int32_t r = LastUsedRow() + 1;
      const int32_t line = 2 * r - 1;
      std::vector<Step> row;
      if (g.Chance(25)) row.push_back(Key(line, 1, std::to_string(g.Between(0, 10))));
      if (i == 0 || g.Chance(60)) row.push_back(Key(line, 3, kind));
      if (i == 0 || g.Chance(50)) row.push_back(Key(line, 4, size));
      row.push_back(Key(line, 5, g.Chance(50) ? std::string("1") : words_.Code(g, kind)));
      if (g.Chance(60))
        row.push_back(Key(g.Chance(50) ? line : line + 1, 6, std::to_string(g.Between(1, 6000))));
      for (Step& step : row)
        if (!Edit(Record(steps, std::move(step)))) return;
    }
    if (g.Chance(50)) Edit(Record(steps, Key(2 * (LastUsedRow() + 1) - 1, 1, "9999")));
  }

  driver::DriverSession& session_;
  const Places& places_;
  const Checks& checks_;
  CatalogWords words_;
  std::optional<Rng> rng_;
  bool converts_ = false;
  bool quantityExport_ = false;
  bool refuseFirst_ = false;
  std::vector<Step> drawingSettings_;
  // The numbers of the rows made existing pipes, in the sessions that make
  // them.
  std::optional<Rng> existingPipes_;
  // The seed of the catalogue route, in the sessions that type one.
  std::optional<uint64_t> catalogueRoute_;
  // The catalogue of the data load, which a catalogue route may change.
  std::string loadedCatalogue_;
  // A session that converts compares its run labels before and after one
  // station typed further.
  bool labelTrialDone_ = false;
  // The last typed-station trial's calculation did not run.
  bool stationsLeftOff_ = false;
  // 測点計算 from row 1 of the route the edits left showed an input error.
  bool inputError_ = false;
  // 測点計算 from row 1 refused the route for a row without a name.
  bool unnamedRow_ = false;
  // 測点計算 from row 1 said a reducer and the row after it do not connect.
  bool reducerMismatch_ = false;
  std::ostream* log_;
  CapturedOutput* captured_ = nullptr;
  // The session the grid check draws its fresh grids in.
  driver::DriverSession* fresh_;
  std::optional<driver::DriverSession> ownFresh_;
  // The route and settings of its last drawing.
  std::optional<RouteTable> freshRoute_;
  SettingValues freshSettings_;
  MaterialTable freshMaterials_;
  Outcome outcome_;
  int status_ = 0;
  std::string output_;
  std::string boxes_;
  // The boxes of the calculation before a slope's codes were typed.
  std::string slopeBaseBoxes_;
  std::string error_;
};

}  // namespace

Outcome RunSeed(driver::DriverSession& session, const Places& places, const Checks& checks,
                uint64_t seed, std::ostream* log) {
  return SessionRun(session, places, checks, seed, log).Run({});
}

Outcome Replay(driver::DriverSession& session, const Places& places, const Checks& checks,
               const Plan& plan, std::ostream* log) {
  return SessionRun(session, places, checks, std::nullopt, log).Run(plan);
}

namespace {

Step StepFromFields(const std::vector<std::string>& fields) {
  Step step;
  for (size_t i = 1; i < fields.size(); ++i) step.push_back(Unescaped(fields[i]));
  return step;
}

}  // namespace

std::string PlanText(const Plan& plan) {
  std::string text = "start\t" + plan.start + "\nundo\t" + (plan.undoSession ? "1" : "0") + "\n";
  for (const Step& step : plan.edits) text += StepLine("E", step);
  for (const Step& step : plan.undone) text += StepLine("U", step);
  if (plan.convert) text += "convert\t1\n";
  if (plan.quantityExport) text += "quantities\t1\n";
  if (plan.refuseFirst) text += "refuse\t1\n";
  if (plan.catalogueRoute) text += "catalogue\t1\n";
  for (const Step& step : plan.drawingSettings) text += StepLine("C", step);
  return text;
}

Plan PlanFromText(const std::string& text) {
  Plan plan;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    if (fields[0] == "start" && fields.size() > 1) plan.start = fields[1];
    if (fields[0] == "undo" && fields.size() > 1) plan.undoSession = fields[1] == "1";
    if (fields[0] == "convert" && fields.size() > 1) plan.convert = fields[1] == "1";
    if (fields[0] == "quantities" && fields.size() > 1) plan.quantityExport = fields[1] == "1";
    if (fields[0] == "refuse" && fields.size() > 1) plan.refuseFirst = fields[1] == "1";
    if (fields[0] == "catalogue" && fields.size() > 1) plan.catalogueRoute = fields[1] == "1";
    if (fields[0] == "C") plan.drawingSettings.push_back(StepFromFields(fields));
    if (fields[0] == "E") plan.edits.push_back(StepFromFields(fields));
    if (fields[0] == "U") plan.undone.push_back(StepFromFields(fields));
  }
  return plan;
}

}  // namespace sayanami::random_edits
