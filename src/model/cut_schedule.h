// The cut-pipe schedule (切管調書): for each material block, from which
// standard pipes its cut pieces are cut. One CutSchedule row per standard
// pipe, one CutScheduleLines line per pipe kind and diameter, and the last
// line and row of every block. Rebuilt with every build of the material table.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_array.h"

namespace sayanami {

inline constexpr IndexRange kCutScheduleRows{0, 300};
inline constexpr IndexRange kCutScheduleColumns{0, 11};
inline constexpr IndexRange kCutScheduleLineRange{0, 100};
inline constexpr IndexRange kCutScheduleLineColumns{0, 7};
inline constexpr IndexRange kCutScheduleBlockRange{0, 31};

// Columns of CutSchedule. A piece column holds 0 (no piece) or the piece
// length in mm whose fraction is the joint mark of the piece.
inline constexpr int32_t kCutLine = 0;              // the line of the pipe; 0 on an emptied row
inline constexpr int32_t kCutFirstPiece = 1;        // 甲切管 / 受切管
inline constexpr int32_t kCutSecondPieceFirst = 2;  // 乙切管 / 挿切管 in columns 2..5
inline constexpr int32_t kCutSecondPieceLast = 5;
inline constexpr int32_t kCutLastPiece = 6;         // 末乙切管
inline constexpr int32_t kCutRemainder = 7;         // 残管長
inline constexpr int32_t kCutCuts = 8;              // 切断工; 1 marks a pipe of its own
inline constexpr int32_t kCutGrooves = 9;           // 溝切工
inline constexpr int32_t kCutSocketRemainder = 10;  // 受口残
inline constexpr int32_t kCutSpigotRemainder = 11;  // 挿口残

// Columns of CutScheduleLines; every value is text, numbers as plain digits.
inline constexpr int32_t kLineBlock = 0;
inline constexpr int32_t kLineSizePrefix =
    1;                                      // the line's key: material and joint text before " φ"
inline constexpr int32_t kLineHeading = 2;  // "φ" diameter "×" standard length
inline constexpr int32_t kLineKindIndex = 3;
inline constexpr int32_t kLineSizeIndex = 4;
inline constexpr int32_t kLineNo = 5;
inline constexpr int32_t kLineLastRow = 6;
inline constexpr int32_t kLineName = 7;

struct CutPipeSchedule {
  // (row, column): rows 1..300 hold all blocks one after the other; row 0 is unused.
  BoundedArray<double, kCutScheduleRows, kCutScheduleColumns> CutSchedule;
  // (line, column): lines 1..100; line 0 stays empty so that its LastRow reads 0.
  BoundedArray<std::u16string, kCutScheduleLineRange, kCutScheduleLineColumns> CutScheduleLines;
  // (0,0) the block of the latest build call; (g,0) the last line and (g,1)
  // the last row of block g; (0,1) stays 0.
  BoundedArray<int16_t, kCutScheduleBlockRange, IndexRange{0, 1}> CutScheduleBlocks;
};

}  // namespace sayanami
