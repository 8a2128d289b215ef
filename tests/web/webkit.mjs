// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// WebKit for the browser tests: Debian's WebKitGTK MiniBrowser, driven by
// its WebKitWebDriver through selenium-webdriver, on an X server of its
// own (MiniBrowser has no headless mode). What the sessions ask of a
// puppeteer browser is offered over WebDriver: pages, scripts, keys,
// clicks, and elements found by their role and accessible name as
// WebKit's accessibility tree computes them.
//
// What WebDriver classic or this browser cannot offer, a test names
// instead of running (webkitCannot): the page's script errors and
// requests as events, a script run before the page's own, touch, device
// and media emulation, the browser's accessibility tree as a whole, a
// window narrower than MiniBrowser's toolbar, forced colours, an HTTP
// cache, a prompt first frame. The light or dark scheme is the system's
// own (GTK's theme).
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { closeSync, existsSync, fstatSync, mkdirSync, mkdtempSync, openSync, readSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { freePort } from './servers.mjs';

export const webkitCannot = {
  events: 'WebDriver classic reports no script errors, console messages or requests: not recorded in WebKit',
  early: 'WebDriver classic runs no script before the page\'s own',
  loading: 'WebDriver classic\'s navigation returns only once the page has loaded',
  emulation: 'WebDriver classic emulates no phone, touch, text size or colour scheme',
  tree: 'WebDriver gives one element\'s role and name, not the whole accessibility tree',
  narrow: 'MiniBrowser\'s window is never narrower than its toolbar (about 450 px), '
    + 'and WebDriver classic emulates no viewport',
  print: 'WebDriver classic lays out no page for print (its Print Page gives a PDF, not elements to measure)',
  forcedColours: 'WebKitGTK never turns forced-colors on (no GTK theme or setting does), '
    + 'and WebDriver classic emulates no media feature',
  httpCache: 'MiniBrowser under WebDriver browses in an ephemeral session, as a private window does, '
    + 'which keeps no HTTP cache (a fetch with cache: \'force-cache\' of a file just loaded goes to the server again), '
    + 'so the service worker downloads each file but the .wasm (handed over by the page) a second time',
  frames: 'MiniBrowser on Xvfb draws its first frame after a still moment about half a second late '
    + '(requestAnimationFrame: 450 to 600 ms), as long as the closed box lingers',
};

const miniBrowser = process.env.WEBKIT_MINIBROWSER
  || ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']
    .map((d) => join(d, 'webkit2gtk-4.1/MiniBrowser')).find(existsSync);

// WebKitGTK takes the page's language from the C library's locale, which
// must exist: each is compiled once, into a folder of the test's own.
function localeFor(lang, dir) {
  const name = `${lang.replace('-', '_')}.UTF-8`;
  if (!existsSync(join(dir, name))) {
    mkdirSync(dir, { recursive: true });
    execFileSync('localedef', ['-i', lang.replace('-', '_'), '-f', 'UTF-8', join(dir, name)], { stdio: 'ignore' });
  }
  return name;
}

// An X server on the first free display, for as long as the browser runs.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n'))
        resolve(`:${text.trim()}`);
    });
    xvfb.on('exit', () => reject(new Error('Xvfb ended before it had a display')));
  });
  return { xvfb, display };
}

// The last lines of the browser's log (the driver's and MiniBrowser's
// output), its last 2 KB at most.
function logTail(path) {
  const fd = openSync(path, 'r');
  try {
    const size = fstatSync(fd).size;
    const buffer = Buffer.alloc(Math.min(size, 2048));
    readSync(fd, buffer, 0, buffer.length, size - buffer.length);
    return String(buffer).split('\n').slice(size > buffer.length ? 1 : 0).join('\n').trimEnd() || '(empty)';
  } finally {
    closeSync(fd);
  }
}

// WebKitWebDriver answers an error of the browser's that has no details
// (an internal error, a reply that never came) as an unknown error with
// no message: such an error says which command it was, any stack the
// driver sent, and what the browser had logged. Its name stays (the role
// query counts on it).
function explainErrors(driver, log) {
  const execute = driver.execute.bind(driver);
  driver.execute = async (command) => {
    try {
      return await execute(command);
    } catch (e) {
      if (e.name === 'WebDriverError' && !e.message) {
        const { stack } = e;
        const remote = e.remoteStacktrace ? `, remote stack: ${e.remoteStacktrace}` : '';
        e.message = `${command.getName()}: unknown error, no message${remote}; the browser's log ends:\n${logTail(log)}`;
        e.stack = `${e.name}: ${e.message}${stack.slice(stack.indexOf('\n'))}`;
      }
      throw e;
    }
  };
}

