// Markwell's window: creation, layout for the monitor's dots per inch, the list and the run, the panel.
#include "desk_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "console_text.h"
#include "controls.h"
#include "cut_plan_picture.h"
#include "desk_layout.h"
#include "error_box.h"
#include "input_paths.h"
#include "settings_store.h"
#include "shell_actions.h"
#include "start_handover.h"
#include "unicode_text.h"
#include "utf8_path.h"

namespace fs = std::filesystem;

namespace orvan::markwell::desk {

using orvan::ui::Scaled;

namespace {

constexpr UINT kRunEventsMessage = WM_APP + 1;  // the run has events waiting
constexpr UINT kPanelMessage = WM_APP + 2;      // the selection changed: the picture follows
constexpr UINT kStartMessage = WM_APP + 3;      // the window is up: the command line's problem, its run
constexpr UINT_PTR kCollectTimer = 1;
// Not WS_CLIPCHILDREN: the options' group box paints no face of its own, the window paints it beneath.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;

const std::string kTitle = "Markwell Desk";
const std::string kVersionedTitle = kTitle + " " + MARKWELL_VERSION;

// The artwork box choices in the order of the list; the first lets Markwell choose as the console does.
const char* const kBoxChoices[] = {"Automatic (Art, Trim, Crop, Media)", "ArtBox", "TrimBox", "CropBox",
                                   "MediaBox"};
const BoxKind kBoxKinds[] = {BoxKind::Art, BoxKind::Trim, BoxKind::Crop, BoxKind::Media};

// The message font of the system, at dpi.
HFONT MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  // Looked up at run time: Windows 10 1607 and later.
  static const auto forDpi = reinterpret_cast<ForDpiFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32"), "SystemParametersInfoForDpi")));
  if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)))
    return CreateFontIndirectW(&metrics.lfMessageFont);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    return orvan::ui::CreateScaledFont("Segoe UI", 12, dpi);
  metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, orvan::ui::SystemDpi());
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

SIZE OuterSize(SIZE client, int dpi) {
  RECT r{0, 0, Scaled(client.cx, dpi), Scaled(client.cy, dpi)};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return {r.right - r.left, r.bottom - r.top};
}

// A new window's size: roomy, but never beyond the desktop's work area, and never below the smallest.
SIZE FirstSize(const RECT& desktop, int dpi) {
  const SIZE wanted = OuterSize(kFirstClient, dpi), least = OuterSize(kMinimumClient, dpi);
  return {std::max(least.cx, std::min(wanted.cx, desktop.right - desktop.left)),
          std::max(least.cy, std::min(wanted.cy, desktop.bottom - desktop.top))};
}

std::string PageSummary(const PageResult& page) {
  int problems = 0, warnings = 0;
  for (const auto& finding : page.findings) (finding.warning ? warnings : problems) += 1;
  std::string text = "Page " + std::to_string(page.page) + ": ";
  text += problems == 0 ? "ready to cut" : Counted(problems, "problem", "problems");
  if (warnings > 0) text += ", " + Counted(warnings, "warning", "warnings");
  return text;
}

