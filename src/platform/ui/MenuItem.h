// The menu model: one tree of named items that every window's menu bar renders.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tl {

class Window;

class MenuItem {
 public:
  enum class Kind { Plain, AppleMenu, Prefs, Quit };

  explicit MenuItem(Kind kind = Kind::Plain) : kind_(kind) {}
  virtual ~MenuItem();

  QString Name;
  QString Text;
  QString KeyboardShortcut;
  bool AutoEnable = false;
  int Index = -1;

  Kind kind() const { return kind_; }
  bool isSeparator() const { return Text == QStringLiteral("-"); }

  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool Checked() const { return checked_; }
  void setChecked(bool on);

  // Children, in order. The menu owns them.
  int Count() const { return static_cast<int>(children_.size()); }
  MenuItem* Item(int i) const;
  void Append(MenuItem* child);
  void Remove(int i);
  MenuItem* parent() const { return parent_; }

  // Direct child by name, and any descendant by name (depth first); case-blind.
  MenuItem* Child(const QString& name) const;
  MenuItem* Find(const QString& name);

  // The item's own action (window list items); returns true when handled.
  virtual bool Event_Action() { return false; }

  // Called whenever the tree's shape or an item's state changes, so renderings can follow.
  static void setChangeListener(std::function<void(bool structural)> listener);

 protected:
  static void notify(bool structural);

 private:
  Kind kind_;
  bool enabled_ = true;
  bool checked_ = false;
  MenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> children_;
};

class AppleMenuItem : public MenuItem {
 public:
  AppleMenuItem() : MenuItem(Kind::AppleMenu) {}
};
class PrefsMenuItem : public MenuItem {
 public:
  PrefsMenuItem() : MenuItem(Kind::Prefs) {}
};
class QuitMenuItem : public MenuItem {
 public:
  QuitMenuItem() : MenuItem(Kind::Quit) {}
};

// The menu bar is the root item; its children are the menus' title items.
class MenuBar : public MenuItem {};

}  // namespace tl
