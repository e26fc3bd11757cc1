// The desktop's Chromium in a window on a virtual X server of its own, with a window manager,
// for the tests that need what only a real desktop gives (a real pointer lock), and xdotool to
// move the real pointer and press the real keys there.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, openSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, findDesktopChromium, skip, sleep, work } from './common.mjs';

function tool(name) { return spawnSync('sh', ['-c', `command -v ${name}`]).status === 0; }

// Skips the test where the desktop's Chromium or the X tools are missing.
export function needDesktop() {
  if (!findDesktopChromium()) skip('no desktop Chromium on PATH (scripts/setup)');
  if (!['Xvfb', 'xdotool', 'openbox', 'xprop'].every(tool)) skip('no Xvfb, xdotool, openbox or xprop (scripts/setup)');
}

// A virtual X server of `size` (WIDTHxHEIGHT) with openbox, ended by stop().
export async function startXvfb(size = '800x600') {
  const displayFile = join(work, 'display');
  const out = openSync(displayFile, 'w');
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${size}x24`, '-nolisten', 'tcp', '-noreset'],
    { detached: true, stdio: ['ignore', 'ignore', 'ignore', out] });
  for (let i = 0; i < 100 && !readFileSync(displayFile, 'utf8').trim(); ++i) await sleep(100);
  const number = readFileSync(displayFile, 'utf8').trim();
  check(number, 'Xvfb did not start');
  const display = `:${number}`;
  // A window manager, which gives the browser's window the focus.
  const home = join(work, 'home');
  mkdirSync(home, { recursive: true });
  const wm = spawn('openbox', ['--sm-disable'], { detached: true, stdio: 'ignore',
    env: { ...process.env, DISPLAY: display, HOME: home, XDG_CONFIG_HOME: join(home, '.config') } });
  for (let i = 0; i < 100; ++i) {
    const root = spawnSync('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'], { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
    if (root.stdout.includes('window id')) break;
    await sleep(100);
  }
  const end = (child) => { try { process.kill(-child.pid, 'SIGKILL'); } catch {} };
  const xdotool = (...args) => {
    const done = spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
    check(done.status === 0, `xdotool ${args.join(' ')}: ${done.stderr}`);
  };
  return { display, xdotool, stop: () => { end(wm); end(server); } };
}

// Asks the window manager to give the page's window the focus until the page has it.
export async function focusPage(page, x) {
  for (let i = 0; i < 20 && !(await page.evaluate('document.hasFocus() && (!window.gallery || gallery.active)')); ++i) {
    await page.send('Page.bringToFront');
    spawnSync('xdotool', ['search', '--onlyvisible', '--class', 'chromium', 'windowactivate'],
      { env: { ...process.env, DISPLAY: x.display } });
    await sleep(300);
  }
}
