#include "tests/app/editor/jackpage/JackPageShotsSupport.h"

#include "app/editor/jackpage/PageDecoder.h"
#include "platform/gui/ViewSnapshot.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace editor_test {

void showMomentaryJackPage(HeadlessEditor& editor, uint8_t layout, OX_PedalType type, const int modes[3],
                           const int subModes[3], const std::uint8_t (*keyMaps)[4])
{
	curDevMem.store(OndixDevMem{layout, 0, 3, 0, 0, 0, {0, 0}});
	editor.showJackPage(type, 2, 9, 4, 7);
	if (pageLayoutOf(type) == PageLayout::Continuous)
	{
		// No switch type to report; and a page would set the curve and the
		// input editors, built unlike any page (the curve up to 127 while Max
		// shows 0, the editors' captions of older firmware).
		editor.setModes(modes, subModes);
		return;
	}
	PageOutput outputs[3];
	for (int o = 0; o < 3; ++o)
		outputs[o] = {modes[o], subModes[o], 0x40};
	PedalMem3 page = jackMemoryPage(type, outputs);
	// Channel 1 on every output: with the other bytes at 0 the page leaves
	// every other control as built.
	page.bytes[1] = page.bytes[2] = page.bytes[16] = 1;
	if (keyMaps)
		std::memcpy(page.bytes + 32, keyMaps, 16);
	editor.editor->jackPage().processPreset(page, type);
	editor.editor->jackPage().serveModeRequests();
}

bool writeWindow(HeadlessEditor& editor, int width, int height, const std::string& dir,
                 const std::string& name)
{
	auto context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(width, height));
	editor.drawWindow(context, 80);
	const std::string path = dir + "/" + name + "-" + std::to_string(width) + ".png";
	if (VSTGUI::writeBitmapToPng(context->getBitmap(), path))
		return true;
	std::fprintf(stderr, "cannot write %s\n", path.c_str());
	return false;
}

int runShots(int argc, char** argv, const std::function<bool(int, int, const std::string&)>& shoot)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
		return 2;
	}
	bool ok = true;
	for (const auto& [w, h] : {std::pair{500, 300}, std::pair{1000, 600}})
		ok = shoot(w, h, argv[1]) && ok;
	return ok ? 0 : 1;
}

} // namespace editor_test
