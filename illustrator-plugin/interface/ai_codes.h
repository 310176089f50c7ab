// Result codes of the Illustrator host interface: 32-bit values, 0 for success, most named by four
// characters with the first character in the most significant byte.
#pragma once

#include <cstdint>
#include <string>

using AIErr = std::int32_t;

constexpr AIErr FourCharCode(const char (&code)[5]) {
  return static_cast<AIErr>((std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
                            (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3])));
}

constexpr AIErr kNoErr = 0;
constexpr AIErr kUnhandledMsgErr = FourCharCode("!MSG");   // message not handled: answered as 0
constexpr AIErr kOutOfMemoryErr = FourCharCode("MEM!");
constexpr AIErr kCantHappenErr = FourCharCode("CANT");
constexpr AIErr kSuiteNotFoundErr = FourCharCode("S!Fd");  // no suite of that name and version
constexpr AIErr kStopErr = FourCharCode("STOP");           // the user stopped; nothing to show
constexpr AIErr kBadParameterErr = FourCharCode("PARM");
constexpr AIErr kLockedErr = FourCharCode("LOCK");          // art may not be made in a locked layer

// A code named by four characters: every byte printable, so never a negative code nor one whose upper
// 16 bits are zero; those read best as the number they are.
constexpr bool IsFourCharCode(AIErr code) {
  const auto u = static_cast<std::uint32_t>(code);
  for (int shift = 24; shift >= 0; shift -= 8) {
    const std::uint32_t c = (u >> shift) & 0xFF;
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// The code as people read it: its four characters, the first from the most significant byte, or else
// its decimal value.
inline std::string CodeText(AIErr code) {
  if (!IsFourCharCode(code)) return std::to_string(code);
  const auto u = static_cast<std::uint32_t>(code);
  return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}
