#pragma once
// The small pieces of feedback that both forms of position report give:
// flashes of buttons, numeric fields and keystroke icons, the gesture lamps,
// and the MIDI activity flashes of the routing and transformer pages. Every
// target may be absent (null): then nothing happens.
#include "platform/gui/CColor.h"

class GestureSwitches;
class KeyboardIcon;
class OXC_Routing;
class OXC_Transformer;
class QVButton;
class QVCombinationTextEdit;

namespace position_feedback {

// The button's press flash (in its own colour or in colour), and a redraw.
void blink(QVButton* button);
void blink(QVButton* button, const VSTGUI::CColor& colour);
// The number field of the editor lights with strength, only while visible.
void flashField(QVCombinationTextEdit* edit, float strength);
// The editor's normalised value; 0 without an editor.
float valueOf(const QVCombinationTextEdit* edit);
// q strictly nearer to Min's value than to Max's (a tie is Max's).
bool nearerToMin(float q, const QVCombinationTextEdit* min, const QVCombinationTextEdit* max);
// Keystroke icon `index` (0 to 5) flashes at its next draw; any other index
// is ignored.
void flashKeystrokeIcon(KeyboardIcon* const (&icons)[6], int index);
// Sets the two lamps, redrawing on a change.
void setLamps(GestureSwitches* lamps, bool lamp1, bool lamp2);
// Port `port`'s traffic through transformer slot `slot`, on the page: its
// port button and the slot's tab, and the shown slot's value fields in force.
void flashTransformerActivity(OXC_Transformer* page, int port, int slot, const VSTGUI::CColor& colour);
// Port `port`'s traffic on the routing page's switches that are on; the
// transformer switch only when one of `transformerBits` (0x70) is set.
void flashRoutingActivity(OXC_Routing* page, int port, int transformerBits);

} // namespace position_feedback
