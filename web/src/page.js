// SPDX-License-Identifier: MIT
// The page: the window's form over the core, the design sheet below it, and the design in the
// address's fragment.
import { LoadCore } from "./core.js";
import { ShowMessage } from "./message.js";
import { ReadFragment, WriteFragment } from "./permalink.js";
import { SetUpSheet } from "./sheet.js";
import { SetUpTabs } from "./tabs.js";

async function Main() {
  // The WebAssembly compiles while the page sets itself up.
  const loading = LoadCore();
  const inputs = [...document.querySelectorAll("#parameters input")];
  const outputs = [...document.querySelectorAll("#parameters output")];
  const calculate = document.getElementById("calculate");
  const dialog = document.getElementById("message");
  const announcement = document.getElementById("announcement");
  // Results stay on the screen after an edit or a tab switch, greyed and described as stale,
  // until the next Calculate shows new ones.
  let calculated = false;
  const MarkStale = (stale) => {
    for (const output of outputs) {
      output.classList.toggle("stale", stale);
      if (stale) output.setAttribute("aria-describedby", "stale-note");
      else output.removeAttribute("aria-describedby");
    }
  };
  const Edited = () => {
    if (calculated) MarkStale(true);
  };
  let core = null;
  const tabs = SetUpTabs(
    document.querySelector('[role="tablist"]'),
    document.getElementById("panel"),
    document.getElementById("schematic"),
    () => {
      Edited();
      UpdateNotes();
    },
  );
  // Each field's tooltip and description: what the reader ignores in its text, if anything, and
  // its quantity, unit and range for the circuit in front, in the core's words.
  const notes = inputs.map((input) => {
    const note = document.createElement("span");
    note.id = `note-${input.dataset.key}`;
    note.hidden = true;
    input.after(note);
    input.setAttribute("aria-describedby", note.id);
    return note;
  });
  const Texts = () => Object.fromEntries(inputs.map((input) => [input.dataset.key, input.value]));
  function UpdateNotes() {
    if (!core) return;
    const answer = core.Notes(tabs.Active(), Texts());
    inputs.forEach((input, i) => {
      const { range, misread } = answer[input.dataset.key];
      const text = misread ? `${misread}\n${range}` : range;
      input.title = text;
      notes[i].textContent = text;
      input.classList.toggle("misread", misread !== undefined);
    });
  }
  // The design in the address, typed into the fields before the core has loaded.
  const OpenFragment = () => {
    const { topology, texts } = ReadFragment(location.hash);
    if (!topology && texts.size === 0) return false;
    if (topology) tabs.Show(topology);
    for (const input of inputs) {
      if (texts.has(input.dataset.key)) input.value = texts.get(input.dataset.key);
    }
    return true;
  };

  const opened = OpenFragment();
  core = await loading;
  const sheet = SetUpSheet(
    document.getElementById("sheet"),
    core,
    (text) => {
      announcement.textContent = text;
    },
    (text) => ShowMessage(dialog, text, { error: true }),
  );

  const Fields = () =>
    inputs.map((input) => ({ key: input.dataset.key, text: input.value, startup: input.defaultValue }));

  const ShowResults = (answer) => {
    for (const output of outputs) {
      const name = output.dataset.name;
      output.value = answer.results[name];
      output.dataset.value = JSON.stringify(answer.values[name]);
    }
    calculated = true;
    MarkStale(false);
    announcement.textContent = outputs
      .map((output) => `${output.labels[0].textContent} ${output.value}`)
      .join(", ");
  };

  const Calculate = async () => {
    const topology = tabs.Active();
    const texts = Texts();
    const answer = core.Design(topology, texts);
    history.replaceState(null, "", WriteFragment(topology, Fields()));
    if (answer.status === "computed") {
      ShowResults(answer);
      await sheet.Show(topology, texts, answer);
    } else if (answer.status === "refused") {
      await ShowMessage(dialog, answer.error);
      const field = inputs.find((input) => input.dataset.name === answer.field);
      field.focus();
      field.select();
    } else {
      await ShowMessage(dialog, answer.error, { error: true });
    }
  };

  calculate.addEventListener("click", Calculate);
  for (const input of inputs) {
    input.addEventListener("input", () => {
      Edited();
      UpdateNotes();
    });
  }
  window.addEventListener("hashchange", () => {
    if (OpenFragment()) Calculate();
  });
  // The notes and the schematic wait for the first results: the core's first calls are its
  // slowest.
  if (opened) await Calculate();
  tabs.DrawSchematic();
  UpdateNotes();
  document.body.dataset.ready = "true";
}

Main();
