// SPDX-License-Identifier: MIT
// The design sheet below the form: its numbers and words equal the native corvalen-cli --json's
// for the same texts, its plot and its saved report are corvalen-cli report's bytes, its own
// fields recompute through the core and never touch the form, and Copy design gives the core's
// text.
import { readFileSync } from "node:fs";
import { expect, test } from "@playwright/test";
import { kResults, kTabNames, NativeDesign, NativeReport, OpenPage, ShownResults, TypeInto } from "./site.js";

// Designs typed into the form, then texts typed into the sheet's fields (by their input's id),
// with the command line's options for the same texts.
const kDesigns = [
  { name: "step-down at start-up", topology: "step-down", texts: {}, sheet: {}, options: [] },
  {
    name: "step-down from 12 V to 5 V at 500 mA with Vin(max) 15 V",
    topology: "step-down",
    texts: { vin: "12", vout: "5", iout: "500" },
    sheet: { "use-vin_max": "15" },
    options: ["--vin-max=15"],
  },
  {
    name: "step-up from 5 V to 12 V at 200 mA with its own L and CT",
    topology: "step-up",
    texts: { vin: "5", vout: "12", iout: "200" },
    sheet: { "use-l": "47", "use-ct": "680" },
    options: ["--use-l=47", "--use-ct=680"],
  },
  {
    name: "inverter from 5 V to -12 V with Vin(max) 6 V, CO, Rsc and the divider",
    topology: "inverter",
    texts: { vin: "5", vout: "-12" },
    sheet: { "use-vin_max": "6", "use-co": "1000", "use-rsc": "0.22", "use-r1": "1.2", "use-r2": "10" },
    options: ["--vin-max=6", "--use-co=1000", "--use-rsc=0.22", "--use-r1r2=1.2,10"],
  },
  {
    name: "step-up at the data sheet's typical Vsat, above its input at Vin(max)",
    topology: "step-up",
    texts: { vin: "5", vout: "12", iout: "200", vsat: "0.45" },
    sheet: { "use-vin_max": "14" },
    options: ["--vin-max=14"],
  },
  {
    name: "step-up whose switch current is too high",
    topology: "step-up",
    texts: { vin: "5", vout: "12" },
    sheet: { "use-vin_max": "6" },
    options: ["--vin-max=6"],
  },
];

const kFigureKeys = ["Vin", "Freq", "Ton", "Toff", "ratio", "duty", "Ipk", "Lmin", "COmin", "on_time_peak",
  "switch_peak", "switch_voltage", "diode_voltage", "diode_average", "chip_supply", "chip_power", "rsc_power"];

const kLossKeys = ["output", "switch", "diode", "rsc", "chip_supply", "total", "efficiency", "efficiency_bound"];
const kCycleKeys = ["valley", "peak", "Ton", "Toff", "period"];

// The numbers the sheet keeps in its cells, row by row, as the core gave them.
async function CellValues(page, table) {
  return page.locator(`#${table} tbody tr`).evaluateAll((rows) =>
    rows.map((row) =>
      [...row.querySelectorAll("td")].map((cell) => (cell.dataset.value === undefined ? null : JSON.parse(cell.dataset.value))),
    ),
  );
}

function ExpectedVerdict(native) {
  const count = (severity) => native.advice.filter((item) => item.severity === severity).length;
  const [errors, warnings] = [count("error"), count("warning")];
  if (errors + warnings === 0) {
    return `Within every rating from ${native.as_built.vin_min.toFixed(1)} V to ${native.as_built.vin_max.toFixed(1)} V`;
  }
  const plural = (n, word) => `${n} ${word}${n === 1 ? "" : "s"}`;
  return [errors && plural(errors, "error"), warnings && plural(warnings, "warning")].filter(Boolean).join(", ");
}

