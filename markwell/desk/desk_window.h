// Markwell's window: the list of PDF files with what became of each, the cut-plan picture of a checked file,
// the options, and the Mark, Check and Cancel buttons that run the markwell library on a thread of its own.
#pragma once
#include <windows.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk_command.h"
#include "desk_options.h"
#include "desk_run.h"
#include "file_list_view.h"
#include "file_rows.h"
#include "gdi_objects.h"
#include "plan_view.h"
#include "window.h"

namespace orvan::markwell::desk {

// How the window starts: with files from the command line or a burst of starts, and what to do with them.
struct DeskStart {
  std::vector<std::filesystem::path> files = {};  // files and folders, absolute
  StartAction action = StartAction::None;         // run once the files are in
  bool collect = false;                           // take the files of later starts for a moment first
  std::string problem = {};                       // shown in an error box once the window is up (UTF-8)
};

class DeskWindow : public orvan::ui::Window {
public:
  static constexpr const char* kClassName = "OrvanMarkwellDesk";
  static constexpr const wchar_t* kClassNameW = L"OrvanMarkwellDesk";
  static constexpr WPARAM kAboutCommand = 16;

  explicit DeskWindow(DeskStart start);
  ~DeskWindow() override;

  // Creates the window and its controls, hidden until Show.
  void Create();
  void Show(int showCommand);

protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void CreateControls();
  void ApplyDpi(int dpi);
  void LayOut();
  HWND Control(int id) const;

  void AddFiles(const std::vector<std::filesystem::path>& given);
  void RemoveSelected();
  void ClearList();
  void StartRun(RunKind kind);
  void TakeRunEvents();
  void Cancel();
  void OpenMarked(int row);
  void OpenOutputFolder();
  void Browse();
  void About();
  bool TakeHandover(const COPYDATASTRUCT& data);
  void CollectionOver();
  void RunStartAction();

  DeskOptions ReadOptions() const;
  void WriteOptions(const DeskOptions& options);
  // The folder the marked files went to, and the marked file to show in it.
  struct OutputPlace {
    std::filesystem::path folder;
    std::optional<std::filesystem::path> file;
  };
  std::optional<OutputPlace> PlaceToShow() const;
  void UpdateControls();
  void SetStatus(const std::string& text);
  // The run's progress or its closing line.
  void ShowRunStatus();
  void SchedulePanel();
  void UpdatePanel();
  void ShowPage(int page);
  void ShowError(const std::string& message);
  void RestoreFocus();

  DeskStart start_;
  std::map<int, HWND> controls_;
  FileListView list_;
  PlanView plan_;
  FileRows rows_;
  std::unique_ptr<DeskRun> run_;
  double clearanceMm_ = 2;    // of the check at work
  bool collecting_ = false;
  bool closeWhenDone_ = false;
  bool panelPending_ = false;
  HWND focus_ = nullptr;      // the control that had the focus when the window was left
  int panelRow_ = -1;         // the row whose pages the picture shows
  int dpi_ = 96;
  orvan::ui::Font font_;
};

// The message loop of the window's thread, with the keys of a dialog (Tab, mnemonics, Enter, Esc) for the
// window; returns when the thread's windows are gone.
int RunMessageLoop(HWND window);

}  // namespace orvan::markwell::desk
