// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The pictures of the page, in headless Chromium, each after 500 / 150 /
// 30.5: the README's two (desktop width and a 360 px phone, the box
// answered), and web-WIDTH-SCHEME.png with the verdict box open over the
// results at 320, 360, 768 and 1280 px, in light, dark and forced colours.
// Usage: tests/web/run build-web tools/screenshot-web.mjs OUTDIR
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { closeBrowser, launchChromium, serve } from '../tests/web/harness.mjs';

const [buildDir, depsDir, outDir] = process.argv.slice(2);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');
const site = await serve(buildDir);
const browser = await launchChromium(puppeteer);

const phone = (width) => ({ width, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
const schemes = {
  light: [{ name: 'prefers-color-scheme', value: 'light' }],
  dark: [{ name: 'prefers-color-scheme', value: 'dark' }],
  forced: [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }],
};
const shots = [
  ['window-web.png', { width: 640, height: 520, deviceScaleFactor: 1 }, 'light', false],
  ['window-web-phone.png', phone(360), 'light', false],
];
for (const [width, viewport] of [[320, phone(320)], [360, phone(360)],
                                 [768, { width: 768, height: 1024, deviceScaleFactor: 1 }],
                                 [1280, { width: 1280, height: 800, deviceScaleFactor: 1 }]]) {
  for (const scheme of Object.keys(schemes))
    shots.push([`web-${width}-${scheme}.png`, viewport, scheme, true]);
}

for (const [name, viewport, scheme, boxOpen] of shots) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await (await page.createCDPSession()).send('Emulation.setEmulatedMedia', { features: schemes[scheme] });
  await page.goto(site.origin + '/');
  await page.waitForFunction(() => window.dtiPage?.state.ready);
  for (const text of ['500', '150', '30.5']) {
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog[open]');
  if (!boxOpen) {
    await page.keyboard.press('Enter');
    await page.waitForSelector('dialog:not([open])');
  }
  await page.screenshot({ path: resolve(outDir, name) });
  console.log(`screenshot-web: ${resolve(outDir, name)}`);
  await page.close();
}
await closeBrowser(browser);
site.close();
