// A few route rows around one junction, and one check group run on it with
// the context the station walk would compute: what the group showed comes
// back as the texts of its boxes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "compute/joint_checks.h"
#include "compute/station_calculation.h"
#include "compute/station_context.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami::testing {

struct CheckRow {
  std::u16string kind;
  double diameter = 0;
  std::u16string code;
  int16_t classCode = 0;
  int16_t restraint = 0;
  int32_t partCode = 0;
};

using CheckGroup = void (*)(AppState&, JointCheckRun&, const StationContext&);

struct JunctionFixture {
  TestEnvironment env;
  AppState& state = env.state;

  // Rows from `first` on; rows before it stay empty, RowCount ends at the last.
  JunctionFixture(int32_t first, std::initializer_list<CheckRow> rows) {
    RouteTable& t = state.route;
    int32_t r = first;
    for (const CheckRow& row : rows) {
      t.PipeKind[r] = row.kind;
      t.Diameter[r] = row.diameter;
      t.ItemCode[r] = row.code;
      t.ClassCode[r] = row.classCode;
      t.Restraint[r] = row.restraint;
      t.PartCode[r] = row.partCode;
      ++r;
    }
    t.RowCount = static_cast<int16_t>(r - 1);
  }

  // Runs the group for the junction of rows r-1 and r; returns the texts shown.
  std::vector<std::string> Run(CheckGroup group, int32_t r) {
    const size_t before = env.boxes.shown.size();
    JointCheckRun run;
    run.startRow = 1;
    run.r = r;
    const StationContext ctx = BuildStationContext(state, r);
    group(state, run, ctx);
    std::vector<std::string> texts;
    for (size_t i = before; i < env.boxes.shown.size(); ++i)
      texts.push_back(ToUtf8(env.boxes.shown[i].text));
    if (!texts.empty()) lastRunFlagged = run.InputErrorShown == 1;
    return texts;
  }

  // Whether the last run that showed a box also set the input-error flag.
  bool lastRunFlagged = false;

  // Runs the station walk from row 1 over the rows given (row 1 must be the
  // first of them): station 0 + 0 typed on row 1, and every pipe row (codes
  // 1 to 3) 5 m long. Returns the row the walk hands back.
  int32_t Walk() {
    RouteTable& t = state.route;
    state.settings.LEN = 50;
    t.StationNoEntered[1] = 1;
    t.PlusEntered[1] = 1;
    for (int32_t r = 1; r <= t.RowCount; ++r) {
      const bool pipe = t.ItemCode[r] == u"1" || t.ItemCode[r] == u"2" || t.ItemCode[r] == u"3";
      t.KindStatus[r] = 0;
      t.Category[r] = pipe ? 1 : 3;
      t.StationLen1[r] = pipe ? 5000 : 0;
      t.CentreLen1[r] = t.StationLen1[r];
    }
    int32_t row = 1;
    CalculateStationsAndCheckJoints(state, row);
    return row;
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : env.boxes.shown) texts.push_back(ToUtf8(box.text));
    return texts;
  }
};

// The texts a case expects: none, or one.
inline std::vector<std::string> Shows(const char* text = nullptr) {
  return text ? std::vector<std::string>{text} : std::vector<std::string>{};
}

}  // namespace sayanami::testing
