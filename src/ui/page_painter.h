// Paints the recorded pages of a print job onto a QPrinter (the real printer,
// a PDF file or the preview): twips from the top-left of the printable area,
// line widths in printer dots of 1/600 inch on every device, texts in the
// palette colour they were printed in, ruled lines black.
#pragma once

#include <QPrinter>

#include "platform/page_recording.h"

namespace sayanami::ui {

// The paper (a device-mode paper code) and orientation of the job; a code Qt
// does not know leaves the paper as it is.
void ApplyPageLayout(QPrinter& printer, const PageLayout& layout);

// Every page of the job; a printer that refuses the job raises error 482.
void PaintJob(QPrinter& printer, const PrintJob& job);

}  // namespace sayanami::ui
