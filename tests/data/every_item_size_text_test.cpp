// Every item code of every kind of each bundled catalogue, typed on a route
// of its kind at the first size the item is made in, once alone and once
// after a standard pipe of its kind: the material table is built and every
// size text is checked. A text never ends in "×" or "φ", every "×" or "φ"
// has a figure after it (a "×" may join two material words), and no row
// but the pipe's own carries the pipe's length.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "codes/catalogue_values.h"
#include "codes/element_category.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "codes/text_transforms.h"
#include "commands/editor/cell_commits.h"
#include "compute/recalc_row.h"
#include "files/file_operations.h"
#include "model/master_catalog.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "quantities/material_table/material_builder.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

const std::filesystem::path kDataDirEveryItemSizeText{SAYANAMI_DATA_DIR};

struct Typed {
  std::u16string kind;
  double diameter;
  std::u16string code;
};

// The rows as a loaded document is derived, with the catalogue lengths and
// the names that committing each code gives; the end row after them.
void TypeRoute(AppState& state, const std::vector<Typed>& rows) {
  RouteTable& t = state.route;
  for (int32_t r = 0; r <= t.RowCount + 2; ++r) ClearRow(t, r);
  ResetRoute(t);
  int32_t r = 1;
  for (const Typed& row : rows) {
    t.PipeKind[r] = row.kind;
    t.Diameter[r] = row.diameter;
    t.ItemCode[r] = row.code;
    ++r;
  }
  t.RowCount = static_cast<int16_t>(rows.size());
  t.ItemName[r] = kEndRowName;
  RecalcLoadedRows(state, 1, r, LoadedRowRederivation::OldLayout);
  for (int32_t k = 1; k <= t.RowCount; ++k) {
    ApplyMasterValuesToRow(state, k, 0);
    if (t.ItemIndex[k] == 0) continue;
    CommitContext c;
    c.routeRow = k;
    c.kindAtEntry = NormalizedPipeKind(state, k, 0);
    c.diameterAtEntry = t.Diameter[k];
    c.categoryAtEntry = RowElementCategory(state, k);
    const double typed = t.Diameter[k];
    BuildRowDisplayName(state, c);
    t.Diameter[k] = typed;
  }
  RecalcLoadedRows(state, 1, r, LoadedRowRederivation::OldLayout);
}

using Row = std::pair<std::u16string, std::u16string>;  // name, size

// The named rows of the material table built in list mode.
std::vector<Row> Materials(AppState& state) {
  state.settings.ZAIRYOUITIRAN = 0;
  state.settings.NAMEFORM = 0;
  BuildMaterialTable(state);
  std::vector<Row> rows;
  const MaterialTable& m = state.materials;
  for (int32_t r = kMaterialRows.lo + 1; r <= kMaterialRows.hi; ++r)
    if (!m.Name[r].empty() && m.Quantity[r] != 0) rows.emplace_back(m.Name[r], m.Size[r]);
  return rows;
}

