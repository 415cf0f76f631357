// The file side of the main window: open, save, save as and merge of route
// documents, the one routine that runs every common dialog, the saved mark
// and the system-family query of the print dialog.
//
// A save tells whether the document on disk is now current (written, or
// already current by the saved mark); the commands that offer a save before
// they go on (新規入力, 終了, open, merge, the settings-file choice) go on
// only then. The saved state (DataModified and CadExported 0, SavedMark set)
// is given only after the write, and a failed write keeps the flags and the
// document's name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;
struct Settings;

// Kinds of RunCommonDialog.
enum DialogKind : int {
  kDialogOpenDocument = 1,
  kDialogSaveDocumentAs = 2,
  kDialogPrintInput = 3,
  kDialogPrintMaterial = 4,
  kDialogOpenSettingsFile = 5,
  kDialogSaveSettingsFileAs = 6,
  kDialogMergeDocument = 7,
};

// Runs one common dialog with what follows it; arg as each kind uses it
// (kinds 3 and 4: the highest printable row; kind 5: out, 1 when a settings
// file was chosen, 2 when the user cancelled the save prompt or the save of
// the current settings failed). Cancel raises error 32755; other kinds do
// nothing. Kinds 1, 2 and 7 answer whether they read, wrote or merged a
// document.
bool RunCommonDialog(AppState& state, int32_t kind, int32_t& arg);

// The operating-system family for the print dialog (WindowsPlatformId and
// its copy); a family other than 1 or 2 leaves them as they are.
void DetectWindowsPlatform(AppState& state);

// Says in a box (critical icon, under the error title) that the file at path
// (a route document, a settings file) does not exist, so that nothing was
// read.
void ReportFileNotFound(AppState& state, std::u16string_view path);

// The folder the open and merge dialogs open in: the data folder, or the
// current folder while none is named.
std::u16string DataFolder(const Settings& s);

// The route has no document name from now on (DocPath stays): the file
// label shows the data folder.
void NameNoDocument(AppState& state);

// Sets the saved mark and shows it on the toolbar.
void SetSavedMark(AppState& state, bool saved);

// The menu and toolbar commands. Each traps its own errors: a cancelled
// dialog ends it silently, any other error is shown with its error prefix.
// Open and merge: a document that is not there, or that cannot be read
// whole, changes nothing; a box says which file and what is wrong with it.
// A document whose records end before the data rows its first record
// counts opens as the rows read whole and a new end row, without a name and
// modified; a merge of one changes nothing. One that lacks only (part of)
// its end row opens under its name, unmodified.
void OpenDocumentCommand(AppState& state);
// True when the document on disk is current after it. Before it writes
// over a file that another program changed since this window read or wrote
// it, it asks: はい writes, いいえ (the default) runs save as, キャンセル
// stops. Every save prompt of the other commands comes through here. The
// question it asks of a document without a name is titled with the command
// the user gave: 上書き保存, or the one whose save prompt ran it
// (promptTitleId).
bool SaveCommand(AppState& state);
bool SaveCommand(AppState& state, int32_t promptTitleId);
bool SaveAsCommand(AppState& state);
void MergeCommand(AppState& state);

}  // namespace sayanami
