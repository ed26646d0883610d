#!/usr/bin/env python3
"""One-rule mutants of the calculation and the command-line tool, run against the suite.

Usage:
  tools/mutate.py [--catalogue FILE] [--only ID[,ID...]] [--tests REGEX] [--list] [--check] [--jobs N]

Each mutant in the catalogue (tools/mutants.txt) breaks exactly one rule: a rounding
point, a grouping, a constant, a comparison or an ordering. For each one this script
copies the source tree into build/mutate/src, applies the mutant there (never in your
working tree), rebuilds the non-window build (no window, no benchmarks, no hardening)
incrementally and runs its tests (calc, cli and the fuzz replays), stopping at the first
failure. A mutant is

  killed    some test failed: the suite notices the broken rule;
  survived  every test passed: a missing table row, unless the catalogue says why the
            change cannot alter any result (an "equivalent:" line);
  stale     its original text is no longer in the file exactly once: update the entry;
  unbuilt   it does not compile (the compiler caught it, which also counts).

--tests runs only the tests whose names match REGEX (ctest -R), to see whether one
table catches a mutant that another test kills first. --check only verifies that every
mutant's original text is in its file exactly once (seconds; ctest runs it). The exit
status is 1 when a mutant not marked equivalent survived, or one is stale. A full run is
slow (a rebuild and a test run per mutant): it is not part of every CI run.
"""
import argparse
import dataclasses
import pathlib
import shutil
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
WORK = ROOT / "build" / "mutate"
SOURCE_COPY = WORK / "src"
BUILD = WORK / "build"
# The installed-tree and ELF checks need an installed, hardened build, and the
# catalogue check fails by design while a mutant is applied.
TEST_EXCLUDE = r"^(ui\.|packaging|elf_hardening|calc\.mutant_catalogue_applies)"


@dataclasses.dataclass
class Mutant:
    ident: str
    rule: str
    path: str
    original: str
    replacement: str
    equivalent: str = ""


def parse_catalogue(text):
    """Entries: '## id:', '## rule:', '## file:', optional '## equivalent:', then
    '<<<' original lines '===' replacement lines '>>>'. Other lines are comments."""
    mutants, fields, block, section = [], {}, {"original": [], "replacement": []}, None
    for number, line in enumerate(text.splitlines(), 1):
        if section is None and line.startswith("## "):
            key, _, value = line[3:].partition(":")
            fields[key.strip()] = value.strip()
        elif section is None and line == "<<<":
            section = "original"
        elif line == "===" and section == "original":
            section = "replacement"
        elif line == ">>>" and section == "replacement":
            missing = {"id", "rule", "file"} - fields.keys()
            if missing:
                sys.exit(f"catalogue line {number}: entry without {', '.join(sorted(missing))}")
            mutants.append(Mutant(fields["id"], fields["rule"], fields["file"],
                                  "\n".join(block["original"]) + "\n",
                                  "\n".join(block["replacement"]) + "\n",
                                  fields.get("equivalent", "")))
            fields, block, section = {}, {"original": [], "replacement": []}, None
        elif section is not None:
            block[section].append(line)
    if section is not None:
        sys.exit("catalogue: the last entry is not closed with '>>>'")
    return mutants


def run(command, timeout=None):
    return subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, errors="replace", timeout=timeout, check=False)


def read_source(path):
    return path.read_bytes().decode("utf-8")


def write_source(path, text):
    path.write_bytes(text.encode("utf-8"))


def occurrences(mutant, tree):
    return read_source(tree / mutant.path).count(mutant.original)


def sync_sources():
    """Brings the copy in line with the tree, writing only files whose bytes differ, so
    that their new times make the build redo exactly what changed (a copy that kept the
    tree's times could look older than objects a header mutant made it rebuild)."""
    skip = {"build", ".git"}
    wanted = set()
    for path in ROOT.rglob("*"):
        relative = path.relative_to(ROOT)
        if relative.parts[0] in skip or relative.parts[0].startswith("build-") or not path.is_file():
            continue
        wanted.add(relative)
        target = SOURCE_COPY / relative
        if not target.exists() or target.read_bytes() != path.read_bytes():
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(path, target)
            shutil.copymode(path, target)
    for path in list(SOURCE_COPY.rglob("*")):
        if path.is_file() and path.relative_to(SOURCE_COPY) not in wanted:
            path.unlink()


