// Renders the equation viewer's glyph bitmaps from free fonts (Liberation Serif Italic for the
// letters, Liberation Serif for digits, DejaVu Serif for the integral sign) into
// viewer/ui/glyphs/<id>.png: black on white, 16 grey levels, each of the exact size the
// renderer's placement table expects. Run through tools/make_glyphs.sh.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

enum class Face { Italic, Upright, Symbol };

QFont font(Face face) {
  QFont f(face == Face::Symbol ? "DejaVu Serif" : "Liberation Serif");
  f.setItalic(face == Face::Italic);
  f.setPixelSize(200);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QImage blank(int w, int h) {
  QImage image(w, h, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  return image;
}

// Four bits per pixel: grey levels rounded to multiples of 17.
QImage quantised(QImage image) {
  for (int y = 0; y < image.height(); ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x)
      row[x] = static_cast<uchar>(std::lround(row[x] / 17.0) * 17);
  }
  return image;
}

// `text` drawn large, cut to its ink and scaled into the rectangle `ink` of a w x h bitmap,
// centred across and standing on the rectangle's bottom. Scaling keeps the proportions unless
// `stretch` is set (the tall integral sign and parentheses fill their whole bitmap).
QImage textGlyph(int w, int h, const QString& text, Face face, QRect ink = QRect(),
                 bool stretch = false) {
  if (ink.isNull()) ink = QRect(0, 0, w, h);
  QImage big = blank(1000, 600);
  {
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath path;
    path.addText(200, 400, font(face), text);
    p.fillPath(path, Qt::black);
  }
  int left = big.width(), top = big.height(), right = -1, bottom = -1;
  for (int y = 0; y < big.height(); ++y) {
    const uchar* row = big.constScanLine(y);
    for (int x = 0; x < big.width(); ++x) {
      if (row[x] < 200) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  QImage cut = big.copy(left, top, right - left + 1, bottom - top + 1);
  QImage scaled = cut.scaled(ink.size(), stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
  QImage out = blank(w, h);
  QPainter p(&out);
  p.drawImage(ink.left() + (ink.width() - scaled.width()) / 2, ink.bottom() + 1 - scaled.height(),
              scaled);
  return out;
}

QImage drawn(int w, int h, const std::function<void(QPainter&)>& draw) {
  QImage out = blank(w, h);
  QPainter p(&out);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p);
  return out;
}

QImage dots(int count) {
  return drawn(5 * count - 2, 3, [count](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int i = 0; i < count; ++i) p.drawEllipse(QRectF(5 * i, 0, 3, 3));
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_glyphs <output folder>\n");
    return 1;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  struct Glyph {
    int id;
    QImage image;
  };
  const Face I = Face::Italic;
  const Glyph glyphs[] = {
      {101, textGlyph(20, 16, "C", I)},
      {102, textGlyph(16, 16, "E", I)},
      {103, textGlyph(16, 16, "F", I)},
      {104, textGlyph(32, 16, "GY", I)},
      {105, textGlyph(21, 16, "L", I)},
      {106, textGlyph(23, 16, "R", I)},
      {107, textGlyph(37, 16, "TF", I)},
      {109, textGlyph(9, 10, QString(QChar(0x2217)), Face::Symbol)},
      {110, textGlyph(6, 22, "(", Face::Upright, QRect(), true)},
      {111, textGlyph(5, 22, ")", Face::Upright, QRect(), true)},
      {113, drawn(15, 5,
                  [](QPainter& p) {
                    p.fillRect(0, 0, 15, 1, Qt::black);
                    p.fillRect(0, 4, 15, 1, Qt::black);
                  })},
      {114, drawn(14, 14,
                  [](QPainter& p) {
                    p.fillRect(6, 0, 2, 14, Qt::black);
                    p.fillRect(0, 6, 14, 2, Qt::black);
                  })},
      {115, drawn(14, 2, [](QPainter& p) { p.fillRect(0, 0, 14, 2, Qt::black); })},
      {116, drawn(9, 58,
                  [](QPainter& p) {
                    p.setClipRect(0, 19, 9, 21);
                    p.setPen(QPen(Qt::black, 1.3));
                    p.drawLine(QPointF(8, 19), QPointF(1, 39));
                  })},
      {117, textGlyph(20, 22, "(t)", I)},
      {120, textGlyph(11, 39, QString(QChar(0x222B)), Face::Symbol, QRect(), true)},
      {121, textGlyph(10, 11, "e", I)},
      {122, textGlyph(11, 20, "f", I)},
      {123, textGlyph(18, 16, "dt", I)},
      {124, textGlyph(11, 15, "1", Face::Upright)},
      {127, dots(1)},
      {128, dots(2)},
      {129, dots(3)},
      {130, dots(4)},
      {131, textGlyph(11, 11, "x", I)},
      {132, drawn(12, 2, [](QPainter& p) { p.fillRect(0, 0, 12, 2, Qt::black); })},
      {133, textGlyph(9, 15, "0", Face::Upright)},
      {134, textGlyph(19, 16, "K", I)},
      {135, textGlyph(18, 11, "m", I)},
      {136, textGlyph(15, 16, "V", I)},
      {137, textGlyph(18, 16, "X", I)},
      // The dot of i stands above the x-height, so the letter stands on the same baseline.
      {138, textGlyph(7, 15, "i", I, QRect(0, 0, 7, 12))},
      {139, textGlyph(10, 11, "v", I)},
      {140, textGlyph(11, 16, "I", I)},
      // The program's icon.
      {126, textGlyph(32, 32, QString(QChar(0x222B)) + "f", Face::Symbol, QRect(2, 2, 28, 28))},
  };
  for (const Glyph& g : glyphs) {
    QString name = out.filePath(QString::number(g.id) + ".png");
    if (!quantised(g.image).save(name)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
      return 1;
    }
  }
  return 0;
}
