"""dsp/: the routers, domain stubs and wrappers, and the two stand-ins' sides of the remote functions."""

from pathlib import Path

from . import BANNER, headers
from .model import DOMAINS, DspMember, Family, Slot
from .wire import HANDLE, RESULT, parameters


def _names(member: DspMember) -> list[str]:
    return [parameter.name for parameter in parameters(member.params)]


def _call(function: str, arguments: list[str]) -> str:
    return f"{function}({', '.join(arguments)})"


def _function(prototype: str, body: list[str]) -> list[str]:
    return [prototype + " {", *(f"  {line}" for line in body), "}", ""]


def _file(includes: list[str], lines: list[str], *, header: bool = False) -> str:
    top = [BANNER, *["#pragma once"] * header, *(f'#include "{include}"' for include in includes)]
    return "\n".join([*top, "", "namespace orx {", "", *lines, "", "}  // namespace orx", ""])


def _wrapper_prototype(member: DspMember) -> str:
    return f"{member.result} " + _call(member.wrapper, [f"uint64_t {HANDLE}", *map(str, parameters(member.params))])


def _remote_prototype(slot: Slot) -> str:
    if slot.remote_params:
        after_handle = [" ".join(slot.remote_params.split())]
    else:
        after_handle = [*map(str, slot.sent.arguments), *[f"{slot.result}* {RESULT}"] * (slot.result != "void")]
    return "int32_t " + _call(slot.remote_function, [f"uint64_t {HANDLE}", *after_handle])


def _remote_slots(family: Family) -> list[Slot]:
    return [slot for slot in family.slots if slot.sent or slot.remote_params]


def _fall_back(slot: Slot) -> str:
    return f"return {_call(f'fallBack<slot::{slot.type_name}>', _names(slot))};"


def _entry_point(slot: Slot, declared: set[str]) -> str:
    """The public function of the slot's type among those of its name, its pointers' names and its strided form's."""
    names = dict.fromkeys([slot.name, *slot.pointers, slot.name + "_v2"])
    entry = _call(f"entryOfType<slot::{slot.type_name}>", [f"&::{name}" for name in names if name in declared])
    return f"template <> struct EntryPoint<slot::{slot.type_name}> {{ static constexpr auto kEntry = {entry}; }};"


def _wrapper(slot: Slot) -> list[str]:
    sent, has_result = slot.sent, slot.result != "void"
    values = ["liveHandle", *(argument.value for argument in sent.arguments), *[f"&{RESULT}"] * has_result]
    delivered = f"deliver({HANDLE}, remoteCall)"
    if sent.lengths:
        delivered = f"{_call('sendable', [*sent.lengths])} && {delivered}"

    body = slot.prepare.strip().splitlines() if slot.prepare else []
    body += [f"const Length {name} = {expression};" for name, expression in sent.lengths.items()]
    if sent.declines:
        body.append(f"if (limitsApply() && ({sent.declines})) return decline(__func__);")
    if has_result:
        preset = slot.preset if slot.preset is not None else int(slot.result == "orxStatus")
        body.append(f"auto {RESULT} = static_cast<{slot.result}>({preset});")
    return body + [
        f"const auto remoteCall = [&](uint64_t liveHandle) {{ return {_call(slot.remote_function, values)}; }};",
        f"if ({delivered}) return{f' {RESULT}' * has_result};",
        _fall_back(slot),
    ]


def _router(member: DspMember) -> list[str]:
    failure = "" if member.result == "void" else f" {member.failure or 'ORVIX_FAILURE'}"
    cases = (f"  case {i}: return {_call(stub, _names(member))};" for i, stub in enumerate(member.domain_stubs))
    return ["switch (defaultDSP) {", *cases, f"  default: logNoDomain(__func__); return{failure};", "}"]


def _definitions(member: DspMember) -> list[str]:
    if isinstance(member, Slot) and member.dsp != "remoted":
        prototypes = [_wrapper_prototype(member), *map(member.prototype, member.dsp_functions)]
        return [line for p in prototypes for line in _function(p, ["logNotRemoted(__func__);", _fall_back(member)])]

    lines = [] if member.by_hand else _function(_wrapper_prototype(member), _wrapper(member))
    for stub, domain in zip(member.domain_stubs, DOMAINS):
        forward = _call(member.wrapper, [f"{domain}_domain_handle", *_names(member)])
        lines += _function(member.prototype(stub), [f"return {forward};"])
    if member.has_router:
        lines += _function(member.prototype(member.router), _router(member))
    return lines


def _declarations(family: Family, declared: set[str]) -> list[str]:
    prototypes = [_remote_prototype(slot) for slot in _remote_slots(family)]
    for member in family.dsp_members:
        prototypes += [_wrapper_prototype(member), *map(member.prototype, member.dsp_functions)]
    entry_points = [_entry_point(slot, declared) for slot in family.slots if slot.has_stubs]
    return [*(f"ORX_EXPORT {prototype};" for prototype in prototypes), "", *entry_points]


def _unpacker(slot: Slot) -> list[str]:
    """The remote function of the tests' DSP: the reference body, on copies of what was sent."""
    arguments, has_result = slot.sent.arguments, slot.result != "void"
    listed = ", ".join([*(argument.name for argument in arguments), *[f"*{RESULT}"] * has_result])
    return _function(
        _remote_prototype(slot),
        [
            f"test::Visit visit(__func__, {HANDLE}, {{{listed}}});",
            *(f"visit.carry({a.name}, {a.elements});" for a in arguments if a.elements),
            f"if (visit.begin()) {f'*{RESULT} = ' * has_result}{_call(slot.reference, slot.sent.received)};",
            "return visit.end();",
        ],
    )


def _members(families: list[Family]) -> str:
    """The initialisers of the tests' list: a slot's place, its stubs' name, its class, whether it has stubs yet."""
    rows = (
        f'{{{{Table::k{s.table}, {s.index}}}, "{s.stub}", "{s.dsp}", {str(s.has_stubs).lower()}}},'
        for family in families
        for s in family.slots
    )
    return "\n".join([BANNER, *rows, ""])


def files(families: list[Family], source: Path) -> dict[str, str]:
    generated = {"dsp/members.inc": _members(families)}
    for family in families:
        own = f"dsp/{family.name}.h"
        both = [f"catalogue/{family.name}.h", own]
        own_includes = [*headers.includes(family, source), f"catalogue/{family.name}.h", "xdsp_rpc/entry_points.h"]
        generated[own] = _file(own_includes, _declarations(family, headers.declared(family, source)), header=True)
        if lines := [line for member in family.dsp_members for line in _definitions(member)]:
            text = _file([*both, "xdsp_rpc/frame.h"], ["using namespace dsp;", "", *lines])
            generated[f"dsp/library/{family.name}.cpp"] = text
        if lines := [line for s in family.slots if s.sent and not s.remote_params for line in _unpacker(s)]:
            generated[f"dsp/unpackers/{family.name}.cpp"] = _file([*both, "tests/dsp/visit.h"], lines)

    generated["dsp/absent.cpp"] = _file(
        [*(f"dsp/{family.name}.h" for family in families), "xdsp_rpc/stub_library.h"],
        [f"{_remote_prototype(s)} {{ return dsp::kFailed; }}" for family in families for s in _remote_slots(family)],
    )
    return generated
