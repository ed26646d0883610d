"""What the page's Selenium tests share: a headless Chromium as this machine runs it, the
sizes the page is tried at, and small helpers to read the page.

    driver = new_driver()                     # 1280x800, no touch
    emulate(driver, SIZES["phone-390x844"])   # a phone: its size, touch and mobile viewport
"""
import base64
import os
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from site_server import SiteServer

# name: (width, height, touch). Touch sizes are phones and tablets: a mobile viewport,
# touch events and a coarse pointer, where targets must be 44 px and text 16 px.
SIZES = {
    "desktop-1280x800": (1280, 800, False),
    "chromebook-1366x657": (1366, 657, False),
    "tablet-768x1024": (768, 1024, True),
    "split-500x700": (500, 700, True),
    "phone-430x932": (430, 932, True),
    "phone-412x915": (412, 915, True),
    "phone-390x844": (390, 844, True),
    "landscape-844x390": (844, 390, True),
    "phone-360x640": (360, 640, True),
    "small-320x568": (320, 568, True),
}


def new_driver(download_dir=None, locale=None):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--disable-gpu", "--window-size=1280,800",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    if locale:
        options.add_argument(f"--lang={locale}")
    if download_dir:
        options.add_experimental_option("prefs", {"download.default_directory": download_dir})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def emulate(driver, size):
    """Gives the page the viewport of `size` (width, height, touch)."""
    width, height, touch = size
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})


def clear_emulation(driver):
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})


def rect(driver, element_id):
    """The element's box in CSS pixels of the page (scrolling included): x, y, width, height."""
    return driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return [r.x + scrollX, r.y + scrollY, r.width, r.height]", element_id)


# What the test run was given: the built site, where screenshots go, a native
# tsubasami-calc to compare with (or None), axe-core's script (or None).
CONFIG = {"site": None, "shots": None, "cli": None, "axe": None}

INPUTS = ["L1Edit", "L2Edit", "T1Edit", "T2Edit", "P1Edit", "P2Edit"]
TAB_ORDER = INPUTS + ["CalcButton", "AnsEdit"]


class PageCase(unittest.TestCase):
    """One browser for the test class, the page loaded afresh for every test."""

    size = "desktop-1280x800"

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(CONFIG["site"])
        cls.downloads = tempfile.mkdtemp()
        cls.driver = new_driver(cls.downloads)
        cls.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()

    def setUp(self):
        self.load(self.size)

    def load(self, size):
        emulate(self.driver, SIZES[size])
        self.driver.get(self.server.url)
        self.driver.execute_cdp_cmd("Page.bringToFront", {})  # the page has the keyboard, as a user's would
        self.wait_for(lambda: self.active_id() == "L1Edit" and self.js("return loaded !== null"))

    def wait_for(self, condition, timeout=10):
        return WebDriverWait(self.driver, timeout).until(lambda _: condition())

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def active_id(self):
        return self.js("return document.activeElement && document.activeElement.id")

    def box(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def value(self, element_id):
        return self.box(element_id).get_attribute("value")

    def keys(self, *keys):
        webdriver.ActionChains(self.driver).send_keys(*keys).perform()

    def shift(self, key):
        webdriver.ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(key).key_up(Keys.SHIFT).perform()

    def ctrl(self, key):
        webdriver.ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def shown(self, element_id):
        """Whether the element is drawn: it has a box on the page."""
        return self.js("const e = document.getElementById(arguments[0]);"
                       "return !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'",
                       element_id)

    def type_six(self, values):
        """Types the values as a person does: each box entered by Tab, its text replaced."""
        self.box("L1Edit").click()
        self.js("document.getElementById('L1Edit').select()")
        for i, value in enumerate(values):
            self.keys(value)
            if i < 5:
                self.keys(Keys.TAB)

    def compute(self, values, answer):
        """Types six values, presses Enter and waits for `answer` in the answer box."""
        self.type_six(values)
        self.keys(Keys.ENTER)
        self.wait_for(lambda: self.value("AnsEdit") == answer)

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

    def choose_file(self, path):
        """What the system's file chooser does once the user has picked `path`."""
        self.box("BatchFile").send_keys(path)

    def batch_finished(self):
        return self.js("return !FlightLogs.running() && !document.getElementById('BatchPanel').hidden"
                       " && !document.getElementById('BatchStatus').textContent.endsWith('…')")

    def screenshot(self, name):
        """A screenshot of the whole page, as tall as it is, into the screenshot folder."""
        os.makedirs(CONFIG["shots"], exist_ok=True)
        height = min(self.js("return document.documentElement.scrollHeight"), 4000)
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "captureBeyondViewport": True,
            "clip": {"x": 0, "y": 0, "width": self.js("return innerWidth"), "height": height, "scale": 1}})
        with open(os.path.join(CONFIG["shots"], f"{name}.png"), "wb") as file:
            file.write(base64.b64decode(shot["data"]))
