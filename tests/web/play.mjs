// A game in the page, through clicks and keys: Start shows the level's intro, Space skips it,
// and a shot at a monster hits it. Back on the menu, F9 gives a download that is byte for byte
// the simulator's capture of the same screen; a name typed on the name entry and confirmed with
// Enter is saved, and after a reload the high-score table shows it as the simulator shows the
// same file. The art is painted so a test can see the monsters: black all over, the monsters
// that pop up in the windows magenta, nothing in front of them.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, differences, keys, makeArt, openBrowser, openGame, packArt, paintArt, pixelsOf, run, servePage,
  simulate, sleep, waitForCapture, work } from './support/common.mjs';

const black = [0, 0, 0], magenta = [255, 0, 255], menuGreen = [0, 16, 0];
const start = { x: 400, y: 276 }, highScores = { x: 400, y: 370 }, help = { x: 400, y: 322 };
const hitSounds = ['Audio\\MonsterDies.Aud', 'Audio\\InnocentCry.Aud'];

const same = (a, b) => a.every((v, i) => v === b[i]);

await run(async () => {
  const art = makeArt('art');
  const paints = {};
  for (const town of ['Fethard', 'Clonmel', 'Cashel']) paints[`${town}BackGnd.Tex`] = black;
  for (const walker of ['Ape', 'FlyingSquirrel', 'AxeMonster']) paints[`SrcBlt/${walker}.Tex`] = black;
  for (const popUp of ['TeethMonster', 'Evil', 'FireMonsterL', 'FireMonsterR']) paints[`SrcBlt/${popUp}.Tex`] = magenta;
  paints['SrcBlt/FethardFront.Tex'] = 'clear';
  paintArt(art, paints);
  const url = await servePage(packArt(art));
  const downloads = join(work, 'downloads');
  mkdirSync(downloads);
  const browser = await openBrowser();
  let page = await openGame(browser, url, { width: 800, height: 600, downloads });

  // Start: the intro, on the menu's green, would count down 60 frames (1.2 s); Space ends it.
  await page.mouse(start.x, start.y, { click: true });
  await sleep(200);
  check(same(await page.pixel(20, 300), menuGreen), 'Start did not show the intro');
  const spaceAt = Date.now();
  await page.key(keys.space);
  while (!same(await page.pixel(20, 300), black)) {
    check(Date.now() - spaceAt < 600, 'Space did not end the intro at once');
    await sleep(10);
  }
  console.log(`ok: Start showed the intro, Space began play ${Date.now() - spaceAt} ms later`);

  // A monster in a window, below the highest row the pointer may take, is shot. A click may come
  // while the gun still cools down (the click on Start fired it in the first frame of play).
  let hit = null;
  const until = Date.now() + 12000;
  while (!hit && Date.now() < until) {
    const target = pixelsOf(await page.canvasPixels(), magenta).filter((p) => p.y >= 135 && p.y < 560);
    if (target.length < 50) {
      await sleep(100);
      continue;
    }
    const aim = target[Math.floor(target.length / 2)];
    const before = await page.evaluate('gallery.plays.length');
    await page.mouse(aim.x, aim.y, { click: true });
    await sleep(500);
    const played = await page.evaluate(`gallery.plays.slice(${before}).map(p => p.name)`);
    hit = played.find((name) => hitSounds.includes(name));
  }
  check(hit, 'no monster was hit in 12 s of shooting at them');
  console.log(`ok: a shot hit a monster (${hit})`);

  // F9 on the menu: the capture is the simulator's.
  await page.key(keys.escape);
  await page.mouse(help.x, help.y);
  await sleep(300);
  await page.key(keys.f9);
  const capture = await waitForCapture(downloads);
  check(existsSync(capture), 'F9 gave no download GAME0.bmp');
  const simDir = makeArt('sim');
  paintArt(simDir, paints);
  simulate(simDir, [`0 move ${help.x} ${help.y}`, '20 key f9'], { frames: 30 });
  check(readFileSync(capture).equals(readFileSync(join(simDir, 'GAME0.bmp'))),
    'the downloaded GAME0.bmp differs from the simulator\'s capture');
  console.log('ok: F9 gave GAME0.bmp as a download, byte for byte the simulator\'s capture');

  // The name entry (a game was played), a name, Enter: the table is saved.
  await page.mouse(highScores.x, highScores.y, { click: true });
  await sleep(300);
  await page.type('Tester');
  await page.key(keys.enter);
  await sleep(500);

  // A new visit: the table is read from the browser's storage and shown.
  await page.send('Page.reload');
  await page.waitFor('window.gallery && gallery.frames > 5', 20, 'the reloaded page');
  const saved = Buffer.from(await page.evaluate("Array.from(FS.readFile('/saved/Scores.sav'))"));
  check(saved.length === 112 && saved.includes(Buffer.from('Tester\0')),
    `the storage holds no table with Tester after the reload (${saved.length} bytes)`);
  await page.mouse(highScores.x, highScores.y, { click: true });
  await sleep(400);
  const table = await page.canvasPixels();
  const tableDir = makeArt('table');
  paintArt(tableDir, paints);
  writeFileSync(join(tableDir, 'Scores.sav'), saved);
  const expected = simulate(tableDir, [`0 move ${highScores.x} ${highScores.y}`, '5 click'], { frames: 30 });
  const diff = differences(table, expected.rgb, { rgb565: true });
  check(diff.count === 0, `the table after the reload differs from the simulator's in ${diff.count} pixels`);
  console.log('ok: Tester was saved, and after a reload the high-score table shows the stored file');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
