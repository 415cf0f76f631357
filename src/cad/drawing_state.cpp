#include "cad/drawing_state.h"

#include "platform/cp932.h"

namespace sayanami {

void JwcOutput::WriteLine(std::u16string_view line) {
  std::u16string clean;
  clean.reserve(line.size());
  for (char16_t c : line)
    if (c != u'\r' && c != u'\n') clean += c;
  bytes_ += EncodeCp932(clean);
  bytes_ += "\r\n";
}

DrawingState::DrawingState(AppState& app)
    : app(app), OriginX(app.settings.OriginX), OriginY(app.settings.OriginY) {}

}  // namespace sayanami
