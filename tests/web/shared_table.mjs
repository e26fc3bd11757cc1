// Pages of the game open in one browser share its storage, and so its high-score table. Two that
// confirm their names, at once or seconds apart, both keep their result; a third page, open all
// the while, shows both as soon as its player opens the high scores (the table the simulator
// shows for the file in the storage).
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, differences, keys, makeArt, openBrowser, openGame, putStorage, run, servePage, simulate, sleep } from './support/common.mjs';

const start = { x: 400, y: 276 };
const highScores = { x: 400, y: 370 };

// Four entries below any result: a name, the score -1, the level 0.
const olds = Buffer.alloc(4 * 28);
for (let i = 0; i < 4; ++i) {
  olds.write('Old', i * 28);
  olds.writeInt32LE(-1, i * 28 + 20);
}

// The storage holds only this table.
const putTable = (bytes) => putStorage(`[['/saved/Scores.sav', { timestamp: new Date(), mode: 33206,
  contents: new Uint8Array([${[...bytes]}]) }]]`);

// The table's bytes as the storage holds them now.
const storedTable = `new Promise((done, failed) => {
  const request = indexedDB.open('/saved');
  request.onerror = failed;
  request.onsuccess = () => {
    const db = request.result;
    const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/saved/Scores.sav');
    get.onsuccess = () => { db.close(); done(get.result ? Array.from(get.result.contents) : null); };
    get.onerror = failed;
  };
})`;

const namesIn = (bytes) => [0, 1, 2, 3].map((i) => {
  const name = Buffer.from(bytes.slice(i * 28, i * 28 + 20));
  return name.subarray(0, name.indexOf(0)).toString();
});

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();
  const first = await openGame(browser, url);
  const cases = [
    { what: 'at once', apart: 0 },
    { what: 'two seconds apart', apart: 2000 },
  ];
  for (const { what, apart } of cases) {
    check(await first.evaluate(putTable(olds)), 'the storage took no table');
    const players = [first, await openGame(browser, url)];
    await first.send('Page.reload');
    await first.waitFor('window.gallery && gallery.frames > 5', 20, 'the first page to start over');
    const watcher = await openGame(browser, url);
    // Each player starts a game, leaves it, and comes to the name entry by the High Scores button.
    for (const [index, page] of players.entries()) {
      await page.mouse(start.x, start.y, { click: true });
      await sleep(300);
      await page.key(keys.escape);
      await sleep(300);
      await page.mouse(highScores.x, highScores.y, { click: true });
      await sleep(300);
      await page.type(['Ann', 'Bob'][index]);
    }
    await sleep(300);
    await players[0].key(keys.enter);
    if (apart) await sleep(apart);
    await players[1].key(keys.enter);
    await sleep(1500);

    const stored = await first.evaluate(storedTable);
    check(stored, `${what}: no table in the storage`);
    const names = namesIn(stored);
    check(names.includes('Ann') && names.includes('Bob'),
      `${what}: the storage's table holds ${JSON.stringify(names)}, not both results`);
    // The page that was open all the while reads the table when its player asks for it.
    await watcher.mouse(highScores.x, highScores.y, { click: true });
    await sleep(500);
    const dir = makeArt(`sim-${apart}`);
    writeFileSync(join(dir, 'Scores.sav'), Buffer.from(stored));
    const expected = simulate(dir, [`0 move ${highScores.x} ${highScores.y}`, '5 click'], { frames: 30 });
    const diff = differences(await watcher.canvasPixels(), expected.rgb, { rgb565: true });
    check(diff.count === 0, `${what}: the page open all the while shows a table that differs from the ` +
      `simulator's in ${diff.count} pixels`);
    for (const page of [players[1], watcher]) await browser.send('Target.closeTarget', { targetId: page.targetId });
    for (const page of [first, players[1], watcher])
      check(page.errors.length === 0, `${what}: a page threw: ${page.errors.join('; ')}`);
    console.log(`ok: two pages that save ${what} keep both results, and a third shows them`);
  }
});
