"""catalogue/tables.cpp: the tables and pointers as they are at load, and the lists that the builders walk."""

from . import BANNER
from .model import NO_ROUTER, SETS, SLOT_COUNTS, Family, Helper, Slot


def _untyped(function: str | None) -> str:
    return f"reinterpret_cast<AnyFunction>(&{function})" if function else "nullptr"


def _mask(bits: list[str]) -> str:
    return " | ".join(bits) or "0"


def _function_table(row_type: str, name: str, table: str, slots: list[Slot]) -> list[str]:
    """Columns 0 to 3 start with the reference body; the DSP domains' columns start empty."""
    references = {slot.index: slot.reference for slot in slots if slot.table == table}
    rows = (
        "{" + ", ".join([f"{{{_untyped(references[index])}}}"] * 4) + "}" if index in references else ""
        for index in range(SLOT_COUNTS[table])
    )
    return [f"{row_type} {name}[] = {{", *(f"    {{{row}}}," for row in rows), "};"]


def _slot_record(slot: Slot) -> str:
    bits = [SETS[name] for name in slot.modes] + ["kNeonSet"] * bool(slot.neon)
    router, *stubs = slot.dsp_functions if slot.in_dsp_set else [None] * 4
    bits += ["kDspSet"] * slot.in_dsp_set
    bodies = [slot.reference, slot.neon_body, router, slot.gpu if slot.gpu_in_table else None, *stubs]
    return f"    {{{{Table::k{slot.table}, {slot.index}}}, {_mask(bits)}, {{{', '.join(map(_untyped, bodies))}}}}},"


def _pointer_trio(slot: Slot, operation: str) -> list[str]:
    remote, reference, indirect = slot.pointer_trio(operation)
    return [
        f"ORX_EXPORT_CXX Relaxed<AnyFunction> {remote}{{}};",
        f"ORX_EXPORT_CXX slot::{slot.type_name}::Function* {reference} = {slot.reference};",
        f"ORX_EXPORT_CXX slot::{slot.type_name}::Function** {indirect} = &{reference};",
    ]


def _remote_pointer_record(slot: Slot, operation: str) -> str:
    sets = slot.pointers[operation]
    bits = [SETS[name] for name in sets if name != NO_ROUTER] + ["kDspSet"] * (NO_ROUTER not in sets)
    router = _untyped(slot.router if slot.in_dsp_set else None)
    return f"    {{&{slot.pointer_trio(operation)[0]}, {_mask(bits)}, {router}, {_untyped(slot.gpu)}}},"


def _helper_setter(name: str, kernels: list[tuple[Helper, str]]) -> list[str]:
    return [f"void {name}() {{", *(f"  orx::{helper.pointer} = orx::{kernel};" for helper, kernel in kernels), "}"]


def source(families: list[Family]) -> str:
    slots = sorted((slot for family in families for slot in family.slots), key=lambda s: (s.table != "Main", s.index))
    helpers = [helper for family in families for helper in family.helpers]
    pointers = [(slot, operation) for slot in slots for operation in slot.pointers]
    return "\n".join(
        [
            BANNER,
            *(f'#include "catalogue/{family.name}.h"' for family in families),
            '#include "dispatch/records.h"',
            *(f'#include "dsp/{family.name}.h"' for family in families),
            "",
            "namespace orx {",
            "",
            'extern "C" {',
            *_function_table("ORX_FUNC_TABLE", "orxFuncTable", "Main", slots),
            *_function_table("ORX_INTERNAL_FUNC_TABLE", "orxInternalFuncTable", "Internal", slots),
            *(f"decltype({h.pointer}) {h.pointer}{{{h.reference}}};" for h in helpers),
            *(line for slot, operation in pointers for line in _pointer_trio(slot, operation)),
            "}",
            "",
            "static const SlotRecord kSlots[] = {",
            *map(_slot_record, slots),
            "};",
            "static const RemotePointerRecord kRemotePointers[] = {",
            *(_remote_pointer_record(slot, operation) for slot, operation in pointers if not slot.remote_pointer),
            "};",
            "",
            "std::span<const SlotRecord> slotRecords() { return kSlots; }",
            "std::span<const RemotePointerRecord> remotePointerRecords() { return kRemotePointers; }",
            "",
            "}  // namespace orx",
            "",
            *_helper_setter("uCHelper", [(helper, helper.reference) for helper in helpers]),
            *_helper_setter("uVHelper", [(helper, helper.neon_body) for helper in helpers if helper.neon]),
            "",
        ]
    )


def slot_names(families: list[Family]) -> str:
    """The initialisers of the tests' list of slots: family, name, place, whether there is a NEON body."""
    rows = (
        f'{{"{family.name}", "{s.name}", {{Table::k{s.table}, {s.index}}}, {str(bool(s.neon)).lower()}}},'
        for family in families
        for s in family.slots
    )
    return "\n".join([BANNER, *rows, ""])
