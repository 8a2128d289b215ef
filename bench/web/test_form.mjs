// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The web benchmark's plain form measures what the page would cost
// without WebAssembly only while it stays the page's twin: the same
// controls, with the same names, kinds and attributes (its results not
// live regions either), and the same results and boxes for amounts on
// which its few lines of script agree with the calculation. In headless
// Chromium, against the web build's page and form.
// Usage: node test_form.mjs BUILD_DIR DEPS_DIR   (run by tests/web/run)
import { createRequire } from 'node:module';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { closeBrowser, launchChromium, serve } from '../../tests/web/harness.mjs';

const [buildDir, depsDir] = process.argv.slice(2);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');
const site = await serve(buildDir, { extraDirs: { '/bench/': join(buildDir, 'web', 'bench-form') } });
const browser = await launchChromium(puppeteer);

async function open(path) {
  const page = await browser.newPage();
  await page.goto(site.origin + path);
  await page.waitForFunction(() => window.dtiPage?.state.ready, { timeout: 30000, polling: 50 });
  return page;
}

// Every control a user meets, with what makes it what it is.
const controls = (page) => page.evaluate(() => {
  const ids = ['title', 'Label1', 'Label2', 'Label3', 'Label4', 'Label5', 'txtIncome', 'txtMortAmt',
               'TxtExpenses', 'lblTotalDebt', 'lblRatio', 'Command1', 'Command2', 'Command3', 'box',
               'boxTitle', 'boxPrompt', 'boxOk', 'ended'];
  const attributes = ['type', 'for', 'inputmode', 'autocomplete', 'spellcheck', 'autofocus', 'role',
                      'aria-live', 'aria-labelledby', 'aria-describedby', 'tabindex'];
  return Object.fromEntries(ids.map((id) => {
    const e = document.getElementById(id);
    if (!e)
      return [id, null];
    const described = { tag: e.localName, text: e.matches('label, button, h1') ? e.textContent : undefined };
    for (const a of attributes) {
      if (e.hasAttribute(a))
        described[a] = e.getAttribute(a);
    }
    return [id, described];
  }));
});

// Types the amounts, presses Calculate, and reads both results and the box.
async function calculate(page, [income, mortgage, expenses]) {
  // The tab in front: a tab behind has no frames to wait on.
  await page.bringToFront();
  await page.click('#Command2');
  for (const [id, text] of [['txtIncome', income], ['txtMortAmt', mortgage], ['TxtExpenses', expenses]]) {
    await page.click('#' + id);
    await page.keyboard.type(text);
  }
  await page.click('#Command1');
  await page.waitForFunction(() => document.getElementById('box').open, { polling: 50 });
  const seen = await page.evaluate(() => ({
    total: document.getElementById('lblTotalDebt').textContent,
    ratio: document.getElementById('lblRatio').textContent,
    title: document.getElementById('boxTitle').textContent,
    prompt: document.getElementById('boxPrompt').textContent,
  }));
  await page.click('#boxOk');
  await page.waitForFunction(() => !document.getElementById('box').open, { polling: 50 });
  return seen;
}

let failed = 0;
async function test(name, body) {
  try {
    await body();
    console.log(`PASS ${name}`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}\n  ${e.stack}`);
  }
}

const page = await open('/');
const form = await open('/bench/');
await test('the form has the page\'s controls, names, kinds and attributes', async () => {
  assert.deepEqual(await controls(form), await controls(page));
});
// On either side of the goal, a message, a grouped amount: the rows where
// the form's reading and rounding are the program's.
for (const entries of [['500', '150', '30.5'], ['500', '150', '30.49'], ['2000', '1,500', '0'],
                       ['1000', '-200', '50'], ['', '150', '30'], ['500', 'x', '30'], ['0', '150', '30']]) {
  await test(`the form shows what the page shows for ${JSON.stringify(entries)}`, async () => {
    assert.deepEqual(await calculate(form, entries), await calculate(page, entries));
  });
}
await closeBrowser(browser);
site.stop?.();
console.log(failed ? `${failed} failed` : 'the form is the page\'s twin');
process.exit(failed ? 1 : 0);
