// The simulated Illustrator of the win64 build laid out as a workstation's 64-bit Illustrator, the real 64-bit
// CC2018 edition in the installer's program folder, and a session of that Illustrator with a plug-in the
// installation copied into it.
#pragma once
#include <string>
#include <vector>

#include "workstation.h"

namespace installation_test {

// The win64 build's ai_host.exe as the Illustrator program of an install (its registered Illustrator.exe).
orvan::workstation::FileCopy SimulatedIllustratorProgram();
// The win64 build's MarkwellCC2018.aip in the program folder, in the place of its dummy.
orvan::workstation::FileCopy RealCC2018Edition64();

// What one session drew on a 200 x 100 mm box: the marks on the layer "Regmark", the squares on the layer
// "Cut Out Squares", and each command's result (0 when it succeeded).
struct Drawing {
  size_t marks = 0, squares = 0;
  std::vector<int> results;
  std::string trouble;  // empty, or why the session gave no usable dump or what the host found wrong
};

// Runs the Illustrator program with the plug-in, the command with cut-out squares and then the plain one: the
// plain command replaces the marks and leaves the squares, so the drawing shows the work of both.
Drawing DrawWithBothCommands(const std::string& illustratorExe, const std::string& plugin);

}  // namespace installation_test
