#pragma once
// Receives numeric codes from a broadcaster. A render engine also keeps one as its progress
// listener and asks it with (0, 0) after each child that a container renders: 0 stops the walk.

class VListener {
 public:
  virtual int OnBroadcast(int nCode, int nData) = 0;

 protected:
  // Listeners are never deleted through this interface.
  ~VListener() = default;
};
