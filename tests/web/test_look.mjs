// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How the page looks and is laid out, as a sighted, keyboard or touch user
// meets it, in headless Chromium (which can emulate phones, colour schemes
// and print), in WebKit (webkit.mjs: the system's light or dark scheme, and
// the widths its window can have) and, for the box as it closes, in
// Firefox: the results set apart from the entries, Calculate as the main
// action, the verdict beside results in view, numbers on one line, a
// visible focus ring, the printed page, and the page on a phone.
// Usage: node test_look.mjs BUILD_DIR DEPS_DIR   (CHROMIUM, FIREFOX: the browsers)
import { createRequire } from 'node:module';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { closeBrowser, launchChromium, launchFirefox, readyForUser, serve } from './harness.mjs';
import { finish, notIn, test, until } from './report.mjs';
import { launchWebKit, webkitCannot } from './webkit.mjs';

const [buildDir, depsDir] = process.argv.slice(2);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');

const schemes = {
  light: [{ name: 'prefers-color-scheme', value: 'light' }],
  dark: [{ name: 'prefers-color-scheme', value: 'dark' }],
  'forced colours': [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }],
};
const phone = (width, height = 640) => ({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const widths = { 320: phone(320), 360: phone(360), 768: { width: 768, height: 1024 }, 1280: { width: 1280, height: 800 } };

// The page, in the given viewport and colour scheme, loaded until the
// calculation has arrived and the focus has started. Chromium emulates them; WebKit's window is
// sized to the viewport (1024×768 when none is asked), and its browser is
// of that scheme already.
async function open(kind, browser, site, { viewport = null, scheme = null, userStyle = false } = {}) {
  const page = await browser.newPage();
  if (kind === 'webkit') {
    await page.setViewport(viewport ?? { width: 1024, height: 768 });
  } else {
    // A style sheet of the user's own: the page's policy does not apply.
    if (userStyle)
      await page.setBypassCSP(true);
    if (viewport)
      await page.setViewport(viewport);
    if (scheme)
      await (await page.createCDPSession()).send('Emulation.setEmulatedMedia', { features: schemes[scheme] });
  }
  await page.goto(site.origin + '/');
  if (kind === 'webkit' && scheme)
    assert.equal(await page.evaluate((s) => matchMedia(`(prefers-color-scheme: ${s})`).matches, scheme), true, `${scheme} scheme`);
  await page.waitForFunction(readyForUser, { timeout: 30000 });
  return page;
}

// From the start: the three entries typed, Tab between them, Enter on
// Calculate; until its box is open.
async function calculate(page, entries = ['500', '150', '30.5']) {
  await until(async () => assert.equal(await page.evaluate(() => document.activeElement.id), 'txtIncome'),
              'focus in the income entry');
  for (const text of entries) {
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog[open]');
}
async function answer(page) {
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog:not([open])');
}

// Contrast (WCAG) between two CSS colours, the second one under an
// optional translucent third (a backdrop).
const contrastIn = (page) => page.evaluate(() => {
  window.dtiContrast = (a, b, over = null) => {
    const rgb = (c) => { const v = (c.match(/[\d.]+/g) || []).map(Number); return v.length === 3 ? [...v, 1] : v; };
    const mix = (top, under) => top.slice(0, 3).map((v, i) => v * top[3] + under[i] * (1 - top[3]));
    const lum = ([r, g, b]) => [r, g, b].map((v) => {
      v /= 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    }).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const back = over ? mix(rgb(over), rgb(b)) : rgb(b).slice(0, 3);
    const [x, y] = [lum(rgb(a)), lum(back)];
    return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
  };
});

// Why WebKit cannot have what a case asks for, or null: a scheme other
// than the system's light or dark, a view narrower than its window can
// be, a phone, print.
function webkitLacks(narrowest, { viewport = null, scheme = null, print = false }) {
  if (scheme === 'forced colours')
    return webkitCannot.forcedColours;
  if (viewport && viewport.width < narrowest)
    return webkitCannot.narrow;
  if (viewport?.isMobile || viewport?.hasTouch)
    return webkitCannot.emulation;
  if (print)
    return webkitCannot.print;
  return null;
}

// Each case in Chromium or WebKit: look(name, needs, body) runs body on
// the page opened with what needs asks for, or names why it cannot. One
// Chromium emulates every scheme; WebKit has a browser of each.
async function looks(kind) {
  const site = await serve(buildDir);
  const browsers = {};
  const browserFor = async (scheme) => {
    const key = kind === 'webkit' ? scheme ?? 'light' : 'any';
    browsers[key] ??= await (kind === 'webkit' ? launchWebKit({ depsDir, scheme: key }) : launchChromium(puppeteer));
    return browsers[key];
  };
  const narrowest = kind === 'webkit' ? (await browserFor('light')).narrowest : 0;
  const look = async (name, needs, body) => {
    const why = kind === 'webkit' && webkitLacks(narrowest, needs);
    if (why)
      notIn(kind, name, why);
    else
      await test(`${kind}: ${name}`, async () => body(await open(kind, await browserFor(needs.scheme), site, needs)));
  };

  for (const scheme of Object.keys(schemes)) {
    await look(`${scheme}: the results are drawn unlike the entries, and Calculate unlike Clear and Close`, { scheme }, async (page) => {
      await calculate(page);
      await answer(page);
      // A field is framed on all four sides; a result is not. The main
      // button is filled, framed or lettered unlike the other two.
      const look = await page.evaluate(() => Object.fromEntries(
        ['txtIncome', 'txtMortAmt', 'TxtExpenses', 'lblTotalDebt', 'lblRatio', 'Command1', 'Command2', 'Command3']
          .map((id) => {
            const s = getComputedStyle(document.getElementById(id));
            const framed = ['Top', 'Right', 'Bottom', 'Left'].filter((side) => s[`border${side}Style`] !== 'none'
              && parseFloat(s[`border${side}Width`]) > 0 && !/rgba\(.*, 0\)$/.test(s[`border${side}Color`])).length;
            return [id, { framed, drawn: `${s.backgroundColor} ${s.borderTopWidth} ${s.fontWeight}` }];
          })));
      assert.deepEqual(['txtIncome', 'txtMortAmt', 'TxtExpenses', 'lblTotalDebt', 'lblRatio'].map((id) => look[id].framed),
                       [4, 4, 4, look.lblTotalDebt.framed, look.lblRatio.framed]);
      for (const result of ['lblTotalDebt', 'lblRatio'])
        assert.ok(look[result].framed < 4, `${result} framed as an entry`);
      for (const other of ['Command2', 'Command3'])
        assert.notEqual(look.Command1.drawn, look[other].drawn, `Calculate drawn as ${other}`);
      await page.close();
    });
  }

  for (const [width, viewport] of Object.entries(widths)) {
    await look(`${width} px: with the verdict box open, both results are in view beside it`, { viewport }, async (page) => {
      await calculate(page);
      const hidden = await page.evaluate(() => {
        const box = document.querySelector('dialog[open]').getBoundingClientRect();
        return ['lblTotalDebt', 'lblRatio'].flatMap((id) => {
          const r = document.getElementById(id).getBoundingClientRect();
          const out = [];
          if (r.top < 0 || r.bottom > innerHeight || r.left < 0 || r.right > innerWidth)
            out.push(`${id} out of view: ${r.top}..${r.bottom} of ${innerHeight}`);
          if (r.left < box.right && box.left < r.right && r.top < box.bottom && box.top < r.bottom)
            out.push(`${id} under the box`);
          return out;
        });
      });
      assert.deepEqual(hidden, []);
      if (width === '360')
        await page.screenshot({ path: join(buildDir, 'web-test-box-360.png') });
      await page.close();
    });
  }

  // A total of 43 characters, at each width and after the window narrows
  // from desktop width to a phone's.
  const long = ['0.0000001', '123456789012345678901234567890', '1'];
  const oneLine = (page) => page.evaluate(() => ['lblTotalDebt', 'lblRatio'].flatMap((id) => {
    const output = document.getElementById(id);
    const range = document.createRange();
    range.selectNodeContents(output.firstElementChild);
    const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
    const out = [];
    if (lines.size !== 1)
      out.push(`${id} on ${lines.size} lines`);
    const text = range.getBoundingClientRect();
    const box = output.getBoundingClientRect();
    if (text.left < box.left - 0.5 || text.right > box.right + 0.5 || output.scrollWidth > output.clientWidth)
      out.push(`${id} cut: ${text.left}..${text.right} in ${box.left}..${box.right}`);
    return out;
  }));
  for (const [width, viewport] of Object.entries(widths)) {
    await look(`${width} px: a long total and ratio stay on one line, whole, in their boxes`, { viewport }, async (page) => {
      await calculate(page, long);
      await answer(page);
      assert.ok((await page.$eval('#lblTotalDebt', (o) => o.value)).length > 40);
      assert.deepEqual(await oneLine(page), []);
      await page.close();
    });
  }
  // WebKit's window narrows as far as its toolbar lets it.
  const narrowed = Math.max(320, narrowest);
  await look(`a long total shown at desktop width stays on one line when the window narrows to ${narrowed} px`,
             { viewport: widths[1280] }, async (page) => {
    await calculate(page, long);
    await answer(page);
    await page.setViewport({ width: narrowed, height: 640 });
    await until(async () => assert.deepEqual(await oneLine(page), []), `one line at ${narrowed} px`);
    await page.close();
  });

  for (const scheme of ['light', 'dark']) {
    await look(`${scheme}: the open box stands out from the dimmed page behind it`, { scheme }, async (page) => {
      await contrastIn(page);
      await calculate(page);
      const [surface, edge] = await page.evaluate(() => {
        const box = document.querySelector('dialog[open]');
        const s = getComputedStyle(box);
        const behind = getComputedStyle(document.querySelector('main')).backgroundColor;
        const dim = getComputedStyle(box, '::backdrop').backgroundColor;
        return [window.dtiContrast(s.backgroundColor, behind, dim), window.dtiContrast(s.borderTopColor, behind, dim)];
      });
      assert.ok(surface >= 1.5, `the box's surface against the page: ${surface.toFixed(2)}:1`);
      assert.ok(edge >= 3, `the box's edge against the page: ${edge.toFixed(2)}:1`);
      await page.close();
    });
  }

  // Every control, reached with Tab (and OK, in its box), shows a ring
  // that stands out at 3:1 from what is behind it.
  for (const scheme of Object.keys(schemes)) {
    await look(`${scheme}: each control reached by the keyboard shows a visible focus ring`, { scheme }, async (page) => {
      await contrastIn(page);
      const ring = () => page.evaluate(() => {
        const el = document.activeElement;
        const s = getComputedStyle(el);
        const behind = getComputedStyle(el.closest('dialog, main')).backgroundColor;
        const width = s.outlineStyle === 'none' ? 0 : parseFloat(s.outlineWidth);
        return { id: el.id, width, contrast: width && window.dtiContrast(s.outlineColor, behind) };
      });
      const seen = [];
      for (let i = 0; i < 6; i++) {
        if (i)
          await page.keyboard.press('Tab');
        seen.push(await ring());
      }
      await page.keyboard.down('Shift');
      for (let i = 0; i < 2; i++)
        await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      await page.keyboard.press('Enter');
      await page.waitForSelector('dialog[open]');
      seen.push(await ring());
      assert.deepEqual(seen.map((r) => r.id),
                       ['txtIncome', 'txtMortAmt', 'TxtExpenses', 'Command1', 'Command2', 'Command3', 'boxOk']);
      assert.deepEqual(seen.filter((r) => r.width < 2 || r.contrast < 3), []);
      await page.close();
    });
  }

  // On paper: the amounts, the results and the verdict, whole, and no
  // button, box frame of buttons or focus ring.
  for (const boxOpen of [false, true]) {
    await look(`printed${boxOpen ? ' with the verdict box open' : ''}: amounts, results${boxOpen ? ', verdict' : ''}; no buttons, no focus ring`, { print: true }, async (page) => {
      await calculate(page);
      if (!boxOpen)
        await answer(page);
      await page.emulateMediaType('print');
      const paper = await page.evaluate(() => {
        const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
        const rect = (el) => el.getBoundingClientRect();
        const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        const text = ['txtIncome', 'txtMortAmt', 'TxtExpenses', 'lblTotalDebt', 'lblRatio']
          .map((id) => document.getElementById(id)).map((e) => [e.id, shown(e) ? e.value : null]);
        const box = document.querySelector('dialog[open]');
        const covered = box ? ['txtIncome', 'lblTotalDebt', 'lblRatio', 'Label1', 'Label5']
          .filter((id) => overlap(rect(document.getElementById(id)), rect(box))) : [];
        const focused = document.activeElement;
        const ring = getComputedStyle(focused).outlineStyle !== 'none' && parseFloat(getComputedStyle(focused).outlineWidth) > 0;
        const backdrop = box ? getComputedStyle(box, '::backdrop').backgroundColor : null;
        return { text, buttons: [...document.querySelectorAll('button')].filter(shown).map((b) => b.id),
                 verdict: box && shown(box) ? box.innerText.split('\n').filter((l) => l.trim()).join('\n') : null, covered, ring, backdrop };
      });
      assert.deepEqual(paper.text, [['txtIncome', '500'], ['txtMortAmt', '150'], ['TxtExpenses', '30.5'],
                                    ['lblTotalDebt', '$180.50'], ['lblRatio', '36.10%']]);
      assert.deepEqual(paper.buttons, []);
      assert.equal(paper.ring, false, 'a focus ring on paper');
      if (boxOpen) {
        assert.equal(paper.verdict, 'Ratio\nSorry, your debt to income ratio is too high.');
        assert.deepEqual(paper.covered, [], 'the verdict printed over the amounts');
        assert.match(paper.backdrop, /^(rgba\(0, 0, 0, 0\)|transparent)$/, 'the page printed dimmed');
      }
      await page.close();
    });
  }

  // A phone: laid out at its own width, text at its size, every touch
  // target, in the page and in the box, at least 44 by 44 px.
  for (const width of [320, 360]) {
    await look(`a ${width} px phone: laid out at its width, legible text, 44 px touch targets in the page and the box`, { viewport: phone(width) }, async (page) => {
      const layout = await page.evaluate(() => ({
        width: document.documentElement.clientWidth,
        text: parseFloat(getComputedStyle(document.getElementById('txtIncome')).fontSize),
      }));
      assert.deepEqual(layout, { width, text: 16 });
      await calculate(page);
      const small = await page.evaluate(() => [...document.querySelectorAll('main input, main button, dialog[open] button')]
        .map((e) => [e.id, e.getBoundingClientRect()]).filter(([, r]) => r.width < 44 || r.height < 44)
        .map(([id, r]) => `${id} ${r.width}×${r.height}`));
      assert.deepEqual(small, []);
      await page.close();
    });
  }

  // At 400 % zoom (1280×1024 as 320×256 CSS px) the box's OK is in view
  // and answers it.
  await look('400 % zoom: the open box\'s OK is in view and answers it', { viewport: { width: 320, height: 256 } }, async (page) => {
    await calculate(page);
    const ok = await page.evaluate(() => {
      const r = document.getElementById('boxOk').getBoundingClientRect();
      return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
    });
    assert.equal(ok, true, 'OK within the viewport');
    await (await page.$('#boxOk')).click();
    await page.waitForSelector('dialog:not([open])');
    await page.close();
  });

  // Text spaced out as a user's style sheet may (WCAG's text spacing):
  // nothing cut off, nothing beyond the screen.
  await look('with text spacing widened, at 360 px, nothing is cut off', { viewport: phone(360), userStyle: true }, async (page) => {
    await page.addStyleTag({ content: '* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }' });
    await calculate(page, long);
    const cut = () => page.evaluate(() => {
      const width = document.documentElement.clientWidth;
      return [...document.querySelectorAll('h1, h2, label, input, output, button, dialog p')]
        .filter((e) => e.getClientRects().length)
        .filter((e) => e.scrollHeight > e.clientHeight + 1 || (e.localName !== 'input' && e.scrollWidth > e.clientWidth + 1)
                       || e.getBoundingClientRect().right > width + 0.5)
        .map((e) => e.id || e.localName);
    });
    assert.deepEqual(await cut(), []);
    await answer(page);
    assert.deepEqual(await cut(), []);
    await page.close();
  });

  // The page says which language its texts are in: a screen reader reads
  // them in an English voice, and no browser offers to translate them.
  await look('the page, its controls and its box are marked as English', {}, async (page) => {
    await calculate(page);
    const notEnglish = await page.evaluate(() => [...document.querySelectorAll('title, h1, label, button, dialog h2, dialog p')]
      .filter((e) => !e.matches(':lang(en)')).map((e) => e.id || e.localName));
    assert.deepEqual(notEnglish, []);
    await page.close();
  });

  // A result can be selected and copied, as any text on a page.
  await look('a triple-click on a result selects its figures, to copy', {}, async (page) => {
    await calculate(page);
    await answer(page);
    const total = await page.$('#lblTotalDebt span');
    await total.click({ count: 3 });
    assert.match(await page.evaluate(() => window.getSelection().toString().trim()), /^\$180\.50$/);
    await page.close();
  });

  for (const browser of Object.values(browsers))
    await closeBrowser(browser);
  await site.stop();
}

// However the box is answered, it stays in the accessibility tree, unseen
// and out of Tab's way, a moment after it closes: a screen reader is told
// of the move back to the page before the box goes (Orca in Firefox).
// Seen at the first frame after the close; in WebKit, whose first frame
// after a still moment comes late, in the task after it.
async function lingering(kind, launch) {
  const site = await serve(buildDir);
  const browser = await launch(puppeteer);
  if (kind === 'webkit')
    notIn(kind, 'the closed box seen at the first frame after it closes', webkitCannot.frames);
  const ways = { Enter: (p) => p.keyboard.press('Enter'), Escape: (p) => p.keyboard.press('Escape'),
                 'a click on OK': async (p) => (await p.$('#boxOk')).click() };
  for (const [way, press] of Object.entries(ways)) {
    await test(`${kind}: the box answered with ${way} stays in the accessibility tree, out of reach, as it closes`, async () => {
      const page = await open(kind, browser, site);
      await page.evaluate((inTask) => {
        const box = document.querySelector('dialog');
        box.addEventListener('close', () => (inTask ? setTimeout : requestAnimationFrame)(() => {
          const s = getComputedStyle(box);
          window.dtiClosed = { rendered: s.display !== 'none' && s.visibility !== 'hidden',
                               seen: s.opacity !== '0', okTabbable: document.getElementById('boxOk').tabIndex >= 0 };
        }));
      }, kind === 'webkit');
      await calculate(page);
      await press(page);
      const closed = await until(async () => {
        const c = await page.evaluate(() => window.dtiClosed);
        assert.ok(c);
        return c;
      }, 'the box closed');
      assert.deepEqual(closed, { rendered: true, seen: false, okTabbable: false });
      await page.close();
    });
  }
  await closeBrowser(browser);
  await site.stop();
}

await looks('chromium');
await looks('webkit');
await lingering('chromium', launchChromium);
await lingering('firefox', launchFirefox);
await lingering('webkit', () => launchWebKit({ depsDir }));
finish();
