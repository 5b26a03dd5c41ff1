#pragma once
// The on-screen computer keyboard over the jack page, with which one of the
// six keystroke assignments of the current jack is chosen: 104 key buttons
// placed over the keys of the keyboard artwork (scaled by the view's width
// alone) and a close button. Lit keys show the edited assignment; each key
// press changes it, sends it to the unit and jack the keyboard was opened
// on (wherever the unit list has put that unit, and nowhere once it left)
// and copies it into the icon of its keystroke index.
#include "app/views/SingleKeyMap.h"
#include "core/link/BoundUnit.h"
#include "toolkit/views/QVContainer.h"

#include <functional>

class KeyboardIcon;
class SVGPathView;

class KeyboardView : public QVContainer, public VSTGUI::IControlListener
{
public:
	static constexpr int kCloseSlot = 105;
	static constexpr int32_t kCloseTag = 0x636B6264; // 'ckbd'

	// The close button reports 'ckbd' to the listener (the jack page that
	// opens the keyboard).
	KeyboardView(const CRect& rect, float scale, VSTGUI::IControlListener* listener);

	SingleKeyMap keyMap;
	SVGPathView* artworkStore = nullptr;
	// 1 to 104 the keys in table order, 105 the close button; 0 stays empty.
	VSTGUI::CControl* keys[106] = {};
	bool keysBuilt = false;
	int32_t keystrokeIndex = 0;
	KeyboardIcon* icons[6] = {};
	// The unit and jack whose keystrokes the keyboard edits: the current
	// ones when it opened.
	BoundUnit unit;
	int jack = 0;
	// Told after each assignment sent (the jack page notes its edit).
	std::function<void()> sent;

	// Builds the close button and the keys, then lights the edited
	// assignment; nothing while the keyboard artwork is unbuilt.
	void addChildren() override;
	void zeroPointers() override;
	// Retries addChildren while the keys are not built; draws nothing.
	void drawImage(CDrawContext* context) override;
	void drawRect(CDrawContext* context, const CRect& updateRect) override;

	// Loads an assignment and lights its keys; sends nothing.
	void setKeyMap(SingleKeyMap map, int index);
	// Lights (1) or darkens (0) the key of a usage; nothing for a usage
	// without a key.
	void setKeyFromValue(int usage, float value);
	// Sets the first key with the tag.
	void setKeyValue(long tag, float value);
	// A key was switched: the assignment changes at most once, then it is
	// copied into the icon and sent to the keyboard's unit and jack.
	void valueChanged(VSTGUI::CControl* control) override;

	CBaseObject* newCopy() const override { return nullptr; }

private:
	KeyboardIcon* iconOfIndex() const;
	void send() const;
};
