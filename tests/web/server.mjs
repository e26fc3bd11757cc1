// The page's server: each file with its type, compressed as the request allows (brotli, else
// gzip, else as it is) and the same bytes once decompressed; nothing outside its folder, and
// nothing but GET and HEAD. Its validators: a browser's copy of the same file, named by its ETag
// or its time, is answered 304 without a body, a changed file in full; and a page reloaded in
// the browser moves nothing but those answers.
import { request } from 'node:http';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { copyFileSync, utimesSync } from 'node:fs';
import { check, dist, openBrowser, openGame, run, servePage, sleep, work } from './support/common.mjs';
import { serve } from '../../tools/web/serve.mjs';

function get(url, { method = 'GET', encoding, validators = {} } = {}) {
  return new Promise((done, failed) => {
    const headers = { ...(encoding ? { 'Accept-Encoding': encoding } : {}), ...validators };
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

  // A file of the test's, whose time it sets, in place of art.js.
  const own = join(work, 'art.js');
  copyFileSync(join(dist, 'art.js'), own);
  utimesSync(own, 1700000000, 1700000000);
  const { server, url: ownUrl } = await serve({ dir: dist, overrides: { 'art.js': own } });
  try {
    const first = await get(ownUrl + 'art.js');
    const { etag } = first.headers, modified = first.headers['last-modified'];
    check(first.status === 200 && etag && modified && first.headers['cache-control'] === 'no-cache',
      `art.js came without its validators: ${JSON.stringify(first.headers)}`);
    const earlier = new Date(Date.parse(modified) - 1000).toUTCString();
    const cases = [
      { what: 'its ETag', validators: { 'If-None-Match': etag }, status: 304 },
      { what: 'its ETag among others, weak', validators: { 'If-None-Match': `"x", W/${etag}` }, status: 304 },
      { what: 'another ETag', validators: { 'If-None-Match': '"other"' }, status: 200 },
      { what: 'its time', validators: { 'If-Modified-Since': modified }, status: 304 },
      { what: 'an earlier time', validators: { 'If-Modified-Since': earlier }, status: 200 },
      { what: 'another ETag with its time', validators: { 'If-None-Match': '"other"', 'If-Modified-Since': modified }, status: 200 },
    ];
    for (const { what, validators, status } of cases) {
      const got = await get(ownUrl + 'art.js', { validators });
      check(got.status === status && (status === 200 ? got.body.length === first.body.length : got.body.length === 0),
        `art.js asked with ${what}: ${got.status} with ${got.body.length} bytes, not ${status}`);
    }
    const compressed = await get(ownUrl + 'index.html', { encoding: 'br' });
    const plain = await get(ownUrl + 'index.html');
    check(compressed.headers.etag !== plain.headers.etag, 'the brotli copy and the file have the same ETag');
    utimesSync(own, 1700000100, 1700000100);
    const changed = await get(ownUrl + 'art.js', { validators: { 'If-None-Match': etag } });
    check(changed.status === 200 && changed.headers.etag !== etag, 'a changed file was answered as unchanged');
  } finally {
    server.close();
  }
  console.log('ok: a copy named by its ETag or its time is not sent again, another one or a changed file is');

  // The page in the browser, then reloaded: every file answered 304, no body sent.
  const answers = [];
  const { server: counted, url: countedUrl } = await serve({ dir: dist, sent: (name, status, bytes) => answers.push({ name, status, bytes }) });
  try {
    const browser = await openBrowser();
    const page = await openGame(browser, countedUrl, { width: 800, height: 600 });
    await page.waitFor('navigator.serviceWorker.controller !== null', 20, 'the page\'s worker');
    await sleep(500);
    answers.length = 0;
    await page.send('Page.reload');
    await page.waitFor('window.gallery && gallery.frames > 5', 20, 'the reloaded page');
    await sleep(500);
    const names = new Set(answers.map((a) => a.name));
    const bytes = answers.reduce((sum, a) => sum + a.bytes, 0);
    check(['index.html', 'gallery.js', 'gallery.wasm', 'art.js', 'art.data'].every((n) => names.has(n)),
      `the reload did not ask for every file: ${[...names].join(', ')}`);
    check(answers.every((a) => a.status === 304) && bytes === 0,
      `the reload moved ${bytes} bytes: ${JSON.stringify(answers.filter((a) => a.status !== 304))}`);
    console.log(`ok: a reload asked again for ${answers.length} files, each answered 304 without a body`);
  } finally {
    counted.close();
  }
});
