// The browser build on a phone: headless Chromium at 20:9 with touch taps play on the menu,
// walks and jumps with two fingers on the on-screen joystick and jump button, picks up a coin,
// turns the phone upright, and finds the coin still counted after a reload. A browser without
// WebGL gets the page's message instead, and a failing copy to the browser's storage is one
// error line while the game plays on.
//
// Deterministic: the game steps a fixed 1/60 s per browser frame (--dt), every wait is for
// a state of the game read from the page's hook (platformer.probe), never for wall time, and
// the level is the practice scene, whatever the menu's play button would load otherwise.
//
// PLATFORMER_WEB_BUILD names the built page's folder (default build-web/game/app) and
// CHROMIUM the browser (default: chromium on PATH).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { startServer } from '../../web/serve.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = path.resolve(process.env.PLATFORMER_WEB_BUILD || path.join(repo, 'build-web/game/app'));
const phone = { width: 915, height: 412 };  // CSS pixels of a 20:9 phone held on its side
const patience = 90_000;  // milliseconds for any one state to be reached, on a slow machine

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM to the browser');
}

// The practice scene's build index, read from the build list the page was made from.
function practiceIndex() {
  const { scenes } = JSON.parse(readFileSync(path.join(repo, 'content/build.json'), 'utf8'));
  const index = scenes.findIndex((scene) => path.basename(scene, '.json') === 'Playground');
  assert.ok(index > 0, 'content/build.json lists the Playground after the menu');
  return index;
}

// Fingers on the touch screen, through the browser's own touch events: each event lists the
// fingers still down, and the browser tells the page which one came, moved or went.
class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }
  async send(type) {
    const touchPoints = [...this.down].map(([id, { x, y }]) => ({ id, x, y, radiusX: 8, radiusY: 8, force: 1 }));
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, point) {
    this.down.set(id, point);
    await this.send('touchStart');
  }
  async move(id, point) {
    this.down.set(id, point);
    await this.send('touchMove');
  }
  async lift(id) {
    this.down.delete(id);
    await this.send(this.down.size ? 'touchMove' : 'touchEnd');
  }
}

function centre(element) {
  const [x, y, w, h] = element.rect;
  return { x: x + w / 2, y: y + h / 2 };
}

