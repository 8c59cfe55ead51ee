// The address's options reach the game: ?autoplay=3 lets the built-in player win three levels in
// the browser, and its summary line reaches the console.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { freshDir, launchBrowser, openPhone, startServer } from './support/harness.js';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('?autoplay=3 wins three levels', async () => {
  const server = await startServer(freshDir('autoplay'));
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.goto(`${server.url}?autoplay=3&seed=7`);
    const summary = await lines.waitFor(/Autoplay: (\d+) levels won, (\d+) pours, (\d+) chips earned/);
    assert.equal(Number(summary.match[1]), 3, summary.line);
    for (const level of [1, 2, 3]) assert.ok(lines.find(new RegExp(`Level ${level} won`)), `level ${level} won`);
    assert.ok(server.log.find(/devserver: setup uid=\d+ \(new device\)/), 'the game registered with the page\'s own origin');
    await context.close();
  } finally {
    await server.stop();
  }
});
