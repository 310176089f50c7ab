// The built package read table by table, as a deployment engineer reads it before it goes to a few hundred
// workstations: one named rule of Windows Installer per row, each checked on the tables that msiinfo exports.
// Wine's msiexec forgives what these rules are about, so running the package cannot show them.
// The packages are built from the laid-out release (ORVAN_BUILD_ROOT's dist/ and dist-home/) by the package
// script (ORVAN_PACKAGE_SCRIPT, default the checkout's scripts/build-package.sh): this version twice, and an older
// version once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pe_image.h"
#include "version_info.h"

namespace fs = std::filesystem;

namespace {

using Row = std::map<std::string, std::string>;
using Table = std::vector<Row>;

// Standard output of a command; a command that fails yields nothing and sets ok to false.
std::string run(const std::string& command, bool& ok) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) {
    ok = false;
    return out;
  }
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) out.append(buffer.data(), n);
  ok = pclose(pipe.release()) == 0;
  return out;
}

std::string quoted(const fs::path& path) { return std::string("'") + path.string() + "'"; }

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

// A table as msiinfo exports it: column names, column types, the table's name and keys, then one row a line.
Table exportTable(const fs::path& package, const std::string& name) {
  bool ok = true;
  std::string text = run("msiinfo export " + quoted(package) + " " + name + " 2>/dev/null", ok);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  Table table;
  if (!ok) return table;  // a table the package does not have
  const std::vector<std::string> lines = split(text, '\n');
  if (lines.size() < 3) return table;
  const std::vector<std::string> columns = split(lines[0], '\t');
  for (std::size_t i = 3; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string> cells = split(lines[i], '\t');
    Row row;
    for (std::size_t c = 0; c < columns.size(); ++c) row[columns[c]] = c < cells.size() ? cells[c] : "";
    table.push_back(row);
  }
  return table;
}

struct Package {
  fs::path path;
  std::map<std::string, Table> tables;
  std::string packageCode;

  const Table& table(const std::string& name) const {
    static const Table none;
    const auto it = tables.find(name);
    return it == tables.end() ? none : it->second;
  }
  std::string property(const std::string& name) const {
    for (const Row& row : table("Property"))
      if (row.at("Property") == name) return row.at("Value");
    return "";
  }
  const Row* find(const std::string& tableName, const std::string& key, const std::string& value) const {
    for (const Row& row : table(tableName))
      if (row.at(key) == value) return &row;
    return nullptr;
  }
};

const char* const kTables[] = {"File",     "MsiFileHash", "Property",  "CustomAction", "InstallExecuteSequence",
                               "Upgrade",  "Component",   "Directory", "Shortcut",     "Registry"};

fs::path buildRoot() {
  const char* root = std::getenv("ORVAN_BUILD_ROOT");
  return root ? fs::path(root) : fs::path("build");
}

// Builds one package and reads its tables; a package that cannot be built fails the whole suite.
Package build(const fs::path& out, const std::string& options) {
  const char* script = std::getenv("ORVAN_PACKAGE_SCRIPT");
  const fs::path builder = script ? fs::path(script) : fs::path(ORVAN_SOURCE_DIR) / "scripts" / "build-package.sh";
  bool ok = true;
  const std::string log = run(quoted(builder) + " --dist " + quoted(buildRoot() / "dist") + " --home " +
                                  quoted(buildRoot() / "dist-home") + " --out " + quoted(out) + " " + options +
                                  " 2>&1",
                              ok);
  Package package;
  package.path = out;
  if (!ok) {
    ADD_FAILURE() << "the package " << out << " was not built:\n" << log;
    return package;
  }
  for (const char* name : kTables) package.tables[name] = exportTable(out, name);
  const std::string summary = run("msiinfo suminfo " + quoted(out), ok);
  const auto at = summary.find("Revision number (UUID): ");
  if (at != std::string::npos) package.packageCode = summary.substr(at + 24, 38);
  return package;
}

struct Packages {
  Package current, rebuilt, older;
};

const Packages& packages() {
  static const Packages built = [] {
    const fs::path work = buildRoot() / "package-tables";
    fs::remove_all(work);
    fs::create_directories(work);
    return Packages{build(work / "current.msi", ""), build(work / "rebuilt.msi", ""),
                    build(work / "older.msi", "--version 1.0.0")};
  }();
  return built;
}

