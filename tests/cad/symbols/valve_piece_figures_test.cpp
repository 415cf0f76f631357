// Valve ends and bodies (kinds 55, 60), joint-circle pieces (57 to 59), joint
// pieces and valve-end attachments (61, 65) and the small marks (56, 62, 63).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "cad/symbols/figure_cases.h"
#include "codes/route_rows_fixture.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using testing::Described;
using testing::Figure;
using testing::kPen312;
using testing::kPen513;
using testing::Whole;
using testing::operator+;

// Row 1 steers the figure; rows 2 and 3 are its neighbours.
struct Rows {
  std::u16string kind;
  double diameter;
  std::u16string code;
  std::u16string nextKind = u"K";
};

void SetRowsValvePieceFigures(CadFixture& f, const Rows& rows) {
  testing::SetRoute(f.state, {{rows.kind, rows.diameter, rows.code}, {rows.nextKind, 100, u"1"}});
}

struct NestedCase {
  const char* what;
  Rows rows;
  double xsign;
  std::function<Described(CadFixture&)> expected;
};

void RunNested(int32_t kind, double p, const std::vector<NestedCase>& cases) {
  for (const NestedCase& c : cases) {
    CadFixture f;
    SetRowsValvePieceFigures(f, c.rows);
    f.ds.XSign = c.xsign;
    const Described expected = c.expected(f);
    EXPECT_EQ(Figure(f, kind, 100, p, 50, 1), expected) << c.what;
  }
}

TEST(ValveEnds, VariantsByCodeJointAndDirection) {
  const Described hash{"L 97.5 51.5 102.5 51.5",
                       "L 98.5 52.5 98.5 47.5",
                       "L 97.5 48.5 102.5 48.5",
                       "L 101.5 52.5 101.5 47.5",
                       "ly3",
                       "lt1",
                       "lc3",
                       "C 97 52 0.3",
                       "C 97 48 0.3",
                       "C 103 52 0.3",
                       "C 103 48 0.3"};
  const Described farBox{"L 100 50 99.25 50", "L 97.25 51 99.25 51", "L 97.25 49 99.25 49",
                         "L 99.25 51 99.25 49", "L 97.25 51 97.25 49"};
  const Described farBoxBack{"L 100 50 100.75 50", "L 102.75 51 100.75 51", "L 102.75 49 100.75 49",
                             "L 100.75 51 100.75 49", "L 102.75 51 102.75 49"};
  const Described nearBox{"L 100 50 100.75 50", "L 100.75 51 102.75 51", "L 100.75 49 102.75 49",
                          "L 100.75 51 100.75 49", "L 102.75 51 102.75 49"};
  const std::vector<NestedCase> cases = {
      {"VC socket right, left to right",
       {u"Z", -150, u"VC"},
       1,
       [](CadFixture& f) { return Whole(f, 37, 100, 180, 50, 1) + Whole(f, 17, 100, 0, 50, 1); }},
      {"VC socket right, right to left",
       {u"Z", -150, u"VC"},
       -1,
       [](CadFixture& f) { return Whole(f, 37, 100, 0, 50, 1) + Whole(f, 17, 100, 180, 50, 1); }},
      {"CA socket right: box behind, 17 at 180",
       {u"Z", -150, u"CA"},
       1,
       [&](CadFixture& f) { return farBox + Whole(f, 17, 100, 180, 50, 1); }},
      {"CA socket right, right to left: 17 still at 180",
       {u"Z", -150, u"CAX"},
       -1,
       [&](CadFixture& f) { return farBoxBack + Whole(f, 17, 100, 180, 50, 1); }},
      {"VS on a Z joint is no sluice valve pair",
       {u"Z", 150, u"VS"},
       1,
       [&](CadFixture&) { return hash; }},
      {"VS on a K joint",
       {u"K", 150, u"VS"},
       1,
       [](CadFixture& f) { return Whole(f, 37, 100, 0, 50, 1) + Whole(f, 37, 100, 180, 50, 1); }},
      {"PAM on a P joint is outside group A",
       {u"P", 100, u"PAM"},
       1,
       [&](CadFixture& f) { return nearBox + Whole(f, 39, 100, 0, 50, 1); }},
      {"VA",
       {u"Z", 100, u"VA"},
       -1,
       [](CadFixture& f) {
         return Described{"L 100 50 99.25 50", "L 99.25 51 97.25 51", "L 99.25 49 97.25 49",
                          "L 99.25 51 99.25 49", "L 97.25 51 97.25 49"} +
                Whole(f, 37, 100, 180, 50, 1);
       }},
      {"PVM on a P row",
       {u"P", 100, u"PVM"},
       1,
       [](CadFixture& f) {
         return Whole(f, 39, 100, 0, 50, 1) + Whole(f, 52, 100, 0, 50, 0) +
                Whole(f, 37, 100, 180, 50, 1);
       }},
      {"PC reversed",
       {u"P", -100, u"PC"},
       1,
       [](CadFixture& f) {
         return Whole(f, 39, 100, 180, 50, 1) + Whole(f, 52, 100, 0, 50, 0) +
                Whole(f, 17, 100, 0, 50, 1);
       }},
      {"D on a P row: both ends and the bars",
       {u"P", 100, u"D"},
       -1,
       [](CadFixture& f) {
         return Whole(f, 39, 100, 0, 50, 0) + Whole(f, 39, 100, 180, 50, 0) +
                Whole(f, 52, 100, 0, 50, 0) +
                Described{"L 97.5 52.5 97.5 47.5", "L 102.5 52.5 102.5 47.5"};
       }},
      {"other code on a P row: nothing",
       {u"P", 100, u"PS"},
       1,
       [](CadFixture&) { return Described{}; }},
  };
  RunNested(55, 0, cases);

  // No row: the hash mark.
  CadFixture f;
  EXPECT_EQ(Figure(f, 55, 100, 0, 50, 0), hash);
}

