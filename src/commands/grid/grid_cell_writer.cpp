#include "commands/grid/grid_cell_writer.h"

#include <algorithm>
#include <string>

#include "codes/catalogue_values.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "commands/grid/list_cells.h"
#include "commands/grid/part_codes.h"
#include "commands/grid/part_pictures.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"
#include "reports/cell_text.h"

namespace sayanami {

namespace {

// The route row number the view passes as text. The view writes it in plain
// digits, which read as themselves; any other text goes through the cell
// number reading.
int32_t RowNumberOfText(std::u16string_view text) {
  const bool plain =
      !text.empty() && text.size() <= 4 &&
      std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  if (!plain) return ToInt32(FixedPointToDouble(ParseCellNumber(text)));
  int32_t n = 0;
  for (const char16_t c : text) n = 10 * n + (c - u'0');
  return n;
}

constexpr std::u16string_view kBlank = u" ";
constexpr std::u16string_view kIdeographicSpace = u"\u3000";

bool StartsWithBlank(const std::u16string& text) { return !text.empty() && text[0] == u' '; }

// One call of the writer for a route-row cell.
class RowCellWriter {
 public:
  RowCellWriter(AppState& state, int32_t gridRow, int32_t gridCol, int32_t n,
                RowCellFormatter* formatter)
      : state_(state),
        formatter_(formatter),
        grid_(state.platform.gridView),
        t_(state.route),
        gridRow_(gridRow),
        gridCol_(gridCol),
        n_(n),
        alternate_((gridRow + 1) % 4 == 0) {}

  void Write(int32_t code) {
    switch (code) {
      case kCellNo: Simple(kFieldNo, u"", u"", kColourBlack, true); break;
      case kCellStation: Simple(kFieldStation, u"", u"", std::nullopt, true); break;
      case kCellPlusStation: Simple(kFieldPlusStation, u"", u"", std::nullopt, true); break;
      case kCellPipeKind: Simple(kFieldPipeKind, kBlank, u"", kColourBlack, false); break;
      case kCellDiameter: Simple(kFieldDiameter, u"", u"", std::nullopt, false); break;
      case kCellItemName: Simple(kFieldItemName, u"", u"", std::nullopt, false); break;
      case kCellRestraint: Simple(kFieldRestraint, u"", kBlank, std::nullopt, true); break;
      case kCellBendPoint: Simple(kFieldBendPoint, kBlank, u"", kColourBlack, false); break;
      case kCellLength: Length(); break;
      case kCellCentreLen: CentreLength(); break;
      case kCellStationLen: StationLength(); break;
      case kCellTotalLength: TotalLength(); break;
      case kCellShape: Shape(); break;
      default: break;
    }
  }

 private:
  // The formatter's text of a field and the colour it leaves in its field
  // argument (the field code itself when the field chooses none).
  std::u16string Field(int32_t field, int32_t& colour) {
    colour = field;
    return formatter_ != nullptr ? formatter_->FormatText(colour, n_)
                                 : FormatCellText(state_, colour, n_);
  }

  std::u16string Above() { return grid_.CellText(gridRow_ - 1, gridCol_); }
  std::u16string Below() { return grid_.CellText(gridRow_ + 2, gridCol_); }
  std::u16string FirstLine() { return grid_.CellText(gridRow_, gridCol_); }

  // Puts one blank before m when it equals other and is not blank itself.
  static bool Separate(std::u16string& m, const std::u16string& other) {
    if (m != other || TrimBlanks(m).empty()) return false;
    m.insert(0, kBlank);
    return true;
  }

  void BothLines(const std::u16string& m, int32_t colour) {
    grid_.SetCellText(gridRow_, gridCol_, m);
    grid_.SetCellText(gridRow_ + 1, gridCol_, m);
    SetGridCellColor(state_, gridRow_, gridCol_, colour);
  }
  void FirstLineOnly(const std::u16string& m, int32_t colour) {
    grid_.SetCellText(gridRow_, gridCol_, m);
    SetGridCellColor(state_, gridRow_, gridCol_, colour);
  }
  void SecondLine(const std::u16string& m, int32_t colour) {
    grid_.SetCellText(gridRow_ + 1, gridCol_, m);
    SetGridCellColor(state_, gridRow_ + 1, gridCol_, colour);
  }

