#pragma once
// The packed-bitmap header, colour table entry and row stride live with the other
// Windows-shaped definitions in the platform layer.

#include "platform/BitmapInfo.h"
