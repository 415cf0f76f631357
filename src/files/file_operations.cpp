/*
 * Runs the program's file reads and writes by mode and turns their runtime errors into results,
 * messages or, at start-up, the end of the program. RunFileOperation is the centre: RunOperation
 * picks the reader or writer, and the handler around it decides what a failure means. The readers
 * take file names from state.settings, so the Load functions set a name there before the call and
 * may put the old one back afterwards. LoadStartupData chains these calls in an order that
 * matters, since the folder and names set by one step are used by the next.
 */
#include "files/file_operations.h"

#include "codes/number_format.h"
#include "codes/number_ranges.h"
#include "files/master_catalog_file.h"
#include "files/quantity_table_file.h"
#include "files/route_document_reader.h"
#include "files/route_document_writer.h"
#include "files/settings_file.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

// Clears the start-up mark when the sequence ends, however it ends.
struct StartupScope {
  AppState& state;
  explicit StartupScope(AppState& s) : state(s) { state.startingUp = true; }
  ~StartupScope() { state.startingUp = false; }
};

bool Writes(int32_t mode) { return mode == kWriteSettingsFile || mode == kWriteRouteDocument; }

// The file a reading operation reads, in full, and what kind of file it is.
std::u16string ReadFile(const AppState& state, int32_t mode) {
  const Settings& s = state.settings;
  switch (mode) {
    case kReadSettingsFile: return FullPath(s.FILEDIR + s.CfgFileName);
    case kReadMasterCatalogFile: return FullPath(s.FILEDIR + s.DATAFILE);
    case kReadRouteDocument: return FullPath(s.DocPath);
    case kMergeRouteDocument: return FullPath(s.MergePath);
    // No FILEDIR here: the reader opens this table by its name alone, and the message has to name
    // the same file.
    case kReadQuantityTableFile: return FullPath(s.QtyFileName);
    default: return {};
  }
}

// The default covers both opening and merging a route document, which read the same kind of file.
DataFileKind ReadKind(int32_t mode) {
  switch (mode) {
    case kReadSettingsFile: return DataFileKind::SettingsFile;
    case kReadMasterCatalogFile: return DataFileKind::MasterCatalog;
    case kReadQuantityTableFile: return DataFileKind::QuantityTable;
    default: return DataFileKind::RouteDocument;
  }
}

// Errors leave here as exceptions for RunFileOperation to judge. Only opening a route document has
// a partial outcome to return; an unknown mode does nothing and counts as Done.
FileOpResult RunOperation(AppState& state, int32_t mode) {
  switch (mode) {
    case kReadSettingsFile: ReadSettingsFile(state); break;
    case kReadMasterCatalogFile: ReadMasterCatalogFile(state); break;
    case kReadRouteDocument:
      if (!ReadRouteDocument(state)) return FileOpResult::RowsMissing;
      break;
    case kMergeRouteDocument: MergeRouteDocument(state); break;
    case kReadQuantityTableFile: ReadQuantityTableFile(state); break;
    case kWriteSettingsFile: WriteSettingsFile(state); break;
    case kWriteRouteDocument: WriteRouteDocument(state); break;
    default: break;
  }
  return FileOpResult::Done;
}

}  // namespace

FileOpResult RunFileOperation(AppState& state, int32_t mode) {
  // Named before the reading: a settings file may change the folder it is in.
  const std::u16string file = Writes(mode) ? std::u16string() : ReadFile(state, mode);
  try {
    return RunOperation(state, mode);
  } catch (const RuntimeError& e) {
    // Null when the error is a plain runtime error, which carries a number and a description but
    // no fault of the file.
    const auto* fault = dynamic_cast<const FileReadError*>(&e);
    // Writes are left out, so a file-not-found error while saving is reported below and not passed
    // over in silence.
    if (e.number() == kErrFileNotFound && fault == nullptr && !Writes(mode)) {
      if (mode == kReadSettingsFile) {
        // The folder is changed before the write, so the new settings file is created in the
        // current directory. The nested result is not used: the caller gets FileMissing either
        // way, but at start-up a failed write reaches EndProgram below.
        state.settings.FILEDIR = CurrentDirectory();
        RunFileOperation(state, kWriteSettingsFile);
      }
      return FileOpResult::FileMissing;
    }
    if (Writes(mode)) {
      ReportError(state, kFileInOutErrorId, e);
      if (state.startingUp) EndProgram(state.platform);
      return FileOpResult::Failed;
    }
    // A file that could not be read: named in full, with what is wrong with
    // it; an error that is no fault of its text names the system's reason.
    FileReadError shown =
        fault != nullptr ? *fault : FileReadError(FileFault::Unreadable, 0, e.description());
    shown.Name(ReadKind(mode), file);
    ReportFileReadError(state, shown);
    return FileOpResult::Failed;
  }
}

