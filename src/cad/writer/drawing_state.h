// The state of one CAD conversion: the open CAD text file, the drawing
// direction and origin, the drawing point, the dimension accumulators, the
// spacing values, the flag-label queue and the row flags the drawers share.
// One object is created per conversion and handed to every drawing procedure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cad/writer/dim_break_list.h"
#include "cad/writer/drawing_services.h"
#include "model/app_state.h"
#include "platform/bounded_array.h"

namespace sayanami {

// The CAD text file being written: one command a line, each line in code
// page 932 and ended by CR LF, kept in memory until the conversion saves it.
class JwcOutput {
 public:
  // Room for a long route's file (about half a megabyte for 500 rows), so
  // that the text is not copied again and again while it grows.
  JwcOutput() { bytes_.reserve(size_t{1} << 19); }

  // Appends one line. CR and LF inside it are dropped so that a text can
  // never split a record; a character without a CP932 form is written "?"
  // and kept in Unmappable(), for the save to refuse the file.
  void WriteLine(std::u16string_view line);

  // One line written in pieces and ended by EndLine: the same bytes as
  // WriteLine of the pieces joined, without building the joined text.
  void Append(std::u16string_view text);
  // ASCII letters, digits, blanks and quotes, which CP932 keeps as they are.
  void AppendAscii(std::string_view ascii) { bytes_ += ascii; }
  // NumberText(v).
  void AppendNumber(double v);
  // The decimal digits of v.
  void AppendInteger(int64_t v);
  void EndLine() { bytes_ += "\r\n"; }
  // Puts `bytes` in place of bytes begin to end (whole lines written
  // before).
  void Splice(size_t begin, size_t end, std::string_view bytes) {
    bytes_.replace(begin, end - begin, bytes);
  }

  const std::string& Bytes() const { return bytes_; }
  // The characters without a CP932 form met so far, each once.
  const std::u16string& Unmappable() const { return unmappable_; }
  void Clear() {
    bytes_.clear();
    unmappable_.clear();
  }

 private:
  // A drawing writes a few thousand distinct numbers tens of thousands of
  // times, so the encoded number text of each value is kept by its bits.
  // NumberText depends on the value alone, so a slot never goes stale.
  struct NumberSlot {
    uint64_t bits = 0;
    uint8_t size = 0;  // 0: empty
    char text[23] = {};
  };
  static constexpr int kNumberSlotBits = 13;

  std::string bytes_;
  std::u16string unmappable_;
  std::vector<NumberSlot> numbers_;
};

inline constexpr IndexRange kStationMarkSlots{-1, 506};

// The flag-label queue of the drawn line: entries in slots 1 to
// StationMarkCount - 1, in the order they were added.
struct StationMarkList {
  BoundedArray<int16_t, kStationMarkSlots> Row;
  BoundedArray<double, kStationMarkSlots> X;
  BoundedArray<int16_t, kStationMarkSlots> Flag;
  BoundedArray<int16_t, kStationMarkSlots> Label;
};

// A span dimension that shows the station length between two flags: the
// slot of the flag it queued, the station (metres) of the flag it began at,
// and where its text was written, so that the text can be made the
// difference of the two stations once the queue is complete (a mark queued
// after the span's own may still move its flag's station).
struct StationSpanText {
  // The slot, and the row and x of the mark it held.
  int32_t slot = 0;
  int16_t row = 0;
  double x = 0;
  double start = 0;
  // The route rows whose stations the flags it began and ends at were
  // measured from (0: not known).
  int32_t startRow = 0;
  int32_t endRow = 0;
  // The flagged slot the span began at when its flag showed no station yet
  // (one that shows its row's station once the line's flags are known):
  // `start` is read from it when the span is settled (0: `start` holds).
  int32_t pendingStartSlot = 0;
  // The unflagged slot whose station `start` was read from (0: none). A mark
  // queued after it may take its row's station to a later flag, so that it
  // draws no flag at all: the span then begins at the flagged mark before.
  int32_t unflaggedStartSlot = 0;
  // The span begins where its drawn line does.
  bool fromLineStart = false;
  // The station length is the value in parentheses (else the main value).
  bool inParentheses = false;
  std::u16string shown;
  // Whether the span added the difference of its two texts to DimCarry,
  // and how many run lengths had taken DimCarry by then.
  bool carried = false;
  int32_t carryTakenBefore = 0;
  // The span shows a pipe-centre length beside the station length, which
  // exceeds it by `excess` (mm): the pipe-centre text follows the station
  // length when it is settled, and the difference carried stays.
  bool centreFollows = false;
  double excess = 0;
  // The flags' difference replaced the station length the rules gave: the
  // span's end flag read another point than the rules' lengths end at.
  bool valueFromFlags = false;
  // The pipe-centre length is the one the lengths give, shown because typed
  // stations put the flags off them: `excess` is what they put the span's
  // end off its start, read again when the end flag settles on another row.
  bool typedOffset = false;
  // What the S-bends between the flags add along the pipe to their plan
  // legs: the lengths' pipe-centre length exceeds their plan length by it.
  double alongExtra = 0;
  // The span runs between two flags of one closed slope: its pipe-centre
  // length is measured between their points again when its end settles.
  bool inSlope = false;
  struct Written {
    size_t begin = 0;
    size_t end = 0;
    double x = 0;
    double y = 0;
    // The value in parentheses (else the main value).
    bool second = false;
  };
  std::vector<Written> written;
  // The settings show a second value where the span shows the station
  // length alone: where it would stand, so that the length the lengths
  // give can be written there when the end flag settles on a row that
  // typed stations put off the start's.
  bool secondMayShow = false;
  std::vector<Written> secondPlaces;
};

struct DrawingState {
  // Takes the origin from the committed settings (GENTEN).
  explicit DrawingState(AppState& app);
  DrawingState(const DrawingState&) = delete;
  DrawingState& operator=(const DrawingState&) = delete;

