#include "app/views/KeyboardIcon.h"

#include "app/views/ControlTagsShared.h"
#include "app/views/KeystrokeKeys.h"
#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

KeyboardIcon::KeyboardIcon(const CRect& rect, IControlListener* listener, float scale,
                           SVGPathView* artworkStore)
    : QVButton(rect, listener, ControlTag::kKeystrokeIcon, nullptr, nullptr, scale, nullptr, nullptr,
               nullptr),
      artworkStore(artworkStore)
{}

KeyboardIcon::~KeyboardIcon()
{
	artworkStore = nullptr;
	clearCache();
}

float KeyboardIcon::frameStrength() const
{
	if (value > 0.5f)
		return mouseOver ? 1.f : 0.7f;
	return mouseOver ? 0.4f : 0.f;
}

CColor KeyboardIcon::keyColour(float level)
{
	return alpha(alpha(CColor(0, 255, 0, 255), 0.8), 0.6 * level + 0.4);
}

CColor KeyboardIcon::modifierColour(float level)
{
	return alpha(alpha(CColor(0, 0, 255, 255), 0.8), 0.4 * level + 0.4);
}

void KeyboardIcon::drawView(CDrawContext* context, CRect rect)
{
	if (flashRequest)
	{
		startTimer(10, -1.f);
		flashRequest = false;
	}
	// The icon draws uncached, so rect is its view rectangle: the picture,
	// the frame and the layers share it.
	QVPathContainer* art = artworkStore ? &artworkStore->mSVG_Keyboard : nullptr;
	if (art)
		art->draw(context, rect, 3, CColor(255, 255, 255, 0), false, 0);

	if (const float strength = frameStrength(); strength > 0.f)
	{
		context->setFrameColor(alpha(CColor(255, 255, 0, 255), strength));
		context->setLineWidth(scaler);
		context->drawRect(rect, kDrawStroked);
	}
	if (!art)
		return;

	const float level = flashLevel;
	char name[4];
	if (keystroke::keyName(keyMap.usage(), name))
		art->drawLayer(context, rect, name, 3, keyColour(level), 1.f);
	for (const keystroke::Modifier& m : keystroke::kModifiers)
		if (keyMap.modifiers() & m.bit)
			art->drawLayer(context, rect, m.name, 3, modifierColour(level), 1.f);
	if (level != 0.f)
		art->drawLayer(context, rect, "back", 3, alpha(CColor(255, 255, 0, 255), 0.1 * level), 1.f);
}
