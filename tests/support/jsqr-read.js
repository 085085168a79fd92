// SPDX-License-Identifier: MIT
// Reads the QR code in each PNG file named on the command line with jsQR, as a web page that
// scans codes would, and prints one line of JSON per file, in order: {"text": ...} with the text
// that jsQR shows (its byte data decoded as it decodes it, ECI honoured), or null when it finds
// no code. jsqr and pngjs are found through NODE_PATH (scripts/jsqr.sh installs them).
"use strict";
const fs = require("fs");
const { PNG } = require("pngjs");
const jsQR = require("jsqr");

for (const file of process.argv.slice(2)) {
  const png = PNG.sync.read(fs.readFileSync(file));
  const code = jsQR(new Uint8ClampedArray(png.data), png.width, png.height, {
    inversionAttempts: "dontInvert",
  });
  process.stdout.write(JSON.stringify(code ? { text: code.data } : null) + "\n");
}
