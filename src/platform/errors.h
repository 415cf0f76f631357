// Run-time errors: one exception type carrying the error number and the
// Japanese description that the error box shows.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace sayanami {

// Error numbers used by the program.
enum ErrorNumber : int32_t {
  kErrInvalidArgument = 5,
  kErrOverflow = 6,
  kErrSubscriptOutOfRange = 9,
  kErrDivisionByZero = 11,
  kErrTypeMismatch = 13,
  kErrBadFileNameOrNumber = 52,
  kErrFileNotFound = 53,
  kErrFileAlreadyOpen = 55,
  kErrDeviceIo = 57,
  kErrDiskFull = 61,
  kErrInputPastEndOfFile = 62,
  kErrPermissionDenied = 70,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrInvalidPicture = 481,
  kErrPrinter = 482,
  kErrCancelled = 32755,
  // A calculation stopped before storing a result the route cannot hold;
  // the description is the whole message, shown as a warning.
  kErrCalculationStopped = 32756,
};

// The description shown for an error number ("" is never returned: unknown
// numbers get a generic text).
std::u16string StandardErrorDescription(int32_t number);

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int32_t number);
  RuntimeError(int32_t number, std::u16string description);

  int32_t number() const { return number_; }
  const std::u16string& description() const { return description_; }

 private:
  int32_t number_;
  std::u16string description_;
};

[[noreturn]] void RaiseError(int32_t number);
[[noreturn]] void RaiseError(int32_t number, std::u16string description);

// Thrown after the platform has been asked to end the program, so that the
// call stack unwinds in tests where the double records the request and returns.
struct ProgramEnded {
  int exitCode = 0;
};

}  // namespace sayanami
