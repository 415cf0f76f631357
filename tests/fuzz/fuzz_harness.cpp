/*
 * Feeds one input at a time to one of the program's file readers and reports in words what the
 * reader did wrong. A FuzzSession owns a temporary folder and a whole AppState wired to ports that
 * show nothing; its constructor loads the starting data and takes snapshots of it. Each Run puts
 * the snapshots back, writes the input to the target's file, carries out the operation and then
 * checks exceptions, boxes, the current directory, the folder and the input bytes. An empty string
 * means no finding. The ports count what Run judges, so their counters are cleared before each
 * operation.
 */
#include "fuzz/fuzz_harness.h"

#include <stdlib.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "compute/core_services.h"
#include "files/file_operations.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/memory_grid.h"
#include "platform/memory_settings_store.h"
#include "platform/page_recording.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/runtime_text.h"
#include "platform/settings_dialog_port.h"
#include "platform/window_ports.h"

namespace sayanami::fuzzing {

namespace fs = std::filesystem;

namespace {

// Message boxes answered with their default button, without a record: a
// long run shows millions of them. A box that shows an error number is
// counted: a file that cannot be read is said in words.
class SilentMessageBoxes : public MessageBoxes {
 public:
  MsgAnswer Show(const MessageBoxRequest& r) override {
    ++shown;
    if (r.text.find(u"エラーNo") != std::u16string::npos) ++numbered;
    // Rows are indexed by the numeric value of r.buttons, so their order has to follow MsgButtons.
    // Sets with fewer than three buttons repeat their last answer, which keeps each column index
    // valid: Ok/Cancel with default button 3 answers Cancel.
    static constexpr MsgAnswer kButtons[][3] = {
        {MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Ok},
        {MsgAnswer::Ok, MsgAnswer::Cancel, MsgAnswer::Cancel},
        {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore},
        {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel},
        {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No},
        {MsgAnswer::Retry, MsgAnswer::Cancel, MsgAnswer::Cancel},
    };
    // defaultButton counts from 1 and the columns from 0: 2 picks column 1. A value outside 1 to
    // 3, such as 0 or 4, falls back to the first button.
    const int button = r.defaultButton >= 1 && r.defaultButton <= 3 ? r.defaultButton - 1 : 0;
    return kButtons[static_cast<int>(r.buttons)][button];
  }
  int shown = 0;
  int numbered = 0;
};

// Ending the program is a finding: the request is recorded, and the core
// then unwinds with ProgramEnded.
class RecordingEnd : public ProcessControl {
 public:
  // Returns to the caller, so the flag stays set even if the unwinding is caught inside the
  // operation; Run looks at both the exception and the flag.
  void EndProgram(int) override { ended = true; }
  bool ended = false;
};

// Queries answer with empty text or 0 and changes are dropped, so a reader cannot get back from
// the window what it has set there.
class SilentWindow : public MainWindowPort {
 public:
  std::u16string Title() override { return {}; }
  void SetTitle(std::u16string_view) override {}
  void SetFileLabel(std::u16string_view) override {}
  std::u16string EditorText() override { return {}; }
  void SetEditorText(std::u16string_view) override {}
  void SelectEditorText() override {}
  void SetEditorVisible(bool) override {}
  void SetCalcButtonsVisible(bool) override {}
  void CheckTotalModeItem(int32_t) override {}
  void SetTotalButtonCaption(std::u16string_view) override {}
  void CheckStationModeItem(int32_t) override {}
  void SetHelpControlsVisible(bool) override {}
  void ShowSavedMark(bool) override {}
  void PlaceWindow(int32_t, int32_t, int32_t, int32_t) override {}
  void ShowWindow() override {}
  void SetEditorGeometry(const CellRect&) override {}
  void FocusEditor() override {}
  void SetHelpText(HelpControl, std::u16string_view) override {}
  void SetHelpColour(HelpControl, int32_t) override {}
  void SetHelpVisible(HelpControl, bool) override {}
  int32_t HelpLeft(HelpControl) override { return 0; }
  void SetHelpLeft(HelpControl, int32_t) override {}
  int32_t HelpWidth(HelpControl) override { return 0; }
  void ShowAboutBox() override {}
};

// The in-memory grid: the readers' refreshes land there and are never shown.
using SilentGrid = MemoryGrid;

// No reader opens a dialog; one that did would be cancelled.
class NoFileDialogs : public FileDialogs {
 public:
  FileDialogResult Show(const FileDialogRequest&) override { RaiseError(kErrCancelled); }
};

class NoPrintDialog : public PrintDialog {
 public:
  PrintDialogResult Show(const PrintDialogRequest&) override { RaiseError(kErrCancelled); }
  void ShowPreview(const PrintJob&, const std::function<void()>&) override {
    RaiseError(kErrCancelled);
  }
  int32_t ShowSetup(int32_t) override { RaiseError(kErrCancelled); }
};

// Draws onto a recording that nobody reads.
using NoPrinter = PageRecording;

class LinuxInfo : public PlatformInfo {
 public:
  int32_t PlatformId() override { return 2; }
};

// No reader shows the settings dialog; its controls hold nothing.
class NoSettingsDialog : public SettingsDialogPort {
 public:
  void SelectOption(DialogOption, int32_t) override {}
  void SetOptionVisible(DialogOption, int32_t, bool) override {}
  void SetOptionCaption(DialogOption, int32_t, std::u16string_view) override {}
  void SetCheck(DialogCheck, int32_t) override {}
  int32_t CheckValue(DialogCheck) override { return 0; }
  void SetCheckVisible(DialogCheck, bool) override {}
  void SetCheckCaption(DialogCheck, std::u16string_view) override {}
  std::u16string Text(DialogText, int32_t) override { return {}; }
  void SetText(DialogText, int32_t, std::u16string_view) override {}
  void SetTextVisible(DialogText, int32_t, bool) override {}
  void SelectText(DialogText, int32_t) override {}
  std::u16string ComboText(DialogCombo) override { return {}; }
  void SetComboText(DialogCombo, std::u16string_view) override {}
  void AddComboItem(DialogCombo, std::u16string_view) override {}
  void SelectComboText(DialogCombo) override {}
  void SetArrowCaption(std::u16string_view) override {}
  void SetConvertCaption(std::u16string_view) override {}
  void SetCommitButtonsVisible(bool) override {}
  void SelectTab(int32_t) override {}
  void ShowDialog() override {}
  void HideDialog() override {}
};

// No reader opens a file with another program.
class NoShell : public Shell {
 public:
  bool Open(std::u16string_view) override { return false; }
};

std::u16string FolderText(const fs::path& folder) {
  return WithTrailingSeparator(FromUtf8(folder.string()));
}

// Truncates first, so a short input leaves no tail of a longer one from the run before. Throws
// when the stream reports a failure.
void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A file that cannot be opened reads as empty. Run therefore checks the folder listing first,
// where a missing input is reported as removed.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// mkdtemp replaces the X characters in pattern in place, so afterwards it holds the real folder
// name. The path is made canonical because Run compares it with the current directory, which the
// system gives with symbolic links resolved; a linked TMPDIR would otherwise look like a changed
// directory.
fs::path MakeFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (tmp != nullptr && *tmp != '\0' ? std::string(tmp) : std::string("/tmp")) +
                        "/sayanami-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  return fs::canonical(pattern);
}

const char* ResultName(FileOpResult r) {
  switch (r) {
    case FileOpResult::Done: return "done";
    case FileOpResult::FileMissing: return "file missing";
    case FileOpResult::Failed: return "failed";
    case FileOpResult::RowsMissing: return "read in part";
  }
  // Reached only for a value that none of the cases names.
  return "?";
}

// Compares contents table by table. A table added to the catalogue has to be added here as well,
// or a failed load that changes it goes unnoticed.
bool SameCatalog(const MasterCatalog& a, const MasterCatalog& b) {
  return a.Value == b.Value && a.ItemCategory == b.ItemCategory && a.ItemName == b.ItemName &&
         a.ItemCode == b.ItemCode && a.KindLabel == b.KindLabel && a.KindHint1 == b.KindHint1 &&
         a.KindHint2 == b.KindHint2;
}

// Makes the folder the current directory while in scope: the readers run
// there, and libFuzzer's own relative paths stay valid between runs.
class DirectoryScope {
 public:
  explicit DirectoryScope(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~DirectoryScope() {
    // The error_code form does not throw on a failed change, which matters in a destructor that
    // may run while an exception is unwinding.
    std::error_code ec;
    fs::current_path(previous_, ec);
  }
  // A copy would go back to the previous directory a second time, at the end of its own life.
  DirectoryScope(const DirectoryScope&) = delete;
  DirectoryScope& operator=(const DirectoryScope&) = delete;

 private:
  fs::path previous_;
};

// The names of the files in the folder.
std::set<std::string> FolderListing(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  // Lists one level only, with subfolders by name among the files. A folder that cannot be opened
  // gives an empty set, which Run reports as a removed file.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    names.insert(e.path().filename().string());
  return names;
}

}  // namespace

// An unknown name gives nullopt, so the caller decides what to do about it.
std::optional<FuzzTarget> FuzzTargetNamed(std::string_view name) {
  if (name == "open_document") return FuzzTarget::OpenDocument;
  if (name == "merge_document") return FuzzTarget::MergeDocument;
  if (name == "settings_file") return FuzzTarget::SettingsFile;
  if (name == "master_catalog") return FuzzTarget::MasterCatalog;
  if (name == "quantity_table") return FuzzTarget::QuantityTable;
  return std::nullopt;
}

struct FuzzSession::Impl {
  FuzzTarget target;
  fs::path folder;

