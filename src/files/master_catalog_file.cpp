/*
 * Fills a catalogue from one stream of fields, read strictly in file order, so a field added or
 * left out shifts everything after it. Counts are stored in the Value table first, and the loops
 * then ask the catalogue for them. ReadMasterCatalogFile parses into a copy and replaces the live
 * catalogue only after the last field.
 */
#include "files/master_catalog_file.h"

#include <memory>

#include "files/field_reader.h"
#include "files/text_file.h"
#include "model/app_state.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace {

// The count in the last field read: a number that rounds to 0 .. most
// (halves to even), stored as read.
double LastFieldCount(const FieldReader& in, int32_t most) {
  const double count = in.LastFieldNumber();
  const double whole = RoundHalfEven(count, 0);
  // With a limit of 35, 35.4 rounds to 35 and passes while 35.5 rounds to 36 and is refused. The
  // negated test also refuses a value that compares false with everything.
  if (!(whole >= 0 && whole <= most)) in.RaiseFieldFault(FileFault::OutOfRange);
  return count;
}

double ReadCount(FieldReader& in, int32_t most) {
  in.ReadField();
  return LastFieldCount(in, most);
}

}  // namespace

void ParseMasterCatalog(std::u16string_view text, MasterCatalog& c) {
  FieldReader in{std::u16string(text)};
  // A data-set file begins with its kind count; a file that begins with
  // anything else is none.
  in.ReadField();
  if (TrimView(in.LastField()).empty()) RaiseFileFault(FileFault::NotOurs);
  try {
    c.Value(0, 0, 0, 0) = LastFieldCount(in, kMaxKinds);
  } catch (const FileReadError& e) {
    // Only in this first field does a non-number mean another kind of file; an out-of-range count
    // is passed on as it is.
    if (e.fault() == FileFault::NotANumber) RaiseFileFault(FileFault::NotOurs);
    throw;
  }
  c.KindHint1[0] = in.ReadText();
  c.KindHint2[0] = in.ReadText();
  const int32_t kindCount = c.KindCount();
  for (int32_t k = 1; k <= kindCount; ++k) {
    c.ItemName(k, 0) = in.ReadText();
    c.ItemCode(k, 0) = in.ReadText();
    c.Value(k, 0, 0, 0) = ReadCount(in, kMaxItems);
    c.Value(k, 1, 0, 0) = ReadCount(in, kMaxSizes);
    c.KindLabel[k] = in.ReadText();
    c.KindHint1[k] = in.ReadText();
    c.KindHint2[k] = in.ReadText();
    c.ItemCode(k, 0) = Trim(c.ItemCode(k, 0));
    // Both counts of the kind must be stored by now. With 3 sizes, each item takes 3 + 2 * 3 = 9
    // fields.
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
  // The labels are rebuilt after the move because the recomputation is given the state, which must
  // already hold the new catalogue.
  if (!state.settings.ZAISITUNAME[1].empty()) {
    int32_t row = 1;
    state.services->RecalcRow(state, row, RecalcMode::KindLabels);
  }
}

}  // namespace sayanami
