// The text area's shown beginning of a long UTF-8 text, its text start, the mirror that lays
// nothing out, and what its Copy puts on the clipboard.
#include "platform/ui/TextArea.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

#include "platform/clipboard/ClipboardService.h"
#include "platform/styled/Styl.h"
#include "platform/ui/Window.h"

namespace {

// The cases count the limit in UTF-16 units. All kLimit / 2 emoji, at two units each, are shown,
// and so are kLimit three-byte characters, so bytes are not what is counted.
constexpr qsizetype kLimit = tl::TextArea::kDisplayLimit;
// This note is added to the document after the shown beginning whenever a text is cut, so document
// positions past the shown part fall inside it.
const QString kNote = QStringLiteral("\n\n[Only the beginning of this text is shown.]");

class TextAreaTest : public ::testing::Test {
 protected:
  // Creates the one application for the whole suite, offscreen unless a platform is already set.
  // argc and argv are static because QApplication needs them valid for its whole lifetime, and the
  // application is never deleted.
  static void SetUpTestSuite() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }

  // Each test gets a new hidden window and a read-only area of 320 by 130. A test that edits turns
  // read-only off itself.
  void SetUp() override {
    tl::Window::Layout layout;
    layout.visible = false;
    window_ = std::make_unique<tl::Window>(layout);
    area_ = new tl::TextArea(window_.get(), 0, 0, 320, 130, 0);
    area_->setReadOnly(true);
  }

  // Gives what the document holds, the cut part and note included, unlike Text(), which gives the
  // whole text.
  QString shown() const { return area_->edit()->document()->toPlainText(); }

  std::unique_ptr<tl::Window> window_;
  tl::TextArea* area_ = nullptr;
};

QString repeated(const QString& s, qsizetype n) { return s.repeated(n); }

TEST_F(TextAreaTest, ShowsTheBeginningOfALongUtf8TextAndKeepsItWhole) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
  struct Case {
    const char* name;
    QString text;
    QString shown;
  } cases[] = {
      {"short", QStringLiteral("h\u00e9llo\nw\u00f6rld"), QStringLiteral("h\u00e9llo\nw\u00f6rld")},
      {"exactly the limit", repeated("a", kLimit), repeated("a", kLimit)},
      {"one past the limit", repeated("a", kLimit + 1), repeated("a", kLimit) + kNote},
      {"two-byte characters", repeated(QStringLiteral("\u00e9"), kLimit + 5),
       repeated(QStringLiteral("\u00e9"), kLimit) + kNote},
      {"three-byte characters", repeated(QStringLiteral("\u20ac"), kLimit + 5),
       repeated(QStringLiteral("\u20ac"), kLimit) + kNote},
      // A surrogate pair across the limit is left out whole, never cut in half or replaced.
      {"pair across the limit", repeated("a", kLimit - 1) + emoji + "b", repeated("a", kLimit - 1) + kNote},
      {"three-byte characters, then a pair across the limit",
       repeated(QStringLiteral("\u20ac"), kLimit - 1) + emoji + "b",
       repeated(QStringLiteral("\u20ac"), kLimit - 1) + kNote},
      {"pairs up to the limit", repeated(emoji, kLimit / 2) + "b", repeated(emoji, kLimit / 2) + kNote},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    area_->SetUtf8TextAndStyle(c.text.toUtf8(), QByteArray());
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(area_->Text(), c.text);
    EXPECT_FALSE(area_->isEmpty());
  }
}

// n counts UTF-16 units: a, b, é, €, the two units of the pair, then z. A count that ends inside
// the pair, such as 5, stops before it, and a count beyond the end gives the whole text.
TEST_F(TextAreaTest, TextStartDecodesOnlyTheBeginning) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  const QString text = QStringLiteral("ab\u00e9\u20ac") + emoji + "z";  // units: a b é € pair z
  area_->SetUtf8TextAndStyle(text.toUtf8(), QByteArray());
  const struct {
    qsizetype n;
    QString start;
  } cases[] = {
      {0, QString()},
      {3, QStringLiteral("ab\u00e9")},
      {4, QStringLiteral("ab\u00e9\u20ac")},
      {5, QStringLiteral("ab\u00e9\u20ac")},  // half a pair is no character
      {6, QStringLiteral("ab\u00e9\u20ac") + emoji},
      {100, text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(area_->TextStart(c.n), c.start);
  }
}

TEST_F(TextAreaTest, AMirrorKeepsTextAndStyleWithoutLayingThemOut) {
  // With this set, the document stays empty. Text(), TextStart() and StyleData() still answer from
  // what was stored, and isEmpty() follows the stored text.
  area_->setKeepsTextOnly(true);
  const QByteArray text = QByteArray("line one\n").repeated(20000);
  const QByteArray styl = QByteArray::fromHex("0001000000000000000c00090000000c000000000000");
  area_->SetUtf8TextAndStyle(text, styl);
  EXPECT_TRUE(area_->edit()->document()->isEmpty());
  EXPECT_EQ(area_->Text(), QString::fromUtf8(text));
  EXPECT_EQ(area_->TextStart(8), QStringLiteral("line one"));
  EXPECT_EQ(area_->StyleData(), styl);
  EXPECT_FALSE(area_->isEmpty());

  area_->SetUtf8TextAndStyle(QByteArray(), QByteArray());
  EXPECT_TRUE(area_->isEmpty());
  EXPECT_EQ(area_->Text(), QString());
}

