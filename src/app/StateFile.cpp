// The test description of the program's state (see Application::writeStateFile).
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>

#include "app/App.h"
#include "platform/clipboard/ClipboardMBS.h"
#include "app/MenuBar1.h"
#include "app/Module1.h"
#include "app/WindowsMgr.h"
#include "capture/ClipWindow.h"
#include "capture/Console.h"
#include "capture/editclass.h"
#include "platform/ui/TextArea.h"
#include "windows/AboutWindow.h"
#include "windows/FindWindow.h"
#include "windows/ScratchPadWindow.h"
#include "windows/infowindow.h"
#include "platform/ui/MoreControls.h"
#include "prefs/PreferencesWindow.h"

namespace {

// One JSON object per window: first the geometry every window has, then a kind chosen by the first
// cast that matches, in the order written, with that kind's own fields. A window matching none is
// "other".
QJsonObject describe(tl::Window* w) {
  QJsonObject o;
  o["title"] = w->Title();
  o["visible"] = w->Visible();
  o["closeBox"] = w->HasCloseBox();
  o["width"] = w->Width();
  o["height"] = w->Height();
  o["left"] = w->Left();
  o["top"] = w->Top();
  o["contentWidth"] = w->contentWidth();
  o["contentHeight"] = w->contentHeight();
  if (auto* c = qobject_cast<ClipWindow*>(w)) {
    o["kind"] = "clipboard";
    o["typeLabel"] = c->typetext()->Text();
    o["text"] = c->textfield()->TextStart(4096);
    o["textVisible"] = c->textfield()->Visible();
    QJsonArray flavours;
    // From 1, because position 0 of localclipdata is the empty placeholder; each captured flavour
    // is listed once with its byte size.
    for (int i = 1; i <= c->localclipdataUbound(); ++i) {
      QJsonObject f;
      f["type"] = c->localclipdata[i].name;
      f["size"] = static_cast<qint64>(c->localclipdata[i].data.size());
      flavours.append(f);
    }
    o["flavours"] = flavours;
    // An empty array when no picture is shown, else the fitted picture's [width, height].
    o["pictureShown"] = c->shownPictureSize().isValid() ? QJsonArray{c->shownPictureSize().width(), c->shownPictureSize().height()} : QJsonArray{};
  } else if (qobject_cast<Console*>(w)) {
    o["kind"] = "console";
  } else if (auto* p = qobject_cast<PreferencesWindow*>(w)) {
    o["kind"] = "preferences";
    o["modal"] = p->widget()->isModal();
    // Each check box is reported as its checked value and whether it is enabled.
    auto box = [](tl::CheckBox* b) { return QJsonObject{{"checked", b->Value()}, {"enabled", b->Enabled()}}; };
    o["hotkeybox"] = box(p->hotkeybox());
    o["togglebox"] = box(p->togglebox());
    o["CheckBoxFrontOnly"] = box(p->CheckBoxFrontOnly());
    o["CheckBoxGlobalText"] = box(p->CheckBoxGlobalText());
    o["Saveclipboardbox"] = box(p->Saveclipboardbox());
    o["setbuttonEnabled"] = p->setbutton()->Enabled();
    o["hotKeyLabel"] = p->hotkeytextfield()->Text();
    o["limitText"] = p->limitfield()->Text();
    // Any timer mode other than 0 counts as capturing.
    o["capturing"] = p->settimer()->Mode() != 0;
  } else if (auto* i = qobject_cast<infowindow*>(w)) {
    o["kind"] = "info";
    o["text"] = i->infofield()->Text();
  } else if (auto* f = qobject_cast<FindWindow*>(w)) {
    o["kind"] = "find";
    o["text"] = f->findfield()->Text();
  } else if (auto* a = qobject_cast<AboutWindow*>(w)) {
    o["kind"] = "about";
    o["webflag"] = a->webflag;
    o["mailflag"] = a->mailflag;
    o["logo"] = BrindleLogo() != nullptr;
  } else if (auto* pad = qobject_cast<ScratchPadWindow*>(w)) {
    o["kind"] = "scratchpad";
    o["text"] = pad->EditField1()->Text().left(4096);
    o["styled"] = pad->IAmStyled;
  } else {
    o["kind"] = "other";
  }
  return o;
}

}  // namespace

