// Sending the messages of a session through the plug-in's code entry.
#include "session.h"

#include <cstdint>

namespace orvan::aihost {

// Fills the fields common to every message before the call: the validity check, self as the
// address of the host's plug-in record (the only reference LivePlugin accepts), the globals the
// plug-in handed back last time, and the basic suite. The trace is emptied so that only this
// message's suite requests and dialog requests go into its record.
AIErr Session::send(const char* caller, const char* selector, SPMessageData* message, const std::string& detail) {
  message->check = kSPValidMessageCheck;
  message->self = reinterpret_cast<SPPluginRef>(&host_.plugin);
  message->globals = host_.plugin.globals;
  message->basic = BasicSuite();
  host_.trace = {};
  const AIErr result = module_.entry()(caller, selector, message);
  // The plug-in may set or replace its globals during any message, for example at startup; keeping
  // them here hands them back on the next message.
  host_.plugin.globals = message->globals;
  // user_.Take() collects the dialogs the scripted user answered during this call. The trace is
  // moved into the record and then reset, because a moved-from vector is valid but unspecified.
  MessageRecord record{caller, selector, detail, true, result, user_.Take(), std::move(host_.trace)};
  host_.trace = {};
  host_.messages.push_back(std::move(record));
  return result;
}

// A step the host declined still leaves a record, with sent false and the reason in detail, so the
// dump shows every requested step in order.
void Session::notSent(const std::string& caller, const std::string& selector, const std::string& why) {
  host_.messages.push_back(MessageRecord{caller, selector, why, false, kNoErr, {}, {}});
}

// pluginModule is updated on failure too; PluginModule::load leaves nothing loaded then, so the
// handle is null. Each successful load adds its base address, so after a cycle the dump shows both
// addresses.
bool Session::load() {
  loadError_ = module_.load(file_);
  host_.pluginModule = module_.handle();
  if (loadError_.empty()) host_.plugin.loadAddresses.push_back(reinterpret_cast<std::uintptr_t>(module_.handle()));
  return loadError_.empty();
}

// The record names the plug-in's own notifier of that type, as the host registered it.
AIErr Session::notify(const std::string& type) {
  // The handle is the 1-based index AddNotifier handed out. With two notifiers of the same type
  // the later one wins, and with none the handle stays null.
  AINotifierMessage message{};
  const auto& notifiers = host_.plugin.notifiers;
  for (std::size_t i = 0; i < notifiers.size(); ++i)
    if (notifiers[i].type == type) message.notifier = reinterpret_cast<AINotifierHandle>(i + 1);
  // The pointer stays valid while type lives, and type outlasts the synchronous send.
  message.type = type.c_str();
  return send(kCallerAINotify, kSelectorAINotify, &message.d, type);
}

bool Session::start(const std::string& file) {
  file_ = file;
  host_.plugin.file = file;
  if (!load()) return false;
  SPMessageData startup{};
  // The plug-in counts as running only when startup answers kNoErr. On any error the library is
  // unloaded, and run, cycle, about and sendAny then record their messages as not sent.
  running_ = send(kSPInterfaceCaller, kSPStartupSelector, &startup, "") == kNoErr;
  if (!running_) {
    module_.unload();
    host_.pluginModule = nullptr;
    return false;
  }
  // By index and by copy: the plug-in may add notifiers while it is notified.
  for (std::size_t i = 0; i < host_.plugin.notifiers.size(); ++i) {
    // Each registration of the application-started type sends one notification, and notify names
    // the last notifier of that type in each of them.
    const std::string type = host_.plugin.notifiers[i].type;
    if (type == kAIApplicationStartedNotifier) notify(type);
  }
  return true;
}

// A command inside a submenu is reachable only while the items that open the submenus are enabled.
bool Session::reachable(const MenuItem& item) const {
  // Recurses upward. The item must be enabled, and so must the item that opens its group, if the
  // group is a submenu, and so on to a top-level group. The first group with the item's name and a
  // parent decides.
  if (!host_.menus.enabled(item, host_.document)) return false;
  for (const MenuGroup& g : host_.menus.groups())
    if (g.name == item.group && g.parent) return reachable(*g.parent);
  return true;
}

void Session::run(const std::string& itemText) {
  // The plug-in's Update and Go messages carry the item's address as its handle, which the menu
  // suite's liveItem checks against.
  if (!running_) return notSent(kCallerAIMenu, kSelectorAIGoMenuItem, itemText + ": the plug-in is not running");
  MenuItem* item = host_.menus.findByText(itemText);
  // Items the other plug-in owns are refused here. sendAny can still target them.
  if (!item || item->owner == host_.otherPlugin.name)
    return notSent(kCallerAIMenu, kSelectorAIGoMenuItem, itemText + ": no such item of the plug-in");
  AIMenuMessage message{};
  message.menuItem = reinterpret_cast<AIMenuItemHandle>(item);
  // The update message goes out first, and reachability is judged only afterwards, so anything the
  // plug-in changes while it is updated counts.
  send(kCallerAIMenu, kSelectorAIUpdateMenuItem, &message.d, itemText);
  if (!reachable(*item)) return notSent(kCallerAIMenu, kSelectorAIGoMenuItem, itemText + ": disabled");
  send(kCallerAIMenu, kSelectorAIGoMenuItem, &message.d, itemText);
}

// The unload message is sent even when the plug-in is about to be refused as busy, and its answer
// is not checked.
void Session::cycle(bool ignoreAccessLock) {
  if (!running_) return notSent(kSPAccessCaller, kSPUnloadSelector, "the plug-in is not running");
  // While the plug-in holds access locks on itself (AcquirePlugin counts them), it is not unloaded
  // unless the caller overrides this.
  if (host_.plugin.accessLocks > 0 && !ignoreAccessLock)
    return notSent(kSPAccessCaller, kSPUnloadSelector, "the plug-in holds an access lock on itself");
  SPMessageData unload{};
  send(kSPAccessCaller, kSPUnloadSelector, &unload, "");
  // A failed reservation is recorded as a problem, but the reload still goes ahead.
  if (!module_.unloadKeepingItsRange())
    host_.problems.push_back("the plug-in's old address range could not be reserved: the reload may land there again");
  host_.pluginModule = nullptr;
  // When the reload fails, running_ drops, so shutdown later sends nothing.
  if (!load()) {
    running_ = false;
    return notSent(kSPAccessCaller, kSPReloadSelector, loadError_);
  }
  SPMessageData reload{};
  send(kSPAccessCaller, kSPReloadSelector, &reload, "");
}

void Session::about() {
  if (!running_) return notSent(kSPInterfaceCaller, kSPAboutSelector, "the plug-in is not running");
  SPMessageData message{};
  send(kSPInterfaceCaller, kSPAboutSelector, &message, "");
}

// For "AI Menu" an empty detail sends a null item handle. A non-empty one must name an existing
// item, or the message is not sent.
void Session::sendAny(const std::string& caller, const std::string& selector, const std::string& detail) {
  if (!running_) return notSent(caller, selector, "the plug-in is not running");
  if (caller == kCallerAIMenu) {
    AIMenuMessage message{};
    if (!detail.empty()) {
      // Any item of the host's menus, the plug-in's own or not, enabled or not.
      MenuItem* item = host_.menus.findByText(detail);
      if (!item) return notSent(caller, selector, detail + ": no such menu item");
      message.menuItem = reinterpret_cast<AIMenuItemHandle>(item);
    }
    send(caller.c_str(), selector.c_str(), &message.d, detail);
    return;
  }
  // Only this caller and selector pair gets the notifier record. Any other selector, of this
  // caller or of any unknown caller, gets a zeroed plain record.
  if (caller == kCallerAINotify && selector == kSelectorAINotify) {
    notify(detail);
    return;
  }
  SPMessageData message{};
  send(caller.c_str(), selector.c_str(), &message, detail);
}

// Does nothing when the plug-in is not running, and clears running_ itself, so a second call does
// nothing as well.
void Session::shutdown() {
  if (!running_) return;
  SPMessageData message{};
  send(kSPInterfaceCaller, kSPShutdownSelector, &message, "");
  running_ = false;
  module_.unload();
  host_.pluginModule = nullptr;
}

}  // namespace orvan::aihost
