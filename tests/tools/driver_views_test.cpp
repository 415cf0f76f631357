// A view reads the route and the settings and leaves both as it found them:
// a collar typed on a T joint is a K collar from its commit on (and from
// reading a document), and every view of every sample route and of a typed
// route (a T collar, flange and steel cut pieces, a GX run) keeps the whole
// route table and the committed settings as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/window/output_commands.h"
#include "model/app_state.h"
#include "model/route_table.h"
#include "model/settings.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "support/temp_folder.h"
#include "tools/command_runner.h"
#include "tools/driver/driver_session.h"
#include "tools/driver/route_printer.h"
#include "tools/quiet_session.h"

namespace sayanami::testing {
namespace {

namespace fs = std::filesystem;

// Writes keystroke lines (line, column, text, key, mask) for the driver.
void WriteKeys(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

// The route row `row` of a print-route listing, split at its tabs.
std::vector<std::string> RouteLine(const std::string& listing, int row, int skip = 0) {
  std::istringstream in(listing);
  std::string line;
  const std::string head = std::to_string(row) + '\t';
  while (std::getline(in, line)) {
    if (line.rfind(head, 0) != 0 || skip-- > 0) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string f; std::getline(cells, f, '\t');) fields.push_back(f);
    return fields;
  }
  return {};
}

constexpr int kPipeKindField = 8;
constexpr int kKindIndexField = 9;
constexpr int kItemCodeField = 10;
constexpr int kItemIndexField = 12;

// Case 1 of the views: 管種 T, 口径 150 and 名称 TU on row 1, 9999 on row 2.
// The collar is a K collar as soon as its code is committed: the grid shows
// K, the route holds K with the K kind's indexes (kind 1, item 11 継ぎ輪)
// before any view, the material list changes nothing, and the file holds K.
TEST(DriverViews, ATCollarIsAKCollarFromItsCommit) {
  DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path keys = data.out() / "t_collar.keys";
  WriteKeys(keys, {"1\t3\tT\tEnter\t0", "1\t4\t150\tEnter\t0", "1\t5\tTU\tEnter\t0",
                   "3\t1\t9999\tEnter\t0"});
  const fs::path saved = data.out() / "a.SNM";
  const CommandRun run =
      RunDriver("load-data " + Quoted(data.path()) + " new keys " + Quoted(keys) +
                " print-route materials list print-route print-grid save-as " + Quoted(saved));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("1\t[1]0\t[ ]9\t[0.000]9\t[ K]0\t[ φ150]0\t[ 継ぎ輪]0"), std::string::npos)
      << run.out;
  const std::vector<std::string> before = RouteLine(run.out, 1);
  ASSERT_GT(before.size(), kItemIndexField);
  EXPECT_EQ(before[kPipeKindField], "K");
  EXPECT_EQ(before[kKindIndexField], "1");
  EXPECT_EQ(before[kItemCodeField], "TU");
  EXPECT_EQ(before[kItemIndexField], "11");
  EXPECT_EQ(RouteLine(run.out, 1, 1), before);
  EXPECT_NE(ToUtf8(ReadCp932(saved)).find("\n1,0,0,\"K\",150,\"継ぎ輪\",\"TU\","),
            std::string::npos);
}

// A document that holds a T collar (written by an earlier version) reads as
// a K collar, with the indexes the K kind gives.
TEST(DriverViews, ATCollarReadFromADocumentIsAKCollar) {
  DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path keys = data.out() / "k_collar.keys";
  WriteKeys(keys, {"1\t3\tK\tEnter\t0", "1\t4\t150\tEnter\t0", "1\t5\tTU\tEnter\t0",
                   "3\t1\t9999\tEnter\t0"});
  const fs::path saved = data.out() / "k.SNM";
  const std::string load = "load-data " + Quoted(data.path());
  const CommandRun typed =
      RunDriver(load + " new keys " + Quoted(keys) + " print-route save-as " + Quoted(saved));
  ASSERT_EQ(typed.exitCode, 0) << typed.out;
  std::u16string text = ReadCp932(saved);
  const size_t at = text.find(u"\n1,0,0,\"K\",150,");
  ASSERT_NE(at, std::u16string::npos);
  text[at + 8] = u'T';
  const fs::path old = data.out() / "t.SNM";
  WriteCp932(old, text);
  const CommandRun read = RunDriver(load + " open " + Quoted(old) + " print-route");
  ASSERT_EQ(read.exitCode, 0) << read.out;
  // The same row as the typed K collar, every column.
  EXPECT_EQ(RouteLine(read.out, 1), RouteLine(typed.out, 1));
  EXPECT_EQ(RouteLine(read.out, 1)[kPipeKindField], "K");
}

// The route as a view may leave it: the links of the route rows
// (MaterialRow) are what the material build makes for the drawing and the
// link list, and rows 504 and 505 are the build's work rows above the data;
// everything else is the user's.
RouteTable Comparable(const RouteTable& t) {
  RouteTable c = t;
  c.MaterialRow.Fill(0);
  for (int32_t r : {MaterialLinkRow, RouteScratchRow}) {
    ClearRow(c, r);
    c.TotalPlan[r] = 0;
    c.PartCode[r] = 0;
  }
  return c;
}

std::string Listing(const RouteTable& t) {
  std::ostringstream out;
  driver::PrintRouteTable(t, out);
  return out.str();
}

// The committed settings and the values kept beside them. The modes that a
// view's command sets as the user chose it (list or summary) are the
// command's, not the view's, and are left out.
struct SettingsSnapshot {
  SettingValues committed;
  std::u16string docPath, docTitle, cfgFileName, qtyFileName, pressureText, mergePath;
  double originX = 0, originY = 0;
  int16_t dataSetNo = 0;

