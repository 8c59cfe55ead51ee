// A browser that keeps nothing for the page (a private window without IndexedDB): the launch
// says once that progress cannot be kept, and the game plays on.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { freshDir, launchBrowser, openPhone, playUntil, quickAds, startServer, touch } from './support/harness.js';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('without IndexedDB the launch tells it once and the game plays on', async () => {
  const server = await startServer(freshDir('private'));
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    await page.goto(`${server.url}?debug&seed=7&sdk=${quickAds}`);
    const scale = Number((await lines.waitFor(/canvas scale ([\d.]+)/)).match[1]);
    const [, w, h] = (await lines.waitFor(/Screen (\d+)x(\d+)/)).match.map(Number);
    await lines.waitFor(/Message box: Saving: Your progress cannot be kept on this device: this browser keeps no data for the page \(no IndexedDB\)/);
    // The page says it too, in a notice over the top of the game: the player dismisses it.
    await page.getByRole('button', { name: 'OK' }).tap();
    // "Play on" stands left of the box's centre, 230 canvas units down.
    await touch(page, w, w / 2 - 200 * scale, h / 2 + 230 * scale);
    await playUntil(page, lines, /Board of level 1 after a pour/);
    const told = lines.lines.filter((l) => /Message box: .*cannot be kept/.test(l));
    assert.equal(told.length, 1, `told once:\n${told.join('\n')}`);
    await context.close();
  } finally {
    await server.stop();
  }
});
