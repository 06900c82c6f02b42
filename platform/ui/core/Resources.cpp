/*
 * Parses a line-based text of menus, accelerators, toolbars, dialogs and strings, and keeps the
 * results in tables looked up by id. KLoadResourceText lets a CParser fill a fresh SResources and
 * merges it into the shared Registry only after the whole text has parsed, so a faulty text
 * changes nothing. The parser splits each line into tokens and gives them to the handler of the
 * open block until END closes it. The KFindResource functions answer pointers into the Registry,
 * or null for an unknown id.
 */
#include "platform/ui/core/Resources.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringTable.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CWnd.h"

namespace {

// One set of resources, used both for the shared registry and for a text being parsed. Map
// elements stay where they are when other ids are added, so pointers to them remain valid; loading
// the same id again changes what such a pointer shows.
struct SResources {
  std::map<UINT, CMenu> menus;
  std::map<UINT, std::vector<SAccel>> accelerators;
  std::map<UINT, SToolbarResource> toolbars;
  std::map<UINT, SDialogTemplate> dialogs;
  // 0 stands for no BUILD number given.
  int nBuild = 0;
};

// A function-local static is built at first use, so resources can be loaded from other static
// initializers.
SResources& Registry() {
  static SResources s_resources;
  return s_resources;
}

// The quoted flag keeps the text "END" apart from the word END, and a quoted number apart from a
// number.
struct SToken {
  bool bQuoted = false;
  std::string strText;
};

// White space between words, as the C locale has it whatever the program's locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Splits a line into words and quoted texts; false on an unterminated text. Each token's text
// is copied in runs, up to the next character that ends it or needs a look.
bool Tokenize(std::string_view line, std::vector<SToken>& tokens) {
  tokens.clear();
  const size_t n = line.size();
  size_t i = 0;
  while (i < n) {
    const char c = line[i];
    if (IsSpace(c)) {
      ++i;
      continue;
    }
    // A comment starts only where a token would: in a//b the slashes belong to the word, and
    // inside quotes they are text.
    if (c == '/' && i + 1 < n && line[i + 1] == '/') break;
    SToken& token = tokens.emplace_back();
    if (c == '"') {
      token.bQuoted = true;
      ++i;
      for (;;) {
        // Looks for the next quote or backslash; whatever lies before it is copied in one piece.
        const size_t nStop = line.find_first_of("\"\\", i);
        if (nStop == std::string_view::npos) return false;
        token.strText.append(line.data() + i, nStop - i);
        i = nStop + 1;
        if (line[nStop] == '"') break;
        if (i < n) {
          const char e = line[i++];
          token.strText += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
      }
    } else {
      // A word also ends at a quote, so ID"x" gives two tokens without a blank between them.
      const size_t nStart = i;
      while (i < n && !IsSpace(line[i]) && line[i] != '"') ++i;
      token.strText.assign(line.data() + nStart, i - nStart);
    }
  }
  return true;
}

// Accepts an unquoted number that fills the whole token and fits 32 bits; on failure *pn is left
// alone.
bool ParseNumber(const SToken& token, UINT* pn) {
  if (token.bQuoted || token.strText.empty()) return false;
  char* pEnd = nullptr;
  // Base 0 takes the C prefixes: 0x10 is 16 and 010 is 8.
  const unsigned long n = std::strtoul(token.strText.c_str(), &pEnd, 0);
  // A leftover character refuses 12a. Where unsigned long has 64 bits, -1 wraps to a value above
  // the limit and is refused too.
  if (*pEnd != '\0' || n > 0xFFFFFFFFul) return false;
  *pn = static_cast<UINT>(n);
  return true;
}

// Pairs a name with a virtual key code; one table is for reading names, the other for showing
// them.
struct SKeyName {
  const char* pszName;
  WORD vk;
};

// Names as accelerator lines spell them, matched exactly and in upper case. Letters, digits and
// function keys are missing because KVirtualKeyFromName works them out.
constexpr SKeyName kKeyNames[] = {
    {"BACK", 0x08},   {"TAB", 0x09},    {"RETURN", 0x0D}, {"ESCAPE", 0x1B}, {"SPACE", 0x20},
    {"PRIOR", 0x21},  {"NEXT", 0x22},   {"END", 0x23},    {"HOME", 0x24},   {"LEFT", 0x25},
    {"UP", 0x26},     {"RIGHT", 0x27},  {"DOWN", 0x28},   {"INSERT", 0x2D}, {"DELETE", 0x2E},
    {"ADD", 0x6B},    {"SUBTRACT", 0x6D},
};

// What a key is called in menus.
constexpr SKeyName kKeyTexts[] = {
    {"Backspace", 0x08}, {"Tab", 0x09},   {"Enter", 0x0D}, {"Esc", 0x1B},    {"Space", 0x20},
    {"PgUp", 0x21},      {"PgDn", 0x22},  {"End", 0x23},   {"Home", 0x24},   {"Left", 0x25},
    {"Up", 0x26},        {"Right", 0x27}, {"Down", 0x28},  {"Ins", 0x2D},    {"Del", 0x2E},
    {"Num+", 0x6B},      {"Num-", 0x6D},
};

// What a control word in a dialog block stands for: the class of control and its starting style,
// which the line's options then change.
struct SControlKind {
  const char* pszName;
  EDialogControl kind;
  DWORD dwStyle;  // besides WS_CHILD | WS_VISIBLE
};

// Radio buttons start without WS_TABSTOP, so a line that wants one reachable by Tab has to say
// tabstop. The three text kinds carry WS_GROUP and so end a group of controls before them.
constexpr SControlKind kControlKinds[] = {
    {"LTEXT", EDialogControl::kStatic, SS_LEFT | WS_GROUP},
    {"CTEXT", EDialogControl::kStatic, SS_CENTER | WS_GROUP},
    {"RTEXT", EDialogControl::kStatic, SS_RIGHT | WS_GROUP},
    {"FRAME", EDialogControl::kStatic, SS_BLACKFRAME},
    {"ICON", EDialogControl::kStatic, SS_ICON},
    {"CUSTOM", EDialogControl::kStatic, 0},
    {"EDITTEXT", EDialogControl::kEdit, ES_LEFT | WS_BORDER | WS_TABSTOP},
    {"PUSHBUTTON", EDialogControl::kButton, BS_PUSHBUTTON | WS_TABSTOP},
    {"DEFPUSHBUTTON", EDialogControl::kButton, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"CHECKBOX", EDialogControl::kButton, BS_CHECKBOX | WS_TABSTOP},
    {"AUTOCHECKBOX", EDialogControl::kButton, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"AUTO3STATE", EDialogControl::kButton, BS_AUTO3STATE | WS_TABSTOP},
    {"RADIOBUTTON", EDialogControl::kButton, BS_RADIOBUTTON},
    {"AUTORADIOBUTTON", EDialogControl::kButton, BS_AUTORADIOBUTTON},
    {"GROUPBOX", EDialogControl::kButton, BS_GROUPBOX},
    {"COMBOBOX", EDialogControl::kComboBox, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {"LISTBOX", EDialogControl::kListBox, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
};

// Turns a kind into one bit so that an option can name several kinds in a single mask.
constexpr unsigned KindBit(EDialogControl kind) { return 1u << static_cast<unsigned>(kind); }
// Five bits, for kinds numbered 0 to 4. A further kind needs its bit here, or the common options
// will be unknown to it.
constexpr unsigned kAnyKind = 0x1F;
constexpr unsigned kStaticKind = KindBit(EDialogControl::kStatic), kEditKind = KindBit(EDialogControl::kEdit),
                   kButtonKind = KindBit(EDialogControl::kButton), kComboKind = KindBit(EDialogControl::kComboBox),
                   kListKind = KindBit(EDialogControl::kListBox);

// An option clears some style bits and sets others; it applies to the kinds it names.
struct SControlOption {
  const char* pszName;
  unsigned nKinds;
  DWORD dwClear;
  DWORD dwSet;
};

// A name may appear more than once as long as the kinds differ, as multiline does for edits and
// buttons. Options that pick one value of a shared field clear the field first: CBS_DROPDOWN is 2
// and CBS_SIMPLE is 1, so setting simple without clearing 0x3 would give 3, which is
// CBS_DROPDOWNLIST.
constexpr SControlOption kControlOptions[] = {
    {"disabled", kAnyKind, 0, WS_DISABLED},
    {"hidden", kAnyKind, WS_VISIBLE, 0},
    {"group", kAnyKind, 0, WS_GROUP},
    {"tabstop", kAnyKind, 0, WS_TABSTOP},
    {"notabstop", kAnyKind, WS_TABSTOP, 0},
    {"border", kAnyKind, 0, WS_BORDER},
    {"noborder", kAnyKind, WS_BORDER, 0},
    {"vscroll", kAnyKind, 0, WS_VSCROLL},
    {"hscroll", kAnyKind, 0, WS_HSCROLL},
    {"multiline", kEditKind, 0, ES_MULTILINE},
    {"readonly", kEditKind, 0, ES_READONLY},
    {"password", kEditKind, 0, ES_PASSWORD},
    {"number", kEditKind, 0, ES_NUMBER},
    {"autohscroll", kEditKind | kComboKind, 0, ES_AUTOHSCROLL},
    {"autovscroll", kEditKind, 0, ES_AUTOVSCROLL},
    {"wantreturn", kEditKind, 0, ES_WANTRETURN},
    {"uppercase", kEditKind, 0, ES_UPPERCASE},
    {"lowercase", kEditKind, 0, ES_LOWERCASE},
    {"center", kEditKind | kStaticKind, 0x3, ES_CENTER},
    {"right", kEditKind | kStaticKind, 0x3, ES_RIGHT},
    {"ownerdraw", kButtonKind, BS_TYPEMASK, BS_OWNERDRAW},
    {"pushlike", kButtonKind, 0, BS_PUSHLIKE},
    {"lefttext", kButtonKind, 0, BS_LEFTTEXT},
    {"multiline", kButtonKind, 0, BS_MULTILINE},
    {"flat", kButtonKind, 0, BS_FLAT},
    {"bitmap", kButtonKind, 0, BS_BITMAP},
    {"notify", kStaticKind, 0, SS_NOTIFY},
    {"sunken", kStaticKind, 0, SS_SUNKEN},
    {"noprefix", kStaticKind, 0, SS_NOPREFIX},
    {"centerimage", kStaticKind, 0, SS_CENTERIMAGE},
    {"etched", kStaticKind, SS_TYPEMASK, SS_ETCHEDFRAME},
    {"gray", kStaticKind, SS_TYPEMASK, SS_GRAYFRAME},
    {"white", kStaticKind, SS_TYPEMASK, SS_WHITEFRAME},
    {"ownerdraw", kStaticKind, SS_TYPEMASK, SS_OWNERDRAW},
    {"simple", kComboKind, 0x3, CBS_SIMPLE},
    {"dropdown", kComboKind, 0x3, CBS_DROPDOWN},
    {"dropdownlist", kComboKind, 0x3, CBS_DROPDOWNLIST},
    {"sort", kComboKind, 0, CBS_SORT},
    {"sort", kListKind, 0, LBS_SORT},
    {"ownerdrawfixed", kComboKind, 0, CBS_OWNERDRAWFIXED},
    {"ownerdrawfixed", kListKind, 0, LBS_OWNERDRAWFIXED},
    {"hasstrings", kComboKind, 0, CBS_HASSTRINGS},
    {"hasstrings", kListKind, 0, LBS_HASSTRINGS},
    {"nonotify", kListKind, LBS_NOTIFY, 0},
    {"tabstops", kListKind, 0, LBS_USETABSTOPS},
    {"multiplesel", kListKind, 0, LBS_MULTIPLESEL},
    {"extendedsel", kListKind, 0, LBS_EXTENDEDSEL},
    {"nointegralheight", kListKind, 0, LBS_NOINTEGRALHEIGHT},
};

// Reads one text, line by line, with m_block telling which handler gets the next line. The line
// count and the open block are not reset, so each text needs a parser of its own.
class CParser {
 public:
  explicit CParser(SResources& out) : m_out(out) {}

  // Stops at the first bad line and reports it with its number, counted from 1. The error pointer
  // may be null.
  bool Parse(const std::string& strText, std::string* pstrError) {
    size_t nStart = 0;
    // With <= the text after the last line break is handled too, even if empty; an empty line is
    // accepted, so a closing newline does no harm.
    while (nStart <= strText.size()) {
      size_t nEnd = nStart;
      while (nEnd < strText.size() && strText[nEnd] != '\n' && strText[nEnd] != '\r') ++nEnd;
      ++m_nLine;
      if (!Line(std::string_view(strText).substr(nStart, nEnd - nStart))) {
        if (pstrError) *pstrError = "line " + std::to_string(m_nLine) + ": " + m_strError;
        return false;
      }
      // Takes CR LF as one break, so the line numbers in errors stay right; a lone CR or LF also
      // ends a line.
      if (nEnd < strText.size() && strText[nEnd] == '\r' && nEnd + 1 < strText.size() && strText[nEnd + 1] == '\n') ++nEnd;
      nStart = nEnd + 1;
    }
    // The text ended inside a block, and the number reported is that of the last line.
    if (m_block != EBlock::kNone) {
      if (pstrError) *pstrError = "line " + std::to_string(m_nLine) + ": missing END";
      return false;
    }
    return true;
  }

  // Entries point into m_texts, so both lists have to live equally long.
  std::vector<SStringEntry> m_strings;
  // Each text is allocated by itself because a growing vector of plain strings would move short
  // texts and leave the pointers in m_strings dangling.
  std::vector<std::unique_ptr<std::string>> m_texts;  // keeps the strings' texts alive

 private:
  // Only one block is open at a time; popups nested in a menu are tracked by m_stack instead.
  enum class EBlock { kNone, kStrings, kMenu, kAccelerators, kToolbar, kDialog };

  // Always answers false, so a handler can record the reason and give up in one return.
  bool Fail(const std::string& strWhy) {
    m_strError = strWhy;
    return false;
  }

  bool Line(std::string_view line) {
    // Static because w below is a reference and needs something lasting to refer to.
    static const std::string kNoWord;
    std::vector<SToken>& t = m_tokens;
    if (!Tokenize(line, t)) return Fail("unterminated text");
    // Blank lines and pure comments are accepted in each block and outside them.
    if (t.empty()) return true;
    // A line that begins with a quoted text has no keyword, so "END" in quotes closes nothing.
    const std::string& w = t[0].bQuoted ? kNoWord : t[0].strText;
    switch (m_block) {
      case EBlock::kNone: return Statement(t, w);
      case EBlock::kStrings: return StringLine(t, w);
      case EBlock::kMenu: return MenuLine(t, w);
      case EBlock::kAccelerators: return AccelLine(t, w);
      case EBlock::kToolbar: return ToolbarLine(t, w);
      case EBlock::kDialog: return DialogLine(t, w);
    }
    return true;
  }

  // Handles lines outside blocks. BUILD is complete in itself; the other statements open a block
  // that the following lines fill.
  bool Statement(const std::vector<SToken>& t, const std::string& w) {
    UINT nID = 0;
    if (w == "BUILD") {
      if (t.size() != 2 || !ParseNumber(t[1], &nID)) return Fail("BUILD needs a number");
      m_out.nBuild = static_cast<int>(nID);
      return true;
    }
    if (w == "STRINGTABLE") {
      if (t.size() != 1) return Fail("STRINGTABLE takes nothing");
      m_block = EBlock::kStrings;
      return true;
    }
    if (w == "DIALOG") return DialogStatement(t);
    if (w != "MENU" && w != "ACCELERATORS" && w != "TOOLBAR") return Fail("unknown statement '" + w + "'");
    if (t.size() < 2 || !ParseNumber(t[1], &nID)) return Fail(w + " needs an id");
    m_nID = nID;
    if (w == "MENU") {
      if (t.size() != 2) return Fail("MENU takes an id");
      m_out.menus[nID] = CMenu();
      // The menu itself is the bottom of the stack. The pointer holds because map elements do not
      // move.
      m_stack.assign(1, &m_out.menus[nID]);
      m_block = EBlock::kMenu;
    } else if (w == "ACCELERATORS") {
      if (t.size() != 2) return Fail("ACCELERATORS takes an id");
      // Creates the table even if no key follows, so an empty block still replaces a table loaded
      // earlier under this id.
      m_out.accelerators[nID].clear();
      m_block = EBlock::kAccelerators;
    } else {
      SToolbarResource bar;
      // The button size used when the line gives only an id.
      UINT cx = 16, cy = 15;
      if (t.size() != 2 && t.size() != 4) return Fail("TOOLBAR takes an id and a button size");
      if (t.size() == 4 && (!ParseNumber(t[2], &cx) || !ParseNumber(t[3], &cy))) return Fail("bad button size");
      bar.cx = static_cast<int>(cx);
      bar.cy = static_cast<int>(cy);
      m_out.toolbars[nID] = bar;
      m_block = EBlock::kToolbar;
    }
    return true;
  }

  // Stores the text first and then an entry that points to the stored copy, since the tokens are
  // reused for the next line.
  bool StringLine(const std::vector<SToken>& t, const std::string& w) {
    if (w == "END" && t.size() == 1) {
      m_block = EBlock::kNone;
      return true;
    }
    UINT nID = 0;
    if (t.size() != 2 || !ParseNumber(t[0], &nID) || !t[1].bQuoted) return Fail("a string needs an id and a text");
    m_texts.push_back(std::make_unique<std::string>(t[1].strText));
    m_strings.push_back(SStringEntry{nID, m_texts.back()->c_str()});
    return true;
  }

  bool MenuLine(const std::vector<SToken>& t, const std::string& w) {
    if (w == "END" && t.size() == 1) {
      // END closes the innermost menu; the block ends only when the top menu itself is popped.
      m_stack.pop_back();
      if (m_stack.empty()) m_block = EBlock::kNone;
      return true;
    }
    if (w == "POPUP") {
      if (t.size() != 2 || !t[1].bQuoted) return Fail("POPUP needs a text");
      // Lines up to the matching END go to this popup. Its parent gets no items meanwhile, so the
      // parent's growth cannot move the popup from under the pointer.
      m_stack.push_back(&m_stack.back()->AppendPopup(t[1].strText));
      return true;
    }
    if (w != "MENUITEM") return Fail("expected MENUITEM, POPUP or END");
    // SEPARATOR counts only as an unquoted word with nothing after it.
    if (t.size() == 2 && !t[1].bQuoted && t[1].strText == "SEPARATOR") {
      m_stack.back()->AppendSeparator();
      return true;
    }
    UINT nID = 0;
    if (t.size() < 3 || !ParseNumber(t[1], &nID) || !t[2].bQuoted) return Fail("MENUITEM needs an id and a text");
    UINT nFlags = 0;
    for (size_t i = 3; i < t.size(); ++i) {
      if (t[i].strText == "GRAYED") nFlags |= MF_GRAYED;
      else if (t[i].strText == "CHECKED") nFlags |= MF_CHECKED;
      else return Fail("unknown item option '" + t[i].strText + "'");
    }
    m_stack.back()->AppendItem(nID, t[2].strText, nFlags);
    return true;
  }

  bool AccelLine(const std::vector<SToken>& t, const std::string& w) {
    if (w == "END" && t.size() == 1) {
      m_block = EBlock::kNone;
      return true;
    }
    UINT nCmd = 0;
    if (t.size() < 2 || !ParseNumber(t[1], &nCmd)) return Fail("an accelerator needs a key and a command");
    SAccel accel;
    accel.cmd = static_cast<WORD>(nCmd);
    // Uses the token's text rather than w, so the key may be written with or without quotes.
    accel.key = KVirtualKeyFromName(t[0].strText);
    // KVirtualKeyFromName answers 0 for a name it does not know.
    if (accel.key == 0) return Fail("unknown key '" + t[0].strText + "'");
    for (size_t i = 2; i < t.size(); ++i) {
      if (t[i].strText == "CONTROL") accel.fVirt |= FCONTROL;
      else if (t[i].strText == "ALT") accel.fVirt |= FALT;
      else if (t[i].strText == "SHIFT") accel.fVirt |= FSHIFT;
      else return Fail("unknown accelerator option '" + t[i].strText + "'");
    }
    m_out.accelerators[m_nID].push_back(accel);
    return true;
  }

  bool ToolbarLine(const std::vector<SToken>& t, const std::string& w) {
    if (w == "END" && t.size() == 1) {
      m_block = EBlock::kNone;
      return true;
    }
    if (w == "SEPARATOR" && t.size() == 1) {
      // A separator is stored as button id 0, which is why BUTTON refuses an id of 0.
      m_out.toolbars[m_nID].buttons.push_back(0);
      return true;
    }
    UINT nID = 0;
    if (w != "BUTTON" || t.size() != 2 || !ParseNumber(t[1], &nID) || nID == 0) return Fail("expected BUTTON id, SEPARATOR or END");
    m_out.toolbars[m_nID].buttons.push_back(nID);
    return true;
  }

  // DIALOG id cx cy "caption" [FONT size "face"] [CHILD]
  bool DialogStatement(const std::vector<SToken>& t) {
    SDialogTemplate dialog;
    UINT cx = 0, cy = 0;
    if (t.size() < 5 || !ParseNumber(t[1], &dialog.nID) || !ParseNumber(t[2], &cx) || !ParseNumber(t[3], &cy) || !t[4].bQuoted)
      return Fail("DIALOG needs an id, a width, a height and a caption");
    dialog.sizeUnits = SIZE{static_cast<LONG>(cx), static_cast<LONG>(cy)};
    dialog.strCaption = t[4].strText;
    // The default is a captioned window of its own; CHILD replaces both bits with WS_CHILD.
    dialog.dwStyle = WS_POPUP | WS_CAPTION;
    for (size_t i = 5; i < t.size(); ++i) {
      UINT nSize = 0;
      // FONT needs a size and a quoted face behind it. The bound on i + 2 is tested before those
      // tokens are read, and i then skips them.
      if (t[i].strText == "FONT" && !t[i].bQuoted && i + 2 < t.size() && ParseNumber(t[i + 1], &nSize) && t[i + 2].bQuoted) {
        dialog.nPointSize = static_cast<int>(nSize);
        dialog.strFace = t[i + 2].strText;
        i += 2;
      } else if (t[i].strText == "CHILD" && !t[i].bQuoted) {
        dialog.dwStyle = WS_CHILD;
      } else {
        return Fail("unknown dialog option '" + t[i].strText + "'");
      }
    }
    // Control lines that follow find their dialog through this id.
    m_nID = dialog.nID;
    m_out.dialogs[dialog.nID] = std::move(dialog);
    m_block = EBlock::kDialog;
    return true;
  }

  // KIND id "text" x y cx cy [options]
  bool DialogLine(const std::vector<SToken>& t, const std::string& w) {
    if (w == "END" && t.size() == 1) {
      m_block = EBlock::kNone;
      return true;
    }
    const SControlKind* pKind = nullptr;
    // Keywords are compared exactly, so lower case spellings are unknown controls.
    for (const SControlKind& k : kControlKinds)
      if (w == k.pszName) pKind = &k;
    if (!pKind) return Fail("unknown control '" + w + "'");
    SDialogItem item;
    item.kind = pKind->kind;
    item.dwStyle = WS_CHILD | WS_VISIBLE | pKind->dwStyle;
    UINT v[4];
    // ParseNumber reads no negative ids here, so -1 is recognized by its text and becomes
    // IDC_STATIC below.
    const bool bStatic = t.size() > 1 && t[1].strText == "-1" && !t[1].bQuoted;
    if (t.size() < 7 || !(bStatic || ParseNumber(t[1], &item.nID)) || !t[2].bQuoted)
      return Fail(w + " needs an id, a text and a rectangle");
    for (int n = 0; n < 4; ++n)
      if (!ParseNumber(t[3 + n], &v[n]) || v[n] > 0x7FFF) return Fail(w + " needs an id, a text and a rectangle");
    if (bStatic) item.nID = IDC_STATIC;
    item.strText = t[2].strText;
    // The line gives a position and a size, the rectangle holds edges: 7 7 50 14 becomes left 7,
    // top 7, right 57, bottom 21. Each number is at most 0x7FFF, so the sums cannot overflow.
    item.rcUnits = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]), static_cast<LONG>(v[1] + v[3])};
    for (size_t i = 7; i < t.size(); ++i) {
      const SControlOption* pOption = nullptr;
      // The kind is tested along with the name, so an option meant for other controls is reported
      // as unknown.
      for (const SControlOption& o : kControlOptions)
        if (!t[i].bQuoted && t[i].strText == o.pszName && (o.nKinds & KindBit(item.kind))) pOption = &o;
      if (!pOption) return Fail("unknown option '" + t[i].strText + "' of " + w);
      // Options apply from left to right on the style so far, so the later of two that conflict
      // wins: notabstop tabstop leaves the tab stop on.
      item.dwStyle = (item.dwStyle & ~pOption->dwClear) | pOption->dwSet;
    }
    m_out.dialogs[m_nID].items.push_back(std::move(item));
    return true;
  }

  SResources& m_out;
  EBlock m_block = EBlock::kNone;
  // The id of the resource whose block is open.
  UINT m_nID = 0;
  // The open menus, outermost first; new items go to the last.
  std::vector<CMenu*> m_stack;
  std::vector<SToken> m_tokens;  // the line's, kept for the next line's
  int m_nLine = 0;
  std::string m_strError;
};

}  // namespace

