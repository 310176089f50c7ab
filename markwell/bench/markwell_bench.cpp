// Benchmark: marking a 500-page PDF against qpdf merely rewriting the same file into the same folder, and
// checking the marked file (markwell --check) against qpdf --check on it, as ratios of wall and CPU times (best
// of seven runs each, the two programs taking turns so that a busy machine slows both alike). Prints; never
// fails on time.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sample_pdfs.h"

namespace fs = std::filesystem;

namespace {

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Best {
  double wall = 1e300, cpu = 1e300;
  bool failed = false;
};

void Run(const std::string& command, Best& best) {
  const double cpuBefore = ChildrenCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) {
    std::printf("failed: %s\n", command.c_str());
    best.failed = true;
    return;
  }
  best.wall = std::min(best.wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  best.cpu = std::min(best.cpu, ChildrenCpuSeconds() - cpuBefore);
}

// Runs both commands in turns and prints the ratios of markwell's times to qpdf's.
void Compare(const char* what, const std::string& qpdfCommand, const std::string& markwellCommand) {
  Best qpdf, markwell;
  for (int round = 0; round < 7 && !qpdf.failed && !markwell.failed; ++round) {
    Run(qpdfCommand, qpdf);
    Run(markwellCommand, markwell);
  }
  if (qpdf.failed || markwell.failed) return;
  std::printf("%s, best of 7 (aim: 1.5 or less):\n", what);
  std::printf("  wall time: markwell %.3f s, qpdf %.3f s, ratio %.2f\n", markwell.wall, qpdf.wall,
              markwell.wall / qpdf.wall);
  std::printf("  CPU time:  markwell %.3f s, qpdf %.3f s, ratio %.2f\n", markwell.cpu, qpdf.cpu,
              markwell.cpu / qpdf.cpu);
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

  // Both write a new file beside the input and print nothing that is kept.
  const std::string rewrite = "qpdf '" + input + "' '" + (dir / "rewritten.pdf").string() + "' >/dev/null 2>&1";
  const std::string mark = "'" MARKWELL_PROGRAM_PATH "' '" + input + "' >/dev/null 2>&1";
  Compare("markwell marking 500 pages against qpdf rewriting the same file", rewrite, mark);

  // Both read the marked file and write nothing; qpdf --check also decodes every stream. The check's exit
  // status 1 says the file is not ready to cut, which is no failure of the run.
  const std::string marked = (dir / "book-marks.pdf").string();
  Compare("markwell --check of the marked 500 pages against qpdf --check of the same file",
          "qpdf --check '" + marked + "' >/dev/null 2>&1",
          "'" MARKWELL_PROGRAM_PATH "' --check '" + marked + "' >/dev/null 2>&1 || test $? -eq 1");
  fs::remove_all(dir);
  return 0;
}
