// SPDX-License-Identifier: MIT
// Where the tests find the site and the native command-line program, and how they open the page.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { expect } from "@playwright/test";

const kRepository = resolve(import.meta.dirname, "../..");
export const kSite = resolve(process.env.CORVALEN_SITE ?? `${kRepository}/build/web/site`);
export const kCli = process.env.CORVALEN_CLI ?? `${kRepository}/build/ci/cli/corvalen-cli`;

export const kPageUrl = pathToFileURL(`${kSite}/index.html`).href;

// The fields in the window's reading order, which is also its tab order: the key of the address
// and of the command line, the name the core gives a refused field, and the start-up text.
export const kFields = [
  { key: "vin", name: "Vin", label: "Vin (min.)", startup: "10" },
  { key: "vout", name: "Vout", label: "Vout", startup: "5" },
  { key: "vf", name: "VF", label: "VF(5819)", startup: "0.7" },
  { key: "vsat", name: "Vsat", label: "Vsat(Q1)", startup: "0.2" },
  { key: "iout", name: "Io", label: "Iout (mA)", startup: "500" },
  { key: "vrip", name: "Vrip", label: "Vrip(mV)", startup: "100" },
  { key: "ct", name: "CT", label: "CT (pF)", startup: "500" },
  { key: "r1", name: "R1", label: "R1(Kom)", startup: "10" },
];

export const kResults = [
  { name: "Freq", caption: "Freq.(KHz)" },
  { name: "Ton", caption: "Ton(us)" },
  { name: "Toff", caption: "Toff(us)" },
  { name: "L", caption: "L(uH)" },
  { name: "CO", caption: "CO(uF)" },
  { name: "Rsc", caption: "Rsc(om)" },
  { name: "R2", caption: "R2(Kom)" },
];

export const kTabNames = { "step-down": "StepDown", "step-up": "StepUp", inverter: "Inverter" };

// Opens the page, optionally with a fragment, once the core has loaded.
export async function OpenPage(page, fragment = "") {
  await page.goto(kPageUrl + fragment);
  await expect(page.locator("body[data-ready=true]")).toBeAttached();
}

// Replaces a field's text as a person does: a click, select all, typing.
export async function TypeInto(page, selector, text) {
  await page.locator(selector).click();
  await page.keyboard.press("ControlOrMeta+A");
  if (text === "") await page.keyboard.press("Delete");
  else await page.keyboard.type(text);
}

// The seven shown texts and the stored values, as the JSON numbers or texts the core gave.
export async function ShownResults(page) {
  return page.locator("output").evaluateAll((outputs) =>
    outputs.map((output) => ({
      text: output.value,
      value: output.dataset.value === undefined ? undefined : JSON.parse(output.dataset.value),
    })),
  );
}

// The native program's arguments for one design, with any further options (["--vin-max=15"]).
// It reads the texts as the window does (--lenient), as the page does.
function Arguments(topology, texts, options) {
  return [topology, ...Object.entries(texts).map(([key, text]) => `--${key}=${text}`), ...options, "--lenient"];
}

// Runs the native corvalen-cli on one design: its JSON when it computed, else its message. A
// failure gives its exit status, its message without the program's name, and the option it names.
export function NativeDesign(topology, texts, options = []) {
  const args = [...Arguments(topology, texts, options), "--json"];
  try {
    return { status: 0, json: JSON.parse(execFileSync(kCli, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] })) };
  } catch (failure) {
    if (typeof failure.status !== "number") throw failure;
    const error = JSON.parse(failure.stdout).error;
    return { status: failure.status, message: failure.stderr.trim().replace(/^corvalen-cli: /, ""), option: error.option };
  }
}

// The bytes corvalen-cli report writes for one design: its HTML page and its waveform plot.
export function NativeReport(topology, texts, options = []) {
  const folder = mkdtempSync(join(tmpdir(), "corvalen-report-"));
  try {
    const [html, svg] = [join(folder, "report.html"), join(folder, "waveforms.svg")];
    execFileSync(kCli, ["report", ...Arguments(topology, texts, options), "--html", html, "--svg", svg]);
    return { html: readFileSync(html), svg: readFileSync(svg) };
  } finally {
    rmSync(folder, { recursive: true });
  }
}
