// How a calculation over the route ended.
#pragma once

#include <cstdint>

namespace sayanami {

// What a calculation stores in its caller's row variable after it has shown
// an input-error message; callers stop on it.
inline constexpr int32_t CalcAbortCode = 502;

// The same outcome as its own value: with 501 data rows a walk can also stop
// normally at row 502, so callers that must tell the two apart use this.
// Stopped: a typed station whose number and plus differ in sign ended the
// station walk at once after its box; the rows after it were not walked,
// and the caller's row keeps the start row.
enum class CalcStatus { Completed, Aborted, Stopped };

}  // namespace sayanami
