// SPDX-License-Identifier: MIT
// The web edition's tests in Debian's Chromium, launched by its path: nothing here downloads a
// browser. The site is opened from the disk, as a file:// address, which is the harder case:
// it must then need nothing that only a server gives.
import { defineConfig } from "@playwright/test";

export default defineConfig({
  testDir: "tests",
  // Test files end in .test.js.
  testMatch: "**/*.test.js",
  fullyParallel: true,
  workers: 2,
  reporter: [["list"]],
  timeout: 60_000,
  use: {
    browserName: "chromium",
    launchOptions: {
      executablePath: process.env.CORVALEN_CHROMIUM ?? "/usr/bin/chromium",
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
      ],
    },
  },
});
