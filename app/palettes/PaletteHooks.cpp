/*
 * Hands every caller the same hook table, created empty on first use.
 */
#include "app/palettes/PaletteHooks.h"

SPaletteShellHooks& KPaletteShellHooks() {
  static SPaletteShellHooks s_hooks;
  return s_hooks;
}
