// Picture files of the drawing: the bitmap, the PDF and the SVG, all drawn by the canvas's
// own painter routine.
#include "picture_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdint>

#include "canvas.h"

namespace {

/// Canvas pixels per inch in the vector files.
constexpr int kVectorDotsPerInch = 96;

// The low `bytes` bytes of `value` are written least significant first. For example, 54 in four
// bytes becomes 0x36 0x00 0x00 0x00.
void putLe(std::string& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xff));
}

/// The model drawn with the top-left corner of `area` at the painter's origin.
void paintArea(QPainter& painter, const BondGraphModel& model, const QRect& area) {
  // The move puts the area's corner at the origin. With an area starting at (40, 30), a point
  // drawn at (40, 30) lands at (0, 0).
  painter.translate(-area.topLeft());
  CanvasPainter(painter).drawModel(model);
}

std::string bytesOf(const QBuffer& buffer) {
  const QByteArray& data = buffer.data();
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

}  // namespace

QRect pictureArea(const BondGraphModel& model) {
  // For example, a drawing at (5, 20) of 100×50 grows by the margin to (-5, 10) of 120×70.
  // Clipping to the canvas then gives (0, 10) of 115×70.
  const QRect drawing = drawingBounds(model);
  if (drawing.isEmpty()) return {};
  return drawing.adjusted(-kPictureMargin, -kPictureMargin, kPictureMargin, kPictureMargin)
      .intersected(QRect(0, 0, kCanvasWidth, kCanvasHeight));
}

PictureFormat pictureFormatOf(const QString& path) {
  // The suffix is lowercased, so ".PDF" also counts. No suffix, or any other one, gives the
  // bitmap.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "pdf") return PictureFormat::Pdf;
  if (suffix == "svg") return PictureFormat::Svg;
  return PictureFormat::Bmp;
}

std::string pictureBmp(const BondGraphModel& model, const QRect& area) {
  QImage picture(area.size(), QImage::Format_RGB32);
  // The white fill gives the picture its background, since the painter only draws the model.
  picture.fill(Qt::white);
  {
    // The painter lives in its own block so it has ended before the scan lines are read.
    QPainter painter(&picture);
    paintArea(painter, model, area);
  }
  const int width = picture.width();
  const int height = picture.height();
  // Each row is rounded up to whole four-byte groups. A width of 5 needs 15 bytes and is padded to
  // 16.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  // 54 is the 14-byte file header plus the 40-byte information header.
  const std::uint32_t fileSize = 54 + static_cast<std::uint32_t>(rowBytes) * height;
  std::string out;
  out.reserve(fileSize);
  out += "BM";
  putLe(out, fileSize, 4);
  putLe(out, 0, 4);
  putLe(out, 54, 4);
  putLe(out, 40, 4);
  putLe(out, width, 4);
  // A positive height declares bottom-up rows, which is why the loop below starts at the last scan
  // line.
  putLe(out, height, 4);
  putLe(out, 1, 2);
  putLe(out, 24, 2);
  for (int k = 0; k < 6; ++k) putLe(out, 0, 4);  // compression, size, resolutions, colours
  for (int y = height - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      // Each pixel is written as blue, green, red; the fourth byte of the 32-bit pixel is dropped.
      out.push_back(static_cast<char>(qBlue(line[x])));
      out.push_back(static_cast<char>(qGreen(line[x])));
      out.push_back(static_cast<char>(qRed(line[x])));
    }
    out.append(static_cast<size_t>(rowBytes - width * 3), '\0');
  }
  return out;
}

std::string picturePdf(const BondGraphModel& model, const QRect& area, const QString& title) {
  QBuffer buffer;
  // The file is written into memory; any failure gives the empty string the header promises.
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(title);
    pdf.setCreator("KIRN");
    pdf.setResolution(kVectorDotsPerInch);
    // A canvas pixel is 1/96 inch and a point 1/72 inch. An area 960 pixels wide becomes a page of
    // 720 points, that is 10 inches.
    const QSizeF points(area.width() * 72.0 / kVectorDotsPerInch,
                        area.height() * 72.0 / kVectorDotsPerInch);
    // `ExactMatch` keeps this custom size instead of letting it be matched to a standard page
    // size.
    pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return {};
    paintArea(painter, model, area);
    if (!painter.end()) return {};
  }
  return bytesOf(buffer);
}

std::string pictureSvg(const BondGraphModel& model, const QRect& area, const QString& title) {
  QBuffer buffer;
  if (!buffer.open(QIODevice::WriteOnly)) return {};
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setTitle(title);
    svg.setResolution(kVectorDotsPerInch);
    // Size and view box are both the area's size, so one user unit is one canvas pixel.
    svg.setSize(area.size());
    svg.setViewBox(QRect(QPoint(0, 0), area.size()));
    QPainter painter;
    if (!painter.begin(&svg)) return {};
    paintArea(painter, model, area);
    if (!painter.end()) return {};
  }
  return bytesOf(buffer);
}

void paintModelAtPhysicalSize(QPainter& painter, const BondGraphModel& model, double dotsPerInchX,
                              double dotsPerInchY, double screenDotsPerInchX,
                              double screenDotsPerInchY) {
  // `save` and `restore` hand the painter back with the caller's transform unchanged.
  painter.save();
  // Each axis is scaled by device dots per screen dot. A 600 dpi printer against a 96 dpi screen
  // gives 6.25 printer dots per canvas pixel.
  painter.scale(dotsPerInchX / screenDotsPerInchX, dotsPerInchY / screenDotsPerInchY);
  CanvasPainter(painter).drawModel(model);
  painter.restore();
}
