// The headless driver on a copy of a bundled sample route (data/samples),
// with the message boxes it showed and the drawing it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp932.h"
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
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  SampleRun s;
  s.run = RunDriverKeepingBoxes(
      "load-data " + Quoted(data.path()) + " open " + Quoted(doc) + " " + steps, boxes);
  s.boxes = read(boxes);
  if (fs::exists(out.path() / "ZTEMP.TXT"))
    s.drawing = ToUtf8(DecodeCp932(read(out.path() / "ZTEMP.TXT")));
  return s;
}

}  // namespace sayanami::testing
