// Writes what a window shows as a binary PPM (P6) to standard output, as the X server has it.
//   tl_windowshot WINDOW_ID
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The 8-bit value of the bits of pixel under mask.
unsigned channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long max = mask >> shift;
  return unsigned(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window = Window(strtoul(argv[1], nullptr, 0));
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 1;
  XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
  if (!image) return 1;
  std::printf("P6\n%d %d\n255\n", image->width, image->height);
  std::vector<unsigned char> row(size_t(image->width) * 3);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      row[size_t(x) * 3] = static_cast<unsigned char>(channel(p, image->red_mask));
      row[size_t(x) * 3 + 1] = static_cast<unsigned char>(channel(p, image->green_mask));
      row[size_t(x) * 3 + 2] = static_cast<unsigned char>(channel(p, image->blue_mask));
    }
    std::fwrite(row.data(), 1, row.size(), stdout);
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