  SilentMessageBoxes boxes;
  MemorySettingsStore store;
  SilentGrid grid;
  RecordingEnd process;
  SilentWindow window;
  NoFileDialogs dialogs;
  NoPrintDialog printDialog;
  NoPrinter printer;
  LinuxInfo info;
  NoShell shell;
  NoSettingsDialog settingsDialog;
  // The one grid fills two of the ports. Members are built in the order they are declared, so the
  // ports stand before platform, and platform and services before state, which takes both.
  Platform platform{boxes,   store,       grid,    process, window, grid,
                    dialogs, printDialog, printer, info,    shell,  settingsDialog};
  CoreServices services;
  AppState state{platform, services};

  // What every run starts from.
  std::unique_ptr<MasterCatalog> catalog;
  // Addresses of the first elements after the last full restore, compared but not read through.
  // They start as null, so the first Restore copies the whole catalogue.
  const double* restoredValues = nullptr;
  const std::u16string* restoredNames = nullptr;
  std::unique_ptr<RouteTable> route;
  Settings settings;
  QuantityTable quantities;

  // The file the run's input goes to, and every file the folder holds
  // besides it.
  fs::path inputFile;
  std::set<std::string> expectedFiles;

  Impl(FuzzTarget t, const fs::path& dataDir, const fs::path& fixturesDir)
      : target(t), folder(MakeFolder()) {
    DirectoryScope inFolder(folder);
    Settings& s = state.settings;
    // The program folder of the bundled data set, as a start finds it. The
    // catalogue target starts from the small test data set instead: every
    // run copies the catalogue twice (the reader's scratch and the restore),
    // and the bundled one's many names make that the bulk of a run.
    s.FILEDIR = FolderText(t == FuzzTarget::MasterCatalog ? fixturesDir / "dataset" : dataDir);
    LoadMasterCatalog(state, u"鞘並図1.DAT");
    s.QtyFileName = FromUtf8((dataDir / "鞘並数量.DAT").string());
    RunFileOperation(state, kReadQuantityTableFile);
    ApplySettingDefaults(s, DefaultFolders{FolderText(folder), FolderText(folder)});
    s.QtyFileName = u"鞘並数量.DAT";
    if (process.ended || boxes.shown != 0)
      throw std::runtime_error("the bundled data set does not load from " + dataDir.string());

    // The readers run in the session's folder; a small second data set lies
    // there for the documents and settings that name one.
    s.FILEDIR = FolderText(folder);
    // The copy gets another number in its name than the set loaded above. It is entered in
    // expectedFiles, or Run would report it as written by the read.
    fs::copy_file(fixturesDir / "dataset" / "鞘並図1.DAT", folder / "鞘並図2.DAT");
    expectedFiles.insert("鞘並図2.DAT");

    // Operate uses the same names. The settings case passes no name there, so this one must equal
    // the configuration file name held in the settings.
    switch (target) {
      case FuzzTarget::OpenDocument: inputFile = folder / "input.SNM"; break;
      case FuzzTarget::MergeDocument: {
        inputFile = folder / "merge.SNM";
        // The route the documents are appended to.
        s.DocPath = FromUtf8((dataDir / "samples" / "塩ビ配水管.SNM").string());
        if (RunFileOperation(state, kReadRouteDocument) != FileOpResult::Done || boxes.shown != 0)
          throw std::runtime_error("the sample route does not load");
        state.flags.InputFinished = 1;
        break;
      }
      case FuzzTarget::SettingsFile: inputFile = folder / "鞘並図.CFG"; break;
      case FuzzTarget::MasterCatalog: inputFile = folder / "鞘並図9.DAT"; break;
      case FuzzTarget::QuantityTable: inputFile = folder / "鞘並数量9.DAT"; break;
    }
    expectedFiles.insert(inputFile.filename().string());

    // Taken last, after all loading and, for a merge, after the sample route is in place. Restore
    // copies from these and CheckKept compares with them, so they must not change later.
    catalog = std::make_unique<MasterCatalog>(state.catalog);
    route = std::make_unique<RouteTable>(state.route);
    settings = state.settings;
    quantities = state.quantities;
  }

