#pragma once
// A keystroke icon of the jack page: a miniature of the keyboard artwork for
// one keystroke index (2 x output + key slot, its sub-index), with the
// assigned key tinted green and its modifier keys blue. Value 1 while its
// assignment is open in the on-screen keyboard, which a yellow frame shows.
// Setting `flashRequest` and marking it dirty makes its next draw start the
// button's glow. A click reports tag 'kbi' to the listener.
#include "app/views/SingleKeyMap.h"
#include "toolkit/controls/QVButton.h"

class SVGPathView;

class KeyboardIcon : public QVButton
{
public:
	KeyboardIcon(const CRect& rect, IControlListener* listener, float scale, SVGPathView* artworkStore);
	~KeyboardIcon() override;

	SVGPathView* artworkStore;
	SingleKeyMap keyMap;
	bool flashRequest = false;

	// Frame alpha factor by value and hover; 0 draws no frame.
	float frameStrength() const;
	// The tints of the key and the modifiers at glow level `level` (0 to 1).
	static CColor keyColour(float level);
	static CColor modifierColour(float level);

	void drawView(CDrawContext* context, CRect rect) override;
};
