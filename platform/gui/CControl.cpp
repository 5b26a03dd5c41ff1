/*
 * Keeps a control's value inside its range and tells the listener about edits and tag changes.
 * Setting a value does not notify by itself: the caller brackets a gesture with beginEdit() and
 * endEdit() and calls valueChanged() in between. The value last marked clean is kept beside the
 * current one, so a difference alone makes the control dirty.
 */
#include "platform/gui/CControl.h"

#include "platform/gui/CBitmap.h"

#include <cmath>

namespace VSTGUI {

CControl::CControl (const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CView (size), listener (listener), tag (tag)
{
	setTransparency (false);
	setMouseEnabled (true);
	// A pressed control takes the keyboard focus (a button answers Return).
	setWantsFocus (true);
	setBackground (background);
}

CControl::CControl (const CControl& c)
    : CView (c), listener (c.listener), tag (c.tag), value (c.value), vmin (c.vmin), vmax (c.vmax),
      defaultValue (c.defaultValue), oldValue (c.oldValue), wheelInc (c.wheelInc), subIndex (c.subIndex)
{
	// pBackground starts null here, so the copy takes its own reference, which its destructor
	// releases. An open edit gesture is not copied.
	setBackground (c.pBackground);
}

CControl::~CControl ()
{
	if (pBackground)
		pBackground->forget ();
}

void CControl::setValue (float val)
{
	// NaN fails both comparisons below and would slip through the clamp, so it becomes the
	// minimum.
	if (std::isnan (val))
		val = getMin ();
	if (val < getMin ())
		val = getMin ();
	else if (val > getMax ())
		val = getMax ();
	if (val != value)
		noteChange ();
	value = val;
}

void CControl::setValueNormalized (float val)
{
	if (std::isnan (val))
		return;
	val = std::fmin (1.f, std::fmax (0.f, val));
	// With a range of -10..10, 0.25 becomes -10 + 0.25 * 20 = -5.
	setValue (getMin () + val * getRange ());
}

float CControl::getValueNormalized () const
{
	const float range = getRange ();
	// An empty range would divide by zero.
	return range == 0.f ? 0.f : (getValue () - getMin ()) / range;
}

void CControl::setMin (float val)
{
	vmin = val;
	bounceValue ();
}

void CControl::setMax (float val)
{
	vmax = val;
	bounceValue ();
}

void CControl::bounceValue ()
{
	const float before = value;
	if (value > getMax ())
		value = getMax ();
	// Tested last, so the minimum wins while the limits are crossed, as between setMin(20) and
	// setMax(30) on a 0..1 control.
	if (value < getMin ())
		value = getMin ();
	if (value != before)
		noteChange ();
}

void CControl::setTag (int32_t val)
{
	if (listener)
		listener->controlTagWillChange (this);
	noteChange ();
	tag = val;
	if (listener)
		listener->controlTagDidChange (this);
}

void CControl::valueChanged ()
{
	if (listener)
		listener->valueChanged (this);
}

void CControl::beginEdit ()
{
	if (editing++ == 0 && listener)
		listener->controlBeginEdit (this);
}

void CControl::endEdit ()
{
	// A surplus end is ignored; a negative count would keep the next beginEdit() from reaching the
	// listener.
	if (editing <= 0)
		return;
	if (--editing == 0 && listener)
		listener->controlEndEdit (this);
}

bool CControl::isDirty () const { return oldValue != value || CView::isDirty (); }

void CControl::setDirty (bool val)
{
	CView::setDirty (val);
	// Clean means the current value counts as drawn; dirty stores -1, which no value in the
	// default 0..1 range equals.
	oldValue = val ? -1.f : value;
}

void CControl::setBackground (CBitmap* background)
{
	if (rebind (pBackground, background))
		setDirty (true);
}

} // namespace VSTGUI
