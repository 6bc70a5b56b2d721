// The user's manual the build makes: a real PDF of several pages that names every command of the
// menus as the menus show it, with its shortcut as the menus show it.
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <memory>

#include "app/MenuBar1.h"
#include "platform/ui/Shortcut.h"

namespace {

class ManualEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_manual";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override { delete app_; }

 private:
  QApplication* app_ = nullptr;
};

const auto* env = ::testing::AddGlobalTestEnvironment(new ManualEnvironment);

// The manual's text, every run of white space (line and page breaks too) made one blank.
QString manualText(int* pages) {
  std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(QStringLiteral(TL_MANUAL_PDF));
  if (!doc || doc->isLocked()) return QString();
  *pages = doc->numPages();
  QString text;
  for (int i = 0; i < doc->numPages(); ++i) {
    std::unique_ptr<Poppler::Page> page = doc->page(i);
    if (page) text += page->text(QRectF()) + u' ';
  }
  return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

struct Command {
  QString caption;
  QString shortcut;  // as the menu shows it; empty when the item has none
};

void collect(const tl::MenuItem* menu, std::vector<Command>& out) {
  for (int i = 0; i < menu->Count(); ++i) {
    const tl::MenuItem* item = menu->Item(i);
    if (item->Text != QLatin1String("-"))
      out.push_back({item->Text, tl::parseShortcut(item->KeyboardShortcut).displayText()});
    collect(item, out);
  }
}

TEST(UsersManual, IsAPdfOfSeveralPagesNamingEveryMenuCommandWithTheShortcutTheMenuShows) {
  ASSERT_TRUE(QFile::exists(QStringLiteral(TL_MANUAL_PDF))) << TL_MANUAL_PDF;
  int pages = 0;
  const QString text = manualText(&pages);
  ASSERT_FALSE(text.isEmpty()) << "no text could be read from " << TL_MANUAL_PDF;
  EXPECT_GE(pages, 5);
  EXPECT_TRUE(text.contains(QStringLiteral("Tamberlocke Users Manual")));

  std::vector<Command> commands;
  collect(MenuBar1::instance(), commands);
  ASSERT_GT(commands.size(), 50u);
  for (const Command& c : commands) {
    SCOPED_TRACE(c.caption.toStdString());
    ASSERT_TRUE(text.contains(c.caption)) << "the manual never names the command";
    if (c.shortcut.isEmpty()) continue;
    // Somewhere the caption is followed closely by the shortcut the menu shows for it.
    bool described = false;
    for (qsizetype at = text.indexOf(c.caption); at >= 0 && !described; at = text.indexOf(c.caption, at + 1))
      described = text.mid(at + c.caption.size(), 60).contains(c.shortcut);
    EXPECT_TRUE(described) << "no " << c.shortcut.toStdString() << " right after the caption";
  }
}

}  // namespace
