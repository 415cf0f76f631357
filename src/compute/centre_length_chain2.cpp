// Chain 2 of the pipe-centre phase: a fitting row with a length of its own
// adds its first length, then the S-bend corrections by bend text and
// orientation. First match wins, also when its effect is empty.
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/size_angle_texts.h"
#include "compute/centre_length_first_chains.h"
#include "model/app_state.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;

std::string RunOwnLengthChain(LengthPass& p) {
  AppState& s = p.state;
  RouteTable& t = s.route;
  const int32_t r = p.r;
  const std::u16string& C = p.C[0];
  const std::u16string& B = p.B[0];
  const std::u16string& Bp = p.B[-1];
  double& CL1 = t.CentreLen1[r];
  double& CL2 = t.CentreLen2[r];

  // Straight pipes, valves and rows without a first length (other than
  // S-bends) are left to the next chain. A pipe of the second straight kind
  // holds its count there, not a leg: it adds its length alone.
  if (p.E[0] == kCatStraight || p.E[0] == kCatStraight2 ||
      IsOneOf(C, {u"3P", u"4P", u"V", u"FJ", u"FA", u"GV"}) ||
      (t.Length1[r] == 0 && !Contains(C, u"SB")))
    return "";

  // Own length, unless a run start already carries exactly it.
  if (!((p.J[-1].empty() || p.J[-1] == u"X") && CL1 == t.Length1[r])) {
    CL1 = CL1 + t.Length1[r];
    p.LegState = 1;
  }

  if (!Contains(C, u"SB")) return "own";
  const double dia = t.Diameter[r];
  auto wValue = [&] { return SBendWeldedMiddle(s, r); };
  auto wSplit = [&] {
    CL2 = wValue();
    CL1 = CL1 - CL2;
  };

  if (IsSBendBackCode(B) && dia > 0 && p.J[0] == p.J[-1]) {
    CL1 = CL1 + SBendLengthDifference(s, r);
    return "S1";
  }
  if (IsOneOf(B, {u"BW", u"DBW", u"UBW"}) && dia > 0) {
    CL1 = CL1 + SBendLengthDifference(s, r);
    wSplit();
    return "S2";
  }
  if ((IsOneOf(B, {u"F", u"DF", u"UF"}) || Bp == u"B") && dia < 0) {
    CL1 = CL1 + SBendLengthDifference(s, r);
    return "S3";
  }
  if (IsOneOf(B, {u"FW", u"DFW", u"UFW", u"SW"}) && dia < 0) {
    CL1 = CL1 + SBendLengthDifference(s, r);
    wSplit();
    return "S4";
  }
  if ((Contains(B, u"FW") || B == u"SW") && dia > 0) {
    CL2 = wValue();
    return "S5";
  }
  if (Contains(B, u"BW") && dia < 0) {
    CL2 = wValue();
    return "S6";
  }
  if (B == u"SU" && dia < 0) {
    CL1 = CL1 + t.Length2[r];
    return "S7";
  }
  return "own";
}

void CentreLengthChain2(LengthPass& p) { RunOwnLengthChain(p); }

}  // namespace sayanami
