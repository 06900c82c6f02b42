/*
 * Wraps a single flag as a value object. TVectorFlagValue keeps it in m_bFlag, the setter here
 * writes it, and callers reach it through VIVectorBoolValue without needing the class.
 */
#pragma once
// The bool value (type 30): true or false, for externalResourcesRequired and preserveAlpha.

#include "svgdecode/values/TVectorFlagValue.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class VIVectorBoolValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 34;
  virtual bool GetValue() const = 0;
  virtual void SetValue(bool bValue) = 0;
};

class CVectorBoolValue final : public TVectorFlagValue<CVectorBoolValue, VIVectorBoolValue> {
 public:
  static constexpr VectorValueType kTypeId = 30;
  void SetValue(bool bValue) override { m_bFlag = bValue; }
};

using CVectorBoolValueConstructor = TVectorValueConstructor<CVectorBoolValue>;
