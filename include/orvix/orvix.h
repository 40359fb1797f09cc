/*
 * liborvixopt: image processing and computer vision for AArch64.
 *
 * This is the one header an application includes. It is valid C99 and C++. types.h has the conventions that all
 * functions share; runtime.h has operation modes and memory.
 */
#ifndef ORVIX_ORVIX_H
#define ORVIX_ORVIX_H

#include "orvix/algebra.h"
#include "orvix/arithmetic.h"
#include "orvix/bilateral.h"
#include "orvix/codebook.h"
#include "orvix/colour.h"
#include "orvix/contours.h"
#include "orvix/convolution.h"
#include "orvix/correlation.h"
#include "orvix/edges.h"
#include "orvix/features.h"
#include "orvix/geometry.h"
#include "orvix/hough.h"
#include "orvix/layout.h"
#include "orvix/learning.h"
#include "orvix/matching.h"
#include "orvix/morphology.h"
#include "orvix/mser.h"
#include "orvix/pyramid.h"
#include "orvix/runtime.h"
#include "orvix/scaling.h"
#include "orvix/shapes.h"
#include "orvix/smoothing.h"
#include "orvix/statistics.h"
#include "orvix/threshold.h"
#include "orvix/tracking.h"
#include "orvix/transforms.h"
#include "orvix/types.h"
#include "orvix/warping.h"

#endif
