#pragma once

/* A system call number that Linux does not use; the benchmark reads the instruction counter through it. */
#define COUNTER_SYSCALL 20306
