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
// of a good one (the fixture route.SNM, whose row 5 is "NS" 150): the reader
// stops at an error in each, in the first three before any route row.
struct BadDocument {
  const char* what;
  std::string bytes;
  // Whether route rows are read before the error.
  bool rows = true;
};

inline std::vector<BadDocument> BadDocuments(const std::string& good) {
  std::string broken = good;
  const size_t row5 = broken.find("\r\n5,0,0,\"NS\",150,");
  if (row5 != std::string::npos) broken.replace(row5 + 13, 3, "1x0");
  return {
      {"an empty file", "", false},
      {"a picture", ReadBytes(kFixtures / "documents" / "picture.png"), false},
      {"a document cut off half way, inside its header", good.substr(0, good.size() / 2), false},
      {"a document cut off inside row 5", good.substr(0, row5 + 13)},
      {"a broken field in a late row", broken}};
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
