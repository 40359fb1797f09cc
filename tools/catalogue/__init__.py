"""The catalogue's reader (model, wire) and one module for each kind of generated file."""

BANNER = "// Generated from catalogue/*.toml by tools/generate.py. Do not edit."
