// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The web benchmark: the page (build-web/) against the plain form beside
// this script (served under /bench/, never part of the site), in headless
// Chromium from a loopback server that sends each file's .br in its place,
// never cached by HTTP. Each load is in a fresh browser context, so it is
// always a first visit, with nothing kept by the service worker. The two
// pages load in turn, RUNS times each, unthrottled and on two slow links
// with a CPU four times slower. What is read, for each load:
//   first paint  first-contentful-paint, from the start of navigation
//   first input  the first key that reaches the income entry: a key is
//                sent every 5 ms from the start (each once the renderer has
//                taken the one before), and the page notes when one of them
//                arrives there
//   ready        window.dtiPage.state.ready turning true, noted as it is
//                set (the plain form sets it as soon as its script has run)
//   sent         what went over the wire for the page, headers and all
//                (CDP's encodedDataLength), until it is ready
//   long tasks   a PerformanceObserver's 'longtask' entries until then
//   memory       once ready, after a garbage collection: the private
//                memory (RssAnon + VmSwap of /proc/PID/status, what
//                Chromium's task manager calls the memory footprint on
//                Linux) of the main frame's renderer process, as a trace
//                names it. It holds all that either page costs (DOM, style,
//                JS heap, compiled code, wasm memory, the service worker,
//                which runs in it) and is the measure of the memory aim.
//                Beside it the JS heap in use (Performance.getMetrics)
//                plus the WebAssembly memory.
//   idle         the same private memory once the page's service worker
//                has kept the files and been stopped (as the browser
//                stops an idle worker by itself), which it runs in the
//                same renderer process.
// The aims are printed as met or missed; they never fail the run.
//
// Usage: node run.mjs BUILD_DIR DEPS_DIR [RUNS]   (run by tests/web/run)
import { createRequire } from 'node:module';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { closeBrowser, launchChromium, serve } from '../../tests/web/harness.mjs';

const [buildDir, depsDir, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 15);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');

// The plain form, compressed as the build compresses the site's files.
const formDir = mkdtempSync(join(tmpdir(), 'dti-bench-form-'));
// The web build makes it (bench/web/*.in), with the page's captions and
// the program's goal.
const formBuilt = join(buildDir, 'web', 'bench-form');
const formFiles = ['index.html', 'form.js'];
for (const name of formFiles) {
  const raw = readFileSync(join(formBuilt, name));
  copyFileSync(join(formBuilt, name), join(formDir, name));
  writeFileSync(join(formDir, name + '.gz'), gzipSync(raw, { level: 9 }));
  writeFileSync(join(formDir, name + '.br'), brotliCompressSync(raw, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } }));
}

const site = await serve(buildDir, { precompressed: true, extraDirs: { '/bench/': formDir } });
const pages = {
  page: { url: '/', dir: buildDir, loads: {} },
  form: { url: '/bench/', dir: formDir, loads: {} },
};
const mbit = (n) => (n * 1e6) / 8;
const profiles = [
  { name: 'unthrottled', network: null, cpu: 1 },
  { name: 'slow 4G', network: { latency: 60, rate: mbit(9) }, cpu: 4 },
  { name: 'fast 3G', network: { latency: 150, rate: mbit(1.6) }, cpu: 4 },
];

