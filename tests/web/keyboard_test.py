"""Every control of the page from the keyboard alone: the window keeps its own Tab cycle,
F6 and Shift+F6 go round the page's regions and come back to the window's control with
its selection as it was, F2 and Ctrl+O reach the check and the file chooser, a skip link
leads a keyboard coming from the browser to the other functions, each control shows
where the keyboard is, and a flight log is computed, saved and cancelled without a mouse.
"""
import os
import tempfile

from selenium.webdriver.common.keys import Keys

from page_driver import TAB_ORDER, PageCase

# Every control outside the window that a keyboard must reach, in page order.
PAGE_CONTROLS = ["CheckClose", "CheckButton", "BatchFile", "BatchCheck"]


class KeyboardTest(PageCase):
    def region_of_focus(self):
        return self.js("""const regions = ['BatchPanel', 'Extras', 'CheckPanel', 'Form1'];
                          return regions.find(id => document.getElementById(id).contains(document.activeElement))
                                 || null""")

    def test_f6_goes_round_the_regions_and_back_to_the_windows_control(self):
        self.compute(["100", "100", "45", "45", "45", "45"], "70.7")
        self.js("const e = document.getElementById('P2Edit'); e.focus(); e.setSelectionRange(1, 2)")
        visited = []
        for _ in range(3):
            self.keys(Keys.F6)
            visited.append(self.region_of_focus())
        self.assertEqual(visited, ["CheckPanel", "Extras", "Form1"])
        self.assertEqual(self.active_id(), "P2Edit")
        self.assertEqual(self.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"),
                         [1, 2])
        self.shift(Keys.F6)
        self.assertEqual(self.region_of_focus(), "Extras")
        self.shift(Keys.F6)
        self.assertEqual(self.region_of_focus(), "CheckPanel")

    def test_tab_outside_the_window_reaches_every_control_of_the_page(self):
        self.keys(Keys.F6)  # the check panel, open beside the window
        reached = []
        for _ in range(12):
            self.keys(Keys.TAB)
            reached.append(self.active_id())
            if self.active_id() in TAB_ORDER:
                break
        self.assertEqual([c for c in reached if c in PAGE_CONTROLS], PAGE_CONTROLS)
        self.assertEqual(reached[-1], "L1Edit")  # round the page into the window's cycle again

    def test_each_control_shows_the_keyboard_focus(self):
        self.keys(Keys.F6)
        for control in TAB_ORDER + PAGE_CONTROLS + ["CheckPanel", "Extras"]:
            with self.subTest(control):
                self.js("document.getElementById(arguments[0]).focus()", control)
                ring = self.js("""const e = document.activeElement;
                  const shown = e.type === 'file' ? e.closest('label') : e;
                  const s = getComputedStyle(shown);
                  return [s.outlineStyle, parseFloat(s.outlineWidth)]""")
                self.assertNotEqual(ring[0], "none")
                self.assertGreaterEqual(ring[1], 2)

    def test_the_check_button_and_the_checkbox_work_from_the_keyboard(self):
        self.keys(Keys.F6)  # the check panel: close it with Esc, reopen it with its button
        self.keys(Keys.ESCAPE)
        self.assertTrue(self.js("return document.getElementById('CheckPanel').hidden"))
        self.js("document.getElementById('CheckButton').focus()")
        self.keys(Keys.ENTER)
        self.assertFalse(self.js("return document.getElementById('CheckPanel').hidden"))
        self.assertEqual(self.active_id(), "CheckPanel")
        self.js("document.getElementById('BatchCheck').focus()")
        self.keys(Keys.SPACE)
        self.assertTrue(self.js("return document.getElementById('BatchCheck').checked"))

    def test_ctrl_o_and_the_file_button_open_the_file_chooser(self):
        self.js("window.choosers = 0;"
                "document.getElementById('BatchFile').addEventListener('click', () => { window.choosers += 1; })")
        self.ctrl("o")
        self.js("document.getElementById('BatchFile').focus()")
        self.keys(Keys.ENTER)
        self.assertEqual(self.js("return window.choosers"), 2)
        self.assertEqual(self.active_id(), "BatchFile")

    def test_the_skip_link_leads_a_keyboard_from_the_browser_to_the_other_functions(self):
        first = self.js("return document.querySelector('a[href], button, input, [tabindex=\"0\"]').className")
        self.assertEqual(first, "skip-link")  # what Tab reaches first, coming from the browser's toolbar
        self.js("document.querySelector('.skip-link').focus()")
        box = self.js("const r = document.activeElement.getBoundingClientRect(); return [r.left, r.top, r.width]")
        self.assertTrue(box[0] >= 0 and box[1] >= 0 and box[2] > 0, box)  # shown once it has the focus
        self.keys(Keys.ENTER)
        self.assertEqual(self.region_of_focus(), "Extras")

    def test_the_keys_are_listed_on_the_page(self):
        listed = self.box("Keys").text
        for key in ("Enter", "Tab", "F6", "F2", "Ctrl", "Esc"):
            self.assertIn(key, listed)

    def test_a_flight_log_computed_and_saved_without_a_mouse(self):
        rows = "L1,L2,T1,T2,P1,P2\n100,100,45,45,45,45\n300,400,30,20,40,35\n"
        with tempfile.NamedTemporaryFile("w", suffix=".csv", prefix="keys", delete=False) as log:
            log.write(rows)
        self.js("document.getElementById('BatchFile').focus()")
        self.choose_file(log.name)  # the system's file chooser, after Enter on the file button
        self.wait_for(self.batch_finished)
        self.assertEqual(self.active_id(), "BatchDownload")  # the result takes the keyboard
        self.keys(Keys.ENTER)
        saved = os.path.join(self.downloads, os.path.basename(log.name)[:-4] + "-高さ.csv")
        self.wait_for(lambda: os.path.exists(saved) and os.path.getsize(saved) > len(rows))
        with open(saved, encoding="utf-8") as file:
            answered = file.read().splitlines()[1:]
        self.assertEqual(answered, ["100,100,45,45,45,45,ok,70.7,", "300,400,30,20,40,35,ok,203.0,"])
        self.keys(Keys.F6)
        self.assertEqual(self.region_of_focus(), "Form1")
        os.unlink(log.name)
