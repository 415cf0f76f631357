#include "reports/cell_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codes/route_rows_fixture.h"
#include "files/file_operations.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

using testing::RowSpec;

// A short route of the given rows (RowCount = their number), a change to the
// table or the settings, and the field asked of one row.
struct FieldCase {
  const char* name;
  std::vector<RowSpec> rows;
  std::function<void(AppState&)> adjust;
  int32_t field;
  int32_t row;
  std::u16string text;
  std::optional<int32_t> colour;
};

void Load(AppState& state, const std::vector<RowSpec>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    testing::SetRow(state, static_cast<int32_t>(r + 1), rows[r]);
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

void Check(const std::vector<FieldCase>& cases) {
  for (const FieldCase& c : cases) {
    testing::TestEnvironment env;
    Load(env.state, c.rows);
    if (c.adjust) c.adjust(env.state);
    const CellText cell = FormatCell(env.state, c.field, c.row);
    EXPECT_EQ(ToUtf8(cell.text), ToUtf8(c.text)) << c.name;
    EXPECT_EQ(cell.colour, c.colour) << c.name;
  }
}

const std::vector<RowSpec> kThreeK = {{u"K", 150, u"1"}, {u"K", 150, u"90"}, {u"K", 150, u"1"}};

TEST(FormatCellText, RowZeroAndCodesWithoutAField) {
  Check({
      {"row 0, No", kThreeK, nullptr, kFieldNo, 0, u"", std::nullopt},
      {"row 0, station", kThreeK, nullptr, kFieldStation, 0, u" ", kColourBlue},
      {"row 0, + station", kThreeK, nullptr, kFieldPlusStation, 0, u" ", kColourBlue},
      {"row 0, total", kThreeK, nullptr, kFieldTotalLength, 0, u" ", std::nullopt},
      {"row 0, kind", kThreeK, nullptr, kFieldPipeKind, 0, u" ", std::nullopt},
      {"row 2, No", kThreeK, nullptr, kFieldNo, 2, u"2", std::nullopt},
      {"field 13 is no field", kThreeK, nullptr, 13, 2, u"", std::nullopt},
      {"field 18 is no field", kThreeK, nullptr, 18, 2, u"", std::nullopt},
  });
}

TEST(FormatCellText, StationColumns) {
  auto typed = [](int16_t no) {
    return [no](AppState& s) {
      s.route.StationNo[2] = no;
      s.route.StationNoEntered[2] = 1;
    };
  };
  Check({
      {"typed end row", kThreeK, typed(9999), kFieldStation, 2, u"9,999", kColourRed},
      {"typed zero", kThreeK, typed(0), kFieldStation, 2, u"0", kColourRed},
      // Past the row after the data a typed flag shows nothing.
      {"typed zero past the data", kThreeK, typed(0), kFieldStation, 5, u" ", kColourBlue},
      {"computed", kThreeK, [](AppState& s) { s.route.StationNo[2] = 12; }, kFieldStation, 2, u"12",
       kColourBlue},
      {"subtracted", kThreeK,
       [](AppState& s) {
         s.route.StationNo[2] = 12;
         s.route.Subtract[2] = 1;
       },
       kFieldStation, 2, u"12", kColourPink},
      {"plus station in metres", kThreeK, [](AppState& s) { s.route.PlusStation[2] = 12.3456; },
       kFieldPlusStation, 2, u"12.346", kColourBlue},
      {"plus station to the centimetre", kThreeK,
       [](AppState& s) {
         s.route.PlusStation[2] = 12.3456;
         s.route.PlusEntered[2] = 1;
         s.settings.NAGASAHYOUZI = 1;
       },
       kFieldPlusStation, 2, u"12.35", kColourRed},
      // A zero shows as a number at the start of a stretch and where it is typed.
      {"zero starting the route", kThreeK, nullptr, kFieldPlusStation, 1, u"0.000", kColourBlue},
      {"zero inside the route", kThreeK, nullptr, kFieldPlusStation, 2, u" ", kColourBlue},
      {"typed zero in centimetres", kThreeK,
       [](AppState& s) {
         s.route.PlusEntered[2] = 1;
         s.settings.NAGASAHYOUZI = 1;
       },
       kFieldPlusStation, 2, u"0.00", kColourRed},
      // A subtracted distance that brings the station back to a whole one.
      {"back to a whole station", kThreeK,
       [](AppState& s) {
         s.route.PlusStation[1] = -2.5;
         s.route.StationLen1[2] = 2500;
       },
       kFieldPlusStation, 2, u"0.000", kColourBlue},
  });
}

TEST(FormatCellText, DiameterShowsItsSignAndUnit) {
  const std::vector<RowSpec> rows = {{u"K", 150, u"1"}, {u"K", -150, u"K"}, {u"SP", 150, u"1N"}};
  Check({
      {"positive", rows, nullptr, kFieldDiameter, 1, u" φ150", kColourBlack},
      {"negative", rows, nullptr, kFieldDiameter, 2, u"-φ150", kColourPink},
      {"steel", rows, nullptr, kFieldDiameter, 3, u" 150A", kColourBlack},
      {"row after the data", rows, [](AppState& s) { s.route.Diameter[4] = 150; }, kFieldDiameter,
       4, u"φ150", kColourPink},
      {"thousands", rows, [](AppState& s) { s.route.Diameter[1] = 1350; }, kFieldDiameter, 1,
       u" φ1,350", kColourBlack},
      {"none", rows, [](AppState& s) { s.route.Diameter[1] = 0; }, kFieldDiameter, 1, u"  ",
       kColourBlack},
  });
}

TEST(FormatCellText, ItemNameByRowKind) {
  const std::vector<RowSpec> rows = {
      {u"K", 150, u"1"}, {u"K", 150, u"-90"}, {u"X", 0, u""}, {u"K", 150, u"90"}};
  auto named = [](AppState& s) {
    for (int r = 1; r <= 4; ++r) s.route.ItemName[r] = u"名" + FromUtf8(std::to_string(r)) + u" ";
  };
  Check({
      {"straight pipe", rows, named, kFieldItemName, 1, u" 名1", kColourGreen},
      {"reversed fitting", rows, named, kFieldItemName, 2, u"名2", kColourPink},
      {"existing pipe", rows, named, kFieldItemName, 3, u" 名3", kColourRed},
      {"fitting", rows, named, kFieldItemName, 4, u" 名4", kColourBlack},
      {"empty row", rows, nullptr, kFieldItemName, 5, u"  ", kColourRed},
  });
}

TEST(FormatCellText, StraightPipeCountStaysACountInEveryUnit) {
  // Row 1 a straight pipe (3 pipes of 5 m), row 2 a fitting with two legs.
  auto lengths = [](int16_t sunnpou, int16_t nagasa) {
    return [=](AppState& s) {
      s.settings.SUNNPOUHYOUZI = sunnpou;
      s.settings.NAGASAHYOUZI = nagasa;
      s.route.Length1[1] = 3;
      s.route.Length2[1] = 5000;
      s.route.Length1[2] = 1234.5;
      s.route.Length2[2] = 250;
    };
  };
  const std::vector<RowSpec> rows = {{u"K", 150, u"1"}, {u"K", 150, u"T2"}};
  Check({
      {"mm count", rows, lengths(0, 0), kFieldLength1, 1, u"3", kColourBlack},
      {"m count", rows, lengths(1, 0), kFieldLength1, 1, u"3", kColourBlack},
      {"cm count", rows, lengths(1, 1), kFieldLength1, 1, u"3", kColourBlack},
      {"mm unit length", rows, lengths(0, 0), kFieldLength2, 1, u"5,000", kColourBlue},
      {"m unit length", rows, lengths(1, 0), kFieldLength2, 1, u"5.000", kColourBlue},
      {"mm leg", rows, lengths(0, 0), kFieldLength1, 2, u"1,235", kColourBlue},
      {"m leg", rows, lengths(1, 0), kFieldLength1, 2, u"1.235", kColourBlue},
      {"cm leg", rows, lengths(1, 1), kFieldLength1, 2, u"1.23", kColourBlue},
  });
}

TEST(FormatCellText, LengthColours) {
  auto set = [](double l2, int16_t entered) {
    return [=](AppState& s) {
      s.route.Length2[2] = l2;
      s.route.Length2Entered[2] = entered;
    };
  };
  Check({
      {"catalogue length", kThreeK, set(300, 0), kFieldLength2, 2, u"300", kColourBlue},
      {"typed length", kThreeK, set(300, 1), kFieldLength2, 2, u"300", kColourRed},
      {"typed zero", kThreeK, set(0, 1), kFieldLength2, 2, u"0", kColourRed},
      // A cut pipe's length is the user's input: black even when typed.
      {"cut pipe",
       {{u"K", 150, u"1"}, {u"K", 150, u"3"}},
       set(1200, 1),
       kFieldLength2,
       2,
       u"1,200",
       kColourBlack},
      {"marker row",
       {{u"K", 150, u"1"}, {u"FR", 150, u"US"}},
       set(1200, 0),
       kFieldLength2,
       2,
       u"1,200",
       kColourBlack},
      {"no length", kThreeK, nullptr, kFieldLength2, 2, u" ", kColourBlue},
      {"typed first length", kThreeK,
       [](AppState& s) {
         s.route.Length1[2] = 100;
         s.route.Length1Entered[2] = 1;
       },
       kFieldLength1, 2, u"100", kColourRed},
  });
}

TEST(FormatCellText, RestraintCodesAndColours) {
  struct Restraint {
    std::u16string kind, code;
    int16_t restraint;
    std::u16string text;
    int32_t colour;
  };
  const std::vector<Restraint> cases = {
      {u"K", u"1", 7, u"-G", kColourBlack},  {u"NS", u"1", 5, u"G", kColourBlue},
      {u"K", u"90", 1, u"1", kColourBlue},   {u"K", u"90", 15, u"1", kColourBlack},
      {u"GX", u"T1", 0, u"G", kColourBlack}, {u"K", u"K1", 7, u"G", kColourBlack},
      {u"K", u"90", 8, u"+G", kColourBlack}, {u"K", u"90", 0, u" ", kColourBlack},
      {u"GX", u"90", 2, u"2", kColourBlack}, {u"FR", u"US", 1, u"1", kColourBlack},
      {u"NS", u"90", 2, u"2", kColourBlue},  {u"V", u"N90", 1, u"内", kColourPink},
  };
  for (const Restraint& c : cases) {
    testing::TestEnvironment env;
    Load(env.state, {{c.kind, 150, u"1"}, {c.kind, 150, c.code}, {c.kind, 150, u"1"}});
    env.state.route.Restraint[2] = c.restraint;
    int32_t field = kFieldRestraint;
    const std::u16string text = FormatCellText(env.state, field, 2);
    EXPECT_EQ(ToUtf8(text), ToUtf8(c.text))
        << ToUtf8(c.kind) << " " << ToUtf8(c.code) << " " << c.restraint;
    EXPECT_EQ(field, c.colour) << ToUtf8(c.kind) << " " << ToUtf8(c.code) << " " << c.restraint;
  }
}

TEST(FormatCellText, InOutFieldKeepsItsCodeWhenNoColourIsChosen) {
  testing::TestEnvironment env;
  Load(env.state, kThreeK);
  env.state.route.BendPoint[2] = u" U45 ";
  int32_t field = kFieldBendPoint;
  EXPECT_EQ(ToUtf8(FormatCellText(env.state, field, 2)), "U45");
  EXPECT_EQ(field, kFieldBendPoint);
  field = kFieldTotalLength;  // no pipe kind on row 5: no colour
  EXPECT_EQ(ToUtf8(FormatCellText(env.state, field, 5)), " ");
  EXPECT_EQ(field, kFieldTotalLength);
}

TEST(FormatCellText, CentreAndStationLengths) {
  auto lengths = [](double c1, double s1) {
    return [=](AppState& s) {
      s.route.CentreLen1[2] = c1;
      s.route.StationLen1[2] = s1;
    };
  };
  const std::vector<RowSpec> textLine = {{u"K", 150, u"1"}, {u"", 0, u""}};
  Check({
      {"centre equal to station", kThreeK, lengths(1500, 1500), kFieldCentreLen1, 2, u"1,500",
       kColourBlue},
      {"centre differs", kThreeK, lengths(1500, 1400), kFieldCentreLen1, 2, u"1,500", kColourGreen},
      {"centre without station", kThreeK, lengths(1500, 0), kFieldCentreLen1, 2, u"1,500",
       kColourBlue},
      {"station length", kThreeK, lengths(1500, 1400), kFieldStationLen1, 2, u"1,400", kColourBlue},
      // The typed-zero marker is not 0: it shows as "0" beside a centre length.
      {"typed zero marker", kThreeK, lengths(1500, ZeroMarker), kFieldStationLen1, 2, u"0",
       kColourBlue},
      {"typed station length", kThreeK,
       [](AppState& s) {
         s.route.StationLen1[2] = 1400;
         s.route.StationLenEntered[2] = 1;
       },
       kFieldStationLen1, 2, u"1,400", kColourRed},
      {"zero after a pipe, on a text line", textLine, lengths(1500, 0), kFieldStationLen1, 2, u"0",
       kColourBlue},
      {"second station length zero on a text line", textLine, lengths(1500, 0), kFieldStationLen2,
       2, u" 0", std::nullopt},
      {"second centre length", kThreeK,
       [](AppState& s) {
         s.route.CentreLen2[2] = 700;
         s.route.StationLen2[2] = 700;
       },
       kFieldCentreLen2, 2, u"700", kColourBlue},
  });
}

// A formatter that keeps one row's context over its fields gives every text
// and colour that formatting each field alone gives, on every row of every
// sample route, with the total length (which moves the open slope) formatted
// between the other fields as the printouts do.
TEST(RowCellFormatter, SameTextsAsEachFieldAlone) {
  const std::filesystem::path data{SAYANAMI_DATA_DIR};
  const int32_t fields[] = {
      kFieldNo,         kFieldStation,     kFieldPlusStation, kFieldPipeKind,    kFieldDiameter,
      kFieldItemName,   kFieldLength1,     kFieldLength2,     kFieldRestraint,   kFieldBendPoint,
      kFieldCentreLen1, kFieldTotalLength, kFieldCentreLen2,  kFieldStationLen1, kFieldStationLen2};
  for (const char16_t* sample :
       {u"NS形配水本管.SNM", u"ポリエチレン配水管.SNM", u"塩ビ配水管.SNM"}) {
    testing::TestEnvironment alone, shared;
    for (AppState* s : {&alone.state, &shared.state}) {
      testing::CurrentDirectoryScope here{data};
      LoadStartupData(*s, false);
      s->settings.DocPath = (data / u"samples" / sample).u16string();
      ASSERT_EQ(RunFileOperation(*s, kReadRouteDocument), FileOpResult::Done);
    }
    RowCellFormatter formatter(shared.state);
    int32_t compared = 0;
    for (int32_t row = 1; row <= alone.state.route.RowCount + 1; ++row) {
      for (const int32_t field : fields) {
        const CellText a = FormatCell(alone.state, field, row);
        const CellText b = formatter.Format(field, row);
        ASSERT_EQ(ToUtf8(a.text), ToUtf8(b.text))
            << ToUtf8(sample) << " row " << row << " field " << field;
        ASSERT_EQ(a.colour, b.colour) << ToUtf8(sample) << " row " << row << " field " << field;
        ++compared;
      }
      ASSERT_EQ(alone.state.OpenSlopeBend, shared.state.OpenSlopeBend) << row;
    }
    EXPECT_GT(compared, 100);
  }
}

}  // namespace
}  // namespace sayanami
