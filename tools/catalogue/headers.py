"""catalogue/<family>.h: the family's slot types, body prototypes and helper pointers."""

import re
from collections.abc import Iterable
from pathlib import Path

from . import BANNER
from .model import Family, Operation


def public_functions(headers: Iterable[Path]) -> set[str]:
    """The names that these public headers declare."""
    declaration = re.compile(r"^ORX_API\b[^;(]*?(\w+)\s*\(", re.MULTILINE)
    return {name for header in headers for name in declaration.findall(header.read_text())}


def _cpu_prototypes(operations: list[Operation]) -> list[str]:
    """A build without NEON gets each NEON name as another name of the reference body."""
    portable, neon, fallback = {}, {}, {}
    for op in operations:
        portable.setdefault(op.reference, f"ORX_EXPORT {op.prototype(op.reference)};")
        if op.neon and op.neon_body != op.reference:
            label = f' asm("{op.neon}")' if op.neon != op.neon_body else ""
            declaration = f"ORX_EXPORT {op.prototype(op.neon_body)}{label};"
            (portable if op.portable else neon).setdefault(op.neon_body, declaration)
            if not op.portable:
                fallback.setdefault(op.neon_body, f"inline constexpr auto& {op.neon_body} = {op.reference};")
    return [*portable.values(), "", "#if ORX_HAVE_NEON", *neon.values(), "#else", *fallback.values(), "#endif"]


def includes(family: Family, source: Path) -> list[str]:
    """The headers that the family's signatures need."""
    public = f"orvix/{family.name}.h"
    return ["dispatch/tables.h", *family.includes, *[public] * (source / "include" / public).exists()]


def declared(family: Family, source: Path) -> set[str]:
    """The public functions that the family's generated sources see, through the public headers that they include."""
    nested = re.compile(r'^#include "(orvix/\w+\.h)"', re.MULTILINE)
    pending = [name for name in includes(family, source) if name.startswith("orvix/")]
    seen = set()
    while pending:
        if (name := pending.pop()) not in seen:
            seen.add(name)
            pending += nested.findall((source / "include" / name).read_text())
    return public_functions(source / "include" / name for name in seen)


def family_header(family: Family, source: Path) -> str:
    return "\n".join(
        [
            BANNER,
            "#pragma once",
            "",
            *(f'#include "{header}"' for header in includes(family, source)),
            "",
            "namespace orx {",
            "namespace slot {",
            *(f"struct {s.type_name} : Slot<Table::k{s.table}, {s.index}, {s.function_type}> {{}};" for s in family.slots),
            "}  // namespace slot",
            "",
            *_cpu_prototypes(family.operations),
            "",
            *(f"ORX_EXPORT {slot.prototype(slot.gpu)};" for slot in family.slots if slot.gpu),
            *(f"ORX_EXPORT Relaxed<{h.result} (*)({h.params})> {h.pointer};" for h in family.helpers),
            "",
            "}  // namespace orx",
            "",
        ]
    )
