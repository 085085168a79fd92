// SPDX-License-Identifier: MIT
// The field GF(256), polynomials over it and the Reed-Solomon encoder. Expected values come from
// ISO/IEC 18004 (the worked example of Annex I and the generator polynomials of Annex A) or from
// the small, separate GF(256) routines below, never from the code under test.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "qrcode/reference/GenericGF.h"
#include "qrcode/reference/ReedSolomon.h"
#include "tests/support/GfMul.h"

namespace qrcode {
namespace {

// --- An independent GF(256): shift-and-add multiplication modulo x^8 + x^4 + x^3 + x^2 + 1 ---

using tavolux::test::GfMul;

int GfPow(int A, int N) {
  int Result = 1;
  for (int I = 0; I < N; ++I) {
    Result = GfMul(Result, A);
  }
  return Result;
}

// The exponent E with alpha^E = A, for A != 0.
int GfLog(int A) {
  for (int E = 0; E < 255; ++E) {
    if (GfPow(2, E) == A) {
      return E;
    }
  }
  return -1;
}

// Horner's rule, coefficients highest degree first.
int GfEvaluate(const TIntegerArray& Coefficients, int X) {
  int Value = 0;
  for (int C : Coefficients) {
    Value = GfMul(Value, X) ^ C;
  }
  return Value;
}

// Data followed by ECBytes places, encoded with a fresh field and encoder.
TIntegerArray EncodeFresh(const TIntegerArray& Data, int ECBytes, int Filler = 0) {
  TIntegerArray ToEncode = Data;
  ToEncode.resize(Data.size() + ECBytes, Filler);
  const auto Field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder Encoder(Field.get());
  Encoder.Encode(ToEncode, ECBytes);
  return ToEncode;
}

TIntegerArray Tail(const TIntegerArray& A, int N) {
  return TIntegerArray(A.end() - N, A.end());
}

// --- The field ---

TEST(GenericGFTest, ExpTableFollowsThePrimitivePolynomial) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  const TIntegerArray Head = {1, 2, 4, 8, 16, 32, 64, 128, 29, 58, 116, 232, 205, 135, 19, 38};
  for (int I = 0; I < static_cast<int>(Head.size()); ++I) {
    EXPECT_EQ(Field->Exp(I), Head[I]) << "alpha^" << I;
  }
  const TIntegerArray End = {108, 216, 173, 71, 142, 1};
  for (int I = 0; I < static_cast<int>(End.size()); ++I) {
    EXPECT_EQ(Field->Exp(250 + I), End[I]) << "alpha^" << 250 + I;
  }
  for (int I = 0; I < 256; ++I) {
    ASSERT_EQ(Field->Exp(I), GfPow(2, I)) << "alpha^" << I;
  }
}

TEST(GenericGFTest, ElementArithmetic) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  EXPECT_EQ(Field->Inverse(1), 1);
  EXPECT_EQ(Field->Inverse(2), 142);
  EXPECT_EQ(Field->Inverse(0), 0);
  EXPECT_EQ(Field->Multiply(2, 142), 1);
  EXPECT_EQ(Field->Multiply(3, 7), 9);
  EXPECT_EQ(Field->Exp(255), 1);
  EXPECT_EQ(TGenericGF::AddOrSubtract(0x5A, 0xFF), 0xA5);
  for (int A = 0; A < 256; ++A) {
    ASSERT_EQ(Field->Multiply(A, 0), 0) << A;
    ASSERT_EQ(Field->Multiply(0, A), 0) << A;
    for (int B = 1; B < 256; ++B) {
      ASSERT_EQ(Field->Multiply(A, B), GfMul(A, B)) << A << " * " << B;
    }
    if (A != 0) {
      ASSERT_EQ(GfMul(A, Field->Inverse(A)), 1) << "inverse of " << A;
    }
  }
}

TEST(GenericGFTest, EveryCallMakesANewField) {
  const auto First = TGenericGF::CreateQRCodeField256();
  const auto Second = TGenericGF::CreateQRCodeField256();
  EXPECT_NE(First.get(), Second.get());
  EXPECT_EQ(First->GetGeneratorBase(), 0);
  EXPECT_NE(First->GetZero(), Second->GetZero());
}

