// Small routes for the station-calculation tests: pipes and bends of one
// joint kind, with the station lengths the length pass would have written.
#pragma once

#include <cstdint>
#include <string>

#include "model/app_state.h"
#include "support/recording_platform.h"

namespace sayanami::testing {

struct StationRoute {
  TestEnvironment env;
  AppState& state = env.state;
  RouteTable& t = state.route;

  StationRoute() { state.settings.LEN = 50; }

  // A straight pipe (socket left, spigot right) at row r.
  StationRoute& Pipe(int32_t r, double diameter = 100, double stationLen1 = 0,
                     std::u16string kind = u"K") {
    Row(r, kind, diameter, u"1", 1, stationLen1);
    return *this;
  }
  // A 45-degree bend at row r: a station point between two rows of its kind.
  StationRoute& Bend(int32_t r, double diameter = 100, double stationLen1 = 0,
                     std::u16string kind = u"K") {
    Row(r, kind, diameter, u"45", 3, stationLen1);
    return *this;
  }
  // A typed station on row r.
  StationRoute& Station(int32_t r, int16_t no, double plus) {
    t.StationNo[r] = no;
    t.PlusStation[r] = plus;
    t.StationNoEntered[r] = 1;
    t.PlusEntered[r] = 1;
    return *this;
  }
  StationRoute& Rows(int16_t count) {
    t.RowCount = count;
    return *this;
  }

  void Row(int32_t r, const std::u16string& kind, double diameter, const std::u16string& code,
           int16_t category, double stationLen1) {
    t.PipeKind[r] = kind;
    t.Diameter[r] = diameter;
    t.ItemCode[r] = code;
    t.ClassCode[r] = 1;
    t.Category[r] = category;
    t.KindStatus[r] = 0;
    t.StationLen1[r] = stationLen1;
    t.CentreLen1[r] = stationLen1;
  }
};

}  // namespace sayanami::testing