test("before the first Calculate the sheet says so", async ({ page }) => {
  await OpenPage(page);
  await expect(page.locator("#sheet")).toContainText("Calculate a design to see its sheet.");
  await expect(page.locator("#sheet-body")).toBeHidden();
});

for (const design of kDesigns) {
  test(`the sheet of the ${design.name} is the command line's`, async ({ page }) => {
    await OpenPage(page);
    await page.getByRole("tab", { name: kTabNames[design.topology] }).click();
    for (const [key, text] of Object.entries(design.texts)) await TypeInto(page, `#${key}`, text);
    await page.getByRole("button", { name: "Calculate" }).click();
    const results = await ShownResults(page);
    for (const [id, text] of Object.entries(design.sheet)) await TypeInto(page, `#${id}`, text);
    const native = NativeDesign(design.topology, design.texts, design.options);
    expect(native.status).toBe(0);
    const json = native.json;

    await expect(page.locator("#verdict")).toContainText(ExpectedVerdict(json));
    // The advice in the core's order (errors first), each with its severity.
    const advice = await page.locator("#advice li").evaluateAll((items) => items.map((item) => [item.className, item.textContent]));
    expect(advice.map(([severity]) => severity)).toEqual(json.advice.map((item) => item.severity));
    advice.forEach(([, text], i) => expect(text.endsWith(` ${json.advice[i].message}`)).toBe(true));
    // The standard parts: computed value, standard part and deviation, bit for bit.
    const parts = await CellValues(page, "parts");
    ["L", "CO", "Rsc", "R2", "CT"].forEach((key, i) => {
      const choice = json.preferred[key];
      expect(parts[i], key).toEqual(choice ? [choice.computed, choice.value, null, choice.deviation] : [null, null, null, null]);
    });
    if (json.preferred.R1R2) expect(parts[5]).toEqual([json.preferred.R1R2.Vout, null, null, json.preferred.R1R2.deviation]);
    // As built at both ends of the input range.
    const built = await CellValues(page, "as-built");
    kFigureKeys.forEach((key, i) => {
      const ends = [json.as_built.at_vin_min, json.as_built.at_vin_max].map((point) => (point.regulates ? point[key] : null));
      expect(built[i], key).toEqual(ends);
    });
    expect(built[kFigureKeys.length]).toEqual([json.as_built.current_limit_low, json.as_built.current_limit_high]);
    // The losses at both ends, and again at the typical Vsat where the one typed is below it.
    const losses = [json.losses.at_vin_min, json.losses.at_vin_max];
    const typical = json.losses.typical_vsat;
    if (typical) losses.push(typical.at_vin_min, typical.at_vin_max);
    const lossValues = kLossKeys.map((key) => losses.map((end) => (end.regulates ? end[key] : null)));
    expect(await CellValues(page, "losses")).toEqual(lossValues);
    await expect(page.locator("#typical-vsat-note")).toBeVisible({ visible: typical !== null });
    // Each end's cycle of the ideal waveforms, and their plot as corvalen-cli report --svg
    // writes it; the whole report saved as corvalen-cli report writes it.
    const ends = [json.waveforms.at_vin_min, json.waveforms.at_vin_max];
    const cycles = await CellValues(page, "cycles");
    expect(cycles.slice(1)).toEqual(kCycleKeys.map((key) => ends.map((end) => (end ? end[key] : null))));
    await expect(page.locator("#cycles tbody tr").first()).toHaveText(
      ["Conduction", ...ends.map((end) => (end ? end.conduction : "none"))].join(""),
    );
    const report = NativeReport(design.topology, design.texts, design.options);
    const plot = page.getByRole("img", { name: /^Ideal waveforms/ });
    const source = await plot.getAttribute("src");
    expect(decodeURIComponent(source.slice(source.indexOf(",") + 1))).toBe(report.svg.toString("utf8"));
    const [download] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "Save report" }).click(),
    ]);
    expect(download.suggestedFilename()).toBe(`corvalen-${design.topology}.html`);
    expect(readFileSync(await download.path()).toString("latin1")).toBe(report.html.toString("latin1"));
    // The sheet's fields never change the form's fields or results, nor make them stale.
    expect(await ShownResults(page)).toEqual(results);
    await expect(page.locator("#result-L")).not.toHaveClass(/\bstale\b/);
  });
}

