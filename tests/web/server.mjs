// The page's server: each file with its type, compressed as the request allows (brotli, else
// gzip, else as it is) and the same bytes once decompressed; nothing outside its folder, and
// nothing but GET and HEAD.
import { request } from 'node:http';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { check, dist, run, servePage } from './support/common.mjs';

function get(url, { method = 'GET', encoding } = {}) {
  return new Promise((done, failed) => {
    const headers = encoding ? { 'Accept-Encoding': encoding } : {};
    request(url, { method, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', failed).end();
  });
}

const types = {
  'index.html': 'text/html; charset=utf-8', 'gallery.js': 'text/javascript; charset=utf-8',
  'gallery.wasm': 'application/wasm', 'art.js': 'text/javascript; charset=utf-8',
  'art.data': 'application/octet-stream', 'icon.png': 'image/png',
};
const encodings = [
  { asked: 'gzip, deflate, br', sent: 'br', decode: brotliDecompressSync },
  { asked: 'gzip;q=1.0, br;q=0', sent: 'gzip', decode: gunzipSync },
  { asked: undefined, sent: undefined, decode: (b) => b },
];

await run(async () => {
  const url = await servePage();
  for (const [name, type] of Object.entries(types)) {
    const file = readFileSync(join(dist, name));
    for (const { asked, sent, decode } of encodings) {
      const got = await get(url + name, { encoding: asked });
      check(got.status === 200 && got.headers['content-type'] === type,
        `${name}: ${got.status} ${got.headers['content-type']}, not 200 ${type}`);
      check(got.headers['content-encoding'] === sent, `${name} asked with "${asked}" came as ${got.headers['content-encoding']}`);
      check(decode(got.body).equals(file), `${name} sent as ${sent} is not the file`);
    }
  }
  console.log('ok: every file of the page comes with its type, as brotli, gzip or as it is, whichever is asked');
  const root = await get(url, { encoding: 'br' });
  check(root.status === 200 && root.headers['content-type'] === types['index.html'], 'the folder itself is not index.html');
  for (const path of ['../CMakeLists.txt', '%2e%2e/CMakeLists.txt', 'missing.js', 'art.js.br/']) {
    const got = await get(`${url}${path}`);
    check(got.status === 404, `${path}: ${got.status}, not 404`);
  }
  check((await get(url + 'index.html', { method: 'POST' })).status === 405, 'a POST was taken');
  console.log('ok: nothing outside the folder, nothing missing, nothing but GET and HEAD is served');
});
