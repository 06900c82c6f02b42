#pragma once
// A drawing document without windows, with the object model and the render engine started,
// and the helpers the command tests share.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/doc/CSorvaleDoc.h"
#include "svgdecode/core/VIVectorObject.h"

class CommandTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new document holding the decoded text.
  void Load(const std::string& strSvg);
  // The drawing as the writer writes it.
  std::string Save() const;
  // The element at a path of child indexes below the root svg element.
  TComPtr<VIVectorObject> At(std::initializer_list<int> path) const;
  // The element with the id, or null.
  TComPtr<VIVectorObject> ById(const std::string& strId) const;
  // The value of an attribute as written, or "" when the element does not have it.
  std::string Attr(VIVectorObject* pElement, const std::string& strName) const;
  // The ids (or tag names) of the root's children, or of an element's.
  std::string Children(VIVectorObject* pElement = nullptr) const;

  std::unique_ptr<CSorvaleDoc> m_pDoc;
};

// Wraps any SVG body in an svg element.
std::string Svg(const std::string& strBody);
