// Writes PNG pictures of the jack page with the on-screen keyboard open over
// a footswitch whose two outputs send keystrokes, their icons assigned:
// keyboard_shots OUTDIR (keyboard-500.png, keyboard-1000.png).
#include "tests/app/editor/HeadlessEditor.h"

#include "app/views/InputType.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/ViewSnapshot.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
		return 2;
	}
	const std::string dir = argv[1];
	int failed = 0;
	for (const auto& [w, h] : {std::pair{500, 300}, std::pair{1000, 600}})
	{
		editor_test::HeadlessEditor editor(w, h);
		if (!editor.attach())
			return 1;
		curDevMem.store(OndixDevMem{13, 0, 3, 0, 0, 0, {0, 0}});
		editor.showJackPage(kPedalFootswitch, 2, 9, 4, 7);
		Editor& e = *editor.editor;
		for (int o = 0; o < 3; ++o)
		{
			e.jackPage.outputFlags[o] = 0x40;
			e.jackPage.inputType[o]->setValue(1.f);
		}
		const int modes[3] = {14, 14, 1}, subModes[3] = {1, 0, 0};
		editor.setModes(modes, subModes);
		editor.enableDrawing();

		// Ctrl+Shift+A, Esc with left Alt and right Shift, Space, F5.
		const std::uint8_t maps[4][4] = {{0, 0x05, 4, 0}, {0, 0x42, 41, 0}, {0, 0, 44, 0}, {0, 0x10, 62, 0}};
		for (int i = 0; i < 4; ++i)
			for (int b = 0; b < 4; ++b)
				e.jackPage.keyboardIcon[i]->keyMap.bytes[b] = maps[i][b];
		// Open for keystroke index 1, as a click on its icon does.
		KeyboardIcon* icon = e.jackPage.keyboardIcon[1];
		icon->setValue(1.f);
		const VSTGUI::CRect r = QVDrawTools::getSmallerRect(e.mainContainer->getViewSize(), 0.995, 0.585, 10);
		auto* view = new KeyboardView(r, e.mainContainer->getScaler(), &e);
		view->artworkStore = e.artwork;
		view->setKeyMap(icon->keyMap, 1);
		for (int i = 0; i < 6; ++i)
			view->icons[i] = e.jackPage.keyboardIcon[i];
		e.getFrame()->addView(view);

		auto context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(w, h));
		editor.drawWindow(context, 80);
		const std::string path = dir + "/keyboard-" + std::to_string(w) + ".png";
		if (!VSTGUI::writeBitmapToPng(context->getBitmap(), path))
		{
			std::fprintf(stderr, "cannot write %s\n", path.c_str());
			++failed;
		}
	}
	return failed == 0 ? 0 : 1;
}
