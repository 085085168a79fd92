// SPDX-License-Identifier: MIT
#include "app/platform/Controls.h"

#include <QEnterEvent>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <algorithm>

namespace tavolux::platform {

// Draws four kinds of widget from state that their setters store before asking for a repaint. The
// paint box keeps an image that its handler fills and copies it to the screen; two flags keep the
// handler from nesting or running twice for one Repaint. The picture box works out a place, then
// gets pixels for it from a kept image, a ready-scaled file or the full picture, in that order.
// The note label lays its text out afresh at each paint, so a resize leaves nothing stale.
TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
  // Every pixel is drawn by the handler.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TCanvas& TPaintBox::Canvas() {
  // Inside the handler the surface is returned as it stands, since the handler itself asks for the
  // canvas to draw on.
  if (!FPainting && FSurface.size() != size()) {
    Render();
  }
  return FCanvas;
}

void TPaintBox::Repaint() {
  // Drawn here rather than in the paint event, which a hidden or not yet exposed area does not
  // get at once; the paint event that follows shows this picture without drawing it again.
  Render();
  // The call to repaint() below runs paintEvent before it returns, and the flag makes it skip
  // Render. A hidden area gets no such event, so its next paint draws again.
  FFresh = true;
  if (isVisible()) {
    repaint();
  }
  FFresh = false;
}

void TPaintBox::Render() {
  if (FSurface.size() != size()) {
    // An empty area gets a null image; any other new size starts out white, so the old picture is
    // gone until the handler draws.
    FSurface = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
    if (!FSurface.isNull()) {
      FSurface.fill(ToRgb32(clWhite));
    }
  }
  // A handler that calls Repaint comes back here while FPainting is set, and is not entered a
  // second time.
  if (FOnPaint && !FPainting) {
    FPainting = true;
    FOnPaint(this);
    FPainting = false;
  }
}

