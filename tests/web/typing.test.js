// Typing on a phone: a tap on a text field focuses the page's hidden text box inside the touch's
// handler (a phone raises its keyboard only then), without scrolling or zooming the page; what
// the keyboard types reaches the game's field, and the account binds against the server.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { freshDir, launchBrowser, openPhone, quickAds, startServer, touch } from './support/harness.js';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const panelLine = /Panel (\w+) ready: (.*) \(window (\d+)x(\d+)\)|Panel WalletGuidePanel closed/;
const order = ['ClickArea', 'Claim', 'Yes', 'Ok', 'OK', 'Accept', 'Agree', 'Next', 'Check', 'Panel', 'Close', 'No', 'Exit'];
const rank = (n) => { const i = order.findIndex((w) => n.includes(w)); return i < 0 ? order.length - 1 : i; };

// Answers the first level's panels as a player does up to the wallet, then taps its cash-out
// button (it stands at the wallet window's centre, 260 canvas units down): the bind panel.
async function openBindPanel(page, lines, scale) {
  let at = 0;
  let wallet = null;
  for (;;) {
    const hit = await lines.waitFor(panelLine, { from: at });
    at = hit.index + 1;
    if (!hit.match[1]) {
      await touch(page, wallet.w, wallet.w / 2, wallet.h / 2 + 260 * scale);
      continue;
    }
    const [, name, list, w, h] = hit.match;
    const buttons = Object.fromEntries(list === 'no buttons' ? [] : list.split('; ').map((b) => {
      const [, n, x, y] = b.match(/(\w+) at (-?\d+),(-?\d+)/);
      return [n, { x: Number(x), y: Number(y) }];
    }));
    if (name === 'BindAccountPanel') return { buttons, w: Number(w) };
    if (name === 'WalletPanel') { wallet = { w: Number(w), h: Number(h) }; continue; }
    const pick = Object.keys(buttons).sort((a, b) => rank(a) - rank(b))[0];
    if (pick) await touch(page, Number(w), buttons[pick].x, buttons[pick].y);
  }
}

const focusedBox = (page) => page.evaluate(() => {
  const e = document.activeElement;
  const s = getComputedStyle(e);
  return { id: e.id, font: s.fontSize, position: s.position, scrollY: window.scrollY,
           zoom: window.visualViewport ? window.visualViewport.scale : 1 };
});

test('a tap on the e-mail field raises the keyboard, and what it types binds the account', async () => {
  const server = await startServer(freshDir('typing'));
  try {
    const { page, console: lines, context } = await openPhone(browser);
    await page.goto(`${server.url}?debug&seed=7&sdk=${quickAds}`);
    const scale = Number((await lines.waitFor(/canvas scale ([\d.]+)/)).match[1]);
    const bind = await openBindPanel(page, lines, scale);
    // The two fields stand 470 and 320 canvas units above the confirm button.
    const confirm = bind.buttons.ConfirmBtn;
    const fields = [confirm.y - 470 * scale, confirm.y - 320 * scale];
    const typeInto = [
      async () => { // key by key, a slip corrected with the keyboard's backspace
        await page.keyboard.type('playex');
        await page.keyboard.press('Backspace');
        await page.keyboard.type('r@example.com');
      },
      async () => { await page.keyboard.insertText('player@example.com'); }, // a suggestion taken whole
    ];
    for (let i = 0; i < fields.length; ++i) {
      await touch(page, bind.w, confirm.x, fields[i]);
      const box = await focusedBox(page);
      assert.deepEqual(box, { id: 'tulvanor-text-entry', font: '16px', position: 'fixed', scrollY: 0, zoom: 1 },
        'the hidden text box has the focus, and the page neither scrolled nor zoomed');
      await typeInto[i]();
      await page.keyboard.press('Enter'); // the keyboard's enter ends the edit
      await page.waitForFunction(() => document.activeElement.id !== 'tulvanor-text-entry');
    }
    const mark = lines.mark();
    const serverMark = server.log.mark();
    await touch(page, bind.w, confirm.x, confirm.y);
    await lines.waitFor(/Panel CashoutPanel ready/, { from: mark });
    await server.log.waitFor(/devserver: link uid=\d+/, { from: serverMark });
    await context.close();
  } finally {
    await server.stop();
  }
});
