#include "commands/window/lifecycle.h"

#include <algorithm>

#include "commands/editor/cell_editor.h"
#include "commands/grid/input_grid.h"
#include "commands/window/document_commands.h"
#include "commands/window/ui_state.h"
#include "files/file_operations.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/route_memory.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

MsgAnswer AskToSave(AppState& state, int32_t titleId) {
  MessageBoxRequest box;
  box.text = ErrorText(kTextSavePrompt);
  box.title = ErrorText(titleId);
  box.buttons = MsgButtons::YesNoCancel;
  return state.platform.messageBoxes.Show(box);
}

// The save question of 新規入力 and 終了: false when the command must stop
// (Cancel, or Yes and the document was not saved).
bool OfferSave(AppState& state, int32_t titleId) {
  if (state.flags.DataModified != 1 && state.flags.CadExported != 1) return true;
  switch (AskToSave(state, titleId)) {
    case MsgAnswer::Cancel: return false;
    case MsgAnswer::Yes: return SaveCommand(state, titleId);
    default: return true;
  }
}

void StartUp(AppState& state, const std::u16string& commandLine) {
  // Without a registered program folder the data files are looked up in the
  // current folder, with or without a document on the command line.
  DocumentFlags& f = state.flags;
  StartEmptyRoute(state);
  f.CadExported = 0;
  f.DataModified = 0;
  state.print.WindowsPlatformIdCopy = 0;
  DetectWindowsPlatform(state);
  LoadStartupData(state, !commandLine.empty());

  SetUiState(state, kUiListMasterFiles, BoolText(false));
  SetUiState(state, kUiSetFileLabel, DataFolder(state.settings));
  SetUiState(state, kUiListQuantityFiles, BoolText(false));
  SetUiState(state, kUiShowTotalMode, BoolText(false));
  SetUiState(state, kUiShowStationMode, BoolText(true));
  SetSavedMark(state, false);
  RefreshInputGrid(state, 0);
  if (commandLine.empty()) return;

  Settings& s = state.settings;
  const std::u16string previousPath = s.DocPath;
  const std::u16string previousTitle = s.DocTitle;
  const std::u16string previousFolder = s.DATADIR;
  NameCommandLineDocument(state, commandLine);
  const FileOpResult read = RunFileOperation(state, kReadRouteDocument);
  switch (read) {
    case FileOpResult::FileMissing: ReportFileNotFound(state, s.DocPath); [[fallthrough]];
    case FileOpResult::Failed:
      // Nothing was read: the start is that of a program without a document.
      s.DocPath = previousPath;
      s.DocTitle = previousTitle;
      s.DATADIR = previousFolder;
      return;
    default: break;
  }
  f.InputFinished = 1;
  if (read == FileOpResult::RowsMissing) {
    // As the open command takes a document cut short (or holding rows past
    // its count): the rows it holds, without a name, to be saved under one
    // the user gives.
    NameNoDocument(state);
    f.DataModified = 1;
  } else {
    SetUiState(state, kUiSetFileLabel, s.DocPath);
  }
  RefreshInputGrid(state, 0);
}

}  // namespace

std::u16string CommandLineText(const std::vector<std::u16string>& arguments) {
  std::u16string line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += u' ';
    line += arguments[i];
  }
  return TrimBlanks(line);
}

void NameCommandLineDocument(AppState& state, std::u16string_view commandLine) {
  Settings& s = state.settings;
  std::u16string path(commandLine);
  if (InStr(path, u"\"") > 0) path = Mid(path, 2, std::max<int64_t>(Len(path) - 2, 0));
  const int32_t slash = InStrRev(path, std::u16string(1, kPathSeparator));
  const std::u16string title = Mid(path, slash + 1);
  s.DocPath = path;
  s.DATADIR = Left(path, Len(path) - Len(title));
  const std::u16string ext = ErrorText(kTextDocExtension);
  s.DocTitle = Len(title) >= Len(ext) && UCase(Right(title, Len(ext))) == ext
                   ? Left(title, Len(title) - Len(ext))
                   : title;
}

void FormLoad(AppState& state, const std::vector<std::u16string>& arguments) {
  try {
    StartUp(state, CommandLineText(arguments));
  } catch (const RuntimeError& e) {
    if (e.number() == kErrFileNotFound) return;
    ReportError(state, kSettingsFileErrorId, e);
    EndProgram(state.platform);
  }
}

void NewInputCommand(AppState& state) {
  try {
    if (!CommitPendingEntry(state)) return;
    if (!OfferSave(state, kTextNewInputTitle)) return;
    StartEmptyRoute(state);
    NameNoDocument(state);
    state.flags.CadExported = 0;
    state.flags.DataModified = 0;
    RefreshInputGrid(state, 0);
    SetSavedMark(state, false);
  } catch (const RuntimeError& e) {
    ReportError(state, kNewInputErrorId, e);
  }
}

void ExitCommand(AppState& state) {
  try {
    if (!CommitPendingEntry(state)) return;
    if (!OfferSave(state, kTextExitTitle)) return;
    EndProgram(state.platform);
  } catch (const RuntimeError& e) {
    ReportError(state, kExitErrorId, e);
  }
}

bool CloseRequest(AppState& state) {
  ExitCommand(state);
  return true;
}

}  // namespace sayanami