bool IsFigure(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９'); }
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Why a size text is unsound, or empty when it is sound.
std::string SizeTextFault(std::u16string_view size) {
  for (size_t i = 0; i < size.size(); ++i) {
    const char16_t c = size[i];
    if (c != u'×' && c != u'φ') continue;
    if (i + 1 == size.size()) return "ends in " + ToUtf8(size.substr(i, 1));
    const char16_t next = size[i + 1];
    // "×" stands before a figure, a "φ" or a material word; "φ" before a figure.
    const bool sound = IsFigure(next) || (c == u'×' && (next == u'φ' || IsLetter(next)));
    if (!sound) return ToUtf8(size.substr(i, 1)) + " without a figure after it";
  }
  return {};
}

int32_t FindItemEveryItemSizeText(const MasterCatalog& c, int32_t k, std::u16string_view code) {
  for (int32_t j = 1; j <= c.ItemCount(k); ++j)
    if (TrimBlanks(c.ItemCode(k, j)) == code) return j;
  return 0;
}

// An item is made in size m when its values there are not both 0 and its
// second value is not the catalogue's "not made in this size" mark, -1.
bool MadeIn(const MasterCatalog& c, int32_t k, int32_t j, int32_t m) {
  return (c.Value(k, j, m, 0) != 0 || c.Value(k, j, m, 1) != 0) && c.Value(k, j, m, 1) != -1;
}

// The faults of one item code at size m of kind k, typed alone and after a
// standard pipe of the kind (item `pipe`, 0 when the kind has none).
void CheckItem(AppState& state, const std::string& what, int32_t k, int32_t j, int32_t m,
               int32_t pipe, std::vector<std::string>& faults) {
  const MasterCatalog& c = state.catalog;
  const std::u16string kind = TrimBlanks(c.ItemCode(k, 0));
  const std::u16string code = TrimBlanks(c.ItemCode(k, j));
  const double d = c.Value(k, 1, m, 0);
  const std::string label = what + " " + ToUtf8(code) + " φ" + ToUtf8(NumberText(d));
  TypeRoute(state, {{kind, d, code}});
  const std::vector<Row> alone = Materials(state);
  std::vector<Row> afterPipe;
  std::vector<Row> pipeAlone;
  if (pipe != 0 && pipe != j) {
    TypeRoute(state, {{kind, d, u"1"}});
    pipeAlone = Materials(state);
    TypeRoute(state, {{kind, d, u"1"}, {kind, d, code}});
    afterPipe = Materials(state);
  }
  const std::pair<const std::vector<Row>*, const char*> ways[] = {{&alone, "alone"},
                                                                  {&afterPipe, "after a pipe"}};
  for (const auto& [rows, how] : ways) {
    for (const Row& row : *rows) {
      const std::string fault = SizeTextFault(row.second);
      if (!fault.empty())
        faults.push_back(label + " " + how + ": \"" + ToUtf8(row.second) + "\" " + fault);
    }
  }
  // The pipe's length figure stands only in the pipe's own rows and in rows
  // the item gives on its own.
  if (afterPipe.empty()) return;
  const std::u16string length = FormatText(state, 1, NumberText(c.Value(k, pipe, m, 1)));
  std::set<std::u16string> pipeNames;
  for (const Row& row : pipeAlone) pipeNames.insert(row.first);
  const std::set<Row> own(alone.begin(), alone.end());
  for (const Row& row : afterPipe)
    if (row.second.find(length) != std::u16string::npos && !pipeNames.contains(row.first) &&
        !own.contains(row))
      faults.push_back(label + " after a pipe: " + ToUtf8(row.first) + " \"" + ToUtf8(row.second) +
                       "\" carries the pipe's " + ToUtf8(length));
}

TEST(EveryItemCode, SizeTextsCarryOnlyTheirOwnValues) {
  testing::TestEnvironment env;
  AppState& state = env.state;
  {
    testing::CurrentDirectoryScope here{kDataDirEveryItemSizeText};
    LoadStartupData(state, false);
  }
  state.settings.FILEDIR = WithTrailingSeparator(kDataDirEveryItemSizeText.u16string());
  int32_t cases = 0;
  std::vector<std::string> faults;
  for (const char16_t* file : {u"鞘並図1.DAT", u"鞘並図2.DAT", u"鞘並図給水.DAT"}) {
    ASSERT_EQ(LoadMasterCatalog(state, file), FileOpResult::Done);
    const MasterCatalog& c = state.catalog;
    for (int32_t k = 1; k <= c.KindCount(); ++k) {
      const std::string what = ToUtf8(file) + " " + ToUtf8(TrimBlanks(c.ItemCode(k, 0)));
      const int32_t pipe = FindItemEveryItemSizeText(c, k, u"1");
      for (int32_t j = 2; j <= c.ItemCount(k); ++j) {
        const std::u16string code = TrimBlanks(c.ItemCode(k, j));
        // Size lists, S-bend legs and the items only the builder looks up.
        if (c.ItemCategory(k, j) == 0 || code == u"SKR" || code == u"TOS") continue;
        // The smallest and the largest size the item (and the pipe) is made
        // in; the first size for an item without lengths.
        std::vector<int32_t> sizes;
        for (int32_t m = 1; m <= c.SizeCount(k); ++m)
          if (MadeIn(c, k, j, m) && (pipe == 0 || MadeIn(c, k, pipe, m))) sizes.push_back(m);
        if (sizes.empty()) sizes.push_back(1);
        if (sizes.size() > 2) sizes.erase(sizes.begin() + 1, sizes.end() - 1);
        for (const int32_t m : sizes) {
          CheckItem(state, what, k, j, m, pipe, faults);
          ++cases;
        }
      }
    }
  }
  EXPECT_GT(cases, 2000);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

}  // namespace
}  // namespace sayanami
