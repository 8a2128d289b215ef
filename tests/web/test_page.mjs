// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Sessions on the web page in headless Chromium and Firefox, as a user has
// them: keyboard, touch, narrow and zoomed screens, a strict policy, a slow
// download, a second visit offline. What the page shows is found through
// the browser's accessibility tree: each control by its role and its
// accessible name, as a screen reader finds it; never from pixels.
// Usage: node test_page.mjs BUILD_DIR DEPS_DIR [chromium|firefox|webkit ...]
//        (CHROMIUM, FIREFOX: the browsers; WebKit is webkit.mjs's)
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { closeBrowser, launchChromium, launchFirefox, readyForUser, serve, strictPolicy } from './harness.mjs';
import { finish, notIn, test, until } from './report.mjs';
import { launchWebKit, webkitCannot } from './webkit.mjs';

const [buildDir, depsDir, ...only] = process.argv.slice(2);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');
const browsers = only.length ? only : ['chromium', 'firefox', 'webkit'];
const launchers = { chromium: launchChromium, firefox: launchFirefox,
                    webkit: (_, options = {}) => launchWebKit({ ...options, depsDir }) };
// The title and the captions, by control name, as the page is made with them.
const caption = JSON.parse(readFileSync(
  join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'calc', 'captions.json'), 'utf8'));

// The one element with that role and accessible name, found through the
// accessibility tree; null where there is none.
async function find(page, role, name) {
  const found = await page.$$(`::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`);
  assert.ok(found.length <= 1, `at most one ${role} "${name}", found ${found.length}`);
  return found[0] ?? null;
}
async function get(page, role, name) {
  const el = await find(page, role, name);
  assert.ok(el, `a ${role} named "${name}"`);
  return el;
}

const captions = [caption.Label1, caption.Label2, caption.Label3];
const valueOf = (el) => el.evaluate((e) => e.value);

async function results(page) {
  return [await valueOf(await get(page, 'status', caption.Label4)),
          await valueOf(await get(page, 'status', caption.Label5))];
}

async function focusIs(page, role, name) {
  await until(async () => {
    const el = await get(page, role, name);
    assert.ok(await el.evaluate((e) => e === document.activeElement),
              `focus on ${role} "${name}", not on ${await page.evaluate(() => document.activeElement?.outerHTML.slice(0, 80))}`);
  }, `focus on ${role} "${name}"`);
}

// The open message box: its title (its accessible name) and its prompt.
async function openBox(page) {
  return until(async () => {
    const open = await page.$$('dialog[open]');
    assert.equal(open.length, 1, 'one open box');
    const title = await open[0].evaluate((d) => d.querySelector('h2').textContent);
    const box = await get(page, 'dialog', title);
    return { title, prompt: await box.evaluate((d) => d.querySelector('p').textContent),
             modal: await box.evaluate((d) => d.matches(':modal')) };
  }, 'a message box');
}
async function noBox(page) {
  await until(async () => assert.equal((await page.$$('dialog[open]')).length, 0), 'no box');
}

// The page, loaded until the calculation has arrived and the focus has
// started, with every error and every request elsewhere recorded;
// prepare(page) runs before the load.
async function open(browser, site, { wait = true, prepare = null } = {}) {
  const page = await browser.newPage();
  await prepare?.(page);
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push('console: ' + m.text()); });
  page.on('request', (r) => {
    if (!r.url().startsWith(site.origin) && !/^(blob|data):/.test(r.url()))
      page.errors.push('asked elsewhere: ' + r.url());
  });
  await page.goto(site.origin + '/');
  if (wait)
    await page.waitForFunction(readyForUser, { timeout: 30000 });
  return page;
}

// Types the three entries from the start (focus in the income entry) and
// presses Calculate with the keyboard.
async function typeAndCalculate(page, [income, mortgage, expenses], key = ' ') {
  const k = page.keyboard;
  for (const [i, text] of [income, mortgage, expenses].entries()) {
    await focusIs(page, 'textbox', captions[i]);
    await k.type(text);
    await k.press('Tab');
  }
  await focusIs(page, 'button', caption.Command1);
  await k.press(key);
}

