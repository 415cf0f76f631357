// The headless driver on a copy of a bundled sample route (data/samples),
// with the message boxes it showed and the drawing it wrote.
#pragma once

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime_text.h"
#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace sayanami::testing {

struct SampleRun {
  CommandRun run;
  // The boxes shown, one "[title] text" a line.
  std::string boxes;
  // The CAD text file written into the folder OUT (ZTEMP.TXT), as text.
  std::string drawing;
};

// `steps` on a copy of the sample `name`, opened first; the word DOC in
// them names the copy, the word OUT a folder for the drawing.
inline SampleRun RunOnSample(const std::string& name, std::string steps) {
  namespace fs = std::filesystem;
  const DataSetCopy data(SAYANAMI_DATA_DIR);
  const TempFolder out;
  const fs::path doc = out.path() / "route.SNM";
  fs::copy_file(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(name), doc);
  const fs::path boxes = out.path() / "boxes.txt";
  auto replace = [&steps](const std::string& word, const std::string& by) {
    for (size_t at = steps.find(word); at != std::string::npos;
         at = steps.find(word, at + by.size()))
      steps.replace(at, word.size(), by);
  };
  replace("DOC", Quoted(doc));
  replace("OUT", Quoted(out.path()) + "/");
  SampleRun s;
  s.run = RunDriverKeepingBoxes(
      "load-data " + Quoted(data.path()) + " open " + Quoted(doc) + " " + steps, boxes);
  if (fs::exists(boxes)) s.boxes = ReadBytes(boxes);
  if (fs::exists(out.path() / "ZTEMP.TXT")) s.drawing = ToUtf8(ReadCp932(out.path() / "ZTEMP.TXT"));
  return s;
}

// A copy of the bundled data set holding a copy of the sample `name`, which
// the steps open (and may save over).
class SampleCopy : public DataSetCopy {
 public:
  explicit SampleCopy(const std::string& name)
      : DataSetCopy(SAYANAMI_DATA_DIR), document_(path() / std::filesystem::u8path(name)) {
    std::filesystem::copy(
        std::filesystem::path(SAYANAMI_DATA_DIR) / "samples" / std::filesystem::u8path(name),
        document_);
  }
  const std::filesystem::path& Document() const { return document_; }
  // The driver's first steps: the data set loaded, the copy opened.
  std::string Open() const {
    return "load-data " + Quoted(path()) + " open " + Quoted(document_) + " ";
  }

 private:
  std::filesystem::path document_;
};

// The keys that type station number `no` (and the plus, unless empty) on
// route row `row`.
inline std::string TypeStation(int row, int no, const std::string& plus = "") {
  const std::string line = std::to_string(2 * row - 1);
  std::string keys = "key " + line + " 1 " + std::to_string(no) + " Enter 0 ";
  if (!plus.empty()) keys += "key " + line + " 2 " + plus + " Enter 0 ";
  return keys;
}

// The fields of route row `row` (field 0 its number) in the last table
// print-route printed; none when there is no such row.
inline std::vector<std::string> PrintedRouteRow(const std::string& out, int row) {
  const size_t head = out.rfind("Row\tStationNo\t");
  if (head == std::string::npos) return {};
  std::istringstream lines(out.substr(head));
  const std::string start = std::to_string(row) + "\t";
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(start)) continue;
    std::vector<std::string> fields;
    std::istringstream s(line);
    for (std::string f; std::getline(s, f, '\t');) fields.push_back(f);
    return fields;
  }
  return {};
}

// "No+plus" of every route row in the last table print-route printed;
// index 0 is row 1.
inline std::vector<std::string> PrintedStations(const std::string& out) {
  std::vector<std::string> stations;
  const size_t head = out.rfind("Row\tStationNo\t");
  if (head == std::string::npos) return stations;
  std::istringstream lines(out.substr(head));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line) && !line.empty() &&
         std::isdigit(static_cast<unsigned char>(line[0]))) {
    std::istringstream fields(line);
    std::string row, no, plus;
    std::getline(fields, row, '\t');
    std::getline(fields, no, '\t');
    std::getline(fields, plus, '\t');
    stations.push_back(no + "+" + plus);
  }
  return stations;
}

// Column `column` of route row `row` in the last table print-route printed.
inline std::string PrintedRouteField(const std::string& out, int row, int column) {
  const std::vector<std::string> fields = PrintedRouteRow(out, row);
  if (fields.empty()) return "(no row " + std::to_string(row) + ")";
  return static_cast<size_t>(column) < fields.size() ? fields[column] : "";
}

}  // namespace sayanami::testing
