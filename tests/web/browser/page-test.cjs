// The page against the simulated device, as a technician uses it: connect (which reads the
// device), an entry the tool corrects on leaving it, a write whose changes are looked at
// first, and the runtime values with the monitor's chart. Screenshots for review.
//   node page-test.cjs URL SCREENSHOT_DIR
'use strict';
const puppeteer = require('puppeteer-core');
const path = require('path');

const [url, shots] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function check(condition, what) {
  if (!condition) throw new Error('failed: ' + what);
  console.log('ok - ' + what);
}

// Waits until `ready` (run in the page) holds, answering every message box meanwhile with
// the first of `answers` it offers.
async function until(page, ready, what, answers = ['ok', 'yes'], seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await page.evaluate(ready)) return;
    for (const answer of answers) {
      const button = await page.$(`#dialog-layer:not([hidden]) [data-answer="${answer}"]`);
      if (button) { await button.click(); break; }
    }
    await sleep(100);
  }
  throw new Error('timed out waiting for ' + what);
}

const field = (name) => `[data-control="${name}"]`;
const shot = (page, name) => page.screenshot({ path: path.join(shots, name + '.png'), fullPage: true });

async function openSheetOf(page, control) {
  const sheet = await page.$eval(field(control), (el) => el.closest('.sheet').dataset.control);
  await page.click(`[data-sheet="${sheet}"]`);
  await until(page, new Function(`return !document.querySelector('${field(sheet)}').classList.contains('hidden')`),
              'the page of ' + control);
}

async function main() {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    page.on('pageerror', (error) => { console.log('page error: ' + error.message); process.exitCode = 1; });
    await page.goto(url);
    await page.waitForSelector(field('ConnectButton'));
    check(!(await page.evaluate(() => location.search.includes('token'))), 'the token leaves the address bar');
    await shot(page, '01-home');

    const started = Date.now();
    await page.click(field('ConnectButton'));
    await until(page, () => /were read correctly from the device/.test(
      document.querySelector('[data-control="StatusBar1"]').textContent), 'the read to fill the pages');
    console.log(`read: ${Date.now() - started} ms from the click to the filled pages`);
    await shot(page, '02-read');
    await until(page, () => document.getElementById('dialog-layer').hidden, 'the read\'s closing box');

    await openSheetOf(page, 'FlowratePulsesEdit');
    await page.click(field('FlowratePulsesEdit'), { clickCount: 3 });
    await page.keyboard.type('999');
    await page.keyboard.press('Tab');
    await until(page, () => document.querySelector('[data-control="FlowratePulsesEdit"]').value === '255',
                'the entry corrected to 255');
    check(true, 'an entry of 999 pulses is corrected to 255 on leaving');
    await shot(page, '03-corrected');

    await page.click(field('UploadButton'));
    await until(page, () => !!document.querySelector('#dialog-layer:not([hidden]) [data-answer="showChanges"]'),
                'the write confirmation', []);
    await shot(page, '04-confirm');
    await page.click('[data-answer="showChanges"]');
    await until(page, () => !!document.querySelector('.window.modal [data-control="HeadingLabel"]'),
                'the list of changes', []);
    const heading = await page.$eval('.window.modal [data-control="HeadingLabel"]', (el) => el.textContent);
    check(/The write will change 1 parameter/.test(heading), 'Show changes lists the one change: ' + heading);
    await shot(page, '05-changes');
    await page.click('.window.modal [data-control="CloseButton"]');
    await until(page, () => /written correctly/.test(document.querySelector('[data-control="StatusBar1"]').textContent),
                'the write to finish');
    check(true, 'the write went through');
    await shot(page, '06-written');
    await until(page, () => document.getElementById('dialog-layer').hidden, 'the write\'s closing box');

    await openSheetOf(page, 'MonitorCheck');
    await page.click(field('MonitorCheck') + ' input');
    await until(page, () => document.querySelector('[data-control="MonitorCheck"] input').checked &&
                chartState && chartState.points.length >= 3, 'three samples of the monitor in the chart');
    check(true, 'the samples of the monitor are drawn in the chart');
    await shot(page, '07-runtime');

    // The link's menu opens the diagnostic windows of the model beside the main window.
    for (const [command, name] of [['trafficMonitor', '08-traffic'], ['findDevice', '09-find-device']]) {
      const before = await page.$$eval('.window', (list) => list.length);
      await page.click(`[data-command="${command}"]`);
      await until(page, new Function(`return document.querySelectorAll('.window').length > ${before}`),
                  'the window of ' + command);
      check(true, command + ' opens its window');
      await shot(page, name);
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => { console.error(error.message); process.exit(1); });