test("the sheet's fields start at the suggested parts and the design's Vin(min)", async ({ page }) => {
  await OpenPage(page, "#step-up&vin=5&vout=12&iout=200");
  const native = NativeDesign("step-up", { vin: "5", vout: "12", iout: "200" }).json;
  await expect(page.locator("#use-vin_max")).toHaveValue(String(native.as_built.vin_max));
  for (const part of ["CT", "L", "CO", "Rsc", "R1", "R2"]) {
    await expect(page.locator(`#use-${part.toLowerCase()}`)).toHaveValue(String(native.as_built.parts[part]));
  }
});

// A text the sheet refuses: a word beside its field, no dialog, and the sheet as it was; a good
// text takes the word away. Each text is refused at every keystroke, so the sheet stays as the
// Calculate left it.
const kRefusals = [
  { id: "use-vin_max", text: "4", why: "below Vin(min)", good: "6", word: "Invalid Paramater !" },
  { id: "use-l", text: "abc", why: "not a number", good: "10", word: 'use_l "abc": not a number in uH' },
  { id: "use-ct", text: "50", why: "below the timing capacitor's range", good: "470", word: "Invalid Paramater !" },
  { id: "use-r1", text: "-3", why: "a negative resistor", good: "10", word: "Invalid Paramater !" },
];

for (const refusal of kRefusals) {
  test(`the sheet refuses ${refusal.id} "${refusal.text}" (${refusal.why}) beside the field`, async ({ page }) => {
    await OpenPage(page, "#step-up&vin=5&vout=12");
    const before = await CellValues(page, "as-built");
    const field = page.locator(`#${refusal.id}`);
    // The word is announced: it comes into a live region that stands there before it.
    const word = page.locator(`#${await field.getAttribute("aria-describedby")}`);
    await expect(word).toHaveRole("status");
    await expect(word).toBeEmpty();
    await TypeInto(page, `#${refusal.id}`, refusal.text);
    await expect(field).toHaveAttribute("aria-invalid", "");
    await expect(field).toHaveAccessibleDescription(refusal.word);
    await expect(page.getByRole("status").filter({ hasText: refusal.word })).toHaveCount(1);
    await expect(page.getByRole("dialog")).toBeHidden();
    await expect(field).toBeFocused();
    expect(await CellValues(page, "as-built")).toEqual(before);
    await TypeInto(page, `#${refusal.id}`, refusal.good);
    await expect(field).not.toHaveAttribute("aria-invalid");
    await expect(field).toHaveAccessibleDescription("");
  });
}

// A part so small that a store overflows a double: the design itself (a tiny L), or only its
// waveforms and report (a tiny CO), which the command line's text output leaves out. Either
// way the error box says what the command line says for the overflow, the plot stays as it was
// under the box, and a good part then draws the command line's plot.
const kFaults = [
  { id: "use-l", in: "the design", good: "47", option: "--use-l=47" },
  { id: "use-co", in: "the waveforms and the report", good: "1000", option: "--use-co=1000" },
];

