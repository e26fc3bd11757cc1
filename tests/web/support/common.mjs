// Shared by the browser tests: the page served on this machine, a browser to open it in, the
// simulator's picture of the same input to hold it against, and art made for a test.
//   node tests/web/TEST.mjs BUILD_DIR   (BUILD_DIR: the desktop build, with its simulator)
// A test that cannot run here (no browser build, no Chromium) ends with 77, ctest's "skipped".
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../../tools/web/serve.mjs';
import { findChromium, findDesktopChromium, launch, sleep } from './browser.mjs';

export { findDesktopChromium };

export { keys, sleep } from './browser.mjs';
export { pageAt, pictureOn } from './layout.mjs';

export const build = resolve(process.argv[2] || 'build');
export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const dist = join(root, 'dist/gallery-web');
const sim = join(build, 'tools/sim/gallery-sim');
const artTool = join(build, 'gallery-art');

export const work = mkdtempSync(join(tmpdir(), 'gallery-web-test-'));
const cleanups = [() => rmSync(work, { recursive: true, force: true })];

export function skip(reason) {
  console.log(`skipped: ${reason}`);
  process.exit(77);
}

export function fail(message) {
  throw new Error(message);
}

export function check(condition, message) {
  if (!condition) fail(message);
}

// Runs the test body, then ends every browser and server it started, whatever happened.
export async function run(body) {
  if (!existsSync(join(dist, 'index.html'))) skip(`no browser build in ${dist} (scripts/build-web)`);
  if (!findChromium()) skip('no Chromium on PATH');
  for (const tool of [sim, artTool]) if (!existsSync(tool)) skip(`no ${tool} (scripts/build)`);
  let status = 0;
  try {
    await body();
  } catch (error) {
    console.error(`FAIL: ${error.message}`);
    status = 1;
  }
  for (const cleanup of cleanups.reverse()) {
    try {
      await cleanup();
    } catch {
      // keep cleaning up
    }
  }
  process.exit(status);
}

// The page served, with files of a test's own in place of some of it (by name in the folder).
export async function servePage(overrides = {}) {
  const { server, url } = await serve({ dir: dist, overrides });
  // A browser's open connections end with the server: the test waits for none of them.
  cleanups.push(() => new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  }));
  return url;
}

// `options` as launch() takes them: the desktop's whole Chromium, on an X server.
export async function openBrowser(options = {}) {
  const browser = await launch(options);
  cleanups.push(() => browser.close());
  return browser;
}

// A page of the game in a new tab, the pointer never locked, once its first frames are shown.
export async function openGame(browser, url, view = {}, query = 'nolock') {
  const page = await browser.newPage(view);
  await page.goto(`${url}index.html?${query}`);
  await page.waitFor('window.gallery && gallery.frames > 5', 20, 'the first frames');
  return page;
}

// The default art in a new folder of the test's.
export function makeArt(name) {
  const dir = join(work, name);
  execFileSync(artTool, [dir], { stdio: 'ignore' });
  return dir;
}

// The art of `dir` packed as the page preloads it: the art.js and art.data to serve in place of
// the build's.
export function packArt(dir) {
  const out = mkdtempSync(join(work, 'package-'));
  const emcc = execFileSync('sh', ['-c', 'readlink -f "$(command -v emcc)"'], { encoding: 'utf8' }).trim();
  execFileSync('python3', [join(dirname(emcc), 'tools/file_packager.py'), join(out, 'art.data'),
    '--preload', `${dir}@/gallery`, `--js-output=${join(out, 'art.js')}`], { stdio: ['ignore', 'ignore', 'pipe'] });
  return { 'art.js': join(out, 'art.js'), 'art.data': join(out, 'art.data') };
}

// Waits up to 10 s for F9's download `name` in the folder `downloads` to be a whole capture of
// the 800 x 600 screen (1,440,054 bytes); its path, whether it came or not.
export async function waitForCapture(downloads, name = 'GAME0.bmp') {
  const capture = join(downloads, name);
  for (let i = 0; i < 100 && !(existsSync(capture) && statSync(capture).size === 1440054); ++i) await sleep(100);
  return capture;
}

