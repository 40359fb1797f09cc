#!/usr/bin/env python3
"""Turns catalogue/*.toml into the slot types, prototypes, tables, DSP stubs and export list. CMake runs it.

usage: generate.py SOURCE_DIR OUTPUT_DIR
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True

from catalogue import dsp, exports, headers, model, tables


def write_if_changed(path: Path, text: str) -> None:
    """Leaves an unchanged file alone, so that editing one family rebuilds only that family."""
    if not path.exists() or path.read_text() != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def main(source: Path, output: Path) -> None:
    try:
        families = model.load(source / "catalogue")
    except model.CatalogueError as error:
        sys.exit(f"catalogue: {error}")
    files = {f"catalogue/{family.name}.h": headers.family_header(family, source) for family in families}
    files["catalogue/tables.cpp"] = tables.source(families)
    files["catalogue/slot_names.inc"] = tables.slot_names(families)
    files["exports.map"] = exports.version_script(families, source / "include" / "orvix")
    files |= dsp.files(families, source)
    for stale in {*output.glob("dsp/*/*.cpp")} - {output / name for name in files}:
        stale.unlink()  # The build takes every source that it finds there.
    for name, text in files.items():
        write_if_changed(output / name, text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(Path(sys.argv[1]), Path(sys.argv[2]))
