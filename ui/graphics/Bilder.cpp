#include "graphics/Bilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace bilder {

namespace {

// Where tools/install-deps puts the theme.
const QString kThemen = QStringLiteral("/usr/share/icons");
const QString kThema = QStringLiteral("Adwaita");

// The theme's icon; the theme is named at the first picture.
QIcon AusDemThema(const QString& name) {
  [[maybe_unused]] static const bool benannt = [] {
    QIcon::setThemeSearchPaths({kThemen});
    QIcon::setThemeName(kThema);
    return true;
  }();
  return QIcon::fromTheme(name);
}

const QString kProgrammbild = QStringLiteral("emblem-readonly");

// The theme's scalable one-colour drawing of that name (in whichever of its folders it
// stands), or nothing.
QByteArray Zeichnung(const QString& name) {
  const QDir skalierbar(kThemen + u'/' + kThema + QStringLiteral("/scalable"));
  for (const QString& ordner : skalierbar.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile datei(skalierbar.filePath(ordner + u'/' + name + QStringLiteral("-symbolic.svg")));
    if (datei.open(QIODevice::ReadOnly)) return datei.readAll();
  }
  return {};
}

// An icon drawn from an SVG drawing in exactly the pixels it is asked for, at any size and
// device pixel ratio; a disabled button shows it as the style shows every disabled picture.
class Vektorbild final : public QIconEngine {
 public:
  explicit Vektorbild(QByteArray svg) : Svg(std::move(svg)) {}

  QIconEngine* clone() const override { return new Vektorbild(Svg); }

  QPixmap pixmap(const QSize& groesse, QIcon::Mode art, QIcon::State) override {
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QSvgRenderer zeichner(Svg);
    QPainter maler(&bild);
    zeichner.render(&maler);
    maler.end();
    QPixmap gezeichnet = QPixmap::fromImage(std::move(bild));
    if (art == QIcon::Normal) return gezeichnet;
    QStyleOption stil;
    stil.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(art, gezeichnet, &stil);
  }

  void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode art, QIcon::State zustand) override {
    const qreal verhaeltnis = maler->device()->devicePixelRatio();
    QPixmap gezeichnet = pixmap(rechteck.size() * verhaeltnis, art, zustand);
    gezeichnet.setDevicePixelRatio(verhaeltnis);
    maler->drawPixmap(rechteck, gezeichnet);
  }

 private:
  QByteArray Svg;
};

}  // namespace

QPixmap Bild(const QString& name, int seite, qreal verhaeltnis) {
  const QIcon bild = AusDemThema(name);
  QList<QSize> groessen = bild.availableSizes();
  if (groessen.isEmpty()) return {};
  const int punkte = static_cast<int>(std::lround(seite * verhaeltnis));
  std::sort(groessen.begin(), groessen.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  const auto passend =
      std::find_if(groessen.begin(), groessen.end(), [punkte](QSize g) { return g.width() >= punkte; });
  const QSize vorlage = passend != groessen.end() ? *passend : groessen.back();
  // The drawing in its own pixels, whatever the screens' ratio.
  QPixmap gezeichnet = bild.pixmap(vorlage, 1.0).scaled(punkte, punkte, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  gezeichnet.setDevicePixelRatio(verhaeltnis);
  return gezeichnet;
}

QIcon Knopfbild(const QString& name) {
  QByteArray svg = Zeichnung(name);
  if (svg.isEmpty() || !QSvgRenderer(svg).isValid()) return {};
  return QIcon(new Vektorbild(std::move(svg)));
}

QPixmap Programmbild(int seite, qreal verhaeltnis) { return Bild(kProgrammbild, seite, verhaeltnis); }

QIcon Programmsymbol() {
  const QIcon bild = AusDemThema(kProgrammbild);
  QIcon symbol;
  for (const QSize groesse : bild.availableSizes()) symbol.addPixmap(bild.pixmap(groesse, 1.0));
  return symbol;
}

}  // namespace bilder