def configure():
    result = run(["cmake", "-S", str(SOURCE_COPY), "-B", str(BUILD), "-G", "Ninja",
                  "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG",
                  "-DTSUBASAMI_BUILD_UI=OFF", "-DTSUBASAMI_BUILD_BENCHMARKS=OFF",
                  "-DTSUBASAMI_HARDEN=OFF", "-DTSUBASAMI_WARNINGS_AS_ERRORS=OFF"])
    if result.returncode != 0:
        sys.exit("configure failed:\n" + result.stdout)


def build(jobs):
    return run(["cmake", "--build", str(BUILD), "-j", str(jobs)]).returncode == 0


def build_and_test(jobs, selection=""):
    """'unbuilt', 'killed' or 'survived' for the tree as it stands, and the failed test."""
    if not build(jobs):
        return "unbuilt", ""
    command = ["ctest", "--test-dir", str(BUILD), "-j", str(jobs), "--timeout", "120",
               "--stop-on-failure", "-E", TEST_EXCLUDE]
    if selection:
        command += ["-R", selection]
    try:
        tests = run(command, timeout=1800)
    except subprocess.TimeoutExpired:
        return "killed", "(the suite timed out)"
    if tests.returncode == 0:
        return "survived", ""
    failed = [line.split(" - ", 1)[1].split(" (")[0].strip()
              for line in tests.stdout.splitlines()
              if " - " in line and "(" in line and "(Not Run)" not in line]
    return "killed", failed[0].split("  #")[0] if failed else ""


def try_mutant(mutant, jobs, selection):
    target = SOURCE_COPY / mutant.path
    pristine = read_source(target)
    if pristine.count(mutant.original) != 1:
        return "stale", ""
    write_source(target, pristine.replace(mutant.original, mutant.replacement))
    try:
        return build_and_test(jobs, selection)
    finally:
        write_source(target, pristine)


def verdict_line(mutant, outcome, detail, seconds):
    note = f"  by {detail}" if outcome == "killed" and detail else ""
    if outcome == "survived" and mutant.equivalent:
        note = f"  (equivalent: {mutant.equivalent})"
    elif outcome == "survived":
        note = "  <-- a rule the suite does not catch"
    return f"{outcome:9} {mutant.ident:34} {seconds:4.0f}s  {mutant.rule}{note}"


def check_catalogue(mutants):
    """Every original text in its file exactly once; returns the number of stale ones."""
    stale = 0
    for mutant in mutants:
        path = ROOT / mutant.path
        count = occurrences(mutant, ROOT) if path.exists() else 0
        if count != 1:
            print(f"stale     {mutant.ident}: found {count} times in {mutant.path}")
            stale += 1
    print(f"{len(mutants)} mutants, {stale} stale")
    return stale


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--catalogue", default=str(ROOT / "tools" / "mutants.txt"))
    parser.add_argument("--only", default="", help="comma-separated mutant ids")
    parser.add_argument("--tests", default="", help="run only the tests matching this regex")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--check", action="store_true", help="only check that every mutant applies")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()

    mutants = parse_catalogue(pathlib.Path(args.catalogue).read_text(encoding="utf-8"))
    if len({m.ident for m in mutants}) != len(mutants):
        sys.exit("catalogue: two mutants share an id")
    if args.only:
        wanted = set(args.only.split(","))
        unknown = wanted - {m.ident for m in mutants}
        if unknown:
            sys.exit(f"no such mutant: {', '.join(sorted(unknown))}")
        mutants = [m for m in mutants if m.ident in wanted]
    if args.list:
        for mutant in mutants:
            print(f"{mutant.ident:34} {mutant.path}: {mutant.rule}")
        return 0
    if args.check:
        return 1 if check_catalogue(mutants) else 0

    started = time.monotonic()
    WORK.mkdir(parents=True, exist_ok=True)
    sync_sources()
    configure()
    if build_and_test(args.jobs, args.tests)[0] != "survived":
        sys.exit("the unmutated tree does not pass its own tests")

    problems, tally = 0, {}
    for mutant in mutants:
        mutant_started = time.monotonic()
        outcome, detail = try_mutant(mutant, args.jobs, args.tests)
        tally[outcome] = tally.get(outcome, 0) + 1
        print(verdict_line(mutant, outcome, detail, time.monotonic() - mutant_started), flush=True)
        if outcome == "stale" or (outcome == "survived" and not mutant.equivalent):
            problems += 1
    build(args.jobs)  # leave the copy built as it is, for the next run
    counts = ", ".join(f"{count} {outcome}" for outcome, count in sorted(tally.items()))
    minutes = (time.monotonic() - started) / 60
    print(f"{len(mutants)} mutants ({counts}) in {minutes:.0f} min, {problems} to look at")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
