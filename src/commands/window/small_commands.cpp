#include "commands/window/small_commands.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "commands/editor/cell_editor.h"
#include "commands/editor/cell_entry.h"
#include "commands/grid/input_grid.h"
#include "commands/window/command_support.h"
#include "commands/window/document_commands.h"
#include "commands/window/lifecycle.h"
#include "commands/window/output_commands.h"
#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr int32_t kNextPageErrorId = 103;
constexpr int32_t kPreviousPageErrorId = 104;
constexpr int32_t kInputViewErrorId = 121;
constexpr int32_t kAboutErrorId = 181;

// Paging steps in grid lines on a grid with room for them.
constexpr int32_t kPageLines = 40;
constexpr int32_t kCutSchedulePageLines = 20;

bool IsCutScheduleView(const std::u16string& title) {
  return InStr(title, ErrorText(kTextCutScheduleSummary)) > 0 ||
         InStr(title, ErrorText(kTextCutScheduleList)) > 0;
}

bool IsMaterialView(const std::u16string& title) {
  return title == ErrorText(kTextMaterialList) || title == ErrorText(kTextMaterialSummary);
}

// One page of a list view in grid lines: what the grid shows, at most
// `most` lines, so that paging never passes over a line that was not shown.
int32_t PageLines(GridPort& g, int32_t most) {
  return std::max(std::min(g.VisibleLines(), most), 1);
}

// Moves the grid to the new page. The material and cut-schedule views leave
// the current line where it is (their line 0 is the fixed header).
void ShowPage(AppState& state, int32_t top, int32_t row) {
  GridPort& g = state.platform.gridView;
  g.SetTopRow(top);
  if (row >= 1) g.SetCurrentCell(row, g.CurrentCol() < 1 ? 1 : g.CurrentCol());
  EnterCell(state);
}

// Shows a page of the input view: `place`(page lines) gives its top line and
// current line for a grid that shows that many lines. The cell entry on the
// new current line can change the code lists under the grid and with them
// the lines the grid shows; the page is then placed again for what the grid
// shows now, a few times at most.
template <class Place>
void ShowInputPage(AppState& state, int32_t shown, Place place) {
  GridPort& g = state.platform.gridView;
  int32_t page = shown;
  auto [top, row] = place(page);
  ShowPage(state, top, row);
  for (int32_t pass = 0; pass < 3; ++pass) {
    page = InputPageLines(g);
    const auto again = place(page);
    if (again == std::make_pair(top, row)) return;
    std::tie(top, row) = again;
    ShowPage(state, top, row);
  }
}

}  // namespace

void ToolbarButtonCommand(AppState& state, std::u16string_view key) {
  try {
    const std::u16string title = state.platform.window.Title();
    if (key == u"新規作成") {
      NewInputCommand(state);
    } else if (key == u"開く") {
      OpenDocumentCommand(state);
    } else if (key == u"上書き保存") {
      SaveCommand(state);
    } else if (key == u"ＪＷ変換") {
      JwwConvertCommand(state);
    } else if (key == u"印刷") {
      if (title == ErrorText(kTextInputView))
        PrintInputDataCommand(state);
      else if (title == ErrorText(kTextMaterialList))
        PrintMaterialListCommand(state);
      else if (title == ErrorText(kTextMaterialSummary))
        PrintMaterialSummaryCommand(state);
    } else if (key == u"ヘルプ") {
      HelpCommand(state);
    }
  } catch (const RuntimeError&) {
    // The toolbar ends silently; its commands report their own errors.
  }
}

void NextPageCommand(AppState& state) {
  RunTrapped(state, kNextPageErrorId, [&] {
    GridPort& g = state.platform.gridView;
    const std::u16string title = state.platform.window.Title();
    int32_t top = g.TopRow();
    if (title == ErrorText(kTextInputView)) {
      // A page starts on the first line of a route row.
      if (top % 2 == 0) --top;
      const int32_t shown = InputPageLines(g);
      const int32_t lines = 2 * state.route.RowCount + 2;
      const int32_t current = g.CurrentRow();
      ShowInputPage(state, shown, [&](int32_t page) {
        // The next page, but no further than the top line of the last page
        // of the 2 x RowCount + 2 lines.
        const int32_t next = std::min(top + shown, lines + 1 - page);
        return std::make_pair(std::max(next, 1), std::max(current, next));
      });
      return;
    }
    if (IsMaterialView(title)) {
      const int32_t page = PageLines(g, kPageLines);
      top += page;
      const auto& blocks = state.materials.MaterialBlockStart;
      const int32_t last = blocks[blocks[0] + 1];
      if (top > last - 2) top = last - page;
    } else if (IsCutScheduleView(title)) {
      const int32_t page = PageLines(g, kCutSchedulePageLines);
      top += page;
      if (top > g.Rows() - 1) top = g.Rows() - page;
    }
    if (top < 1) top = 1;
    ShowPage(state, top, 0);
  });
}

void PreviousPageCommand(AppState& state) {
  RunTrapped(state, kPreviousPageErrorId, [&] {
    GridPort& g = state.platform.gridView;
    const std::u16string title = state.platform.window.Title();
    int32_t top = g.TopRow();
    if (title == ErrorText(kTextInputView)) {
      if (top % 2 == 0) ++top;
      const int32_t shown = InputPageLines(g);
      const int32_t current = g.CurrentRow();
      ShowInputPage(state, shown, [&](int32_t page) {
        // The page that ends on the line above the top line, or a shorter
        // step when the grid now shows fewer lines: no line is passed over.
        const int32_t previous = std::max(top - std::min(shown, page), 1);
        // A current line below the new page moves up to its top line.
        return std::make_pair(previous, previous + page - 1 < current ? previous : current);
      });
      return;
    }
    int32_t page = 0;
    if (IsMaterialView(title)) {
      page = PageLines(g, kPageLines);
      top -= page;
    } else if (IsCutScheduleView(title)) {
      page = PageLines(g, kCutSchedulePageLines);
      top -= page;
    }
    if (top < 1) top = 1;
    ShowPage(state, top, 0);
  });
}

void HelpCommand(AppState& state) {
  try {
    const std::u16string& folder = state.settings.FILEDIR;
    std::u16string path = folder + kHelpFileName;
    std::error_code ec;
    if (!std::filesystem::exists(ToFsPath(path), ec)) path = folder + kManualFileName;
    state.platform.shell.Open(path);
  } catch (const RuntimeError&) {
    // Ends silently.
  }
}

void InputViewCommand(AppState& state) {
  RunTrapped(state, kInputViewErrorId, [&] {
    if (CommitPendingEntry(state)) RefreshInputGrid(state, 0);
  });
}

void AboutCommand(AppState& state) {
  RunTrapped(state, kAboutErrorId, [&] { state.platform.window.ShowAboutBox(); });
}

}  // namespace sayanami