  ~Impl() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Puts back what a run may have changed. A load replaces the catalogue's
  // storage as a whole, so a catalogue that still has the storage of the
  // last restore was not loaded, and only its kind labels (which the
  // reading rewrites in place) need copying: the catalogue is large.
  void Restore() {
    if (&state.catalog.Value(0, 0, 0, 0) != restoredValues ||
        &state.catalog.ItemName(0, 0) != restoredNames) {
      state.catalog = *catalog;
      // Read again after the assignment, since copying may have given the catalogue new storage.
      restoredValues = &state.catalog.Value(0, 0, 0, 0);
      restoredNames = &state.catalog.ItemName(0, 0);
    } else {
      state.catalog.KindLabel = catalog->KindLabel;
    }
    state.settings = settings;
    state.route = *route;
    state.quantities = quantities;
    // These two and the flag below have no snapshot; they are set to fixed values so that one
    // input cannot influence the next.
    state.OpenSlopeBend.clear();
    state.PendingBendAllowance = 0;
    // The same value the constructor left for the target: 1 for a merge, which appends to a
    // finished route, and 0 for the others.
    state.flags.InputFinished = target == FuzzTarget::MergeDocument ? 1 : 0;
  }

  // Runs after Restore, as the paths set here would otherwise be overwritten by the settings
  // snapshot.
  FileOpResult Operate() {
    Settings& s = state.settings;
    switch (target) {
      case FuzzTarget::OpenDocument:
        s.DocPath = FromUtf8(inputFile.string());
        return RunFileOperation(state, kReadRouteDocument);
      case FuzzTarget::MergeDocument:
        s.MergePath = FromUtf8(inputFile.string());
        return RunFileOperation(state, kMergeRouteDocument);
      case FuzzTarget::SettingsFile: return RunFileOperation(state, kReadSettingsFile);
      case FuzzTarget::MasterCatalog: return LoadMasterCatalog(state, u"鞘並図9.DAT");
      case FuzzTarget::QuantityTable: return LoadQuantityTable(state, u"鞘並数量9.DAT");
    }
    return FileOpResult::Done;
  }

