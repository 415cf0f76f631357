// The life cycle of the program: start-up (the main window's load), 新規入力,
// 終了 and the window's close request.
#pragma once

#include <string>
#include <vector>

namespace sayanami {

struct AppState;

// The whole start-up on a built state: the program's data files, the window's
// captions and menu checks, the empty input view and, when the command line
// (the arguments joined by one blank) names a route document, that document.
// A missing catalogue or quantity file is passed over silently (a missing
// settings file is written from the defaults, a missing document is said in
// a box); a file that cannot be read is named in a box with what is wrong
// with it, and the start goes on without it (an empty catalogue or quantity
// table, the default settings, no document). Any other error is shown and
// ends the program (ProgramEnded).
void FormLoad(AppState& state, const std::vector<std::u16string>& arguments);

// The command line as start-up reads it: the arguments joined by one blank,
// then trimmed.
std::u16string CommandLineText(const std::vector<std::u16string>& arguments);

// Splits the command line's document path into DocPath, DocTitle and DATADIR:
// double quotes around it are dropped, the folder is everything up to the
// last "/", and the title loses a ".SNM" extension in any case.
void NameCommandLineDocument(AppState& state, std::u16string_view commandLine);

// 新規入力: asks to save while the document is modified or exported (Cancel,
// or a save that did not happen, changes nothing), then empties the route.
void NewInputCommand(AppState& state);

// 終了: asks to save while the document is modified or exported, then ends
// the program (ProgramEnded); returns when the user cancels or the save did
// not happen.
void ExitCommand(AppState& state);

// The window's close request: runs 終了. The window itself never closes here;
// the program ends inside 終了. Returns true: the close is cancelled.
bool CloseRequest(AppState& state);

}  // namespace sayanami
