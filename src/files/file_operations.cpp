#include "files/file_operations.h"

#include "files/master_catalog_file.h"
#include "files/quantity_table_file.h"
#include "files/route_document_reader.h"
#include "files/route_document_writer.h"
#include "files/settings_file.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

// Clears the start-up mark when the sequence ends, however it ends.
struct StartupScope {
  AppState& state;
  explicit StartupScope(AppState& s) : state(s) { state.startingUp = true; }
  ~StartupScope() { state.startingUp = false; }
};

FileOpResult RunOperation(AppState& state, int32_t mode) {
  switch (mode) {
    case kReadSettingsFile:
      return ReadSettingsFile(state) ? FileOpResult::Done : FileOpResult::Failed;
    case kReadMasterCatalogFile: ReadMasterCatalogFile(state); break;
    case kReadRouteDocument:
      switch (ReadRouteDocument(state)) {
        case DocumentRead::Whole: return FileOpResult::Done;
        case DocumentRead::InPart: return FileOpResult::ReadWithErrors;
        case DocumentRead::NoRow: return FileOpResult::Failed;
      }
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
  try {
    return RunOperation(state, mode);
  } catch (const RuntimeError& e) {
    const bool reading = mode != kWriteSettingsFile && mode != kWriteRouteDocument;
    if (e.number() == kErrFileNotFound && reading) {
      if (mode == kReadSettingsFile) {
        state.settings.FILEDIR = CurrentDirectory();
        RunFileOperation(state, kWriteSettingsFile);
      }
      return FileOpResult::FileMissing;
    }
    if (mode == kReadSettingsFile) {
      // The settings reader reports bad values itself and goes on; what
      // reaches here is a file that could not be read at all.
      ReportError(state, kSettingsFileErrorId, e);
      return FileOpResult::Failed;
    }
    if (mode == kReadRouteDocument) {
      // The document reader reports its own read errors and goes on; what
      // reaches here is a file that could not be opened: nothing was read.
      ReportError(state, kDocumentReadErrorId, e);
      return FileOpResult::Failed;
    }
    ReportError(state, kFileInOutErrorId, e);
    if (state.startingUp) EndProgram(state.platform);
    return FileOpResult::Failed;
  }
}

FileOpResult LoadMasterCatalog(AppState& state, std::u16string fileName) {
  std::u16string previous = state.settings.DATAFILE;
  state.settings.DATAFILE = std::move(fileName);
  FileOpResult result = RunFileOperation(state, kReadMasterCatalogFile);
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
  StartupScope scope(state);
  Settings& s = state.settings;
  if (documentNamed)
    s.FILEDIR = state.platform.settingsStore.GetSetting(kRegistryApplication, kRegistrySection,
                                                        kRegistryProgramFolderKey, u"");
  LoadMasterCatalog(state, u"鞘並図1.DAT");
  s.CfgFileName = u"鞘並図.CFG";
  LoadQuantityTable(state, u"鞘並数量.DAT");
  ApplySettingDefaults(s, DefaultFoldersFromEnvironment());
  RunFileOperation(state, kReadSettingsFile);
  RunFileOperation(state, kReadQuantityTableFile);
}

bool DocumentChangedOnDisk(const AppState& state) {
  const Settings& s = state.settings;
  const std::optional<uint64_t> now = FileContentStamp(NativePath(s.DocPath));
  return now && now != s.DocStamp;
}

std::u16string SplitDialogPath(AppState& state, std::u16string_view fileName,
                               std::u16string_view fileTitle) {
  Settings& s = state.settings;
  std::u16string name = Trim(fileName);
  std::u16string title = Trim(fileTitle);
  if (!title.empty() || name.empty()) {
    s.DocPath = Left(name, Len(name) - Len(title));
    if (Len(title) >= 4 && UCase(Right(title, 4)) == u".SNM") title = Left(title, Len(title) - 4);
    s.DocTitle = title;
    return s.DocTitle;
  }
  int32_t i = InStr(name, u" ");
  if (i == 0) i = Len(name) + 1;
  s.DocPath = WithTrailingSeparator(Left(name, i - 1));
  s.DocTitle = Mid(name, i + 1);
  return u"";
}

}  // namespace sayanami
