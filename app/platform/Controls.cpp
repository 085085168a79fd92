#include "app/platform/Controls.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

namespace tavolux::platform {

TPaintBox::TPaintBox(QWidget* Parent) : QWidget(Parent) {
  // Every pixel is drawn by the handler.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TCanvas& TPaintBox::Canvas() {
  if (!FPainting && FSurface.size() != size()) {
    Render();
  }
  return FCanvas;
}

void TPaintBox::Repaint() {
  // Drawn here rather than in the paint event, which a hidden or not yet exposed area does not
  // get at once; the paint event that follows shows this picture without drawing it again.
  Render();
  FFresh = true;
  if (isVisible()) {
    repaint();
  }
  FFresh = false;
}

void TPaintBox::Render() {
  if (FSurface.size() != size()) {
    FSurface = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
    if (!FSurface.isNull()) {
      FSurface.fill(ToRgb32(clWhite));
    }
  }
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
  if (isDown()) {
    Face = Face.darker(115);
  }
  Painter.fillRect(rect(), Face);
  Painter.setPen(Border);
  Painter.drawRect(rect().adjusted(0, 0, -1, -1));
  Painter.setPen(Caption);
  Painter.drawText(rect().adjusted(4, 2, -4, -2),
                   Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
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

TPictureBox::TPictureBox(QWidget* Parent) : QWidget(Parent) {}

void TPictureBox::SetPicture(const QPixmap& Picture) {
  FPicture = Picture;
  update();
}

QRect TPictureBox::PictureRect() const {
  if (FPicture.isNull()) {
    return {};
  }
  QSize Size = FPicture.deviceIndependentSize().toSize();
  if (Size.width() > width() || Size.height() > height()) {
    Size.scale(size(), Qt::KeepAspectRatio);
  }
  return {QPoint((width() - Size.width()) / 2, (height() - Size.height()) / 2), Size};
}

void TPictureBox::paintEvent(QPaintEvent* /*Event*/) {
  if (FPicture.isNull()) {
    return;
  }
  QPainter Painter(this);
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  Painter.drawPixmap(PictureRect(), FPicture);
}

}  // namespace tavolux::platform
