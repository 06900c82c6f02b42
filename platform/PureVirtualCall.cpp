// The handler that a vtable slot of a pure virtual function points to. It is defined here,
// inside the program, so that those slots are filled in when the program is linked. With the
// C++ runtime's own handler every such slot (there are over ten thousand) is a relocation that
// the dynamic loader writes at start-up, which costs time and keeps about a megabyte of vtable
// pages private to each process. It does what the runtime's handler does.

#include <unistd.h>

#include <exception>

extern "C" [[noreturn]] void __cxa_pure_virtual() {
  static const char kMessage[] = "pure virtual method called\n";
  [[maybe_unused]] const ssize_t nWritten = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  std::terminate();
}
