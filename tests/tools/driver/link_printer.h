// The links from route rows to material rows as tab-separated text: one line
// per route row 1..RowCount, then route row 504 (the EF socket or collar of
// polyethylene pipes).
#pragma once

#include <ostream>

#include "model/route_table.h"

namespace sayanami::driver {

void PrintLinks(const RouteTable& route, std::ostream& out);

}  // namespace sayanami::driver
