// Route columns of the rows around the pass's row, addressed by offset, and
// the small text tests the station-distance steps share. Values are read at
// the moment of each test, since the steps write the rows as they go.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "codes/code_matching.h"
#include "compute/length_pass.h"
#include "model/app_state.h"

namespace sayanami::station_rows {

using code_match::Contains;
using code_match::IsAmong;
using code_match::IsOneOf;

inline constexpr std::u16string_view kStraight = u"直管";
inline constexpr std::u16string_view kReducer = u"片落管";
inline constexpr std::u16string_view kValve = u"仕切弁";
inline constexpr std::u16string_view kFlexible = u"可撓管";
inline constexpr std::u16string_view kSocket = u"ソケット";
inline constexpr std::u16string_view kCollar = u"継ぎ輪";
inline constexpr std::u16string_view kReducingValve = u"減圧弁";
inline constexpr std::u16string_view kBend = u"曲管";
inline constexpr std::u16string_view kBranch = u"分岐";
inline constexpr std::u16string_view kFlangedBranch = u"F分岐";
inline constexpr std::u16string_view kSplitTee = u"割Ｔ";
inline constexpr std::u16string_view kShortPipe2 = u"短管２号";
inline constexpr std::u16string_view kJointMaterial = u"接合材";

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
