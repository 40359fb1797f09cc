// The NCC search of 8 x 8 patches on a square, as the CPU does it. Its scores go through single-precision products,
// a root and a division; a driver need not round those as the CPU does, above all under relaxed arithmetic. So
// they are done here in integers, each rounded to the nearest float, ties to even.

typedef struct {
  ushort x, y;
  int score;  // Negative: minus the reason that the search failed.
} NCCResStruct;

enum { kFound, kTooLarge, kOutsideImage, kNoMatch, kFlatTemplate, kFlatWindow };
#define kLowVariance (-127)

// A positive float: m * 2^e with m in [2^23, 2^24).
typedef struct {
  ulong m;
  int e;
} Real;

static inline int bitLength(ulong value) { return 64 - clz(value); }

// value * 2^e, where value > 0, rounded to 24 bits; `sticky` tells that something below value's last bit was lost.
static Real rounded(ulong value, bool sticky, int e) {
  const int length = bitLength(value);
  if (length <= 24) return (Real){value << (24 - length), e - (24 - length)};
  const int shift = length - 24;
  const ulong dropped = value & ((1UL << shift) - 1), halfway = 1UL << (shift - 1);
  Real r = {value >> shift, e + shift};
  if (dropped > halfway || (dropped == halfway && (sticky || (r.m & 1)))) ++r.m;
  if (r.m == 1UL << 24) r.m >>= 1, ++r.e;
  return r;
}

static inline Real fromInt(uint value) { return rounded(value, false, 0); }
static inline Real product(Real a, Real b) { return rounded(a.m * b.m, false, a.e + b.e); }
static inline bool below(Real a, Real b) { return a.e < b.e || (a.e == b.e && a.m < b.m); }
static inline bool isOne(Real a) { return a.m == 1UL << 23 && a.e == -23; }

static Real quotient(Real a, Real b) {
  const ulong numerator = a.m << 25;
  return rounded(numerator / b.m, numerator % b.m != 0, a.e - b.e - 25);
}

// The root of a float is never halfway between two floats, so the bit below the 24 decides alone.
static Real squareRoot(Real a) {
  const bool odd = a.e & 1;
  const ulong n = a.m << odd;
  const int e = a.e - odd, shift = n < 1UL << 24 ? 26 : 24;
  const ulong root = squareRootFloor(n << shift);  // In [2^24, 2^25).
  Real r = {(root >> 1) + (root & 1), (e - shift) / 2 + 1};
  if (r.m == 1UL << 24) r.m >>= 1, ++r.e;
  return r;
}

// min(trunc(c + 0.5), 128), the sum rounded to a float. Below 0.25 it is 0.
static int roundedScore(Real c) {
  if (c.e >= -16) return 128;
  if (c.e <= -26) return 0;
  const int fraction = -c.e;
  ulong sum = c.m + (1UL << (fraction - 1));
  const Real total = rounded(sum, false, 0);
  sum = total.m << total.e;
  return min((int)(sum >> fraction), 128);
}

static float toFloat(Real a, bool negative) {
  return as_float((negative ? 0x80000000u : 0) | (uint)(a.e + 150) << 23 | (uint)(a.m - (1UL << 23)));
}

// (after - before) / curvature, as the CPU divides them; the curvature is positive.
static float offsetOf(int difference, int curvature) {
  if (difference == 0) return 0.0f;
  return toFloat(quotient(fromInt(abs(difference)), fromInt(curvature)), difference < 0);
}

typedef struct {
  global const uchar* img;
  int width, left, top, reach;  // The first candidate's window starts at (left, top).
  uint patchSum, patchSquares;
  int patchSpread;
  int covariance[11 * 11];  // 0 where a candidate does not correlate.
} Search;

static inline int spreadOf(uint sum, uint squares) { return (int)(squares - sum * sum / 64); }

static int windowSpread(const Search* s, int cx, int cy) {
  uint sum = 0, squares = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const uint pixel = s->img[(s->top + cy + y) * s->width + s->left + cx + x];
      sum += pixel;
      squares += pixel * pixel;
    }
  }
  return spreadOf(sum, squares);
}

static int scoreAt(const Search* s, int cx, int cy) {
  const Real norm = squareRoot(product(fromInt(s->patchSpread), fromInt(windowSpread(s, cx, cy))));
  return roundedScore(quotient(fromInt(s->covariance[cy * (2 * s->reach + 1) + cx] * 128), norm));
}

