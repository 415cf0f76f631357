// What the bend-point column 曲点 keeps of a typed code, shared by its
// commit and by the column guidance, which says where a row takes no code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;

// What row n keeps of a bend code (narrow, upper case) typed into its 曲点,
// `kind` being the row's normalised pipe kind: the code, or nothing where
// the row does not take it; whether it restrains the row's joints; whether
// the row's lengths are filled from the catalogue again.
struct BendCodeKept {
  std::u16string kept;
  bool restrains = false;
  bool refill = false;
};
BendCodeKept KeptBendCode(const AppState& state, int32_t n, std::u16string_view kind,
                          std::u16string_view code);

// Whether row n keeps any bend code at all.
bool RowTakesBendCode(const AppState& state, int32_t n);

}  // namespace sayanami
