// Geometry between two bend points (IP): modes 8 and 18 of the row
// recomputation.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// mode 8: the bend pair may open no earlier than the input grid's cursor row;
// mode 18: from the top of the route.
void RecalcIpGeometry(AppState& state, int32_t row, int32_t mode);

}  // namespace sayanami
