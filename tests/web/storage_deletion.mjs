// The player asks the browser to delete the game's storage ("clear site data") while pages of
// the game are open. An open page lets go of the storage at once, so the deletion is not held up
// and a page opened next has its storage. Where something else holds the deletion up, a page
// opened meanwhile says at its first look at the high scores that they are not being kept, and
// has its storage again, without the note, once the deletion is through.
import { check, openBrowser, openGame, run, servePage, sleep } from './support/common.mjs';

const highScores = { x: 400, y: 370 };
const back = { x: 424, y: 535 };

// Asks for the deletion; true once it is through, within `ms`.
const deletion = (ms) => `new Promise((done) => {
  const request = indexedDB.deleteDatabase('/saved');
  request.onsuccess = () => done(true);
  request.onerror = () => done(false);
  setTimeout(() => done(false), ${ms});
})`;

// Whether the saves' folder is the storage, and what the page's notice says, if it shows.
const state = `({ mounted: FS.isMountpoint(FS.lookupPath('/saved', { follow_mount: false }).node),
  note: document.getElementById('notice').hidden ? null : document.getElementById('notice').textContent })`;
const noted = `!document.getElementById('notice').hidden &&
  /not being kept/.test(document.getElementById('notice').textContent)`;

await run(async () => {
  const url = await servePage();
  const browser = await openBrowser();
  const open = await openGame(browser, url);

  // The open page lets go of its storage: the deletion goes through while it is open.
  check(await open.evaluate(deletion(3000)), 'the deletion was held up by the open page');
  const next = await openGame(browser, url);
  const afterDeletion = await next.evaluate(state);
  check(afterDeletion.mounted && afterDeletion.note === null,
    `a page opened after the deletion: ${JSON.stringify(afterDeletion)}`);
  console.log('ok: an open page does not hold up the deletion of its storage');

  // Something that does not let go holds the next deletion up.
  await open.evaluate(`new Promise((done) => {
    window.holder = indexedDB.open('/saved');
    window.holder.onsuccess = () => done(true);
  })`);
  check(!(await open.evaluate(deletion(500))), 'the deletion went through while something held it up');
  const meanwhile = await openGame(browser, url);
  await meanwhile.mouse(highScores.x, highScores.y, { click: true });
  await meanwhile.waitFor(noted, 10, 'the note on the page');
  console.log('ok: a page opened while the deletion waits says that the high scores are not kept');

  await open.evaluate('window.holder.result.close(), true');
  await sleep(500);
  await meanwhile.mouse(back.x, back.y, { click: true });
  await sleep(300);
  await meanwhile.mouse(highScores.x, highScores.y, { click: true });
  await meanwhile.waitFor(`document.getElementById('notice').hidden`, 10, 'the note to go');
  const through = await meanwhile.evaluate(state);
  check(through.mounted, `once the deletion is through, the page has no storage: ${JSON.stringify(through)}`);
  for (const page of [open, next, meanwhile]) check(page.errors.length === 0, `a page threw: ${page.errors.join('; ')}`);
  console.log('ok: once the deletion is through, the page has its storage again');
});
