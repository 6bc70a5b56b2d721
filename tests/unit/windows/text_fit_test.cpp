// Every caption and label text of the program's windows reads whole in the machine's fonts (DejaVu
// on a fresh Debian desktop): the control fits its text, or, where the window has no room for it,
// shows it cut short with "..." and whole in its tooltip.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/App.h"
#include "capture/ClipWindow.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Window.h"
#include "prefs/PreferencesWindow.h"
#include "windows/AboutWindow.h"
#include "windows/FindWindow.h"
#include "windows/ScratchPadWindow.h"
#include "windows/infowindow.h"

using namespace support;

namespace {

QString shownText(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  return static_cast<const QAbstractButton*>(w)->text();
}

// Whether the control shows its text uncut: its size hint (the text with the control's margins)
// against its width; for a push button, whose hint has the style's minimum width, the text against
// the area the style draws it in.
bool textFits(const QWidget* w) {
  if (const auto* b = qobject_cast<const QPushButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const QRect area = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    return b->fontMetrics().horizontalAdvance(b->text()) <= area.width();
  }
  return w->sizeHint().width() <= w->width();
}

// Checks every text control of the window; returns the whole texts of those shown cut short.
QStringList checkTexts(tl::Window* window) {
  QStringList shortened;
  const auto fits = window->content()->findChildren<tl::TextFit*>();
  for (const tl::TextFit* fit : fits) {
    const auto* w = static_cast<const QWidget*>(fit->parent());
    const QString whole = fit->text(), shown = shownText(w);
    const QString where = window->Title() + ": \"" + whole + "\" shown as \"" + shown + "\" in " +
                          QString::number(w->width()) + " px, needs " + QString::number(w->sizeHint().width());
    EXPECT_TRUE(textFits(w)) << qPrintable(where);
    if (shown == whole) continue;
    shortened << whole;
    EXPECT_TRUE(shown.endsWith("...") && whole.startsWith(shown.chopped(3))) << qPrintable(where);
    EXPECT_TRUE(w->toolTip().startsWith(whole)) << qPrintable(where + ", tooltip " + w->toolTip());
  }
  return shortened;
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override { monitorTimer()->setMode(1); }
  void TearDown() override {
    tl::WindowList::closeAll();
    flushDeletes();
    monitorTimer()->setMode(0);
  }
};

}  // namespace

TEST_F(TextFitTest, TheAboutWindowShowsItsWebLinkWholeAndShortensTheMailLinkWithATooltip) {
  AboutWindow* about = AboutWindow::instance();
  pump();
  // The web link widens into the free room to the window's edge; the mail link needs more than there is.
  EXPECT_EQ(checkTexts(about), QStringList{AboutWindow::kMailLink});
  // The link keeps its whole text: that is what a click opens.
  EXPECT_EQ(about->mailtext()->Text(), AboutWindow::kMailLink);
}

TEST_F(TextFitTest, PreferencesFindAndInfoWindowsFitEveryCaption) {
  for (tl::Window* w : std::initializer_list<tl::Window*>{PreferencesWindow::instance(), FindWindow::instance(),
                                                          infowindow::instance()}) {
    w->Show();
    pump();
    EXPECT_EQ(checkTexts(w), QStringList()) << qPrintable(w->Title());
  }
}

TEST_F(TextFitTest, TheScratchPadFontButtonShortensALongFontName) {
  ScratchPadWindow* pad = ScratchPadWindow::instance();
  pump();
  tl::BevelButton* font = pad->FontButton();
  // At opening the button names the font of the empty selection, shortened when it is long.
  const QStringList atOpening = checkTexts(pad);
  EXPECT_TRUE(atOpening.isEmpty() || atOpening == QStringList{font->Caption()}) << qPrintable(atOpening.join(","));
  pad->EditField1()->edit()->insertPlainText("words");
  pad->EditField1()->edit()->selectAll();
  int longest = 0;
  for (int row = 1; row < font->RowCount(); ++row)
    if (font->List(row).size() > font->List(longest).size()) longest = row;
  choose(font, longest);
  pump();
  ASSERT_EQ(font->Caption(), font->List(longest));
  EXPECT_EQ(checkTexts(pad), QStringList{font->List(longest)});
}

TEST_F(TextFitTest, AClipboardWindowShortensALongTypeLabel) {
  putClipboard({{"TEXT", "words"}, {"HTML", "<b>words</b>"}, {"RTF ", "{\\rtf1 words}"}, {"ABCD", "1"},
                {"EFGH", "2"}, {"IJKL", "3"}, {"MNOP", "4"}, {"QRST", "5"}, {"UVWX", "6"}, {"YZAB", "7"},
                {"CDEF", "8"}, {"GHIJ", "9"}});
  App::instance()->newclipwindow();
  auto* w = qobject_cast<ClipWindow*>(tl::WindowList::WindowAt(0));
  ASSERT_TRUE(w);
  pump();
  const QString label = w->typetext()->Text();
  ASSERT_TRUE(label.startsWith("TEXT  ")) << qPrintable(label);
  EXPECT_EQ(checkTexts(w), QStringList{label});
}
