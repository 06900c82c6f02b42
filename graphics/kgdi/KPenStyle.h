#pragma once
// The pen a surface strokes with and the stroker reads.

enum KLineJoin : int { keJoinMiter = 0, keJoinRound = 1, keJoinBevel = 2 };
enum KLineCap : int { keCapButt = 0, keCapSquare = 1, keCapRound = 2 };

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
