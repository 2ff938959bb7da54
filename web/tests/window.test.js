// SPDX-License-Identifier: MIT
// The page behaves as the window: its designs, refusals, fault, tab order and keyboard, with real
// key and mouse input.
import { expect, test } from "@playwright/test";
import { kFields, kResults, kTabNames, NativeDesign, OpenPage, ShownResults, TypeInto as TypeIntoField } from "./site.js";

const TypeInto = (page, key, text) => TypeIntoField(page, `#${key}`, text);

// The window's three designs (as the window's own tests hold them): the texts typed into the
// fields, the seven texts shown and the values stored, bit for bit.
const kTables = [
  {
    name: "step-down at start-up",
    topology: "step-down",
    typed: {},
    shown: ["43.43", "12.50", "10.53", "60.00", "287.83", "0.30", "30.00"],
    stored: [43.42857142857143, 12.499999999999998, 10.526315789473683, 59.99999999999999,
      287.82894736842104, 0.3, 30.0],
  },
  {
    name: "step-up from 5 V to 12 V",
    topology: "step-up",
    typed: { vin: "5", vout: "12" },
    shown: ["49.28", "12.50", "7.79", "23.04", "562.50", "0.12", "86.00"],
    stored: [49.28000000000001, 12.499999999999998, 7.792207792207791, 23.04, 562.4999999999999,
      0.11520000000000001, 86.0],
  },
  {
    name: "inverter from 5 V to -12 V",
    topology: "inverter",
    typed: { vin: "5", vout: "-12" },
    shown: ["58.06", "12.50", "4.72", "16.46", "562.50", "0.08", "86.00"],
    stored: [58.057142857142864, 12.499999999999998, 4.724409448818897, 16.457142857142856,
      562.4999999999999, 0.0822857142857143, 86.0],
  },
];

async function ExpectFocusedWithWholeTextSelected(page, key) {
  const field = page.locator(`#${key}`);
  await expect(field).toBeFocused();
  const selection = await field.evaluate((input) => [input.selectionStart, input.selectionEnd, input.value.length]);
  expect(selection).toEqual([0, selection[2], selection[2]]);
}

test.describe("the window's designs", () => {
  for (const table of kTables) {
    test(table.name, async ({ page }) => {
      await OpenPage(page);
      await page.getByRole("tab", { name: kTabNames[table.topology] }).click();
      for (const [key, text] of Object.entries(table.typed)) await TypeInto(page, key, text);
      await page.getByRole("button", { name: "Calculate" }).click();
      const results = await ShownResults(page);
      expect(results.map((result) => result.text)).toEqual(table.shown);
      results.forEach((result, i) => expect(Object.is(result.value, table.stored[i]), kResults[i].name).toBe(true));
      // A screen reader hears the results once, from the one live region, not from each output.
      await expect(page.locator('[aria-live="polite"]')).toHaveText(
        kResults.map((result, i) => `${result.caption} ${table.shown[i]}`).join(", "),
      );
    });
  }
});

test("the fields start with the window's texts, labelled, and the results are empty", async ({ page }) => {
  await OpenPage(page);
  for (const field of kFields) await expect(page.getByLabel(field.label, { exact: true })).toHaveValue(field.startup);
  for (const result of kResults) await expect(page.getByLabel(result.caption, { exact: true })).toHaveText("");
  await expect(page.getByRole("tab", { selected: true })).toHaveText("StepDown");
});

