// The drawing through the file commands: the model file round trip, the example models, the
// model description of a drawn model, the picture export and printing.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstdint>

#include "model_description_writer.h"
#include "picture_export.h"
#include "window_harness.h"

namespace {

QByteArray readWholeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void saveAs(WindowHarness& h, const QString& path) {
  h.questions.paths.push_back(path);
  h.tool(kMenuSaveAs);
  ASSERT_TRUE(h.questions.unexpected.isEmpty()) << h.questions.unexpected.join("; ").toStdString();
}

// Drawn with the mouse, saved, opened in a new window and saved again: the same bytes; and
// the same drawing. The drawn RC circuit writes exactly examples/rc.KIR.
TEST(Files, DrawnRcCircuitRoundTripsAndWritesTheExampleDescription) {
  WindowHarness drawn;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(drawn, kRcCircuit));
  ASSERT_NO_FATAL_FAILURE(saveAs(drawn, drawn.path("rc.KIE")));
  EXPECT_EQ(drawn.window().windowTitle(), "KIRN Ver. 2.2 [rc.KIE]");
  EXPECT_TRUE(drawn.window().document().saved());

  WindowHarness opened;
  opened.questions.paths = {drawn.path("rc.KIE")};
  opened.tool(kMenuOpen);
  EXPECT_EQ(opened.model().elementCount, 4);
  EXPECT_EQ(opened.window().windowTitle(), "KIRN Ver. 2.2 [rc.KIE]");
  ASSERT_NO_FATAL_FAILURE(saveAs(opened, opened.path("again.KIE")));
  const QByteArray first = readWholeFile(drawn.path("rc.KIE"));
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(readWholeFile(opened.path("again.KIE")), first);