  explicit SettingsSnapshot(const Settings& s)
      : committed(s),
        docPath(s.DocPath),
        docTitle(s.DocTitle),
        cfgFileName(s.CfgFileName),
        qtyFileName(s.QtyFileName),
        pressureText(s.PressureText),
        mergePath(s.MergePath),
        originX(s.OriginX),
        originY(s.OriginY),
        dataSetNo(s.DataSetNo) {
    committed.ZAIRYOUITIRAN = 0;
    committed.SUURYOUKEISAN = 0;
  }
  bool operator==(const SettingsSnapshot&) const = default;
};

struct View {
  const char* name;
  std::vector<std::string> steps;
  void (*command)(AppState&) = nullptr;
};

// Every view in turn, each on the route and settings as the previous one
// left them; after each, the route table (every column and row but the
// build's links and work rows) and the settings are as they were before the
// first.
void CheckViewsKeepTheRoute(driver::DriverSession& session, const fs::path& out,
                            const std::string& route) {
  AppState& state = session.State();
  const auto file = [&](const char* name) { return (out / name).string(); };
  const std::vector<View> views = {
      {"material list", {}, MaterialListViewCommand},
      {"material summary", {}, MaterialSummaryViewCommand},
      {"links", {"materials", "list", "print-links"}},
      {"cut-pipe schedule, list", {}, CutScheduleListViewCommand},
      {"cut-pipe schedule, summary", {}, CutScheduleSummaryViewCommand},
      {"input-data printout", {"print-input", "1", "last"}},
      {"input-data printout in colour", {"print-input", "1", "last", "colour"}},
      {"material printout, list", {"materials", "list", "print-material", "1", "last"}},
      {"material printout, summary", {"materials", "summary", "print-material", "1", "last"}},
      {"input-data workbook", {"export-input", file("input.xlsx"), "colour"}},
      {"quantity workbook, list", {"export-quantities", file("quantities.xlsx"), "list"}},
      {"quantity workbook, summary", {"export-quantities", file("quantities.xlsx"), "summary"}},
      // The joint checks of the drawing's totals may report the typed
      // route's joints (their boxes answered).
      {"CAD conversion", {"answers", "OOOOOOOO", "convert"}},
      {"material list for the drawing", {"materials", "list", "cad"}},
  };
  const RouteTable before = Comparable(state.route);
  const SettingsSnapshot settingsBefore(state.settings);
  for (const View& v : views) {
    SCOPED_TRACE(route + ", " + v.name);
    if (v.command != nullptr) {
      v.command(state);
    } else {
      std::string err;
      ASSERT_EQ(RunQuietly(session, v.steps, err), 0) << err;
    }
    const RouteTable after = Comparable(state.route);
    if (!(after == before)) {
      EXPECT_EQ(Listing(after), Listing(before));
      ADD_FAILURE() << "the route table changed";
    }
    EXPECT_TRUE(SettingsSnapshot(state.settings) == settingsBefore) << "the settings changed";
  }
}

// The routes: each sample as opened, and a typed route with a collar typed
// on a T joint, cut pieces on a flange and on a steel joint and a GX run,
// saved and opened; each with the settings as loaded, with item numbers and
// the association naming (which run the links), with the totals on station
// lengths (which the drawing sets aside for its own), as recalculated and
// as stored, and with the pipe counts, lengths and flags in the drawing.
TEST(DriverViews, NoViewChangesTheRouteOrTheSettings) {
  DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path samples = fs::path(SAYANAMI_DATA_DIR) / "samples";
  const fs::path keys = data.out() / "typed.keys";
  const struct {
    const char* kind;
    const char* code;
    const char* length;
  } typed[] = {{"K", "1", ""},     {"T", "TU", ""},     {"K", "1", ""},
               {"F", "3", "1500"}, {"SP", "3", "1200"}, {"SP", "1", ""},
               {"GX", "1", ""},    {"GX", "90", ""},    {"GX", "1", ""}};
  std::vector<std::string> lines;
  int line = 1;
  for (const auto& row : typed) {
    const std::string at = std::to_string(line) + '\t';
    lines.push_back(at + "3\t" + row.kind + "\tEnter\t0");
    lines.push_back(at + "4\t150\tEnter\t0");
    lines.push_back(at + "5\t" + row.code + "\tEnter\t0");
    if (*row.length != 0) lines.push_back(at + "6\t" + row.length + "\tEnter\t0");
    line += 2;
  }
  lines.push_back(std::to_string(line) + "\t1\t9999\tEnter\t0");
  WriteKeys(keys, lines);
  const fs::path typedRoute = data.out() / "typed.SNM";
  const CurrentDirectoryScope cwd(fs::current_path());
  {
    driver::DriverSession session;
    std::string err;
    ASSERT_EQ(RunQuietly(session,
                         {"load-data", data.path().string(), "new", "keys", keys.string(),
                          "save-as", typedRoute.string()},
                         err),
              0)
        << err;
  }
  std::vector<fs::path> routes;
  for (const char* name : {"NS形配水本管.SNM", "ポリエチレン配水管.SNM", "塩ビ配水管.SNM"})
    routes.push_back(samples / fs::u8path(name));
  routes.push_back(typedRoute);
  for (const fs::path& route : routes) {
    const struct {
      const char* name;
      std::vector<std::string> steps;
    } variants[] = {
        {"as loaded", {}},
        {"numbered", {"set", "JWCNO", "1", "set", "NAMEFORM", "2"}},
        {"station totals", {"set", "SOUENTYOU", "3", "total-length", "0"}},
        {"station totals as stored", {"set", "SOUENTYOU", "3"}},
        {"pipe counts and flags in the drawing",
         {"set", "TYOKUKAN", "2", "set", "HATAZAIRYOU", "1", "set", "KANTYOUKINYU", "1"}},
    };
    for (const auto& variant : variants) {
      driver::DriverSession session;
      std::string err;
      std::vector<std::string> open = {"load-data", data.path().string(), "open", route.string()};
      open.insert(open.end(), variant.steps.begin(), variant.steps.end());
      ASSERT_EQ(RunQuietly(session, open, err), 0) << err;
      session.State().settings.JWCDIR = WithTrailingSeparator(data.out().u16string());
      CheckViewsKeepTheRoute(session, data.out(), route.filename().string() + ", " + variant.name);
    }
  }
}

}  // namespace
}  // namespace sayanami::testing
