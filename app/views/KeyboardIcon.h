#pragma once
// A keystroke icon of the jack page: a miniature of the keyboard for one
// keystroke index (2 x output + key slot, its sub-index). Value 1 while its
// assignment is open in the on-screen keyboard, which a yellow frame shows.
// Setting `flashRequest` and marking it dirty makes its next draw start the
// button's glow. A click reports tag 'kbi' to the listener.
#include "app/views/SingleKeyMap.h"
#include "toolkit/controls/QVButton.h"

class SVGPathView;

class KeyboardIcon : public QVButton
{
public:
	static constexpr int32_t kTag = fourCC("kbi");

	KeyboardIcon(const CRect& rect, IControlListener* listener, float scale, SVGPathView* artworkStore);
	~KeyboardIcon() override;

	SVGPathView* artworkStore;
	SingleKeyMap keyMap;
	bool flashRequest = false;

	void drawView(CDrawContext* context, CRect rect) override;
};
