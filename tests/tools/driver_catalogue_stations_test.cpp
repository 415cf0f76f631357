// Stations of catalogue routes typed row by row on new routes: every
// station is the stretch's first station (row 1 typed No.0＋0) plus the
// plan distances of the rows before it, the distance each row adds between
// two pipes of its run. A gate valve, reducer or joint that stands a length
// past the last station carries no station of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"
#include "tools/sample_run.h"

namespace {

using sayanami::testing::Quoted;

// One typed row: 管種, 口径, 名称, a length typed on its second line, a
// pipe count and a 曲点 code (empty: none typed).
struct CatalogueTypedRow {
  const char* kind;
  const char* size;
  const char* code;
  const char* length2 = "";
  const char* count = "";
  const char* bend = "";
};

std::string CatalogueKey(int32_t line, int32_t column, const std::string& text) {
  return " key " + std::to_string(line) + " " + std::to_string(column) + " " + text + " Enter 0";
}

// The keys that type the rows from row 1 on (route row r on grid line
// 2r-1), row 1 at the station No. given (No.0＋0 by default).
std::string TypeCatalogueRows(const std::vector<CatalogueTypedRow>& rows,
                              const char* firstNo = "0") {
  std::string keys = CatalogueKey(1, 1, firstNo);
  int32_t line = 1;
  for (const CatalogueTypedRow& typed : rows) {
    keys += CatalogueKey(line, 3, typed.kind) + CatalogueKey(line, 4, typed.size) +
            CatalogueKey(line, 5, typed.code);
    if (*typed.length2 != '\0') keys += CatalogueKey(line + 1, 6, typed.length2);
    if (*typed.count != '\0') keys += CatalogueKey(line, 6, typed.count);
    if (*typed.bend != '\0') keys += CatalogueKey(line, 8, typed.bend);
    line += 2;
  }
  return keys;
}

// "No+plus" of every row print-route printed, "" for a row after row 1
// without a station; index 0 is row 1.
std::vector<std::string> CatalogueRouteStations(const std::string& out) {
  std::vector<std::string> stations = sayanami::testing::PrintedStations(out);
  for (size_t i = 1; i < stations.size(); ++i)
    if (stations[i] == "0+0") stations[i].clear();
  return stations;
}

struct CatalogueStationCase {
  const char* what;
  const char* catalogue;  // the DATAFILE setting; "" the one loaded
  std::vector<CatalogueTypedRow> rows;
  // The station of every row up to the end row (the one after the last).
  std::vector<std::string> stations;
  const char* firstNo = "0";  // the station No. typed on row 1
  // The route joins two rows of different joints: the input warns once.
  bool joinWarned = false;
  // Keys typed after the rows (a stretch further down the route).
  const char* laterKeys = "";
};

// Catalogue lengths (mm): flanged gate valve V φ800 470, flanged short pipe
// 3P φ800 300; S 90° bend φ1000 legs 1,370, tee T250 485, FR pipe 4,000,
// joint KJFU 1,800 (catalogue 2); PVC pipes φ16 4,000; SW collar HS φ350
// legs 240, SW pipe 6,000, flange RF 3, valve V 290, SW tee T150 275; R φ200
// tee T150 235, 90° bend 360, valve VF 230; F φ450 tee T200 325, pipe
// 5,000, tee T450 450, reducer K350 355, F φ350 pipe 5,000; PE φ50 pipe
// 5,000, PE 5 6,000; F φ800 pipe 5,000, short pipe 4P 500; SP hydrant H
// φ350 legs 240, F tee T200 300; gate valve GV φ30 170, SS pipe 4,000,
// SS φ40 tee T25 90, meter M 245, reducer K30R 140, pipe 4,000
// (water-service catalogue); joint FJ φ350 1,020, F tee T100 250; SW φ700
// tee T100 390, joint FJ 1,440; F φ75 90° bend 175, strainer ST 250, meter
// M 315; SP φ500 pipe 6,000, valves V and CV 350, 90° bend 800; RG φ200
// pipe 4,000, valve VF 230; F φ150 pipe 4,000, gate valve V 210; F φ75
// pipe 4,000, check valve CV 180, meter M 315; F φ50 pipe 4,000, V 150;
// F φ400 pipe 5,000, flexible joint FJ 1,080; K φ400 pipe 6,000, 90° bend
// 620, KJUS 1,080, gate valve VK 610; NS φ500 pipe 6,000, tee T450 460,
// air valve A 275.
TEST(DriverCatalogueStations, EachStationIsTheSumOfTheDistancesBeforeIt) {
  const CatalogueStationCase cases[] = {
      // The short pipe after a valve that starts the stretch: 470 + 300
      // (the valve's 470 was lost).
      {"Z V / F 3P", "", {{"Z", "800", "V"}, {"F", "800", "3P"}}, {"0+0", "", "0+0.77"}},
      // The tee at 1,370 + 1,370 + 485 = 3,225; the end 485 + 4,000 + 1,800
      // further, 9,510 (the tee's second leg was lost after the kind change).
      {"S T250 / FR pipe / Z KJFU",
       "鞘並図2.DAT",
       {{"S", "1000", "90"}, {"S", "1000", "T250"}, {"FR", "1000", "1"}, {"Z", "1000", "KJFU"}},
       {"0+0", "0+3.225", "", "", "0+9.51"}},
      // Three pipes: 3 × 4,000 (one was lost at the kind change).
      {"HTV pipe / TV pipe / TV pipe",
       "",
       {{"HTV", "16", "1"}, {"TV", "16", "1"}, {"TV", "16", "1"}},
       {"0+0", "", "", "0+12"}},
      // The valve stands 240 + 6,000 + 3 past the collar's centre, where
      // no station is: it carries none (it took the collar's 0.24). The tee
      // at 240 + 240 + 6,000 + 3 + 290 + 275 = 7,048, the end 275 on.
      {"SW HS / SW pipe / Z RF / Z V / SW T150",
       "",
       {{"SW", "350", "HS"},
        {"SW", "350", "1"},
        {"Z", "350", "RF"},
        {"Z", "350", "V"},
        {"SW", "350", "T150"}},
       {"0+0", "", "", "", "0+7.048", "0+7.323"}},
      // The valve stands the bend's second leg (360) past the bend's station
      // 235 + 235 + 360 = 830: it carries none (it took the bend's). The end
      // at 830 + 360 + 230 + 1,671 = 3,091.
      {"R T150 / 90 / VF / J20",
       "",
       {{"R", "200", "T150"}, {"R", "200", "90"}, {"R", "200", "VF"}, {"R", "200", "J20", "1671"}},
       {"0+0", "0+0.83", "", "", "0+3.091"}},
      // The reducer stands the SW pipe's 6,000 past the pipe's station
      // (325 + 325 + 5,000 + 450 + 450 = 6,550): it carries none (it took
      // the pipe's). The pipe after it at 6,550 + 6,000 + 355 = 12,905, the
      // end 5,000 on.
      {"F T450 / SW pipe / F K350",
       "",
       {{"F", "450", "T200"},
        {"F", "450", "1"},
        {"F", "450", "T450"},
        {"SW", "450", "1"},
        {"F", "450", "K350"},
        {"F", "350", "1"}},
       {"0+0", "", "0+6.1", "0+6.55", "", "0+12.905", "0+17.905"}},
      // A pipe of the second straight kind holds the count 1 on its first
      // line, no leg: PE pipes 5,000 around a PE 5 of 6,000 end at 16,000
      // (it added 1 mm).
      {"PE pipe / PE 5 / PE pipe",
       "",
       {{"PE", "50", "1"}, {"PE", "50", "5"}, {"PE", "50", "1"}},
       {"0+0", "", "", "0+16"}},
      // An air valve with its second leg typed 0 ends the stretch: no
      // station of its own, the end its first leg past the tee's second:
      // 6,000 + 460 + 460 + 275 + 0 = 7,195 (the end stood at the tee's
      // 6.46).
      {"NS pipe / T450 / A with no second leg",
       "",
       {{"NS", "500", "1"}, {"NS", "500", "T450"}, {"NS", "500", "A", "0"}},
       {"0+0", "0+6.46", "", "0+7.195"}},
      // The second valve stands at its start, 5,000 + 470 + 500 = 5,970; the
      // end 470 on (the valve after the short pipe took its length twice).
      {"F pipe / Z V / F 4P / Z V",
       "",
       {{"F", "800", "1"}, {"Z", "800", "V"}, {"F", "800", "4P"}, {"Z", "800", "V"}},
       {"0+0", "0+5", "", "0+5.97", "0+6.44"}},
      // The hydrant at 6,000 + 240; the tee of another kind at its centre,
      // 240 + 300 on, 6,780; the end 300 further, 7,080 (the tee's first leg
      // was lost).
      {"SW pipe / SP H / F T200",
       "",
       {{"SW", "350", "1"}, {"SP", "350", "H"}, {"F", "350", "T200"}},
       {"0+0", "0+6.24", "0+6.78", "0+7.08"}},
      // A gate valve GV (170) that starts the stretch before a pipe of
      // 4,000: 4,170 (its length was lost).
      {"Z GV / SS pipe",
       "鞘並図給水.DAT",
       {{"Z", "30", "GV"}, {"SS", "30", "1"}},
       {"0+0", "", "0+4.17"}},
      // Two tees (legs 90), a pipe, a water meter M (245): the meter at
      // 90 + 90 + 90 + 4,000 = 4,270 past the first tee's station, 4,360;
      // the pipes after it at 4,605, where they carry the station; the end
      // 2 × 4,000 + 140 (reducer K30R) on, 12,745 (the meter's 245 counted
      // twice).
      {"SS T25 / T25 / pipe / Z M / 2 pipes / K30R",
       "鞘並図給水.DAT",
       {{"SS", "40", "T25"},
        {"SS", "40", "T25"},
        {"SS", "40", "1"},
        {"Z", "40", "M"},
        {"SS", "40", "1", "", "2"},
        {"SS", "40", "K30R"}},
       {"0+0", "0+0.27", "", "0+4.36", "0+4.605", "", "0+12.745"}},
      // Straight pipes of the second category hold a count of pipes, as the
      // totals read them: steel 2, 3 × 6,000, ends at 18,000; polyethylene
      // 5, 2 × 6,000, at 12,000 (their count was lost: 6,000 each).
      {"SP 2 × 3", "", {{"SP", "100", "2", "6000", "3"}}, {"0+0", "0+18"}},
      {"PE 5 × 2", "", {{"PE", "50", "5", "6000", "2"}}, {"0+0", "0+12"}},
      // Stainless steel φ20 (water-service catalogue): pipe 1 × 4,000, 90°
      // bend (legs 80), the straight pipe 2 1 × 4,000: the bend at 4,080,
      // the end 80 + 4,000 on, 8,160 (the 2 was a cut pipe whose count 1
      // was 1 mm: 4,161).
      {"SS pipe / 90 / 2",
       "鞘並図給水.DAT",
       {{"SS", "20", "1", "", "1"}, {"SS", "20", "90"}, {"SS", "20", "2", "", "1"}},
       {"0+0", "0+4.08", "", "0+8.16"}},
      // A K pipe 1 × 6,000 (φ700), then NS pipes 2 × 6,000 and 1 × 6,000:
      // the change of joint at 6,000, the end 12,000 + 6,000 on, 24,000 (the
      // change's station was cleared as carried on, since 2 × 6,000 less one
      // pipe met it by chance: 18,000).
      {"K pipe / NS 2 pipes / NS pipe",
       "",
       {{"K", "700", "1"}, {"NS", "700", "1", "", "2"}, {"NS", "700", "1"}},
       {"0+0", "0+6", "", "0+24"}},
      // A row of one length on its second line, with a plane code at the
      // end of the stretch right after a station: the K reducer K1600 (550)
      // and the short pipe T1 φ1600 (1,500) under S22 end at 550 + 1,500 =
      // 2,050; the K pipe 6,000, tee FT75 (legs 425) and the T reducer K900
      // (480) under S22 at 6,000 + 425 + 425 + 480 = 7,330. (The end took
      // the station before the last row: 550 and 6,850.)
      {"K K1600 / T1 S22",
       "",
       {{"K", "1800", "K1600"}, {"K", "1600", "T1", "", "", "S22"}},
       {"0+0", "", "0+2.05"}},
      {"K pipe / FT75 / T K900 S22",
       "",
       {{"K", "1100", "1"}, {"K", "1100", "FT75"}, {"T", "1100", "K900", "", "", "S22"}},
       {"0+0", "0+6.425", "", "0+7.33"}},
      // A tee after a flexible joint FJ (1,020) that starts the stretch
      // carries no station: the end 1,020 + 250 + 250 on (the joint and the
      // tee's first leg were lost).
      {"Z FJ / F T100", "", {{"Z", "350", "FJ"}, {"F", "350", "T100"}}, {"0+0", "", "0+1.52"}},
      // Two flexible joints FJ (1,440) after a tee (legs 390): 390 + 390 +
      // 1,440 + 1,440 = 3,660 (the tee's leg and the first joint were lost).
      {"SW T100 / Z FJ / Z FJ",
       "",
       {{"SW", "700", "T100"}, {"Z", "700", "FJ"}, {"Z", "700", "FJ"}},
       {"0+0", "", "", "0+3.66"}},
      // A strainer ST (250) and a water meter M (315) after a bend (legs
      // 175): 175 + 175 + 250 + 315 = 915 (the bend's second leg was lost).
      {"F 90 / Z ST / Z M",
       "",
       {{"F", "75", "90"}, {"Z", "75", "ST"}, {"Z", "75", "M"}},
       {"0+0", "", "", "0+0.915"}},
      // Pipes of 4,000 (NE φ75), the last row of them 2 pipes, before a
      // gate valve VK (420) of another joint: the valve at 4,000 + 4,000 +
      // 2 × 4,000 = 16,000, the end 420 on (the 8,000 before the two pipes
      // was counted again, the valve at 24,000).
      {"NE pipe / pipe / 2 pipes / Z VK",
       "",
       {{"NE", "75", "1"}, {"NE", "75", "1"}, {"NE", "75", "1", "", "2"}, {"Z", "75", "VK"}},
       {"0+0", "", "", "0+16", "0+16.42"}},
      // An S-bend SB400 under SB (legs 795 and 715) after a T pipe of 6,000,
      // then a K bend (legs 685) of another joint: the S-bend at 6,795, the
      // bend 715 + 685 on, 8,195, the end 685 further, 8,880 (the bend
      // counted from the stretch's start, at 14,990).
      {"T pipe / SB400 SB / K 90",
       "",
       {{"T", "450", "1", "", "1"}, {"T", "450", "SB400", "", "", "SB"}, {"K", "450", "90"}},
       {"0+0", "0+6.795", "0+8.195", "0+8.88"}},
      // A slope S-bend SB150 (its first leg 0 under the slope code, second
      // 625) as the last row after a pipe of 5,000 and a bend (legs 140):
      // the bend at 5,140, the end 140 + 625 on, 5,905 (the pipe and the
      // bend's leg were counted again, 10,280).
      {"P pipe / 90 / SB150 D",
       "鞘並図給水.DAT",
       {{"P", "50", "1"}, {"P", "50", "90"}, {"P", "50", "SB150", "", "", "D"}},
       {"0+0", "0+5.14", "", "0+5.905"}},
      {"P pipe / 90 / SB150 U",
       "鞘並図給水.DAT",
       {{"P", "50", "1"}, {"P", "50", "90"}, {"P", "50", "SB150", "", "", "U"}},
       {"0+0", "0+5.14", "", "0+5.905"}},
      // A slope S-bend SB150 φ200 (730 along, 0 | 700 under the slope code)
      // between a pipe of 5,000 and a socket PS (300) that ends the stretch:
      // the end at 5,000 + 700 + 300 = 6,000 (the S-bend's extra 30 along
      // was kept, 6,030).
      {"P pipe / SB150 D / PS",
       "鞘並図給水.DAT",
       {{"P", "200", "1"}, {"P", "200", "SB150", "", "", "D"}, {"P", "200", "PS"}},
       {"0+0", "", "", "0+6"}},
      // A slope S-bend SB600 T φ350 (0 | 1,865 under the slope code) after a
      // pipe of 6,000, before a K tee T150 (legs 275) where the kind
      // changes: the S-bend at 6,000 + 1,865 = 7.865, the tee 275 on, 8.140,
      // the end 275 further, 8.415 (the S-bend's run was counted again by the
      // tee: 16.005).
      {"T pipe / T SB600 D / K T150",
       "",
       {{"T", "350", "1"}, {"T", "350", "SB600", "", "", "D"}, {"K", "350", "T150"}},
       {"0+0", "0+7.865", "0+8.14", "0+8.415"}},
      // A slope S-bend K SB400 φ350 (1,460 along, 0 | 1,380 under the slope
      // code) where the joint changes to it after a T pipe of 6,000: as the
      // last row the end stands 6,000 + 1,380 = 7.38 on (its own leg was
      // lost, 6.00); before a K pipe of 6,000 it stands at its start, the
      // change, 6.00, and the end 1,380 + 6,000 further, 13.38 (the run up
      // to it was lost, 7.38).
      {"T pipe / K SB400 U",
       "",
       {{"T", "350", "1"}, {"K", "350", "SB400", "", "", "U"}},
       {"0+0", "", "0+7.38"}},
      {"T pipe / K SB400 U / K pipe",
       "",
       {{"T", "350", "1"}, {"K", "350", "SB400", "", "", "U"}, {"K", "350", "1"}},
       {"0+0", "0+6", "", "0+13.38"}},
      // An S-bend T SB400 φ350 (690 | 690 in plan, 1,460 along) under UF
      // after a T pipe of 6,000, right before a gate valve VK (580): the
      // S-bend at its bend point 6,000 + 690 = 6,690, the valve 690 on,
      // 7,380, the end 580 on, 7,960 (the S-bend's extra 80 along was
      // counted at the valve: 7,460 and 8,040).
      {"T pipe / T SB400 UF / Z VK",
       "",
       {{"T", "350", "1"}, {"T", "350", "SB400", "", "", "UF"}, {"Z", "350", "VK"}},
       {"0+0", "0+6.69", "0+7.38", "0+7.96"}},
      // The same under B and DB (690 | 690 in plan, the extra 80 along on
      // its first side): the S-bend at 6,000 + 690 = 6,690 as before a
      // pipe, the valve 690 on, 7,380, the end 580 on, 7,960. (The S-bend
      // took its centre length 6,770, the valve the whole run from the
      // pipe's start, 7,460: 6.77 and 14.23.)
      {"T pipe / T SB400 B / Z VK",
       "",
       {{"T", "350", "1"}, {"T", "350", "SB400", "", "", "B"}, {"Z", "350", "VK"}},
       {"0+0", "0+6.69", "0+7.38", "0+7.96"}},
      {"T pipe / T SB400 DB / Z VK",
       "",
       {{"T", "350", "1"}, {"T", "350", "SB400", "", "", "DB"}, {"Z", "350", "VK"}},
       {"0+0", "0+6.69", "0+7.38", "0+7.96"}},
      // Under B before a K tee T150 (legs 275) where the kind changes: the
      // tee 690 + 275 past the S-bend, 7,655, the end 275 on, 7,930 (the
      // tee counted the run from the pipe's start: 14.425).
      {"T pipe / T SB400 B / K T150",
       "",
       {{"T", "350", "1"}, {"T", "350", "SB400", "", "", "B"}, {"K", "350", "T150"}},
       {"0+0", "0+6.69", "0+7.655", "0+7.93"}},
      // Two S-bends SB150 φ200 (730 along, 700 in plan; 350 | 350 under F
      // and under UFW), the second one welded at its front: the first starts
      // the stretch, the second stands at its bend point 700 + 350 = 1,050
      // on, the end 350 + 5,000 further, 6,400. After a pipe of 5,000: the
      // S-bends at 5,350 and 6,050, the end at 11,400. (The first one's
      // extra 30 along was kept, 1,080 and 6,430.)
      {"P SB150 F / SB150 UFW / pipe",
       "鞘並図給水.DAT",
       {{"P", "200", "SB150", "", "", "F"},
        {"P", "200", "SB150", "", "", "UFW"},
        {"P", "200", "1"}},
       {"0+0", "0+1.05", "", "0+6.4"}},
      // An HV S-bend SB φ50 (810 along, 770 in plan; 405 | 365 under F)
      // where the kind changes to it, after an HTV pipe of 4,000, as the
      // last row: the change at its start, 4,000, the end 770 on, 4,770 (the
      // pipe was counted again, 8,770).
      {"HTV pipe / HV SB F",
       "",
       {{"HTV", "50", "1"}, {"HV", "50", "SB", "", "", "F"}},
       {"0+0", "0+4", "0+4.77"}},
      // A turned T S-bend SB150 φ350 (385 | 390 in plan, 805 along the
      // pipe) where the kind changes to it, after a K collar TU (0 | 290),
      // as the last row: it stands at its bend point, 290 + 385 = 675, the
      // end its second leg on in plan, 1,065, under UF as under B. (The end
      // counted the S-bend's first leg again: 1,480 under UF, 1,450 under B.)
      {"K TU / turned T SB150 UF",
       "",
       {{"T", "350", "TU"}, {"T", "350", "SB150", "", "", "UF"}},
       {"0+0", "0+0.675", "0+1.065"}},
      {"K TU / turned T SB150 B",
       "",
       {{"T", "350", "TU"}, {"T", "350", "SB150", "", "", "B"}},
       {"0+0", "0+0.675", "0+1.065"}},
      // The same S-bend between two kind changes, HTV pipe before and a TV
      // pipe of 4,000 after: it stands at its bend point, 4,000 + 405 =
      // 4,405, the end 365 + 4,000 further, 8,770. Under B (385 | 385): at
      // 4,385, the end at 4,385 + 385 + 4,000 = 8,770. (It counted nothing,
      // and the end only its own run, 4,405 and 4,385.)
      {"HTV pipe / HV SB F / TV pipe",
       "",
       {{"HTV", "50", "1"}, {"HV", "50", "SB", "", "", "F"}, {"TV", "50", "1"}},
       {"0+0", "0+4.405", "", "0+8.77"}},
      {"HTV pipe / HV SB B / TV pipe",
       "",
       {{"HTV", "50", "1"}, {"HV", "50", "SB", "", "", "B"}, {"TV", "50", "1"}},
       {"0+0", "0+4.385", "", "0+8.77"}},
      // A socket RS (HTV φ25, 50) with a bend text where the kind changes
      // to it, as the last row after two TV pipes of 4,000: no station of
      // its own, the end at 4,000 + 4,000 + 50 = 8,050 (the end stood at the
      // socket's start, 8,000).
      {"TV pipe / pipe / HTV RS F",
       "",
       {{"TV", "25", "1"}, {"TV", "25", "1"}, {"HTV", "25", "RS", "", "", "F"}},
       {"0+0", "", "", "0+8.05"}},
      {"TV pipe / pipe / HTV RS B",
       "",
       {{"TV", "25", "1"}, {"TV", "25", "1"}, {"HTV", "25", "RS", "", "", "B"}},
       {"0+0", "", "", "0+8.05"}},
      {"P pipe / SB150 F / SB150 FW / pipe",
       "鞘並図給水.DAT",
       {{"P", "200", "1"},
        {"P", "200", "SB150", "", "", "F"},
        {"P", "200", "SB150", "", "", "FW"},
        {"P", "200", "1"}},
       {"0+0", "0+5.35", "0+6.05", "", "0+11.4"}},
      // A V S-bend SB φ150 (legs 515 | 475) welded at its front under DFW,
      // its second leg standing to the next item's 495 (475 + its welded
      // allowance 20), a pipe of 4,000 and an S-bend SB under DF that ends
      // the stretch: it stands at its bend point, 515 + 495 + 4,000 + 515 =
      // 5,525, the end 475 on, 6,000 (the welded allowance was lost: 5,505
      // and 5,980).
      {"V SB DFW / pipe / SB DF",
       "鞘並図1.DAT",
       {{"V", "150", "SB", "", "", "DFW"}, {"V", "150", "1"}, {"V", "150", "SB", "", "", "DF"}},
       {"0+0", "", "0+5.525", "0+6"}},
      // A flexible pipe KFJUU (1,680) marked F as the last row, right after
      // a KF φ900 pipe of 6,000 that starts the stretch: it stands at its
      // start, 6,000, as every flexible joint marked F; the end at 6,000 +
      // 1,680 = 7,680 (the end counted the pipe again, 13,680). After a tee
      // T700 (legs 685) and a pipe: the tee at 6,685, the flexible pipe 685
      // + 6,000 on, 13,370, the end 1,680 further, 15,050.
      {"KF pipe / Z KFJUU F",
       "",
       {{"KF", "900", "1"}, {"Z", "900", "KFJUU", "", "", "F"}},
       {"0+0", "0+6", "0+7.68"}},
      {"KF pipe / T700 / pipe / Z KFJUU F",
       "",
       {{"KF", "900", "1"},
        {"KF", "900", "T700"},
        {"KF", "900", "1"},
        {"Z", "900", "KFJUU", "", "", "F"}},
       {"0+0", "0+6.685", "", "0+13.37", "0+15.05"}},
      // Two valves (SP φ500: V and CV 350 each, no first leg) after a pipe
      // of 6,000, before a bend (legs 800): the second valve stands at its
      // start, 6,000 + 350 = 6,350, as the first stands at its own; the bend
      // 350 + 800 on, 7,500, the end 800 further, 8,300 (the second valve
      // stood at its end, 6,700).
      {"SP pipe / Z V / Z CV / SP 90",
       "",
       {{"SP", "500", "1", "", "1"}, {"Z", "500", "V"}, {"Z", "500", "CV"}, {"SP", "500", "90"}},
       {"0+0", "0+6", "0+6.35", "0+7.5", "0+8.3"}},
      {"SP pipe / Z CV / Z CV / SP 90",
       "",
       {{"SP", "500", "1", "", "1"}, {"Z", "500", "CV"}, {"Z", "500", "CV"}, {"SP", "500", "90"}},
       {"0+0", "", "0+6.35", "0+7.5", "0+8.3"}},
      // A valve with a 曲点 code as the stretch's last row after a pipe: the
      // end at the pipe plus the valve. RG φ200 pipe 4,000 and VF 230: 4,230
      // (the pipe was lost: 230, and 0 under FB); F φ150 pipe 4,000 and
      // gate valve V 210: 4,210 (the valve was lost under F, S and FB).
      {"RG pipe / VF F",
       "",
       {{"RG", "200", "1"}, {"RG", "200", "VF", "", "", "F"}},
       {"0+0", "", "0+4.23"}},
      {"RG pipe / VF B",
       "",
       {{"RG", "200", "1"}, {"RG", "200", "VF", "", "", "B"}},
       {"0+0", "", "0+4.23"}},
      {"RG pipe / VF S",
       "",
       {{"RG", "200", "1"}, {"RG", "200", "VF", "", "", "S"}},
       {"0+0", "", "0+4.23"}},
      {"RG pipe / VF FB",
       "",
       {{"RG", "200", "1"}, {"RG", "200", "VF", "", "", "FB"}},
       {"0+0", "", "0+4.23"}},
      {"F pipe / Z V F",
       "",
       {{"F", "150", "1"}, {"Z", "150", "V", "", "", "F"}},
       {"0+0", "", "0+4.21"}},
      {"F pipe / Z V S",
       "",
       {{"F", "150", "1"}, {"Z", "150", "V", "", "", "S"}},
       {"0+0", "", "0+4.21"}},
      {"F pipe / Z V FB",
       "",
       {{"F", "150", "1"}, {"Z", "150", "V", "", "", "FB"}},
       {"0+0", "", "0+4.21"}},
      // A valve fitting marked F ending its stretch stands at its start,
      // after the pipe (F φ75 4,000), the end its length on: check valve CV
      // 180, 4,180; water meter M 315, 4,315 (the pipe counted twice, 8,180
      // and 8,315).
      {"F pipe / Z CV F",
       "",
       {{"F", "75", "1"}, {"Z", "75", "CV", "", "", "F"}},
       {"0+0", "0+4", "0+4.18"}},
      {"F pipe / Z M F",
       "",
       {{"F", "75", "1"}, {"Z", "75", "M", "", "", "F"}},
       {"0+0", "0+4", "0+4.315"}},
      // Two gate valves marked F between pipes (F φ50 4,000, V 150): the
      // first at 4,000, the second 150 on, 4,150, the end 150 + 4,000
      // further, 8,300 (the second counted from the stretch's start: 8,150
      // and 12,300).
      {"F pipe / Z V F / Z V F / F pipe",
       "",
       {{"F", "50", "1"},
        {"Z", "50", "V", "", "", "F"},
        {"Z", "50", "V", "", "", "F"},
        {"F", "50", "1"}},
       {"0+0", "0+4", "0+4.15", "", "0+8.3"}},
      // A flexible joint KJUS (1,080) marked F between pipes (K φ400
      // 6,000): the joint at 6,000, the end 1,080 + 6,000 on, 13,080 (the
      // pipe after it counted from the stretch's start: 19,080).
      {"K pipe / Z KJUS F / K pipe",
       "",
       {{"K", "400", "1"}, {"Z", "400", "KJUS", "", "", "F"}, {"K", "400", "1"}},
       {"0+0", "0+6", "", "0+13.08"}},
      // Two flexible joints FJ (1,080) marked F between the same pipes: the
      // second 1,080 on, 6,080, the end 1,080 + 5,000 further, 12,160 (the
      // first joint's length was lost: 11,080).
      {"F pipe / Z FJ F / Z FJ F / F pipe",
       "",
       {{"F", "400", "1"},
        {"Z", "400", "FJ", "", "", "F"},
        {"Z", "400", "FJ", "", "", "F"},
        {"F", "400", "1"}},
       {"0+0", "0+5", "0+6.08", "", "0+12.16"}},
      // Two such joints between K pipes: the second 1,080 on, 7,080, the
      // end 1,080 + 6,000 further, 14,160 (the first joint's length was
      // lost: 13,080); one after a bend (legs 620) ending the stretch: the
      // bend at 6,620, the joint 620 on, 7,240, the end 1,080 further,
      // 8,320 (the joint carried none, the end 7,700).
      {"K pipe / Z KJUS F / Z KJUS F / K pipe",
       "",
       {{"K", "400", "1"},
        {"Z", "400", "KJUS", "", "", "F"},
        {"Z", "400", "KJUS", "", "", "F"},
        {"K", "400", "1"}},
       {"0+0", "0+6", "0+7.08", "", "0+14.16"}},
      {"K pipe / 90 / Z KJUS F",
       "",
       {{"K", "400", "1"}, {"K", "400", "90"}, {"Z", "400", "KJUS", "", "", "F"}},
       {"0+0", "0+6.62", "0+7.24", "0+8.32"}},
      // A flexible joint KJFU (no first leg, 720) marked F after an air
      // valve A (legs 140) after a bend (legs 200), SS φ100: the valve at
      // 200 + 200 + 140 = 540, the joint 140 on, 680, the end 720 further,
      // 1,400 (the joint's 140 was taken off its length a second time:
      // 1,260).
      {"SS 90 / SS A / Z KJFU F",
       "",
       {{"SS", "100", "90"}, {"SS", "100", "A"}, {"Z", "100", "KJFU", "", "", "F"}},
       {"0+0", "0+0.54", "0+0.68", "0+1.4"}},
      // A flexible joint KJFU (no first leg, 1,680) marked F right after a
      // gate valve V (510), SP φ900, after a bend (legs 1,400) and a tee
      // T200 (legs 520): the tee at 1,400 + 1,400 + 520 = 3,320, the valve
      // 520 on, 3,840, the joint 510 on, 4,350, the end 1,680 further, 6,030
      // (the valve's 510 was lost: no station on the joint, the end 5,520).
      {"SP 90 / SP T200 / Z V / Z KJFU F",
       "",
       {{"SP", "900", "90"},
        {"SP", "900", "T200"},
        {"Z", "900", "V"},
        {"Z", "900", "KJFU", "", "", "F"}},
       {"0+0", "0+3.32", "0+3.84", "0+4.35", "0+6.03"}},
      // A gate valve VK (610) marked B before a bend (legs 620), K φ400
      // pipes of 6,000: the valve at 6,000, the bend 610 + 620 on, 7,230,
      // the end 620 + 6,000 further, 13,850 (the bend's first leg was lost:
      // 6,610 and 13,230).
      {"K pipe / Z VK B / K 90 / K pipe",
       "",
       {{"K", "400", "1"}, {"Z", "400", "VK", "", "", "B"}, {"K", "400", "90"}, {"K", "400", "1"}},
       {"0+0", "0+6", "0+7.23", "", "0+13.85"}},
      // A flange adapter FAU (K φ500, no first leg, 400 after it) ending
      // the stretch: after a pipe of 6,000 it stands at 6,000, the end 400
      // on, 6,400 (the pipe was counted again: 12,400); after a hydrant HS
      // (legs 285) and a bend (legs 745), the bend at 285 + 285 + 745 =
      // 1,315, the adapter 745 on, 2,060, the end 400 further, 2,460 (the
      // bend's second leg was counted again: 3,205).
      {"K pipe / Z FAU", "", {{"K", "500", "1"}, {"Z", "500", "FAU"}}, {"0+0", "0+6", "0+6.4"}},
      {"K HS / K 90 / Z FAU",
       "",
       {{"K", "500", "HS"}, {"K", "500", "90"}, {"Z", "500", "FAU"}},
       {"0+0", "0+1.315", "0+2.06", "0+2.46"}},
      // A gate valve V (φ300, 270) after an adapter (340) of another joint
      // than the NS pipe of 6,000 before it, whose running total starts
      // afresh there: the adapter at 6,000, the valve 340 on, 6,340, the
      // end 270 further, 6,610 (the pipe's 6,000 was lost: 0, 340, 610).
      {"NS pipe / Z FAU / Z V",
       "",
       {{"NS", "300", "1"}, {"Z", "300", "FAU"}, {"Z", "300", "V"}},
       {"0+0", "0+6", "0+6.34", "0+6.61"},
       "0",
       true},
      // RP φ100: a pipe of 4,000, a pipe 4 of 1,000, a reducer K75 (no
      // first leg, 165 after it) ending the stretch: the pipe 4 at 4,000,
      // the end 1,000 + 165 on, 5,165 (the pipe 4's 4,000 was counted
      // again: 9,165). A flanged T-fitting WT75K (RG φ75, 370 after it)
      // after a tee T75 (legs 150), a pipe of 4,000 and a ball valve VB
      // (165 after it): the tee at 4,000 + 150 = 4,150, the WT75K 150 +
      // 4,000 + 165 on, 8,465, the end 370 further, 8,835 (the WT75K's
      // 4,315 was counted again: 13,150).
      {"RP pipe / RP 4 / RP K75",
       "",
       {{"RP", "100", "1"}, {"RP", "100", "4"}, {"RP", "100", "K75"}},
       {"0+0", "0+4", "", "0+5.165"}},
      {"RG pipe / T75 / pipe / VB / Z WT75K",
       "",
       {{"RG", "75", "1"},
        {"RG", "75", "T75"},
        {"RG", "75", "1"},
        {"RG", "75", "VB"},
        {"Z", "75", "WT75K"}},
       {"0+0", "0+4.15", "", "", "0+8.465", "0+8.835"}},
      // A soft-seal valve VK (420 after it) right after a tee T75 (T φ75,
      // legs 165) behind a pipe of 4,000: the tee at 4,000 + 165 = 4,165,
      // the valve 165 on, 4,330, the end 420 further, 4,750 (the tee's
      // first leg was lost: 4,000, 4,165, 4,585).
      {"T pipe / T75 / Z VK",
       "",
       {{"T", "75", "1"}, {"T", "75", "T75"}, {"Z", "75", "VK"}},
       {"0+0", "0+4.165", "0+4.33", "0+4.75"}},
      // The same after a hydrant or an air valve, which stand at their
      // centre as a tee does. T φ500: pipe 6,000, hydrant HS legs 285, VK
      // 670 after it: the hydrant at 6,000 + 285 = 6,285, the valve 285 on,
      // 6,570, the end 670 further, 7,240. T φ75: pipe 4,000, air valve A
      // legs 165, VK 420: 4,165, 4,330, 4,750. (The hydrant's and the air
      // valve's first leg was lost: 6,000, 6,285, 6,955 and 4,000, 4,165,
      // 4,585.)
      {"T pipe / HS / Z VK",
       "",
       {{"T", "500", "1"}, {"T", "500", "HS"}, {"Z", "500", "VK"}},
       {"0+0", "0+6.285", "0+6.57", "0+7.24"}},
      {"T pipe / A / Z VK",
       "",
       {{"T", "75", "1"}, {"T", "75", "A"}, {"Z", "75", "VK"}},
       {"0+0", "0+4.165", "0+4.33", "0+4.75"}},
      // R φ200: 90° bends (legs 360) around a ball valve VB (no first leg,
      // 340 after it), the first bend typed at No.0: the valve 360 + 360 on,
      // 0.720, the second bend 340 + 360 further, 1.420, the end 360 on,
      // 1.780. (The bend's first leg, as long as the centre length up to
      // the valve, was taken for the first bend's distance counted again:
      // 1.060, 1.420.)
      {"R 90 / VB / 90",
       "",
       {{"R", "200", "90"}, {"R", "200", "VB"}, {"R", "200", "90"}},
       {"0+0", "0+0.72", "0+1.42", "0+1.78"}},
      // A GX φ75 P-Link PL (legs 85 and 85) alone in its stretch: the end
      // 85 + 85 on, 0.170, as between pipes (its first leg was counted
      // twice: 0.255).
      {"GX PL alone", "", {{"GX", "75", "PL"}}, {"0+0", "0+0.17"}},
      // GX φ200: a P-Link PL (legs 120 and 120) starting the stretch at
      // No.4, then a 90° bend (legs 320): the bend 120 + 120 + 320 on,
      // No.4＋0.560, the end 320 further, No.4＋0.880 (the P-Link's first
      // leg was counted twice: 0.680 and 1.000).
      {"GX PL / 90",
       "",
       {{"GX", "200", "PL"}, {"GX", "200", "90"}},
       {"4+0", "4+0.56", "4+0.88"},
       "4"},
      // GX φ400: a cap B (second leg 0.12 × 400 + 90 = 138, to 140) at
      // No.5, then a spigot ring SKR (first leg 1, no second): the end
      // 140 + 1 + 0 on, No.5＋0.141 (the ring's distance was counted again:
      // 0.282).
      {"GX B / SKR", "", {{"GX", "400", "B"}, {"GX", "400", "SKR"}}, {"5+0", "", "5+0.141"}, "5"},
      // SW φ350: an air valve A (legs 240 and 240) at No.0, a pipe of
      // 6,000, a joint FJ (1,020), two pipes of 6,000 and a reducer K300R
      // (265): the pipes after the joint stand 240 + 240 + 6,000 + 1,020 =
      // 7.500 on, the end 12,000 + 265 further, 19.765 (the run up to the
      // pipes' station was taken off twice: 12.505).
      {"SW A / pipe / FJ / 2 pipes / K300R",
       "",
       {{"SW", "350", "A"},
        {"SW", "350", "1", "", "1"},
        {"Z", "350", "FJ"},
        {"SW", "350", "1", "", "2"},
        {"SW", "350", "K300R"}},
       {"0+0", "", "", "0+7.5", "", "0+19.765"}},
      // A welded S-bend SB600 (K φ200, legs 895 and 895) under DFW or FW
      // after a T pipe of 5,000, where the joint changes: it stands at its
      // bend point, 5,000 + 895 = 5.895, the end 895 on, 6.790; a K pipe of
      // 5,000 after it, the end at 5.895 + 895 + 5,000 = 11.790 (its first
      // leg was lost and its second leg cut to the welded allowance, 120:
      // 5.000 and 5.120 or 10.120).
      {"T pipe / K SB600 DFW",
       "",
       {{"T", "200", "1", "", "1"}, {"K", "200", "SB600", "", "", "DFW"}},
       {"0+0", "0+5.895", "0+6.79"}},
      {"T pipe / K SB600 FW / K pipe",
       "",
       {{"T", "200", "1", "", "1"},
        {"K", "200", "SB600", "", "", "FW"},
        {"K", "200", "1", "", "1"}},
       {"0+0", "0+5.895", "", "0+11.79"}},
      // The same under SW, whose welded allowance is 120 (1,015 along less
      // the 895 leg): the S-bend at 5.895, the end 120 + 895 on, 6.910 (its
      // first leg was counted twice and its second leg lost: 6.790, 7.030).
      {"T pipe / K SB600 SW",
       "",
       {{"T", "200", "1", "", "1"}, {"K", "200", "SB600", "", "", "SW"}},
       {"0+0", "0+5.895", "0+6.91"}},
      // A side-welded S-bend SB150 (T φ350, legs 390 and 415, its first
      // leg kept on its first line) ending the stretch after an A bend (legs
      // 560) and tee T350 (legs 375): the tee at 560 + 560 + 375 = 1,495,
      // the S-bend 375 + 390 on, 2,260, the end 415 further, 2,675 (its
      // first leg was counted twice: 2,680 and 3,095).
      {"A 90 / A T350 / T SB150 SW",
       "",
       {{"A", "350", "90"}, {"A", "350", "T350"}, {"T", "350", "SB150", "", "", "SW"}},
       {"0+0", "0+1.495", "0+2.26", "0+2.675"}},
      // A bend after a gasket that stands a run past the tee: NC φ150 tee
      // T150 (legs 195), pipe 5,500, Z flange RF 3, NC 90° bend (legs 275).
      // The gasket at 195 + 195 + 5,500 = 5.890, the bend 3 + 275 on, 6.168,
      // the end 275 further, 6.443 (the run from the tee counted again:
      // 11.863).
      {"NC T150 / NC pipe / Z RF / NC 90",
       "",
       {{"NC", "150", "T150"}, {"NC", "150", "1"}, {"Z", "150", "RF"}, {"NC", "150", "90"}},
       {"0+0", "", "0+5.89", "0+6.168", "0+6.443"}},
      // A slope S-bend V φ50 SB under D (810 along, 770 in plan) as the
      // first row, V pipe 4,000, HV pipe 4,000, hydrant H (legs 175): the
      // hydrant at 770 + 4,000 + 4,000 + 175 = 8,945, the end 175 on, 9,120
      // (the hydrant counted from the stretch's start again, 810 + 8,000 +
      // 175 after the HV pipe's 4,770: 13,755). With a hydrant bend FB75M
      // (280) before the HV pipe: 770 + 4,000 + 280 + 4,000 + 175 = 9,225,
      // the end 9,400 (the HV pipe at 5,050, the hydrant at 14,315).
      {"V SB D / pipe / HV pipe / H",
       "",
       {{"V", "50", "SB", "", "", "D"},
        {"V", "50", "1", "", "1"},
        {"HV", "50", "1", "", "1"},
        {"V", "50", "H"}},
       {"0+0", "", "", "0+8.945", "0+9.12"}},
      {"V SB D / pipe / FB75M / HV pipe / H",
       "",
       {{"V", "50", "SB", "", "", "D"},
        {"V", "50", "1", "", "1"},
        {"V", "50", "FB75M"},
        {"HV", "50", "1", "", "1"},
        {"V", "50", "H"}},
       {"0+0", "", "", "", "0+9.225", "0+9.4"}},
      // From No.1 (50 m): P φ200 pipe 5,000, reducer K150 (320), P φ150
      // S-bend SB300 under SW (1,100 along, its leg item W300 520, so legs
      // 520 and 580, welded allowance 1,100 - 1,040 = 60) ending the
      // stretch. The size change at the reducer's end, 5,320; the S-bend at
      // its bend point, 5,320 + 520 = 5,840; the end 580 on, 6,420 (the
      // allowance counted twice: 5.900 and 6.480; the size change at
      // No.0＋5.380, its plus without its station No.).
      {"P pipe / K150 / P SB300 SW from No.1",
       "鞘並図給水.DAT",
       {{"P", "200", "1", "", "1"}, {"P", "200", "K150"}, {"P", "150", "SB300", "", "", "SW"}},
       {"1+0", "1+5.32", "1+5.84", "1+6.42"},
       "1"},
      // The same with a plain S-bend SB300 (1,100) between the reducer and
      // the SW one, and a pipe 5,000 after: the size change on the plain
      // S-bend at 5,000 + 320 = 5,320; the SW S-bend at its bend point,
      // 5,320 + 1,100 + 520 = 6,940; the end 580 + 5,000 on, 12,520 (the
      // SW S-bend no station: the end at 10.840, 1,680 short).
      {"P pipe / K150 / P SB300 / P SB300 SW / P pipe from No.1",
       "鞘並図給水.DAT",
       {{"P", "200", "1", "", "1"},
        {"P", "200", "K150"},
        {"P", "150", "SB300"},
        {"P", "150", "SB300", "", "", "SW"},
        {"P", "150", "1", "", "1"}},
       {"1+0", "", "1+5.32", "1+6.94", "", "1+12.52"},
       "1"},
      // SW φ300 rows of kind Z after a tee T80 (legs 220): strainer ST 700,
      // valve V 270, flange adapter FA 290, then SW pipes 2 × 6,000. The
      // pipe marks the change of kind at 220 + 220 + 700 + 270 + 290 =
      // 1,700, the end 12,000 on, 13,700 (the Z rows and the tee's leg
      // counted twice: 15,180). After a pipe of 6,000 in place of the tee:
      // the pipe at 6,000 + 1,260 = 7,260, the end at 19,260 (26,520).
      {"SW T80 / Z ST / Z V / Z FA / SW pipes",
       "",
       {{"SW", "300", "T80"},
        {"Z", "300", "ST"},
        {"Z", "300", "V"},
        {"Z", "300", "FA"},
        {"SW", "300", "1", "", "2"}},
       {"0+0", "", "", "", "0+1.7", "0+13.7"}},
      // Not where the row after the pipe holds a first leg of its own: an
      // air valve A (NC φ80, legs 130) starting the stretch, an SW pipe of
      // 6,000 that marks the change of kind at 130 + 130 = 260, and a tee
      // T80 (legs 130) 6,000 + 130 on at 6,390, the end 130 further at
      // 6,520 (the pipe's station was taken off the tee's distance once
      // more because the air valve's leg equals the tee's: 6.26, 6.39).
      {"NC A / SW pipe / SW T80",
       "",
       {{"NC", "80", "A"}, {"SW", "80", "1", "", "1"}, {"SW", "80", "T80"}},
       {"0+0", "0+0.26", "0+6.39", "0+6.52"}},
      {"SW pipe / Z ST / Z V / Z FA / SW pipes",
       "",
       {{"SW", "300", "1", "", "1"},
        {"Z", "300", "ST"},
        {"Z", "300", "V"},
        {"Z", "300", "FA"},
        {"SW", "300", "1", "", "2"}},
       {"0+0", "", "", "", "0+7.26", "0+19.26"}},
      // Two joint part sets TOS (U φ2200, first value 1, second 0: 1 each,
      // as between two pipes) starting the stretch, then a 90° bend (legs
      // 2,870) and a 45° bend (legs 1,580): the 90° at 1 + 1 + 2,870 =
      // 2,872, the 45° 2,870 + 1,580 on, 7,322, the end 1,580 further,
      // 8,902 (the first set counted twice: 2,873, 7,323, 8,903).
      {"U TOS / TOS / 90 / 45",
       "",
       {{"U", "2200", "TOS"}, {"U", "2200", "TOS"}, {"U", "2200", "90"}, {"U", "2200", "45"}},
       {"0+0", "", "0+2.872", "0+7.322", "0+8.902"}},
      // A gate valve V and a check valve CV of kind Z (NC φ150: no first
      // leg, 210 after each) after a pipe of 5,500 and a tee T150 (legs
      // 195), then a pipe of 5,500 and a bend 90N (legs 165): the tee at
      // 5,500 + 195 = 5,695, the valve at its start 195 on, 5,890, the pipe
      // 210 + 210 on, 6,310, the bend 5,500 + 165 on, 11,975, the end 165
      // further, 12,140 (the bend counted the valves' 420 again: 12,395 and
      // 12,560).
      {"NC pipe / T150 / Z V / Z CV / NC pipe / 90N",
       "",
       {{"NC", "150", "1"},
        {"NC", "150", "T150"},
        {"Z", "150", "V"},
        {"Z", "150", "CV"},
        {"NC", "150", "1"},
        {"NC", "150", "90N"}},
       {"0+0", "0+5.695", "0+5.89", "", "0+6.31", "0+11.975", "0+12.14"}},
      // A φ150: an S-bend SB150 (705 along) starting the stretch, a 45°
      // bend (legs 180), an S-bend SB150 under SF (340 to its bend point,
      // 365 after it) and a gate valve VK of kind Z (no first leg, 460 after
      // it): the bend at 705 + 180 = 885, the S-bend at its bend point 180 +
      // 340 on, 1,405, the valve at its start 365 further, 1,770, the end
      // 460 on, 2,230 (the S-bend's 155 beyond its second leg was counted
      // again: 1,925 and 2,385).
      {"A SB150 / 45 / SB150 SF / Z VK",
       "",
       {{"A", "150", "SB150"},
        {"A", "150", "45"},
        {"A", "150", "SB150", "", "", "SF"},
        {"Z", "150", "VK"}},
       {"0+0", "0+0.885", "0+1.405", "0+1.77", "0+2.23"}},
      // K φ75 from No.4: an S-bend SB500 under F (745 to its bend point,
      // 740 after it in plan), an S-bend SB200 without a code (800) and a
      // T collar W200 (legs 380) where the kind changes: the collar at 745
      // + 740 + 800 + 380 = 4+2.665, the end 380 on, 4+3.045. (The first
      // S-bend's extra length along the pipe, 100, was never taken off:
      // 4+2.765 and 4+3.145.)
      {"K SB500 F / K SB200 / T W200 from No.4",
       "",
       {{"K", "75", "SB500", "", "", "F"}, {"K", "75", "SB200"}, {"T", "75", "W200"}},
       {"4+0", "", "4+2.665", "4+3.045"},
       "4"},
      // T φ350 from No.2: an S-bend SB150 (805 along) starting the stretch,
      // a tee FT100 (legs 250), an S-bend SB200 under SW (450 to its bend
      // point, 490 after it: 40 welded at the bend, its own second distance,
      // and 450) and an S-bend SB200 under UF (legs 450): the tee at 805 +
      // 250 = 2+1.055, the SW S-bend 250 + 450 on, 2+1.755, the end 40 +
      // 450 + 450 + 450 further, 2+3.145 (the UF S-bend counted the
      // welded 40 again: 2+3.185).
      {"T SB150 / T FT100 / T SB200 SW / T SB200 UF from No.2",
       "",
       {{"T", "350", "SB150"},
        {"T", "350", "FT100"},
        {"T", "350", "SB200", "", "", "SW"},
        {"T", "350", "SB200", "", "", "UF"}},
       {"2+0", "2+1.055", "2+1.755", "", "2+3.145"},
       "2"},
      // A reducer KF φ500 K350 (390 along) starting a stretch at No.3, then
      // an FR φ350 pipe of 4,000 (catalogue 2): the pipe where the kind
      // changes to FR carries no station, as from No.0 (it kept No.3 with
      // its plus cleared, 3+0 for 3+0.390); the end at 390 + 4,000 = 3+4.390.
      {"KF K350 / FR pipe from No.3",
       "鞘並図2.DAT",
       {{"KF", "500", "K350"}, {"FR", "350", "1"}},
       {"3+0", "", "3+4.39"},
       "3"},
      // From No.4: a gate valve V φ150 (210) under S, a reducer K75 (310),
      // an F φ75 pipe of 4,000 and a flange adapter FA (225) under F. The
      // pipe before the F stands at the size change, its start, 210 + 310
      // = 4+0.520 (it kept No.4 with its plus cleared, 4+0); the adapter at
      // 520 + 4,000 = 4+4.520, the end 225 on, 4+4.745.
      {"Z V S / F K75 / F pipe / Z FA F from No.4",
       "",
       {{"Z", "150", "V", "", "", "S"},
        {"F", "150", "K75"},
        {"F", "75", "1", "", "1"},
        {"Z", "75", "FA", "", "", "F"}},
       {"4+0", "", "4+0.52", "4+4.52", "4+4.745"},
       "4"},
      // From No.4, a size change onto a row filed with the pipes that has
      // no first leg and a bend text, ending the stretch: R φ200 pipe of
      // 4,000, reducer K75 (225 after it), R φ75 hydrant HS under S (300
      // after it): the end at 4,000 + 225 + 300 = 4+4.525 (the hydrant's
      // 300 was lost: 4+4.225). R φ100 90° bend (legs 210), reducer K75
      // (165), R φ75 flange F under B (30): the end at 210 + 210 + 165 + 30
      // = 4+0.615 (the flange's 30 was lost: 4+0.585).
      {"R pipe / R K75 / R HS S from No.4",
       "",
       {{"R", "200", "1", "", "1"}, {"R", "200", "K75"}, {"R", "75", "HS", "", "", "S"}},
       {"4+0", "", "", "4+4.525"},
       "4"},
      {"R 90 / R K75 / R F B from No.4",
       "",
       {{"R", "100", "90"}, {"R", "100", "K75"}, {"R", "75", "F", "", "", "B"}},
       {"4+0", "", "", "4+0.615"},
       "4"},
      // T φ400 S-bends SB200 (965 along; 465 to the bend point and 500
      // after it under SF, 465, a welded 40 and 460 under SW; the whole 965
      // from its start under SU) before a change of kind to K φ400 pipes of
      // 6,000. From No.5, SB200 then SB200 under SU: the K pipe at 965 +
      // 965 = 5+1.930, the end 6,000 on, 5+7.930 (one S-bend was lost:
      // 5+0.965, 5+6.965). With a tee T100 (legs 260) after the pipe, the
      // pipe stands at its end, 5+7.930, and the change of kind goes on
      // the S-bend's end, 5+1.930; the tee 260 on, 5+8.190, the end 5+8.450.
      {"T SB200 / T SB200 SU / K pipe from No.5",
       "",
       {{"T", "400", "SB200"}, {"T", "400", "SB200", "", "", "SU"}, {"K", "400", "1", "", "1"}},
       {"5+0", "", "5+1.93", "5+7.93"},
       "5"},
      {"T SB200 / T SB200 SU / K pipe / T T100 from No.5",
       "",
       {{"T", "400", "SB200"},
        {"T", "400", "SB200", "", "", "SU"},
        {"K", "400", "1", "", "1"},
        {"T", "400", "T100"}},
       {"5+0", "5+1.93", "5+7.93", "5+8.19", "5+8.45"},
       "5"},
      // A T pipe of 6,000 before: under SF the K pipe at 6,000 + 465 + 500
      // = 6,965, under SW at 6,000 + 465 + 40 + 460 = 6,965, the end 6,000
      // on, 12,965 (the pipe and the S-bend up to its bend point were lost:
      // 0.5 or 0.46 and 6.5 or 6.46).
      {"T pipe / T SB200 SF / K pipe",
       "",
       {{"T", "400", "1", "", "1"},
        {"T", "400", "SB200", "", "", "SF"},
        {"K", "400", "1", "", "1"}},
       {"0+0", "", "0+6.965", "0+12.965"}},
      {"T pipe / T SB200 SW / K pipe",
       "",
       {{"T", "400", "1", "", "1"},
        {"T", "400", "SB200", "", "", "SW"},
        {"K", "400", "1", "", "1"}},
       {"0+0", "", "0+6.965", "0+12.965"}},
      // K φ350 pipe of 6,000, 22° bend (legs 275), T S-bend SB400 under F
      // (690 to its bend point, 690 after it) where the kind changes: the
      // bend at 6,275, the S-bend at its bend point 275 + 690 on, 7,240, the
      // end 690 further, 7,930; with a T pipe of 6,000 after it, 13,930 (the
      // first leg was counted twice: 7.93 and 8.62, or 14.62).
      {"K pipe / K 22 / T SB400 F",
       "",
       {{"K", "350", "1", "", "1"}, {"K", "350", "22"}, {"T", "350", "SB400", "", "", "F"}},
       {"0+0", "0+6.275", "0+7.24", "0+7.93"}},
      {"K pipe / K 22 / T SB400 F / T pipe",
       "",
       {{"K", "350", "1", "", "1"},
        {"K", "350", "22"},
        {"T", "350", "SB400", "", "", "F"},
        {"T", "350", "1", "", "1"}},
       {"0+0", "0+6.275", "0+7.24", "", "0+13.93"}},
      // NC φ100 short pipe 4N (1,000), two flexible joints FJ (720), the
      // second marked F, a 45° bend 45N (legs 80): the marked joint at its
      // end, 1,000 + 720 = 1,720, the bend 720 + 80 on, 2,520, the end 80
      // further, 2,600 (the bend counted from the start again: 4,240).
      {"NC 4N / Z FJ / Z FJ F / NC 45N",
       "",
       {{"NC", "100", "4N"},
        {"Z", "100", "FJ"},
        {"Z", "100", "FJ", "", "", "F"},
        {"NC", "100", "45N"}},
       {"0+0", "", "0+1.72", "0+2.52", "0+2.6"}},
      // A steel reducer K100R (no first leg, 205 after it) where the kind
      // changes after a pressure-reducing valve GV (420) carries the station
      // at its start; the row after it counts its 205 from there, not again
      // from the station before. NC φ150 pipe 5,500, GV, F pipe 4,000,
      // K100R ending the stretch: the reducer at 5,500 + 420 + 4,000 =
      // 9,920, the end 205 on, 10,125 (20,045: the 9,920 counted twice).
      // F pipe 4,000, GV, F pipe, K100R, F φ100 pipe 4,000: the pipe after
      // the valve at 4,420, the reducer 4,000 on, 8,420, the φ100 pipe 205
      // further, 8,625, the end 4,000 on, 12,625 (12,625 and 16,625: the
      // 4,000 before the reducer counted twice).
      {"NC pipe / Z GV / F pipe / SP K100R",
       "",
       {{"NC", "150", "1"}, {"Z", "150", "GV"}, {"F", "150", "1"}, {"SP", "150", "K100R"}},
       {"0+0", "", "", "0+9.92", "0+10.125"}},
      {"F pipe / Z GV / F pipe / SP K100R / F φ100 pipe",
       "",
       {{"F", "150", "1"},
        {"Z", "150", "GV"},
        {"F", "150", "1"},
        {"SP", "150", "K100R"},
        {"F", "100", "1"}},
       {"0+0", "", "0+4.42", "0+8.42", "0+8.625", "0+12.625"}},
      // Two pressure-reducing valves Z GV φ250 (600), the second marked F,
      // and an SP hydrant HS (legs 200, 200): the marked valve at 600, the
      // hydrant 600 + 200 on, 1,400; the end 200 further, 1,600 (2,000 and
      // 2,200: the first valve's 600 counted again from the station before).
      {"Z GV / Z GV F / SP HS",
       "",
       {{"Z", "250", "GV"}, {"Z", "250", "GV", "", "", "F"}, {"SP", "250", "HS"}},
       {"0+0", "0+0.6", "0+1.4", "0+1.6"}},
      // RP φ200 reducer K150 (180 after it) starting the stretch, an RP φ150
      // pipe 6 (one pipe of 300), a 90° bend (legs 285): the pipe at the
      // size change, 180; the bend 300 + 285 on, 765; the end 285 further,
      // 1,050. (The bend's centre length restarts at the pipe, 300 + 285,
      // which reached the run through the pipe, 180 + 300, by chance: the
      // pipe lost its station and the reducer's 180 was lost, 585 and 870.)
      {"RP K150 / φ150 pipe 6 / 90",
       "",
       {{"RP", "200", "K150"}, {"RP", "150", "6"}, {"RP", "150", "90"}},
       {"0+0", "0+0.18", "0+0.765", "0+1.05"}},
      // PN φ700 reducer K600 (380 after it), Z φ600 flexible joint KJFU
      // (1,320), T φ600 90° bend (legs 870): the joint at 380, the bend
      // 1,320 + 870 on, 2,570, the end 870 further, 3,440. (The bend counts
      // from the joint's start, where its centre length starts again; the
      // joint's 380 was dropped: No.0＋0, 2,190, 3,060.)
      {"PN K600 / Z KJFU / T 90",
       "",
       {{"PN", "700", "K600"}, {"Z", "600", "KJFU"}, {"T", "600", "90"}},
       {"0+0", "0+0.38", "0+2.57", "0+3.44"}},
      // RP φ75 from No.5 (the tee BT, legs 150, counted from its start): a
      // pipe 4,000, a short pipe TE 300, a 90° bend (legs 175) under S, a
      // reducer K50 (165 after it), an RP φ50 pipe 4,000 and a tee T (legs
      // 125) under O22. The bend at 150 + 150 + 4,000 + 300 + 175 = 4,775;
      // the pipe after the reducer stands at the size change, its start,
      // 175 + 165 on, 5,115 (it showed No.5＋0); the tee 4,000 + 125 on,
      // 9,240, the end 125 further.
      {"RP BT / pipe / TE / 90 S / K50 / φ50 pipe / T O22",
       "",
       {{"RP", "75", "BT"},
        {"RP", "75", "1"},
        {"RP", "75", "TE"},
        {"RP", "75", "90", "", "", "S"},
        {"RP", "75", "K50"},
        {"RP", "50", "1"},
        {"RP", "50", "T", "", "", "O22"}},
       {"5+0", "", "", "5+4.775", "", "5+5.115", "5+9.24", "5+9.365"},
       "5"},
      // K φ250 S-bends SB200 (890 along; 425 | 425 in plan under F, 425 |
      // 465 under SF and SW) before a flange adapter FAU (no first leg, 325
      // after it), whose socket meets the S-bend's own joint. From No.3 after
      // a 90° bend (legs 370), under SW: the S-bend at its bend point 370 +
      // 370 + 425 = 3+1.165, the end 465 + 325 on, 3+1.955 (the bend's
      // second leg and the S-bend's 465 were lost: 3+1.120).
      {"K 90 / K SB200 SW / Z FAU from No.3",
       "",
       {{"K", "250", "90"}, {"K", "250", "SB200", "", "", "SW"}, {"Z", "250", "FAU"}},
       {"3+0", "3+1.165", "", "3+1.955"},
       "3"},
      // After a pipe 1 × 5,000: the S-bend at 5,000 + 425 = 5,425, the
      // adapter at its start, under F 425 on (5,850), under SF 465 on
      // (5,890); the end 325 further, 6,175 and 6,215 (the pipe was lost:
      // 0.425 and 1.215 under F, 0.465 and 0.79 under SF).
      {"K pipe / K SB200 F / Z FAU",
       "",
       {{"K", "250", "1", "", "1"}, {"K", "250", "SB200", "", "", "F"}, {"Z", "250", "FAU"}},
       {"0+0", "0+5.425", "0+5.85", "0+6.175"}},
      {"K pipe / K SB200 SF / Z FAU",
       "",
       {{"K", "250", "1", "", "1"}, {"K", "250", "SB200", "", "", "SF"}, {"Z", "250", "FAU"}},
       {"0+0", "0+5.425", "0+5.89", "0+6.215"}},
      // K φ300 pipe 6,000, hydrant AH (legs 225), an S-bend SB200 with no
      // code (no first leg, 915 after it), then a T S-bend SB150 (375 | 375
      // in plan under F and DF) where the kind changes. From No.6: the
      // hydrant at 6+6.225, the T S-bend at its bend point 225 + 915 + 375
      // on, 6+7.740, the end 375 further, 6+8.115 (the hydrant's second leg
      // was lost: 6+7.515, 6+7.890). Without the hydrant, under F: 6,000 +
      // 915 + 375 = 7,290, the end 7,665 (the pipe was lost: 1.29, 1.665).
      {"K pipe / K AH / K SB200 / T SB150 DF from No.6",
       "",
       {{"K", "300", "1", "", "1"},
        {"K", "300", "AH"},
        {"K", "300", "SB200"},
        {"T", "300", "SB150", "", "", "DF"}},
       {"6+0", "6+6.225", "", "6+7.74", "6+8.115"},
       "6"},
      {"K pipe / K SB200 / T SB150 F",
       "",
       {{"K", "300", "1", "", "1"}, {"K", "300", "SB200"}, {"T", "300", "SB150", "", "", "F"}},
       {"0+0", "", "0+7.29", "0+7.665"}},
      // A bend after a cut pipe that follows a tee, where the kind changes
      // twice: T φ1600 tee T600 (legs 810), K cut pipe 2 typed 1,238, S
      // 90° bend (legs 2,120), S tee T700 (legs 860). The cut pipe at 810 +
      // 810 = 1,620, the bend 1,238 + 2,120 on, 4,978, the tee 2,120 + 860
      // further, 7,958, the end 8,818 (the tee's second leg, already off
      // the bend's run, was taken off again: 4,168, 7,148, 8,008).
      {"T T600 / K cut pipe / S 90 / S T700",
       "",
       {{"T", "1600", "T600"},
        {"K", "1600", "2", "1238"},
        {"S", "1600", "90"},
        {"S", "1600", "T700"}},
       {"0+0", "0+1.62", "0+4.978", "0+7.958", "0+8.818"}},
      // Two gate valves the walk passes after a tee behind a reducer, from
      // No.5: F φ500 pipe 5,000, reducer K450 (330 after it), F φ450 tee T150 (legs
      // 300), Z gate valves V (330 after each), F hydrant HS (legs 275). The
      // reducer at 5,000 + 330 = 5,330, the tee 300 on, 5,630, the valves
      // without a station, the hydrant 300 + 330 + 330 + 275 on, 6,865, the
      // end 7,140. (The second valve stood at the first one's start, 5,930.)
      {"F pipe / K450 / T150 / Z V / Z V / HS",
       "",
       {{"F", "500", "1"},
        {"F", "500", "K450"},
        {"F", "450", "T150"},
        {"Z", "450", "V"},
        {"Z", "450", "V"},
        {"F", "450", "HS"}},
       {"5+0", "5+5.33", "5+5.63", "", "", "5+6.865", "5+7.14"},
       "5"},
      // A cap with a bend text where the kind changes to it: K φ250 pipe
      // 1 × 5,000, T cap B (120). The end at 5,000 + 120 = 5,120 (the
      // cap's 120 was lost: No.0＋5.000), as after a T pipe.
      {"K pipe / T cap B F",
       "",
       {{"K", "250", "1", "", "1"}, {"T", "250", "B", "", "", "F"}},
       {"0+0", "", "0+5.12"}},
      {"K pipe / T cap B B",
       "",
       {{"K", "250", "1", "", "1"}, {"T", "250", "B", "", "", "B"}},
       {"0+0", "", "0+5.12"}},
      // K φ1800 reducer K1500 (610 after it), a K φ1500 pipe 6,000, then
      // where the kind changes a T tee T500 (legs 735) or a T 90° bend
      // (legs 1,995): the pipe at the size change, 610; the tee 6,000 + 735
      // on, 7,345, the end 735 further, 8,080; the bend 6,000 + 1,995 on,
      // 8,605, the end 10,600. (The reducer's 610 was counted again: 7,955
      // and 9,215.)
      {"K K1500 / K pipe / T T500",
       "",
       {{"K", "1800", "K1500"}, {"K", "1500", "1"}, {"T", "1500", "T500"}},
       {"0+0", "0+0.61", "0+7.345", "0+8.08"}},
      {"K K1500 / K pipe / T 90",
       "",
       {{"K", "1800", "K1500"}, {"K", "1500", "1"}, {"T", "1500", "90"}},
       {"0+0", "0+0.61", "0+8.605", "0+10.6"}},
      // Catalogue 2, KF φ600 from No.4: an S-bend SB150 (930), a hydrant
      // tee HD (legs 300), an S-bend SB400 (1,585 along) and an FR pipe of
      // 4,000: the tee at 930 + 300 = 4+1.230, the end 300 + 1,585 + 4,000
      // further, 4+7.115, under SF (755 to its bend point, 830 after it),
      // SB (835, 750) and SW (755, a welded 80, 750). (The run up to the
      // bend point was lost: 4+6.060, 4+5.980 and 4+5.980.)
      {"KF SB150 / HD / SB400 SF / FR pipe from No.4",
       "鞘並図2.DAT",
       {{"KF", "600", "SB150"},
        {"KF", "600", "HD"},
        {"KF", "600", "SB400", "", "", "SF"},
        {"FR", "600", "1"}},
       {"4+0", "4+1.23", "", "", "4+7.115"},
       "4"},
      {"KF SB150 / HD / SB400 SB / FR pipe from No.4",
       "鞘並図2.DAT",
       {{"KF", "600", "SB150"},
        {"KF", "600", "HD"},
        {"KF", "600", "SB400", "", "", "SB"},
        {"FR", "600", "1"}},
       {"4+0", "4+1.23", "", "", "4+7.115"},
       "4"},
      {"KF SB150 / HD / SB400 SW / FR pipe from No.4",
       "鞘並図2.DAT",
       {{"KF", "600", "SB150"},
        {"KF", "600", "HD"},
        {"KF", "600", "SB400", "", "", "SW"},
        {"FR", "600", "1"}},
       {"4+0", "4+1.23", "", "", "4+7.115"},
       "4"},
      // Catalogue 2, φ400 from No.3: a KF S-bend SB150 (830), a KF tee T150
      // (legs 285), an FR pipe of 4,000, a K S-bend SB500 (1,745) and a T
      // 90° bend (legs 620). The tee at 830 + 285 = 3+1.115; the K S-bend
      // at its start, where the kind changes, 285 + 4,000 on, 3+5.400; the
      // bend 1,745 + 620 on, 3+7.765; the end 620 further, 3+8.385 (the
      // 285 + 4,000 after the tee was lost: 3+2.860, 3+3.480, 3+4.100).
      {"KF SB150 / T150 / FR pipe / K SB500 / T 90 from No.3",
       "鞘並図2.DAT",
       {{"KF", "400", "SB150"},
        {"KF", "400", "T150"},
        {"FR", "400", "1"},
        {"K", "400", "SB500"},
        {"T", "400", "90"}},
       {"3+0", "3+1.115", "", "3+5.4", "3+7.765", "3+8.385"},
       "3"},
      // F φ50 pipe 4,000, a gate valve V (150) and a flexible joint FJ
      // (660), then NC φ50 pipes (pipe 5,500): the valve at 4,000, the
      // first NC row at 4,000 + 150 + 660 = 4,810, the end 2,167 (a short
      // pipe typed) or 5,500 and 5,500 on: 12,477 or 15,810 (the 810 before
      // the first NC row came off the end twice: 11,667 and 15,000).
      {"F pipe / Z V / Z FJ / NC short pipe 2167 / NC pipe",
       "",
       {{"F", "50", "1"},
        {"Z", "50", "V"},
        {"Z", "50", "FJ"},
        {"NC", "50", "4", "2167"},
        {"NC", "50", "1"}},
       {"0+0", "0+4", "", "0+4.81", "", "0+12.477"}},
      {"F pipe / Z V / Z FJ / NC pipe / NC pipe",
       "",
       {{"F", "50", "1"},
        {"Z", "50", "V"},
        {"Z", "50", "FJ"},
        {"NC", "50", "1"},
        {"NC", "50", "1"}},
       {"0+0", "0+4", "", "0+4.81", "", "0+15.81"}},
      // Two taps FA φ13 (80 each, water-service) after an SS pipe of 4,000,
      // the first one under F: it stands at 4,000, the end 80 + 80 on,
      // 4,160. (The row after it took the pipe off a second time: 0.)
      {"SS pipe / Z FA F / Z FA",
       "鞘並図給水.DAT",
       {{"SS", "13", "1", "", "1"}, {"Z", "13", "FA", "", "", "F"}, {"Z", "13", "FA"}},
       {"0+0", "0+4", "", "0+4.16"}},
      // A T S-bend SB150 φ300 (0 | 780), an SB500 under UF (800 | 795 in
      // plan, 100 more along the pipe after its bend point), a K pipe of
      // 6,000 and a T 5° bend (legs 210) where the kind changes back: the
      // pipe starts at 780 + 800 + 795 = 2,375 (shown on the row before
      // it), ends at 8,375, the bend 8,585, the end 8,795. (The extra 100
      // along was counted from the pipe on: 2.475 ... 8.895.)
      {"T SB150 / SB500 UF / K pipe / T 5",
       "",
       {{"T", "300", "SB150"},
        {"T", "300", "SB500", "", "", "UF"},
        {"K", "300", "1"},
        {"T", "300", "5"}},
       {"0+0", "0+2.375", "0+8.375", "0+8.585", "0+8.795"}},
      // A T pipe φ75 (4,000), an S-bend SB300 (0 | 1,060) under SU or SF
      // (500 | 560) and a K collar TU (0 | 220): the S-bend carries no
      // station before the collar, which marks the change of joint at its
      // start, 4,000 + 1,060 = 5,060; the end 220 on, 5,280. (The run up to
      // the S-bend was taken off as if it carried a station: 1.28, 0.78.)
      {"T pipe / SB300 SU / K TU",
       "",
       {{"T", "75", "1"}, {"T", "75", "SB300", "", "", "SU"}, {"K", "75", "TU"}},
       {"0+0", "", "0+5.06", "0+5.28"}},
      {"T pipe / SB300 SF / K TU",
       "",
       {{"T", "75", "1"}, {"T", "75", "SB300", "", "", "SF"}, {"K", "75", "TU"}},
       {"0+0", "", "0+5.06", "0+5.28"}},
      // T φ800: a 90° bend (1,120 | 1,120) after a gate valve VK (0 | 850),
      // then another VK. The bend at 2,240 + 850 + 1,120 = 4,210 (its run
      // up matched the first bend's second leg as its own first leg, and
      // stayed counted from that bend: 5.33); the valve after it its second
      // leg on, 5,330, the end 850 further, 6,180. After a pipe of 6,000:
      // 6,850 + 1,120 = 7,970, 9,090 and 9,940 (the second valve took the
      // bend's second leg twice: 10.21).
      {"T 90 / Z VK / T 90 / Z VK",
       "",
       {{"T", "800", "90"}, {"Z", "800", "VK"}, {"T", "800", "90"}, {"Z", "800", "VK"}},
       {"0+0", "0+2.24", "0+4.21", "0+5.33", "0+6.18"}},
      {"T pipe / Z VK / T 90 / Z VK",
       "",
       {{"T", "800", "1"}, {"Z", "800", "VK"}, {"T", "800", "90"}, {"Z", "800", "VK"}},
       {"0+0", "0+6", "0+7.97", "0+9.09", "0+9.94"}},
      // K φ200: an S-bend SB150 under DF (350 | 350 in plan; the 30 more
      // along the pipe lie in the pipe after it), a pipe of 5,000 and a
      // fitting FAU (0 | 310): FAU at 700 + 5,000 = 5,700, the end 310 on,
      // 6,010; with an SB600 (0 | 1,910) before the pipe 7,610 and 7,920.
      // (The end counted from the stretch's start again, the 30 along
      // keeping it from FAU's station: 11.39, 15.21.)
      {"K SB150 DF / K pipe / Z FAU",
       "",
       {{"K", "200", "SB150", "", "", "DF"}, {"K", "200", "1"}, {"Z", "200", "FAU"}},
       {"0+0", "", "0+5.7", "0+6.01"}},
      {"K SB150 DF / SB600 / K pipe / Z FAU",
       "",
       {{"K", "200", "SB150", "", "", "DF"},
        {"K", "200", "SB600"},
        {"K", "200", "1"},
        {"Z", "200", "FAU"}},
       {"0+0", "", "", "0+7.61", "0+7.92"}},
      // Two F φ250 pipes of 4,000 (items 1 and 2, another joint class)
      // between a hydrant tee HT (legs 210 | 210) and a gate valve VK (520)
      // after a valve V (250): the tee at 250 + 210 = 460, the valve 210 +
      // 4,000 + 4,000 on, 8,670, the end 9,190. (The pipe before the valve
      // lost its 4,000 as if it were a fitting's second leg and took a
      // station of its own at 670: 8.88, 9.4.)
      {"Z V / F HT / F pipe 1 / F pipe 2 / Z VK",
       "",
       {{"Z", "250", "V"},
        {"F", "250", "HT"},
        {"F", "250", "1"},
        {"F", "250", "2"},
        {"Z", "250", "VK"}},
       {"0+0", "0+0.46", "", "", "0+8.67", "0+9.19"}},
      // A joint piece after a flange pipe carries no station (the pipe
      // carries none); the fitting after it counts the whole run (catalogue
      // 2). NS φ800 pipe 6,000, air valve A (350 | 350), FR pipe 4,000,
      // PN short pipe T1 (0 | 1,500), F tee T200 (410 | 410): A at 6,350,
      // the tee 350 + 4,000 + 1,500 + 410 = 6,260 on, 12,610, the end
      // 13,020 (T1 took A's station 6.35). Z φ700 S2JUU (0 | 1,440), FR
      // pipe 4,000, KJUS (0 | 1,440), F 22° bend (390 | 390): the bend at
      // 1,440 + 4,000 + 1,440 + 390 = 7,270, the end 7,660 (it lost the
      // 5,440 up to KJUS: 1.83).
      {"NS pipe / NS A / FR pipe / PN T1 / F T200",
       "鞘並図2.DAT",
       {{"NS", "800", "1"},
        {"NS", "800", "A"},
        {"FR", "800", "1"},
        {"PN", "800", "T1"},
        {"F", "800", "T200"}},
       {"0+0", "0+6.35", "", "", "0+12.61", "0+13.02"}},
      {"Z S2JUU / FR pipe / Z KJUS / F 22",
       "鞘並図2.DAT",
       {{"Z", "700", "S2JUU"}, {"FR", "700", "1"}, {"Z", "700", "KJUS"}, {"F", "700", "22"}},
       {"0+0", "", "", "0+7.27", "0+7.66"}},
      // Two gate valves of 230 (Z V φ200, RP V φ200 marked S, which
      // carries no station): the end 230 + 230 = 460 on. (The second
      // valve's 230 equals the run up to it: the end counted it alone,
      // 0.23.)
      {"Z V / RP V S",
       "",
       {{"Z", "200", "V"}, {"RP", "200", "V", "", "", "S"}},
       {"0+0", "", "0+0.46"}},
      // Flange adapters and joints of kind Z after a reducer, with more
      // rows after them: the first stands at the size change. F reducer
      // K300 φ450 (0 | 385), two Z φ300 adapters FA (0 | 290): the first at
      // 385, the second 290 on (no station), the end 385 + 290 + 290 = 965
      // (the reducer's 385 was lost: 0.58). F φ1200 90° bend (1,460 |
      // 1,460), reducer K1000 (0 | 490), Z φ1000 joint FJ (0 | 1,800), F
      // pipe 5,000: the joint at 1,460 + 1,460 + 490 = 3,410, the pipe
      // (no change of joint) none, the end 3,410 + 1,800 + 5,000 = 10,210
      // (the bend's second leg and the reducer were lost: 8.26), also with
      // another stretch (an NS φ450 pipe) after a row without a kind. A
      // hydrant H (225 | 225) of kind F after the two adapters: the
      // adapter before it, where the joint changes, at its start 385 + 290
      // = 675, H at its point 675 + 290 + 225 = 1,190, the end 1,415 (the
      // adapter 0.29, the rest 385 short).
      {"F K300 / Z FA / Z FA",
       "",
       {{"F", "450", "K300"}, {"Z", "300", "FA"}, {"Z", "300", "FA"}},
       {"0+0", "0+0.385", "", "0+0.965"}},
      {"F 90 / F K1000 / Z FJ / F pipe",
       "",
       {{"F", "1200", "90"}, {"F", "1200", "K1000"}, {"Z", "1000", "FJ"}, {"F", "1000", "1"}},
       {"0+0", "", "0+3.41", "", "0+10.21"}},
      {"F 90 / F K1000 / Z FJ / F pipe, then an NS pipe",
       "",
       {{"F", "1200", "90"}, {"F", "1200", "K1000"}, {"Z", "1000", "FJ"}, {"F", "1000", "1"}},
       {"0+0", "", "0+3.41", "", "0+10.21"},
       "0",
       false,
       " key 11 3 NS Enter 0 key 11 4 450 Enter 0 key 11 5 1 Enter 0"},
      {"F K300 / Z FA / Z FA / F H",
       "",
       {{"F", "450", "K300"}, {"Z", "300", "FA"}, {"Z", "300", "FA"}, {"F", "300", "H"}},
       {"0+0", "0+0.385", "0+0.675", "0+1.19", "0+1.415"}},
      // A reducer right after an S-bend where the joint changes, then an
      // S-bend marked F: T φ450 leg item W400 (715 | 715), K φ450 S-bend
      // SB150 without a bend mark (0 | 855), reducer K300 (0 | 385), K
      // φ300 SB150 marked F (375 | 375). The S-bend at 715 + 715 = 1,430,
      // the reducer at the size change, its end, 1,430 + 855 + 385 = 2,670,
      // the F S-bend its first leg on, 3,045, the end 3,420 (the reducer's
      // 385 was lost: the F S-bend at 2.66).
      {"T W400 / K SB150 / K K300 / K SB150 F",
       "",
       {{"T", "450", "W400"},
        {"K", "450", "SB150"},
        {"K", "450", "K300"},
        {"K", "300", "SB150", "", "", "F"}},
       {"0+0", "0+1.43", "0+2.67", "0+3.045", "0+3.42"}},
      // A spigot ring after a reducer: NE φ150 K100 (0 | 295), NE φ100
      // SKR (1). The ring at 295 + 1 = 296, the end no further (nothing
      // after the ring): 296 (the ring's 1 was counted twice, 297).
      {"NE K100 / NE SKR",
       "",
       {{"NE", "150", "K100"}, {"NE", "100", "SKR"}},
       {"0+0", "0+0.296", "0+0.296"}},
      // A meter right after two pipes that carry a station of their own:
      // SS φ200 tee T100 (190 | 190), SS pipe 4,000, strainer Z ST (0 |
      // 500), SW pipe 6,000 × 2, meter Z M (0 | 500). The strainer at
      // 190 + 190 + 4,000 = 4,380, the pipes 500 on, 4,880, the meter
      // 12,000 on, 16,880, the end its 500 on, 17,380 (it counted from the
      // strainer again: 29.88).
      {"SS T100 / pipe / Z ST / SW pipe × 2 / Z M",
       "",
       {{"SS", "200", "T100"},
        {"SS", "200", "1"},
        {"Z", "200", "ST"},
        {"SW", "200", "1", "", "2"},
        {"Z", "200", "M"}},
       {"0+0", "", "0+4.38", "0+4.88", "0+16.88", "0+17.38"}},
  };
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const CatalogueStationCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string catalogue = *c.catalogue == '\0' ? std::string()
                                                       : " settings-open settings-text DATAFILE " +
                                                             Quoted(c.catalogue) + " settings-ok";
    const auto run = sayanami::testing::RunDriver("load-data " + Quoted(data.path()) + " new" +
                                                  catalogue + TypeCatalogueRows(c.rows, c.firstNo) +
                                                  c.laterKeys + " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Only the question whether the input is over (a new route): no other
    // warning than the joining one the case names.
    EXPECT_NE(run.out.find(c.joinWarned ? ", boxes 2\n" : ", boxes 1\n"), std::string::npos)
        << run.out;
    std::vector<std::string> stations = CatalogueRouteStations(run.out);
    ASSERT_GE(stations.size(), c.stations.size()) << run.out;
    stations.resize(c.stations.size());
    EXPECT_EQ(stations, c.stations) << run.out;
  }
}

// A GX φ300 fitting with two legs as the stretch's first row stands at its
// start, the typed No.0, after one 測点計算 and after a second alike; the
// rows after it count its two legs. W300 (leg item, 560 | 555), S-bend
// SB150 under U (750 in plan), 90° bend (495 | 495): the bend 560 + 555 +
// 750 + 495 = 2,360 on, the end 495 further, 2.855. W600 (920 | 920), a
// pipe of 6,000: 920 + 920 + 6,000 + 495 = 8.335, 8.83. Between two
// fittings the pipe code gives a liner R (72): tee T150 (260 | 260): 260 +
// 260 + 72 + 495 = 1.087, 1.582; 90° bend first: 495 + 495 + 72 + 495 =
// 1.557, 2.052; S-bend SB150 under F (375 | 375): 1.317, 1.812; under SW
// (375 | 405, its weld 30): 375 + 405 + 72 + 495 = 1.347, 1.842. (Each
// calculation moved the first row between No.0 and its first leg on.)
TEST(DriverCatalogueStations, EveryCalculationLeavesAFirstFittingAtItsStart) {
  const struct {
    const char* what;
    std::vector<CatalogueTypedRow> rows;
    std::vector<std::string> stations;
  } cases[] = {
      {"W300 / SB150 U / 90",
       {{"GX", "300", "W300"}, {"GX", "300", "SB150", "", "", "U"}, {"GX", "300", "90"}},
       {"0+0", "", "0+2.36", "0+2.855"}},
      {"W600 / pipe / 90",
       {{"GX", "300", "W600"}, {"GX", "300", "1"}, {"GX", "300", "90"}},
       {"0+0", "", "0+8.335", "0+8.83"}},
      {"T150 / liner / 90",
       {{"GX", "300", "T150"}, {"GX", "300", "1"}, {"GX", "300", "90"}},
       {"0+0", "", "0+1.087", "0+1.582"}},
      {"90 / liner / 90",
       {{"GX", "300", "90"}, {"GX", "300", "1"}, {"GX", "300", "90"}},
       {"0+0", "", "0+1.557", "0+2.052"}},
      {"SB150 F / liner / 90",
       {{"GX", "300", "SB150", "", "", "F"}, {"GX", "300", "1"}, {"GX", "300", "90"}},
       {"0+0", "", "0+1.317", "0+1.812"}},
      {"SB150 SW / liner / 90",
       {{"GX", "300", "SB150", "", "", "SW"}, {"GX", "300", "1"}, {"GX", "300", "90"}},
       {"0+0", "", "0+1.347", "0+1.842"}},
  };
  for (const auto& c : cases) {
    for (const char* calculations :
         {" recalc-stations 1", " recalc-stations 1 recalc-stations 1"}) {
      SCOPED_TRACE(std::string(c.what) + calculations);
      const auto run =
          sayanami::testing::RunDriver("load-data " + std::string(SAYANAMI_DATA_DIR) + " new" +
                                       TypeCatalogueRows(c.rows) + calculations + " print-route");
      ASSERT_EQ(run.exitCode, 0) << run.out;
      std::vector<std::string> stations = CatalogueRouteStations(run.out);
      ASSERT_GE(stations.size(), c.stations.size()) << run.out;
      stations.resize(c.stations.size());
      EXPECT_EQ(stations, c.stations) << run.out;
    }
  }
}

// A welded S-bend where the kind changes to it, ending its stretch before
// a section break and another stretch: TV φ40 pipe 1 × 4,000 from No.0, HTV
// S-bend SB (420 along, 420 in plan; 210 | 210 under SW, its welded
// allowance 210 - 200 = 10), a blank row, a P φ75 pipe. The S-bend stands
// at its bend point, 4,000 + 210 = No.0＋4.210, the end 420 past the
// pipe, No.0＋4.420. (The pipe was counted again: No.0＋8.640.)
TEST(DriverCatalogueStations, AWeldedSBendWhereTheKindChangesEndsItsStretchOnce) {
  const auto run = sayanami::testing::RunDriver(
      "load-data " + std::string(SAYANAMI_DATA_DIR) + " new" + CatalogueKey(1, 1, "0") +
      CatalogueKey(1, 3, "TV") + CatalogueKey(1, 4, "40") + CatalogueKey(1, 5, "1") +
      CatalogueKey(3, 3, "HTV") + CatalogueKey(3, 4, "40") + CatalogueKey(3, 5, "SB") +
      CatalogueKey(7, 3, "P") + CatalogueKey(7, 4, "75") + CatalogueKey(7, 5, "1") +
      CatalogueKey(3, 8, "SW") + " recalc-stations 1 print-route");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::vector<std::string> stations = CatalogueRouteStations(run.out);
  ASSERT_GE(stations.size(), 3u) << run.out;
  stations.resize(3);
  EXPECT_EQ(stations, (std::vector<std::string>{"0+0", "0+4.21", "0+4.42"})) << run.out;
}

// The first row of another joint right after a hydrant bend that carries
// its own station counts from that station (catalogue 2): V φ200 pipe
// 5,000, cut pipe 370, hydrant bend BFDSM (legs 0 | 370), K pipe 5,000, air
// valve A (legs 210). The bend at its point, 5,000 + 370 + 0 = No.0＋5.370;
// the K pipe 370 + 5,000 on, No.0＋10.740; the valve 210 on, No.0＋10.950;
// the end 210 on, No.0＋11.160. (The K pipe counted the 5,740 before the
// bend once more: No.0＋16.110.) Joining V and K asks a question too.
TEST(DriverCatalogueStations, AnotherJointAfterAHydrantBendCountsFromItsStation) {
  const auto run = sayanami::testing::RunDriver("load-data " + std::string(SAYANAMI_DATA_DIR) +
                                                " new settings-open settings-text DATAFILE " +
                                                Quoted("鞘並図2.DAT") + " settings-ok" +
                                                TypeCatalogueRows({{"V", "200", "1"},
                                                                   {"V", "200", "2", "370"},
                                                                   {"V", "200", "BFDSM"},
                                                                   {"K", "200", "1"},
                                                                   {"V", "200", "A"}}) +
                                                " recalc-stations 1 print-route");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  std::vector<std::string> stations = CatalogueRouteStations(run.out);
  ASSERT_GE(stations.size(), 6u) << run.out;
  stations.resize(6);
  EXPECT_EQ(stations,
            (std::vector<std::string>{"0+0", "", "0+5.37", "0+10.74", "0+10.95", "0+11.16"}))
      << run.out;
}

// A reducer that starts a run after an existing pipe takes the front or
// back mark F or B, which names no bend: the pipe after it keeps its
// station. F φ450 pipe 1 × 5,000 from No.0, X 3,000, the F reducer K350
// (355), F φ350 pipes 1 × 5,000 and 1 × 5,000: the reducer at 5,000 +
// 3,000 = No.0＋8.000, the pipe after it at its small end, 355 on,
// No.0＋8.355, the end 10,000 further, No.0＋18.355. (Under F or B the
// pipe carried no station.)
TEST(DriverCatalogueStations, AReducersEndMarkNamesNoBend) {
  const std::string route =
      "load-data " + std::string(SAYANAMI_DATA_DIR) + " new" + CatalogueKey(1, 1, "0") +
      CatalogueKey(1, 3, "F") + CatalogueKey(1, 4, "450") + CatalogueKey(1, 5, "1") +
      CatalogueKey(1, 6, "1") + CatalogueKey(3, 3, "X") + CatalogueKey(3, 4, "450") +
      CatalogueKey(4, 6, "3000") + CatalogueKey(5, 3, "F") + CatalogueKey(5, 4, "450") +
      CatalogueKey(5, 5, "K350") + CatalogueKey(7, 3, "F") + CatalogueKey(7, 4, "350") +
      CatalogueKey(7, 5, "1") + CatalogueKey(7, 6, "1") + CatalogueKey(9, 3, "F") +
      CatalogueKey(9, 4, "350") + CatalogueKey(9, 5, "1") + CatalogueKey(9, 6, "1");
  for (const char* mark : {"", "F", "B"}) {
    SCOPED_TRACE(std::string("mark ") + mark);
    const auto run = sayanami::testing::RunDriver(
        route + (*mark == '\0' ? std::string() : CatalogueKey(5, 8, mark)) +
        " recalc-stations 1 print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(CatalogueRouteStations(run.out),
              (std::vector<std::string>{"0+0", "0+5", "0+8", "0+8.355", "", "0+18.355"}))
        << run.out;
  }
}

// A gate valve marked F right after a water meter counts from the meter's
// station after each 測点計算, also once the pipes before them change
// (water-service catalogue, φ20): SS pipes of 4,000 from No.0, meter M
// (0 | 190), gate valve V (0 | 70), flanged pipe 1F 4,000, the end row
// 9999, then F typed on the valve. One pipe: the meter at 4,000, the valve 190 on, 4,190,
// the end 70 + 4,000 further, 8,260. Then 10 pipes: the meter at 10 ×
// 4,000 = 40,000, the valve at 40,190, the end at 44,260. (The valve kept
// the run 4,000 + 190 from the first calculation and counted it on from
// the meter: 44.19 and 48.26.)
TEST(DriverCatalogueStations, AValveAfterAMeterCountsFromItOnceThePipesChange) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  std::string session =
      "load-data " + Quoted(data.path()) + " new settings-open settings-text DATAFILE " +
      Quoted("鞘並図給水.DAT") + " settings-ok" +
      TypeCatalogueRows(
          {{"SS", "20", "1"}, {"Z", "20", "M"}, {"Z", "20", "V"}, {"SS", "20", "1F"}}) +
      CatalogueKey(29, 1, "9999") + CatalogueKey(5, 8, "F");
  const struct {
    const char* count;  // typed on row 1 before the calculation ("" none)
    std::vector<std::string> stations;
  } steps[] = {
      {"", {"0+0", "0+4", "0+4.19", "", "0+8.26"}},
      {"10", {"0+0", "0+40", "0+40.19", "", "0+44.26"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string("count ") + step.count);
    if (*step.count != '\0') session += CatalogueKey(1, 6, step.count);
    session += " recalc-stations 1";
    const auto run = sayanami::testing::RunDriver(session + " print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<std::string> stations = CatalogueRouteStations(run.out);
    ASSERT_GE(stations.size(), step.stations.size()) << run.out;
    stations.resize(step.stations.size());
    EXPECT_EQ(stations, step.stations) << run.out;
  }
}

}  // namespace
