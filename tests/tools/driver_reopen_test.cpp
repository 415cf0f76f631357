// Saving, opening and saving again gives the same file, and the route that
// was shown before the save is the route that is opened: edits through the
// editor, each followed by save, open and save.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;
using sayanami::testing::Quoted;

std::string ReadWholeDriverReopen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> SplitDriverReopen(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

// The route tables printed by the run, in order: row number -> column -> value.
using Table = std::map<std::string, std::map<std::string, std::string>>;

std::vector<Table> RouteTables(const std::string& out) {
  std::vector<Table> tables;
  std::vector<std::string> head;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Row\t")) {
      head = SplitDriverReopen(line);
      tables.emplace_back();
    } else if (!tables.empty() && !line.empty() && std::isdigit(line[0])) {
      const std::vector<std::string> f = SplitDriverReopen(line);
      for (size_t i = 1; i < f.size() && i < head.size(); ++i) tables.back()[f[0]][head[i]] = f[i];
    }
  }
  return tables;
}

struct Key {
  int line, col;
  std::string text;
};

struct Cell {
  const char* row;
  const char* column;
  std::string value;
  // Where saving changes the route (a new route's input ends there), a
  // value is checked on one side only.
  enum When { Both, BeforeSave, AfterOpening } when = Both;
};

struct Case {
  const char* what;
  std::string start;   // "new" or a sample route's file name
  std::string before;  // steps before the keys
  std::vector<Key> keys;
  std::string after;  // steps after the keys, before the save
  std::vector<Cell> cells;
};

// Each case's edits, then save, open and save: both files are the same, and
// the cells hold their values before the save and after the opening. With
// wholeRoute every column of every row is the same on both sides.
void ExpectFixedPoints(const std::vector<Case>& cases, bool wholeRoute = false);

const fs::path kSamples = fs::path(SAYANAMI_DATA_DIR) / "samples";
const std::string kPvc = "塩ビ配水管.SNM";
const std::string kNs = "NS形配水本管.SNM";
const std::string kPe = "ポリエチレン配水管.SNM";

