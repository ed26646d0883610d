"""How long the page takes from a cold headless Chromium to a computed answer, against an
empty page loaded the same way.

    /usr/bin/python3 bench/web/cold_start.py [SITE_DIR] [RUNS]    default build/wasm/site, 7

Each run starts a new browser with an empty profile (no cache, no service worker) and
opens the site served from 127.0.0.1. A script the browser runs in the page before the
page's own (so no round trip to the driver is counted) types the worked example's six
values as soon as the document is parsed, presses 計算 and notes when "70.7" is in the
answer box. Reported, median and range over the runs, in milliseconds from the start of
the navigation:
  dom      the document parsed (DOMContentLoaded)
  module   the calculation's module ready (the page's own mark)
  load     the load event: scripts, diagram, module
  answer   the answer in the box
and the same navigation's load event for an empty page, with the ratio of the medians:
the answer within 2x of the empty page is the target. For what the browser spends on the
page itself, the load event of the same page without its scripts (its form controls,
Japanese text, style and diagram, no module) is reported too. The batch's module is not
loaded at all. A figure, not a test: nothing here fails on time.
"""
import os
import re
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_driver import new_driver  # noqa: E402
from site_server import SiteServer  # noqa: E402

TYPE_AND_PRESS = """
document.addEventListener('DOMContentLoaded', () => {
  const values = ['100', '100', '45', '45', '45', '45'];
  ['L1Edit', 'L2Edit', 'T1Edit', 'T2Edit', 'P1Edit', 'P2Edit'].forEach((id, i) => {
    document.getElementById(id).value = values[i];
  });
  document.getElementById('CalcButton').click();
  const channel = new MessageChannel();  // a loop without the timers' 4 ms clamp
  channel.port1.onmessage = () => {
    if (document.getElementById('AnsEdit').value === '70.7') window.answeredAt = performance.now();
    else channel.port2.postMessage(0);
  };
  channel.port2.postMessage(0);
});
"""

READ = """
const done = arguments[arguments.length - 1];
const wait = () => {
  if (window.answeredAt === undefined || performance.getEntriesByType('navigation')[0].loadEventEnd === 0) {
    setTimeout(wait, 10);
    return;
  }
  const navigation = performance.getEntriesByType('navigation')[0];
  const module = performance.getEntriesByName('module-ready')[0];
  const batch = performance.getEntriesByType('resource').some(e => e.name.includes('tsubasami-batch'));
  done([navigation.domContentLoadedEventEnd, module ? module.startTime : 0, navigation.loadEventEnd,
        window.answeredAt, batch]);
};
wait();
"""


def one_run(url):
    driver = new_driver()
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TYPE_AND_PRESS})
        driver.get(url)
        dom, module, load, answer, batch = driver.execute_async_script(READ)
        if batch:
            raise SystemExit("the batch's module was loaded before any file was chosen")
        return {"dom": dom, "module": module, "load": load, "answer": answer}
    finally:
        driver.quit()


def cold_page_load(url):
    """A cold navigation to a page without the answer script: its load event."""
    driver = new_driver()
    try:
        driver.get(url)
        return driver.execute_script("return performance.getEntriesByType('navigation')[0].loadEventEnd")
    finally:
        driver.quit()


def page_without_scripts(site, into):
    """The site copied into `into`, its index.html with every script taken out."""
    shutil.copytree(site, into, dirs_exist_ok=True)
    index = os.path.join(into, "index.html")
    with open(index, encoding="utf-8") as page:
        html = re.sub(r"<script\b.*?</script>\n?", "", page.read(), flags=re.DOTALL)
    with open(index, "w", encoding="utf-8") as page:
        page.write(html)


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/wasm/site")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    with tempfile.TemporaryDirectory() as empty, tempfile.TemporaryDirectory() as bare:
        with open(os.path.join(empty, "index.html"), "w", encoding="utf-8") as page:
            page.write("<!doctype html><title>blank</title>")
        page_without_scripts(site, bare)
        servers = [SiteServer(site), SiteServer(empty), SiteServer(bare)]
        try:
            results, blank, static = [], [], []
            for _ in range(runs):  # interleaved, so that all see the same machine
                results.append(one_run(servers[0].url))
                blank.append(cold_page_load(servers[1].url))
                static.append(cold_page_load(servers[2].url))
        finally:
            for server in servers:
                server.stop()
    print(f"cold start to answer, {runs} runs (ms from the navigation's start): median [min - max]")
    for name in ("dom", "module", "load", "answer"):
        values = [result[name] for result in results]
        print(f"  {name:8s} {statistics.median(values):7.0f}  [{min(values):.0f} - {max(values):.0f}]")
    print(f"  an empty page's load: {statistics.median(blank):.0f}  [{min(blank):.0f} - {max(blank):.0f}]")
    print(f"  the page without its scripts, load: {statistics.median(static):.0f}"
          f"  [{min(static):.0f} - {max(static):.0f}]")
    answer = statistics.median(result["answer"] for result in results)
    print(f"  answer / empty page: {answer / statistics.median(blank):.2f} (target: at most 2)")
    print(f"  answer / the page without its scripts: {answer / statistics.median(static):.2f}")


if __name__ == "__main__":
    main()