// Put in each page before any of its own scripts.
function instrument() {
  const bench = { input: 0, ready: 0, longTasks: [], wasmMemory: [] };
  window.benchMarks = bench;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      bench.longTasks.push(entry.duration);
  }).observe({ type: 'longtask', buffered: true });
  document.addEventListener('input', (event) => {
    if (!bench.input && event.target.id === 'txtIncome') {
      bench.input = performance.now();
      window.benchInputTaken?.('');
    }
  }, true);
  // The moment state.ready turns true, without polling for it.
  const watch = (state) => {
    if (!state || bench.ready)
      return;
    if (state.ready) {
      bench.ready = performance.now();
      return;
    }
    let ready = state.ready;
    Object.defineProperty(state, 'ready', {
      configurable: true, enumerable: true, get: () => ready,
      set(value) {
        ready = value;
        if (value && !bench.ready)
          bench.ready = performance.now();
      },
    });
  };
  let dtiPage;
  Object.defineProperty(window, 'dtiPage', {
    configurable: true, get: () => dtiPage,
    set(value) { dtiPage = value; watch(value?.state); },
  });
  // Each WebAssembly memory the page makes or gets from a module, to be
  // weighed once it is ready.
  const keep = (result) => {
    const exports = (result.instance || result).exports || {};
    for (const value of Object.values(exports)) {
      if (value instanceof WebAssembly.Memory && !bench.wasmMemory.includes(value))
        bench.wasmMemory.push(value);
    }
    return result;
  };
  if (typeof WebAssembly === 'object') {
    for (const name of ['instantiate', 'instantiateStreaming']) {
      const original = WebAssembly[name];
      if (original)
        WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(keep);
    }
  }
}

function privateMemory(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const kb = (key) => Number((status.match(new RegExp(`^${key}:\\s+(\\d+)`, 'm')) || [0, 0])[1]);
  return (kb('RssAnon') + kb('VmSwap')) * 1024;
}

const browser = await launchChromium(puppeteer);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The process of the page's main frame, as a trace names it.
async function framePid(page) {
  await page.tracing.start({ categories: ['disabled-by-default-devtools.timeline'] });
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString('utf8'));
  const frameId = page.mainFrame()._id;
  for (const event of trace.traceEvents) {
    for (const frame of event.args?.data?.frames || []) {
      if (frame.frame === frameId && frame.processId)
        return String(frame.processId);
    }
  }
  throw new Error('no process for the page in its trace');
}

async function load(p, profile) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  let sent = 0;
  const files = new Set();
  let counting = true;
  const asked = new Map();
  cdp.on('Network.requestWillBeSent', (event) => asked.set(event.requestId, event.request.url));
  cdp.on('Network.loadingFinished', (event) => {
    if (!counting)
      return;
    sent += event.encodedDataLength;
    files.add(new URL(asked.get(event.requestId) || site.origin).pathname);
  });
  await cdp.send('Network.enable');
  let taken = false;
  cdp.on('Runtime.bindingCalled', (event) => { if (event.name === 'benchInputTaken') taken = true; });
  await cdp.send('Runtime.enable');
  await cdp.send('Runtime.addBinding', { name: 'benchInputTaken' });
  await cdp.send('Performance.enable');
  if (profile.network) {
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: profile.network.latency,
      downloadThroughput: profile.network.rate, uploadThroughput: profile.network.rate });
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  await page.evaluateOnNewDocument(instrument);
  const marks = () => page.evaluate(() => {
    const bench = window.benchMarks;
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return bench && { input: bench.input, ready: bench.ready, paint: paint ? paint.startTime : 0 };
  }).catch(() => null);

  const navigation = page.goto(site.origin + p.url, { timeout: 120000 });
  const deadline = Date.now() + 120000;
  let m = null;
  // A key every 5 ms until one reaches the income entry (the page says so
  // through the binding, unasked); each waits for the renderer to take
  // it, so a busy page holds the next one back.
  const key = { key: '5', code: 'Digit5', windowsVirtualKeyCode: 53 };
  while (!taken && Date.now() < deadline) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: '5', ...key }).catch(() => {});
    cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key }).catch(() => {});
    await sleep(5);
  }
  while (!(m?.input && m?.ready && m?.paint) && Date.now() < deadline) {
    await sleep(50);
    m = await marks();
  }
  if (!(m?.input && m?.ready && m?.paint))
    throw new Error(`${p.url} (${profile.name}): no ${m ? Object.keys(m).filter((k) => !m[k]).join(', ') : 'page'} in 120 s`);
  await navigation;
  // Long-task entries come a moment after their task.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100))));
  counting = false;
  const longTasks = await page.evaluate(() => window.benchMarks.longTasks);
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const jsHeap = metrics.find((x) => x.name === 'JSHeapUsedSize').value;
  const wasm = await page.evaluate(() => window.benchMarks.wasmMemory.reduce((n, w) => n + w.buffer.byteLength, 0));
  const pid = await framePid(page);
  const renderer = privateMemory(pid);
  // Once the page's service worker has kept the files and been stopped,
  // as the browser stops an idle one by itself (after 30 s in Chromium).
  if (p === pages.page) {
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
                               { timeout: 120000 });
  }
  const running = new Map();
  const stopped = new Promise((resolve) => {
    cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
      for (const v of versions)
        running.set(v.versionId, v.runningStatus);
      if ([...running.values()].every((status) => status === 'stopped'))
        resolve();
    });
  });
  await cdp.send('ServiceWorker.enable');
  await cdp.send('ServiceWorker.stopAllWorkers');
  if (p === pages.page)
    await stopped;
  await cdp.send('HeapProfiler.collectGarbage');
  // The stopped worker's memory goes back to the system a moment later:
  // read until it stops falling.
  let idle = privateMemory(pid);
  for (let i = 0; i < 20; ++i) {
    await sleep(250);
    const now = privateMemory(pid);
    if (now > idle - 100e3) {
      idle = Math.min(idle, now);
      break;
    }
    idle = now;
  }
  const record = {
    paint: m.paint, input: m.input, ready: m.ready, sent,
    longCount: longTasks.length, longTotal: longTasks.reduce((a, b) => a + b, 0),
    jsWasm: jsHeap + wasm, wasm, renderer, idle, files,
  };
  await context.close();
  return record;
}

