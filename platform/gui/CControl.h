#pragma once

#include "platform/gui/CView.h"

namespace VSTGUI {

class CBitmap;
class CControl;

class IControlListener
{
public:
	virtual ~IControlListener () = default;
	virtual void valueChanged (CControl* control) = 0;
	virtual int32_t controlModifierClicked (CControl* control, CButtonState button) { return 0; }
	virtual void controlBeginEdit (CControl* control) {}
	virtual void controlEndEdit (CControl* control) {}
	virtual void controlTagWillChange (CControl* control) {}
	virtual void controlTagDidChange (CControl* control) {}
};

// A view with a value in [min, max], a tag, a listener and a sub-index byte
// (the output or jack index its creator gives it). Edit gestures reach the
// listener only, never the host.
class CControl : public CView
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
	          CBitmap* background = nullptr);
	CControl (const CControl& c);
	~CControl () override;

	// Clamps to [min, max]; never notifies and marks nothing.
	virtual void setValue (float val);
	virtual float getValue () const { return value; }
	virtual void setValueNormalized (float val);
	virtual float getValueNormalized () const;
	virtual void setMin (float val);
	virtual float getMin () const { return vmin; }
	virtual void setMax (float val);
	virtual float getMax () const { return vmax; }
	float getRange () const { return getMax () - getMin (); }
	virtual void setOldValue (float val) { oldValue = val; }
	virtual float getOldValue () const { return oldValue; }
	virtual void setDefaultValue (float val) { defaultValue = val; }
	virtual float getDefaultValue () const { return defaultValue; }
	virtual void bounceValue ();

	virtual void setTag (int32_t val);
	virtual int32_t getTag () const { return tag; }
	uint8_t getSubIndex () const { return subIndex; }
	void setSubIndex (uint8_t index) { subIndex = index; }

	virtual void setListener (IControlListener* l) { listener = l; }
	IControlListener* getListener () const { return listener; }
	// Tells the listener, if any.
	virtual void valueChanged ();
	// Nesting counter; the listener hears the first begin and the last end.
	virtual void beginEdit ();
	virtual void endEdit ();
	bool isEditing () const { return editing > 0; }

	// Dirty while the value differs from the last drawn value.
	bool isDirty () const override;
	void setDirty (bool val = true) override;

	virtual void setBackground (CBitmap* background);
	CBitmap* getBackground () const { return pBackground; }
	virtual void setWheelInc (float val) { wheelInc = val; }
	virtual float getWheelInc () const { return wheelInc; }

protected:
	IControlListener* listener;
	int32_t tag;
	float value{0.f};
	float vmin{0.f};
	float vmax{1.f};
	float defaultValue{0.5f};
	float oldValue{1.f};
	float wheelInc{0.1f};
	int32_t editing{0};
	uint8_t subIndex{0};
	CBitmap* pBackground{nullptr};
};

} // namespace VSTGUI
