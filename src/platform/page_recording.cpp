/*
 * Records printer calls as jobs made of pages and items instead of drawing them. The setters only
 * change the current pen, font and position; Print and Line copy these into a new item, opening a
 * job when none is open. EndDoc hands the open job to FinishJob, while KillDoc drops it. Paper and
 * orientation are gathered in next_ and enter a job when it starts, so they must be set before its
 * first item or page.
 */
#include "platform/page_recording.h"

#include <cmath>
#include <utility>

#include "platform/cp932.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace {

struct PaperName {
  std::u16string_view name;
  int32_t code;
};

// The device-mode paper codes of the names the print dialog may hand over.
constexpr PaperName kPaperSizes[] = {
    {u"A3", 8},  {u"A4", 9},  {u"A4SMALL", 10}, {u"A5", 11},
    {u"B4", 12}, {u"B5", 13}, {u"ハガキ", 43},
};

std::u16string Num(double v) { return NumberText(v); }

std::u16string Quoted(std::u16string_view text) { return u"\"" + std::u16string(text) + u"\""; }

}  // namespace

// The name must match exactly, so "a4" is unknown. Unknown names give 0, which callers take as
// "leave the paper as it is".
int32_t PaperSizeCode(std::u16string_view name) {
  for (const PaperName& p : kPaperSizes)
    if (p.name == name) return p.code;
  return 0;
}

// Rounds up to whole twips: one byte at 8.25 points is 82.5 and gives 83. The small subtraction
// keeps a product that is a hair above a whole number, through floating-point error, from gaining
// a twip.
int32_t PrintedTextWidth(std::u16string_view text, double points) {
  // Half an em of 20 twips a point for every byte.
  return static_cast<int32_t>(std::ceil(Cp932ByteWidth(text) * points * 10.0 - 1e-9));
}

int32_t PrinterOrientationCode(int32_t orientation) {
  return orientation == 1 || orientation == 2 ? orientation : 0;
}

uint32_t PaletteRgb(int32_t colour) {
  // Black, blue, green, cyan, red, magenta, yellow, white, then the light ones.
  static constexpr uint32_t kPalette[16] = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
  };
  // A colour outside the palette falls back to black and raises no error.
  return colour >= 0 && colour < 16 ? kPalette[colour] : 0x000000;
}

PageRecording::PageRecording(std::u16string deviceName, bool recordCalls)
    : deviceName_(std::move(deviceName)), recordCalls_(recordCalls) {}

// Callers run this before they change anything, so an error raised in BeforeCall leaves the
// recording as it was. The line arrives as a function, so its text is built only when calls are
// recorded.
template <class MakeLine>
void PageRecording::Record(MakeLine&& makeLine) {
  BeforeCall();
  if (recordCalls_) calls_.push_back(makeLine());
}

void PageRecording::StartJobIfIdle() {
  // A killed job counts as not open, so an item after KillDoc begins a fresh job with one empty
  // page.
  if (state_ == JobState::Open) return;
  job_ = PrintJob{next_, {PrintedPage{}}};
  state_ = JobState::Open;
}

// Copies the current settings, so later changes do not touch items already recorded. The reference
// is meant to be filled in at once; adding another item can invalidate it.
PrintedItem& PageRecording::AddItem(PrintedItem::Kind kind) {
  StartJobIfIdle();
  PrintedItem& item = job_.pages.back().items.emplace_back();
  item.kind = kind;
  item.fontName = fontName_;
  item.fontSize = fontSize_;
  item.colour = foreColor_;
  item.width = drawWidth_;
  item.style = drawStyle_;
  return item;
}

void PageRecording::SetCurrentX(int32_t x) {
  Record([&] { return u"CurrentX " + Num(x); });
  currentX_ = x;
}

void PageRecording::SetCurrentY(int32_t y) {
  Record([&] { return u"CurrentY " + Num(y); });
  currentY_ = y;
}

void PageRecording::SetFontName(std::u16string_view name) {
  Record([&] { return u"Font.Name " + Quoted(name); });
  fontName_ = name;
}

void PageRecording::SetFontSize(double points) {
  Record([&] { return u"Font.Size " + Num(points); });
  fontSize_ = points;
}

double PageRecording::FontSize() { return fontSize_; }

void PageRecording::Print(std::u16string_view text, bool lineEnd) {
  // The trailing ";" marks a text without a line end in the call list; lineEnd is used nowhere
  // else.
  Record([&] { return u"Print " + Quoted(text) + (lineEnd ? u"" : u";"); });
  PrintedItem& item = AddItem(PrintedItem::Kind::Text);
  item.x = currentX_;
  item.y = currentY_;
  item.text = text;
  item.textWidth = PrintedTextWidth(text, fontSize_);
}

void PageRecording::SetForeColor(int32_t colour) {
  Record([&] { return u"ForeColor " + Num(colour); });
  foreColor_ = colour;
}

void PageRecording::SetDrawWidth(int32_t dots) {
  Record([&] { return u"DrawWidth " + Num(dots); });
  drawWidth_ = dots;
}

void PageRecording::SetDrawStyle(int32_t style) {
  Record([&] { return u"DrawStyle " + Num(style); });
  drawStyle_ = style;
}

void PageRecording::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Record([&] {
    return u"Line (" + Num(x1) + u"," + Num(y1) + u")-(" + Num(x2) + u"," + Num(y2) + u")";
  });
  PrintedItem& item = AddItem(PrintedItem::Kind::Line);
  item.x = x1;
  item.y = y1;
  item.x2 = x2;
  item.y2 = y2;
}

void PageRecording::NewPage() {
  Record([&] { return std::u16string(u"NewPage"); });
  // On an idle recording this opens a job with its first page, and the line below then adds a
  // second.
  StartJobIfIdle();
  // A new page takes about as many items as the one before.
  const size_t previous = job_.pages.back().items.size();
  job_.pages.emplace_back().items.reserve(previous);
}

void PageRecording::EndDoc() {
  Record([&] { return std::u16string(u"EndDoc"); });
  const bool open = state_ == JobState::Open;
  // The state is reset and the job taken out before FinishJob runs, so the recording is already
  // idle if that call raises an error.
  state_ = JobState::Idle;
  if (!open) return;
  PrintJob finished = std::exchange(job_, PrintJob{});
  FinishJob(finished);
}

void PageRecording::KillDoc() {
  Record([&] { return std::u16string(u"KillDoc"); });
  // Killed, unlike Open, makes the EndDoc that follows finish nothing.
  state_ = JobState::Killed;
  job_ = PrintJob{};
}

std::u16string PageRecording::DeviceName() { return deviceName_; }

void PageRecording::SetPrinterPaperSize(std::u16string_view name) {
  Record([&] { return u"PaperSize " + Quoted(name); });
  // An unknown name keeps the paper chosen before.
  if (const int32_t code = PaperSizeCode(name)) next_.paperCode = code;
}

void PageRecording::SetPrinterOrientation(int32_t orientation) {
  Record([&] { return u"Orientation " + Num(orientation); });
  if (const int32_t code = PrinterOrientationCode(orientation)) next_.orientation = code;
}

// Goes through the three setters, so the call list shows three separate lines in this order.
void PageRecording::SetPen(int32_t colour, int32_t lineStyle, int32_t width) {
  SetForeColor(colour);
  SetDrawStyle(lineStyle);
  SetDrawWidth(width);
}

// The order matters: KillDoc discards the job first, and EndDoc then only brings the state back to
// idle. The other way round, the job would be finished.
void PageRecording::AbandonDocument() {
  KillDoc();
  EndDoc();
}

}  // namespace sayanami
