// The page: the window's form over the core, and the design in the address's fragment.
import { LoadCore } from "./core.js";
import { ShowMessage } from "./message.js";
import { ReadFragment, WriteFragment } from "./permalink.js";
import { SetUpTabs } from "./tabs.js";

async function Main() {
  const inputs = [...document.querySelectorAll("#parameters input")];
  const outputs = [...document.querySelectorAll("#parameters output")];
  const calculate = document.getElementById("calculate");
  const dialog = document.getElementById("message");
  const announcement = document.getElementById("announcement");
  const tabs = SetUpTabs(
    document.querySelector('[role="tablist"]'),
    document.getElementById("panel"),
    document.getElementById("schematic"),
  );
  const core = await LoadCore();

  const Fields = () =>
    inputs.map((input) => ({ key: input.dataset.key, text: input.value, startup: input.defaultValue }));

  const ShowResults = (answer) => {
    for (const output of outputs) {
      const name = output.dataset.name;
      output.value = answer.results[name];
      output.dataset.value = JSON.stringify(answer.values[name]);
    }
    announcement.textContent = outputs
      .map((output) => `${output.labels[0].textContent} ${output.value}`)
      .join(", ");
  };

  const Calculate = async () => {
    const topology = tabs.Active();
    const texts = Object.fromEntries(Fields().map((field) => [field.key, field.text]));
    const answer = core.Design(topology, texts);
    history.replaceState(null, "", WriteFragment(topology, Fields()));
    if (answer.status === "computed") {
      ShowResults(answer);
    } else if (answer.status === "refused") {
      await ShowMessage(dialog, answer.error);
      const field = inputs.find((input) => input.dataset.name === answer.field);
      field.focus();
      field.select();
    } else {
      await ShowMessage(dialog, answer.error, { error: true });
    }
  };

  const OpenFragment = () => {
    const { topology, texts } = ReadFragment(location.hash);
    if (!topology && texts.size === 0) return false;
    if (topology) tabs.Show(topology);
    for (const input of inputs) {
      if (texts.has(input.dataset.key)) input.value = texts.get(input.dataset.key);
    }
    return true;
  };

  calculate.addEventListener("click", Calculate);
  window.addEventListener("hashchange", () => {
    if (OpenFragment()) Calculate();
  });
  document.body.dataset.ready = "true";
  if (OpenFragment()) await Calculate();
}

Main();
