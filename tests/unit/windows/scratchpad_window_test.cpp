// The scratch pad in process: opening, loading the clipboard, the writes on deactivation and close,
// Select All and the formatting buttons.
#include <QFont>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/MenuBar1.h"
#include "platform/styled/FontNumbers.h"
#include "platform/styled/Styl.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextSelection.h"
#include "windows/ScratchPadWindow.h"

using namespace support;

namespace {

// One style run: Geneva 12, the given face bits, black.
QByteArray styl(int face) {
  tl::StylRun run;
  run.font = 3;
  run.size = 12;
  run.ascent = 12;
  run.lineHeight = 16;
  // The face is a bit set narrowed to one byte; callers pass combined flags such as FaceBold |
  // FaceShadow | FaceOutline.
  run.face = uint8_t(face);
  return tl::encodeStyl({run});
}

// Each test starts with a plain-text clipboard and the monitor timer at mode 1, so the pad pausing
// it shows up as mode 0.
class ScratchPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    putClipboard({{"TEXT", "before the pad"}});
    monitorTimer()->setMode(1);
  }
  void TearDown() override {
    // The pad is closed only when it exists, because instance() would open a new one.
    if (ScratchPadWindow::exists()) ScratchPadWindow::instance()->Close();
    // Deferred deletions are run here, so the next test's instance() makes a fresh pad.
    flushDeletes();
    monitorTimer()->setMode(0);
  }

  static ScratchPadWindow* pad() { return ScratchPadWindow::instance(); }
  // Wraps the pad's text area on each call, to read or set the formatting of its current
  // selection.
  static tl::TextSelection sel() { return tl::TextSelection(pad()->EditField1()); }
  static void type(const QString& text) { pad()->EditField1()->edit()->insertPlainText(text); }
  static void selectAll() { pad()->EditField1()->edit()->selectAll(); }
};

}  // namespace

TEST_F(ScratchPadTest, ANewPadIsEmptyPausesTheMonitorAndShowsTheTextAreasFormatting) {
  ScratchPadWindow* p = pad();
  EXPECT_EQ(ScratchPadWindow::instance(), p) << "one pad while it is open";
  EXPECT_EQ(p->Title(), "ScratchPad");
  EXPECT_TRUE(p->Visible());
  // Opening the pad paused the monitor: it went from mode 1, set in SetUp, to 0.
  EXPECT_EQ(monitorTimer()->Mode(), 0);
  EXPECT_TRUE(p->EditField1()->isEmpty());
  EXPECT_FALSE(p->IAmStyled);
  EXPECT_EQ(p->ColorButton()->Caption(), "Black") << "set while the menus are built";
  EXPECT_EQ(p->Sizebutton()->Caption(), "Size");
  pump();  // the first synchronisation, 5 ms after the pad was made
  EXPECT_EQ(p->Sizebutton()->Caption(), "12");
  // Row 2 of the size menu is "12".
  EXPECT_EQ(p->Sizebutton()->MenuValue(), 2);
  const QString geneva = tl::fontFamilyForNumber(3);
  EXPECT_EQ(p->FontButton()->Caption(), geneva);
  // The marked font row and the caption name the same family.
  EXPECT_EQ(p->FontButton()->List(p->FontButton()->MenuValue()), geneva);
  EXPECT_EQ(p->StyleButton()->Caption(), "Style");
  EXPECT_EQ(p->FontButton()->RowCount(), tl::FontCount());
  // After the pump Timer2 is at mode 0: the synchronisation ran once and stopped.
  EXPECT_EQ(p->Timer2()->Mode(), 0) << "a single shot";
}

