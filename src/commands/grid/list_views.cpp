#include "commands/grid/list_views.h"

#include <algorithm>
#include <string>

#include "codes/number_format.h"
#include "codes/text_transforms.h"
#include "commands/grid/grid_cell_writer.h"
#include "commands/grid/list_cells.h"
#include "commands/grid/show_grid_on_exit.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr int32_t kAlignCentre = 4;
constexpr int32_t kFontPoints = 10;
constexpr int32_t kGridTop = 800;

std::u16string Decimal(int32_t v) { return NumberText(v); }

void Literal(AppState& state, int32_t row, int32_t col, std::u16string_view text) {
  WriteGridCell(state, kCellText, row, col, text);
}

void AlignColumns(GridPort& g, int32_t firstCol, int32_t lastCol, int32_t lastLine,
                  int32_t alignment) {
  g.SetCurrentCell(1, firstCol);
  g.SetSelection(lastLine, lastCol);
  g.SetCellAlignment(alignment);
}

// --- Material table -------------------------------------------------------

struct MaterialColumn {
  int32_t width, alignment, code;
};

constexpr std::u16string_view kAssociationHeads =
    u"^番号|^名        称|^呼び径・寸\u3000法|^管種|^単位|^数量|^備    考";
constexpr MaterialColumn kAssociationColumns[] = {{650, kAlignGeneral, 0},
                                                  {3180, kAlignLeftCentre, kCellMaterialName},
                                                  {3550, kAlignLeftCentre, kCellMaterialSize},
                                                  {850, kAlignCentre, kCellPipeClass},
                                                  {850, kAlignCentre, kCellUnit},
                                                  {850, kAlignGeneral, kCellQuantity},
                                                  {2610, kAlignLeftCentre, kCellRemark}};

constexpr std::u16string_view kOwnHeads =
    u"^No|^名        称|^形              状|^単位|^数量|^摘    要";
constexpr std::u16string_view kOwnNumberedHeads =
    u"^番号|^名        称|^形              状|^単位|^数量|^摘    要";
constexpr MaterialColumn kOwnColumns[] = {{650, kAlignRightCentre, 0},
                                          {2520, kAlignCentre, kCellMaterialName},
                                          {3550, kAlignLeftCentre, kCellMaterialSize},
                                          {850, kAlignCentre, kCellUnit},
                                          {850, kAlignGeneral, kCellQuantity},
                                          {4130, kAlignLeftCentre, kCellRemark}};

void BuildMaterialView(AppState& state) {
  GridPort& g = state.platform.gridView;
  AppServices& services = *state.services;
  const Settings& s = state.settings;
  const MaterialTable& m = state.materials;

  services.SetUiState(state, kUiSetTitle, ErrorText(kTextMaterialList));
  if (s.ZAIRYOUITIRAN == 1)
    services.SetUiState(state, kUiSetTitle, ErrorText(kTextMaterialSummary));
  services.SetUiState(state, kUiShowCalcButtons, u"False");
  services.SetUiState(state, kUiShowHelpControls, u"False");

  const bool association = s.NAMEFORM > 1 || s.SAKUZU == 3;
  const int32_t blocks = m.MaterialBlockStart[0];
  const int32_t e = m.MaterialBlockStart[blocks + 1];
  const int32_t last = std::max(association ? e - 2 : e - 1, 40);
  const auto* columns = association ? kAssociationColumns : kOwnColumns;
  const int32_t cols = association ? 7 : 6;

  g.SetGridVisible(false);
  g.SetRows(last + 1);
  g.SetCols(cols);
  g.SetPlacement(0, kGridTop, last <= 40 ? 12660 : 12920, association ? 9490 : 9400);
  g.SetRowHeight(-1, 230);
  g.SetRowHeight(0, 300);
  for (int32_t c = 0; c < cols; ++c) g.SetMergeCol(c, false);
  g.SetFontSize(kFontPoints);
  g.SetFormatString(association ? kAssociationHeads
                                : (s.JWCNO == 0 ? kOwnHeads : kOwnNumberedHeads));
  for (int32_t c = 0; c < cols; ++c) g.SetColWidth(c, columns[c].width);
  for (int32_t c = 0; c < cols; ++c) AlignColumns(g, c, c, last, columns[c].alignment);

  const bool itemNumbers = association || s.JWCNO != 0;
  for (int32_t i = 1; i <= last; ++i) {
    const std::u16string number = Decimal(i);
    if (itemNumbers)
      Literal(state, i, 0, m.ItemNo[i] == 0 ? std::u16string() : Decimal(m.ItemNo[i]));
    else
      Literal(state, i, 0, number);
    for (int32_t c = 1; c < cols; ++c) WriteGridCell(state, columns[c].code, i, c, number);
    const bool endRow = association ? i < e - 2 : i <= e - 1;
    if (endRow && TrimBlanks(m.Name[i]).empty()) WriteGridCell(state, kCellEndMark, i, 1, number);
  }
  g.SetGridVisible(true);
  services.SetUiState(state, kUiShowEditor, u"False");
}

