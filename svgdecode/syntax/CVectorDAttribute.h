#pragma once
// Path data (the d attribute of path and the path attribute of animateMotion): reads the
// commands one by one into the path-building operations of a path data value. The value does
// the geometry (relative points, reflected control points, arcs); the parser only reads
// numbers and flags and decides which operation to call.

#include <string_view>

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "geometry/CKPoint.h"
#include "geometry/CKSize.h"
#include "svgdecode/syntax/CVectorXMLAttribute.h"

class VIVectorDValue;

// One path command while it is read. Command indices: 0 M, 1 L, 2 H, 3 V, 4 C, 5 S, 6 Q, 7 T,
// 8 A, 9 Z; -1 no command.
struct SPathCommand {
  int nCommand = -1;
  bool bRelative = false;
  std::string_view strArguments;  // what is left of this command's arguments, in the text read
  CKPoint ptEnd{0, 0};   // H reads into x, V into y
  CKPoint ptControl1{0, 0};
  CKPoint ptControl2{0, 0};
  CKSize radii{0, 0};
  double dRotation = 0;  // degrees
  bool bLargeArc = false;
  bool bSweep = false;

  void ResetNumbers();
};

class CVectorDAttribute : public CVectorXMLAttribute {
 public:
  // 0 with the path stored; 573 for malformed text, 101 for an arc flag other than 0 or 1 and
  // for a relative first line; nothing is stored on failure.
  int Parse(const CString& strText) override;

  // Reads the whole text into pPath. Exposed so that other path readers share the grammar.
  static int ParsePathData(const CString& strText, VIVectorDValue* pPath);

 private:
  // Both advance the view past what they read: the text is walked once, however long.
  static void ReadCommand(std::string_view& text, SPathCommand& command);
  static void ReadArguments(std::string_view& text, SPathCommand& command);
  static int ExecuteCommand(SPathCommand& current, SPathCommand& previous, VIVectorDValue* pPath);
};