bool KLoadResourceText(const std::string& strText, std::string* pstrError) {
  SResources parsed;
  CParser parser(parsed);
  if (!parser.Parse(strText, pstrError)) return false;
  SResources& out = Registry();
  // A resource replaces an earlier one of the same id as a whole; ids that this text does not name
  // keep what they had.
  for (auto& [nID, menu] : parsed.menus) out.menus[nID] = std::move(menu);
  for (auto& [nID, table] : parsed.accelerators) out.accelerators[nID] = std::move(table);
  for (auto& [nID, bar] : parsed.toolbars) out.toolbars[nID] = std::move(bar);
  for (auto& [nID, dialog] : parsed.dialogs) out.dialogs[nID] = std::move(dialog);
  // A text without BUILD, or with BUILD 0, keeps the number loaded before.
  if (parsed.nBuild) out.nBuild = parsed.nBuild;
  KRegisterStrings(parser.m_strings.data(), static_cast<int>(parser.m_strings.size()));
  return true;
}

const CMenu* KFindResourceMenu(UINT nID) {
  auto it = Registry().menus.find(nID);
  return it == Registry().menus.end() ? nullptr : &it->second;
}

const std::vector<SAccel>* KFindResourceAccelerators(UINT nID) {
  auto it = Registry().accelerators.find(nID);
  return it == Registry().accelerators.end() ? nullptr : &it->second;
}

