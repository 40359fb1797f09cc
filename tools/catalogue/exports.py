"""exports.map: the linker's version script. Only public and catalogued names leave the library."""

from pathlib import Path

from .headers import public_functions
from .model import Family


def _catalogued_names(family: Family) -> set[str]:
    names = set(family.exports) | {helper.pointer for helper in family.helpers}
    for member in family.dsp_members:
        names |= {member.wrapper, *member.dsp_functions}
    for operation in family.operations:
        names |= {operation.reference, operation.neon}
    for slot in family.slots:
        names |= {slot.gpu, *(name for operation in slot.pointers for name in slot.pointer_trio(operation))}
    return names - {None}


def version_script(families: list[Family], headers: Path) -> str:
    """A name with an argument list, such as `uQ()`, is a C++ name."""
    names = sorted(public_functions(headers.glob("*.h")).union(*map(_catalogued_names, families)))
    return "\n".join(
        [
            "{",
            "  global:",
            *(f"    {name};" for name in names if "(" not in name),
            '    extern "C++" {',
            *(f'      "{name}";' for name in names if "(" in name),
            "    };",
            "  local: *;",
            "};",
            "",
        ]
    )