  // Codes 1 to 6, 8 and 12: the field between a prefix and a suffix, with the
  // alternate row's blank before (blankBefore) or after it.
  void Simple(int32_t field, std::u16string_view prefix, std::u16string_view suffix,
              std::optional<int32_t> fixedColour, bool blankBefore) {
    int32_t colour = 0;
    std::u16string m = std::u16string(prefix) + Field(field, colour) + std::u16string(suffix);
    if (fixedColour) colour = *fixedColour;
    if (alternate_) {
      if (blankBefore)
        m.insert(0, kBlank);
      else
        m += kBlank;
    }
    BothLines(m, colour);
  }

  // The row's pipe kind (t) and item code (v), for the cells that look at
  // them; empty outside the rows 1..505.
  std::u16string Kind() const {
    return n_ > 0 && n_ < 506 ? NormalizedPipeKind(state_, n_, 0) : std::u16string();
  }
  std::u16string ItemCode() const {
    if (n_ <= 0 || n_ >= 506) return {};
    std::u16string code = RowItemCode(state_, n_);
    return code.empty() ? t_.ItemCode[n_] : code;
  }

  // 長さ: one value on both lines, or the first value (a pipe count, a
  // fitting's first leg) over the second.
  void Length() {
    const double l1 = t_.Length1[n_];
    const double l2 = t_.Length2[n_];
    int32_t colour = 0;
    if (l1 == 0 && t_.Length1Entered[n_] == 0 && ItemCode().find(u"SLSB") == std::u16string::npos) {
      std::u16string m = Field(kFieldLength2, colour);
      if (!alternate_) {
        if (t_.Length2[n_ - 1] == l2 && l2 > 0) m.insert(0, u"  ");
      } else {
        m.insert(0, kBlank);
      }
      if (!Separate(m, Above()) && !TrimBlanks(m).empty() && gridRow_ + 2 <= grid_.Rows() - 1)
        Separate(m, Below());
      BothLines(m, colour);
      return;
    }
    std::u16string m = Field(kFieldLength1, colour);
    if (t_.Length2[n_ - 1] == l1 && (l1 > 0 || (l1 == 0 && t_.Length1Entered[n_] == 1)))
      m.insert(0, kIdeographicSpace);
    Separate(m, Above());
    FirstLineOnly(m, colour);
    m = Field(kFieldLength2, colour);
    if (m == FirstLine()) m.insert(0, kBlank);
    SecondLine(m, colour);
  }

  // 管芯長: one value, or two (the first always blue).
  void CentreLength() {
    const double c1 = t_.CentreLen1[n_];
    const double c2 = t_.CentreLen2[n_];
    int32_t colour = 0;
    std::u16string m = std::u16string(kBlank) + Field(kFieldCentreLen1, colour);
    if (c2 == 0) {
      if (alternate_ && !(c1 == t_.CentreLen2[n_ - 1] && c1 != 0)) m.insert(0, kBlank);
      Separate(m, Above());
      BothLines(m, colour);
      return;
    }
    Separate(m, Above());
    FirstLineOnly(m, kColourBlue);
    m = std::u16string(kBlank) + Field(kFieldCentreLen2, colour);
    Separate(m, FirstLine());
    SecondLine(m, colour);
  }

  // 測点間: one value, or two (the second always blue).
  void StationLength() {
    const double s1 = t_.StationLen1[n_];
    const double s2 = t_.StationLen2[n_];
    int32_t colour = 0;
    std::u16string m = Field(kFieldStationLen1, colour);
    if (s2 == 0) {
      if (!alternate_) {
        if (t_.StationLen1[n_ - 1] == s1 && s1 > 0 && !StartsWithBlank(Above()))
          m.insert(0, kBlank);
      } else {
        m.insert(0, kBlank);
      }
      Separate(m, Above());
      BothLines(m, colour);
      return;
    }
    Separate(m, Above());
    FirstLineOnly(m, colour);
    int32_t unused = 0;
    SecondLine(std::u16string(kBlank) + Field(kFieldStationLen2, unused), kColourBlue);
  }

