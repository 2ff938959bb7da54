// SPDX-License-Identifier: MIT
// The sheet's ideal waveforms: the plot that corvalen-cli report --svg writes, shown as an image
// (an image's SVG runs no script and reaches nothing), with its words in the alternative text and
// each end's cycle in a table, as corvalen-cli --json gives them in "waveforms".
import { Cell, Row } from "./table.js";

const kCycleRows = [
  ["valley", "Valley (mA)", 0],
  ["peak", "Peak (mA)", 0],
  ["Ton", "Ton (us)", 2],
  ["Toff", "Toff (us)", 2],
  ["period", "Period (us)", 2],
];

export function RenderWaveforms(image, table, waveforms, svg) {
  const ends = [waveforms.at_vin_min, waveforms.at_vin_max];
  const shown = ends.filter(Boolean);
  image.hidden = shown.length === 0;
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
  image.alt =
    `Ideal waveforms, two cycles at ${shown.map((end) => `Vin ${end.Vin.toFixed(2)} V`).join(" and at ")}: ` +
    "the inductor, switch and diode currents in mA, the switch node in V and the output ripple's " +
    "charge part in mV, against time in us. The table below gives each cycle's figures.";
  table.tBodies[0].replaceChildren(
    Row(Cell("th", "Conduction"), ...ends.map((end) => Cell("td", end ? end.conduction : "none"))),
    ...kCycleRows.map(([key, caption, decimals]) =>
      Row(
        Cell("th", caption),
        ...ends.map((end) => (end ? Cell("td", end[key].toFixed(decimals), end[key]) : Cell("td", "none"))),
      ),
    ),
  );
}
