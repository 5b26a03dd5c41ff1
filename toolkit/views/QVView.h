#pragma once
// The plain scaled view: a VSTGUI view with the QVExt mixin.

#include "toolkit/views/QVExt.h"

class QVView : public VSTGUI::CView, public QVExt
{
public:
	QVView(const CRect& rect, float scaler);
	QVView(const QVView& other);
	~QVView() override;

	using QVExt::setViewSize;
	using VSTGUI::CView::setViewSize;

	void draw(CDrawContext* context) override { QVExt::draw(context); }
	bool attached(VSTGUI::CView* parent) override { return QVExt::attached(parent); }
	void frameSizeChanged() override { followFrame(); }
	// Drawn whenever its container draws.
	bool checkUpdate(const CRect&) const override { return true; }
	// A copy with every setting; it does not share the cached bitmap.
	CBaseObject* newCopy() const override { return new QVView(*this); }
};
