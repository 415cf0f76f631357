#include "support/jwc_records.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/cp932.h"
#include "platform/runtime_text.h"

namespace sayanami::testing {

namespace {

// Fields separated by runs of blanks.
std::vector<std::u16string> Fields(std::u16string_view s) {
  std::vector<std::u16string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == u' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != u' ') ++j;
    if (j > i) out.emplace_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

bool ParseNumber(const std::u16string& field, double& value) {
  if (field.empty()) return false;
  const std::string utf8 = ToUtf8(field);
  for (char c : utf8)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' ||
          c == 'E'))
      return false;
  char* end = nullptr;
  value = std::strtod(utf8.c_str(), &end);
  return end == utf8.c_str() + utf8.size();
}

bool AllNumbers(const std::vector<std::u16string>& fields, std::vector<double>& numbers) {
  numbers.clear();
  for (const auto& f : fields) {
    double v = 0;
    if (!ParseNumber(f, v)) return false;
    numbers.push_back(v);
  }
  return true;
}

std::string NumberText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  return buf;
}

}  // namespace

std::vector<std::u16string> JwcLines(const std::string& bytes) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t crlf = bytes.find("\r\n", start);
    if (crlf == std::string::npos) {
      ADD_FAILURE() << "last line not ended by CR LF: " << bytes.substr(start);
      lines.push_back(DecodeCp932(bytes.substr(start)));
      break;
    }
    const std::string raw = bytes.substr(start, crlf - start);
    if (raw.find('\r') != std::string::npos || raw.find('\n') != std::string::npos)
      ADD_FAILURE() << "lone CR or LF inside a line: " << raw;
    lines.push_back(DecodeCp932(raw));
    start = crlf + 2;
  }
  return lines;
}

std::vector<JwcRecord> ParseJwcRecords(const std::string& bytes) {
  std::vector<JwcRecord> records;
  for (const std::u16string& line : JwcLines(bytes)) {
    JwcRecord rec;
    rec.line = line;
    const std::u16string_view view(line);
    if (view.starts_with(u"ch  ") || view.starts_with(u"cs  ")) {
      rec.kind = JwcRecordKind::Text;
      rec.keyword = line.substr(0, 2);
      const size_t quote = line.find(u'"');
      if (quote == std::u16string::npos) {
        ADD_FAILURE() << "text record without a quote: " << ToUtf8(line);
      } else {
        rec.text = line.substr(quote + 1);
        if (!AllNumbers(Fields(view.substr(4, quote - 4)), rec.numbers) || rec.numbers.size() != 4)
          ADD_FAILURE() << "malformed text record: " << ToUtf8(line);
      }
    } else if (view.starts_with(u"ci  ")) {
      if (!AllNumbers(Fields(view.substr(4)), rec.numbers) || rec.numbers.size() < 3)
        ADD_FAILURE() << "malformed circle record: " << ToUtf8(line);
      rec.kind = rec.numbers.size() <= 3 ? JwcRecordKind::Circle : JwcRecordKind::Arc;
    } else {
      std::vector<double> numbers;
      const auto fields = Fields(view);
      if (!fields.empty() && AllNumbers(fields, numbers)) {
        rec.kind = JwcRecordKind::Line;
        rec.numbers = numbers;
        if (numbers.size() != 4)
          ADD_FAILURE() << "line record without four fields: " << ToUtf8(line);
      } else {
        rec.kind = JwcRecordKind::State;
      }
    }
    records.push_back(std::move(rec));
  }
  return records;
}

std::vector<JwcRecord> RecordsOfKind(const std::vector<JwcRecord>& records, JwcRecordKind kind) {
  std::vector<JwcRecord> out;
  for (const auto& r : records)
    if (r.kind == kind) out.push_back(r);
  return out;
}

std::vector<std::u16string> StateLines(const std::vector<JwcRecord>& records) {
  std::vector<std::u16string> out;
  for (const auto& r : records)
    if (r.kind == JwcRecordKind::State) out.push_back(r.line);
  return out;
}

std::string Describe(const JwcRecord& record) {
  std::string out;
  switch (record.kind) {
    case JwcRecordKind::State: return ToUtf8(record.line);
    case JwcRecordKind::Line: out = "L"; break;
    case JwcRecordKind::Circle: out = "C"; break;
    case JwcRecordKind::Arc: out = "A"; break;
    case JwcRecordKind::Text: out = "T " + ToUtf8(record.keyword); break;
  }
  const size_t count = record.kind == JwcRecordKind::Text ? 2 : record.numbers.size();
  for (size_t i = 0; i < count && i < record.numbers.size(); ++i)
    out += " " + NumberText(record.numbers[i]);
  if (record.kind == JwcRecordKind::Text) out += " " + ToUtf8(record.text);
  return out;
}

std::vector<std::string> Describe(const std::vector<JwcRecord>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.push_back(Describe(r));
  return out;
}

}  // namespace sayanami::testing
