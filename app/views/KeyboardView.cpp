#include "app/views/KeyboardView.h"

#include "app/views/KeyboardButton.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/KeystrokeKeys.h"
#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVIconButtons.h"

#include <cstring>

using namespace VSTGUI;

KeyboardView::KeyboardView(const CRect& rect, float scale, VSTGUI::IControlListener* listener)
    : QVContainer(rect, scale, listener, nullptr), jack(oxuf.curJack.load())
{
	unit.bindCurrent();
}

void KeyboardView::addChildren()
{
	const CColor off = alpha(CColor(127, 127, 127, 255), 0.2);
	// Building the artwork needs a drawing context: the icons, which draw
	// the same artwork, normally have built it before the keyboard opens.
	if (!artworkStore || !artworkStore->mSVG_Keyboard.isBuilt())
		return;
	QVPathContainer& art = artworkStore->mSVG_Keyboard;
	const CRect bounds = art.getBounds(nullptr);
	const double A = bounds.getWidth();
	if (A <= 0)
		return;
	keysBuilt = true;

	const double W = getWidth(), H = getHeight();
	const float s = static_cast<float>(W / 650);
	auto* close =
	    new QVCloseButton(getSmallerRect(CRect(0, 0, W, H), 0.1, 0.1, 11), listener, kCloseTag, s, nullptr);
	keys[kCloseSlot] = close;
	addView(close);

	// The artwork's frame starts at its origin: its boxes scale without an
	// offset, by the width alone.
	const double k = static_cast<float>(W / A);
	for (int i = 0; i < keystroke::kKeyCount; ++i)
	{
		const keystroke::Key& key = keystroke::kKeys[i];
		const QVPathNode* node = art.getLayer(key.name, 0);
		if (!node || !node->path)
			continue;
		const CRect box = node->path->getBoundingBox();
		const CRect r(k * box.left, k * box.top, k * box.left + k * box.getWidth(),
		              k * box.top + k * box.getHeight());
		const bool modifier = key.name[0] == 'm';
		const CColor on = alpha(modifier ? CColor(0, 0, 255, 255) : CColor(0, 255, 0, 255), 0.5);
		const bool rightWin = std::strcmp(key.name, "m80") == 0;
		auto* button = new KeyboardButton(r, this, keystroke::tagOf(key.name), key.caption, key.second, s,
		                                  rightWin ? CColor(255, 255, 255, 0) : off, on);
		keys[i + 1] = button;
		addView(button);
	}
	setKeyMap(keyMap, keystrokeIndex);
}

void KeyboardView::zeroPointers()
{
	for (CControl*& key : keys)
		key = nullptr;
}

void KeyboardView::drawImage(CDrawContext*)
{
	if (!keysBuilt)
		addChildren();
}

void KeyboardView::drawRect(CDrawContext* context, const CRect& updateRect)
{
	drawImage(context);
	QVContainer::drawRect(context, updateRect);
	// Dirty until built: the next pass tries again after the store's next
	// building step.
	if (!keysBuilt)
		setDirty(true);
}

void KeyboardView::setKeyValue(long tag, float v)
{
	for (int i = 0; i < kCloseSlot; ++i)
		if (keys[i] && keys[i]->getTag() == tag)
		{
			keys[i]->setValue(v);
			keys[i]->setDirty(true);
			return;
		}
}

void KeyboardView::setKeyFromValue(int usage, float v)
{
	char name[4];
	if (keystroke::keyName(usage, name))
		setKeyValue(keystroke::tagOf(name), v);
}

void KeyboardView::setKeyMap(SingleKeyMap map, int index)
{
	for (int i = 0; i < kCloseSlot; ++i)
		if (keys[i])
		{
			keys[i]->setValue(0.f);
			keys[i]->setDirty(true);
		}
	keyMap = map;
	keystrokeIndex = index;
	for (const keystroke::Modifier& m : keystroke::kModifiers)
		if (map.modifiers() & m.bit)
			setKeyValue(keystroke::tagOf(m.name), 1.f);
	setKeyFromValue(map.usage(), 1.f);
}

void KeyboardView::valueChanged(CControl* control)
{
	const int32_t tag = control->getTag();
	const bool on = control->getValue() > 0.5f;
	std::uint8_t& usage = keyMap.bytes[2];
	std::uint8_t& modifiers = keyMap.bytes[1];
	if (const int u = keystroke::usageOfTag(tag); u > 0)
	{
		if (on)
		{
			// One key at a time: the one chosen before goes dark.
			if (usage != 0)
				setKeyFromValue(usage, 0.f);
			usage = static_cast<std::uint8_t>(u);
		}
		else if (usage == u)
			usage = 0;
	}
	else if (const std::uint8_t bit = keystroke::modifierBitOfTag(tag))
		modifiers = on ? (modifiers | bit) : (modifiers & ~bit);

	if (KeyboardIcon* icon = iconOfIndex())
	{
		icon->keyMap = keyMap;
		icon->setDirty(true);
	}
	send();
}

KeyboardIcon* KeyboardView::iconOfIndex() const
{
	for (int i = 5; i > 0; --i)
		if (icons[i] && icons[i]->getSubIndex() == keystrokeIndex)
			return icons[i];
	return icons[0];
}

void KeyboardView::send() const
{
	const int command = keystroke::keyMapCommand(curDevMem.load().layoutVersion, keystrokeIndex);
	if (command == 0)
		return;
	// The four bytes travel as they are: a float would not keep every pattern.
	std::uint32_t word;
	std::memcpy(&word, keyMap.bytes, sizeof word);
	if (unit.sendRaw(static_cast<unsigned char>(command), word, jack,
	                 static_cast<unsigned char>(keystrokeIndex)) &&
	    sent)
		sent();
}
