// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How the page comes to its visitor: the first visit's downloads, the copy
// kept for offline use and how a new build replaces it, under each kind of
// server (the caching headers of a common setup, none at all, old file
// times, Debian's nginx with the shipped configuration); a page in a
// sub-folder beside other pages of the site; and a calculation that cannot
// arrive, said where the focus is, with nothing left to press. In
// Chromium, Firefox and WebKit (webkit.mjs), each as far as it can be asked.
// Usage: node test_offline.mjs BUILD_DIR DEPS_DIR [GROUP...]   (CHROMIUM, FIREFOX, DTI_NGINX: the programs)
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { closeBrowser, launchChromium, launchFirefox, strictPolicy } from './harness.mjs';
import { finish, notIn, test, until as untilWithin } from './report.mjs';
import { behaviours, serveAs, serveNginx } from './servers.mjs';
import { launchWebKit, webkitCannot } from './webkit.mjs';

const [buildDir, depsDir] = process.argv.slice(2);
const puppeteer = createRequire(join(depsDir, 'package.json'))('puppeteer-core');
const source = join(dirname(fileURLToPath(import.meta.url)), '../..');
const launch = { chromium: () => launchChromium(puppeteer), firefox: () => launchFirefox(puppeteer),
                 webkit: () => launchWebKit({ depsDir }) };

// A build's worker may take its time to take over on a busy machine.
const until = (check, what) => untilWithin(check, what, 20);

const sha256 = (data) => createHash('sha256').update(data).digest('hex');

// The site's files, as the build's service worker lists them.
const siteFiles = [...readFileSync(join(buildDir, 'sw.js'), 'utf8').matchAll(/^ *'([^']+)': '[0-9a-f]{64}',$/gm)]
  .map((m) => m[1]);
assert.ok(siteFiles.includes('dti-calculator.wasm') && siteFiles.includes('index.html'), 'the files of the site in sw.js');

// A copy of the build in a folder of its own, as build `tag` (other than
// A: each of the page's files marked with it, the .wasm given a custom
// section), with its service worker written as the build writes it.
// Each build's files are stamped at least a whole second after the last
// build's, as builds made apart are. Servers tell a file's versions apart
// by its time in whole seconds (nginx's ETag and Last-Modified,
// http.server's Last-Modified): two builds made within one second, their
// service workers of the same length, looked alike to nginx, which
// answered 304 for the new worker, and the browser kept the old build.
let lastBuilt = 0;
function build(dir, tag, daysOld = 0) {
  for (const file of siteFiles)
    cpSync(join(buildDir, file), join(dir, file));
  if (tag !== 'A') {
    const edit = (file, change) => writeFileSync(join(dir, file), change(readFileSync(join(dir, file))));
    edit('index.html', (t) => String(t).replace('<meta charset="utf-8">', `<meta charset="utf-8">\n<meta name="build" content="${tag}">`));
    edit('page.js', (t) => `window.dtiBuildScript = '${tag}';\n${t}`);
    edit('dti-calculator.js', (t) => `window.dtiBuildLoader = '${tag}';\n${t}`);
    edit('style.css', (t) => `${t}\nbody { --build: ${tag}; }\n`);
    const name = Buffer.from('build ' + tag);
    edit('dti-calculator.wasm', (b) => Buffer.concat([b, Buffer.from([0, name.length + 1, name.length]), name]));
  }
  execFileSync('cmake', [`-DDIR=${dir}`, `-DFILES=${siteFiles.join(';')}`, `-DIN=${join(source, 'web/sw.js.in')}`,
                         `-DOUT=${join(dir, 'sw.js')}`, '-P', join(source, 'web/site.cmake')]);
  // As an unpacked .zip leaves them: every file days old.
  lastBuilt = Math.max(Math.floor(Date.now() / 1000), lastBuilt + 1);
  const then = new Date(lastBuilt * 1000 - daysOld * 86400000);
  for (const file of [...siteFiles, 'sw.js'])
    utimesSync(join(dir, file), then, then);
  return Object.fromEntries(siteFiles.map((f) => [f, sha256(readFileSync(join(dir, f)))]));
}