void SetItems(HWND box, UINT reset, UINT add, const std::vector<std::string>& items) {
  SendMessageW(box, WM_SETREDRAW, FALSE, 0);
  SendMessageW(box, reset, 0, 0);
  for (const auto& item : items) SendMessageW(box, add, 0, reinterpret_cast<LPARAM>(orvan::ui::Wide(item).c_str()));
  SendMessageW(box, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(box, nullptr, TRUE);
}

// A list box scrolls sideways only as far as it is told: as far as its longest line.
void FitScrollWidth(HWND box, const std::vector<std::string>& lines) {
  orvan::ui::ClientDC dc(box);
  orvan::ui::Selection font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  for (const auto& line : lines) {
    const std::wstring text = orvan::ui::Wide(line);
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
    widest = std::max(widest, extent.cx);
  }
  SendMessageW(box, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

}  // namespace

DeskWindow::DeskWindow(DeskStart start) : start_(std::move(start)) {}

DeskWindow::~DeskWindow() {
  // The run goes first (it may still post to the window), then the controls, before the font they show.
  run_.reset();
  if (Handle()) DestroyWindow(Handle());
}

void DeskWindow::Create() {
  HINSTANCE module = orvan::ui::ThisModule();
  orvan::ui::SetApplicationTitle(kTitle);
  RegisterWindowClass(
      {.name = kClassName,
       .icon = static_cast<HICON>(LoadImageW(module, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_SHARED)),
       .smallIcon = static_cast<HICON>(LoadImageW(module, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), LR_SHARED)),
       .unicode = true});
  dpi_ = orvan::ui::SystemDpi();
  RECT desktop{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  SIZE size = FirstSize(desktop, dpi_);
  CreateHandle({.className = kClassName,
                .caption = kVersionedTitle,
                .style = kStyle,
                .exStyle = kExStyle,
                .x = desktop.left + std::max<int>(0, (desktop.right - desktop.left - size.cx) / 2),
                .y = desktop.top + std::max<int>(0, (desktop.bottom - desktop.top - size.cy) / 2),
                .width = size.cx,
                .height = size.cy});
  CreateControls();
  const int dpi = orvan::ui::WindowDpi(Handle());
  if (dpi != dpi_) {
    // The monitor the window opens on has another scale than the system's.
    size = FirstSize(desktop, dpi);
    SetWindowPos(Handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ApplyDpi(dpi);

  HMENU systemMenu = GetSystemMenu(Handle(), FALSE);
  AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(systemMenu, MF_STRING, kAboutCommand, L"&About Markwell Desk...");
  for (const char* choice : kBoxChoices)
    SendMessageW(Control(kBoxChoice), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(orvan::ui::Wide(choice).c_str()));
  WriteOptions(LoadOptions());
  SendMessageW(Control(kProgress), PBM_SETRANGE32, 0, 1000);
  AddFiles(start_.files);
  UpdatePanel();
  if (start_.collect) {
    collecting_ = true;
    SetTimer(Handle(), kCollectTimer, kCollectMs, nullptr);
  }
  UpdateControls();
}

void DeskWindow::Show(int showCommand) {
  ShowWindow(Handle(), showCommand);
  UpdateWindow(Handle());
  PostMessageW(Handle(), kStartMessage, 0, 0);
}

void DeskWindow::CreateControls() {
  for (const DeskControl& row : DeskControls()) {
    // Placed and given their font by ApplyDpi.
    controls_[row.id] = orvan::ui::CreateControl(
        {.kind = row.kind, .parent = Handle(), .id = row.id, .x = 0, .y = 0, .width = 10, .height = 10,
         .caption = row.caption, .flags = row.flags});
  }
  plan_.Create(Handle(), kPlanView);
  controls_[kPlanView] = plan_.Handle();
  list_.Attach(Control(kFileList));
  SendMessageW(Control(kClearance), EM_SETLIMITTEXT, 8, 0);
}

HWND DeskWindow::Control(int id) const {
  auto at = controls_.find(id);
  if (at == controls_.end()) throw std::logic_error("Markwell's window has no control " + std::to_string(id));
  return at->second;
}

void DeskWindow::ApplyDpi(int dpi) {
  dpi_ = dpi;
  orvan::ui::Font font(MessageFont(dpi));
  for (const auto& [id, control] : controls_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  font_ = std::move(font);  // the controls show the new font now
  list_.SetDpi(dpi);
  LayOut();
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void DeskWindow::LayOut() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const auto places = LayOutDesk({client.right, client.bottom}, dpi_);
  HDWP moves = BeginDeferWindowPos(static_cast<int>(places.size()));
  for (const auto& [id, r] : places) {
    if (moves)
      moves = DeferWindowPos(moves, Control(id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (moves) EndDeferWindowPos(moves);
  list_.FitLastColumn();
}

void DeskWindow::AddFiles(const std::vector<fs::path>& given) {
  if (given.empty()) return;
  const int before = rows_.size();
  const int added = rows_.add(ExpandFolders(given));
  for (int row = before; row < rows_.size(); ++row) list_.Append(TextsOf(rows_[row]));
  if (!rows_.running()) {
    std::string text = Counted(added, "file", "files") + " added";
    if (added == 0) text = "No PDF file added: the list has them already, or the folders hold none";
    SetStatus(text);
  }
  UpdateControls();
}

void DeskWindow::RemoveSelected() {
  if (rows_.running()) return;
  std::vector<int> selected = list_.Selected();
  rows_.remove(selected);
  std::sort(selected.rbegin(), selected.rend());
  for (int row : selected) list_.Remove(row);
  SchedulePanel();
  UpdateControls();
}

void DeskWindow::ClearList() {
  if (rows_.running()) return;
  rows_.clear();
  list_.Clear();
  SchedulePanel();
  UpdateControls();
}

void DeskWindow::StartRun(RunKind kind) {
  if (run_ || rows_.size() == 0) return;
  const DeskOptions options = ReadOptions();
  SaveOptions(options);  // kept even when this run is refused
  const HWND window = Handle();
  auto wake = [window] { PostMessageW(window, kRunEventsMessage, 0, 0); };
  if (kind == RunKind::Mark) {
    auto settings = MarkSettingsOf(options);
    if (!settings) return ShowError(settings.error().message);
    run_ = std::make_unique<DeskRun>(rows_.beginRun(kind), *settings, wake);
  } else {
    auto settings = CheckSettingsOf(options);
    if (!settings) return ShowError(settings.error().message);
    clearanceMm_ = settings->clearanceMm;
    run_ = std::make_unique<DeskRun>(rows_.beginRun(kind), *settings, wake);
  }
  for (int row = 0; row < rows_.size(); ++row) list_.Update(row, TextsOf(rows_[row]));
  SendMessageW(Control(kProgress), PBM_SETPOS, 0, 0);
  ShowRunStatus();
  SchedulePanel();
  UpdateControls();
}

void DeskWindow::TakeRunEvents() {
  if (!run_) return;
  std::set<int> touched;
  std::optional<RunEvent> ended;
  for (RunEvent& event : run_->take()) {
    switch (event.kind) {
      case RunEvent::Kind::Started: rows_.started(event.index); break;
      case RunEvent::Kind::Pages: rows_.pageDone(event.index, event.done, event.pages); break;
      case RunEvent::Kind::Marked: rows_.marked(event.index, std::move(*event.marking)); break;
      case RunEvent::Kind::Checked: rows_.checked(event.index, std::move(event.checking), clearanceMm_); break;
      case RunEvent::Kind::Ended: ended = std::move(event); break;
    }
    if (event.index >= 0) touched.insert(event.index);
  }
  if (ended) {
    rows_.endRun();
    run_.reset();
    for (int row = 0; row < rows_.size(); ++row) touched.insert(row);
  }
  for (int row : touched) list_.Update(row, TextsOf(rows_[row]));
  SendMessageW(Control(kProgress), PBM_SETPOS, static_cast<WPARAM>(rows_.progress() * 1000), 0);
  if (!closeWhenDone_ || ended) ShowRunStatus();
  if (touched.count(list_.Current())) SchedulePanel();
  UpdateControls();
  // After a check, the first file with something to show is shown, unless the person chose one already.
  if (ended && list_.Current() < 0) {
    for (int row = 0; row < rows_.size(); ++row) {
      if (rows_[row].state == FileRow::State::Checked && !rows_[row].checking->ready()) {
        list_.Select(row);
        break;
      }
    }
  }
  if (ended && !ended->failure.empty()) ShowError("The run stopped: " + ended->failure + ".");
  if (ended && closeWhenDone_) DestroyWindow(Handle());
}

void DeskWindow::Cancel() {
  if (!run_ || run_->cancelling()) return;
  run_->cancel();
  ShowRunStatus();
  UpdateControls();
}

void DeskWindow::OpenMarked(int row) {
  if (row < 0 || row >= rows_.size()) return;
  const FileRow& file = rows_[row];
  if (!file.marking || !file.marking->marked) {
    SetStatus(Utf8Text(file.input.filename()) + " has no marked copy yet: Mark makes one");
    return;
  }
  if (auto error = OpenWithShell(Handle(), file.marking->output)) ShowError(error->message + ".");
}

std::optional<DeskWindow::OutputPlace> DeskWindow::PlaceToShow() const {
  // The selected file's marked copy, else the first marked copy of the list, else the folder chosen for them.
  const auto marked = [&](int row) {
    return row >= 0 && row < rows_.size() && rows_[row].marking && rows_[row].marking->marked;
  };
  int row = list_.Current();
  for (int other = 0; other < rows_.size() && !marked(row); ++other) row = other;
  if (marked(row)) {
    const fs::path& output = rows_[row].marking->output;
    return OutputPlace{output.parent_path(), output};
  }
  const DeskOptions options = ReadOptions();
  std::error_code error;
  if (options.intoFolder && !options.folder.empty() && fs::is_directory(Utf8Path(options.folder), error))
    return OutputPlace{Utf8Path(options.folder), std::nullopt};
  return std::nullopt;
}

void DeskWindow::OpenOutputFolder() {
  if (auto place = PlaceToShow()) {
    if (auto error = ShowInExplorer(Handle(), place->folder, place->file)) ShowError(error->message + ".");
  }
}

void DeskWindow::Browse() {
  const auto folder = ChooseFolder(Handle(), orvan::ui::WindowText(Control(kFolder)));
  if (!folder) return;
  orvan::ui::SetText(Control(kFolder), Utf8Text(*folder));
  SendMessageW(Control(kIntoFolder), BM_CLICK, 0, 0);
}

void DeskWindow::About() {
  const std::string text = kVersionedTitle +
                           "\n\nPuts the Cutrix registration-mark frame on the pages of PDF files, and checks whether "
                           "they will cut right.\nFor scripts: Markwell.exe in the same folder.\n\n" MARKWELL_COPYRIGHT
                           "\nUses qpdf, zlib and libjpeg; their licences are in the folder Licenses.";
  MessageBoxW(Handle(), orvan::ui::Wide(text).c_str(), orvan::ui::Wide("About " + kTitle).c_str(),
              MB_OK | MB_ICONINFORMATION);
}

bool DeskWindow::TakeHandover(const COPYDATASTRUCT& data) {
  if (!collecting_) return false;
  const auto handover = ReceivedHandover(data);
  if (!handover || handover->action != start_.action) return false;
  AddFiles(handover->files);
  SetTimer(Handle(), kCollectTimer, kCollectMs, nullptr);  // waits again for the next start of the burst
  return true;
}

void DeskWindow::CollectionOver() {
  KillTimer(Handle(), kCollectTimer);
  if (!collecting_) return;
  collecting_ = false;
  UpdateControls();
  RunStartAction();
}

void DeskWindow::RunStartAction() {
  if (start_.action == StartAction::Mark) StartRun(RunKind::Mark);
  if (start_.action == StartAction::Check) StartRun(RunKind::Check);
}

DeskOptions DeskWindow::ReadOptions() const {
  DeskOptions options;
  const LRESULT box = SendMessageW(Control(kBoxChoice), CB_GETCURSEL, 0, 0);
  if (box >= 1 && box <= 4) options.box = kBoxKinds[box - 1];
  options.squares = SendMessageW(Control(kSquares), BM_GETCHECK, 0, 0) == BST_CHECKED;
  options.intoFolder = SendMessageW(Control(kIntoFolder), BM_GETCHECK, 0, 0) == BST_CHECKED;
  options.folder = orvan::ui::WindowText(Control(kFolder));
  options.clearance = orvan::ui::WindowText(Control(kClearance));
  return options;
}

void DeskWindow::WriteOptions(const DeskOptions& options) {
  int box = 0;
  for (int i = 0; i < 4; ++i)
    if (options.box == kBoxKinds[i]) box = i + 1;
  SendMessageW(Control(kBoxChoice), CB_SETCURSEL, box, 0);
  SendMessageW(Control(kSquares), BM_SETCHECK, options.squares ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(Control(kBeside), BM_SETCHECK, options.intoFolder ? BST_UNCHECKED : BST_CHECKED, 0);
  SendMessageW(Control(kIntoFolder), BM_SETCHECK, options.intoFolder ? BST_CHECKED : BST_UNCHECKED, 0);
  orvan::ui::SetText(Control(kFolder), options.folder);
  orvan::ui::SetText(Control(kClearance), options.clearance);
}

void DeskWindow::UpdateControls() {
  const bool running = rows_.running(), idle = !running && !collecting_, any = rows_.size() > 0;
  const bool intoFolder = SendMessageW(Control(kIntoFolder), BM_GETCHECK, 0, 0) == BST_CHECKED;
  const std::pair<int, bool> states[] = {
      {kRemove, idle && !list_.Selected().empty()},
      {kClear, idle && any},
      {kOpenFolder, PlaceToShow().has_value()},
      {kMark, idle && any},
      {kCheck, idle && any},
      {kCancel, running && !run_->cancelling()},
      {kBoxChoice, idle},
      {kSquares, idle},
      {kClearance, idle},
      {kBeside, idle},
      {kIntoFolder, idle},
      {kFolder, idle && intoFolder},
      {kBrowse, idle && intoFolder},
  };
  HWND focus = GetFocus();
  bool focusLost = false;
  for (const auto& [id, enabled] : states) {
    HWND control = Control(id);
    if (!enabled && control == focus) focusLost = true;
    EnableWindow(control, enabled);
  }
  // A button that disables itself (Mark, Cancel) must not leave the keyboard nowhere.
  if (focusLost) {
    const int next = running ? (run_->cancelling() ? kFileList : kCancel) : any ? kMark : kAddFiles;
    SetFocus(Control(next));
  }
}

void DeskWindow::SetStatus(const std::string& text) { orvan::ui::SetText(Control(kStatus), text); }

void DeskWindow::ShowRunStatus() {
  SetStatus(rows_.status() + (run_ && run_->cancelling() ? " - stopping after this file" : ""));
}

void DeskWindow::SchedulePanel() {
  if (panelPending_) return;
  panelPending_ = true;
  PostMessageW(Handle(), kPanelMessage, 0, 0);
}

void DeskWindow::UpdatePanel() {
  panelPending_ = false;
  const int row = list_.Current();
  HWND pages = Control(kPageChoice);
  const FileRow* file = row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
  // The plan of the file's last check, as long as its last run was that check and has ended.
  const CheckOutcome* check = file && file->checking && file->run == RunKind::Check &&
                                      (file->state == FileRow::State::Checked || file->state == FileRow::State::Failed)
                                  ? file->checking.get()
                                  : nullptr;
  if (!check || check->error || check->results.empty()) {
    panelRow_ = -1;
    SetItems(pages, CB_RESETCONTENT, CB_ADDSTRING, {});
    EnableWindow(pages, FALSE);
    std::vector<std::string> findings;
    std::string hint = "Check a file to see its cut plan here.";
    if (file && check && check->error) {
      hint = Utf8Text(file->input.filename()) + " could not be read.";
      findings.push_back("error: " + check->error->message);
    } else if (file && !check) {
      hint = "Check " + Utf8Text(file->input.filename()) + " to see its cut plan here.";
    }
    SetItems(Control(kFindings), LB_RESETCONTENT, LB_ADDSTRING, findings);
    FitScrollWidth(Control(kFindings), findings);
    plan_.Show(std::nullopt, hint);
    return;
  }
  std::vector<std::string> summaries;
  int first = -1;
  for (int i = 0; i < static_cast<int>(check->results.size()); ++i) {
    summaries.push_back(PageSummary(check->results[static_cast<std::size_t>(i)]));
    if (first < 0 && !check->results[static_cast<std::size_t>(i)].findings.empty()) first = i;
  }
  // The same row keeps the page it showed; another row opens at its first page with findings.
  int page = row == panelRow_ ? static_cast<int>(SendMessageW(pages, CB_GETCURSEL, 0, 0)) : std::max(first, 0);
  if (page < 0 || page >= static_cast<int>(summaries.size())) page = 0;
  panelRow_ = row;
  SetItems(pages, CB_RESETCONTENT, CB_ADDSTRING, summaries);
  EnableWindow(pages, TRUE);
  SendMessageW(pages, CB_SETCURSEL, page, 0);
  ShowPage(page);
}

void DeskWindow::ShowPage(int page) {
  const int row = panelRow_;
  if (row < 0 || row >= rows_.size() || !rows_[row].checking) return;
  const FileRow& file = rows_[row];
  const CheckOutcome& check = *file.checking;
  if (page < 0 || page >= static_cast<int>(check.results.size())) return;
  const PageResult& result = check.results[static_cast<std::size_t>(page)];
  std::vector<std::string> findings;
  for (std::size_t i = 0; i < result.findings.size(); ++i) {
    const Finding& finding = result.findings[i];
    findings.push_back(std::to_string(i + 1) + ". " + (finding.warning ? "warning: " : "") + finding.text);
  }
  if (findings.empty()) findings.push_back("Nothing to report on this page: it is ready to cut.");
  if (auto repaired = RepairText(check.repairs); !repaired.empty()) findings.push_back(repaired);
  SetItems(Control(kFindings), LB_RESETCONTENT, LB_ADDSTRING, findings);
  FitScrollWidth(Control(kFindings), findings);
  if (result.plan) {
    plan_.Show(DrawCutPlan(*result.plan, result.findings, file.clearanceMm), "");
  } else {
    plan_.Show(std::nullopt, "This page has no cut plan.");
  }
}

void DeskWindow::ShowError(const std::string& message) { orvan::ui::ShowErrorBox(Handle(), message); }

void DeskWindow::RestoreFocus() {
  const bool usable = focus_ && IsChild(Handle(), focus_) && IsWindowEnabled(focus_) && IsWindowVisible(focus_);
  SetFocus(usable ? focus_ : Control(kFileList));
}

LRESULT DeskWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == kPageChoice && code == CBN_SELCHANGE) {
        ShowPage(static_cast<int>(SendMessageW(Control(kPageChoice), CB_GETCURSEL, 0, 0)));
        return 0;
      }
      if (code != BN_CLICKED) return 0;
      switch (id) {
        case kAddFiles: {
          const auto chosen = ChoosePdfFiles(Handle(), LoadAddFolder());
          if (!chosen.empty()) {
            SaveAddFolder(Utf8Text(chosen.front().parent_path()));
            AddFiles(chosen);
          }
          break;
        }
        case kRemove: RemoveSelected(); break;
        case kClear: ClearList(); break;
        case kOpenFolder: OpenOutputFolder(); break;
        case kMark: StartRun(RunKind::Mark); break;
        case kCheck: StartRun(RunKind::Check); break;
        case kCancel: Cancel(); break;
        case kBrowse: Browse(); break;
        case kBeside:
        case kIntoFolder: UpdateControls(); break;
      }
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != kFileList) return 0;
      if (header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & (LVIS_SELECTED | LVIS_FOCUSED))) {
          SchedulePanel();
          EnableWindow(Control(kRemove), !rows_.running() && !collecting_ && !list_.Selected().empty());
        }
      } else if (header->code == NM_DBLCLK) {
        OpenMarked(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
      } else if (header->code == LVN_KEYDOWN) {
        const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        if (key == VK_DELETE) RemoveSelected();
        if (key == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) list_.SelectAll();
      }
      return 0;
    }
    case WM_DROPFILES:
      AddFiles(DroppedFiles(reinterpret_cast<HDROP>(wParam)));
      return 0;
    case WM_COPYDATA:
      return TakeHandover(*reinterpret_cast<const COPYDATASTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_TIMER:
      if (wParam == kCollectTimer) CollectionOver();
      return 0;
    case kRunEventsMessage:
      TakeRunEvents();
      return 0;
    case kPanelMessage:
      UpdatePanel();
      UpdateControls();
      return 0;
    case kStartMessage:
      if (!start_.problem.empty()) ShowError("The command line was not understood: " + start_.problem + ".");
      if (!collecting_) RunStartAction();
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(kMark, DC_HASDEFID);
    case WM_ACTIVATE:
      // The keyboard comes back to the control that had it, as in a dialog; the first time, to the list.
      if (LOWORD(wParam) == WA_INACTIVE) {
        focus_ = GetFocus();
      } else if (!HIWORD(wParam)) {
        RestoreFocus();
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_NEXTDLGCTL: {
      // The dialog manager moves the focus with this message, for the mnemonic of a label among others; only a
      // dialog's own procedure knows it.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(Handle(), GetFocus(), wParam != 0);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kAboutCommand) {
        About();
        return 0;
      }
      break;
    case WM_SIZE:
      if (!controls_.empty()) LayOut();
      return 0;
    case WM_GETMINMAXINFO: {
      const SIZE smallest = OuterSize(kMinimumClient, dpi_);
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {smallest.cx, smallest.cy};
      return 0;
    }
    case WM_DPICHANGED:
      // Moved to a monitor of another scale: everything is laid out for it, then the window takes the place and
      // size Windows suggests.
      ApplyDpi(LOWORD(wParam));
      orvan::ui::TakeSuggestedRect(Handle(), lParam);
      return 0;
    case WM_CLOSE:
      if (run_) {
        // A file being marked is finished, never cut short; the window goes when the run has stopped.
        closeWhenDone_ = true;
        Cancel();
        SetStatus("Closing after the file at work is done");
        return 0;
      }
      SaveOptions(ReadOptions());
      DestroyWindow(Handle());
      return 0;
    case WM_DESTROY:
      KillTimer(Handle(), kCollectTimer);
      PostQuitMessage(0);
      return 0;
  }
  return Window::WndProc(message, wParam, lParam);
}

int RunMessageLoop(HWND window) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, the arrow keys, mnemonics, Enter and Esc work as in a dialog.
    if (IsWindow(window) && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace orvan::markwell::desk
