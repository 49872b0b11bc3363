// Measures and prints how long the pages take per frame in headless Chromium: drawing (the
// animation frame's own work: the programs' update and draw, and the conversion to the
// browser's pixel order) and presenting (putImageData), with the frame rate and the sizes of
// the pages' files. Run by ./web.sh bench; it never fails on a figure.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('../tests/browser_support');

const site = path.resolve(process.env.QUORBEL_SITE || 'build-web/site');
const measuredSeconds = 3;
// The key that starts each game from its title screen.
const startKeys = {Zentrop: 'Space', Talvoro: 'Space', Serpolin: 'Enter', Dorvex: 'Space'};

// Times every animation frame's callback and the copies to the screen's canvas within it.
function timeFrames() {
    window.frameTimes = [];
    let presenting = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        const start = performance.now();
        put.apply(this, args);
        presenting += performance.now() - start;
    };
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
        presenting = 0;
        const start = performance.now();
        callback(time);
        const total = performance.now() - start;
        window.frameTimes.push({at: start, drawing: total - presenting, presenting});
    });
}

const mean = (values) => values.reduce((sum, value) => sum + value, 0) / Math.max(1, values.length);
const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.floor(share * (values.length - 1))] || 0;

async function measure(page, label) {
    await page.evaluate(() => { window.frameTimes.length = 0; });
    await new Promise((resolve) => setTimeout(resolve, measuredSeconds * 1000));
    const frames = await page.evaluate(() => window.frameTimes);
    const drawing = frames.map((f) => f.drawing);
    const presenting = frames.map((f) => f.presenting);
    const rate = frames.length > 1 ? (frames.length - 1) / ((frames.at(-1).at - frames[0].at) / 1000) : 0;
    console.log(`${label.padEnd(22)} ${rate.toFixed(1).padStart(5)} fps   drawing ${mean(drawing).toFixed(2)} ms ` +
                `(95%: ${percentile(drawing, 0.95).toFixed(2)})   presenting ${mean(presenting).toFixed(2)} ms ` +
                `(95%: ${percentile(presenting, 0.95).toFixed(2)})`);
}

function printSizes() {
    console.log('file                      bytes   gzipped');
    for (const name of fs.readdirSync(site).sort()) {
        const content = fs.readFileSync(path.join(site, name));
        console.log(`${name.padEnd(20)} ${String(content.length).padStart(10)} ${String(zlib.gzipSync(content, {level: 9}).length).padStart(9)}`);
    }
}

(async () => {
    printSizes();
    const site = await web.serveSite();
    const browser = await web.launchBrowser();
    try {
        for (const program of web.sitePages) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.evaluateOnNewDocument(timeFrames);
            await page.goto(site.origin + program + '.html');
            await page.waitForFunction(() => window.frameTimes.length > 10);
            await measure(page, `${program}, first screen`);
            // A game in play is its busiest screen.
            if (startKeys[program]) {
                await page.keyboard.press(startKeys[program]);
                await measure(page, `${program}, in play`);
            }
            await context.close();
        }
    } finally {
        await web.closeBrowser(browser);
        site.server.close();
    }
})();
