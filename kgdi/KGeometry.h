#pragma once
// The geometry the drawing library computes with: points, double rectangles, the plain
// nine-double matrix functions (null = identity), curve, arc and segment helpers.

#include "geometry/ArcGeometry.h"
#include "geometry/BezierGeometry.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "geometry/CKSize.h"
#include "geometry/KDRect.h"
#include "geometry/KMat3.h"
#include "geometry/KRect.h"
#include "geometry/Segments.h"
#include "geometry/VectorHelpers.h"
