// The drawing through the file commands: the model file round trip, the example models, the
// model description of a drawn model, the picture export and printing.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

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

  const std::string kir = writeModelDescription(drawn.model(), CompilerType::C);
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

TEST(Files, PictureOfAnEmptyModelIsWhite) {
  WindowHarness h;
  h.questions.paths = {h.path("empty.bmp")};
  h.tool(kMenuSavePicture);
  ASSERT_EQ(h.questions.fileAsked.size(), 1u);
  const FileRequest& r = h.questions.fileAsked[0].request;
  EXPECT_EQ(r.title, "画像を保存");
  EXPECT_EQ(r.filter, "bmp File (*.bmp)");
  EXPECT_EQ(r.defaultExtension, ".bmp");
  const QByteArray bmp = readWholeFile(h.path("empty.bmp"));
  ASSERT_EQ(bmp.size(), 4500054);
  const auto u32 = [&bmp](int at) {
    return quint32(quint8(bmp[at])) | quint32(quint8(bmp[at + 1])) << 8 |
           quint32(quint8(bmp[at + 2])) << 16 | quint32(quint8(bmp[at + 3])) << 24;
  };
  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(u32(2), 4500054u);
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 1500u);
  EXPECT_EQ(u32(22), 1000u);
  EXPECT_EQ(u32(26), 1u | 24u << 16);  // planes, bits per pixel
  for (int at = 30; at < 54; at += 4) EXPECT_EQ(u32(at), 0u) << at;
  EXPECT_EQ(bmp.mid(54).count(char(0xff)), 4500000);
}

// The picture is the canvas from (0, 30) to (1500, 1030), rows bottom-up, whatever the scroll.
TEST(Files, PictureOfADrawingIsTheCanvasRectangle) {
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kRcCircuit));
  h.place(ElementKind::GY, {1480, 1010});  // partly outside the picture
  h.questions.paths = {h.path("rc.bmp")};
  h.tool(kMenuSavePicture);
  const QByteArray bmp = readWholeFile(h.path("rc.bmp"));
  ASSERT_EQ(bmp.size(), kPictureFileSize);
  const QImage& canvas = h.window().canvas().image();
  int mismatches = 0;
  int ink = 0;
  for (int row = 0; row < 1000; ++row) {
    const char* line = bmp.constData() + 54 + (999 - row) * 4500;
    for (int x = 0; x < 1500; ++x) {
      const QRgb px = canvas.pixel(x, row + 30);
      const bool same = quint8(line[3 * x]) == qBlue(px) && quint8(line[3 * x + 1]) == qGreen(px) &&
                        quint8(line[3 * x + 2]) == qRed(px);
      mismatches += same ? 0 : 1;
      ink += isInk(px) ? 1 : 0;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(ink, 500);
}

TEST(Files, PrintingWritesThePrinterFileOrNothingOnCancel) {
  WindowHarness h;
  ASSERT_NO_FATAL_FAILURE(drawCircuit(h, kRcCircuit));
  h.tool(kToolPrint);
  EXPECT_EQ(h.questions.printDialogs, 1);
  h.questions.printFile = h.path("drawing.pdf");
  h.tool(kToolPrint);
  const QByteArray pdf = readWholeFile(h.path("drawing.pdf"));
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_TRUE(pdf.contains("/Subtype /Image"));
}

}  // namespace
