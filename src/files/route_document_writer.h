// Writing the route document, format version "31": 15 header records of the
// committed settings, then two records per data row 1 .. RowCount+1; CR LF
// line ends, code page 932. Texts are written in double quotes; a double
// quote inside a text is written as "＂" (full-width) so that the document
// still reads back field by field.
#pragma once

#include <string>
#include <string_view>

namespace sayanami {

struct AppState;

inline constexpr char16_t kRouteDocVersion[] = u"31";
inline constexpr char16_t kRouteDocExtension[] = u".SNM";

// The whole text of the document for the current route and settings.
std::u16string RouteDocumentText(const AppState& state);

// File operation 12: writes DocPath and keeps the stamp of what it wrote in
// DocStamp, then blanks the rows past the data. Nothing is written, and the
// old file stays as it was, when a number is not finite or past what the
// program can show (error 6, naming the row and column, or the setting, and
// the value) or a text has a character code page 932 cannot hold
// (UnmappableTextError).
void WriteRouteDocument(AppState& state);

// A text as the document gives it back after a save and an open: the
// look-alikes of code page 932 and the double quote replaced by what the
// file holds. A commit stores free text in this form, so that what the
// user sees is what a reopened document shows.
std::u16string DocumentTextForm(std::u16string_view text);

}  // namespace sayanami
