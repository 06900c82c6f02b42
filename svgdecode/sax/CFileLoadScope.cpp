/*
 * Tracks the files being loaded on the current thread in one shared state. Constructor and
 * destructor push and pop an entry, so scopes must end in reverse order of opening. CheckReference
 * tests a path against the open entries, while FindDecoded and AddDecoded share finished documents
 * until the last entry is popped.
 */
#include "svgdecode/sax/CFileLoadScope.h"

#include <sys/stat.h>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/sax/CSAXLocatorImpl.h"
#include "svgdecode/sax/VSAXDecoder.h"

namespace {

using FileId = std::pair<dev_t, ino_t>;

struct SLoadState {
  std::vector<std::optional<FileId>> files;  // one per open scope, outermost first
  VSAXDecoder* pOutermost = nullptr;
  std::map<FileId, TComPtr<VIVectorObject>> decoded;
  std::set<FileId> reported;
};

// One state per thread, so loads on different threads neither see nor block each other and no lock
// is needed.
SLoadState& State() {
  thread_local SLoadState s_state;
  return s_state;
}

// Gives no identity for an empty path, a failed stat or anything but a regular file, such as a
// folder.
std::optional<FileId> IdentifyFile(const CString& strPath) {
  struct stat info{};
  if (strPath.IsEmpty() || stat(strPath, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileId(info.st_dev, info.st_ino);
}

}  // namespace

CFileLoadScope::CFileLoadScope(const CString& strPath, VSAXDecoder* pDecoder) {
  SLoadState& state = State();
  if (state.files.empty()) state.pOutermost = pDecoder;
  // Pushed even without an identity, so that the depth counts this load and the destructor's pop
  // has its match.
  state.files.push_back(IdentifyFile(strPath));
}

CFileLoadScope::~CFileLoadScope() {
  SLoadState& state = State();
  state.files.pop_back();
  if (!state.files.empty()) return;
  // The outermost load is over: what it shared goes (documents still referenced stay alive).
  std::map<FileId, TComPtr<VIVectorObject>> decoded;
  // Swapped out so the documents are released on return, after the state is reset; a destructor
  // that comes back here then finds it empty.
  decoded.swap(state.decoded);
  state.reported.clear();
  state.pOutermost = nullptr;
}

int CFileLoadScope::CheckReference(const CString& strPath) {
  SLoadState& state = State();
  const std::optional<FileId> id = IdentifyFile(strPath);
  // With 15 loads open a further one may start; with 16 it is refused.
  bool bRefused = static_cast<int>(state.files.size()) >= kMaxDepth;
  // The test of id keeps two unidentified files from comparing equal.
  for (const std::optional<FileId>& open : state.files) bRefused = bRefused || (id && open == id);
  if (!bRefused) return kResultOk;
  // A path without an identity cannot be remembered, so each refusal of it is reported.
  const bool bFirst = id ? state.reported.insert(*id).second : true;
  if (bFirst && state.pOutermost) {
    // A null locator would make the decoder use its current position; this one gives -1 and empty
    // ids.
    const CSAXLocatorImpl noPosition;
    state.pOutermost->ReportError(kResultUnresolvedReference, strPath, &noPosition);
  }
  return KMakeError(kResultUnresolvedReference);
}

TComPtr<VIVectorObject> CFileLoadScope::FindDecoded(const CString& strPath) {
  SLoadState& state = State();
  const std::optional<FileId> id = IdentifyFile(strPath);
  if (!id) return TComPtr<VIVectorObject>();
  auto found = state.decoded.find(*id);
  return found != state.decoded.end() ? found->second : TComPtr<VIVectorObject>();
}

void CFileLoadScope::AddDecoded(const CString& strPath, VIVectorObject* pDocument) {
  SLoadState& state = State();
  const std::optional<FileId> id = IdentifyFile(strPath);
  // Outside a load nothing is kept, since no scope's end would clear it.
  if (id && pDocument && !state.files.empty()) state.decoded[*id] = pDocument;
}

int CFileLoadScope::GetDepth() { return static_cast<int>(State().files.size()); }
