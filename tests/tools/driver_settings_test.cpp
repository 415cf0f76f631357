// The driver's settings-dialog steps: choices and typed values committed
// with OK, with the recalculations the commit runs on a sample route.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;
using sayanami::testing::Quoted;

std::string ReadFileDriverSettings(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The output without the line of the data folder, which names the machine's path.
std::string WithoutDataFolder(const std::string& out) {
  std::istringstream in(out);
  std::string line, kept;
  while (std::getline(in, line))
    if (line.rfind("DATADIR\t", 0) != 0) kept += line + '\n';
  return kept;
}

const fs::path kSampleDriverSettings =
    fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM");

// cm as the length unit cuts the fitting legs to whole centimetres; the
// reducer length counted on the smaller size, answered Yes, recalculates
// the stations of every section.
TEST(DriverSettings, AUnitAndAReducerChangeCommittedOnASampleRoute) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const CommandRun run =
      RunDriver("load-data " + Quoted(s.path()) + " open " + Quoted(kSampleDriverSettings) +
                " settings-open settings-choose NAGASAHYOUZI 1 settings-choose KATAOTIKAN 1"
                " settings-text SENIRO:2 4 settings-text LEN 25 answers Y settings-ok"
                " print-settings print-route");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(WithoutDataFolder(run.out),
            ReadFileDriverSettings(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                                   "settings_unit_reducer.tsv"));
}

// 保存 writes the committed settings into the program folder; 設定読込
// reads them back into a fresh start.
TEST(DriverSettings, SaveAndLoadASettingsFile) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const std::string load = "load-data " + Quoted(s.path()) + " ";
  const CommandRun saved =
      RunDriver(load +
                "settings-open settings-choose SUIATU 2 settings-text JWCX 12.5"
                " settings-save " +
                Quoted(s.path() / "mine.CFG"));
  ASSERT_EQ(saved.exitCode, 0);
  ASSERT_TRUE(fs::exists(s.path() / "mine.CFG"));

  const CommandRun loaded = RunDriver(load + "answers N settings-open settings-load " +
                                      Quoted(s.path() / "mine.CFG") + " print-settings");
  ASSERT_EQ(loaded.exitCode, 0);
  EXPECT_NE(loaded.out.find("\nSUIATU\t2\n"), std::string::npos);
  EXPECT_NE(loaded.out.find("\nJWCX\t12.5\n"), std::string::npos);
  EXPECT_NE(loaded.out.find("\nCfgFileName\tmine.CFG\n"), std::string::npos);
}

// 設定読込 of a picture renamed .CFG: refused, the settings file stays the
// program's own and the picture is not written.
TEST(DriverSettings, APictureIsNoSettingsFile) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const std::string picture =
      ReadFileDriverSettings(fs::path(SAYANAMI_FIXTURES_DIR) / "documents" / "picture.png");
  const fs::path cfg = s.path() / fs::u8path("鞘並図2.CFG");
  sayanami::testing::WriteBytes(cfg, picture);
  const CommandRun run = RunDriver("load-data " + Quoted(s.path()) +
                                   " answers N settings-open expect-error settings-load " +
                                   Quoted(cfg) + " settings-ok print-settings");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("\nCfgFileName\t鞘並図.CFG\n"), std::string::npos);
  EXPECT_EQ(ReadFileDriverSettings(cfg), picture);
}

}  // namespace
