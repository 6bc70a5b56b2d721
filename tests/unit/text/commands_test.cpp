/*
 * Checks the text command table and its rules: item order and names, shortcuts, which items
 * auto-enable, the result of each command's apply and applyGlobal on one sample, the sixteen-entry
 * key-text table behind global dispatch, and the helpers that decide dispatch, enabling and
 * whether style data is attached. Lookups by item name and by key text are made in letter cases
 * other than those the tables hold.
 */
#include "text/TextCommands.h"

#include "text/TextTransforms.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace TextCommands;

TEST(TextCommandTable, ListsTheSubmenuInOrder) {
  const char* items[] = {"TextTextOnly", "TextAsciiOnly", "TextRemoveInternationalCharacters",
                         "TextRemoveExcessWhiteSpace", "TextRemoveAllWhiteSpace", "TextRemoveLineBreaks",
                         "TextAddLineBreaks", "TextAlluppercase", "TextAlllowercase", "TextCapitalizeWords",
                         "TextCapitalizeSentences", "TextURLEncode", "TextURLEncodeAll",
                         "TextEscapeUnixMetaCharacters"};
  for (size_t i = 0; i < commands.size(); ++i) EXPECT_STREQ(commands[i].itemName, items[i]);
  EXPECT_EQ(kSeparatorAfter, 0);
  // byItemName matches regardless of letter case, and an unknown name gives null.
  const TextCommand* escape = byItemName("textescapeunixmetacharacters");
  ASSERT_NE(escape, nullptr);
  // The shortcut is Cmd+Shift+ followed by a backslash, 11 characters. The first key text, written
  // "cmd \\" in source, is five characters with one backslash.
  EXPECT_EQ(QString(escape->shortcut), QString("Cmd+Shift+") + QChar('\\'));
  EXPECT_EQ(QString(escape->shortcut).size(), 11);
  EXPECT_EQ(QString(escape->keyTexts[0]).size(), 5);
  EXPECT_EQ(byItemName("TextNothing"), nullptr);

  std::set<std::string> autoEnabled;
  for (const TextCommand& c : commands) {
    if (c.autoEnable) autoEnabled.insert(c.itemName);
  }
  EXPECT_EQ(autoEnabled, (std::set<std::string>{"TextRemoveInternationalCharacters", "TextRemoveExcessWhiteSpace",
                                                "TextRemoveAllWhiteSpace", "TextRemoveLineBreaks",
                                                "TextAddLineBreaks"}));
}

