// Builds or refreshes the plug-in's command bar and removes the bars of older products.
#include "toolbar.h"

#include "host_members.h"
#include "icon_folder.h"
#include "platform/message_box.h"
#include "platform/module_path.h"

namespace orvan::corel {

namespace {

// ApplicationBars reads CommandBars from the application itself, while FrameworkBars reads it
// through FrameWork. InstallToolbar adds the bar through the framework collection but then finds
// it again and adds its buttons through the application collection.
Dispatch ApplicationBars(const CommandTable& table) { return table.application.object(member::CommandBars); }
Dispatch FrameworkBars(const CommandTable& table) {
  return table.application.object(member::FrameWork).object(member::CommandBars);
}

Dispatch OurBar(const Dispatch& bars, const CommandTable& table) {
  return bars.object(member::Item, {Variant::text(table.toolbarName)});
}

// SetIcon joins this folder and entry.iconFile by plain concatenation, so any path separator
// between them has to come from one of the two strings.
std::wstring PluginIconFolder() {
  // The installer puts the icons beside the plug-in; when the host's path says nothing about
  // its plug-in folder, that folder is the plug-in module's own.
  if (auto folder = IconFolderFromHostPath(HostExecutablePath())) return *folder;
  return PluginModuleFolder();
}

// Install and refresh both register each command with the host before a button is created or
// updated for the same identifier.
void RegisterCommand(const CommandTable& table, const CommandEntry& entry) {
  table.application.call(member::AddPluginCommand,
                         {Variant::text(entry.identifier), Variant::text(entry.caption), Variant::text(entry.tooltip)});
}

// The host's major version picks the icon call: below 18 uses SetIcon2, and 18 or later uses
// SetCustomIcon. For example, version 17 takes SetIcon2.
void SetIcon(const Dispatch& button, const CommandEntry& entry, long version,
             const std::wstring& folder) {
  button.call(version < 18 ? member::SetIcon2 : member::SetCustomIcon, {Variant::text(folder + entry.iconFile)});
}

}  // namespace

// Items are numbered from 1 to Count and names are compared exactly. An empty collection or no
// matching name returns false.
bool IsToolbarInstalled(CommandTable& table) {
  const Dispatch bars = ApplicationBars(table);
  const long count = bars.get(member::Count).toInteger();
  for (long i = 1; i <= count; ++i)
    if (bars.object(member::Item, {Variant::integer(i)}).get(member::Name).toText() == table.toolbarName) return true;
  return false;
}

// The bar must be added before the loop, because every later OurBar lookup finds it by name. The
// bar is looked up again for each command, each button goes into kCommandCategory under the
// command's identifier, and the bar is made visible only after all buttons exist.
void InstallToolbar(CommandTable& table) {
  FrameworkBars(table).call(member::Add,
                            {Variant::text(table.toolbarName), Variant::integer(1), Variant::boolean(true)});
  const long version = table.application.get(member::VersionMajor).toInteger();
  const std::wstring folder = PluginIconFolder();
  for (const CommandEntry& entry : table.commands) {
    RegisterCommand(table, entry);
    const Dispatch button = OurBar(ApplicationBars(table), table)
                                .object(member::Controls)
                                .object(member::AddCustomButton, {Variant::text(kCommandCategory),
                                                                  Variant::text(entry.identifier), Variant::integer(0),
                                                                  Variant::boolean(false)});
    SetIcon(button, entry, version, folder);
  }
  OurBar(ApplicationBars(table), table).put(member::Visible, Variant::boolean(true));
}

void RefreshToolbar(CommandTable& table) {
  // The existing bar is kept only when it has exactly four controls. Commands 0 to 3 of
  // table.commands then go to controls Item 1 to 4, so the table needs at least four entries on
  // this path.
  if (OurBar(FrameworkBars(table), table).object(member::Controls).get(member::Count).toInteger() == 4) {
    const long version = table.application.get(member::VersionMajor).toInteger();
    const std::wstring folder = PluginIconFolder();
    for (long i = 0; i < 4; ++i) {
      const CommandEntry& entry = table.commands[size_t(i)];
      RegisterCommand(table, entry);
      const Dispatch button =
          OurBar(ApplicationBars(table), table).object(member::Controls).object(member::Item, {Variant::integer(i + 1)});
      SetIcon(button, entry, version, folder);
    }
    return;
  }
  // Deliberately without owner and with the diaeresis: the announcement as users have always seen it.
  ShowMessage(nullptr, L"toolbar is being re\u00EFnstalled", L"Installation toolbar", MB_OK);
  // Any other control count deletes the bar and builds it again from scratch with every command in
  // table.commands.
  OurBar(FrameworkBars(table), table).call(member::Delete);
  InstallToolbar(table);
}

void RemoveLegacyToolbars(CommandTable& table) {
  const Dispatch bars = ApplicationBars(table);
  // Count is read again on every pass, and i does not advance after a deletion, because a deletion
  // moves later bars down one index. For bars [A, Scribo, Cutrix]: at i=2 Scribo is deleted and
  // Cutrix moves to 2. Cutrix is then deleted, Count becomes 1, and the loop ends.
  for (long i = 1; i <= bars.get(member::Count).toInteger();) {
    const std::wstring name = bars.object(member::Item, {Variant::integer(i)}).get(member::Name).toText();
    if (name == L"Scribo" || name == L"Cutrix")
      bars.object(member::Item, {Variant::text(name)}).call(member::Delete);
    else
      ++i;
  }
}

}  // namespace orvan::corel