TEST_F(ScratchPadTest, LoadingPrefersUnicodeTextTakesTheStyleDataAndReplacesEverything) {
  // Bold text typed beforehand shows that loading replaces both the text and its formatting.
  type("earlier text");
  selectAll();
  sel().setSelBold(true);
  const QByteArray style = styl(tl::FaceItalic);
  // utxt is given as UTF-16 bytes and wins over the TEXT flavour; the styl flavour is italic.
  putClipboard({{"TEXT", "plain text!!"}, {"utxt", utf16("unicode t\u00e9xt")}, {"styl", style}});
  // The token is read after the clipboard is set, so any write made by init would change it.
  const uint32_t token = clipboardToken();
  pad()->init();
  EXPECT_EQ(pad()->EditField1()->Text(), QString("unicode t\u00e9xt"));
  EXPECT_TRUE(pad()->IAmStyled);
  EXPECT_EQ(pad()->EditField1()->StyleData(), style) << "kept byte-exact while unedited";
  EXPECT_EQ(pad()->Timer2()->Mode(), 2) << "the buttons follow the formatting until the selection changes";
  EXPECT_EQ(clipboardToken(), token) << "loading writes nothing";

  putClipboard({{"TEXT", "only plain"}});
  pad()->init();
  EXPECT_EQ(pad()->EditField1()->Text(), "only plain");
  EXPECT_FALSE(pad()->IAmStyled);
  selectAll();
  // Both the bold of the typed text and the italic of the earlier styled load must be gone.
  EXPECT_FALSE(sel().SelBold()) << "nothing of the earlier formatting carries over";
  EXPECT_FALSE(sel().SelItalic());
}

