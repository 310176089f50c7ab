// The installer's pure rules, in plain C++.
#include "installation_rules.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace orvan::installer {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

namespace {

// The one reading of a version text as a decimal number: the whole text, nothing before or after it.
std::optional<int> DecimalNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int VersionNumber(const std::string& version) { return DecimalNumber(version).value_or(0); }

bool TwoDigitVersion(const std::string& text, int32_t& number) {
  if (text.size() != 2) return false;
  const std::optional<int> value = DecimalNumber(text);
  if (!value) return false;
  number = *value;
  return true;
}

std::string ProgramOfOpenCommand(std::string command) {
  size_t firstQuote = command.find('"');
  if (firstQuote != std::string::npos) command.erase(0, firstQuote + 1);
  size_t nextQuote = command.find('"');
  return nextQuote == std::string::npos ? std::string() : command.substr(0, nextQuote);
}

std::string ReplaceAllIgnoreCase(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  const std::string haystack = Lower(text), needle = Lower(from);
  std::string result;
  size_t start = 0;
  for (size_t hit = haystack.find(needle); hit != std::string::npos; hit = haystack.find(needle, start)) {
    result += text.substr(start, hit - start) + to;
    start = hit + from.size();
  }
  return result + text.substr(start);
}

bool EqualIgnoreCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

std::string PluginEdition32(int version) {
  if (version <= 15) return "MarkwellCS1.aip";
  if (version == 16) return "MarkwellCS6.aip";
  return version <= 21 ? "MarkwellCC.aip" : "MarkwellCC2018.aip";
}

std::string PluginEdition64(int version) { return version < 16 ? std::string() : PluginEdition32(version); }

std::string PaletteMarker32(int version) { return version > 12 ? "VisiBone2.ai" : "Web.ai"; }

// A 64-bit root under "Program Files (x86)" turns into "Program Files (x86) (x86)", which never exists:
// deliberate, the renamings work on the whole text and such a root has no twin to find.
std::string TwinFolder(const std::string& root, std::initializer_list<Renaming> renamings) {
  std::string twin = root;
  for (const Renaming& renaming : renamings) twin = ReplaceAllIgnoreCase(twin, renaming.from, renaming.to);
  return EqualIgnoreCase(twin, root) ? std::string() : twin;
}

namespace {

// The Illustrator folder name whose "(64 Bit)" form the plug-in's twin rule renames.
std::string PluginEditionFolder(int version) {
  return version == 16 ? "Adobe Illustrator CS6" : "Adobe Illustrator CC";
}

}  // namespace

std::string PluginTwinOf64BitRoot(const std::string& root, int version) {
  const std::string folder = PluginEditionFolder(version);
  return TwinFolder(root, {{"Program Files", "Program Files (x86)"}, {folder + " (64 Bit)", folder}});
}

std::string PluginTwinOf32BitRoot(const std::string& root, int version) {
  const std::string folder = PluginEditionFolder(version);
  return TwinFolder(root, {{"Program Files (x86)", "Program Files"}, {folder, folder + " (64 Bit)"}});
}

std::string PaletteTwinOf64BitRoot(const std::string& root) {
  return TwinFolder(root, {{"Program Files", "Program Files (x86)"}, {" (64 Bit)", ""}});
}

}  // namespace orvan::installer
