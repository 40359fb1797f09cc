/*
 * Smooths a picture with the NEON column.
 *
 * usage: orvix_demo OUTPUT.pgm [INPUT.pgm]
 */
#include <stdio.h>
#include <stdlib.h>

#include "orvix/orvix.h"

typedef struct {
  uint8_t* pixels;
  uint32_t width, height;
} Picture;

static Picture newPicture(uint32_t width, uint32_t height) {
  const Picture picture = {orxMemAlloc(width * height, 16), width, height};
  return picture;
}

/* A chequerboard under noise. */
static Picture drawPicture(void) {
  const Picture picture = newPicture(640, 480);
  for (uint32_t i = 0; picture.pixels && i < picture.width * picture.height; ++i) {
    const uint32_t square = i % picture.width / 40 + i / picture.width / 40;
    picture.pixels[i] = (uint8_t)((square % 2 ? 40 : 160) + rand() % 56);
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
    if (readNumber(file) == 255 && fgetc(file) != EOF) picture = newPicture(width, height);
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
  return fclose(file) == 0 && complete;
}

static int fail(const char* what, const char* path) {
  fprintf(stderr, "%s %s\n", what, path);
  return EXIT_FAILURE;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return fail("usage: orvix_demo", "OUTPUT.pgm [INPUT.pgm]");

  char version[6];
  orxGetVersion(version, sizeof version);
  printf("liborvixopt %s: mode 3 returned %d\n", version, orxSetOperationMode(ORVIX_OP_CPU_PERFORMANCE));

  const Picture src = argc == 3 ? readPicture(argv[2]) : drawPicture();
  if (!src.pixels) return fail("cannot read a binary 8-bit PGM picture from", argv[argc - 1]);
  const Picture dst = newPicture(src.width, src.height);
  if (orxFilterGaussian3x3u8_v3(src.pixels, src.width, src.height, 0, dst.pixels, 0, ORVIX_BORDER_CLAMP, 0)) {
    return fail("cannot smooth", argv[argc - 1]);
  }
  if (!writePicture(argv[1], dst)) return fail("cannot write", argv[1]);
  printf("smoothed %u x %u pixels into %s\n", dst.width, dst.height, argv[1]);

  orxMemFree(src.pixels);
  orxMemFree(dst.pixels);
  orxCleanUp();
  return EXIT_SUCCESS;
}