TEST(ValveBody, StubsAndJointEndsByValveCode) {
  const Described body{"ly5",
                       "lt1",
                       "lc5",
                       "L 100.5 53 100.5 47",
                       "L 100.5 47 109.5 53",
                       "L 100.5 53 109.5 47",
                       "L 109.5 53 109.5 47"};
  const Described bodyBack{"ly5",
                           "lt1",
                           "lc5",
                           "L 99.5 53 99.5 47",
                           "L 99.5 47 90.5 53",
                           "L 99.5 53 90.5 47",
                           "L 90.5 53 90.5 47"};
  struct Case {
    const char* what;
    std::u16string code;
    double p, xsign;
    Described out;
  };
  const Case cases[] = {
      {"VG", u"VG", 0, 1, Described{"L 100 50 100.5 50", "L 109.5 50 111.25 50"} + body},
      {"VG shifted back",
       u"VG",
       -1,
       1,
       {"L 114.5 50 115 50", "L 103.75 50 105.5 50", "ly5", "lt1", "lc5", "L 105.5 53 105.5 47",
        "L 105.5 47 114.5 53", "L 105.5 53 114.5 47", "L 114.5 53 114.5 47"}},
      {"VN", u"VN", 0, 1, Described{"L 100 50 100.5 50", "L 109.5 50 112.5 50"} + body},
      {"VP on a Z joint", u"VP", 0, 1,
       Described{"L 102 50 103.25 50", "L 104.75 50 105.5 50", "L 114.5 50 115.25 50",
                 "L 116.75 50 118 50", "C 104 50 0.75", "C 116 50 0.75"} +
           body},
      {"unnamed code: bare body", u"XX", 0, 1, body},
      {"unnamed code right to left", u"XX", 0, -1, bodyBack},
  };
  for (const Case& c : cases) {
    CadFixture f;
    SetRowsValvePieceFigures(f, {u"Z", 150, c.code});
    f.ds.XSign = c.xsign;
    EXPECT_EQ(Figure(f, 60, 100, c.p, 50, 1), c.out) << c.what;
  }

  // Joint-end valves draw their joint figures with the row and end in pen 513.
  CadFixture f;
  SetRowsValvePieceFigures(f, {u"Z", 150, u"VGU"});
  f.ds.XSign = -1;
  const Described expected = Described{"L 100 50 99.5 50", "L 90.5 50 90 50"} +
                             Whole(f, 28, 100, 180, 50, 1) + Whole(f, 28, 90, 0, 50, 1) + kPen513 +
                             bodyBack;
  EXPECT_EQ(Figure(f, 60, 100, 0, 50, 1), expected);
}

