// The libFuzzer entry of one file reader; the build compiles this file once
// per reader, naming it in SAYANAMI_FUZZ_TARGET.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_harness.h"

namespace {

sayanami::fuzzing::FuzzSession& Session() {
  // libFuzzer calls the entry with no context of its own: the session (its
  // folder and loaded data set) lives as long as the process.
  static sayanami::fuzzing::FuzzSession session(
      *sayanami::fuzzing::FuzzTargetNamed(SAYANAMI_FUZZ_TARGET), SAYANAMI_DATA_DIR,
      SAYANAMI_FIXTURES_DIR);
  return session;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Session();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string finding =
      Session().Run(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!finding.empty()) {
    std::fprintf(stderr, "\n%s: %s\n", SAYANAMI_FUZZ_TARGET, finding.c_str());
    std::abort();
  }
  return 0;
}
