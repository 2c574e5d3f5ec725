// The drawing as a bitmap file: 1500 x 1000 pixels of the canvas from (0, 30), 24 bits per
// pixel, rows bottom-up, 4500054 bytes.
//
//   file header (14): "BM", file size 4500054, reserved 0, pixel data offset 54
//   information header (40): size 40, width 1500, height 1000, planes 1, 24 bits, no
//     compression, every other field 0
//   pixels: 1000 rows of 1500 blue-green-red triples, the bottom row first (4500 bytes a row,
//     a multiple of four, so no row padding)
#pragma once

#include <QImage>
#include <string>

inline constexpr int kPictureLeft = 0;
inline constexpr int kPictureTop = 30;
inline constexpr int kPictureWidth = 1500;
inline constexpr int kPictureHeight = 1000;
inline constexpr int kPictureFileSize = 54 + kPictureWidth * kPictureHeight * 3;

/// The bitmap file's bytes for the picture rectangle of `canvas`.
std::string pictureBmp(const QImage& canvas);
