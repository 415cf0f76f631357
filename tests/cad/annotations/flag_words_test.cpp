// The words of flag labels: from the route row's codes, from the material
// table with its size words and rewrites, the word order, the pipe count and
// length texts, the second flags and the station texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/annotations/annotation_fixture.h"
#include "cad/annotations/flag_labels.h"
#include "cad/annotations/flag_labels_internal.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::AnnotationFixture;
using testing::AnnotationRow;

AnnotationRow PipeFlagWords(std::u16string kind, double diameter = 150, double count = 1) {
  return {.kind = std::move(kind),
          .diameter = diameter,
          .code = u"1",
          .category = 1,
          .length1 = count,
          .length2 = 4000};
}

struct Mark {
  int16_t row;
  double x;
  int16_t flag;
};

// The slot's context loaded as the walk loads it.
flags::FlagWalk Slot(AnnotationFixture& f, const std::vector<Mark>& marks, int32_t slot) {
  for (const Mark& m : marks) f.Mark(m.row, m.x, m.flag);
  flags::FlagWalk w(400);
  flags::LoadSlotContext(f.ds, w, slot);
  return w;
}

std::string FirstFired(const flags::FlagWalk& w) { return w.fired.empty() ? "" : w.fired[0]; }

TEST(FlagWords, StationTexts) {
  struct Case {
    const char* what;
    double plus;
    double interval;  // LEN
    int32_t style;
    int32_t stationTexts;  // SOKUTENNO
    int16_t flag;
    std::u16string text;
  };
  const Case cases[] = {
      {"a whole interval is the next station", 50, 50, 1, 1, 1, u"No.8"},
      {"past the interval", 50.125, 50, 1, 1, 1, u"No.8＋0.125"},
      {"one carry only", 100, 50, 1, 1, 1, u"No.8＋50.00"},
      {"negative plus", -0.5, 50, 1, 1, 1, u"No.7 -0.50"},
      {"plus with two decimals at least", 12.5, 50, 1, 1, 1, u"No.7＋12.50"},
      {"no interval: never the next station", 50, 0, 1, 1, 1, u"No.7＋50.00"},
      {"station texts off", 12.5, 50, 1, 0, 1, u""},
      {"style 3 writes them all the same", 12.5, 50, 3, 0, 1, u"No.7＋12.50"},
      {"unflagged marks get none", 12.5, 50, 1, 1, 0, u""},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.settings.LEN = k.interval;
    f.settings.SAKUZU = k.style;
    f.settings.SOKUTENNO = k.stationTexts;
    f.Rows({PipeFlagWords(u"K"), PipeFlagWords(u"K"), PipeFlagWords(u"K")});
    f.route.StationNo[2] = 7;
    f.route.PlusStation[2] = k.plus;
    flags::FlagWalk w = Slot(f, {{2, 100, k.flag}}, 1);
    flags::BuildStationText(f.ds, w);
    EXPECT_EQ(ToUtf8(w.StationText), ToUtf8(k.text)) << k.what;
  }
}

TEST(FlagWords, ValveStationsStandALegBack) {
  for (const auto& [sign, text] : {std::pair{1, u"No.7＋12.20"}, std::pair{-1, u"No.7＋12.80"}}) {
    AnnotationFixture f;
    f.settings.LEN = 50;
    AnnotationRow valve{
        .kind = u"Z", .diameter = 150, .code = u"VK", .category = 4, .length1 = 300};
    f.Rows({PipeFlagWords(u"K"), valve, PipeFlagWords(u"K")});
    f.route.StationNo[2] = 7;
    f.route.PlusStation[1] = 3;
    f.route.PlusStation[2] = 12.5;
    flags::FlagWalk w = Slot(f, {{2, 100, 1}, {2, 130, 1}}, 1);
    w.StationSign = sign;
    flags::BuildStationText(f.ds, w);
    EXPECT_EQ(ToUtf8(w.StationText), ToUtf8(text)) << sign;
  }
}

