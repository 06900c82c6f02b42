#pragma once
// The animation runtime of one document: its clock source and the update that re-applies
// every animation of the document tree at the clock's time. Rendering then shows each
// property's animated value where one is set.

#include <memory>

class VIVectorObject;

// The clock source of a document's animations; the application shell implements it. The
// presentation time moves only when it is set: no clock runs on its own.
class VVectorAnimContext {
 public:
  virtual ~VVectorAnimContext() = default;
  // Seconds.
  virtual double GetCurrentTime() = 0;
  // bFlag is passed through to whoever shows the time.
  virtual void SetCurrentTime(double dSeconds, bool bFlag) = 0;
  // Non-zero while the animation running state is on.
  virtual int IsRunning() = 0;
  virtual void SetRunning(bool bRunning) = 0;
};

// A clock source that keeps the time it is given; for runs without a shell (command-line
// rendering, benchmarks), where the time is set before each update.
class CVectorHeldAnimContext final : public VVectorAnimContext {
 public:
  double GetCurrentTime() override { return m_dTime; }
  void SetCurrentTime(double dSeconds, bool) override { m_dTime = dSeconds; }
  int IsRunning() override { return m_bRunning ? 1 : 0; }
  void SetRunning(bool bRunning) override { m_bRunning = bRunning; }

 private:
  double m_dTime = 0.0;
  bool m_bRunning = false;
};

class CVectorAnimationManager {
 public:
  CVectorAnimationManager() = default;
  virtual ~CVectorAnimationManager() = default;
  CVectorAnimationManager(const CVectorAnimationManager&) = delete;
  CVectorAnimationManager& operator=(const CVectorAnimationManager&) = delete;

  // The manager owns the clock source; null removes it.
  void SetContext(std::unique_ptr<VVectorAnimContext> context) { m_pContext = std::move(context); }
  VVectorAnimContext* GetContext() const { return m_pContext.get(); }

  // 0 without a clock source.
  double GetCurrentTime();
  void SetCurrentTime(double dSeconds, bool bFlag);
  // False without a clock source.
  bool IsRunning();
  void SetRunning(bool bRunning);

  // Re-applies the animations of the subtree at the current time. First every animated value
  // of the subtree is cleared and every property that animations created is removed; then
  // every animation element applies its value, in document order, so later animations of one
  // attribute build on or override earlier ones wherever their targets stand. Answers false.
  // A subtree whose last update found no animation element holds no animated values, so
  // its next update skips the clearing walk (values set by hand in between stay), and skips
  // the whole walk while the program holds no animation element at all.
  bool Update(VIVectorObject* pElement);

 private:
  std::unique_ptr<VVectorAnimContext> m_pContext;
  const VIVectorObject* m_pQuietSubtree = nullptr;
};