void TPaintBox::paintEvent(QPaintEvent* /*Event*/) {
  if (!FFresh) {
    Render();
  }
  QPainter Painter(this);
  Painter.drawImage(0, 0, FSurface);
  // Keyboard users see where the focus is; the frame is drawn on the screen only, never into the
  // canvas that saves read.
  if (hasFocus()) {
    Painter.setPen(QPen(palette().highlight(), 2, Qt::DashLine));
    Painter.setBrush(Qt::NoBrush);
    // The pen is 2 pixels wide and centred on its line, so an inset of 1 keeps the whole frame
    // inside the area.
    Painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

void TPaintBox::focusInEvent(QFocusEvent* Event) {
  QWidget::focusInEvent(Event);
  update();
}

void TPaintBox::focusOutEvent(QFocusEvent* Event) {
  QWidget::focusOutEvent(Event);
  update();
}

TFlatButton::TFlatButton(const QString& Caption, QWidget* Parent) : QAbstractButton(Parent) {
  setText(Caption);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

void TFlatButton::SetHotColor(TColor Color) {
  FHotColor = Color;
  update();
}

void TFlatButton::SetHotTextColor(TColor Color) {
  FHotTextColor = Color;
  update();
}

QSize TFlatButton::sizeHint() const {
  const QFontMetrics Metrics = fontMetrics();
  const QSize Text = Metrics.size(Qt::TextShowMnemonic, text());
  // A caption of 60 x 15 pixels asks for 76 x 25, one of 60 x 20 for 76 x 30. The 16 covers the 4
  // pixels that paintEvent leaves free on either side, with some to spare.
  return {Text.width() + 16, std::max(Text.height() + 10, 25)};
}

void TFlatButton::paintEvent(QPaintEvent* /*Event*/) {
  QPainter Painter(this);
  const QPalette& Colours = palette();
  QColor Face = Colours.color(QPalette::Button);
  QColor Border = Colours.color(QPalette::Mid);
  QColor Caption =
      Colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  if (FHot && isEnabled()) {
    Face = QColor::fromRgb(ToRgb32(FHotColor));
    Border = Colours.color(QPalette::Highlight);
    Caption = QColor::fromRgb(ToRgb32(FHotTextColor));
  }
  // Comes after the hot colours, so that a press darkens whichever face is in use.
  if (isDown()) {
    Face = Face.darker(115);
  }
  Painter.fillRect(rect(), Face);
  Painter.setPen(Border);
  // A one-pixel outline reaches one pixel beyond the rectangle's width and height; without the -1
  // the right and bottom edges would fall outside the button.
  Painter.drawRect(rect().adjusted(0, 0, -1, -1));
  Painter.setPen(Caption);
  Painter.drawText(rect().adjusted(4, 2, -4, -2),
                   Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
  // A button reached with Tab shows a dashed frame inside its border.
  if (hasFocus()) {
    Painter.setPen(QPen(Colours.color(QPalette::Highlight), 1, Qt::DashLine));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

void TFlatButton::enterEvent(QEnterEvent* Event) {
  FHot = true;
  update();
  QAbstractButton::enterEvent(Event);
}

void TFlatButton::leaveEvent(QEvent* Event) {
  FHot = false;
  update();
  QAbstractButton::leaveEvent(Event);
}

namespace {

// The picture's size from the file's header; an invalid size when it cannot be read.
QSize PngSize(const QString& Path) {
  QImageReader Reader(Path, "png");
  // With detection off only the PNG reader is tried, so a file of another format gives an invalid
  // size whatever its extension.
  Reader.setAutoDetectImageFormat(false);
  return Reader.size();
}

}  // namespace

TPictureBox::TPictureBox(QWidget* Parent) : QWidget(Parent) {}

const QImage& TPictureBox::Picture() const {
  if (!FDecoded) {
    // Set before the read, so that a file that fails to decode is not read again at every paint.
    FDecoded = true;
    FPicture = ReadPng(FPath);
  }
  return FPicture;
}

void TPictureBox::SetPicture(const QImage& Picture) {
  FPath.clear();
  // Left in place, the old scaled file could be drawn instead of the new picture, as Shown looks
  // there first.
  FScaledPath.clear();
  FPicture = Picture;
  FDecoded = true;
  FSize = Picture.size();
  FShown = QImage();
  update();
}

void TPictureBox::LoadPicture(const QString& Path, const QString& Scaled) {
  FPath = Path;
  FScaledPath = Scaled;
  FPicture = QImage();
  FDecoded = false;
  FSize = PngSize(Path);  // the header alone
  if (!FSize.isValid()) {
    FSize = QSize();
  }
  FShown = QImage();
  update();
}

QRect TPictureBox::PictureRect() const {
  if (FSize.isEmpty()) {
    return {};
  }
  QSize Size = FSize;
  // A 400 x 200 picture in a 200 x 200 control becomes 200 x 100, placed at (0, 50). One of 100 x
  // 50 keeps its size, at (50, 75).
  if (Size.width() > width() || Size.height() > height()) {
    Size.scale(size(), Qt::KeepAspectRatio);
  }
  return {QPoint((width() - Size.width()) / 2, (height() - Size.height()) / 2), Size};
}

const QImage& TPictureBox::Shown(const QSize& Target) {
  // The kept image is recognised by its size alone, which is why SetPicture and LoadPicture must
  // both reset FShown.
  if (FShown.size() == Target) {
    return FShown;
  }
  FShown = QImage();
  if (!FScaledPath.isEmpty()) {
    if (PngSize(FScaledPath) == Target) {
      FShown = ReadPng(FScaledPath);
    }
  }
  // Reached without a scaled file, with one of another size, or when reading it failed.
  if (FShown.isNull()) {
    // Target already has the picture's proportions, give or take rounding. Keeping the aspect
    // ratio here could miss it by a pixel, and the size test above would then fail at every paint.
    FShown = Target == FSize
                 ? Picture()
                 : Picture().scaled(Target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return FShown;
}

void TPictureBox::paintEvent(QPaintEvent* /*Event*/) {
  const QRect Place = PictureRect();
  if (Place.isEmpty()) {
    return;
  }
  const qreal Ratio = devicePixelRatioF();
  // At a ratio of 1.5 a place of 200 x 100 needs 300 x 150 device pixels; scaling to the logical
  // size would look blurred.
  const QImage& Image = Shown((QSizeF(Place.size()) * Ratio).toSize());
  if (Image.isNull()) {
    return;
  }
  QPainter Painter(this);
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  Painter.drawImage(Place, Image);
}

TNoteLabel::TNoteLabel(QWidget* Parent) : QWidget(Parent) {}

void TNoteLabel::SetParagraphs(std::vector<TParagraph> Paragraphs) {
  FParagraphs = std::move(Paragraphs);
  setToolTip(Text());
  update();
}

QString TNoteLabel::Text() const {
  QStringList Lines;
  for (const TParagraph& Paragraph : FParagraphs) {
    Lines.push_back(Paragraph.Text);
  }
  return Lines.join(u'\n');
}

std::vector<TNoteLabel::TParagraph> TNoteLabel::VisibleLines() const {
  std::vector<TParagraph> Lines;
  const QFontMetrics Metrics = fontMetrics();
  const int Width = width();
  const int LineHeight = Metrics.lineSpacing();
  // Only whole lines count: a height of 40 with a line spacing of 16 gives 2. Without any width
  // there are none.
  const int MaxLines = Width > 0 ? height() / LineHeight : 0;
  for (const TParagraph& Paragraph : FParagraphs) {
    if (static_cast<int>(Lines.size()) >= MaxLines) {
      break;
    }
    QTextLayout Layout(Paragraph.Text, font());
    QTextOption Option;
    Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Layout.setTextOption(Option);
    Layout.beginLayout();
    for (QTextLine Line = Layout.createLine(); Line.isValid(); Line = Layout.createLine()) {
      Line.setLineWidth(Width);
      const bool Last = static_cast<int>(Lines.size()) + 1 == MaxLines;
      QString Shown = Paragraph.Text.mid(Line.textStart(), Line.textLength());
      if (Last) {
        // The rest of the paragraph, and any paragraph after it, must go on this line.
        QString Rest = Paragraph.Text.mid(Line.textStart());
        // Compares addresses, as Paragraph refers to the element itself. The added ellipsis shows
        // that more paragraphs follow even where this one fits; if the line gets too wide,
        // elidedText cuts it and puts its own ellipsis at the end.
        if (&Paragraph != &FParagraphs.back()) {
          Rest += QStringLiteral(" …");
        }
        Shown = Metrics.elidedText(Rest, Qt::ElideRight, Width);
      }
      // Wrapping can leave the blank at the break on the line.
      Lines.push_back({Shown.trimmed(), Paragraph.Color});
      if (Last) {
        break;
      }
    }
    Layout.endLayout();
  }
  return Lines;
}

void TNoteLabel::paintEvent(QPaintEvent* /*Event*/) {
  QPainter Painter(this);
  // Has to be the same spacing that VisibleLines divides the height by, or the last line would not
  // fit.
  const int LineHeight = fontMetrics().lineSpacing();
  int Top = 0;
  for (const TParagraph& Line : VisibleLines()) {
    Painter.setPen(QColor::fromRgb(ToRgb32(Line.Color)));
    Painter.drawText(QRect(0, Top, width(), LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     Line.Text);
    Top += LineHeight;
  }
}

}  // namespace tavolux::platform
