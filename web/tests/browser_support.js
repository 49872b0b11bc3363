// What the browser tests share: the site on a private local server, Debian's Chromium driven by
// puppeteer-core, pages watched from their first frame on, and frames compared pixel for pixel
// with the desktop's, the actual picture and a diff written on a mismatch.
'use strict';

const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const png = require('./png');

const site = path.resolve(process.env.QUORBEL_SITE || 'build-web/site');
// Pages the tests open beside the site's, such as the back end's probe.
const testPages = path.resolve(process.env.QUORBEL_TEST_PAGES || 'build-web/test-pages');
const references = path.resolve(process.env.QUORBEL_WEB_REFERENCES || 'build/web-references');
const artifacts = path.resolve(process.env.QUORBEL_TEST_ARTIFACTS || 'build-web/test-artifacts');

// The programs of the native build, which the site must hold a page of each: the launcher first.
const collection = fs.readFileSync(path.join(references, 'collection.txt'), 'utf8').split('\n').filter(Boolean);

// The programs whose pages the site holds.
const sitePages = fs.readdirSync(site)
    .filter((name) => name.endsWith('.html') && name !== 'index.html')
    .map((name) => name.slice(0, -'.html'.length))
    .sort();

const contentTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// The file of the site or of the test pages that a request names, or null.
function servedFile(url) {
    const name = decodeURIComponent(new URL(url, 'http://localhost').pathname).slice(1) || 'index.html';
    for (const folder of [site, testPages]) {
        const file = path.join(folder, path.normalize(name));
        if (file.startsWith(folder + path.sep) && fs.existsSync(file)) return file;
    }
    return null;
}

// Serves the site and the test pages on 127.0.0.1 at a port of the system's choosing.
async function serveSite() {
    const server = http.createServer((request, response) => {
        const file = servedFile(request.url);
        if (!file) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream'});
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {server, origin: `http://127.0.0.1:${server.address().port}/`};
}

async function launchBrowser() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorbel-chromium-'));
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--force-color-profile=srgb'];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args,
                                            userDataDir: profile});
    browser.profile = profile;
    return browser;
}

// Closes the browser, then removes its profile, which it writes to until it has ended.
async function closeBrowser(browser) {
    await browser.close();
    fs.rmSync(browser.profile, {recursive: true, force: true});
}

// Runs in every page before its scripts: the random source gives seed (when set) as the four
// little-endian bytes std::random_device reads, and the page's frames are counted, the first
// one kept as it was shown.
function watchFrames(seed) {
    if (seed !== null) {
        const bytes = [seed & 0xFF, (seed >>> 8) & 0xFF, (seed >>> 16) & 0xFF, (seed >>> 24) & 0xFF];
        let next = 0;
        crypto.getRandomValues = (array) => {
            const view = new Uint8Array(array.buffer, array.byteOffset, array.byteLength);
            for (let i = 0; i < view.length; ++i) view[i] = bytes[next++ % 4];
            return array;
        };
    }
    // Frames leave the page as base64 text, which is quick to hand over.
    window.encodeImage = (image) => {
        let binary = '';
        const step = 0x8000;
        for (let at = 0; at < image.data.length; at += step) {
            binary += String.fromCharCode.apply(null, image.data.subarray(at, at + step));
        }
        return {width: image.width, height: image.height, data: btoa(binary)};
    };
    const put = CanvasRenderingContext2D.prototype.putImageData;
    window.shownFrames = {count: 0, first: null};
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        put.apply(this, args);
        if (this.canvas.id !== 'screen') return;
        if (!window.shownFrames.first) {
            window.shownFrames.first = this.getImageData(0, 0, this.canvas.width, this.canvas.height);
        }
        ++window.shownFrames.count;
    };
}

// Opens program's page in context. The page's errors are collected in page.errors, the lines
// it writes to the console in page.lines.
async function openPage(context, origin, program, {seed = null} = {}) {
    const page = await context.newPage();
    page.errors = [];
    page.lines = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('console', (message) => {
        (message.type() === 'error' ? page.errors : page.lines).push(message.text());
    });
    await page.evaluateOnNewDocument(watchFrames, seed);
    await page.goto(origin + program + '.html');
    await page.waitForFunction(() => window.shownFrames.count > 0);
    return page;
}

function imageFromPage(encoded) {
    return {width: encoded.width, height: encoded.height, rgba: Buffer.from(encoded.data, 'base64')};
}

// The first frame the page showed.
async function firstFrame(page) {
    return imageFromPage(await page.evaluate(() => window.encodeImage(window.shownFrames.first)));
}

// What the page's canvas shows now.
async function currentFrame(page) {
    return imageFromPage(await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        return window.encodeImage(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height));
    }));
}

// The reference frame a native tool draws: tool output.png arguments...
function referenceFrame(tool, args) {
    const output = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorbel-reference-')), 'frame.png');
    childProcess.execFileSync(path.join(references, tool), [output, ...args.map(String)], {stdio: 'inherit'});
    const frame = png.decode(fs.readFileSync(output));
    fs.rmSync(path.dirname(output), {recursive: true, force: true});
    return frame;
}

// The pixels of rect ({left, top, right, bottom}, the whole frame by default) where actual and
// expected differ. On a mismatch both pictures and a diff (the differing pixels in magenta over
// a dimmed copy of the expected frame) go to the artifacts folder under name.
// The raw 32-bit floats a native reference tool writes, as numbers.
function referenceSamples(tool) {
    const output = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorbel-reference-')), 'samples.f32');
    childProcess.execFileSync(path.join(references, tool), [output], {stdio: 'inherit'});
    const bytes = fs.readFileSync(output);
    fs.rmSync(path.dirname(output), {recursive: true, force: true});
    const samples = [];
    for (let offset = 0; offset + 4 <= bytes.length; offset += 4) samples.push(bytes.readFloatLE(offset));
    return samples;
}

function compareFrames(name, actual, expected, rect = null) {
    if (actual.width !== expected.width || actual.height !== expected.height) {
        return `${name}: ${actual.width}x${actual.height} instead of ${expected.width}x${expected.height}`;
    }
    const {left, top, right, bottom} = rect || {left: 0, top: 0, right: actual.width, bottom: actual.height};
    const diff = Buffer.from(expected.rgba);
    for (let i = 0; i < diff.length; i += 4) diff.set([diff[i] >> 2, diff[i + 1] >> 2, diff[i + 2] >> 2], i);
    let differing = 0;
    for (let y = top; y < bottom; ++y) {
        for (let x = left; x < right; ++x) {
            const i = (y * actual.width + x) * 4;
            if (actual.rgba.compare(expected.rgba, i, i + 3, i, i + 3) !== 0) {
                ++differing;
                diff.set([255, 0, 255], i);
            }
        }
    }
    if (differing === 0) return null;
    fs.mkdirSync(artifacts, {recursive: true});
    const write = (suffix, image) => fs.writeFileSync(path.join(artifacts, `${name}-${suffix}.png`), png.encode(image));
    write('actual', actual);
    write('expected', expected);
    write('diff', {width: actual.width, height: actual.height, rgba: diff});
    return `${name}: ${differing} pixels differ; pictures in ${artifacts}`;
}

// The colour at (x, y) of a frame, as [red, green, blue].
function pixelAt(frame, x, y) {
    const i = (y * frame.width + x) * 4;
    return [...frame.rgba.subarray(i, i + 3)];
}

module.exports = {site, collection, sitePages, serveSite, launchBrowser, closeBrowser, openPage, firstFrame, currentFrame, referenceFrame,
                  referenceSamples,
                  compareFrames, pixelAt};
