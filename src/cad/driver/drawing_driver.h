// The drawing driver: walks the route once and lays it out as horizontal
// drawn lines that wrap at the edge of the drawing area. For every row it
// computes the row's context, starts a run where the route begins or
// resumes, closes dimension spans at the row's start, draws the element of
// the row's category and its common pipe piece, ends the drawn line where
// the line-end rules say so and ends the run where the route breaks.
//
// The driver object holds the state of one drawing beside the DrawingState
// (which holds the pen, the spacing values, the accumulators and the break
// lists); the category drawings are its steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cad/writer/drawing_state.h"

namespace sayanami {

// The codes of a row and its neighbours, computed before the row is drawn.
struct DriverRowContext {
  std::u16string RowCode, PrevCode, NextCode, RawCode;
  std::u16string RowCat, PrevCat, NextCat;
  int32_t NextSize = 0, PrevSize = 0, PrevPrevSize = 0;
  std::u16string RowKind, NextKind, Next2Kind, PrevKind, Prev2Kind;
  std::u16string RowJoint, PrevJoint, NextJoint, Prev2Joint, Prev3Joint;
  std::u16string RowValveJoint, PrevValveJoint, NextValveJoint;
  std::u16string RowCutCode, RowMat, NextMat, RowGroove, RowBend, PrevBend;
  double RowDia = 0;
  int32_t Rule5 = 0;
};

class DrawingDriver {
 public:
  explicit DrawingDriver(DrawingState& ds) : ds(ds), app(ds.app) {}

  // The whole route (DrawPipelineSchematic).
  void DrawPipelineSchematic();

  // Set-up: limits, start point and direction, spacing, accumulators and
  // the "TU" pre-pass.
  void SetUp();
  // One row, steps 1 to 12; false when the drawing ended at this row.
  bool DrawRow(int32_t r);
  void MarkStationRow(int16_t marksFrom, double startX);
  // Closes the span drawn since the last flag with a flag of `row` at x;
  // true where that flag stands.
  bool CloseSpanAtFlag(int32_t row, double x, double part, double rest);
  void MarkExistingPipeStart();

  // The category-1 kind (1 to 34) of the current row, by the ordered
  // selection.
  int32_t Category1Kind() const;

  DrawingState& ds;
  AppState& app;

  int32_t row = 0;
  DriverRowContext c;
  // The direction across the lines (+1 downwards from the top).
  double YSign = 1;
  std::u16string RunLabelText;
  double BalloonDy = 0;
  int32_t BalloonDia = 0;
  double PenShift = 0;
  double RsStartOffset = 0, RsEndOffset = 0, RsCount = 0;
  double PieceShift = 0;
  std::u16string PieceLabel;
  std::u16string CountText;
  int32_t EndRunFlag = 0;

  // Named steps of the driver.
  void DrawRowPiece();
  void DrawRowItemBalloon();
  void DrawRowBalloonMid();
  void WrapLine();
  bool PastLineEnd() const;
  void RsNeighbourOffsets();

  // Closings, extension lines and break pushes.
  void CloseDimensionA30();
  void CloseDimensionB40();
  void CloseDimensionB41();
  void CloseDimensions32And40();
  void CloseDimensionsNextRow();
  void CloseDimensionsPrevRow();
  void CloseDimensions36And45();
  void DrawDimExtensionLine();
  void DrawDimExtensionLineLong();
  void PushDimBreaks();
  void PushDimBreakA();
  void Dimension(int32_t dimRow, int32_t kind, double& accumulator);

  // The first hold rule (1 to 8) that keeps the line past the edge, 0 none.
  int32_t LineHoldRule() const;
  // Whether the line ends after the current row.
  bool LineEnds() const;
  // Whether the stretch's last row draws a short piece for the distance
  // between the last flag and the end's, which nothing drew.
  bool DrawsEndDistance(int16_t status, double startX) const;
  // The line-end chain; false when the drawing ended there.
  bool CloseLine();
  // The row-start closings (rows from 2 on); the rule that acted.
  std::u16string RowStartClosings();

  // Category 1.
  void DrawCategory1();
  // Straight-pipe steps.
  void DrawRowDim55();
  void DrawRowDims35And45();
  void DrawStraightPipeBalloon();
  void DrawRowGapLine();
  void DrawRowStubPiece();
  void WriteCountTextMid();
  void WriteCountTextLeft();
  void WriteCountTextAfterStub();
  void WriteCountTextBeforeStub();
  double CountTextY() const;
  // Counted runs with the abbreviation mark.
  void DrawCountedRun();
  bool RunReachesLineEnd() const;
  void DrawCountedRunInPlace();
  void DrawCountedRunAcrossWrap();
  // Single pieces.
  void DrawPolyethylenePipe();
  void DrawSinglePipePiece();
  void DrawPeCode5Piece();
  void DrawUCodePiece();
  void DrawZeroPiece();
  void DrawS5JointEnds();
  // Branches.
  void DrawBranchRow();
  // Junction rows of the R family and of FR and TO junctions.
  void DrawRpFlangeRow();
  void DrawFrToRow();
  void DrawRgCode6Row();
  void DrawRgSgSrRow();
  // Transition pieces.
  void DrawVakCakPiece();
  void DrawKTransitionPiece();
  // Short pipes.
  void DrawT1kShortPipe();
  void DrawT2kShortPipe();
  // PL and UT pieces, PE end pieces and drains.
  void DrawPlUtPiece();
  void DrawPeEndPiece();
  void DrawDrainRow();

