// Writes PNG pictures of the jack page, headless, for looking at the layout
// by pedal type and by mode: jack_page_shots OUTDIR.
#include "tests/app/editor/jackpage/JackPageShotsSupport.h"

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

// The name becomes part of the file name together with the window width, type0 giving
// type0-500.png and type0-1000.png, so two shots of one name would overwrite each other.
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
	using namespace editor_test;
	return runShots(argc, argv, [](int w, int h, const std::string& dir) {
		bool ok = true;
		for (const Shot& shot : kShots)
		{
			// A new editor for each shot keeps what one shot laid out from carrying over into the
			// next picture.
			HeadlessEditor editor(w, h);
			if (!editor.attach())
				return false;
			showMomentaryJackPage(editor, 11, shot.type, shot.modes, shot.subModes);
			if (shot.then >= 0)
			{
				// The first type's modes are laid out before the type changes, so the picture
				// shows what that change leaves of them.
				editor.tick();
				editor.editor->jackPage().setPedalType(static_cast<OX_PedalType>(shot.then));
			}
			editor.enableDrawing();
			// The write stands left of &&, so later pictures are still attempted after one has
			// failed; only a failed attach stops the size early.
			ok = writeWindow(editor, w, h, dir, shot.name) && ok;
		}
		return ok;
	});
}
