#include "files/quantity_table_file.h"

#include "files/field_reader.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

void ParseQuantityTable(std::u16string_view text, QuantityTable& q) {
  FieldReader in{std::u16string(text)};
  // The header line tells the form: five fields with "形状上" third, or two.
  // A file whose first line is neither is no quantity file.
  std::u16string header[5];
  int32_t headerFields = 0;
  do {
    const std::u16string field = in.ReadText();
    if (headerFields < 5) header[headerFields] = field;
    ++headerFields;
  } while (!in.FieldEndedLine());
  const bool fiveFields = headerFields == 5 && Trim(header[2]) == u"形状上";
  if (!fiveFields && headerFields != 2) RaiseFileFault(FileFault::NotOurs);

  int32_t n = 0;
  const int32_t columns = fiveFields ? 5 : 2;
  do {
    // A record past the table's last row cannot be held.
    if (fiveFields && in.AtEnd()) break;
    ++n;
    if (!QuantityTable::InRange(n, 0)) {
      in.ReadField();
      in.RaiseFieldFault(FileFault::OutOfRange);
    }
    for (int32_t col = 0; col <= 4; ++col) q(n, col) = col < columns ? Trim(in.ReadText()) : u"";
  } while (!in.AtEnd());
  q(0, 0) = NumberText(n);
}

void ReadQuantityTableFile(AppState& state) {
  std::u16string text = ReadTextFile(state.settings.QtyFileName);
  QuantityTable scratch = state.quantities;
  ParseQuantityTable(text, scratch);
  state.quantities = std::move(scratch);
}

}  // namespace sayanami
