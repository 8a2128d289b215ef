// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the browser test and the web benchmark share: a static server on
// loopback for the build folder, and the system's Chromium, headless, with
// its software WebGL.
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.png': 'image/png', '.svg': 'image/svg+xml' };

// Serves dir as any static web server would, never to be cached. With
// precompressed, a file's .br or .gz goes in its place when the browser
// takes it, as a server with pre-compressed files does. Records each path
// asked for and the bytes of the bodies sent.
export async function serve(dir, { precompressed = false } = {}) {
  const site = { served: [], sent: 0 };
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const file = join(dir, path === '/' ? 'index.html' : path);
    site.served.push(path);
    const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                      'Cache-Control': 'no-store' };
    let chosen = file;
    const accepts = String(req.headers['accept-encoding'] || '');
    for (const [encoding, suffix] of precompressed ? [['br', '.br'], ['gzip', '.gz']] : []) {
      if (accepts.includes(encoding) && existsSync(file + suffix)) {
        chosen = file + suffix;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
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
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.origin = `http://127.0.0.1:${server.address().port}`;
  site.close = () => server.close();
  return site;
}

// Chromium (CHROMIUM: its path) in a profile of its own, removed again by
// closeChromium().
export async function launchChromium(puppeteer, extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), 'dti-chromium-'));
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', `--user-data-dir=${profile}`,
                '--window-size=800,600', ...extraArgs];
  // Chromium will not start as root without it; users are not root.
  if (process.getuid?.() === 0)
    args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM, args,
                                           headless: true, defaultViewport: { width: 800, height: 600 } });
  browser.profile = profile;
  return browser;
}

export async function closeChromium(browser) {
  await browser.close();
  rmSync(browser.profile, { recursive: true, force: true });
}
