// A state over recording doubles with the program's services installed, in
// a scratch program folder holding the test data set and a route document.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/command_services.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami::testing {

inline const std::filesystem::path kFixtures{SAYANAMI_FIXTURES_DIR};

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
