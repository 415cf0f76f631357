// Recording doubles of the window, grid, dialog, printer and system ports.
// Dialogs answer from a script; an unscripted dialog is cancelled (error
// 32755), as a user closing it would.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/memory_grid.h"
#include "platform/page_recording.h"
#include "platform/window_ports.h"

namespace sayanami::testing {

class RecordingWindow : public MainWindowPort {
 public:
  std::u16string Title() override { return title; }
  void SetTitle(std::u16string_view text) override { title = text; }
  void SetFileLabel(std::u16string_view text) override { fileLabel = text; }
  std::u16string EditorText() override { return editorText; }
  void SetEditorText(std::u16string_view text) override {
    editorText = text;
    editorSelected = false;
  }
  void SelectEditorText() override { editorSelected = true; }
  // Keys typed into the editor as a user types them: they replace the
  // selected text, else they go after it (where setting a text leaves the
  // caret).
  void Type(std::u16string_view keys) {
    if (editorSelected) editorText.clear();
    editorText += keys;
    editorSelected = false;
  }
  void SetEditorVisible(bool visible) override { editorVisible = visible; }
  void SetCalcButtonsVisible(bool visible) override { calcButtonsVisible = visible; }
  void CheckTotalModeItem(int32_t totalMode) override { totalModeItem = totalMode; }
  void SetTotalButtonCaption(std::u16string_view text) override { totalButtonCaption = text; }
  void CheckStationModeItem(int32_t item) override { stationModeItem = item; }
  void ShowSavedMark(bool saved) override { savedMark = saved; }
  void PlaceWindow(int32_t left, int32_t top, int32_t width, int32_t height) override {
    placement = {left, top, width, height};
  }
  void ShowWindow() override { ++showCount; }
  void SetEditorGeometry(const CellRect& rect) override { editorRect = rect; }
  void FocusEditor() override { ++editorFocused; }
  void SetHelpText(HelpControl c, std::u16string_view text) override {
    help[c].text = text;
    if (onHelpChanged) onHelpChanged();
  }
  void SetHelpColour(HelpControl c, int32_t colour) override { help[c].colour = colour; }
  void SetHelpVisible(HelpControl c, bool visible) override { help[c].visible = visible; }
  int32_t HelpLeft(HelpControl c) override { return help[c].left; }
  void SetHelpLeft(HelpControl c, int32_t left) override { help[c].left = left; }
  // Ten units a character.
  int32_t HelpWidth(HelpControl c) override {
    return 10 * static_cast<int32_t>(help[c].text.size());
  }
  void ShowAboutBox() override { ++aboutShown; }

  // The help group as SetUiState mode 9 leaves it: every control at once.
  void SetHelpControlsVisible(bool visible) override {
    helpVisible = visible;
    for (HelpControl c : {HelpControl::Legend, HelpControl::Item1, HelpControl::Item2,
                          HelpControl::Item3, HelpControl::Item4, HelpControl::Hint,
                          HelpControl::CodeList, HelpControl::NameList, HelpControl::DataFile})
      help[c].visible = visible;
    if (onHelpChanged) onHelpChanged();
  }
  // Called after the help group or a help text changed: a test lets the
  // grid's height follow the code lists with it.
  std::function<void()> onHelpChanged;

  struct Help {
    std::u16string text;
    int32_t colour = 0;
    bool visible = false;
    int32_t left = 0;
  };
  std::map<HelpControl, Help> help;
  CellRect editorRect;
  int editorFocused = 0;
  int aboutShown = 0;

  std::u16string title;
  std::u16string fileLabel;
  std::u16string editorText;
  // Whether the editor's whole text is selected.
  bool editorSelected = false;
  bool editorVisible = true;
  bool calcButtonsVisible = true;
  int32_t totalModeItem = -1;
  std::u16string totalButtonCaption;
  int32_t stationModeItem = -1;
  bool helpVisible = true;
  bool savedMark = false;
  CellRect placement;
  int showCount = 0;
};

// The in-memory grid with a log of its calls (when logCalls is set), the
// visibility changes and redraw requests counted, and a cursor route row a
// test may set instead of the current line's column 0.
class RecordingGrid : public MemoryGrid {
 public:
  RecordingGrid() {
    onCall = [this](const std::u16string& call) {
      if (logCalls) calls.push_back(call);
      if (failOn && call.starts_with(*failOn)) {
        if (failOnce) failOn.reset();
        RaiseError(kErrSubscriptOutOfRange);
      }
    };
  }
  int32_t CursorRouteRow() override {
    return cursorRow ? *cursorRow : MemoryGrid::CursorRouteRow();
  }
  void RedrawInputGrid() override {
    ++redrawCount;
    MemoryGrid::RedrawInputGrid();
  }
  void SetGridVisible(bool visible) override {
    visibility.push_back(visible);
    MemoryGrid::SetGridVisible(visible);
  }

