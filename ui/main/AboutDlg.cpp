#include "main/AboutDlg.h"

#include "graphics/Bilder.h"

TIDD_ABOUT::TIDD_ABOUT(QWidget* parent) : fenster::TFormular(parent) {
  setupUi(this);
  setFixedSize(size());
  // The picture in as many pixels as the screen gives it (its device pixel ratio).
  Image1->setPixmap(bilder::Programmbild(Image1->width(), Image1->devicePixelRatioF()));
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(fenster::mrOk); });
}
