/*
 * Keeps the menu tree: each item owns its children through unique pointers and points back to its
 * parent. Every change to an item's enabled or checked state, and every append or removal, is
 * reported to one process-wide listener, with structural set for changes of shape; setting a state
 * to its current value reports nothing.
 */
#include "platform/ui/MenuItem.h"

#include "platform/strings/Strings.h"

namespace tl {

namespace {
std::function<void(bool)>& listener() {
  // One listener for all items, made on first use; setting a new one replaces the old.
  static std::function<void(bool)> l;
  return l;
}
}  // namespace

MenuItem::~MenuItem() = default;

void MenuItem::setChangeListener(std::function<void(bool)> l) { listener() = std::move(l); }

void MenuItem::notify(bool structural) {
  if (listener()) listener()(structural);
}

void MenuItem::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  notify(false);
}

void MenuItem::setChecked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  notify(false);
}

MenuItem* MenuItem::Item(int i) const {
  // Out of range gives null.
  if (i < 0 || i >= Count()) return nullptr;
  return children_[static_cast<size_t>(i)].get();
}

void MenuItem::Append(MenuItem* child) {
  // The tree takes ownership of child, so nothing else may delete it.
  child->parent_ = this;
  children_.emplace_back(child);
  notify(true);
}

void MenuItem::Remove(int i) {
  if (i < 0 || i >= Count()) return;
  // Destroys the removed child together with its whole subtree.
  children_.erase(children_.begin() + i);
  notify(true);
}

MenuItem* MenuItem::Child(const QString& name) const {
  for (const auto& c : children_)
    if (equalsNoCase(c->Name, name)) return c.get();
  return nullptr;
}

MenuItem* MenuItem::Find(const QString& name) {
  for (const auto& c : children_) {
    if (equalsNoCase(c->Name, name)) return c.get();
    // A match deep under an earlier child wins over a direct child further on.
    if (MenuItem* found = c->Find(name)) return found;
  }
  return nullptr;
}

}  // namespace tl
