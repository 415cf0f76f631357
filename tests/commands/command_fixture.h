// A state over recording doubles with the program's services installed, in
// a scratch program folder holding the test data set and a route document.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/window/command_services.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami::testing {

inline const std::filesystem::path kFixtures{SAYANAMI_FIXTURES_DIR};

// Files a user may open by mistake as a route document, made from the bytes
// of a good one (the fixture route.SNM: 15 header lines, then rows 1 to 7 on
// two lines each; its row 5, on line 24, is "NS" 150), each with what the
// box says of it after the file's name.
struct BadDocument {
  const char* what;
  std::string bytes;
  const char16_t* says;
};

// Where line n (0-based) of the text begins.
inline size_t LineStart(const std::string& text, int n) {
  size_t at = 0;
  for (int line = 0; line < n; ++line) at = text.find("\r\n", at) + 2;
  return at;
}

inline std::vector<BadDocument> BadDocuments(const std::string& good) {
  std::string broken = good;
  const size_t row5 = broken.find("\r\n5,0,0,\"NS\",150,");
  if (row5 != std::string::npos) broken.replace(row5 + 13, 3, "1x0");
  return {{"an empty file", "", u"は空です。"},
          {"a picture", ReadBytes(kFixtures / "documents" / "picture.png"),
           u"は鞘並図のファイルではありません。"},
          {"a text file", "route notes\r\n", u"は鞘並図のファイルではありません。"},
          {"a document cut off inside its first line", good.substr(0, 20),
           u"は 1 行目で終わっていて、データが途中で切れています。"},
          {"a document cut off inside its header", good.substr(0, LineStart(good, 9) + 5),
           u"は 10 行目で終わっていて、データが途中で切れています。"},
          {"a broken field in a late row", broken, u"の 24 行目の( 1x0 )は数値ではありません。"}};
}

struct CommandFixture : ::testing::Test {
  TestEnvironment env;
  CommandServices services;
  DataSetCopy dir{kFixtures / "dataset"};
  AppState& state = env.state;

  CommandFixture() {
    state.services = &services;
    std::filesystem::copy(kFixtures / "documents" / "version31.SNM", dir / u"route.SNM");
  }

  std::u16string Path(std::u16string_view name) const {
    return dir.folder() + std::u16string(name);
  }

  // The box texts shown so far, and forgets them.
  std::vector<std::u16string> TakeBoxTexts() {
    std::vector<std::u16string> texts;
    for (const auto& b : env.boxes.shown) texts.push_back(b.text);
    env.boxes.shown.clear();
    return texts;
  }
};

}  // namespace sayanami::testing