function tempSite() {
  const dir = mkdtempSync(join(tmpdir(), 'dti-site-'));
  execFileSync('chmod', ['755', dir]);
  return dir;
}

// Which build each of the page's own files came from.
const builds = (page) => page.evaluate(() => [
  document.querySelector('meta[name=build]')?.content ?? 'A', window.dtiBuildScript ?? 'A',
  window.dtiBuildLoader ?? 'A', getComputedStyle(document.body).getPropertyValue('--build').trim() || 'A']);

// The page's kept files: for each cache of this page's folder, each file's
// path in it and the SHA-256 of what it holds; the other caches' names.
const kept = (page) => page.evaluate(async () => {
  const scope = new URL('./', location.href).href;
  const ours = {};
  const others = [];
  for (const name of await caches.keys()) {
    if (!name.includes(scope)) {
      others.push(name);
      continue;
    }
    const cache = await caches.open(name);
    ours[name] = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
      ours[name][request.url.slice(scope.length) || './'] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return { ours, others };
});

async function open(browser, url, { wait = true } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(url);
  if (wait)
    await page.waitForFunction(() => window.dtiPage?.state.ready, { timeout: 30000 });
  return page;
}
// Until the page's service worker has taken over (a first visit's).
const keptWhole = (page) => page.waitForFunction(
  async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated', { timeout: 30000 });

// A calculation through the keyboard: the verdict box and both results.
async function calculates(page) {
  await page.waitForFunction(() => document.activeElement?.id === 'txtIncome');
  for (const text of ['500', '150', '30.5']) {
    await page.keyboard.type(text);
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Enter');
  await page.waitForSelector('dialog[open]');
  const prompt = await page.$eval('#boxPrompt', (p) => p.textContent);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('dialog[open]'));
  assert.match(prompt, /debt to income ratio/);
  assert.deepEqual(await page.$$eval('output', (os) => os.map((o) => o.value)), ['$180.50', '36.10%']);
}

const servers = [
  ...Object.keys(behaviours).map((name) => ({
    name, old: behaviours[name].old, start: (dir) => serveAs(dir, name) })),
  { name: 'nginx', start: (dir) => serveNginx(dir) },
];

// Under each kind of server: the first visit downloads each file once (the
// service worker keeps what the page has already got, the .wasm even when
// nothing may be kept by HTTP); a new build is taken over whole, never
// mixed with the old one and never left out; a second visit, from a shared
// link's address, works with the server gone.
async function delivery({ name: server, old, start }, kind = 'chromium') {
  const dir = tempSite();
  const hashesA = build(dir, 'A', old ? 10 : 0);
  const site = await start(dir);
  const browser = await launch[kind]();
  const name = kind === 'chromium' ? server : `${kind} on ${server}`;
  const firstVisit = kind === 'webkit' ? 'downloads the .wasm once, keeps each file as built, and calculates'
    : 'downloads each file once, the .wasm under any headers';
  if (kind === 'webkit')
    notIn(kind, `on ${server}: a first visit's downloads of the other files counted`, webkitCannot.httpCache);
  await test(`${name}: a first visit ${firstVisit}`, async () => {
    const from = site.served.length;
    const page = await open(browser, site.origin + '/');
    await keptWhole(page);
    const counts = {};
    for (const path of site.served.slice(from))
      counts[path] = (counts[path] ?? 0) + 1;
    // One download of the .wasm, the preload's, taken by the page and
    // handed to the worker, in every browser: also where nothing is kept
    // by HTTP (no-store, WebKit's session).
    assert.equal(counts['/dti-calculator.wasm'], 1, `the .wasm downloaded once: ${JSON.stringify(counts)}`);
    // Under no-store, the browser is told to keep nothing: the small
    // texts come again for the worker.
    if (server !== 'no-store' && kind !== 'webkit') {
      for (const [path, count] of Object.entries(counts))
        assert.equal(count, 1, `${path} downloaded once: ${JSON.stringify(counts)}`);
    }
    const { ours } = await kept(page);
    assert.deepEqual(Object.keys(ours).length, 1, `one cache: ${Object.keys(ours)}`);
    const files = Object.values(ours)[0];
    for (const file of siteFiles)
      assert.equal(files[file], hashesA[file], `${file} kept as built`);
    assert.equal(files['./'], hashesA['index.html'], 'the folder kept as index.html');
    await calculates(page);
    await page.close();
  });
  await test(`${name}: a new build replaces the kept one whole, with no visit mixing the two`, async () => {
    // Build B put on the server file by file, its worker first: a visit
    // then runs build A whole and keeps nothing of B.
    const next = tempSite();
    const hashesB = build(next, 'B', old ? 9 : 0);
    cpSync(join(next, 'sw.js'), join(dir, 'sw.js'), { preserveTimestamps: true });
    const early = await open(browser, site.origin + '/');
    assert.deepEqual(await builds(early), ['A', 'A', 'A', 'A']);
    await early.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      const installing = registration.installing;
      if (installing && installing.state !== 'redundant')
        await new Promise((resolve) => installing.addEventListener('statechange', () => installing.state !== 'installing' && resolve()));
    });
    assert.equal(await early.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting), null,
                 'part of build B kept');
    await early.close();
    for (const file of siteFiles)
      cpSync(join(next, file), join(dir, file), { preserveTimestamps: true });
    rmSync(next, { recursive: true, force: true });
    // The next visit still runs build A whole, and finds and keeps B. Or
    // it runs B whole: a browser also checks for a new worker by itself,
    // a second after a visit (its soft update), so a check of the early
    // visit's may come once B is all on the server, keep B and, with no
    // visit open, let it take over.
    const during = await open(browser, site.origin + '/');
    const duringBuild = await builds(during);
    assert.ok(['A', 'B'].some((b) => duringBuild.every((seen) => seen === b)), `one build: ${duringBuild}`);
    if (duringBuild[0] === 'A') {
      await during.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null,
                                   { timeout: 20000 });
      assert.deepEqual(await builds(during), ['A', 'A', 'A', 'A']);
    }
    await during.close();
    // The one after runs build B whole, and only build B is kept.
    const after = await until(async () => {
      const page = await open(browser, site.origin + '/');
      const seen = await builds(page);
      if (seen[0] === 'A')
        await page.close();
      assert.notEqual(seen[0], 'A', 'build B taken over');
      return page;
    }, 'build B');
    assert.deepEqual(await builds(after), ['B', 'B', 'B', 'B']);
    const { ours } = await kept(after);
    assert.equal(Object.keys(ours).length, 1, `one cache: ${Object.keys(ours)}`);
    const files = Object.values(ours)[0];
    for (const file of siteFiles)
      assert.equal(files[file], hashesB[file], `${file} kept from build B`);
    await after.close();
  });
  if (kind === 'webkit')
    notIn(kind, `on ${server}: a second visit's failed requests`, webkitCannot.events);
  await test(`${name}: a second visit from a shared link, with the server stopped, loads and calculates`, async () => {
    await site.stop();
    const failedRequests = [];
    const page = await browser.newPage();
    page.on('requestfailed', (r) => failedRequests.push(r.url()));
    await page.goto(site.origin + '/?utm_source=mail&utm_medium=link');
    await page.waitForFunction(() => window.dtiPage?.state.ready, { timeout: 30000 });
    assert.deepEqual(await builds(page), ['B', 'B', 'B', 'B']);
    await calculates(page);
    assert.deepEqual(failedRequests, []);
    await page.close();
  });
  await closeBrowser(browser);
  if (name === 'nginx')
    await firefoxOn(start);
  rmSync(dir, { recursive: true, force: true });
}