std::string lastPart(const std::string& name) {
  const auto bar = name.find('|');
  return bar == std::string::npos ? name : name.substr(bar + 1);
}

// Where a directory of the package takes its files from: the laid-out program folder for INSTALLDIR and below,
// the home-folder files for the home folder and the shared palettes.
std::optional<fs::path> sourceFolder(const Package& package, const std::string& directory) {
  static const std::map<std::string, fs::path> roots = {{"INSTALLDIR", "dist"}, {"HOMEDIR", "dist-home"},
                                                        {"SHAREDPALETTES", "dist-home"}};
  if (const auto root = roots.find(directory); root != roots.end()) return buildRoot() / root->second;
  const Row* row = package.find("Directory", "Directory", directory);
  if (!row || row->at("Directory_Parent").empty()) return std::nullopt;
  const auto parent = sourceFolder(package, row->at("Directory_Parent"));
  if (!parent) return std::nullopt;
  const std::string name = lastPart(row->at("DefaultDir"));
  return name == "." ? *parent : *parent / name;
}

std::optional<fs::path> sourceOf(const Package& package, const Row& file) {
  const Row* component = package.find("Component", "Component", file.at("Component_"));
  if (!component) return std::nullopt;
  const auto folder = sourceFolder(package, component->at("Directory_"));
  if (!folder) return std::nullopt;
  return *folder / lastPart(file.at("FileName"));
}

// The version resource of a Windows binary as the release checks read it, or nothing for any other file.
std::optional<release::VersionInfo> versionResource(const fs::path& file) {
  std::string error;
  const auto image = release::PeImage::load(file, error);
  if (!image) return std::nullopt;
  const auto data = image->resource(std::uint16_t{16}, std::uint16_t{1});
  if (!data) return std::nullopt;
  return release::parseVersionInfo(*data, error);
}

// The folders Windows keeps per user; a per-machine package's entries there belong to one profile.
bool underProfile(const Package& package, std::string directory) {
  static const std::set<std::string> profileFolders = {
      "AppDataFolder",    "LocalAppDataFolder", "DesktopFolder",  "FavoritesFolder", "NetHoodFolder",
      "PersonalFolder",   "PrintHoodFolder",    "ProgramMenuFolder", "RecentFolder", "SendToFolder",
      "StartMenuFolder",  "StartupFolder",      "TemplateFolder", "MyPicturesFolder", "AdminToolsFolder"};
  for (int depth = 0; depth < 64 && !directory.empty(); ++depth) {
    if (profileFolders.count(directory)) return true;
    const Row* row = package.find("Directory", "Directory", directory);
    directory = row ? row->at("Directory_Parent") : "";
  }
  return false;
}

bool isPublic(const std::string& name) {
  return std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::islower(c); });
}

constexpr int kRegistryKeyPath = 0x4;

// --- the rules

// An MsiFileHash row as MsiGetFileHash makes it: the MD5 digest as four little-endian 32-bit numbers, signed.
void expectHashOf(const Row& hash, const fs::path& source, const std::string& name) {
  bool ok = true;
  const std::string digest = run("md5sum " + quoted(source), ok).substr(0, 32);
  ASSERT_TRUE(ok && digest.size() == 32) << "md5sum " << source;
  for (int part = 0; part < 4; ++part) {
    std::uint32_t value = 0;
    for (int byte = 3; byte >= 0; --byte)
      value = value << 8 | static_cast<std::uint32_t>(std::stoul(digest.substr((part * 4 + byte) * 2, 2), nullptr, 16));
    EXPECT_EQ(hash.at("HashPart" + std::to_string(part + 1)), std::to_string(static_cast<std::int32_t>(value)))
        << name << ": HashPart" << part + 1 << " is not its MD5";
  }
}

