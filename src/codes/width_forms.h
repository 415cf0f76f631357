// Full-width and half-width forms of a text, as the material naming and the
// drawing's labels write names: "!" to "~" against U+FF01 to U+FF5E, the
// blank against the ideographic blank U+3000, and half-width against
// full-width katakana (a voiced or semi-voiced mark joins the letter before
// it when widening and is split off again when narrowing). Every other
// character stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace sayanami {

// The half-width form of text.
std::u16string Narrow(std::u16string_view text);

// The full-width form of text.
std::u16string Widen(std::u16string_view text);

}  // namespace sayanami
