#!/usr/bin/env python3
"""Turns programs.txt and the .cl files beside it into the GPU's program table. CMake runs it.

usage: embed_kernels.py KERNEL_DIR OUTPUT_DIR

The text of a program is common.cl followed by the file that defines its kernel, less that file's other kernels.
A kernel begins with `kernel void` at the start of a line, and ends with the next line that is only `}`.
"""

import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from generate import write_if_changed

BANNER = "// Generated from src/gpgpu/kernels by tools/embed_kernels.py. Do not edit."
KERNEL = re.compile(r"^kernel void (\w+)\(.*?^\}$", re.MULTILINE | re.DOTALL)


def read_table(path: Path) -> list[tuple[str, str]]:
    rows = [line.split() for line in path.read_text().splitlines() if line and not line.startswith("#")]
    if [int(row[0]) for row in rows] != list(range(len(rows))):
        sys.exit(f"{path.name}: the indices are out of order")
    return [(row[1], row[2]) for row in rows]


def read_code(path: Path) -> str:
    """Without comments, but with every line in its place, so that a driver's messages point into the file."""
    return f'#line 1 "{path.name}"\n' + re.sub(r" *//.*", "", path.read_text())


def keep_only(name: str, code: str) -> str:
    return KERNEL.sub(lambda kernel: kernel[0] if kernel[1] == name else "\n" * kernel[0].count("\n"), code)


def read_programs(directory: Path, names: set[str]) -> dict[str, str]:
    common = read_code(directory / "common.cl")
    programs = {}
    for path in sorted(directory.glob("*.cl")):
        code = read_code(path)
        for name in KERNEL.findall(code):
            if name not in names or name in programs:
                sys.exit(f"{path.name}: {name} is not in the program table, or is defined twice")
            programs[name] = common + keep_only(name, code).rstrip() + "\n"
    return {name: f"kernel void {name}(void) {{}}\n" for name in names} | programs


def main(directory: Path, output: Path) -> None:
    table = read_table(directory / "programs.txt")
    programs = read_programs(directory, {name for name, _ in table})
    enumeration = [
        "#pragma once",
        "namespace orx::gpu {",
        f"inline constexpr int kProgramCount = {len(table)};",
        "enum class Program : int {",
        *(f"  {name}," for name, _ in table),
        "};",
        "}  // namespace orx::gpu",
    ]
    entries = [f'{{"{name}", {mask}, R"cl({programs[name]})cl"}},' for name, mask in table]
    write_if_changed(output / "program_index.h", "\n".join([BANNER, *enumeration, ""]))
    write_if_changed(output / "program_texts.inc", "\n".join([BANNER, *entries, ""]))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))