FileOpResult LoadMasterCatalog(AppState& state, std::u16string fileName) {
  std::u16string previous = state.settings.DATAFILE;
  state.settings.DATAFILE = std::move(fileName);
  FileOpResult result = RunFileOperation(state, kReadMasterCatalogFile);
  // Only Failed puts the old name back; after FileMissing the new name stays in the settings.
  if (result == FileOpResult::Failed) state.settings.DATAFILE = previous;
  return result;
}

FileOpResult LoadQuantityTable(AppState& state, std::u16string fileName) {
  std::u16string previous = state.settings.QtyFileName;
  state.settings.QtyFileName = std::move(fileName);
  FileOpResult result = RunFileOperation(state, kReadQuantityTableFile);
  if (result == FileOpResult::Failed) state.settings.QtyFileName = previous;
  return result;
}

void LoadStartupData(AppState& state, bool documentNamed) {
  // The mark must cover the whole sequence, because reading a missing settings file turns into a
  // write, and a failed write looks at it.
  StartupScope scope(state);
  Settings& s = state.settings;
  // This comes before the catalogue is loaded, since its path is FILEDIR followed by DATAFILE.
  if (documentNamed)
    s.FILEDIR = state.platform.settingsStore.GetSetting(kRegistryApplication, kRegistrySection,
                                                        kRegistryProgramFolderKey, u"");
  LoadMasterCatalog(state, u"鞘並図1.DAT");
  s.CfgFileName = u"鞘並図.CFG";
  const bool quantitiesFailed = LoadQuantityTable(state, u"鞘並数量.DAT") == FileOpResult::Failed;
  // The defaults go in before the settings file is read, so that they do not overwrite what it
  // brings and still stand when it cannot be read.
  ApplySettingDefaults(s, DefaultFoldersFromEnvironment());
  RunFileOperation(state, kReadSettingsFile);
  // The same file once more; one that failed has said so already.
  if (!quantitiesFailed) RunFileOperation(state, kReadQuantityTableFile);
}

std::u16string UsableStationIntervals() {
  return FormatGrouped(kShortestStationInterval, kStationIntervalDecimals) + u" ～ " +
         FormatGrouped(kLongestStationInterval, kStationIntervalDecimals) + u" ｍ";
}

void WarnUnusableStationInterval(AppState& state, std::u16string_view path, double interval) {
  MessageBoxRequest box;
  box.text = FilledText(kTextIntervalNotUsable,
                        {FullPath(path), NumberText(interval), NumberText(state.settings.LEN),
                         UsableStationIntervals()});
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

bool DocumentChangedOnDisk(const AppState& state) {
  const Settings& s = state.settings;
  // The stamp is taken from the content, so a file saved again with the same bytes counts as
  // unchanged.
  const std::optional<uint64_t> now = FileContentStamp(NativePath(s.DocPath));
  return now && now != s.DocStamp;
}

std::u16string SplitDialogPath(AppState& state, std::u16string_view fileName,
                               std::u16string_view fileTitle) {
  Settings& s = state.settings;
  std::u16string name = Trim(fileName);
  std::u16string title = Trim(fileTitle);
  if (!title.empty() || name.empty()) {
    // The title is taken to be the tail of the name: "C:\W\A.SNM" with "A.SNM" gives 10 - 5 = 5
    // characters, "C:\W\". The cut needs the title's full length, so the extension is removed only
    // afterwards.
    s.DocPath = Left(name, Len(name) - Len(title));
    if (Len(title) >= 4 && UCase(Right(title, 4)) == u".SNM") title = Left(title, Len(title) - 4);
    s.DocTitle = title;
    return s.DocTitle;
  }
  int32_t i = InStr(name, u" ");
  // InStr counts from 1 and gives 0 when there is no blank; the whole name is then the folder and
  // the title would start past its end. For "C:\W A" the blank is at 5, so the folder is the first
  // 4 characters and the title starts at 6.
  if (i == 0) i = Len(name) + 1;
  s.DocPath = WithTrailingSeparator(Left(name, i - 1));
  s.DocTitle = Mid(name, i + 1);
  return u"";
}

}  // namespace sayanami
