"""Writes a C program that takes the address of every function that the public headers declare with ORX_API."""

import re
import sys
from pathlib import Path

DECLARATION = re.compile(r"^ORX_API\b[^(;]*?\b([A-Za-z_]\w*)\s*\(", re.MULTILINE)


def main(output: str, headers: list[str]) -> None:
    names = sorted({name for header in headers for name in DECLARATION.findall(Path(header).read_text())})
    lines = [
        "/* Made from the public headers: one entry for each function that they declare. */",
        "#include <stdio.h>",
        "",
        "#include <orvix/orvix.h>",
        "",
        "typedef void (*AnyFunction)(void);",
        "",
        "static const AnyFunction functions[] = {",
        *(f"    (AnyFunction){name}," for name in names),
        "};",
        "",
        "/* The check is the link itself: a function that the library lacks leaves this program unlinked. */",
        "int main(void) {",
        '  printf("%u functions of the public headers link\\n", (unsigned)(sizeof functions / sizeof functions[0]));',
        "  return 0;",
        "}",
        "",
    ]
    Path(output).write_text("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
