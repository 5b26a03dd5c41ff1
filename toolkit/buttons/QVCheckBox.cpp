/*
 * Paints a small square box and, when the value is above 0.5, a tick inside it. Clicks, value and
 * tooltip stay with the base button. drawImage takes the geometry from boxRect and its colours
 * from enabled and value.
 */
#include "toolkit/buttons/QVCheckBox.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

namespace {

const CColor kGrey = CColor::fromRGBA(0x7F7F7FFF);
const CColor kTick = CColor::fromRGBA(0xD4B05CFF);

} // namespace

QVCheckBox::QVCheckBox(const CRect& size, IControlListener* listener, long tag, float scale, CColor boxColour,
                       float boxSize, QVTipMan* tipMan, const char* tipTitle, const char* onText,
                       const char* offText)
    : QVButton(size, listener, tag, nullptr, tipTitle, scale, tipMan, onText, offText), boxSize(boxSize),
      boxColour(boxColour)
{
	flashOnPress = false;
}

QVCheckBox::~QVCheckBox() = default;

CRect QVCheckBox::boxRect() const
{
	const CRect view = getViewSize();
	// The side is cut to whole pixels before centring. A boxSize of 13 at scaler 1.5 gives 19, and
	// in a view 30 high the top offset of 5.5 becomes 5.
	const double b = static_cast<int>(boxSize * scaler);
	const double left = view.left + scaler;
	const double top = view.top + static_cast<int>((view.getHeight() - b) / 2);
	return CRect(left, top, left + b, top + b);
}

void QVCheckBox::drawImage(CDrawContext* context)
{
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	context->setLineWidth(scale);
	const CColor face = cb(boxColour, kGrey, enabled ? 0 : 0.5);
	const CColor tick = enabled ? kTick : alpha(cb(kTick, kGrey, 0.5), 0.5);
	controlpaint::drawCheckBox(context, boxRect(), face, value > 0.5f ? &tick : nullptr, scale);
}