TEST(TextCommandTable, EveryCommandAppliesItsTransformation) {
  // The sample mixes U+00FF with its capital U+0178, é, a double space, a tab, three CRs and
  // quotes, so most commands have something to change.
  const QString sample = u8("\u00FF\u0178 caf\u00E9.  x\tY \r\r\r\"q\"");
  const struct {
    const char* item;
    QString menu;
    QString global;
  } expected[] = {
      {"TextTextOnly", sample, sample},
      {"TextAsciiOnly", TextTransform::asciiPrintablesOnly(sample), TextTransform::asciiPrintablesOnlyCaseBlind(sample)},
      {"TextRemoveInternationalCharacters", u8("yY cafe.  x\tY \r\r\r\"q\""), {}},
      {"TextRemoveExcessWhiteSpace", u8("\u00FF\u0178 caf\u00E9. x\tY \r\r\"q\""), {}},
      {"TextRemoveAllWhiteSpace", u8("\u00FF\u0178caf\u00E9.x\tY\r\"q\""), {}},
      {"TextRemoveLineBreaks", u8("\u00FF\u0178 caf\u00E9.  x\tY \"q\""), {}},
      {"TextAddLineBreaks", u8("\u00FF\u0178 caf\u00E9.\r  x\tY \r\"q\""), {}},
      {"TextAlluppercase", u8("\u0178\u0178 CAF\u00C9.  X\tY \r\r\r\"Q\""), {}},
      {"TextAlllowercase", u8("\u00FF\u00FF caf\u00E9.  x\ty \r\r\r\"q\""), {}},
      {"TextCapitalizeWords", u8("\u0178\u00FF Caf\u00E9.  X\tY \r\r\r\"Q\""), {}},
      {"TextCapitalizeSentences", u8("\u0178\u0178 caf\u00E9.  X\tY \r\r\r\"q\""), {}},
      {"TextURLEncode", u8("%FF%178%20caf%E9.%20%20x%09Y%20%0D%0D%0D%22q%22"), {}},
      {"TextURLEncodeAll", TextTransform::urlEncodeAll(sample), {}},
      {"TextEscapeUnixMetaCharacters", u8("\u00FF\u0178\\ caf\u00E9.\\ \\ x\\tY\\ \\r\\r\\r\\\"q\\\""), {}},
  };
  for (const auto& e : expected) {
    const TextCommand* command = byItemName(e.item);
    ASSERT_NE(command, nullptr) << e.item;
    EXPECT_EQ(command->apply(sample), e.menu) << e.item;
    // A default-built QString in the global column is null, meaning the global result must equal
    // the menu result; only TextAsciiOnly lists two different values.
    EXPECT_EQ(command->applyGlobal(sample), e.global.isNull() ? e.menu : e.global) << e.item;
  }
  // The global ASCII form removes U+00FF, U+0178 and é, which leaves the leading space.
  EXPECT_EQ(TextTransform::asciiPrintablesOnlyCaseBlind(sample), u8(" caf.  xY \r\r\r\"q\""));
}

TEST(GlobalCommandTable, MapsSixteenKeyTextsToTheirTwinsInOrder) {
  const struct {
    const char* keyText;
    const char* globalName;
  } expected[] = {
      {"cmd sht <space>", "TRemoveExcessWhiteSpace"}, {"cmd sht =", "TAddLineBreaks"},
      {"cmd num +", "TAddLineBreaks"},                {"cmd sht u", "TAllUpperCase"},
      {"cmd sht l", "TAllLowercase"},                 {"cmd sht a", "TAsciiOnly"},
      {"cmd sht s", "TCapitalizeSentence"},           {"cmd sht w", "TCapitalizeWord"},
      {"cmd \\", "TEscapeUnixMetaCharacters"},        {"cmd opt <space>", "TRemoveAllWhiteSpace"},
      {"cmd -", "TRemoveLineBreaks"},                 {"cmd num -", "TRemoveLineBreaks"},
      {"cmd u", "TUrlEncode"},                        {"cmd opt u", "TUrlEncodeAll"},
      {"cmd sht t", "TTextOnly"},                     {"cmd sht i", "TRemoveInternationalCharacters"},
  };
  // Sixteen entries serve fourteen commands: AddLineBreaks and RemoveLineBreaks each have two key
  // texts.
  ASSERT_EQ(globalCommandTable.size(), std::size(expected));
  for (size_t i = 0; i < globalCommandTable.size(); ++i) {
    EXPECT_STREQ(globalCommandTable[i].keyText, expected[i].keyText);
    EXPECT_STREQ(commands[globalCommandTable[i].command].globalName, expected[i].globalName);
    // Key-text lookup ignores letter case, since the uppercased form finds the same command.
    const TextCommand* found = forKeyText(QString(expected[i].keyText).toUpper());
    ASSERT_NE(found, nullptr) << expected[i].keyText;
    EXPECT_STREQ(found->globalName, expected[i].globalName);
  }
  // Every key text of the command table is in the global table, and nothing else is.
  for (const TextCommand& c : commands) {
    // Null slots in keyTexts are unused and skipped; every set slot must resolve back to its own
    // command.
    for (const char* key : c.keyTexts) {
      if (key) {
        EXPECT_EQ(forKeyText(key), &c) << key;
      }
    }
  }
  // A different modifier, a trailing space and an empty text all find nothing, so matching is
  // exact apart from letter case.
  EXPECT_EQ(forKeyText("cmd sht \\"), nullptr);
  EXPECT_EQ(forKeyText("cmd sht <space> "), nullptr);
  EXPECT_EQ(forKeyText(""), nullptr);
  // Only the sentence command is marked to run the capture pass under global dispatch.
  EXPECT_TRUE(byItemName("TextCapitalizeSentences")->globalRunsCapturePass);
  for (const TextCommand& c : commands) {
    if (QString(c.itemName) != "TextCapitalizeSentences") {
      EXPECT_FALSE(c.globalRunsCapturePass) << c.itemName;
    }
  }
}

