// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Keyboard sessions on the web page in headless Chromium. What the page
// shows is read from its accessibility tree (what a screen reader gets),
// not from pixels: the canvas alone says nothing, so this tests the mirror
// and the program behind it together.
// Usage: node test_page.mjs BUILD_DIR DEPS_DIR   (CHROMIUM: the browser)
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { closeChromium, launchChromium, serve } from './harness.mjs';

const [buildDir, depsDir] = process.argv.slice(2);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');

// A plain static server on loopback, as any web server would serve the
// folder; it also proves that the page asks for nothing from elsewhere.
const site = await serve(buildDir);
const url = site.origin + '/';
// When each page drew its first frame, in ms from the start of its load.
const timings = [];

const launch = (lang) => launchChromium(puppeteer, [`--lang=${lang}`, `--accept-lang=${lang}`]);
const close = closeChromium;

// The page, loaded until the program has drawn its window.
async function open(browser) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push('request failed: ' + r.url()));
  page.on('request', (r) => {
    if (!r.url().startsWith(url) && !r.url().startsWith('blob:') && !r.url().startsWith('data:'))
      errors.push('asked elsewhere: ' + r.url());
  });
  await page.goto(url);
  await page.waitForFunction(() => window.dtiPage && window.dtiPage.firstFrame > 0, { timeout: 60000 });
  page.errors = errors;
  page.cdp = await page.createCDPSession();
  timings.push(await page.evaluate(() => window.dtiPage.firstFrame));
  return page;
}

// The accessibility tree, cut down to what a screen reader says of each
// node: its role, its name, its text or value, and whether it has the
// focus: the focused node itself, or the control it points at as its
// active descendant (the canvas keeps the keys; its mirror says where).
async function tree(page) {
  const { nodes } = await page.cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const textOf = (n) => {
    if (n.role?.value === 'StaticText')
      return n.name?.value ?? '';
    return (n.childIds ?? []).map((id) => byId.get(id)).filter(Boolean).map(textOf).join('');
  };
  const prop = (n, name) => (n.properties ?? []).find((p) => p.name === name)?.value;
  const focusedNode = nodes.find((n) => !n.ignored && prop(n, 'focused')?.value === true
                                        && n.role?.value !== 'RootWebArea');
  const active = focusedNode && prop(focusedNode, 'activedescendant')?.relatedNodes?.[0]?.backendDOMNodeId;
  const wanted = new Set(['textbox', 'status', 'button', 'alertdialog', 'application', 'group', 'alert']);
  return nodes.filter((n) => !n.ignored && wanted.has(n.role?.value)).map((n) => ({
    role: n.role.value,
    name: n.name?.value ?? '',
    text: n.role.value === 'textbox' ? (n.value?.value ?? '') : textOf(n),
    focused: active ? n.backendDOMNodeId === active : n === focusedNode,
  }));
}

// The node with that role and name (there must be exactly one).
function node(nodes, role, name) {
  const found = nodes.filter((n) => n.role === role && n.name === name);
  assert.equal(found.length, 1, `one ${role} "${name}" in ${JSON.stringify(nodes)}`);
  return found[0];
}

// The element a screen reader is on: the canvas's active descendant.
async function focusName(page) {
  const nodes = await tree(page);
  const focused = nodes.filter((n) => n.focused && n.role !== 'application');
  assert.equal(focused.length, 1, `one focused control in ${JSON.stringify(nodes)}`);
  return focused[0].name || focused[0].text;
}