// Windows binaries: their version and languages as their version resource gives them; any other file: no version,
// and its hash, so that Windows Installer can tell an unchanged file on disk.
void fileRowsCarryVersionLanguageOrHash(const Packages& p) {
  int versioned = 0;
  for (const Row& file : p.current.table("File")) {
    const auto source = sourceOf(p.current, file);
    ASSERT_TRUE(source) << "File row " << file.at("File") << " names no folder of the release";
    const Row* hash = p.current.find("MsiFileHash", "File_", file.at("File"));
    const auto info = versionResource(*source);
    if (!info) {
      EXPECT_EQ(file.at("Version"), "") << file.at("FileName") << " has no version resource";
      if (hash)
        expectHashOf(*hash, *source, file.at("FileName"));
      else
        ADD_FAILURE() << file.at("FileName") << " has neither a version nor an MsiFileHash row";
      continue;
    }
    ++versioned;
    EXPECT_FALSE(hash) << file.at("FileName") << ": a versioned file has an MsiFileHash row";
    std::vector<std::string> seen;
    std::string languages;
    for (std::uint32_t translation : info->translations) {
      const std::string language = std::to_string(translation & 0xffff);
      if (std::find(seen.begin(), seen.end(), language) != seen.end()) continue;
      seen.push_back(language);
      if (!languages.empty()) languages += ',';
      languages += language;
    }
    EXPECT_EQ(file.at("Version"), info->fileVersionText()) << file.at("FileName") << ": the File row's Version";
    EXPECT_EQ(file.at("Language"), languages) << file.at("FileName") << ": the File row's Language";
  }
  EXPECT_GE(versioned, 12) << "the release ships twelve Windows binaries with version resources";
}

void productCodeIsOnePerVersion(const Packages& p) {
  const std::string code = p.current.property("ProductCode");
  EXPECT_EQ(code.size(), 38u) << "ProductCode \"" << code << "\"";
  EXPECT_EQ(p.rebuilt.property("ProductCode"), code) << "two builds of one version are two products";
  EXPECT_NE(p.older.property("ProductCode"), code) << "another version has the same product code";
  // Each build is a package of its own, though: Windows Installer caches packages by their package code.
  EXPECT_NE(p.rebuilt.packageCode, p.current.packageCode) << "two builds share the package code";
}

void noCustomActionForcesAReinstall(const Packages& p) {
  constexpr int kSetProperty = 51;
  for (const Row& action : p.current.table("CustomAction")) {
    const bool setsProperty = (std::stoi(action.at("Type")) & 0x3f) == kSetProperty;
    const std::string& property = action.at("Source");
    EXPECT_FALSE(setsProperty && (property == "REINSTALL" || property == "REINSTALLMODE"))
        << "the custom action " << action.at("Action") << " sets " << property << " to " << action.at("Target");
  }
  for (const char* property : {"REINSTALL", "REINSTALLMODE"})
    EXPECT_EQ(p.current.property(property), "") << "the Property table sets " << property;
}

void oldVersionRemovedInsideTheTransaction(const Packages& p) {
  std::map<std::string, int> sequence;
  for (const Row& step : p.current.table("InstallExecuteSequence"))
    if (!step.at("Sequence").empty()) sequence[step.at("Action")] = std::stoi(step.at("Sequence"));
  ASSERT_TRUE(sequence.count("RemoveExistingProducts")) << "no RemoveExistingProducts in InstallExecuteSequence";
  EXPECT_GT(sequence["RemoveExistingProducts"], sequence["InstallInitialize"])
      << "RemoveExistingProducts (" << sequence["RemoveExistingProducts"] << ") runs before InstallInitialize ("
      << sequence["InstallInitialize"] << "): the old version goes in a transaction of its own";
  EXPECT_LT(sequence["RemoveExistingProducts"], sequence["InstallFinalize"]) << "RemoveExistingProducts after InstallFinalize";
}

// Versions as Windows Installer compares them for upgrades: the first three fields.
std::array<long, 3> versionOf(const std::string& text) {
  std::array<long, 3> fields{};
  const auto parts = split(text, '.');
  for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) fields[i] = std::stol(parts[i]);
  return fields;
}