TEST(JointCirclePieces, StubsCirclesAndTapers) {
  struct Case {
    const char* what;
    int32_t kind;
    Rows rows;
    double p, r;
    Described out;
  };
  const Case cases[] = {
      {"57",
       57,
       {u"K", 100, u"A"},
       0,
       0,
       {"L 102 50 105.25 50", "L 106.75 50 113.25 50", "L 114.75 50 118 50", "C 106 50 0.75",
        "C 114 50 0.75"}},
      {"58 tick at the start",
       58,
       {u"K", 100, u"A"},
       0,
       0,
       {"L 100 53 100 47", "L 100 50 103 50", "L 104.5 50 107.5 50", "C 103.75 50 0.75"}},
      {"58 tick at the end",
       58,
       {u"K", 100, u"A"},
       0,
       1,
       {"L 107.5 53 107.5 47", "L 104.5 50 107.5 50", "L 100 50 103 50", "C 103.75 50 0.75"}},
      {"59 PV moved back by p",
       59,
       {u"P", 100, u"PV"},
       1,
       1,
       {"L 100 50 103.25 50", "L 104.75 50 108 50", "C 104 50 0.75"}},
      {"59 PS2",
       59,
       {u"P", 100, u"PS2"},
       0,
       1,
       {"L 102 50 104.25 50", "L 105.75 50 107.5 50", "C 105 50 0.75"}},
      {"59 PVSK is the tapered piece",
       59,
       {u"P", 100, u"PVSK"},
       0,
       1,
       {"L 102 50 105.25 50", "C 106 50 0.75", "L 112 52 106.75 50", "L 112 48 106.75 50"}},
      {"59 PVSK without diameter",
       59,
       {u"P", 0, u"PVSK"},
       0,
       1,
       {"L 106.75 50 110 50", "C 106 50 0.75", "L 112 52 106.75 50", "L 112 48 106.75 50"}},
      {"59 PCSK socket right",
       59,
       {u"P", -100, u"PCSK"},
       0,
       1,
       {"L 106.75 50 110 50", "C 106 50 0.75", "L 98 52 103.25 50", "L 98 48 103.25 50"}},
      {"59 next joint NS",
       59,
       {u"P", 100, u"PS", u"NS"},
       0,
       1,
       {"L 102 50 104.25 50", "L 105.75 50 106.75 50", "C 105 50 0.75"}},
      {"59 next joint GX",
       59,
       {u"P", 100, u"PS", u"GX"},
       0,
       1,
       {"L 102 50 104.25 50", "L 105.75 50 106.25 50", "C 105 50 0.75"}},
      {"59 no row",
       59,
       {u"P", 100, u"PS"},
       0,
       0,
       {"L 105.75 50 108 50", "L 102.75 50 104.25 50", "C 105 50 0.75"}},
  };
  for (const Case& c : cases) {
    CadFixture f;
    SetRowsValvePieceFigures(f, c.rows);
    EXPECT_EQ(Figure(f, c.kind, 100, c.p, 50, c.r), c.out) << c.what;
  }
}

TEST(JointCirclePieces, SocketRightSideLooksAtThePreviousRowsValveEnd) {
  // Row 2 steers with its socket on the right; row 1 is what it meets.
  struct Prev {
    const char* what;
    std::u16string kind, code;
    Described out;
  };
  const Prev cases[] = {
      {"GX valve before",
       u"Z",
       u"VG",
       {"L 105.75 50 108 50", "L 103.75 50 104.25 50", "C 105 50 0.75"}},
      {"NE pipe before",
       u"NE",
       u"1",
       {"L 105.75 50 108 50", "L 103 50 104.25 50", "C 105 50 0.75"}},
      {"NS pipe before: no NS stub on this side",
       u"NS",
       u"1",
       {"L 105.75 50 108 50", "L 102.75 50 104.25 50", "C 105 50 0.75"}},
  };
  for (const Prev& c : cases) {
    CadFixture f;
    testing::SetRoute(f.state, {{c.kind, 100, c.code}, {u"P", -100, u"PS"}, {u"P", 100, u"1"}});
    EXPECT_EQ(Figure(f, 59, 100, 0, 50, 2), c.out) << c.what;
  }
}

