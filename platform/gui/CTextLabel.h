#pragma once

#include "platform/gui/CParamDisplay.h"
#include "platform/gui/UTF8String.h"

#include <vector>

namespace VSTGUI {

// A display of a fixed text instead of the value.
class CTextLabel : public CParamDisplay
{
public:
	enum TextTruncateMode
	{
		kTruncateNone = 0,
		kTruncateHead,
		kTruncateTail,
	};

	CTextLabel (const CRect& size, UTF8StringPtr txt = nullptr, CBitmap* background = nullptr,
	            const int32_t style = 0);
	CTextLabel (const CTextLabel& other);

	virtual void setText (const UTF8String& txt);
	virtual const UTF8String& getText () const { return text; }
	virtual void setTextTruncateMode (TextTruncateMode mode);
	TextTruncateMode getTextTruncateMode () const { return textTruncateMode; }
	const UTF8String& getTruncatedText () const { return truncatedText; }

	void draw (CDrawContext* context) override;
	void setViewSize (const CRect& rect, bool invalid = true) override;

protected:
	void calculateTruncatedText ();

	TextTruncateMode textTruncateMode{kTruncateNone};
	UTF8String text;
	UTF8String truncatedText;
};

// A label whose text breaks into lines at "\n" and, with kWrap, at the width.
class CMultiLineTextLabel : public CTextLabel
{
public:
	enum class LineLayout
	{
		clip,     // lines wider than the view are clipped
		truncate, // lines wider than the view are truncated
		wrap,     // lines wider than the view wrap at word boundaries
	};

	explicit CMultiLineTextLabel (const CRect& size);
	CMultiLineTextLabel (const CMultiLineTextLabel&) = default;

	void setLineLayout (LineLayout layout);
	LineLayout getLineLayout () const { return lineLayout; }
	// The view's height follows the text.
	void setAutoHeight (bool state);
	bool getAutoHeight () const { return autoHeight; }
	void setVerticalCentered (bool state);
	bool getVerticalCentered () const { return verticalCentered; }
	CCoord getMaxLineWidth ();

	void setText (const UTF8String& txt) override;
	void setFont (CFontRef font) override;
	void setTextInset (const CPoint& p) override;
	void drawRect (CDrawContext* context, const CRect& updateRect) override;
	void setViewSize (const CRect& rect, bool invalid = true) override;

private:
	struct Line
	{
		CRect r;
		std::string str;
	};
	void recalculateLines (CDrawContext* context);
	void recalculateHeight ();

	LineLayout lineLayout{LineLayout::clip};
	bool autoHeight{false};
	bool verticalCentered{false};
	std::vector<Line> lines;
};

} // namespace VSTGUI