// Each row of the message table and the focus after its box; the two Ratio
// rows are the goal's: exactly at it, and a cent below.
const messages = [
  { entries: ['', '', ''], title: 'Missing Income', prompt: 'Please enter your monthly income',
    focus: ['textbox', caption.Label1] },
  { entries: ['500', 'abc', ''], title: 'Missing Mortgage', prompt: 'Please enter the mortgage amount',
    focus: ['textbox', caption.Label2] },
  { entries: ['500', '150', 'x'], title: 'Missing Expenses', prompt: 'Please enter your total monthly expenses',
    focus: ['textbox', caption.Label3] },
  { entries: ['500', '150', '30.5'], title: 'Ratio', prompt: 'Sorry, your debt to income ratio is too high.',
    focus: ['button', caption.Command1], results: ['$180.50', '36.10%'] },
  { entries: ['500', '150', '30.49'], title: 'Ratio', prompt: 'Good, your debt to income ratio is below the desired goal',
    focus: ['button', caption.Command1], results: ['$180.49', '36.10%'] },
  { entries: ['0', '150', '30'], title: 'Invalid Income', prompt: 'The monthly income must not be zero',
    focus: ['textbox', caption.Label1] },
];
// Every way of answering a box: each is OK.
const answers = { Enter: (p) => p.keyboard.press('Enter'), Space: (p) => p.keyboard.press(' '),
                  Escape: (p) => p.keyboard.press('Escape'),
                  click: async (p) => (await get(p, 'button', 'OK')).click() };