  // ---- R-line pieces, X rows, cut pieces and liners ----
  // F at an R or RG junction; TN/TB; TM/TE; H and DR marks at R/RG and at RP.
  void DrawRFlangeRow();
  void DrawTnTbRow();
  void DrawTmTeRow();
  void DrawRHydrantRow();
  void DrawRpHydrantRow();
  void DrawHydrantMark(std::u16string_view letter);
  // Rows of pipe kind "X".
  void DrawXRow();
  // The last kind of the selection: cut and other pipe pieces.
  void DrawCutPiece();
  void DrawGxCutLine();
  // A piece of length c in mode 2 that advances the pen.
  void DrawRowPieceMode2();
  // Liners.
  void DrawLinerRow();
  // ---- end of R-line pieces, X rows, cut pieces and liners ----

  // ---- Polyethylene pieces, counted runs with the count written, reducers ----
  // The figure direction (+1, -1 for a socket on the right) and the socket
  // flag (0, 1 for a socket on the right) of the row, also kept.
  double SetFigureDirection();
  int32_t SetSocketFlag();
  // A piece of length GapC from PenX with the row's label: no end figure
  // (mode 0) or the joint figure at its start (mode 1).
  void DrawRowPieceMode0();
  void DrawRowPieceMode1();
  void DrawPeReducerOrTransition();
  void DrawPeTransitionJoint();
  void DrawPvPcTransition();
  // Counted runs drawn pipe by pipe with the count written.
  void DrawCountedRunWritten();
  void WrapInsideRun();
  void DrawRowDimension65();
  void WriteCountTextPastStub();
  void DrawGfMarks();
  void DrawS5EndFigure();
  void DrawRowPieceUnlabelled();
  void DrawRowPieceNoDim();
  bool PastLimitAhead() const;
  // The x where WrapLine starts a drawn line.
  double LineStartX() const;
  // Reducers.
  void DrawSocketSpigotReducer();
  void DrawSpigotSocketReducer();
  void DrawRLineKPiece();
  void DrawSteelKPiece();
  void DrawKReducerPiece();

  double FigureDirection = 1;
  int32_t SocketFlag = 0;
  int32_t HeldRestraint = 0;
  double CarriedRunLength = 0;
  int32_t MarkCountBefore = 0;

  // Categories 2 to 5 (tee_rows.cpp, fitting_rows.cpp).
  // Tees: the frame, the branch drawings chosen by its step 9, and the
  // flanged branch with the hydrant or air-valve attachment.
  void DrawTeeRow();
  // The row of the tee's spacing table (1 to 11), of its first-half table
  // (0 when none applies) and its branch table (0: no branch).
  int32_t TeeSpacingRule() const;
  int32_t TeeFirstHalfRule() const;
  int32_t TeeBranchRule() const;
  void DrawTeeBranch(int32_t rule);
  void DrawBranchStubs();
  void DrawPeSocketBranch();
  void DrawPeYBranch();
  void DrawFlangedYBranch();
  void DrawTeeBranchPiece();
  void DrawRHydrantOrAirValve();
  void DrawRpHydrant();
  void DrawFlangedBranchWithEndBar();
  void DrawFlangedBranchAttachment();
  void DrawAttachmentTwoTier();
  void DrawAttachmentThreeTier();
  void SetLowBalloonHeight();
  // The catalogue name of code in the row's kind, looked up through the
  // scratch row.
  std::u16string CatalogueName(std::u16string_view code);
  // Bends, collars, sleeves and valves, other fittings.
  void DrawBendRow();
  // The rule (1 to 13) of the bend's joint-figure table.
  int32_t BendJointRule() const;
  void DrawShortLegJoint();
  void DrawCollarSleeveValveRow();
  void DrawFittingValveRow();

 private:
  double S(int k) const;
  void Segment(int32_t mode, double length, double x, std::u16string label);
  void Symbol(int32_t kind, double x, double p, double y, double r);
  void Joint(int32_t kind, double x, double p, double y, double r);
  void Spacing(int32_t code);
  void RowSpacing(int32_t code);
  void Balloon(double x, double y);
  void ComputeRowContext();
  bool drawingEnded_ = false;
};

// Draws the route into ds (a fresh drawing state of one conversion).
void DrawPipelineSchematic(DrawingState& ds);

}  // namespace sayanami
