#include "files/master_catalog_file.h"

#include <memory>

#include "files/field_reader.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"

namespace sayanami {

void ParseMasterCatalog(std::u16string_view text, MasterCatalog& c) {
  FieldReader in{std::u16string(text)};
  c.Value(0, 0, 0, 0) = in.ReadNumber();
  c.KindHint1[0] = in.ReadText();
  c.KindHint2[0] = in.ReadText();
  const int32_t kinds = c.KindCount();
  for (int32_t k = 1; k <= kinds; ++k) {
    c.ItemName(k, 0) = in.ReadText();
    c.ItemCode(k, 0) = in.ReadText();
    c.Value(k, 0, 0, 0) = in.ReadNumber();
    c.Value(k, 1, 0, 0) = in.ReadNumber();
    c.KindLabel[k] = in.ReadText();
    c.KindHint1[k] = in.ReadText();
    c.KindHint2[k] = in.ReadText();
    c.ItemCode(k, 0) = Trim(c.ItemCode(k, 0));
    const int32_t items = c.ItemCount(k);
    const int32_t sizes = c.SizeCount(k);
    for (int32_t j = 1; j <= items; ++j) {
      c.ItemCategory(k, j) = in.ReadInt16();
      c.ItemName(k, j) = in.ReadText();
      c.ItemCode(k, j) = Trim(in.ReadText());
      for (int32_t m = 1; m <= sizes; ++m) {
        c.Value(k, j, m, 0) = in.ReadNumber();
        c.Value(k, j, m, 1) = in.ReadNumber();
      }
    }
  }
}

void ReadMasterCatalogFile(AppState& state) {
  std::u16string text = ReadTextFile(NativePath(state.settings.FILEDIR + state.settings.DATAFILE));
  auto scratch = std::make_unique<MasterCatalog>(state.catalog);
  ParseMasterCatalog(text, *scratch);
  state.catalog = std::move(*scratch);
  if (!state.settings.ZAISITUNAME[1].empty()) {
    int32_t row = 1;
    state.services->RecalcRow(state, row, RecalcMode::KindLabels);
  }
}

}  // namespace sayanami