  // The opened canvas is the full redraw of the model, and its saved copy too.
  QImage redrawn(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
  Canvas::redrawAll(redrawn, opened.model());
  EXPECT_EQ(opened.window().canvas().image(), redrawn);
  EXPECT_EQ(opened.window().canvas().savedCopy(), redrawn);

  std::string kir, err;
  ASSERT_TRUE(modelDescriptionText(drawn.model(), CompilerType::C, &kir, &err)) << err;
  const QByteArray example = readWholeFile(QString(KIRN_EXAMPLES_DIR) + "/rc.KIR");
  ASSERT_FALSE(example.isEmpty());
  EXPECT_EQ(QByteArray::fromStdString(kir), example);

  // Save writes to the current file without a dialog.
  drawn.place(ElementKind::R, {700, 500});
  drawn.tool(kMenuSave);
  EXPECT_TRUE(drawn.window().document().saved());
  EXPECT_NE(readWholeFile(drawn.path("rc.KIE")), first);
  EXPECT_EQ(drawn.questions.fileAsked.size(), 1u);
}

// The example models of the working folder are the circuits drawn in the window. With
// KIRN_WRITE_EXAMPLES set to a folder they are written there instead of compared.
TEST(Files, ExampleModelFilesAreTheDrawnCircuits) {
  const struct {
    const char* name;
    const Circuit* circuit;
  } examples[] = {{"rc.KIE", &kRcCircuit},
                  {"transformer.KIE", &kTransformerCircuit},
                  {"dcmotor.KIE", &kDcMotorCircuit}};
  const QString writeTo = qEnvironmentVariable("KIRN_WRITE_EXAMPLES");
  for (const auto& e : examples) {
    SCOPED_TRACE(e.name);
    WindowHarness h;
    ASSERT_NO_FATAL_FAILURE(drawCircuit(h, *e.circuit));
    const QString target = writeTo.isEmpty() ? h.path(e.name) : writeTo + "/" + e.name;
    ASSERT_NO_FATAL_FAILURE(saveAs(h, target));
    if (writeTo.isEmpty()) {
      const QByteArray committed = readWholeFile(QString(KIRN_EXAMPLES_DIR) + "/kie/" + e.name);
      ASSERT_FALSE(committed.isEmpty());
      EXPECT_EQ(readWholeFile(target), committed);
    }
  }
}

std::uint32_t u32At(const QByteArray& bytes, int at) {
  return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
         quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

// Every text of the drawing: the element labels and the bond numbers.
QStringList drawingTexts(const BondGraphModel& model) {
  QStringList texts;
  for (int i = 0; i < model.elementCount; ++i)
    texts << QString::fromStdString(model.elementLabel(i));
  for (int j = 0; j < model.bondCount; ++j) texts << QString::number(j + 1);
  texts.sort();
  return texts;
}

// The drawing operators of a PDF file's only page: its content stream, inflated.
QString pdfPageContent(const QByteArray& pdf) {
  const QRegularExpressionMatch contents =
      QRegularExpression(R"(/Contents\s+(\d+)\s+0\s+R)").match(QString::fromLatin1(pdf));
  if (!contents.hasMatch()) return {};
  const QByteArray object = contents.captured(1).toLatin1() + " 0 obj";
  const qsizetype at = pdf.indexOf(object);
  const qsizetype dictionaryEnd = pdf.indexOf("stream", at);
  if (at < 0 || dictionaryEnd < 0 || !pdf.mid(at, dictionaryEnd - at).contains("/FlateDecode"))
    return {};
  qsizetype begin = dictionaryEnd + 6;
  if (pdf[begin] == '\r') ++begin;
  if (pdf[begin] == '\n') ++begin;
  const qsizetype end = pdf.indexOf("endstream", begin);
  if (end < 0) return {};
  // qUncompress wants the zlib data behind a big-endian size hint.
  QByteArray zlib("\x00\x10\x00\x00", 4);
  zlib += pdf.mid(begin, end - begin);
  return QString::fromLatin1(qUncompress(zlib));
}

// The page draws one text object a label or number, strokes the bonds and their causal
// strokes, and places no image (no XObject, no inline image).
void expectDrawnAsLinesAndText(const QByteArray& pdf, const BondGraphModel& model) {
  const QString page = pdfPageContent(pdf);
  ASSERT_FALSE(page.isEmpty());
  EXPECT_EQ(page.count(QRegularExpression(R"(\bBT\b)")), drawingTexts(model).size());
  EXPECT_GE(page.count(QRegularExpression(R"(\bl\s+S\b)")), 2 * model.bondCount);
  EXPECT_FALSE(page.contains(QRegularExpression(R"(\b(Do|BI)\b)")));
}

// Nothing drawn, nothing to save: a message, and neither a file dialog nor a file.
TEST(Files, PictureOfAnEmptyModelIsRefused) {
  WindowHarness h;
  h.questions.answers = {Answer::Ok};
  h.tool(kMenuSavePicture);
  ASSERT_EQ(h.questions.asked.size(), 1u);
  EXPECT_EQ(h.questions.asked[0].caption, "画像を保存");
  EXPECT_TRUE(h.questions.fileAsked.empty());
  EXPECT_TRUE(h.questions.unexpected.isEmpty()) << h.questions.unexpected.join("; ").toStdString();
}

// The bitmap is the canvas cut to the drawing and a white margin, rows bottom-up, each row
// padded to four bytes (the drawing is chosen so that its width needs padding).
TEST(Files, PictureBitmapIsTheDrawingWithAMargin) {
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kRcCircuit));
  h.place(ElementKind::GY, {621, 90});
  const QRect drawing = drawingBounds(h.model());
  const QRect area =
      drawing.adjusted(-kPictureMargin, -kPictureMargin, kPictureMargin, kPictureMargin);
  ASSERT_NE(area.width() % 4, 0) << "the fixture should need row padding";
  h.questions.paths = {h.path("rc")};  // no extension: the bitmap
  h.tool(kMenuSavePicture);
  ASSERT_EQ(h.questions.fileAsked.size(), 1u);
  const FileRequest& r = h.questions.fileAsked[0].request;
  EXPECT_EQ(r.title, "画像を保存");
  EXPECT_EQ(r.filter, "bmp File (*.bmp);;PDF File (*.pdf);;SVG File (*.svg)");
  EXPECT_EQ(r.defaultExtension, ".bmp");

  const QByteArray bmp = readWholeFile(h.path("rc"));
  const int rowBytes = (area.width() * 3 + 3) / 4 * 4;
  ASSERT_EQ(bmp.size(), 54 + rowBytes * area.height());
  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(u32At(bmp, 2), quint32(bmp.size()));
  EXPECT_EQ(u32At(bmp, 6), 0u);
  EXPECT_EQ(u32At(bmp, 10), 54u);
  EXPECT_EQ(u32At(bmp, 14), 40u);
  EXPECT_EQ(u32At(bmp, 18), quint32(area.width()));
  EXPECT_EQ(u32At(bmp, 22), quint32(area.height()));
  EXPECT_EQ(u32At(bmp, 26), 1u | 24u << 16);  // planes, bits per pixel
  for (int at = 30; at < 54; at += 4) EXPECT_EQ(u32At(bmp, at), 0u) << at;

