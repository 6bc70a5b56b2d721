// A keyboard of recorded state for tests: keys held by Mac code, modifiers, and a US layout
// that single cases can override.
#pragma once
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/MacKeyTable.h"

#include <map>
#include <set>

// One object plays both KeyState and KeyLayout, so a test can pass it as both arguments to
// keypress. Every answer comes from the public fields below, which a test sets before polling.
struct FakeKeyboard : tl::KeyState, tl::KeyLayout {
  std::set<int> down;  // Mac codes
  bool cmd = false, sht = false, opt = false, ctr = false, caps = false;
  std::map<int, int> chars;  // layout answers that replace the US ones
  // samples counts sample() calls and updates counts update() calls, so tests can check how often
  // a reader refreshes the keyboard and the layout.
  int samples = 0, updates = 0;

  void sample() override { ++samples; }
  // Code 57 answers from caps and never from down, so a test can turn caps lock on only through
  // that flag.
  bool isKeyDown(int code) const override { return code == 57 ? caps : down.count(code) > 0; }
  bool commandDown() const override { return cmd; }
  bool shiftDown() const override { return sht; }
  bool optionDown() const override { return opt; }
  bool controlDown() const override { return ctr; }
  bool capsLock() const override { return caps; }

  void update() override { ++updates; }
  // Lookup order: a chars override first, then macKeyFixedChar when it is non-negative, then the
  // US table, and 0 for any code found in none of them. Example: code 12 gives 'q', but 'a' with
  // chars {{12,'a'}}. A chars entry for -1 also answers the no-key lookup.
  int charCode(int code) override {
    if (auto it = chars.find(code); it != chars.end()) return it->second;
    if (int fixed = tl::macKeyFixedChar(code); fixed >= 0) return fixed;
    // Built once on first call. Codes missing from this table, such as 10 or 36, fall through to
    // the fixed characters or to 0.
    static const std::map<int, char> us = {
        {0, 'a'},  {1, 's'},  {2, 'd'},  {3, 'f'},  {4, 'h'},  {5, 'g'},  {6, 'z'},  {7, 'x'},
        {8, 'c'},  {9, 'v'},  {11, 'b'}, {12, 'q'}, {13, 'w'}, {14, 'e'}, {15, 'r'}, {16, 'y'},
        {17, 't'}, {18, '1'}, {19, '2'}, {20, '3'}, {21, '4'}, {22, '6'}, {23, '5'}, {24, '='},
        {25, '9'}, {26, '7'}, {27, '-'}, {28, '8'}, {29, '0'}, {30, ']'}, {31, 'o'}, {32, 'u'},
        {33, '['}, {34, 'i'}, {35, 'p'}, {37, 'l'}, {38, 'j'}, {39, '\''}, {40, 'k'}, {41, ';'},
        {42, '\\'}, {43, ','}, {44, '/'}, {45, 'n'}, {46, 'm'}, {47, '.'}, {50, '`'},
        {65, '.'}, {67, '*'}, {69, '+'}, {75, '/'}, {78, '-'}, {81, '='}, {82, '0'}, {83, '1'},
        {84, '2'}, {85, '3'}, {86, '4'}, {87, '5'}, {88, '6'}, {89, '7'}, {91, '8'}, {92, '9'},
    };
    auto it = us.find(code);
    return it == us.end() ? 0 : it->second;
  }
};
