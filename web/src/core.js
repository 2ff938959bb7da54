// The design core in WebAssembly (corvalen.js, loaded before the page's script, defines
// CorvalenModule). It answers in the objects that corvalen-cli --json writes, with a "status" of
// "computed", "refused" or "fault".
export async function LoadCore() {
  const core = await globalThis.CorvalenModule();
  return {
    Design(topology, texts) {
      const request = JSON.stringify({ topology, texts });
      return JSON.parse(core.ccall("CorvalenDesign", "string", ["string"], [request]));
    },
  };
}
