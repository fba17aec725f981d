#!/usr/bin/env python3
"""Fails when an include in src/ crosses the layer order written in README.md.

    check-layers.py [--src DIR] [--qt-include DIR] [--cli EXECUTABLE]

Rules:
  * an area includes only its own headers and those of lower levels; areas on
    one level never include each other (the three cards, for instance);
  * logic units (src/<area>/*.h|cpp, the core library) and velorama-cli include
    no window header (src/<area>/ui/, src/widgets/) and no Qt Widgets,
    Multimedia or Print Support header;
  * with --cli: the executable loads no Qt Widgets or Qt Multimedia library.
"""
import argparse
import os
import re
import subprocess
import sys

# Lowest first. An area may include its own level's headers only from itself.
LEVELS = [
    ["platform"],
    ["widgets"],
    ["archive", "shell"],
    ["validators", "report"],
    ["printouts"],
    ["search"],
    ["deliveries", "couriers", "customers"],
    ["app", "cli"],
]
RANK = {area: level for level, areas in enumerate(LEVELS) for area in areas}

# Areas whose every file is a window file (built into the windows library).
WINDOW_AREAS = {"widgets"}
# The program's entry point starts the windows; it is not a logic unit.
WINDOW_FILES = {"app/main.cpp"}

ALLOWED: set[tuple[str, str]] = set()

# Qt modules that neither the core library nor velorama-cli may use.
WINDOW_MODULES = ["QtWidgets", "QtMultimedia", "QtMultimediaWidgets", "QtPrintSupport", "QtSvgWidgets", "QtCharts",
                  "QtOpenGLWidgets"]
# What ldd must not show for velorama-cli.
CLI_FORBIDDEN_LIBRARIES = ["libQt6Widgets", "libQt6Multimedia", "libQt6Charts"]

LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>')


def window_headers(qt_include):
    """Header names of the window modules, as code includes them (<QWidget>, <QtWidgets/QWidget>)."""
    names = set()
    for module in WINDOW_MODULES:
        folder = os.path.join(qt_include, module)
        if not os.path.isdir(folder):
            continue
        for entry in os.listdir(folder):
            names.add(entry)
            names.add(module + "/" + entry)
        names.add(module)
    return names


def is_window_file(relative):
    parts = relative.split("/")
    return relative in WINDOW_FILES or parts[0] in WINDOW_AREAS or (len(parts) > 2 and parts[1] == "ui")


def is_window_header(included):
    parts = included.split("/")
    return parts[0] in WINDOW_AREAS or (len(parts) > 2 and parts[1] == "ui")


def check_sources(src, qt_include):
    forbidden_qt = window_headers(qt_include)
    problems = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            area = relative.split("/")[0]
            if area not in RANK:
                problems.append(f"{relative}: area '{area}' has no place in the layer order")
                continue
            logic = not is_window_file(relative)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    where = f"{relative}:{number}"
                    match = LOCAL_INCLUDE.match(line)
                    if match:
                        included = match.group(1)
                        target = included.split("/")[0]
                        if "/" not in included or (relative, included) in ALLOWED:
                            continue
                        if target not in RANK:
                            problems.append(f"{where}: includes {included} from an unknown area")
                        elif RANK[target] > RANK[area]:
                            problems.append(f"{where}: {area} includes {included}, a higher layer")
                        elif RANK[target] == RANK[area] and target != area:
                            problems.append(f"{where}: {area} includes {included}, an area of its own level")
                        elif logic and is_window_header(included):
                            problems.append(f"{where}: logic unit includes the window header {included}")
                        continue
                    match = SYSTEM_INCLUDE.match(line)
                    if match and logic and match.group(1) in forbidden_qt:
                        problems.append(f"{where}: logic unit includes <{match.group(1)}>")
    return problems


def check_cli(executable):
    try:
        listing = subprocess.run(["ldd", executable], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        return [f"cannot list the libraries of {executable}: {error}"]
    return [f"{executable} loads {line.split()[0]}"
            for line in listing.splitlines()
            if any(line.strip().startswith(library) for library in CLI_FORBIDDEN_LIBRARIES)]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=os.path.join(root, "src"))
    parser.add_argument("--qt-include", default="/usr/include/x86_64-linux-gnu/qt6")
    parser.add_argument("--cli", help="velorama-cli, whose libraries are checked with ldd")
    options = parser.parse_args()

    if not os.path.isdir(os.path.join(options.qt_include, "QtWidgets")):
        print(f"check-layers: no Qt headers in {options.qt_include}", file=sys.stderr)
        return 2
    problems = check_sources(options.src, options.qt_include)
    if options.cli:
        problems += check_cli(options.cli)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layer order (see README.md)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
