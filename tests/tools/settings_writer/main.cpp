// Writes the settings file of a fresh program folder through the program's
// settings writer: every setting at its start-up default, the folder
// settings empty (read back as the current directory), so that the file
// carries no folder of the machine that wrote it.
//
//   write_default_settings FOLDER      writes FOLDER/鞘並図.CFG
#include <filesystem>
#include <iostream>

#include "files/file_operations.h"
#include "model/settings.h"
#include "support/recording_platform.h"

int main(int argc, char** argv) {
  using namespace sayanami;
  if (argc != 2) {
    std::cerr << "usage: write_default_settings FOLDER\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::current_path(argv[1], ec);
  if (ec) {
    std::cerr << "write_default_settings: " << ec.message() << '\n';
    return 1;
  }
  testing::TestEnvironment env;
  ApplySettingDefaults(env.state.settings, DefaultFolders{});
  env.state.settings.FILEDIR.clear();
  const bool written = RunFileOperation(env.state, kWriteSettingsFile) == FileOpResult::Done &&
                       env.boxes.shown.empty();
  if (!written) std::cerr << "write_default_settings: the settings file was not written\n";
  return written ? 0 : 1;
}
