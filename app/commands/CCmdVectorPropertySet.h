#pragma once
// Commands that change properties: the base that sets a property plainly or, while the
// document records animation, as SMIL animation at the command's time; and the command that
// sets a list of properties on a list of elements.

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"

class CCmdVectorPropertySetWithAnimation : public CCmdDocument {
 public:
  using CCmdDocument::CCmdDocument;
  // Takes the document's presentation time and recording state.
  void CopyAnimationState(CSorvaleDoc* pDoc);
  double m_dAnimationTime = 0.0;
  bool m_bRecording = false;
  // Set once the command changed an animation element: its undo and redo change timing.
  bool m_bTimingChanged = false;

  // Undo the actions, then re-apply the animations when the command recorded some, changed
  // timing or they are playing.
  int Undo() override;
  // Runs again at the command's own time and recording state, then puts the document's back.
  int Redo() override;
  // A new set animating the property from the command's time on, as the element's last child.
  virtual int CreateAnimationFor(VIVectorObject* pElement, VIVectorProperty* pProperty);
  // Records the property plainly or as animation; 101 for a null element or property.
  int SetPropertyWithAnimation(VIVectorObject* pElement, VIVectorProperty* pProperty);

 protected:
  // Records the insertion of a new animation element as the element's last child.
  int AddAnimationChild(VIVectorObject* pElement, VIVectorObject* pAnimation);

  // While a command writes a property into many elements, the presentation-time announcement
  // each write makes is held and sent once when the outermost hold ends: every listener
  // (timeline, palettes) walks the drawing per announcement.
  class CTimeHintHold {
   public:
    explicit CTimeHintHold(CCmdVectorPropertySetWithAnimation& command);
    ~CTimeHintHold();
    CTimeHintHold(const CTimeHintHold&) = delete;
    CTimeHintHold& operator=(const CTimeHintHold&) = delete;

   private:
    CCmdVectorPropertySetWithAnimation& m_command;
  };

 private:
  int RecordAnimation(VIVectorObject* pElement, VIVectorProperty* pProperty);
  void AnnounceTime();

  int m_nTimeHintHolds = 0;
  bool m_bTimeHintPending = false;
  int UpdateAnimation(VIVectorObject* pAnimation, VIVectorProperty* pProperty, double x);
};

class CCmdVectorPropertySet : public CCmdVectorOperationMixin, public CCmdVectorPropertySetWithAnimation {
 public:
  explicit CCmdVectorPropertySet(int nStringId = ID_CMD_PROPERTY_SET);
  // A property with the same attribute replaces the one given before.
  void AddProperty(VIVectorProperty* pProperty);
  void AssignProperties(VIVectorProperties* pProperties);
  int Execute(CSorvaleDoc* pDoc) override;

 private:
  TComPtr<VIVectorProperties> m_pProperties;
};
