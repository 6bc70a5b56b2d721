#include "text/AsciiPrintables.h"

#include <QChar>
#include <bitset>
#include <memory>

#include "platform/strings/Utf16Buffer.h"
#include "platform/strings/Utf16Simd.h"

namespace TextTransform {
namespace {

constexpr bool removedExactly(char32_t code) {
  return (code < 32 && code != 10 && code != 13) || (code >= 128 && code <= 255);
}

using UnitSet = std::bitset<0x10000>;

std::unique_ptr<UnitSet> buildCaseBlindSet() {
  auto removed = std::make_unique<UnitSet>();
  std::bitset<0x10000> removedFolds;
  for (char32_t code = 0; code < 256; ++code) {
    if (removedExactly(code)) removedFolds.set(QChar::toCaseFolded(code));
  }
  for (char32_t unit = 0; unit < 0x10000; ++unit) {
    if (removedExactly(unit) || removedFolds.test(QChar::toCaseFolded(unit))) removed->set(unit);
  }
  return removed;
}

const UnitSet& caseBlindSet() {
  static const std::unique_ptr<UnitSet> removed = buildCaseBlindSet();
  return *removed;
}

// Blocks without a control character or a code from `lowest` to `highest` pass unchanged; the
// units of the other blocks go when `removed` says so.
template <typename Removed>
QString removeUnits(const QString& text, char16_t lowest, char16_t highest, Removed removed) {
  namespace simd = tl::simd;
  const char16_t* s = tl::unitsOf(text);
  const qsizetype n = text.size();
  tl::Utf16Buffer out(n);
  out.reserveMore(n);
  auto clean = [lowest, highest](simd::Units v, qsizetype) {
    return simd::none(simd::either(simd::below(v, 32), simd::inRange(v, lowest, highest)));
  };
  auto unit = [s, &removed](qsizetype i, char16_t*& d) {
    *d = s[i];
    d += !removed(s[i]);
    return i + 1;
  };
  out.setCursor(simd::scanBlocks(s, 0, n, out.cursor(), clean, unit));
  return out.take();
}

}  // namespace

// Every removed code is below 256, so no surrogate is ever removed and matching UTF-16 units
// equals matching code points (or their UTF-8 bytes).
QString asciiPrintablesOnly(const QString& text) {
  return removeUnits(text, 128, 255, [](char16_t c) { return removedExactly(c); });
}

QString asciiPrintablesOnlyCaseBlind(const QString& text) {
  const UnitSet& removed = caseBlindSet();
  return removeUnits(text, 128, 0xFFFF,
                     [&removed](char16_t c) { return c < 128 ? removedExactly(c) : removed.test(c); });
}

}  // namespace TextTransform
