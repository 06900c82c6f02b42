#pragma once
// What a web preview view asks of its native peer: the file to show and the folder its
// relative names resolve in. The peer loads again each time the serial changes.

#include <string>

inline constexpr const char* kWebPreviewPeerName = "web-preview";

struct SWebPreviewRequest {
  std::string strFile;
  std::string strBaseFolder;  // with a final "/"; empty: the file's own folder
  unsigned nSerial = 0;       // counts the loads asked for
};

// Implemented by a view whose native peer is the web preview.
class VWebPreviewOwner {
 public:
  virtual ~VWebPreviewOwner() = default;
  virtual const SWebPreviewRequest& GetPreviewRequest() const = 0;
};
