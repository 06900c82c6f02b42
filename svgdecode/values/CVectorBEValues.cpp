/*
 * Keeps the trigger lists behind begin and end, with the list work in the shared base and just the
 * interface query and Clone in the two final classes. Adding and filtering share triggers by
 * reference, while copying clones them.
 */
#include "svgdecode/values/CVectorBEValues.h"

#include <new>
#include <utility>

CVectorBEValues::CVectorBEValues() = default;

CVectorBEValues::~CVectorBEValues() = default;

void CVectorBEValues::AddTrigger(VIVectorTriggerValue* pTrigger) {
  if (!pTrigger) return;
  TComPtr<VIVectorTriggerValue> pEntry;
  pEntry = pTrigger;  // adds the list's reference
  m_triggers.push_back(std::move(pEntry));
}

std::unique_ptr<CTriggerList> CVectorBEValues::GetTriggersOfType(VectorValueType nTypeId) const {
  std::unique_ptr<CTriggerList> pFound;
  for (const TComPtr<VIVectorTriggerValue>& pTrigger : m_triggers) {
    TComPtr<VIVectorValue> pValue;
    pValue.QueryFrom(pTrigger.Get());
    if (!pValue || pValue->GetValueType() != nTypeId) continue;
    // Made at the first match, so a result that isn't null holds at least one trigger.
    if (!pFound) pFound = std::make_unique<CTriggerList>();
    // Shares the trigger through a further reference, so a change made to it through the result
    // shows in this list too.
    pFound->push_back(pTrigger);
  }
  return pFound;
}

HRESULT CVectorBEValues::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorBEValues>(this, riid, ppv);
}

void CVectorBEValues::CopyValue(const VIVectorUnknown* pSource) {
  // Begin and end lists copy into each other: they share the list.
  const CVectorBEValues* pOther = dynamic_cast<const CVectorBEValues*>(pSource);
  if (!pOther || pOther == this) return;
  // Clones gather in a separate list, so m_triggers stays whole until the swap. Null entries and
  // clones without the trigger interface are left out: three entries with one null copy to two,
  // and Compare with the source then gives -1.
  CTriggerList copies;
  copies.reserve(pOther->m_triggers.size());
  for (const TComPtr<VIVectorTriggerValue>& pTrigger : pOther->m_triggers) {
    if (!pTrigger) continue;
    TComPtr<VIVectorUnknown> pClone;
    // Attach takes over the reference Clone returned; pClone drops it at the end of the pass, when
    // pCopy has its own.
    pClone.Attach(pTrigger->Clone());
    TComPtr<VIVectorTriggerValue> pCopy;
    pCopy.QueryFrom(pClone.Get());
    if (pCopy) copies.push_back(std::move(pCopy));
  }
  m_triggers.swap(copies);  // the old triggers are released with copies
}

int CVectorBEValues::Compare(VIVectorUnknown* pOther) {
  if (VVectorValue::Compare(pOther) != 0) return -1;
  const CVectorBEValues* pList = AsSameKind<CVectorBEValues>(pOther);
  // The results are just 0 and -1, so they tell equality and not order.
  if (!pList || pList->m_triggers.size() != m_triggers.size()) return -1;
  for (size_t i = 0; i < m_triggers.size(); ++i) {
    VIVectorTriggerValue* pMine = m_triggers[i].Get();
    VIVectorTriggerValue* pTheirs = pList->m_triggers[i].Get();
    if (!pMine || !pTheirs) {
      if (pMine != pTheirs) return -1;  // entries put in through GetTriggerList may be null
    } else if (pMine->Compare(pTheirs) != 0) {
      return -1;
    }
  }
  return 0;
}

HRESULT CVectorBeginValues::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorBEValues, VIVectorAnimBeginValueList>(this, riid, ppv);
}

VIVectorUnknown* CVectorBeginValues::Clone() {
  CVectorBeginValues* pClone = new (std::nothrow) CVectorBeginValues;
  if (pClone) pClone->Assign(this);
  return pClone;
}

HRESULT CVectorEndValues::QueryInterface(REFIID riid, void** ppv) {
  return KAnswerQuery<VIVectorValue, VIVectorBEValues, VIVectorAnimEndValueList>(this, riid, ppv);
}

VIVectorUnknown* CVectorEndValues::Clone() {
  CVectorEndValues* pClone = new (std::nothrow) CVectorEndValues;
  if (pClone) pClone->Assign(this);
  return pClone;
}
