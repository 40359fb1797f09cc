// Stands before the text of every program.
//
// Nearly all programs are built with relaxed arithmetic, under which a compiler reorders and fuses freely: do what
// must round exactly in integers, or through volatile temporaries. Strides need not be aligned, so load scalars.

// These spread the work over whatever range the host has chosen, so no kernel has a tail or a special last tile.
// Neighbouring work-items take neighbouring elements. The range must have no offset.
#define FOR_EACH(index, count, dimension) \
  for (int index = get_global_id(dimension); index < (int)(count); index += get_global_size(dimension))
#define FOR_EACH_PIXEL(x, y, width, height) FOR_EACH(y, height, 1) FOR_EACH(x, width, 0)

// Whether (x, y) is at least `margin` pixels from every edge.
static inline bool isInterior(int x, int y, int width, int height, int margin) {
  return x >= margin && y >= margin && x < width - margin && y < height - margin;
}

// The largest r with r * r <= n, exactly: bit by bit, as no float can hold every 64-bit value.
static inline ulong squareRootFloor(ulong n) {
  ulong root = 0, bit = (ulong)1 << 62;
  while (bit > n) bit >>= 2;
  for (; bit; bit >>= 2) {
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  return root;
}
