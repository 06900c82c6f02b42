/*
 * Keeps one flag per virtual key in a static table that starts with all keys up; relaxed atomics
 * order no other data.
 */
#include "platform/KeyState.h"

#include <atomic>

namespace {

std::atomic<bool> s_aKeys[256];

}  // namespace

short GetKeyState(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 255) return 0;
  return s_aKeys[nVirtKey].load(std::memory_order_relaxed) ? static_cast<short>(0x8000) : 0;
}

void KSetKeyState(int nVirtKey, bool bDown) {
  if (nVirtKey < 0 || nVirtKey > 255) return;
  s_aKeys[nVirtKey].store(bDown, std::memory_order_relaxed);
}
