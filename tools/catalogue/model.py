"""Reads and checks the catalogue. catalogue/README.md describes the records."""

import re
import tomllib
from collections import Counter
from dataclasses import dataclass, field
from pathlib import Path

from .wire import KEYS as WIRE_KEYS
from .wire import TABLE_KEYS, Wire, WireError, by_name

SLOT_COUNTS = {"Main": 506, "Internal": 16}
# The rows that stay empty in every column.
EMPTY_SLOTS = {("Main", 362), ("Main", 363)}

# The names of the mode sets, and their bits in src/dispatch/records.h.
SETS = {
    "gpu": "kGpuSet",
    "low-power": "kLowPowerSet",
    "performance": "kPerformanceSet",
    "performance-gpu": "kPerformanceGpuSet",
    "performance-without-gpu": "kPerformanceWithoutGpuSet",
    "offload": "kOffloadSet",
}
NO_ROUTER = "no-router"
DSP_CLASSES = ("remoted", "not-remoted", "not-remoted-unlisted", "none")
DOMAINS = ("adsp", "cdsp", "mdsp")  # In the order of the selector's values.

# The keys that `like` takes over from another record, besides the wire keys.
SIGNATURE_KEYS = ("params", "result", "failure")


class CatalogueError(Exception):
    pass


@dataclass(kw_only=True)
class Operation:
    """What slots and helper pointers have in common: a signature, a reference body and perhaps a NEON body."""

    name: str
    params: str
    result: str = "void"
    failure: str | None = None
    reference: str | None = None
    neon: str | None = None
    neon_body: str | None = None
    portable: bool = False

    def __post_init__(self):
        self.params = " ".join(self.params.split())
        self.reference = self.reference or self.name + "C"
        if self.neon == self.reference:
            self.neon_body, self.portable = self.reference, True
        elif self.neon:
            self.neon_body = self.neon_body or self.name + "V"

    @property
    def function_type(self) -> str:
        return f"{self.result}({self.params})"

    def prototype(self, name: str) -> str:
        return f"{self.result} {name}({self.params})"


@dataclass(kw_only=True)
class Helper(Operation):
    @property
    def pointer(self) -> str:
        return self.name.removesuffix("_") + "_"


@dataclass(kw_only=True)
class DspMember(Operation):
    """What has domain stubs and a wrapper: a slot, or a function that controls the link to the DSP."""

    stub: str | None = None
    has_router: bool = True
    by_hand: bool = True

    def __post_init__(self):
        super().__post_init__()
        self.stub = self.stub or self.name
        self.router = self.stub + "Q"
        self.domain_stubs = [self.router + domain[0] for domain in DOMAINS]
        self.dsp_functions = [self.router] * self.has_router + self.domain_stubs
        self.wrapper = self.router + "_abstractionLayer"


@dataclass(kw_only=True)
class Slot(DspMember):
    number: int | None = None
    internal: int | None = None
    modes: list[str] = field(default_factory=list)
    pointers: dict[str, list[str]] = field(default_factory=dict)
    remote_pointer: str | None = None
    dsp: str = "remoted"
    wire: dict[str, str | int] | None = None
    send: dict[str, dict[str, str]] = field(default_factory=dict)
    twice: list[str] = field(default_factory=list)
    in_place: str | None = None
    declines: str | None = None
    preset: int | None = None
    prepare: str | None = None
    by_hand: bool = False
    remote_params: str | None = None
    remote_name: str | None = None
    gpu: str | None = None
    gpu_in_table: bool = True

    def __post_init__(self):
        super().__post_init__()
        if (self.number is None) == (self.internal is None):
            raise CatalogueError("give either `number` or `internal`")
        self.table = "Main" if self.internal is None else "Internal"
        self.index = self.number if self.internal is None else self.internal
        if not 0 <= self.index < SLOT_COUNTS[self.table]:
            raise CatalogueError(f"slot {self.index} is outside its table")
        if self.dsp not in DSP_CLASSES:
            raise CatalogueError(f"unknown DSP class {self.dsp}")
        if self.result not in ("void", "orxStatus") and self.failure is None:
            raise CatalogueError(f"a result of type {self.result} needs a `failure` value")
        pointer_sets = {name for sets in self.pointers.values() for name in sets} - {NO_ROUTER}
        if unknown := (set(self.modes) | pointer_sets) - SETS.keys():
            raise CatalogueError(f"unknown sets {sorted(unknown)}")

        remoted = self.dsp == "remoted"
        self.by_hand |= bool(self.remote_params)
        self.sent = Wire(self) if remoted and self.wire is not None and not self.remote_params else None
        self.remote_function = f"orvixdsp_{self.remote_name or self.stub}Q"
        self.has_stubs = bool(self.sent or self.by_hand) if remoted else self.dsp != "none"
        self.in_dsp_set = self.has_stubs and self.dsp != "not-remoted-unlisted"

    @property
    def type_name(self) -> str:
        """The name in `orx::slot`: without the prefix, and with an underscore where a digit would lead."""
        return re.sub(r"^(?=\d)", "_", self.name.removeprefix("orx"))

    def pointer_trio(self, operation: str) -> tuple[str, str, str]:
        """The names of the remote pointer, the reference pointer and the pointer to that."""
        return self.remote_pointer or operation + "R_", operation + "_", "pp" + operation


