// Exporting a clipboard window as a clipping or internet shortcut file, its export kind, and
// playing its sound. The exports read the system clipboard, which holds the window's flavours
// since its activation.
#include <QTemporaryDir>
#include <optional>

#include "capture/ClipWindow.h"
#include "capture/Clippings.h"
#include "capture/ExportKind.h"
#include "capture/editclass.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/sound/Sound.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Guarded.h"

namespace {

template <typename Resources>
void exportClipping(const QString& title, const QString& kind, Resources resources) {
  tl::guarded([&] {
    const tl::FolderItem file = tl::SaveFileDialog(title + QStringLiteral(" Clipping"));
    if (!file) return;
    const tl::Clipboard clip;
    Clippings::write(file, kind, resources(clip));
  });
}

}  // namespace

QString ClipWindow::clippingtype() const {
  return ExportKind::clippingtype(typetext_->Text(), textfield_->TextStart(ExportKind::kTestedLength));
}

bool ClipWindow::urltest() const { return ExportKind::urltest(textfield_->TextStart(ExportKind::kTestedLength)); }

bool ClipWindow::SaveAsTextClipping_Action() {
  exportClipping(Title(), QStringLiteral("textclipping"), [](const tl::Clipboard& clip) {
    std::optional<QByteArray> styl;
    if (clip.RawDataAvailable(QStringLiteral("styl"))) styl = clip.RawData(QStringLiteral("styl"));
    // The text's own bytes, as the clipboard holds them.
    return Clippings::textClipping(clip.RawData(QStringLiteral("TEXT")), styl);
  });
  return false;
}

bool ClipWindow::SaveAsPictureClipping_Action() {
  exportClipping(Title(), QStringLiteral("pictclipping"),
                 [](const tl::Clipboard& clip) { return Clippings::pictureClipping(clip.RawData(QStringLiteral("PICT"))); });
  return false;
}

bool ClipWindow::SaveAsSoundClipping_Action() {
  exportClipping(Title(), QStringLiteral("soundclipping"),
                 [](const tl::Clipboard& clip) { return Clippings::soundClipping(clip.RawData(QStringLiteral("snd "))); });
  return false;
}

bool ClipWindow::SaveAsInternetShortcut_Action() {
  tl::guarded([this] {
    const tl::FolderItem file = tl::SaveFileDialog(Title() + QStringLiteral(" Shortcut.url"));
    if (!file) return;
    const tl::Clipboard clip;
    Clippings::writeInternetShortcut(file, clip.Text());
  });
  return false;
}

void ClipWindow::playbutton_Action() {
  tl::guarded([] {
    // "temp sound" goes into a private folder of the temporary folder: a fixed name in a shared
    // folder could be another user's file or link. The folder goes when the handler ends.
    QTemporaryDir folder(tl::TemporaryFolder().AbsolutePath() + QStringLiteral("/tamberlocke-XXXXXX"));
    if (!folder.isValid()) return;
    const tl::FolderItem file = tl::FolderItem(folder.path()).Child(QStringLiteral("temp sound"));
    const tl::Clipboard clip;
    Clippings::write(file, QStringLiteral("soundclipping"), Clippings::soundClipping(clip.RawData(QStringLiteral("snd "))));
    const tl::Sound sound = tl::OpenAsSound(file);
    sound.Play();
    file.Delete();
  });
}
