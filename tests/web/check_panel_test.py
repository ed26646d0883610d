"""The measurement check's panel: beside the window on a wide screen and below it on a
phone, following every answer without taking the focus, its plan drawn as the desktop
draws it (checked against the geometry of the measurement itself, not against the
module), and its table and words the tool's --check report line for line.
"""
import math
import os
import re
import subprocess

from selenium.webdriver.common.keys import Keys

from page_driver import CONFIG, PageCase, rect

FLIGHT = ["300", "400", "30", "20", "40", "35"]

# Reads the panel's SVG: its dots (launch point, stations, foot) by the label beside each,
# the arcs' start points and radii, the scale bar and every label's text and colour.
READ_PLAN = """
const svg = document.querySelector('#CheckBody svg');
const labels = [...svg.querySelectorAll('text')].map(t => ({
  text: t.textContent, x: +t.getAttribute('x'), y: +t.getAttribute('y'), ink: t.getAttribute('fill'),
  size: parseFloat(getComputedStyle(t).fontSize) * svg.getBoundingClientRect().width / svg.viewBox.baseVal.width}));
const dots = [...svg.querySelectorAll('circle[stroke-width="1.5"]')].map(c => ({
  x: +c.getAttribute('cx'), y: +c.getAttribute('cy'), filled: c.getAttribute('fill') !== '#ffffff'}));
const arcs = [...svg.querySelectorAll('path')].map(p => ({
  d: p.getAttribute('d'), ink: p.getAttribute('stroke')}));
const lines = [...svg.querySelectorAll('line')].map(l => ['x1', 'y1', 'x2', 'y2'].map(k => +l.getAttribute(k)));
return {labels, dots, arcs, lines, width: svg.getBoundingClientRect().width, viewBox: svg.viewBox.baseVal.width};
"""


def foot_of(l1, l2, theta1, theta2):
    """Where the two sight lines meet, in metres along the first and the second ground line.
    Station 1 stands at (l1, 0), station 2 at (0, l2); each sight line turns from the
    direction to the launch point by its θ towards the other line."""
    t1, t2 = math.radians(theta1), math.radians(theta2)
    # (l1 - a cos t1, a sin t1) = (b sin t2, l2 - b cos t2), a the distance from station 1.
    a = (l1 * math.cos(t2) - l2 * math.sin(t2)) / math.cos(t1 + t2)
    return l1 - a * math.cos(t1), a * math.sin(t1)


