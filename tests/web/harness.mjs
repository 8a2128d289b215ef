// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the browser tests and the web benchmark share: a static server on
// loopback for the build folder, and the system's Chromium and Firefox,
// headless, each in a profile of its own.
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { serveNginx } from './servers.mjs';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.png': 'image/png', '.svg': 'image/svg+xml',
                '.webmanifest': 'application/manifest+json' };

// The policy that the page must work under.
export const strictPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

// In the page: whether it is ready for a user, its calculation arrived
// and its focus started (a frame or two after the load).
export const readyForUser = () => Boolean(window.dtiPage?.state.ready && window.dtiPage.state.focusStarted);

// Serves dir as any static web server would, never to be cached by HTTP
// (the page's service worker keeps its own copy). Options: precompressed,
// a file's .br or .gz goes in its place when the browser takes it; policy,
// a Content-Security-Policy header on every response; hold, a path whose
// answer waits until site.release(). Records each path asked for and the
// bytes sent; site.stop() takes the server away, connections and all.
export async function serve(dir, { precompressed = false, policy = null, hold = null, extraDirs = {} } = {}) {
  // DTI_WEB_SERVER=nginx: from Debian's nginx with the shipped server block
  // instead (which always compresses and sends the strict policy), where
  // no answer is held back and no other folder is served.
  if (process.env.DTI_WEB_SERVER === 'nginx' && !hold && !Object.keys(extraDirs).length) {
    return serveNginx(dir);
  }
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const site = { served: [], sent: 0, release };
  const sockets = new Set();
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    site.served.push(path);
    let root = dir;
    let rel = path === '/' ? 'index.html' : path;
    for (const [prefix, other] of Object.entries(extraDirs)) {
      if (path.startsWith(prefix)) {
        root = other;
        rel = path.slice(prefix.length) || 'index.html';
      }
    }
    const file = join(root, rel);
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-store' };
    if (policy)
      headers['Content-Security-Policy'] = policy;
    let chosen = file;
    const accepts = String(req.headers['accept-encoding'] || '');
    for (const [encoding, suffix] of precompressed ? [['br', '.br'], ['gzip', '.gz']] : []) {
      if (accepts.includes(encoding) && existsSync(file + suffix)) {
        chosen = file + suffix;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    if (hold && path === hold)
      await held;
    let body;
    try {
      body = readFileSync(chosen);
    } catch {
      res.writeHead(404);
      res.end();
      return;
    }
    site.sent += body.length;
    res.writeHead(200, headers);
    res.end(body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.origin = `http://127.0.0.1:${server.address().port}`;
  site.stop = () => new Promise((resolve) => {
    server.close(resolve);
    for (const socket of sockets)
      socket.destroy();
  });
  return site;
}

// Chromium (CHROMIUM: its path), in a profile of its own, with the given
// language; removed again by closeBrowser().
export async function launchChromium(puppeteer, { lang = 'en-US', args: extraArgs = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'dti-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
                `--user-data-dir=${profile}`, `--lang=${lang}`, `--accept-lang=${lang}`,
                '--window-size=1024,768', ...extraArgs];
  // Chromium will not start as root without it; users are not root.
  if (process.getuid?.() === 0)
    args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM, args, headless: true,
                                           defaultViewport: { width: 1024, height: 768 } });
  browser.profile = profile;
  return browser;
}

// Firefox (FIREFOX: its path) through WebDriver BiDi, in a profile that
// puppeteer makes, with the given language and nothing that calls home.
export async function launchFirefox(puppeteer, { lang = 'en-US' } = {}) {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX, headless: true,
    defaultViewport: { width: 1024, height: 768 },
    extraPrefsFirefox: {
      'intl.accept_languages': lang,
      'intl.locale.requested': lang,
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
    },
  });
  return browser;
}

export async function closeBrowser(browser) {
  await browser.close();
  if (browser.profile)
    rmSync(browser.profile, { recursive: true, force: true });
}