  AppState& app;

  JwcOutput JwcFile;

  // +1 while the route is drawn left to right, -1 right to left.
  double XSign = 1;
  // Origin offset subtracted from the sheet positions of the title block.
  double OriginX = 0;
  double OriginY = 0;
  // Right edge of the drawing area (sheet mm): 600, or 750 without the
  // material table on the sheet.
  double DrawRightLimit = 600;

  // The drawing point: PenX along the route, PenY the axis of the drawn line.
  double PenX = 0;
  double PenY = 0;
  // Where every drawn line starts along the route (set up by the driver).
  double LineStartX = 0;
  // The route row being drawn when the pen last went on to a new line; 0 on
  // the first line. A mark of that row or of one before it at the line's
  // start carries the row on from the line before.
  int32_t WrappedRow = 0;
  // Lengths drawn since the last tier-A and tier-B dimension.
  double DimAccA = 0;
  double DimAccB = 0;
  // Pieces of the open tier-A and tier-B dimensions left on earlier drawn
  // lines; empty at the start of every drawing.
  DimBreakList DimBreakListA;
  DimBreakList DimBreakListB;

  // Start mode of the next pipe piece and the three spacing values.
  int32_t SpacingState = 0;
  double GapA = 0;
  double GapB = 0;
  double GapC = 0;

  StationMarkList StationMarks;
  // The next free slot of StationMarks; 1 when the queue is empty.
  int16_t StationMarkCount = 1;
  // The station (metres) that the last flagged mark showed when the queue
  // was last drawn, if it showed one: where a span that goes on past a line
  // wrap began.
  std::optional<double> LineEndStation;
  // The route row whose station that flag was measured from.
  int32_t LineEndRow = 0;
  // The flag where the works of the stretch being drawn begin (工事始点) was
  // drawn on an earlier line: a later line of the stretch, after a wrap,
  // begins no works.
  bool WorksStartDrawn = false;
  // The spans of the queued line that show a station length, in the order
  // they were drawn; the flag-label drawing settles their texts.
  std::vector<StationSpanText> StationSpans;
  // How many run length texts have taken DimCarry.
  int32_t CarryTaken = 0;
  // The two values (main, second) the last S-bend's second leg showed,
  // until a span is drawn after it or its stretch ends: the end's span,
  // where it has no length to be drawn, carries their difference into
  // DimCarry in place of a span over the leg.
  std::optional<std::pair<std::u16string, std::u16string>> LastLegValues;
  // A span that the rules left without a station length (a socket after an
  // S-bend's second leg, whose length the next span takes from the S-bend's
  // point) shows its flags' difference beside its pipe-centre length: the
  // route row at its flag and that pipe-centre length (mm), until the next
  // span, whose pipe-centre length ran from the same point, leaves it out.
  std::optional<std::pair<int32_t, double>> CentreShownAhead;
  // The route row whose running total the last run label counted up to:
  // the next label of its stretch counts what the rows after it add.
  int32_t LastLabelledRow = 0;
  // The route row at which the last span with a line closed: what its
  // values carried into DimCarry reaches to that row's flag.
  int32_t LastSpanRow = 0;
  // The drawn line is being closed: its flags are drawn with the queue as
  // it stands, before the next run queues a mark on it.
  bool LineClosing = false;

  // The route row closing the route while a run start is drawn, an "X" row
  // marked by the joint gap, or 0.
  int16_t EndRow = 0;
  // Variant switches of the joint figures, reset for every row.
  int16_t EndShapeFlagA = 0;
  int16_t EndShapeFlagB = 0;
  // Set for straight-pipe rows; read by the pipe segment drawer.
  int16_t SegmentTextFlag = 0;

  // The figures, dimensions and balloons the drawers call; tests replace the
  // default.
  DrawingServices* services = &coreServices_;

 private:
  CoreDrawingServices coreServices_;
};

}  // namespace sayanami
