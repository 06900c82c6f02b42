#pragma once
// Toolbar button images: our 16-colour SVG icons (data/icons/<command id>.svg) rendered into
// one strip per toolbar, then recoloured through the toolbar colour map so that the classic
// greys follow the system's button colours.

#include <array>

#include "platform/WinTypes.h"

class CDib32;
class CToolBar;

struct SColorMapEntry {
  COLORREF from;
  COLORREF to;
};
using ToolbarColorMap = std::array<SColorMapEntry, 16>;

// The map from the current system colours (button text, 3-D dark shadow, button shadow,
// button face, highlight and window, and the per-channel averages of neighbours).
ToolbarColorMap KBuildToolbarColorMap();
// Replaces every pixel whose colour is a map entry's "from" (the first match) by its "to";
// entries whose both colours are 0 after the first zero entry are unused.
void KApplyColorMap(CDib32& dib, const ToolbarColorMap& map);
// Renders the icons of the toolbar resource's buttons (separators skipped) into a strip of
// button-sized images over the button face grey 0xC0C0C0, then applies the map. A missing or
// unreadable icon leaves its button face grey. FALSE when there is no such resource.
BOOL KRenderToolbarImages(UINT nIDResource, const ToolbarColorMap& map, CDib32& strip);
// Loads the bar's buttons from the toolbar resource and its images from the strip
// KRenderToolbarImages drew for it (an empty strip leaves the images as they are).
BOOL KLoadToolbar(CToolBar& bar, UINT nIDResource, const CDib32& strip);
