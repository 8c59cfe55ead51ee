// A player's first level on a phone: the page loads, the terms are accepted by a touch, the level
// is won by touching the tubes, and the board and the chips are where the desktop game draws them.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  differingShare, freshDir, launchBrowser, openPhone, playUntil, quickAds, runDesktop, startServer, waitBoard,
} from './support/harness.js';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('the first level is won by touch and drawn as on the desktop', async () => {
  const dir = freshDir('play');
  const server = await startServer(dir);
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.goto(`${server.url}?seed=7&sdk=${quickAds}`);
    await lines.waitFor(/Game scene on screen [\d.]+ ms after the process started/);

    // The terms panel takes the first touch; nothing else starts before it closes.
    const terms = await lines.waitFor(/Panel TermsPanel ready: .*AcceptBtn at/);
    const readyHit = await playUntil(page, lines, /Board of level 1 ready/, { from: terms.index });
    assert.ok(lines.find(/Panel TermsPanel closed/, terms.index), 'the touch on Accept closed the terms');
    const ready = await waitBoard(lines, { from: readyHit.index, level: 1, moment: 'ready' });
    const shot = await page.screenshot();

    // The same seeded scene on the desktop, at the phone's pixel size.
    const desktopServer = await startServer(freshDir('play-desktop'), { withSite: false });
    const shots = freshDir('play-shots');
    try {
      const log = await runDesktop(['--window', '1170x2532', '--seed', '7', '--autoplay', '1', '--sdk', quickAds,
        '--server', desktopServer.url, '--data-dir', freshDir('play-data'), '--screenshot-dir', shots]);
      const desk = log.find(/Board of level 1 ready: layout ([^;]*);/);
      assert.ok(desk, 'the desktop game reached the board');
      assert.equal(ready.layout, desk.match[1], 'the same level on both platforms');
    } finally {
      await desktopServer.stop();
    }
    const desktopShot = fs.readFileSync(path.join(shots, 'level001_ready.png'));
    fs.writeFileSync(path.join(dir, 'browser_level001_ready.png'), shot);
    // The board's band (the tubes' row and a tube's height around it) and the counters at the top
    // left (coins, chips), in the pictures' pixels.
    const k = 1170 / ready.windowW;
    const row = ready.tubes[0].y * k;
    const regions = { board: { x: 0, y: row - 260, w: 1170, h: 520 }, counters: { x: 0, y: 0, w: 360, h: 220 } };
    const diff = await differingShare(browser, shot, desktopShot, { regions });
    assert.equal(diff.error, undefined, `sizes differ: ${diff.error}`);
    const where = `(pictures in ${dir} and ${shots})`;
    assert.ok(diff.regions.board <= 0.02, `${(diff.regions.board * 100).toFixed(1)}% of the board differs ${where}`);
    assert.ok(diff.regions.counters <= 0.01, `${(diff.regions.counters * 100).toFixed(1)}% of the counters differ ${where}`);
    assert.ok(diff.share <= 0.05, `${(diff.share * 100).toFixed(1)}% of the picture differs ${where}`);

    // Won by touch: the next level comes, with the chips the first one paid.
    const won = await playUntil(page, lines, /Level 1 won/, { from: readyHit.index });
    const next = await waitBoard(lines, { from: won.index, level: 2, moment: 'ready|resumed' });
    assert.ok(next.chips > 0, 'the won level paid chips');
    await context.close();
  } finally {
    await server.stop();
  }
});
