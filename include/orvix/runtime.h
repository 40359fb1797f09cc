/*
 * Operation modes, hardware queries, memory, logging and version.
 *
 * Every function of the library works without any set-up, on its portable reference implementation. An application
 * normally calls orxSetOperationMode and orxMemInit once at its start, and orxMemDeInit and orxCleanUp at its end.
 *
 * Two system properties are read; on Linux, environment variables stand in for them:
 *   vendor.runtime.orvix.log  ORVIX_LOG             A non-zero number makes each call log which implementation it
 *                                                   runs on. Read by every mode call.
 *   ro.board.platform         ORVIX_BOARD_PLATFORM  Identifies a supported board whose processor does not.
 */
#ifndef ORVIX_RUNTIME_H
#define ORVIX_RUNTIME_H

#include "orvix/types.h"

/* ---- Operation modes ---- */

/** Which processors the library may use. */
typedef enum orxOperationMode ORX_ENUM_BASE {
  ORVIX_OP_LOW_POWER = 0,      /**< NEON, and the DSP wherever it saves energy. */
  ORVIX_OP_PERFORMANCE = 1,    /**< NEON, and the DSP or the GPU wherever they are faster. */
  ORVIX_OP_CPU_OFFLOAD = 2,    /**< As much as possible on the DSP and the GPU; NEON for the rest. */
  ORVIX_OP_CPU_PERFORMANCE = 3 /**< NEON only. */
} orxOperationMode;

/** The modes that send every operation that it offers to one accelerator. */
typedef enum orxOperationModeExt ORX_ENUM_BASE { ORVIX_OP_EXT_XDSP = 0, ORVIX_OP_EXT_GPU = 1 } orxOperationModeExt;

/**
 * Probes the device, starts the accelerators that the mode uses, and chooses an implementation for every operation.
 * An accelerator that does not start is left out. A board known to have none gets ORVIX_OP_CPU_PERFORMANCE, with a
 * log line. Modes above 3, and any mode on a device without ORVIX_HW_SUPPORTED_TARGET, choose the reference
 * implementations. Calls that run on other threads meanwhile use the old or the new choice, or the reference.
 *
 * With the top bit set, the other bits name an extended mode: 2 reference only; 1 or 4 NEON only; 8 or 1024 as
 * ORVIX_OP_EXT_XDSP; 32 as ORVIX_OP_EXT_GPU.
 *
 * Returns 0; 999, with the choice unchanged, when the processor has neither NEON nor VFP; -1, with NEON chosen,
 * for an unknown extended mode.
 */
ORX_API int32_t orxSetOperationMode(orxOperationMode mode);

/**
 * Sets a one-accelerator mode; what the accelerator does not offer runs on NEON. ORVIX_OP_EXT_XDSP also waives the
 * size and alignment conditions that otherwise keep calls off the DSP. Returns 0, or 1 for an unknown mode or when
 * orxSetOperationMode fails.
 */
ORX_API int32_t orxSetOperationModeExt(orxOperationModeExt mode);

/**
 * The mode call of a client library that calls the accelerators through the exported remote pointers (`<name>R_`).
 * Clears those pointers and sets the mode's, and adds the mode's accelerator choices to those of the last
 * orxSetOperationMode. Returns 0, or 999 as orxSetOperationMode does.
 */
ORX_API int32_t orxInitRemoteLib(orxOperationMode mode);

/**
 * Closes the DSP session, stops the GPU engine and makes orxMemAlloc use the heap again. The choice of
 * implementations stays, so set a mode before calling further operations. May be called repeatedly.
 */
ORX_API void orxCleanUp(void);

/* ---- Hardware ---- */

/** A sum of ORVIX_HW_ bits. */
typedef uint32_t orxHardwareFlags;

#define ORVIX_HW_PROBED 0x002u           /**< The processor's description has been looked for. */
#define ORVIX_HW_NEON 0x004u             /**< The processor has NEON. */
#define ORVIX_HW_DSP 0x008u              /**< The DSP session is up. */
#define ORVIX_HW_GPU 0x020u              /**< The GPU engine is up. */
#define ORVIX_HW_VFP 0x080u              /**< The processor has hardware floating point. */
#define ORVIX_HW_ARMV7 0x100u            /**< Its architecture is 7 or later. */
#define ORVIX_HW_SUPPORTED_TARGET 0x800u /**< The processor or the board is one that the modes are made for. */

/** How the DSP is to run during a session. */
typedef enum ORVIXHW_D4_MODE ORX_ENUM_BASE {
  ORVIXHW_D4_LOW_POWER = 0,
  ORVIXHW_D4_CPU_OFFLOAD = 1,
  ORVIXHW_D4_PERFORMANCE = 2
} ORVIXHW_D4_MODE;

