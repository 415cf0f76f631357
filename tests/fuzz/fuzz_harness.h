// Runs one file reader on an input the way the window's commands run it, and
// judges the outcome. Shared by the libFuzzer targets (built with clang) and
// by the test that replays the seed corpus and the regression inputs.
//
// A session owns a fresh folder (the current directory while it lives) and a
// state loaded once from the bundled data set; every run writes its input to
// one file in that folder, runs the file operation there with every message
// box answered silently, and puts the state back before the next run.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sayanami::fuzzing {

enum class FuzzTarget {
  OpenDocument,   // read a route document, with the re-derivation of every row
  MergeDocument,  // append a route document to a loaded route
  SettingsFile,   // read a settings file
  MasterCatalog,  // load a master catalogue
  QuantityTable,  // load a quantity-conversion table
};

// The target of a name ("open_document", "merge_document", "settings_file",
// "master_catalog", "quantity_table").
std::optional<FuzzTarget> FuzzTargetNamed(std::string_view name);

class FuzzSession {
 public:
  // dataDir: the bundled program folder (data/); fixturesDir: tests/fixtures.
  FuzzSession(FuzzTarget target, const std::filesystem::path& dataDir,
              const std::filesystem::path& fixturesDir);
  ~FuzzSession();
  FuzzSession(const FuzzSession&) = delete;
  FuzzSession& operator=(const FuzzSession&) = delete;

  // Runs the reader on the input. Empty when the outcome was sound, else
  // what went wrong: the program ended, a run-time error escaped the file
  // operation, a failed merge or load changed what it must keep, or a file
  // was written.
  std::string Run(std::string_view input);

  // How many message boxes the last run showed.
  int boxesShown() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sayanami::fuzzing
