// Speed of the browser build, measured in Debian's headless Chromium with a phone's screen
// (390 x 844 at 3 pixels per point, touch) against the reference server on loopback. Prints the
// figures; asserts nothing. Run with `make bench-web` (it builds the site first).
//   first frame   navigation to the game scene's first frame, less the launch's prescribed waits
//                 (the launch logs both), on a first visit (empty cache) and on a return (warm)
//   frame time    the game's own frame line at a pause in the middle of a 3-level autoplay
//   download      bytes over the wire on a first visit (the server gzips), and the site gzipped
//   heap          the page's JS heap and the WebAssembly memory at the end of the autoplay
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { freshDir, launchBrowser, openPhone, setHidden, site, startServer } from '../../tests/web/support/harness.js';

const runs = Number(process.env.RUNS || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (n) => `${(n / 1e6).toFixed(2)} MB`;

// Each console line with the page's clock at the moment it was written (ms since navigation).
const stampConsole = () => {
  window.__lines = [];
  for (const k of ['log', 'info', 'warn', 'error']) {
    const f = console[k].bind(console);
    console[k] = (...a) => {
      window.__lines.push({ t: performance.now(), text: a.join(' ') });
      f(...a);
    };
  }
};

const arrival = /Game scene on screen [\d.]+ ms after the process started \(([\d.]+) ms of it in the launch's prescribed waits\)/;

async function firstFrame(page, lines, from) {
  await lines.waitFor(arrival, { from });
  const stamped = await page.evaluate(() => window.__lines);
  const hit = stamped.filter((l) => arrival.test(l.text)).pop();
  const waits = Number(hit.text.match(arrival)[1]);
  return { total: hit.t, waits, net: hit.t - waits };
}

const browser = await launchBrowser();
const server = await startServer(freshDir('bench'));
try {
  const cold = [], warm = [];
  let wire = 0;
  for (let i = 0; i < runs; ++i) {
    const { page, console: lines, context } = await openPhone(browser);
    await context.addInitScript(stampConsole);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(`${server.url}?seed=${i + 1}`);
    cold.push(await firstFrame(page, lines, 0));
    wire = Math.max(wire, bytes);
    await page.evaluate(() => navigator.serviceWorker?.ready.then(() => true));
    const mark = lines.mark();
    await page.reload();
    warm.push(await firstFrame(page, lines, mark));
    await context.close();
  }
  const show = (name, xs) => console.log(`first frame, ${name}: median ${median(xs.map((x) => x.net)).toFixed(0)} ms ` +
    `(navigation to frame ${median(xs.map((x) => x.total)).toFixed(0)} ms, prescribed waits ${median(xs.map((x) => x.waits)).toFixed(0)} ms; ` +
    `${xs.map((x) => x.net.toFixed(0)).join(', ')})`);
  show('empty cache', cold);
  show('warm cache', warm);

  let gz = 0, raw = 0;
  for (const f of fs.readdirSync(site, { recursive: true })) {
    const p = path.join(site, f);
    if (!fs.statSync(p).isFile()) continue;
    const b = fs.readFileSync(p);
    raw += b.length;
    gz += zlib.gzipSync(b, { level: 9 }).length;
  }
  console.log(`download: ${mb(wire)} over the wire on a first visit; the site ${mb(raw)}, ${mb(gz)} gzipped`);

  // A pause in the middle of a 3-level autoplay, then on to the end.
  const { page, console: lines, context } = await openPhone(browser);
  const cdp = await context.newCDPSession(page);
  await page.goto(`${server.url}?autoplay=3&seed=7`);
  const mid = await lines.waitFor(/Autoplay: level 2 won/);
  await setHidden(page, true);
  const frames = await lines.waitFor(/Frame time: \d+ frames, median [\d.]+ ms, p99 [\d.]+ ms/, { from: mid.index });
  console.log(`at a pause after level 2: ${frames.line.replace(/^.*Frame time/, 'Frame time')}`);
  await setHidden(page, false);
  const done = await lines.waitFor(/Autoplay: \d+ levels won/);
  console.log(done.line.replace(/^.*Autoplay/, 'Autoplay'));
  const end = lines.find(/Frame time: .*/, done.index);
  if (end) console.log(`at the end: ${end.line.replace(/^.*Frame time/, 'Frame time')}`);
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
  const wasm = await page.evaluate(() => (typeof Module !== 'undefined' && Module.HEAPU8 ? Module.HEAPU8.length : 0));
  console.log(`heap: JS ${mb(m.JSHeapUsedSize)} used of ${mb(m.JSHeapTotalSize)}; WebAssembly memory ${wasm ? mb(wasm) : 'not visible'}`);
  await context.close();
} finally {
  await server.stop();
  await browser.close();
}
