#include "svgdecode/elements/CVectorShapeSelect.h"
