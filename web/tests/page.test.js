// SPDX-License-Identifier: MIT
// The page as a whole: narrow screens, accessibility in both colour schemes, and nothing fetched
// from elsewhere.
import AxeBuilder from "@axe-core/playwright";
import { expect, test } from "@playwright/test";
import { kFields, OpenPage, TypeInto } from "./site.js";

test.describe("360 px wide", () => {
  test.use({ viewport: { width: 360, height: 740 } });

  test("nothing scrolls sideways, the schematic stands above the fields, every control fits", async ({ page }) => {
    await OpenPage(page, "#step-up&vin=5&vout=12");
    await expect(page.locator("#result-R2")).toHaveText("86.00");
    // The design sheet stands below the form, and a refusal's word in it keeps to the width.
    await TypeInto(page, "#use-l", "abc");
    const calculate = await page.locator("#calculate").boundingBox();
    expect((await page.locator("#verdict").boundingBox()).y).toBeGreaterThan(calculate.y + calculate.height);
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(360);
    const schematic = await page.locator("#schematic").boundingBox();
    const firstField = await page.locator(`#${kFields[0].key}`).boundingBox();
    expect(schematic.y + schematic.height).toBeLessThanOrEqual(firstField.y);
    for (const control of await page.locator("main :is(input, output, button)").all()) {
      const box = await control.boundingBox();
      expect(box.x).toBeGreaterThanOrEqual(0);
      expect(box.x + box.width).toBeLessThanOrEqual(360);
    }
  });
});

test.describe("accessibility", () => {
  for (const colorScheme of ["light", "dark"]) {
    test.describe(`${colorScheme} scheme`, () => {
      test.use({ colorScheme });

      test("no violations with results shown", async ({ page }) => {
        await OpenPage(page, "#inverter&vin=5&vout=-12");
        await expect(page.locator("#result-R2")).toHaveText("86.00");
        const scan = await new AxeBuilder({ page }).analyze();
        expect(scan.violations).toEqual([]);
        expect(scan.passes.map((rule) => rule.id)).toContain("color-contrast");
      });

      test("no violations with stale results, a misread mark and a refusal in the sheet", async ({ page }) => {
        await OpenPage(page, "#step-up&vin=5&vout=12");
        await TypeInto(page, "#use-l", "abc");
        await TypeInto(page, "#vin", "4,5");
        await expect(page.locator("#vin")).toHaveClass(/\bmisread\b/);
        await expect(page.locator("#result-R2")).toHaveClass(/\bstale\b/);
        await expect(page.locator("#use-l")).toHaveAttribute("aria-invalid", "");
        const scan = await new AxeBuilder({ page }).analyze();
        expect(scan.violations).toEqual([]);
        expect(scan.passes.map((rule) => rule.id)).toContain("color-contrast");
      });

      test("no violations with the refusal's box open", async ({ page }) => {
        await OpenPage(page);
        await page.locator("#vout").fill("1e400");
        await page.getByRole("button", { name: "Calculate" }).click();
        await expect(page.getByRole("dialog")).toBeVisible();
        const scan = await new AxeBuilder({ page }).analyze();
        expect(scan.violations).toEqual([]);
        expect(scan.passes.map((rule) => rule.id)).toContain("color-contrast");
      });
    });
  }
});

test("no request leaves the page", async ({ page }) => {
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  await OpenPage(page, "#step-up&vin=5&vout=12");
  for (const tab of ["Inverter", "StepDown", "StepUp"]) await page.getByRole("tab", { name: tab }).click();
  await page.getByRole("button", { name: "Calculate" }).click();
  await expect(page.locator("#result-R2")).toHaveText("86.00");
  expect(requests.length).toBeGreaterThan(0);
  expect(requests.filter((url) => !url.startsWith("file://"))).toEqual([]);
});
