// A game in the page with nothing but a game controller: a scripted one in the browser's
// standard layout, put in place of the page's navigator.getGamepads, plugged in after the page
// has started. The player steers by the crosshair seen on the canvas, as a player's eyes would:
// onto a place of the menu, where F9 gives a download byte for byte the simulator's capture with
// the mouse there; onto Start, the bottom button, Start for the intro; onto a monster, the
// trigger until one is hit (the controller unplugged and plugged in again on the way); the right
// button for Escape, High Scores, ACE on the wheel of letters, Start: the browser's storage then
// holds ACE with the points of the monster hit; Escape, Exit and Close end the game. The art is
// painted so the test can see: black all over, the crosshair yellow, the monsters that pop up
// in the windows magenta and their white flags blue (a monster that waves one is spared), nothing
// in front of them.
import { existsSync, mkdirSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { check, keys, makeArt, openBrowser, openGame, packArt, paintArt, run, servePage, simulate, sleep,
  waitForCapture, work } from './support/common.mjs';

const black = [0, 0, 0], yellow = [255, 255, 0], magenta = [255, 0, 255], blue = [0, 0, 255];
// A white flag is drawn within this many pixels of its monster's body: a monster nearer a flag
// than that is one to spare, and shooting it would cost the points the test looks for.
const flagReach = 200;
const deadZone = 0.24, fullTilt = 1600;
// The standard layout's buttons the game uses.
const buttonIndex = { south: 0, east: 1, back: 8, start: 9, up: 12, down: 13, left: 14, right: 15 };

// Every picture of the art, by its path under Tex/.
function pictures(dir) {
  const found = [];
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) walk(path); else found.push(relative(join(dir, 'Tex'), path));
    }
  };
  walk(join(dir, 'Tex'));
  return found;
}

// Where the crosshair's first drawn pixel lies in its picture (a bottom-up 24-bit BMP), from
// the place the game draws it at: the pointer.
function crosshairOffset(dir) {
  const file = readFileSync(join(dir, 'Tex/SrcBlt/MousePtr.Tex'));
  const offset = file.readUInt32LE(10), width = file.readInt32LE(18), height = file.readInt32LE(22);
  const pitch = (width * 3 + 3) & ~3;
  let left = width, top = height;
  for (let row = 0; row < height; ++row) {
    for (let x = 0; x < width; ++x) {
      const at = offset + row * pitch + 3 * x;
      if (file[at] === 0 && file[at + 1] === 255 && file[at + 2] === 0) continue;
      left = Math.min(left, x);
      top = Math.min(top, height - 1 - row);
    }
  }
  return { x: left, y: top };
}

