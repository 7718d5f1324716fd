// Serves the browser build's game and nothing else: the page, its script, its WebAssembly and
// its packed assets, each with its content type. Every other path (the folder itself, the
// build's own files, anything a symbolic link leads to) is 404, and no folder is ever listed.
// scripts/serve-web runs it on build-web/; the browser tests (tests/web/browser.mjs) serve
// through it too.
//   node scripts/web-server.mjs FOLDER HOST PORT      (PORT 0: a free one)
import { createServer } from 'node:http';
import { lstat, readFile } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

/// The files the page loads, by the path asked for, with their content types.
export const gameFiles = new Map([
  ['/hillhaul.html', 'text/html; charset=utf-8'],
  ['/hillhaul.js', 'text/javascript; charset=utf-8'],
  ['/hillhaul.wasm', 'application/wasm'],
  ['/hillhaul.data', 'application/octet-stream'],
]);

function refuse(res, status, extra = {}) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...extra });
  res.end(status === 404 ? 'not found\n' : 'not allowed\n');
}

/// An HTTP server (not listening yet) for the game in `folder`. The path is compared as it
/// was sent, undecoded, with the four names: `/%2e%2e/` or `/a/../hillhaul.js` is none of
/// them. `/` sends the browser on to the page, with the address's options.
export function gameServer(folder) {
  const root = resolve(folder);
  return createServer(async (req, res) => {
    const headers = { 'X-Content-Type-Options': 'nosniff', 'Cache-Control': 'no-cache' };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      refuse(res, 405, { Allow: 'GET, HEAD' });
      return;
    }
    const target = req.url || '';
    const query = target.indexOf('?');
    const path = query < 0 ? target : target.slice(0, query);
    if (path === '/') {
      const options = query < 0 ? '' : target.slice(query);
      res.writeHead(302, { ...headers, Location: '/hillhaul.html' + options });
      res.end();
      return;
    }
    const type = gameFiles.get(path);
    if (!type) {
      refuse(res, 404);
      return;
    }
    const file = join(root, path);
    let body;
    try {
      // The build writes plain files; a link could lead anywhere on the machine.
      if (!(await lstat(file)).isFile()) throw new Error('not a plain file');
      body = await readFile(file);
    } catch {
      refuse(res, 404);
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Type': type, 'Content-Length': body.length });
    res.end(req.method === 'HEAD' ? undefined : body);
  });
}

/// The address to give a phone for a server on every interface: this machine's first
/// IPv4 address on a network, else `host` itself.
function shownHost(host) {
  if (host !== '0.0.0.0') return host;
  for (const addresses of Object.values(networkInterfaces()))
    for (const a of addresses || []) if (a.family === 'IPv4' && !a.internal) return a.address;
  return host;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, host, port] = process.argv.slice(2);
  if (!folder || !host || !/^\d+$/.test(port || '') || Number(port) > 65535) {
    console.error('usage: node scripts/web-server.mjs FOLDER HOST PORT');
    process.exit(2);
  }
  const server = gameServer(folder);
  server.on('error', (e) => {
    console.error(`serve-web: cannot serve on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
  server.listen(Number(port), host, () => {
    const at = `http://${shownHost(host)}:${server.address().port}/hillhaul.html`;
    console.log(`hillhaul: the game is at ${at} (Ctrl-C stops)`);
  });
}
