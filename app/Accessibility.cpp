// SPDX-License-Identifier: MIT
// What screen readers hear: a name and a description for every control, each caption as its
// control's buddy, the readout as a label whose changes are announced, and the preview as a
// picture named "QR code" that the readout describes.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

#include "app/MainForm.h"
#include "app/platform/Controls.h"

namespace tavolux {

namespace {

// The window's own controls take the roles of what they show: the readout is a label, the
// preview a picture.
QAccessibleInterface* WindowControls(const QString& ClassName, QObject* Object) {
  // Neither class has a meta-object of its own: both arrive as plain QWidget.
  if (ClassName != QLatin1String("QWidget")) {
    return nullptr;
  }
  if (auto* Label = dynamic_cast<platform::TNoteLabel*>(Object)) {
    return new QAccessibleWidget(Label, QAccessible::StaticText);
  }
  if (auto* Preview = dynamic_cast<platform::TPaintBox*>(Object)) {
    return new QAccessibleWidget(Preview, QAccessible::Graphic);
  }
  return nullptr;
}

// A caption as a name: without its mnemonic marker, the blanks around it and the colon at its
// end.
QString NameOf(const QLabel* Caption) {
  QString Name = Caption->text();
  for (qsizetype At = Name.indexOf(u'&'); At >= 0 && At + 1 < Name.size();
       At = Name.indexOf(u'&', At + 1)) {
    Name.remove(At, 1);  // "&&" leaves one '&', which the next search passes over
  }
  Name = Name.trimmed();
  if (Name.endsWith(u':')) {
    Name.chop(1);
  }
  return Name;
}

}  // namespace

void TForm1::NameControls() {
  static const bool Installed = [] {
    QAccessible::installFactory(WindowControls);
    return true;
  }();
  Q_UNUSED(Installed);

  Label1->setBuddy(edtText);
  Label2->setBuddy(cmbEncoding);
  Label3->setBuddy(edtQuietZone);
  // The captions are read without the blanks that space them on the screen.
  for (QLabel* Caption : {Label1, Label2, Label3, Label4, Label5}) {
    QString Name = NameOf(Caption);
    if (Caption->text().trimmed().endsWith(u':')) {
      Name += u':';
    }
    Caption->setAccessibleName(Name);
  }
  edtText->setAccessibleName(NameOf(Label1));
  edtText->setAccessibleDescription(tr("The text or link that the QR code holds"));
  cmbEncoding->setAccessibleName(NameOf(Label2));
  cmbEncoding->setAccessibleDescription(tr("How the text becomes the bytes of the code"));
  edtQuietZone->setAccessibleName(NameOf(Label3));
  edtQuietZone->setAccessibleDescription(
      tr("Width of the light margin around the code, in modules (0 to 100)"));

  PaintBox1->setAccessibleName(tr("QR code"));
  // The description is the readout, kept up to date by ShowReadout.
  lblReadout->setAccessibleDescription(tr("What the QR code holds"));

  Button1->setAccessibleName(Button1->text());
  Button1->setAccessibleDescription(tr("Saves the QR code as a JPEG picture (Ctrl+S)"));
  Buttonpdfhistoricos->setAccessibleName(Buttonpdfhistoricos->text());
  Buttonpdfhistoricos->setAccessibleDescription(
      tr("Opens %1 in the web browser").arg(HomePageTarget()));
  Buttonabrirpdf->setAccessibleName(Buttonabrirpdf->text());
  Buttonabrirpdf->setAccessibleDescription(
      tr("Opens %1 in the web browser").arg(RestaurantPageTarget()));
  Buttonimprimirpdf->setAccessibleName(Buttonimprimirpdf->text());
  Buttonimprimirpdf->setAccessibleDescription(tr("Opens a WhatsApp chat with the maker"));
  cxImage1->setAccessibleName(tr("Logo"));
  cxImage1->setAccessibleDescription(tr("The maker's logo"));
  MainMenu1->setAccessibleName(tr("Menu bar"));
}

}  // namespace tavolux
