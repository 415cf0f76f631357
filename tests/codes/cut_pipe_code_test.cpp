#include "codes/cut_pipe_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codes/end_conditions.h"
#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;

void LoadCutPipeCode(AppState& state, const std::vector<RowSpec>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    testing::SetRow(state, static_cast<int32_t>(r + 1), rows[r]);
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

struct Case {
  const char* what;
  std::vector<RowSpec> rows;
  int32_t row;
  std::u16string expected;
  int32_t endRule10 = -1;  // the answer end rule 10 gives at the row, when it matters
};

void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    LoadCutPipeCode(env.state, c.rows);
    if (c.endRule10 >= 0) {
      ASSERT_EQ(TestEndCondition(env.state, 10, c.row), c.endRule10) << c.what;
    }
    EXPECT_EQ(ToUtf8(CutPipeCode(env.state, c.row)), ToUtf8(c.expected)) << c.what;
  }
}

TEST(CutPipeCode, DuctileEndPrefixes) {
  Check({
      // A cut pipe on K facing forward, an NS row next.
      {"end rule 10 holds",
       {{u"V", 100, u"1", 7}, {u"K", 100, u"2", 0}, {u"NS", 100, u"1"}},
       2,
       u"32",
       1},
      {"end rule 10 does not hold",
       {{u"V", 100, u"1", 7}, {u"K", 100, u"2", 6}, {u"NS", 100, u"1"}},
       2,
       u"2",
       0},
      {"first row, nothing before", {{u"K", 100, u"2"}, {u"NS", 100, u"1"}}, 1, u"32", 1},
      // Reversed, another joint on the previous row.
      {"reversed after NS", {{u"NS", 100, u"1"}, {u"K", -100, u"2"}}, 2, u"-32", 1},
      {"reversed, same joint before",
       {{u"K", 100, u"1"}, {u"K", -100, u"2"}, {u"NS", 100, u"1"}},
       2,
       u"2"},
      {"straight pipe on GX between GX rows",
       {{u"GX", 100, u"1"}, {u"GX", 100, u"1"}, {u"GX", 100, u"1"}},
       2,
       u"1"},
      {"short pipe on F", {{u"K", 100, u"1"}, {u"F", 100, u"4"}, {u"NS", 100, u"1"}}, 2, u"4"},
      {"short pipe on F reversed",
       {{u"NS", 100, u"1"}, {u"F", -100, u"4"}, {u"K", 100, u"1"}},
       2,
       u"4"},
      {"into a socket with a C code",
       {{u"K", 100, u"1"}, {u"K", 100, u"2"}, {u"NS", 100, u"CA"}},
       2,
       u"2"},
      {"7 on GX after a K joint",
       {{u"K", 100, u"1"}, {u"GX", -100, u"7"}, {u"GX", 100, u"1"}},
       2,
       u"7"},
      {"6 on GX after a K joint, both ends",
       {{u"K", 100, u"1"}, {u"GX", -100, u"6"}, {u"GX", 100, u"1"}},
       2,
       u"-36",
       1},
      {"PVC line", {{u"K", 100, u"1"}, {u"V", 100, u"2"}, {u"NS", 100, u"1"}}, 2, u"2"},
      {"polyethylene line", {{u"NS", 100, u"1"}, {u"P", -100, u"2"}, {u"K", 100, u"1"}}, 2, u"2"},
      // A fitting or valve row of another material does not count as another joint.
      {"PVC valve next", {{u"K", 100, u"1"}, {u"K", 100, u"2"}, {u"Z", 100, u"VV"}}, 2, u"2"},
      {"fittings keep their code",
       {{u"K", 100, u"1"}, {u"K", 100, u"K1"}, {u"NS", 100, u"1"}},
       2,
       u"K1"},
  });
}

TEST(CutPipeCode, CollarBesideATLineTakesTheNextKindsCode) {
  testing::TestEnvironment env;
  MasterCatalog& cat = env.state.catalog;
  cat.Value(0, 0, 0, 0) = 4;  // four kinds
  cat.ItemCode(3, 5) = u"TU";
  cat.ItemCode(4, 5) = u" TUT ";
  LoadCutPipeCode(env.state,
                  {{u"T", 100, u"1"}, {u"K", 100, u"TU"}, {u"NS", 100, u"TU"}, {u"K", 100, u"TU"}});
  for (int32_t r : {2, 3, 4}) {
    env.state.route.KindIndex[r] = 3;
    env.state.route.ItemIndex[r] = 5;
  }
  EXPECT_EQ(ToUtf8(CutPipeCode(env.state, 2)), "TUT");  // K after T
  EXPECT_EQ(ToUtf8(CutPipeCode(env.state, 3)), "TU");   // not a K row
  EXPECT_EQ(ToUtf8(CutPipeCode(env.state, 4)), "TU");   // K beside NS only
  env.state.route.PipeKind[3] = u"T";
  EXPECT_EQ(ToUtf8(CutPipeCode(env.state, 4)), "TUT");  // K before T

  // A collar without a catalogue item, or of the last kind, has no
  // counterpart: it keeps its code instead of taking a kind's code or a blank.
  env.state.route.ItemIndex[4] = 0;
  EXPECT_EQ(ToUtf8(CutPipeCode(env.state, 4)), "TU");
  env.state.route.KindIndex[4] = 0;
  env.state.route.ItemIndex[4] = 5;
  EXPECT_EQ(ToUtf8(CutPipeCode(env.state, 4)), "TU");
  cat.ItemCode(4, 5) = u"TU";
  env.state.route.KindIndex[4] = 4;
  EXPECT_EQ(ToUtf8(CutPipeCode(env.state, 4)), "TU");
}

}  // namespace
}  // namespace sayanami
