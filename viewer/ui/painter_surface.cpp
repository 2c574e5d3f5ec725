// Glyphs and characters on a QPainter.
#include "painter_surface.h"

#include <QFontMetrics>
#include <QString>

// The bitmaps are compiled into this static library; its resources need registering.
static void registerGlyphs() { Q_INIT_RESOURCE(glyphs); }

PainterSurface::PainterSurface(QPainter& painter) : painter_(painter) {
  painter_.setFont(textFont());
  painter_.setPen(Qt::black);
  ascent_ = QFontMetrics(textFont()).ascent();
}

QImage PainterSurface::glyph(int id) {
  // Loaded once per id; a missing bitmap stays a null image and draws nothing.
  static std::map<int, QImage> loaded;
  static const bool registered = (registerGlyphs(), true);
  (void)registered;
  auto it = loaded.find(id);
  if (it == loaded.end()) {
    it = loaded.emplace(id, QImage(QStringLiteral(":/glyphs/%1.png").arg(id))).first;
  }
  return it->second;
}

QFont PainterSurface::textFont() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(13);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

void PainterSurface::drawGlyph(int id, int x, int y) {
  QImage image = glyph(id);
  if (image.isNull()) return;
  painter_.drawImage(x, y, image);
}

void PainterSurface::printChar(char c, int x, int y) {
  // The character's cell starts at (x, y); text is drawn from its baseline.
  painter_.drawText(x, y + ascent_, QString(QChar::fromLatin1(c)));
}
