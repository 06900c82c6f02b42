#pragma once
// What the path data, path and points values share about the node list they own.

class CVectorNodeCollection;

// A new list holding copies of source's nodes, or null when source is null or memory runs out.
CVectorNodeCollection* KCopyNodeList(const CVectorNodeCollection* pSource);
// Both lists present: the shorter list is smaller, then the first unequal node decides.
int KCompareNodeLists(const CVectorNodeCollection& a, const CVectorNodeCollection& b);