class CheckPanelTest(PageCase):
    def panel_open(self):
        return not self.js("return document.getElementById('CheckPanel').hidden")

    def test_beside_the_window_on_a_wide_screen_and_open_from_the_start(self):
        self.assertTrue(self.panel_open())
        form, panel = rect(self.driver, "Form1"), rect(self.driver, "CheckPanel")
        self.assertGreaterEqual(panel[0], form[0] + form[2])
        self.assertLess(panel[1], form[1] + form[3])
        self.assertIn("まだ答えがありません", self.box("CheckBody").text)

    def test_below_the_window_on_a_phone_opened_by_its_button(self):
        self.load("phone-390x844")
        self.assertFalse(self.panel_open())
        self.compute(FLIGHT, "203.0")
        self.box("CheckButton").click()
        self.wait_for(self.panel_open)
        form, panel = rect(self.driver, "Form1"), rect(self.driver, "CheckPanel")
        self.assertGreaterEqual(panel[1], form[1] + form[3])
        plan = self.js(READ_PLAN)
        self.assertLessEqual(plan["width"], panel[2])
        self.assertGreaterEqual(min(label["size"] for label in plan["labels"]), 15.9)  # the panel's 16 px
        self.screenshot("check-phone-390x844")

    def test_it_follows_every_answer_and_leaves_the_focus_in_the_window(self):
        self.compute(FLIGHT, "203.0")
        self.assertEqual(self.active_id(), "P2Edit")
        self.assertIn("h2 214.0 m", [label["text"] for label in self.js(READ_PLAN)["labels"]])
        self.compute(["300", "400", "20", "30", "40", "35"], "203.0")  # θ exchanged: the check opens
        self.assertEqual(self.active_id(), "P2Edit")
        self.assertIn("食い違っている", self.box("CheckBody").text)
        self.screenshot("check-open-flight")

    def test_the_plan_is_the_measurement_drawn_as_the_desktop_draws_it(self):
        self.compute(FLIGHT, "203.0")
        plan = self.js(READ_PLAN)
        by_text = {label["text"]: label for label in plan["labels"]}

        def dot_near(name):
            label = by_text[name]
            return min(plan["dots"], key=lambda d: math.hypot(d["x"] - label["x"], d["y"] - label["y"]))

        launch, one, two, foot = (dot_near(n) for n in ("発射点", "観測点1", "観測点2", "足"))
        self.assertEqual([launch["filled"], one["filled"], two["filled"], foot["filled"]],
                         [False, True, True, False])
        # The same way up as the window: the first ground line downwards, the second to the right.
        self.assertAlmostEqual(one["x"], launch["x"], places=6)
        self.assertAlmostEqual(two["y"], launch["y"], places=6)
        scale = (two["x"] - launch["x"]) / 400
        self.assertGreater(scale, 0)
        self.assertAlmostEqual((one["y"] - launch["y"]) / scale, 300, places=6)  # one scale both ways
        along1, along2 = foot_of(300, 400, 30, 20)
        self.assertAlmostEqual((foot["y"] - launch["y"]) / scale, along1, delta=1e-6 * 300)
        self.assertAlmostEqual((foot["x"] - launch["x"]) / scale, along2, delta=1e-6 * 400)
        # A blue θ arc about each station, the red h1 and h2 labels, a scale bar as long as its text says.
        starts = [tuple(map(float, re.match(r"M (\S+) (\S+) A (\S+)", arc["d"]).groups()))
                  for arc in plan["arcs"] if arc["ink"] == "#0000ff"]
        for station in (one, two):
            self.assertTrue(any(abs(math.hypot(x - station["x"], y - station["y"]) - r) < 1e-6 for x, y, r in starts))
        self.assertEqual({(t, by_text[t]["ink"]) for t in ("h1 189.4 m", "h2 214.0 m", "θ1", "θ2")},
                         {("h1 189.4 m", "#ff0000"), ("h2 214.0 m", "#ff0000"), ("θ1", "#0000ff"), ("θ2", "#0000ff")})
        bar_text = next(label for label in plan["labels"] if re.fullmatch(r"[0-9.]+ m", label["text"]))
        bar = max((line for line in plan["lines"] if line[1] == line[3] and line[1] == bar_text["y"]),
                  key=lambda line: abs(line[2] - line[0]))
        self.assertAlmostEqual(abs(bar[2] - bar[0]) / scale, float(bar_text["text"][:-2]), delta=1e-6)
        rows = self.js("return [...document.querySelectorAll('#CheckBody th')].map(c => c.textContent)")
        self.assertLessEqual({"足の位置", "足までの水平距離"}, set(rows))
        self.screenshot("check-closed-flight")

    def test_escape_and_close_hand_the_keyboard_back_to_the_window(self):
        self.compute(FLIGHT, "203.0")
        self.keys(Keys.F2)
        self.wait_for(lambda: self.active_id() == "CheckPanel")
        self.keys(Keys.ESCAPE)
        self.assertFalse(self.panel_open())
        self.assertEqual(self.active_id(), "P2Edit")
        self.keys(Keys.F2)
        self.wait_for(self.panel_open)
        self.keys(Keys.TAB, Keys.ENTER)  # 閉じる
        self.assertFalse(self.panel_open())
        self.assertEqual(self.active_id(), "P2Edit")
        self.assertEqual(self.box("CheckButton").get_attribute("aria-expanded"), "false")

    def test_the_check_is_the_tools_report_line_for_line(self):
        if not CONFIG["cli"]:
            self.skipTest("no native tsubasami-calc given")
        for flight in (["300", "400", "20", "30", "40", "35"], ["100", "100", "45", "45", "45", "45"],
                       ["300", "400", "150", "150", "40", "35"], ["300", "400", "30", "20", "40", "89.8"]):
            report = subprocess.run([CONFIG["cli"], "--check", *flight], capture_output=True, check=True,
                                    env={**os.environ, "LC_ALL": "ja_JP.UTF-8", "LANGUAGE": ""}).stdout.decode()
            answer = report.split("\n", 1)[0]
            self.compute(flight, answer)
            rows = self.js("return [...document.querySelectorAll('#CheckBody tr')]"
                           ".map(r => r.cells[0].textContent + ': ' + r.cells[1].textContent)")
            words = self.js("return document.getElementById('CheckWords').textContent")
            shown = "".join(row + "\n" for row in rows[1:]) + words + "\n"
            self.assertEqual(rows[0], f"高さh（答え）: {answer} m")
            self.assertEqual(shown, report.split("\n", 1)[1], flight)
