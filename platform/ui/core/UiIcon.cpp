/*
 * Handles point into one static table, so they stay valid and compare equal.
 */
#include "platform/ui/core/UiIcon.h"

HICON LoadIcon(UINT nId) {
  static const SIcon kIcons[] = {{IDI_ERROR}, {IDI_QUESTION}, {IDI_WARNING}, {IDI_INFORMATION}};
  for (const SIcon& icon : kIcons)
    if (icon.nId == nId) return &icon;
  return nullptr;
}
