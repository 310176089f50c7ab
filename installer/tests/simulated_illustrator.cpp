// Starting the simulated Illustrator as its own 64-bit process with a time limit and reading its dump.
#include "simulated_illustrator.h"

#include <windows.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "process_handles.h"
#include "start_program.h"
#include "wine_paths.h"

namespace installation_test {
namespace {

using nlohmann::json;

std::string Win64Bin() { return orvan::test::envPath("ORVAN_WIN64_DIR") + "\\bin\\"; }

std::string TempFile(const char* stem) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "orvan-installed-ai-" + stem + "-" + std::to_string(GetCurrentProcessId()) + ".json";
}

double Pt(double mm) { return mm / 0.3528; }

size_t PathsOfKind(const json& art, const std::string& kind) {
  size_t count = 0;
  for (const json& a : art) count += a["kind"] == "group" ? PathsOfKind(a["art"], kind) : a["kind"] == kind;
  return count;
}

size_t PathsOn(const json& dump, const std::string& layer, const std::string& kind) {
  for (const json& l : dump["layers"])
    if (l["title"] == layer) return PathsOfKind(l["art"], kind);
  return 0;
}

constexpr DWORD kSessionTimeLimitMs = 90000;

}  // namespace

orvan::workstation::FileCopy SimulatedIllustratorProgram() {
  return {Win64Bin() + "ai_host.exe", "Support Files\\Contents\\Windows\\Illustrator.exe"};
}

orvan::workstation::FileCopy RealCC2018Edition64() {
  return {Win64Bin() + "adobe\\MarkwellCC2018.aip", "Adobe\\x64\\MarkwellCC2018.aip"};
}

Drawing DrawWithBothCommands(const std::string& illustratorExe, const std::string& plugin) {
  Drawing drawing;
  const std::string doc = TempFile("doc"), dump = TempFile("dump");
  const json box = {{"layers",
                     {{{"title", "Artwork"},
                       {"art", {{{"kind", "rectangle"}, {"bounds", {0.0, Pt(100), Pt(200), 0.0}}}}}}}}};
  std::ofstream(doc) << box.dump();
  DeleteFileA(dump.c_str());
  std::string command = "\"" + illustratorExe + "\" --plugin \"" + plugin + "\" --doc \"" + doc +
                        "\" --run \"Add Cutrix Pro Registration Marks + Cut Out Squares\"" +
                        " --run \"Add Cutrix Pro Registration Marks\" --dump \"" + dump + "\"";
  orvan::test::ProcessHandles session;
  if (const DWORD error = orvan::test::StartProgram(command, session.info)) {
    drawing.trouble = "cannot start (error " + std::to_string(error) + ") " + command;
  } else if (WaitForSingleObject(session.info.hProcess, kSessionTimeLimitMs) != WAIT_OBJECT_0) {
    TerminateProcess(session.info.hProcess, 99);
    drawing.trouble = "the session did not end: " + command;
  } else {
    json out;
    if (std::ifstream in(dump); in) out = json::parse(in, nullptr, false);
    if (!out.is_object()) {
      drawing.trouble = "no dump from " + command;
    } else {
      drawing.marks = PathsOn(out, "Regmark", "oval");
      drawing.squares = PathsOn(out, "Cut Out Squares", "rectangle");
      for (const json& m : out["messages"])
        if (m["caller"] == "AI Menu" && m["selector"] == "AI Go") drawing.results.push_back(m["result"].get<int>());
      if (!out["host"]["problems"].empty()) drawing.trouble = "the host found: " + out["host"]["problems"].dump();
    }
  }
  DeleteFileA(doc.c_str());
  DeleteFileA(dump.c_str());
  return drawing;
}

}  // namespace installation_test
