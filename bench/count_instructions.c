/*
 * A plug-in for the emulator that counts guest instructions. When the guest makes the system call COUNTER_SYSCALL
 * with a descriptor, the plug-in writes the count since the last such call to it (guest and emulator share their
 * descriptors). The distribution ships no header for the plug-in interface, hence the declarations below.
 */
#include <stddef.h>
#include <stdint.h>
#include <unistd.h>

#include "counter_syscall.h"

typedef void (*TranslateCallback)(uint64_t id, void* block);
typedef void (*SyscallCallback)(uint64_t id, unsigned cpu, int64_t number, uint64_t a1, uint64_t a2, uint64_t a3,
                                uint64_t a4, uint64_t a5, uint64_t a6, uint64_t a7, uint64_t a8);

size_t qemu_plugin_tb_n_insns(const void* block);
void qemu_plugin_register_vcpu_tb_exec_inline(void* block, int operation, void* counter, uint64_t amount);
void qemu_plugin_register_vcpu_tb_trans_cb(uint64_t id, TranslateCallback callback);
void qemu_plugin_register_vcpu_syscall_cb(uint64_t id, SyscallCallback callback);

enum { kInlineAdd = 0 };

int qemu_plugin_version = 1;
static uint64_t executed;

static void countBlock(uint64_t id, void* block) {
  qemu_plugin_register_vcpu_tb_exec_inline(block, kInlineAdd, &executed, qemu_plugin_tb_n_insns(block));
}

static void report(uint64_t id, unsigned cpu, int64_t number, uint64_t descriptor, uint64_t a2, uint64_t a3,
                   uint64_t a4, uint64_t a5, uint64_t a6, uint64_t a7, uint64_t a8) {
  if (number == COUNTER_SYSCALL && write((int)descriptor, &executed, sizeof executed) > 0) executed = 0;
}

int qemu_plugin_install(uint64_t id, const void* info, int argc, char** argv) {
  qemu_plugin_register_vcpu_tb_trans_cb(id, countBlock);
  qemu_plugin_register_vcpu_syscall_cb(id, report);
  return 0;
}
