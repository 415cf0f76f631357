// Shared set-up of the route-document reader and merge tests: a state with
// the test data set loaded from a temporary program folder, documents built
// with the writer or taken from the fixtures, and the open command's
// preparation of the table.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_operations.h"
#include "files/route_document_writer.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami::testing {

inline std::filesystem::path FixturePath(const std::string& relative) {
  return std::filesystem::path(SAYANAMI_FIXTURES_DIR) / relative;
}

inline std::u16string PathText(const std::filesystem::path& p) { return FromUtf8(p.string()); }

inline void UseDefaults(Settings& s) { ApplySettingDefaults(s, DefaultFolders{u"/d/", u"/c/"}); }

// Fills the typed columns of one route row.
struct RowSpec {
  std::u16string kind;
  double diameter = 0;
  std::u16string code;
  std::u16string name;
  double length1 = 0;
  double length2 = 0;
  int16_t station = 0;
};

inline void SetRow(RouteTable& t, int32_t r, const RowSpec& spec) {
  t.PipeKind[r] = spec.kind;
  t.Diameter[r] = spec.diameter;
  t.ItemCode[r] = spec.code;
  t.ItemName[r] = spec.name;
  t.Length1[r] = spec.length1;
  t.Length2[r] = spec.length2;
  t.StationNo[r] = spec.station;
}

// A route of `rows` data rows (RowCount rows - 1) of straight K pipes with
// distinct station distances, ending in the end row.
inline void FillRoute(RouteTable& t, int32_t rows, int32_t firstRow = 1) {
  for (int32_t i = 0; i < rows - 1; ++i) {
    const int32_t r = firstRow + i;
    SetRow(t, r, {u"K", 100, u"1", u"直管", 1, 4000});
    t.StationLen1[r] = 1000 + i;
  }
  SetRow(t, firstRow + rows - 1, {u"", 0, u"", kEndRowName});
  t.StationNo[firstRow + rows - 1] = EndRowStation;
}

// The document text of a route of `rows` rows written by the writer with
// the default settings.
inline std::u16string WrittenRoute(int32_t rows) {
  TestEnvironment src;
  UseDefaults(src.state.settings);
  src.state.route.RowCount = static_cast<int16_t>(rows - 1);
  FillRoute(src.state.route, rows);
  return RouteDocumentText(src.state);
}

// The text split after each CR LF, line ends kept.
inline std::vector<std::u16string> Records(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(u"\r\n", start)) != std::u16string::npos; start = at + 2)
    lines.push_back(text.substr(start, at + 2 - start));
  return lines;
}

inline std::u16string Join(const std::vector<std::u16string>& lines, size_t first, size_t last) {
  std::u16string text;
  for (size_t i = first; i < last && i < lines.size(); ++i) text += lines[i];
  return text;
}

// The fields of a record without its line end; the records built here hold
// no commas inside their texts.
inline std::vector<std::u16string> SplitFields(const std::u16string& record) {
  std::vector<std::u16string> fields;
  std::u16string line = record.substr(0, record.size() - 2);
  size_t start = 0;
  for (size_t at; (at = line.find(u',', start)) != std::u16string::npos; start = at + 1)
    fields.push_back(line.substr(start, at - start));
  fields.push_back(line.substr(start));
  return fields;
}

inline std::u16string FirstFields(const std::u16string& record, size_t count) {
  std::vector<std::u16string> fields = SplitFields(record);
  std::u16string out;
  for (size_t i = 0; i < count && i < fields.size(); ++i) out += (i ? u"," : u"") + fields[i];
  return out + u"\r\n";
}

// A version-31 document cut down to the layout of an older version: each
// header part and row field only from the version that added it.
inline std::u16string AsVersion(const std::u16string& written, int32_t v) {
  std::vector<std::u16string> rec = Records(written);
  std::vector<std::u16string> h1 = SplitFields(rec[0]);
  h1[1] = u"\"" + NumberText(v) + u"\"";
  std::u16string out;
  for (size_t i = 0; i < h1.size(); ++i) out += (i ? u"," : u"") + h1[i];
  out += u"\r\n" + rec[1];
  if (v >= 20) out += FirstFields(rec[2], v >= 24 ? 17 : v >= 23 ? 12 : 7);
  for (int i = 3; i <= 8; ++i) out += rec[i];
  if (v >= 31) out += rec[9] + rec[10];
  if (v >= 23) out += rec[11];
  if (v >= 14) out += FirstFields(rec[12], v >= 23 ? 18 : 13);
  if (v >= 22) out += rec[13];
  if (v >= 23) out += rec[14];
  for (size_t i = 15; i + 1 < rec.size(); i += 2) {
    out += FirstFields(rec[i], v >= 20 ? 23 : 17);
    if (v >= 24) out += rec[i + 1];
  }
  return out;
}

struct DocumentTest : ::testing::Test {
  TestEnvironment env;
  TempFolder dir;
  Settings& s = env.state.settings;
  RouteTable& t = env.state.route;

  void SetUp() override {
    UseDefaults(s);
    s.FILEDIR = dir.folder();
    std::filesystem::copy_file(FixturePath("dataset/鞘並図1.DAT"), dir / u"鞘並図1.DAT");
    ASSERT_EQ(LoadMasterCatalog(env.state, u"鞘並図1.DAT"), FileOpResult::Done);
  }

  // Writes a document into the program folder and returns its path.
  std::u16string WriteDocument(const std::u16string& name, const std::u16string& text) {
    WriteCp932(dir / name, text);
    return dir.folder() + name;
  }

  // What the open command does: blank rows, origin and frame reset, read.
  FileOpResult Open(const std::u16string& path) {
    for (int32_t r = 0; r <= 506; ++r) ClearRow(t, r);
    SetGenten(s, 1);
    s.JWCYOKO = s.JWCTATE = s.JWCX = s.JWCY = 0;
    s.DocPath = path;
    return RunFileOperation(env.state, kReadRouteDocument);
  }
  FileOpResult OpenFixture(const std::string& name) {
    return Open(PathText(FixturePath("documents/" + name)));
  }

  std::vector<std::u16string> BoxTexts() const {
    std::vector<std::u16string> texts;
    for (const MessageBoxRequest& b : env.boxes.shown) texts.push_back(b.text);
    return texts;
  }
};

}  // namespace sayanami::testing
