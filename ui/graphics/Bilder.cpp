#include "graphics/Bilder.h"

#include <algorithm>
#include <cmath>

#include <QList>
#include <QSize>

namespace bilder {

namespace {

// The theme, from where tools/install-deps puts it; named at the first picture.
QIcon AusDemThema(const QString& name) {
  [[maybe_unused]] static const bool benannt = [] {
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    return true;
  }();
  return QIcon::fromTheme(name);
}

const QString kProgrammbild = QStringLiteral("emblem-readonly");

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

QPixmap Programmbild(int seite, qreal verhaeltnis) { return Bild(kProgrammbild, seite, verhaeltnis); }

QIcon Programmsymbol() {
  const QIcon bild = AusDemThema(kProgrammbild);
  QIcon symbol;
  for (const QSize groesse : bild.availableSizes()) symbol.addPixmap(bild.pixmap(groesse, 1.0));
  return symbol;
}

}  // namespace bilder
