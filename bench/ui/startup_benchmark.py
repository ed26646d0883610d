#!/usr/bin/env python3
"""Start-up time and peak memory of the window against a minimal Qt Widgets window.

Each program runs with the first-paint probe preloaded: the probe notes when the first
frame has been painted and closes the window. Start-up is the time from just before the
process is spawned to that moment; peak memory is the child's maximum resident set size
as the kernel reports it to wait4 (what /usr/bin/time -v prints). The two programs
alternate, with a pause between runs, on one X server (a fresh Xvfb when DISPLAY is
unset). The medians and their ratios are printed, and the median and middle half of the
ratios of each pair of neighbouring runs, which a shared machine's load disturbs less;
nothing is asserted.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time

PROBE_LINE = "first-paint-monotonic-ns "
RUN_TIMEOUT_SECONDS = 30
# What the window may take beyond the minimal window: the design's font, its diagram,
# its translations and checks cost this much at most.
TARGET_TIME = 1.05
TARGET_MEMORY = 1.08


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the tsubasami executable")
    parser.add_argument("--baseline", required=True, help="the minimal window executable")
    parser.add_argument("--probe", required=True, help="the first-paint probe library")
    parser.add_argument("--runs", type=int, default=40, help="runs of each program")
    parser.add_argument("--pause", type=float, default=0.15, help="seconds between runs")
    return parser.parse_args()


def rerun_under_xvfb():
    if shutil.which("xvfb-run") is None:
        sys.exit("no DISPLAY and no xvfb-run: cannot measure")
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp",
               sys.executable] + sys.argv
    sys.exit(subprocess.call(command))


def run_once(executable, probe):
    """Returns (milliseconds to first paint, peak RSS in MiB, exit code)."""
    environment = dict(os.environ, LD_PRELOAD=os.path.abspath(probe), QT_QPA_PLATFORM="xcb")
    start = time.monotonic_ns()
    child = subprocess.Popen([os.path.abspath(executable)], env=environment,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    watchdog = threading.Timer(RUN_TIMEOUT_SECONDS, child.kill)
    watchdog.start()
    stderr = child.stderr.read()
    _, status, usage = os.wait4(child.pid, 0)
    watchdog.cancel()
    child.returncode = os.waitstatus_to_exitcode(status)
    painted = [int(line.split()[1]) for line in stderr.splitlines()
               if line.startswith(PROBE_LINE)]
    if not painted:
        raise RuntimeError(f"{executable} never painted:\n{stderr}")
    return (painted[0] - start) / 1e6, usage.ru_maxrss / 1024.0, child.returncode


def measure(arguments):
    programs = {"tsubasami": arguments.program, "minimal": arguments.baseline}
    results = {name: {"ms": [], "mib": []} for name in programs}
    for name, path in programs.items():  # one warm-up run each: caches, fonts
        run_once(path, arguments.probe)
    for _ in range(arguments.runs):
        for name, path in programs.items():
            time.sleep(arguments.pause)
            ms, mib, code = run_once(path, arguments.probe)
            if code != 0:
                raise RuntimeError(f"{name} exited with {code}")
            results[name]["ms"].append(ms)
            results[name]["mib"].append(mib)
    return results


def paired_ratios(results, kind):
    """Each run of the window over the minimal window's run next to it: the machine's
    load, shared by the two, cancels out."""
    return [a / b for a, b in zip(results["tsubasami"][kind], results["minimal"][kind])]


def quartiles(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 4], ordered[(3 * len(ordered)) // 4]


def report(results, runs):
    medians = {name: {kind: statistics.median(values) for kind, values in kinds.items()}
               for name, kinds in results.items()}
    print(f"runs per program: {runs}")
    for name, values in medians.items():
        print(f"{name:10s} start-up to first paint {values['ms']:7.1f} ms   "
              f"peak RSS {values['mib']:6.1f} MiB")
    ratio_time = medians["tsubasami"]["ms"] / medians["minimal"]["ms"]
    ratio_memory = medians["tsubasami"]["mib"] / medians["minimal"]["mib"]
    print(f"ratio of the medians: start-up {ratio_time:.3f}   peak RSS {ratio_memory:.3f}"
          f"   (targets {TARGET_TIME} and {TARGET_MEMORY})")
    for kind, label in (("ms", "start-up"), ("mib", "peak RSS")):
        ratios = paired_ratios(results, kind)
        low, high = quartiles(ratios)
        print(f"paired ratios, {label:8s}: median {statistics.median(ratios):.3f}, "
              f"middle half {low:.3f} to {high:.3f}")


def main():
    arguments = parse_arguments()
    if not os.environ.get("DISPLAY"):
        rerun_under_xvfb()
    report(measure(arguments), arguments.runs)


if __name__ == "__main__":
    main()