TEST(JointPieces, BranchesByTheLastThreeLetters) {
  const Described plainPiece{"L 104.5 50 105.5 50", "C 102.5 50 2", "C 107.5 50 2"};
  const std::vector<NestedCase> cases = {
      {"no known ending: two ticks",
       {u"Z", 100, u"KJ"},
       1,
       [&](CadFixture&) {
         return Described{"L 100.5 53 100.5 47", "L 109.5 53 109.5 47"} + plainPiece;
       }},
      {"NPJSS socket right: its own second allowance",
       {u"Z", -100, u"NPJSS"},
       1,
       [](CadFixture&) {
         return Described{"L 102 50 105.5 50", "L 114.5 50 117.5 50", "L 109.5 50 110.5 50",
                          "C 107.5 50 2", "C 112.5 50 2"};
       }},
      {"JFU with an unknown prefix nests a pen only",
       {u"Z", 100, u"XXJFU"},
       1,
       [&](CadFixture&) {
         return Described{"L 100.5 53 100.5 47", "L 109.5 50 110 50"} + kPen513 + plainPiece;
       }},
      {"JFU right to left: the joint end lands behind x",
       {u"Z", 100, u"KJJFU"},
       -1,
       [](CadFixture& f) {
         return Described{"L 99.5 53 99.5 47", "L 90.5 50 90 50"} + Whole(f, 17, 90, 0, 50, 1) +
                Described{"L 95.5 50 94.5 50", "C 97.5 50 2", "C 92.5 50 2"};
       }},
      {"JUU: joint ends at both sides",
       {u"Z", 100, u"GXJUU"},
       1,
       [&](CadFixture& f) {
         return Described{"L 100 50 100.5 50", "L 109.5 50 110 50"} +
                Whole(f, 28, 110, 180, 50, 1) + Whole(f, 28, 100, 0, 50, 1) + plainPiece;
       }},
      {"JUS: joint end at x",
       {u"Z", 150, u"NSJUS"},
       1,
       [&](CadFixture& f) {
         return Described{"L 100 50 100.5 50", "L 109.5 50 112.5 50"} +
                Whole(f, 26, 100, 0, 50, 1) + plainPiece;
       }},
      {"JFS: tick and the stub short of the joint",
       {u"Z", 100, u"KJFS"},
       1,
       [&](CadFixture&) {
         return Described{"L 100.5 53 100.5 47", "L 109.5 50 112.25 50"} + plainPiece;
       }},
  };
  RunNested(61, 0, cases);

  // No row: the plain piece with its two ticks.
  CadFixture f;
  EXPECT_EQ(Figure(f, 61, 100, 0, 50, 0),
            (Described{"L 100.5 53 100.5 47", "L 109.5 53 109.5 47"} + plainPiece));
}

TEST(ValveAttachments, BoxesStubsAndTheKSocket) {
  const Described sideBox{"L 103 52 105 52", "L 103 48 105 48", "L 103 52 103 48",
                          "L 105 52 105 48"};
  const Described centredBox{"L 104 52 106 52", "L 104 48 106 48", "L 104 52 104 48",
                             "L 106 52 106 48"};
  const std::vector<NestedCase> cases = {
      {"FAS next to GX",
       {u"Z", 150, u"FAS", u"GX"},
       1,
       [&](CadFixture&) {
         return Described{"L 100.5 53 100.5 47", "L 105 50 106.25 50", "L 100.5 50 103 50"} +
                sideBox;
       }},
      {"FAS next to NE",
       {u"Z", 150, u"FAS", u"NE"},
       1,
       [&](CadFixture&) {
         return Described{"L 100.5 53 100.5 47", "L 105 50 107 50", "L 100.5 50 103 50"} + sideBox;
       }},
      {"FAS without diameter",
       {u"Z", 0, u"FAS", u"GX"},
       1,
       [&](CadFixture&) {
         return Described{"L 100.5 53 100.5 47", "L 105 50 107.25 50", "L 100.5 50 103 50"} +
                sideBox;
       }},
      {"other code",
       {u"Z", 150, u"FA"},
       1,
       [&](CadFixture&) {
         return Described{"L 100.5 53 100.5 47", "L 109.5 53 109.5 47", "L 100.5 50 104 50",
                          "L 106 50 109.5 50"} +
                centredBox;
       }},
  };
  RunNested(65, 0, cases);

  // The caller's p of -1 on an FAU row: the K socket at the far end.
  CadFixture f;
  SetRowsValvePieceFigures(f, {u"Z", 150, u"FAU"});
  const Described expected =
      Described{"L 100.5 53 100.5 47", "L 106 50 110 50", "L 100.5 50 104 50"} +
      Whole(f, 17, 110, 180, 50, 1) + centredBox;
  EXPECT_EQ(Figure(f, 65, 100, -1, 50, 1), expected);
}

