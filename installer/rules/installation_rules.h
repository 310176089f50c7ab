// The installer's pure rules: version texts, the plug-in edition for a version, the twin folder of an
// Illustrator root, and the case-insensitive text replacement they are made of. No platform calls, so
// they are tested natively as well as in the installer's own process.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace orvan::installer {

// The integer value of a version text; 0 when it is no number.
int VersionNumber(const std::string& version);

// A two-character version text read as VersionNumber reads it, the form of an Illustrator CC class name's
// version; false for any other text, number unchanged then.
bool TwoDigitVersion(const std::string& text, int32_t& number);

// The registered program of an open command: the text between its first two double quotes; "" when the
// command has fewer than two.
std::string ProgramOfOpenCommand(std::string command);

// Replaces every occurrence of from, ignoring letter case, in one pass over text.
std::string ReplaceAllIgnoreCase(const std::string& text, const std::string& from, const std::string& to);
bool EqualIgnoreCase(const std::string& a, const std::string& b);

// The registration-mark plug-in files by Illustrator version; "" for the 64-bit edition below 16, where
// none exists.
std::string PluginEdition32(int version);
std::string PluginEdition64(int version);

// The swatch library beside which a 32-bit Illustrator receives the palettes: CS2 has no VisiBone2.ai.
std::string PaletteMarker32(int version);

// One replacement of a twin rule, applied to the whole path, every occurrence, letter case ignored.
struct Renaming {
  std::string from;
  std::string to;
};

// The folder a root's other edition would have after the renamings, in order; "" when they leave the
// root as it was (letter case aside): such a root is its own twin, and taking it for one would put the
// other edition's files over the right ones.
std::string TwinFolder(const std::string& root, std::initializer_list<Renaming> renamings);

// The twin rules of the plug-in (both directions, by version) and of the palettes (64-bit to 32-bit only).
std::string PluginTwinOf64BitRoot(const std::string& root, int version);
std::string PluginTwinOf32BitRoot(const std::string& root, int version);
std::string PaletteTwinOf64BitRoot(const std::string& root);

}  // namespace orvan::installer
