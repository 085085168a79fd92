// SPDX-License-Identifier: MIT
// Dragging the code out of the preview: a PNG at the preview's module size, as a file for targets
// that take files (file managers, mail) and as the picture itself for those that take images.

#include <QDir>
#include <QDrag>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "app/MainForm.h"
#include "app/platform/Controls.h"

namespace tavolux {

namespace {

// The folder of the dragged files, made at the first drag and removed when the program ends.
const QTemporaryDir* DragFolder() {
  static const std::unique_ptr<QTemporaryDir> Folder = [] {
    auto Made =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tavolux-drag-XXXXXX"));
    return Made->isValid() ? std::move(Made) : nullptr;
  }();
  return Folder.get();
}

}  // namespace

void TForm1::StartDrag() {
  const QByteArray Png = PreviewPng();
  if (Png.isEmpty()) {
    return;
  }
  auto Data = std::make_unique<QMimeData>();
  Data->setData(QStringLiteral("image/png"), Png);
  const QImage Picture = QImage::fromData(Png, "PNG");
  Data->setImageData(Picture);
  if (const QTemporaryDir* Folder = DragFolder()) {
    QFile File(Folder->filePath(QStringLiteral("qr.png")));
    if (File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(Png) == Png.size() &&
        File.flush()) {
      Data->setUrls({QUrl::fromLocalFile(File.fileName())});
    }
  }
  auto* Drag = new QDrag(PaintBox1);
  Drag->setMimeData(Data.release());
  Drag->setPixmap(QPixmap::fromImage(Picture.scaled(64, 64, Qt::KeepAspectRatio)));
  // A code dropped somewhere is kept there, as a copied one is.
  if (Drag->exec(Qt::CopyAction) == Qt::CopyAction) {
    MarkKept();
  }
}

}  // namespace tavolux
