/*
 * A short camera pipeline: smooths a picture, finds its edges and corners, and tracks the corners into a second
 * frame in which everything has moved. The output shows the edges in grey and each corner's path in white.
 *
 * usage: orvix_demo OUTPUT.pgm [INPUT.pgm]
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "orvix/orvix.h"

/* main hands each stage a buffer that an earlier one filled: the smoothed picture feeds the edge
   filter, the corner search and the second frame, and the tracker compares the two frames. A
   Picture goes by value, but its copies share one pixel buffer, which main releases at the end. A
   step passed to require ends the program on failure, so the code after it can count on its
   result. The edge picture doubles as the canvas for the output. */
enum { kShiftX = 7, kShiftY = 4, kMaxCorners = 400, kLevels = 3 };

typedef struct {
  uint8_t* pixels;
  uint32_t width, height;
} Picture;

/* The caller owns the buffer and gives it back with orxMemFree. Sides up to 65535, the most that
   readNumber lets through, keep the product within 32 bits. */
static Picture newPicture(uint32_t width, uint32_t height) {
  const Picture picture = {orxMemAlloc(width * height, 16), width, height};
  return picture;
}

/* Slanted tiles of many shades, under noise. */
static Picture drawPicture(void) {
  const Picture picture = newPicture(640, 360);
  for (uint32_t i = 0; picture.pixels && i < picture.width * picture.height; ++i) {
    const uint32_t x = i % picture.width, y = i / picture.width;
    const uint32_t column = (4 * x + y) / 290, row = (4 * y + picture.width - x) / 250;
    /* The shade is at most 20 + 4 * 48 + 15 = 227, so it fits a byte. At (0, 0), column is 0 and
       row is 640 / 250 = 2, which gives 6 % 5 = 1 and a shade of 68 to 83. */
    picture.pixels[i] = (uint8_t)(20 + (column * 2 + row * 3) % 5 * 48 + rand() % 16);
  }
  return picture;
}

/* The next number of a PGM header, or 0. */
static uint32_t readNumber(FILE* file) {
  char comment[2];
  unsigned number;
  while (fscanf(file, " %1[#]%*[^\n]", comment) == 1) continue;
  return fscanf(file, "%5u", &number) == 1 && number <= 65535 ? number : 0;
}

static Picture readPicture(const char* path) {
  Picture picture = {NULL, 0, 0};
  FILE* file = fopen(path, "rb");
  if (!file) return picture;
  if (fgetc(file) == 'P' && fgetc(file) == '5') {
    const uint32_t width = readNumber(file), height = readNumber(file);
    /* The fgetc consumes the single byte that separates the header from the pixels. */
    if (readNumber(file) == 255 && fgetc(file) != EOF) picture = newPicture(width, height);
    /* With a height of 0, fread would return 0 and look complete, hence the separate test. A width
       of 0 fails the comparison. */
    if (picture.pixels && (!height || fread(picture.pixels, width, height, file) != height)) {
      orxMemFree(picture.pixels);
      picture.pixels = NULL;
    }
  }
  fclose(file);
  return picture;
}

static bool writePicture(const char* path, Picture picture) {
  FILE* file = fopen(path, "wb");
  if (!file) return false;
  fprintf(file, "P5\n%u %u\n255\n", picture.width, picture.height);
  const bool complete = fwrite(picture.pixels, picture.width, picture.height, file) == picture.height;
  /* fclose comes first so that the file is closed even after a short write. It also reports errors
     from flushing the last bytes. */
  return fclose(file) == 0 && complete;
}

static void require(bool done, const char* step) {
  if (done) return;
  fprintf(stderr, "cannot %s\n", step);
  exit(EXIT_FAILURE);
}

/* The next frame: the same picture, moved right and down. */
static Picture shifted(Picture from) {
  const Picture to = newPicture(from.width, from.height);
  require(to.pixels != NULL, "allocate a frame");
  memcpy(to.pixels, from.pixels, (size_t)from.width * from.height);
  /* The pixel at (x, y) lands at (x + 7, y + 4). The top rows and left columns that nothing moves
     into keep the pixels of the full copy above. The width must be at least kShiftX. */
  for (size_t y = kShiftY; y < from.height; ++y) {
    memcpy(to.pixels + y * to.width + kShiftX, from.pixels + (y - kShiftY) * from.width, from.width - kShiftX);
  }
  return to;
}

static void buildPyramid(Picture picture, orxPyramidLevel_v2* levels) {
  require(!orxPyramidAllocate_v3(levels, picture.width, picture.height, 0, 1, 16, kLevels, 0, 0) &&
              !orxPyramidCreateu8_v3(picture.pixels, picture.width, picture.height, 0, kLevels, 0, levels),
          "build a pyramid");
}

