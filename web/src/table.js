// SPDX-License-Identifier: MIT
// Rows of the sheet's tables. A cell shows its text and keeps the core's number beside it, so
// that the tests compare it with the command line's bit for bit.
export function Cell(tag, text, value) {
  const cell = document.createElement(tag);
  cell.textContent = text;
  if (value !== undefined) cell.dataset.value = JSON.stringify(value);
  if (tag === "th") cell.scope = "row";
  return cell;
}

export function Row(...cells) {
  const row = document.createElement("tr");
  row.append(...cells);
  return row;
}

