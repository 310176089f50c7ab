// MarkwellCS1's "Orvan Actions Group" submenu, its texts read from the string table.
#include "menus.h"

#include "ai_messages.h"
#include "cs1_edition.h"
#include "regmark_menus.h"
#include "resource_ids.h"
#include "suites_cs1.h"

namespace orvan::markwell::cs1 {
namespace {

constexpr char kMenuGroup[] = "Orvan Actions Group";
constexpr char kGroupItemKey[] = "Orvan Actions Group";  // separator and submenu item alike
constexpr char kMarksKey[] = "Add Cutrix Regmarks";
constexpr char kMarksWithSquaresKey[] = "Add Cutrix Regmarks + Cut Out Squares";

AIErr ReadText(SPPluginRef self, int index, char (&text)[256]) {
  text[0] = '\0';
  AIErr err = sADMBasic->GetIndexString(self, IDS_MENU_LIST, index, text, sizeof text);
  text[sizeof text - 1] = '\0';
  return err;
}

}  // namespace

AIErr AddRegmarksMenus(SPPluginRef self, Globals* globals) {
  char submenuText[256], marksText[256], marksWithSquaresText[256];
  if (AIErr err = ReadText(self, 1, submenuText)) return err;
  if (AIErr err = ReadText(self, 2, marksText)) return err;
  if (AIErr err = ReadText(self, 3, marksWithSquaresText)) return err;
  const RegmarkMenuNames names{kMenuGroup, kGroupItemKey, kGroupItemKey, submenuText,
                               kMarksKey, marksText, kMarksWithSquaresKey, marksWithSquaresText};
  return markwell::AddRegmarksMenus<Cs1Edition>(self, names, &globals->marksItem, &globals->marksWithSquaresItem);
}

}  // namespace orvan::markwell::cs1
