"""axe-core on the page, kept out of the site (tests/web/run.sh installs it from npm): no
violation of level serious or critical, at a desktop's and a phone's size, with an
answer, its check and a flight log's result on the page, and with a message box open.
"""
import os
import tempfile

from page_driver import CONFIG, PageCase

SERIOUS = ("serious", "critical")
RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']}).then(
  (results) => done(results.passes.length === 0 ? [{id: 'nothing checked', impact: 'critical', help: '', nodes: []}]
    : results.violations.map(v => ({id: v.id, impact: v.impact, help: v.help,
                                    nodes: v.nodes.map(n => n.target.join(' ')).slice(0, 5)}))),
  (error) => done([{id: 'axe failed', impact: 'critical', help: String(error), nodes: []}]));
"""


class AccessibilityTest(PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.axe = None
        if CONFIG["axe"]:
            with open(CONFIG["axe"], encoding="utf-8") as file:
                cls.axe = file.read()
        cls.log = os.path.join(tempfile.mkdtemp(), "flights.csv")
        with open(cls.log, "w", encoding="utf-8") as file:
            file.write("L1,L2,T1,T2,P1,P2\n300,400,30,20,40,35\n")

    def setUp(self):
        if not self.axe:
            self.skipTest("no axe-core given")
        super().setUp()

    def violations(self):
        self.driver.set_script_timeout(60)
        self.js(self.axe)
        found = self.driver.execute_async_script(RUN_AXE)
        for violation in found:
            print(f"  axe {violation['impact']}: {violation['id']} ({violation['help']}) {violation['nodes']}")
        return [v["id"] for v in found if v["impact"] in SERIOUS]

    def test_a_full_page_at_a_desktops_and_a_phones_size(self):
        for size in ("desktop-1280x800", "phone-390x844"):
            with self.subTest(size):
                self.load(size)
                self.compute(["300", "400", "30", "20", "40", "35"], "203.0")
                self.js("AnswerCheck.open({focus: false})")
                self.choose_file(self.log)
                self.wait_for(self.batch_finished)
                self.assertEqual(self.violations(), [])

    def test_a_message_box_open(self):
        self.js("document.getElementById('CalcButton').click()")
        self.wait_for(lambda: self.message() is not None)
        self.assertEqual(self.violations(), [])
