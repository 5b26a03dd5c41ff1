// Writes PNG pictures of the jack page with the on-screen keyboard open over
// a footswitch whose two outputs send keystrokes, their icons assigned:
// keyboard_shots OUTDIR (keyboard-500.png, keyboard-1000.png).
#include "tests/app/editor/jackpage/JackPageShotsSupport.h"

#include "app/editor/ControlTags.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "platform/gui/CFrame.h"

#include <cstdint>
#include <string>

int main(int argc, char** argv)
{
	using namespace editor_test;
	return runShots(argc, argv, [](int w, int h, const std::string& dir) {
		HeadlessEditor editor(w, h);
		if (!editor.attach())
			return false;
		const int modes[3] = {14, 14, 1}, subModes[3] = {1, 0, 0};
		// Ctrl+Shift+A, Esc with left Alt and right Shift, Space, F5.
		const std::uint8_t maps[4][4] = {{0, 0x05, 4, 0}, {0, 0x42, 41, 0}, {0, 0, 44, 0}, {0, 0x10, 62, 0}};
		showMomentaryJackPage(editor, 13, kPedalFootswitch, modes, subModes, maps);
		editor.enableDrawing();
		Editor& e = *editor.editor;

		// Open for keystroke index 1, as a click on its icon does.
		KeyboardIcon* icon = pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 1);
		icon->setValue(1.f);
		const VSTGUI::CRect r =
		    QVDrawTools::getSmallerRect(e.views().mainContainer->getViewSize(), 0.995, 0.585, 10);
		auto* view = new KeyboardView(r, e.views().mainContainer->getScaler(), &e);
		view->artworkStore = e.views().artwork;
		view->setKeyMap(icon->keyMap, 1);
		for (int i = 0; i < 6; ++i)
			view->icons[i] = pageControl<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, i);
		e.getFrame()->addView(view);
		return writeWindow(editor, w, h, dir, "keyboard");
	});
}