TEST(DriverReopen, AnEditedRouteIsAFixedPointOfSaveOpenAndSave) {
  const std::vector<Case> cases = {
      // A typed S-bend length stays as typed (it used to grow by the
      // S-bend's extra length or to take the catalogue's first value).
      {"PVC: SB on row 3, 500 on its second length line",
       kPvc,
       "",
       {{5, 5, "SB"}, {6, 6, "500"}},
       "",
       {{"3", "Length1", "0"}, {"3", "Length2", "500"}, {"3", "Length2Entered", "1"}}},
      {"NS: 1200 on the second length line of SB300",
       kNs,
       "",
       {{30, 6, "1200"}},
       "",
       {{"15", "Length1", "0"}, {"15", "Length2", "1200"}, {"15", "Length2Entered", "1"}}},
      // A changed neighbour turns the fittings after it at once, as the
      // reopened route has them.
      {"NS: AFT75 on row 4, U22 on the second line of row 3's name",
       kNs,
       "",
       {{7, 5, "AFT75"}, {6, 5, "U22"}},
       "",
       {{"4", "Diameter", "-150"}, {"5", "Diameter", "-150"}, {"6", "Diameter", "-150"}}},
      {"NS: kind U on row 8",
       kNs,
       "",
       {{15, 3, "U"}},
       "",
       {{"9", "Diameter", "-150"}, {"10", "Diameter", "-150"}}},
      // G on a PVC cap takes no GF joint; the cap is restrained as it is
      // with nothing typed.
      {"PVC: G in the restraint of the cap on row 18",
       kPvc,
       "",
       {{35, 7, "G"}},
       "",
       {{"18", "Restraint", "1"}}},
      // S5 has no size 100: the row loses its diameter and code, and with
      // them its restraint.
      {"PVC: kind S5 on row 1",
       kPvc,
       "",
       {{1, 3, "S5"}},
       "",
       {{"1", "Diameter", "0"}, {"1", "ItemCode", ""}, {"1", "Restraint", "0"}}},
      // Without a diameter the hydrant has no catalogue item: its name is
      // the catalogue's name at the kind's item 0, the kind's own.
      {"new NS route: hydrant H of 75, then an empty diameter",
       "new",
       "",
       {{1, 3, "NS"}, {1, 4, "75"}, {1, 5, "H"}, {1, 4, ""}},
       "",
       {{"1", "Diameter", "0"},
        {"1", "ItemCode", "H"},
        {"1", "ItemName", "ＮＳ形ダクタイル鋳鉄管"}}},
      // Hydrants named by their outlets: one of 75 has a single outlet.
      {"NS: hydrant on row 9 made 75 with names by outlet",
       kNs,
       "settings-open settings-choose HYDRANTNAME 2 answers YYYY settings-ok",
       {{17, 4, "75"}},
       "",
       {{"9", "Diameter", "75"}, {"9", "ItemName", "消火栓(単口)"}}},
      {"NS: an empty kind on the end row",
       kNs,
       "",
       {{73, 3, ""}},
       "",
       {{"37", "ItemName", "終　了"}, {"37", "KindStatus", "1"}}},
      // The row keeps its straight-pipe code and counts one pipe.
      {"PVC: an empty kind on row 1",
       kPvc,
       "",
       {{1, 3, ""}},
       "",
       {{"1", "ItemCode", "1"}, {"1", "Length1", "1"}}},
      // Lengths in centimetres while the input goes on: SB300 of 100 has
      // 1075 / 1015 in the catalogue; its first value cut to whole
      // centimetres is its one length.
      {"new NS route: SB300, then lengths in centimetres",
       "new",
       "",
       {{1, 3, "NS"}, {1, 4, "100"}, {1, 5, "SB300"}},
       "settings-open settings-choose NAGASAHYOUZI 1 answers YYYY settings-ok",
       {{"1", "Length1", "0"}, {"1", "Length2", "1070"}}},
      // Saving ends the input of a new route: the bend is the last row
      // then, with nothing after it, and is restrained as reading derives it.
      {"new GX route: U22 on row 1 after S5 on row 2",
       "new",
       "",
       {{1, 3, "GX"}, {1, 4, "100"}, {3, 3, "S5"}, {1, 5, "U22"}},
       "",
       {{"1", "Restraint", "2", Cell::AfterOpening},
        {"2", "ItemName", "終　了", Cell::AfterOpening}}},
      // The shallow suffix follows the setting on every kind of its family.
      {"new GX route: air valve A of 75, then shallow tees",
       "new",
       "",
       {{1, 3, "GX"}, {1, 4, "75"}, {1, 5, "A"}},
       "settings-open settings-choose TZIKANN 1 answers YYYY settings-ok",
       {{"1", "ItemName", "急速空気弁(浅埋)"}}},
      // A row cleared of its kind keeps its code, which has no catalogue
      // item then: the hydrant's name from the catalogue goes with it, and
      // the row is no text line. Inside the route it becomes a section
      // break when the input ends.
      {"new route: hydrant HS on row 1, then an empty kind",
       "new",
       "",
       {{1, 3, "GX"}, {1, 4, "150"}, {1, 5, "HS"}, {1, 3, ""}, {3, 3, "GX"}, {3, 4, "150"}},
       "",
       {{"1", "ItemName", "", Cell::BeforeSave},
        {"1", "KindStatus", "1"},
        {"1", "ItemName", "終　了", Cell::AfterOpening}}},
      // A text line ends the walk of 測点計算 and stays a text line (it
      // used to lose its mark, and the next length pass named it the end).
      {"new route: a text line on row 2, then 測点計算",
       "new",
       "",
       {{3, 5, "K150R"}},
       "recalc-stations 1",
       {{"2", "ItemName", "K150R"}, {"2", "KindStatus", "2"}}},
      // A text line right below another is refused; the one already on the
      // row stays a text line. The user leaves the refused text (Up), which
      // a save would otherwise commit first.
      {"new route: a second text line below a text line",
       "new",
       "",
       {{5, 5, "1"}, {3, 5, "1"}, {5, 5, "区間２"}},
       "key 5 5 区間２ Up 0",
       {{"3", "ItemName", "1"}, {"3", "KindStatus", "2"}}},
      // A row whose code is cleared has no element left to turn or to
      // restrain: it is classed as such before its orientation and its
      // restraint are derived.
      {"PVC: an empty name on the straight pipe of row 16",
       kPvc,
       "",
       {{31, 5, ""}},
       "",
       {{"16", "ItemCode", ""}, {"16", "Diameter", "75"}}},
      {"NS: an empty name on the valve of row 1",
       kNs,
       "",
       {{1, 5, ""}},
       "",
       {{"1", "ItemCode", ""}, {"1", "Restraint", "0"}}},
      // The division puts pipes before the hydrant: its previous junction
      // is a pipe joint now, which restrains it.
      {"new NE route: hydrant HS, a station on row 3, then IP間計算",
       "new",
       "",
       {{3, 3, "NE"}, {3, 4, "100"}, {3, 5, "HS"}, {5, 1, "5"}, {7, 5, "22"}},
       "ip-division 1",
       {{"4", "ItemCode", "HS"}, {"4", "Restraint", "1"}}},
      // A division from an empty first row up to a station typed on the
      // row after it would lay its pipes at the head of the next stretch,
      // whose calculation starts them at 0: the station typed would be
      // lost, so the division is refused and the row keeps it.
      {"new PE route: station 8 on row 2, then IP間計算 from row 1",
       "new",
       "",
       {{3, 1, "8"}, {3, 3, "PE"}, {3, 4, "50"}, {3, 5, "1"}},
       "ip-division 1",
       {{"2", "PipeKind", "PE"}, {"2", "StationNo", "8"}, {"2", "StationNoEntered", "1"}}},
      // An automatic row after an existing pipe takes its item's category.
      {"NS: X on row 39 with a plus station, then IP間計算 from it",
       kNs,
       "",
       {{77, 3, "X"}, {78, 1, "3"}, {78, 2, "10.71"}, {81, 2, "19"}},
       "ip-division 39",
       {{"40", "ItemName", "呼び径"}, {"40", "Category", "1"}}},
      // A "D" between a ductile row and a pipe row is the joint collar, also
      // when the pipe row is typed after it.
      {"new route: D on a PE row after S5, then PE on the row after it",
       "new",
       "",
       {{9, 3, "S5"}, {11, 3, "PE"}, {11, 4, "30"}, {11, 5, "D"}, {13, 3, "PE"}, {15, 1, "9999"}},
       "",
       {{"6", "ItemCode", "VC"}}},
      // A cut pipe that its kind lists no item for has no category; under a
      // kind that lists it, it takes the item's.
      {"new PE route: IP間計算 puts a cut pipe on row 2, then kind P on it",
       "new",
       "",
       {{1, 3, "PE"}, {1, 4, "30"}, {1, 5, "N25"}, {3, 1, "4"}, {13, 5, "NFT75"}},
       "ip-division 2 key 4 3 P Enter 0",
       {{"2", "ItemCode", "2"}, {"2", "Category", "1"}}},
      // Reading judges the bend's joint with the pipe after it as the editor
      // does, with the pipe classified: a K pipe there is no restrained
      // joint of the GX bend.
      {"new GX route: W150 after a GX row without size, then a K pipe",
       "new",
       "",
       {{3, 3, "GX"},
        {5, 3, "GX"},
        {5, 4, "300"},
        {5, 5, "W150"},
        {7, 3, "K"},
        {7, 4, "300"},
        {7, 5, "1"}},
       "",
       {{"3", "ItemCode", "W150"}, {"3", "Restraint", "0"}}},
      // Esc takes back the diameter, not the tee committed after it without
      // an undo entry (Alt held): the tee is turned and classed again as
      // reading does.
      {"PVC: 300 on row 7, a tee on it with Alt held, then Esc",
       kPvc,
       "",
       {{14, 4, "300"}},
       "key 13 5 DT75SM Enter 4 key 13 5 '' Esc 0",
       {{"7", "ItemCode", "DT75SM"}, {"7", "Diameter", "100"}}},
      // So does Esc after a calculation: the rows the division put beside
      // the hydrant decide its orientation, the end of the input its kind
      // status.
      {"new NS route: hydrant turned by hand, IP間計算, then Esc",
       "new",
       "",
       {{5, 1, "7"}, {5, 3, "NS"}, {5, 4, "450"}, {5, 5, "HS"}, {5, 4, "-450"}},
       "ip-division 1 key 1 1 '' Esc 0",
       {{"6", "ItemCode", "HS"}, {"6", "Diameter", "-450"}}},
      // The end of the input empties the route: row 1 is its end row, and
      // the Esc after it puts no kind or kind status of the row it was
      // onto it.
      {"new route: Z, Z, TV on row 1, 測点計算, then Esc",
       "new",
       "",
       {{1, 3, "Z"}, {3, 3, "Z"}, {1, 3, "TV"}},
       "recalc-stations 4 key 1 1 '' Esc 0",
       {{"1", "PipeKind", ""}, {"1", "ItemName", "終　了"}, {"1", "KindStatus", "1"}}},
      // Esc after １行貼り付け takes the paste back: the pasted row and the
      // rows the paste settled beside it are as the edits before it left
      // them.
      {"PE: b in the name of row 17, 1行貼り付け of row 3 onto it, then Esc",
       kPe,
       "",
       {{33, 5, "b"}},
       "copy-row 3 paste-row 17 key 33 1 '' Esc 0",
       {{"17", "ItemCode", "B"}, {"17", "ItemName", "EFキャップ"}, {"17", "KindStatus", "0"}}},
      {"PVC: HU on the hydrant of row 6, 1行貼り付け of row 3 onto it, then Esc",
       kPvc,
       "",
       {{11, 5, "HU"}},
       "copy-row 3 paste-row 6 key 11 1 '' Esc 0",
       {{"6", "ItemCode", "HU"},
        {"6", "ItemName", "地下式消火栓(単口渦)"},
        {"6", "KindStatus", "0"}}},
      {"new NE route: S2 on the row before an air valve, 1行貼り付け of the valve onto it, then Esc",
       "new",
       "",
       {{3, 3, "NE"}, {5, 3, "NE"}, {5, 4, "75"}, {7, 1, "9999"}},
       "key 5 5 A Enter 1 key 4 3 S2 Enter 0 copy-row 3 paste-row 2 key 3 1 '' Esc 0",
       {{"2", "PipeKind", "S2"}, {"2", "KindStatus", "0"}, {"3", "Restraint", "4"}}},
      // Esc after a change that left no entry (a commit with a modifier
      // held) puts back the edit's columns onto rows that changed since:
      // those rows, and the rows a taken-back row command makes meet, are
      // derived again as reading derives them.
      {"PE: 220 in the length of row 14, 9998 on it with Alt held, then Esc",
       kPe,
       "",
       {{27, 6, "220"}},
       "key 27 1 9998 Enter 4 key 53 7 '' Esc 0",
       {{"14", "ItemName", "終　了"}, {"14", "Length2", "0"}}},
      {"new NS route: 1行挿入 at row 1, a cap on row 2 with Shift held, then Esc",
       "new",
       "",
       {{1, 3, "NS"}, {1, 4, "1000"}, {5, 1, "9999"}},
       "insert-row 1 key 4 5 S Enter 1 key 3 5 '' Esc 0",
       {{"1", "ItemCode", "S"}, {"1", "Diameter", "-1000"}}},
      {"PVC: 1行削除 of row 14, 75 on row 13 with Shift held, then Esc",
       kPvc,
       "",
       {},
       "delete-row 14 key 25 4 75 Enter 1 key 1 1 '' Esc 0",
       {{"13", "Diameter", "75"}, {"14", "ItemCode", "3"}, {"15", "Diameter", "100"}}},
      // The liner that a T2 brings moves the cut pipe down a row; its joint
      // with the liner is not restrained on S5.
      {"new S5 route: a cut pipe restrained by hand, then T2 on the row before",
       "new",
       "",
       {{1, 3, "S5"},
        {1, 4, "50"},
        {1, 5, "1"},
        {3, 3, "S5"},
        {3, 4, "50"},
        {3, 5, "2"},
        {3, 6, "2000"},
        {5, 1, "9999"}},
       "key 3 7 -1 Enter 0 key 1 5 T2 Enter 0",
       {{"2", "ItemCode", "R"}, {"3", "ItemCode", "2"}, {"3", "Restraint", "0"}}},
      // An S5 bend after a liner is restrained when the row before the
      // liner is a cut pipe "3" facing forward: that row's code, two rows
      // above the bend, restrains it at once.
      {"new S5 route: a bend after a liner, then 3 two rows above it",
       "new",
       "",
       {{3, 3, "S5"},
        {3, 4, "50"},
        {5, 3, "S5"},
        {5, 4, "50"},
        {5, 5, "R"},
        {7, 3, "S5"},
        {7, 4, "50"},
        {7, 5, "-45"},
        {3, 5, "3"}},
       "",
       {{"2", "ItemCode", "3"}, {"4", "ItemCode", "-45"}, {"4", "Restraint", "1"}}},
      // PEU faces forward after a socket with a GX pipe after it (class 2,
      // the pipe's class 1): reading decides its orientation with the pipe
      // classified, as the editor does, and keeps it.
      {"PE: kind GX on row 29, then PEU on the socket of row 28",
       kPe,
       "",
       {{57, 3, "GX"}, {55, 5, "PEU"}},
       "",
       {{"29", "ItemCode", "PEU"},
        {"29", "Diameter", "75"},
        {"29", "ClassCode", "2"},
        {"30", "PipeKind", "GX"}}},
  };
  ExpectFixedPoints(cases);
}

