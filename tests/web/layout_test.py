"""The page at every size it is used at, from a 320 px phone to a desktop, judged from the
boxes of its elements: no sideways scrolling and nothing off the page, nothing
overlapping, text of at least 16 px and targets of at least 44 x 44 px on touch screens
(12 px and 24 x 24 px elsewhere), the diagram whole and the window scaled up where there
is room; with the check panel open and a flight log's result shown, and a screenshot of
each size in the screenshot folder.
"""
import os
import tempfile

from page_driver import SIZES, PageCase

# Every box the page draws that must not overlap another, by group: the window's own
# controls and labels, and the page's regions.
WINDOW_PARTS = ["Label1", "L1Edit", "Label2", "L2Edit", "Label3", "T1Edit", "Label4", "T2Edit", "Label5", "P1Edit",
                "Label6", "P2Edit", "CalcButton", "Label7", "AnsEdit", "Image1"]
REGIONS = ["Form1", "CheckPanel", "Extras", "Keys"]
TARGETS = ["L1Edit", "L2Edit", "T1Edit", "T2Edit", "P1Edit", "P2Edit", "CalcButton", "AnsEdit", "CheckClose",
           "CheckButton", "BatchLabel", "BatchCheckLabel", "BatchDownload", "MessageOk"]

# Each visible element with text of its own: its font size and box.
TEXTS = """
const found = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const parent = node.parentElement;
  if (!node.textContent.trim() || parent.closest('.visually-hidden, svg')) continue;
  const r = parent.getBoundingClientRect();
  if (r.width === 0 || parent.closest('.skip-link')) continue;
  found.push({id: parent.id || parent.tagName, text: node.textContent.trim().slice(0, 20),
              size: parseFloat(getComputedStyle(parent).fontSize)});
}
return found;
"""

BOXES = """
return arguments[0].map(id => {
  const e = document.getElementById(id);
  if (!e || e.getClientRects().length === 0) return null;
  const r = e.getBoundingClientRect();
  return {id, x: r.x + scrollX, y: r.y + scrollY, w: r.width, h: r.height};
}).filter(b => b);
"""


def overlap(a, b):
    return min(a["x"] + a["w"], b["x"] + b["w"]) - max(a["x"], b["x"]) > 0.5 and \
        min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"]) > 0.5


class LayoutTest(PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.log = os.path.join(tempfile.mkdtemp(), "flights.csv")
        with open(cls.log, "w", encoding="utf-8") as file:
            file.write("L1,L2,T1,T2,P1,P2\n300,400,30,20,40,35\n100,100,45,45,0,45\n")

    def fill(self, size):
        """The page as a user has it after a while: an answer, its check open, a batch done."""
        self.load(size)
        self.js("document.getElementById('BatchCheck').parentElement.id = 'BatchCheckLabel'")
        self.compute(["300", "400", "30", "20", "40", "35"], "203.0")
        self.js("AnswerCheck.open({focus: false})")
        self.choose_file(self.log)
        self.wait_for(self.batch_finished)
        self.js("document.activeElement.blur(); scrollTo(0, 0)")

    def check_size(self, size):
        width, height, touch = SIZES[size]
        self.assertEqual(self.js("return innerWidth"), width)
        self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), width)  # no sideways scrolling
        parts = self.js(BOXES, WINDOW_PARTS)
        for part in parts + self.js(BOXES, REGIONS + TARGETS):
            self.assertGreaterEqual(min(part["x"], part["y"]), -0.5, part["id"])
            self.assertLessEqual(part["x"] + part["w"], width + 0.5, part["id"])
        for group in (parts, self.js(BOXES, REGIONS)):
            for i, a in enumerate(group):
                for b in group[i + 1:]:
                    self.assertFalse(overlap(a, b), f"{a['id']} overlaps {b['id']}")
        smallest_text, smallest_target = (16, 44) if touch else (12, 24)
        for text in self.js(TEXTS):
            self.assertGreaterEqual(text["size"], smallest_text - 0.01, text)
        for target in self.js(BOXES, TARGETS):
            self.assertGreaterEqual(min(target["w"], target["h"]), smallest_target - 0.01, target)
        image, form = (next(p for p in self.js(BOXES, [i]) if p) for i in ("Image1", "Form1"))
        self.assertAlmostEqual(image["w"] / image["h"], 377 / 340, delta=0.01)  # the diagram whole
        self.assertTrue(form["x"] <= image["x"] and image["x"] + image["w"] <= form["x"] + form["w"] + 0.5)
        return form

    def test_every_size(self):
        for size in SIZES:
            with self.subTest(size):
                self.fill(size)
                form = self.check_size(size)
                width, height, touch = SIZES[size]
                if width >= 900 and height >= 540:  # beside the panels, as high as the screen
                    self.assertGreaterEqual(form["h"], height - 16 - 1)
                self.screenshot(f"page-{size}")

    def test_the_message_box_at_a_phones_size(self):
        self.load("phone-360x640")
        self.js("document.getElementById('CalcButton').click()")
        self.wait_for(lambda: self.message() is not None)
        ok = self.js(BOXES, ["MessageOk", "MessageBox"])
        self.assertGreaterEqual(min(ok[0]["w"], ok[0]["h"]), 44)
        self.assertLessEqual(ok[1]["x"] + ok[1]["w"], 360)
        for text in self.js(TEXTS):
            self.assertGreaterEqual(text["size"], 16, text)
        self.screenshot("message-phone-360x640")
