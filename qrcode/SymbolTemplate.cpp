#include "qrcode/SymbolTemplate.h"

#include <memory>
#include <mutex>

#include "qrcode/ByteMatrix.h"
#include "qrcode/MatrixUtil.h"
#include "qrcode/Version.h"

namespace qrcode::fast {

namespace {

// The two bits of a module in the layout of PackedSymbol.
CellSlot SlotOf(int X, int Y, int Side) {
  if (Side <= kMaxDualSide) {
    return {static_cast<std::uint16_t>(Y), static_cast<std::uint16_t>(X),
            static_cast<std::uint8_t>(X), static_cast<std::uint8_t>(32 + Y)};
  }
  const int Words = (Side + 63) / 64;
  return {static_cast<std::uint16_t>(Y * Words + (X >> 6)),
          static_cast<std::uint16_t>(Side * Words + X * Words + (Y >> 6)),
          static_cast<std::uint8_t>(X & 63), static_cast<std::uint8_t>(Y & 63)};
}

std::unique_ptr<SymbolTemplate> BuildTemplate(int Version) {
  auto T = std::make_unique<SymbolTemplate>();
  const int N = 17 + 4 * Version;
  const int W = (N + 63) / 64;
  T->Version = Version;
  T->Side = N;
  T->Words = W;
  T->Function.Reset(N);
  for (auto& M : T->Masks) {
    M.Reset(N);
  }

  // Draw everything but the data with the matrix builder itself, so that the template cannot
  // drift from it. The format cells are drawn only to be marked as taken, then read as light.
  TByteMatrix Matrix(N, N);
  TMatrixUtil Builder;
  Builder.ClearMatrix(Matrix);
  Builder.EmbedBasicPatterns(Version, Matrix);
  Builder.EmbedTypeInfo(TErrorCorrectionLevel(1), 0, Matrix);
  Builder.MaybeEmbedVersionInfo(Version, Matrix);

  // The format cells, as the matrix builder places them: the first copy at
  // TYPE_INFO_COORDINATES, the second along row 8 from the right edge for bits 0..7 and down
  // column 8 for bits 8..14.
  std::vector<std::vector<bool>> IsFormat(N, std::vector<bool>(N, false));
  for (int I = 0; I < 15; ++I) {
    const auto [X1, Y1] = TYPE_INFO_COORDINATES[I];
    const int X2 = I < 8 ? N - 1 - I : 8;
    const int Y2 = I < 8 ? 8 : N - 7 + (I - 8);
    T->FormatSlots[2 * I] = SlotOf(X1, Y1, N);
    T->FormatSlots[2 * I + 1] = SlotOf(X2, Y2, N);
    IsFormat[Y1][X1] = true;
    IsFormat[Y2][X2] = true;
  }
  for (int Y = 0; Y < N; ++Y) {
    for (int X = 0; X < N; ++X) {
      if (!IsFormat[Y][X] && Matrix.Get(X, Y) == 1) {
        T->Function.Set(X, Y);
      }
    }
  }

  // The two-column zig-zag over the cells still empty: right to left in column pairs, the first
  // pair upward, skipping the vertical timing column (ISO/IEC 18004 7.7.3).
  int Direction = -1;
  int X = N - 1;
  int Y = N - 1;
  while (X > 0) {
    if (X == 6) {
      X = 5;
    }
    while (Y >= 0 && Y < N) {
      for (int I = 0; I < 2; ++I) {
        const int XX = X - I;
        if (!TMatrixUtil::IsEmpty(Matrix.Get(XX, Y))) {
          continue;
        }
        T->Order.push_back(SlotOf(XX, Y, N));
        for (int M = 0; M < 8; ++M) {
          if (TMaskUtil::GetDataMaskBit(M, XX, Y)) {
            T->Masks[M].Set(XX, Y);
          }
        }
      }
      Y += Direction;
    }
    Direction = -Direction;
    Y += Direction;
    X -= 2;
  }
  return T;
}

}  // namespace

const SymbolTemplate& TemplateFor(int Version) {
  static std::array<std::once_flag, 40> Once;
  static std::array<std::unique_ptr<SymbolTemplate>, 40> Templates;
  std::call_once(Once[Version - 1], [Version] { Templates[Version - 1] = BuildTemplate(Version); });
  return *Templates[Version - 1];
}

int FormatWord(int LevelBits, int MaskPattern) {
  static const std::array<int, 32> Words = [] {
    std::array<int, 32> All{};
    for (int TypeInfo = 0; TypeInfo < 32; ++TypeInfo) {
      All[TypeInfo] = ((TypeInfo << 10) | TMatrixUtil::CalculateBCHCode(TypeInfo, TYPE_INFO_POLY)) ^
                      TYPE_INFO_MASK_PATTERN;
    }
    return All;
  }();
  return Words[(LevelBits << 3) | MaskPattern];
}

}  // namespace qrcode::fast
