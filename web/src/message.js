// SPDX-License-Identifier: MIT
// The window's message boxes: modal, one centred OK that Enter and Esc press. Resolves when the
// box has closed.
export function ShowMessage(dialog, text, { error = false } = {}) {
  // The box has one control, and Tab stays on it rather than leave for the browser's own.
  const keepFocus = (event) => {
    if (event.key === "Tab") event.preventDefault();
  };
  dialog.addEventListener("keydown", keepFocus);
  dialog.querySelector(".dialog-text").textContent = text;
  dialog.classList.toggle("error", error);
  dialog.setAttribute("role", error ? "alertdialog" : "dialog");
  return new Promise((resolve) => {
    dialog.addEventListener(
      "close",
      () => {
        dialog.removeEventListener("keydown", keepFocus);
        resolve();
      },
      { once: true },
    );
    dialog.showModal();
    dialog.querySelector("button").focus();
  });
}