// The clipboard after a copy: each flavour's type and bytes, in order.
std::vector<std::pair<QString, QByteArray>> clipboardFlavours() {
  // Flavours are read in the order the current clip holds them, so comparing the vectors checks
  // that order too.
  std::vector<std::pair<QString, QByteArray>> out;
  for (const tl::ClipFlavour& f : tl::ClipboardService::instance().current()->flavours) out.emplace_back(f.type, f.data);
  return out;
}

void select(tl::TextArea* area, int from, int to) {
  QTextCursor c = area->edit()->textCursor();
  // The anchor goes to from and the cursor moves to to with KeepAnchor, so the selection covers
  // the positions between them.
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  area->edit()->setTextCursor(c);
}

using Flavours = std::vector<std::pair<QString, QByteArray>>;

TEST_F(TextAreaTest, CopyPutsTheSelectedPartOfTheWholeTextAsOurOwnFlavours) {
  // Past the shown part: a two-byte letter and a CR LF pair.
  const QByteArray tail = QByteArray("\xC3\xA9 end\r\nlast");
  // Each copy of x CR LF y is four UTF-16 units but only three document positions, since CR LF
  // becomes one break. kLimit / 4 copies fill the limit exactly, so the tail lies past it. With a
  // limit of 8, two copies would show as 6 positions.
  const QByteArray longText = QByteArray("x\r\ny").repeated(kLimit / 4) + tail;  // kLimit / 4 * 3 shown positions
  const int shownEnd = int(kLimit / 4 * 3);
  // Two runs, at offsets 0 and 5. Selecting positions 3 to 8 of plain bold gives in bo and shifts
  // both runs back by 3, so the expected part has its runs at 0 and 2.
  const QByteArray styl = tl::encodeStyl({tl::StylRun{0, 12, 10, 3, 1, 12, 0, 0, 0}, tl::StylRun{5, 12, 10, 3, 2, 12, 0, 0, 0}});
  auto run = [](int32_t start, uint8_t face) { return tl::StylRun{start, 12, 10, 3, face, 12, 0, 0, 0}; };
  struct Case {
    const char* name;
    QByteArray text;
    QByteArray styl;
    int from, to;  // document positions; -1: the end of the document
    Flavours expected;
  } cases[] = {
      {"select all of a long text: the whole text, byte for byte, no note", longText, {}, 0, -1,
       {{"TEXT", longText}}},
      {"to the end of the shown part: through to the end", longText, {}, 3, shownEnd,
       {{"TEXT", longText.mid(4)}}},
      {"from inside the note: the part not shown", longText, {}, shownEnd + 3, -1, {{"TEXT", tail}}},
      {"inside the shown part: exactly the selection, CR LF whole", longText, {}, 2, 5,
       {{"TEXT", QByteArray("yx\r\n")}}},
      {"select all keeps bytes that are not UTF-8", QByteArray("ok \xFF\xFE\xC3"), {}, 0, -1,
       {{"TEXT", QByteArray("ok \xFF\xFE\xC3")}}},
      {"styled, all of it: the style data as given", "plain bold", styl, 0, -1,
       {{"TEXT", "plain bold"}, {"styl", styl}}},
      {"styled, a part: the runs of that part", "plain bold", styl, 3, 8,
       {{"TEXT", "in bo"}, {"styl", tl::encodeStyl({run(0, 1), run(2, 2)})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    area_->SetUtf8TextAndStyle(c.text, c.styl);
    // characterCount() includes the document's final paragraph separator, so the last position is
    // one less.
    const int end = area_->edit()->document()->characterCount() - 1;
    select(area_, c.from, c.to < 0 ? end : c.to);
    // Copy maps the selected positions back to bytes of the whole stored text. Positions 2 to 5
    // are y, x and one CR LF, giving yx CR LF. Starting at position 3 means starting at byte 4,
    // and a selection that reaches the shown end runs on to the end of the text.
    area_->Copy();
    EXPECT_EQ(clipboardFlavours(), c.expected);
  }
}

// With the whole text shown and editing on, the inserted text makes one big two three. Positions 4
// to 11 hold big two, so the cut puts that text and a single styl run on the clipboard and leaves
// one  three, with two spaces.
TEST_F(TextAreaTest, CopyAndCutOfAnEditedTextGiveItsTextAndStyleOnly) {
  area_->setReadOnly(false);
  area_->setShowsWholeText(true);
  area_->setText("one two three");
  QTextCursor c = area_->edit()->textCursor();
  c.setPosition(4);
  c.insertText("big ");  // an edit: "one big two three"
  select(area_, 4, 11);
  area_->Cut();
  const Flavours flavours = clipboardFlavours();
  ASSERT_EQ(flavours.size(), 2u);
  EXPECT_EQ(flavours[0], (std::pair<QString, QByteArray>{"TEXT", "big two"}));
  EXPECT_EQ(flavours[1].first, "styl");
  EXPECT_EQ(tl::parseStyl(flavours[1].second).size(), 1);
  EXPECT_EQ(area_->Text(), "one  three");
}

}  // namespace
