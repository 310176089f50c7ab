// Markwell.exe started as Explorer starts it for dropped files, with a console window of its own: the summary
// must stay on screen until a key is pressed. Started from a console that others share, it must not wait.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Handle {
  HANDLE h = nullptr;
  ~Handle() {
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

std::wstring ProgramPath() {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, length);
  return path.substr(0, path.find_last_of(L'\\') + 1) + L"Markwell.exe";
}

struct Started {
  Handle process, thread;
  DWORD id = 0;
  // A run left waiting by a failed check must not outlive the test.
  ~Started() {
    if (process.h && WaitForSingleObject(process.h, 0) == WAIT_TIMEOUT) TerminateProcess(process.h, 99);
  }
};

// A one-page PDF with exact cross-reference offsets, so that the run ends in "1 file marked, 0 failed".
std::string SmallPdf() {
  const char* objects[] = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>"};
  std::string pdf = "%PDF-1.4\n";
  std::string xref = "xref\n0 4\n0000000000 65535 f \n";
  for (int i = 0; i < 3; ++i) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
    xref += entry;
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t start = pdf.size();
  return pdf + xref + "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

// A folder of the test's own with the PDF that is "dropped" on the program.
struct DropFolder {
  std::wstring path;
  DropFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path = std::wstring(temp) + L"markwell-drop-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(path.c_str(), nullptr);
    Handle file{CreateFileW(input().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
    const std::string pdf = SmallPdf();
    DWORD written = 0;
    WriteFile(file.h, pdf.data(), static_cast<DWORD>(pdf.size()), &written, nullptr);
  }
  ~DropFolder() {
    DeleteFileW(input().c_str());
    DeleteFileW(output().c_str());
    RemoveDirectoryW(path.c_str());
  }
  std::wstring input() const { return path + L"dropped.pdf"; }
  std::wstring output() const { return path + L"dropped-marks.pdf"; }
};

bool Start(DWORD flags, const DropFolder& drop, Started& started) {
  // As Explorer passes dropped files: the full path, quoted.
  std::wstring command = L"\"" + ProgramPath() + L"\" \"" + drop.input() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, &info)) {
    return false;
  }
  started.process.h = info.hProcess;
  started.thread.h = info.hThread;
  started.id = info.dwProcessId;
  return true;
}

// The text of the console's screen, read through the console of the process under test.
std::wstring ScreenText() {
  Handle out{CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr)};
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (out.h == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(out.h, &screen)) return {};
  const DWORD cells = static_cast<DWORD>(screen.dwSize.X) * static_cast<DWORD>(screen.dwCursorPosition.Y + 1);
  std::wstring text(cells, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(out.h, text.data(), cells, COORD{0, 0}, &read);
  text.resize(read);
  return text;
}

bool PressKey() {
  Handle in{CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr)};
  if (in.h == INVALID_HANDLE_VALUE) return false;
  INPUT_RECORD keys[2]{};
  for (int i = 0; i < 2; ++i) {
    keys[i].EventType = KEY_EVENT;
    keys[i].Event.KeyEvent.bKeyDown = i == 0;
    keys[i].Event.KeyEvent.wRepeatCount = 1;
    keys[i].Event.KeyEvent.wVirtualKeyCode = VK_SPACE;
    keys[i].Event.KeyEvent.uChar.UnicodeChar = L' ';
  }
  DWORD written = 0;
  return WriteConsoleInputW(in.h, keys, 2, &written) && written == 2;
}

TEST(ExplorerStart, ItsOwnConsoleStaysOpenWithTheSummaryUntilAKeyIsPressed) {
  DropFolder drop;
  Started run;
  ASSERT_TRUE(Start(CREATE_NEW_CONSOLE, drop, run)) << "cannot start " << GetLastError();
  // The program decides at its start whether its console is its own; joining the console before the marked file
  // is there would make it shared. The marked file comes after the decision.
  for (int waited = 0; waited < 600 && GetFileAttributesW(drop.output().c_str()) == INVALID_FILE_ATTRIBUTES; ++waited) {
    ASSERT_EQ(WaitForSingleObject(run.process.h, 100), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the program ended before it wrote the marked file";
  }
  ASSERT_NE(GetFileAttributesW(drop.output().c_str()), INVALID_FILE_ATTRIBUTES) << "no marked file after a minute";
  EXPECT_EQ(WaitForSingleObject(run.process.h, 2000), static_cast<DWORD>(WAIT_TIMEOUT))
      << "the program ended without waiting for a key: its window would close with the summary unread";

  // Whatever console this test has must not be the one the key goes to.
  FreeConsole();
  ASSERT_TRUE(AttachConsole(run.id)) << "cannot attach to the program's console: " << GetLastError();
  const std::wstring screen = ScreenText();
  EXPECT_NE(screen.find(L"1 file marked, 0 failed"), std::wstring::npos) << "the console shows no summary";
  EXPECT_NE(screen.find(L"Press any key"), std::wstring::npos) << "the console asks for no key";
  ASSERT_TRUE(PressKey()) << GetLastError();
  const DWORD ended = WaitForSingleObject(run.process.h, 10000);
  FreeConsole();
  ASSERT_EQ(ended, static_cast<DWORD>(WAIT_OBJECT_0)) << "a key did not end it";
  DWORD code = 1;
  GetExitCodeProcess(run.process.h, &code);
  EXPECT_EQ(code, 0u);
}

TEST(ExplorerStart, AConsoleSharedWithItsStarterIsNotHeldOpen) {
  // The test's own console, made here when ctest gave it none, is shared with the program it starts.
  AllocConsole();
  DropFolder drop;
  Started run;
  ASSERT_TRUE(Start(0, drop, run)) << "cannot start " << GetLastError();
  const DWORD waited = WaitForSingleObject(run.process.h, 20000);
  if (waited != WAIT_OBJECT_0) TerminateProcess(run.process.h, 99);
  ASSERT_EQ(waited, static_cast<DWORD>(WAIT_OBJECT_0)) << "the program waited for a key on a shared console";
  DWORD code = 0;
  GetExitCodeProcess(run.process.h, &code);
  EXPECT_EQ(code, 0u);
}

}  // namespace