// --- Cut schedule -----------------------------------------------------------

constexpr int32_t kScheduleCols = 13;
constexpr int32_t kSchedulePageLines = 20;
constexpr std::u16string_view kScheduleHeads =
    u"^No|^甲切管|^乙切管|^乙切管|^乙切管|^乙切管|^末乙切管|^|^残管長|^切断工|^溝切工|^受口残|^"
    u"挿口残";
constexpr int32_t kScheduleWidths[kScheduleCols] = {500, 1500, 1200, 1200, 1200, 1200, 1200,
                                                    60,  900,  900,  900,  900,  900};

class ScheduleView {
 public:
  explicit ScheduleView(AppState& state)
      : state_(state), g_(state.platform.gridView), sched_(state.schedule) {}

  void Build() {
    AppServices& services = *state_.services;
    const Settings& s = state_.settings;
    const std::u16string order = s.KIRIKATYOUSYO == 0 ? u"(入力順)" : u"(長さ順)";
    services.SetUiState(state_, kUiSetTitle, ErrorText(kTextCutScheduleList) + order);
    if (s.CutListMode == 1)
      services.SetUiState(state_, kUiSetTitle, ErrorText(kTextCutScheduleSummary) + order);
    services.SetUiState(state_, kUiShowCalcButtons, u"False");
    services.SetUiState(state_, kUiShowHelpControls, u"False");

    const auto& blocks = sched_.CutScheduleBlocks;
    const int32_t n = blocks(0, 0);
    const int32_t t = 2 * blocks(n, 0) + blocks(n, 1) + n;
    last_ = std::max(t, kSchedulePageLines);

    g_.SetGridVisible(false);
    g_.SetRows(last_ + 1);
    g_.SetPlacement(0, kGridTop, last_ <= kSchedulePageLines ? 12660 : 12920, 8800);
    g_.SetRowHeight(-1, 410);
    g_.SetRowHeight(0, 600);
    g_.SetFontSize(kFontPoints);
    g_.SetCols(kScheduleCols);
    for (int32_t c = 0; c < kScheduleCols; ++c) g_.SetMergeCol(c, false);
    g_.SetFormatString(kScheduleHeads);
    AlignColumns(g_, 0, 0, last_, kAlignRightCentre);
    // This selection stays: the first blank lines clear every picture in it.
    AlignColumns(g_, 1, 12, last_, kAlignCentre);
    for (int32_t i = 1; i <= kSchedulePageLines; ++i) BlankLine(i);

    int32_t i = 1;
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t lastLine = blocks(b, 0);
      int32_t j = b == 1 ? 1 : blocks(b - 1, 0) + 1;
      bool leftEarly = false;
      for (; j <= lastLine; ++j) {
        if (!Line(i, j)) {
          leftEarly = true;
          break;
        }
      }
      if (leftEarly && b < n) {
        BlankLine(i);
        Literal(state_, i, 0, Decimal(i));
        ++i;
      }
      if (b < n || i == t) {
        BlankLine(i);
        WriteGridCell(state_, kCellEndMark, i, 1, u"0");
        Literal(state_, i, 0, Decimal(i));
        ++i;
      }
    }
    --i;
    for (int32_t k = i + 1; k <= kSchedulePageLines; ++k) BlankLine(k);