await run(async () => {
  const art = makeArt('art');
  const paints = {};
  for (const picture of pictures(art)) paints[picture] = black;
  for (const popUp of ['TeethMonster', 'Evil', 'FireMonsterL', 'FireMonsterR']) paints[`SrcBlt/${popUp}.Tex`] = magenta;
  paints['SrcBlt/MousePtr.Tex'] = yellow;
  paints['SrcBlt/PeaceFlag.Tex'] = blue;
  paints['SrcBlt/FethardFront.Tex'] = 'clear';
  paintArt(art, paints);
  const hotSpot = crosshairOffset(art);
  const url = await servePage(packArt(art));
  const downloads = join(work, 'downloads');
  mkdirSync(downloads);
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600, downloads });

  // No controller at first; the scripted one is plugged in later, as one plugged in while playing.
  await page.evaluate(`(() => {
    window.scriptedPads = [];
    navigator.getGamepads = () => window.scriptedPads;
    window.testPad = { id: 'Scripted controller', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
    window.setPad = (x, y, trigger, held) => {
      testPad.axes[0] = x;
      testPad.axes[1] = y;
      testPad.buttons.forEach((b, i) => { b.pressed = held.includes(i); b.value = b.pressed ? 1 : 0; });
      testPad.buttons[7].value = trigger;
      testPad.buttons[7].pressed = trigger > 0.1;
      testPad.timestamp = performance.now();
    };
  })()`);
  const plugIn = () => page.evaluate('window.scriptedPads = [window.testPad, null, null, null]');
  const unplug = () => page.evaluate('window.scriptedPads = [null, null, null, null]');
  const pad = (x = 0, y = 0, trigger = 0, held = []) =>
    page.evaluate(`setPad(${x}, ${y}, ${trigger}, ${JSON.stringify(held.map((b) => buttonIndex[b]))})`);
  const tap = async (button) => {
    await pad(0, 0, 0, [button]);
    await sleep(100);
    await pad();
    await sleep(100);
  };
  const colourPixels = (colour, from = 0) => page.evaluate(`(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const found = [];
    for (let i = ${from * 800 * 4}; i < d.length; i += 4)
      if (d[i] === ${colour[0]} && d[i + 1] === ${colour[1]} && d[i + 2] === ${colour[2]})
        found.push({ x: (i / 4) % c.width, y: Math.floor(i / 4 / c.width) });
    return found;
  })()`);
  const flagPixels = async () => (await colourPixels(blue)).filter((_, i) => i % 8 === 0);
  const nearAFlag = (p, flags) => flags.some((f) => Math.hypot(p.x - f.x, p.y - f.y) <= flagReach);
  // The pointer, where the crosshair shows it.
  const pointer = async () => {
    const seen = await colourPixels(yellow);
    if (seen.length === 0) return null;
    return { x: Math.min(...seen.map((p) => p.x)) - hotSpot.x, y: Math.min(...seen.map((p) => p.y)) - hotSpot.y };
  };
  // The stick pushed towards (x, y), the further the faster, let go within `near` pixels.
  const steerTo = async (x, y, near = 0) => {
    const until = Date.now() + 15000;
    while (Date.now() < until) {
      const at = await pointer();
      check(at, 'no crosshair to steer by');
      const dx = x - at.x, dy = y - at.y, off = Math.hypot(dx, dy);
      if (off <= near) {
        await pad();
        await sleep(100);
        const still = await pointer();
        if (Math.hypot(still.x - x, still.y - y) <= near) return;
        continue;
      }
      const speed = Math.min(Math.max(4 * off, 4), fullTilt);
      const tilt = deadZone + (1 - deadZone) * Math.sqrt(speed / fullTilt);
      await pad(dx / off * tilt, dy / off * tilt);
      await sleep(30);
    }
    await pad();
    check(false, `the stick did not bring the pointer to (${x}, ${y}); it is at ${JSON.stringify(await pointer())}`);
  };

  await plugIn();
  await pad();
  await sleep(300);

  // Exactly onto a place of the menu: F9's capture is the simulator's with the mouse there.
  await steerTo(700, 100);
  await sleep(300);
  await page.key(keys.f9);
  const capture = await waitForCapture(downloads);
  check(existsSync(capture), 'F9 gave no download GAME0.bmp');
  const simDir = makeArt('sim');
  paintArt(simDir, paints);
  simulate(simDir, ['0 move 700 100', '20 key f9'], { frames: 30 });
  check(readFileSync(capture).equals(readFileSync(join(simDir, 'GAME0.bmp'))),
    'the menu with the pointer steered onto (700, 100) differs from the simulator\'s capture');
  console.log('ok: the stick brought the pointer onto (700, 100), the capture the simulator\'s');

  // Start, and Start for the intro.
  await steerTo(400, 276, 3);
  await tap('south');
  await sleep(300);
  await tap('start');
  await sleep(500);

  // A monster in a window, below the highest row the pointer may take, aimed at and hit.
  let hit = null, replugged = false;
  const until = Date.now() + 12000;
  while (!hit && Date.now() < until) {
    const flags = await flagPixels();
    const targets = (await colourPixels(magenta, 135)).filter((p) => p.y < 560 && !nearAFlag(p, flags));
    if (targets.length < 50) {
      await sleep(200);
      continue;
    }
    const aim = targets[Math.floor(targets.length / 2)];
    await steerTo(aim.x, aim.y, 4);
    // A monster that waves a flag may have come up beside it meanwhile.
    if (nearAFlag(aim, await flagPixels())) continue;
    const before = await page.evaluate('gallery.plays.length');
    await pad(0, 0, 1);
    if (!replugged) {
      // Unplugged with the trigger held, and plugged in again: the game only lets go.
      await sleep(100);
      await unplug();
      await sleep(500);
      await pad();
      await plugIn();
      await sleep(500);
      replugged = true;
      continue;
    }
    await sleep(500);
    await pad();
    const played = await page.evaluate(`gallery.plays.slice(${before}).map(p => p.name)`);
    hit = played.find((name) => name === 'Audio\\MonsterDies.Aud');
  }
  check(hit, 'no monster was hit in 12 s of aiming at them');
  console.log(`ok: the stick aimed at a monster and the trigger hit it (${hit})`);

  // Escape, High Scores, ACE, Start: the table is saved.
  await tap('east');
  await sleep(300);
  await steerTo(400, 370, 3);
  await tap('south');
  await sleep(300);
  for (const button of ['up', 'right', 'up', 'up', 'right', 'up', 'up']) await tap(button);
  await tap('start');
  await sleep(500);
  const saved = Buffer.from(await page.evaluate("Array.from(FS.readFile('/saved/Scores.sav'))"));
  const table = Buffer.from(saved.toString('latin1').replace(/\r\n/g, '\n'), 'latin1');
  let score = null;
  for (let i = 0; i + 28 <= table.length; i += 28)
    if (table.subarray(i, i + 20).toString('latin1').replace(/\0+$/, '') === 'ACE') score = table.readInt32LE(i + 20);
  check(score !== null, 'the storage holds no ACE');
  check(score > 0, `ACE scored ${score}: no monster was shot`);
  console.log(`ok: ACE was saved on the wheel of letters, with ${score} points`);

  // Escape, Exit, Close: the game ends.
  await tap('east');
  await sleep(300);
  await steerTo(400, 570, 3);
  await tap('south');
  await sleep(300);
  await steerTo(722, 565, 3);
  await tap('south');
  await page.waitFor('gallery.endedWith !== null', 10, 'the end of the game');
  check(await page.evaluate('gallery.endedWith') === 0, 'the game did not end with status 0');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  console.log('ok: Exit and Close with the controller ended the game');
});
