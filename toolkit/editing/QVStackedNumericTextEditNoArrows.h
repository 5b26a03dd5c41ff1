#pragma once
// A stacked numeric editor with a level meter under the field instead of
// step arrows: caption on top, the field below it, the whole box routed to
// the field. The meter follows the field's value; at "off" the caption and
// the meter go inactive. Children are rebuilt after every toolkit size
// change, so child pointers hold only between two rebuilds; their settings
// live here and are written into every new field and meter.
#include "toolkit/editing/QVNumericEditorBox.h"

#include <cstdint>

class QVBasicMeter;
class QVBasicNumbericTextEdit;
class QVTextLabel;

class QVStackedNumericTextEditNoArrows : public QVNumericEditorBox
{
public:
	using QVContainer::tipMan;
	using QVNumericEditorBox::QVNumericEditorBox;

	QVBasicNumbericTextEdit* field = nullptr;
	QVBasicMeter* meter = nullptr;
	QVTextLabel* titleLabel = nullptr;

	// What the field and the meter keep across rebuilds of the children.
	struct Settings
	{
		bool zeroText = false; // the field's "off" at the bottom of the range
		bool usePower = false;
		float exponent = 1.f;
		bool dragByRange = true;
		uint8_t precision = 0;
		CColor meterColor{255, 255, 255, 255};
		CColor meterBackColor{127, 127, 127, 255};
		int meterStyle = 0;
		int helpPage = 0; // the field's manual page (0 none)
		// Tip texts, static (literals): kept as pointers.
		const char* hintTitle = nullptr;
		const char* hintUnit = nullptr;
	};
	Settings settings;

	// Stores the settings and writes them into the parts it has now.
	void setSettings(const Settings& s);

	// Shows a value given by the owner; reports nothing. It enables or
	// disables the caption, while the user's changes dim it, so a caption
	// dimmed by the user stays inactive until the user lifts it.
	void setValue(float v);

	void addChildren() override;
	void valueChanged(VSTGUI::CControl* control) override;
	void setCanSee(bool flag) override;
	void zeroPointers() override;

private:
	void applySettings();
};
