// The server of ./play --web, run as scripts/serve-web runs it, on a folder laid out like a
// build: the game's files are served with their types, and nothing else is, however the
// path is put (a listing, the build's own files, climbs out, encoded dots, a link).
//   node tests/web/server.mjs
import { spawn } from 'node:child_process';
import { request } from 'node:http';
import { mkdtempSync, mkdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const scratch = mkdtempSync(join(tmpdir(), 'hillhaul-server-'));
const root = join(scratch, 'build-web');
mkdirSync(join(root, 'include'), { recursive: true });
const secret = 'CMAKE_HOME_DIRECTORY:INTERNAL=/home/someone/hillhaul';
writeFileSync(join(scratch, 'outside.txt'), secret);
writeFileSync(join(root, 'CMakeCache.txt'), secret);
writeFileSync(join(root, 'compile_commands.json'), secret);
writeFileSync(join(root, 'hillhaul.html'), '<title>page</title>');
writeFileSync(join(root, 'hillhaul.js'), '// script');
writeFileSync(join(root, 'hillhaul.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
// A game file that is a link leads out of the folder: refused as if it were not there.
symlinkSync(join(scratch, 'outside.txt'), join(root, 'hillhaul.data'));
symlinkSync('/usr/include', join(root, 'include', 'system'));

const script = fileURLToPath(new URL('../../scripts/web-server.mjs', import.meta.url));
const server = spawn(process.execPath, [script, root, '127.0.0.1', '0'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((found, failed) => {
  let out = '';
  server.stdout.on('data', (d) => {
    out += d;
    const m = /127\.0\.0\.1:(\d+)\/hillhaul\.html/.exec(out);
    if (m) found(Number(m[1]));
  });
  server.on('exit', (code) => failed(new Error(`the server ended (${code}): ${out}`)));
});

/// One request with the path sent exactly as written.
function ask(method, path) {
  return new Promise((done, failed) => {
    const req = request({ host: '127.0.0.1', port, method, path }, (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body }));
    });
    req.on('error', failed);
    req.end();
  });
}

const served = [
  ['/hillhaul.html', 'text/html; charset=utf-8', '<title>page</title>'],
  ['/hillhaul.html?scene=TestCourse&autodrive', 'text/html; charset=utf-8', '<title>page</title>'],
  ['/hillhaul.js', 'text/javascript; charset=utf-8', '// script'],
  ['/hillhaul.wasm', 'application/wasm', '\0asm'],
];
const refused = ['/CMakeCache.txt', '/compile_commands.json', '/include/', '/include/system/',
  '/include/system/stdio.h', '/hillhaul.data', '/../outside.txt', '/%2e%2e/outside.txt',
  '/%2E%2E%2Foutside.txt', '/x/../CMakeCache.txt', '//CMakeCache.txt', '/./hillhaul.js',
  '/%68illhaul.js', '/hillhaul.js/', '/hillhaul.js%00', '/build.ninja', '/screenshots/',
  'http://127.0.0.1/CMakeCache.txt', '/index.html', '*'];

const failures = [];
try {
  for (const [path, type, body] of served) {
    const r = await ask('GET', path);
    if (r.status !== 200 || r.headers['content-type'] !== type || r.body !== body)
      failures.push(`GET ${path}: ${r.status} ${r.headers['content-type']} '${r.body}'`);
  }
  for (const path of refused) {
    const r = await ask('GET', path);
    if (r.status !== 404 || r.body.includes('CMAKE') || r.body.includes('<a '))
      failures.push(`GET ${path}: ${r.status}, not 404: '${r.body.slice(0, 80)}'`);
  }
  // The folder is no listing: the page, with the address's options.
  const toPage = [['/', '/hillhaul.html'], ['/?scene=Level1', '/hillhaul.html?scene=Level1']];
  for (const [path, to] of toPage) {
    const r = await ask('GET', path);
    if (r.status !== 302 || r.headers.location !== to || r.body !== '')
      failures.push(`GET ${path}: ${r.status} to ${r.headers.location} '${r.body.slice(0, 80)}'`);
  }
  const head = await ask('HEAD', '/hillhaul.wasm');
  if (head.status !== 200 || head.headers['content-length'] !== '4' || head.body !== '')
    failures.push(`HEAD /hillhaul.wasm: ${head.status}, ${head.headers['content-length']} bytes`);
  const put = await ask('PUT', '/hillhaul.html');
  if (put.status !== 405) failures.push(`PUT /hillhaul.html: ${put.status}, not 405`);
} finally {
  server.kill();
  rmSync(scratch, { recursive: true, force: true });
}

if (failures.length) {
  console.error('web server: FAILED\n  ' + failures.join('\n  '));
  process.exit(1);
}
console.log(`web server: ${served.length + 2} answers served, ${refused.length + 1} refused`);
