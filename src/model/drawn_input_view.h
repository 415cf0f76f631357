// What the input view on screen was drawn from. After an edit only what a
// fresh drawing of the route would show otherwise is drawn again: the rows
// whose values, or those of the rows near them, differ from the values they
// were drawn from, and the rows whose cells an edit wrote one at a time on
// its way (which may show a state in between).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/material_table.h"
#include "model/route_table.h"
#include "model/settings.h"

namespace sayanami {

struct DrawnInputView {
  // True while the input view is the view on screen.
  bool shown = false;
  // True when its last drawing was finished: the values below are those
  // every row was drawn from.
  bool complete = false;
  // True while the view draws rows itself: those writes mark nothing.
  bool drawing = false;
  // The route and the committed settings as the view's rows were drawn
  // from them (PartCode aside: drawing sets it).
  RouteTable route;
  SettingValues settings;
  // The material table's joint codes and sizes as the 総延長 texts were
  // drawn from them: the text of a K row at a stretch's start reads the
  // material row after the route row's number, so a material build (an
  // output command run from the input view) changes it.
  MaterialColumn<std::u16string> materialJoints;
  MaterialColumn<double> materialSizes;
  // Per route row 0..kRouteRows.hi: 1 when a cell of it was written one at
  // a time since the row was drawn.
  std::vector<uint8_t> written = std::vector<uint8_t>(kRouteRows.hi + 1, 0);
  // Per route row 0..kRouteRows.hi: the open vertical slope as the 総延長
  // texts' walk down the route leaves it after the row (row 0: none open).
  std::vector<std::u16string> slopeAfter = std::vector<std::u16string>(kRouteRows.hi + 1);
};

}  // namespace sayanami
