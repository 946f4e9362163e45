#!/usr/bin/env python3
"""Makes the web page one self-contained file: the page's HTML with its style, the
WebAssembly module as base64, the module's loader and the page's scripts written into it.

usage: assemble_page.py VERSION LICENCE MODULE.JS MODULE.WASM PAGE.HTML STYLE.CSS SCRIPT.JS... OUT.HTML"""
import base64
import os
import sys


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def inline_script(text, path):
    """A script's text as it can stand between <script> and </script>."""
    if "</script" in text.lower() or "<!--" in text:
        sys.exit(f"{path}: holds text that would end its <script> element")
    return text


def main(argv):
    if len(argv) < 8:
        sys.exit(__doc__)
    version, licence, module_js, module_wasm, page, style, *scripts, out = argv[1:]
    with open(module_wasm, "rb") as f:
        wasm = base64.b64encode(f.read()).decode("ascii")
    parts = [f'const pageModuleWasm = "{wasm}";\n', inline_script(read_text(module_js), module_js)]
    parts += [inline_script(read_text(path), path) for path in scripts]
    text = read_text(page)
    for marker, value in (("@VERSION@", version), ("@LICENCE@", licence), ("@STYLE@", read_text(style)),
                          ("@SCRIPT@", "\n".join(parts))):
        if text.count(marker) != 1:
            sys.exit(f"{page}: {marker} is not there once")
        text = text.replace(marker, value)
    temporary = out + ".part"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(temporary, out)


if __name__ == "__main__":
    main(sys.argv)
