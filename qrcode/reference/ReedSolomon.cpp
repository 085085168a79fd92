// SPDX-License-Identifier: MIT
// Reed-Solomon error-correction codewords of one block (ISO/IEC 18004, 7.5.2): the remainder of
// the data polynomial, shifted up by the number of error-correction codewords, divided by the
// generator polynomial of that degree.

#include "qrcode/reference/ReedSolomon.h"

#include <algorithm>

namespace qrcode {

TReedSolomonEncoder::TReedSolomonEncoder(TGenericGF* AField)
    : FField(AField), FCachedGenerators{AField->MakePoly({1})} {}

TGenericGFPoly* TReedSolomonEncoder::BuildGenerator(int Degree) {
  if (Degree < 0) {
    return nullptr;
  }
  const int CachedCount = static_cast<int>(FCachedGenerators.size());
  if (Degree >= CachedCount) {
    // Generator d = generator (d - 1) * (x + alpha^(d - 1 + base)); in GF(2^8) minus is plus.
    TGenericGFPoly* LastGenerator = FCachedGenerators.back();
    for (int D = CachedCount; D <= Degree; ++D) {
      TGenericGFPoly* NextGenerator = LastGenerator->Multiply(
          FField->MakePoly({1, FField->Exp(D - 1 + FField->GetGeneratorBase())}));
      FCachedGenerators.push_back(NextGenerator);
      LastGenerator = NextGenerator;
    }
  }
  return FCachedGenerators[Degree];
}

void TReedSolomonEncoder::Encode(TIntegerArray& ToEncode, int ECBytes) {
  if (ECBytes <= 0) {
    return;
  }
  const int DataBytes = static_cast<int>(ToEncode.size()) - ECBytes;
  if (DataBytes <= 0) {
    return;
  }
  TGenericGFPoly* Generator = BuildGenerator(ECBytes);
  TIntegerArray InfoCoefficients(ToEncode.begin(), ToEncode.begin() + DataBytes);
  TGenericGFPoly* Info =
      FField->MakePoly(std::move(InfoCoefficients))->MultiplyByMonomial(ECBytes, 1);
  // The divisor is a generator (leading coefficient 1), so the division always has a result.
  TGenericGFPoly* Remainder = Info->Divide(Generator)[1];
  const TIntegerArray& Coefficients = Remainder->GetCoefficients();
  // The remainder has degree below ECBytes but may have fewer than ECBytes coefficients: its
  // missing leading terms are zeros.
  const int NumZeroCoefficients = ECBytes - static_cast<int>(Coefficients.size());
  std::fill_n(ToEncode.begin() + DataBytes, NumZeroCoefficients, 0);
  std::copy(Coefficients.begin(), Coefficients.end(),
            ToEncode.begin() + DataBytes + NumZeroCoefficients);
}

}  // namespace qrcode
