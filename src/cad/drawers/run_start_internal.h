// The working values of one run-start call and the steps its mode bodies
// share; the frame and the common end are in run_start.cpp, the ends of a
// run in run_start_ends.cpp and the X-row slot in run_start_x_row.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cad/drawers/run_start.h"
#include "cad/writer/drawing_state.h"
#include "codes/kind_names.h"

namespace sayanami::run_start {

class RunStartCall {
 public:
  RunStartCall(DrawingState& ds, int32_t mode, int32_t row, double& x, double& y)
      : ds_(ds), app_(ds.app), mode_(mode), calledRow_(row), row_(row), x_(x), y_(y) {}

  void Run();
  const RunStartTrace& Trace() const { return trace_; }

 private:
  // Frame and common end.
  void Frame();
  int32_t StartPieceRule() const;
  int32_t CodeDiameterRule() const;
  void CommonEnd(bool startPieceOnly);

  // The ends of a run (modes 1 and 2) and the X-row slot (mode 3).
  void RunEnd();
  bool LabelRules();
  void JointRules();
  void MarkRules();
  void MarkRuleZValve(double angle);
  void XRow();
  void XRowNearEnd(int32_t xRow);
  void XRowFarEnd();

  // Shared steps.
  void ReadCodes();
  void RunStartLabel();
  void SlotRule();
  void FirstPiece(int32_t row);
  void EndTick();
  void ShortTick();
  void Ring();
  // The end figure of LabelJoint at x; S5 and GX only where the caller
  // allows them. Returns whether a figure was drawn.
  bool EndFigure(double angle, double r, bool withGx, bool withS5);
  void VerticalMark(int32_t bendRow);

  // Reads.
  const RouteTable& Route() const { return app_.route; }
  double D() const { return Route().Diameter[row_]; }
  int32_t Class() const { return Route().ClassCode[row_]; }
  double S(int k) const { return app_.settings.SAYANAMISUNPOU[k]; }
  std::u16string Material(int32_t k, int32_t n) const;
  std::u16string Digits(int32_t n) const;
  std::u16string JointLabel(std::u16string_view joint) const;  // ZAISITUNAME(1) & joint & " φ" & d
  // Facing angles of the end figures: back along the drawing direction, and
  // forward.
  double BackAngle() const { return ds_.XSign > 0 ? 180 : 0; }
  double ForwardAngle() const { return ds_.XSign > 0 ? 0 : 180; }
  bool FromX() const { return PrevKind == kKindX; }

  DrawingState& ds_;
  const AppState& app_;
  const int32_t mode_;
  // The row the call was made for; row_ moves to the row the run is drawn
  // for.
  const int32_t calledRow_;
  int32_t row_;
  double& x_;
  double& y_;
  RunStartTrace trace_;

 public:
  // The working values (they keep the names the rule chains use).
  std::u16string StartCode, StartKind, NextKind, PrevKind, LabelJoint;
  std::u16string StartMaterial, NextMaterial, PrevMaterial, StartCategory;
  std::u16string RunLabel;
  int32_t LabelDiameter = 0;
  int32_t CodeDiameter = 0;
  bool NextSmaller = false;
  bool PrevSmaller = false;
  double JointGap = 0;
  double SlotWidth = 0;
  double LineStart = 0;
  double LineLength = 0;
  int32_t SegmentMode = 0;
};

}  // namespace sayanami::run_start
