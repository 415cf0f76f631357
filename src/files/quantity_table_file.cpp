#include "files/quantity_table_file.h"

#include "files/field_reader.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

void ParseQuantityTable(std::u16string_view text, QuantityTable& q) {
  FieldReader in{std::u16string(text)};
  int32_t n = 0;
  in.ReadText();
  in.ReadText();
  std::u16string third = Trim(in.ReadText());
  if (third == u"形状上") {
    in.ReadText();
    in.ReadText();
    while (!in.AtEnd()) {
      ++n;
      for (int32_t col = 0; col <= 4; ++col) {
        std::u16string field = Trim(in.ReadText());
        q(n, col) = std::move(field);
      }
    }
  } else {
    n = 1;
    q(1, 0) = third;
    q(1, 1) = Trim(in.ReadText());
    for (int32_t col = 2; col <= 4; ++col) q(1, col).clear();
    while (!in.AtEnd()) {
      ++n;
      std::u16string key = Trim(in.ReadText());
      std::u16string value = Trim(in.ReadText());
      q(n, 0) = std::move(key);
      q(n, 1) = std::move(value);
      for (int32_t col = 2; col <= 4; ++col) q(n, col).clear();
    }
  }
  q(0, 0) = NumberText(n);
}

void ReadQuantityTableFile(AppState& state) {
  std::u16string text = ReadTextFile(state.settings.QtyFileName);
  QuantityTable scratch = state.quantities;
  ParseQuantityTable(text, scratch);
  state.quantities = std::move(scratch);
}

}  // namespace sayanami
