// The page's regions and the keys between them. The window keeps its own Tab cycle, so
// the rest of the page is reached with keys of its own, listed on the page: F6 and
// Shift+F6 move to the next or previous region (the window, the measurement check, the
// other functions, the batch's result), F2 opens the measurement check, Ctrl+O a flight
// log. Coming back to the window, the focus returns to the control that last had it,
// its selection as it was, as the desktop window does when it is activated again.
'use strict';

const PageRegions = (() => {
  const REGION_IDS = ['Form1', 'CheckPanel', 'Extras', 'BatchPanel'];
  let windowControl = 'L1Edit';

  document.addEventListener('focusin', (event) => {
    if (TAB_ORDER.includes(event.target.id)) windowControl = event.target.id;
  });

  function shown(id) {
    const node = byId(id);
    return !node.hidden && node.getClientRects().length > 0;
  }

  function enterWindow() {
    byId(windowControl).focus();
  }

  // The innermost region holding the focus, as an index of REGION_IDS; -1 for none.
  function current() {
    const focused = document.activeElement;
    for (let i = REGION_IDS.length - 1; i >= 0; i -= 1) {
      if (byId(REGION_IDS[i]).contains(focused)) return i;
    }
    return -1;
  }

  function enter(id) {
    if (id === 'Form1') {
      enterWindow();
      return;
    }
    const region = byId(id);
    region.focus({ preventScroll: true });
    region.scrollIntoView({ block: 'nearest' });
  }

  // step 1 or -1: the next shown region after the one with the focus, round the page.
  function move(step) {
    const count = REGION_IDS.length;
    const focused = current();
    const from = focused >= 0 ? focused : (step > 0 ? -1 : count);
    for (let k = 1; k <= count; k += 1) {
      const id = REGION_IDS[(from + step * k + 2 * count) % count];
      if (shown(id)) {
        enter(id);
        return;
      }
    }
  }

  document.addEventListener('keydown', (event) => {
    if (MessageBoxes.isOpen() || event.altKey) return;
    const ctrl = event.ctrlKey || event.metaKey;
    if (event.key === 'F6' && !ctrl) {
      event.preventDefault();
      move(event.shiftKey ? -1 : 1);
    } else if (event.key === 'F2' && !ctrl && !event.shiftKey) {
      event.preventDefault();
      AnswerCheck.open({ focus: true });
    } else if (event.key.toLowerCase() === 'o' && ctrl && !event.shiftKey) {
      event.preventDefault();
      byId('BatchFile').click();
    }
  });

  return { enterWindow, enter };
})();
