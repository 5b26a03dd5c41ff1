#pragma once
// The root of every toolkit control: a VSTGUI control with the scaling
// mixin, the calibration flag and the step precision. Adds step editing
// (increment / decrement) and an accelerated mouse wheel.

#include "toolkit/views/QVExt.h"
#include "toolkit/views/QVViewExt.h"

#include "platform/gui/CControl.h"

#include <cstdint>

class QVControl : public VSTGUI::CControl, public QVExt, public QVViewExt, public QVPrecisionExt
{
public:
	using IControlListener = VSTGUI::IControlListener;

	QVControl(const CRect& rect, IControlListener* listener, long tag, float scaler);
	QVControl(const QVControl& other);
	~QVControl() override;

	// Both the scaling mixin and the calibration mixin name their view
	// `owner`, and CControl counts its own edit nesting in `editing`: in
	// controls these names mean the mixins' fields.
	using QVExt::owner;
	using QVViewExt::editing;
	using VSTGUI::CControl::setViewSize;

	float displayMin = 0.0f;
	float displayMax = 1.0f;
	float lastValue = 0.0f;
	bool stopAfterReport = false;
	int64_t lastWheelTime = 0;

	virtual void increment(float delta);
	virtual void decrement(float delta);

	CBaseObject* newCopy() const override { return new QVControl(*this); }
	void draw(CDrawContext* context) override { QVExt::draw(context); }
	bool checkUpdate(const CRect&) const override { return true; }
	bool onWheel(const CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
	             const VSTGUI::CButtonState& buttons) override;
	bool attached(VSTGUI::CView* parent) override { return QVExt::attached(parent); }
	void frameSizeChanged() override { followFrame(); }
	void setValue(float v) override;
	void valueChanged() override;

	// QVExt's resize, then afterResize().
	void setViewSize(const CRect& rect, bool invalid, bool setDesign);

	// The clock of the wheel acceleration, in nanoseconds; tests install
	// their own (nullptr restores the steady clock).
	using Clock = int64_t (*)();
	static void setClock(Clock clock);
	static int64_t now();

private:
	void step(float delta);
};
