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
  // the locale that it reads the browser's language as, a press of
  // Calculate waiting for it, and whether the focus has started.
  const state = {
    ready: false, pending: false, failed: '', focusStarted: false,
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

  // A result's number stays on one line: a long one is narrowed to fit its
  // box, down to 40 % of the text size; one longer still wraps (style.css).
  function fit(output) {
    const number = output.firstElementChild;
    number.style.fontSize = '';
    number.classList.remove('wraps');
    const style = getComputedStyle(output);
    const room = output.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const width = number.getBoundingClientRect().width;
    if (width <= room)
      return;
    // A browser may draw a font only at whole pixels, or none below its
    // smallest size (WebKitGTK): smaller again while it is still too wide.
    for (let scale = room / width, tries = 0; scale >= 0.4 && tries < 4; tries++) {
      number.style.fontSize = `${Math.floor(scale * 1000) / 10}%`;
      const drawn = number.getBoundingClientRect().width;
      if (drawn <= room)
        return;
      scale *= room / drawn;
    }
    number.style.fontSize = '';
    number.classList.add('wraps');
  }
  // Again whenever the box changes width (a turned phone, zoom).
  const refit = new ResizeObserver((changes) => changes.forEach((c) => fit(c.target)));
  refit.observe(totalDebt);
  refit.observe(ratio);

  function calculate() {
    const outcome = calculator.calculate(entries.income.value, entries.mortgage.value,
                                         entries.expenses.value, language);
    if (outcome.message) {
      showBox(outcome.message, 'boxPrompt');
      return;
    }
    for (const [output, text] of [[totalDebt, outcome.totalText], [ratio, outcome.ratioText]]) {
      Object.assign(output.firstElementChild, { textContent: text, lang: outcome.language,
                                                dir: outcome.direction });
      fit(output);
    }
    // The results are heard with the verdict, as the page behind the box
    // is out of reach while it is open; they are in place first.
    $('boxResults').textContent = `${$('Label4').textContent} ${outcome.totalText}, `
      + `${$('Label5').textContent} ${outcome.ratioText}`;
    showBox(outcome.verdict, 'boxPrompt boxResults');
  }

  // A press before the calculation has arrived is carried out on arrival;
  // till then Calculate shows that it is on its way, and says so.
  const calculateButton = $('Command1');
  const loading = $('loading');
  calculateButton.addEventListener('click', () => {
    if (state.ready) {
      calculate();
    } else if (!state.failed) {
      state.pending = true;
      loading.textContent = loading.dataset.text;
    }
  });

  $('Command2').addEventListener('click', () => {
    for (const entry of Object.values(entries))
      entry.value = '';
    totalDebt.firstElementChild.textContent = '';
    ratio.firstElementChild.textContent = '';
  });

  // Close ends the calculator: nothing is left that does anything, but the
  // page's heading, and the notice under it.
  $('Command3').addEventListener('click', () => {
    state.pending = false;
    $('form').remove();
    $('needs').remove();
    const ended = $('ended');
    ended.hidden = false;
    ended.focus();
    // The caret goes with the focus: left where it was, Firefox puts it at
    // the document's start, and Orca's "where am I" then names the page.
    window.getSelection()?.collapse(ended.firstElementChild, 0);
  });

  // The focus starts in the income entry once the page has loaded. Given
  // before, it is in the entry as the load ends, and a screen reader there
  // (Orca, in its focus mode) never says that the page has finished
  // loading: "Loading. Please wait." stays its last word. Chromium tells
  // of a load's end with the next frame's changes, so the focus waits a
  // frame more. Nothing the user did first is undone: a click or Tab has
  // moved the focus already, and a character typed before then brings the
  // focus with it, and lands in the entry.
  function startFocusOnceLoaded() {
    // Once started, the focus is the user's: neither listener is wanted.
    const started = new AbortController();
    const start = () => {
      if (state.focusStarted)
        return;
      state.focusStarted = true;
      started.abort();
      if (document.activeElement === document.body || !document.activeElement)
        entries.income.focus();
    };
    window.addEventListener('load', () => requestAnimationFrame(() => requestAnimationFrame(start)),
                            { once: true, signal: started.signal });
    document.addEventListener('keydown', (event) => {
      if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey)
        start();
    }, { capture: true, signal: started.signal });
  }

  // Without WebAssembly nothing can be calculated: say so, offer nothing.
  if (typeof WebAssembly !== 'object') {
    $('needs').hidden = false;
    return;
  }
  const form = $('form');
  form.hidden = false;
  calculateButton.classList.add('waiting');
  startFocusOnceLoaded();

  // Why the calculation cannot arrive, and what to do about it.
  const folderServed = 'python3 -m http.server --bind 127.0.0.1 8000';
  const failures = {
    file: 'The calculator cannot run from a file in this browser. Serve its folder '
      + `(for example, run "${folderServed}" in it) and open http://127.0.0.1:8000/.`,
    policy: 'The calculator could not be loaded: this site\'s Content-Security-Policy '
      + 'lets no WebAssembly run. Its script-src needs \'wasm-unsafe-eval\'.',
    download: (what) => `The calculator could not be loaded: ${what}. Reload the page to try again.`,
  };
  let blockedByPolicy = false;
  document.addEventListener('securitypolicyviolation', (event) => {
    if (/wasm/.test(event.blockedURI) || /wasm|eval/.test(event.sample ?? ''))
      blockedByPolicy = true;
  });

  // Nothing left to press that cannot work; the reason said where the
  // focus is (it was in the form, which has just gone dead).
  function fail(reason) {
    // Once Close has ended the calculator, there is nothing to say it to.
    if (state.ready || state.failed || !form.isConnected)
      return;
    state.failed = reason;
    state.pending = false;
    for (const control of form.querySelectorAll('input, button'))
      control.disabled = true;
    calculateButton.classList.remove('waiting');
    loading.textContent = '';
    const needs = $('needs');
    needs.textContent = reason;
    needs.tabIndex = -1;
    needs.hidden = false;
    if (!box.open)
      needs.focus();
  }

  function failure(error) {
    if (location.protocol === 'file:')
      return failures.file;
    if (blockedByPolicy || (error instanceof WebAssembly.CompileError && /eval|CSP|Content.Security/i.test(error.message)))
      return failures.policy;
    return failures.download(error?.what ?? 'the connection failed');
  }

  // The .wasm, fetched once by the page itself (the preload's download):
  // compiled as it streams in when it comes as application/wasm, else from
  // the same response whole, as a browser compiles no other type as it
  // streams. On a first visit it is also handed to the service worker, so
  // that keeping the files does not download it again.
  // Asked for as the preload asks for it (no-cors, with credentials), so
  // that every browser hands the preload over: WebKit does so only to a
  // request of the same mode and headers, and a CORS preload carries an
  // Origin header that a same-origin fetch() has not. Same-origin, the
  // answer is as readable, and the policy (default-src 'self') lets no
  // redirect take it elsewhere.
  const wasm = 'dti-calculator.wasm';
  const handoverName = `dti-calculator ${new URL('./', location.href).href} handover`;
  let handedOver = Promise.resolve();
  function instantiateWasm(imports, receive) {
    fetch(wasm, { mode: 'no-cors', credentials: 'include' }).then(async (response) => {
      if (!response.ok)
        throw Object.assign(new Error(), { what: `${wasm} answered ${response.status} ${response.statusText}`.trim() });
      if ('serviceWorker' in navigator && !navigator.serviceWorker.controller && window.caches) {
        const copy = response.clone();
        handedOver = caches.open(handoverName).then((cache) => cache.put(wasm, copy)).catch(() => {});
      }
      const typed = /^application\/wasm\s*(;|$)/i.test(response.headers.get('Content-Type') ?? '');
      const made = typed ? await WebAssembly.instantiateStreaming(response, imports)
                         : await WebAssembly.instantiate(await response.arrayBuffer(), imports);
      receive(made.instance, made.module);
    }).catch((error) => fail(failure(error)));
    return {};
  }

  // dti-calculator.js comes after this script (both deferred).
  document.addEventListener('DOMContentLoaded', () => {
    if (typeof dtiCalculator !== 'function') {
      fail(location.protocol === 'file:' ? failures.file : failures.download('dti-calculator.js did not load'));
      return;
    }
    dtiCalculator({ instantiateWasm }).then(async (module) => {
      calculator = module;
      state.ready = true;
      calculateButton.classList.remove('waiting');
      loading.textContent = '';
      if (state.pending) {
        state.pending = false;
        calculate();
      }
      // Kept for a second visit and for offline use, once the calculation
      // has arrived, so that keeping the files never competes with its
      // download. The browser looks for a new build at each visit, past its
      // HTTP cache, and the page uses it from the next visit after it has
      // been kept whole.
      if ('serviceWorker' in navigator) {
        await handedOver;
        navigator.serviceWorker.register('sw.js', { scope: './', updateViaCache: 'none' }).catch(() => {});
      }
    }, (error) => fail(failure(error)));
  });
})();