// The row commands leave the rows they place and their neighbours as reading
// the route derives them: a new row without item code faces as a read one
// does, a row without kind is no row of a found kind, and a fitting that
// meets another neighbour turns as reading it turns (each came back turned
// or with another kind status).
TEST(DriverReopen, RowCommandsLeaveAFixedPointOfSaveOpenAndSave) {
  const std::vector<Case> cases = {
      {"PVC: 1行挿入 above the pipe of row 7",
       kPvc,
       "",
       {},
       "insert-row 7",
       {{"7", "PipeKind", "V"}, {"7", "ItemCode", ""}, {"7", "KindStatus", "0"}}},
      {"PVC: 1行挿入 at rows 1 and 11", kPvc, "", {}, "insert-row 1 insert-row 11", {}},
      {"new route: 9999 on row 3, then 1行挿入 at the end row",
       "new",
       "",
       {{5, 1, "9999"}},
       "insert-row 3",
       {{"3", "PipeKind", ""}, {"3", "KindStatus", "1"}}},
      {"PVC: VC on row 17, then 1行削除 of the cap after it",
       kPvc,
       "",
       {{33, 5, "VC"}},
       "delete-row 18",
       {{"17", "ItemCode", "VC"}, {"18", "ItemName", "終　了"}}},
      {"PVC: 1行貼り付け of a new route's blank row onto row 17, before the cap",
       "new",
       "copy-row 1 open " + Quoted(kSamples / fs::u8path(kPvc)),
       {},
       "paste-row 17",
       {{"17", "ItemCode", ""}, {"18", "ItemCode", "B"}}},
      // The checks that a deletion runs over the whole route keep the code
      // that G gave the hydrant bend far above it (an attachment takes 4).
      {"PVC: G on the hydrant bend FB75 of row 1, then 1行削除 of row 16",
       kPvc,
       "",
       {{1, 5, "FB75"}, {1, 7, "G"}},
       "delete-row 16",
       {{"1", "ItemCode", "FB75"}, {"1", "Restraint", "4"}}},
  };
  ExpectFixedPoints(cases);
}

