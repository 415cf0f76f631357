// Reads a CAD text file back into records, so that tests assert on pens,
// lines, circles, arcs and texts instead of raw bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sayanami::testing {

enum class JwcRecordKind {
  State,   // a command line without coordinates ("ly5", "lc3", "cn7", "hp", "lgn ...")
  Line,    // x1 y1 x2 y2
  Circle,  // "ci" x y r
  Arc,     // "ci" x y r start end [further fields]
  Text,    // "ch"/"cs" x y dx dy, a double quote, the text
};

struct JwcRecord {
  JwcRecordKind kind = JwcRecordKind::State;
  std::u16string line;          // the whole line, without CR LF
  std::vector<double> numbers;  // the numeric fields in order
  std::u16string keyword;       // "ch" or "cs" for texts
  std::u16string text;          // the text of a text record (after the quote)
};

// Splits the bytes (CP932, CR LF) into records. A line not ended by CR LF, a
// lone CR or LF, or a malformed numeric field is reported as a test failure.
std::vector<JwcRecord> ParseJwcRecords(const std::string& bytes);

// The decoded lines, without CR LF.
std::vector<std::u16string> JwcLines(const std::string& bytes);

// The records of one kind, in order.
std::vector<JwcRecord> RecordsOfKind(const std::vector<JwcRecord>& records, JwcRecordKind kind);

// The lines of the state records, in order (the pen lines of a drawing).
std::vector<std::u16string> StateLines(const std::vector<JwcRecord>& records);

// Compact text of a record for failure messages and sequence comparisons:
// "L x1 y1 x2 y2", "C x y r", "A x y r a b ...", "T ch x y text", or the state line.
std::string Describe(const JwcRecord& record);
std::vector<std::string> Describe(const std::vector<JwcRecord>& records);

}  // namespace sayanami::testing