// A fresh browser (its own profile) on a server for the build, both closed when `t` ends.
async function launch(t, extraArgs) {
  assert.ok(existsSync(path.join(build, 'index.html')), `${build}/index.html is missing: run scripts/web first`);
  const server = await startServer(build);
  const profile = mkdtempSync(path.join(os.tmpdir(), 'platformer-browser-'));
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args: [
      ...(root ? ['--no-sandbox'] : []),
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
      '--no-first-run', ...extraArgs,
    ],
  });
  t.after(async () => {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  });
  const page = await browser.newPage();
  await page.setViewport({ ...phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  return { page, address: `http://127.0.0.1:${server.address().port}/` };
}

// The game's page on a phone, steered as the tests need it: a fixed 1/60 s a frame, the
// first-run language picture already answered, and play leading to the practice scene.
// `until(what, condition, values)` waits until condition(state, values) holds in the page and
// returns that state; `errors` gathers the page's error lines.
async function openGame(t) {
  const { page, address } = await launch(t, ['--use-angle=swiftshader', '--enable-unsafe-swiftshader']);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  const options = {
    arguments: ['--dt', String(1 / 60), '--seed', '7'],
    storeInit: JSON.stringify({ ImageShown: { int: 1 }, NumEscena: { int: practiceIndex() } }),
  };
  await page.evaluateOnNewDocument((o) => { window.platformerOptions = o; }, options);
  const until = async (what, condition, values = []) => {
    const handle = await page
      .waitForFunction(
        (source, values) => {
          const s = window.platformer && window.platformer.probe('state');
          return s && new Function(`return (${source})`)()(s, values) ? s : null;
        },
        { timeout: patience, polling: 'raf' },
        condition.toString(),
        values,
      )
      .catch((error) => {
        throw new Error(`waiting for ${what}: ${error.message}`);
      });
    return handle.jsonValue();
  };
  const ui = () => page.evaluate(() => window.platformer.probe('ui'));
  const fingers = new Fingers(await page.createCDPSession());
  // Waits for the main menu and answers the device's screens over it (the consent form at
  // start-up) as a player does, with a tap.
  const menu = async () => {
    await until('the main menu', (s) => s.scene === 'MenuPrincipal' && s.frame > 60);
    for (let answered = 0; ; ++answered) {
      const shown = await until('the main menu', (s) => s.scene === 'MenuPrincipal');
      if (!shown.deviceScreen) return shown;
      assert.ok(answered < 3, `the ${shown.deviceScreen} keeps showing`);
      const button = (await ui()).find((e) => e.components.includes(shown.deviceScreen));
      await fingers.press(0, centre(button));
      await fingers.lift(0);
      await until(`the ${shown.deviceScreen} answered`, (s, [screen]) => s.deviceScreen !== screen, [shown.deviceScreen]);
    }
  };
  // Taps the menu's play button and waits for the level with its player.
  const play = async () => {
    const button = (await ui()).find((e) => e.name === 'Jugar');
    assert.ok(button, 'the menu shows its play button');
    await fingers.press(0, centre(button));
    await fingers.lift(0);
    return until('the practice scene with the player', (s) => s.scene === 'Playground' && s.player);
  };
  return { page, address, errors, until, ui, fingers, menu, play };
}

test('a phone plays the browser build with touch and keeps its progress across a reload', async (t) => {
  const { page, address, errors, until, ui, fingers, menu, play } = await openGame(t);
  const coins = (s) => (s.store.MonedasSave ? s.store.MonedasSave.int : 0);

  await page.goto(address);
  const shown = await menu();
  // The 20:9 screen is filled: the game's screen has the page's shape, no bars.
  assert.ok(Math.abs(shown.screen[0] / shown.screen[1] - phone.width / phone.height) < 0.01, `screen ${shown.screen}`);

  const level = await play();
  const start = await until('the player settled', (s, [frame]) => s.frame > frame, [level.frame + 45]);
  const elements = await ui();
  const joystick = elements.find((e) => e.components.includes('Joystick'));
  const jump = elements.find((e) => e.components.includes('BotonPress2'));
  assert.ok(joystick && jump, 'the level shows the joystick and the jump button');

  // Finger one holds the joystick full right until a coin is picked up.
  const stick = centre(joystick);
  await fingers.press(1, stick);
  await fingers.move(1, { x: stick.x + joystick.rect[2] / 2, y: stick.y });
  const picked = await until('a coin picked up',
    (s, [before]) => (s.store.MonedasSave ? s.store.MonedasSave.int : 0) > before, [coins(start)]);
  assert.ok(picked.player[0] > start.player[0] + 0.5, `the player walked right: ${start.player} → ${picked.player}`);

  // Finger two presses jump while finger one still holds the joystick.
  await fingers.press(2, centre(jump));
  const jumped = await until('a jump', (s, [height]) => s.player[1] > height, [picked.player[1] + 0.5]);
  assert.ok(jumped.player[0] > picked.player[0], 'the player kept walking while jumping');
  await fingers.lift(2);
  await fingers.lift(1);

  // Turned upright, the game's screen takes the page's new shape: a taller view, no bars.
  await page.setViewport({ width: phone.height, height: phone.width, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await until('the screen turned upright',
    (s, [aspect]) => Math.abs(s.screen[0] / s.screen[1] - aspect) < 0.01, [phone.height / phone.width]);

  // Once the browser's storage holds every change, a reload starts with the coins counted.
  const counted = coins(jumped);
  await until('the progress copied to the browser\'s storage',
    (s) => s.storage.persistent && s.storage.changes === s.storage.copied);
  await page.reload();
  const again = await menu();
  assert.equal(coins(again), counted, 'the coins survive the reload');

  assert.deepEqual(errors, [], 'the page logged no errors');
});

test('a browser without WebGL gets a message instead of the game', async (t) => {
  const { page, address } = await launch(t, ['--disable-webgl', '--disable-3d-apis']);
  await page.goto(address);
  await page.waitForSelector('#message:not([hidden])', { timeout: patience });
  const shown = await page.$eval('#message', (m) => m.textContent);
  assert.match(shown, /WebGL/);
  assert.equal(await page.evaluate(() => Boolean(window.Module && window.Module.calledRun)), false, 'the game did not start');
});

test('a copy to the browser\'s storage that fails is one error line, and the game goes on', async (t) => {
  const { page, address, errors, until, ui, fingers, menu, play } = await openGame(t);
  await page.goto(address);
  await menu();
  await until('the start-up changes copied', (s) => s.storage.changes > 0 && s.storage.changes === s.storage.copied);
  await page.evaluate(() => {
    window.failedCopies = 0;
    window.Module.FS.syncfs = (populate, callback) => {
      window.failedCopies += 1;
      (typeof populate === 'function' ? populate : callback)(new Error('the disk is full'));
    };
  });
  // Play spends a life and a coin picked up in the level counts: two changes, two failed copies.
  await play();
  const joystick = (await ui()).find((e) => e.components.includes('Joystick'));
  await fingers.press(1, centre(joystick));
  await fingers.move(1, { x: centre(joystick).x + joystick.rect[2] / 2, y: centre(joystick).y });
  const later = await until('a coin picked up', (s) => s.store.MonedasSave && s.store.MonedasSave.int > 0);
  await fingers.lift(1);
  assert.ok(later.storage.failing, 'the failure is known');
  assert.ok((await page.evaluate(() => window.failedCopies)) >= 2, 'more than one copy failed');
  assert.deepEqual(errors.filter((line) => /store:/.test(line)), [
    "error: store: cannot keep the progress in the browser's storage (the disk is full); " +
      'what changed since the last copy is lost when the page closes',
  ]);
});