TEST(GenericGFTest, BuildMonomial) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  EXPECT_EQ(Field->BuildMonomial(-1, 5), nullptr);
  EXPECT_EQ(Field->BuildMonomial(3, 0), Field->GetZero());
  const TGenericGFPoly* Monomial = Field->BuildMonomial(3, 5);
  EXPECT_EQ(Monomial->GetCoefficients(), (TIntegerArray{5, 0, 0, 0}));
  EXPECT_EQ(Monomial->GetDegree(), 3);
  EXPECT_EQ(Monomial->GetCoefficient(3), 5);
  EXPECT_EQ(Monomial->GetCoefficient(0), 0);
}

// --- Polynomials ---

struct NormaliseCase {
  TIntegerArray Given;
  TIntegerArray Kept;
  int Degree;
};

TEST(GenericGFPolyTest, ConstructionStripsLeadingZeros) {
  const std::vector<NormaliseCase> Cases = {{{0, 0, 0}, {0}, 0},
                                            {{0, 0, 3, 1}, {3, 1}, 1},
                                            {{0}, {0}, 0},
                                            {{7}, {7}, 0},
                                            {{4, 0, 0}, {4, 0, 0}, 2},
                                            {{0, 9, 0, 0}, {9, 0, 0}, 2},
                                            {{0, 0, 0, 0, 1}, {1}, 0}};
  for (const NormaliseCase& Case : Cases) {
    // A fresh field each time: normalising an all-zero array must also work on an unbuilt field.
    const auto Field = TGenericGF::CreateQRCodeField256();
    const TGenericGFPoly* Poly = Field->MakePoly(Case.Given);
    EXPECT_EQ(Poly->GetCoefficients(), Case.Kept) << ::testing::PrintToString(Case.Given);
    EXPECT_EQ(Poly->Coefficients(), Case.Kept);
    EXPECT_EQ(Poly->GetDegree(), Case.Degree);
    EXPECT_EQ(Poly->IsZero(), Case.Kept == TIntegerArray{0});
    EXPECT_EQ(Poly->Field(), Field.get());
  }
  const auto Field = TGenericGF::CreateQRCodeField256();
  EXPECT_EQ(Field->GetZero()->GetCoefficients(), TIntegerArray{0});
  EXPECT_TRUE(Field->GetZero()->IsZero());
}

TEST(GenericGFPolyTest, AddOrSubtract) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  const auto Other = TGenericGF::CreateQRCodeField256();
  TGenericGFPoly* P = Field->MakePoly({3, 1, 4});
  TGenericGFPoly* Q = Field->MakePoly({5, 9});
  TGenericGFPoly* Zero = Field->MakePoly({0, 0});

  EXPECT_EQ(P->AddOrSubtract(Q)->GetCoefficients(), (TIntegerArray{3, 1 ^ 5, 4 ^ 9}));
  EXPECT_EQ(Q->AddOrSubtract(P)->GetCoefficients(), (TIntegerArray{3, 1 ^ 5, 4 ^ 9}));
  // Cancelled leading terms go; a sum of equals is the zero polynomial.
  EXPECT_EQ(P->AddOrSubtract(Field->MakePoly({3, 1, 0}))->GetCoefficients(), TIntegerArray{4});
  TGenericGFPoly* Self = P->AddOrSubtract(P);
  EXPECT_TRUE(Self->IsZero());
  EXPECT_EQ(Self->GetCoefficients(), TIntegerArray{0});
  // Adding zero hands back the other operand itself.
  EXPECT_EQ(P->AddOrSubtract(Zero), P);
  EXPECT_EQ(Zero->AddOrSubtract(P), P);
  EXPECT_EQ(Field->GetZero()->AddOrSubtract(Q), Q);

  EXPECT_EQ(P->AddOrSubtract(nullptr), nullptr);
  EXPECT_EQ(P->AddOrSubtract(Other->MakePoly({1})), nullptr);
  EXPECT_EQ(Zero->AddOrSubtract(Other->MakePoly({1})), nullptr);
}

