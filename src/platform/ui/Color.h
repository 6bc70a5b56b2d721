// The framework's colour: red, green and blue, 0 to 255 each.
#pragma once

namespace tl {

struct Color {
  int Red = 0;
  int Green = 0;
  int Blue = 0;
  bool operator==(const Color& o) const { return Red == o.Red && Green == o.Green && Blue == o.Blue; }
};

inline Color RGB(int red, int green, int blue) { return Color{red, green, blue}; }

}  // namespace tl