TEST_F(ScratchPadTest, AnEditableTextIsShownWholeSoThatEditingLosesNothing) {
  // 27 characters × 8000 = 216000 characters of ordinary words.
  const QString big = QString("lorem ipsum dolor sit amet ").repeated(8000);
  putClipboard({{"TEXT", big.toUtf8()}});
  pad()->init();
  QTextEdit* e = pad()->EditField1()->edit();
  e->moveCursor(QTextCursor::End);
  e->insertPlainText("!");
  // Reading back the whole text plus the appended "!" proves nothing was cut off when it was
  // loaded.
  EXPECT_EQ(pad()->EditField1()->Text(), big + "!");
  EXPECT_EQ(e->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  // One endless word (encoded data, say) wraps anywhere: Qt's word wrapping of it takes seconds.
  putClipboard({{"TEXT", QByteArray(300000, 'x')}});
  pad()->init();
  EXPECT_EQ(pad()->EditField1()->Text().size(), 300000);
  EXPECT_EQ(e->wordWrapMode(), QTextOption::WrapAnywhere);
}

// The typed plain text leaves IAmStyled false. That decides the close, which writes TEXT alone,
// but not the deactivation, which writes styl as well.
TEST_F(ScratchPadTest, DeactivationWritesTextAndStyleCloseWritesTheTextAloneUnlessStyled) {
  type("typed here");
  pad()->Event_Deactivate();
  EXPECT_EQ(clipboardData("TEXT"), "typed here");
  EXPECT_TRUE(clipboardHas("styl")) << "whatever IAmStyled says";
  // The monitor stays at the 0 the pad set when it opened.
  EXPECT_EQ(monitorTimer()->Mode(), 0) << "no capture pass on deactivation";

  pad()->Close();
  EXPECT_FALSE(ScratchPadWindow::exists());
  EXPECT_EQ(clipboardData("TEXT"), "typed here");
  EXPECT_FALSE(clipboardHas("styl"));
  // The close runs a capture pass, which leaves the monitor at mode 1.
  EXPECT_EQ(monitorTimer()->Mode(), 1) << "the capture pass at the close switches the monitor on";
}

TEST_F(ScratchPadTest, APadLoadedWithoutStyleDataWritesTheTextsOwnStyleOnDeactivation) {
  putClipboard({{"TEXT", "plain words"}});
  pad()->init();
  pad()->Event_Deactivate();
  const QVector<tl::StylRun> runs = tl::parseStyl(clipboardData("styl"));
  ASSERT_EQ(runs.size(), 1) << "one run for the whole text, never empty style data";
  // 12 is the text area's default size, which the size button also showed at opening.
  EXPECT_EQ(runs[0].size, 12);
}

TEST_F(ScratchPadTest, AFormattedPadWritesItsStyleDataOnClose) {
  type("bold words");
  selectAll();
  // Row 1 is the separator, so row 2 is Bold.
  choose(pad()->StyleButton(), 2);  // Bold
  // Choosing a style row marks the pad styled, so its close keeps the styl flavour.
  EXPECT_TRUE(pad()->IAmStyled);
  pad()->Close();
  EXPECT_EQ(clipboardData("TEXT"), "bold words");
  const QVector<tl::StylRun> runs = tl::parseStyl(clipboardData("styl"));
  ASSERT_FALSE(runs.isEmpty());
  EXPECT_TRUE(runs[0].face & tl::FaceBold);
}

TEST_F(ScratchPadTest, AnEmptyPadWritesNothingButItsCloseStillCaptures) {
  const uint32_t token = clipboardToken();
  pad()->Event_Deactivate();
  pad()->Close();
  // An unchanged token means neither the deactivation nor the close of an empty pad wrote
  // anything, yet the close still switched the monitor on.
  EXPECT_EQ(clipboardToken(), token);
  EXPECT_EQ(monitorTimer()->Mode(), 1);
}

TEST_F(ScratchPadTest, SelectAllIsOnlyForTextAndSelectsAllOfIt) {
  tl::MenuItem* item = EditSelectAll();
  ASSERT_NE(item, nullptr);
  pad()->Event_EnableMenuItems();
  // The menu item is disabled while the text area is empty.
  EXPECT_FALSE(item->Enabled());
  type("x");
  pad()->Event_EnableMenuItems();
  EXPECT_TRUE(item->Enabled());
  type("yz");
  pad()->EditSelectAll_Action();
  EXPECT_EQ(sel().SelStart(), 0);
  // "x" and "yz" make 3 characters, so a length of 3 from 0 is the whole text.
  EXPECT_EQ(sel().SelLength(), 3);
}

TEST_F(ScratchPadTest, StyleRowsToggleAndPlainClearsEveryFace) {
  // The style data sets bold, shadow and outline. Shadow and outline have no row of their own.
  putClipboard({{"TEXT", "shadowed"}, {"styl", styl(tl::FaceBold | tl::FaceShadow | tl::FaceOutline)}});
  pad()->init();
  selectAll();
  ASSERT_TRUE(sel().SelBold());
  ASSERT_TRUE(sel().SelOutline());
  // Plain clears every face bit, including those without a row, so the run's face in the style
  // data becomes 0.
  choose(pad()->StyleButton(), 0);  // Plain
  EXPECT_FALSE(sel().SelBold());
  EXPECT_FALSE(sel().SelOutline());
  EXPECT_FALSE(sel().SelShadow());
  EXPECT_EQ(tl::parseStyl(pad()->EditField1()->StyleData())[0].face, 0);

  // Row 3, Italic, toggles: the first choice sets italic and the second choice at 397 clears it.
  choose(pad()->StyleButton(), 3);  // Italic
  EXPECT_TRUE(sel().SelItalic());
  EXPECT_TRUE(pad()->StyleButton()->widget()->font().italic()) << "the caption shows the style";
  // Row 1 is the separator.
  EXPECT_EQ(pad()->StyleButton()->MenuValue(), 1) << "no style row stays marked";
  choose(pad()->StyleButton(), 3);
  EXPECT_FALSE(sel().SelItalic());
  EXPECT_FALSE(pad()->StyleButton()->widget()->font().italic());
}

TEST_F(ScratchPadTest, ColourRowsApplyTheirColourAndCustomIsBlack) {
  type("colours");
  selectAll();
  // Row 6 is Red, and applying it also marks the pad styled.
  choose(pad()->ColorButton(), 6);  // Red
  EXPECT_EQ(sel().SelTextColor(), tl::RGB(255, 0, 0));
  EXPECT_EQ(pad()->ColorButton()->Caption(), "Red");
  EXPECT_TRUE(pad()->IAmStyled);
  // Custom applies black but keeps its own caption until the next synchronisation. After a
  // selection change, black matches row 0 exactly.
  choose(pad()->ColorButton(), 9);  // Custom
  EXPECT_EQ(sel().SelTextColor(), tl::RGB(0, 0, 0));
  EXPECT_EQ(pad()->ColorButton()->Caption(), "Custom");
  pad()->EditField1_SelChange();
  pump();
  EXPECT_EQ(pad()->ColorButton()->Caption(), "Black");
  EXPECT_EQ(pad()->ColorButton()->MenuValue(), 0);
  // (10, 20, 30) matches no named row, so the button shows Custom at row 9.
  sel().setSelTextColor(tl::RGB(10, 20, 30));
  pad()->EditField1_SelChange();
  pump();
  EXPECT_EQ(pad()->ColorButton()->Caption(), "Custom");
  EXPECT_EQ(pad()->ColorButton()->MenuValue(), 9);
}

TEST_F(ScratchPadTest, SizeRowsApplyTheirSizeAndUnlistedSizesShowCustom) {
  type("sizes");
  selectAll();
  // Row 4 is 24.
  choose(pad()->Sizebutton(), 4);  // 24
  EXPECT_EQ(sel().SelTextSize(), 24);
  EXPECT_EQ(pad()->Sizebutton()->Caption(), "24");
  // "Custom" asks for size 0, which no font has: the text keeps its size and the button shows it.
  choose(pad()->Sizebutton(), 9);
  EXPECT_EQ(sel().SelTextSize(), 24);
  // The size did not change, so the mark returns to the 24 row.
  EXPECT_EQ(pad()->Sizebutton()->MenuValue(), 4);
  // 14 is not a listed size, so the next synchronisation shows Custom at row 9.
  sel().setSelTextSize(14);
  pad()->EditField1_SelChange();
  pump();
  EXPECT_EQ(pad()->Sizebutton()->Caption(), "Custom");
  EXPECT_EQ(pad()->Sizebutton()->MenuValue(), 9);
}

TEST_F(ScratchPadTest, FontRowsApplyTheirFontAndTheCaptionNamesIt) {
  // With at least two fonts, the last row chosen below is never row 0.
  ASSERT_GT(tl::FontCount(), 1);
  type("fonts");
  selectAll();
  const int row = tl::FontCount() - 1;
  choose(pad()->FontButton(), row);
  EXPECT_EQ(sel().SelTextFont(), tl::Font(row));
  EXPECT_EQ(pad()->FontButton()->Caption(), tl::Font(row));
  // Compared without letter case, because font lookup ignores case.
  EXPECT_EQ(pad()->FontButton()->List(pad()->FontButton()->MenuValue()).toLower(), tl::Font(row).toLower());
  // A font that is not installed: the mark stays, the caption names it.
  sel().setSelTextFont("No Such Font Family");
  pad()->EditField1_SelChange();
  pump();
  EXPECT_EQ(pad()->FontButton()->Caption(), "No Such Font Family");
  // An unknown family leaves the mark on the last matched row while the caption names the family.
  EXPECT_EQ(pad()->FontButton()->MenuValue(), row);
}

TEST_F(ScratchPadTest, AfterLoadingTheButtonsFollowFormattingUntilTheSelectionChanges) {
  putClipboard({{"TEXT", "loaded"}});
  pad()->init();
  // Mode 2 keeps the buttons synchronising on every tick after a load.
  EXPECT_EQ(pad()->Timer2()->Mode(), 2);
  sel().setSelTextColor(tl::RGB(255, 0, 0));  // no selection change
  pump();
  EXPECT_EQ(pad()->ColorButton()->Caption(), "Red");
  EXPECT_EQ(pad()->Timer2()->Mode(), 2);
  pad()->EditField1()->edit()->selectAll();
  // A selection change switches to a single shot: one synchronisation at the next pump, then mode
  // 0.
  EXPECT_EQ(pad()->Timer2()->Mode(), 1) << "a selection change: one synchronisation, then none";
  pump();
  EXPECT_EQ(pad()->Timer2()->Mode(), 0);
}
