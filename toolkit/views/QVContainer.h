#pragma once
// The root of every page, panel and compound widget: a VSTGUI container with
// the scaling mixin. Children are built in addChildren() when the container
// is attached and rebuilt whenever its size is set through the toolkit
// (setViewSize with three arguments); a window resize scales them in place.

#include "toolkit/views/QVExt.h"

#include "platform/gui/CControl.h"
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/CViewContainer.h"

#include <cstdint>

class QVTipMan;

class QVContainer : public VSTGUI::CViewContainer, public QVExt
{
public:
	using IControlListener = VSTGUI::IControlListener;

	QVContainer(const CRect& rect, float scaler, IControlListener* listener, QVTipMan* tipMan);
	QVContainer(const QVContainer& other);
	~QVContainer() override;

	using VSTGUI::CViewContainer::setViewSize;

	IControlListener* listener;
	CRect targetRect;
	int32_t animStep = 0;
	float stepLeft = 0.f;
	float stepTop = 0.f;
	float stepWidth = 0.f;
	float stepHeight = 0.f;
	QVTipMan* tipMan;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> animTimer;
	bool containerDimmed = false;

	// Hook after the children were built (manual pages of the children).
	virtual void setupManualPages() {}
	// Builds every child, placed by fractions of the current size and given
	// getScaler(), the listener and tipMan.
	virtual void addChildren() {}
	// Clears every raw pointer to children that are about to be destroyed.
	virtual void zeroPointers() {}
	// The one way to build the children again (a resize, a unit's new
	// header): every child released, its pointer forgotten, then built anew,
	// so that no pointer outlives the child it names.
	void rebuildChildren();
	void startResize() override {}
	void doneResizing() override {}
	// true shows the direct children at alpha 1, false at 0.00001.
	void setDimmed(bool flag) override;

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return new QVContainer(*this); }
	void drawRect(CDrawContext* context, const CRect& updateRect) override;
	bool checkUpdate(const CRect&) const override { return true; }
	void setDirty(bool state = true) override { VSTGUI::CView::setDirty(state); }
	bool attached(VSTGUI::CView* parent) override;
	// Itself first, then its children.
	void frameSizeChanged() override
	{
		followFrame();
		CViewContainer::frameSizeChanged();
	}

	// The toolkit resize with rebuild: children released and built anew.
	void setViewSize(const CRect& rect, bool invalid, bool setDesign);

	// A ten-tick animated move and resize to the target.
	void setTargetSize(CRect target);
	void startTimer();
};
