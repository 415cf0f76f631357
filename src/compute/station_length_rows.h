// Route columns of the rows around the pass's row, addressed by offset, and
// the small text tests the station-distance steps share. Values are read at
// the moment of each test, since the steps write the rows as they go.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "compute/length_pass.h"
#include "model/app_state.h"

namespace sayanami::station_rows {

using code_match::Contains;
using code_match::IsAmong;
using code_match::IsOneOf;

inline bool NoJoint(std::u16string_view j) { return j.empty() || j == u"X"; }

class Rows {
 public:
  explicit Rows(LengthPass& p) : t_(p.state.route), r_(p.r) {}

  double& SL1(int32_t o) { return t_.StationLen1[At(o)]; }
  double& SL2(int32_t o) { return t_.StationLen2[At(o)]; }
  double& CL1(int32_t o) { return t_.CentreLen1[At(o)]; }
  double CL2(int32_t o) const { return t_.CentreLen2[At(o)]; }
  double L1(int32_t o) const { return t_.Length1[At(o)]; }
  double L2(int32_t o) const { return t_.Length2[At(o)]; }
  double Dia(int32_t o) const { return t_.Diameter[At(o)]; }
  int32_t Cat(int32_t o) const { return t_.Category[At(o)]; }
  int32_t Class(int32_t o) const { return t_.ClassCode[At(o)]; }
  int32_t Entered() const { return t_.StationLenEntered[At(0)]; }
  const std::u16string& Kind(int32_t o) const { return t_.PipeKind[At(o)]; }
  const std::u16string& Code(int32_t o) const { return t_.ItemCode[At(o)]; }

 private:
  int32_t At(int32_t o) const { return r_ + o; }

  RouteTable& t_;
  const int32_t r_;
};

}  // namespace sayanami::station_rows
