// The sample routes through the tools: the generator writes exactly the
// documents kept in data/samples, and the driver's station calculation and
// save steps run on them as a user of the driver would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir{SAYANAMI_DATA_DIR};

using sayanami::testing::CommandRun;
using sayanami::testing::RunCommand;
using sayanami::testing::Quoted;

std::string ReadWholeSampleRoutes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const kSamplesSampleRoutes[] = {"NS形配水本管.SNM", "ポリエチレン配水管.SNM",
                                            "塩ビ配水管.SNM"};

TEST(SampleRouteTools, TheGeneratorWritesTheKeptDocuments) {
  const sayanami::testing::DataSetCopy s(kDataDir);
  const CommandRun run = RunCommand(std::string(SAYANAMI_SAMPLE_TOOL_PATH) + " " +
                                    Quoted(s.path()) + " " + Quoted(s.out()));
  ASSERT_EQ(run.exitCode, 0);
  for (const char* name : kSamplesSampleRoutes) {
    SCOPED_TRACE(name);
    const std::string kept = ReadWholeSampleRoutes(kDataDir / "samples" / fs::u8path(name));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadWholeSampleRoutes(s.out() / fs::u8path(name)), kept);
  }
}

TEST(SampleRouteTools, DriverRecalculatesEveryStretchWithoutABoxAndSaves) {
  const sayanami::testing::DataSetCopy s(kDataDir);
  const std::string driver = SAYANAMI_DRIVER_PATH;
  const fs::path ns = kDataDir / "samples" / fs::u8path(kSamplesSampleRoutes[0]);
  const fs::path saved = s.out() / "saved.SNM";
  const CommandRun run =
      RunCommand(driver + " load-data " + Quoted(s.path()) + " open " + Quoted(ns) +
                 " recalc-stations recalc-stations 38 save-as " + Quoted(saved));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "recalc-stations 1: stop row 37, boxes 0\n"
            "recalc-stations 38: stop row 46, boxes 0\n");
  // The document was saved after its own recalculation: saving it again
  // after one more gives the same file.
  EXPECT_EQ(ReadWholeSampleRoutes(saved), ReadWholeSampleRoutes(ns));

  // A row off a station is refused with the command's box.
  const CommandRun refused = RunCommand(driver + " load-data " + Quoted(s.path()) + " open " +
                                        Quoted(ns) + " recalc-stations 3");
  ASSERT_EQ(refused.exitCode, 0);
  EXPECT_EQ(refused.out, "recalc-stations 3: refused, boxes 1\n");
}

TEST(SampleRouteTools, EverySampleConvergesThroughTheDriver) {
  const sayanami::testing::DataSetCopy s(kDataDir);
  for (const char* name : kSamplesSampleRoutes) {
    SCOPED_TRACE(name);
    const CommandRun run =
        RunCommand(std::string(SAYANAMI_DRIVER_PATH) + " load-data " + Quoted(s.path()) + " open " +
                   Quoted(kDataDir / "samples" / fs::u8path(name)) + " recalc-stations");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(", boxes 0\n"), std::string::npos) << run.out;
  }
}

}  // namespace
