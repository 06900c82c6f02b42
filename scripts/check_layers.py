#!/usr/bin/env python3
"""Refuses an #include "..." that goes up a layer or across to a folder it may not use.

Every quoted include names a path from the repository root. A file may include its own folder
and the folders its layer lists below; a wx header only in platform/ui/ and app/. Prints each
violation as file:line and exits 1 when there is any.
"""
import os
import re
import sys

# The layers, bottom to top, and what each may include besides itself. This table is the one
# the folder READMEs quote; change the layering here.
LAYERS = [
    ("platform", []),
    ("geometry", ["platform"]),
    ("pixel", ["geometry", "platform"]),
    ("kgdi", ["pixel", "geometry", "platform"]),
    ("raster", ["pixel", "geometry", "platform"]),
    ("svgdecode", ["raster", "kgdi", "pixel", "geometry", "platform"]),
    ("render", ["svgdecode", "raster", "kgdi", "pixel", "geometry", "platform"]),
    ("platform/ui", ["platform"]),
    # The lowest folders of the application: file, path and numeric helpers; the notification bus
    # (below doc/, view/ and shell/).
    ("app/util", ["platform"]),
    ("app/notify", ["svgdecode"]),
    ("app", ["app/util", "app/notify", "platform/ui", "render", "svgdecode", "raster", "kgdi", "pixel", "geometry", "platform"]),
    # Beside the layers: developer tools, fuzz targets and benchmarks may use any layer.
    ("tools", ["*"]),
    ("fuzz", ["*"]),
    ("bench", ["*"]),
]

# Inside svgdecode/ the subfolders form a chain too, bottom to top: each may include the ones
# below it. Files directly in svgdecode/ (start-up) sit above them all.
SVGDECODE_CHAIN = ["base", "schema", "nodes", "values", "core", "anim", "elements", "filter", "text",
                   "sax", "syntax", "decode", "writer"]

# Inside app/ the subfolders listed here form a chain too, bottom to top; a folder not listed
# keeps only the app layer's rule.
APP_CHAIN = ["res", "paint", "controls", "doc", "commands", "view", "text", "tools", "palettes", "timeline", "filtereditor", "shell"]

WX_ALLOWED = ("platform/ui", "app", "tools", "fuzz", "bench")
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The longest layer name that prefixes path, or None."""
    best = None
    for name, _ in LAYERS:
        if path == name or path.startswith(name + "/"):
            if best is None or len(name) > len(best):
                best = name
    return best


def svgdecode_rank(path):
    parts = path.split("/")
    if len(parts) < 2 or parts[0] != "svgdecode":
        return None
    if len(parts) == 2:
        return len(SVGDECODE_CHAIN)  # svgdecode/*.cpp: above every subfolder
    sub = parts[1]
    if sub == "tests":
        return len(SVGDECODE_CHAIN)
    if sub in SVGDECODE_CHAIN:
        return SVGDECODE_CHAIN.index(sub)
    return -1  # a subfolder missing from the chain


def app_rank(path):
    parts = path.split("/")
    if len(parts) < 3 or parts[0] != "app" or parts[1] not in APP_CHAIN:
        return None
    return APP_CHAIN.index(parts[1])


def check_file(root, rel, allowed):
    problems = []
    src_layer = layer_of(rel)
    in_tests = "/tests/" in rel
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for lineno, line in enumerate(f, 1):
            m = INCLUDE_RE.match(line)
            if not m:
                continue
            kind, target = m.groups()
            if kind == "<":
                if (target.startswith("wx/") or target == "wx.h") and not rel.startswith(WX_ALLOWED):
                    problems.append(f"{rel}:{lineno}: wx header <{target}> outside platform/ui and app")
                continue
            dst_layer = layer_of(target)
            if dst_layer is None or src_layer is None:
                continue  # a file beside its includer, or outside the layered folders
            if dst_layer != src_layer:
                ok = "*" in allowed[src_layer] or dst_layer in allowed[src_layer]
                # Tests of a layer may use the layers below it, never the ones above.
                if not ok:
                    problems.append(f"{rel}:{lineno}: {src_layer}/ may not include {target}")
                continue
            if src_layer == "app" and not in_tests:
                src_rank = app_rank(rel)
                dst_rank = app_rank(target)
                if src_rank is not None and dst_rank is not None and dst_rank > src_rank:
                    problems.append(f"{rel}:{lineno}: {target} lies above {rel.split('/')[1]}/ in app")
            if src_layer == "svgdecode" and not in_tests:
                src_rank = svgdecode_rank(rel)
                dst_rank = svgdecode_rank(target)
                if src_rank == -1:
                    problems.append(f"{rel}:{lineno}: svgdecode subfolder missing from the chain")
                elif dst_rank is not None and dst_rank > src_rank:
                    problems.append(f"{rel}:{lineno}: {target} lies above {rel.split('/')[1]}/ in svgdecode")
    return problems


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    allowed = {name: set(deps) for name, deps in LAYERS}
    problems = []
    for top in sorted({name.split("/")[0] for name, _ in LAYERS}):
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_EXT):
                    rel = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                    problems.extend(check_file(root, rel, allowed))
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} include(s) break the layering", file=sys.stderr)
        return 1
    print("check-layers: every include keeps to its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
