// What the random edits type to stop the calculations with an input error,
// and what they ask of a calculation that did not run beyond leaving the
// route, the grid and the undo history as they were: every box it showed,
// it showed once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sayanami::random_edits {

// The fixed words of message text `id`, between its fields.
std::vector<std::string> FixedWords(int32_t id);

// The line holds the words in order.
bool HasWords(const std::string& line, const std::vector<std::string>& words);

// A calculation that did not run showed a box more than once.
inline constexpr char kFailedBoxTwice[] = "box-twice";

// 測点 texts that are numbers but no whole station number (fractions, an
// exponent), and station numbers behind No.0.
const std::vector<std::string>& OddStationTexts();

// A ＋測点 whose sign differs from that of station number `no` (a positive
// one for a negative number, a negative one otherwise); `pick` chooses
// among a few distances.
std::string PlusOfOtherSign(int16_t no, int32_t pick);

// The first box of `boxes` (one "[title] text" a line) shown more than
// once, with a line break; empty when none was.
std::string RepeatedBox(const std::string& boxes);

// How many lines of `boxes` name the slope bend point `code` of route row
// `row` as one the calculation left out: no later row closes it (text
// 304), or another slope bend point stands between it and the row that
// would (text 341).
int32_t TimesSlopeLeftOut(const std::string& boxes, int32_t row, const std::u16string& code);

// Whether the line names a slope bend point left out, in either text.
bool NamesSlopeLeftOut(const std::string& line);

}  // namespace sayanami::random_edits
