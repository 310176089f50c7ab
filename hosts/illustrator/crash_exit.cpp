// The unhandled-exception filter of the simulated Illustrator.
#include "crash_exit.h"

#include <windows.h>

#include <cstdio>

namespace orvan::aihost {
namespace {

LONG WINAPI Report(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* r = info ? info->ExceptionRecord : nullptr;
  std::fprintf(stderr, "ai_host: crashed with exception 0x%08lx at %p\n", r ? r->ExceptionCode : 0UL,
               r ? r->ExceptionAddress : nullptr);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), kCrashExitCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void ExitOnCrash() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(Report);
}

}  // namespace orvan::aihost
