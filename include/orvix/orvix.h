/*
 * liborvixopt: image processing and computer vision for AArch64.
 *
 * This is the one header an application includes. It is valid C99 and C++. types.h has the conventions that all
 * functions share; runtime.h has operation modes and memory.
 */
#ifndef ORVIX_ORVIX_H
#define ORVIX_ORVIX_H

#include "orvix/learning.h"
#include "orvix/matching.h"
#include "orvix/runtime.h"
#include "orvix/smoothing.h"
#include "orvix/types.h"

#endif
