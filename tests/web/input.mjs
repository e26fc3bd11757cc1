// The page's keys and pointer as a player moves them, as the game's polls find them. The keys
// probe takes the game's place in the page (tests/web/keys_probe.cpp): it polls the button,
// Space and F9 as every frame of the game does and prints what each poll finds, and where the
// pointer is. A held key's repeats are key-downs but no new press, and a held Alt+Enter switches
// full screen once; a press is the poll's that finds it, and a key's or the button's release
// comes up; the locked pointer moves as far in game pixels as the free one, on both axes, and
// never past the last column and row; a character beyond the game's 8 bits types nothing; keys
// and the button held as the page loses the focus are up when it comes back.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { check, keys, openBrowser, root, run, servePage, skip, sleep } from './support/common.mjs';

const probe = join(root, 'build-web');

await run(async () => {
  if (!existsSync(join(probe, 'keys-probe.js'))) skip(`no keys probe in ${probe} (scripts/build-web)`);
  const url = await servePage({ 'gallery.js': join(probe, 'keys-probe.js'), 'gallery.wasm': join(probe, 'keys-probe.wasm') });
  const browser = await openBrowser();
  // Two real pixels to a CSS pixel; the picture is 800 x 600 CSS pixels beside bars of 200.
  const page = await browser.newPage({ width: 1200, height: 600, scale: 2 });
  await page.goto(`${url}index.html?nolock`);
  await page.waitFor('window.gallery && gallery.ready', 20, 'the probe');
  const until = Date.now() + 20000;
  while (!page.console.includes('ready')) {
    check(Date.now() < until, 'the probe never said it was ready');
    await sleep(50);
  }
  // The probe shows no frame, which is what takes the loading screen away.
  await page.evaluate("document.getElementById('loading').remove()");
  // What the probe printed while `act` ran, once its polls have seen the end of it.
  const during = async (act) => {
    const from = page.console.length;
    await act();
    await sleep(250);
    return page.console.slice(from);
  };
  const count = (lines, line) => lines.filter((l) => l === line).length;
  const send = (type, key, extra = {}) => page.send('Input.dispatchKeyEvent', {
    type, key: key.key, code: key.code, windowsVirtualKeyCode: key.keyCode, nativeVirtualKeyCode: key.keyCode, ...extra,
  });

  // Held: a key-down, repeats between the polls, a key-up.
  for (const key of [keys.space, keys.f9]) {
    const lines = await during(async () => {
      await send(key.text ? 'keyDown' : 'rawKeyDown', key, { text: key.text });
      for (let i = 0; i < 5; ++i) {
        await sleep(60);
        await send(key.text ? 'keyDown' : 'rawKeyDown', key, { text: key.text, autoRepeat: true });
      }
      await sleep(60);
      await send('keyUp', key);
    });
    const code = key.keyCode;
    check(count(lines, `KeyDown ${code}`) === 6, `${key.code} held gave ${count(lines, `KeyDown ${code}`)} key-downs, not 6`);
    check(count(lines, `Pressed ${code}`) === 1, `${key.code} held was found pressed by ${count(lines, `Pressed ${code}`)} polls`);
    check(count(lines, `Down ${code}`) === 1 && count(lines, `Up ${code}`) === 1 &&
          lines.indexOf(`Up ${code}`) > lines.indexOf(`Down ${code}`),
          `${key.code} held did not go down and come up once: ${JSON.stringify(lines)}`);
  }
  console.log('ok: Space and F9 held with repeats are one press each, and come up when let go');

  await page.evaluate('gallery.switches = 0; gallery.toggleFullScreen = () => { ++gallery.switches; }');
  const altEnter = { ...keys.enter, modifiers: 1 };
  await during(async () => {
    await send('keyDown', altEnter, { text: '\r', modifiers: 1 });
    for (let i = 0; i < 5; ++i) {
      await sleep(60);
      await send('keyDown', altEnter, { text: '\r', modifiers: 1, autoRepeat: true });
    }
    await send('keyUp', altEnter, { modifiers: 1 });
  });
  const switches = await page.evaluate('gallery.switches');
  check(switches === 1, `Alt+Enter held switched full screen ${switches} times`);
  console.log('ok: Alt+Enter held switches full screen once');

  // One click: one press, the button down and up again.
  const click = await during(() => page.mouse(600, 300, { click: true }));
  // A poll may come between the button's going down and up, or only after both.
  check(count(click, 'Pressed 1') === 1 && click.lastIndexOf('Up 1') >= click.lastIndexOf('Down 1'),
        `one click: ${JSON.stringify(click)}`);
  console.log('ok: one click is one press, and the button comes up');

  // A euro sign is beyond the game's characters; an e acute is one of them.
  const typed = await during(async () => {
    for (const text of ['€', 'é']) {
      await send('keyDown', { key: text, code: 'KeyE', keyCode: 69 }, { text, unmodifiedText: text });
      await send('keyUp', { key: text, code: 'KeyE', keyCode: 69 });
    }
  });
  const characters = typed.filter((line) => line.startsWith('Char '));
  check(characters.join() === 'Char 233', `a euro sign and an e acute typed ${JSON.stringify(characters)}`);
  console.log('ok: a euro sign types nothing, an e acute its own character');

  // The pointer, free: the picture's corner pixels; then moved by 80 x 60 and 40 x 30 CSS pixels.
  const pointer = (lines) => {
    const last = lines.filter((l) => l.startsWith('Pointer ')).at(-1);
    return last ? last.split(' ').slice(1).map(Number) : null;
  };
  let free = pointer(await during(() => page.mouse(200.25, 0.25)));
  check(free && free.join() === '0,0', `the picture's first pixel is game pixel ${free}`);
  free = pointer(await during(() => page.mouse(999.75, 599.75)));
  check(free && free.join() === '799,599', `the picture's last pixel is game pixel ${free}`);
  const moves = [[80, 60], [-40, 30], [-120, -90]];
  const freeMoves = [];
  let at = [500, 200];
  let before = pointer(await during(() => page.mouse(at[0], at[1])));
  for (const [dx, dy] of moves) {
    at = [at[0] + dx, at[1] + dy];
    const after = pointer(await during(() => page.mouse(at[0], at[1])));
    freeMoves.push([after[0] - before[0], after[1] - before[1]]);
    before = after;
  }
  // Locked: the page sees only how far the pointer moved.
  await page.evaluate(`Object.defineProperty(document, 'pointerLockElement', { configurable: true,
    get: () => document.getElementById('screen') })`);
  const moveBy = (dx, dy) => during(() => page.evaluate(`document.getElementById('screen').dispatchEvent(
    new PointerEvent('pointermove', { movementX: ${dx}, movementY: ${dy}, bubbles: true }))`));
  for (const [i, [dx, dy]] of moves.entries()) {
    const after = pointer(await moveBy(dx, dy));
    const moved = [after[0] - before[0], after[1] - before[1]];
    check(Math.abs(moved[0] - freeMoves[i][0]) <= 1 && Math.abs(moved[1] - freeMoves[i][1]) <= 1,
      `locked, a move of ${dx} x ${dy} took the pointer ${moved}, free ${freeMoves[i]}`);
    before = after;
  }
  const edges = [];
  for (const [dx, dy] of [[5000, 5000], [-5000, -5000], [5000, 5000]]) edges.push(pointer(await moveBy(dx, dy)).join());
  check(edges.join(' ') === '799,599 0,0 799,599', `locked moves far past the edges reached ${edges.join(' ')}`);
  await page.evaluate('delete document.pointerLockElement');
  console.log('ok: locked, the pointer moves as far as free on both axes and stops at the last column and row');

  // Held as the page goes; up when it comes back.
  const setHidden = (hidden) => page.evaluate(`(() => {
    if (${hidden}) Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    else delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  const held = await during(async () => {
    await send('keyDown', keys.space, { text: ' ' });
    await send('rawKeyDown', keys.f9);
    await page.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: 600, y: 300, button: 'left', buttons: 1, clickCount: 1 });
    await sleep(100);
  });
  check(['Down 1', 'Down 32', 'Down 120'].every((line) => held.includes(line)), `held: ${JSON.stringify(held)}`);
  const back = await during(async () => {
    await setHidden(true);
    await sleep(100);
    await setHidden(false);
  });
  check(['Up 1', 'Up 32', 'Up 120'].every((line) => back.includes(line)),
    `keys and the button held as the page went are still down when it came back: ${JSON.stringify(back)}`);
  await send('keyUp', keys.space);
  await send('keyUp', keys.f9);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: 600, y: 300, button: 'left', buttons: 0, clickCount: 1 });
  console.log('ok: keys and the button held as the page lost the focus are up when it comes back');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
