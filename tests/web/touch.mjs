// The page on touch screens: a phone held upright is asked to turn, a desktop window of the same
// shape is not; the page's buttons (full screen, Escape) stay off the picture, where a tap is a
// shot; the Escape button leaves the intro for the menu as the key does; and on the name entry a
// tap brings a text field up whose typing (as a touch keyboard inserts it, corrected with
// Backspace) becomes the name the game shows and saves, byte for byte the simulator's Scores.sav,
// after Done.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, differences, makeArt, openBrowser, pageAt, pictureOn, run, servePage, simulate, sleep } from './support/common.mjs';

const start = { x: 400, y: 276 }, highScores = { x: 400, y: 370 };

async function openOn(browser, url, { width, height, touch, mobile = touch }) {
  const page = await browser.newPage({ width, height });
  await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile });
  if (touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.goto(`${url}index.html?nolock`);
  await page.waitFor('window.gallery && gallery.frames > 5', 20, 'the first frames');
  return page;
}

// The boxes, in CSS pixels, of the picture and of the page's buttons that show.
const boxes = `(() => {
  const canvas = document.getElementById('screen').getBoundingClientRect();
  const shown = (id) => { const e = document.getElementById(id); return !e.hidden && getComputedStyle(e).display !== 'none'; };
  const box = (id) => { const r = document.getElementById(id).getBoundingClientRect();
                        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom }; };
  return { canvas: { left: canvas.left, top: canvas.top, width: canvas.width, height: canvas.height },
           buttons: ['full-screen', 'escape'].filter(shown).map(box), turn: shown('turn') };
})()`;

function pictureBoxOf(canvas) {
  const p = pictureOn(canvas.width, canvas.height);
  return { left: canvas.left + p.left, top: canvas.top + p.top, right: canvas.left + p.left + p.width,
           bottom: canvas.top + p.top + p.height, picture: p };
}

const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();

  const views = [
    { what: 'a phone held upright', width: 390, height: 844, touch: true, turn: true, escape: true },
    { what: 'a phone on its side', width: 844, height: 390, touch: true, turn: false, escape: true },
    { what: 'a 4:3 tablet', width: 1024, height: 768, touch: true, turn: false, escape: true },
    { what: 'a tablet upright', width: 768, height: 1024, touch: true, turn: true, escape: true },
    { what: 'a narrow desktop window', width: 600, height: 800, touch: false, turn: false, escape: false },
    { what: 'a 4:3 desktop window', width: 800, height: 600, touch: false, turn: false, escape: false },
  ];
  for (const view of views) {
    const page = await openOn(browser, url, view);
    const seen = await page.evaluate(boxes);
    check(seen.turn === view.turn, `on ${view.what} the hint to turn ${seen.turn ? 'shows' : 'does not show'}`);
    check((seen.buttons.length === 2) === view.escape, `on ${view.what} ${seen.buttons.length} buttons show`);
    if (view.touch) {
      const picture = pictureBoxOf(seen.canvas);
      const onIt = seen.buttons.filter((b) => overlaps(b, picture));
      check(onIt.length === 0, `on ${view.what} a button lies on the picture ${JSON.stringify(picture)}: ${JSON.stringify(onIt)}`);
    }
    console.log(`ok: on ${view.what} (${view.width} x ${view.height}) the hint to turn ${view.turn ? 'shows' : 'stays away'}` +
      `, ${seen.buttons.length} buttons${view.touch ? ' beside the picture' : ''}`);
    await page.send('Page.close');
  }

  // A game on the tablet: Start, the Escape button on the intro, High Scores: the name entry.
  const tablet = await openOn(browser, url, { width: 1024, height: 768, touch: true });
  const { canvas } = await tablet.evaluate(boxes);
  const picture = pictureBoxOf(canvas).picture;
  const at = (game) => { const p = pageAt(game, picture); return { x: canvas.left + p.x, y: canvas.top + p.y }; };
  const tap = async (game) => { const p = at(game); await tablet.touch(p.x, p.y); await sleep(250); };
  await tap(start);
  await tablet.evaluate("document.getElementById('escape').click()");
  await sleep(250);
  await tap(highScores);
  const field = `(() => { const f = document.querySelector('#name input');
    return { shown: !document.getElementById('name').hidden, focused: document.activeElement === f, value: f.value }; })()`;
  const before = await tablet.evaluate(field);
  check(!before.focused, 'the name field had the focus before a tap');
  await tap({ x: 400, y: 300 });
  const after = await tablet.evaluate(field);
  check(after.shown && after.focused, `a tap on the name entry did not bring the field up: ${JSON.stringify(after)}`);
  console.log('ok: the Escape button left the intro, and a tap on the name entry brought the text field up');

  await tablet.send('Input.insertText', { text: 'Ann2 Lex' });
  await tablet.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Backspace', code: 'Backspace',
    windowsVirtualKeyCode: 8, commands: ['deleteBackward'] });
  await tablet.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 });
  await tablet.send('Input.insertText', { text: 'e' });
  await sleep(300);
  const art = makeArt('sim');
  const script = [`0 move ${start.x} ${start.y}`, '1 click', '5 key escape', `8 move ${highScores.x} ${highScores.y}`,
    '9 click', '12 type Ann2 Lex', '14 key backspace', '15 type e'];
  // The canvas beside the buttons' strip against the desktop's picture of the same size, all
  // but the caret after the name, which blinks at its own pace.
  const shown = await tablet.canvasPixels();
  const expected = simulate(art, script, { frames: 30, width: shown.width, height: shown.height });
  const caret = { left: at({ x: 372, y: 0 }).x - canvas.left, right: at({ x: 420, y: 0 }).x - canvas.left,
                  top: at({ x: 0, y: 305 }).y - canvas.top, bottom: at({ x: 0, y: 345 }).y - canvas.top };
  for (let y = Math.floor(caret.top); y < caret.bottom; ++y) {
    for (let x = Math.floor(caret.left); x < caret.right; ++x) {
      const i = y * shown.width + x;
      shown.data.set(expected.rgb.subarray(3 * i, 3 * i + 3), 4 * i);
    }
  }
  const diff = differences(shown, expected.rgb);
  check(diff.count === 0, `the name entry differs from the simulator's in ${diff.count} pixels, first at ${JSON.stringify(diff.first)}`);
  console.log('ok: what was typed into the field shows on the name entry as the simulator shows the same typing');

  await tablet.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' });
  await tablet.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
  await sleep(500);
  simulate(art, [...script, '17 key enter'], { frames: 30 });
  const saved = Buffer.from(await tablet.evaluate("Array.from(FS.readFile('/saved/Scores.sav'))"));
  const wanted = readFileSync(join(art, 'Scores.sav'));
  check(saved.includes(Buffer.from('Ann Lee\0')), 'Scores.sav holds no "Ann Lee"');
  check(saved.equals(wanted), 'the Scores.sav saved is not the simulator\'s');
  const done = await tablet.evaluate(field);
  check(!done.shown && !done.focused, 'the name field stayed after the name was saved');
  console.log('ok: Done saved "Ann Lee" in Scores.sav, byte for byte the simulator\'s, and the field went');
  check(tablet.errors.length === 0, `the page threw: ${tablet.errors.join('; ')}`);
});
