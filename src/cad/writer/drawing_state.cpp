#include "cad/writer/drawing_state.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "platform/cp932.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

void JwcOutput::WriteLine(std::u16string_view line) {
  Append(line);
  EndLine();
}

void JwcOutput::Append(std::u16string_view text) {
  bool lineBreak = false;
  for (char16_t c : text)
    if (c == u'\r' || c == u'\n') {
      lineBreak = true;
      break;
    }
  if (!lineBreak) {
    AppendCp932(bytes_, text, unmappable_);
    return;
  }
  std::u16string clean;
  clean.reserve(text.size());
  for (char16_t c : text)
    if (c != u'\r' && c != u'\n') clean += c;
  AppendCp932(bytes_, clean, unmappable_);
}

void JwcOutput::AppendNumber(double v) {
  if (numbers_.empty()) numbers_.resize(size_t{1} << kNumberSlotBits);
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  NumberSlot& slot = numbers_[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kNumberSlotBits)];
  if (slot.size == 0 || slot.bits != bits) {
    std::string encoded;
    AppendCp932(encoded, NumberText(v), unmappable_);
    if (encoded.size() > sizeof slot.text) {
      bytes_ += encoded;
      return;
    }
    slot.bits = bits;
    slot.size = static_cast<uint8_t>(encoded.size());
    std::copy(encoded.begin(), encoded.end(), slot.text);
  }
  bytes_.append(slot.text, slot.size);
}

void JwcOutput::AppendInteger(int64_t v) {
  char buf[24];
  bytes_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

DrawingState::DrawingState(AppState& app)
    : app(app), OriginX(app.settings.OriginX), OriginY(app.settings.OriginY) {}

}  // namespace sayanami
