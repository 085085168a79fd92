// SPDX-License-Identifier: MIT
#pragma once

// Multiplication in GF(256) modulo x^8 + x^4 + x^3 + x^2 + 1 (ISO/IEC 18004, Reed-Solomon
// codes), by shift and add: an independent check of the encoder's log and antilog tables.

namespace tavolux::test {

inline int GfMul(int A, int B) {
  int Product = 0;
  for (; B != 0; B >>= 1) {
    if (B & 1) {
      Product ^= A;
    }
    A <<= 1;
    if (A & 0x100) {
      A ^= 0x11D;
    }
  }
  return Product;
}

}  // namespace tavolux::test
