// node bench/web/frame_bench.mjs [DESKTOP_CPU]: the browser game (dist/gallery-web, served here
// as scripts/serve-web serves it) in headless Chromium, one fresh page a run. Prints what each run
// measured, then every figure with a goal beside it and a verdict. DESKTOP_CPU, the desktop
// game's own CPU share on a still 800 x 600 menu, is printed beside the browser's.
//
// Each run: the page loaded afresh (its files compressed as the browser asks); the time from
// the start of the load to the first frame shown; then 250 frames (5 s) on the main menu with
// the pointer still, or in play after Start and Space (nobody shoots), for the period between
// frames shown (its median, and its mean, above 20 ms when frames start a tick late), the time a
// frame's picture takes to reach the canvas, and the CPU time of the
// browser's processes: the page's own (its renderer, where the game runs), its GPU process and
// all of them. Then the visits: a first one on a 10 Mbit/s link, to the first paint of the
// loading screen and its first progress, and a second one (a reload once the page's worker
// holds it), for the bytes the server sends. Every figure is the median of BENCH_RUNS runs
// (default 3).
import { readFileSync, readdirSync } from 'node:fs';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../tools/web/serve.mjs';
import { keys, launch, sleep } from '../../tests/web/support/browser.mjs';
import { pageAt, pictureOn } from '../../tests/web/support/layout.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const desktopCpu = process.argv[2];
const measuredMs = 5000;
const ticks = 100;  // clock ticks a second in /proc's counts

// The CPU seconds of every process of a process group, the renderers' and the GPU process's apart.
function groupCpu(group) {
  let all = 0, renderers = 0, gpu = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[2]) !== group) continue;  // the process group
      const seconds = (Number(fields[11]) + Number(fields[12])) / ticks;
      all += seconds;
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (command.includes('--type=renderer')) renderers += seconds;
      if (command.includes('--type=gpu-process')) gpu += seconds;
    } catch {
      // the process has gone
    }
  }
  return { all, renderers, gpu };
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};

async function measure(url, name, { width, height, scale = 1, play = false }) {
  const browser = await launch();
  try {
    const page = await browser.newPage({ width, height, scale });
    await page.goto(`${url}index.html?nolock`);
    await page.waitFor('window.gallery && gallery.frames > 0', 20, 'the first frame');
    const load = await page.evaluate(`(() => {
      const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
      return { firstFrame: gallery.firstFrameAt,
               transferred: entries.reduce((sum, e) => sum + e.transferSize, 0),
               decoded: entries.reduce((sum, e) => sum + e.decodedBodySize, 0) };
    })()`);
    if (play) {
      const start = pageAt({ x: 400, y: 276 }, pictureOn(width * scale, height * scale), scale);
      await page.mouse(start.x, start.y, { click: true });
      await sleep(300);
      await page.key(keys.space);
    }
    await page.mouse(width - 10, height - 10);  // still, away from the buttons
    await sleep(1000);
    const from = await page.evaluate('gallery.frameLog.length');
    const cpuBefore = groupCpu(browser.child.pid);
    const wallBefore = performance.now();
    await sleep(measuredMs);
    const cpuAfter = groupCpu(browser.child.pid);
    const wall = (performance.now() - wallBefore) / 1000;
    const log = await page.evaluate(`gallery.frameLog.slice(${from})`);
    const periods = log.slice(1).map((f, i) => f.at - log[i].at);
    const presents = log.map((f) => f.present);
    return {
      name,
      firstFrame: load.firstFrame,
      transferred: load.transferred,
      decoded: load.decoded,
      median: percentile(periods, 0.5),
      mean: (log[log.length - 1].at - log[0].at) / periods.length,
      p95: percentile(periods, 0.95),
      presentMedian: percentile(presents, 0.5),
      presentMax: Math.max(...presents),
      pageCpu: (100 * (cpuAfter.renderers - cpuBefore.renderers)) / wall,
      gpuCpu: (100 * (cpuAfter.gpu - cpuBefore.gpu)) / wall,
      browserCpu: (100 * (cpuAfter.all - cpuBefore.all)) / wall,
    };
  } finally {
    await browser.close();
  }
}

// A first visit on a 10 Mbit/s link: when the loading screen was first painted, and when its
// bar first moved, from the start of the load; then, once the page's worker holds the page, a
// reload: the bytes the server sent for it, headers and bodies.
async function visits(dir) {
  const sockets = new Set();
  const { server, url } = await serve({ dir });
  server.on('connection', (socket) => sockets.add(socket));
  const written = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  const browser = await launch();
  try {
    const page = await browser.newPage({ width: 800, height: 600 });
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
    await page.goto(`${url}index.html?nolock`);
    await page.waitFor('window.galleryLoad && galleryLoad.firstProgressAt !== null', 30, 'the first progress');
    const first = await page.evaluate(`({ painted: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? null,
      progress: galleryLoad.firstProgressAt })`);
    await page.waitFor('window.gallery && gallery.frames > 5', 60, 'the game on the slow link');
    await page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.waitFor('navigator.serviceWorker.controller !== null', 30, 'the page\'s worker');
    await sleep(1000);
    const before = written();
    await page.send('Page.reload');
    await page.waitFor('window.gallery && gallery.frames > 5', 30, 'the game on the second visit');
    await sleep(1000);
    return { painted: first.painted ?? Infinity, progress: first.progress, secondVisit: written() - before };
  } finally {
    await browser.close();
    server.close();
  }
}

