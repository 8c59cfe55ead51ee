// The end of a run prints in the console what the desktop prints at a quit: the autoplay's
// summary, the frame line and the closing line.
import { test, after, before } from 'node:test';
import { freshDir, launchBrowser, openPhone, quickAds, startServer } from './support/harness.js';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('an autoplay run ends with the desktop closing lines', async () => {
  const server = await startServer(freshDir('run-end'));
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.goto(`${server.url}?autoplay=1&seed=7&sdk=${quickAds}`);
    const summary = await lines.waitFor(/Autoplay: 1 levels won, \d+ pours, \d+ chips earned/);
    const frames = await lines.waitFor(/Frame time: \d+ frames, median [\d.]+ ms, p99 [\d.]+ ms/, { from: summary.index });
    await lines.waitFor(/Tulvanor stops after \d+ frames/, { from: frames.index });
    await context.close();
  } finally {
    await server.stop();
  }
});