  // What a failed operation must have kept.
  std::string CheckKept(FileOpResult result) {
    // Other results may have changed the state, so there is nothing to compare.
    if (result != FileOpResult::Failed) return {};
    const Settings& s = state.settings;
    switch (target) {
      case FuzzTarget::OpenDocument:
        if (!(state.route == *route)) return "a failed read changed the route";
        // Only the SettingValues part is compared. Operate has just set DocPath, so a comparison
        // that included it would turn each failed read into a finding.
        if (!(static_cast<const SettingValues&>(s) == settings))
          return "a failed read changed the settings";
        return {};
      case FuzzTarget::SettingsFile:
        if (!(static_cast<const SettingValues&>(s) == settings))
          return "a failed settings read changed the settings";
        return {};
      case FuzzTarget::MergeDocument:
        // Checked before the whole route to give the more exact message when the number of rows
        // differs.
        if (state.route.RowCount != route->RowCount) return "a failed merge changed RowCount";
        if (!(state.route == *route)) return "a failed merge changed the route";
        if (s.SOUENTYOU != settings.SOUENTYOU) return "a failed merge changed SOUENTYOU";
        return {};
      case FuzzTarget::MasterCatalog:
        if (s.DATAFILE != settings.DATAFILE) return "a failed catalogue load changed DATAFILE";
        if (!SameCatalog(state.catalog, *catalog))
          return "a failed catalogue load changed the catalogue";
        return {};
      case FuzzTarget::QuantityTable:
        if (s.QtyFileName != settings.QtyFileName)
          return "a failed quantity load changed QtyFileName";
        if (!(state.quantities == quantities))
          return "a failed quantity load changed the quantity table";
        return {};
      default: return {};
    }
  }

