#pragma once
// The constructor template of element classes lives in core/, so that element classes in
// folders below elements/ (anim/) can use it; element classes here may include either path.

#include "svgdecode/core/TVectorObjectConstructor.h"
