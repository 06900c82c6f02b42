#include "svgdecode/syntax/CVectorDAttribute.h"

#include <array>
#include <cstring>
#include <new>

#include "platform/KResult.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorDValue.h"

namespace {

constexpr char kAllCommands[] = "MLHVCSQTAZmlhvcsqtaz";
const char kAbsoluteCommands[] = "MLHVCSQTAZ";
const char kRelativeCommands[] = "mlhvcsqtaz";
constexpr char kSeparators[] = ", \t\r\n\f";
const char kWhiteSpace[] = " \t\r\n\f";

// Path data of millions of commands is read character by character: which characters are
// command letters and which separate numbers is looked up in a table.
constexpr std::array<bool, 256> CharacterTable(const char* pszChars) {
  std::array<bool, 256> table{};
  for (const char* p = pszChars; *p; ++p) table[static_cast<unsigned char>(*p)] = true;
  return table;
}
constexpr std::array<bool, 256> kIsCommand = CharacterTable(kAllCommands);
constexpr std::array<bool, 256> kIsSeparator = CharacterTable(kSeparators);

// Where the first command letter of the text is (npos when none is).
size_t FindCommand(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (kIsCommand[static_cast<unsigned char>(text[i])]) return i;
  return std::string_view::npos;
}

void SkipSeparators(std::string_view& text) {
  size_t i = 0;
  while (i < text.size() && kIsSeparator[static_cast<unsigned char>(text[i])]) ++i;
  text.remove_prefix(i);
}

enum : int { kMove = 0, kLine, kHorizontal, kVertical, kCurve, kSmoothCurve, kQuadratic,
             kSmoothQuadratic, kArc, kClose };

// Separators (commas and white space in any mix), then one number.
int ReadNumber(std::string_view& text, double& value) {
  SkipSeparators(text);
  return KParseSvgNumber(text, value);
}

int ReadPair(std::string_view& text, CKPoint& pt) {
  if (int nResult = ReadNumber(text, pt.x)) return nResult;
  return ReadNumber(text, pt.y);
}

// Exactly one character, '0' or '1': "01" is two flags. A missing flag is a group cut short.
int ReadFlag(std::string_view& text, bool& bFlag) {
  SkipSeparators(text);
  if (text.empty()) return KMakeError(kResultMalformedValue);
  if (text[0] != '0' && text[0] != '1') return KMakeError(kResultBadArgument);
  bFlag = text[0] == '1';
  text.remove_prefix(1);
  return 0;
}

int ReadArc(std::string_view& text, SPathCommand& c) {
  if (int nResult = ReadNumber(text, c.radii.width)) return nResult;
  if (int nResult = ReadNumber(text, c.radii.height)) return nResult;
  if (int nResult = ReadNumber(text, c.dRotation)) return nResult;
  if (int nResult = ReadFlag(text, c.bLargeArc)) return nResult;
  if (int nResult = ReadFlag(text, c.bSweep)) return nResult;
  return ReadPair(text, c.ptEnd);
}

// A smooth curve mirrors the previous control point only after a curve of its own order: S
// after C or S, T after Q or T. After any other segment its first control point is the
// current point.
bool IsCubicCommand(int nCommand) { return nCommand == kCurve || nCommand == kSmoothCurve; }
bool IsQuadraticCommand(int nCommand) { return nCommand == kQuadratic || nCommand == kSmoothQuadratic; }

}  // namespace

void SPathCommand::ResetNumbers() {
  ptEnd = ptControl1 = ptControl2 = CKPoint{0, 0};
  radii = CKSize(0, 0);
  dRotation = 0;
  bLargeArc = bSweep = false;
}

int CVectorDAttribute::Parse(const CString& strText) {
  TComPtr<VIVectorValue> value;
  if (int nResult = CreateValue(CVectorDValue::kTypeId, value)) return nResult;
  TComPtr<VIVectorDValue> path;
  path.QueryFrom(value.Get());
  if (!path) return KMakeError(kResultNoValueClass);
  CVectorNodeCollection* pNodes = new (std::nothrow) CVectorNodeCollection;
  if (!pNodes) return KMakeError(kResultOutOfMemory);
  path->SetNodes(pNodes);  // the value owns the list from here
  if (int nResult = ParsePathData(strText, path.Get())) return nResult;
  SetValue(value.Get());
  return 0;
}

int CVectorDAttribute::ParsePathData(const CString& strText, VIVectorDValue* pPath) {
  std::string_view text(strText);
  SPathCommand current;
  SPathCommand previous;
  while (!text.empty()) {
    ReadCommand(text, current);
    ReadArguments(text, current);
    if (int nResult = ExecuteCommand(current, previous, pPath)) return nResult;
  }
  return 0;
}

