// A phone without network: after one visit the page comes from the service worker's cache. The
// game's connectivity watcher then says there is no network, as on a phone, and holds the level
// behind its panel; with the watcher switched off (the debug switch) the level plays on offline.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { freshDir, launchBrowser, openPhone, playUntil, quickAds, startServer, waitBoard } from './support/harness.js';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('offline, the page comes from the cache and says there is no network', async () => {
  const server = await startServer(freshDir('offline-watch'));
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.goto(`${server.url}?seed=7&sdk=${quickAds}&debug-switches=CheckNetwork=on`);
    await playUntil(page, lines, /Board of level 1 ready/);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    await context.setOffline(true);
    const mark = lines.mark();
    await page.reload();
    // The game's own files start it from the cache; the panel pauses it at the end of the loading.
    await lines.waitFor(/Panel NetworkErrorPanel ready: .*CheckBtn at/, { from: mark });
    assert.ok(lines.find(/Launch progress 60%/, mark), 'the game started from the cache');
    assert.equal(await page.evaluate(() => navigator.onLine), false);
    await context.close();
  } finally {
    await server.stop();
  }
});

test('offline, the game loads from the cache and plays on', async () => {
  const server = await startServer(freshDir('offline'));
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.goto(`${server.url}?seed=7&sdk=${quickAds}&debug-switches=CheckNetwork=off`);
    const ready = await playUntil(page, lines, /Board of level 1 ready/);
    assert.ok(ready);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    await context.setOffline(true);
    const mark = lines.mark();
    await page.reload();
    await lines.waitFor(/Game scene on screen/, { from: mark });
    const hit = await playUntil(page, lines, /Board of level 1 (ready|resumed)/, { from: mark });
    const board = await waitBoard(lines, { from: hit.index, level: 1, moment: 'ready|resumed' });
    assert.equal(await page.evaluate(() => navigator.onLine), false);
    const won = await playUntil(page, lines, /Level 1 won/, { from: board.index });
    assert.ok(won, 'a level is won without network');
    await context.close();
  } finally {
    await server.stop();
  }
});
