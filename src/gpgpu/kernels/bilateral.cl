// The 5x5 bilateral filter over a disk of 13 taps, on images of four pixels a texel. Its weights are those of the
// CPU's tables, and a pixel outside the image counts as one of value 0: the sampler gives 0 beyond the edges, and
// the host has cleared the padding of the rows. So the frame is that of the CPU too.

// The range weight of a difference d: exp(-d * d / 5000), to six decimals.
constant float kColorWeight[256] = {
    1.0f, 0.9998f, 0.9992f, 0.998202f, 0.996805f, 0.995012f, 0.992826f, 0.990248f, 0.987282f, 0.983931f,
    0.980199f, 0.97609f, 0.971611f, 0.966765f, 0.961558f, 0.955997f, 0.950089f, 0.943839f, 0.937255f, 0.930345f,
    0.923116f, 0.915578f, 0.907738f, 0.899605f, 0.891188f, 0.882497f, 0.873541f, 0.864331f, 0.854875f,
    0.845185f, 0.83527f, 0.825142f, 0.81481f, 0.804286f, 0.793581f, 0.782705f, 0.771669f, 0.760484f, 0.749162f,
    0.737713f, 0.726149f, 0.71448f, 0.702718f, 0.690872f, 0.678955f, 0.666977f, 0.654948f, 0.642878f, 0.630779f,
    0.61866f, 0.606531f, 0.594402f, 0.582282f, 0.570182f, 0.55811f, 0.546074f, 0.534085f, 0.52215f, 0.510278f,
    0.498476f, 0.486752f, 0.475114f, 0.463569f, 0.452123f, 0.440784f, 0.429557f, 0.418449f, 0.407465f,
    0.396611f, 0.385891f, 0.375311f, 0.364875f, 0.354588f, 0.344452f, 0.334473f, 0.324652f, 0.314995f,
    0.305502f, 0.296176f, 0.287021f, 0.278037f, 0.269227f, 0.260592f, 0.252133f, 0.24385f, 0.235746f, 0.22782f,
    0.220072f, 0.212503f, 0.205112f, 0.197899f, 0.190863f, 0.184004f, 0.17732f, 0.170811f, 0.164474f, 0.15831f,
    0.152316f, 0.14649f, 0.14083f, 0.135335f, 0.130003f, 0.12483f, 0.119816f, 0.114957f, 0.110251f, 0.105695f,
    0.101287f, 0.097024f, 0.092903f, 0.088922f, 0.085077f, 0.081366f, 0.077786f, 0.074333f, 0.071005f, 0.0678f,
    0.064713f, 0.061741f, 0.058883f, 0.056135f, 0.053493f, 0.050956f, 0.048519f, 0.04618f, 0.043937f, 0.041786f,
    0.039724f, 0.037749f, 0.035858f, 0.034047f, 0.032316f, 0.03066f, 0.029077f, 0.027565f, 0.026121f, 0.024743f,
    0.023429f, 0.022175f, 0.02098f, 0.019841f, 0.018757f, 0.017725f, 0.016743f, 0.015809f, 0.014921f, 0.014077f,
    0.013276f, 0.012515f, 0.011794f, 0.011109f, 0.01046f, 0.009845f, 0.009262f, 0.008711f, 0.008189f, 0.007695f,
    0.007228f, 0.006787f, 0.00637f, 0.005976f, 0.005604f, 0.005254f, 0.004923f, 0.004612f, 0.004318f, 0.004041f,
    0.003781f, 0.003536f, 0.003305f, 0.003089f, 0.002885f, 0.002694f, 0.002514f, 0.002346f, 0.002187f,
    0.002039f, 0.0019f, 0.00177f, 0.001648f, 0.001534f, 0.001427f, 0.001327f, 0.001234f, 0.001146f, 0.001065f,
    0.000989f, 0.000918f, 0.000851f, 0.000789f, 0.000732f, 0.000678f, 0.000628f, 0.000582f, 0.000538f,
    0.000498f, 0.00046f, 0.000426f, 0.000393f, 0.000363f, 0.000335f, 0.00031f, 0.000286f, 0.000263f, 0.000243f,
    0.000224f, 0.000206f, 0.00019f, 0.000175f, 0.000161f, 0.000148f, 0.000136f, 0.000125f, 0.000115f, 0.000105f,
    0.000097f, 0.000089f, 0.000081f, 0.000074f, 0.000068f, 0.000063f, 0.000057f, 0.000052f, 0.000048f,
    0.000044f, 0.00004f, 0.000037f, 0.000033f, 0.000031f, 0.000028f, 0.000025f, 0.000023f, 0.000021f, 0.000019f,
    0.000018f, 0.000016f, 0.000015f, 0.000013f, 0.000012f, 0.000011f, 0.00001f, 0.000009f, 0.000008f, 0.000007f,
    0.000007f, 0.000006f, 0.000006f, 0.000005f, 0.000005f, 0.000004f, 0.000004f, 0.000003f, 0.000003f,
    0.000003f, 0.000002f, 0.000002f};

// The taps row by row, which is the order of the sums, and their weights exp(-(dx * dx + dy * dy) / 2), to six
// decimals.
constant int2 kTaps[13] = {(int2)(0, -2), (int2)(-1, -1), (int2)(0, -1), (int2)(1, -1), (int2)(-2, 0),
                           (int2)(-1, 0),  (int2)(0, 0),   (int2)(1, 0),  (int2)(2, 0),  (int2)(-1, 1),
                           (int2)(0, 1),   (int2)(1, 1),   (int2)(0, 2)};
constant float kSpaceWeight[13] = {0.135335f, 0.367879f, 0.606531f, 0.367879f, 0.135335f, 0.606531f, 1.0f,
                                   0.606531f, 0.135335f, 0.367879f, 0.606531f, 0.367879f, 0.135335f};

constant sampler_t kOutsideIsZero = CLK_NORMALIZED_COORDS_FALSE | CLK_ADDRESS_CLAMP | CLK_FILTER_NEAREST;

// A work-item makes the four pixels of a texel, from the pixels two to either side of them on five rows.
kernel void BilateralFilter(read_only image2d_t src, write_only image2d_t dst) {
  FOR_EACH_PIXEL(texel, y, get_image_width(src), get_image_height(src)) {
    int window[5][8];
    for (int row = 0; row < 5; ++row) {
      const uint4 left = read_imageui(src, kOutsideIsZero, (int2)(texel - 1, y + row - 2));
      const uint4 middle = read_imageui(src, kOutsideIsZero, (int2)(texel, y + row - 2));
      const uint4 right = read_imageui(src, kOutsideIsZero, (int2)(texel + 1, y + row - 2));
      const int pixels[8] = {left.z, left.w, middle.x, middle.y, middle.z, middle.w, right.x, right.y};
      for (int i = 0; i < 8; ++i) window[row][i] = pixels[i];
    }
    uint results[4];
    for (int i = 0; i < 4; ++i) {
      const int centre = window[2][i + 2];
      float weightedSum = 0, weightSum = 0;
      for (int k = 0; k < 13; ++k) {
        const int pixel = window[2 + kTaps[k].y][i + 2 + kTaps[k].x];
        const float weight = kColorWeight[abs(pixel - centre)] * kSpaceWeight[k];
        weightedSum += weight * pixel;
        weightSum += weight;
      }
      results[i] = (uint)(weightedSum / weightSum + 0.5f);
    }
    write_imageui(dst, (int2)(texel, y), (uint4)(results[0], results[1], results[2], results[3]));
  }
}