// Firefox on that server: a calculation under the policy it sends, and a
// second visit with the server stopped.
async function firefoxOn(start) {
  const dir = tempSite();
  build(dir, 'A');
  const site = await start(dir);
  const browser = await launchFirefox(puppeteer);
  await test('firefox on nginx: the page calculates, and a second visit does with the server stopped', async () => {
    const first = await open(browser, site.origin + '/');
    await calculates(first);
    await keptWhole(first);
    assert.deepEqual(first.errors, []);
    await first.close();
    await site.stop();
    const page = await open(browser, site.origin + '/?utm_source=mail');
    await calculates(page);
    await page.close();
  });
  await closeBrowser(browser);
  rmSync(dir, { recursive: true, force: true });
}

// The page in a sub-folder of a site with other pages and another copy of
// the calculator: its worker answers its own folder only, and a new build
// of it removes only its own old cache.
async function neighbours(kind) {
  const root = tempSite();
  const mine = join(root, 'calc');
  const theirs = join(root, 'other-calc');
  for (const dir of [mine, theirs]) {
    execFileSync('mkdir', ['-m', '755', dir]);
    build(dir, 'A');
  }
  // With an icon of its own: no browser asks for /favicon.ico.
  writeFileSync(join(root, 'index.html'), '<!DOCTYPE html><title>Home</title><link rel="icon" href="data:,">'
                + '<p>The site\'s own page</p>');
  const site = await serveAs(root, 'no-cache + max-age');
  const browser = await launch[kind]();
  await test(`${kind}: from a sub-folder the page takes over no other page of the site, nor its caches`, async () => {
    // The site's home page, visited before and after the calculators are
    // (one page at a time: in WebKit the pages take turns in one window).
    const home = await browser.newPage();
    await home.goto(site.origin + '/');
    await home.evaluate(async () => (await caches.open('another-app-v1')).put('/data.json', new Response('{}')));
    await home.close();
    for (const folder of ['/calc/', '/other-calc/']) {
      const page = await open(browser, site.origin + folder);
      await keptWhole(page);
      await page.close();
    }
    // The site's other pages are not the calculator's to answer.
    const from = site.served.length;
    const again = await browser.newPage();
    await again.goto(site.origin + '/');
    assert.equal(await again.evaluate(() => navigator.serviceWorker.controller), null, 'the home page not taken over');
    assert.deepEqual(site.served.slice(from), ['/'], 'the home page asked of the server');
    await again.close();
    // A new build of the one: its old cache goes, the other copy's and the
    // other application's stay.
    build(mine, 'B');
    const during = await open(browser, site.origin + '/calc/');
    await during.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null,
                                 { timeout: 20000 });
    await during.close();
    const after = await until(async () => {
      const page = await open(browser, site.origin + '/calc/');
      if ((await builds(page))[0] === 'A') {
        await page.close();
        assert.fail('build B not taken over');
      }
      return page;
    }, 'build B');
    const { ours, others } = await kept(after);
    assert.equal(Object.keys(ours).length, 1, `one cache of /calc/: ${Object.keys(ours)}`);
    assert.ok(others.includes('another-app-v1'), `the other application's cache kept: ${others}`);
    assert.equal(others.filter((n) => n.includes('/other-calc/')).length, 1, `the other copy's cache kept: ${others}`);
    await after.close();
    const other = await open(browser, site.origin + '/other-calc/');
    assert.deepEqual(await builds(other), ['A', 'A', 'A', 'A']);
    await other.close();
  });
  await closeBrowser(browser);
  await site.stop();
  rmSync(root, { recursive: true, force: true });
}

