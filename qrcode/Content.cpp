// SPDX-License-Identifier: MIT
#include "qrcode/Content.h"

#include "qrcode/Unicode.h"

namespace qrcode {

TLeftOut LeftOut(const std::u16string& Content, int EncodeOptions) {
  TLeftOut Out;
  if (EncodeOptions == static_cast<int>(TQRCodeEncoding::qrAuto)) {
    return Out;
  }
  // Any option but Auto fixes the mode whatever the text; the filter then decides character by
  // character.
  int Option = EncodeOptions;
  const TMode Mode = ChooseMode(Content, Option);
  std::u16string One;
  for (std::size_t I = 0; I < Content.size(); I += One.size()) {
    const char32_t C = CodePointAt(Content, I);
    One.assign(Content, I, UnitsOf(C));
    if (FilterContent(One, Mode, Option).size() == One.size()) {
      continue;
    }
    ++Out.Count;
    if (Out.Characters.find(C) == std::u32string::npos) {
      Out.Characters.push_back(C);
    }
  }
  return Out;
}

}  // namespace qrcode
