// The pointer under a real lock: the desktop's Chromium in a window on a virtual X server, the
// keys probe in the game's place (tests/web/keys_probe.cpp, which prints where the game reads the
// pointer), told it is in play so that a real click takes the pointer. The real mouse moved by
// xdotool moves the game's pointer as far, locked, as the same moves do free, on both axes, and
// locked it stops at the last column and row, never one past them.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { check, openBrowser, root, run, servePage, skip, sleep } from './support/common.mjs';
import { focusPage, needDesktop, startXvfb } from './support/desktop.mjs';

const probe = join(root, 'build-web');

await run(async () => {
  needDesktop();
  if (!existsSync(join(probe, 'keys-probe.js'))) skip(`no keys probe in ${probe} (scripts/build-web)`);
  // A screen wider than 4:3: the picture is 800 x 600 beside bars of 100.
  const x = await startXvfb('1000x600');
  try {
    const url = await servePage({ 'gallery.js': join(probe, 'keys-probe.js'), 'gallery.wasm': join(probe, 'keys-probe.wasm') });
    const browser = await openBrowser({ desktop: true, display: x.display,
      args: ['--kiosk', '--window-position=0,0', '--window-size=1000,600'] });
    const page = await browser.firstPage();
    await page.goto(`${url}index.html`);
    await page.waitFor('window.gallery && gallery.ready', 30, 'the probe');
    await page.evaluate("document.getElementById('loading').remove()");  // no frame takes it away
    await focusPage(page, x);
    const size = await page.evaluate('[innerWidth, innerHeight]');
    check(size.join() === '1000,600', `the page is not the whole 1000 x 600 screen: ${size}`);

    // Where the game reads the pointer after `act`, as the probe last printed it.
    const pointerAfter = async (act) => {
      act();
      await sleep(300);
      const last = page.console.filter((l) => l.startsWith('Pointer ')).at(-1);
      return last.split(' ').slice(1).map(Number);
    };
    const moves = [[80, 60], [-40, 30], [-120, -90]];
    const freeMoves = [];
    let at = [500, 200];
    let before = await pointerAfter(() => x.xdotool('mousemove', String(at[0]), String(at[1])));
    for (const [dx, dy] of moves) {
      at = [at[0] + dx, at[1] + dy];
      const after = await pointerAfter(() => x.xdotool('mousemove', String(at[0]), String(at[1])));
      freeMoves.push([after[0] - before[0], after[1] - before[1]]);
      before = after;
    }
    check(freeMoves.join(' ') === '80,60 -40,30 -120,-90', `free moves took the pointer ${freeMoves.join(' ')}`);

    await page.evaluate('gallery.playing = true');  // as the play screen tells the page
    x.xdotool('click', '1');
    await page.waitFor('gallery.locked()', 5, 'the pointer locked by a click in play');
    await sleep(300);
    before = await pointerAfter(() => {});
    for (const [i, [dx, dy]] of moves.entries()) {
      const after = await pointerAfter(() => x.xdotool('mousemove_relative', '--', String(dx), String(dy)));
      const moved = [after[0] - before[0], after[1] - before[1]];
      check(Math.abs(moved[0] - freeMoves[i][0]) <= 1 && Math.abs(moved[1] - freeMoves[i][1]) <= 1,
        `locked, a move of ${dx} x ${dy} took the pointer ${moved}, free ${freeMoves[i]}`);
      before = after;
    }
    // Far past the right and bottom edges, in steps as a quick hand makes them, and back.
    const edges = [];
    for (const step of [300, -300]) {
      let reached = null;
      for (let i = 0; i < 6; ++i)
        reached = await pointerAfter(() => x.xdotool('mousemove_relative', '--', String(step), String(step)));
      edges.push(reached.join());
    }
    check(edges.join(' ') === '799,599 0,0', `locked moves far past the edges reached ${edges.join(' ')}`);
    console.log('ok: under a real lock the pointer moves as far as free on both axes and stops at the last column and row');
    check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  } finally {
    x.stop();
  }
});
