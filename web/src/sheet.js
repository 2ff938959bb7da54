// SPDX-License-Identifier: MIT
// The design sheet below the form: the verdict, Vin(max) and the parts used (editable; each edit
// recomputes through the core), the advice, the standard parts, the design as built, its losses
// and its ideal waveforms at both ends of the input range; the design's report to save or print.
// It follows the form's last successful Calculate and never changes the form's fields or results.
import { RenderLosses } from "./losses.js";
import { Cell, Row } from "./table.js";
import { RenderWaveforms } from "./waveforms.js";

const kSeverityMarks = { error: "\u2716 Error", warning: "\u26a0 Warning", information: "\u2139 Information" };

// The as-built figures in the command line's text report's order, with their decimals.
const kFigures = [
  ["Vin", "Vin (V)", 2],
  ["Freq", "Freq (kHz)", 2],
  ["Ton", "Ton (us)", 2],
  ["Toff", "Toff (us)", 2],
  ["ratio", "Ton/Toff", 2],
  ["duty", "Duty cycle", 3],
  ["Ipk", "Peak for Iout (mA)", 0],
  ["Lmin", "L(min) (uH)", 2],
  ["COmin", "CO(min) (uF)", 2],
  ["on_time_peak", "One on-time reaches (mA)", 0],
  ["switch_peak", "Switch peak (mA)", 0],
  ["switch_voltage", "Switch off-state (V)", 2],
  ["diode_voltage", "Diode reverse (V)", 2],
  ["diode_average", "Diode average (mA)", 0],
  ["chip_supply", "Across the chip (V)", 2],
  ["chip_power", "Chip dissipation (W)", 3],
  ["rsc_power", "Rsc dissipation (W)", 3],
];

const kPartCaptions = { L: "L (uH)", CO: "CO (uF)", Rsc: "Rsc (Ohm)", R2: "R2 (kOhm)", CT: "CT (pF)" };

function Percent(fraction) {
  return `${fraction >= 0 ? "+" : ""}${(fraction * 100).toFixed(1)} %`;
}

export function Verdict(advice, built) {
  const count = (severity) => advice.filter((item) => item.severity === severity).length;
  const errors = count("error");
  const warnings = count("warning");
  if (errors + warnings === 0) {
    return { kind: "good", text: `\u2714 Within every rating from ${built.vin_min.toFixed(1)} V to ${built.vin_max.toFixed(1)} V` };
  }
  const plural = (n, word) => `${n} ${word}${n === 1 ? "" : "s"}`;
  const parts = [errors && plural(errors, "error"), warnings && plural(warnings, "warning")].filter(Boolean);
  return { kind: errors ? "error" : "warning", text: `${errors ? "\u2716" : "\u26a0"} ${parts.join(", ")}` };
}

