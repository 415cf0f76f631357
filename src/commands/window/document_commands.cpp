#include "commands/window/document_commands.h"

#include <optional>
#include <string>
#include <utility>

#include "codes/number_ranges.h"
#include "commands/editor/cell_editor.h"
#include "commands/grid/input_grid.h"
#include "commands/window/ui_state.h"
#include "files/file_operations.h"
#include "files/route_document_reader.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/route_memory.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr int32_t kPrintDialogFlags = 0x140206;

MsgAnswer Ask(AppState& state, int32_t textId, MsgButtons buttons, int32_t titleId) {
  MessageBoxRequest box;
  box.text = ErrorText(textId);
  box.title = ErrorText(titleId);
  box.buttons = buttons;
  return state.platform.messageBoxes.Show(box);
}

// The question before a save writes over a file that another program has
// changed: はい writes over it, いいえ (the default) saves under another name,
// キャンセル saves nothing.
MsgAnswer AskOverwriteChangedFile(AppState& state) {
  MessageBoxRequest box;
  box.text = FilledText(kTextChangedOnDisk, {state.settings.DocPath});
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::YesNoCancel;
  box.defaultButton = 2;
  return state.platform.messageBoxes.Show(box);
}

// The file title less a ".SNM" extension in any case; a shorter title or
// one with another extension stays whole.
std::u16string TitleWithoutExtension(std::u16string_view title) {
  const std::u16string ext = ErrorText(kTextDocExtension);
  if (Len(title) >= Len(ext) && UCase(Right(title, Len(ext))) == ext)
    return Left(title, Len(title) - Len(ext));
  return std::u16string(title);
}

FileDialogRequest DocumentDialog(bool save, std::u16string folder, std::u16string fileName,
                                 int32_t titleId) {
  FileDialogRequest r;
  r.save = save;
  r.flags = save ? 0 : kFileMustExist;
  r.initialFolder = std::move(folder);
  r.fileName = std::move(fileName);
  r.title = ErrorText(titleId);
  r.filter = ErrorText(kTextDocumentFilter);
  return r;
}

// Runs the open dialog and reads the chosen document: Done, or RowsMissing
// for a document whose rows end early or run past its count, which opens as
// a route without a name. Any other answer read nothing: a dialog that
// returned no name (Failed), or a document that is missing or failed to read
// (its box shown), which leaves everything as it was.
FileOpResult OpenDocumentDialog(AppState& state) {
  Settings& s = state.settings;
  FileDialogResult chosen =
      state.platform.fileDialogs.Show(DocumentDialog(false, s.DATADIR, u"", kTextOpenDialogTitle));
  const std::u16string name = Trim(chosen.fileName);
  const std::u16string title = Trim(chosen.fileTitle);
  // A dialog that returned no name read nothing: the command stops as after a cancel.
  if (name.empty()) return FileOpResult::Failed;
  // A document that cannot be read at all changes nothing.
  const Settings settingsBefore = s;
  const RouteTable routeBefore = state.route;
  RouteMemory memoryBefore = KeepRouteMemory(state);
  s.DATADIR = Left(name, Len(name) - Len(title));
  s.DocTitle = TitleWithoutExtension(title);
  // The document keeps the path it was chosen by.
  s.DocPath = name;
  // The document is read into an empty route with nothing kept for the one
  // it replaces. (A merge keeps it all: it appends below the rows it names.)
  StartEmptyRoute(state);
  SetGenten(s, 1);
  s.JWCYOKO = s.JWCTATE = s.JWCX = s.JWCY = 0;
  const FileOpResult read = RunFileOperation(state, kReadRouteDocument);
  switch (read) {
    case FileOpResult::FileMissing: ReportFileNotFound(state, name); [[fallthrough]];
    case FileOpResult::Failed:
      s = settingsBefore;
      state.route = routeBefore;
      RestoreRouteMemory(state, std::move(memoryBefore));
      SetUiState(state, kUiShowStationMode, u"");
      return read;
    default: break;
  }
  state.flags.InputFinished = 1;
  if (read == FileOpResult::RowsMissing)
    NameNoDocument(state);
  else
    SetUiState(state, kUiSetFileLabel, s.DocPath);
  return read;
}

