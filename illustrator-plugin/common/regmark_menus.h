// AddRegmarksMenus: the submenu with the two mark commands under the host's "Export Document" group,
// built the same way by both editions. An Edition type supplies its menu suite (Menu()) and its host
// text type (Title); each edition names its own group, keys and texts.
#pragma once

#include "ai_suites.h"

namespace orvan::markwell {

inline constexpr char kHostMenuGroup[] = "Export Document";

struct RegmarkMenuNames {
  const char* group;         // the plug-in menu group that holds the commands
  const char* separatorKey;
  const char* submenuKey;    // the item under "Export Document" that opens the group
  const char* submenuText;
  const char* marksKey;
  const char* marksText;
  const char* marksWithSquaresKey;
  const char* marksWithSquaresText;
};

namespace detail {

template <class Edition>
AIErr AddMenuItem(SPPluginRef self, const char* key, const char* group, const char* text, AIMenuItemHandle* item) {
  typename Edition::Title hostText(text);
  const AIAddMenuItemDataT<decltype(hostText.get())> data{group, hostText.get()};
  return Edition::Menu()->AddMenuItem(self, key, &data, 0, item);
}

// Enabled by the host while the artwork holds an object of any kind, whatever is selected.
template <class Edition>
AIErr EnableWithArtwork(AIMenuItemHandle item) {
  return Edition::Menu()->UpdateMenuItemAutomatically(item, kAutoEnableMenuItemAction, kIfAnyArt, 0, 0, 0, 0, 0);
}

}  // namespace detail

// A separator that can be added means another of the maker's plug-ins already made the group; the
// line then sets this plug-in's commands apart from its. The first failing command item ends the
// building with the host's code.
template <class Edition>
AIErr AddRegmarksMenus(SPPluginRef self, const RegmarkMenuNames& names, AIMenuItemHandle* marksItem,
                       AIMenuItemHandle* marksWithSquaresItem) {
  AIMenuItemHandle separator = nullptr;
  if (detail::AddMenuItem<Edition>(self, names.separatorKey, names.group, "-", &separator) != kNoErr) {
    AIMenuItemHandle submenuItem = nullptr;
    if (AIErr err = detail::AddMenuItem<Edition>(self, names.submenuKey, kHostMenuGroup, names.submenuText,
                                                 &submenuItem))
      return err;
    // Both results deliberately go unchecked: a group the host did not make fails the first command
    // item below, and an item the host does not enable by itself still opens the submenu.
    detail::EnableWithArtwork<Edition>(submenuItem);
    AIMenuGroup group = nullptr;
    Edition::Menu()->AddMenuGroupAsSubMenu(names.group, 0, submenuItem, &group);
  }
  if (AIErr err = detail::AddMenuItem<Edition>(self, names.marksKey, names.group, names.marksText, marksItem))
    return err;
  if (AIErr err = detail::EnableWithArtwork<Edition>(*marksItem)) return err;
  if (AIErr err = detail::AddMenuItem<Edition>(self, names.marksWithSquaresKey, names.group,
                                               names.marksWithSquaresText, marksWithSquaresItem))
    return err;
  return detail::EnableWithArtwork<Edition>(*marksWithSquaresItem);
}

}  // namespace orvan::markwell
