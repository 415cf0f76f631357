// What the print dialog leaves for the page printers, and the operating
// system family that decides the paper handling after it.
#pragma once

#include <cstdint>
#include <string>

namespace sayanami {

struct PrintDialogState {
  // Route (or material) rows to print: proposed before the dialog, replaced by it.
  int32_t PrintFromRow = 0;
  int32_t PrintToRow = 0;
  int32_t PrintCopies = 0;
  std::u16string PrintPaperName;
  // 1 portrait, 2 landscape.
  int32_t PrintOrientation = 0;
  // The paper bin chosen in the paper-setup dialog; 0 while none was.
  int32_t PrintBin = 0;
  // 1 older desktop family, 2 newer family, 0 neither; set with its copy.
  int32_t WindowsPlatformId = 0;
  int32_t WindowsPlatformIdCopy = 0;
};

}  // namespace sayanami
