// Find and Find Again over the find index, and showing the windows of a hit.
#include <gtest/gtest.h>

#include "capture/ClipWindowFind.h"
#include "platform/ui/Window.h"

namespace {

FindEntry entry(const QString& title, const QByteArray& text, const QString& label) {
  FindEntry e(title);
  e.appendText(text);
  e.appendLabel(label);
  return e;
}

// Positions 0 and 1 are the two empty entries every index starts with.
FindIndexList index(std::initializer_list<FindEntry> entries) {
  FindIndexList list(2);
  list.insert(list.end(), entries);
  return list;
}

const FindIndexList kClipboards = index({
    entry("Clipboard 1", "alpha", "TEXT  "),               // 2
    entry("Clipboard 2", "", "Picture"),                   // 3
    entry("Clipboard 10", "Beta gamma", "Styled Text"),    // 4
    entry("Clipboard 11", "ALPHA again", "TEXT  "),        // 5
});

}  // namespace

TEST(FindSearch, SearchesWholeEntriesFromTheStartWithoutWrapping) {
  struct Case {
    int start;
    const char* needle;
    int hit;
  } cases[] = {
      {1, "alpha", 2},          // letter case ignored, first in opening order
      {3, "alpha", 5},          // entries before the start are not searched
      {6, "alpha", -1},         // past the last entry: no wrap
      {1, "Clipboard 1", 2},    // the title is searched: Clipboard 1, 10 and 11 all match
      {3, "Clipboard 1", 4},
      {1, "picture", 3},        // the type label too, for a clipboard without text
      {1, "gamma", 4},
      {1, "beta gammaStyled", 4},  // one text: text and label run together
      {1, "Clipboard 2\xc3\xbf", 3},  // the separator character 255 belongs to the entry
      {1, "delta", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClipWindowFind::search(kClipboards, c.start, QString::fromUtf8(c.needle)), c.hit)
        << c.needle << " from " << c.start;
  EXPECT_EQ(ClipWindowFind::search(index({}), 1, "x"), -1) << "only the two empty entries";
  EXPECT_EQ(ClipWindowFind::search(FindIndexList(1), 0, ""), -1) << "an upper bound of 0 is searched nowhere";
  EXPECT_EQ(ClipWindowFind::search(kClipboards, 0, ""), 1) << "position 0 is never searched";
}

TEST(FindSearch, FindRecordsAHitAndLeavesTheCounterAloneOtherwise) {
  int32_t counter = 0;
  EXPECT_EQ(ClipWindowFind::find(kClipboards, counter, "again"), 5);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(ClipWindowFind::find(kClipboards, counter, "nowhere"), -1);
  EXPECT_EQ(counter, 5);
  counter = 0;  // the dialog's Find button
  EXPECT_EQ(ClipWindowFind::find(kClipboards, counter, "nowhere"), -1);
  EXPECT_EQ(counter, 0);
}

TEST(FindSearch, FindAgainCyclesThroughTheMatchesAndBeepsOncePastTheLast) {
  // Matches at 2, 5 and 7; 7 is the last entry.
  FindIndexList list = index({entry("Clipboard 0", "x match", ""), entry("Clipboard 1", "no", ""),
                              entry("Clipboard 2", "no", ""), entry("Clipboard 3", "match", ""),
                              entry("Clipboard 4", "no", ""), entry("Clipboard 5", "MATCH", "")});
  int32_t counter = 0;
  EXPECT_EQ(ClipWindowFind::find(list, counter, "match"), 2);
  std::vector<int> hits;
  for (int i = 0; i < 4; ++i) hits.push_back(ClipWindowFind::findAgain(list, counter, "match"));
  EXPECT_EQ(hits, (std::vector<int>{5, 7, 2, 5})) << "passing the end restarts at position 1";

  // A further entry without a match: the Find Again after 7 misses, the next one finds 2.
  list.push_back(entry("Clipboard 6", "no", ""));
  counter = 7;
  EXPECT_EQ(ClipWindowFind::findAgain(list, counter, "match"), -1);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(ClipWindowFind::findAgain(list, counter, "match"), 2);

  // The window of the last hit closed: the entry behind it moves into its place and is passed over.
  FindIndexList shifting = index({entry("Clipboard 0", "match", ""), entry("Clipboard 1", "match", ""),
                                  entry("Clipboard 2", "no", ""), entry("Clipboard 3", "match", "")});
  counter = 2;
  shifting.erase(shifting.begin() + 2);
  EXPECT_EQ(ClipWindowFind::findAgain(shifting, counter, "match"), 4) << "Clipboard 3, not Clipboard 1";

  FindIndexList empty = index({});
  counter = 1;
  EXPECT_EQ(ClipWindowFind::findAgain(empty, counter, "x"), -1);
  EXPECT_EQ(counter, 1);
}

TEST(FindSearch, AHitShowsEveryWindowWithThatTitleHiddenOnesIncluded) {
  auto make = [](const QString& title, bool visible) {
    tl::Window::Layout l;
    l.title = title;
    l.visible = visible;
    auto* w = new tl::Window(l);
    w->open();
    if (visible) w->Show();
    return w;
  };
  tl::Window* hidden = make("Clipboard 1", false);
  tl::Window* other = make("Clipboard 10", false);
  tl::Window* twin = make("clipboard 1", true);
  tl::Window* unrelated = make("Notes", true);
  ClipWindowFind::showWindowsOf(entry("Clipboard 1", "text", "TEXT  "));
  EXPECT_TRUE(hidden->Visible());
  EXPECT_TRUE(twin->Visible());
  EXPECT_FALSE(other->Visible()) << "the title must be equal, not only begin the same";
  EXPECT_EQ(tl::WindowList::indexOf(unrelated), 2) << "both matches came in front of it";
  for (tl::Window* w : {hidden, other, twin, unrelated}) w->Close();
}
