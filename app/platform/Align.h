// SPDX-License-Identifier: MIT
#pragma once

// Docking controls to the edges of their parent, and the bevelled panel that holds them.
//
// A control docked to the top keeps its height and takes the full width at the top of the space
// still free; bottom, left and right work alike. Controls are docked in the order top, bottom,
// left, right, then the one that fills what is left; within one edge, the control added first lies
// nearest the edge. Margins keep space around a control inside its share.

#include <QFrame>
#include <QLayout>
#include <QMargins>
#include <memory>
#include <vector>

#include "app/platform/Graphics.h"

namespace tavolux::platform {

enum class TAlign { alTop, alBottom, alLeft, alRight, alClient };

class TAlignLayout final : public QLayout {
 public:
  // Docks the controls of Parent inside its contents rectangle (inside a frame's bevel).
  explicit TAlignLayout(QWidget* Parent);
  ~TAlignLayout() override;

  // Docks Control (a child of the parent) to Edge. Its current height (top, bottom) or width
  // (left, right) is the one it keeps.
  void AddControl(QWidget* Control, TAlign Edge, const QMargins& Margins = {});

  void addItem(QLayoutItem* Item) override;
  QLayoutItem* itemAt(int Index) const override;
  QLayoutItem* takeAt(int Index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& Area) override;

 private:
  struct TDocked {
    std::unique_ptr<QLayoutItem> Item;
    TAlign Edge;
    QMargins Margins;
    int Extent;  // the kept height or width
  };
  std::vector<TDocked> FDocked;
};

// A panel with a raised one-pixel bevel, painted in its own colour, whose children dock with
// TAlignLayout.
class TPanel final : public QFrame {
 public:
  explicit TPanel(QWidget* Parent);

  void SetColor(TColor Color);
  TAlignLayout& Layout() { return *FLayout; }

 private:
  TAlignLayout* FLayout;  // owned by the panel
};

}  // namespace tavolux::platform