// The simulator run in `dir` (which holds the art) with a script of "FRAME COMMAND" lines: what
// it printed on standard error, and its last screen as a desktop of width x height shows it (RGB
// bytes). A run expected to end the process itself (`status` other than 0) leaves no picture.
export function simulate(dir, script, { frames = 60, width = 800, height = 600, status = 0 } = {}) {
  const scriptFile = join(work, 'script.txt');
  const pictureFile = join(work, 'picture.ppm');
  writeFileSync(scriptFile, script.map((line) => `${line}\n`).join(''));
  const picture = status === 0 ? ['--picture', `${width}x${height}`, pictureFile] : [];
  const result = spawnSync(sim, ['--dir', dir, '--script', scriptFile, '--frames', String(frames), ...picture],
    { encoding: 'utf8' });
  check(result.status === (status & 0xFF), `gallery-sim ended with ${result.status}: ${result.stderr}`);
  if (status !== 0) return { stderr: result.stderr };
  const ppm = readFileSync(pictureFile);
  const header = `P6\n${width} ${height}\n255\n`;
  check(ppm.subarray(0, header.length).toString() === header, 'gallery-sim wrote no PPM of the size asked');
  return { stderr: result.stderr, rgb: ppm.subarray(header.length) };
}

// Where a canvas of RGBA bytes and a picture of RGB bytes differ, compared as 16-bit pixels
// (5, 6 and 5 bits) or as 8-bit channels: the count, and the first one.
export function differences(canvas, rgb, { rgb565 = false } = {}) {
  const narrow = rgb565 ? [3, 2, 3] : [0, 0, 0];
  let count = 0, first = null;
  const pixels = canvas.width * canvas.height;
  for (let i = 0; i < pixels; ++i) {
    for (let c = 0; c < 3; ++c) {
      if (canvas.data[4 * i + c] >> narrow[c] !== rgb[3 * i + c] >> narrow[c]) {
        if (!first) first = { x: i % canvas.width, y: Math.floor(i / canvas.width) };
        ++count;
        break;
      }
    }
  }
  return { count, first };
}

// The picture's place in an RGB picture of width x height: the box of what is not black.
export function pictureBox(rgb, width, height) {
  let left = width, top = height, right = 0, bottom = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = 3 * (y * width + x);
      if (rgb[i] || rgb[i + 1] || rgb[i + 2]) {
        left = Math.min(left, x); right = Math.max(right, x + 1);
        top = Math.min(top, y); bottom = Math.max(bottom, y + 1);
      }
    }
  }
  return { left, top, width: right - left, height: bottom - top };
}

// A page's expression that puts these entries ([key, value] pairs as emscripten stores files), as
// they are, in the browser's storage in place of what it held, through IndexedDB itself.
export const putStorage = (entries) => `new Promise((done, failed) => {
  const request = indexedDB.open('/saved');
  request.onerror = failed;
  request.onsuccess = () => {
    const db = request.result, transaction = db.transaction(['FILE_DATA'], 'readwrite');
    const store = transaction.objectStore('FILE_DATA');
    store.clear();
    for (const [key, value] of ${entries}) store.put(value, key);
    transaction.oncomplete = () => { db.close(); done(true); };
    transaction.onerror = failed;
  };
})`;

// Paints pictures of the art in `dir` (24-bit BMP files, as the generator writes them), by path
// under Tex/: each opaque pixel in one colour [r, g, b], or every pixel transparent ('clear').
export function paintArt(dir, paints) {
  for (const [name, paint] of Object.entries(paints)) {
    const path = join(dir, 'Tex', name);
    const file = readFileSync(path);
    const offset = file.readUInt32LE(10), width = file.readInt32LE(18), height = Math.abs(file.readInt32LE(22));
    check(file.readUInt16LE(28) === 24, `${path} is not a 24-bit picture`);
    const pitch = (width * 3 + 3) & ~3;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const at = offset + y * pitch + 3 * x;
        const key = file[at] === 0 && file[at + 1] === 255 && file[at + 2] === 0;
        const [r, g, b] = paint === 'clear' ? [0, 255, 0] : paint;
        if (paint === 'clear' || !key) file.set([b, g, r], at);
      }
    }
    writeFileSync(path, file);
  }
}

// The pixels of an RGBA canvas of the colour [r, g, b], as {x, y}.
export function pixelsOf(canvas, [r, g, b]) {
  const found = [];
  for (let i = 0; i < canvas.width * canvas.height; ++i) {
    if (canvas.data[4 * i] === r && canvas.data[4 * i + 1] === g && canvas.data[4 * i + 2] === b)
      found.push({ x: i % canvas.width, y: Math.floor(i / canvas.width) });
  }
  return found;
}
