// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Static servers on loopback that treat caching as real ones do, for the
// tests of the page's offline copy: each kind of Cache-Control a site may
// send, python's http.server over files with old times, and Debian's nginx
// with the configuration that the project ships.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.png': 'image/png', '.svg': 'image/svg+xml',
                '.webmanifest': 'application/manifest+json' };

// How each kind of server answers: the headers of a file, and whether a
// conditional request for it gets 304.
export const behaviours = {
  // Nothing kept by HTTP at all.
  'no-store': { headers: () => ({ 'Cache-Control': 'no-store' }) },
  // A common setup: the page and the worker asked about each time, the
  // rest kept for an hour.
  'no-cache + max-age': {
    headers: (path) => ({ 'Cache-Control': /(\/|\.html|sw\.js)$/.test(path) ? 'no-cache' : 'max-age=3600' }),
  },
  // python3 -m http.server: a Last-Modified and nothing else, so a browser
  // keeps a file of ten days ago for a day by its own reckoning.
  'old file times': { headers: () => ({}), old: true },
};

// Serves dir under mount (a folder path, '/' by default) as a server of
// that behaviour would; other: { path prefix: folder } served beside it.
// Options: wasmType, the .wasm's Content-Type; policy, a
// Content-Security-Policy header; hold, a path whose answer waits for
// site.release(). site.served lists each path asked for; site.stop()
// takes the server away, connections and all.
export async function serveAs(dir, behaviour, { mount = '/', other = {}, wasmType = 'application/wasm',
                                                 policy = null, hold = null } = {}) {
  const how = behaviours[behaviour];
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const site = { served: [], release };
  const sockets = new Set();
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    site.served.push(path);
    let file = null;
    for (const [prefix, root] of [[mount, dir], ...Object.entries(other)]) {
      if (path.startsWith(prefix))
        file = join(root, path.slice(prefix.length));
    }
    if (file && (path.endsWith('/') || path === mount.slice(0, -1)))
      file = join(file, 'index.html');
    if (hold && path === hold)
      await held;
    let stat = null;
    try {
      stat = file && statSync(file);
    } catch { /* answered 404 */ }
    if (!stat?.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('404 Not Found');
      return;
    }
    const headers = { 'Content-Type': extname(file) === '.wasm' ? wasmType : types[extname(file)] || 'application/octet-stream',
                      'Last-Modified': stat.mtime.toUTCString(), ...how.headers(path) };
    if (!how.old)
      headers.ETag = `"${stat.mtimeMs.toString(16)}-${stat.size.toString(16)}"`;
    if (policy)
      headers['Content-Security-Policy'] = policy;
    const since = Date.parse(req.headers['if-modified-since'] ?? '');
    if ((headers.ETag && req.headers['if-none-match'] === headers.ETag)
        || (how.old && since >= Math.floor(stat.mtimeMs / 1000) * 1000)) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    res.writeHead(200, headers);
    res.end(readFileSync(file));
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

const here = dirname(fileURLToPath(import.meta.url));
export const nginxConf = join(here, '../../packaging/web/nginx.conf');

// A port that nothing on loopback listens on now.
export async function freePort() {
  const probe = createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// Debian's nginx (DTI_NGINX: its path) as its own user, on loopback, with the
// shipped server block serving dir: its listen and root lines are the
// only ones changed. site.served lists each path asked for, from its log.
export async function serveNginx(dir) {
  const nginx = process.env.DTI_NGINX || '/usr/sbin/nginx';
  const prefix = mkdtempSync(join(tmpdir(), 'dti-nginx-'));
  const port = await freePort();
  let changed = 0;
  const block = readFileSync(nginxConf, 'utf8')
    .replace(/^( *)listen 80;\n *listen \[::\]:80;$/m, (_, indent) => { changed++; return `${indent}listen 127.0.0.1:${port};`; })
    .replace(/^( *)root [^;]+;$/m, (_, indent) => { changed++; return `${indent}root ${dir};`; });
  if (changed !== 2)
    throw new Error(`${nginxConf}: no "listen 80; listen [::]:80;" or no "root" line to point at the test's site`);
  writeFileSync(join(prefix, 'site.conf'), block);
  const log = join(prefix, 'access.log');
  // Debian's nginx.conf, less what needs root: its modules (brotli), its
  // types, and this server block.
  writeFileSync(join(prefix, 'nginx.conf'), `
daemon off;
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log;
${process.getuid?.() === 0 ? 'user root;' : ''}
include /etc/nginx/modules-enabled/*.conf;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  sendfile on;
  log_format paths '$request_uri';
  access_log ${log} paths;
  client_body_temp_path ${prefix}/body;
  proxy_temp_path ${prefix}/proxy;
  fastcgi_temp_path ${prefix}/fastcgi;
  uwsgi_temp_path ${prefix}/uwsgi;
  scgi_temp_path ${prefix}/scgi;
  include ${prefix}/site.conf;
}
`);
  // Debian's module lines name their files from the prefix.
  symlinkSync('/usr/lib/nginx/modules', join(prefix, 'modules'));
  chmodSync(prefix, 0o755);
  const child = spawn(nginx, ['-e', join(prefix, 'error.log'), '-p', prefix, '-c', join(prefix, 'nginx.conf')],
                      { stdio: ['ignore', 'inherit', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const origin = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; tries++) {
    const answer = await fetch(origin + '/sw.js').catch(() => null);
    if (answer)
      break;
    if (child.exitCode !== null || tries > 200)
      throw new Error(`nginx did not start: ${existsSync(join(prefix, 'error.log')) ? readFileSync(join(prefix, 'error.log'), 'utf8') : ''}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const site = {
    origin,
    get served() {
      return existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean) : [];
    },
    stop: async () => {
      child.kill('SIGTERM');
      await exited;
      rmSync(prefix, { recursive: true, force: true });
    },
  };
  return site;
}
