// Loading a plug-in file as the host does: the library, its property list, its code entry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ai_messages.h"
#include "pipl.h"

namespace orvan::aihost {

class PluginModule {
 public:
  PluginModule() = default;
  ~PluginModule() { unload(); }  // the reserved ranges go after the library
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  // Empty text on success, else why the file was refused (and nothing stays loaded).
  std::string load(const std::string& file);
  void unload();
  // Unloads and keeps the address range the library occupied reserved for the rest of the
  // session, so that the next load maps it elsewhere and whatever the plug-in kept of its old
  // code points nowhere. False when the range could not be reserved (the library stays unloaded).
  bool unloadKeepingItsRange();

  bool loaded() const { return module_ != nullptr; }
  void* handle() const { return module_; }
  PluginMainProc entry() const { return entry_; }
  const Pipl& pipl() const { return pipl_; }

 private:
  struct ReleaseRange {
    void operator()(void* base) const;
  };

  void* module_ = nullptr;
  PluginMainProc entry_ = nullptr;
  Pipl pipl_;
  std::vector<std::unique_ptr<void, ReleaseRange>> reserved_;
};

}  // namespace orvan::aihost