TEST(SmallMarks, WedgeDrainMarkAndSmallValve) {
  struct Case {
    const char* what;
    int32_t kind;
    std::u16string code;
    double p, r, xsign;
    Described out;
  };
  const Case cases[] = {
      {"56 >| as the sleeve drawer asks",
       56,
       u"",
       4.5,
       1,
       1,
       {"L 99.5 47 104 50", "L 99.5 53 104 50", "L 104 53 104 47"}},
      {"56 |< right to left",
       56,
       u"",
       4.5,
       0,
       -1,
       {"L 100 50 95.5 53", "L 100 50 95.5 47", "L 100 53 100 47"}},
      {"56 without length",
       56,
       u"",
       0,
       0,
       1,
       {"L 100 50 100 53", "L 100 50 100 47", "L 100 53 100 47"}},
      {"62 DR",
       62,
       u"DR",
       0,
       1,
       1,
       {"L 100.5 53 100.5 47", "L 100.5 50 102.5 50", "C 105 50 2.5", "ly6", "cc4", "cn3",
        "T ch 105 50 Ｄ"}},
      {"62 a longer code is a hydrant",
       62,
       u"DRX",
       0,
       1,
       1,
       {"L 100.5 53 100.5 47", "L 100.5 50 102.5 50", "C 105 50 2.5", "ly6", "cc4", "cn3",
        "T ch 105 50 Ｈ"}},
      {"62 no code",
       62,
       u"",
       0,
       1,
       -1,
       {"L 99.5 53 99.5 47", "L 99.5 50 97.5 50", "C 95 50 2.5", "ly6", "cc4", "cn3",
        "T ch 95 50 Ｈ"}},
      {"63",
       63,
       u"",
       0,
       1,
       1,
       {"L 100.5 53 100.5 47", "L 104.5 53 104.5 47", "L 100.5 51.5 104.5 48.5",
        "L 100.5 48.5 104.5 51.5"}},
  };
  for (const Case& c : cases) {
    CadFixture f;
    SetRowsValvePieceFigures(f, {u"K", 100, c.code});
    f.ds.XSign = c.xsign;
    EXPECT_EQ(Figure(f, c.kind, 100, c.p, 50, c.r), c.out) << c.what;
  }

  // The small valve with S(1) 1: both ticks at x + 0.5 and the diagonals upright.
  CadFixture f;
  f.settings.SAYANAMISUNPOU[1] = 1;
  EXPECT_EQ(Figure(f, 63, 100, 0, 50, 0),
            (Described{"L 100.5 53 100.5 47", "L 100.5 53 100.5 47", "L 100.5 51.5 100.5 48.5",
                       "L 100.5 48.5 100.5 51.5"}));
}

}  // namespace
}  // namespace sayanami

namespace sayanami {
namespace {

// Every kind from 10 to 110 draws its figure (or hands it on) except the
// kinds that have none: without a row and with p 1 each writes more than its
// entry pen (the wave of kind 46 is given a length in r).
TEST(DrawSymbolKinds, EveryKindButTheEmptyOnesWritesMoreThanItsPen) {
  const std::set<int32_t> empty{30, 31,  32,  33,  34,  44,  50,  67,  68,  69,  73, 98,
                                99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
  testing::CadFixture f;
  for (int32_t kind = 10; kind <= 110; ++kind) {
    DrawSymbol(f.ds, kind, 100, 1, 50, kind == 46 ? 5 : 0);
    const size_t n = f.Take().size();
    if (empty.count(kind))
      EXPECT_EQ(n, 3u) << "kind " << kind;
    else
      EXPECT_GT(n, 3u) << "kind " << kind;
  }
}

}  // namespace
}  // namespace sayanami
