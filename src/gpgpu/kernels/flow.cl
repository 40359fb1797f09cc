// Block-matching flow of 16 x 16 blocks. The blocks are (dims.x + i * s, dims.z + j * s) up to dims.y and dims.w,
// s = sdims.w; block b = j * nx + i. SADs reach 16 * 16 * 255 = 65280, so every value fits a ushort:
//
//   sad     per block: the block's pixel sum, or kSkipped when it fails the pre-test; the SAD of the unmoved block
//   search  per block (and chunk): best x, best y, least SAD (kNone for no position), greatest SAD
//
// Of equal SADs the first in row-major order of the positions wins, and a position must beat the unmoved block.

#define kSkipped 0xFFFF
#define kNone 0xFFFF

static inline int blocksPerRow(ushort4 dims, ushort4 sdims) { return (dims.y - dims.x) / sdims.w + 1; }

static inline uint blockSum(global const uchar* block, int stride) {
  uint sum = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) sum += block[y * stride + x];
  }
  return sum;
}

static inline uint blockSad(global const uchar* a, global const uchar* b, int stride) {
  uint sum = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) sum += abs(a[y * stride + x] - b[y * stride + x]);
  }
  return sum;
}

// A position and its SAD as one number whose order is that of the search: SAD, then row, then column.
static inline ulong keyOf(uint sad, uint x, uint y) { return (ulong)sad << 32 | y << 16 | x; }
static inline ushort4 recordOf(ulong key, uint most) {
  return (ushort4)((ushort)(key & 0xFFFF), (ushort)(key >> 16 & 0xFFFF), (ushort)(key >> 32), (ushort)most);
}
static inline ulong keyOfRecord(ushort4 record) { return keyOf(record.z, record.x, record.y); }

// The search's result, where the unmoved block is no worse, becomes that block.
static inline ushort4 againstUnmoved(ushort4 found, uint unmoved, uint x, uint y) {
  return found.z < unmoved ? found : (ushort4)((ushort)x, (ushort)y, (ushort)unmoved, found.w);
}

kernel void bmopt_local_pre(global const uchar* src1, global const uchar* src2, ushort width, ushort srcStride,
                            global ushort* sad, ushort4 dims, ushort shiftsize) {
  const int i = get_global_id(0), j = get_global_id(1), x = dims.x + i * shiftsize, y = dims.z + j * shiftsize;
  const int nx = (dims.y - dims.x) / shiftsize + 1, ny = (dims.w - dims.z) / shiftsize + 1;
  if (i >= nx || j >= ny) return;
  global const uchar* a = src1 + (size_t)y * srcStride + x;
  global const uchar* b = src2 + (size_t)y * srcStride + x;
  const uint sum = blockSum(a, srcStride);
  const int meanA = sum >> 8, meanB = blockSum(b, srcStride) >> 8;
  uint centred = 0;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) centred += abs((a[r * srcStride + c] - meanA) - (b[r * srcStride + c] - meanB));
  }
  // The block needs a mean of 20, and a change of 5 per pixel plus 8% of its brightness.
  const bool skipped = sum < 20 * 256 || centred < sum * 8 / 100 + 5 * 256;
  sad[2 * (j * nx + i)] = skipped ? kSkipped : sum;
  sad[2 * (j * nx + i) + 1] = blockSad(a, b, srcStride);
}

// A work-group searches one chunk of `limit` columns of positions, in all rows, of one block; its work-items take
// positions in turn, however many there are. `lm` holds the block, then a key and a greatest SAD per work-item.
kernel void bmopt_local(global const uchar* src1, global const uchar* src2, global const ushort* sad, ushort4 imageSize,
                        ushort4 dims, ushort4 sdims, ushort limit, local uchar* lm, global ushort* output) {
  const int i = get_global_id(0), j = get_global_id(1), nx = blocksPerRow(dims, sdims);
  const int chunk = get_group_id(2), chunks = get_num_groups(2), item = get_local_id(2), items = get_local_size(2);
  const int b = j * nx + i, stride = imageSize.z, step = sdims.z;
  const int x = dims.x + i * sdims.w, y = dims.z + j * sdims.w;
  // A skipped block's group does no work, but every work-item passes each barrier, and none returns early.
  const bool skipped = sad[2 * b] == kSkipped;
  local uchar* block = lm;
  local ulong* keys = (local ulong*)(lm + 256);
  local uint* greatest = (local uint*)(keys + items);
  for (int p = item; p < 256; p += items) block[p] = src1[(size_t)(y + p / 16) * stride + x + p % 16];
  barrier(CLK_LOCAL_MEM_FENCE);

  const int left = max(x - sdims.x, 0), right = min(x + sdims.x, imageSize.x - 16);
  const int top = max(y - sdims.y, 0), bottom = min(y + sdims.y, imageSize.y - 16);
  const int rows = 2 * sdims.y / step + 1, columns = 2 * sdims.x / step + 1;
  ulong best = keyOf(kNone, 0, 0);
  uint most = 0;
  for (int p = item; p < (skipped ? 0 : rows * limit); p += items) {
    const int column = chunk * limit + p % limit, px = left + column * step, py = top + p / limit * step;
    if (column >= columns || px > right || py > bottom) continue;
    global const uchar* window = src2 + (size_t)py * stride + px;
    uint difference = 0;
    for (int r = 0; r < 16; ++r) {
      for (int c = 0; c < 16; ++c) difference += abs(block[r * 16 + c] - window[r * stride + c]);
    }
    best = min(best, keyOf(difference, px, py));
    most = max(most, difference);
  }
  keys[item] = best;
  greatest[item] = most;
  barrier(CLK_LOCAL_MEM_FENCE);
  if (item == 0) {
    for (int k = 1; k < items; ++k) {
      best = min(best, keys[k]);
      most = max(most, greatest[k]);
    }
    ((global ushort4*)output)[(size_t)b * chunks + chunk] = recordOf(best, most);
  }
}

