"""The launch day's session page (session.html) in headless Chromium, as a recorder uses
it: the roster from an entry workbook, flights typed from the keyboard with a lost
station and a re-flight, the standings, a reload that keeps everything, the session
file and standings CSV that the tool agrees with byte for byte, and the sheets printed
to PDF and read back; and the page at a phone's width.
"""
import base64
import glob
import os
import subprocess
import tempfile
import time
import unittest
import zipfile

from selenium.webdriver.common.keys import Keys

from selenium.webdriver.support.ui import WebDriverWait

from accessibility_test import RUN_AXE, SERIOUS
from page_driver import CONFIG, SIZES, PageCase, emulate, new_driver
from site_server import SiteServer

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli", "session_fixtures")


def entry_workbook(path, rows):
    """A one-sheet .xlsx with inline strings, as a spreadsheet saves an entry list."""
    def cell(column, row, text):
        return f'<c r="{column}{row}" t="inlineStr"><is><t>{text}</t></is></c>'
    sheet_rows = "".join(
        f'<row r="{r}">' + "".join(cell("ABC"[c], r, text) for c, text in enumerate(values)) + "</row>"
        for r, values in enumerate(rows, start=1))
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    package = "http://schemas.openxmlformats.org/package/2006/relationships"
    files = {
        "[Content_Types].xml":
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/'
            'vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/'
            'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
        "_rels/.rels": f'<Relationships xmlns="{package}"><Relationship Id="rId1" '
                       f'Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": f'<workbook xmlns="{main}" xmlns:r="{rel}"><sheets>'
                           '<sheet name="エントリー" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": f'<Relationships xmlns="{package}"><Relationship Id="rId1" '
                                      f'Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": f'<worksheet xmlns="{main}"><sheetData>{sheet_rows}</sheetData></worksheet>',
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        for name, text in files.items():
            book.writestr(name, '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>' + text)


class SessionPageTest(PageCase):
    def setUp(self):
        emulate(self.driver, SIZES[self.size])
        self.driver.get(self.server.url + "session.html")
        self.js("localStorage.clear()")
        self.open_page()
        for old in glob.glob(os.path.join(self.downloads, "*")):
            os.unlink(old)

    def open_page(self):
        self.driver.get(self.server.url + "session.html")
        self.wait_for(lambda: self.js("return document.body.dataset.ready === 'true'"))

    def rows(self, table_id):
        return self.js(f"return [...document.querySelectorAll('#{table_id} tbody tr')]"
                       ".map((row) => [...row.cells].map((cell) => cell.textContent))")

    def type_into(self, element_id, text):
        box = self.box(element_id)
        box.clear()
        box.send_keys(text)

    def record(self, bib, readings):
        """Types a flight as the stations call it, and Enter records it."""
        self.type_into("FlightBib", bib)
        for element_id, text in zip(["Theta1", "Phi1", "Theta2", "Phi2"], readings):
            self.type_into(element_id, text)
        preview = self.box("FlightPreview").text
        self.box("Phi2").send_keys(Keys.ENTER)
        self.wait_for(lambda: self.active_id() == "FlightBib" and self.value("FlightBib") == "")
        return preview

    def downloaded(self, suffix):
        self.wait_for(lambda: glob.glob(os.path.join(self.downloads, "*" + suffix)))
        time.sleep(0.3)
        path = glob.glob(os.path.join(self.downloads, "*" + suffix))[0]
        with open(path, "rb") as file:
            data = file.read()
        os.unlink(path)
        return path, data

    def tool(self, *args):
        done = subprocess.run([CONFIG["cli"], *args], capture_output=True,
                              env={"LANG": "ja_JP.UTF-8", "PATH": os.environ.get("PATH", "")})
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        return done.stdout

    def set_up_day(self):
        self.type_into("SetupL1", "300")
        self.type_into("SetupL2", "400")
        self.js("const rule = document.getElementById('Rule'); rule.value = 're-flight';"
                "rule.dispatchEvent(new Event('change'))")
        with tempfile.TemporaryDirectory() as folder:
            book = os.path.join(folder, "entries.xlsx")
            entry_workbook(book, [["ゼッケン", "氏名", "チーム"], ["1", "山田 花子", "1班"],
                                  ["2", "佐藤 太郎", "1班"], ["3", "鈴木 一郎", "2班"]])
            self.box("RosterFile").send_keys(book)
            self.wait_for(lambda: len(self.rows("RosterTable")) == 3)
        self.assertIn("3 人", self.box("RosterStatus").text)

    def test_a_launch_day_from_the_roster_to_the_printed_sheets(self):
        self.set_up_day()
        self.assertEqual(self.record("1", ["30", "40", "20", "35"]), "山田 花子：有効　高さ 203.0 m")
        self.assertEqual(self.record("2", ["30", "40", "", "ロスト"]), "佐藤 太郎：再飛行：観測点2がロスト")
        self.record("2", ["30", "40", "20", "35"])  # owed a re-flight: marked as one by itself
        self.record("3", ["20", "40", "30", "35"])
        flights = self.rows("FlightTable")
        self.assertEqual([row[7] for row in flights], [
            "有効", "再飛行：観測点2がロスト", "再飛行の記録。有効", "再飛行：一致が確かめられない（食い違っている）"])
        self.assertEqual(flights[1][6], "ロスト")
        self.assertEqual([row[4] for row in flights], ["1", "1", "1", "1"])  # a re-flight flies its attempt again
        standings = self.js("return [...document.querySelectorAll('#Standings table')].map((t) =>"
                            "[...t.tBodies[0].rows].map((r) => [...r.cells].map((c) => c.textContent)))")
        self.assertEqual([row[:2] for row in standings[0]], [["1", "1"], ["1", "2"], ["—", "3"]])  # a tie
        self.assertEqual(standings[1][0][:3], ["1", "1班", "406.0"])
        self.screenshot("session-day")

        self.open_page()  # a reload, as after a closed tab
        self.assertEqual(len(self.rows("FlightTable")), 4)
        self.assertEqual(self.value("SetupL1"), "300")

        self.box("ExportSession").click()
        _, session_file = self.downloaded(".json")
        self.box("ExportStandings").click()
        _, page_csv = self.downloaded(".csv")
        with tempfile.NamedTemporaryFile(suffix=".json") as saved:
            saved.write(session_file)
            saved.flush()
            self.assertEqual(page_csv, self.tool("--session", saved.name, "--standings"))
        self.check_print()

    def check_print(self):
        self.js("renderSheets()")
        pdf = self.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})
        os.makedirs(CONFIG["shots"], exist_ok=True)
        path = os.path.join(CONFIG["shots"], "session-sheets.pdf")  # an artefact to look at
        with open(path, "wb") as file:
            file.write(base64.b64decode(pdf["data"]))
        info = subprocess.run(["pdfinfo", path], check=True, capture_output=True, text=True).stdout
        text = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True, text=True).stdout
        pages = self.js("return document.querySelectorAll('.sheet-page').length")
        self.assertRegex(info, rf"Pages:\s+{pages}\n")  # one sheet a page
        self.assertIn("pts (A4)", info)
        for words in ("山田 花子", "203.0", "ロスト", "再飛行", "鈴木 一郎"):
            self.assertIn(words, text)

    def test_the_same_standings_as_the_tool_for_a_session_file(self):
        day = os.path.join(FIXTURES, "day.json")
        self.box("ImportSession").send_keys(os.path.abspath(day))
        self.wait_for(lambda: len(self.rows("FlightTable")) == 5)
        self.box("ExportStandings").click()
        _, page_csv = self.downloaded(".csv")
        self.assertEqual(page_csv, self.tool("--session", day, "--standings"))
        self.box("ExportFlights").click()
        _, flights_csv = self.downloaded(".csv")
        self.assertEqual(flights_csv, self.tool("--session", day))

    def test_opening_a_file_over_a_session_asks_first(self):
        day = os.path.abspath(os.path.join(FIXTURES, "day.json"))
        self.box("ImportSession").send_keys(day)
        self.wait_for(lambda: len(self.rows("FlightTable")) == 5)
        self.js("window.confirm = () => false; document.querySelector('#FlightTable .remove').click()")
        self.assertEqual(len(self.rows("FlightTable")), 5)  # refused: nothing removed
        self.type_into("SetupL1", "7")
        self.box("ImportSession").send_keys(day)
        time.sleep(0.5)
        self.assertEqual(self.value("SetupL1"), "7")  # refused: the session stays as it was
        self.js("window.confirm = () => true")
        self.box("ImportSession").send_keys(day)
        self.wait_for(lambda: self.value("SetupL1") == "300")

    def test_the_setup_shows_the_methods_own_fields_and_problems(self):
        def choose(method):
            self.js("const m = document.getElementById('Method'); m.value = arguments[0];"
                    "m.dispatchEvent(new Event('change'))", method)
        problems = "return [...document.querySelectorAll('#Problems li')].map((li) => li.textContent)"
        choose("baseline")
        self.assertEqual([self.box(i).is_displayed() for i in ("SetupL1", "SetupBaseline", "Theta1")],
                         [False, True, False])
        self.type_into("SetupBaseline", "200")
        self.type_into("SetupEye1", "-1")
        self.wait_for(lambda: len(self.js(problems)) == 1)  # the module's words, once typing pauses
        choose("two-line")  # eye heights belong to the baseline: no problem under the two-line method
        self.type_into("SetupL1", "300")
        self.type_into("SetupL2", "400")
        self.wait_for(lambda: self.js(problems) == [])
        self.assertTrue(self.box("Theta1").is_displayed())

    def test_the_sheets_in_english_when_chosen_and_after_a_reload(self):
        self.box("ImportSession").send_keys(os.path.abspath(os.path.join(FIXTURES, "day.json")))
        self.wait_for(lambda: len(self.rows("FlightTable")) == 5)
        sheets = "renderSheets(); return document.getElementById('Sheets').textContent"
        self.assertIn("飛行記録", self.js(sheets))
        self.js("const l = document.getElementById('SheetLanguage'); l.value = '1';"
                "l.dispatchEvent(new Event('change'))")
        self.open_page()
        text = self.js(sheets)
        self.assertIn("Flight record", text)
        self.assertNotIn("飛行記録", text)

    def test_axe_finds_nothing_serious_on_a_full_session(self):
        if not CONFIG["axe"]:
            self.skipTest("no axe-core given")
        self.box("ImportSession").send_keys(os.path.abspath(os.path.join(FIXTURES, "day.json")))
        self.wait_for(lambda: len(self.rows("FlightTable")) == 5)
        self.type_into("FlightBib", "1")
        with open(CONFIG["axe"], encoding="utf-8") as file:
            self.js(file.read())
        self.driver.set_script_timeout(60)
        found = self.driver.execute_async_script(RUN_AXE)
        for violation in found:
            print(f"  axe {violation['impact']}: {violation['id']} ({violation['help']}) {violation['nodes']}")
        self.assertEqual([v["id"] for v in found if v["impact"] in SERIOUS], [])

    def test_a_phone_gets_large_targets_and_no_sideways_scrolling(self):
        self.box("ImportSession").send_keys(os.path.abspath(os.path.join(FIXTURES, "day.json")))
        self.wait_for(lambda: len(self.rows("FlightTable")) == 5)
        for size in ("small-320x568", "phone-390x844"):
            with self.subTest(size):
                emulate(self.driver, SIZES[size])
                self.assertLessEqual(self.js("return document.documentElement.scrollWidth"),
                                     self.js("return innerWidth"))
                small = self.js(
                    "return [...document.querySelectorAll('main button, main input, main select, main a')]"
                    ".filter((e) => e.offsetParent && e.type !== 'checkbox' && e.type !== 'file')"
                    ".map((e) => [e.id || e.textContent, e.getBoundingClientRect(), getComputedStyle(e).fontSize])"
                    ".filter(([, r, f]) => r.height < 44 || r.width < 44 || parseFloat(f) < 16)"
                    ".map(([name]) => name)")
                self.assertEqual(small, [])
                self.screenshot(f"session-{size}")


class SessionOfflineTest(unittest.TestCase):
    def test_the_session_page_opens_offline_with_what_was_typed(self):
        server = SiteServer(CONFIG["site"])
        driver = new_driver()
        try:
            driver.get(server.url + "index.html")
            driver.find_element("id", "SessionLink").click()  # reached from the calculator's page
            WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                "return document.body.dataset.ready === 'true' && navigator.serviceWorker.controller !== null")
                or d.refresh())
            driver.find_element("id", "SetupL1").send_keys("123")
            server.stop()
            server = None
            driver.refresh()
            WebDriverWait(driver, 5).until(lambda d: d.execute_script("return document.body.dataset.ready"))
            self.assertEqual(driver.find_element("id", "SetupL1").get_attribute("value"), "123")
            self.assertEqual(driver.find_element("id", "ModuleStatus").get_attribute("hidden"), "true")
        finally:
            driver.quit()
            if server:
                server.stop()


if __name__ == "__main__":
    unittest.main()
