#pragma once
// The splash window shown over the main frame at the end of start-up: the program's picture
// (data/splash.svg) with its version line. It closes after five seconds or on the first click
// anywhere in the program, but not before start-up is done (AllowClose); a click that closes it
// is not delivered. Closing it offers the tip of the day. The main frame cannot be minimised
// while it is up. There is one splash per run.

#include "platform/dc/CDib32.h"
#include "platform/ui/core/CWnd.h"

#include <functional>

class CSplashWnd : public CWnd {
 public:
  // The splash timer's id and its delay.
  enum : UINT { kTimerId = 7, kDelay = 5000 };

  // Whether start-up shows a splash (the command line and "General"/"SSS" decide).
  static void EnableSplashScreen(bool bEnable);
  // Shows the splash over pParent. FALSE when the splash is disabled (the tip is offered at
  // once) or one exists already.
  static BOOL ShowSplashScreen(CWnd* pParent);
  // Start-up is done: a close asked for before that happens now.
  static void AllowClose();
  // The application's message filter: a left click while the splash is up closes it (consumed,
  // TRUE) once start-up is done, and asks for a close otherwise.
  static BOOL PreTranslateAppMessage(MSG* pMsg);
  // Closes the splash (nothing without one) and offers the tip of the day.
  static void HideSplashScreen();
  static CSplashWnd* GetSplash() { return s_pSplash; }
  // What offering the tip of the day does (the application's ShowStartupTip).
  static void SetTipOffer(std::function<void()> fnOffer);
  // Closes a splash still up, without offering the tip, and returns to the state of program
  // start (shutdown; tests run several start-ups in one process).
  static void ResetState();

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnPaint() override;
  void PostNcDestroy() override;

 private:
  CSplashWnd() = default;
  ~CSplashWnd() override;
  static void OfferTip();

  CDib32 m_art;
  CWnd* m_pOwner = nullptr;  // not owned

  static CSplashWnd* s_pSplash;
  static bool s_bEnabled;
  static bool s_bStartupDone;
  static bool s_bCloseRequested;
};