for (const fault of kFaults) {
  test(`${fault.id} 1e-308 overflows in ${fault.in}: the error box says so and the sheet goes on`, async ({ page }) => {
    const texts = { vin: "5", vout: "12" };
    const native = NativeDesign("step-up", texts, ["--use-l=1e-308"]);
    expect(native.status).toBe(3);
    await OpenPage(page, "#step-up&vin=5&vout=12");
    const plot = page.getByRole("img", { name: /^Ideal waveforms/ });
    const shown = await plot.getAttribute("src");
    const box = page.getByRole("alertdialog");
    const ExpectBox = async () => {
      await expect(box).toBeVisible();
      await expect(box.locator(".dialog-text")).toHaveText(native.message);
      expect(await plot.getAttribute("src")).toBe(shown);
      await page.keyboard.press("Enter");
      await expect(box).toBeHidden();
    };
    await page.locator(`#${fault.id}`).fill("1e-308");
    await ExpectBox();
    if (fault.id === "use-co") {
      await page.getByRole("button", { name: "Save report" }).click();
      await ExpectBox();
    }
    await page.locator(`#${fault.id}`).fill(fault.good);
    const svg = NativeReport("step-up", texts, [fault.option]).svg.toString("utf8");
    await expect(plot).toHaveAttribute("src", `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`);
    await expect(box).toBeHidden();
  });
}

test("a new Calculate shows the new design with the suggested parts again", async ({ page }) => {
  await OpenPage(page, "#step-up&vin=5&vout=12");
  await TypeInto(page, "#use-l", "100");
  await TypeInto(page, "#vout", "15");
  await page.getByRole("button", { name: "Calculate" }).click();
  const native = NativeDesign("step-up", { vin: "5", vout: "15" }).json;
  await expect(page.locator("#use-l")).toHaveValue(String(native.as_built.parts.L));
  expect((await CellValues(page, "as-built"))[0]).toEqual([native.as_built.at_vin_min.Vin, native.as_built.at_vin_max.Vin]);
});

test.describe("Copy design", () => {
  test.use({ permissions: ["clipboard-read", "clipboard-write"] });

  // Each button puts the core's text on the clipboard: the circuit, the eight parameters and the
  // seven results as the form shows them.
  const kCopies = [
    { button: "Copy design", first: "MC34063 step-up design", row: (caption, text) => `: ${text} ` },
    { button: "Copy as Markdown", first: "**MC34063 step-up design**", row: (caption, text) => `| ${text} |` },
  ];
  for (const copy of kCopies) {
    test(copy.button, async ({ page }) => {
      await OpenPage(page, "#step-up&vin=5&vout=12&iout=200");
      const results = await ShownResults(page);
      await page.getByRole("button", { name: copy.button, exact: true }).click();
      await expect(page.locator("#announcement")).toContainText("copied");
      const text = await page.evaluate(() => navigator.clipboard.readText());
      expect(text.split("\n")[0]).toBe(copy.first);
      results.forEach((result, i) => expect(text, kResults[i].name).toContain(copy.row(kResults[i].caption, result.text)));
      expect(text).toContain(copy.row("Iout", "200"));
    });
  }
});

test("Print opens the browser's print, which shows the form as filled in and the sheet, black on white", async ({ page }) => {
  await OpenPage(page, "#step-up&vin=5&vout=12&iout=200");
  await page.evaluate(() => {
    window.print = () => {
      document.body.dataset.printed = "true";
    };
  });
  await page.getByRole("button", { name: "Print" }).click();
  await expect(page.locator("body")).toHaveAttribute("data-printed", "true");
  await page.emulateMedia({ media: "print", colorScheme: "dark" });
  for (const name of ["Calculate", "StepUp", "Save report", "Print", "Copy design"]) {
    await expect(page.getByRole("button", { name, exact: true }).or(page.getByRole("tab", { name }))).toBeHidden();
  }
  for (const shown of ["#result-R2", "#use-l", "#advice", "#losses", "#waveform-plot", "#cycles"]) {
    await expect(page.locator(shown)).toBeVisible();
  }
  const colours = await page.evaluate(() => {
    const [body, cell] = [document.body, document.querySelector("#losses td")].map((element) => getComputedStyle(element));
    return [body.color, cell.color, body.backgroundColor];
  });
  expect(colours).toEqual(["rgb(0, 0, 0)", "rgb(0, 0, 0)", "rgb(255, 255, 255)"]);
});
