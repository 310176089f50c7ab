// The registration-mark plug-in for one Illustrator version, in the edition of the Illustrator program
// found, and into its twin edition's folder where both are installed side by side.
#include "host_detection.h"
#include "host_installation.h"
#include "illustrator_root.h"
#include "illustrator_step.h"
#include "installation_rules.h"
#include "program_folder.h"
#include "utils.h"

namespace orvan::installer {

namespace {

const char kMarker[] = "3D.aip";

InstallFailure CopyBesideMarker(const std::string& root, const std::string& sourceFolder, const std::string& file) {
  if (FindAndCopyFile(root, kMarker, ProgramFolder() + sourceFolder + file, file)) return std::nullopt;
  return GetLastErrorText();
}

InstallFailure Install32BitEdition(const std::string& root, int v) {
  if (InstallFailure failed = CopyBesideMarker(root, "Adobe\\", PluginEdition32(v))) return failed;
  if (v < 16) return std::nullopt;
  std::string twin = PluginTwinOf32BitRoot(root, v);
  if (!TwinPresent(twin)) return std::nullopt;
  // Coming from the 64-bit step this twin is the 64-bit root again, which gets its edition a second
  // time: deliberate, the copy is the same file and the run has always done it so.
  return CopyBesideMarker(twin, "Adobe\\x64\\", PluginEdition64(v));
}

InstallFailure Install64BitEdition(const std::string& root, int v, const std::string& name) {
  // Copying an empty source name would fail with a meaningless path; say what is really missing.
  if (PluginEdition64(v).empty()) return "No 64 bit plug-in exists for Adobe Illustrator " + name;
  if (InstallFailure failed = CopyBesideMarker(root, "Adobe\\x64\\", PluginEdition64(v))) return failed;
  std::string twin = PluginTwinOf64BitRoot(root, v);
  if (!TwinPresent(twin)) return std::nullopt;
  return Install32BitEdition(twin, v);
}

}  // namespace

void InstallIllustratorPlugin(const std::string& version, const std::string& suffix, ReportMemo& report) {
  const std::string name = version + suffix;
  const int v = VersionNumber(version);
  InstallIntoIllustrator(
      name, report, [&](const std::string& root) { return Install64BitEdition(root, v, name); },
      [&](const std::string& root) { return Install32BitEdition(root, v); });
}

void InstallIllustratorPlugin(const std::string& version, ReportMemo& report) {
  InstallIllustratorPlugin(version, "", report);
}

void InstallIllustratorCCPlugins(ReportMemo& report) {
  for (int32_t version : IllustratorCCVersions) InstallIllustratorPlugin(std::to_string(version), "", report);
}

}  // namespace orvan::installer
