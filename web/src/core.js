// SPDX-License-Identifier: MIT
// The design core in WebAssembly (corvalen.js, loaded before the page's script, defines
// CorvalenModule). It answers in the objects that corvalen-cli --json writes, with a "status" of
// "computed", "refused" or "fault".
export async function LoadCore() {
  const core = await globalThis.CorvalenModule();
  // The request goes through the core's heap, which grows to any size: Emscripten's ccall copies
  // a text onto the core's stack of a few megabytes, and a longer one ran over it for good. A
  // null request tells the core that the heap had no room for it.
  const Call = (name, request) => {
    const text = JSON.stringify(request);
    const size = core.lengthBytesUTF8(text) + 1;
    const address = core._malloc(size);
    try {
      if (address !== 0) core.stringToUTF8(text, address, size);
      return JSON.parse(core.UTF8ToString(core[`_${name}`](address)));
    } finally {
      core._free(address);
    }
  };
  return {
    // extra: { vin_max, used: { use_ct, use_l, use_co, use_rsc, use_r1, use_r2 } }, each a text.
    Design(topology, texts, extra = {}) {
      return Call("CorvalenDesign", { topology, texts, ...extra });
    },
    // The design's "waveforms" and their plot ("waveform_svg"), for the same request as Design.
    Waveforms(topology, texts, extra = {}) {
      return Call("CorvalenWaveforms", { topology, texts, ...extra });
    },
    // The design's HTML report, in "html", for the same request as Design.
    Report(topology, texts, extra = {}) {
      return Call("CorvalenReport", { topology, texts, ...extra });
    },
    // For each field key: { range, misread? }, the core's words for the field's tooltip.
    Notes(topology, texts) {
      return Call("CorvalenNotes", { topology, texts });
    },
  };
}
