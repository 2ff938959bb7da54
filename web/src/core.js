// The design core in WebAssembly (corvalen.js, loaded before the page's script, defines
// CorvalenModule). It answers in the objects that corvalen-cli --json writes, with a "status" of
// "computed", "refused" or "fault".
export async function LoadCore() {
  const core = await globalThis.CorvalenModule();
  const Call = (name, request) => JSON.parse(core.ccall(name, "string", ["string"], [JSON.stringify(request)]));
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
