// The pages in Debian's headless Chromium: each opens and keeps drawing, their first frames
// equal the desktop's for the same state, keys and clicks reach the programs, and a best score
// lives in the browser's storage, across a reload and into the menu.
'use strict';

const {describe, it, before, after} = require('node:test');
const assert = require('node:assert/strict');
const web = require('./browser_support');

// The games' random courses and skies come from their seeds; the tests give their pages this one.
const gameSeed = 17;
// The entry the score store keeps Zentrop's best under, and the text it holds.
const zentropScoreEntry = 'Quorbel/Zentrop.score';
const scoreText = /^(\d+)\r\n$/;

// Where the menu draws things (launcher/menu_layout.h): the card of catalogue index i, a point
// of a card's background that no text covers, and the box of a card's label.
const card = (index) => {
    const x0 = 362 * (index % 2);
    const top = 112 + 88 * Math.floor(index / 2);
    return {left: x0 + 24, top, right: x0 + 374, bottom: top + 80, x0};
};
const cardBackground = (index) => [card(index).x0 + 300, card(index).top + 77];
const cardLabel = (index) => {
    const {x0, top} = card(index);
    return {left: x0 + 234, top: top + 14, right: x0 + 360, bottom: top + 36};
};
const catalogIndex = {Talvoro: 2, Zentrop: 3};
const selectedCardColour = [48, 54, 92];
const otherCardColour = [30, 34, 60];

let site;
let browser;
let context;

before(async () => {
    site = await web.serveSite();
    browser = await web.launchBrowser();
});

after(async () => {
    if (browser) await web.closeBrowser(browser);
    site?.server.close();
});