// A row without a station of its own, labelled between two rows that carry
// one, at 測点間距離 20: a bend at No.5＋1.235 (101.235 m), the labelled row
// and the next station row, each with the pipe-centre length run up from the
// bend (CentreLen1).
TEST(FlagWords, ARowWithoutAStationIsLabelledWhereItStands) {
  struct Case {
    const char* what;
    double runUp;      // CentreLen1 of the labelled row, mm
    double nextRunUp;  // CentreLen1 of the next station row, mm
    int16_t nextNo;
    double nextPlus;
    int32_t sign;  // the labelled row counts up (1) or down (-1)
    std::u16string text;
  };
  const Case cases[] = {
      // 101.235 + 12.810 = 114.045; the next row: 101.235 + 18.625 = 119.86.
      {"within the interval", 12810, 18625, 5, 19.86, 1, u"No.5＋14.045"},
      // 101.235 + 45.000 = 146.235 is No.7＋6.235; the next row 150.235.
      {"intervals on", 45000, 49000, 7, 10.235, 1, u"No.7＋6.235"},
      // Counting down: 101.235 − 12.810 = 88.425; the next row 82.61.
      {"counting down", 12810, 18625, 4, 2.61, -1, u"No.4＋8.425"},
      // The next row stands 5 mm off the run-up (a typed station distance):
      // which of the two the row is measured by cannot be told.
      {"next station measured otherwise", 12810, 18625, 5, 19.865, 1, u""},
      {"no station after it", 12810, 18625, 0, 0, 1, u""},
      // A run-up smaller than the row's own starts again between them.
      {"run-up starting again", 12810, 5000, 5, 6.235, 1, u""},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.settings.LEN = 20;
    f.Rows({{.kind = u"K", .code = u"90", .category = 3, .stationNo = 5, .plusStation = 1.235},
            {.kind = u"K", .code = u"1", .category = 1, .centreLen1 = 270, .stationNo = 0},
            {.kind = u"K", .code = u"1", .category = 1, .centreLen1 = k.runUp, .stationNo = 0},
            {.kind = u"K",
             .code = u"R",
             .category = 1,
             .centreLen1 = k.nextRunUp,
             .stationNo = k.nextNo,
             .plusStation = k.nextPlus},
            {.kind = u"K", .code = u"1", .category = 1, .stationNo = 0}});
    flags::FlagWalk w = Slot(f, {{3, 100, 1}}, 1);
    w.StationSign = k.sign;
    flags::BuildStationText(f.ds, w);
    EXPECT_EQ(ToUtf8(w.StationText), ToUtf8(k.text)) << k.what;
  }
  // The first row of the route is where the station walk starts: its No.0
  // is its own.
  AnnotationFixture f;
  f.settings.LEN = 20;
  f.Rows({{.kind = u"K", .code = u"1", .category = 1, .stationNo = 0},
          {.kind = u"K", .code = u"1", .category = 1, .centreLen1 = 4000, .stationNo = 0}});
  flags::FlagWalk w = Slot(f, {{1, 100, 1}}, 1);
  flags::BuildStationText(f.ds, w);
  EXPECT_EQ(ToUtf8(w.StationText), "No.0");
  // The end of the works on a last row without a station (a drain starting
  // 16 m on) is the end row's station after it, 16.2 m, not the row's start.
  f.Rows({{.kind = u"R", .code = u"1", .category = 1, .stationNo = 0},
          {.kind = u"R", .code = u"DR", .category = 1, .centreLen1 = 16000, .stationNo = 0},
          {.centreLen1 = 16200, .stationNo = 0, .plusStation = 16.2}});
  w = Slot(f, {{2, 100, 1}}, 2);
  w.LabelText = u"工事終点";
  flags::BuildStationText(f.ds, w);
  EXPECT_EQ(ToUtf8(w.StationText), "No.0＋16.20");
}

