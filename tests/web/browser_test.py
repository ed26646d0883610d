"""The page in headless Chromium, served from localhost: the window's behaviour, the
messages, pasting a row, the measurement check, a flight log through the batch, an
offline reload, and screenshots at desktop and phone sizes.

    /usr/bin/python3 tests/web/browser_test.py SITE_DIR SCREENSHOT_DIR [CLI]

CLI, when given, is a native tsubasami-calc whose --batch output the page's download
must equal byte for byte.
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from site_server import SiteServer

SITE_DIR = SCREENSHOT_DIR = CLI = None
INPUTS = ["L1Edit", "L2Edit", "T1Edit", "T2Edit", "P1Edit", "P2Edit"]
TAB_ORDER = INPUTS + ["CalcButton", "AnsEdit"]
BAD = "入力に問題があります。\n半角英数字のみを入力してください。"
ZERO = "φ1またはφ2が0の場合は計算できません。"
NONE = "計算できませんでした。"


def new_driver(download_dir=None):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,800"):
        options.add_argument(argument)
    if download_dir:
        options.add_experimental_option("prefs", {"download.default_directory": download_dir})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def enter_six_and_wait_for(driver, values, answer):
    """Replaces the six boxes' texts, presses Enter in the last and waits for the answer."""
    for element_id, value in zip(INPUTS, values):
        box = driver.find_element(By.ID, element_id)
        box.clear()
        box.send_keys(value)
    driver.find_element(By.ID, "P2Edit").send_keys(Keys.ENTER)
    WebDriverWait(driver, 5).until(lambda d: d.find_element(By.ID, "AnsEdit").get_attribute("value") == answer)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(SITE_DIR)
        cls.downloads = tempfile.mkdtemp()
        cls.driver = new_driver(cls.downloads)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def setUp(self):
        self.driver.get(self.server.url)
        self.wait_for(lambda: self.active_id() == "L1Edit")

    def wait_for(self, condition, timeout=5):
        return WebDriverWait(self.driver, timeout).until(lambda _: condition())

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def active_id(self):
        return self.js("return document.activeElement && document.activeElement.id")

    def box(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def keys(self, *keys):
        webdriver.ActionChains(self.driver).send_keys(*keys).perform()

    def type_six(self, values):
        """Types the values as a person does: each box entered by Tab, its text replaced."""
        self.box("L1Edit").click()
        self.js("document.getElementById('L1Edit').select()")
        for i, value in enumerate(values):
            self.keys(value)
            if i < 5:
                self.keys(Keys.TAB)

    def message(self):
        """(caption, text) of the open message box, or None."""
        if not self.js("return document.getElementById('MessageBox').open"):
            return None
        return (self.js("return document.getElementById('MessageCaption').textContent"),
                self.js("return document.getElementById('MessageText').textContent"))

    def close_message(self):
        """Presses Enter on OK; returns once this box has gone (another may follow)."""
        self.wait_for(lambda: self.active_id() == "MessageOk")
        shown = self.message()
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.message() != shown)

    def test_six_values_and_enter_give_the_answer(self):
        self.type_six(["100", "100", "45", "45", "45", "45"])
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.box("AnsEdit").get_attribute("value") == "70.7")
        self.assertIsNone(self.message())
        self.assertEqual(self.active_id(), "P2Edit")

    def test_start_has_the_stored_texts_and_l1_selected(self):
        for element_id in TAB_ORDER:
            if element_id != "CalcButton":
                self.assertEqual(self.box(element_id).get_attribute("value"), "0")
        self.assertEqual(self.box("CalcButton").text, "計算")
        self.keys("5")
        self.assertEqual(self.box("L1Edit").get_attribute("value"), "5")

    def test_each_message_with_its_caption_and_the_focus_back(self):
        cases = [  # name, six values, the box focused, expected boxes in order
            ("zero elevation at start", ["0"] * 6, "L1Edit", [("エラー", ZERO)]),
            ("full-width digits", ["１２", "100", "45", "45", "45", "45"], "P2Edit", [("エラー", BAD)]),
            ("no solution after the domain report", ["100", "100", "135", "135", "45", "45"], "P2Edit",
             [("tsubasami", "sqrt: DOMAIN error"), ("エラー", NONE)]),
            ("overflow in the error display", ["1e155", "0", "45", "45", "45", "45"], "P2Edit",
             [("ツバサミ", "浮動小数点数のオーバーフロー.")]),
        ]
        for name, values, focused, boxes in cases:
            with self.subTest(name):
                self.setUp()
                if values != ["0"] * 6:
                    self.type_six(values)
                self.assertEqual(self.active_id(), focused)
                self.keys(Keys.ENTER)
                for expected in boxes:
                    self.wait_for(lambda: self.message() is not None)
                    self.assertEqual(self.message(), expected)
                    if expected[1] == BAD:
                        os.makedirs(SCREENSHOT_DIR, exist_ok=True)
                        self.driver.save_screenshot(os.path.join(SCREENSHOT_DIR, "message.png"))
                    self.close_message()
                self.assertIsNone(self.message())
                self.assertEqual(self.active_id(), focused)
                self.assertEqual(self.box("AnsEdit").get_attribute("value"), "0")

    def test_a_failure_keeps_the_earlier_answer(self):
        self.type_six(["100", "100", "45", "45", "45", "45"])
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.box("AnsEdit").get_attribute("value") == "70.7")
        self.keys(Keys.TAB, Keys.TAB, "typed", Keys.ENTER)  # into the answer box, then Enter
        self.wait_for(lambda: self.box("AnsEdit").get_attribute("value") == "70.7")
        self.keys(Keys.END, "9")  # the user's own text in the answer box stays on a failure
        self.box("P1Edit").click()
        self.js("document.getElementById('P1Edit').select()")
        self.keys("0", Keys.ENTER)
        self.wait_for(lambda: self.message() == ("エラー", ZERO))
        self.close_message()
        self.assertEqual(self.active_id(), "P1Edit")
        self.assertEqual(self.box("AnsEdit").get_attribute("value"), "70.79")

    def test_tab_order_wraps_and_selects_the_whole_text(self):
        seen = []
        for _ in TAB_ORDER:
            self.keys(Keys.TAB)
            seen.append(self.active_id())
        self.assertEqual(seen, TAB_ORDER[1:] + TAB_ORDER[:1])
        self.assertEqual(self.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"),
                         [0, 1])
        webdriver.ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.active_id(), "AnsEdit")

    def test_shift_enter_and_esc_do_nothing(self):
        self.type_six(["100", "100", "45", "45", "45", "45"])
        webdriver.ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.ENTER).key_up(Keys.SHIFT).perform()
        self.keys(Keys.ESCAPE)
        time.sleep(0.2)
        self.assertIsNone(self.message())
        self.assertEqual(self.box("AnsEdit").get_attribute("value"), "0")

    def test_arrow_keys_on_the_button(self):
        for key, expected in ((Keys.ARROW_RIGHT, "AnsEdit"), (Keys.ARROW_UP, "P2Edit")):
            with self.subTest(expected):
                self.box("CalcButton").send_keys("")
                self.js("document.getElementById('CalcButton').focus()")
                self.keys(key)
                self.assertEqual(self.active_id(), expected)

    def paste(self, element_id, text):
        """Dispatches a paste of `text`; True when the page left it to the box."""
        script = """const dt = new DataTransfer(); dt.setData('text/plain', arguments[1]);
                   document.getElementById(arguments[0]).focus();
                   return document.getElementById(arguments[0]).dispatchEvent(
                     new ClipboardEvent('paste', {clipboardData: dt, bubbles: true, cancelable: true}));"""
        return self.js(script, element_id, text)

    def test_a_row_pasted_into_l1_fills_the_six_boxes(self):
        self.paste("L1Edit", "100\t100\t45\t45\t45\t45\r\n")
        self.assertEqual([self.box(i).get_attribute("value") for i in INPUTS],
                         ["100", "100", "45", "45", "45", "45"])
        self.assertEqual(self.active_id(), "CalcButton")
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.box("AnsEdit").get_attribute("value") == "70.7")

    def test_other_pastes_keep_only_the_first_line(self):
        self.js("document.getElementById('L1Edit').select()")
        self.paste("L1Edit", "200\nsecond line")
        self.assertEqual(self.box("L1Edit").get_attribute("value"), "200")
        for text in ("100 100 45 45 45", "L1 L2 θ1 θ2 φ1 φ2"):  # not a row: the box pastes it itself
            with self.subTest(text):
                self.assertTrue(self.paste("L2Edit", text))
                self.assertEqual(self.box("L2Edit").get_attribute("value"), "0")

    def test_boxes_are_labelled_and_the_page_is_japanese(self):
        self.assertEqual(self.js("return document.documentElement.lang"), "ja")
        labels = {i: self.js(f"return document.getElementById(document.getElementById('{i}')"
                             ".getAttribute('aria-labelledby')).textContent") for i in INPUTS + ["AnsEdit"]}
        self.assertEqual(labels, {"L1Edit": "L1[m]", "L2Edit": "L2[m]", "T1Edit": "θ1[度]", "T2Edit": "θ2[度]",
                                  "P1Edit": "φ1[度]", "P2Edit": "φ2[度]", "AnsEdit": "高さh[m]"})

    def test_desktop_layout_keeps_the_designed_places(self):
        unit = self.js("return document.getElementById('Form1').getBoundingClientRect().width / 402")
        origin = self.js("const r = document.getElementById('Form1').getBoundingClientRect(); return [r.x, r.y]")
        for element_id, x, y, w, h in [("L1Edit", 60, 12, 121, 20), ("P2Edit", 252, 68, 121, 20),
                                       ("CalcButton", 164, 104, 75, 25), ("AnsEdit", 168, 140, 121, 20),
                                       ("Image1", 12, 172, 377, 340)]:
            rect = self.js(f"const r = document.getElementById('{element_id}').getBoundingClientRect();"
                           "return [r.x, r.y, r.width, r.height]")
            expected = [origin[0] + x * unit, origin[1] + y * unit, w * unit, h * unit]
            for got, want in zip(rect, expected):
                self.assertAlmostEqual(got, want, delta=0.6, msg=element_id)

    def test_the_measurement_check_beside_the_answer(self):
        self.type_six(["300", "400", "30", "20", "40", "35"])
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.box("AnsEdit").get_attribute("value") == "203.0")
        self.keys(Keys.F2)
        self.wait_for(lambda: self.js("return document.getElementById('CheckWindow').open"))
        figures = self.js("return [...document.querySelectorAll('#CheckBody td')].map(c => c.textContent)")
        self.assertEqual(figures[:4], ["203.0 m", "189.4 m", "214.0 m", "6.1 %（一致している）"])
        self.assertEqual(figures[7:], ["±2.7 m（1.3 %）", "±4.4 m（2.2 %）"])
        self.assertEqual(self.js("return document.querySelectorAll('#CheckBody svg circle').length"), 6)
        os.makedirs(SCREENSHOT_DIR, exist_ok=True)
        self.driver.save_screenshot(os.path.join(SCREENSHOT_DIR, "check-1280x800.png"))
        self.keys(Keys.ENTER)
        self.wait_for(lambda: not self.js("return document.getElementById('CheckWindow').open"))
        self.assertEqual(self.active_id(), "P2Edit")
        self.box("CheckButton").click()  # one tap away as well
        self.wait_for(lambda: self.js("return document.getElementById('CheckWindow').open"))
        self.assertIn("（一致している）", self.js("return document.getElementById('CheckBody').textContent"))

    def test_the_check_is_the_tools_report_line_for_line(self):
        if not CLI:
            self.skipTest("no native tsubasami-calc given")
        for flight in (["300", "400", "20", "30", "40", "35"], ["100", "100", "45", "45", "45", "45"],
                       ["300", "400", "150", "150", "40", "35"], ["300", "400", "30", "20", "40", "89.8"]):
            report = subprocess.run([CLI, "--check", *flight], capture_output=True, check=True,
                                    env={**os.environ, "LC_ALL": "ja_JP.UTF-8", "LANGUAGE": ""}).stdout.decode()
            answer = report.split("\n", 1)[0]
            self.type_six(flight)
            self.keys(Keys.ENTER)
            self.wait_for(lambda: self.box("AnsEdit").get_attribute("value") == answer)
            self.keys(Keys.F2)
            self.wait_for(lambda: self.js("return document.getElementById('CheckWindow').open"))
            rows = self.js("return [...document.querySelectorAll('#CheckBody tr')]"
                           ".map(r => r.cells[0].textContent + ': ' + r.cells[1].textContent)")
            words = self.js("return document.getElementById('CheckWords').textContent")
            shown = "".join(row + "\n" for row in rows[1:]) + words + "\n"
            self.assertEqual(rows[0], f"高さh（答え）: {answer} m")
            self.assertEqual(shown, report.split("\n", 1)[1], flight)
            self.keys(Keys.ESCAPE)
            self.wait_for(lambda: not self.js("return document.getElementById('CheckWindow').open"))

    def test_a_flight_log_through_the_batch_downloads_what_the_tool_writes(self):
        if not CLI:
            self.skipTest("no native tsubasami-calc given")
        fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli", "fixtures")
        log = os.path.abspath(os.path.join(fixtures, "excel-unicode-text", "input.txt"))  # UTF-16LE, tabs
        expected = subprocess.run([CLI, "--batch", log], capture_output=True, check=False,
                                  env={**os.environ, "LC_ALL": "C", "LANGUAGE": ""}).stdout
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})
        self.box("BatchFile").send_keys(log)
        link = self.box("BatchDownload")
        self.wait_for(link.is_displayed)
        self.assertEqual(link.get_attribute("download"), "input-高さ.txt")
        self.assertIn("rows read", self.box("BatchReport").text)
        link.click()
        saved = os.path.join(self.downloads, "input-高さ.txt")
        self.wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) == len(expected), timeout=10)
        with open(saved, "rb") as file:
            self.assertEqual(file.read(), expected)
        self.assertEqual(self.active_id(), "BatchDownload")

    def test_screenshots_at_desktop_and_phone_sizes(self):
        os.makedirs(SCREENSHOT_DIR, exist_ok=True)
        self.type_six(["300", "400", "30", "20", "40", "35"])
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.box("AnsEdit").get_attribute("value") == "203.0")
        metrics = "Emulation.setDeviceMetricsOverride"
        try:
            self.driver.execute_cdp_cmd(metrics, {"width": 1280, "height": 800, "deviceScaleFactor": 1,
                                                  "mobile": False})
            self.driver.save_screenshot(os.path.join(SCREENSHOT_DIR, "desktop-1280x800.png"))
            self.js("document.activeElement.blur()")
            self.driver.execute_cdp_cmd(metrics, {"width": 390, "height": 844, "deviceScaleFactor": 2,
                                                  "mobile": True})
            self.driver.save_screenshot(os.path.join(SCREENSHOT_DIR, "phone-390x844.png"))
            width = self.js("return document.getElementById('L1Edit').getBoundingClientRect().width")
            self.assertGreater(width, 200)  # one column: the box spans the screen
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class LocaleTest(unittest.TestCase):
    def test_a_comma_locale_reads_commas_and_answers_with_a_point(self):
        server = SiteServer(SITE_DIR)
        driver = new_driver()
        try:
            driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": "de-DE"})
            driver.get(server.url)
            enter_six_and_wait_for(driver, ["100,0", "100", "45", "45", "45", "45"], "70.7")
        finally:
            driver.quit()
            server.stop()


class OfflineTest(unittest.TestCase):
    def test_installable_and_reloads_without_network_after_the_worker_installs(self):
        server = SiteServer(SITE_DIR)
        driver = new_driver()
        try:
            driver.get(server.url)
            WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                "return navigator.serviceWorker.controller !== null") or d.refresh())
            self.assertEqual(driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                             {"installabilityErrors": []})
            server.stop()
            server = None
            driver.refresh()
            WebDriverWait(driver, 5).until(
                lambda d: d.execute_script("return document.activeElement.id") == "L1Edit")
            enter_six_and_wait_for(driver, ["100", "100", "45", "45", "45", "45"], "70.7")
        finally:
            driver.quit()
            if server:
                server.stop()


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE_DIR, SCREENSHOT_DIR = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    CLI = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    unittest.main(argv=[sys.argv[0], "-v"])
