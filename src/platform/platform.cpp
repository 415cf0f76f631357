/*
 * Pairs the port's exit request with a throw, so control never returns.
 */
#include "platform/platform.h"

#include "platform/errors.h"

namespace sayanami {

void EndProgram(Platform& platform, int exitCode) {
  platform.process.EndProgram(exitCode);
  throw ProgramEnded{exitCode};
}

}  // namespace sayanami
