// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The README's pictures of the page: at desktop width and on a 360 px
// phone, each after 500 / 150 / 30.5 and its box, in headless Chromium.
// Usage: tests/web/run build-web tools/screenshot-web.mjs OUTDIR
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { closeBrowser, launchChromium, serve } from '../tests/web/harness.mjs';

const [buildDir, depsDir, outDir] = process.argv.slice(2);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');
const site = await serve(buildDir);
const browser = await launchChromium(puppeteer);
for (const [name, viewport] of [
  ['window-web.png', { width: 640, height: 520, deviceScaleFactor: 1 }],
  ['window-web-phone.png', { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true }]]) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(site.origin + '/');
  await page.waitForFunction(() => window.dtiPage?.state.ready);
  for (const text of ['500', '150', '30.5']) {
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog[open]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog:not([open])');
  await page.screenshot({ path: resolve(outDir, name) });
  console.log(`screenshot-web: ${resolve(outDir, name)}`);
  await page.close();
}
await closeBrowser(browser);
site.close();
