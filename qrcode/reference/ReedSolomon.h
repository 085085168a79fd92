// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "qrcode/reference/GenericGF.h"

namespace qrcode {

// Computes Reed-Solomon error-correction codewords over a field (ISO/IEC 18004, 7.5.2), caching
// the generator polynomials it builds. The field must outlive the encoder.
class TReedSolomonEncoder {
 public:
  // Creates the cache holding generator 0, the constant 1.
  explicit TReedSolomonEncoder(TGenericGF* AField);

  // The generator polynomial (x - a^b)(x - a^(b+1))...(x - a^(b+Degree-1)), b the field's base,
  // built once and then served from the cache; nullptr for a negative degree.
  TGenericGFPoly* BuildGenerator(int Degree);
  // ToEncode holds the data values (field elements) followed by ECBytes places, which receive the
  // error-correction values: the remainder of data(x) * x^ECBytes divided by the generator,
  // highest degree first, right-aligned and padded with zeros on the left. The data places are
  // left as they are. Does nothing when ECBytes <= 0 or there are no data places.
  void Encode(TIntegerArray& ToEncode, int ECBytes);

 private:
  TGenericGF* FField;
  // Element d is the generator of degree d; element 0 is the constant 1. Not owning.
  std::vector<TGenericGFPoly*> FCachedGenerators;
};

}  // namespace qrcode