// Combines the chunks of each block; the first work-item takes them all.
kernel void bmopt_local_reduce(global const ushort* input, ushort K, global ushort* output) {
  const size_t b = get_global_id(1) * get_global_size(0) + get_global_id(0);
  if (get_local_id(2) != 0) return;  // No barrier follows.
  global const ushort4* chunks = (global const ushort4*)input + b * K;
  ulong best = keyOf(kNone, 0, 0);
  uint most = 0;
  for (int k = 0; k < K; ++k) {
    best = min(best, keyOfRecord(chunks[k]));
    most = max(most, (uint)chunks[k].w);
  }
  ((global ushort4*)output)[b] = recordOf(best, most);
}

// Tries the positions within one pixel of the best one, in row-major order.
kernel void bmopt_local_refine(global const uchar* src1, global const uchar* src2, global const ushort* sad,
                               global const ushort* result, ushort4 imageSize, ushort4 dims, ushort4 sdims,
                               global ushort* output) {
  const int i = get_global_id(0), j = get_global_id(1), nx = blocksPerRow(dims, sdims);
  const int b = j * nx + i, item = get_local_id(2), items = get_local_size(2), stride = imageSize.z;
  const int x = dims.x + i * sdims.w, y = dims.z + j * sdims.w;
  const ushort4 found = againstUnmoved(((global const ushort4*)result)[b], sad[2 * b + 1], x, y);
  local uint differences[9];
  const bool skipped = sad[2 * b] == kSkipped;
  for (int n = item; n < (skipped ? 0 : 9); n += items) {
    const int px = found.x + n % 3 - 1, py = found.y + n / 3 - 1;
    const bool inside = px >= 0 && py >= 0 && px <= imageSize.x - 16 && py <= imageSize.y - 16;
    differences[n] = inside ? blockSad(src1 + (size_t)y * stride + x, src2 + (size_t)py * stride + px, stride) : kNone + 1;
  }
  barrier(CLK_LOCAL_MEM_FENCE);
  if (item == 0) {
    ulong best = keyOfRecord(found);
    uint most = found.w;
    for (int n = 0; n < (skipped ? 0 : 9); ++n) {
      if (differences[n] > kNone) continue;
      const ulong key = keyOf(differences[n], found.x + n % 3 - 1, found.y + n / 3 - 1);
      most = max(most, differences[n]);
      if (differences[n] < found.z) best = min(best, key);
    }
    ((global ushort4*)output)[b] = recordOf(best, most);
  }
}

// Appends the accepted vectors in block order: one work-item walks all blocks.
kernel void bmopt_local_output(global const ushort* sad, global const ushort* input, ushort4 dims, ushort4 sdims,
                               global uint* numMv, global uint* locX, global uint* locY, global uint* mvX,
                               global uint* mvY) {
  if (get_global_id(0) != 0 || get_global_id(1) != 0) return;
  const int nx = blocksPerRow(dims, sdims), ny = (dims.w - dims.z) / sdims.w + 1;
  uint count = *numMv;
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const int b = j * nx + i, x = dims.x + i * sdims.w, y = dims.z + j * sdims.w;
      const uint sum = sad[2 * b];
      if (sum == kSkipped) continue;
      const ushort4 found = againstUnmoved(((global const ushort4*)input)[b], sad[2 * b + 1], x, y);
      if ((found.x == x && found.y == y) || 2 * (uint)found.z >= sum || found.z >= found.w / 2) continue;
      locX[count] = x;
      locY[count] = y;
      mvX[count] = found.x;
      mvY[count] = found.y;
      ++count;
    }
  }
  *numMv = count;
}