TEST(GenericGFPolyTest, Multiply) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  const auto Other = TGenericGF::CreateQRCodeField256();
  // (x + 1)(x + 2) = x^2 + 3x + 2
  EXPECT_EQ(Field->MakePoly({1, 1})->Multiply(Field->MakePoly({1, 2}))->GetCoefficients(),
            (TIntegerArray{1, 3, 2}));
  // (2x + 3)(4x + 5) = 8x^2 + (2*5 + 3*4)x + 3*5
  EXPECT_EQ(Field->MakePoly({2, 3})->Multiply(Field->MakePoly({4, 5}))->GetCoefficients(),
            (TIntegerArray{8, GfMul(2, 5) ^ GfMul(3, 4), GfMul(3, 5)}));
  TGenericGFPoly* P = Field->MakePoly({7, 0, 1});
  EXPECT_EQ(P->Multiply(Field->MakePoly({0})), Field->GetZero());
  EXPECT_EQ(Field->MakePoly({0})->Multiply(P), Field->GetZero());
  EXPECT_EQ(P->Multiply(Other->MakePoly({1})), nullptr);
  EXPECT_EQ(P->Multiply(nullptr), nullptr);
}

TEST(GenericGFPolyTest, MultiplyByMonomial) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  TGenericGFPoly* P = Field->MakePoly({1, 2});
  EXPECT_EQ(P->MultiplyByMonomial(2, 3)->GetCoefficients(), (TIntegerArray{3, 6, 0, 0}));
  EXPECT_EQ(P->MultiplyByMonomial(0, 142)->GetCoefficients(), (TIntegerArray{142, 1}));
  EXPECT_EQ(P->MultiplyByMonomial(4, 0), Field->GetZero());
  EXPECT_EQ(P->MultiplyByMonomial(-1, 3), nullptr);
}

TEST(GenericGFPolyTest, DivideGuards) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  const auto Other = TGenericGF::CreateQRCodeField256();
  TGenericGFPoly* P = Field->MakePoly({1, 2, 3});
  EXPECT_TRUE(P->Divide(Field->GetZero()).empty());
  EXPECT_TRUE(P->Divide(Other->MakePoly({1, 1})).empty());
  EXPECT_TRUE(P->Divide(nullptr).empty());
  // A dividend of lower degree is its own remainder.
  const TGenericGFPolyArray Result = P->Divide(Field->MakePoly({1, 0, 0, 0}));
  ASSERT_EQ(Result.size(), 2u);
  EXPECT_TRUE(Result[0]->IsZero());
  EXPECT_EQ(Result[1], P);
}

// Dividend = quotient * divisor + remainder, with the remainder below the divisor's degree, for
// random polynomials; the product is recomputed here.
TEST(GenericGFPolyTest, DivideIsLongDivision) {
  std::mt19937 Random(20240611);
  std::uniform_int_distribution<int> Byte(0, 255);
  std::uniform_int_distribution<int> NonZero(1, 255);
  for (int Trial = 0; Trial < 200; ++Trial) {
    const auto Field = TGenericGF::CreateQRCodeField256();
    const int DividendLength = 1 + Trial % 40;
    const int DivisorLength = 1 + (Trial * 7) % 12;
    TIntegerArray Dividend(DividendLength);
    TIntegerArray Divisor(DivisorLength);
    for (int& C : Dividend) {
      C = Byte(Random);
    }
    for (int& C : Divisor) {
      C = Byte(Random);
    }
    Divisor[0] = NonZero(Random);
    const TGenericGFPolyArray Result = Field->MakePoly(Dividend)->Divide(Field->MakePoly(Divisor));
    ASSERT_EQ(Result.size(), 2u);
    const TIntegerArray& Q = Result[0]->GetCoefficients();
    const TIntegerArray& R = Result[1]->GetCoefficients();
    ASSERT_TRUE(Result[1]->IsZero() || Result[1]->GetDegree() < DivisorLength - 1);

    // Q * Divisor + R, right-aligned against the dividend.
    TIntegerArray Check(Q.size() + Divisor.size() - 1, 0);
    for (std::size_t I = 0; I < Q.size(); ++I) {
      for (std::size_t J = 0; J < Divisor.size(); ++J) {
        Check[I + J] ^= GfMul(Q[I], Divisor[J]);
      }
    }
    TIntegerArray Expected = Dividend;
    if (Check.size() < Expected.size()) {
      Check.insert(Check.begin(), Expected.size() - Check.size(), 0);
    }
    if (Expected.size() < Check.size()) {
      Expected.insert(Expected.begin(), Check.size() - Expected.size(), 0);
    }
    for (std::size_t I = 0; I < R.size(); ++I) {
      Check[Check.size() - R.size() + I] ^= R[I];
    }
    ASSERT_EQ(Check, Expected) << "trial " << Trial;
  }
}