@dataclass
class Family:
    name: str
    slots: list[Slot]
    helpers: list[Helper]
    exports: list[str]
    includes: list[str]
    controls: list[DspMember]

    @property
    def dsp_members(self) -> list[DspMember]:
        return [*(slot for slot in self.slots if slot.has_stubs), *self.controls]

    @property
    def operations(self) -> list[Operation]:
        return [*self.slots, *self.helpers]


def _records(kind: type, tables: dict[str, dict], signatures: dict[str, dict]) -> list:
    def signature_of(keys: dict) -> dict:
        if "like" in keys and keys["like"] not in signatures:
            raise CatalogueError(f"`like` names no record of this file: {keys['like']}")
        inherited = signature_of(signatures[keys["like"]]) if "like" in keys else {}
        return inherited | {key: keys[key] for key in SIGNATURE_KEYS if key in keys}

    def wire_of(keys: dict) -> dict:
        merged = wire_of(signatures[keys["like"]]) if "like" in keys else {}
        for key in keys.keys() & TABLE_KEYS:
            merged[key] = merged.get(key, {}) | by_name(keys[key])
        return merged | {key: keys[key] for key in WIRE_KEYS if key in keys and key not in TABLE_KEYS}

    records = []
    for name, keys in tables.items():
        try:
            own = {key: value for key, value in keys.items() if key != "like"}
            records.append(kind(name=name, **signature_of(keys) | own | (wire_of(keys) if kind is Slot else {})))
        except (CatalogueError, WireError, TypeError) as error:
            raise CatalogueError(f"{name}: {error}") from None
    return records


def _family(path: Path) -> Family:
    try:
        document = tomllib.loads(path.read_text())
        slots, helpers = document.pop("slot", {}), document.pop("helper", {})
        signatures = document.pop("signature", {}) | helpers | slots
        family = Family(
            path.stem,
            _records(Slot, slots, signatures),
            _records(Helper, helpers, signatures),
            document.pop("exports", []),
            document.pop("includes", []),
            _records(DspMember, document.pop("control", {}), signatures),
        )
        if document:
            raise CatalogueError(f"unknown keys {sorted(document)}")
    except (CatalogueError, tomllib.TOMLDecodeError) as error:
        raise CatalogueError(f"{path.name}: {error}") from None

    # Operations that share a NEON symbol share the body that the first of them names.
    body_of_symbol = {}
    for operation in family.operations:
        if operation.neon:
            operation.neon_body = body_of_symbol.setdefault(operation.neon, operation.neon_body)
    return family


def load(directory: Path) -> list[Family]:
    families = [_family(path) for path in sorted(directory.glob("*.toml"))]
    places = Counter((slot.table, slot.index) for family in families for slot in family.slots)
    if taken_twice := [place for place, count in places.items() if count > 1]:
        raise CatalogueError(f"slots with two records: {taken_twice}")
    every = {(table, index) for table, count in SLOT_COUNTS.items() for index in range(count)}
    if without_record := sorted(every - set(places) - EMPTY_SLOTS):
        raise CatalogueError(f"slots without a record: {without_record}")
    return families
