// A crash inside the plug-in ends the simulated Illustrator at once, with a line that says so,
// instead of leaving it to a debugger that may wait for a person.
#pragma once

namespace orvan::aihost {

// The exit code of a session that ended in a crash.
constexpr int kCrashExitCode = 3;

void ExitOnCrash();

}  // namespace orvan::aihost