// announce(text) says a text in the page's live region; showFault(text) opens the error box.
export function SetUpSheet(root, core, announce, showFault) {
  const body = root.querySelector("#sheet-body");
  const used = [...root.querySelectorAll("#used input")];
  let design = null; // { topology, texts, answer }: the form's last successful Calculate
  let shown = null; // the answer the sheet shows
  let shownExtra = {}; // the sheet's texts it was computed with

  const Render = (answer, extra) => {
    shown = answer;
    shownExtra = extra;
    const verdict = Verdict(answer.advice, answer.as_built);
    const line = root.querySelector("#verdict");
    line.textContent = verdict.text;
    line.className = `verdict ${verdict.kind}`;

    root.querySelector("#advice").replaceChildren(
      ...answer.advice.map((item) => {
        const entry = document.createElement("li");
        entry.className = item.severity;
        const severity = document.createElement("strong");
        severity.textContent = `${kSeverityMarks[item.severity] ?? item.severity}:`;
        entry.append(severity, ` ${item.message}`);
        return entry;
      }),
    );

    const parts = Object.entries(kPartCaptions).map(([key, caption]) => {
      const choice = answer.preferred[key];
      if (!choice) return Row(Cell("th", caption), Cell("td", "none"), Cell("td", ""), Cell("td", ""), Cell("td", ""));
      return Row(
        Cell("th", caption),
        Cell("td", String(Number(choice.computed.toPrecision(4))), choice.computed),
        Cell("td", String(choice.value), choice.value),
        Cell("td", `${choice.series} ${choice.rounding}`),
        Cell("td", Percent(choice.deviation), choice.deviation),
      );
    });
    const pair = answer.preferred.R1R2;
    if (pair) {
      parts.push(
        Row(
          Cell("th", "R1/R2 (kOhm)"),
          Cell("td", `Vout ${pair.Vout.toFixed(2)} V`, pair.Vout),
          Cell("td", `${pair.R1} / ${pair.R2}`),
          Cell("td", `${pair.series} pair`),
          Cell("td", Percent(pair.deviation), pair.deviation),
        ),
      );
    }
    root.querySelector("#parts tbody").replaceChildren(...parts);

    const built = answer.as_built;
    root.querySelector("#as-built tbody").replaceChildren(
      ...kFigures.map(([key, caption, decimals]) =>
        Row(
          Cell("th", caption),
          ...[built.at_vin_min, built.at_vin_max].map((point) =>
            point.regulates ? Cell("td", point[key].toFixed(decimals), point[key]) : Cell("td", "none"),
          ),
        ),
      ),
      Row(
        Cell("th", "Current limit (mA)"),
        Cell("td", built.current_limit_low.toFixed(0), built.current_limit_low),
        Cell("td", built.current_limit_high.toFixed(0), built.current_limit_high),
      ),
    );
    RenderLosses(root.querySelector("#losses"), root.querySelector("#typical-vsat-note"), answer.losses);
    // As in the window, a fault in the waveforms leaves the plot as it was, under the error box.
    const plot = core.Waveforms(design.topology, design.texts, extra);
    if (plot.status !== "computed") {
      showFault(plot.error);
      return;
    }
    RenderWaveforms(root.querySelector("#waveform-plot"), root.querySelector("#cycles"), plot.waveforms, plot.waveform_svg);
  };

  // The sheet's texts that differ from their defaults, as the core's request takes them; the
  // divider is one choice, so R1 and R2 go together.
  const Extra = () => {
    const extra = { used: {} };
    const changed = new Set(used.filter((input) => input.value !== input.defaultValue).map((input) => input.dataset.key));
    if (changed.has("use_r1") || changed.has("use_r2")) changed.add("use_r1").add("use_r2");
    for (const input of used) {
      if (!changed.has(input.dataset.key)) continue;
      if (input.dataset.key === "vin_max") extra.vin_max = input.value;
      else extra.used[input.dataset.key] = input.value;
    }
    return extra;
  };

  const ShowRefusal = (key, text) => {
    for (const input of used) {
      const refused = input.dataset.key === key;
      input.toggleAttribute("aria-invalid", refused);
      root.querySelector(`#refusal-${input.dataset.key}`).textContent = refused ? text : "";
    }
  };

  const Recompute = () => {
    const extra = Extra();
    const answer = core.Design(design.topology, design.texts, extra);
    if (answer.status === "computed") {
      ShowRefusal(null, "");
      Render(answer, extra);
    } else if (answer.status === "refused") {
      ShowRefusal(answer.field === "VinMax" ? "vin_max" : answer.field, answer.error);
    } else {
      ShowRefusal(null, "");
      showFault(answer.error);
    }
  };

  for (const input of used) input.addEventListener("input", Recompute);

  const Copy = async (text, what) => {
    try {
      await navigator.clipboard.writeText(text);
      announce(`${what} copied`);
    } catch {
      announce(`${what} could not be copied: the browser refused the clipboard`);
    }
  };
  root.querySelector("#copy-text").addEventListener("click", () => Copy(shown.copy.text, "Design"));
  root.querySelector("#copy-markdown").addEventListener("click", () => Copy(shown.copy.markdown, "Design as Markdown"));

  // The report of the design the sheet shows, the page that corvalen-cli report writes for it.
  root.querySelector("#save-report").addEventListener("click", () => {
    const answer = core.Report(design.topology, design.texts, shownExtra);
    if (answer.status !== "computed") {
      showFault(answer.error);
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([answer.html], { type: "text/html" }));
    link.download = `corvalen-${design.topology}.html`;
    link.click();
    URL.revokeObjectURL(link.href);
    announce("Report saved");
  });
  root.querySelector("#print").addEventListener("click", () => window.print());

  return {
    // After the form's successful Calculate: that design, with the suggested standard parts. The
    // sheet is drawn once the form's results are on the screen; the promise keeps until then.
    Show(topology, texts, answer) {
      design = { topology, texts, answer };
      const built = answer.as_built;
      for (const input of used) {
        const value = input.dataset.key === "vin_max" ? built.vin_max : built.parts[input.dataset.part];
        input.defaultValue = input.value = String(value);
      }
      return new Promise((resolve) => {
        requestAnimationFrame(() =>
          setTimeout(() => {
            ShowRefusal(null, "");
            Render(answer, {});
            root.querySelector("#sheet-empty").hidden = true;
            body.hidden = false;
            resolve();
          }),
        );
      });
    },
  };
}