  // The first finding wins: each later check runs only while finding is empty. Failing to write
  // the input is no finding; that exception goes to the caller.
  std::string Run(std::string_view input) {
    // Done at the start rather than the end, so a run that was cut short by an exception leaves
    // nothing behind for the next.
    Restore();
    boxes.shown = 0;
    boxes.numbered = 0;
    process.ended = false;
    WriteFile(inputFile, input);

    std::string finding;
    // Lives until the return, so the checks below still see the directory as the operation left
    // it; its destructor then goes back.
    DirectoryScope inFolder(folder);
    try {
      const FileOpResult result = Operate();
      finding = CheckKept(result);
      // The input was written just before, so a reader that calls it missing has looked in the
      // wrong place or failed to open it.
      if (finding.empty() && result == FileOpResult::FileMissing)
        finding = std::string("the input file was reported ") + ResultName(result);
    } catch (const ProgramEnded&) {
      finding = "the program ended";
    } catch (const RuntimeError& e) {
      finding = "run-time error " + std::to_string(e.number()) + " (" + ToUtf8(e.description()) +
                ") escaped the file operation";
    } catch (const std::exception& e) {
      finding = std::string("exception escaped the file operation: ") + e.what();
    }
    // Catches a request to end whose unwinding did not get this far.
    if (finding.empty() && process.ended) finding = "the program was asked to end";
    if (finding.empty() && boxes.numbered != 0) finding = "a box showed an error number";

    if (finding.empty()) {
      std::error_code ec;
      // On failure current_path returns an empty path, which differs from folder and so counts as
      // a finding too.
      if (fs::current_path(ec) != folder) finding = "the current directory changed";
    }
    if (finding.empty()) {
      const std::set<std::string> files = FolderListing(folder);
      for (const std::string& name : files)
        if (!expectedFiles.contains(name)) finding = "the read wrote the file " + name;
      // With no unexpected name found, a difference can only be an expected file that is gone.
      if (finding.empty() && files != expectedFiles) finding = "the read removed a file";
    }
    if (finding.empty() && ReadFile(inputFile) != input) finding = "the read rewrote its input";
    return finding;
  }
};

FuzzSession::FuzzSession(FuzzTarget target, const fs::path& dataDir, const fs::path& fixturesDir)
    : impl_(std::make_unique<Impl>(target, dataDir, fixturesDir)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
FuzzSession::~FuzzSession() = default;

std::string FuzzSession::Run(std::string_view input) { return impl_->Run(input); }

// Counts the last run only. Before the first run it is 0, since the constructor throws if loading
// showed a box.
int FuzzSession::boxesShown() const { return impl_->boxes.shown; }

}  // namespace sayanami::fuzzing
