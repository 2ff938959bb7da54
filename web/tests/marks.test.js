// SPDX-License-Identifier: MIT
// Stale results and misread inputs, as in the window: results that no longer belong to the
// inputs on the screen are greyed and described as stale until the next Calculate; a field whose
// text the reader reads only in part carries a quiet mark and says what is read; every field
// says its quantity, unit and range for the tab in front.
import { expect, test } from "@playwright/test";
import { kResults, OpenPage, ShownResults, TypeInto } from "./site.js";

const kStaleDescription = "From the previous calculation; calculate again for these inputs.";

async function ExpectStale(page, stale) {
  for (const result of kResults) {
    const output = page.locator(`#result-${result.name}`);
    if (stale) {
      await expect(output).toHaveClass(/\bstale\b/);
      await expect(output).toHaveAccessibleDescription(kStaleDescription);
    } else {
      await expect(output).not.toHaveClass(/\bstale\b/);
      await expect(output).toHaveAccessibleDescription("");
    }
  }
}

// What makes the results stale after a calculation: an edit typed into a field, a tab clicked, a
// tab chosen with the arrow keys. The start-up texts are refused on the other tabs, so the tab
// actions come back to the step-down before the next Calculate, and the results stay stale then.
const kStaleningActions = [
  { name: "an edit in Vout", act: (page) => TypeInto(page, "#vout", "6") },
  { name: "a character deleted from R1", act: async (page) => {
    await page.locator("#r1").click();
    await page.keyboard.press("End");
    await page.keyboard.press("Backspace");
  } },
  { name: "a click on another tab", act: (page) => page.getByRole("tab", { name: "Inverter" }).click(),
    back: (page) => page.getByRole("tab", { name: "StepDown" }).click() },
  { name: "an arrow key on the tabs", act: async (page) => {
    await page.getByRole("tab", { name: "StepDown" }).focus();
    await page.keyboard.press("ArrowRight");
  }, back: (page) => page.keyboard.press("ArrowLeft") },
];

test.describe("stale results", () => {
  for (const action of kStaleningActions) {
    test(`after ${action.name}, until the next Calculate`, async ({ page }) => {
      await OpenPage(page);
      const calculate = page.getByRole("button", { name: "Calculate" });
      await calculate.click();
      await ExpectStale(page, false);
      const fresh = await ShownResults(page);
      const freshColour = await page.locator("#result-L").evaluate((output) => getComputedStyle(output).color);
      await action.act(page);
      await ExpectStale(page, true);
      // The texts stay as they were; only their colour and description change.
      expect(await ShownResults(page)).toEqual(fresh);
      const staleColour = await page.locator("#result-L").evaluate((output) => getComputedStyle(output).color);
      expect(staleColour).not.toBe(freshColour);
      if (action.back) {
        await action.back(page);
        await ExpectStale(page, true);
      }
      await calculate.click();
      await ExpectStale(page, false);
    });
  }

  test("nothing is stale before the first calculation", async ({ page }) => {
    await OpenPage(page);
    await TypeInto(page, "#vin", "12");
    await page.getByRole("tab", { name: "StepUp" }).click();
    await ExpectStale(page, false);
  });

  test("a refused calculation leaves the results stale and unchanged", async ({ page }) => {
    await OpenPage(page);
    await page.getByRole("button", { name: "Calculate" }).click();
    const fresh = await ShownResults(page);
    await TypeInto(page, "#vout", "1e400");
    await page.getByRole("button", { name: "Calculate" }).click();
    await page.keyboard.press("Enter");
    await expect(page.getByRole("dialog")).toBeHidden();
    await ExpectStale(page, true);
    expect(await ShownResults(page)).toEqual(fresh);
  });
});

