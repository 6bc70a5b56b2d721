// Closing a window frees what it held: its controls, and for a clipboard window its flavours, its
// text, its find index entry and its menu item.
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/WindowsMgr.h"
#include "capture/ClipWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Window.h"
#include "prefs/PreferencesWindow.h"
#include "windows/AboutWindow.h"
#include "windows/FindWindow.h"
#include "windows/ScratchPadWindow.h"
#include "windows/infowindow.h"

using namespace support;

namespace {

// SetUp turns the monitor on. TearDown runs deferred deletions, so windows closed in a test are
// destroyed before the next test, then turns the monitor off.
class WindowLifetimeTest : public ::testing::Test {
 protected:
  void SetUp() override { monitorTimer()->setMode(1); }
  void TearDown() override {
    flushDeletes();
    monitorTimer()->setMode(0);
  }

  // Opens a clipboard window on the current clipboard, as a capture does.
  static ClipWindow* newClipWindow() {
    App::instance()->newclipwindow();
    // A new clipboard window adds its item at the end of the window menu. The last item's window
    // is taken as the new one, or nullptr when that item is not a WindowMenuItem.
    auto* item = dynamic_cast<WindowMenuItem*>(MenuBar1::windowMenu()->Item(MenuBar1::windowMenu()->Count() - 1));
    return item ? static_cast<ClipWindow*>(item->GetMyWindow()) : nullptr;
  }
};

}  // namespace

TEST_F(WindowLifetimeTest, AClosedClipboardWindowLeavesNoControlFlavourTextIndexEntryOrMenuItem) {
  // Distinct texts the size of a real copy, each in its own buffer.
  auto text = [](char c) { return QByteArray(1 << 20, c); };
  // These baselines are taken before any window opens. Each of the three passes must return to
  // them, so anything left over by one window would show as a difference.
  const int controls = tl::Control::liveCount();
  const size_t entries = App::instance()->FindIndex.size();
  const int items = MenuBar1::windowMenu()->Count();

  for (char c : {'a', 'b', 'c'}) {
    QByteArray data = text(c);
    putClipboard({{"TEXT", data}, {"styl", QByteArray(22, '\0')}});
    ClipWindow* w = newClipWindow();
    ASSERT_NE(w, nullptr);
    QPointer<tl::Window> alive(w);
    // Replacing the clipboard drops its reference, so afterwards only the window can be sharing
    // data's buffer.
    putClipboard({{"TEXT", "something else"}});  // the clipboard lets go of the text
    EXPECT_FALSE(data.isDetached()) << "the window shares the captured bytes";
    EXPECT_GT(tl::Control::liveCount(), controls);
    EXPECT_EQ(App::instance()->FindIndex.size(), entries + 1);
    EXPECT_EQ(MenuBar1::windowMenu()->Count(), items + 1);

    // Deletion is deferred, so nothing is checked until the deferred deletions have run.
    App::instance()->CloseThisWindow(w);
    flushDeletes();
    EXPECT_TRUE(alive.isNull());
    // data owning its buffer alone again shows the window's flavours and text released their
    // copies.
    EXPECT_TRUE(data.isDetached()) << "nothing holds the text of the closed window";
    EXPECT_EQ(tl::Control::liveCount(), controls);
    // The find index entry and the window menu item are removed with the window.
    EXPECT_EQ(App::instance()->FindIndex.size(), entries);
    EXPECT_EQ(MenuBar1::windowMenu()->Count(), items);
  }
}

TEST_F(WindowLifetimeTest, ClosingAnAuxiliaryWindowDeletesItsControls) {
  struct Case {
    const char* name;
    std::function<tl::Window*()> open;
  };
  const Case cases[] = {
      {"info", [] { return static_cast<tl::Window*>(infowindow::instance()); }},
      {"find", [] { return static_cast<tl::Window*>(FindWindow::instance()); }},
      {"about", [] { return static_cast<tl::Window*>(AboutWindow::instance()); }},
      {"scratch pad", [] { return static_cast<tl::Window*>(ScratchPadWindow::instance()); }},
      {"preferences", [] { return static_cast<tl::Window*>(PreferencesWindow::instance()); }},
  };
  for (const Case& c : cases) {
    // The baseline is taken per case, before that window opens.
    const int controls = tl::Control::liveCount();
    tl::Window* w = c.open();
    QPointer<tl::Window> alive(w);
    std::vector<QPointer<QWidget>> widgets;
    // Keeps only widgets that are a control's own widget, each held by a QPointer so its
    // destruction shows as null.
    for (QWidget* child : w->content()->findChildren<QWidget*>())
      if (tl::controlOf(child) && tl::controlOf(child)->widget() == child) widgets.emplace_back(child);
    EXPECT_GT(tl::Control::liveCount(), controls) << c.name;
    EXPECT_FALSE(widgets.empty()) << c.name;

    w->Close();
    flushDeletes();
    EXPECT_TRUE(alive.isNull()) << c.name;
    EXPECT_EQ(tl::Control::liveCount(), controls) << c.name;
    // Every control widget of the window must be destroyed with it, not merely hidden.
    for (const auto& widget : widgets) EXPECT_TRUE(widget.isNull()) << c.name;
  }
}
