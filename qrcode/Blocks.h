// SPDX-License-Identifier: MIT
#pragma once

// The blocks stage: the data codewords split into the blocks of ISO/IEC 18004 Table 9, the
// Reed-Solomon error-correction codewords of each block (7.5.2), and the final codeword
// sequence with the blocks interleaved (7.6).

#include <cstdint>
#include <vector>

namespace qrcode {

// Data holds the data codewords of Version (1..40) at Level (0..3, L M Q H). Final gets all the
// codewords of the symbol: the data codewords of the blocks taken in turn, then their
// error-correction codewords likewise.
void InterleaveBlocks(const std::vector<std::uint8_t>& Data, int Version, int Level,
                      std::vector<std::uint8_t>& Final);
// The same for any symbol of NumTotal codewords, NumData of them data, in NumBlocks blocks that
// share the error-correction codewords equally, the last NumTotal % NumBlocks blocks holding one
// data codeword more (QR, Micro QR and rMQR alike).
void InterleaveBlocks(const std::vector<std::uint8_t>& Data, int NumTotal, int NumData,
                      int NumBlocks, std::vector<std::uint8_t>& Final);

// The NumEC error-correction codewords (1..68) of the NumData data codewords at Data, written to
// EC in order, highest-degree remainder coefficient first. Uses SSE2 registers where the
// processor has them for up to 32 codewords.
void ComputeECCodewords(const std::uint8_t* Data, int NumData, int NumEC, std::uint8_t* EC);
// The same on every processor, in plain C++; tests hold the two to the same results.
void ComputeECCodewordsPortable(const std::uint8_t* Data, int NumData, int NumEC, std::uint8_t* EC);

}  // namespace qrcode
