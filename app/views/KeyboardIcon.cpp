#include "app/views/KeyboardIcon.h"

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

KeyboardIcon::KeyboardIcon(const CRect& rect, IControlListener* listener, float scale,
                           SVGPathView* artworkStore)
    : QVButton(rect, listener, kTag, nullptr, nullptr, scale, nullptr, nullptr, nullptr),
      artworkStore(artworkStore)
{}

KeyboardIcon::~KeyboardIcon()
{
	artworkStore = nullptr;
	clearCache();
}

void KeyboardIcon::drawView(CDrawContext* context, CRect rect)
{
	if (flashRequest)
	{
		startTimer(10, -1.f);
		flashRequest = false;
	}
	if (artworkStore)
		artworkStore->mSVG_Keyboard.draw(context, rect, 3, CColor(255, 255, 255, 0), false, 0);

	const bool on = value > 0.5f;
	if (!on && !mouseOver)
		return;
	const float strength = on ? (mouseOver ? 1.f : 0.7f) : 0.4f;
	context->setFrameColor(alpha(CColor(255, 255, 0, 255), strength));
	context->setLineWidth(scaler);
	context->drawRect(rect, kDrawStroked);
}