// The notice: its text, where the focus is, what can still be pressed.
const failure = (page) => page.evaluate(() => ({
  notice: document.getElementById('needs').hidden ? '' : document.getElementById('needs').textContent,
  focused: document.activeElement === document.getElementById('needs'),
  enabled: [...document.querySelectorAll('#form input, #form button')].filter((c) => !c.disabled).map((c) => c.id),
}));

// A calculation that cannot arrive, in each browser: the reason said where
// the focus is, with what to do, and nothing left to press; a server that
// sends the .wasm with another type still gives a working page, from one
// download of it.
async function failures(kind) {
  const dir = tempSite();
  build(dir, 'A');
  const browser = await launch[kind]();
  const cases = [
    { what: 'the .wasm answering 404', missing: 'dti-calculator.wasm',
      says: /could not be loaded: dti-calculator\.wasm answered 404.*Reload the page/ },
    { what: 'the loader answering 404', missing: 'dti-calculator.js',
      says: /could not be loaded: dti-calculator\.js did not load.*Reload the page/ },
    { what: 'a Content-Security-Policy without wasm-unsafe-eval', policy: "default-src 'self'; script-src 'self'",
      says: /Content-Security-Policy.*'wasm-unsafe-eval'/ },
  ];
  for (const c of cases) {
    await test(`${kind}: ${c.what}: the page says why and what to do, where the focus is, and offers nothing dead`, async () => {
      const site = await serveAs(dir, 'no-store', { policy: c.policy ?? null, other: c.missing ? { [`/${c.missing}`]: '/nonexistent' } : {} });
      // WebKitGTK holds a policy's WebAssembly to it in the browser's first
      // window only: in one that WebDriver opens (each page after the
      // first), the .wasm runs under any policy. A browser of its own.
      const own = kind === 'webkit' && c.policy ? await launch[kind]() : null;
      try {
        const page = await open(own ?? browser, site.origin + '/', { wait: false });
        const seen = await until(async () => {
          const now = await failure(page);
          assert.ok(now.notice, 'a notice');
          return now;
        }, 'the notice');
        assert.match(seen.notice, c.says);
        assert.ok(seen.focused, 'the focus on the notice');
        assert.deepEqual(seen.enabled, [], 'no control left enabled');
        assert.equal(await page.evaluate(() => window.dtiPage.state.ready), false);
        await page.close();
      } finally {
        if (own)
          await closeBrowser(own);
        await site.stop();
      }
    });
  }
  const octet = 'a .wasm sent as application/octet-stream';
  await test(`${kind}: ${octet} is downloaded once and runs`, async () => {
    const site = await serveAs(dir, 'no-store', { wasmType: 'application/octet-stream' });
    const page = await open(browser, site.origin + '/');
    await calculates(page);
    assert.equal(site.served.filter((p) => p === '/dti-calculator.wasm').length, 1, 'the .wasm downloaded once');
    assert.deepEqual(page.errors, []);
    await page.close();
    await site.stop();
  });
  await test(`${kind}: opened from a file`, async () => {
    const page = await open(browser, pathToFileURL(join(dir, 'index.html')).href, { wait: false });
    if (kind === 'firefox') {
      // Firefox runs it from a file.
      await page.waitForFunction(() => window.dtiPage?.state.ready, { timeout: 30000 });
      await calculates(page);
    } else {
      const seen = await until(async () => {
        const now = await failure(page);
        assert.ok(now.notice, 'a notice');
        return now;
      }, 'the notice');
      assert.match(seen.notice, /Serve its folder.*"python3 -m http\.server --bind 127\.0\.0\.1 8000".*http:\/\/127\.0\.0\.1:8000\//);
      assert.ok(seen.focused, 'the focus on the notice');
      assert.deepEqual(seen.enabled, []);
    }
    await page.close();
  });
  await closeBrowser(browser);
  rmSync(dir, { recursive: true, force: true });
}

// Calculate pressed, then Close, before the calculation has arrived: it
// arrives to an ended calculator and opens nothing over the notice.
async function pressThenClose(kind) {
  const dir = tempSite();
  build(dir, 'A');
  const site = await serveAs(dir, 'no-store', { hold: '/dti-calculator.wasm' });
  const browser = await launch[kind]();
  await test(`${kind}: a press that waits for the calculation says so; Close then leaves no box over the end`, async () => {
    const page = await open(browser, site.origin + '/', { wait: false });
    await page.waitForFunction(() => document.activeElement?.id === 'txtIncome');
    await page.keyboard.type('500');
    await page.focus('#Command1');
    await page.keyboard.press('Enter');
    const status = await page.$eval('#loading', (e) => ({ text: e.textContent, role: e.getAttribute('role'),
                                                          shown: e.getClientRects().length > 0 }));
    assert.match(status.text, /still loading/);
    assert.deepEqual([status.role, status.shown], ['status', true]);
    assert.equal((await page.$$('dialog[open]')).length, 0);
    await page.focus('#Command3');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.id === 'ended');
    site.release();
    await page.waitForFunction(() => window.dtiPage.state.ready, { timeout: 30000 });
    // What a waiting press does on arrival, it does as ready turns true.
    assert.equal((await page.$$('dialog[open]')).length, 0, 'no box over the end');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'ended');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
  await closeBrowser(browser);
  await site.stop();
  rmSync(dir, { recursive: true, force: true });
}

// What the shipped nginx configuration sends: each file with its type,
// compressed as the build compressed it, asked about at each visit, and
// the page's policy as a header.
async function nginxHeaders() {
  const site = await serveNginx(buildDir);
  await test('nginx: each file with its type, its .br or .gz (and Vary), no-cache with a 304, the policy', async () => {
    const expected = { html: 'text/html', css: 'text/css', js: 'text/javascript', wasm: 'application/wasm',
                       webmanifest: 'application/manifest+json', png: 'image/png', svg: 'image/svg+xml' };
    for (const file of [...siteFiles, 'sw.js', '']) {
      const type = expected[(file || 'index.html').split('.').pop()];
      for (const encoding of ['br', 'gzip', 'identity']) {
        const answer = await fetch(`${site.origin}/${file}`, { headers: { 'Accept-Encoding': encoding } });
        const what = `/${file} (${encoding})`;
        assert.equal(answer.status, 200, what);
        assert.equal(answer.headers.get('content-type').split(';')[0], type, what);
        const compressed = !/\.png$/.test(file) && encoding !== 'identity';
        assert.equal(answer.headers.get('content-encoding'), compressed ? encoding : null, what);
        if (!/\.png$/.test(file))
          assert.equal(answer.headers.get('vary'), 'Accept-Encoding', what);
        assert.equal(answer.headers.get('cache-control'), 'no-cache', what);
        assert.equal(answer.headers.get('content-security-policy'), strictPolicy, what);
        assert.equal(sha256(Buffer.from(await answer.arrayBuffer())), sha256(readFileSync(join(buildDir, file || 'index.html'))), what);
        const again = await fetch(`${site.origin}/${file}`, { headers: { 'Accept-Encoding': encoding, 'If-None-Match': answer.headers.get('etag') } });
        assert.equal(again.status, 304, `${what} again`);
      }
    }
  });
  await site.stop();
}

// Only the groups named after DEPS_DIR, if any (a server's name, firefox,
// webkit, neighbours, failures, press), as when trying a change.
const groups = process.argv.slice(4);
const wanted = (name) => !groups.length || groups.includes(name);
if (!groups.length || ['webkit', 'neighbours', 'failures', 'press'].some((g) => groups.includes(g)))
  notIn('webkit', 'the pages\' script errors', webkitCannot.events);
if (wanted('nginx'))
  await nginxHeaders();
for (const server of servers.filter((s) => wanted(s.name)))
  await delivery(server);
// Firefox keeps and updates its copy by rules of its own.
if (wanted('firefox')) {
  for (const server of servers.filter((s) => ['no-store', 'no-cache + max-age'].includes(s.name)))
    await delivery(server, 'firefox');
}
// WebKit's session keeps no HTTP cache: the servers differ in what they
// send, not in what WebKit keeps; each is tried all the same.
if (wanted('webkit')) {
  for (const server of servers)
    await delivery(server, 'webkit');
}
if (wanted('neighbours')) {
  for (const kind of ['chromium', 'webkit'])
    await neighbours(kind);
}
if (wanted('failures')) {
  for (const kind of ['chromium', 'firefox', 'webkit'])
    await failures(kind);
}
if (wanted('press')) {
  for (const kind of ['chromium', 'webkit'])
    await pressThenClose(kind);
}
finish();
