// SPDX-License-Identifier: MIT
// The circuit tabs: one stop in the tab order, the arrow keys, Home and End move between them,
// as in the window's tab bar.
const kSchematics = {
  "step-down": { file: "step_down.svg", alt: "MC34063 step-down converter" },
  "step-up": { file: "step_up.svg", alt: "MC34063 step-up converter" },
  inverter: { file: "inverter.svg", alt: "MC34063 inverter" },
};

// onSwitch runs when another tab comes to the front. The schematic is drawn from the first
// DrawSchematic on: a picture decodes on the page's only thread, so it waits for the first result.
export function SetUpTabs(tablist, panel, schematic, onSwitch = () => {}) {
  const tabs = [...tablist.querySelectorAll('[role="tab"]')];
  let drawing = false;
  const active = () => tabs.find((tab) => tab.getAttribute("aria-selected") === "true");
  const draw = (tab) => {
    const picture = kSchematics[tab.dataset.topology];
    schematic.alt = picture.alt;
    if (drawing) schematic.src = `schematics/${picture.file}`;
  };
  const select = (tab, focus) => {
    const switched = tab.getAttribute("aria-selected") !== "true";
    for (const other of tabs) {
      const selected = other === tab;
      other.setAttribute("aria-selected", String(selected));
      other.tabIndex = selected ? 0 : -1;
    }
    panel.setAttribute("aria-labelledby", tab.id);
    draw(tab);
    if (focus) tab.focus();
    if (switched) onSwitch();
  };
  for (const tab of tabs) tab.addEventListener("click", () => select(tab, true));
  tablist.addEventListener("keydown", (event) => {
    const current = tabs.findIndex((tab) => tab.getAttribute("aria-selected") === "true");
    const next = {
      ArrowRight: (current + 1) % tabs.length,
      ArrowLeft: (current + tabs.length - 1) % tabs.length,
      Home: 0,
      End: tabs.length - 1,
    }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    select(tabs[next], true);
  });
  return {
    Active: () => active().dataset.topology,
    DrawSchematic: () => {
      drawing = true;
      draw(active());
    },
    Show: (topology) => select(tabs.find((tab) => tab.dataset.topology === topology), false),
  };
}
