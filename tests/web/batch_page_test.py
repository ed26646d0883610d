"""Flight logs on the page: the batch runs in a worker with a progress bar and 中止, the
window computes meanwhile, the download is the tool's bytes, and what the module reports
decides what the page says and whether anything is offered for saving: an empty file, a
file of no rows, a file the batch refuses (any status but 0) and a file whose rows all
failed.
"""
import os
import random
import subprocess
import tempfile

from page_driver import CONFIG, PageCase, rect

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli", "fixtures")


def write_log(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as file:
        file.write(data)
    return path


def many_rows(count):
    """A flight log of `count` typical rows, about 42 bytes each."""
    rng = random.Random(20)
    lines = ["No,L1,L2,T1,T2,P1,P2"]
    for i in range(count):
        lines.append(f"{i + 1},{50 + rng.random() * 450:.2f},{50 + rng.random() * 450:.2f},{5 + rng.random() * 80:.2f},"
                     f"{5 + rng.random() * 80:.2f},{5 + rng.random() * 80:.2f},{5 + rng.random() * 80:.2f}")
    return ("\n".join(lines) + "\n").encode()


class BatchPageTest(PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = tempfile.mkdtemp()
        cls.large = write_log(cls.folder, "large.csv", many_rows(300000))

    def status(self):
        return self.box("BatchStatus").text

    def offered(self):
        return self.shown("BatchDownload")

    def test_the_download_is_what_the_tool_writes(self):
        if not CONFIG["cli"]:
            self.skipTest("no native tsubasami-calc given")
        log = os.path.abspath(os.path.join(FIXTURES, "excel-unicode-text", "input.txt"))  # UTF-16LE, tabs
        expected = subprocess.run([CONFIG["cli"], "--batch", log], capture_output=True, check=False,
                                  env={**os.environ, "LC_ALL": "C", "LANGUAGE": ""}).stdout
        self.choose_file(log)
        self.wait_for(self.batch_finished)
        self.assertTrue(self.offered())
        link = self.box("BatchDownload")
        self.assertEqual(link.get_attribute("download"), "input-高さ.txt")
        self.assertIn("rows read", self.box("BatchReport").text)
        link.click()
        saved = os.path.join(self.downloads, "input-高さ.txt")
        self.wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) == len(expected))
        with open(saved, "rb") as file:
            self.assertEqual(file.read(), expected)

    def test_a_large_log_shows_its_progress_while_the_window_computes(self):
        self.choose_file(self.large)
        self.wait_for(lambda: 0 < self.js("return document.getElementById('BatchProgress').value") < 1)
        self.assertTrue(self.shown("BatchCancel"))
        self.compute(["100", "100", "45", "45", "45", "45"], "70.7")  # the page is not blocked
        self.assertTrue(self.js("return FlightLogs.running()"))
        self.wait_for(self.batch_finished, timeout=120)
        self.assertIn("300000 行を計算しました", self.status())
        self.assertTrue(self.offered())
        self.assertFalse(self.shown("BatchProgress") or self.shown("BatchCancel"))
        self.assertEqual(self.active_id(), "P2Edit")  # busy in the window: the keyboard stays there
        top, height = rect(self.driver, "BatchPanel")[1], self.js("return innerHeight")
        scrolled = self.js("return scrollY")
        self.assertLess(top - scrolled, height)  # scrolled into view
        self.screenshot("batch-large-done")

    def test_cancel_stops_the_worker_and_offers_nothing(self):
        self.choose_file(self.large)
        self.wait_for(lambda: self.js("return document.getElementById('BatchProgress').value") > 0)
        self.js("document.getElementById('BatchCancel').focus()")
        self.keys(" ")
        self.assertFalse(self.js("return FlightLogs.running()"))
        self.assertIn("中止しました", self.status())
        self.assertFalse(self.offered())
        self.assertFalse(self.shown("BatchCancel"))
        self.assertEqual(self.active_id(), "BatchPanel")

    def test_a_file_still_being_read_is_dropped_by_cancel_or_by_the_next_file(self):
        # A file that takes half a second to read, as a large one from a slow disk does.
        slow = """FlightLogs.process({ name: 'slow.csv', arrayBuffer: () => new Promise((done) => setTimeout(
                    () => done(new TextEncoder().encode('1,2,3,4,5,6\\n').buffer), 500)) })"""
        self.js(slow)
        self.box("BatchCancel").click()
        self.assertIn("slow.csv の計算を中止しました", self.status())
        self.js("return new Promise((done) => setTimeout(done, 900))")
        self.assertIn("slow.csv の計算を中止しました", self.status())  # what was read went nowhere
        self.assertFalse(self.offered())

        self.js(slow)
        self.js("FlightLogs.process(new File(['L1,L2,T1,T2,P1,P2\\n100,100,45,45,45,45\\n'], 'next.csv'))")
        self.wait_for(self.batch_finished)
        self.js("return new Promise((done) => setTimeout(done, 900))")
        self.assertIn("next.csv の 1 行を計算しました", self.status())  # not the slow file's, finished later
        self.assertEqual(self.box("BatchDownload").get_attribute("download"), "next-高さ.csv")

    def test_what_the_module_reports_decides_what_is_offered(self):
        cases = [  # name, file name, bytes, said, offered
            ("an empty file", "empty.csv", b"", "計算できませんでした", False),  # refused, as the tool does
            ("column names alone", "header.csv", b"L1,L2,T1,T2,P1,P2\r\n", "計算する行がありませんでした", False),
            ("the batch stops on wrong names", "names.csv", b"L1,L2,T1,T2,P1,P1\n1,2,3,4,5,6\n",
             "計算できませんでした", False),
            ("every row failed", "bad.csv", b"1,2,3\n0,0,0,0,0,0\n", "答えの出なかった行があります", True),
        ]
        for name, file_name, data, said, offered in cases:
            with self.subTest(name):
                self.setUp()
                self.choose_file(write_log(self.folder, file_name, data))
                self.wait_for(self.batch_finished)
                self.assertIn(said, self.status())
                self.assertEqual(self.offered(), offered)
                self.assertEqual(self.js("return document.getElementById('BatchStatus').classList.contains('failed')"),
                                 not offered)
                self.assertTrue(self.box("BatchReport").text.strip())  # the module's report, as it is
                self.screenshot(f"batch-{file_name[:-4]}")

    def test_the_drop_hint_shows_only_where_a_file_can_be_dropped(self):
        self.load("phone-390x844")
        self.assertFalse(self.shown("DropHint"))  # a touch screen: no dragging of files
        self.js("document.dispatchEvent(new DragEvent('dragover', {dataTransfer: (() => {"
                "const d = new DataTransfer(); d.items.add(new File(['x'], 'a.csv')); return d; })(),"
                "bubbles: true, cancelable: true}))")
        self.assertTrue(self.shown("DropHint"))  # but a file is being dragged here: say where it goes

    def test_a_dropped_file_is_computed(self):
        self.js("""const d = new DataTransfer();
                   d.items.add(new File(['L1,L2,T1,T2,P1,P2\\n100,100,45,45,45,45\\n'], 'dropped.csv'));
                   document.dispatchEvent(new DragEvent('drop', {dataTransfer: d, bubbles: true, cancelable: true}))""")
        self.wait_for(self.batch_finished)
        self.assertIn("dropped.csv の 1 行を計算しました", self.status())
        self.assertEqual(self.box("BatchDownload").get_attribute("download"), "dropped-高さ.csv")
