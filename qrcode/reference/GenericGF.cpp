// SPDX-License-Identifier: MIT
// The Galois field GF(256) of the QR code and polynomials over it, the arithmetic behind the
// Reed-Solomon error-correction codewords (ISO/IEC 18004, 7.5.2 and Annex A).

#include "qrcode/reference/GenericGF.h"

#include <algorithm>
#include <utility>

namespace qrcode {

namespace {

// x^8 + x^4 + x^3 + x^2 + 1, the field generator polynomial of ISO/IEC 18004, 7.5.2.
constexpr int QR_CODE_FIELD_PRIMITIVE = 0x011D;
constexpr int QR_CODE_FIELD_SIZE = 256;
// The generator polynomials of ISO/IEC 18004, Annex A, have the roots alpha^0 .. alpha^(n-1).
constexpr int QR_CODE_FIELD_GENERATOR_BASE = 0;

}  // namespace

TGenericGF::TGenericGF(int Primitive, int Size, int B)
    : FSize(Size), FPrimitive(Primitive), FGeneratorBase(B) {}

// FPolyList is the last member, so every polynomial goes before the tables.
TGenericGF::~TGenericGF() = default;

std::unique_ptr<TGenericGF> TGenericGF::CreateQRCodeField256() {
  return std::make_unique<TGenericGF>(QR_CODE_FIELD_PRIMITIVE, QR_CODE_FIELD_SIZE,
                                      QR_CODE_FIELD_GENERATOR_BASE);
}

void TGenericGF::CheckInit() {
  if (!FInitialized) {
    Initialize();
  }
}

void TGenericGF::Initialize() {
  FExpTable.assign(FSize, 0);
  FLogTable.assign(FSize, 0);
  int X = 1;
  for (int I = 0; I < FSize; ++I) {
    FExpTable[I] = X;
    X <<= 1;
    if (X >= FSize) {
      X = (X ^ FPrimitive) & (FSize - 1);
    }
  }
  // alpha^(Size-1) is 1 again; stopping one short keeps log(1) at 0. log(0) is never written.
  for (int I = 0; I < FSize - 1; ++I) {
    FLogTable[FExpTable[I]] = I;
  }
  // Both are one-element arrays, which construction never examines, so this cannot recurse.
  FZero = MakePoly({0});
  FOne = MakePoly({1});
  FInitialized = true;
}

int TGenericGF::Exp(int A) {
  CheckInit();
  return FExpTable[A];
}

int TGenericGF::Inverse(int A) {
  CheckInit();
  if (A == 0) {
    return 0;
  }
  return FExpTable[FSize - FLogTable[A] - 1];
}

int TGenericGF::Multiply(int A, int B) {
  CheckInit();
  if (A == 0 || B == 0) {
    return 0;
  }
  return FExpTable[(FLogTable[A] + FLogTable[B]) % (FSize - 1)];
}

TGenericGFPoly* TGenericGF::GetZero() {
  CheckInit();
  return FZero;
}

TGenericGFPoly* TGenericGF::BuildMonomial(int Degree, int Coefficient) {
  CheckInit();
  if (Degree < 0) {
    return nullptr;
  }
  if (Coefficient == 0) {
    return FZero;
  }
  TIntegerArray Coefficients(Degree + 1, 0);
  Coefficients[0] = Coefficient;
  return MakePoly(std::move(Coefficients));
}

TGenericGFPoly* TGenericGF::MakePoly(TIntegerArray Coefficients) {
  // The polynomial takes its place in the list before it is normalised, so that the list stays in
  // order of creation even when normalising builds the field (and with it FZero and FOne).
  const std::size_t Slot = FPolyList.size();
  FPolyList.emplace_back();
  auto Poly =
      std::make_unique<TGenericGFPoly>(TGenericGFPoly::TKey(), this, std::move(Coefficients));
  FPolyList[Slot] = std::move(Poly);
  return FPolyList[Slot].get();
}

TGenericGFPoly::TGenericGFPoly(TKey, TGenericGF* AField, TIntegerArray ACoefficients)
    : FField(AField) {
  if (ACoefficients.size() > 1 && ACoefficients[0] == 0) {
    const auto FirstNonZero =
        std::find_if(ACoefficients.begin() + 1, ACoefficients.end(), [](int C) { return C != 0; });
    if (FirstNonZero == ACoefficients.end()) {
      FCoefficients = FField->GetZero()->FCoefficients;
    } else {
      FCoefficients.assign(FirstNonZero, ACoefficients.end());
    }
  } else {
    FCoefficients = std::move(ACoefficients);
  }
}

TGenericGFPoly* TGenericGFPoly::AddOrSubtract(TGenericGFPoly* Other) {
  if (Other == nullptr || Other->FField != FField) {
    return nullptr;
  }
  if (IsZero()) {
    return Other;
  }
  if (Other->IsZero()) {
    return this;
  }
  const TIntegerArray* SmallerCoefficients = &FCoefficients;
  const TIntegerArray* LargerCoefficients = &Other->FCoefficients;
  if (SmallerCoefficients->size() > LargerCoefficients->size()) {
    std::swap(SmallerCoefficients, LargerCoefficients);
  }
  const std::size_t LengthDiff = LargerCoefficients->size() - SmallerCoefficients->size();
  TIntegerArray SumDiff(LargerCoefficients->size());
  std::copy_n(LargerCoefficients->begin(), LengthDiff, SumDiff.begin());
  for (std::size_t I = LengthDiff; I < LargerCoefficients->size(); ++I) {
    SumDiff[I] =
        TGenericGF::AddOrSubtract((*SmallerCoefficients)[I - LengthDiff], (*LargerCoefficients)[I]);
  }
  // Construction strips the leading terms that cancelled.
  return FField->MakePoly(std::move(SumDiff));
}

TGenericGFPoly* TGenericGFPoly::Multiply(TGenericGFPoly* Other) {
  if (Other == nullptr || Other->FField != FField) {
    return nullptr;
  }
  if (IsZero() || Other->IsZero()) {
    return FField->GetZero();
  }
  const TIntegerArray& A = FCoefficients;
  const TIntegerArray& B = Other->FCoefficients;
  TIntegerArray Product(A.size() + B.size() - 1, 0);
  for (std::size_t I = 0; I < A.size(); ++I) {
    for (std::size_t J = 0; J < B.size(); ++J) {
      Product[I + J] = TGenericGF::AddOrSubtract(Product[I + J], FField->Multiply(A[I], B[J]));
    }
  }
  return FField->MakePoly(std::move(Product));
}

TGenericGFPoly* TGenericGFPoly::MultiplyByMonomial(int Degree, int Coefficient) {
  if (Degree < 0) {
    return nullptr;
  }
  if (Coefficient == 0) {
    return FField->GetZero();
  }
  TIntegerArray Product(FCoefficients.size() + Degree, 0);
  for (std::size_t I = 0; I < FCoefficients.size(); ++I) {
    Product[I] = FField->Multiply(FCoefficients[I], Coefficient);
  }
  return FField->MakePoly(std::move(Product));
}

TGenericGFPolyArray TGenericGFPoly::Divide(TGenericGFPoly* Other) {
  if (Other == nullptr || Other->FField != FField || Other->IsZero()) {
    return {};
  }
  TGenericGFPoly* Quotient = FField->GetZero();
  TGenericGFPoly* Remainder = this;
  const int DenominatorLeadingTerm = Other->GetCoefficient(Other->GetDegree());
  const int InverseDenominatorLeadingTerm = FField->Inverse(DenominatorLeadingTerm);
  // Each pass cancels the remainder's leading term, so its degree falls by at least one.
  while (Remainder->GetDegree() >= Other->GetDegree() && !Remainder->IsZero()) {
    const int DegreeDifference = Remainder->GetDegree() - Other->GetDegree();
    const int Scale = FField->Multiply(Remainder->GetCoefficient(Remainder->GetDegree()),
                                       InverseDenominatorLeadingTerm);
    TGenericGFPoly* Term = Other->MultiplyByMonomial(DegreeDifference, Scale);
    TGenericGFPoly* IterationQuotient = FField->BuildMonomial(DegreeDifference, Scale);
    Quotient = Quotient->AddOrSubtract(IterationQuotient);
    Remainder = Remainder->AddOrSubtract(Term);
  }
  return {Quotient, Remainder};
}

}  // namespace qrcode
