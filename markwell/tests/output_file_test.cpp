// Output naming and the temporary file that becomes the output only when complete.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "case_name.h"
#include "output_file.h"

namespace fs = std::filesystem;

namespace orvan::markwell {
namespace {

struct NameCase {
  const char* name;
  const char* input;
  const char* outDir;  // null: beside the input
  const char* expected;
};

class OutputName : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputName, AddsMarksBeforeThePdfExtension) {
  const auto& c = GetParam();
  const auto dir = c.outDir ? std::optional<fs::path>(c.outDir) : std::nullopt;
  EXPECT_EQ(OutputPathFor(c.input, dir).generic_string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Names, OutputName,
                         ::testing::Values(NameCase{"Beside", "dir/a.pdf", nullptr, "dir/a-marks.pdf"},
                                           NameCase{"UpperCaseExtension", "A.PDF", nullptr, "A-marks.pdf"},
                                           NameCase{"NoExtension", "scan", nullptr, "scan-marks.pdf"},
                                           NameCase{"OtherExtension", "x.ai", nullptr, "x.ai-marks.pdf"},
                                           NameCase{"DotsInName", "v1.2.pdf", nullptr, "v1.2-marks.pdf"},
                                           NameCase{"IntoFolder", "in/a.pdf", "out", "out/a-marks.pdf"},
                                           NameCase{"Utf8Name", "d/\xc3\xa9t\xc3\xa9.pdf", nullptr,
                                                    "d/\xc3\xa9t\xc3\xa9-marks.pdf"}),
                         ::orvan::test::CaseName{});

class TempOutputTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("markwell-temp-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::size_t files() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  fs::path dir_;
};

TEST_F(TempOutputTest, CommitReplacesTheTargetWithTheWholeFile) {
  std::ofstream(dir_ / "a-marks.pdf") << "old";
  {
    TempOutput out(dir_ / "a-marks.pdf");
    ASSERT_FALSE(out.open());
    std::fputs("new content", out.file());
    EXPECT_EQ(read(dir_ / "a-marks.pdf"), "old") << "the target keeps its old content until the commit";
    ASSERT_FALSE(out.commit());
  }
  EXPECT_EQ(read(dir_ / "a-marks.pdf"), "new content");
  EXPECT_EQ(files(), 1u);
}

TEST_F(TempOutputTest, AnUncommittedFileLeavesNothingBehind) {
  {
    TempOutput out(dir_ / "a-marks.pdf");
    ASSERT_FALSE(out.open());
    std::fputs("half", out.file());
  }
  EXPECT_EQ(files(), 0u);
}

TEST_F(TempOutputTest, AMissingFolderIsReported) {
  TempOutput out(dir_ / "missing" / "a-marks.pdf");
  EXPECT_TRUE(out.open());
}

}  // namespace
}  // namespace orvan::markwell
