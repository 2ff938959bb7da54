// SPDX-License-Identifier: MIT
// Joins the page's ES modules into one classic script, which a page opened from the disk may
// load (a browser loads no module from a file:// address). Each module is taken once, after the
// modules it imports; its import lines go and its exports become plain declarations, so the
// modules must not give two things one name.
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, resolve } from "node:path";

const [entry, output] = process.argv.slice(2);
const done = new Set();
const parts = [];

function Add(file) {
  if (done.has(file)) return;
  done.add(file);
  const source = readFileSync(file, "utf8");
  const importLine = /^import\s+\{[^}]*\}\s+from\s+"([^"]+)";\n/gm;
  for (const [, from] of source.matchAll(importLine)) Add(resolve(dirname(file), from));
  parts.push(`// ${file.split("/").pop()}\n` + source.replace(importLine, "").replace(/^export /gm, ""));
}

Add(resolve(entry));
writeFileSync(output, `"use strict";\n(() => {\n${parts.join("\n")}})();\n`);
