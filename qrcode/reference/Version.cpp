// SPDX-License-Identifier: MIT
#include "qrcode/reference/Version.h"

#include "qrcode/VersionTable.h"

namespace qrcode {

namespace {

// Turns rows of the shared version tables into TVersion records and searches them for the smallest
// that fits. GetVersionForNumber converts a row's four layouts here, and the constructor derives
// the totals from them; ChooseVersion builds such records in turn. A second group with Count 0
// means there is only one group, so it is left out.
TECBlocks MakeLayout(const table::Layout& L) {
  if (L.G2.Count == 0) {
    return TECBlocks(L.ECCodewordsPerBlock, TECB(L.G1.Count, L.G1.DataCodewords));
  }
  return TECBlocks(L.ECCodewordsPerBlock, TECB(L.G1.Count, L.G1.DataCodewords),
                   TECB(L.G2.Count, L.G2.DataCodewords));
}

// Version 5 at level Q, for example: 2 * (15 + 18) + 2 * (16 + 18) = 134 codewords.
int SumTotal(const TECBlocks& Layout) {
  int Total = 0;
  for (const TECB& Group : Layout.GetECBlocks()) {
    Total += Group.GetCount() * (Group.GetDataCodewords() + Layout.GetECCodewordsPerBlock());
  }
  return Total;
}

}  // namespace

TECBlocks::TECBlocks(int ECCodewordsPerBlock, TECB ECBlocks1)
    : ECCodewordsPerBlock(ECCodewordsPerBlock), ECBlocks{ECBlocks1} {}

TECBlocks::TECBlocks(int ECCodewordsPerBlock, TECB ECBlocks1, TECB ECBlocks2)
    : ECCodewordsPerBlock(ECCodewordsPerBlock), ECBlocks{ECBlocks1, ECBlocks2} {}

int TECBlocks::GetNumBlocks() const {
  int Total = 0;
  for (const TECB& Group : ECBlocks) {
    Total += Group.GetCount();
  }
  return Total;
}

// Members initialise in declaration order, so ECBlocks must stay declared ahead of TotalCodewords
// and ECCodewords, which read it.
TVersion::TVersion(int VersionNumber, std::vector<int> AlignmentPatternCenters, TECBlocks ECBlocks1,
                   TECBlocks ECBlocks2, TECBlocks ECBlocks3, TECBlocks ECBlocks4)
    : VersionNumber(VersionNumber),
      AlignmentPatternCenters(AlignmentPatternCenters.begin(), AlignmentPatternCenters.end()),
      ECBlocks{std::move(ECBlocks1), std::move(ECBlocks2), std::move(ECBlocks3),
               std::move(ECBlocks4)},
      // Every level adds up to the same total, so the first layout is exact for all four.
      TotalCodewords(SumTotal(ECBlocks[0])),
      ECCodewords(ECBlocks[0].GetECCodewordsPerBlock()) {}

std::unique_ptr<TVersion> TVersion::GetVersionForNumber(int VersionNum) {
  if (VersionNum < 1 || VersionNum > 40) {
    return nullptr;
  }
  const auto& Row = table::ECTable[VersionNum - 1];
  std::vector<int> Centres;
  for (int C : table::AlignmentCentres[VersionNum - 1]) {
    if (C >= 0) {
      Centres.push_back(C);
    }
  }
  // The layouts must go in as L, M, Q, H, because Ordinal() indexes them: H has bits 2, and 2 ^ 1
  // = 3.
  return std::make_unique<TVersion>(VersionNum, std::move(Centres), MakeLayout(Row[0]),
                                    MakeLayout(Row[1]), MakeLayout(Row[2]), MakeLayout(Row[3]));
}

std::unique_ptr<TVersion> TVersion::ChooseVersion(int NumInputBits,
                                                  const TErrorCorrectionLevel& ecLevel) {
  // 153 bits give 160 / 8 = 20 bytes, one more than version 1 holds at L, so the search moves on
  // to version 2.
  const int TotalInputBytes = (NumInputBits + 7) / 8;
  for (int VersionNum = 1; VersionNum <= 40; ++VersionNum) {
    auto Version = GetVersionForNumber(VersionNum);
    const int NumDataBytes =
        Version->GetTotalCodewords() - Version->GetECBlocksForLevel(ecLevel).GetTotalECCodewords();
    if (NumDataBytes >= TotalInputBytes) {
      return Version;
    }
  }
  return nullptr;
}

}  // namespace qrcode
