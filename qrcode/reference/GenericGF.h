// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <vector>

#include "qrcode/reference/BitArray.h"

namespace qrcode {

class TGenericGFPoly;
using TGenericGFPolyArray = std::vector<TGenericGFPoly*>;

// A finite field GF(Size) with its exponent and logarithm tables. The field is the sole owner of
// every polynomial made over it: polynomials are created through the field (or register
// themselves with it) and all of them end with the field. Results of polynomial operations are
// non-owning pointers that stay valid while the field lives.
class TGenericGF {
 public:
  // Stores the parameters; the tables are built on first use.
  TGenericGF(int Primitive, int Size, int B);
  ~TGenericGF();
  TGenericGF(const TGenericGF&) = delete;
  TGenericGF& operator=(const TGenericGF&) = delete;

  // The QR code field: x^8 + x^4 + x^3 + x^2 + 1 (0x011D), 256 elements, generator base 0
  // (ISO/IEC 18004, 7.5.2). Every call makes a new field.
  static std::unique_ptr<TGenericGF> CreateQRCodeField256();

  static int AddOrSubtract(int A, int B) { return A ^ B; }
  // alpha^A, for A in 0..Size-1 (not checked).
  int Exp(int A);
  // 0 for 0.
  int Inverse(int A);
  int Multiply(int A, int B);
  TGenericGFPoly* GetZero();
  int GetGeneratorBase() const { return FGeneratorBase; }
  // Coefficient * x^Degree: nullptr for a negative degree, the zero polynomial for coefficient 0.
  TGenericGFPoly* BuildMonomial(int Degree, int Coefficient);

  // Makes a polynomial over this field from coefficients, highest degree first (at least one;
  // not checked). Leading zeros are stripped; an all-zero array gives [0]. The field keeps the
  // polynomial until it is destroyed itself.
  TGenericGFPoly* MakePoly(TIntegerArray Coefficients);

 private:
  friend class TGenericGFPoly;

  // Builds the tables on the first call that needs them.
  void CheckInit();
  void Initialize();

  TIntegerArray FExpTable;
  TIntegerArray FLogTable;
  TGenericGFPoly* FZero = nullptr;
  TGenericGFPoly* FOne = nullptr;
  int FSize;
  int FPrimitive;
  int FGeneratorBase;
  bool FInitialized = false;
  // Every polynomial ever made over this field, in order of creation.
  std::vector<std::unique_ptr<TGenericGFPoly>> FPolyList;
};

// An immutable polynomial over a TGenericGF, coefficients highest degree first, with no leading
// zeros except the zero polynomial itself, which is exactly [0].
class TGenericGFPoly {
 public:
  const TIntegerArray& GetCoefficients() const { return FCoefficients; }
  const TIntegerArray& Coefficients() const { return FCoefficients; }
  int GetDegree() const { return static_cast<int>(FCoefficients.size()) - 1; }
  bool IsZero() const { return FCoefficients[0] == 0; }
  // The coefficient of x^Degree, for Degree in 0..GetDegree() (not checked).
  int GetCoefficient(int Degree) const { return FCoefficients[FCoefficients.size() - 1 - Degree]; }
  TGenericGF* Field() const { return FField; }

  // nullptr when Other is nullptr or over another field. When either operand is zero the result
  // is the other operand itself.
  TGenericGFPoly* AddOrSubtract(TGenericGFPoly* Other);
  // nullptr when Other is nullptr or over another field; the field's zero when either is zero.
  TGenericGFPoly* Multiply(TGenericGFPoly* Other);
  // This times Coefficient * x^Degree: nullptr for a negative degree, the field's zero for
  // coefficient 0.
  TGenericGFPoly* MultiplyByMonomial(int Degree, int Coefficient);
  // [quotient, remainder]; empty when Other is nullptr, over another field or zero.
  TGenericGFPolyArray Divide(TGenericGFPoly* Other);

  // Only the field can make a key, so polynomials come into being through TGenericGF::MakePoly
  // alone, which registers them with the field that owns them.
  class TKey {
    friend class TGenericGF;
    TKey() = default;
  };
  // Normalises the coefficients: leading zeros go, an all-zero array becomes [0].
  TGenericGFPoly(TKey, TGenericGF* AField, TIntegerArray ACoefficients);
  TGenericGFPoly(const TGenericGFPoly&) = delete;
  TGenericGFPoly& operator=(const TGenericGFPoly&) = delete;

 private:
  TGenericGF* FField;
  TIntegerArray FCoefficients;
};

}  // namespace qrcode
