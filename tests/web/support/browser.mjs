// Headless Chromium for the browser tests and benchmarks, driven through its DevTools protocol
// over a pipe (no WebSocket, no package from npm). Each browser gets a profile folder of its own
// and its own process group, which is ended whole when it closes. The desktop's Chromium, the
// whole browser, serves where the headless shell leaves a part out (what makes a page
// installable) and, in a window on an X server, where a real pointer lock is needed.
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The browser: GALLERY_CHROMIUM, else the first of these on PATH.
export function findChromium() {
  if (process.env.GALLERY_CHROMIUM) return process.env.GALLERY_CHROMIUM;
  for (const name of ['chromium-headless-shell', 'chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

// The desktop's whole Chromium: GALLERY_DESKTOP_CHROMIUM, else `chromium` on PATH.
export function findDesktopChromium() {
  if (process.env.GALLERY_DESKTOP_CHROMIUM) return process.env.GALLERY_DESKTOP_CHROMIUM;
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' });
  return found.status === 0 && found.stdout.trim() ? found.stdout.trim() : null;
}

// `desktop`: the whole browser, headless unless `display` names an X server to open its window
// on, with `args` of its own (a window's place and size).
export async function launch({ desktop = false, display = null, args: own = [] } = {}) {
  const executable = desktop ? findDesktopChromium() : findChromium();
  if (!executable) throw new Error(desktop ? 'no desktop Chromium on PATH' : 'no Chromium on PATH (or in GALLERY_CHROMIUM)');
  const profile = mkdtempSync(join(tmpdir(), 'gallery-chromium-'));
  const args = [
    ...(display ? [] : ['--headless']), ...own,
    '--disable-gpu', '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-extensions', '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank',
  ];
  // Chromium will not start as root without this; no user of the game runs it as root.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  // Its temporary files (the sound library's runtime folder among them) go with the profile.
  const temporary = join(profile, 'tmp');
  mkdirSync(temporary);
  const child = spawn(executable, args, {
    detached: true, stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    env: { ...process.env, TMPDIR: temporary, ...(display ? { DISPLAY: display } : {}) },
  });
  const browser = new Browser(child, profile, desktop);
  await browser.send('Target.setDiscoverTargets', { discover: true });
  return browser;
}

class Browser {
  constructor(child, profile, desktop) {
    this.child = child;
    this.profile = profile;
    this.desktop = desktop;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.stderr = '';
    this.closed = new Promise((done) => child.once('exit', done));
    child.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-20000); });
    let pending = '';
    child.stdio[4].on('data', (chunk) => {
      pending += chunk;
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        this.received(message);
      }
    });
  }

  received(message) {
    if (message.id !== undefined) {
      const call = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (!call) return;
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  // A new tab of the given size in CSS pixels and device pixel ratio, focused. The game's page
  // keeps a record of what it does there, unless `records` is false, as for a player (page.js).
  async newPage({ width = 800, height = 600, scale = 1, downloads, records = true } = {}) {
    // The whole browser sizes only a new window of its own.
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', width, height, newWindow: this.desktop });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: false });
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    if (records) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: 'window.galleryRecords = true;' });
    if (downloads) {
      await this.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    }
    return page;
  }

  // The tab the browser opened with, as its window shows it (no emulated screen).
  async firstPage() {
    const { targetInfos } = await this.send('Target.getTargets');
    const { targetId } = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((done) => setTimeout(done, 3000))]);
    } catch {
      // it may be gone already
    }
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch {
      // the whole group has ended
    }
    await Promise.race([this.closed, new Promise((done) => setTimeout(done, 3000))]);
    rmSync(this.profile, { recursive: true, force: true });
  }
}

class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
    this.errors = [];
    browser.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        this.errors.push(details.exception?.description ?? details.text);
      }
    });
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async goto(url) {
    await this.send('Page.navigate', { url });
  }

  // The value of a JavaScript expression in the page, promises awaited.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the expression is true, checking every 50 ms, for at most `seconds`.
  async waitFor(expression, seconds = 10, what = expression) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      if (await this.evaluate(expression)) return;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  // The mouse at (x, y) in CSS pixels of the page; `click` presses and releases the left button.
  async mouse(x, y, { click = false } = {}) {
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    if (!click) return;
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  }

  async touch(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A key as a keyboard gives it: `key` and `code` as the DOM names them, its key code, the text
  // it types (if any), and the modifiers (Alt 1, Ctrl 2, Meta 4, Shift 8).
  async key({ key, code, keyCode, text, modifiers = 0 }, { up = true } = {}) {
    const base = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers };
    await this.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, unmodifiedText: text, ...base });
    if (up) await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
  }

  async keyUp({ key, code, keyCode, modifiers = 0 }) {
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode, modifiers });
  }

  async type(text) {
    for (const c of text) {
      const upper = c.toUpperCase();
      const letter = upper >= 'A' && upper <= 'Z';
      await this.key({ key: c, code: letter ? `Key${upper}` : c === ' ' ? 'Space' : '', keyCode: upper.charCodeAt(0),
                       text: c, modifiers: letter && c === upper ? 8 : 0 });
    }
  }

  // The colour [r, g, b] of one pixel of the canvas.
  async pixel(x, y) {
    return this.evaluate(`Array.from(document.getElementById('screen').getContext('2d')
      .getImageData(${x}, ${y}, 1, 1).data.subarray(0, 3))`);
  }

  // The canvas's pixels as RGBA bytes, with its size.
  async canvasPixels() {
    const { width, height, data } = await this.evaluate(`(() => {
      const c = document.getElementById('screen');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let s = '';
      for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
      return { width: c.width, height: c.height, data: btoa(s) };
    })()`);
    return { width, height, data: Buffer.from(data, 'base64') };
  }
}

export function sleep(ms) { return new Promise((done) => setTimeout(done, ms)); }

// Keys as Input.dispatchKeyEvent takes them.
export const keys = {
  space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
  escape: { key: 'Escape', code: 'Escape', keyCode: 27 },
  enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  f9: { key: 'F9', code: 'F9', keyCode: 120 },
};