  std::optional<int32_t> cursorRow;
  int redrawCount = 0;
  std::vector<bool> visibility;
  bool logCalls = false;
  std::vector<std::u16string> calls;
  // A call whose log text starts with this raises error 9 (only the first
  // such call when failOnce is set).
  std::optional<std::u16string> failOn;
  bool failOnce = false;
};

class RecordingFileDialogs : public FileDialogs {
 public:
  FileDialogResult Show(const FileDialogRequest& request) override {
    shown.push_back(request);
    if (script.empty()) RaiseError(kErrCancelled);
    std::optional<FileDialogResult> answer = script.front();
    script.pop_front();
    if (!answer) RaiseError(kErrCancelled);
    return *answer;
  }
  // The next dialog chooses this file (title: the part after the last "/").
  void Choose(std::u16string path) {
    const size_t slash = path.rfind(u'/');
    std::u16string title = slash == std::u16string::npos ? path : path.substr(slash + 1);
    script.push_back(FileDialogResult{std::move(path), std::move(title)});
  }
  void Cancel() { script.push_back(std::nullopt); }

  std::deque<std::optional<FileDialogResult>> script;
  std::vector<FileDialogRequest> shown;
};

class RecordingPrintDialog : public PrintDialog {
 public:
  PrintDialogResult Show(const PrintDialogRequest& request) override {
    shown.push_back(request);
    if (cancel) RaiseError(kErrCancelled);
    if (answer) return *answer;
    return {0, request.fromPage, request.toPage, request.copies, request.orientation};
  }
  void ShowPreview(const PrintJob&, const std::function<void()>& print) override {
    ++previewShown;
    if (closePreview) RaiseError(kErrCancelled);
    print();
  }
  int32_t ShowSetup(int32_t orientation) override {
    ++setupShown;
    if (cancelSetup) RaiseError(kErrCancelled);
    return setupOrientation ? setupOrientation : orientation;
  }

  std::vector<PrintDialogRequest> shown;
  std::optional<PrintDialogResult> answer;
  bool cancel = false;
  int setupShown = 0;
  bool cancelSetup = false;
  int32_t setupOrientation = 0;
  int previewShown = 0;
  bool closePreview = false;
};

// The page recording (every drawing call and the pages), plus what the print
// dialog and the commands asked of the printer in `calls` ("paper A4",
// "orientation 1", "pen 0 0 1", "abandon"). It can fail one call with an
// error, and stands for a preview closed without printing.
class RecordingPrinter : public PageRecording {
 public:
  void SetPrinterPaperSize(std::u16string_view name) override {
    calls.push_back(u"paper " + std::u16string(name));
    PageRecording::SetPrinterPaperSize(name);
  }
  void SetPrinterOrientation(int32_t o) override {
    calls.push_back(u"orientation " + Digits(o));
    PageRecording::SetPrinterOrientation(o);
  }
  void SetPen(int32_t colour, int32_t style, int32_t width) override {
    calls.push_back(u"pen " + Digits(colour) + u" " + Digits(style) + u" " + Digits(width));
    PageRecording::SetPen(colour, style, width);
  }
  int32_t PaperBin() override { return paperBin; }
  void AbandonDocument() override {
    calls.push_back(u"abandon");
    PageRecording::AbandonDocument();
  }

  std::vector<std::u16string> calls;
  int32_t paperBin = 0;
  // The drawing call with this 1-based number (counted in Calls()) raises
  // failError once; 0 never.
  size_t failAtCall = 0;
  int32_t failError = 482;
  // EndDoc of an open job raises the cancel error, as a preview closed
  // without printing does.
  bool closePreview = false;
  // The jobs EndDoc finished.
  std::vector<PrintJob> jobs;

 protected:
  void BeforeCall() override {
    if (failAtCall != 0 && Calls().size() + 1 == failAtCall) {
      failAtCall = 0;
      RaiseError(failError);
    }
  }
  void FinishJob(const PrintJob& job) override {
    if (closePreview) RaiseError(kErrCancelled);
    jobs.push_back(job);
  }

 private:
  static std::u16string Digits(int32_t v) {
    std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
  }
};

class RecordingShell : public Shell {
 public:
  bool Open(std::u16string_view path) override {
    opened.emplace_back(path);
    return answer;
  }
  std::vector<std::u16string> opened;
  // What Open answers: whether a program opened the file.
  bool answer = true;
};

class FixedPlatformInfo : public PlatformInfo {
 public:
  int32_t PlatformId() override { return id; }
  int32_t id = 0;
};

}  // namespace sayanami::testing
