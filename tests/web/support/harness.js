// What every browser test needs: the reference server serving the site on a loopback port of its
// own, Debian's Chromium with a phone's screen and touch, the game's console lines to wait on, and
// a player that taps where the game says its tubes and buttons are.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../../..');
export const site = path.resolve(process.env.TULVANOR_SITE || path.join(root, 'build-web/site'));
// The desktop release tree: its reference server, and the desktop game to compare with.
export const desktop = path.resolve(process.env.TULVANOR_DESKTOP_BUILD || path.join(root, 'build'));

// Generous: every core of the machine may be busy. Nothing waits for a fixed time.
export const LONG = 5 * 60 * 1000;

export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent:
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36',
};

// Ads close themselves after a second, as in the desktop's unattended runs: a test taps the game,
// not an advertisement's countdown.
export const quickAds = 'auto_close=true,interstitial_seconds=1,rewarded_seconds=1';

export function freshDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `tulvanor-web-${name}-`));
}

function gameKey() {
  const conf = JSON.parse(fs.readFileSync(path.join(root, 'assets/configs/AndroidSettingsConfig.json'), 'utf8'));
  return conf.network_api_key;
}

// Lines of a stream (or the console), each kept, with waits for the first line after a mark that
// matches. A wait ends when the line comes, when the source ends, or after `timeout`.
export class Lines {
  constructor(name) {
    this.name = name;
    this.lines = [];
    this.waiters = [];
    this.ended = false;
  }
  push(line) {
    this.lines.push(line);
    if (process.env.TULVANOR_WEB_VERBOSE) console.log(`[${this.name}] ${line}`);
    for (const w of [...this.waiters]) w.check();
  }
  end() {
    this.ended = true;
    for (const w of [...this.waiters]) w.check();
  }
  mark() {
    return this.lines.length;
  }
  find(re, from = 0) {
    for (let i = from; i < this.lines.length; ++i) {
      const m = this.lines[i].match(re);
      if (m) return { index: i, match: m, line: this.lines[i] };
    }
    return null;
  }
  // The first line at or after `from` matching `re`; rejects with the last lines seen.
  waitFor(re, { from = 0, timeout = LONG } = {}) {
    return new Promise((resolve, reject) => {
      const w = {
        check: () => {
          const hit = this.find(re, from);
          if (hit) return done(() => resolve(hit));
          if (this.ended) return done(() => reject(this.failure(`${this.name} ended before ${re}`)));
        },
      };
      const timer = setTimeout(() => done(() => reject(this.failure(`no ${re} on ${this.name}`))), timeout);
      const done = (f) => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((x) => x !== w);
        f();
      };
      this.waiters.push(w);
      w.check();
    });
  }
  failure(what) {
    return new Error(`${what}; last lines:\n${this.lines.slice(-40).join('\n')}`);
  }
}

function readLines(stream, lines) {
  let rest = '';
  stream.setEncoding('utf8');
  stream.on('data', (chunk) => {
    rest += chunk;
    let at;
    while ((at = rest.indexOf('\n')) >= 0) {
      lines.push(rest.slice(0, at));
      rest = rest.slice(at + 1);
    }
  });
  stream.on('end', () => {
    if (rest) lines.push(rest);
    lines.end();
  });
}

// The reference server with the game's key, a database of its own and the site, on a port the
// system picks. Its log is `server.log` (stderr), its announcement comes on stdout.
export async function startServer(dir, { withSite = true } = {}) {
  const conf = path.join(dir, 'server.json');
  fs.writeFileSync(conf, JSON.stringify({ key: gameKey(), db: path.join(dir, 'server.sqlite') }), { mode: 0o600 });
  const args = ['--config', conf, '--port', '0'];
  if (withSite) args.push('--site', site);
  const child = spawn(path.join(desktop, 'devserver'), args, { stdio: ['ignore', 'pipe', 'pipe'] });
  const out = new Lines('devserver stdout');
  const log = new Lines('devserver');
  readLines(child.stdout, out);
  readLines(child.stderr, log);
  const hit = await out.waitFor(/^listening on 127\.0\.0\.1:(\d+)$/, { timeout: 60000 });
  const url = `http://127.0.0.1:${hit.match[1]}/`;
  return {
    url,
    log,
    async stop() {
      if (child.exitCode !== null) return;
      const gone = new Promise((r) => child.once('exit', r));
      child.kill('SIGTERM');
      await gone;
    },
  };
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, 'chromium');
    if (fs.existsSync(p)) return p;
  }
  return '/usr/bin/chromium';
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // No calls home: this machine (and a player's test run) has no business with them.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic'],
  });
}