/**
 * Describes the device. On a supported target it first starts the accelerators that `mode` (an orxOperationMode)
 * uses, and reports only those: none for the NEON-only and reference-only modes, no GPU for ORVIX_OP_LOW_POWER.
 */
ORX_API orxHardwareFlags orxAvailableHardware(int32_t mode);

/** True on the boards known to have neither DSP nor GPU. */
ORX_API bool orx_check_only_cpu(void);

/** The number of processors online; 1, with a log line, when the system cannot tell. */
ORX_API int64_t orxAvailableProcessors(void);

/** Selects the DSP that the next mode call uses: 0 ADSP, 1 CDSP (the default), 2 MDSP. */
ORX_API void setDefaultDSPValue(int32_t domain);

/** Opens the DSP session without choosing any implementation. Returns 0, or -1 when it does not open. */
ORX_API int32_t orxSelectXDSP6Mode(ORVIXHW_D4_MODE mode);

/** The clock value that the selected DSP reports; 0 when it reports none. */
ORX_API uint64_t orxD4GetClk(void);

/** Hands two values to the DSP's time probe and returns its answer; 0 in a mode that does not use the DSP. */
ORX_API int64_t probeD4Time(uint32_t first, uint32_t second);

/**
 * Registers a buffer of the caller's with the DSP. The two values and the result are those of the DSP stub library.
 * Until a mode has used the DSP it does nothing and returns 0.
 */
ORX_API int32_t orxRegisterBuf(void* buffer, int32_t value1, int32_t value2);

/* ---- Memory ---- */

/**
 * `size` uninitialised bytes from the heap, at a multiple of `alignment`. Any power of two is served, and 0 counts
 * as 1. Returns null for any other alignment, and when there is no memory.
 */
ORX_API void* orxMemAlign(uint64_t size, uint64_t alignment);

/** Frees a block of orxMemAlign. Null is ignored. */
ORX_API void orxMemAlignFree(void* block);

/**
 * Memory for images. Once a mode has started an accelerator, the block is shared with it without copies, and begins
 * on a 4096-byte page; the GPU works only on such blocks. Otherwise, and when shared memory cannot be had (at most
 * 128 blocks, aligned to at most 4096), it does what orxMemAlign does.
 */
ORX_API void* orxMemAlloc(uint32_t size, uint32_t alignment);

/** Frees a block of orxMemAlloc, also after orxCleanUp or a change of mode. Null is ignored. */
ORX_API void orxMemFree(void* block);

/**
 * Starts the scratch pool, or adds a user to it. With the pool, operations keep their temporary memory from one
 * call to the next instead of going to the heap. It lends at most 32 buffers at a time. Returns 0.
 */
ORX_API int32_t orxMemInit(void);

/** As orxMemInit, and commits one buffer of `size` bytes (at most 3840 * 2160 * 4) in advance. Returns 0. */
ORX_API int32_t orxMemInitPreAlloc(uint32_t size);

/** Undoes one orxMemInit. The last user frees the pool, waiting for the buffers that running calls hold. */
ORX_API void orxMemDeInit(void);

/* ---- Version, time and log ---- */

/** Copies the version, such as "1.7.1", into `version`. A buffer of under 6 bytes is filled with zeros instead. */
ORX_API void orxGetVersion(char* version, uint32_t length);

/** The time of day in microseconds. It is not monotonic. */
ORX_API int64_t orxGetTime(void);

/**
 * Writes a printf-formatted line to the log with an Android priority (3 debug, 4 info, 6 error), tagged with the
 * last component of `file` and led by `line` unless that is 0. Tags are cut to 127 characters and lines to 511.
 * A null `file` gives an empty tag, and a null `format` a line of the number alone.
 * Returns the length of the uncut text without the line number (0 for a null `format`); a negative value on a
 * formatting error.
 */
ORX_API int32_t orxLogAssert(const char* file, int32_t line, int32_t priority, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

/* ---- The optional platform library. These three must not run at the same time as each other. ---- */

/** Opens /data/local/liborxopt.so unless it is open. Returns 0, or -1 with a log line. */
ORX_API int32_t orxPlatformOptLoad(void);

/** The address of one of its symbols, valid until it is closed; null, with a log line, when there is none. */
ORX_API void* orxPlatformOptGetFunc(const char* name);

/** Closes it if it is open. Returns 0. */
ORX_API int32_t orxPlatformOptClose(void);

#endif