// --- Generators ---

TEST(ReedSolomonEncoderTest, GeneratorsAreThoseOfAnnexA) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder Encoder(Field.get());
  const auto PowersOfAlpha = [](const TGenericGFPoly* Generator) {
    TIntegerArray Powers;
    for (int C : Generator->GetCoefficients()) {
      Powers.push_back(GfLog(C));
    }
    return Powers;
  };
  EXPECT_EQ(PowersOfAlpha(Encoder.BuildGenerator(7)),
            (TIntegerArray{0, 87, 229, 146, 149, 238, 102, 21}));
  EXPECT_EQ(PowersOfAlpha(Encoder.BuildGenerator(10)),
            (TIntegerArray{0, 251, 67, 46, 61, 118, 70, 64, 94, 32, 45}));
  EXPECT_EQ(Encoder.BuildGenerator(0)->GetCoefficients(), TIntegerArray{1});
  EXPECT_EQ(Encoder.BuildGenerator(-1), nullptr);
  // Every generator vanishes at exactly its roots alpha^0 .. alpha^(d-1).
  for (int D = 1; D <= 30; ++D) {
    const TGenericGFPoly* Generator = Encoder.BuildGenerator(D);
    ASSERT_EQ(Generator->GetDegree(), D);
    for (int I = 0; I < D; ++I) {
      ASSERT_EQ(GfEvaluate(Generator->GetCoefficients(), GfPow(2, I)), 0) << D << " " << I;
    }
    ASSERT_NE(GfEvaluate(Generator->GetCoefficients(), GfPow(2, D)), 0) << D;
  }
}

TEST(ReedSolomonEncoderTest, GeneratorsAreBuiltOnceAndCached) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder Encoder(Field.get());
  TGenericGFPoly* Ten = Encoder.BuildGenerator(10);
  std::vector<TGenericGFPoly*> Built;
  for (int D = 0; D <= 10; ++D) {
    Built.push_back(Encoder.BuildGenerator(D));
  }
  EXPECT_EQ(Built[10], Ten);
  // Generator 7 was built on the way to 10 and comes back as that same polynomial.
  TGenericGFPoly* Seven = Encoder.BuildGenerator(7);
  EXPECT_EQ(Seven, Built[7]);
  EXPECT_EQ(Encoder.BuildGenerator(7), Seven);
  // Extending the cache later keeps what is there.
  TGenericGFPoly* Twelve = Encoder.BuildGenerator(12);
  EXPECT_EQ(Twelve->GetDegree(), 12);
  for (int D = 0; D <= 10; ++D) {
    EXPECT_EQ(Encoder.BuildGenerator(D), Built[D]) << D;
  }
  // Each generator is a multiple of the one before it.
  for (int D = 1; D <= 12; ++D) {
    const TGenericGFPolyArray Result =
        Encoder.BuildGenerator(D)->Divide(Encoder.BuildGenerator(D - 1));
    ASSERT_EQ(Result.size(), 2u);
    EXPECT_TRUE(Result[1]->IsZero()) << D;
    EXPECT_EQ(Result[0]->GetCoefficients(), (TIntegerArray{1, GfPow(2, D - 1)})) << D;
  }
}

// --- Encoding ---

struct EncodeCase {
  const char* Name;
  TIntegerArray Data;
  int ECBytes;
  TIntegerArray Expected;
};

