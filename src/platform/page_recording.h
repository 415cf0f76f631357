// The printer surface as a recording: every call is kept as a line of text,
// and every page as the texts and lines drawn on it with their attributes.
// The headless driver and the tests read it; the Qt printer records the job
// the same way and replays the pages onto the real printer after its preview.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_ports.h"

namespace sayanami {

// The paper codes of the names the print dialog hands over ("A4" 9 ...);
// 0 for any other text (the comparison is exact: "a4" is not "A4").
int32_t PaperSizeCode(std::u16string_view name);

// 1 portrait and 2 landscape stay; any other value becomes 0 (unchanged).
int32_t PrinterOrientationCode(int32_t orientation);

// The 16-colour palette of the grid and the printouts as 0xRRGGBB; a number
// outside 0 to 15 is black.
uint32_t PaletteRgb(int32_t colour);

// The paper and orientation of a job.
struct PageLayout {
  int32_t paperCode = 9;  // A4
  int32_t orientation = 1;
};

// The width in twips of a text as the page painter draws it: the Mincho face
// of the printouts is fixed-pitch, a half-width character (one byte in code
// page 932) half an em wide and a full-width one a whole em, and an em is the
// font size, 20 twips a point. Rounded up to a whole twip.
int32_t PrintedTextWidth(std::u16string_view text, double points);

// One text or line on a page, with what was in force when it was drawn.
struct PrintedItem {
  enum class Kind { Text, Line };
  Kind kind = Kind::Text;
  // A text's top-left corner, or a line's first end.
  int32_t x = 0;
  int32_t y = 0;
  // A line's second end.
  int32_t x2 = 0;
  int32_t y2 = 0;
  std::u16string text;
  std::u16string fontName;
  double fontSize = 0;
  int32_t colour = 0;
  // A text's width in twips as drawn (PrintedTextWidth).
  int32_t textWidth = 0;
  // Line width in dots and line style.
  int32_t width = 0;
  int32_t style = 0;
};

struct PrintedPage {
  std::vector<PrintedItem> items;
};

struct PrintJob {
  PageLayout layout;
  std::vector<PrintedPage> pages;
};

class PageRecording : public PrinterSurface {
 public:
  // recordCalls false keeps the pages only (a long-running program prints
  // many jobs; the call lines are for the driver and the tests).
  explicit PageRecording(std::u16string deviceName = u"PDF", bool recordCalls = true);

  void SetCurrentX(int32_t x) override;
  void SetCurrentY(int32_t y) override;
  void SetFontName(std::u16string_view name) override;
  void SetFontSize(double points) override;
  double FontSize() override;
  // The recording leaves the current position where it was, with or without
  // a line end (the printouts set it before every text).
  void Print(std::u16string_view text, bool lineEnd) override;
  void SetForeColor(int32_t colour) override;
  void SetDrawWidth(int32_t dots) override;
  void SetDrawStyle(int32_t style) override;
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void NewPage() override;
  void EndDoc() override;
  void KillDoc() override;
  std::u16string DeviceName() override;
  void SetPrinterPaperSize(std::u16string_view name) override;
  void SetPrinterOrientation(int32_t orientation) override;
  void SetPen(int32_t colour, int32_t lineStyle, int32_t width) override;
  int32_t PaperBin() override { return 0; }
  // KillDoc, then EndDoc.
  void AbandonDocument() override;

  // Every call so far, one a line, in the runtime's own notation
  // ("CurrentX 900", "Print \"No.\"", "Line (900,1750)-(11200,1750)").
  const std::vector<std::u16string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The job being drawn (empty when none is open).
  const PrintJob& OpenJob() const { return job_; }
  bool JobOpen() const { return state_ == JobState::Open; }
  // The layout the next job takes.
  const PageLayout& NextLayout() const { return next_; }

 protected:
  // Runs before every member; a double may raise an error here. Nothing by
  // default.
  virtual void BeforeCall() {}
  // EndDoc of an open job hands the finished job over; the recording is
  // already closed, so an error raised here leaves nothing to abandon.
  // Nothing by default.
  virtual void FinishJob(const PrintJob& /*job*/) {}

 private:
  enum class JobState { Idle, Open, Killed };

  // BeforeCall, then the call's line when calls are kept: the line is only
  // made then (a printout makes thousands of calls).
  template <class MakeLine>
  void Record(MakeLine&& makeLine);
  void StartJobIfIdle();
  // A new item on the current page (the job opened if none is) with the
  // attributes in force.
  PrintedItem& AddItem(PrintedItem::Kind kind);

  std::u16string deviceName_;
  bool recordCalls_;
  std::vector<std::u16string> calls_;
  JobState state_ = JobState::Idle;
  PrintJob job_;
  PageLayout next_;
  int32_t currentX_ = 0;
  int32_t currentY_ = 0;
  std::u16string fontName_ = u"ＭＳ 明朝";
  double fontSize_ = 10;
  int32_t foreColor_ = 0;
  int32_t drawWidth_ = 1;
  int32_t drawStyle_ = 0;
};

}  // namespace sayanami