static void track(Picture first, Picture second, const float* from, float* to, int32_t* statuses, uint32_t count) {
  orxPyramidLevel_v2 before[kLevels], after[kLevels];
  buildPyramid(first, before);
  buildPyramid(second, after);
  require(!orxTrackLKOpticalFlowu8_v3(first.pixels, second.pixels, first.width, first.height, 0, before, after, from,
                                      from, to, statuses, (int32_t)count, 11, 11, kLevels, 0, 20, 0, 0),
          "track");
  orxPyramidDelete_v2(before, kLevels, 1); /* Level 0 is the picture itself. */
  orxPyramidDelete_v2(after, kLevels, 1);
}

static void drawDot(Picture picture, float x, float y, int radius) {
  /* A dot that would cross the border is dropped whole, which keeps the writes below inside the
     buffer. */
  if (x < radius || y < radius || x + radius >= picture.width || y + radius >= picture.height) return;
  for (int row = (int)y - radius; row <= (int)y + radius; ++row) {
    memset(picture.pixels + (size_t)row * picture.width + (int)x - radius, 255, 2 * radius + 1);
  }
}

static void drawPath(Picture picture, const float* from, const float* to) {
  for (int i = 0; i <= 16; ++i) {
    /* The path is 17 points, the last a 5 x 5 square that marks where the corner ended up. */
    drawDot(picture, from[0] + (to[0] - from[0]) * i / 16, from[1] + (to[1] - from[1]) * i / 16, i < 16 ? 0 : 2);
  }
}

int main(int argc, char** argv) {
  require(argc == 2 || argc == 3, "start; usage: orvix_demo OUTPUT.pgm [INPUT.pgm]");
  char version[6];
  orxGetVersion(version, sizeof version);
  const int32_t mode = orxSetOperationMode(ORVIX_OP_CPU_PERFORMANCE);
  if (mode == 999) {
    fputs("no NEON on this processor: the reference code runs\n", stderr); /* As in a build for the host. */
  } else {
    require(mode == 0, "set the mode");
  }

  const Picture src = argc == 3 ? readPicture(argv[2]) : drawPicture();
  require(src.pixels && src.width >= 32 && src.height >= 32, "read a binary 8-bit PGM picture of 32 x 32 or more");
  const uint32_t width = src.width, height = src.height;
  const Picture smooth = newPicture(width, height), edges = newPicture(width, height);
  require(smooth.pixels && edges.pixels, "allocate the pictures");

  require(!orxFilterGaussian3x3u8_v3(src.pixels, width, height, 0, smooth.pixels, 0, ORVIX_BORDER_CLAMP, 0), "smooth");
  orxFilterCanny3x3u8(smooth.pixels, width, height, edges.pixels, 24, 48);
  uint32_t corners[2 * kMaxCorners], count = 0;
  require(!orxGoodFeatureToTracku8(smooth.pixels, width, height, 0, 14, corners, kMaxCorners, &count, 12, 70),
          "find corners");

  float from[2 * kMaxCorners] = {0}, to[2 * kMaxCorners];
  int32_t statuses[kMaxCorners];
  /* Corners are x, y pairs, so count corners fill 2 * count values. */
  for (uint32_t i = 0; i < 2 * count; ++i) from[i] = (float)corners[i];
  const Picture next = shifted(smooth);
  track(smooth, next, from, to, statuses, count);

  uint32_t edgePixels = 0, tracked = 0;
  /* This must run before the paths are drawn, or their white would be counted as edges and turned
     grey. Other pixels drop to 85 at most, so edges at 150 stand out. */
  for (size_t i = 0; i < (size_t)width * height; ++i) {
    edgePixels += edges.pixels[i] != 0;
    edges.pixels[i] = edges.pixels[i] ? 150 : smooth.pixels[i] / 3;
  }
  float motionX = 0, motionY = 0;
  for (uint32_t i = 0; i < count; ++i) {
    /* Corners with another status add neither to the average nor to the drawing. */
    if (statuses[i] != 1) continue;
    ++tracked;
    motionX += to[2 * i] - from[2 * i];
    motionY += to[2 * i + 1] - from[2 * i + 1];
    drawPath(edges, from + 2 * i, to + 2 * i);
  }
  require(writePicture(argv[1], edges), "write the picture");

  printf("liborvixopt %s: %u x %u pixels, %u on edges, %u corners; see %s\n", version, width, height, edgePixels, count,
         argv[1]);
  /* Without a tracked corner the averages would divide by zero. */
  if (tracked) {
    printf("%u corners moved by (%.2f, %.2f) on average; the frame moved by (%d, %d)\n", tracked, motionX / tracked,
           motionY / tracked, kShiftX, kShiftY);
  }

  orxMemFree(src.pixels);
  orxMemFree(smooth.pixels);
  orxMemFree(edges.pixels);
  orxMemFree(next.pixels);
  orxCleanUp();
  return EXIT_SUCCESS;
}