// The name the save dialog proposes: the document's own, or none for a
// document without a name (its extension alone would name a hidden file).
std::u16string ProposedDocumentName(const Settings& s) {
  return s.DocTitle.empty() ? u"" : s.DocTitle + ErrorText(kTextDocExtension);
}

bool SaveDocumentAsDialog(AppState& state) {
  Settings& s = state.settings;
  FileDialogResult chosen = state.platform.fileDialogs.Show(
      DocumentDialog(true, s.DocPath, ProposedDocumentName(s), kTextSaveAsDialogTitle));
  if (Trim(chosen.fileName).empty()) return false;
  const std::u16string previousPath = s.DocPath;
  const std::u16string previousTitle = s.DocTitle;
  SplitDialogPath(state, chosen.fileName, chosen.fileTitle);
  // A name chosen with the extension in another case is kept as chosen.
  const std::u16string title = Trim(chosen.fileTitle);
  if (TitleWithoutExtension(title) != title)
    s.DocPath += title;
  else
    s.DocPath += s.DocTitle + ErrorText(kTextDocExtension);
  if (RunFileOperation(state, kWriteRouteDocument) != FileOpResult::Done) {
    // Not written: the document keeps its name.
    s.DocPath = previousPath;
    s.DocTitle = previousTitle;
    return false;
  }
  SetUiState(state, kUiSetFileLabel, s.DocPath);
  return true;
}

// Rows typed at one station interval mean other distances at another: a
// document made at an interval other than the current one is merged only
// when the user says so, and so is one that holds an interval no station
// can be counted in. いいえ (the default) merges nothing.
bool ConfirmMergeInterval(AppState& state, std::u16string_view path) {
  const std::optional<double> interval = RouteDocumentStationInterval(path);
  if (!interval || *interval == state.settings.LEN) return true;
  const std::u16string current = NumberText(state.settings.LEN);
  MessageBoxRequest box;
  box.text = StationIntervalUsable(*interval)
                 ? FilledText(kTextMergeOtherInterval, {path, NumberText(*interval), current})
                 : FilledText(kTextMergeIntervalNotUsable,
                              {path, NumberText(*interval), current, UsableStationIntervals()});
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Question;
  box.buttons = MsgButtons::YesNo;
  box.defaultButton = 2;
  return state.platform.messageBoxes.Show(box) == MsgAnswer::Yes;
}

bool MergeDocumentDialog(AppState& state) {
  Settings& s = state.settings;
  FileDialogResult chosen =
      state.platform.fileDialogs.Show(DocumentDialog(false, s.DATADIR, u"", kTextMergeDialogTitle));
  if (Trim(chosen.fileName).empty()) return false;
  if (!ConfirmMergeInterval(state, chosen.fileName)) return false;
  s.MergePath = chosen.fileName;
  switch (RunFileOperation(state, kMergeRouteDocument)) {
    case FileOpResult::FileMissing: ReportFileNotFound(state, s.MergePath); return false;
    case FileOpResult::Failed: return false;
    default: break;
  }
  state.flags.InputFinished = 1;
  return true;
}

// The folder the settings file is read from and written to: the program
// folder, or the current folder while none is named. The settings-file
// dialogs open there, not in the folder some other dialog used last.
std::u16string SettingsFolder(const Settings& s) {
  return s.FILEDIR.empty() ? CurrentDirectory() : s.FILEDIR;
}

void ChooseSettingsFile(AppState& state, int32_t& arg) {
  Settings& s = state.settings;
  FileDialogRequest r;
  r.flags = kFileMustExist;
  r.initialFolder = SettingsFolder(s);
  r.title = ErrorText(kTextOpenSettingsTitle);
  r.filter = ErrorText(kTextSettingsFilter);
  FileDialogResult chosen = state.platform.fileDialogs.Show(r);
  if (Trim(chosen.fileName).empty()) return;
  const std::u16string title = Trim(chosen.fileTitle);
  if (title != s.CfgFileName) {
    const MsgAnswer answer = Ask(state, kTextSavePrompt, MsgButtons::YesNoCancel, kTextReadTitle);
    arg = static_cast<int32_t>(answer);
    if (answer == MsgAnswer::Cancel) return;
    if (answer == MsgAnswer::Yes &&
        RunFileOperation(state, kWriteSettingsFile) != FileOpResult::Done) {
      // The current settings were not saved: the choice is dropped.
      arg = static_cast<int32_t>(MsgAnswer::Cancel);
      return;
    }
  }
  arg = 1;
  s.CfgFileName = title;
}

