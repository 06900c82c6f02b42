/*
 * Supplies the result codes, identifiers and base interface that COM-style objects share. A caller
 * passes QueryInterface a GUID and judges the returned HRESULT by its sign.
 */
#pragma once
// The COM-shaped root that object-model interfaces build on: GUIDs, HRESULT codes and
// IUnknown. No COM runtime exists; these are plain C++ declarations of our own.

#include <cstdint>

#include "platform/WinTypes.h"

using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
// Positive, so SUCCEEDED accepts it; comparing with S_OK tells the two successes apart.
constexpr HRESULT S_FALSE = 1;
// The top bit marks failure, so the cast yields a negative number: 0x80004001 becomes -2147467263.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};

// Compares field by field, which keeps it usable in constant expressions.
constexpr bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}

using IID = GUID;
using REFIID = const GUID&;

// {00000000-0000-0000-C000-000000000046}
inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // Lets an object be deleted through a pointer to this base.
  virtual ~IUnknown() = default;
};
