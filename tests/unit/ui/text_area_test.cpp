// The text area's shown beginning of a long UTF-8 text, its text start and the mirror that lays
// nothing out.
#include "platform/ui/TextArea.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/Window.h"

namespace {

constexpr qsizetype kLimit = tl::TextArea::kDisplayLimit;
const QString kNote = QStringLiteral("\n\n[Only the beginning of this text is shown.]");

class TextAreaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }

  void SetUp() override {
    tl::Window::Layout layout;
    layout.visible = false;
    window_ = std::make_unique<tl::Window>(layout);
    area_ = new tl::TextArea(window_.get(), 0, 0, 320, 130, 0);
    area_->setReadOnly(true);
  }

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

}  // namespace