// One load of each first, not counted: the browser's own start-up.
await load(pages.page, profiles[0]);
await load(pages.form, profiles[0]);
const loaded = new Set();
for (const profile of profiles) {
  for (const p of Object.values(pages))
    p.loads[profile.name] = [];
  for (let i = 0; i < runs; ++i) {
    // Alternating which goes first, so that neither always follows the other.
    const order = i % 2 ? [pages.form, pages.page] : [pages.page, pages.form];
    for (const p of order) {
      const record = await load(p, profile);
      p.loads[profile.name].push(record);
      if (p === pages.page)
        record.files.forEach((f) => loaded.add(f));
    }
  }
}
await closeBrowser(browser);
await site.stop();

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const stat = (p, profile, key) => median(p.loads[profile.name].map((r) => r[key]));
const kB = (n) => (n / 1000).toFixed(1);
const MB = (n) => (n / 1e6).toFixed(1);
const ms = (n) => n.toFixed(0);

console.log(`web: the page against the plain form in headless Chromium, from 127.0.0.1 (brotli, no HTTP cache), `
            + `${runs} loads each per profile, alternating, each a first visit in a fresh context; medians`);
console.log('profiles: slow 4G 9 Mbit/s and fast 3G 1.6 Mbit/s each way, 60 and 150 ms latency, both with the CPU 4x slower');
const columns = [['profile', 12], ['page', 5], ['paint ms', 9], ['input ms', 9], ['ready ms', 9],
                 ['sent kB', 8], ['long tasks', 11], ['long ms', 8], ['JS+wasm MB', 11], ['renderer MB', 12],
                 ['idle MB', 8]];
console.log(columns.map(([t, w], i) => (i < 2 ? t.padEnd(w) : t.padStart(w))).join(' '));
for (const profile of profiles) {
  for (const [name, p] of Object.entries(pages)) {
    const cells = [profile.name, name, ms(stat(p, profile, 'paint')), ms(stat(p, profile, 'input')),
                   ms(stat(p, profile, 'ready')), kB(stat(p, profile, 'sent')),
                   String(stat(p, profile, 'longCount')), ms(stat(p, profile, 'longTotal')),
                   MB(stat(p, profile, 'jsWasm')), MB(stat(p, profile, 'renderer')), MB(stat(p, profile, 'idle'))];
    console.log(cells.map((c, i) => (i < 2 ? c.padEnd(columns[i][1]) : c.padStart(columns[i][1]))).join(' '));
  }
  const r = (key) => stat(pages.page, profile, key) / stat(pages.form, profile, key);
  console.log(`${''.padEnd(12)} ${'ratio'.padEnd(5)} ${r('paint').toFixed(2).padStart(9)} ${r('input').toFixed(2).padStart(9)}`
              + `${''.padStart(29)}${''.padStart(20)} ${r('jsWasm').toFixed(2).padStart(11)} ${r('renderer').toFixed(2).padStart(12)}`
              + ` ${r('idle').toFixed(2).padStart(8)}`);
}
const wasmMemory = stat(pages.page, profiles[0], 'wasm');
console.log(`(the page's WebAssembly memory, in JS+wasm: ${MB(wasmMemory)} MB)`);