const SToolbarResource* KFindResourceToolbar(UINT nID) {
  auto it = Registry().toolbars.find(nID);
  return it == Registry().toolbars.end() ? nullptr : &it->second;
}

int KGetResourceBuild() { return Registry().nBuild; }

const SDialogTemplate* KFindResourceDialog(UINT nID) {
  auto it = Registry().dialogs.find(nID);
  return it == Registry().dialogs.end() ? nullptr : &it->second;
}

// A single letter or digit is its own key code, in either case. Longer names have to match
// exactly, and 0 means unknown.
WORD KVirtualKeyFromName(const std::string& strName) {
  if (strName.size() == 1) {
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(strName[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<WORD>(c);
    return 0;
  }
  if (strName.size() >= 2 && strName[0] == 'F' && std::isdigit(static_cast<unsigned char>(strName[1]))) {
    const int n = std::atoi(strName.c_str() + 1);
    // F1 to F24 map to 0x70 to 0x87, F5 for one to 0x6F + 5 = 0x74. Writing the number back and
    // comparing refuses F05 and F1x, which atoi would let through.
    if (n >= 1 && n <= 24 && std::to_string(n) == strName.substr(1)) return static_cast<WORD>(0x6F + n);
    return 0;
  }
  for (const SKeyName& k : kKeyNames)
    if (strName == k.pszName) return k.vk;
  return 0;
}

// Builds the text a menu shows for a key, with the modifiers in the fixed order Ctrl, Alt, Shift
// whatever order the resource line used.
std::string KAcceleratorText(const SAccel& accel) {
  std::string s;
  if (accel.fVirt & FCONTROL) s += "Ctrl+";
  if (accel.fVirt & FALT) s += "Alt+";
  if (accel.fVirt & FSHIFT) s += "Shift+";
  if ((accel.key >= 'A' && accel.key <= 'Z') || (accel.key >= '0' && accel.key <= '9')) return s + static_cast<char>(accel.key);
  // The reverse of the reading side: 0x74 - 0x6F = 5 gives F5.
  if (accel.key >= 0x70 && accel.key <= 0x87) return s + "F" + std::to_string(accel.key - 0x6F);
  for (const SKeyName& k : kKeyTexts)
    if (accel.key == k.vk) return s + k.pszName;
  return s;
}
