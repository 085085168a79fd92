#pragma once

// Table-driven Reed-Solomon for the encoder's hot path. It computes exactly the codewords of
// TReedSolomonEncoder (the same field and generator polynomials, ISO/IEC 18004 7.5.2), with the
// field tables and generator products built once per process instead of once per block.

#include <cstdint>

namespace qrcode::fast {

// The NumEC error-correction codewords (1..68) of the NumData data codewords at Data, written to
// EC in order, highest-degree remainder coefficient first.
// Uses SSE2 registers where the processor has them (every x86-64 processor does).
void ComputeECCodewords(const std::uint8_t* Data, int NumData, int NumEC, std::uint8_t* EC);

// The same codewords in plain C++, the build for processors without SSE2; tests hold it to
// the same results.
void ComputeECCodewordsPortable(const std::uint8_t* Data, int NumData, int NumEC, std::uint8_t* EC);

}  // namespace qrcode::fast
