// The flag labels (旗揚げ) of one drawn line: a leader from the pipe line and
// an underlined text at every point the drawers queued, with the station of
// the point, drawn from the right-hand end of the sheet towards the left.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cad/writer/drawing_state.h"

namespace sayanami {

// Draws the flags of every queued mark relative to the pipe line at baseY
// and empties the queue (Row, X and Flag of slots 0 to 506 become 0; the
// labels stay). An empty queue writes nothing. Errors are not trapped here:
// they end the drawing.
void DrawFlagLabels(DrawingState& ds, double baseY);

// The station in metres that the flag of queue slot `slot` shows, read from
// the queue as it stands (a mark queued after it may still change it), or
// none when the flag shows no station text (a branch whose flag is left out
// near the sheet's side gives the station it stands at); `row`, when given,
// gets the route row whose station it was measured from. Writes nothing.
// With `rowStationSlots` (RowStationFlagSlots of the whole line) a slot
// named there shows its row's station as the drawing writes it.
std::optional<double> FlagStation(const DrawingState& ds, int32_t slot, int32_t* row = nullptr,
                                  const std::vector<bool>* rowStationSlots = nullptr);

// The slots of the line's queue (in drawing order `order`) whose flags must
// show their row's station: a row the walk gave a station that no flag of
// the line shows otherwise, at its last flagged mark (else its last mark).
// Indexed by slot; meaningful once the line's marks are all queued.
std::vector<bool> RowStationFlagSlots(const DrawingState& ds, const std::vector<int32_t>& order);

}  // namespace sayanami