test("the tab order is the window's: Calculate, the tabs, then the fields in reading order", async ({ page }) => {
  await OpenPage(page);
  const order = [];
  for (let i = 0; i < 2 + kFields.length; ++i) {
    await page.keyboard.press("Tab");
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  expect(order).toEqual(["calculate", "tab-step-down", ...kFields.map((field) => field.key)]);
});

test.describe("a refused value", () => {
  // In reading order, one field at a time; closed alternately by Enter and by Esc.
  kFields.forEach((field, i) => {
    const key = i % 2 === 0 ? "Enter" : "Escape";
    test(`in ${field.label}, closed by ${key}`, async ({ page }) => {
      await OpenPage(page);
      await TypeInto(page, field.key, "1e400");
      await page.getByRole("button", { name: "Calculate" }).click();
      const dialog = page.getByRole("dialog");
      await expect(dialog).toBeVisible();
      await expect(dialog.locator(".dialog-text")).toHaveText("Invalid Paramater !");
      const ok = dialog.getByRole("button");
      await expect(ok).toHaveText("OK");
      await expect(ok).toBeFocused();
      // One button, centred under the text.
      expect(await dialog.getByRole("button").count()).toBe(1);
      const box = await dialog.boundingBox();
      const button = await ok.boundingBox();
      expect(Math.abs(button.x + button.width / 2 - (box.x + box.width / 2))).toBeLessThan(1.5);
      // Modal: the form cannot be reached while it is open.
      await page.keyboard.press("Tab");
      expect(await page.evaluate(() => document.activeElement.closest("dialog") !== null)).toBe(true);
      await page.keyboard.press(key);
      await expect(dialog).toBeHidden();
      await ExpectFocusedWithWholeTextSelected(page, field.key);
      for (const result of await ShownResults(page)) expect(result.text).toBe("");
    });
  });
});

test("a floating-point fault shows the error box's text and keeps the results", async ({ page }) => {
  await OpenPage(page);
  await page.getByRole("button", { name: "Calculate" }).click();
  const before = await ShownResults(page);
  await TypeInto(page, "vin", "+NAN");
  await page.getByRole("button", { name: "Calculate" }).click();
  const box = page.getByRole("alertdialog");
  await expect(box).toBeVisible();
  const native = NativeDesign("step-down", { vin: "+NAN" });
  expect(native.status).toBe(3);
  await expect(box.locator(".dialog-text")).toHaveText(native.message);
  await page.keyboard.press("Enter");
  await expect(box).toBeHidden();
  expect(await ShownResults(page)).toEqual(before);
});

test.describe("the permalink", () => {
  test("opening it fills the fields and calculates", async ({ page }) => {
    await OpenPage(page, "#step-up&vin=5&vout=12&iout=200");
    await expect(page.getByRole("tab", { selected: true })).toHaveText("StepUp");
    await expect(page.locator("#vin")).toHaveValue("5");
    await expect(page.locator("#vout")).toHaveValue("12");
    await expect(page.locator("#iout")).toHaveValue("200");
    await expect(page.locator("#vf")).toHaveValue("0.7");
    const native = NativeDesign("step-up", { vin: "5", vout: "12", iout: "200" });
    expect(native.status).toBe(0);
    const results = await ShownResults(page);
    expect(results.map((result) => result.text)).toEqual(kResults.map((result) => native.json.results[result.name]));
  });

  test("follows every Calculate, refused ones too, and a texts' odd characters survive", async ({ page }) => {
    await OpenPage(page);
    await page.getByRole("tab", { name: "Inverter" }).click();
    await TypeInto(page, "vout", "-12");
    await TypeInto(page, "r1", "10 k&=#");
    await page.getByRole("button", { name: "Calculate" }).click();
    const hash = await page.evaluate(() => location.hash);
    expect(hash).toBe("#inverter&vout=-12&r1=10%20k%26%3D%23");
    await TypeInto(page, "vin", "0");
    await page.getByRole("button", { name: "Calculate" }).click();
    await page.keyboard.press("Enter");
    expect(await page.evaluate(() => location.hash)).toBe("#inverter&vin=0&vout=-12&r1=10%20k%26%3D%23");
    // The link opened anew gives back every text.
    const reopened = await page.context().newPage();
    await OpenPage(reopened, hash);
    await expect(reopened.locator("#r1")).toHaveValue("10 k&=#");
    await expect(reopened.locator("#vout")).toHaveValue("-12");
    await expect(reopened.getByRole("tab", { selected: true })).toHaveText("Inverter");
  });

  test("one with a text of 2 M characters opens and calculates, and the page goes on", async ({ page }) => {
    // Longer than the core's stack, which such a request once overflowed for good.
    await OpenPage(page, `#step-up&vin=5${"x".repeat(2_000_000)}&vout=12`);
    await expect(page.locator("#vin")).toHaveClass(/\bmisread\b/);
    const native = NativeDesign("step-up", { vin: "5", vout: "12" }).json;
    expect((await ShownResults(page)).map((result) => result.text)).toEqual(kResults.map((result) => native.results[result.name]));
    await page.locator("#vin").fill("6");
    await page.getByRole("button", { name: "Calculate" }).click();
    const next = NativeDesign("step-up", { vin: "6", vout: "12" }).json;
    await expect(page.locator("#result-L")).toHaveText(next.results.L);
    await expect(page.locator("#vin")).not.toHaveClass(/\bmisread\b/);
  });

  test("a new fragment in the same page is opened and calculated", async ({ page }) => {
    await OpenPage(page);
    await page.evaluate(() => {
      location.hash = "#step-up&vin=5&vout=12";
    });
    await expect(page.locator("#result-R2")).toHaveText("86.00");
    await expect(page.getByRole("tab", { selected: true })).toHaveText("StepUp");
  });
});

test("keyboard only: choose a circuit, type, calculate and recover from a refusal", async ({ page }) => {
  await OpenPage(page);
  await page.keyboard.press("Tab"); // Calculate
  await page.keyboard.press("Tab"); // the tabs
  await page.keyboard.press("ArrowRight");
  await expect(page.getByRole("tab", { selected: true })).toHaveText("StepUp");
  await expect(page.locator("#schematic")).toHaveAttribute("src", "schematics/step_up.svg");
  await page.keyboard.press("Tab");
  await page.keyboard.press("ControlOrMeta+A");
  await page.keyboard.type("0");
  await page.keyboard.press("Tab");
  await page.keyboard.press("ControlOrMeta+A");
  await page.keyboard.type("12");
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Shift+Tab");
  await expect(page.locator("#calculate")).toBeFocused();
  await page.keyboard.press("Enter");
  await expect(page.getByRole("dialog")).toBeVisible();
  await page.keyboard.press("Escape");
  await ExpectFocusedWithWholeTextSelected(page, "vin");
  await page.keyboard.type("5"); // replaces the selected text
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Space");
  await expect(page.locator("#result-R2")).toHaveText("86.00");
  await expect(page.locator("#result-Freq")).toHaveText("49.28");
});
