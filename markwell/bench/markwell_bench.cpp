// Benchmark: marking a 500-page PDF against qpdf merely rewriting the same file, as a ratio of wall times
// (best of five each). Prints; never fails on time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_pdfs.h"

namespace fs = std::filesystem;

namespace {

double BestSeconds(const std::string& command) {
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      std::printf("failed: %s\n", command.c_str());
      return -1;
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / "markwell-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::vector<orvan::markwell::test::SamplePage> pages(500);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i % 2) pages[i].media = {0, 0, 842, 595};
  }
  const std::string input = (dir / "book.pdf").string();
  orvan::markwell::test::WritePdf(input, pages);

  const double rewrite = BestSeconds("qpdf '" + input + "' '" + (dir / "rewritten.pdf").string() + "'");
  const double mark = BestSeconds("'" MARKWELL_PROGRAM_PATH "' '" + input + "' >/dev/null 2>&1");
  if (rewrite > 0 && mark > 0) {
    std::printf("markwell, 500 pages: %.3f s; qpdf rewriting the same file: %.3f s; ratio %.2f (aim: 1.5 or less)\n",
                mark, rewrite, mark / rewrite);
  }
  fs::remove_all(dir);
  return 0;
}
