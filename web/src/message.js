// The window's message boxes: modal, one centred OK that Enter and Esc press. Resolves when the
// box has closed.
export function ShowMessage(dialog, text, { error = false } = {}) {
  dialog.querySelector(".dialog-text").textContent = text;
  dialog.classList.toggle("error", error);
  dialog.setAttribute("role", error ? "alertdialog" : "dialog");
  return new Promise((resolve) => {
    dialog.addEventListener("close", () => resolve(), { once: true });
    dialog.showModal();
    dialog.querySelector("button").focus();
  });
}