// Text before the first command letter is dropped.
void CVectorDAttribute::ReadCommand(std::string_view& text, SPathCommand& command) {
  const size_t nAt = FindCommand(text);
  if (nAt == std::string_view::npos) {
    command.nCommand = -1;
    return;
  }
  const char c = text[nAt];
  if (const char* p = std::strchr(kAbsoluteCommands, c)) {
    command.nCommand = static_cast<int>(p - kAbsoluteCommands);
    command.bRelative = false;
  } else {
    command.nCommand = static_cast<int>(std::strchr(kRelativeCommands, c) - kRelativeCommands);
    command.bRelative = true;
  }
  text.remove_prefix(nAt + 1);
}

void CVectorDAttribute::ReadArguments(std::string_view& text, SPathCommand& command) {
  size_t nEnd = FindCommand(text);
  if (nEnd == std::string_view::npos) nEnd = text.size();
  std::string_view arguments = text.substr(0, nEnd);
  text.remove_prefix(nEnd);
  const size_t nFirst = arguments.find_first_not_of(kWhiteSpace);
  if (nFirst == std::string_view::npos) {
    arguments = std::string_view();
  } else {
    arguments = arguments.substr(nFirst, arguments.find_last_not_of(kWhiteSpace) + 1 - nFirst);
  }
  command.strArguments = arguments;
}

// Runs the command once per argument group (implicit repetition).
int CVectorDAttribute::ExecuteCommand(SPathCommand& c, SPathCommand& previous, VIVectorDValue* pPath) {
  if (c.nCommand < 0) return KMakeError(kResultMalformedValue);
  // A drawing command right after a close starts a new subpath where the closed one started:
  // a relative move by nothing from the current point, which a close puts back at that start.
  if (previous.nCommand == kClose && c.nCommand != kMove && c.nCommand != kClose) {
    if (int nResult = pPath->MoveTo(CKPoint{0, 0}, true)) return nResult;
  }
  do {
    c.ResetNumbers();
    std::string_view& args = c.strArguments;
    int nResult = 0;
    switch (c.nCommand) {
      case kMove:
        if (!(nResult = ReadPair(args, c.ptEnd)))
          nResult = pPath->MoveTo(c.ptEnd, previous.nCommand == -1 ? false : c.bRelative);
        break;
      case kLine:
        if (!(nResult = ReadPair(args, c.ptEnd))) nResult = pPath->LineTo(c.ptEnd, c.bRelative);
        break;
      case kHorizontal:
        if (!(nResult = ReadNumber(args, c.ptEnd.x)))
          nResult = pPath->HorizontalLineTo(c.ptEnd.x, c.bRelative);
        break;
      case kVertical:
        if (!(nResult = ReadNumber(args, c.ptEnd.y)))
          nResult = pPath->VerticalLineTo(c.ptEnd.y, c.bRelative);
        break;
      case kCurve:
        if (!(nResult = ReadPair(args, c.ptControl1)) && !(nResult = ReadPair(args, c.ptControl2)) &&
            !(nResult = ReadPair(args, c.ptEnd)))
          nResult = pPath->CurveTo(c.ptEnd, c.ptControl1, c.ptControl2, c.bRelative);
        break;
      case kSmoothCurve:
        if (!(nResult = ReadPair(args, c.ptControl2)) && !(nResult = ReadPair(args, c.ptEnd)))
          nResult = pPath->SmoothCurveTo(c.ptEnd, c.ptControl2, IsCubicCommand(previous.nCommand),
                                         c.bRelative);
        break;
      case kQuadratic:
        if (!(nResult = ReadPair(args, c.ptControl1)) && !(nResult = ReadPair(args, c.ptEnd)))
          nResult = pPath->QuadraticCurveTo(c.ptEnd, c.ptControl1, c.bRelative);
        break;
      case kSmoothQuadratic:
        if (!(nResult = ReadPair(args, c.ptEnd)))
          nResult = pPath->SmoothQuadraticCurveTo(c.ptEnd, IsQuadraticCommand(previous.nCommand), c.bRelative,
                                                  IsQuadraticCommand(previous.nCommand));
        break;
      case kArc:
        if (!(nResult = ReadArc(args, c)))
          nResult = pPath->ArcTo(c.ptEnd, c.radii, c.dRotation, c.bLargeArc, c.bSweep, c.bRelative);
        break;
      case kClose:
        // Close-path takes no arguments; text after it is dropped like text before the first
        // command, else the repetition would never use it up.
        args = std::string_view();
        nResult = pPath->ClosePath();
        break;
    }
    if (nResult) return nResult;
    previous = c;
    // Further pairs after a moveto are linetos of the same relativeness.
    if (c.nCommand == kMove) c.nCommand = kLine;
  } while (!c.strArguments.empty());
  return 0;
}
