// Closing and coming back: a reload resumes the stored board exactly, a reload after a win shows
// the next level and the chips, and a hidden page reports the chips the game keeps.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { freshDir, launchBrowser, openPhone, playUntil, quickAds, setHidden, startServer, waitBoard } from './support/harness.js';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('a reload resumes the same level and board', async () => {
  const server = await startServer(freshDir('resume'));
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.goto(`${server.url}?seed=7&sdk=${quickAds}`);
    const poured = await playUntil(page, lines, /Board of level 1 after a pour/);
    const before = await waitBoard(lines, { from: poured.index, level: 1, moment: 'after a pour' });

    const mark = lines.mark();
    await page.reload();
    const after = await waitBoard(lines, { from: mark, level: 1, moment: 'resumed' });
    assert.equal(after.layout, before.layout, 'the board as it was left');
    assert.equal(after.chips, before.chips);
    await context.close();
  } finally {
    await server.stop();
  }
});

test('after a won level a reload shows the next level, and the server holds the stored chips', async () => {
  const server = await startServer(freshDir('resume-won'));
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.goto(`${server.url}?seed=7&sdk=${quickAds}`);
    const won = await playUntil(page, lines, /Level 1 won/);
    const level2 = await waitBoard(lines, { from: won.index, level: 2, moment: 'ready|resumed' });
    assert.ok(level2.chips > 0);

    // Hidden: the pause saves and reports the chips; the frame line says the pause was seen.
    const serverMark = server.log.mark();
    const consoleMark = lines.mark();
    await setHidden(page, true);
    await lines.waitFor(/Frame time: \d+ frames, median [\d.]+ ms, p99 [\d.]+ ms/, { from: consoleMark });
    const report = await server.log.waitFor(/devserver: plus uid=\d+ reported=(\d+) chips=(\d+)/, { from: serverMark });
    assert.equal(Number(report.match[1]), level2.chips, 'the game reports what it holds');
    await setHidden(page, false);

    const mark = lines.mark();
    await page.reload();
    const again = await waitBoard(lines, { from: mark, level: 2, moment: 'ready|resumed' });
    assert.equal(again.chips, level2.chips, 'the stored chips');
    assert.equal(Number(report.match[2]), again.chips, "the server's chips equal the stored chips");
    if (again.moment === 'resumed') assert.equal(again.layout, level2.layout);
    await context.close();
  } finally {
    await server.stop();
  }
});