TEST(FlagWords, LabelWords) {
  struct Case {
    const char* what;
    std::vector<AnnotationRow> rows;
    std::vector<Mark> marks;
    int32_t slot;
    std::u16string label;
    std::string rule;
    int16_t metres = 0;  // SUNNPOUHYOUZI
  };
  auto outlet = [](std::u16string kind, double d, std::u16string code) {
    return AnnotationRow{
        .kind = std::move(kind), .diameter = d, .code = std::move(code), .category = 2};
  };
  auto bend = [](std::u16string code) {
    return AnnotationRow{.kind = u"K", .diameter = 100, .code = std::move(code), .category = 3};
  };
  auto sbend = [](std::u16string kind, double d, std::u16string code) {
    return AnnotationRow{
        .kind = std::move(kind), .diameter = d, .code = std::move(code), .category = 1};
  };
  AnnotationRow valve{.kind = u"Z", .diameter = 150, .code = u"VK", .category = 4};
  const Case cases[] = {
      {"start of the works",
       {PipeFlagWords(u"K"), PipeFlagWords(u"K")},
       {{1, 100, 1}},
       1,
       u"工事始点",
       "words 1"},
      {"end of the works",
       {PipeFlagWords(u"K"), PipeFlagWords(u"K"), {.kind = u"K", .code = u"1"}},
       {{2, 100, 0}, {3, 200, 0}},
       2,
       u"工事終点",
       "words 2"},
      {"gate valve",
       {PipeFlagWords(u"K"), valve, PipeFlagWords(u"K")},
       {{2, 100, 1}},
       1,
       u"φ150 仕切弁",
       "words 3"},
      {"branch",
       {PipeFlagWords(u"K"), outlet(u"K", 150, u"T75"), PipeFlagWords(u"K")},
       {{2, 100, 0}},
       1,
       u"φ150×φ75 分岐工",
       "words 5"},
      {"steel branch",
       {PipeFlagWords(u"R", 100), outlet(u"R", 100, u"T50"), PipeFlagWords(u"R", 100)},
       {{2, 100, 0}},
       1,
       u"100A×50A 分岐工",
       "words 5"},
      {"branch beyond the area",
       {PipeFlagWords(u"K"), outlet(u"K", 150, u"T75"), PipeFlagWords(u"K")},
       {{2, 601, 0}},
       1,
       u"",
       ""},
      {"valve by-pass",
       {PipeFlagWords(u"K", 100), outlet(u"K", 100, u"A1"), PipeFlagWords(u"K", 100)},
       {{2, 100, 0}},
       1,
       u"φ100 仕切弁副管A1号",
       "words 5"},
      {"bend",
       {PipeFlagWords(u"K", 100), bend(u"45"), PipeFlagWords(u"K", 100)},
       {{2, 100, 0}},
       1,
       u"φ100×45ﾟ 曲点",
       "words 6"},
      {"bend with 7.5k",
       {PipeFlagWords(u"K", 100), bend(u"457"), PipeFlagWords(u"K", 100)},
       {{2, 100, 0}},
       1,
       u"φ100×45ﾟ(7.5k) 曲点",
       "words 6"},
      {"S-bend of a TV line of 20",
       {PipeFlagWords(u"TV", 20), sbend(u"TV", 20, u"SB"), PipeFlagWords(u"TV", 20)},
       {{2, 100, 0}},
       1,
       u"φ20×150H Ｓベンド",
       "words 7"},
      {"S-bend of 50",
       {PipeFlagWords(u"V", 50), sbend(u"V", 50, u"SB"), PipeFlagWords(u"V", 50)},
       {{2, 100, 0}},
       1,
       u"φ50×250H Ｓベンド",
       "words 7"},
      {"offset of ductile pipe",
       {PipeFlagWords(u"K", 100), sbend(u"K", 100, u"SB"), PipeFlagWords(u"K", 100)},
       {{2, 100, 0}},
       1,
       u"φ100×300H 乙字管",
       "words 7"},
      {"S-bend height in metres",
       {PipeFlagWords(u"TV", 20), sbend(u"TV", 20, u"SB"), PipeFlagWords(u"TV", 20)},
       {{2, 100, 0}},
       1,
       u"φ20×0.150H Ｓベンド",
       "words 7",
       1},
      {"S-bend with its own height",
       {PipeFlagWords(u"K", 100), sbend(u"K", 100, u"SB300"), PipeFlagWords(u"K", 100)},
       {{2, 100, 0}},
       1,
       u"φ100×300H 乙字管",
       "words 7",
       1},
      {"S-bend height that is no number",
       {PipeFlagWords(u"K", 100), sbend(u"K", 100, u"SBX"), PipeFlagWords(u"K", 100)},
       {{2, 100, 0}},
       1,
       u"φ100×300H 乙字管",
       "words 7"},
      {"kind change",
       {PipeFlagWords(u"K"), PipeFlagWords(u"NS"), PipeFlagWords(u"NS")},
       {{1, 50, 0}, {2, 100, 1}},
       2,
       u"管種変更",
       "words C4"},
      {"existing pipe",
       {PipeFlagWords(u"K"), PipeFlagWords(u"X"), PipeFlagWords(u"X"), PipeFlagWords(u"K")},
       {{1, 50, 0}, {2, 100, 1}},
       2,
       u"既設管",
       "words C8"},
      // Existing pipes, all with a length, that end the stretch: the works
      // end at the first one's start.
      {"existing pipes ending the stretch",
       {PipeFlagWords(u"K"), PipeFlagWords(u"X"), PipeFlagWords(u"X")},
       {{1, 50, 0}, {2, 100, 1}},
       2,
       u"工事終点",
       "words 2"},
      {"plain pipe",
       {PipeFlagWords(u"K"), PipeFlagWords(u"K"), PipeFlagWords(u"K")},
       {{1, 50, 0}, {2, 100, 1}},
       2,
       u"",
       ""},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.settings.SUNNPOUHYOUZI = k.metres;
    f.Rows(k.rows);
    flags::FlagWalk w = Slot(f, k.marks, k.slot);
    flags::LabelWords(f.ds, w);
    EXPECT_EQ(ToUtf8(w.LabelText), ToUtf8(k.label)) << k.what;
    EXPECT_EQ(FirstFired(w), k.rule) << k.what;
  }
}

