// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "qrcode/Mode.h"
#include "qrcode/reference/ByteMatrix.h"
#include "qrcode/reference/Version.h"

namespace qrcode {

// The result of one encoding. It owns its level copy and its matrix; a record without a matrix
// stands for no symbol at all.
class TQRCode {
 public:
  TQRCode() = default;

  bool QRCodeError() const { return FQRCodeError; }
  TMode Mode() const { return FMode; }
  void SetMode(TMode Value) { FMode = Value; }
  int Version() const { return FVersion; }
  void SetVersion(int Value) { FVersion = Value; }
  int NumDataBytes() const { return FNumDataBytes; }
  int NumTotalBytes() const { return FNumTotalBytes; }
  int NumRSBlocks() const { return FNumRSBlocks; }
  int NumECBytes() const { return FNumECBytes; }
  int MatrixWidth() const { return FMatrixWidth; }
  int MaskPattern() const { return FMaskPattern; }
  void SetMaskPattern(int Value) { FMaskPattern = Value; }
  // The record's own copy of the level; nullptr before SetECLevel.
  const TErrorCorrectionLevel* ECLevel() const { return FECLevel.get(); }
  // Keeps a copy of NewECLevel; the caller keeps its own object.
  void SetECLevel(const TErrorCorrectionLevel& NewECLevel);

  // The finished symbol, or nullptr when there is none.
  const TByteMatrix* Matrix() const { return FMatrix.get(); }
  void SetMatrix(std::unique_ptr<TByteMatrix> NewMatrix) { FMatrix = std::move(NewMatrix); }

 private:
  TMode FMode = TMode::qmTerminator;
  std::unique_ptr<TErrorCorrectionLevel> FECLevel;
  int FVersion = -1;
  int FMatrixWidth = -1;
  int FMaskPattern = -1;
  int FNumTotalBytes = -1;
  int FNumDataBytes = -1;
  int FNumECBytes = -1;
  int FNumRSBlocks = -1;
  std::unique_ptr<TByteMatrix> FMatrix;
  bool FQRCodeError = false;
};

}  // namespace qrcode