void App::writeStateFile(const QString& path) {
  QJsonObject root;
  QJsonArray windows;
  // Windows appear in WindowList order.
  for (int i = 0; i < tl::WindowList::WindowCount(); ++i) windows.append(describe(tl::WindowList::WindowAt(i)));
  root["windows"] = windows;
  // The rows of an open pop-up menu (a contextual menu), none when no menu is open.
  QJsonArray popupRows;
  // The same rows with their enabled state and where they are on the screen (x, y, width, height).
  QJsonArray popupItems;
  // Only a QMenu counts; any other active popup leaves both arrays empty.
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    for (QAction* a : menu->actions()) {
      popupRows.append(a->isSeparator() ? QStringLiteral("-") : a->text());
      // actionGeometry is relative to the menu, so it is moved by the menu's global origin. E.g.
      // an item at (0, 20) in a menu whose origin is (300, 400) is written as (300, 420).
      const QRect r = menu->actionGeometry(a).translated(menu->mapToGlobal(QPoint(0, 0)));
      popupItems.append(QJsonObject{{"text", a->isSeparator() ? QStringLiteral("-") : a->text()},
                                    {"enabled", a->isEnabled()},
                                    {"rect", QJsonArray{r.x(), r.y(), r.width(), r.height()}}});
    }
  }
  root["popupMenu"] = popupRows;
  root["popupMenuItems"] = popupItems;
  // The key is present only while a message box is the active modal widget; otherwise it is
  // absent, not empty.
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) root["messageBox"] = box->text();
  QJsonArray items;
  tl::MenuItem* menu = MenuBar1::windowMenu();
  // Only the items from firstWindowPosition on, which are the per-window part of the menu.
  for (int i = MenuBar1::firstWindowPosition(); i < menu->Count(); ++i) {
    QJsonObject it;
    it["text"] = menu->Item(i)->Text;
    it["checked"] = menu->Item(i)->Checked();
    items.append(it);
  }
  root["windowItems"] = items;
  QJsonArray index;
  // Each entry is cut to its first 4096 characters.
  for (const FindEntry& e : FindIndex) index.append(e.text().left(4096));
  root["findIndex"] = index;
  root["mWndID"] = mWndID;
  root["clipboardHandle"] = qint64(tl::ClipboardMBS().Handle());  // advances with every rewrite
  root["findString"] = FindString;
  root["findCounter"] = FindCounter;
  root["isActive"] = IsActive;
  root["iamHidden"] = IamHidden;
  // With no console the console keys are left out entirely rather than written empty.
  if (Console::exists()) {
    root["mirrorText"] = Console::instance()->textfield()->TextStart(4096);
    root["typeText"] = Console::instance()->TypeText;
    root["timerPeriod"] = Console::instance()->Timer1()->Period();
    root["timerMode"] = Console::instance()->Timer1()->Mode();
  }
  root["settings"] = QJsonObject{{"hotkeyflag", Module1::hotkeyflag}, {"hotkeytext", Module1::hotkeytext},
                                 {"GlobalTextFlag", Module1::GlobalTextFlag}, {"saveclips", Module1::saveclips},
                                 {"onlyfrontflag", Module1::onlyfrontflag}, {"toggleflag", Module1::toggleflag},
                                 {"cliplimit", Module1::cliplimit}};
  // QSaveFile writes to a temporary file, and commit puts it in place in one step, so a reader
  // never sees a half-written file. If the file cannot be opened, nothing is written and the old
  // file stays.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(QJsonDocument(root).toJson());
  f.commit();
}
