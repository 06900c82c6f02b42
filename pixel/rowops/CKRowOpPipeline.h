#pragma once
// Binds a row operation to a pair of row formats once and runs it row after row. When no
// kernel exists for the formats, rows go through keFormatBGR or keFormatBGRA work rows: the
// source and destination are converted in, the operation runs there and the result is
// converted back.

#include <cstdint>
#include <memory>
#include <vector>

#include "pixel/rowops/CKRowOp.h"

class CKRowOpPipeline {
 public:
  CKRowOpPipeline() = default;
  CKRowOpPipeline(CKRowOp& op, const KRowArgs& args, int choice = keKernelBest, bool bQuiet = false);
  virtual ~CKRowOpPipeline();
  CKRowOpPipeline(const CKRowOpPipeline&) = delete;
  CKRowOpPipeline& operator=(const CKRowOpPipeline&) = delete;

  // Answers whether the rows go through work rows.
  bool Build(CKRowOp& op, const KRowArgs& args, int choice = keKernelBest, bool bQuiet = false);
  void Release();
  // Runs one row: directly, or through the work rows.
  void RunRow(const KRowArgs& args);
  void RunRowConverted(const KRowArgs& args);

  bool IsConverting() const { return m_bConverting; }
  int GetWorkFormat() const { return m_nWorkFormat; }
  KRowKernel GetKernel() const { return m_pfnKernel; }
  const CKRowOp* GetBoundOp() const { return m_pBoundOp; }
  CKRowOp* GetOp() const { return m_pOp; }

  // Used by CKRowOp::Prepare and CKRowOp::Release.
  void Bind(const CKRowOp* pOp, KRowKernel pfnKernel);
  void AdoptSubstitute(std::unique_ptr<CKRowOp> pSubstitute);
  void Unbind();

 private:
  bool TryWorkFormat(int format, CKRowOp& op, const KRowArgs& args, int choice, bool bQuiet);

  CKRowOp* m_pOp = nullptr;
  const CKRowOp* m_pBoundOp = nullptr;
  std::unique_ptr<CKRowOp> m_pSubstitute;
  KRowKernel m_pfnKernel = nullptr;
  bool m_bConverting = false;
  int m_nWorkFormat = keFormatNone;
  KRowKernel m_pfnSrcToWork = nullptr;
  KRowKernel m_pfnDstToWork = nullptr;
  KRowKernel m_pfnWorkToDst = nullptr;
  std::vector<std::uint8_t> m_srcWork;
  std::vector<std::uint8_t> m_dstWork;
};

// Reports a kind and format pair for which no kernel exists, even through BGRA work rows.
void ShowMissingRowOperation(int kind, int dstFormat, int srcFormat);
// How many reports were made so far in this process.
int GetMissingRowOperationCount();
