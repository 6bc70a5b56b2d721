// The export kind of a clipboard window from its type label and text, and the address-scheme test.
#include <gtest/gtest.h>

#include "capture/ExportKind.h"

namespace {

struct KindCase {
  const char* label;
  const char* text;
  const char* kind;
};

TEST(ExportKind, FromLabelAndText) {
  const KindCase cases[] = {
      {"TEXT  styl  ", "HTTP://example.org", "url "},
      {"TEXT  styl  ", " http://example.org", "TEXT"},  // nothing is trimmed
      {"TEXT  styl  ", "\rhttp://example.org", "TEXT"},
      {"TEXT  styl  ", "<mailto:someone@example.org>", "url "},
      {"TEXT  styl  ", "mailto someone", "TEXT"},
      {"Styled Text", "plain words", "TEXT"},
      {"styled text", "gopher:x", "url "},  // labels compare letter case blind
      {"Styled Text", "https:", "url "},
      {"TEXT  PICT  ", "", "TEXT"},  // text wins over a picture, in either order
      {"PICT  TEXT  ", "", "TEXT"},
      {"PICT  TEXT  ", "file:///tmp/x", "url "},
      {"Picture", "", "PICT"},
      {"PNGf  PICT  ", "", "PICT"},
      {"pict  ", "", "PICT"},
      {"PICT  snd   ", "", "PICT"},  // a picture wins over a sound
      {"Sound", "", "snd "},
      {"snd   utxt  ", "", "snd "},
      {"utxt  snd   ", "", "snd "},
      {"utxt  ", "http://example.org", ""},  // Unicode text alone exports nothing
      {"Unknown Data Type", "", ""},
      {"HTML  ", "http://x", ""},
      {"TEXTx  ", "", ""},  // "TEXT " needs its blank
      {"", "", ""},
  };
  for (const KindCase& c : cases)
    EXPECT_EQ(ExportKind::clippingtype(QString::fromUtf8(c.label), QString::fromUtf8(c.text)), QLatin1String(c.kind))
        << "label '" << c.label << "' text '" << c.text << "'";
}

TEST(ExportKind, UrlTestLooksAtTheSchemeAndItsColonOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"http:", true},         {"<http:", true},      {"https://a", true},   {"<HTTPS:", true},
      {"ftp:x", true},         {"<ftp:", true},       {"afp:", true},        {"<afp:", true},
      {"mailto:", true},       {"<mailto:", true},    {"telnet:", true},     {"<telnet:", true},
      {"news:", true},         {"<news:", true},      {"nntp:", true},       {"<nntp:", true},
      {"file:", true},         {"<file:", true},      {"gopher:", true},     {"<GOPHER:", true},
      {"http", false},         {"<http", false},      {"http//x", false},    {"<<http:", false},
      {" http:", false},       {"\nftp:", false},     {"ssh://host", false}, {"", false},
      {"xhttp:", false},       {"htt:", false},       {"mailto", false},     {"h", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ExportKind::urltest(QString::fromUtf8(text)), expected) << text;
}

TEST(ExportKind, SchemesFitTheTestedLength) {
  // The window passes only the first characters of its text.
  EXPECT_TRUE(ExportKind::urltest(QStringLiteral("<telnet:").left(ExportKind::kTestedLength)));
  EXPECT_TRUE(ExportKind::urltest(QStringLiteral("<gopher:").left(ExportKind::kTestedLength)));
  EXPECT_TRUE(ExportKind::urltest(QStringLiteral("<mailto:").left(ExportKind::kTestedLength)));
}

}  // namespace
