// Writing the route document, format version "31": 15 header records of the
// committed settings, then two records per data row 1 .. RowCount+1; CR LF
// line ends, code page 932. Texts are written in double quotes; a double
// quote inside a text is written as "＂" (full-width) so that the document
// still reads back field by field.
#pragma once

#include <string>

namespace sayanami {

struct AppState;

inline constexpr char16_t kRouteDocVersion[] = u"31";
inline constexpr char16_t kRouteDocExtension[] = u".SNM";

// The whole text of the document for the current route and settings.
std::u16string RouteDocumentText(const AppState& state);

// File operation 12: writes DocPath and keeps the stamp of what it wrote in
// DocStamp, then blanks the rows past the data. A number that is not finite
// or past what the program can show stops it first with error 6, whose
// description names the row and column (or the setting) and the value:
// nothing is written and the old file stays as it was.
void WriteRouteDocument(AppState& state);

}  // namespace sayanami
