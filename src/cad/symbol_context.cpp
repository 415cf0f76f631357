// The route context of a symbol's steering row, read through the code
// vocabulary.
#include "cad/symbol_figures.h"
#include "codes/catalogue_values.h"
#include "codes/code_classes.h"
#include "codes/element_category.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami::symbols {

namespace {

// A row with a real kind: its stored kind is neither empty nor "X".
bool HasRealKind(const RouteTable& route, int32_t row) {
  const std::u16string& kind = route.PipeKind[row];
  return !kind.empty() && kind != u"X";
}

bool IsFrOrTo(const std::u16string& joint) { return joint == u"FR" || joint == u"TO"; }

// Replaces the joint of the row by the joint the figure meets: a
// polyethylene end draws the joint of the other pipe, and the "FR"/"TO"
// transition pieces take the kind of the neighbour on their joint side.
void ReplaceJointHere(SymbolCall& c) {
  const AppState& app = c.ds.app;
  const RouteTable& route = app.route;
  SymbolContext& k = c.ctx;
  const int32_t row = k.SymbolRow;
  const double d = route.Diameter[row];
  const std::u16string two = Left(k.CodeHere, 2);
  if ((k.MaterialHere == u"HPPE" || k.JointHere == u"PN") &&
      ((!HasRealKind(route, row + 1) && d > 0) || (!HasRealKind(route, row - 1) && d < 0))) {
    k.JointHere = DrawnJointType(app, row, 0);
  } else if (IsFrOrTo(k.JointHere) && two == u"US") {
    if (d > 0 && HasRealKind(route, row - 1))
      k.JointHere = NormalizedPipeKind(app, row, -1);
    else if (d < 0 && HasRealKind(route, row + 1))
      k.JointHere = NormalizedPipeKind(app, row, 1);
  } else if (IsFrOrTo(k.JointHere) && two == u"UU") {
    const int32_t side = ToInt32(c.ds.XSign);
    if (c.p == 0 && HasRealKind(route, row - side))
      k.JointHere = NormalizedPipeKind(app, row, -side);
    else if (c.p == 180 && HasRealKind(route, row + side))
      k.JointHere = NormalizedPipeKind(app, row, side);
  } else if (IsFrOrTo(k.JointHere) && two == u"FU") {
    if (d > 0 && HasRealKind(route, row + 1))
      k.JointHere = NormalizedPipeKind(app, row, 1);
    else if (d < 0 && HasRealKind(route, row - 1))
      k.JointHere = NormalizedPipeKind(app, row, -1);
  }
}

}  // namespace

void ReadSymbolContext(SymbolCall& c) {
  const AppState& app = c.ds.app;
  SymbolContext& k = c.ctx;
  const int32_t row = k.SymbolRow;
  k.CodeHere = RowItemCode(app, row);
  k.CodeNext = RowItemCode(app, row + 1);
  k.CodePrev = RowItemCode(app, row - 1);
  k.JointHere = JunctionJointType(app, row, 0);
  k.JointNext = JunctionJointType(app, row, 1);
  k.JointPrev = JunctionJointType(app, row, -1);
  k.MaterialHere = RowMaterial(app, row, 0);
  k.GrooveHere = RowMaterial(app, row, 10);
  k.CategoryHere = RowElementCategory(app, row);
  k.BendHere = app.route.BendPoint[row];
  k.BendPrev = app.route.BendPoint[row - 1];
  ReplaceJointHere(c);
}

int32_t SymbolRowCodeClass(SymbolCall& c, int32_t cls) {
  return TestCodeClass(c.ds.app, c.ctx.SymbolRow, cls);
}

}  // namespace sayanami::symbols
