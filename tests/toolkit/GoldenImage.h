#pragma once
// Comparison of a drawn image with a reviewed PNG in tests/toolkit/golden.
// With NB_TOOLKIT_UPDATE_GOLDEN set the image is written there instead.

#include "platform/gui/CBitmap.h"
#include "platform/gui/ViewSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

inline testing::AssertionResult matchesGolden(VSTGUI::CBitmap* image, const std::string& name)
{
	const std::string path = std::string(NB_TOOLKIT_GOLDEN_DIR) + "/" + name + ".png";
	if (std::getenv("NB_TOOLKIT_UPDATE_GOLDEN"))
	{
		if (!VSTGUI::writeBitmapToPng(image, path))
			return testing::AssertionFailure() << "cannot write " << path;
		return testing::AssertionSuccess() << "wrote " << path;
	}
	auto golden = VSTGUI::readBitmapFromPng(path);
	if (!golden)
		return testing::AssertionFailure() << "missing " << path << " (NB_TOOLKIT_UPDATE_GOLDEN=1 writes it)";
	const int w = static_cast<int>(image->getWidth()), h = static_cast<int>(image->getHeight());
	if (golden->getWidth() != w || golden->getHeight() != h)
		return testing::AssertionFailure() << name << ": golden size differs";
	// Pixels whose channels differ by more than 8 count as different; a few
	// edge pixels may round differently on another rasteriser build.
	int different = 0;
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w; ++x)
		{
			const uint32_t a = golden->getPixel(x, y), b = image->getPixel(x, y);
			int worst = 0;
			for (int shift = 0; shift < 32; shift += 8)
				worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
			if (worst > 8)
				++different;
		}
	if (different <= w * h / 500)
		return testing::AssertionSuccess();
	VSTGUI::writeBitmapToPng(image, name + "-actual.png");
	return testing::AssertionFailure() << name << ": " << different << " pixels differ; this run's image is "
	                                   << name << "-actual.png";
}
