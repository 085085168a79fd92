// SPDX-License-Identifier: MIT
#pragma once

// The window's own kinds of control: a paint box drawn by a handler, a flat button with hot
// colours, and a picture that shrinks to fit.

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/platform/Graphics.h"

namespace tavolux::platform {

// An area that its paint handler draws on a canvas of the area's size. Whatever the handler draws
// is what the area shows, and what Canvas() holds afterwards; while the area has the keyboard
// focus a dashed frame shows it on the screen, outside the canvas.
class TPaintBox final : public QWidget {
 public:
  using TPaintHandler = std::function<void(QObject* Sender)>;

  explicit TPaintBox(QWidget* Parent);

  void SetOnPaint(TPaintHandler Handler) { FOnPaint = std::move(Handler); }

  // The drawing surface, width() x height() pixels. Outside the paint handler it holds the last
  // picture drawn, brought up to date first when the area's size has changed since.
  TCanvas& Canvas();

  // Repaints at once: the paint handler has run when this returns, also while the area is hidden.
  void Repaint();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  // Sizes the surface to the area and runs the paint handler on it.
  void Render();

  TPaintHandler FOnPaint;
  QImage FSurface;
  TCanvas FCanvas{FSurface};
  bool FPainting = false;  // the paint handler is running
  bool FFresh = false;     // the surface was drawn by Repaint just now
};

// A flat button in the "ultra-flat" look: a thin border on the button face, a caption that wraps,
// and hot colours for background and caption while the pointer is over it. It takes no keyboard
// focus unless its owner gives it a focus policy; with the focus it shows a dashed frame.
class TFlatButton final : public QAbstractButton {
 public:
  TFlatButton(const QString& Caption, QWidget* Parent);

  TColor HotColor() const { return FHotColor; }
  void SetHotColor(TColor Color);
  TColor HotTextColor() const { return FHotTextColor; }
  void SetHotTextColor(TColor Color);
  // Whether the pointer is over the button.
  bool Hot() const { return FHot; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;

 private:
  TColor FHotColor = RGB(255, 255, 0);
  TColor FHotTextColor = RGB(232, 0, 0);
  bool FHot = false;
};

// Shows a picture centred, scaled down in proportion when it is larger than the control and
// never enlarged. The picture is scaled once for the size it is shown at, not at every paint.
class TPictureBox final : public QWidget {
 public:
  explicit TPictureBox(QWidget* Parent);

  // The picture, decoded when first asked for when it was given as a file.
  const QImage& Picture() const;
  QSize PictureSize() const { return FSize; }
  void SetPicture(const QImage& Picture);

  // Shows the PNG picture in the file Path (a resource path too). Only its size is read now; the
  // pixels are decoded when first needed. Scaled, when given, names a PNG copy of the same picture
  // already scaled down: it is drawn as it is wherever the picture's place on the screen has
  // exactly its size (the window's design size), so that the window shows without decoding and
  // scaling the full picture. A file that cannot be read leaves the control empty.
  void LoadPicture(const QString& Path, const QString& Scaled = {});

  // Where the picture is drawn at the control's current size.
  QRect PictureRect() const;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  // The picture as drawn into Target (in device pixels), scaled once and kept.
  const QImage& Shown(const QSize& Target);

  QString FPath;
  QString FScaledPath;
  QSize FSize;
  mutable QImage FPicture;
  mutable bool FDecoded = true;
  QImage FShown;
};

// A few lines of text that always stay inside the control: each paragraph wraps at word
// boundaries in its own colour, one after the other from the top, and where the height runs out
// the last line that fits ends in an ellipsis. The whole text is the control's tool tip.
class TNoteLabel final : public QWidget {
 public:
  struct TParagraph {
    QString Text;
    TColor Color = clBlack;
  };

  explicit TNoteLabel(QWidget* Parent);

  const std::vector<TParagraph>& Paragraphs() const { return FParagraphs; }
  void SetParagraphs(std::vector<TParagraph> Paragraphs);
  // The paragraphs' texts, one a line.
  QString Text() const;

  // The lines as drawn at the control's current size, each with its colour (for tests and
  // accessibility: what the user can read).
  std::vector<TParagraph> VisibleLines() const;

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  std::vector<TParagraph> FParagraphs;
};

}  // namespace tavolux::platform
