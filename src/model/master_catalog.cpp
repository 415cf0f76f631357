/*
 * Reads the catalogue's counts from Value's own cells and bounds the step to a following item.
 */
#include "model/master_catalog.h"

#include "platform/runtime_numbers.h"

namespace sayanami {

int32_t MasterCatalog::KindCount() const { return ToInt32(Value(0, 0, 0, 0)); }
int32_t MasterCatalog::ItemCount(int32_t kind) const { return ToInt32(Value(kind, 0, 0, 0)); }
int32_t MasterCatalog::SizeCount(int32_t kind) const { return ToInt32(Value(kind, 1, 0, 0)); }

double MasterCatalog::NextItemValue(int32_t kind, int32_t item, int32_t size, int32_t v) const {
  // Widened so that the largest int32_t cannot overflow; item 270 gives 271 and returns 0.
  const int64_t next = int64_t{item} + 1;
  if (next > kMaxItems || next > ItemCount(kind)) return 0;
  return Value(kind, next, size, v);
}

}  // namespace sayanami