void upgradeRowsExcludeTheOwnVersion(const Packages& p) {
  const auto own = versionOf(p.current.property("ProductVersion"));
  const std::string secure = std::string(";") + p.current.property("SecureCustomProperties") + ";";
  ASSERT_FALSE(p.current.table("Upgrade").empty()) << "no Upgrade table";
  for (const Row& row : p.current.table("Upgrade")) {
    if (row.at("UpgradeCode") != p.current.property("UpgradeCode")) continue;
    const int attributes = std::stoi(row.at("Attributes"));
    const bool aboveMin = row.at("VersionMin").empty() ||
                          (attributes & 0x100 ? own >= versionOf(row.at("VersionMin")) : own > versionOf(row.at("VersionMin")));
    const bool belowMax = row.at("VersionMax").empty() ||
                          (attributes & 0x200 ? own <= versionOf(row.at("VersionMax")) : own < versionOf(row.at("VersionMax")));
    EXPECT_FALSE(aboveMin && belowMax) << "the Upgrade row of " << row.at("ActionProperty") << " (" << row.at("VersionMin")
                                       << " to " << row.at("VersionMax") << ", attributes " << attributes
                                       << ") holds the package's own version " << p.current.property("ProductVersion");
    EXPECT_NE(secure.find(std::string(";") + row.at("ActionProperty") + ";"), std::string::npos)
        << row.at("ActionProperty") << " is not in SecureCustomProperties: the server side never sees it";
  }
}

void shortcutComponentsKeyedUnderHkcu(const Packages& p) {
  std::set<std::string> components;
  for (const Row& shortcut : p.current.table("Shortcut")) components.insert(shortcut.at("Component_"));
  for (const Row& component : p.current.table("Component"))
    if (underProfile(p.current, component.at("Directory_"))) components.insert(component.at("Component"));
  ASSERT_FALSE(components.empty()) << "no shortcut in the package";
  for (const std::string& name : components) {
    const Row* component = p.current.find("Component", "Component", name);
    ASSERT_TRUE(component) << name;
    const Row* value = std::stoi(component->at("Attributes")) & kRegistryKeyPath
                           ? p.current.find("Registry", "Registry", component->at("KeyPath"))
                           : nullptr;
    EXPECT_TRUE(value && value->at("Root") == "1")
        << "the component " << name << " of a shortcut or profile folder is keyed to "
        << (value ? "a value under root " + value->at("Root") : "no registry value") << ", not to one under HKCU";
  }
}

void noPublicPropertyUnderAProfileFolder(const Packages& p) {
  for (const Row& directory : p.current.table("Directory")) {
    const std::string& name = directory.at("Directory");
    EXPECT_FALSE(underProfile(p.current, directory.at("Directory_Parent")) && isPublic(name))
        << "the public property " << name << " names a folder under a user profile";
  }
}

void everyComponentHasOneKeyPath(const Packages& p) {
  for (const Row& component : p.current.table("Component")) {
    const std::string& name = component.at("Component");
    const std::string& key = component.at("KeyPath");
    if (key.empty()) {
      ADD_FAILURE() << "the component " << name << " has no key path of its own (only its folder)";
      continue;
    }
    const bool registry = std::stoi(component.at("Attributes")) & kRegistryKeyPath;
    const Row* owner = p.current.find(registry ? "Registry" : "File", registry ? "Registry" : "File", key);
    EXPECT_TRUE(owner && owner->at("Component_") == name)
        << "the key path " << key << " of " << name << " is no " << (registry ? "registry value" : "file") << " of its own";
  }
}

struct Rule {
  const char* name;
  void (*check)(const Packages&);
};

const Rule kRules[] = {
    {"file_rows_carry_version_language_or_hash", fileRowsCarryVersionLanguageOrHash},
    {"product_code_is_one_per_version", productCodeIsOnePerVersion},
    {"no_custom_action_forces_a_reinstall", noCustomActionForcesAReinstall},
    {"old_version_removed_inside_the_transaction", oldVersionRemovedInsideTheTransaction},
    {"upgrade_rows_exclude_the_own_version", upgradeRowsExcludeTheOwnVersion},
    {"shortcut_components_keyed_under_hkcu", shortcutComponentsKeyedUnderHkcu},
    {"no_public_property_under_a_profile_folder", noPublicPropertyUnderAProfileFolder},
    {"every_component_has_one_key_path", everyComponentHasOneKeyPath},
};

void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.name; }

class PackageRule : public ::testing::TestWithParam<Rule> {};

TEST_P(PackageRule, Holds) {
  const Packages& built = packages();
  ASSERT_FALSE(built.current.table("File").empty()) << "no package to read (see the build failure above)";
  GetParam().check(built);
}

INSTANTIATE_TEST_SUITE_P(Package, PackageRule, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<Rule>& info) { return std::string(info.param.name); });

}  // namespace