static float subPixelOffset(const Search* s, int bestX, int bestY, int stepX, int stepY) {
  const int best = stepX ? bestX : bestY, side = 2 * s->reach + 1;
  if (best < 1 || best >= 2 * s->reach - 1) return 0.0f;
  if (s->covariance[(bestY - stepY) * side + bestX - stepX] < 1 ||
      s->covariance[(bestY + stepY) * side + bestX + stepX] < 1)
    return 0.0f;
  const int before = scoreAt(s, bestX - stepX, bestY - stepY), peak = scoreAt(s, bestX, bestY),
            after = scoreAt(s, bestX + stepX, bestY + stepY);
  const int curvature = 4 * peak - 2 * (before + after);
  if (peak < before || peak < after || curvature == 0) return 0.0f;
  return offsetOf(after - before, curvature);
}

// Eight work-items per patch, of which the first searches.
kernel void tzxNCC(global const uchar* pImg, global const uchar8* patch, global const short2* xy,
                   global NCCResStruct* N, global float2* subpixel, int totalPatch, int searchWindowWidth,
                   short2 imageSz, int doSubPix, int lowVar) {
  const int i = get_global_id(1);
  if (get_global_id(0) != 0 || i >= totalPatch) return;
  const int width = (ushort)imageSz.x, height = (ushort)imageSz.y, x = (ushort)xy[i].x, y = (ushort)xy[i].y;
  const int reach = searchWindowWidth / 2, margin = reach + 4;
  ushort bestX = 0, bestY = 0;
  int outcome = kFound, score = 0;
  if (reach > 9) {
    outcome = kTooLarge;
  } else if (x < margin || y < margin || x + margin >= width || y + margin >= height) {
    outcome = kOutsideImage;
  } else if (reach > 5) {
    outcome = kNoMatch;
  }
  if (outcome != kFound) {
    N[i] = (NCCResStruct){0, 0, -outcome};
    return;
  }

  Search s = {pImg, width, x - margin, y - margin, reach, 0, 0};
  uchar rows[8][8];
  for (int r = 0; r < 8; ++r) vstore8(patch[8 * i + r], 0, rows[r]);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) s.patchSum += rows[r][c], s.patchSquares += rows[r][c] * rows[r][c];
  }
  s.patchSpread = spreadOf(s.patchSum, s.patchSquares);
  if (lowVar != 0 && s.patchSpread < lowVar) {
    N[i] = (NCCResStruct){0, 0, -kFlatTemplate};
    return;
  }

  // Candidates are compared by covariance² / spread, cross-multiplied as floats.
  const int side = 2 * reach + 1;
  int winnerX = -1, winnerY = -1;
  Real bestSquared = fromInt(1), bestSpread = fromInt(1);
  for (int cy = 0; cy < side; ++cy) {
    for (int cx = 0; cx < side; ++cx) {
      uint sum = 0, squares = 0, dot = 0;
      for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
          const uint pixel = pImg[(s.top + cy + r) * width + s.left + cx + c];
          sum += pixel;
          squares += pixel * pixel;
          dot += pixel * rows[r][c];
        }
      }
      s.covariance[cy * side + cx] = 0;
      const int numerator = (int)(dot - s.patchSum * sum / 64), spread = spreadOf(sum, squares);
      if (numerator < 1 || spread < 1 || s.patchSpread < 1) continue;
      s.covariance[cy * side + cx] = numerator;
      const Real squared = product(fromInt(numerator), fromInt(numerator)), spreadReal = fromInt(spread);
      if (winnerX >= 0 && !below(product(bestSquared, spreadReal), product(squared, bestSpread))) continue;
      winnerX = cx, winnerY = cy, bestSquared = squared, bestSpread = spreadReal;
    }
  }
  if (winnerX >= 0) bestX = x - reach + winnerX, bestY = y - reach + winnerY;
  if (isOne(bestSquared)) {
    outcome = kNoMatch;
  } else if (lowVar != 0 && windowSpread(&s, winnerX, winnerY) <= lowVar) {
    outcome = kFlatWindow;
  } else {
    score = scoreAt(&s, winnerX, winnerY);
    if (doSubPix) {
      subpixel[i] = (float2)(subPixelOffset(&s, winnerX, winnerY, 1, 0), subPixelOffset(&s, winnerX, winnerY, 0, 1));
    }
  }
  N[i] = (NCCResStruct){bestX, bestY, outcome == kFound ? score : -outcome};
}
