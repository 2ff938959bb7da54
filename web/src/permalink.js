// SPDX-License-Identifier: MIT
// A design in the address's fragment: the circuit, then each field whose text is not its start-up
// text, as "#step-up&vin=5&vout=12&iout=200".
export const kTopologies = ["step-down", "step-up", "inverter"];

export function ReadFragment(hash) {
  const parts = hash.replace(/^#/, "").split("&");
  const topology = kTopologies.includes(parts[0]) ? parts[0] : null;
  const texts = new Map();
  for (const part of parts.slice(topology ? 1 : 0)) {
    const equals = part.indexOf("=");
    if (equals <= 0) continue;
    try {
      texts.set(decodeURIComponent(part.slice(0, equals)), decodeURIComponent(part.slice(equals + 1)));
    } catch {
      // A malformed escape leaves that field as it is.
    }
  }
  return { topology, texts };
}

// fields: [{key, text, startup}] in the page's reading order.
export function WriteFragment(topology, fields) {
  const changed = fields
    .filter((field) => field.text !== field.startup)
    .map((field) => `${field.key}=${EncodeText(field.text)}`);
  return "#" + [topology, ...changed].join("&");
}

// Keeps the fragment legible: only what would break it or the address is escaped.
function EncodeText(text) {
  return encodeURIComponent(text).replace(/%2C/g, ",").replace(/%2B/g, "+");
}
