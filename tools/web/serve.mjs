// Serves the browser build on this machine: every file of a folder with its type, compressed
// when a copy compressed beside it (NAME.br, NAME.gz) is as new as the file and the browser
// takes it. Only GET and HEAD, only files inside the folder. Each answer carries the validators
// of what it sends (an ETag of its size and time, Last-Modified) and asks the browser to check
// them on every use: a file that did not change is answered "304 Not Modified", with no body.
//   node tools/web/serve.mjs DIR [--port N]    (prints the address; port 0 picks a free one)
// Tests import serve() and may put files of their own in place of some of the folder's, and
// hear of every answer (`sent`).
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.webmanifest': 'application/manifest+json',
};

// Whether the browser's copy, as its validators name it, is the one that would be sent.
function unchanged(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag || tag.trim() === '*');
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

// The encodings a request takes, best first, as `Accept-Encoding` lists them.
function accepted(header) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (!q || Number(q.slice(2)) > 0) taken.add(name.trim().toLowerCase());
  }
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => taken.has(name));
}

// `overrides` maps a file's name in the folder to the path of the file served in its place;
// `sent` is called for every answer with the file's name, the status and the bytes of its body.
export function serve({ dir, port = 0, host = '127.0.0.1', overrides = {}, sent = () => {} }) {
  const root = resolve(dir);
  const server = createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    } catch {
      response.writeHead(400).end();
      return;
    }
    let path = normalize(join(root, name));
    if (path !== root && !path.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    const overridden = Object.prototype.hasOwnProperty.call(overrides, name);
    if (overridden) path = overrides[name];
    if (!existsSync(path) || !statSync(path).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[extname(path)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding',
    };
    let body = path;
    for (const [encoding, suffix] of overridden ? [] : accepted(request.headers['accept-encoding'])) {
      const copy = path + suffix;
      if (existsSync(copy) && statSync(copy).mtimeMs >= statSync(path).mtimeMs) {
        headers['Content-Encoding'] = encoding;
        body = copy;
        break;
      }
    }
    const { size, mtimeMs } = statSync(body);
    headers.ETag = `"${size.toString(16)}-${Math.floor(mtimeMs).toString(16)}${headers['Content-Encoding'] ? `-${headers['Content-Encoding']}` : ''}"`;
    headers['Last-Modified'] = new Date(mtimeMs).toUTCString();
    if (unchanged(request, headers.ETag, mtimeMs)) {
      delete headers['Content-Type'];
      response.writeHead(304, headers).end();
      sent(name, 304, 0);
      return;
    }
    const data = readFileSync(body);
    headers['Content-Length'] = data.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : data);
    sent(name, 200, request.method === 'HEAD' ? 0 : data.length);
  });
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      resolveServer({ server, url: `http://${host}:${server.address().port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const at = args.indexOf('--port');
  const port = at >= 0 ? Number(args[at + 1]) : 8080;
  const dir = args.find((a, i) => !a.startsWith('--') && (at < 0 || i !== at + 1));
  if (!dir || !Number.isInteger(port)) {
    console.error('usage: node tools/web/serve.mjs DIR [--port N]');
    process.exit(2);
  }
  const { url } = await serve({ dir, port });
  console.log(`Serving ${dir} at ${url} (Ctrl+C ends)`);
}
