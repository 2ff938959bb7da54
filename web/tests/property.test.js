// SPDX-License-Identifier: MIT
// For random texts, the page shows and stores what the native corvalen-cli --json gives for the
// same texts, bit for bit; a refusal names the same field and a fault says the same words.
import { expect, test } from "@playwright/test";
import { kFields, kResults, NativeDesign, OpenPage, ShownResults } from "./site.js";

const kTopologies = ["step-down", "step-up", "inverter"];
const kCases = 150;
const kSeed = Number(process.env.CORVALEN_PROPERTY_SEED ?? 20261215);

// mulberry32: small, seeded, so that a failure can be run again.
function Random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Texts the reader treats in its own ways: signs, exponents, white space, trailing words, the
// values that are no numbers, digits beyond a double's. An empty text is left out: the command
// line cannot be given one.
const kOddTexts = [
  "+INF", "-INF", "+NAN", "1e400", "1e-400", "-0", "0", " 12", "12 V", "5,5", "0x10", "1.2.3", "e5",
  ".5", "5.", "1E1", "+3", "abc", "１２", "0.30000000000000004", "123456789012345678901234567890",
];

function RandomNumberText(random, low, high) {
  const value = low + (high - low) * random();
  return value.toFixed(Math.floor(random() * 4));
}

// Mostly texts of designs that compute, so that the results are compared often; the ranges
// reach a little past the fields' limits, so that their edges are crossed too.
function RandomTexts(random, topology) {
  const vin = 2.5 + 34 * random();
  const plausible = {
    vin: () => vin.toFixed(2),
    vout: () =>
      topology === "step-down" ? RandomNumberText(random, 3, vin)
        : topology === "step-up" ? RandomNumberText(random, vin, 36)
        : RandomNumberText(random, -36, -3),
    vf: () => RandomNumberText(random, 0, 1.05),
    vsat: () => RandomNumberText(random, 0, 1.05),
    iout: () => RandomNumberText(random, 40, 3100),
    vrip: () => RandomNumberText(random, 8, 510),
    ct: () => RandomNumberText(random, 90, 10100),
    r1: () => RandomNumberText(random, 0.1, 1010),
  };
  return Object.fromEntries(
    kFields.map((field) => [
      field.key,
      random() < 0.95 ? plausible[field.key]() : kOddTexts[Math.floor(random() * kOddTexts.length)],
    ]),
  );
}

test(`the page answers as corvalen-cli --json for ${kCases} random designs (seed ${kSeed})`, async ({ page }) => {
  test.setTimeout(180_000);
  const random = Random(kSeed);
  await OpenPage(page);
  const outcomes = { 0: 0, 1: 0, 3: 0 };
  for (let i = 0; i < kCases; ++i) {
    const topology = kTopologies[Math.floor(random() * 3)];
    const texts = RandomTexts(random, topology);
    const what = `case ${i}: ${topology} ${JSON.stringify(texts)}`;
    const native = NativeDesign(topology, texts);
    await page.getByRole("tab", { name: { "step-down": "StepDown", "step-up": "StepUp", inverter: "Inverter" }[topology] }).click();
    for (const field of kFields) await page.locator(`#${field.key}`).fill(texts[field.key]);
    await page.getByRole("button", { name: "Calculate" }).click();
    ++outcomes[native.status];
    if (native.status === 0) {
      const shown = await ShownResults(page);
      expect(shown.map((result) => result.text), what).toEqual(kResults.map((result) => native.json.results[result.name]));
      shown.forEach((result, r) =>
        expect(Object.is(result.value, native.json.values[kResults[r].name]), `${what} ${kResults[r].name}`).toBe(true),
      );
    } else if (native.status === 1) {
      // The window's words, and the focus on the field the native program names.
      expect(native.message, what).toContain("(Invalid Paramater !)");
      await expect(page.getByRole("dialog").locator(".dialog-text"), what).toHaveText("Invalid Paramater !");
      await page.keyboard.press("Enter");
      await expect(page.locator(`input[data-key="${native.option.replace(/^--/, "")}"]`), what).toBeFocused();
    } else {
      expect(native.status, what).toBe(3);
      await expect(page.getByRole("alertdialog").locator(".dialog-text"), what).toHaveText(native.message);
      await page.keyboard.press("Enter");
      await expect(page.getByRole("alertdialog"), what).toBeHidden();
    }
  }
  // The texts must reach each outcome, or the comparison says little.
  for (const status of ["0", "1", "3"]) expect(outcomes[status], `outcome ${status}`).toBeGreaterThan(0);
  console.log(`computed ${outcomes[0]}, refused ${outcomes[1]}, faults ${outcomes[3]}`);
});
