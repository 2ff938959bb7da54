// SPDX-License-Identifier: MIT
// The page's calls into the core under Node, through the page's own core.js: requests of any size,
// faults, and an exhausted heap are answered, and the core answers as before afterwards.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { before, describe, test } from "node:test";
import { runInThisContext } from "node:vm";

// The core's script as the page loads it, before the page's script: it defines CorvalenModule,
// whose instance the test keeps too, to take the heap's room away.
runInThisContext(readFileSync(process.env.CORVALEN_CORE_JS, "utf8"));
const kFactory = globalThis.CorvalenModule;
let instance;
globalThis.CorvalenModule = async () => (instance = await kFactory());
const { LoadCore } = await import("../../src/core.js");

const kDesign = { topology: "step-up", texts: { vin: "5", vout: "12" } };
const kTenMegabytes = 10 * 1024 * 1024;

// Each entry of the core, with the request the page makes of it.
const kEntries = {
  Design: (core, texts, extra) => core.Design(kDesign.topology, texts, extra),
  Waveforms: (core, texts, extra) => core.Waveforms(kDesign.topology, texts, extra),
  Report: (core, texts, extra) => core.Report(kDesign.topology, texts, extra),
  Notes: (core, texts) => core.Notes(kDesign.topology, texts),
};

let core;
let normal; // each entry's answer to the normal design on a fresh core
before(async () => {
  core = await LoadCore();
  normal = Object.fromEntries(Object.entries(kEntries).map(([name, Call]) => [name, Call(core, kDesign.texts)]));
  assert.equal(normal.Design.status, "computed");
});

// Every entry gives a fresh core's answers to the normal design.
function ExpectNormalAnswers() {
  for (const [name, Call] of Object.entries(kEntries)) assert.deepEqual(Call(core, kDesign.texts), normal[name], name);
}

describe("a 10 MB field text", () => {
  // The reader reads the number at the text's start, whatever follows it; the third holds three
  // bytes of UTF-8 to a character.
  const kLongTexts = [
    { name: "a number and letters", text: "5".padEnd(kTenMegabytes, "x"), misread: true },
    { name: "a number of ten million digits", text: "5.".padEnd(kTenMegabytes, "0"), misread: false },
    { name: "a number and euro signs", text: "5".padEnd(kTenMegabytes / 3, "\u20ac"), misread: true },
  ];
  for (const { name, text, misread } of kLongTexts) {
    test(`${name} reads as 5 in every entry, and a normal design follows`, () => {
      const texts = { ...kDesign.texts, vin: text };
      for (const entry of ["Design", "Waveforms", "Report"]) {
        const answer = kEntries[entry](core, texts);
        assert.equal(answer.status, "computed", `${entry}: ${answer.error}`);
      }
      assert.deepEqual(core.Design(kDesign.topology, texts), normal.Design);
      const notes = core.Notes(kDesign.topology, texts);
      if (misread) assert.match(notes.vin.misread, /^Read as 5; /);
      else assert.equal(notes.vin.misread, undefined);
      ExpectNormalAnswers();
    });
  }
});

test("a floating-point fault is answered in the error box's words, and a normal design follows", () => {
  // The output capacitor used so small that its ripple's charge integral overflows a double.
  const extra = { used: { use_co: "1e-308" } };
  assert.equal(core.Design(kDesign.topology, kDesign.texts, extra).status, "computed");
  for (const entry of ["Waveforms", "Report"]) {
    assert.deepEqual(kEntries[entry](core, kDesign.texts, extra), { status: "fault", error: "Floating point overflow." }, entry);
  }
  ExpectNormalAnswers();
});

test("a request the heap has no room for is a fault, and a normal design follows once there is room", () => {
  // Fill the heap in ever smaller blocks, down to gaps that hold the core's short answers only.
  const blocks = [];
  for (let size = 1 << 30; size >= 1 << 16; size >>>= 1) {
    for (let block = instance._malloc(size); block !== 0; block = instance._malloc(size)) blocks.push(block);
  }
  try {
    assert.deepEqual(core.Design(kDesign.topology, { ...kDesign.texts, vin: "5".padEnd(1 << 20, " ") }), {
      status: "fault",
      error: "std::bad_alloc.",
    });
  } finally {
    for (const block of blocks) instance._free(block);
  }
  ExpectNormalAnswers();
});
