// Whatever the browser's storage holds, the page starts and the game reads it as it reads a file
// on a disk: a Scores.sav of damaged bytes shows the table the simulator shows for the same file;
// entries that are no file at all (a number for a time, bytes that are text, a path outside the
// saves' folder) are passed over, the table is then the one of no file, and the storage is still
// the saves' folder. A browser that refuses the storage (its player blocks the site's data)
// still plays, and the page says that the scores last only for this visit; one that keeps it
// says nothing.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, differences, makeArt, openBrowser, openGame, putStorage, run, servePage, simulate, sleep } from './support/common.mjs';

const highScores = { x: 400, y: 370 };

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();
  const page = await openGame(browser, url, { width: 800, height: 600 });

  // Bytes that are no table: line ends, a name without its end, numbers out of every range.
  const damaged = Buffer.alloc(100);
  for (let i = 0; i < damaged.length; ++i) damaged[i] = (i * 89 + 7) & 0xFF;
  damaged.fill(0x41, 0, 24);
  damaged[40] = 0x0A;
  const cases = [
    { what: 'a Scores.sav of damaged bytes', file: damaged,
      entries: `[['/saved/Scores.sav', { timestamp: new Date(), mode: 33206,
                  contents: new Uint8Array([${[...damaged]}]) }]]` },
    { what: 'entries that are no file', file: null,
      entries: `[['/saved/Scores.sav', { timestamp: 12, mode: 33206, contents: new Uint8Array(112) }],
                 ['/saved/Scores.sav.tmp', { timestamp: new Date(), mode: 33206, contents: 'text' }],
                 ['/elsewhere', { timestamp: new Date(), mode: 33206, contents: new Uint8Array(4) }],
                 ['/saved/x', null]]` },
  ];
  for (const [index, { what, file, entries }] of cases.entries()) {
    check(await page.evaluate(putStorage(entries)), `the storage took no entries for ${what}`);
    await page.send('Page.reload');
    await page.waitFor('window.gallery && gallery.frames > 5', 20, `the page to start over ${what}`);
    await page.mouse(highScores.x, highScores.y, { click: true });
    await sleep(400);
    const shown = await page.canvasPixels();
    const dir = makeArt(`sim${index}`);
    if (file) writeFileSync(join(dir, 'Scores.sav'), file);
    const expected = simulate(dir, [`0 move ${highScores.x} ${highScores.y}`, '5 click'], { frames: 30 });
    const diff = differences(shown, expected.rgb, { rgb565: true });
    check(diff.count === 0, `over ${what}, the table differs from the simulator's in ${diff.count} pixels`);
    // The storage is still the saves' folder, without the entries it could not read.
    const kept = await page.evaluate(`({ mounted: FS.isMountpoint(FS.lookupPath('/saved', { follow_mount: false }).node),
      files: FS.readdir('/saved').filter((name) => name[0] !== '.') })`);
    check(kept.mounted && kept.files.join() === (file ? 'Scores.sav' : ''),
      `over ${what}, the saves' folder is ${JSON.stringify(kept)}`);
    console.log(`ok: over ${what} the page starts and shows the table the game reads from it`);
  }
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);

  const notice = `(() => { const n = document.getElementById('notice');
    return { shown: !n.hidden, text: n.textContent, kept: gallery.storageKept }; })()`;
  const kept = await page.evaluate(notice);
  check(!kept.shown && kept.kept === true, `with the storage kept the page says "${kept.text}"`);
  for (const refusal of [
    { what: 'a storage that cannot be opened', script: "IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };" },
    { what: 'no storage at all', script: "Object.defineProperty(window, 'indexedDB', { value: undefined });" },
  ]) {
    const refused = await browser.newPage({ width: 800, height: 600 });
    await refused.send('Page.addScriptToEvaluateOnNewDocument', { source: refusal.script });
    await refused.goto(`${url}index.html?nolock`);
    await refused.waitFor('window.gallery && gallery.frames > 5', 20, `the page to start with ${refusal.what}`);
    const said = await refused.evaluate(notice);
    check(said.shown && said.kept === false && said.text.includes('the high scores last only for this visit'),
      `with ${refusal.what} the page says ${JSON.stringify(said)}`);
    console.log(`ok: with ${refusal.what} the page plays and says "${said.text}"`);
  }
});
