// SPDX-License-Identifier: MIT
// The sheet's losses: where the power goes and the efficiency at both ends of the input range,
// with the Vsat typed and, where that is below the data sheet's typical figure for the circuit's
// switch, again with the typical one, as corvalen-cli --json gives them in "losses".
import { Cell, Row } from "./table.js";

const kLossRows = [
  ["output", "Output"],
  ["switch", "Switch (Vsat)"],
  ["diode", "Diode (VF)"],
  ["rsc", "Rsc"],
  ["chip_supply", "Chip supply"],
  ["total", "Total loss"],
];

// The heading row: a column per end and Vsat, named by both.
function HeadRow(headings) {
  return Row(
    ...["W", ...headings].map((text) => {
      const cell = document.createElement("th");
      cell.scope = "col";
      cell.textContent = text;
      return cell;
    }),
  );
}

const Efficiency = (fraction) => `${(fraction * 100).toFixed(1)} %`;

// Each row: its caption, then per column the figure or "none" where the end does not regulate.
function FigureRow(caption, columns, key, Text) {
  return Row(
    Cell("th", caption),
    ...columns.map((end) => (end.regulates ? Cell("td", Text(end[key]), end[key]) : Cell("td", "none"))),
  );
}

export function RenderLosses(table, note, losses) {
  const columns = [losses.at_vin_min, losses.at_vin_max];
  const typical = losses.typical_vsat;
  if (typical) columns.push(typical.at_vin_min, typical.at_vin_max);
  table.tHead.replaceChildren(
    HeadRow(columns.map((end) => `Vin ${end.Vin.toFixed(2)} V, Vsat ${end.Vsat.toFixed(2)} V`)),
  );
  const Watts = (value) => value.toFixed(3);
  table.tBodies[0].replaceChildren(
    ...kLossRows.map(([key, caption]) => FigureRow(caption, columns, key, Watts)),
    FigureRow("Efficiency", columns, "efficiency", Efficiency),
    FigureRow("Upper bound", columns, "efficiency_bound", Efficiency),
  );
  note.hidden = !typical;
  note.textContent = typical
    ? `The Vsat of ${losses.at_vin_min.Vsat.toFixed(2)} V is below the data sheet's typical ` +
      `${typical.Vsat.toFixed(2)} V for this circuit's switch: the last two columns estimate the ` +
      "converter at the typical figure."
    : "";
}
