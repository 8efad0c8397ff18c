// core/ is the bottom floor: none of its files includes a header from another folder of the
// project (the host, the document model, the platforms, the controls).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(CoreLayering, CoreIncludesOnlyCoreAndTheStandardLibrary) {
  const std::filesystem::path core =
      std::filesystem::path(CORVANE_TEST_DATA).parent_path().parent_path() / "core";
  ASSERT_TRUE(std::filesystem::is_directory(core)) << core;
  std::vector<std::string> above;
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(core)) {
    ++files;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const size_t include = line.find("#include \"");
      if (include == std::string::npos) continue;
      if (line.compare(include + 10, 5, "core/") != 0)
        above.push_back(entry.path().filename().string() + ": " + line);
    }
  }
  EXPECT_GT(files, 10u);
  EXPECT_TRUE(above.empty()) << above.front();
}

}  // namespace
}  // namespace corvane