// Every file each page may send, as stored: the site's list (the service
// worker's) and the plain form's.
const size = (dir, name) => (existsSync(join(dir, name)) ? statSync(join(dir, name)).size : NaN);
const swText = readFileSync(join(buildDir, 'sw.js'), 'utf8');
const siteFiles = [...swText.matchAll(/'([^']+)'/g)].map((x) => x[1])
  .filter((f) => f !== './' && existsSync(join(buildDir, f)));
siteFiles.push('sw.js');
console.log('\nfiles (bytes)                  raw     gzip   brotli');
const row = (label, dir, name) => console.log(`${label.padEnd(26)} ${String(size(dir, name)).padStart(8)} `
  + `${String(size(dir, name + '.gz')).replace('NaN', '-').padStart(8)} ${String(size(dir, name + '.br')).replace('NaN', '-').padStart(8)}`);
for (const f of siteFiles)
  row(f, buildDir, f);
for (const f of formFiles)
  row(`bench/web/${f}`, formDir, f);

// What the page asked for itself until it was ready, as the server sent
// it: the .br where there is one. What the service worker asks for, for
// its own copy, is not counted here.
const sentFiles = [...loaded].map((path) => (path === '/' ? 'index.html' : path.replace(/^\//, '')))
  .filter((f, i, all) => all.indexOf(f) === i && existsSync(join(buildDir, f))).sort();
const brotli = sentFiles.reduce((n, f) => n + (existsSync(join(buildDir, f + '.br')) ? size(buildDir, f + '.br') : size(buildDir, f)), 0);
console.log(`the page loads: ${sentFiles.join(', ')}: ${kB(brotli)} kB as sent (brotli where there is a .br)`);
rmSync(formDir, { recursive: true, force: true });

// The aims: printed, never a failure.
const aim = (what, met, detail) => console.log(`aim: ${what}: ${met ? 'met' : 'missed'} (${detail})`);
console.log('');
for (const profile of profiles) {
  const r = (key) => stat(pages.page, profile, key) / stat(pages.form, profile, key);
  aim(`first paint within 1.2x the plain form's, ${profile.name}`, r('paint') <= 1.2, `${r('paint').toFixed(2)}x`);
  aim(`first input within 1.2x the plain form's, ${profile.name}`, r('input') <= 1.2, `${r('input').toFixed(2)}x`);
}
const ready4g = stat(pages.page, profiles[1], 'ready');
aim('calculation ready within 1 s on slow 4G', ready4g <= 1000, `${ms(ready4g)} ms`);
aim('whole page under 400 kB brotli', brotli < 400e3, `${kB(brotli)} kB`);
for (const profile of profiles) {
  const r = stat(pages.page, profile, 'renderer') / stat(pages.form, profile, 'renderer');
  const idle = stat(pages.page, profile, 'idle') / stat(pages.form, profile, 'idle');
  aim(`tab's memory within 1.2x the plain form's, ${profile.name}`, r <= 1.2,
      `renderer ${r.toFixed(2)}x, ${idle.toFixed(2)}x once the service worker is stopped; JS heap + wasm memory `
      + `${(stat(pages.page, profile, 'jsWasm') / stat(pages.form, profile, 'jsWasm')).toFixed(2)}x`);
}
