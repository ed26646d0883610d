"""How long the page takes from a cold headless Chromium to a computed answer.

    /usr/bin/python3 bench/web/cold_start.py [SITE_DIR] [RUNS]    default build/wasm/site, 5

Each run starts a new browser with an empty profile (no cache, no service worker),
opens the site served from 127.0.0.1, types the worked example's six values, presses
計算 and waits for "70.7". Reported, median and range over the runs, in milliseconds:
  browser   starting Chromium and its driver
  page      the driver's navigation call, until the load event
  dom       navigation start until the document is parsed (the page's own clock)
  load      navigation start until the load event: scripts, diagram, wasm compiled
  answer    navigation start until the answer is in the box
  total     browser start until the answer
A figure, not a test: nothing here fails on time.
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser_test import new_driver  # noqa: E402
from site_server import SiteServer  # noqa: E402

COMPUTE = """
const done = arguments[arguments.length - 1];
const values = ['100', '100', '45', '45', '45', '45'];
['L1Edit', 'L2Edit', 'T1Edit', 'T2Edit', 'P1Edit', 'P2Edit'].forEach((id, i) => {
  document.getElementById(id).value = values[i];
});
document.getElementById('CalcButton').click();
const poll = () => {
  if (document.getElementById('AnsEdit').value !== '70.7') {
    setTimeout(poll, 0);
    return;
  }
  const navigation = performance.getEntriesByType('navigation')[0];
  done([navigation.domContentLoadedEventEnd, navigation.loadEventEnd, performance.now()]);
};
poll();
"""


def one_run(url):
    started = time.perf_counter()
    driver = new_driver()
    try:
        launched = time.perf_counter()
        driver.get(url)
        loaded = time.perf_counter()
        ready_ms, load_ms, answer_ms = driver.execute_async_script(COMPUTE)
        answered = time.perf_counter()
        return {"browser": (launched - started) * 1000, "page": (loaded - launched) * 1000,
                "dom": ready_ms, "load": load_ms, "answer": answer_ms, "total": (answered - started) * 1000}
    finally:
        driver.quit()


def blank_page_load(url):
    """The same cold navigation to an empty page: what the browser itself costs."""
    driver = new_driver()
    try:
        driver.get(url)
        return driver.execute_script("return performance.getEntriesByType('navigation')[0].loadEventEnd")
    finally:
        driver.quit()


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/wasm/site")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server = SiteServer(site)
    try:
        results = [one_run(server.url) for _ in range(runs)]
    finally:
        server.stop()
    with tempfile.TemporaryDirectory() as empty:
        with open(os.path.join(empty, "index.html"), "w", encoding="utf-8") as page:
            page.write("<!doctype html><title>blank</title>")
        server = SiteServer(empty)
        try:
            blank = [blank_page_load(server.url) for _ in range(runs)]
        finally:
            server.stop()
    print(f"cold start to answer, {runs} runs (ms): median [min - max]")
    for name in ("browser", "page", "dom", "load", "answer", "total"):
        values = [result[name] for result in results]
        print(f"  {name:8s} {statistics.median(values):7.0f}  [{min(values):.0f} - {max(values):.0f}]")
    spread = f"[{min(blank):.0f} - {max(blank):.0f}]"
    print(f"  an empty page's load, for comparison: {statistics.median(blank):.0f}  {spread}")


if __name__ == "__main__":
    main()
