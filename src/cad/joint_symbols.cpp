#include "cad/joint_symbols.h"

#include "cad/pens.h"

namespace sayanami {

void DrawJointSymbol(DrawingState& ds, int32_t kind, double x, double p, double y, double r) {
  (void)x;
  (void)p;
  (void)y;
  (void)r;
  // The figures themselves are not drawn yet: each kind selects its pen only.
  SelectJwcPen(ds, kind >= 100 ? 711 : 513);
}

}  // namespace sayanami
