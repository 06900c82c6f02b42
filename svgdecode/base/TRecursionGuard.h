#pragma once
// Keys in progress on the current call path of one kind of walk (TTag names the walk). A guard
// enters its key for its lifetime unless the key is already in progress; then IsEntered
// answers false and the walk goes no deeper there. Walks that follow references between
// elements (rendering, comparing, copying) end at a cycle this way instead of recursing
// without end. Per thread: a walk never crosses threads.

#include <set>

template <class TTag, class TKey>
class TRecursionGuard {
 public:
  explicit TRecursionGuard(const TKey& key) : m_key(key) { m_bEntered = Active().insert(key).second; }
  ~TRecursionGuard() {
    if (m_bEntered) Active().erase(m_key);
  }
  TRecursionGuard(const TRecursionGuard&) = delete;
  TRecursionGuard& operator=(const TRecursionGuard&) = delete;

  bool IsEntered() const { return m_bEntered; }
  static bool IsActive(const TKey& key) { return Active().count(key) != 0; }

 private:
  static std::set<TKey>& Active() {
    thread_local std::set<TKey> s_active;
    return s_active;
  }

  TKey m_key;
  bool m_bEntered = false;
};
