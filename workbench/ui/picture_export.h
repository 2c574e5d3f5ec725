// The drawing as a picture file, cut to the part of the canvas the drawing covers (with a
// margin): a 24-bit bitmap, or PDF and SVG drawn from the model as lines and text.
//
// Bitmap: file header (14): "BM", file size, reserved 0, pixel data offset 54; information
// header (40): size 40, width, height, planes 1, 24 bits, no compression, every other field 0;
// then the rows bottom-up, blue-green-red triples, each row padded to a multiple of four bytes.
#pragma once

#include <QRect>
#include <QString>
#include <string>

#include "bond_graph_model.h"

class QPainter;

/// White space kept around the drawing in a picture, in canvas pixels.
inline constexpr int kPictureMargin = 10;

enum class PictureFormat { Bmp, Pdf, Svg };

/// The part of the canvas a picture of `model` shows: its drawing and the margin, within the
/// canvas. Empty for a model with nothing drawn.
QRect pictureArea(const BondGraphModel& model);

/// The format a file name asks for: ".pdf" or ".svg" in any case, else the bitmap.
PictureFormat pictureFormatOf(const QString& path);

/// The bytes of a bitmap file holding `area` of the model's drawing.
std::string pictureBmp(const BondGraphModel& model, const QRect& area);
/// A one-page PDF file of `area` at the drawing's physical size (a canvas pixel is 1/96 inch),
/// or "" when it could not be made.
std::string picturePdf(const BondGraphModel& model, const QRect& area, const QString& title);
/// An SVG file of `area`, one user unit a canvas pixel, or "" when it could not be made.
std::string pictureSvg(const BondGraphModel& model, const QRect& area, const QString& title);

/// The model drawn through an open painter whose device has `dotsPerInch`, at the physical size
/// the canvas has on a screen of `screenDotsPerInch`, with the canvas origin at the painter's.
void paintModelAtPhysicalSize(QPainter& painter, const BondGraphModel& model, double dotsPerInchX,
                              double dotsPerInchY, double screenDotsPerInchX,
                              double screenDotsPerInchY);