async function sessions(kind) {
  const site = await serve(buildDir);
  const browser = await launchers[kind](puppeteer);

  await test(`${kind}: at start the title, the captions, empty results, focus in the income entry`, async () => {
    const page = await open(browser, site);
    assert.equal(await page.title(), caption.title);
    await get(page, 'heading', caption.title);
    for (const caption of captions) {
      const entry = await get(page, 'textbox', caption);
      assert.equal(await valueOf(entry), '');
      assert.equal(await entry.evaluate((e) => e.inputMode), 'decimal');
    }
    assert.deepEqual(await results(page), ['', '']);
    for (const name of [caption.Command1, caption.Command2, caption.Command3])
      await get(page, 'button', name);
    await focusIs(page, 'textbox', caption.Label1);
    assert.equal(await page.evaluate(() => window.dtiPage.state.locale), 'en_US');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  for (const m of messages) {
    const ways = m.results ? ['Enter'] : Object.keys(answers);
    for (const way of ways) {
      await test(`${kind}: ${JSON.stringify(m.entries)} gives the "${m.title}" box; ${way} answers it, then the focus is on ${m.focus[1]}`, async () => {
        const page = await open(browser, site);
        await typeAndCalculate(page, m.entries);
        const box = await openBox(page);
        assert.deepEqual(box, { title: m.title, prompt: m.prompt, modal: true });
        await focusIs(page, 'button', 'OK');
        await answers[way](page);
        await noBox(page);
        assert.deepEqual(await results(page), m.results ?? ['', '']);
        await focusIs(page, ...m.focus);
        // The keys go where the focus is.
        if (m.focus[0] === 'textbox') {
          await page.keyboard.type('7');
          assert.match(await valueOf(await get(page, ...m.focus)), /7$/);
        }
        assert.deepEqual(page.errors, []);
        await page.close();
      });
    }
  }

  // A key pressed the moment the box is answered, with no wait for it to
  // go, lands where the focus belongs; and nothing moves the focus later,
  // once the closed box has left the accessibility tree.
  const atOnce = [
    { entries: ['500', '150', '30.5'], keys: ['Tab'], focus: ['button', caption.Command2] },
    { entries: ['', '', ''], type: '75', focus: ['textbox', caption.Label1], value: '75' },
    { entries: ['500', 'abc', ''], keys: ['Tab'], focus: ['textbox', caption.Label3] },
  ];
  const waysAtOnce = { ...answers, ...(kind === 'chromium' ? { tap: async (p) => (await get(p, 'button', 'OK')).tap() } : {}) };
  for (const c of atOnce) {
    for (const [way, answer] of Object.entries(waysAtOnce)) {
      const what = c.type ? `"${c.type}" typed` : `${c.keys.join('+')} pressed`;
      await test(`${kind}: ${JSON.stringify(c.entries)}: ${way} on the box, ${what} at once, goes to ${c.focus[1]}`, async () => {
        const page = await open(browser, site, { prepare: (p) => way === 'tap'
          && p.setViewport({ width: 1024, height: 768, hasTouch: true }) });
        await typeAndCalculate(page, c.entries);
        await openBox(page);
        await focusIs(page, 'button', 'OK');
        await answer(page);
        for (const key of c.keys ?? [])
          await page.keyboard.press(key);
        if (c.type)
          await page.keyboard.type(c.type);
        await noBox(page);
        const target = await get(page, ...c.focus);
        const state = () => target.evaluate((e) => [e === document.activeElement, e.value]);
        assert.deepEqual(await state(), [true, c.value ?? '']);
        await until(async () => assert.equal(await page.$eval('#box', (b) => b.classList.contains('leaving')), false),
                    'the closed box gone from the accessibility tree');
        assert.deepEqual(await state(), [true, c.value ?? '']);
        assert.deepEqual(page.errors, []);
        await page.close();
      });
    }
  }

  await test(`${kind}: a second calculation replaces the first; a missing entry after it keeps the results`, async () => {
    const page = await open(browser, site);
    await typeAndCalculate(page, ['500', '150', '30.5']);
    await openBox(page);
    await page.keyboard.press('Enter');
    await noBox(page);
    const income = await get(page, 'textbox', caption.Label1);
    await income.click({ count: 3 });
    await page.keyboard.type('1000');
    await (await get(page, 'button', caption.Command1)).click();
    assert.equal((await openBox(page)).prompt, 'Good, your debt to income ratio is below the desired goal');
    await page.keyboard.press('Enter');
    await noBox(page);
    assert.deepEqual(await results(page), ['$180.50', '18.05%']);
    await income.click({ count: 3 });
    await page.keyboard.press('Backspace');
    await (await get(page, 'button', caption.Command1)).click();
    assert.equal((await openBox(page)).title, 'Missing Income');
    await page.keyboard.press('Enter');
    await noBox(page);
    assert.deepEqual(await results(page), ['$180.50', '18.05%']);
    await focusIs(page, 'textbox', caption.Label1);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  await test(`${kind}: Clear empties all five fields and keeps the focus; the tab order; Enter in an entry does nothing`, async () => {
    const page = await open(browser, site);
    await typeAndCalculate(page, ['500', '150', '30.5']);
    await openBox(page);
    await page.keyboard.press('Enter');
    await noBox(page);
    await page.keyboard.press('Tab');
    await focusIs(page, 'button', caption.Command2);
    await page.keyboard.press('Enter');
    for (const caption of captions)
      assert.equal(await valueOf(await get(page, 'textbox', caption)), '');
    assert.deepEqual(await results(page), ['', '']);
    await focusIs(page, 'button', caption.Command2);
    await page.keyboard.press('Tab');
    await focusIs(page, 'button', caption.Command3);
    // Backwards from Close: the window's order, reversed.
    const order = [['textbox', captions[0]], ['textbox', captions[1]], ['textbox', captions[2]],
                   ['button', caption.Command1], ['button', caption.Command2], ['button', caption.Command3]];
    for (const target of order.slice(0, 5).reverse()) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      await focusIs(page, ...target);
    }
    for (const target of order.slice(1)) {
      await page.keyboard.press('Tab');
      await focusIs(page, ...target);
    }
    // Enter in an entry presses nothing.
    for (let i = 0; i < 3; i++) {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    }
    await focusIs(page, 'textbox', caption.Label3);
    await page.keyboard.press('Enter');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 100))));
    assert.equal((await page.$$('dialog[open]')).length, 0);
    await focusIs(page, 'textbox', caption.Label3);
    assert.equal(await page.url(), site.origin + '/');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  await test(`${kind}: the keyboard leaves the calculator at both ends, as on any page`, async () => {
    const page = await open(browser, site);
    await page.evaluate(() => {
      const link = (text) => Object.assign(document.createElement('a'), { href: '#', textContent: text });
      document.body.prepend(link('Before'));
      document.body.append(link('After'));
    });
    await (await get(page, 'button', caption.Command3)).focus();
    await page.keyboard.press('Tab');
    await focusIs(page, 'link', 'After');
    await (await get(page, 'textbox', caption.Label1)).focus();
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await focusIs(page, 'link', 'Before');
    await page.close();
  });

  await test(`${kind}: Close ends the calculator and says how to start again`, async () => {
    const page = await open(browser, site);
    await page.keyboard.type('500');
    for (let i = 0; i < 5; i++)
      await page.keyboard.press('Tab');
    await focusIs(page, 'button', caption.Command3);
    await page.keyboard.press(' ');
    const ended = await get(page, 'status', '');
    assert.equal(await ended.evaluate((e) => e.textContent),
                 'The calculator has ended. Reload the page to start it again.');
    assert.ok(await ended.evaluate((e) => e === document.activeElement));
    for (const [role, name] of [['textbox', captions[0]], ['button', caption.Command1], ['button', caption.Command3]])
      assert.equal(await find(page, role, name), null, `no ${role} "${name}" left`);
    assert.equal((await page.$$('input, button:not(#boxOk), output')).length, 0);
    // Still a page with its landmark and heading: the notice under them.
    const main = await get(page, 'main', caption.title);
    assert.deepEqual(await main.evaluate((m, ended) => [m.contains(ended),
      Boolean(m.querySelector('h1').compareDocumentPosition(ended) & Node.DOCUMENT_POSITION_FOLLOWING)], ended),
    [true, true], 'the notice after the heading in the main landmark');
    await get(page, 'heading', caption.title);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  await closeBrowser(browser);

  // The browser's first language gives the regional settings: its region
  // too (pounds in Britain, francs in Switzerland, Indian grouping, the
  // Canadian dollar). The results are in that language and its direction.
  const languages = [
    ['de-DE', 'de_DE', ['5000', '300', '1.500,50'], '1.800,50 €', '36,01%', 'de', 'ltr'],
    ['en-GB', 'en_GB', ['5000', '300', '1500.50'], '£1,800.50', '36.01%', 'en-GB', 'ltr'],
    ['de-CH', 'de_CH', ['5000', '300', '1500.50'], '1’800.50 CHF', '36.01%', 'de-CH', 'ltr'],
    ['en-IN', 'en_IN', ['500000', '150000', '30500'], '₹1,80,500.00', '36.10%', 'en-IN', 'ltr'],
    ['fr-CA', 'fr_CA', ['5000', '300', '1500,50'], '1 800,50 $', '36,01%', 'fr-CA', 'ltr'],
    ['ar-EG', 'ar_EG', ['٥٠٠', '١٥٠', '٣٠٫٥'], null, null, 'ar', 'rtl'],
    ['fa-IR', 'fa_IR', ['۵۰۰', '۱۵۰', '۳۰٫۵'], null, null, 'fa', 'rtl'],
  ];
  for (const [lang, locale, entries, total, ratio, resultLang, direction] of languages) {
    const browserIn = await launchers[kind](puppeteer, { lang });
    await test(`${kind}: ${lang}: ${JSON.stringify(entries)} read and shown in the ${locale} settings`, async () => {
      const page = await open(browserIn, site);
      assert.equal(await page.evaluate(() => navigator.languages[0]), lang);
      assert.equal(await page.evaluate(() => window.dtiPage.state.locale), locale);
      await typeAndCalculate(page, entries);
      assert.equal((await openBox(page)).title, 'Ratio');
      await page.keyboard.press('Escape');
      await noBox(page);
      const shown = (await results(page)).map((t) => t.replace(/\s/g, ' '));
      if (total) {
        assert.deepEqual(shown, [total, ratio]);
      } else if (lang === 'ar-EG') {
        // Arabic-Indic digits and the Arabic percent sign, no Latin digit.
        assert.match(shown[0], /^[^0-9]*١٨٠٫٥٠[^0-9]*$/u);
        assert.match(shown[1], /^[^0-9]*٣٦٫١٠[^0-9]*٪[^0-9]*$/u);
      } else {
        // Persian digits, no Latin digit; rials, which have no fraction.
        assert.match(shown[0], /^[^0-9]*ریال[^0-9]*۱۸۱[^0-9]*$/u);
        assert.match(shown[1], /^[^0-9]*۳۶٫۱۰[^0-9]*$/u);
      }
      for (const name of [caption.Label4, caption.Label5]) {
        const [tagged, dir] = await (await get(page, 'status', name)).evaluate((o, l) => {
          const text = o.firstElementChild;
          return [text.matches(`:lang(${l})`), getComputedStyle(text).direction];
        }, resultLang);
        assert.deepEqual([tagged, dir], [true, direction], `${name}: language ${resultLang}, direction ${direction}`);
      }
      // Read from the right: the percent sign, after the figures, left of them.
      if (lang === 'ar-EG') {
        const order = await (await get(page, 'status', caption.Label5)).evaluate((o) => {
          const node = o.firstElementChild.firstChild;
          const digits = [...node.data].map((c, i) => [c, i]).filter(([c]) => /\p{Nd}/u.test(c));
          const at = (i) => { const r = document.createRange(); r.setStart(node, i); r.setEnd(node, i + 1); return r.getBoundingClientRect().left; };
          const sign = [...node.data].findIndex((c) => c === '٪' || c === '%');
          return { digitsLeftToRight: at(digits[0][1]) < at(digits.at(-1)[1]), signLeftOfDigits: at(sign) < at(digits[0][1]) };
        });
        assert.deepEqual(order, { digitsLeftToRight: true, signLeftOfDigits: true }, 'the ratio read right to left');
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });
    await closeBrowser(browserIn);
  }
  await site.stop();
}

// What only Chromium's full accessibility tree shows: the results as
// statuses that are not live (heard with the verdict, not again as the box
// closes), and the verdict box's description that carries them.
async function chromiumTree() {
  const site = await serve(buildDir);
  const browser = await launchChromium(puppeteer);
  await test('chromium: the verdict box is described by its prompt and both results; results are not live regions', async () => {
    const page = await open(browser, site);
    const cdp = await page.createCDPSession();
    const tree = async () => (await cdp.send('Accessibility.getFullAXTree')).nodes.filter((n) => !n.ignored);
    const prop = (n, name) => (n.properties ?? []).find((p) => p.name === name)?.value?.value;
    for (const name of [caption.Label4, caption.Label5]) {
      const node = (await tree()).find((n) => n.role?.value === 'status' && n.name?.value === name);
      assert.ok(node, `a status "${name}"`);
      assert.equal(prop(node, 'live') ?? 'off', 'off');
    }
    for (const [entries, prompt, total, ratio] of [
      // Far from the goal on either side: the rows are about the description.
      [['500', '250', '30.5'], 'Sorry, your debt to income ratio is too high.', '$280.50', '56.10%'],
      [['1000', '150', '30'], 'Good, your debt to income ratio is below the desired goal', '$180.00', '18.00%']]) {
      await (await get(page, 'button', caption.Command2)).click();
      await (await get(page, 'textbox', caption.Label1)).focus();
      await typeAndCalculate(page, entries);
      await openBox(page);
      const box = (await tree()).find((n) => n.role?.value === 'dialog');
      assert.equal(box.name.value, 'Ratio');
      assert.equal(box.description?.value, `${prompt} ${caption.Label4} ${total}, ${caption.Label5} ${ratio}`);
      await page.keyboard.press('Enter');
      await noBox(page);
      // The closed box stays in the tree a moment for screen readers, but
      // Tab never reaches it, and then it goes.
      for (const name of [caption.Command2, caption.Command3]) {
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.textContent), name);
      }
      await page.keyboard.press('Tab');
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'boxOk');
      await until(async () => assert.equal((await tree()).some((n) => n.role?.value === 'dialog'), false),
                  'the closed box out of the accessibility tree');
    }
    // A missing entry's box says its prompt only.
    await (await get(page, 'button', caption.Command2)).click();
    await (await get(page, 'button', caption.Command1)).click();
    await openBox(page);
    const box = (await tree()).find((n) => n.role?.value === 'dialog');
    assert.equal(box.description?.value, 'Please enter your monthly income');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
  await closeBrowser(browser);
  await site.stop();
}

// A phone and narrow or zoomed screens: nothing cut off, no sideways scroll.
async function screens() {
  const site = await serve(buildDir);
  const browser = await launchChromium(puppeteer);
  const fits = (page) => page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const out = [];
    if (document.documentElement.scrollWidth > width)
      out.push(`scrollWidth ${document.documentElement.scrollWidth} > ${width}`);
    for (const el of document.querySelectorAll('h1, label, input, output, button:not(#boxOk)')) {
      const r = el.getBoundingClientRect();
      if (r.left < 0 || r.right > width + 0.5)
        out.push(`${el.id || el.tagName} at ${r.left}..${r.right} of ${width}`);
    }
    return out;
  });

  const phones = [
    ['a 360×640 Android phone', { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
     'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36'],
    ['a 390×844 iPhone', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
     'Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Mobile/15E148 Safari/604.1'],
  ];
  for (const [phone, viewport, userAgent] of phones) {
    await test(`chromium: ${phone}: tap each entry and type, tap Calculate, read both results, tap OK`, async () => {
      const page = await open(browser, site, { prepare: (p) => p.emulate({ viewport, userAgent }) });
      // Far above the goal (56.10 %): the test is about the taps.
      for (const [name, text] of [[captions[0], '500'], [captions[1], '250'], [captions[2], '30.5']]) {
        const entry = await get(page, 'textbox', name);
        await entry.tap();
        await page.keyboard.type(text);
        assert.equal(await valueOf(entry), text);
      }
      await (await get(page, 'button', caption.Command1)).tap();
      assert.equal((await openBox(page)).prompt, 'Sorry, your debt to income ratio is too high.');
      if (viewport.width === 360)
        await page.screenshot({ path: join(buildDir, 'web-test-phone-box.png') });
      await (await get(page, 'button', 'OK')).tap();
      await noBox(page);
      assert.deepEqual(await results(page), ['$280.50', '56.10%']);
      assert.deepEqual(await fits(page), []);
      // Touch targets of at least 44 by 44 CSS px.
      const small = await page.evaluate(() => [...document.querySelectorAll('main input, main button')]
        .map((e) => [e.id, e.getBoundingClientRect()]).filter(([, r]) => r.width < 44 || r.height < 44)
        .map(([id, r]) => `${id} ${r.width}×${r.height}`));
      assert.deepEqual(small, []);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  // 320 px wide; 1280×1024 at 400 % zoom (320×256 CSS px); and a browser
  // text size of 32 px; each with long results in place.
  for (const [what, viewport, fontSize] of [['320 px wide', { width: 320, height: 640 }, 16],
                                           ['400 % zoom', { width: 320, height: 256 }, 16],
                                           ['a 32 px text size at 360 px', { width: 360, height: 640 }, 32],
                                           ['desktop width', { width: 1024, height: 768 }, 16]]) {
    await test(`chromium: ${what}: nothing cut off, no sideways scroll, long results wrap`, async () => {
      const page = await open(browser, site, { prepare: async (p) => {
        await p.setViewport(viewport);
        await (await p.createCDPSession()).send('Page.setFontSizes', { fontSizes: { standard: fontSize } });
      } });
      assert.deepEqual(await fits(page), []);
      await page.keyboard.type('0.0000001');
      await page.keyboard.press('Tab');
      await page.keyboard.type('123456789012345678901234567890');
      await page.keyboard.press('Tab');
      await page.keyboard.type('1');
      await (await get(page, 'button', caption.Command1)).click();
      await openBox(page);
      await page.keyboard.press('Enter');
      await noBox(page);
      const [total, ratio] = await results(page);
      assert.ok(total.length > 30 && ratio.length > 30, `long results: ${total} ${ratio}`);
      assert.deepEqual(await fits(page), []);
      // Each result is shown whole: its box grows with its text.
      const cut = await page.evaluate(() => [...document.querySelectorAll('output')]
        .filter((o) => o.scrollWidth > o.clientWidth || o.scrollHeight > o.clientHeight).map((o) => o.id));
      assert.deepEqual(cut, []);
      if (what === 'desktop width' || what === '320 px wide')
        await page.screenshot({ path: join(buildDir, `web-test-${viewport.width}.png`), fullPage: true });
      await page.close();
    });
  }
  await closeBrowser(browser);
  await site.stop();
}

// Each text matching selector whose contrast against what is behind it
// (its own background, or its nearest ancestor's) is under WCAG's 4.5:1.
const lowContrast = (page, selector) => page.evaluate((selector) => {
  const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
  const lum = ([r, g, b]) => [r, g, b].map((v) => {
    v /= 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  }).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const behind = (el) => {
    for (let e = el; e; e = e.parentElement) {
      const c = rgb(getComputedStyle(e).backgroundColor);
      if (c.length === 3 || c[3] > 0)
        return c;
    }
    return [255, 255, 255];
  };
  return [...document.querySelectorAll(selector)].map((el) => {
    const [a, b] = [lum(rgb(getComputedStyle(el).color)), lum(behind(el))];
    return [el.id || el.tagName, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)];
  }).filter(([, ratio]) => ratio < 4.5).map(([id, ratio]) => `${id} ${ratio.toFixed(2)}`);
}, selector);

// The system's light or dark scheme, and forced colours (high contrast):
// every text of the page and of a box stays legible.
async function colours() {
  const site = await serve(buildDir);
  const browser = await launchChromium(puppeteer);
  for (const features of [[{ name: 'prefers-color-scheme', value: 'light' }],
                          [{ name: 'prefers-color-scheme', value: 'dark' }],
                          [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }]]) {
    const what = features.map((f) => `${f.name}: ${f.value}`).join(', ');
    await test(`chromium: ${what}: every text legible`, async () => {
      const page = await open(browser, site, { prepare: async (p) =>
        (await p.createCDPSession()).send('Emulation.setEmulatedMedia', { features }) });
      assert.equal(await page.evaluate((q) => matchMedia(q).matches, `(${features[0].name}: ${features[0].value})`), true);
      await page.keyboard.type('500');
      await (await get(page, 'button', caption.Command1)).click();
      await openBox(page);
      assert.deepEqual(await lowContrast(page, 'dialog h2, dialog p:not([hidden]), dialog button'), []);
      await page.keyboard.press('Enter');
      await noBox(page);
      assert.deepEqual(await lowContrast(page, 'h1, label, input, output, main button'), []);
      if (features.length === 1 && features[0].value === 'dark')
        await page.screenshot({ path: join(buildDir, 'web-test-dark.png') });
      await page.close();
    });
  }
  await closeBrowser(browser);
  await site.stop();
}

// Served with the strict policy: nothing blocked, nothing logged.
async function policy() {
  const site = await serve(buildDir, { policy: strictPolicy, precompressed: true });
  const browser = await launchChromium(puppeteer);
  await test('chromium: under a strict Content-Security-Policy, no violation and no console error', async () => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation',
                                (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warn') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(site.origin + '/');
    await page.waitForFunction(() => window.dtiPage?.state.ready);
    await typeAndCalculate(page, ['500', '150', '30.5']);
    await openBox(page);
    await page.keyboard.press('Enter');
    await noBox(page);
    assert.deepEqual(await results(page), ['$180.50', '36.10%']);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.deepEqual(await page.evaluate(() => window.violations), []);
    assert.deepEqual(errors, []);
    await page.close();
  });
  await closeBrowser(browser);
  await site.stop();
}

// A press of Calculate made before the WebAssembly has arrived.
async function early() {
  const site = await serve(buildDir, { hold: '/dti-calculator.wasm' });
  const browser = await launchChromium(puppeteer);
  await test('chromium: Calculate pressed before the calculation arrived is carried out when it arrives', async () => {
    const page = await open(browser, site, { wait: false });
    await until(async () => assert.ok(await find(page, 'textbox', captions[0])), 'the entries');
    await typeAndCalculate(page, ['500', '150', '30.49']);
    assert.equal(await page.evaluate(() => window.dtiPage.state.ready), false);
    assert.equal((await page.$$('dialog[open]')).length, 0);
    site.release();
    assert.equal((await openBox(page)).prompt, 'Good, your debt to income ratio is below the desired goal');
    await page.keyboard.press('Enter');
    await noBox(page);
    assert.deepEqual(await results(page), ['$180.49', '36.10%']);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
  await closeBrowser(browser);
  await site.stop();
}

// The focus starts in the income entry once the page has loaded (a screen
// reader in the entry as the load ends never says that it finished);
// whatever the user did before then stands: a character typed brings the
// focus into the income entry with it, a click in another keeps it there.
async function beforeLoad(kind) {
  const cases = [
    { what: '75 typed', act: (page) => page.keyboard.type('75'), focus: captions[0], income: '75' },
    { what: 'a click in the mortgage entry', focus: captions[1], income: '',
      act: async (page) => (await page.$('#txtMortAmt')).click() },
  ];
  for (const c of cases) {
    await test(`${kind}: before the page has loaded, ${c.what}: then the focus is in the ${c.focus} entry`, async () => {
      // Its loading held back: the calculation's script never comes first.
      const site = await serve(buildDir, { hold: '/dti-calculator.js' });
      const browser = await launchers[kind](puppeteer);
      try {
        const page = await browser.newPage();
        // Its outcome kept until the case asks for it: a check failing
        // first is this case's failure, not an unhandled rejection that
        // ends the whole script.
        const loaded = page.goto(site.origin + '/').then(() => null, (e) => e);
        // By id: until the load is over, Chromium answers no query of its
        // accessibility tree after the first.
        await until(async () => assert.ok(await page.$eval('#form', (f) => !f.hidden)), 'the entries');
        assert.deepEqual(await page.evaluate(() => [document.readyState === 'complete', window.dtiPage.state.focusStarted]),
                         [false, false], 'the page still loading, its focus not yet started');
        await c.act(page);
        site.release();
        const failed = await loaded;
        if (failed)
          throw failed;
        await page.waitForFunction(readyForUser, { timeout: 30000 });
        await focusIs(page, 'textbox', c.focus);
        assert.equal(await valueOf(await get(page, 'textbox', captions[0])), c.income);
      } finally {
        site.release();
        await closeBrowser(browser);
        await site.stop();
      }
    });
  }
}

// A second visit, with the server gone: the page comes from the browser.
async function offline() {
  const site = await serve(buildDir, { precompressed: true });
  const browser = await launchChromium(puppeteer);
  await test('chromium: a second visit with the server stopped loads the page and calculates', async () => {
    const first = await open(browser, site);
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.close();
    await site.stop();
    const failedRequests = [];
    const page = await open(browser, site, { prepare: (p) => p.on('requestfailed', (r) => failedRequests.push(r.url())) });
    await typeAndCalculate(page, ['500', '150', '30.5']);
    await openBox(page);
    await page.keyboard.press('Enter');
    await noBox(page);
    assert.deepEqual(await results(page), ['$180.50', '36.10%']);
    assert.deepEqual(failedRequests, []);
    await page.close();
  });
  await closeBrowser(browser);
}

// Without WebAssembly or JavaScript, the page says what it needs and
// offers no controls.
async function noWasm() {
  const site = await serve(buildDir);
  const browser = await launchChromium(puppeteer);
  await test('chromium: without WebAssembly the page says that it needs it', async () => {
    const page = await open(browser, site, { wait: false, prepare: (p) =>
      p.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; }) });
    await until(async () => assert.match(await page.$eval('#needs', (e) => (e.hidden ? '' : e.textContent)),
                                         /^This calculator needs WebAssembly/), 'the sentence');
    assert.equal(await find(page, 'textbox', captions[0]), null);
    await page.close();
  });
  await test('chromium: without JavaScript the page says that it needs it', async () => {
    const page = await open(browser, site, { wait: false, prepare: (p) => p.setJavaScriptEnabled(false) });
    const text = await page.$eval('main', (m) => m.innerText);
    assert.ok(text.startsWith(caption.title), text);
    assert.match(text.slice(caption.title.length),
                 /^\s+This calculator needs JavaScript and WebAssembly, which this browser has turned off\.$/);
    assert.equal(await find(page, 'textbox', captions[0]), null);
    await page.close();
  });
  await closeBrowser(browser);
  await site.stop();
}

for (const kind of browsers) {
  await sessions(kind);
  if (kind === 'webkit')
    notIn('webkit', 'keys and clicks before the page has loaded', webkitCannot.loading);
  else
    await beforeLoad(kind);
}
// The rest asks for more than WebDriver classic offers.
if (browsers.includes('webkit')) {
  notIn('webkit', 'the sessions\' script errors and requests elsewhere', webkitCannot.events);
  for (const [name, why] of [['the full accessibility tree (the verdict box\'s description)', webkitCannot.tree],
                             ['phones, zoom and text sizes', webkitCannot.emulation],
                             ['light, dark and forced colours', webkitCannot.emulation],
                             ['the strict policy\'s violations', webkitCannot.early],
                             ['without WebAssembly or JavaScript', webkitCannot.early]])
    notIn('webkit', name, why);
}
if (browsers.includes('chromium')) {
  await chromiumTree();
  await screens();
  await colours();
  await policy();
  await early();
  await offline();
  await noWasm();
}
finish();