TEST(FlagWords, WordOrder) {
  struct Case {
    std::u16string label;
    int16_t category;
    int16_t angle;
    std::u16string ordered;
  };
  const Case cases[] = {
      {u"φ100 仕切弁", 4, 0, u"仕切弁 φ100"},
      {u"φ150×φ75 分岐工", 2, 0, u"分岐工 φ150×φ75"},
      {u"φ100×22 1/2ﾟ 曲点", 3, 1, u"曲点 φ100×22 1/2ﾟ"},
      {u"φ100×22^u1/^d2ﾟ 曲点", 3, 0, u"曲点 φ100×22^u1/^d2ﾟ"},
      {u"φ100×45ﾟ(7.5k) 曲点", 3, 1, u"曲点 φ100×45ﾟ(7.5k)"},
      {u"φ150 (GF) 名前", 1, 0, u"名前 φ150 (GF)"},  // cut twice
      {u" 分岐工 φ100", 2, 0, u"分岐工 φ100 "},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.settings.HATAAGE = 1;
    f.settings.ANGLE = k.angle;
    f.Rows({PipeFlagWords(u"K")});
    f.route.Category[1] = k.category;
    flags::FlagWalk w(400);
    w.SlotRow = 1;
    w.LabelText = k.label;
    const char branch = flags::LabelBranch(f.state, w.LabelText);
    flags::WordOrderRework(f.state, w, branch);
    EXPECT_EQ(ToUtf8(w.LabelText), ToUtf8(k.ordered)) << ToUtf8(k.label);
  }
  AnnotationFixture f;  // size first stays as built
  flags::FlagWalk w(400);
  w.SlotRow = 1;
  w.LabelText = u"φ100 仕切弁";
  flags::WordOrderRework(f.state, w, 'Y');
  EXPECT_EQ(ToUtf8(w.LabelText), "φ100 仕切弁");
}

TEST(FlagWords, DuctileNameShortening) {
  struct Case {
    const char* what;
    std::vector<AnnotationRow> rows;
    int16_t row;
    std::u16string name;
  };
  const Case cases[] = {
      {"right end keeps 形",
       {PipeFlagWords(u"K", 150, 3), PipeFlagWords(u"NS")},
       1,
       u"ダクタイル鋳鉄管形 3種"},
      {"left end removes 形",
       {PipeFlagWords(u"NS"), PipeFlagWords(u"K", -150, 3)},
       2,
       u"ダクタイル鋳鉄管 3種"},
      {"neither end",
       {PipeFlagWords(u"K", 150, 3), PipeFlagWords(u"K")},
       1,
       u"ダクタイル鋳鉄管－Ｋ形 3種"},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.Rows(k.rows);
    flags::FlagWalk w = Slot(f, {{k.row, 100, 1}}, 1);
    w.LabelText = u"ダクタイル鋳鉄管－Ｋ形 3種";
    if (k.row == 1 && k.rows[1].kind == u"K") f.Mark(2, 300, 0);  // the next mark elsewhere
    flags::ShortenDuctileName(f.ds, w);
    EXPECT_EQ(ToUtf8(w.LabelText), ToUtf8(k.name)) << k.what;
  }
}

