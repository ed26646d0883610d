// The message box: a modal dialog with a caption, the error icon, the text and one OK
// button. While it is up the page takes no other input; when it closes, the focus goes
// back to the control that had it, its selection as it was.
'use strict';

const MessageBoxes = (() => {
  const box = document.getElementById('MessageBox');
  const caption = document.getElementById('MessageCaption');
  const text = document.getElementById('MessageText');
  const ok = document.getElementById('MessageOk');

  // Shows `message` under `title`; resolves when the box is closed.
  function show(message, title) {
    const returnTo = document.activeElement;
    caption.textContent = title;
    text.textContent = message;
    return new Promise((resolve) => {
      box.addEventListener('close', () => {
        if (returnTo && returnTo.focus) returnTo.focus({ preventScroll: true });
        resolve();
      }, { once: true });
      box.showModal();
      ok.focus();
    });
  }

  function isOpen() {
    return box.open;
  }

  return { show, isOpen };
})();
