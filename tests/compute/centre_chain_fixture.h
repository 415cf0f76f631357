// A row length pass set up by hand for the centre-length case chains: the
// context is filled directly, the shared steps and the end-condition test
// are recorded instead of run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "compute/centre_length_cases.h"
#include "compute/length_pass.h"
#include "support/recording_platform.h"

namespace sayanami::testing {

struct CentreChainFixture {
  static constexpr int32_t kRow = 6;

  TestEnvironment env;
  AppState& s = env.state;
  RouteTable& t = s.route;
  LengthPass p{s, kRow};
  std::vector<std::string> calls;
  // Answers of the end-condition test by (rule, offset); 0 when not listed.
  std::map<std::pair<int32_t, int32_t>, int32_t> ends;

  centre_cases::CentreCaseSteps Recording() {
    centre_cases::CentreCaseSteps steps;
    steps.restart = [this](LengthPass&) { calls.push_back("restart"); };
    steps.moveLeg = [this](LengthPass&) { calls.push_back("move"); };
    steps.atTransition = [this](LengthPass&) { calls.push_back("transition"); };
    steps.endCondition = [this](const AppState&, int32_t rule, int32_t row) {
      const auto it = ends.find({rule, row - kRow});
      return it == ends.end() ? 0 : it->second;
    };
    return steps;
  }

  std::string Chain3() { return centre_cases::RunRestartChain(p, Recording()).fired; }
  std::string Chain4() { return centre_cases::RunFittingChain(p, Recording()).fired; }

  // Context by offset.
  CentreChainFixture& J(int32_t o, std::u16string v) { return p.J[o] = std::move(v), *this; }
  CentreChainFixture& E(int32_t o, std::u16string v) { return p.E[o] = std::move(v), *this; }
  CentreChainFixture& M(int32_t o, std::u16string v) { return p.M[o] = std::move(v), *this; }
  CentreChainFixture& C(int32_t o, std::u16string v) { return p.C[o] = std::move(v), *this; }
  CentreChainFixture& B(int32_t o, std::u16string v) { return p.B[o] = std::move(v), *this; }
  CentreChainFixture& F(int32_t o, std::u16string v) { return p.F[o] = std::move(v), *this; }
  CentreChainFixture& D(int32_t o, int32_t v) { return p.D[o] = v, *this; }
  CentreChainFixture& A(int32_t o, double v) { return p.A[o] = v, *this; }
  // Table values by offset.
  CentreChainFixture& Cat(int32_t o, int16_t v) { return t.Category[kRow + o] = v, *this; }
  CentreChainFixture& Class(int32_t o, int16_t v) { return t.ClassCode[kRow + o] = v, *this; }
  CentreChainFixture& Len(int32_t o, double l1, double l2) {
    t.Length1[kRow + o] = l1;
    t.Length2[kRow + o] = l2;
    return *this;
  }
  CentreChainFixture& Centre(int32_t o, double c1, double c2 = 0) {
    t.CentreLen1[kRow + o] = c1;
    t.CentreLen2[kRow + o] = c2;
    return *this;
  }
  CentreChainFixture& StationLen(int32_t o, double v) { return t.StationLen1[kRow + o] = v, *this; }
  CentreChainFixture& Dia(int32_t o, double v) { return t.Diameter[kRow + o] = v, *this; }
  CentreChainFixture& Kind(int32_t o, std::u16string v) {
    return t.PipeKind[kRow + o] = std::move(v), *this;
  }
  CentreChainFixture& End(int32_t rule, int32_t o, int32_t v = 1) {
    return ends[{rule, o}] = v, *this;
  }
  CentreChainFixture& Kata(int16_t v) { return s.settings.KATAOTIKAN = v, *this; }
  CentreChainFixture& Vpts(int32_t v) { return s.settings.VPTSKANSYUBETU = v, *this; }
  CentreChainFixture& Slope(std::u16string v = u"U22") {
    return s.OpenSlopeBend = std::move(v), *this;
  }
  CentreChainFixture& Leg(int32_t v) { return p.LegState = v, *this; }
  CentreChainFixture& Deducted(int32_t v = 1) { return p.PrecedingDeducted = v, *this; }

  double CL1(int32_t o) const { return t.CentreLen1[kRow + o]; }
  double CL2(int32_t o) const { return t.CentreLen2[kRow + o]; }
};

// One row of a table of cases: how to set the pass up, the case expected to
// fire and the shared steps expected to be called, in order.
struct ChainCase {
  const char* name;
  std::function<void(CentreChainFixture&)> setup;
  std::string fired;
  std::vector<std::string> calls;
};

}  // namespace sayanami::testing
