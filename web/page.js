// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The calculator's page: the browser's own controls over the calculation,
// which comes as WebAssembly (dti-calculator.js and .wasm, built from the
// same C++ as the desktop program). Behaves as the desktop window does:
// the same messages in the same order, the same focus after each box.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const entries = { income: $('txtIncome'), mortgage: $('txtMortAmt'), expenses: $('TxtExpenses') };
  const totalDebt = $('lblTotalDebt');
  const ratio = $('lblRatio');
  const box = $('box');
  const ok = $('boxOk');
  let calculator = null;
  // The regional settings are those of the browser's first language.
  const language = (navigator.languages && navigator.languages[0]) || navigator.language || 'en-US';
  // For the tests and the benchmark: whether the calculation has arrived,
  // the locale that it reads the browser's language as, and a press of
  // Calculate waiting for it.
  const state = {
    ready: false, pending: false,
    get locale() { return calculator ? calculator.localeFor(language) : ''; },
  };
  window.dtiPage = { state };
  // Where the focus goes once the open box is answered, however it is.
  let focusAfterBox = null;

  function showBox(message, describedBy) {
    $('boxTitle').textContent = message.title;
    $('boxPrompt').textContent = message.prompt;
    box.setAttribute('aria-describedby', describedBy);
    // After the box: the entry it names, or back where the press came from.
    focusAfterBox = message.focus ? entries[message.focus] : document.activeElement;
    boxGone();
    box.showModal();
    // The caret goes with the focus, to the end of OK's word. Orca follows
    // the caret: where the caret stays in the page behind, which has just
    // left its reach, it moves into the box without a word for it (nothing
    // said in Chromium, only "OK push button." in Firefox).
    window.getSelection()?.collapse(ok, ok.childNodes.length);
  }

  // A closed box leaves the accessibility tree at once, and the browser
  // tells a screen reader so before it tells it where the focus went. Orca
  // then takes the focus to be wherever the caret is when it asks: when
  // that is already the entry, the move to it goes unannounced and Orca
  // stays in browse mode (Firefox). So the box stays in the tree, unseen
  // and out of reach, until the move has been told, and half a second is
  // ample for that.
  const boxLingers = 500;
  let boxLeaves = 0;
  function keepBoxForScreenReaders() {
    clearTimeout(boxLeaves);
    box.classList.add('leaving');
    ok.tabIndex = -1;   // not Tab's way to a box out of sight
  }
  function boxGone() {
    clearTimeout(boxLeaves);
    box.classList.remove('leaving');
    ok.removeAttribute('tabindex');
  }
  box.addEventListener('cancel', keepBoxForScreenReaders);

  // Escape, OK and any other way of closing the box all answer it as OK.
  // The focus moves as the box closes, before any key after it is handled:
  // the close event comes later, as a task of its own, after keys already
  // on their way (a Tab at once went on from where the browser had put the
  // focus back, and was then undone). A change of the open attribute is
  // told to an observer at the end of the very task that closed the box.
  // Back on a button, the caret goes with the focus to the end of its word,
  // as it came into the box: left in the closed box, it kept Orca there.
  function boxClosed() {
    const target = focusAfterBox;
    focusAfterBox = null;
    keepBoxForScreenReaders();
    boxLeaves = setTimeout(boxGone, boxLingers);
    if (!target || !target.isConnected)
      return;
    target.focus();
    if (target.localName === 'button')
      window.getSelection()?.collapse(target, target.childNodes.length);
  }
  new MutationObserver(() => {
    if (!box.open && focusAfterBox)
      boxClosed();
  }).observe(box, { attributes: true, attributeFilter: ['open'] });
  ok.addEventListener('click', () => {
    keepBoxForScreenReaders();
    box.close();
  });

  function calculate() {
    const outcome = calculator.calculate(entries.income.value, entries.mortgage.value,
                                         entries.expenses.value, language);
    if (outcome.message) {
      showBox(outcome.message, 'boxPrompt');
      return;
    }
    totalDebt.firstElementChild.textContent = outcome.totalText;
    ratio.firstElementChild.textContent = outcome.ratioText;
    // The results are heard with the verdict, as the page behind the box
    // is out of reach while it is open; they are in place first.
    $('boxResults').textContent = `${$('Label4').textContent} ${outcome.totalText}, `
      + `${$('Label5').textContent} ${outcome.ratioText}`;
    showBox(outcome.verdict, 'boxPrompt boxResults');
  }

  // A press before the calculation has arrived is carried out on arrival.
  $('Command1').addEventListener('click', () => {
    if (state.ready)
      calculate();
    else
      state.pending = true;
  });

  $('Command2').addEventListener('click', () => {
    for (const entry of Object.values(entries))
      entry.value = '';
    totalDebt.firstElementChild.textContent = '';
    ratio.firstElementChild.textContent = '';
  });

  // Close ends the calculator: nothing is left that does anything.
  $('Command3').addEventListener('click', () => {
    state.pending = false;
    $('calculator').remove();
    const ended = $('ended');
    ended.hidden = false;
    ended.focus();
  });

  // Without WebAssembly nothing can be calculated: say so, offer nothing.
  if (typeof WebAssembly !== 'object') {
    $('needs').hidden = false;
    return;
  }
  $('form').hidden = false;
  if (document.activeElement === document.body || !document.activeElement)
    entries.income.focus();

  // dti-calculator.js comes after this script (both deferred).
  document.addEventListener('DOMContentLoaded', () => {
    dtiCalculator().then((module) => {
      calculator = module;
      state.ready = true;
      // Kept for a second visit and for offline use, once the calculation
      // has arrived, so that keeping the files never competes with its
      // download. The browser looks for a new build at each visit by
      // itself, and the page uses it from the next visit after it has been
      // kept whole.
      if ('serviceWorker' in navigator)
        navigator.serviceWorker.register('sw.js').catch(() => {});
      if (state.pending) {
        state.pending = false;
        calculate();
      }
    }, () => {
      $('needs').textContent = 'The calculator could not be loaded. Reload the page to try again.';
      $('needs').hidden = false;
    });
  });
})();
