/*
 * Frees, copies and compares a node list owned through a raw pointer.
 */
#include "svgdecode/values/CVectorPathValue.h"

#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/NodeListValue_p.h"

CVectorPathValue::~CVectorPathValue() { delete m_pNodes; }

void CVectorPathValue::CopyValue(const VIVectorUnknown* pSource) {
  const CVectorPathValue* pOther = AsSameKind<CVectorPathValue>(pSource);
  // Copying onto itself must stop here, or the list would be deleted before it is read.
  if (!pOther || pOther == this) return;
  delete m_pNodes;
  m_pNodes = KCopyNodeList(pOther->m_pNodes);
}

int CVectorPathValue::Compare(VIVectorUnknown* pOther) {
  const CVectorPathValue* pValue = AsSameKind<CVectorPathValue>(pOther);
  if (!pValue) return -1;
  // With at least one pointer null, they are equal only when both are.
  if (!m_pNodes || !pValue->m_pNodes) return m_pNodes == pValue->m_pNodes ? 0 : -1;
  return KCompareNodeLists(*m_pNodes, *pValue->m_pNodes);
}
