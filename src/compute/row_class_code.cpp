#include "compute/row_class_code.h"

namespace sayanami {

void ClassifyRow(AppState& state, int32_t& row, int32_t unused) {
  (void)state;
  (void)row;
  (void)unused;
}

}  // namespace sayanami
