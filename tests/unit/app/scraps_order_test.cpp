// The order in which the scraps come back: by the numbers in their names, other names after.
#include <gtest/gtest.h>

#include "app/ScrapsRestore.h"

TEST(ScrapsOrder, NumbersInNamesComeFirstInNaturalOrderThenOtherNamesByName) {
  const struct {
    QStringList names;
    QStringList order;
  } cases[] = {
      {{"Clipboard 10", "Clipboard 2", "Clipboard 1"}, {"Clipboard 1", "Clipboard 2", "Clipboard 10"}},
      // A name made unique at quit follows its title.
      {{"Clipboard 3 (2)", "Clipboard 10", "Clipboard 3"}, {"Clipboard 3", "Clipboard 3 (2)", "Clipboard 10"}},
      {{"notes", "Clipboard 2", "Another", "clipboard 1"}, {"clipboard 1", "Clipboard 2", "Another", "notes"}},
      {{"b", "B", "a"}, {"a", "B", "b"}},
      {{"x007", "x7", "x06"}, {"x06", "x007", "x7"}},  // equal numbers: any fixed order
      {{"Clipboard 99999999999999999999", "Clipboard 100000000000000000000"},
       {"Clipboard 99999999999999999999", "Clipboard 100000000000000000000"}},
      {{"2", "Clipboard 1", "10"}, {"2", "10", "Clipboard 1"}},  // a number sorts before text
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScrapsRestore::restoreOrder(c.names), c.order) << c.names.join('|').toStdString();
}