// Every test starts from empty storage: a context of its own.
async function freshContext() {
    await context?.close();
    context = await browser.createBrowserContext();
    return context;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe('every page', () => {
    it('is built for each program, with the menu as the site\'s index', () => {
        for (const program of web.collection) assert.ok(web.sitePages.includes(program), program);
    });

    it('goes with the licence of the font cut it is drawn with', () => {
        const licence = require('node:fs').readFileSync(require('node:path').join(web.site, 'NotoSansCJKjp-OFL.txt'), 'utf8');
        assert.match(licence, /Noto Sans CJK JP/);
        assert.match(licence, /SIL OPEN FONT LICENSE Version 1\.1/);
    });

    for (const program of web.sitePages) {
        it(`${program} opens, titled, and shows its first frame without errors`, async () => {
            const page = await web.openPage(await freshContext(), site.origin, program);
            await sleep(500);
            assert.equal(await page.title(), program);
            assert.deepEqual(page.errors, []);
        });
    }

    it('index.html opens the menu', async () => {
        const page = await (await freshContext()).newPage();
        await page.goto(site.origin);
        await page.waitForFunction(() => location.pathname.endsWith('/Quorbel.html'));
    });
});

describe('first frames equal the desktop\'s', () => {
    it('the menu, with the site\'s games available and no scores', async () => {
        const page = await web.openPage(await freshContext(), site.origin, 'Quorbel');
        const expected = web.referenceFrame('web_menu_reference', web.sitePages);
        assert.equal(web.compareFrames('menu-first-frame', await web.firstFrame(page), expected), null);
    });

    for (const game of web.collection.filter((program) => program !== 'Quorbel')) {
        it(`${game}'s title screen, from the same seed`, async () => {
            const page = await web.openPage(await freshContext(), site.origin, game, {seed: gameSeed});
            const expected = web.referenceFrame(`web_${game.toLowerCase()}_reference`, [gameSeed, 0]);
            assert.equal(web.compareFrames(`${game.toLowerCase()}-first-frame`, await web.firstFrame(page), expected),
                         null);
        });
    }
});

describe('input reaches the programs', () => {
    it('the arrows move the menu\'s selection', async () => {
        const page = await web.openPage(await freshContext(), site.origin, 'Quorbel');
        const shown = await page.evaluate(() => window.shownFrames.count);
        await page.keyboard.press('ArrowDown');
        await page.waitForFunction((before) => window.shownFrames.count > before + 1, {}, shown);
        const frame = await web.currentFrame(page);
        assert.deepEqual(web.pixelAt(frame, ...cardBackground(catalogIndex.Talvoro)), selectedCardColour);
        assert.deepEqual(web.pixelAt(frame, ...cardBackground(0)), otherCardColour);
    });

    it('a click on a game\'s card, and Enter on it, each open its page in a new tab', async () => {
        const tabs = await freshContext();
        const page = await web.openPage(tabs, site.origin, 'Quorbel');
        const zentrop = card(catalogIndex.Zentrop);
        const zentropTabs = () => tabs.targets().filter((target) => target.url().endsWith('/Zentrop.html')).length;
        const clicked = tabs.waitForTarget((target) => target.url().endsWith('/Zentrop.html'), {timeout: 10000});
        await page.mouse.click((zentrop.left + zentrop.right) / 2, (zentrop.top + zentrop.bottom) / 2);
        await clicked;
        await page.bringToFront();
        await page.keyboard.press('Enter');
        for (let waited = 0; zentropTabs() < 2 && waited < 10000; waited += 50) await sleep(50);
        assert.equal(zentropTabs(), 2);
    });

    it('Enter starts Serpolin, whose snake then moves on its own timer', async () => {
        const page = await web.openPage(await freshContext(), site.origin, 'Serpolin', {seed: gameSeed});
        await page.keyboard.press('Enter');
        await sleep(500);
        const first = await web.currentFrame(page);
        await sleep(500);
        const later = await web.currentFrame(page);
        assert.notEqual(first.rgba.compare(later.rgba), 0, 'the board did not change');
        assert.deepEqual(page.errors, []);
    });

    it('Esc ends the menu, which takes its canvas off the page', async () => {
        const page = await web.openPage(await freshContext(), site.origin, 'Quorbel');
        await page.keyboard.press('Escape');
        await page.waitForFunction(() => document.getElementById('screen').style.visibility === 'hidden');
    });
});

describe('best scores', () => {
    it('a finished Zentrop run saves its best, which survives a reload and shows on the menu\'s card',
       async () => {
           const tabs = await freshContext();
           const menu = await web.openPage(tabs, site.origin, 'Quorbel');
           const zentrop = await web.openPage(tabs, site.origin, 'Zentrop', {seed: gameSeed});
           await zentrop.bringToFront();
           // Left alone after the start, the square runs into the first spike on its side.
           await zentrop.keyboard.press('Space');
           const stored = await zentrop.waitForFunction(
               (entry) => localStorage.getItem(entry), {timeout: 30000}, zentropScoreEntry);
           const text = await stored.jsonValue();
           assert.match(text, scoreText);
           const best = Number(scoreText.exec(text)[1]);
           assert.ok(best > 0);

           // Back on the menu's tab, which the browser paused while it was hidden, the menu reads
           // the scores again within about a second.
           await menu.bringToFront();
           await sleep(1500);
           const menuExpected = web.referenceFrame('web_menu_reference',
                                                   web.sitePages.map((p) => (p === 'Zentrop' ? `Zentrop=${best}` : p)));
           assert.equal(web.compareFrames('menu-new-best', await web.currentFrame(menu), menuExpected,
                                          cardLabel(catalogIndex.Zentrop)), null);

           await zentrop.bringToFront();
           await zentrop.reload();
           await zentrop.waitForFunction(() => window.shownFrames.count > 0);
           const titleExpected = web.referenceFrame('web_zentrop_reference', [gameSeed, best]);
           assert.equal(web.compareFrames('zentrop-after-reload', await web.firstFrame(zentrop), titleExpected), null);
           assert.deepEqual(zentrop.errors, []);
       });
});

describe('sound', () => {
    it('a flip in Zentrop plays the desktop\'s samples through Web Audio, and M silences the page', async () => {
        const tabs = await freshContext();
        const zentrop = await web.openPage(tabs, site.origin, 'Zentrop', {seed: gameSeed});
        await zentrop.bringToFront();
        assert.equal(await zentrop.evaluate(() => Boolean(window.Module.quorbelSound)), false,
                     'no audio before the player has done something');
        await zentrop.keyboard.press('Space');  // starts the run
        await zentrop.keyboard.press('Space');  // flips
        await zentrop.waitForFunction(() => window.Module.quorbelSound?.buffers.length > 0, {timeout: 10000});
        const played = await zentrop.evaluate(() => Array.from(window.Module.quorbelSound.buffers[0].getChannelData(0)));
        const expected = web.referenceSamples('web_zentrop_sound_reference');
        // The same numbers; a zero's sign is not part of a sample.
        const unsignedZero = (samples) => samples.map((s) => (s === 0 ? 0 : s));
        assert.equal(played.length, expected.length);
        assert.deepEqual(unsignedZero(played), unsignedZero(expected));
        assert.equal(await zentrop.evaluate(() => window.Module.quorbelSound.buffers[0].sampleRate), 48000);

        await zentrop.keyboard.press('KeyM');
        assert.equal(await zentrop.evaluate((entry) => localStorage.getItem(entry), 'Quorbel/Sound.setting'), 'off\r\n');
        const voicesBefore = await zentrop.evaluate(() => window.Module.quorbelSound.voices.length);
        await zentrop.keyboard.press('Space');
        assert.ok(await zentrop.evaluate(() => window.Module.quorbelSound.voices.length) <= voicesBefore,
                  'a flip after M started a voice');
        assert.deepEqual(zentrop.errors, []);
    });
});

describe('the web back end, on its probe page', () => {
    // Waits for the probe's console line that matches pattern, and returns its match.
    const line = async (page, pattern) => {
        for (let waited = 0; waited < 5000; waited += 50) {
            for (const text of page.lines) {
                const match = pattern.exec(text);
                if (match) return match;
            }
            await sleep(50);
        }
        assert.fail(`no line like ${pattern} in ${JSON.stringify(page.lines)}`);
    };

    it('ticks the frame timer once per shown frame and a 10 ms timer on its own period', async () => {
        const page = await web.openPage(await freshContext(), site.origin, 'WebProbe');
        await sleep(2000);
        await page.keyboard.press('KeyT');
        const [, frameTicks, ownTicks, paints] = (await line(page, /^ticks (\d+) (\d+) (\d+) (\d+)$/)).map(Number);
        // Every frame tick invalidates, and each invalidation is one paint at the next frame.
        assert.ok(Math.abs(frameTicks - paints) <= 2, `${frameTicks} frame ticks, ${paints} paints`);
        // 100 ticks a second against the display's 60 frames: clearly more than one per frame.
        assert.ok(ownTicks > frameTicks * 1.2, `${ownTicks} timer ticks, ${frameTicks} frames`);
    });

    it('gives held keys as repeats and leaves Alt and Control combinations to the browser', async () => {
        const page = await web.openPage(await freshContext(), site.origin, 'WebProbe');
        await page.keyboard.down('KeyP');
        await page.keyboard.down('KeyP');
        await page.keyboard.up('KeyP');
        for (const modifier of ['Alt', 'Control']) {
            await page.keyboard.down(modifier);
            await page.keyboard.press('KeyK');
            await page.keyboard.up(modifier);
        }
        await page.keyboard.press('Enter');
        await line(page, /^key 13 0$/);
        assert.deepEqual(page.lines.filter((text) => text.startsWith('key')), ['key 80 0', 'key 80 1', 'key 13 0']);
    });

    const keyLines = (page) => page.lines.filter((text) => /^(key|up) /.test(text) || text === 'inactive');

    it('gives every key that went down one key-up with the code of its press, and none for the browser\'s own',
       async () => {
           const page = await web.openPage(await freshContext(), site.origin, 'WebProbe');
           await page.keyboard.down('KeyP');
           await page.keyboard.down('ArrowLeft');
           await page.keyboard.up('KeyP');
           await page.keyboard.up('ArrowLeft');
           await page.keyboard.down('Alt');
           await page.keyboard.press('KeyK');
           await page.keyboard.up('Alt');
           // The layout's meaning changed between press and release (a layout switched): the
           // key at that place comes up as what it went down as.
           await page.evaluate(() => {
               window.dispatchEvent(new KeyboardEvent('keydown', {key: 's', code: 'KeyS'}));
               window.dispatchEvent(new KeyboardEvent('keyup', {key: 'o', code: 'KeyS'}));
           });
           await page.keyboard.press('Enter');
           await line(page, /^up 13 from 0$/);
           assert.deepEqual(keyLines(page), ['key 80 0', 'key 37 0', 'up 80 from 0', 'up 37 from 0', 'key 83 0',
                                             'up 83 from 0', 'key 13 0', 'up 13 from 0']);
       });

    it('lets every held key up before it deactivates, and not again when it is let go later', async () => {
        const tabs = await freshContext();
        const page = await web.openPage(tabs, site.origin, 'WebProbe');
        await page.keyboard.down('KeyW');
        await page.keyboard.down('ArrowUp');
        const other = await tabs.newPage();
        await other.bringToFront();
        await line(page, /^inactive$/);
        await page.bringToFront();
        await page.waitForFunction(() => document.visibilityState === 'visible');
        await page.keyboard.up('KeyW');
        await page.keyboard.up('ArrowUp');
        await page.keyboard.press('Enter');
        await line(page, /^up 13 from 0$/);
        assert.deepEqual(keyLines(page), ['key 87 0', 'key 38 0', 'up 87 from 0', 'up 38 from 0', 'inactive',
                                          'key 13 0', 'up 13 from 0']);
    });

    it('counts its ticks from where a desktop\'s clock stands an hour after boot, not from 0', async () => {
        const page = await web.openPage(await freshContext(), site.origin, 'WebProbe');
        const [, createdAt] = await line(page, /^create at (\d+)$/);
        assert.ok(Number(createdAt) >= 3600 * 1000, `created at tick ${createdAt}`);
    });

    it('gives clicks and moves in canvas pixels, also where the page shows the canvas scaled', async () => {
        const page = await web.openPage(await freshContext(), site.origin, 'WebProbe');
        const box = await page.evaluate(() => {
            const canvas = document.getElementById('screen');
            canvas.style.width = `${canvas.width * 2}px`;
            const rect = canvas.getBoundingClientRect();
            return {left: rect.left, top: rect.top};
        });
        await page.mouse.move(box.left + 60, box.top + 40);
        await page.mouse.click(box.left + 200, box.top + 100);
        await line(page, /^click 100 50$/);
        assert.ok(page.lines.includes('move 30 20'), JSON.stringify(page.lines));
    });

    it('deactivates once when its tab is hidden, and activates again when it is shown', async () => {
        const tabs = await freshContext();
        const page = await web.openPage(tabs, site.origin, 'WebProbe');
        const activations = () => page.lines.filter((text) => /^(in)?active$/.test(text));
        // A page that opens in front is active from the start, as a window that gets the focus.
        assert.deepEqual(activations(), ['active']);
        const other = await tabs.newPage();
        await other.bringToFront();
        await line(page, /^inactive$/);
        await page.bringToFront();
        await page.waitForFunction(() => document.visibilityState === 'visible');
        for (let waited = 0; activations().length < 3 && waited < 5000; waited += 50) await sleep(50);
        assert.deepEqual(activations(), ['active', 'inactive', 'active']);
    });
});
