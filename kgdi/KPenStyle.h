#pragma once
// The pen a surface strokes with and the stroker reads.

enum KLineJoin : int { keJoinMiter = 0, keJoinRound = 1, keJoinBevel = 2 };
// Line ends. Butt, square and round serve stroke-linecap; the others are line-end shapes drawn
// in units of half the line width: t along the line (scaled by the cap's x scale), n across it
// (scaled by its y scale), from the end point V.
enum KLineCap : int {
  keCapButt = 0,
  keCapSquare = 1,       // out to V + t
  keCapRound = 2,        // half ellipse, radii t and n
  keCapArrow = 3,        // triangle 3n each side, tip at V + 6t
  keCapBarbedArrow = 4,  // the arrow with its back corners 2t behind V
  keCapDiamond = 5,      // corners at V, V + 3t +- 3n and V + 6t
  keCapDisc = 6,         // disc of radius 2 centred on V
  keCapBox = 7,          // square of side 4 centred on V
  keCapFlared = 8,       // widening to +- 3n at V + 4t
  keCapBar = 9,          // cross bar +- 3n, 2 deep
  keCapPointed = 10,     // point at V + 3t
  keCapSwallowTail = 11, // corners at V + 3t, notch at V + t
  keCapWideRound = 12,   // half ellipse of radius 3
  keCapSlanted = 13,     // left edge on to V + 2t, cut back to the right edge at V
};

struct KCapEntry {
  int kind;
  double xScale;
  double yScale;
};

class KPenStyle {
 public:
  KPenStyle() { Init(); }
  KPenStyle(const KPenStyle& other) : KPenStyle() { CopyFrom(other); }
  KPenStyle& operator=(const KPenStyle& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  ~KPenStyle() { FreeDashes(); }

  // The defaults: miter join, butt caps at scale 1, width 1, miter limit 8, no dashes.
  void Init();
  // Copies every field, the dash lengths into a new array; false when it cannot be allocated
  // (the pen then has no dashes).
  bool CopyFrom(const KPenStyle& other);
  void FreeDashes();
  // Copies count lengths (a negative count or no array counts as 0); false when out of memory.
  bool SetDashes(const double* pLengths, int count, double offset);
  // Doubles compare within 1e-6, ints exactly.
  bool IsEqual(const KPenStyle& other) const;
  // True when the dash lengths make a pattern the dasher can walk: at least one length, none
  // negative or not a number, and a positive sum. Other lists stroke solid.
  bool HasDashPattern() const;

  int join;
  KCapEntry caps[4];  // 0 start cap, 1 end cap; 2 and 3 are kept but not read
  double width;
  double miterLimit;
  double* pDashes;  // owned
  int nDashes;
  double dashOffset;
};
