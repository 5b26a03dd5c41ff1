/*
 * Shows the model table as equal rows and lets a click choose one. Drawing and hit testing share
 * row, so the text and its click area cannot drift apart.
 */
#include "app/views/DeviceType.h"

#include "core/state/ModelTable.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

DeviceType::DeviceType(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	useFont("Arial", 11, &scaler);
}

void DeviceType::setupFont() { QVFontExt::setupFont(); }

CRect DeviceType::row(int i) const
{
	const CRect v = getViewSize();
	const double h = v.getHeight() / kRows;
	return CRect(v.left, v.top + i * h, v.right, v.top + (i + 1) * h);
}

void DeviceType::drawImage(CDrawContext* context)
{
	setupFont();
	context->setFont(font);
	for (int i = 0; i < kRows; ++i)
	{
		// Row numbers are table indices, and each must have an entry because the pointer is used
		// directly.
		const OX_ModelInfo* m = modelInfo(i);
		context->setFontColor(typeCode == m->usage ? CColor(255, 255, 255, 255) : CColor(127, 127, 127, 255));
		context->drawString(m->code, row(i), kCenterText, true);
	}
}

CMouseEventResult DeviceType::onMouseDown(CPoint& where, const CButtonState&)
{
	for (int i = 0; i < kRows; ++i)
	{
		const CRect r = row(i);
		// The bottom edge belongs to the next row, so no point matches two: at 20 pixels a row, y
		// 40 picks row 2.
		if (where.x >= r.left && where.x < r.right && where.y >= r.top && where.y < r.bottom)
		{
			typeCode = modelInfo(i)->usage;
			invalid();
			valueChanged();
			break;
		}
	}
	return kMouseEventHandled;
}
