// SPDX-License-Identifier: MIT
// The web edition's weight and speed: everything the page loads, compressed with gzip -9, and
// the time from navigation to the first result of a permalink in headless Chromium (median of
// repeated loads, each in a fresh page).
// Usage: node bench/web/page.mjs [SITE] [LOADS]   (after scripts/web --test, which installs
// the web folder's npm packages; SITE defaults to build/web/site)
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const repository = resolve(import.meta.dirname, "../..");
const { chromium } = createRequire(`${repository}/web/package.json`)("playwright-core");
const site = resolve(process.argv[2] ?? `${repository}/build/web/site`);
const loads = Number(process.argv[3] ?? 30);
const permalink = `${pathToFileURL(`${site}/index.html`).href}#step-up&vin=5&vout=12&iout=200`;

const browser = await chromium.launch({
  executablePath: process.env.CORVALEN_CHROMIUM ?? "/usr/bin/chromium",
  args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run"],
});
const context = await browser.newContext();
// The moment the first result is written, on the page's clock, which starts at navigation.
await context.addInitScript(() => {
  new MutationObserver((changes, observer) => {
    const result = document.getElementById("result-Freq");
    if (result && result.textContent !== "") {
      window.corvalenFirstResult = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
});

const loaded = new Set();
const times = [];
for (let i = 0; i < loads; ++i) {
  const page = await context.newPage();
  page.on("requestfinished", (request) => loaded.add(request.url()));
  await page.goto(permalink);
  await page.waitForFunction(() => window.corvalenFirstResult !== undefined);
  times.push(await page.evaluate(() => window.corvalenFirstResult));
  // What the page loads after its first result (the schematic) counts in its weight as well.
  await page.waitForSelector("body[data-ready=true]", { state: "attached" });
  await page.close();
}
await browser.close();

let compressed = 0;
for (const url of loaded) {
  const bytes = gzipSync(readFileSync(new URL(url)), { level: 9 }).length;
  compressed += bytes;
  console.log(`${String(bytes).padStart(8)} B gzip -9  ${url.slice(url.lastIndexOf("/") + 1)}`);
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`${String(compressed).padStart(8)} B gzip -9  everything the page loads`);
console.log(`navigation to the first result of a permalink: median ${median.toFixed(1)} ms, ` +
  `fastest ${times[0].toFixed(1)} ms, slowest ${times.at(-1).toFixed(1)} ms over ${loads} loads`);