const median = (values) => percentile(values, 0.5);
const repeats = Math.max(1, Number(process.env.BENCH_RUNS) || 3);
const dir = join(root, 'dist/gallery-web');
const { server, url } = await serve({ dir });
const views = [
  ['menu 800x600', { width: 800, height: 600 }],
  ['play 800x600', { width: 800, height: 600, play: true }],
  ['menu 1920x1080', { width: 1920, height: 1080 }],
  ['play 1920x1080', { width: 1920, height: 1080, play: true }],
  ['menu 1280x720 at 1.5', { width: 1280, height: 720, scale: 1.5 }],
];
const measured = views.map(() => []);
const visited = [];
try {
  // The views in turn, so that a busy spell of the machine does not fall on one of them.
  for (let i = 0; i < repeats; ++i) {
    for (const [index, [name, view]] of views.entries()) measured[index].push(await measure(url, name, view));
    visited.push(await visits(dir));
  }
} finally {
  server.close();
}
// Each figure of a view, the median of its runs.
const runs = measured.map((list) => {
  const r = { name: list[0].name };
  for (const key of Object.keys(list[0]).filter((k) => k !== 'name')) r[key] = median(list.map((m) => m[key]));
  r.presentMax = Math.max(...list.map((m) => m.presentMax));
  return r;
});
const visit = { painted: median(visited.map((v) => v.painted)), progress: median(visited.map((v) => v.progress)),
                secondVisit: median(visited.map((v) => v.secondVisit)) };

const format = (cells) => cells.map((c, i) => String(c).padStart(i ? 10 : 22)).join(' ');
console.log(`medians of ${repeats} runs`);
console.log(format(['', 'first ms', 'sent KB', 'median', 'mean', 'p95', 'present', 'max', 'page %', 'GPU %', 'browser %']));
for (const r of runs) {
  console.log(format([r.name, r.firstFrame.toFixed(0), (r.transferred / 1024).toFixed(0), r.median.toFixed(2),
    r.mean.toFixed(3), r.p95.toFixed(2), r.presentMedian.toFixed(2), r.presentMax.toFixed(2), r.pageCpu.toFixed(1), r.gpuCpu.toFixed(1),
    r.browserCpu.toFixed(1)]));
}
console.log(`first visit at 10 Mbit/s: the loading screen painted at ${visit.painted.toFixed(0)} ms, its bar first moved at ` +
  `${visit.progress.toFixed(0)} ms; the second visit moved ${(visit.secondVisit / 1024).toFixed(1)} KB`);

// FIGURE VALUE UNIT LOW HIGH: the figure beside its goal, compared at its own last decimal.
const verdicts = [];
const goal = (figure, value, unit, low, high, decimals = 1) => {
  const shown = value.toFixed(decimals);
  const met = Number(shown) >= low && Number(shown) <= high;
  const aim = low === 0 ? `<= ${high}${unit}` : `${low}-${high}${unit}`;
  verdicts.push(`${figure.padEnd(58)} ${(shown + unit).padStart(10)} ${aim.padStart(14)}  ${met ? 'met' : 'NOT met'}`);
};
const run = (name) => runs.find((r) => r.name === name);
goal('page sent, compressed (MB)', run('menu 800x600').transferred / 1e6, ' MB', 0, 6.0, 2);
goal('load to the first frame (800x600)', run('menu 800x600').firstFrame, ' ms', 0, 700, 0);
for (const r of runs) {
  goal(`present, ${r.name} (slowest: ${r.presentMax.toFixed(2)} ms)`, r.presentMedian, ' ms', 0, 1.5, 2);
  goal(`frame period median, ${r.name}`, r.median, ' ms', 20.0, 20.0);
  goal(`frame period mean, ${r.name}`, r.mean, ' ms', 19.95, 20.05, 2);
  goal(`frame period p95, ${r.name}`, r.p95, ' ms', 0, 21, 1);
}
const menu = run('menu 800x600'), play = run('play 800x600');
goal('still menu 800x600, the page\'s renderer and GPU process (% of a core)', menu.pageCpu + menu.gpuCpu, ' %', 0, 1.5);
goal('play 800x600, the page\'s renderer (% of a core)', play.pageCpu, ' %', 0, 5);
goal('second visit, bytes the server sent (kB)', visit.secondVisit / 1000, ' kB', 0, 50);
goal('first visit at 10 Mbit/s, the loading screen painted', visit.painted, ' ms', 0, 300, 0);
console.log('');
console.log(verdicts.join('\n'));
console.log('');
console.log(`CPU on a still 800x600 menu: the page (its renderer) ${run('menu 800x600').pageCpu.toFixed(1)}% of one core, ` +
  `the whole browser ${run('menu 800x600').browserCpu.toFixed(1)}%` +
  (desktopCpu ? `; the desktop game on SDL ${desktopCpu}%` : ''));