TEST(TextCommandRules, GlobalDispatchNeedsTheFlagAndAMirrorText) {
  // Dispatch is active only when the flag equals 1 and the mirror text is non-empty.
  EXPECT_TRUE(globalDispatchActive(1, "x"));
  EXPECT_FALSE(globalDispatchActive(1, ""));
  EXPECT_FALSE(globalDispatchActive(0, "x"));
  EXPECT_FALSE(globalDispatchActive(2, "x"));
}

// An empty text disables every item. With text, TextTextOnly is disabled here only for the label
// "TEXT  " in either letter case; "TEXT" alone or "utxt  TEXT  " keeps it enabled.
TEST(TextCommandRules, ItemsAreEnabledByTextAndTypeLabel) {
  const TextCommand& textOnly = *byItemName("TextTextOnly");
  const TextCommand& upper = *byItemName("TextAlluppercase");
  const struct {
    const char* text;
    const char* label;
    bool editText;
    bool textOnlyEnabled;
    bool othersEnabled;
  } cases[] = {
      {"abc", "Styled Text", true, true, true},
      {"abc", "TEXT  ", true, false, true},
      {"abc", "text  ", true, false, true},
      {"abc", "TEXT", true, true, true},
      {"abc", "utxt  TEXT  ", true, true, true},
      {"abc", "Picture", true, true, true},
      {"", "Styled Text", false, false, false},
      {"", "TEXT  ", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(editTextEnabled(c.text), c.editText) << c.text << "|" << c.label;
    EXPECT_EQ(itemEnabled(textOnly, c.text, c.label), c.textOnlyEnabled) << c.text << "|" << c.label;
    for (const TextCommand& command : commands) {
      if (&command != &textOnly) {
        EXPECT_EQ(itemEnabled(command, c.text, c.label), c.othersEnabled) << command.itemName;
      }
    }
    EXPECT_EQ(itemEnabled(upper, c.text, c.label), c.othersEnabled);
  }
}

// In these cases a list is styled when it contains "Styled Text" or "styl" in any letter case, and
// "utxt  TEXT  " is not styled. TextTextOnly never attaches style, and every other command
// attaches it exactly when the list is styled.
TEST(TextCommandRules, StyleDataFollowsTheFlavourList) {
  const struct {
    const char* list;
    bool styled;
  } cases[] = {
      {"Styled Text", true},  {"styled text", true},   {"STYL  TEXT  ", true}, {"utxt  styl  TEXT  ", true},
      {"TEXT  ", false},      {"Unknown Data Type", false}, {"Picture", false}, {"Sound", false},
      {"", false},            {"utxt  TEXT  ", false},
  };
  const TextCommand& textOnly = *byItemName("TextTextOnly");
  for (const auto& c : cases) {
    EXPECT_EQ(flavourListHasStyle(c.list), c.styled) << c.list;
    EXPECT_FALSE(attachesStyle(textOnly, c.list)) << c.list;
    for (const TextCommand& command : commands) {
      if (&command != &textOnly) {
        EXPECT_EQ(attachesStyle(command, c.list), c.styled) << command.itemName;
      }
    }
  }
}
