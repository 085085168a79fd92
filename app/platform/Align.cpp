// SPDX-License-Identifier: MIT
#include "app/platform/Align.h"

#include <QWidgetItem>
#include <algorithm>
#include <array>

namespace tavolux::platform {

// Places child controls by docking: AddControl records each with its edge, margins and kept
// extent, and setGeometry later cuts those shares off the free rectangle, edge by edge. The list
// of docked entries owns the layout items, while the widgets belong to their parent. TPanel
// installs such a layout on itself and adds the bevel and the background colour.
TAlignLayout::TAlignLayout(QWidget* Parent) : QLayout(Parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
  // Docking never sets the parent's minimum size.
  setSizeConstraint(QLayout::SetNoConstraint);
}

TAlignLayout::~TAlignLayout() = default;

void TAlignLayout::AddControl(QWidget* Control, TAlign Edge, const QMargins& Margins) {
  const bool Vertical = Edge == TAlign::alTop || Edge == TAlign::alBottom;
  // The extent is read once, here, so a control must have its size before it is docked; a later
  // resize is undone by the next layout pass.
  const int Extent = Vertical ? Control->height() : Control->width();
  addChildWidget(Control);
  FDocked.push_back({std::make_unique<QWidgetItem>(Control), Edge, Margins, Extent});
  invalidate();
}

void TAlignLayout::addItem(QLayoutItem* Item) {
  // Items added without an edge fill the free space.
  FDocked.push_back({std::unique_ptr<QLayoutItem>(Item), TAlign::alClient, {}, 0});
}

// Qt walks a layout by raising the index until it gets null, so an index past the end is a normal
// call.
QLayoutItem* TAlignLayout::itemAt(int Index) const {
  return Index >= 0 && Index < count() ? FDocked[static_cast<std::size_t>(Index)].Item.get()
                                       : nullptr;
}

QLayoutItem* TAlignLayout::takeAt(int Index) {
  if (Index < 0 || Index >= count()) {
    return nullptr;
  }
  const auto Position = FDocked.begin() + Index;
  // Ownership passes to the caller; without release, erase would delete the item being returned.
  QLayoutItem* Item = Position->Item.release();
  FDocked.erase(Position);
  return Item;
}

int TAlignLayout::count() const {
  return static_cast<int>(FDocked.size());
}

QSize TAlignLayout::sizeHint() const {
  const QWidget* Parent = parentWidget();
  return Parent != nullptr ? Parent->size() : QSize();
}

// The parent's size is set from outside; docking never forces it.
QSize TAlignLayout::minimumSize() const {
  return {0, 0};
}

void TAlignLayout::setGeometry(const QRect& Area) {
  QLayout::setGeometry(Area);
  const QRect Contents = contentsRect();
  int Left = Contents.left();
  int Top = Contents.top();
  int Right = Contents.left() + Contents.width();  // just outside, as are Bottom and Right below
  int Bottom = Contents.top() + Contents.height();

  constexpr std::array Order = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                                TAlign::alClient};
  // Each pass takes only what earlier edges left, so top and bottom span the full width and left
  // and right fit between them.
  for (const TAlign Edge : Order) {
    for (const TDocked& Docked : FDocked) {
      if (Docked.Edge != Edge) {
        continue;
      }
      const QMargins& M = Docked.Margins;
      // In a 200 by 100 area, a top control 20 high with margins of 2 takes 24; a left one then
      // starts at y 24 and is 76 high.
      const int Share = Docked.Extent + (Edge == TAlign::alTop || Edge == TAlign::alBottom
                                             ? M.top() + M.bottom()
                                             : M.left() + M.right());
      QRect Cell;  // the control's share of the free space, margins included
      switch (Edge) {
        case TAlign::alTop:
          Cell = QRect(Left, Top, Right - Left, Share);
          Top += Share;
          break;
        case TAlign::alBottom:
          Cell = QRect(Left, Bottom - Share, Right - Left, Share);
          Bottom -= Share;
          break;
        case TAlign::alLeft:
          Cell = QRect(Left, Top, Share, Bottom - Top);
          Left += Share;
          break;
        case TAlign::alRight:
          Cell = QRect(Right - Share, Top, Share, Bottom - Top);
          Right -= Share;
          break;
        // The free space is not reduced here, so several alClient entries would share one
        // rectangle.
        case TAlign::alClient:
          Cell = QRect(Left, Top, Right - Left, Bottom - Top);
          break;
      }
      // Margins or extents larger than the space left give negative sizes, which are raised to 0
      // below.
      const QRect Margined = Cell.marginsRemoved(M);
      const QRect Place(Margined.topLeft(),
                        QSize(std::max(Margined.width(), 0), std::max(Margined.height(), 0)));
      // A control gets exactly its place, whatever its own size hints say.
      if (QWidget* Control = Docked.Item->widget()) {
        Control->setGeometry(Place);
      } else {
        Docked.Item->setGeometry(Place);
      }
    }
  }
}

TPanel::TPanel(QWidget* Parent) : QFrame(Parent), FLayout(new TAlignLayout(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void TPanel::SetColor(TColor Color) {
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, QColor::fromRgb(ToRgb32(Color)));
  setPalette(Colours);
  // A child widget does not fill its background by default, so the palette colour alone would not
  // show.
  setAutoFillBackground(true);
}

}  // namespace tavolux::platform