TEST(FlagWords, ClassPfBecomes3UnlessAJointHasPf) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"DIP-K-PF", u"DIP-K-3"},
      {u"DIP-KF-PF", u"DIP-KF-PF"},
      {u"ＤＩＰ(Ｋ形)ＰＦ種", u"ＤＩＰ(Ｋ形)3種"},
      {u"ＤＩＰ(ＵＦ形)ＰＦ種", u"ＤＩＰ(ＵＦ形)ＰＦ種"},
  };
  for (const auto& [name, rewritten] : cases) {
    AnnotationFixture f;
    f.Rows({PipeFlagWords(u"K", 150, 3), PipeFlagWords(u"K")});
    flags::FlagWalk w = Slot(f, {{1, 100, 1}, {2, 300, 0}}, 1);
    w.LabelText = name;
    flags::RewriteDuctileName(f.ds, w);
    EXPECT_EQ(ToUtf8(w.LabelText), ToUtf8(rewritten));
  }
}

TEST(FlagWords, PipeTexts) {
  struct Case {
    const char* what;
    std::vector<AnnotationRow> rows;
    std::vector<Mark> marks;
    int32_t slot;
    std::u16string label;
    int32_t order;        // HATAAGE
    int32_t lengthFirst;  // HONSUU
    int16_t metres;       // SUNNPOUHYOUZI
    int16_t cutPipes;     // CUTPIPE
    std::u16string result;
  };
  const std::vector<AnnotationRow> run3 = {PipeFlagWords(u"K", 150, 3), PipeFlagWords(u"K")};
  const std::vector<Mark> alone = {{1, 100, 1}, {2, 300, 0}};
  const std::vector<Mark> pair = {{1, 100, 1}, {1, 200, 1}};
  AnnotationRow cut{
      .kind = u"V", .diameter = 50, .code = u"2", .category = 1, .length1 = 1, .length2 = 1500};
  AnnotationRow pe{
      .kind = u"PE", .diameter = 75, .code = u"1", .category = 1, .length1 = 5, .length2 = 5000};
  AnnotationRow pe1001 = pe;
  pe1001.length1 = 1001;  // a count the length text would group: written bare
  const Case cases[] = {
      {"count first", run3, alone, 1, u"φ150×4000 DIP-K", 0, 0, 0, 0, u"φ150×3 @4,000 DIP-K"},
      {"length first", run3, alone, 1, u"φ150×4000 DIP-K", 0, 1, 0, 0, u"φ150 @4,000×3 DIP-K"},
      {"with the total", run3, alone, 1, u"DIP-K φ150×4000", 2, 0, 0, 0,
       u"DIP-K φ150×3 @4,000=12,000"},
      {"metre display writes whole counts", run3, alone, 1, u"φ150×4000 DIP-K", 0, 0, 1, 0,
       u"φ150×3 @4.000 DIP-K"},
      {"cut pipe dropped", {cut, cut}, alone, 1, u"φ50×1500 VP", 0, 0, 0, 0, u""},
      {"cut pipe kept", {cut, cut}, alone, 1, u"φ50×1500 VP", 0, 0, 0, 1, u"φ50×1500 VP"},
      {"cut pipe, single length",
       {cut, cut},
       alone,
       1,
       u"VP φ50×1500",
       2,
       0,
       0,
       0,
       u"VP φ50 L=1500"},
      {"polyethylene count", {pe, pe}, alone, 1, u"ＨＰＰＥ φ75", 1, 0, 0, 0, u"ＨＰＰＥ φ75×4"},
      {"polyethylene count before the name",
       {pe1001, pe1001},
       alone,
       1,
       u"φ75 HPPE",
       0,
       0,
       0,
       0,
       u"φ75 ×1000HPPE"},
      {"one joint name: one less", run3, pair, 2, u"φ150×4000 DIP-K", 0, 0, 0, 0,
       u"φ150×2 @4,000 DIP-K"},
      {"two joint names stay", run3, pair, 2, u"φ150×4000 DIP-K-NS", 0, 0, 0, 0,
       u"φ150×4000 DIP-K-NS"},
      {"no blank after the size stays", run3, alone, 1, u"φ150×4000", 0, 0, 0, 0, u"φ150×4000"},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.settings.HATAAGE = k.order;
    f.settings.HONSUU = k.lengthFirst;
    f.settings.SUNNPOUHYOUZI = k.metres;
    f.settings.CUTPIPE = k.cutPipes;
    f.Rows(k.rows);
    if (k.rows[0].kind == u"PE") f.route.ItemName[1] = u"ポリエチレン直管";
    flags::FlagWalk w = Slot(f, k.marks, k.slot);
    w.LabelText = k.label;
    flags::PipeTexts(f.ds, w, flags::LabelBranch(f.state, w.LabelText));
    EXPECT_EQ(ToUtf8(w.LabelText), ToUtf8(k.result)) << k.what;
  }
}

