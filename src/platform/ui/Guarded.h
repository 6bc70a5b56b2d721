// A guarded handler: a run-time failure inside it ends it quietly and the program goes on.
#pragma once
#include <exception>

namespace tl {

template <typename F>
bool guarded(F&& body) {
  try {
    body();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tl