  // 総延長: the separation compares the pipe-centre totals whatever basis the
  // column shows.
  void TotalLength() {
    int32_t colour = 0;
    std::u16string m = Field(kFieldTotalLength, colour);
    if (alternate_ && Kind().empty())
      m.insert(0, kBlank);
    else if (t_.TotalCentre[n_ - 1] == t_.TotalCentre[n_] && t_.TotalCentre[n_] > 0 &&
             !StartsWithBlank(Above()))
      m.insert(0, kBlank);
    BothLines(m, colour);
  }

  // 形状: the cell carries no text, only the picture of the row's part. The
  // part code is stored before the picture is set, so that a picture that
  // cannot be shown (the cell goes blank without a message) never leaves
  // the joint checks reading a code another row left; an empty row has no
  // part, and its code is 0 whatever row stood there before (rows moved by
  // a row command or its undo), as in a route just read.
  void Shape() {
    BothLines(alternate_ ? u"  " : u" ", kColourBlack);
    const PartCodeParts parts = ComputePartCode(state_, n_);
    grid_.SetCurrentCell(gridRow_, gridCol_);
    if (parts.empty) {
      t_.PartCode[n_] = 0;
      grid_.SetCellPicture(kBlankPicture);
      return;
    }
    t_.PartCode[n_] = parts.code;
    const CellDrawing drawing = PartPicture(parts);
    if (drawing.strokes.empty())
      grid_.SetCellPicture(kBlankPicture);
    else
      grid_.SetCellDrawing(parts.code, drawing);
  }

  AppState& state_;
  RowCellFormatter* const formatter_;
  GridPort& grid_;
  RouteTable& t_;
  const int32_t gridRow_, gridCol_, n_;
  const bool alternate_;
};

}  // namespace

void SetGridCellColor(AppState& state, int32_t row, int32_t col, int32_t colour) {
  GridPort& g = state.platform.gridView;
  g.SetCurrentCell(row, col);
  g.SetCellForeColour(colour);
}

void WriteGridCell(AppState& state, int32_t code, int32_t gridRow, int32_t gridCol,
                   std::u16string_view text, RowCellFormatter* formatter) {
  GridPort& g = state.platform.gridView;
  // A cell written on its own may show a state the edit passes through: its
  // route row is drawn again when the edit ends (RedrawInputView).
  DrawnInputView& drawn = state.drawnView;
  if (drawn.shown && !drawn.drawing && !IsListCellCode(code))
    for (const int32_t row : {(gridRow + 1) / 2, (gridRow + 2) / 2})
      if (row >= 0 && row < static_cast<int32_t>(drawn.written.size()))
        drawn.written[static_cast<size_t>(row)] = 1;
  try {
    if (code == kCellText) {
      g.SetCellText(gridRow, gridCol, text);
      return;
    }
    if (IsListCellCode(code)) {
      WriteListCell(state, code, gridRow, gridCol, text);
      return;
    }
    if (code < kCellNo || code > kCellCentreLen) return;
    const int32_t n = RowNumberOfText(text);
    RowCellWriter(state, gridRow, gridCol, n, formatter).Write(code);
  } catch (const RuntimeError& e) {
    if (gridCol == kShapeColumn) {
      // A shape cell without its picture: shown blank, nothing reported.
      try {
        g.SetCurrentCell(gridRow, gridCol);
        g.SetCellPicture(kBlankPicture);
      } catch (const RuntimeError&) {
      }
      return;
    }
    // The cell is emptied; when even that fails the report still comes.
    try {
      g.SetCellText(gridRow, gridCol, u"");
    } catch (const RuntimeError&) {
    }
    ReportError(state, kCellWriterErrorId, e);
  }
}

}  // namespace sayanami
