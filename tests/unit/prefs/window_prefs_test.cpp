// Window bounds stored in the preferences.
#include "platform/ui/Window.h"
#include "prefs/PreferencesItem.h"
#include "prefs_fixture.h"

#include <stdexcept>

// Bounds are stored as "left,top,width,height"; fields after the fourth are ignored, a missing
// entry leaves the window as it is, and a null window throws when read but removes the entry when
// stored.
TEST_F(PrefsTest, WindowBoundsAreStoredAsFourNumbers) {
  ensureApplication();
  tl::Window::Layout layout;
  layout.visible = false;
  layout.width = 300;
  layout.height = 200;
  auto* w = new tl::Window(layout);
  w->setPosition(40, 50);

  PreferencesItem p;
  p.GetPrefWindow("Win", w);  // no entry: the window stays where it is
  EXPECT_EQ(w->Left(), 40);
  EXPECT_EQ(w->Width(), 300);

  p.SetPrefWindow("Win", w);
  EXPECT_EQ(p.GetPrefString("Win", ""), "40,50,300,200");

  p.SetPrefString("Win", "70,80,320,240,extra");
  p.GetPrefWindow("Win", w);
  EXPECT_EQ(w->Left(), 70);
  EXPECT_EQ(w->Top(), 80);
  EXPECT_EQ(w->Width(), 320);
  EXPECT_EQ(w->Height(), 240);

  EXPECT_THROW(p.GetPrefWindow("Win", nullptr), std::invalid_argument);
  p.SetPrefWindow("Win", nullptr);
  EXPECT_EQ(p.GetPrefString("Win", "gone"), "gone");
  w->Close();
}