TEST(FlagWords, SecondFlags) {
  struct Case {
    const char* what;
    std::u16string code;
    int16_t airValveName;
    std::u16string first;
    std::u16string second;
  };
  const Case cases[] = {
      {"frost-proof air valve", u"A", 2, u"", u"不凍急速型空気弁 φ25"},
      {"air valve", u"A", 0, u"", u"空気弁 φ75"},
      {"hydrant after a size change", u"H", 0, u"口径変更", u""},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.settings.AIRVALVENAME = k.airValveName;
    f.Rows({PipeFlagWords(u"K"),
            {.kind = u"K", .diameter = 75, .code = k.code, .category = 2},
            PipeFlagWords(u"K")});
    f.route.ItemName[2] = k.code == u"A" ? u"空気弁" : u"消火栓";
    flags::FlagWalk w = Slot(f, {{2, 100, 1}}, 1);
    w.LabelText = k.first;
    EXPECT_EQ(ToUtf8(flags::SecondFlagText(f.ds, w)), ToUtf8(k.second)) << k.what;
  }
}

TEST(FlagWords, EndOfWorksAfterACollarNeverOnTheLastSlot) {
  for (const int32_t slot : {1, 2}) {
    AnnotationFixture f;
    f.Rows({PipeFlagWords(u"K"),
            {.kind = u"K", .diameter = 150, .code = u"CS", .category = 4},
            {.kind = u"K", .diameter = 150}});
    f.Material(2, 1, u"継 輪", u"150 K形");
    flags::FlagWalk w = Slot(f, {{3, 100, 1}, {3, 200, 1}}, slot);
    w.LabelText = u"工事終点";
    EXPECT_EQ(ToUtf8(flags::SecondFlagText(f.ds, w)), slot == 1 ? "φ150 150 継輪" : "") << slot;
  }
}

TEST(FlagWords, MaterialNamesInTheAssociationFormWithTotals) {
  AnnotationFixture f;
  f.settings.HATAZAIRYOU = 1;
  f.settings.NAMEFORM = 2;
  f.settings.HATAAGE = 2;
  f.settings.SOKUTENNO = 0;
  f.Rows({PipeFlagWords(u"K"), PipeFlagWords(u"K", 150, 3), PipeFlagWords(u"K")});
  f.Material(2, 1, u"ダクタイル鋳鉄管 Ｋ形", u"150×4000");
  f.Mark(1, 50, 0);
  f.Mark(2, 100, 0);
  f.Mark(3, 300, 0);
  f.route.MaterialRow[1] = 0;
  f.route.MaterialRow[3] = 0;
  f.route.Length2[3] = 1;  // not the end of the works
  f.route.RowCount = 4;
  DrawFlagLabels(f.ds, 400);
  std::vector<std::string> texts;
  for (const auto& r : testing::RecordsOfKind(f.Take(), testing::JwcRecordKind::Text))
    texts.push_back(ToUtf8(r.text));
  // Size words, name first, then the count, the unit length and the total.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "ダクタイル鋳鉄管Ｋ形 φ150×3 @4,000=12,000");
  EXPECT_EQ(texts[1], "工事始点");
}

}  // namespace
}  // namespace sayanami
