"""What a slot sends to the DSP: its wire keys, checked and turned into the remote function's parameters."""

import re
from dataclasses import dataclass

# The keys that say what is sent. The first two are tables, which `like` merges entry by entry.
TABLE_KEYS = ("wire", "send")
KEYS = (*TABLE_KEYS, "twice", "in_place", "declines", "preset", "prepare")

HANDLE = "domainHandle"
RESULT = "remoteResult"


class WireError(Exception):
    pass


@dataclass
class Parameter:
    type: str
    name: str

    def __str__(self) -> str:
        return f"{self.type} {self.name}"


@dataclass
class Argument(Parameter):
    """A parameter of the remote function, and the wrapper's expression for it."""

    value: str
    elements: str | None = None  # Of a pointer: how many elements travel.


def parameters(text: str) -> list[Parameter]:
    found = [re.fullmatch(r"\s*(.+?)\s*\b(\w+)\s*", declaration) for declaration in text.split(",") if declaration]
    if not all(found):
        raise WireError("every parameter needs a type and a name, and arrays are written as pointers")
    return [Parameter(*match.groups()) for match in found]


def by_name(table: dict) -> dict:
    """Spreads the entries whose key names several parameters."""
    return {name.strip(): value for names, value in table.items() for name in names.split(",")}


def _split_arguments(text: str) -> list[str]:
    parts, depth = [""], 0
    for character in text:
        depth += (character in "({") - (character in ")}")
        if character == "," and depth == 0:
            parts.append("")
        else:
            parts[-1] += character
    return [part.strip() for part in parts]


class Wire:
    """The remote call of one slot."""

    def __init__(self, slot):
        self._parameters = parameters(slot.params)
        self._names = {parameter.name for parameter in self._parameters}
        if unknown := {*slot.wire, *slot.send, *slot.twice} - self._names:
            raise WireError(f"the wire keys name no parameter: {sorted(unknown)}")

        self.lengths: dict[str, str] = {}  # The wrapper's locals, with their expressions.
        self.arguments: list[Argument] = []  # What lies between the handle and the result's address.
        self.received: list[str] = []  # The body's arguments, as the DSP side gets them back.
        for parameter in self._parameters:
            self._add(parameter, slot)
        if slot.in_place:
            self.arguments.append(Argument("uint8_t", "inPlace", slot.in_place))
        if slot.declines and slot.result != "orxStatus":
            raise WireError("only an operation that returns a status can decline")
        self.declines = slot.declines and self._widened(slot.declines)

    def _add(self, parameter: Parameter, slot) -> None:
        name, send = parameter.name, slot.send.get(parameter.name, {})
        if unknown := send.keys() - {"type", "value", "back"}:
            raise WireError(f"unknown keys of `send`: {sorted(unknown)}")
        sent_type = send.get("type", parameter.type)
        is_pointer = sent_type.endswith("*")
        cast = "reinterpret_cast" if is_pointer else "static_cast"
        value = send.get("value", f"{cast}<{sent_type}>({name})" if "type" in send else name)
        self.received.append(send.get("back", f"{cast}<{parameter.type}>({name})" if "type" in send else name))

        if is_pointer != (name in slot.wire):
            raise WireError(f"`wire` needs an entry for every pointer and for nothing else: {name}")
        if not is_pointer:
            self.arguments.append(Argument(sent_type, name, value))
        elif sent_type.endswith("void*"):
            raise WireError(f"give the elements of {name} a type with `send.{name}.type`")
        elif slot.wire[name] == "single":
            self.arguments.append(Argument(sent_type, name, value, "1"))
        else:
            length = self._fresh(name + "Len")
            self.lengths[length] = f"{value} ? {self._length(name, sent_type[:-1], str(slot.wire[name]))} : 0"
            if name in slot.twice:
                self._add_buffer("const " + sent_type, self._fresh(name + "In"), value, length)
            self._add_buffer(sent_type, name, value, length)

    def _add_buffer(self, pointer_type: str, name: str, value: str, length: str) -> None:
        own_length = self._fresh(name + "Len")
        self.arguments += [Argument(pointer_type, name, value, own_length), Argument("uint32_t", own_length, length)]

    def _fresh(self, name: str) -> str:
        return self._fresh(name + "_") if name in self._names else name

    def _length(self, buffer: str, element: str, formula: str) -> str:
        if image := re.fullmatch(r"image\((.*)\)", formula):
            row, rows, stride = [*_split_arguments(image[1]), buffer + "Stride"][:3]
            formula = f"imageLength({row}, {rows}, {stride}, sizeof({element}))"
        return f"({self._widened(formula)})"

    def _widened(self, expression: str) -> str:
        """Converts the integer parameters, so that nothing wraps or underflows."""
        integers = {p.name for p in self._parameters if re.fullmatch(r"(const )?u?int(\d+_t)?", p.type)}
        return re.sub(r"(?<![.\w])(?<!->)\w+", lambda m: f"Length{{{m[0]}}}" if m[0] in integers else m[0], expression)
