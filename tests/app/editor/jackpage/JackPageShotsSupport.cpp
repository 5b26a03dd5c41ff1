#include "tests/app/editor/jackpage/JackPageShotsSupport.h"

#include "app/views/InputType.h"
#include "platform/gui/ViewSnapshot.h"

#include <cstdio>
#include <utility>

namespace editor_test {

void showMomentaryJackPage(HeadlessEditor& editor, uint8_t layout, OX_PedalType type, const int modes[3],
                           const int subModes[3])
{
	curDevMem.store(OndixDevMem{layout, 0, 3, 0, 0, 0, {0, 0}});
	editor.showJackPage(type, 2, 9, 4, 7);
	for (int o = 0; o < 3; ++o)
	{
		editor.editor->jackPage().outputFlags[o] = 0x40;
		editor.editor->jackPage().inputType[o]->setValue(1.f);
	}
	editor.setModes(modes, subModes);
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
