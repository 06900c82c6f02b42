#pragma once
// Attribute classes whose syntax is not read yet. They keep the attribute's text as written,
// in a stub value (name and text) under the attribute's own id, so that nothing of a document
// is lost: the writer gives the text back unchanged. Each class is replaced by its parser as
// the syntax arrives; the names are those the attribute factory registers.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CVectorRawTextAttribute : public CVectorXMLAttribute {
 public:
  // Stores the text; 0, or 575 when the stub value class is missing.
  int Parse(const CString& strText) override;
  // Animation values arrive in the second pass: kept the same way.
  int ParseDeferred(const CString& strText) override { return Parse(strText); }
};

// Timing (SMIL begin, dur, end, min, max, repeatCount, repeatDur).
class CVectorAnimBeginAttribute : public CVectorRawTextAttribute {};            // kind 5
class CVectorAnimDurAttribute : public CVectorRawTextAttribute {};              // kind 7
class CVectorAnimEndAttribute : public CVectorRawTextAttribute {};              // kind 8
class CVectorAnimMinMaxAttribute : public CVectorRawTextAttribute {};           // kind 11
class CVectorAnimRepeatCountAttribute : public CVectorRawTextAttribute {};      // kind 13
class CVectorAnimRepeatDurAttribute : public CVectorRawTextAttribute {};        // kind 14
// Animation values (parsed in the second pass).
class CVectorAnimFromToByAttribute : public CVectorRawTextAttribute {};         // kind 10
class CVectorAnimTransformFromToByAttribute : public CVectorRawTextAttribute {};  // kind 17
class CVectorAnimTransformValuesAttribute : public CVectorRawTextAttribute {};  // kind 19
class CVectorAnimValuesAttribute : public CVectorRawTextAttribute {};           // kind 20
// References.
class CVectorClipPathUrlAttribute : public CVectorRawTextAttribute {};          // kind 24
class CVectorImageHrefAttribute : public CVectorRawTextAttribute {};            // kind 51
class CVectorLocalHrefAttribute : public CVectorRawTextAttribute {};            // kind 64
class CVectorLocalUrlAttribute : public CVectorRawTextAttribute {};             // kind 65
class CVectorMarkerUrlAttribute : public CVectorRawTextAttribute {};            // kind 66
class CVectorSimpleHrefAttribute : public CVectorRawTextAttribute {};           // kind 78
class CVectorTextHrefAttribute : public CVectorRawTextAttribute {};             // kind 91
// Colour, paint, opacity and filter.
class CVectorColorAttribute : public CVectorRawTextAttribute {};                // kind 26
class CVectorColorCurrentColorAttribute : public CVectorRawTextAttribute {};    // kind 27
class CVectorFilterAttribute : public CVectorRawTextAttribute {};               // kind 45
class CVectorOpacityAttribute : public CVectorRawTextAttribute {};              // kind 68
class CVectorPaintStyleAttribute : public CVectorRawTextAttribute {};           // kind 71
// Numbers, lengths, coordinates and lists.
class CVectorCoordinateAttribute : public CVectorRawTextAttribute {};           // kind 32
class CVectorIntegerAttribute : public CVectorRawTextAttribute {};              // kind 53
class CVectorKeyTimesAttribute : public CVectorRawTextAttribute {};             // kind 55
class CVectorLengthAttribute : public CVectorRawTextAttribute {};               // kind 56
class CVectorListOfCoordinatesAttribute : public CVectorRawTextAttribute {};    // kind 60
class CVectorListOfIntegersAttribute : public CVectorRawTextAttribute {};       // kind 61
class CVectorListOfLengthsAttribute : public CVectorRawTextAttribute {};        // kind 62
class CVectorListOfNumbersAttribute : public CVectorRawTextAttribute {};        // kind 63
class CVectorPointsAttribute : public CVectorRawTextAttribute {};               // kind 72
class CVectorRealAttribute : public CVectorRawTextAttribute {};                 // kind 74
class CVectorStrokeDashArrayAttribute : public CVectorRawTextAttribute {};      // kind 81
class CVectorStrokeDashOffsetAttribute : public CVectorRawTextAttribute {};     // kind 82
class CVectorStrokeMiterLimitAttribute : public CVectorRawTextAttribute {};     // kind 85
class CVectorStrokeWidthAttribute : public CVectorRawTextAttribute {};          // kind 86
class CVectorTextStartOffsetAttribute : public CVectorRawTextAttribute {};      // kind 92
// Path data, transforms, preserveAspectRatio and style.
class CVectorDAttribute : public CVectorRawTextAttribute {};                    // kind 70
class CVectorPreserveAspectRatioAttribute : public CVectorRawTextAttribute {};  // kind 73
class CVectorStyleAttribute : public CVectorRawTextAttribute {};                // kind 87
class CVectorTransformAttribute : public CVectorRawTextAttribute {};            // kind 96
// Text properties that also take lengths.
class CVectorKerningAttribute : public CVectorRawTextAttribute {};              // kind 54
class CVectorLetterSpacingAttribute : public CVectorRawTextAttribute {};        // kind 59
class CVectorTextBaselineShiftAttribute : public CVectorRawTextAttribute {};    // kind 106
class CVectorWordSpacingAttribute : public CVectorRawTextAttribute {};          // kind 111
