// The document: the saved flag follows the edits and the file commands, listeners hear each
// step, and a file that cannot be read or written leaves the document as it was.
#include "model_document.h"

#include <gtest/gtest.h>

#include "kie_file.h"
#include "test_models.h"

namespace {

TEST(ModelDocument, EditsMakeItUnsavedAndSavingMakesItSavedAgain) {
  Drawing d;
  std::vector<DocumentEvent> heard;
  d.document.addListener([&](DocumentEvent e) { heard.push_back(e); });
  EXPECT_TRUE(d.document.saved());
  EXPECT_TRUE(d.document.currentFile().empty());

  d.place(ElementKind::C, 200, 200);
  EXPECT_FALSE(d.document.saved());
  EXPECT_EQ(heard, std::vector<DocumentEvent>{DocumentEvent::Edited});

  std::string err;
  EXPECT_FALSE(d.document.save(&err));  // no file yet: the caller asks for a name
  EXPECT_TRUE(err.empty());
  ASSERT_TRUE(d.document.saveAs("a.KIE", &err)) << err;
  EXPECT_TRUE(d.document.saved());
  EXPECT_EQ(d.document.currentFile(), "a.KIE");
  std::string bytes;
  ASSERT_TRUE(saveKie(*d.model, &bytes, &err));
  std::string written;
  ASSERT_TRUE(d.files.readFile("a.KIE", &written));
  EXPECT_EQ(written, bytes);

  // A move that puts the element back where it was changes nothing.
  d.editor.chooseTool(EditTool::select());
  d.editor.buttonDown(d.centre(0));
  d.editor.mouseMove({300, 300});
  d.editor.mouseMove({200, 200});
  d.editor.buttonUp({200, 200});
  EXPECT_TRUE(d.document.saved());
  d.editor.buttonDown(d.centre(0));
  d.editor.mouseMove({260, 240});
  d.editor.buttonUp({260, 240});
  EXPECT_FALSE(d.document.saved());
  ASSERT_TRUE(d.document.save(&err)) << err;
  EXPECT_TRUE(d.document.saved());
  EXPECT_EQ(heard, (std::vector<DocumentEvent>{DocumentEvent::Edited, DocumentEvent::Saved,
                                               DocumentEvent::Edited, DocumentEvent::Saved}));
}

TEST(ModelDocument, OpenAndNewReplaceTheModel) {
  Drawing source;
  drawRcCircuit(source);
  std::string err;
  ASSERT_TRUE(source.document.saveAs("rc.KIE", &err)) << err;
  std::string rc;
  ASSERT_TRUE(source.files.readFile("rc.KIE", &rc));

  Drawing d;
  ASSERT_TRUE(d.files.writeFile("rc.KIE", rc));
  ASSERT_TRUE(d.files.writeFile("bad.KIE", "2 9 2 0 "));
  d.place(ElementKind::R, 100, 100);
  d.model->autoTimeStep = true;
  std::vector<DocumentEvent> heard;
  d.document.addListener([&](DocumentEvent e) { heard.push_back(e); });

  // A file that fails to load leaves the drawing, the flag and the file name.
  EXPECT_FALSE(d.document.open("bad.KIE", &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(d.document.open("missing.KIE", &err));
  EXPECT_EQ(d.model->elementCount, 1);
  EXPECT_FALSE(d.document.saved());
  EXPECT_TRUE(heard.empty());

  ASSERT_TRUE(d.document.open("rc.KIE", &err)) << err;
  EXPECT_EQ(d.model->elementCount, 4);
  EXPECT_TRUE(d.document.saved());
  EXPECT_FALSE(d.model->autoTimeStep);
  EXPECT_EQ(d.document.currentFile(), "rc.KIE");

  d.place(ElementKind::R, 900, 900);
  d.document.newModel();
  EXPECT_EQ(d.model->elementCount, 0);
  EXPECT_TRUE(d.document.currentFile().empty());
  EXPECT_FALSE(d.document.saved());  // New leaves the flag as it was
  EXPECT_EQ(heard, (std::vector<DocumentEvent>{DocumentEvent::Replaced, DocumentEvent::Edited,
                                               DocumentEvent::Replaced}));
}

// A file that cannot be written keeps the current file and the flag.
TEST(ModelDocument, AFailedSaveChangesNothing) {
  class ReadOnlyFiles : public MemoryFileAccess {
   public:
    bool writeFile(const std::string&, std::string_view) override { return false; }
  };
  ReadOnlyFiles files;
  ModelDocument document(files);
  document.model().placeElement(ElementKind::R, 100, 100, nullptr);
  document.recordStep(EditStep::Place);
  std::string err;
  EXPECT_FALSE(document.saveAs("x.KIE", &err));
  EXPECT_FALSE(err.empty());
  EXPECT_TRUE(document.currentFile().empty());
  EXPECT_FALSE(document.saved());
}

}  // namespace
