"""The page in headless Chromium, served from localhost. This file runs every browser test
of tests/web (the window here; the page's layout at every size, the keyboard, the check
panel, the batch in its worker, the accessibility check and the launch day's session page
in their own files) and holds the window's own: its behaviour, messages and keys as the
desktop has them, pasting a row, the answer told and described, a module that cannot
load, a comma locale, an offline reload and the installed page.

    /usr/bin/python3 tests/web/browser_test.py SITE_DIR SCREENSHOT_DIR [CLI [AXE_JS]]

CLI, when given, is a native tsubasami-calc whose --check report and --batch output the
page must equal; AXE_JS is axe-core's axe.min.js, for the accessibility check.
"""
import json
import os
import sys
import tempfile
import time
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from page_driver import CONFIG, INPUTS, TAB_ORDER, PageCase, new_driver, rect
from site_server import SiteServer

BAD = "入力に問題があります。\n半角英数字のみを入力してください。"
ZERO = "φ1またはφ2が0の場合は計算できません。"
NONE = "計算できませんでした。"


class WindowTest(PageCase):
    def test_six_values_and_enter_give_the_answer(self):
        self.compute(["100", "100", "45", "45", "45", "45"], "70.7")
        self.assertIsNone(self.message())
        self.assertEqual(self.active_id(), "P2Edit")

    def test_start_has_the_stored_texts_and_l1_selected(self):
        for element_id in TAB_ORDER:
            if element_id != "CalcButton":
                self.assertEqual(self.value(element_id), "0")
        self.assertEqual(self.box("CalcButton").text, "計算")
        self.keys("5")
        self.assertEqual(self.value("L1Edit"), "5")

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
                        self.screenshot("message")
                    self.close_message()
                self.assertIsNone(self.message())
                self.assertEqual(self.active_id(), focused)
                self.assertEqual(self.value("AnsEdit"), "0")

    def test_a_failure_keeps_the_earlier_answer(self):
        self.compute(["100", "100", "45", "45", "45", "45"], "70.7")
        self.keys(Keys.TAB, Keys.TAB, "typed", Keys.ENTER)  # into the answer box, then Enter
        self.wait_for(lambda: self.value("AnsEdit") == "70.7")
        self.keys(Keys.END, "9")  # the user's own text in the answer box stays on a failure
        self.box("P1Edit").click()
        self.js("document.getElementById('P1Edit').select()")
        self.keys("0", Keys.ENTER)
        self.wait_for(lambda: self.message() == ("エラー", ZERO))
        self.close_message()
        self.assertEqual(self.active_id(), "P1Edit")
        self.assertEqual(self.value("AnsEdit"), "70.79")

    def test_tab_order_wraps_inside_the_window_and_selects_the_whole_text(self):
        seen = []
        for _ in range(2 * len(TAB_ORDER)):
            self.keys(Keys.TAB)
            seen.append(self.active_id())
        self.assertEqual(seen, 2 * (TAB_ORDER[1:] + TAB_ORDER[:1]))
        self.assertEqual(self.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"),
                         [0, 1])
        self.shift(Keys.TAB)
        self.assertEqual(self.active_id(), "AnsEdit")

    def test_shift_enter_and_esc_do_nothing(self):
        self.type_six(["100", "100", "45", "45", "45", "45"])
        self.shift(Keys.ENTER)
        self.keys(Keys.ESCAPE)
        time.sleep(0.2)
        self.assertIsNone(self.message())
        self.assertEqual(self.value("AnsEdit"), "0")
        self.assertEqual(self.active_id(), "P2Edit")

    def test_arrow_keys_on_the_button(self):
        for key, expected in ((Keys.ARROW_RIGHT, "AnsEdit"), (Keys.ARROW_UP, "P2Edit")):
            with self.subTest(expected):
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
        self.assertEqual([self.value(i) for i in INPUTS], ["100", "100", "45", "45", "45", "45"])
        self.assertEqual(self.active_id(), "CalcButton")
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.value("AnsEdit") == "70.7")

    def test_other_pastes_keep_only_the_first_line(self):
        self.js("document.getElementById('L1Edit').select()")
        self.paste("L1Edit", "200\nsecond line")
        self.assertEqual(self.value("L1Edit"), "200")
        for text in ("100 100 45 45 45", "L1 L2 θ1 θ2 φ1 φ2"):  # not a row: the box pastes it itself
            with self.subTest(text):
                self.assertTrue(self.paste("L2Edit", text))
                self.assertEqual(self.value("L2Edit"), "0")

    def test_boxes_are_labelled_offer_digits_and_the_page_is_japanese(self):
        self.assertEqual(self.js("return document.documentElement.lang"), "ja")
        labels = {i: self.js(f"return document.getElementById(document.getElementById('{i}')"
                             ".getAttribute('aria-labelledby')).textContent") for i in INPUTS + ["AnsEdit"]}
        self.assertEqual(labels, {"L1Edit": "L1[m]", "L2Edit": "L2[m]", "T1Edit": "θ1[度]", "T2Edit": "θ2[度]",
                                  "P1Edit": "φ1[度]", "P2Edit": "φ2[度]", "AnsEdit": "高さh[m]"})
        modes = self.js("return arguments[0].map(id => document.getElementById(id).inputMode)", INPUTS + ["AnsEdit"])
        self.assertEqual(set(modes), {"decimal"})

    def test_desktop_layout_keeps_the_designed_places(self):
        form = rect(self.driver, "Form1")
        unit = form[2] / 402
        self.assertAlmostEqual(form[3], 524 * unit, delta=0.6)
        self.assertGreater(unit, 1.4)  # 1280x800: as high as the screen allows, not 1x
        for element_id, x, y, w, h in [("L1Edit", 60, 12, 121, 20), ("P2Edit", 252, 68, 121, 20),
                                       ("CalcButton", 164, 104, 75, 25), ("AnsEdit", 168, 140, 121, 20),
                                       ("Label7", 116, 144, None, 12), ("Image1", 12, 172, 377, 340)]:
            got = rect(self.driver, element_id)
            expected = [form[0] + x * unit, form[1] + y * unit, (w or got[2] / unit) * unit, h * unit]
            for got_value, want in zip(got, expected):
                self.assertAlmostEqual(got_value, want, delta=0.6, msg=element_id)

    def test_the_answer_is_told_and_described_in_full(self):
        self.compute(["100", "100", "45", "45", "90", "90"], "1154793009182505216.0")
        self.wait_for(lambda: self.js("return document.getElementById('AnswerNews').textContent") != "")
        self.assertEqual(self.js("return document.getElementById('AnswerNews').getAttribute('role')"), "status")
        self.assertEqual(self.js("return document.getElementById('AnswerNews').textContent"),
                         "高さh[m] 1154793009182505216.0 m（約 1.15 × 10^18 m）")
        described = self.js("return document.getElementById(document.getElementById('AnsEdit')"
                            ".getAttribute('aria-describedby')).textContent")
        self.assertTrue(described.startswith("1154793009182505216.0 m（約 1.15 × 10^18 m）\n観測点1からの高さ"),
                        described)
        self.assertEqual(self.box("AnsEdit").get_attribute("title"), described)
        self.assertEqual(self.js("const e = document.getElementById('AnsEdit');"
                                 "return [e.selectionStart, e.selectionEnd, e.scrollLeft]"), [0, 0, 0])
        self.compute(["100", "100", "45", "45", "45", "45"], "70.7")  # a short one has no power of ten
        self.wait_for(lambda: self.js("return document.getElementById('AnswerNews').textContent")
                      == "高さh[m] 70.7 m")

    def test_manifest_for_the_home_screen_and_the_file_manager(self):
        manifest = json.loads(self.js("return fetch('manifest.webmanifest').then(r => r.text())"))
        self.assertEqual((manifest["short_name"], manifest["display"], manifest["start_url"]),
                         ("ツバサミ", "standalone", "./"))
        self.assertEqual(manifest["theme_color"], self.js(
            "return document.querySelector('meta[name=theme-color]').content"))
        icons = {(icon["sizes"], icon.get("purpose", "any")) for icon in manifest["icons"]}
        self.assertLessEqual({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")}, icons)
        for icon in manifest["icons"]:
            if icon["type"] == "image/png":
                size = self.js("const i = new Image(); i.src = arguments[0];"
                               "return i.decode().then(() => [i.naturalWidth, i.naturalHeight])", icon["src"])
                self.assertEqual(f"{size[0]}x{size[1]}", icon["sizes"], icon["src"])
        accepted = {ext for handler in manifest["file_handlers"] for exts in handler["accept"].values()
                    for ext in exts}
        self.assertLessEqual({".csv", ".tsv", ".txt", ".xlsx", ".ods"}, accepted)


class ModuleMissingTest(unittest.TestCase):
    def test_a_module_that_cannot_load_is_said_at_the_button(self):
        server = SiteServer(CONFIG["site"])
        driver = new_driver()
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*tsubasami.wasm"]})
            driver.get(server.url)
            notice = driver.find_element("id", "LoadFailure")
            WebDriverWait(driver, 10).until(lambda d: notice.is_displayed())
            self.assertEqual(notice.get_attribute("role"), "alert")
            self.assertIn("読み込めなかった", notice.text)
            button, shown = rect(driver, "CalcButton"), rect(driver, "LoadFailure")
            self.assertLess(abs(shown[1] - (button[1] + button[3])), 12)  # just below 計算
            driver.find_element("id", "CalcButton").click()
            WebDriverWait(driver, 5).until(lambda d: d.execute_script(
                "return document.getElementById('MessageBox').open"))
            self.assertEqual(driver.execute_script("return document.getElementById('MessageText').textContent"),
                             notice.text)
        finally:
            driver.quit()
            server.stop()

    def test_code_sent_as_plain_bytes_still_loads(self):
        # Some school servers send .wasm as application/octet-stream, which the browser
        # will not compile as it arrives.
        server = SiteServer(CONFIG["site"], types={".wasm": "application/octet-stream"})
        driver = new_driver()
        try:
            driver.get(server.url)
            self.assertEqual(driver.execute_script(
                "return fetch('tsubasami.wasm').then(r => r.headers.get('content-type'))"),
                "application/octet-stream")
            enter_six_and_wait_for(driver, ["100", "100", "45", "45", "45", "45"], "70.7")
            self.assertFalse(driver.find_element("id", "LoadFailure").is_displayed())
        finally:
            driver.quit()
            server.stop()


class LocaleTest(unittest.TestCase):
    def test_a_comma_locale_reads_commas_and_answers_with_a_point(self):
        server = SiteServer(CONFIG["site"])
        driver = new_driver()
        try:
            driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": "de-DE"})
            driver.get(server.url)
            enter_six_and_wait_for(driver, ["100,0", "100", "45", "45", "45", "45"], "70.7")
        finally:
            driver.quit()
            server.stop()

    def test_the_locales_known_to_write_a_point_are_those_the_browser_formats_with_one(self):
        # The page names these locales' separator without the browser's number formats;
        # each must be what those formats say, and each must be what the page is told
        # when the browser runs in it.
        server = SiteServer(CONFIG["site"])
        driver = new_driver()
        try:
            driver.get(server.url)
            known = driver.execute_script("return [...POINT_LOCALES]")
            self.assertIn("ja-JP", known)
            for locale in known:
                with self.subTest(locale=locale):
                    driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": locale})
                    named, formatted = driver.execute_script(
                        "return [new Intl.PluralRules().resolvedOptions().locale,"
                        " new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal').value]")
                    self.assertEqual((named, formatted), (locale, "."))
                    driver.execute_cdp_cmd("Emulation.setLocaleOverride", {})
        finally:
            driver.quit()
            server.stop()


def enter_six_and_wait_for(driver, values, answer):
    """Replaces the six boxes' texts, presses Enter in the last and waits for the answer."""
    for element_id, value in zip(INPUTS, values):
        box = driver.find_element("id", element_id)
        box.clear()
        box.send_keys(value)
    driver.find_element("id", "P2Edit").send_keys(Keys.ENTER)
    WebDriverWait(driver, 5).until(lambda d: d.find_element("id", "AnsEdit").get_attribute("value") == answer)


class OfflineTest(unittest.TestCase):
    def test_installable_and_works_without_network_after_the_worker_installs(self):
        server = SiteServer(CONFIG["site"])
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
            with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as log:
                log.write("L1,L2,T1,T2,P1,P2\n100,100,45,45,45,45\n")
            driver.find_element("id", "BatchFile").send_keys(log.name)  # the batch's module, offline too
            WebDriverWait(driver, 10).until(lambda d: "1 行を計算しました" in d.execute_script(
                "return document.getElementById('BatchStatus').textContent"))
            os.unlink(log.name)
        finally:
            driver.quit()
            if server:
                server.stop()


TEST_MODULES = ["browser_test", "layout_test", "keyboard_test", "check_panel_test", "batch_page_test",
                "accessibility_test", "session_page_test"]

if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    CONFIG["site"], CONFIG["shots"] = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    CONFIG["cli"] = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[3] else None
    CONFIG["axe"] = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4] else None
    names = sys.argv[5:] or TEST_MODULES
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
