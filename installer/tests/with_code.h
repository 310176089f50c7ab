// Expected failure messages of the file utilities, which end in the system error's number: " (code)".
#pragma once
#include <string>

namespace installation_test {

inline std::string WithCode(const std::string& message, unsigned long code) {
  return message + " (" + std::to_string(code) + ")";
}

}  // namespace installation_test