TEST(ReedSolomonEncoderTest, GoldenCodewords) {
  const std::vector<EncodeCase> Cases = {
      // ISO/IEC 18004, Annex I: "01234567" as version 1-M.
      {"1-M example",
       {16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17},
       10,
       {165, 36, 212, 193, 237, 54, 199, 135, 44, 85}},
      // x^7 mod g7 is g7 minus its leading term.
      {"single 1", {1}, 7, {127, 122, 154, 164, 11, 68, 117}},
      // The remainder has degree 5: the first place is a padding zero.
      {"1 85", {1, 85}, 7, {0, 98, 131, 46, 119, 143, 99}},
      {"all zero", {0, 0, 0, 0, 0}, 7, {0, 0, 0, 0, 0, 0, 0}},
      {"0 0 5", {0, 0, 5}, 7, {158, 143, 200, 14, 39, 73, 188}},
      {"5", {5}, 7, {158, 143, 200, 14, 39, 73, 188}},
  };
  for (const EncodeCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The error-correction places are overwritten whatever they held before.
    for (int Filler : {0, 77}) {
      const TIntegerArray Encoded = EncodeFresh(Case.Data, Case.ECBytes, Filler);
      EXPECT_EQ(TIntegerArray(Encoded.begin(), Encoded.begin() + Case.Data.size()), Case.Data);
      EXPECT_EQ(Tail(Encoded, Case.ECBytes), Case.Expected) << "filler " << Filler;
    }
  }
}

TEST(ReedSolomonEncoderTest, NoDataPlacesOrNoErrorCorrectionLeaveTheArray) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder Encoder(Field.get());
  const TIntegerArray Original = {9, 8, 7, 6, 5};
  for (int ECBytes : {0, -1, 5, 6, 100}) {
    TIntegerArray ToEncode = Original;
    Encoder.Encode(ToEncode, ECBytes);
    EXPECT_EQ(ToEncode, Original) << "ECBytes " << ECBytes;
  }
  TIntegerArray Empty;
  Encoder.Encode(Empty, 3);
  EXPECT_TRUE(Empty.empty());
}

// A codeword (data then error correction) of a Reed-Solomon code with generator roots
// alpha^0 .. alpha^(n-1) evaluates to zero at every root; checked with the test's own arithmetic.
TEST(ReedSolomonEncoderTest, CodewordsVanishAtTheGeneratorRoots) {
  std::mt19937 Random(18004);
  std::uniform_int_distribution<int> Byte(0, 255);
  for (int ECBytes : {7, 10, 13, 15, 18, 22, 26, 28, 30, 68}) {
    for (int DataLength : {1, 2, 9, 19, 55, 123, 187}) {
      TIntegerArray Data(DataLength);
      for (int& C : Data) {
        C = Byte(Random);
      }
      const TIntegerArray Codeword = EncodeFresh(Data, ECBytes);
      for (int I = 0; I < ECBytes; ++I) {
        ASSERT_EQ(GfEvaluate(Codeword, GfPow(2, I)), 0)
            << "EC " << ECBytes << ", data " << DataLength << ", root alpha^" << I;
      }
    }
  }
}

// One encoder can serve several blocks: nothing of one encoding leaks into the next.
TEST(ReedSolomonEncoderTest, EncoderIsReusable) {
  const auto Field = TGenericGF::CreateQRCodeField256();
  TReedSolomonEncoder Encoder(Field.get());
  TIntegerArray First = {1, 85, 0, 0, 0, 0, 0, 0, 0};
  Encoder.Encode(First, 7);
  TIntegerArray Second = {1, 0, 0, 0, 0, 0, 0, 0};
  Encoder.Encode(Second, 7);
  TIntegerArray Third = {1, 85, 1, 1, 1, 1, 1, 1, 1};
  Encoder.Encode(Third, 7);
  EXPECT_EQ(Tail(First, 7), (TIntegerArray{0, 98, 131, 46, 119, 143, 99}));
  EXPECT_EQ(Tail(Second, 7), (TIntegerArray{127, 122, 154, 164, 11, 68, 117}));
  EXPECT_EQ(Third, First);
}

}  // namespace
}  // namespace qrcode