// The catalogue indices and the part code are derived again when a route is
// read: an edit leaves them as reading derives them, and the views built on
// them (the material list's order, the 形状 picture) do not change when the
// saved route is opened.
TEST(DriverReopen, AnEditLeavesTheDerivedColumnsAsReadingDerivesThem) {
  const std::vector<Case> cases = {
      // Every code on a row of kind X is the kind's first item.
      {"NS: kind X on the cut pipe of row 28",
       kNs,
       "",
       {{55, 3, "X"}},
       "",
       {{"28", "ItemIndex", "1"}, {"28", "ItemName", "既設管 φ150"}}},
      {"PVC: kind X on row 3", kPvc, "", {{5, 3, "X"}}, "", {{"3", "ItemIndex", "1"}}},
      {"NS: kind X on row 28, then NS again",
       kNs,
       "",
       {{55, 3, "X"}, {55, 3, "NS"}},
       "",
       {{"28", "ItemIndex", "0"}}},
      // A row whose kind has no item for an empty code has none.
      {"new route: GX straight pipe, x and then gx on row 2",
       "new",
       "",
       {{1, 3, "GX"}, {1, 4, "150"}, {1, 5, "1"}, {3, 3, "x"}, {3, 3, "gx"}, {5, 1, "9999"}},
       "",
       {{"2", "ItemIndex", "0"}, {"2", "PipeKind", "GX"}}},
      // A cleared name leaves the row without a part: the 形状 cell is blank
      // and its part code 0.
      {"PE: 1行挿入 at row 4, an empty name on row 32",
       kPe,
       "insert-row 4",
       {{63, 5, ""}},
       "",
       {{"32", "ItemCode", ""}, {"32", "PartCode", "0"}}},
      {"NS: an empty name on row 10", kNs, "", {{19, 5, ""}}, "", {{"10", "PartCode", "0"}}},
      // A cleared kind leaves no kind, so no size of a kind either.
      {"new route: htv 50 on row 1, then an empty kind",
       "new",
       "",
       {{1, 3, "htv"}, {1, 4, "50"}, {3, 1, "9999"}, {1, 3, ""}},
       "",
       {{"1", "KindIndex", "0"}, {"1", "SizeIndex", "0"}, {"1", "Diameter", "0"}}},
      {"new route: K 150 on row 1, then an empty kind",
       "new",
       "",
       {{1, 3, "K"}, {1, 4, "150"}, {3, 1, "9999"}, {1, 3, ""}},
       "",
       {{"1", "SizeIndex", "0"}}},
      // Esc after a commit it does not record: 管種 t is taken back onto a
      // row whose 口径 was cleared since with Shift held. The hydrant HS
      // has no item at no size, so the row is named by its kind, as
      // reading names it, not by the item it had at 100.
      {"PVC: HS and kind t on row 1, its diameter cleared with Shift held, then Esc",
       kPvc,
       "",
       {{1, 5, "HS"}, {1, 3, "t"}},
       "key 2 4 '' Enter 1 key 1 1 '' Esc 0",
       {{"1", "PipeKind", "V"},
        {"1", "Diameter", "0"},
        {"1", "ItemCode", "HS"},
        {"1", "ItemIndex", "0"},
        {"1", "ItemName", "水道用ゴム輪形硬質ポリ塩化ビニル管"}}},
      // A code typed over another is classed as reading classes it: the
      // flanged short pipe T1 left its class 12 (and with it the category
      // 短管１号) to the drain tee DR, whose 形状 changed on opening.
      {"new route: GX 400 T1 on row 7, then DR",
       "new",
       "",
       {{13, 3, "GX"}, {13, 4, "400"}, {13, 5, "T1"}, {13, 5, "DR"}, {15, 1, "9999"}},
       "",
       {{"7", "ClassCode", "0"}, {"7", "PartCode", "2792"}}},
  };
  ExpectFixedPoints(cases, true);
}

