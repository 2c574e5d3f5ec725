// Picture export as a 24-bit bitmap file.
#include "picture_export.h"

#include <cstdint>

namespace {

void putLe(std::string& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xff));
}

}  // namespace

std::string pictureBmp(const QImage& canvas) {
  const QImage rgb = canvas.convertToFormat(QImage::Format_RGB32);
  std::string out;
  out.reserve(kPictureFileSize);
  out += "BM";
  putLe(out, kPictureFileSize, 4);
  putLe(out, 0, 4);
  putLe(out, 54, 4);
  putLe(out, 40, 4);
  putLe(out, kPictureWidth, 4);
  putLe(out, kPictureHeight, 4);
  putLe(out, 1, 2);
  putLe(out, 24, 2);
  for (int k = 0; k < 6; ++k) putLe(out, 0, 4);  // compression, size, resolutions, colours
  for (int row = kPictureHeight - 1; row >= 0; --row) {
    const int y = kPictureTop + row;
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = kPictureLeft; x < kPictureLeft + kPictureWidth; ++x) {
      const QRgb px = line[x];
      out.push_back(static_cast<char>(qBlue(px)));
      out.push_back(static_cast<char>(qGreen(px)));
      out.push_back(static_cast<char>(qRed(px)));
    }
  }
  return out;
}