// Until the driver answers on its port, for at most 20 s.
async function driverUp(url, driver) {
  const deadline = Date.now() + 20000;
  for (;;) {
    try {
      if ((await fetch(`${url}/status`)).ok)
        return;
    } catch { /* not listening yet */ }
    if (driver.exitCode !== null || Date.now() > deadline)
      throw new Error(`WebKitWebDriver did not come up on ${url}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The roles the sessions look for, and which elements may carry them: a
// first sieve only, the role and name are WebKit's own.
const candidates = { textbox: 'input, textarea, [role=textbox]', button: 'button, [role=button]',
                     status: 'output, [role=status]', heading: 'h1, h2, h3, h4, h5, h6, [role=heading]',
                     dialog: 'dialog, [role=dialog]', link: 'a[href], [role=link]',
                     main: 'main, [role=main]' };

// A function of the test's, run in the page with its arguments (elements
// among them, as WebDriver's), its promise awaited.
const run = (driver, fn, args) => driver.executeAsyncScript(
  `const done = arguments[arguments.length - 1];
   Promise.resolve().then(() => (${fn}).apply(null, [...arguments].slice(0, -1)))
     .then((value) => done({ value: value === undefined ? null : value }), (e) => done({ error: String(e) }));`,
  ...args.map((a) => (a instanceof Element ? a.el : a))).then((r) => {
  if (r.error)
    throw new Error(`in WebKit: ${r.error}`);
  return r.value;
});

// An element's role or accessible name as WebKit computes it; null for
// one that has just left the accessibility tree (the closed box's OK
// as the box goes), for which WebKitWebDriver answers with an unknown
// error: like puppeteer's query, the role query finds only what the tree
// holds.
async function accessible(el, what) {
  try {
    return await el[what]();
  } catch (e) {
    if (e.name === 'WebDriverError')
      return null;
    throw e;
  }
}

class Element {
  constructor(page, el) { this.page = page; this.el = el; }
  evaluate(fn, ...args) { return run(this.page.driver, fn, [this.el, ...args]); }
  focus() { return this.evaluate((e) => e.focus()); }
  async click({ count = 1 } = {}) {
    let actions = this.page.driver.actions().move({ origin: this.el });
    for (let i = 0; i < count; i++)
      actions = actions.click();
    await actions.perform();
  }
}

class Page {
  constructor(browser, driver) {
    this.browser = browser;
    this.driver = driver;
    const { Key } = browser.webdriver;
    this.keys = { Tab: Key.TAB, Enter: Key.ENTER, Escape: Key.ESCAPE, Shift: Key.SHIFT,
                  Backspace: Key.BACK_SPACE, ' ': ' ' };
    const key = (k) => this.keys[k] ?? k;
    this.keyboard = {
      type: (text) => driver.actions().sendKeys(text).perform(),
      press: (k) => driver.actions().keyDown(key(k)).keyUp(key(k)).perform(),
      down: (k) => driver.actions().keyDown(key(k)).perform(),
      up: (k) => driver.actions().keyUp(key(k)).perform(),
    };
  }
  on() { /* webkitCannot.events */ }
  goto(url) { return this.driver.get(url); }
  title() { return this.driver.getTitle(); }
  url() { return this.driver.getCurrentUrl(); }
  evaluate(fn, ...args) { return run(this.driver, fn, args); }
  reload() { return this.driver.navigate().refresh(); }
  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const deadline = Date.now() + timeout;
    while (!(await this.evaluate(fn, ...args))) {
      if (Date.now() > deadline)
        throw new Error(`waited ${timeout} ms for ${fn}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  // CSS, or puppeteer's ::-p-aria([name="..."][role="..."]): the rendered
  // elements with that role and accessible name.
  async $$(selector) {
    const aria = selector.match(/^::-p-aria\(\[name=("(?:[^"\\]|\\.)*")\]\[role="(\w+)"\]\)$/);
    if (!aria)
      return (await this.driver.findElements(this.browser.webdriver.By.css(selector))).map((e) => new Element(this, e));
    const [name, role] = [JSON.parse(aria[1]), aria[2]];
    const els = await this.evaluate((css) => [...document.querySelectorAll(css)]
      .filter((e) => e.getClientRects().length > 0), candidates[role] ?? '*');
    const found = [];
    for (const el of els) {
      if (await accessible(el, 'getAriaRole') === role && (await accessible(el, 'getAccessibleName'))?.trim() === name)
        found.push(new Element(this, el));
    }
    return found;
  }
  async $(selector) { return (await this.$$(selector))[0] ?? null; }
  async waitForSelector(selector, { timeout = 30000 } = {}) {
    await this.waitForFunction((css) => document.querySelector(css) !== null, { timeout }, selector);
    return this.$(selector);
  }
  $$eval(selector, fn, ...args) {
    return run(this.driver, `(css, ...rest) => (${fn})([...document.querySelectorAll(css)], ...rest)`, [selector, ...args]);
  }
  focus(selector) { return this.$eval(selector, (e) => e.focus()); }
  // The size of the page's view, as puppeteer's viewport: the window
  // made larger by its toolbar; never narrower than browser.narrowest.
  // The toolbar is measured again until the view has that size: a window
  // still taking an earlier size (the new one after a page closed, on a
  // busy machine) gives its outer and inner sizes from different moments.
  async setViewport({ width, height }) {
    const deadline = Date.now() + 30000;
    for (;;) {
      const [ow, iw, oh, ih] = await this.evaluate(() => [outerWidth, innerWidth, outerHeight, innerHeight]);
      if (iw === width && ih === height)
        return;
      if (Date.now() > deadline) {
        const why = width < this.browser.narrowest ? webkitCannot.narrow : 'the window did not take that size in 30 s';
        throw new Error(`a view of ${iw}×${ih}, not ${width}×${height}: ${why}`);
      }
      await this.driver.manage().window().setRect({ width: ow + width - iw, height: oh + height - ih });
      await this.waitForFunction((w, h) => innerWidth === w && innerHeight === h, { timeout: 2000 }, width, height)
        .catch(() => {});
    }
  }
  async $eval(selector, fn, ...args) {
    const [el] = await this.$$(selector);
    if (!el)
      throw new Error(`no element matches ${selector}`);
    return el.evaluate(fn, ...args);
  }
  // Pages take turns, one window at a time (in a second tab WebKit
  // carries out no pointer action): a page closes with its window, as a
  // visitor closes a tab, and the next page has a new window. A page only
  // navigated away from would stay in the back-forward cache, where it
  // keeps its service worker in use and a new build of it waiting.
  async close() {
    const old = await this.driver.getWindowHandle();
    await this.driver.switchTo().newWindow('window');
    const next = await this.driver.getWindowHandle();
    await this.driver.switchTo().window(old);
    await this.driver.close();
    await this.driver.switchTo().window(next);
    await this.driver.manage().window().setRect({ width: 1024, height: 768 });
  }
}

// MiniBrowser with the given language (en-US by default) and the system's
// light or dark scheme (GTK's Adwaita theme or its dark variant, which
// WebKitGTK takes as prefers-color-scheme), each in an X server, a driver
// and a profile of its own; removed again by close(). browser.narrowest:
// the narrowest view its window can have.
export async function launchWebKit({ lang = 'en-US', scheme = 'light', depsDir }) {
  if (!miniBrowser)
    throw new Error('no WebKitGTK MiniBrowser (tools/install-deps web)');
  const webdriver = createRequire(join(depsDir, 'package.json'))('selenium-webdriver');
  const locales = join(depsDir, 'locales');
  const { xvfb, display } = await startXvfb();
  const profile = mkdtempSync(join(tmpdir(), 'dti-webkit-'));
  const port = await freePort();
  // What the driver and the browser it starts print, kept with the profile.
  const log = join(profile, 'browser.log');
  const logFd = openSync(log, 'a');
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', logFd, logFd],
    env: { ...process.env, DISPLAY: display, LOCPATH: locales, LANG: localeFor(lang, locales), LC_ALL: '',
           LANGUAGE: '', GTK_THEME: scheme === 'dark' ? 'Adwaita:dark' : 'Adwaita', MESA_SHADER_CACHE_DISABLE: 'true',
           HOME: profile, XDG_CACHE_HOME: join(profile, 'cache'), XDG_DATA_HOME: join(profile, 'data'), XDG_CONFIG_HOME: join(profile, 'config') },
  });
  closeSync(logFd);
  const url = `http://127.0.0.1:${port}`;
  // The browser's processes may still write to the profile as they end:
  // removed once the driver is gone, tried again while it is written to.
  const ended = (child) => new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null)
      resolve();
    else
      child.once('exit', resolve);
  });
  const stop = async () => {
    driverProcess.kill();
    await ended(driverProcess);
    xvfb.kill();
    await ended(xvfb);
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch { /* a process of the browser's still writing: left to the system's temp cleaning */ }
  };
  try {
    await driverUp(url, driverProcess);
    const caps = new webdriver.Capabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': {
      binary: miniBrowser, args: ['--automation'] } });
    const driver = await new webdriver.Builder().usingServer(url).withCapabilities(caps).build();
    explainErrors(driver, log);
    const window = driver.manage().window();
    await window.setRect({ width: 100, height: 768 });
    const narrowest = (await window.getRect()).width - await driver.executeScript('return outerWidth - innerWidth');
    await window.setRect({ width: 1024, height: 768 });
    const browser = {
      webdriver, driver, narrowest,
      async newPage() { return new Page(browser, driver); },
      async close() {
        await driver.quit().catch(() => {});
        await stop();
      },
    };
    return browser;
  } catch (e) {
    await stop();
    throw e;
  }
}
