// Reading the quantity-conversion table. The file has a header and records
// of 5 fields when its third field (trimmed) is "形状上", else a header of 2
// fields and records of 2 fields. The file is opened by its name alone, in
// the current directory.
#pragma once

#include <string_view>

#include "model/quantity_table.h"

namespace sayanami {

struct AppState;

// Reads the records of the file's text into the table and sets (0,0) to
// their count. Records past the count keep their values. Raises error 9 for
// a 507th record and 62 for a file that ends inside a record (or a 2-field
// file with no record).
void ParseQuantityTable(std::u16string_view text, QuantityTable& table);

// File operation 4: reads QtyFileName into a copy of the table and puts the
// copy in place only when the whole file was read.
void ReadQuantityTableFile(AppState& state);

}  // namespace sayanami
