/*
 * Supplies station texts for the random edits and searches the boxes a calculation showed, given
 * as text with one box a line. Message texts are fetched by id and split at their fields, so a
 * line is recognised by its fixed words whatever values stand between them. Counting one bend
 * point's messages narrows that match with its row and codes.
 */
#include "tools/random_edits/stopped_calculations.h"

#include <set>
#include <sstream>

#include "compute/open_slopes.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/runtime_text.h"

namespace sayanami::random_edits {

std::vector<std::string> FixedWords(int32_t id) {
  std::vector<std::string> parts;
  const std::string text = ToUtf8(ErrorText(id));
  size_t from = 0;
  // A field is '%' and one more character, so "A%1B%2" gives "A", "B" and an empty last piece,
  // which HasWords finds anywhere.
  for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 2;
  }
  parts.push_back(text.substr(from));
  return parts;
}

bool HasWords(const std::string& line, const std::vector<std::string>& words) {
  size_t at = 0;
  for (const std::string& w : words) {
    at = line.find(w, at);
    if (at == std::string::npos) return false;
    // Searching on behind the match keeps two words from sharing the same characters.
    at += w.size();
  }
  return true;
}

const std::vector<std::string>& OddStationTexts() {
  static const std::vector<std::string> texts = {"1.5", "2.5", "0.4", "1.2e1", "-0.5",
                                                 "-1",  "-2",  "-5",  "3.75",  "１．５"};
  return texts;
}

std::string PlusOfOtherSign(int16_t no, int32_t pick) {
  static const char* const distances[] = {"10", "0.5", "24.5", "1.234"};
  // The unsigned cast keeps the index within 0 to 3 even for a negative pick. Station number 0
  // counts as positive: pick 5 then gives "-0.5".
  const std::string distance = distances[static_cast<size_t>(pick) % 4];
  return no < 0 ? distance : "-" + distance;
}

std::string RepeatedBox(const std::string& boxes) {
  std::set<std::string> seen;
  std::istringstream in(boxes);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && !seen.insert(line).second) return line + '\n';
  return {};
}

bool NamesSlopeLeftOut(const std::string& line) {
  static const std::vector<std::string> notClosed = FixedWords(kTextSlopeNotClosed);
  static const std::vector<std::string> crossed = FixedWords(kTextSlopeCrossed);
  return HasWords(line, notClosed) || HasWords(line, crossed);
}

int32_t TimesSlopeLeftOut(const std::string& boxes, int32_t row, const std::u16string& code) {
  const std::string notClosed = ToUtf8(FilledText(
      kTextSlopeNotClosed, {FromUtf8(std::to_string(row)), code, ClosingBendPoint(code)}));
  // Text 341 up to its fourth field: the row, the code and the closing one.
  const std::string crossed = ToUtf8(FilledText(
      kTextSlopeCrossed, {FromUtf8(std::to_string(row)), code, ClosingBendPoint(code), u"\x1f"}));
  // Cutting at the marker leaves the fourth field open; NamesSlopeLeftOut then checks the fixed
  // words, including those behind it.
  const std::string crossedStart = crossed.substr(0, crossed.find('\x1f'));
  int32_t named = 0;
  std::istringstream in(boxes);
  for (std::string line; std::getline(in, line);)
    if (line.find(notClosed) != std::string::npos ||
        (line.find(crossedStart) != std::string::npos && NamesSlopeLeftOut(line)))
      ++named;
  return named;
}

}  // namespace sayanami::random_edits
