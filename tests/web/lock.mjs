// One Escape under a real pointer lock: the desktop's Chromium in full screen on a virtual X
// server, a real click in play (xdotool) takes the pointer, and the player's real Escape, which
// the browser keeps to give the pointer back, reaches the game once: the main menu shows as the
// simulator shows it. The same with the page's full screen (Alt+Enter) as well: one Escape leaves
// both and the game. A later click in play takes the pointer again; another window that takes
// the focus takes the pointer back too, which is no Escape.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, openSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, differences, findDesktopChromium, keys, makeArt, openBrowser, run, servePage, simulate, skip, sleep, work } from './support/common.mjs';

const start = { x: 400, y: 276 }, aside = { x: 20, y: 20 };

function tool(name) { return spawnSync('sh', ['-c', `command -v ${name}`]).status === 0; }

// A virtual X server of its own, ended with the test.
async function startXvfb() {
  const displayFile = join(work, 'display');
  const out = openSync(displayFile, 'w');
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '800x600x24', '-nolisten', 'tcp', '-noreset'],
    { detached: true, stdio: ['ignore', 'ignore', 'ignore', out] });
  for (let i = 0; i < 100 && !readFileSync(displayFile, 'utf8').trim(); ++i) await sleep(100);
  const number = readFileSync(displayFile, 'utf8').trim();
  check(number, 'Xvfb did not start');
  const display = `:${number}`;
  // A window manager, which gives the browser's window the focus.
  const home = join(work, 'home');
  mkdirSync(home);
  const wm = spawn('openbox', ['--sm-disable'], { detached: true, stdio: 'ignore',
    env: { ...process.env, DISPLAY: display, HOME: home, XDG_CONFIG_HOME: join(home, '.config') } });
  for (let i = 0; i < 100; ++i) {
    const root = spawnSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
    if (root.stdout.includes('window id')) break;
    await sleep(100);
  }
  const end = (child) => { try { process.kill(-child.pid, 'SIGKILL'); } catch {} };
  return { display, stop: () => { end(wm); end(server); } };
}

await run(async () => {
  if (!findDesktopChromium()) skip('no desktop Chromium on PATH (scripts/setup)');
  if (!['Xvfb', 'xdotool', 'openbox', 'xprop'].every(tool)) skip('no Xvfb, xdotool, openbox or xprop (scripts/setup)');
  const x = await startXvfb();
  try {
    const xdotool = (...args) => {
      const done = spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: x.display }, encoding: 'utf8' });
      check(done.status === 0, `xdotool ${args.join(' ')}: ${done.stderr}`);
    };
    const url = await servePage();
    const browser = await openBrowser({ desktop: true, display: x.display,
      args: ['--kiosk', '--window-position=0,0', '--window-size=800,600'] });
    const page = await browser.firstPage();
    // The window manager gives the page's window the focus once it is asked to.
    const focusPage = async () => {
      for (let i = 0; i < 20 && !(await page.evaluate('document.hasFocus() && (!window.gallery || gallery.active)')); ++i) {
        await page.send('Page.bringToFront');
        spawnSync('xdotool', ['search', '--onlyvisible', '--class', 'chromium', 'windowactivate'], { env: { ...process.env, DISPLAY: x.display } });
        await sleep(300);
      }
    };
    await page.goto(`${url}index.html`);
    await page.waitFor('window.gallery && gallery.ready', 30, 'the game');
    await focusPage();
    await page.waitFor('window.gallery && gallery.frames > 5', 30, 'the first frames');
    const size = await page.evaluate('[innerWidth, innerHeight, screenX, screenY]');
    check(size.join() === '800,600,0,0', `the page is not the whole 800 x 600 screen: ${size}`);
    const art = makeArt('sim');
    const menu = simulate(art, [`0 move ${aside.x} ${aside.y}`], { frames: 30 });

    for (const fullScreen of [false, true]) {
      const what = fullScreen ? 'in the page\'s full screen' : 'in a window';
      const escapes = await page.evaluate('gallery.browserEscapes');
      xdotool('mousemove', String(start.x), String(start.y), 'click', '1');
      await sleep(300);
      await page.key(keys.space);
      await page.waitFor('gallery.playing', 5, `play ${what}`);
      if (fullScreen) {
        xdotool('key', 'alt+Return');
        await page.waitFor('!!document.fullscreenElement', 5, 'the page\'s full screen after Alt+Enter');
      }
      xdotool('mousemove', '400', '300', 'click', '1');
      await page.waitFor('gallery.locked()', 5, `the pointer locked by a click in play ${what}`);
      await sleep(300);
      xdotool('key', 'Escape');
      await page.waitFor('!gallery.playing', 5, `the game to leave play after Escape ${what}`);
      check(!(await page.evaluate('gallery.locked() || !!document.fullscreenElement')),
        `after Escape ${what} the browser still holds the pointer or full screen`);
      check(await page.evaluate('gallery.browserEscapes') === escapes + 1, `Escape ${what} did not reach the game once`);
      xdotool('mousemove', String(aside.x), String(aside.y));
      await sleep(400);
      const diff = differences(await page.canvasPixels(), menu.rgb);
      check(diff.count === 0, `after Escape ${what} the page differs from the simulator's menu in ${diff.count} pixels`);
      console.log(`ok: ${what}, a real click in play took the pointer and one Escape brought the menu back`);
      // The browser takes no lock for a moment after the player's own release.
      await sleep(1500);
    }

    // Another window taking the focus in play takes the pointer back too: that is no Escape,
    // the game pauses and goes on in play when the focus comes back.
    xdotool('mousemove', String(start.x), String(start.y), 'click', '1');
    await sleep(300);
    await page.key(keys.space);
    await page.waitFor('gallery.playing', 5, 'play before another window comes');
    xdotool('mousemove', '400', '300', 'click', '1');
    await page.waitFor('gallery.locked()', 5, 'the pointer locked before another window comes');
    const escapes = await page.evaluate('gallery.browserEscapes');
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', newWindow: true });
    await page.waitFor('!gallery.active && !gallery.locked()', 10, 'the page to lose the focus to another window');
    await sleep(300);
    await browser.send('Target.closeTarget', { targetId });
    await focusPage();
    await sleep(300);
    check(await page.evaluate('gallery.active && gallery.playing'), 'the game did not go on in play with the focus back');
    check(await page.evaluate('gallery.browserEscapes') === escapes, 'losing the focus in play gave the game an Escape');
    console.log('ok: another window taking the focus in play gave no Escape: the game went on in play');
    check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  } finally {
    x.stop();
  }
});