// A page of the game on a fresh phone-like context, its console collected from the first line.
export async function openPhone(browser, { context } = {}) {
  const ctx = context || (await browser.newContext(phone));
  const page = await ctx.newPage();
  const console_ = new Lines('console');
  page.on('console', (msg) => console_.push(msg.text()));
  page.on('pageerror', (err) => console_.push(`pageerror: ${err.message}`));
  return { context: ctx, page, console: console_ };
}

// Window pixels the game names (y down) to the page's CSS pixels.
export function toPage(page, windowW, x, y) {
  const k = page.viewportSize().width / windowW;
  return { x: x * k, y: y * k };
}

export async function touch(page, windowW, x, y) {
  const at = toPage(page, windowW, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

const boardLine =
  /Board of level (\d+) (ready|resumed|after a pour|after the chip panel): layout ([^;]*); tubes at ([^;]*); (\d+) coins, (\d+) chips \(window (\d+)x(\d+)\)/;
const panelLine = /Panel (\w+) ready: (.*) \(window (\d+)x(\d+)\)/;
const panelClosed = /Panel (\w+) closed/;

export function parseBoard(m) {
  const tubes = {};
  for (const t of m[4].split(' ').filter(Boolean)) {
    const [i, xy] = t.split(':');
    const [x, y] = xy.split(',').map(Number);
    tubes[Number(i)] = { x, y };
  }
  return {
    level: Number(m[1]),
    moment: m[2],
    layout: m[3],
    tubes,
    coins: Number(m[5]),
    chips: Number(m[6]),
    windowW: Number(m[7]),
    windowH: Number(m[8]),
  };
}

export function waitBoard(lines, { from = 0, level, moment } = {}) {
  const re = new RegExp(
    boardLine.source.replace('(\\d+) (ready|resumed|after a pour|after the chip panel)',
      `(${level ?? '\\d+'}) (${moment ?? 'ready|resumed|after a pour|after the chip panel'})`));
  return lines.waitFor(re, { from }).then((hit) => ({ ...parseBoard(hit.match), index: hit.index }));
}

// The desktop game's solver: the pours that sort a layout, as [from, to] pairs.
export function solve(layout) {
  const out = execFileSync(path.join(desktop, 'tulvanor'), ['--solve', layout], { encoding: 'utf8' }).trim();
  if (!/^\d+>\d+( \d+>\d+)*$/.test(out)) throw new Error(`the solver gives no moves for ${layout}: ${out}`);
  return out.split(' ').map((m) => m.split('>').map(Number));
}

// Buttons a player presses first on a panel: where a guide points, the reward, agreeing, going on,
// then closing; leaving the game last of all.
const buttonOrder = ['ClickArea', 'Claim', 'Yes', 'Ok', 'OK', 'Accept', 'Agree', 'Next', 'Check', 'Panel', 'Close', 'No',
  'Exit'];
function rank(name) {
  const i = buttonOrder.findIndex((w) => name.includes(w));
  return i < 0 ? buttonOrder.length - 1 : i;
}

// Plays as a person with one finger: answers each panel that is ready with its best button, and
// pours the board with the solver's moves, tapping where the game says the tubes are. A board is
// played only while no panel is up; a pour that sorts a chip tube brings its panel, so the board
// waits for it to come and go and for the board's line that says it takes taps again. Resolves
// with the first line after `from` that matches `until`.
export async function playUntil(page, lines, until, { from = lines.mark(), timeout = LONG } = {}) {
  const deadline = Date.now() + timeout;
  const open = []; // ready panels, the top last
  let at = from;
  let board = null; // the last board line not yet played
  let chipTubes = 0;
  const sortedChipTubes = (layout) => layout.split('|').filter((t) => t === '100,100,100,100').length;
  const any = new RegExp(`${until.source}|${panelLine.source}|${panelClosed.source}|${boardLine.source}`);
  for (;;) {
    const next = await lines.waitFor(any, { from: at, timeout: Math.max(1, deadline - Date.now()) });
    at = next.index + 1;
    let m;
    if (until.test(next.line)) return next;
    if ((m = next.line.match(panelClosed))) {
      const i = open.findIndex((p) => p.name === m[1]);
      if (i >= 0) open.splice(i, 1);
      if (open.length) await answerPanel(page, open[open.length - 1]);
    } else if ((m = next.line.match(panelLine))) {
      const buttons = m[2] === 'no buttons' ? [] : m[2].split('; ').map((b) => {
        const [, name, x, y] = b.match(/(\w+) at (-?\d+),(-?\d+)/);
        return { name, x: Number(x), y: Number(y) };
      });
      const panel = { name: m[1], buttons, windowW: Number(m[3]) };
      const i = open.findIndex((p) => p.name === panel.name);
      if (i >= 0) open.splice(i, 1);
      open.push(panel);
      await answerPanel(page, panel);
      continue;
    } else if ((m = next.line.match(boardLine))) {
      board = parseBoard(m);
      const chips = sortedChipTubes(board.layout);
      if (board.moment !== 'after a pour') chipTubes = chips;
      else if (chips > chipTubes) {
        chipTubes = chips;
        board.waitForPanel = true;
      }
    }
    if (board && open.length === 0) {
      if (board.waitForPanel) continue;
      const sorted = board.layout.split('|').every((t) => t === '' || (t.split(',').length === 4 && new Set(t.split(',')).size === 1));
      if (!sorted) {
        const [source, target] = solve(board.layout)[0];
        // The destination is touched once the game has taken the pick, as a person sees the
        // tube rise before touching the next one.
        const mark = lines.mark();
        await touch(page, board.windowW, board.tubes[source].x, board.tubes[source].y);
        await lines.waitFor(new RegExp(`Board of level \\d+: tube ${source} picked`), { from: mark, timeout: Math.max(1, deadline - Date.now()) });
        await touch(page, board.windowW, board.tubes[target].x, board.tubes[target].y);
      }
      board = null;
    }
  }
}

async function answerPanel(page, panel) {
  const best = [...panel.buttons].sort((a, b) => rank(a.name) - rank(b.name))[0];
  if (best) await touch(page, panel.windowW, best.x, best.y);
}

// The page made hidden and visible again, as a phone does when the player switches apps. The
// game's own listeners see the same document state and events as on a phone.
export async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Compares two PNG images of the same size in the browser itself (no image library needed):
// both are averaged over blocks of `block` pixels, and a block differs when its mean colour differs
// by more than `threshold` in a channel. Gives the share of differing blocks in the whole picture
// and in each named region ({x, y, w, h} in pixels of the pictures).
export async function differingShare(browser, pngA, pngB, { block = 6, threshold = 40, regions = {} } = {}) {
  const ctx = await browser.newContext();
  const page = await ctx.newPage();
  try {
    return await page.evaluate(async ({ a, b, block, threshold, regions }) => {
      const load = async (b64) => {
        const img = new Image();
        img.src = `data:image/png;base64,${b64}`;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.naturalWidth;
        c.height = img.naturalHeight;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, c.width, c.height);
      };
      const [A, B] = [await load(a), await load(b)];
      if (A.width !== B.width || A.height !== B.height) return { error: `${A.width}x${A.height} vs ${B.width}x${B.height}` };
      const differs = (bx, by) => {
        const sum = [0, 0, 0, 0, 0, 0];
        for (let y = by; y < by + block; ++y) {
          for (let x = bx; x < bx + block; ++x) {
            const i = (y * A.width + x) * 4;
            for (let k = 0; k < 3; ++k) {
              sum[k] += A.data[i + k];
              sum[k + 3] += B.data[i + k];
            }
          }
        }
        return [0, 1, 2].some((k) => Math.abs(sum[k] - sum[k + 3]) / (block * block) > threshold);
      };
      const share = ({ x, y, w, h }) => {
        let differing = 0, blocks = 0;
        const x1 = Math.min(A.width, x + w), y1 = Math.min(A.height, y + h);
        for (let by = Math.max(0, y); by + block <= y1; by += block) {
          for (let bx = Math.max(0, x); bx + block <= x1; bx += block) {
            ++blocks;
            if (differs(bx, by)) ++differing;
          }
        }
        return blocks ? differing / blocks : 0;
      };
      const out = { share: share({ x: 0, y: 0, w: A.width, h: A.height }), width: A.width, height: A.height, regions: {} };
      for (const [name, r] of Object.entries(regions)) out.regions[name] = share(r);
      return out;
    }, { a: pngA.toString('base64'), b: pngB.toString('base64'), block, threshold, regions });
  } finally {
    await ctx.close();
  }
}

// Runs the desktop game headless to its end; resolves with its log lines.
export function runDesktop(args) {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(desktop, 'tulvanor'), ['--headless', ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
    const lines = new Lines('desktop');
    readLines(child.stderr, lines);
    child.on('error', reject);
    child.on('exit', (code) => (code === 0 ? resolve(lines) : reject(lines.failure(`the desktop game exited with ${code}`))));
  });
}
