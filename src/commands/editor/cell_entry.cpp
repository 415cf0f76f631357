#include "commands/editor/cell_entry.h"

#include "codes/kind_names.h"
#include "commands/window/column_guidance.h"
#include "commands/window/command_support.h"
#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr int32_t kGridErrorId = 116;

bool IsCutScheduleCaption(const std::u16string& title) {
  for (int32_t id : {kTextCutScheduleList, kTextCutScheduleSummary})
    for (std::u16string_view order : {u"(入力順)", u"(長さ順)"})
      if (title == ErrorText(id) + std::u16string(order)) return true;
  return false;
}

// The 口径 cell without its "φ" or "A": φ150 and 150A give 150, -φ150 and
// -150A give -150.
std::u16string DiameterEditText(const std::u16string& text) {
  if (Left(text, 1) == u"φ") return u" " + Mid(text, 2);
  if (Mid(text, 2, 1) == u"φ") return Left(text, 1) + Mid(text, 3);
  if (Right(text, 1) == u"A") {
    std::u16string t = text;
    t[InStr(t, u"A") - 1] = u' ';
    return t;
  }
  return text;
}

}  // namespace

std::u16string StoredLengthText(double value) {
  if (value == 0) return u"";
  if (value == ZeroMarker) return u"0";
  return NumberText(value);
}

void EnterCell(AppState& state) {
  RunTrapped(state, kGridErrorId, [&] {
    MainWindowPort& w = state.platform.window;
    GridPort& g = state.platform.gridView;
    const std::u16string title = w.Title();
    if (!g.GridVisible() || title == ErrorText(kTextMaterialList) ||
        title == ErrorText(kTextMaterialSummary))
      return;
    if (IsCutScheduleCaption(title)) {
      ShowColumnGuidance(state, kGuidanceCutSchedule, 1);
      return;
    }
    w.SetEditorText(u"");
    const int32_t gridRow = g.CurrentRow();
    const int32_t col = g.CurrentCol();
    state.editorLoad = {true, gridRow, col, u""};
    // One pixel above the cell, two pixels wider and taller.
    const CellRect cell = g.CellRectangle(gridRow, col);
    w.SetEditorGeometry({cell.left, cell.top - 1, cell.width + 2, cell.height + 2});
    std::u16string text = TrimBlanks(g.CellText(gridRow, col));
    const int32_t r = WholeNumberOf(g.CellText(gridRow, 0));
    if (r == 0) return;
    const RouteTable& t = state.route;
    switch (col) {
      case 4: text = DiameterEditText(text); break;
      case 5:
        if (t.KindStatus[r] == 0) text = t.PipeKind[r] == kKindX ? t.ItemName[r] : t.ItemCode[r];
        break;
      case 6: {
        const bool firstLine = gridRow % 2 == 1 && gridRow <= 2 * t.RowCount;
        const bool linesDiffer = firstLine && g.CellText(gridRow, 6) != g.CellText(gridRow + 1, 6);
        text = StoredLengthText(linesDiffer ? t.Length1[r] : t.Length2[r]);
        break;
      }
      case 10: text = StoredLengthText(t.StationLen1[r]); break;
      default: break;
    }
    ShowColumnGuidance(state, col, gridRow);
    w.SetEditorVisible(true);
    w.FocusEditor();
    state.editorLoad.text = TrimBlanks(text);
    w.SetEditorText(state.editorLoad.text);
    // Typing over a cell replaces its value rather than adding to it.
    w.SelectEditorText();
  });
}

}  // namespace sayanami
