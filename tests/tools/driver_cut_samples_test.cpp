// Every bundled sample cut short, as a full disk or a copy stopped half way
// leaves it: after each of its lines, and at bytes inside its records (after
// a first comma, in the middle of a line, between the two bytes of a name's
// character), opened and merged by the driver's commands in this process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/route_table.h"
#include "platform/runtime_text.h"
#include "support/temp_folder.h"
#include "tools/driver/driver_session.h"
#include "tools/quiet_session.h"

namespace sayanami::testing {
namespace {

namespace fs = std::filesystem;

// The moving columns of a route row, in their order.
constexpr const char* kCutSampleColumns[] = {
    "StationNo",      "PlusStation",    "StationNoEntered", "PlusEntered", "Subtract",
    "Diameter",       "SizeIndex",      "PipeKind",         "KindIndex",   "ItemCode",
    "ItemName",       "ItemIndex",      "Restraint",        "Length1",     "Length2",
    "Length1Entered", "Length2Entered", "StationLen1",      "StationLen2", "StationLenEntered",
    "TotalCentre",    "TotalStation",   "TotalPlan",        "BendPoint",   "CentreLen1",
    "CentreLen2",     "Category",       "MaterialRow",      "KindStatus",  "ClassCode"};

// The columns in which row r of two tables differ, by name.
std::string DifferingColumns(const RouteTable& got, const RouteTable& want, int32_t r) {
  const RouteRowValues a = ReadRouteRow(got, r), b = ReadRouteRow(want, r);
  std::string names;
  size_t i = 0;
  ForEachMovingColumn([&](auto, auto field) {
    if (!(a.*field == b.*field)) names += std::string(kCutSampleColumns[i]) + " ";
    ++i;
  });
  return names;
}

struct Cut {
  size_t bytes;      // kept from the start
  std::string what;  // for the trace
};

// The cuts of a document whose lines end at lineEnds: after each line, and
// inside each row record (a route document holds its rows from line 16 on,
// two lines a row): after its first comma, in the middle of its line, and
// between the two bytes of the first character of its name.
std::vector<Cut> CutsOf(const std::string& bytes, const std::vector<size_t>& lineEnds) {
  std::vector<Cut> cuts;
  size_t start = 0;
  for (size_t n = 0; n < lineEnds.size(); ++n) {
    const size_t end = lineEnds[n];  // after the line's CR LF
    const std::string line = bytes.substr(start, end - start);
    const std::string at = "line " + std::to_string(n + 1);
    if (n >= 15) {
      cuts.push_back({start + line.find(',') + 1, at + ", after its first comma"});
      cuts.push_back({start + (end - 2 - start) / 2, at + ", in its middle"});
      // A row's first record holds its name in the second quoted field, after
      // the pipe kind.
      const size_t quote = line.find(",\"", line.find(",\"") + 2);
      if ((n - 15) % 2 == 0 && quote != std::string::npos &&
          static_cast<unsigned char>(line[quote + 2]) >= 0x80)
        cuts.push_back({start + quote + 3, at + ", in its name's first character"});
    }
    cuts.push_back({end, "after " + at});
    start = end;
  }
  return cuts;
}

// A route document the program wrote, cut anywhere after its header, opens
// every row read whole, in order and with the values of the whole
// document's rows, and a new end row after them (or, where the last of them
// is a row just like an end row, that row as the end row), without a name, modified,
// with a warning that names the file, the rows its first record counts and
// the rows read; merging it changes nothing and says so, and once saved it
// opens and saves to the same bytes. Cut only in (or before) its end row it
// opens under its own name, unmodified, without a word, every row there.
// Cut in its header it is refused whole.
TEST(DriverCutSamples, EveryCutOpensTheRowsReadWholeOrIsRefusedInItsHeader) {
  const DataSetCopy data(SAYANAMI_DATA_DIR);
  const CurrentDirectoryScope cwd(fs::current_path());
  const fs::path cutFile = data.out() / "cut.SNM";
  const fs::path saved = data.out() / "saved.SNM";
  const fs::path again = data.out() / "again.SNM";
  driver::DriverSession session;
  std::string said;
  ASSERT_EQ(RunQuietly(session, {"load-data", data.path().string()}, said), 0) << said;
  const AppState& state = session.State();

  for (const char* name : {"NS形配水本管.SNM", "ポリエチレン配水管.SNM", "塩ビ配水管.SNM"}) {
    SCOPED_TRACE(name);
    const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(name);
    ASSERT_EQ(RunQuietly(session, {"open", sample.string()}, said), 0) << said;
    const RouteTable whole = state.route;
    const int32_t counted = whole.RowCount;
    const std::string bytes = ReadBytes(sample);
    std::vector<size_t> lineEnds;
    for (size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2)
      lineEnds.push_back(at + 2);
    ASSERT_EQ(lineEnds.size(), 15u + 2 * (counted + 1));
    ASSERT_EQ(lineEnds.back(), bytes.size());

    for (const Cut& cut : CutsOf(bytes, lineEnds)) {
      SCOPED_TRACE(cut.what);
      // The rows whose two lines the cut keeps.
      int32_t rowsWhole = 0;
      while (rowsWhole <= counted && lineEnds[15 + 2 * rowsWhole + 1] <= cut.bytes) ++rowsWhole;
      WriteBytes(cutFile, bytes.substr(0, cut.bytes));
      const RouteTable before = state.route;
      const int32_t errorsBefore = session.ErrorBoxes();
      const int status = RunQuietly(session, {"open", cutFile.string()}, said);

      if (cut.bytes < lineEnds[14]) {
        // An announced error would have let the run go on: this one was not.
        EXPECT_EQ(status, 4);
        EXPECT_EQ(session.ErrorBoxes(), errorsBefore + 1);
        EXPECT_NE(said.find("データが途中で切れています。何も読込みませんでした。"),
                  std::string::npos)
            << said;
        EXPECT_TRUE(state.route == before);
        continue;
      }
      ASSERT_EQ(status, 0) << said;
      const bool cutInData = rowsWhole < counted;
      // The last row kept whole is just like an end row (the NS sample's
      // section break): it is the end row.
      const bool endsOnEndRow = rowsWhole >= 1 && rowsWhole <= counted &&
                                whole.PipeKind[rowsWhole].empty() &&
                                whole.ItemName[rowsWhole] == kEndRowName;
      const int32_t rows = endsOnEndRow ? rowsWhole - 1 : cutInData ? rowsWhole : counted;
      EXPECT_EQ(state.route.RowCount, rows);
      for (int32_t r = 1; r <= rows; ++r)
        EXPECT_EQ(DifferingColumns(state.route, whole, r), "") << "row " << r;
      const int32_t end = rows + 1;
      EXPECT_EQ(state.route.ItemName[end], kEndRowName);
      EXPECT_EQ(state.route.PipeKind[end], u"");
      EXPECT_EQ(state.route.ItemName[end + 1], u"");
      EXPECT_EQ(state.route.PipeKind[end + 1], u"");
      // The end row's first record, read whole, is the sample's end row, and
      // a row just like an end row is the row as the sample holds it.
      if (cut.bytes >= lineEnds[15 + 2 * counted] || endsOnEndRow) {
        EXPECT_EQ(DifferingColumns(state.route, whole, end), "");
      }
      if (!cutInData) {
        EXPECT_EQ(said, "");
        EXPECT_EQ(state.settings.DocTitle, u"cut");
        EXPECT_EQ(state.flags.DataModified, 0);
        continue;
      }
      EXPECT_EQ(said, "[鞘並図の自動作図] ファイル( " + cutFile.string() + " )は " +
                          std::to_string(counted) + " 行のデータがあるはずですが、No " +
                          std::to_string(rows) +
                          " までしかありません。読込めた行を名前のないデータとして開きました。\n");
      EXPECT_EQ(state.settings.DocTitle, u"");
      EXPECT_EQ(state.flags.DataModified, 1);

      // The question before reading over a modified route without a name
      // is answered いいえ.
      const RouteTable opened = state.route;
      ASSERT_EQ(
          RunQuietly(session, {"answers", "N", "expect-error", "merge", cutFile.string()}, said), 0)
          << said;
      EXPECT_NE(said.find(" までしかありません。何も読込みませんでした。"), std::string::npos)
          << said;
      EXPECT_TRUE(state.route == opened);
      // Saved once a line: what is saved opens and saves to the same bytes.
      if (cut.what.starts_with("after ")) {
        ASSERT_EQ(RunQuietly(session,
                             {"save-as", saved.string(), "open", saved.string(), "save-as",
                              again.string()},
                             said),
                  0)
            << said;
        EXPECT_EQ(ReadBytes(again), ReadBytes(saved));
      }
      // The next open asks nothing.
      session.State().flags.DataModified = 0;
    }
  }
}

}  // namespace
}  // namespace sayanami::testing
