#pragma once
// The geometry the drawing library computes with: points, double rectangles, the plain
// nine-double matrix functions (null = identity), curve, arc and segment helpers.

#include "svgdecode/geometry/ArcGeometry.h"
#include "svgdecode/geometry/BezierGeometry.h"
#include "svgdecode/geometry/CKPoint.h"
#include "svgdecode/geometry/CKRect.h"
#include "svgdecode/geometry/CKSize.h"
#include "svgdecode/geometry/KDRect.h"
#include "svgdecode/geometry/KMat3.h"
#include "svgdecode/geometry/KRect.h"
#include "svgdecode/geometry/Segments.h"
#include "svgdecode/geometry/VectorHelpers.h"