// Texts typed into a field, and what the field then says: the core's words, as its own tests
// hold them; null where the whole text is read and no mark shows.
const kMisreadCases = [
  { key: "vin", text: "12,5", note: 'Read as 12; the text from "," on is ignored (a decimal comma? write 12.5)' },
  { key: "vf", text: "0,4", note: 'Read as 0; the text from "," on is ignored (a decimal comma? write 0.4)' },
  { key: "r1", text: "4k7", note: 'Read as 4; the text from "k" on is ignored (the field is in kΩ: write 4.7)' },
  { key: "iout", text: "0.5A", note: 'Read as 0.5; the text from "A" on is ignored (the field is in mA: write 500)' },
  { key: "iout", text: "1 000", note: 'Read as 1; the text from "0" on is ignored (a digit group? write 1000)' },
  { key: "ct", text: "100u", note: 'Read as 100; the text from "u" on is ignored (the field is in pF: write 1e+08)' },
  { key: "vin", text: "10A", note: 'Read as 10; the text from "A" on is ignored' },
  { key: "vin", text: "12", note: null },
  { key: "vin", text: " 12 ", note: null },
  { key: "vin", text: "", note: null },
];

// Each field's quantity, unit and range on the step-down at start-up.
const kRangeNotes = {
  vin: "Minimum input voltage in V: 3 to 35 for the step-down",
  vrip: "Output ripple in mV: 10 to 500 for the step-down",
  vf: "Forward voltage of the diode (1N5819) in V: 0 to 1 for the step-down",
  iout: null,
  r1: null,
  ct: null,
};

test.describe("misread inputs", () => {
  for (const { key, text, note } of kMisreadCases) {
    test(`${key} "${text}"`, async ({ page }) => {
      await OpenPage(page);
      await TypeInto(page, `#${key}`, text);
      const field = page.locator(`#${key}`);
      const description = await field.evaluate((input) => input.title);
      const [first] = description.split("\n");
      if (note === null) {
        await expect(field).not.toHaveClass(/\bmisread\b/);
        expect(first).not.toContain("Read as");
      } else {
        await expect(field).toHaveClass(/\bmisread\b/);
        expect(first).toBe(note);
        await expect(field).toHaveAccessibleDescription(description.replace("\n", " "));
      }
      // The mark is a tinted frame that differs from an unmarked field's.
      const frames = await page.evaluate((key) => {
        const style = (id) => getComputedStyle(document.getElementById(id)).borderTopColor;
        return [style(key), style(key === "vout" ? "vin" : "vout")];
      }, key);
      if (note === null) expect(frames[0]).toBe(frames[1]);
      else expect(frames[0]).not.toBe(frames[1]);
      // Correcting the text takes the mark away.
      await TypeInto(page, `#${key}`, "7");
      await expect(field).not.toHaveClass(/\bmisread\b/);
    });
  }
});

test.describe("field hints", () => {
  test("each field says its quantity, unit and range on the step-down", async ({ page }) => {
    await OpenPage(page);
    for (const [key, note] of Object.entries(kRangeNotes)) {
      if (note === null) continue;
      await expect(page.locator(`#${key}`)).toHaveAttribute("title", note);
      await expect(page.locator(`#${key}`)).toHaveAccessibleDescription(note);
    }
  });

  // The range follows the tab in front, and the output voltage's rests on the input voltage.
  const kVoutNotes = [
    { tab: "StepUp", vin: "5", note: "Output voltage in V: Vin (min.), now 5, to 35 for the step-up" },
    { tab: "Inverter", vin: "5", note: "Output voltage in V: -35 to -3 for the inverter" },
    { tab: "StepDown", vin: "12,5", note: "Output voltage in V: 3 to Vin (min.), now 12, for the step-down, and below Vin − Vsat" },
  ];
  for (const { tab, vin, note } of kVoutNotes) {
    test(`Vout on the ${tab} tab with Vin "${vin}"`, async ({ page }) => {
      await OpenPage(page);
      await page.getByRole("tab", { name: tab }).click();
      await TypeInto(page, "#vin", vin);
      await expect(page.locator("#vout")).toHaveAttribute("title", note);
    });
  }
});