    for (int32_t c = 0; c < kScheduleCols; ++c) g_.SetColWidth(c, kScheduleWidths[c]);
    g_.SetGridVisible(true);
    services.SetUiState(state_, kUiShowEditor, u"False");
  }

 private:
  // Empties line i and clears the picture of the selected cells.
  void BlankLine(int32_t i) {
    for (int32_t c = 0; c < kScheduleCols; ++c) {
      Literal(state_, i, c, u"");
      g_.SetCellPicture(kBlankPicture);
    }
  }

  double LastRowOf(int32_t j) const {
    return FixedPointToDouble(ParseCellNumber(sched_.CutScheduleLines(j, kLineLastRow)));
  }

  // The heading, pipes and totals of schedule line j from grid line i on;
  // false when the grid's last lines were reached after the heading.
  bool Line(int32_t& i, int32_t j) {
    int32_t a = 0, r = 0, cuts = 0, grooves = 0, s1 = 0, s2 = 0;
    Literal(state_, i, 0, Decimal(i));
    WriteGridCell(state_, kCellScheduleLine, i, 1, Decimal(j));
    ++i;
    if (i >= last_ - 1) return false;
    const auto& cut = sched_.CutSchedule;
    const int32_t first = std::max(ToInt32(LastRowOf(j - 1)) + 1, 1);
    const int32_t lastRow = ToInt32(LastRowOf(j));
    for (int32_t row = first; row <= lastRow; ++row) {
      Literal(state_, i, 0, Decimal(i));
      WriteGridCell(state_, kCellScheduleRow, i, 1, Decimal(row));
      a = ToInt32(a + Int(cut(row, kCutFirstPiece)));
      r = ToInt32(r + cut(row, kCutRemainder));
      cuts = ToInt32(cuts + cut(row, kCutCuts));
      grooves = ToInt32(grooves + cut(row, kCutGrooves));
      s1 = ToInt32(s1 + cut(row, kCutSocketRemainder));
      s2 = ToInt32(s2 + cut(row, kCutSpigotRemainder));
      ++i;
      if (i >= last_ - 1) break;
    }
    const int32_t b = ToInt32(StandardLength(j) * (LastRowOf(j) - LastRowOf(j - 1)) - a - r);

    BlankLine(i);
    Literal(state_, i, 0, Decimal(i));
    Pink(i, 1, u"計");
    if (a > 0) Pink(i, 2, u"甲      " + FormatText(state_, 1, Decimal(a)));
    if (b > 0) Pink(i, 6, u"乙      " + FormatText(state_, 1, Decimal(b)));
    Pink(i, 8, FormatQuantity(state_, 0, 10, ToFixedPoint(r)));
    Pink(i, 9, Decimal(cuts));
    if (grooves > 0) Pink(i, 10, Decimal(grooves));
    if (s1 > 0) Pink(i, 11, Decimal(s1));
    if (s2 > 0) Pink(i, 12, Decimal(s2));
    ++i;
    return true;
  }

  // The standard pipe length of line j in millimetres: the number after "×"
  // in its heading, without thousands commas, metres when sizes show in m.
  double StandardLength(int32_t j) const {
    const std::u16string& heading = sched_.CutScheduleLines(j, kLineHeading);
    const size_t times = heading.find(u'×');
    std::u16string length = times == std::u16string::npos ? u"" : heading.substr(times + 1);
    std::erase(length, u',');
    const double p = Val(length);
    return state_.settings.SUNNPOUHYOUZI == 1 ? p * 1000 : p;
  }

  void Pink(int32_t row, int32_t col, std::u16string_view text) {
    WriteGridCell(state_, kCellPinkText, row, col, text);
  }

  AppState& state_;
  GridPort& g_;
  const CutPipeSchedule& sched_;
  int32_t last_ = kSchedulePageLines;
};

}  // namespace

void ShowMaterialTableView(AppState& state) {
  ShowGridOnExit show(state.platform.gridView);
  state.drawnView.shown = false;
  BuildMaterialView(state);
}

void ShowCutScheduleView(AppState& state) {
  ShowGridOnExit show(state.platform.gridView);
  state.drawnView.shown = false;
  ScheduleView(state).Build();
}

}  // namespace sayanami
