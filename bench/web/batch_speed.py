"""The page's batch against the tool's on the same large flight log: a 20 MB file of
474,593 rows (as a season's logs merged), through `tsubasami-calc --batch` and through
the page in headless Chromium (chosen with the file button, run in the batch's worker),
interleaved run by run.

    /usr/bin/python3 bench/web/batch_speed.py [SITE_DIR [TSUBASAMI-CALC [RUNS [ROWS]]]]
        default build/wasm/site, build/default/cli/tsubasami-calc, 3, 474593

Reported, median and range in seconds: the tool (process start to end, output to a
file), the page (the file chosen until the result is offered, the page's own marks),
their ratio (the target: at most 3), and the page's JavaScript heap once the result is
offered (the worker and its module's memory are gone by then). A figure, not a test.
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_driver import new_driver  # noqa: E402
from site_server import SiteServer  # noqa: E402

FINISHED = """
const done = arguments[arguments.length - 1];
const wait = () => {
  const end = performance.getEntriesByName('batch-done');
  if (end.length === 0) { setTimeout(wait, 20); return; }
  const start = performance.getEntriesByName('batch-start')[0];
  done([(end[0].startTime - start.startTime) / 1000, document.getElementById('BatchStatus').textContent,
        performance.memory ? performance.memory.usedJSHeapSize : 0]);
};
wait();
"""


def write_log(path, rows):
    rng = random.Random(20261215)
    with open(path, "w", encoding="ascii") as log:
        log.write("No,L1,L2,T1,T2,P1,P2\n")
        for i in range(rows):
            log.write(f"{i + 1},{50 + rng.random() * 450:.2f},{50 + rng.random() * 450:.2f},"
                      f"{5 + rng.random() * 80:.2f},{5 + rng.random() * 80:.2f},{5 + rng.random() * 80:.2f},"
                      f"{5 + rng.random() * 80:.2f}\n")


def tool_seconds(tool, log, out):
    started = time.perf_counter()
    with open(out, "wb") as sink:
        subprocess.run([tool, "--batch", log], stdout=sink, stderr=subprocess.DEVNULL, check=False,
                       env={**os.environ, "LC_ALL": "C", "LANGUAGE": ""})
    return time.perf_counter() - started


def page_seconds(driver, url, log):
    driver.get(url)
    driver.set_script_timeout(600)
    driver.find_element("id", "BatchFile").send_keys(log)
    seconds, status, heap = driver.execute_async_script(FINISHED)
    if "行を計算しました" not in status:
        raise SystemExit(f"the page did not compute the log: {status}")
    return seconds, heap


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/wasm/site")
    tool = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "build/default/cli/tsubasami-calc")
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    rows = int(sys.argv[4]) if len(sys.argv) > 4 else 474593
    with tempfile.TemporaryDirectory() as work:
        log = os.path.join(work, "season.csv")
        write_log(log, rows)
        megabytes = os.path.getsize(log) / 1e6
        server = SiteServer(site)
        driver = new_driver()
        tools, pages, heaps = [], [], []
        try:
            for _ in range(runs):
                tools.append(tool_seconds(tool, log, os.path.join(work, "out.csv")))
                seconds, heap = page_seconds(driver, server.url, log)
                pages.append(seconds)
                heaps.append(heap)
        finally:
            driver.quit()
            server.stop()
    print(f"batch of {rows} rows ({megabytes:.1f} MB), {runs} runs (s): median [min - max]")
    print(f"  tool  {statistics.median(tools):7.2f}  [{min(tools):.2f} - {max(tools):.2f}]")
    print(f"  page  {statistics.median(pages):7.2f}  [{min(pages):.2f} - {max(pages):.2f}]")
    print(f"  page / tool: {statistics.median(pages) / statistics.median(tools):.2f} (target: at most 3)")
    print(f"  the page's JavaScript heap with the result offered: {statistics.median(heaps) / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
