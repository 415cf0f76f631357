// The quantity-conversion table: records 1..n of a key name and up to four
// texts; (0,0) holds n as decimal text.
#pragma once

#include <string>

#include "platform/bounded_array.h"

namespace sayanami {

using QuantityTable = BoundedArray<std::u16string, IndexRange{0, 506}, IndexRange{0, 4}>;

}  // namespace sayanami
