#include "model/master_catalog.h"

#include "platform/runtime_numbers.h"

namespace sayanami {

int32_t MasterCatalog::KindCount() const { return ToInt32(Value(0, 0, 0, 0)); }
int32_t MasterCatalog::ItemCount(int32_t kind) const { return ToInt32(Value(kind, 0, 0, 0)); }
int32_t MasterCatalog::SizeCount(int32_t kind) const { return ToInt32(Value(kind, 1, 0, 0)); }

}  // namespace sayanami