void SaveSettingsFileAs(AppState& state) {
  Settings& s = state.settings;
  FileDialogRequest r;
  r.save = true;
  r.initialFolder = SettingsFolder(s);
  r.fileName = s.CfgFileName;
  r.title = ErrorText(kTextSaveSettingsAsTitle);
  r.filter = ErrorText(kTextSettingsFilter);
  s.CfgFileName = Trim(state.platform.fileDialogs.Show(r).fileTitle);
}

void RunPrintDialog(AppState& state, int32_t kind, int32_t highestRow) {
  PrintDialogState& p = state.print;
  p.PrintPaperName = u"A4";
  p.PrintOrientation = 1;
  const int32_t span = kind == kDialogPrintInput ? 20 : 40;
  PrintDialogRequest request;
  request.flags = kPrintDialogFlags;
  request.orientation = 1;
  request.minPage = 1;
  request.maxPage = highestRow;
  request.fromPage = p.PrintFromRow;
  request.toPage = highestRow < span ? highestRow : p.PrintFromRow + span - 1;
  request.copies = 1;
  const PrintDialogResult result = state.platform.printDialog.Show(request);
  if (result.flags & kPrintPageNumbers) {
    p.PrintFromRow = result.fromPage;
    p.PrintToRow = result.toPage;
  } else {
    p.PrintFromRow = 1;
    p.PrintToRow = highestRow;
  }
  p.PrintCopies = result.copies;
  PrinterSurface& printer = state.platform.printer;
  printer.SetPrinterPaperSize(p.PrintPaperName);
  printer.SetPrinterOrientation(1);
  int32_t orientation = 1;
  switch (p.WindowsPlatformId) {
    case 1: orientation = state.platform.printDialog.ShowSetup(orientation); break;
    case 2:
      orientation = p.PrintOrientation;
      if (printer.PaperBin() != p.PrintBin) {
        MessageBoxRequest box;
        box.text = ErrorText(kTextPaperBinMessage);
        box.title = ErrorText(kErrorTitleId);
        box.icon = MsgIcon::Critical;
        box.buttons = MsgButtons::Ok;
        state.platform.messageBoxes.Show(box);
        printer.AbandonDocument();
        return;
      }
      break;
    default: break;
  }
  p.PrintOrientation = orientation;
  printer.SetPrinterOrientation(orientation == 1 ? 1 : 2);
  // Black, solid lines one unit wide for the pages that follow.
  printer.SetPen(0, 0, 1);
}

// Runs a command body under the handlers' error policy: a cancelled dialog
// ends it silently, any other run-time error is reported with the id.
template <class Body>
auto Trapped(AppState& state, int32_t errorId, Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const RuntimeError& e) {
    if (e.number() != kErrCancelled) ReportError(state, errorId, e);
    return decltype(body())();
  }
}

void MarkSaved(AppState& state) {
  state.flags.CadExported = 0;
  state.flags.DataModified = 0;
  SetSavedMark(state, true);
}

// Steps 1 to 3 of open and merge: the end-of-input question and the save
// prompts while the route is modified, titled with the command (titleId).
// False when the command must stop.
bool OfferSaveBeforeReading(AppState& state, int32_t titleId) {
  DocumentFlags& f = state.flags;
  if (f.InputFinished == 0 && f.DataModified == 1 && ConfirmEndOfInput(state) != MsgAnswer::Yes)
    return false;
  if (f.DataModified != 1) return true;
  if (state.settings.DocTitle.empty()) {
    if (Ask(state, kTextNoNamePrompt, MsgButtons::YesNo, titleId) == MsgAnswer::Yes)
      return SaveAsCommand(state);
    return true;
  }
  switch (Ask(state, kTextSavePrompt, MsgButtons::YesNoCancel, titleId)) {
    case MsgAnswer::Cancel: return false;
    case MsgAnswer::Yes: return SaveCommand(state, titleId);
    default: return true;
  }
}

}  // namespace