// Waits until the mirror has caught up with the program after a key.
async function settle(page, check, what) {
  const deadline = Date.now() + 10000;
  let last;
  for (;;) {
    last = await tree(page);
    try {
      return check(last);
    } catch (e) {
      if (Date.now() > deadline)
        throw new Error(`${what}: ${e.message}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function focusIs(page, name) {
  await settle(page, (nodes) => {
    const focused = nodes.filter((n) => n.focused && n.role !== 'application');
    assert.equal(focused.length, 1, JSON.stringify(nodes));
    assert.equal(focused[0].name || focused[0].text, name);
  }, `focus on "${name}"`);
}

async function dialog(page) {
  return settle(page, (nodes) => {
    const d = nodes.filter((n) => n.role === 'alertdialog');
    assert.equal(d.length, 1, 'one alert dialog');
    return d[0];
  }, 'a message box');
}

async function noDialog(page) {
  await settle(page, (nodes) => assert.equal(nodes.filter((n) => n.role === 'alertdialog').length, 0),
               'the message box gone');
}

// Types the three entries from the start (focus in the income entry) and
// presses Calculate with the keyboard.
async function calculate(page, [income, mortgage, expenses]) {
  const k = page.keyboard;
  await k.type(income);
  await k.press('Tab');
  await k.type(mortgage);
  await k.press('Tab');
  await k.type(expenses);
  await k.press('Tab');
  await focusIs(page, 'Calculate');
  await k.press('Space');
}

function results(nodes) {
  return [node(nodes, 'status', 'Total Debt').text, node(nodes, 'status', 'Debt to Income Ratio').text];
}

let failures = 0;
async function test(name, body) {
  try {
    await body();
    console.log(`PASS ${name}`);
  } catch (e) {
    failures++;
    console.log(`FAIL ${name}\n  ${e.stack}`);
  }
}

const english = await launch('en-US');

await test('the page at start: title, controls with their captions, focus in the income entry', async () => {
  const page = await open(english);
  assert.equal(await page.title(), 'Debt-to-Income Ratio');
  assert.equal(await page.evaluate(() => window.dtiPage.state.locale), 'en_US');
  const nodes = await tree(page);
  for (const name of ['Monthly Income', 'Monthly Mortgage Amount', 'Total Monthly Expenses'])
    assert.equal(node(nodes, 'textbox', name).text, '');
  assert.deepEqual(results(nodes), ['', '']);
  for (const name of ['Calculate', 'Clear', 'Close'])
    node(nodes, 'button', name);
  await focusIs(page, 'Monthly Income');
  const icon = await page.$eval('link[rel=icon]', (l) => l.href);
  assert.match(icon, /favicon-32\.png$/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Each message of the calculation, and where the focus goes after it.
const messages = [
  { entries: ['', '', ''], title: 'Missing Income', prompt: 'Please enter your monthly income', focus: 'Monthly Income' },
  { entries: ['500', 'abc', ''], title: 'Missing Mortgage', prompt: 'Please enter the mortgage amount', focus: 'Monthly Mortgage Amount' },
  { entries: ['500', '150', 'x'], title: 'Missing Expenses', prompt: 'Please enter your total monthly expenses', focus: 'Total Monthly Expenses' },
  { entries: ['500', '150', '30.5'], title: 'Ratio', prompt: 'Sorry, your debt to income ratio is too high.', focus: 'Calculate',
    results: ['$180.50', '36.10%'] },
  { entries: ['500', '150', '30.49'], title: 'Ratio', prompt: 'Good, your debt to income ratio is below the desired goal', focus: 'Calculate',
    results: ['$180.49', '36.10%'] },
];
for (const m of messages) {
  await test(`${JSON.stringify(m.entries)}: "${m.title}" box, then the focus on ${m.focus}`, async () => {
    const page = await open(english);
    await calculate(page, m.entries);
    const box = await dialog(page);
    assert.equal(box.name, m.title);
    assert.match(box.text, new RegExp(m.prompt.replace(/[.]/g, '\\.')));
    // The results are in place before the box is read out.
    assert.deepEqual(results(await tree(page)), m.results ?? ['', '']);
    await focusIs(page, 'OK');
    if (m.entries[2] === '30.5') {
      await page.screenshot({ path: join(buildDir, 'web-test-screenshot-box.png') });
      writeFileSync(join(buildDir, 'web-test-tree-box.json'), JSON.stringify(await tree(page), null, 1));
    }
    await page.keyboard.press('Enter');
    await noDialog(page);
    await focusIs(page, m.focus);
    // The keys go where the focus is said to be.
    if (!m.results) {
      await page.keyboard.type('7');
      await settle(page, (nodes) => assert.match(node(nodes, 'textbox', m.focus).text, /7$/),
                   `typing into ${m.focus}`);
    }
    if (m.results) {
      const dump = JSON.stringify(await tree(page), null, 1);
      writeFileSync(join(buildDir, `web-test-tree-${m.entries.join('_')}.json`), dump);
      if (m.entries[2] === '30.5')
        await page.screenshot({ path: join(buildDir, 'web-test-screenshot.png') });
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

await test('Clear empties entries and results and keeps the focus; Tab cycles; Close ends the page', async () => {
  const page = await open(english);
  await calculate(page, ['500', '150', '30.5']);
  await dialog(page);
  await page.keyboard.press('Enter');
  await noDialog(page);
  await focusIs(page, 'Calculate');
  await page.keyboard.press('Tab');
  await focusIs(page, 'Clear');
  await page.keyboard.press('Space');
  await settle(page, (nodes) => {
    assert.deepEqual(results(nodes), ['', '']);
    for (const name of ['Monthly Income', 'Monthly Mortgage Amount', 'Total Monthly Expenses'])
      assert.equal(node(nodes, 'textbox', name).text, '');
  }, 'cleared');
  await focusIs(page, 'Clear');
  for (const next of ['Close', 'Monthly Income', 'Monthly Mortgage Amount', 'Total Monthly Expenses', 'Calculate']) {
    await page.keyboard.press('Tab');
    await focusIs(page, next);
  }
  // Enter in an entry presses nothing.
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await focusIs(page, 'Total Monthly Expenses');
  await page.keyboard.press('Enter');
  await new Promise((r) => setTimeout(r, 300));
  assert.equal((await tree(page)).filter((n) => n.role === 'alertdialog').length, 0);
  for (let i = 0; i < 3; i++)
    await page.keyboard.press('Tab');
  await focusIs(page, 'Close');
  await page.keyboard.press('Space');
  await settle(page, (nodes) => {
    const said = nodes.filter((n) => n.role === 'alert' || n.role === 'status').map((n) => n.text).join(' ');
    assert.match(said, /has ended\. Reload the page to start it again/);
    assert.equal(nodes.filter((n) => n.role === 'textbox' || n.role === 'button').length, 0);
  }, 'the page says the program has ended');
  assert.equal(await page.$eval('#screen', (c) => getComputedStyle(c).display), 'none');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A screen reader activates an element by a click on it, not by keys.
await test('activating the mirrored buttons presses the window\'s', async () => {
  const page = await open(english);
  await page.$eval('#m-Command1', (e) => e.click());
  assert.equal((await dialog(page)).name, 'Missing Income');
  await page.$eval('[role=alertdialog] [role=button]', (e) => e.click());
  await noDialog(page);
  await focusIs(page, 'Monthly Income');
  await page.keyboard.type('9');
  await settle(page, (nodes) => assert.equal(node(nodes, 'textbox', 'Monthly Income').text, '9'), 'typed');
  assert.deepEqual(page.errors, []);
  await page.close();
});

await test('without WebAssembly the page says that it needs it', async () => {
  const page = await english.newPage();
  await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
  await page.goto(url);
  page.cdp = await page.createCDPSession();
  await settle(page, (nodes) => {
    assert.match(nodes.filter((n) => n.role === 'status').map((n) => n.text).join(' '), /needs WebAssembly/);
  }, 'the no-WebAssembly text');
  await page.close();
});

await close(english);

// The browser's language gives the regional settings.
const german = await launch('de-DE');
await test('de-DE: "1.500,50" reads as 1500.5, the total shows as "1.800,50 €"', async () => {
  const page = await open(german);
  // Emscripten hands the browser's first language to the program as LANG.
  assert.equal(await page.evaluate(() => navigator.languages[0]), 'de-DE');
  assert.equal(await page.evaluate(() => window.dtiPage.state.locale), 'de_DE');
  await calculate(page, ['5000', '300', '1.500,50']);
  const box = await dialog(page);
  assert.equal(box.name, 'Ratio');
  const [total, ratio] = results(await tree(page)).map((t) => t.replace(/\s/g, ' '));
  assert.equal(total, '1.800,50 €');
  assert.equal(ratio, '36,01%');
  await page.keyboard.press('Enter');
  await noDialog(page);
  await page.screenshot({ path: join(buildDir, 'web-test-screenshot-de.png') });
  assert.deepEqual(page.errors, []);
  await page.close();
});
await close(german);
site.close();

const sorted = [...timings].sort((a, b) => a - b);
console.log(`first frame after ${sorted[sorted.length >> 1].toFixed(0)} ms from the start of the page load `
            + `(median of ${sorted.length} loads, ${sorted[0].toFixed(0)} to ${sorted[sorted.length - 1].toFixed(0)})`);
console.log(`served: ${[...new Set(site.served)].sort().join(' ')}`);
if (failures) {
  console.log(`${failures} failed`);
  process.exit(1);
}
console.log('all passed');
