// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The web start-up benchmark. Serves the build folder on 127.0.0.1 as a
// server with pre-compressed files does (a file's .br or .gz in its place
// when the browser takes it, never cached), and loads the program's page
// and the one-label baseline page in turn in one headless Chromium, each
// in a fresh browser context. For each load it reads, from a script put
// in the page before any of the page's own, the time from the start of
// navigation to the first frame after the page's first WebGL draw: the
// window's first picture. Nothing inside either program is asked.
//
// Usage: node web.mjs BUILD_DIR DEPS_DIR [RUNS]   (run by tests/web/run)
import { createRequire } from 'node:module';
import { existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { closeChromium, launchChromium, serve } from '../../tests/web/harness.mjs';

const [buildDir, depsDir, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 15);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');

const pages = {
  program: { path: '/index.html', program: 'dti-calculator', times: [], bytes: 0 },
  baseline: { path: '/baseline.html', program: 'startup_baseline', times: [], bytes: 0 },
};
for (const p of Object.values(pages)) {
  if (!existsSync(join(buildDir, p.path)) || !existsSync(join(buildDir, p.program + '.wasm')))
    throw new Error(`no ${p.path} or ${p.program}.wasm in ${buildDir} (make web)`);
}
const site = await serve(buildDir, { precompressed: true });

// Put in each page before its own scripts: notes the first WebGL draw,
// then the frame that shows it.
function timeFirstFrame() {
  window.benchFirstFrame = 0;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const context = getContext.call(this, type, ...rest);
    if (context && String(type).startsWith('webgl') && !context.benchTimed) {
      context.benchTimed = true;
      for (const name of ['drawArrays', 'drawElements']) {
        const draw = context[name];
        context[name] = function (...args) {
          if (!window.benchFirstDraw) {
            window.benchFirstDraw = performance.now();
            requestAnimationFrame(() => { window.benchFirstFrame = performance.now(); });
          }
          return draw.apply(this, args);
        };
      }
    }
    return context;
  };
}

const browser = await launchChromium(puppeteer);
async function load(p) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(timeFirstFrame);
  site.sent = 0;
  await page.goto(site.origin + p.path);
  await page.waitForFunction(() => window.benchFirstFrame > 0, { timeout: 60000, polling: 50 });
  p.times.push(await page.evaluate(() => window.benchFirstFrame));
  p.bytes = site.sent;
  await context.close();
}

// One load of each first, not counted: the browser's own start-up.
await load(pages.program);
await load(pages.baseline);
for (const p of Object.values(pages)) p.times.length = 0;
for (let i = 0; i < runs; ++i) {
  // Alternating which goes first, so that neither always follows the other.
  const order = i % 2 ? [pages.baseline, pages.program] : [pages.program, pages.baseline];
  for (const p of order) await load(p);
}
await closeChromium(browser);
site.close();

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const size = (name) => statSync(join(buildDir, name)).size;
const mb = (n) => (n / 1e6).toFixed(2);
console.log(`web: navigation to first frame in headless Chromium (SwiftShader WebGL), 127.0.0.1, `
            + `${runs} loads each, alternating`);
console.log(`${''.padEnd(9)} ${'median (ms)'.padStart(12)} ${'range (ms)'.padStart(14)} `
            + `${'.wasm (MB)'.padStart(11)} ${'gzip'.padStart(6)} ${'sent (MB)'.padStart(10)}`);
for (const [name, p] of Object.entries(pages)) {
  const s = [...p.times].sort((a, b) => a - b);
  console.log(`${name.padEnd(9)} ${median(s).toFixed(0).padStart(12)} `
              + `${`${s[0].toFixed(0)}-${s[s.length - 1].toFixed(0)}`.padStart(14)} `
              + `${mb(size(p.program + '.wasm')).padStart(11)} `
              + `${(existsSync(join(buildDir, p.program + '.wasm.gz')) ? mb(size(p.program + '.wasm.gz')) : '-').padStart(6)} `
              + `${mb(p.bytes).padStart(10)}`);
}
const ratio = median(pages.program.times) / median(pages.baseline.times);
console.log(`ratio     ${ratio.toFixed(3).padStart(12)}`);

// The aims: the page within 1.10x of the baseline's, and under 3 MB gzip
// in all.
const served = ['dti-calculator.wasm', 'dti-calculator.js', 'qtloader.js', 'index.html', 'page.js'];
const gzip = served.every((f) => existsSync(join(buildDir, f + '.gz')))
  ? served.reduce((n, f) => n + size(f + '.gz'), 0) : NaN;
console.log(`aim: page within 1.10x of the baseline: ${ratio <= 1.10 ? 'met' : 'missed'} (${ratio.toFixed(2)}x)`);
console.log(`aim: page under 3 MB gzip in all: ${gzip < 3e6 ? 'met' : 'missed'} (${mb(gzip)} MB)`);
