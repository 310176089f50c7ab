// MarkwellCC's plug-in object: builds the "Orvan" submenu and runs its two commands.
#include "regmark_plugin.h"

#include <cstring>
#include <new>

#include "cc_edition.h"
#include "regmark_menus.h"
#include "suites_cc.h"

namespace orvan::markwell::cc {
namespace {

constexpr char kPluginName[] = "OrvanCC";
constexpr char kMarksCommand[] = "Add Cutrix Pro Registration Marks";
constexpr char kMarksWithSquaresCommand[] = "Add Cutrix Pro Registration Marks + Cut Out Squares";
// The commands' keys are their texts.
constexpr RegmarkMenuNames kMenuNames{"Orvan", "-", "Orvan", "Orvan", kMarksCommand, kMarksCommand,
                                      kMarksWithSquaresCommand, kMarksWithSquaresCommand};

}  // namespace

RegmarkPlugin::RegmarkPlugin(SPPluginRef self) : Plugin(self) {
  // Copying at most 255 bytes leaves the buffer's last byte as the zero it was initialised with,
  // so the name stays terminated.
  std::strncpy(fields_.name, kPluginName, sizeof fields_.name - 1);
}

RegmarkPlugin* RegmarkPlugin::Rebind(void* object) {
  auto* stale = static_cast<RegmarkPlugin*>(object);
  // Fields and menus are copied out before the placement new, because constructing the new object
  // overwrites the storage they are read from.
  const Fields fields = stale->fields_;
  const MenuFields menus = stale->menus_;
  return new (object) RegmarkPlugin(fields, menus);
}

AIErr RegmarkPlugin::OnStartup(SPMessageData* message) {
  // Menus are added only after the base startup succeeded; its error skips them.
  if (AIErr err = Plugin::OnStartup(message)) return err;
  return AddRegmarksMenus();
}

AIErr RegmarkPlugin::AddRegmarksMenus() {
  // The item handles land in menus_, where OnMenuCommand compares against them and Rebind carries
  // them across a reload.
  return markwell::AddRegmarksMenus<CcEdition>(self(), kMenuNames, &menus_.marksItem, &menus_.marksWithSquaresItem);
}

AIErr RegmarkPlugin::HandleMessage(const char* caller, const char* selector, void* message) {
  AIErr err;
  // An ai::Error gives its own code; anything else, such as MarkStyleWriteFailed from a mark's
  // style, gives kCantHappenErr.
  try {
    err = Plugin::HandleMessage(caller, selector, message);
  } catch (const ai::Error& e) {
    err = e.code;
  } catch (...) {
    err = kCantHappenErr;
  }
  if (err != kNoErr && err != kUnhandledMsgErr) ReportFailure(err, caller, selector);
  return err;
}

AIErr RegmarkPlugin::OnMenuCommand(AIMenuMessage* message) {
  // With false only the Regmark layer is drawn; with true the Cut Out Squares layer is filled too.
  // Any other item gets kNoErr.
  if (message->menuItem == menus_.marksItem) return RegmarkDrawer<CcEdition>().AddRegmarks(false);
  if (message->menuItem == menus_.marksWithSquaresItem) return RegmarkDrawer<CcEdition>().AddRegmarks(true);
  return kNoErr;
}

AIErr RegmarkPlugin::OnMenuUpdate(AIMenuMessage*) { return kNoErr; }

}  // namespace orvan::markwell::cc
