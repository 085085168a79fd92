// SPDX-License-Identifier: MIT
#pragma once

// The preview's drawing rule, shared by the preview area and the saved picture.

namespace tavolux {

namespace platform {
class TBitmap;
class TCanvas;
}  // namespace platform

// Trunc(Factor x Scale) of the exact product, not of the product rounded to a double: 33 x
// (624.0 / 33) gives 623 when the quotient was rounded down, where the rounded product is 624.
int TruncProduct(int Factor, double Scale);

// Draws Bitmap on Canvas for a preview of Width x Height pixels: all white, then Bitmap stretched
// (nearest pixel, never smoothed) into a rectangle anchored at the top-left corner and never
// centred. Scale is the preview's shorter side over the matching side of Bitmap (the height for a
// square preview), and each edge of the rectangle is TruncProduct of Bitmap's side and Scale, so
// the symbol's square may fall one pixel short of the shorter side. A bitmap with a side of 0
// leaves the preview white.
void DrawPreview(platform::TCanvas& Canvas, int Width, int Height, const platform::TBitmap& Bitmap);

}  // namespace tavolux
