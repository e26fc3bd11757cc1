// node bench/web/frame_bench.mjs [DESKTOP_CPU]: the browser game (dist/gallery-web, served here
// as scripts/serve-web serves it) in headless Chromium, one fresh page a run. Prints what each run
// measured, then every figure with a goal beside it and a verdict. DESKTOP_CPU, the desktop
// game's own CPU share on a still 800 x 600 menu, is printed beside the browser's.
//
// Each run: the page loaded afresh (its files compressed as the browser asks); the time from
// the start of the load to the first frame shown; then 250 frames (5 s) on the main menu with
// the pointer still, or in play after Start and Space (nobody shoots), for the period between
// frames shown, the time a frame's picture takes to reach the canvas, and the CPU time of the
// browser's processes: the page's own (its renderer, where the game runs) and all of them.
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

// The CPU seconds of every process of a process group, the renderers' apart.
function groupCpu(group) {
  let all = 0, renderers = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[2]) !== group) continue;  // the process group
      const seconds = (Number(fields[11]) + Number(fields[12])) / ticks;
      all += seconds;
      if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer')) renderers += seconds;
    } catch {
      // the process has gone
    }
  }
  return { all, renderers };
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
      p95: percentile(periods, 0.95),
      presentMedian: percentile(presents, 0.5),
      presentMax: Math.max(...presents),
      pageCpu: (100 * (cpuAfter.renderers - cpuBefore.renderers)) / wall,
      browserCpu: (100 * (cpuAfter.all - cpuBefore.all)) / wall,
    };
  } finally {
    await browser.close();
  }
}

const { server, url } = await serve({ dir: join(root, 'dist/gallery-web') });
const runs = [];
try {
  for (const [name, view] of [
    ['menu 800x600', { width: 800, height: 600 }],
    ['play 800x600', { width: 800, height: 600, play: true }],
    ['menu 1920x1080', { width: 1920, height: 1080 }],
    ['play 1920x1080', { width: 1920, height: 1080, play: true }],
    ['menu 1280x720 at 1.5', { width: 1280, height: 720, scale: 1.5 }],
  ]) {
    runs.push(await measure(url, name, view));
  }
} finally {
  server.close();
}

const format = (cells) => cells.map((c, i) => String(c).padStart(i ? 10 : 22)).join(' ');
console.log(format(['', 'first ms', 'sent KB', 'median', 'p95', 'present', 'max', 'page %', 'browser %']));
for (const r of runs) {
  console.log(format([r.name, r.firstFrame.toFixed(0), (r.transferred / 1024).toFixed(0), r.median.toFixed(2),
    r.p95.toFixed(2), r.presentMedian.toFixed(2), r.presentMax.toFixed(2), r.pageCpu.toFixed(1), r.browserCpu.toFixed(1)]));
}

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
  goal(`frame period p95, ${r.name}`, r.p95, ' ms', 0, 22, 1);
}
console.log('');
console.log(verdicts.join('\n'));
console.log('');
console.log(`CPU on a still 800x600 menu: the page (its renderer) ${run('menu 800x600').pageCpu.toFixed(1)}% of one core, ` +
  `the whole browser ${run('menu 800x600').browserCpu.toFixed(1)}%` +
  (desktopCpu ? `; the desktop game on SDL ${desktopCpu}%` : ''));