bool RunCommonDialog(AppState& state, int32_t kind, int32_t& arg) {
  switch (kind) {
    case kDialogOpenDocument: {
      const FileOpResult read = OpenDocumentDialog(state);
      return read == FileOpResult::Done || read == FileOpResult::RowsMissing;
    }
    case kDialogSaveDocumentAs: return SaveDocumentAsDialog(state);
    case kDialogPrintInput:
    case kDialogPrintMaterial: RunPrintDialog(state, kind, arg); return true;
    case kDialogOpenSettingsFile: ChooseSettingsFile(state, arg); return true;
    case kDialogSaveSettingsFileAs: SaveSettingsFileAs(state); return true;
    case kDialogMergeDocument: return MergeDocumentDialog(state);
    default: return false;
  }
}

void DetectWindowsPlatform(AppState& state) {
  const int32_t id = state.platform.info.PlatformId();
  if (id == 1 || id == 2) state.print.WindowsPlatformId = state.print.WindowsPlatformIdCopy = id;
}

void ReportFileNotFound(AppState& state, std::u16string_view path) {
  MessageBoxRequest box;
  box.text = FilledText(kTextDocumentNotFound, {path});
  box.title = ErrorText(kErrorTitleId);
  box.icon = MsgIcon::Critical;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

std::u16string DataFolder(const Settings& s) {
  return s.DATADIR.empty() ? CurrentDirectory() : s.DATADIR;
}

void NameNoDocument(AppState& state) {
  state.settings.DocTitle.clear();
  SetUiState(state, kUiSetFileLabel, DataFolder(state.settings));
}

void SetSavedMark(AppState& state, bool saved) {
  state.flags.SavedMark = saved;
  state.platform.window.ShowSavedMark(saved);
}

void OpenDocumentCommand(AppState& state) {
  Trapped(state, kDocumentReadErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    if (!OfferSaveBeforeReading(state, kTextReadTitle)) return;
    const FileOpResult read = OpenDocumentDialog(state);
    if (read != FileOpResult::Done && read != FileOpResult::RowsMissing) return;
    RefreshInputGrid(state, 0);
    state.flags.CadExported = 0;
    // What a document cut short (or holding rows past its count) holds is
    // not that document: it is saved only under a name the user gives it.
    state.flags.DataModified = read == FileOpResult::RowsMissing ? 1 : 0;
    SetSavedMark(state, false);
  });
}

bool SaveCommand(AppState& state) { return SaveCommand(state, kTextSaveTitle); }

bool SaveCommand(AppState& state, int32_t promptTitleId) {
  return Trapped(state, kSaveErrorId, [&] {
    if (!CommitPendingEntry(state) || !InputFinishedOrConfirmed(state)) return false;
    if (state.settings.DocTitle.empty()) {
      if (Ask(state, kTextNoNamePrompt, MsgButtons::YesNo, promptTitleId) != MsgAnswer::Yes)
        return false;
      return SaveAsCommand(state);
    }
    // With the saved mark the document on disk is current: nothing is written.
    if (!state.flags.SavedMark) {
      // A file that another program changed since this window read or wrote
      // it is written over only when the user says so.
      if (DocumentChangedOnDisk(state)) {
        switch (AskOverwriteChangedFile(state)) {
          case MsgAnswer::Yes: break;
          case MsgAnswer::No: return SaveAsCommand(state);
          default: return false;
        }
      }
      if (RunFileOperation(state, kWriteRouteDocument) != FileOpResult::Done) return false;
    }
    MarkSaved(state);
    return true;
  });
}

bool SaveAsCommand(AppState& state) {
  return Trapped(state, kSaveAsErrorId, [&] {
    if (!CommitPendingEntry(state) || !InputFinishedOrConfirmed(state)) return false;
    int32_t unused = 0;
    if (!RunCommonDialog(state, kDialogSaveDocumentAs, unused)) return false;
    MarkSaved(state);
    return true;
  });
}

void MergeCommand(AppState& state) {
  Trapped(state, kSaveAsErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    if (!OfferSaveBeforeReading(state, kTextMergeDialogTitle)) return;
    int32_t unused = 0;
    if (!RunCommonDialog(state, kDialogMergeDocument, unused)) return;
    RefreshInputGrid(state, 0);
    state.flags.CadExported = 0;
    state.flags.DataModified = 1;
    SetSavedMark(state, false);
  });
}

}  // namespace sayanami
