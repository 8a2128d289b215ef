// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Starts the program on the page's canvas and keeps the page's mirror of
// its window current: the program (web/mirror.cpp) reports the window and
// any message box, and this turns them into elements that assistive
// technology reads. The canvas keeps the keyboard focus, since the program
// reads the keys there, and points at the focused control's element.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const windowGroup = document.getElementById('window');
  const mirror = document.getElementById('mirror');
  let loader = null;
  // The canvas's size as the page lays it out before the program reports
  // the window's (index.html): resized only when the two differ, since a
  // resize costs a new WebGL drawing buffer and a frame.
  const style = getComputedStyle(canvas);
  let size = parseInt(style.width) + 'x' + parseInt(style.height);
  let box = null;

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  function elementId(controlId) {
    return 'm-' + controlId;
  }

  // One element per control: made once, then only its changed parts are
  // written, so that a live region announces a real change only.
  function controlElement(control) {
    const id = elementId(control.id);
    let el = document.getElementById(id);
    if (el)
      return el;
    el = document.createElement('div');
    el.id = id;
    if (control.role === 'entry') {
      el.setAttribute('role', 'textbox');
    } else if (control.role === 'button') {
      el.setAttribute('role', 'button');
      el.addEventListener('click', () => press(control.id));
    } else {
      // A result: read out when a calculation or Clear changes it.
      el.setAttribute('role', 'status');
      el.setAttribute('aria-live', 'polite');
      el.setAttribute('aria-atomic', 'true');
    }
    if (control.role === 'entry')
      el.addEventListener('click', () => focusControl(control.id));
    windowGroup.appendChild(el);
    return el;
  }

  function setText(el, text) {
    if (el.textContent !== text)
      el.textContent = text;
  }

  function setName(el, name) {
    if (el.getAttribute('aria-label') !== name)
      el.setAttribute('aria-label', name);
  }

  function press(id) {
    if (loader && loader.module())
      loader.module().dtiPress(id);
    canvas.focus();
  }

  function focusControl(id) {
    if (loader && loader.module())
      loader.module().dtiFocus(id);
    canvas.focus();
  }

  // A message box: an alert dialog, made when the box opens and removed
  // when it closes, so that each one is announced.
  function showBox(state) {
    if (!state) {
      if (box) {
        box.remove();
        box = null;
      }
      return;
    }
    const key = state.title + '\n' + state.text;
    if (box && box.dataset.key === key)
      return;
    if (box)
      box.remove();
    box = document.createElement('div');
    box.dataset.key = key;
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-modal', 'true');
    box.setAttribute('aria-labelledby', 'box-title');
    box.setAttribute('aria-describedby', 'box-text');
    const title = document.createElement('div');
    title.id = 'box-title';
    title.textContent = state.title;
    const text = document.createElement('div');
    text.id = 'box-text';
    text.textContent = state.text;
    box.append(title, text);
    state.buttons.forEach((name, i) => {
      const button = document.createElement('div');
      button.id = elementId('box:' + i);
      button.setAttribute('role', 'button');
      button.textContent = name;
      button.addEventListener('click', () => press('box:' + i));
      box.appendChild(button);
    });
    mirror.appendChild(box);
  }

  function update(json) {
    const state = JSON.parse(json);
    window.dtiPage.state = state;
    const newSize = state.width + 'x' + state.height;
    if (newSize !== size) {
      size = newSize;
      canvas.style.width = state.width + 'px';
      canvas.style.height = state.height + 'px';
      if (loader)
        loader.resizeCanvasElement(canvas);
    }
    // As on the window: the results first, then the box, then the focus.
    for (const control of state.controls) {
      const el = controlElement(control);
      setName(el, control.name);
      if (control.role === 'button')
        setText(el, control.name);
      else
        setText(el, control.value);
      el.setAttribute('aria-disabled', 'false');
    }
    showBox(state.box);
    if (state.focus)
      canvas.setAttribute('aria-activedescendant', elementId(state.focus));
    else
      canvas.removeAttribute('aria-activedescendant');
    if (!window.dtiPage.firstReport) {
      window.dtiPage.firstReport = performance.now();
      requestAnimationFrame(() => { window.dtiPage.firstFrame = performance.now(); });
    }
  }

  function ended() {
    canvas.style.display = 'none';
    mirror.hidden = true;
    notice.setAttribute('role', 'alert');
    say('The calculator has ended. Reload the page to start it again.');
    window.dtiPage.hasEnded = true;
  }

  window.dtiPage = { update, ended, firstReport: 0, firstFrame: 0, hasEnded: false };

  if (typeof WebAssembly !== 'object') {
    say('This calculator needs WebAssembly, which this browser does not offer or has turned off.');
    return;
  }
  loader = QtLoader({
    canvasElements: [canvas],
    showLoader: function () { say('Loading the calculator…'); },
    showCanvas: function () {
      notice.hidden = true;
      canvas.style.display = 'block';
      return canvas;
    },
    showError: function (errorText) {
      canvas.style.display = 'none';
      say('The calculator could not start: ' + errorText);
    },
    showExit: function () { ended(); },
    stdoutEnabled: true,
    stderrEnabled: true,
  });
  loader.loadEmscriptenModule('@DTI_PROGRAM@');
})();