std::string TableDifferences(const Table& before, const Table& after) {
  std::string out;
  for (const auto& [row, columns] : before)
    for (const auto& [column, value] : columns) {
      const auto r = after.find(row);
      const std::string other = r == after.end() || !r->second.contains(column)
                                    ? std::string("(none)")
                                    : r->second.at(column);
      if (other != value) out += "row " + row + " " + column + ": " + value + " / " + other + "\n";
    }
  if (after.size() != before.size()) out += "row counts differ\n";
  return out;
}

void ExpectFixedPoints(const std::vector<Case>& cases, bool wholeRoute) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
    const fs::path keys = s.out() / "edit.keys";
    {
      std::ofstream k(keys, std::ios::binary);
      for (const Key& key : c.keys)
        k << key.line << '\t' << key.col << '\t' << key.text << "\tEnter\t0\n";
    }
    const std::string names =
        c.start == "new" ? "new" : "open " + Quoted(kSamples / fs::u8path(c.start));
    const fs::path first = s.out() / "first.SNM";
    const fs::path second = s.out() / "second.SNM";
    const CommandRun run =
        RunDriver("load-data " + Quoted(s.path()) + " " + names + " " + c.before + " keys " +
                  Quoted(keys) + " " + c.after + " print-route save-as " + Quoted(first) +
                  " open " + Quoted(first) + " print-route save-as " + Quoted(second));
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadWholeDriverReopen(first), ReadWholeDriverReopen(second));
    const std::vector<Table> tables = RouteTables(run.out);
    ASSERT_EQ(tables.size(), 2u);
    if (wholeRoute) {
      EXPECT_EQ(TableDifferences(tables[0], tables[1]), "") << "before the save / after opening";
    }
    for (const Cell& cell : c.cells) {
      SCOPED_TRACE(std::string("row ") + cell.row + " " + cell.column);
      if (cell.when != Cell::AfterOpening) {
        EXPECT_EQ(tables[0].at(cell.row).at(cell.column), cell.value) << "before the save";
      }
      if (cell.when != Cell::BeforeSave) {
        EXPECT_EQ(tables[1].at(cell.row).at(cell.column), cell.value) << "after opening";
      }
    }
  }
}

}  // namespace