  const QImage& canvas = h.window().canvas().image();
  int mismatches = 0;
  int marginInk = 0;
  int padding = 0;
  for (int row = 0; row < area.height(); ++row) {
    const char* line = bmp.constData() + 54 + (area.height() - 1 - row) * rowBytes;
    for (int x = 0; x < area.width(); ++x) {
      const QRgb px = canvas.pixel(area.left() + x, area.top() + row);
      const bool same = quint8(line[3 * x]) == qBlue(px) && quint8(line[3 * x + 1]) == qGreen(px) &&
                        quint8(line[3 * x + 2]) == qRed(px);
      mismatches += same ? 0 : 1;
      if (!drawing.contains(area.left() + x, area.top() + row) && isInk(px)) ++marginInk;
    }
    for (int k = area.width() * 3; k < rowBytes; ++k) padding += line[k] != 0 ? 1 : 0;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(marginInk, 0);
  EXPECT_EQ(padding, 0);
  EXPECT_GT(inkCount(canvas, area), 500);
  // Nothing of the drawing lies outside the picture.
  EXPECT_EQ(inkCount(canvas, QRect(0, 0, kCanvasWidth, kCanvasHeight)), inkCount(canvas, area));
}

// The vector files are drawn from the model: the SVG holds every label and bond number as text
// and the bonds as lines, and no image; the PDF is one page of the drawing's physical size, with
// lines and text and no image.
TEST(Files, PictureAsSvgAndPdfIsDrawnAsLinesAndText) {
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kRcCircuit));
  const QRect area = pictureArea(h.model());
  h.questions.paths = {h.path("rc.svg"), h.path("rc.PDF")};
  h.tool(kMenuSavePicture);
  h.tool(kMenuSavePicture);
  EXPECT_TRUE(h.questions.unexpected.isEmpty()) << h.questions.unexpected.join("; ").toStdString();

  QFile svgFile(h.path("rc.svg"));
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  QXmlStreamReader svg(&svgFile);
  QStringList texts;
  int lines = 0;
  int images = 0;
  QString viewBox;
  while (!svg.atEnd()) {
    if (svg.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringView name = svg.name();
    if (name == u"svg") viewBox = svg.attributes().value("viewBox").toString();
    if (name == u"text")
      texts << svg.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    if (name == u"polyline" || name == u"line" || name == u"path") ++lines;
    if (name == u"image") ++images;
  }
  EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  EXPECT_EQ(viewBox, QString("0 0 %1 %2").arg(area.width()).arg(area.height()));
  texts.sort();
  EXPECT_EQ(texts, drawingTexts(h.model()));
  EXPECT_GE(lines, 2 * h.model().bondCount);  // a line and a stroke a bond at least
  EXPECT_EQ(images, 0);

  const QString pdf = QString::fromLatin1(readWholeFile(h.path("rc.PDF")));
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdf.count(QRegularExpression(R"(/Type\s*/Page\b)")), 1);
  EXPECT_FALSE(pdf.contains(QRegularExpression(R"(/Subtype\s*/Image)")));
  const QRegularExpressionMatch box =
      QRegularExpression(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])").match(pdf);
  ASSERT_TRUE(box.hasMatch());
  EXPECT_NEAR(box.captured(1).toDouble(), area.width() * 0.75, 1);
  EXPECT_NEAR(box.captured(2).toDouble(), area.height() * 0.75, 1);
  expectDrawnAsLinesAndText(readWholeFile(h.path("rc.PDF")), h.model());
}

// The printer gets the drawing as lines and text too (a PDF file here), and nothing on Cancel.
TEST(Files, PrintingDrawsTheModelOrNothingOnCancel) {
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kRcCircuit));
  h.tool(kToolPrint);
  EXPECT_EQ(h.questions.printDialogs, 1);
  EXPECT_FALSE(QFile::exists(h.path("drawing.pdf")));
  h.questions.printFile = h.path("drawing.pdf");
  h.tool(kToolPrint);
  const QByteArray bytes = readWholeFile(h.path("drawing.pdf"));
  const QString pdf = QString::fromLatin1(bytes);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(pdf.count(QRegularExpression(R"(/Type\s*/Page\b)")), 1);
  EXPECT_FALSE(pdf.contains(QRegularExpression(R"(/Subtype\s*/Image)")));
  expectDrawnAsLinesAndText(bytes, h.model());
}

}  // namespace
