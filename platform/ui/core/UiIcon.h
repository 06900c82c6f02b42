#pragma once
// Icons: a handle names one of the system's icons by its IDI_ id; the host draws it from its
// own stock art. The program has no icon pictures of its own.

#include "platform/ui/core/UiTypes.h"

struct SIcon {
  UINT nId;
};
using HICON = const SIcon*;

enum : UINT {
  IDI_ERROR = 32513,
  IDI_QUESTION = 32514,
  IDI_WARNING = 32515,
  IDI_INFORMATION = 32516,
};
// The older names of the same icons.
enum : UINT { IDI_HAND = IDI_ERROR, IDI_EXCLAMATION = IDI_WARNING, IDI_ASTERISK = IDI_INFORMATION };

// The system icon of the id, the same handle for the same id; null for any other id.
HICON LoadIcon(UINT nId);
