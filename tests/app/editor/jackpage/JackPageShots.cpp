// Writes PNG pictures of the jack page, headless, for looking at the layout
// by pedal type and by mode: jack_page_shots OUTDIR.
#include "tests/app/editor/HeadlessEditor.h"

#include "app/views/InputType.h"
#include "platform/gui/ViewSnapshot.h"

#include <cstdio>
#include <string>

namespace {

struct Shot
{
	const char* name;
	OX_PedalType type;
	int modes[3];
	int subModes[3];
	int then = -1; // the type the jack is reported as afterwards (-1 none)
};

const Shot kShots[] = {
    {"type0", kPedalExpression, {1, 1, 1}, {0, 0, 0}},
    {"type1", kPedalSustain, {1, 1, 1}, {0, 0, 0}},
    {"type3", kPedalFootswitch, {1, 1, 1}, {0, 0, 0}},
    {"type5", kPedalEncoder, {1, 1, 1}, {0, 0, 0}},
    {"type6", kPedalTripleSwitch, {1, 1, 1}, {0, 0, 0}},
    {"type7", kPedalPiano, {1, 1, 1}, {0, 0, 0}},
    {"type8", kPedalDualSwitch, {1, 1, 1}, {0, 0, 0}},
    {"expression-mode4", kPedalExpression, {4, 1, 1}, {0, 0, 0}},
    {"expression-mode45", kPedalExpression, {45, 1, 1}, {0, 0, 0}},
    {"hihat-mode10", kPedalHiHat, {10, 1, 1}, {0, 0, 0}},
    {"footswitch-shortlong", kPedalFootswitch, {1, 2, 1}, {1, 1, 0}},
    {"footswitch-linked", kPedalFootswitch, {1, 1, 1}, {3, 0, 0}},
    {"footswitch-keystrokes", kPedalFootswitch, {14, 14, 1}, {1, 0, 0}},
    {"type6-sysex-then-type0", kPedalTripleSwitch, {1, 1, 57}, {0, 0, 0}, kPedalExpression},
    {"type3-sysex-then-type1", kPedalFootswitch, {1, 57, 1}, {0, 0, 0}, kPedalSustain},
};

} // namespace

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
		for (const Shot& shot : kShots)
		{
			editor_test::HeadlessEditor editor(w, h);
			if (!editor.attach())
				return 1;
			curDevMem.store(OndixDevMem{11, 0, 3, 0, 0, 0, {0, 0}});
			editor.showJackPage(shot.type, 2, 9, 4, 7);
			// Momentary switches, as most units report them.
			for (int o = 0; o < 3; ++o)
			{
				editor.editor->jackPage.outputFlags[o] = 0x40;
				editor.editor->jackPage.inputType[o]->setValue(1.f);
			}
			editor.setModes(shot.modes, shot.subModes);
			if (shot.then >= 0)
			{
				editor.tick();
				editor.editor->jackPage.setPedalType(static_cast<OX_PedalType>(shot.then));
			}
			editor.enableDrawing();
			auto context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(w, h));
			editor.drawWindow(context, 80);
			const std::string path = dir + "/" + shot.name + "-" + std::to_string(w) + ".png";
			if (!VSTGUI::writeBitmapToPng(context->getBitmap(), path))
			{
				std::fprintf(stderr, "cannot write %s\n", path.c_str());
				++failed;
			}
		}
	return failed == 0 ? 0 : 1;
}
