/*
 * Holds the drawings as plain members generated from one macro list, and builds them bit by bit as
 * the view is drawn. The list is expanded here into the member declarations and in members() into
 * rows of names, build place and address. The constructor sorts those rows by place into
 * buildOrder, and drawImage has render walk that order, first for requested artworks, then for
 * whichever is next. Once both walks find no work, allBuilt turns later passes into an immediate
 * return.
 */
#pragma once
// The artwork store: one instance of every compiled-in drawing, built from
// its path data one artwork per drawing pass of this tiny view (wanted ones
// first), so that parsing never stalls a frame. Views draw the members
// directly through the pointer the editor hands them.

#include "toolkit/views/QVView.h"

#include <cstddef>
#include <vector>

#include "artwork/devices/SVG_NOHUB.h"
#include "artwork/devices/SVG_OXIO.h"
#include "artwork/devices/SVG_OXIOB4R2.h"
#include "artwork/devices/SVG_OXIOB4_BACK.h"
#include "artwork/devices/SVG_OXIOB4_FRONT.h"
#include "artwork/devices/SVG_OXIOB4_WIRING.h"
#include "artwork/devices/SVG_OXIO_BACK.h"
#include "artwork/devices/SVG_OXIO_WIRING.h"
#include "artwork/devices/SVG_OXQ.h"
#include "artwork/devices/SVG_OXQ_FRONT.h"
#include "artwork/devices/SVG_OXQ_WIRING.h"
#include "artwork/devices/SVG_OX_BACK.h"
#include "artwork/devices/SVG_OX_FRONT.h"
#include "artwork/devices/SVG_OX_WIRING.h"
#include "artwork/encoder/SVG_ENCODER_BASE.h"
#include "artwork/encoder/SVG_ENCODER_BUTTON_UP1.h"
#include "artwork/encoder/SVG_ENCODER_BUTTON_UP2.h"
#include "artwork/encoder/SVG_ENCODER_COMPLETE.h"
#include "artwork/icons/SVG_ABOUT.h"
#include "artwork/icons/SVG_ADVANCED.h"
#include "artwork/icons/SVG_AFTERTOUCH.h"
#include "artwork/icons/SVG_ANALYSE.h"
#include "artwork/icons/SVG_AT_ICON.h"
#include "artwork/icons/SVG_AUTO_ICON.h"
#include "artwork/icons/SVG_CC_ICON.h"
#include "artwork/icons/SVG_CLOSE_ICON.h"
#include "artwork/icons/SVG_COG.h"
#include "artwork/icons/SVG_COG2.h"
#include "artwork/icons/SVG_CONTROL_CHANGE.h"
#include "artwork/icons/SVG_DELETE.h"
#include "artwork/icons/SVG_DUPLICATE_ICON.h"
#include "artwork/icons/SVG_FILTER.h"
#include "artwork/icons/SVG_FILTER_DOWN.h"
#include "artwork/icons/SVG_FILTER_UP.h"
#include "artwork/icons/SVG_FIRMWARE_ICON.h"
#include "artwork/icons/SVG_GLOBAL.h"
#include "artwork/icons/SVG_GLOBAL_CHAN.h"
#include "artwork/icons/SVG_HIHAT_MODE.h"
#include "artwork/icons/SVG_INFO.h"
#include "artwork/icons/SVG_JACK.h"
#include "artwork/icons/SVG_KEY_PRESS.h"
#include "artwork/icons/SVG_LOAD_PRESET.h"
#include "artwork/icons/SVG_LOOP.h"
#include "artwork/icons/SVG_MIDI_MODES.h"
#include "artwork/icons/SVG_MIDI_PORT.h"
#include "artwork/icons/SVG_MORE.h"
#include "artwork/icons/SVG_NEWPRESET_ICON.h"
#include "artwork/icons/SVG_NOTE.h"
#include "artwork/icons/SVG_NOTE_MODE.h"
#include "artwork/icons/SVG_NUMBERS.h"
#include "artwork/icons/SVG_PDF_MANUAL.h"
#include "artwork/icons/SVG_PITCHBEND.h"
#include "artwork/icons/SVG_POL_REVERSED.h"
#include "artwork/icons/SVG_POL_STRAIGHT.h"
#include "artwork/icons/SVG_POWER_ICON.h"
#include "artwork/icons/SVG_PRESETS_ICON.h"
#include "artwork/icons/SVG_PRESS_RELEASE.h"
#include "artwork/icons/SVG_PROGRAM_CHANGE.h"
#include "artwork/icons/SVG_REALTIME.h"
#include "artwork/icons/SVG_REFRESH.h"
#include "artwork/icons/SVG_RENAME_ICON.h"
#include "artwork/icons/SVG_RESET.h"
#include "artwork/icons/SVG_ROUTING.h"
#include "artwork/icons/SVG_SAVE.h"
#include "artwork/icons/SVG_SAVE_ICON.h"
#include "artwork/icons/SVG_SHORT_LONG.h"
#include "artwork/icons/SVG_STATE.h"
#include "artwork/icons/SVG_SYSEX.h"
#include "artwork/icons/SVG_TIPS.h"
#include "artwork/icons/SVG_TOP_MOST.h"
#include "artwork/icons/SVG_TRANSPOSE.h"
#include "artwork/icons/SVG_USB_B_PORT.h"
#include "artwork/icons/SVG_USB_PORT.h"
#include "artwork/icons/SVG_USB_SYM.h"
#include "artwork/icons/SVG_WAND.h"
#include "artwork/icons/SVG_WATCH_VIDEO.h"
#include "artwork/icons/SVG_YOUTUBE.h"
#include "artwork/keyboards/SVG_KEYBOARD_TRANSPOSE.h"
#include "artwork/keyboards/SVG_Keyboard.h"
#include "artwork/pedals/SVG_EXP_ARM.h"
#include "artwork/pedals/SVG_EXP_BODY.h"
#include "artwork/pedals/SVG_Footswitch.h"
#include "artwork/pedals/SVG_Footswitch_a.h"
#include "artwork/pedals/SVG_Footswitch_b.h"
#include "artwork/pedals/SVG_HH_ARM.h"
#include "artwork/pedals/SVG_HH_BODY.h"
#include "artwork/pedals/SVG_SOFT_POT.h"
#include "artwork/pedals/SVG_SOFT_POT_HL.h"
#include "artwork/pedals/SVG_SUS_ARM.h"
#include "artwork/pedals/SVG_SUS_BODY.h"
#include "artwork/sets/MARSHALL_COMPLETE.h"
#include "artwork/sets/SVG_3BUTTON_FOOTSWITCH_BASE.h"
#include "artwork/sets/SVG_MARSHALL_BASE.h"
#include "artwork/sets/SVG_NORD_TRIPLE_BASE.h"
#include "artwork/sets/SVG_NORD_TRIPLE_COMPLETE.h"
#include "artwork/sets/SVG_NORD_TRIPLE_DOWN.h"
#include "artwork/sets/SVG_NORD_TRIPLE_UP.h"
#include "artwork/sets/SVG_SWITCH_BODY.h"
#include "artwork/sets/SVG_SWITCH_BUTTON.h"
#include "artwork/sets/TRIPLE_BUTTON_SWITCH_COMPLETE.h"

// Every member, in declaration order: X(class, member, build place). Place 0
// is outside the build rounds (the sets' parts, built through their sets,
// and SVG_STATE). This list is the store's one source of its members.
#define NB_ARTWORK_STORE_MEMBERS(X)                                                                          \
	X(SVG_Footswitch, mSVG_Footswitch, 5)                                                                    \
	X(SVG_Footswitch_a, mSVG_Footswitch_a, 6)                                                                \
	X(SVG_Footswitch_b, mSVG_Footswitch_b, 7)                                                                \
	X(SVG_EXP_BODY, mSVG_EXP_BODY, 3)                                                                        \
	X(SVG_EXP_ARM, mSVG_EXP_ARM, 4)                                                                          \
	X(SVG_SUS_ARM, mSVG_SUS_ARM, 8)                                                                          \
	X(SVG_SUS_BODY, mSVG_SUS_BODY, 9)                                                                        \
	X(SVG_HH_BODY, mSVG_HH_BODY, 1)                                                                          \
	X(SVG_HH_ARM, mSVG_HH_ARM, 2)                                                                            \
	X(SVG_SWITCH_BODY, mSVG_SWITCH_BODY, 0)                                                                  \
	X(SVG_SWITCH_BUTTON, mSVG_SWITCH_BUTTON, 0)                                                              \
	X(SVG_MARSHALL_BASE, mSVG_MARSHALL_BASE, 0)                                                              \
	X(SVG_3BUTTON_FOOTSWITCH_BASE, mSVG_3BUTTON_FOOTSWITCH_BASE, 0)                                          \
	X(TRIPLE_BUTTON_SWITCH_COMPLETE, mTRIPLE_BUTTON_SWITCH_COMPLETE, 31)                                     \
	X(MARSHALL_COMPLETE, mMARSHALL_COMPLETE, 32)                                                             \
	X(SVG_ENCODER_BASE, mSVG_ENCODER_BASE, 10)                                                               \
	X(SVG_ENCODER_BUTTON_UP1, mSVG_ENCODER_BUTTON_UP1, 11)                                                   \
	X(SVG_ENCODER_BUTTON_UP2, mSVG_ENCODER_BUTTON_UP2, 12)                                                   \
	X(SVG_ENCODER_COMPLETE, mSVG_ENCODER_COMPLETE, 13)                                                       \
	X(SVG_NORD_TRIPLE_BASE, mSVG_NORD_TRIPLE_BASE, 0)                                                        \
	X(SVG_NORD_TRIPLE_UP, mSVG_NORD_TRIPLE_UP, 0)                                                            \
	X(SVG_NORD_TRIPLE_DOWN, mSVG_NORD_TRIPLE_DOWN, 0)                                                        \
	X(SVG_NORD_TRIPLE_COMPLETE, mSVG_NORD_TRIPLE_COMPLETE, 30)                                               \
	X(SVG_SOFT_POT, mSVG_SOFT_POT, 14)                                                                       \
	X(SVG_SOFT_POT_HL, mSVG_SOFT_POT_HL, 15)                                                                 \
	X(SVG_AUTO_ICON, mSVG_AUTO_ICON, 64)                                                                     \
	X(SVG_POL_REVERSED, mSVG_POL_REVERSED, 65)                                                               \
	X(SVG_POL_STRAIGHT, mSVG_POL_STRAIGHT, 66)                                                               \
	X(SVG_PROGRAM_CHANGE, mSVG_PROGRAM_CHANGE, 16)                                                           \
	X(SVG_CONTROL_CHANGE, mSVG_CONTROL_CHANGE, 17)                                                           \
	X(SVG_NOTE, mSVG_NOTE, 18)                                                                               \
	X(SVG_HIHAT_MODE, mSVG_HIHAT_MODE, 19)                                                                   \
	X(SVG_NOTE_MODE, mSVG_NOTE_MODE, 20)                                                                     \
	X(SVG_AFTERTOUCH, mSVG_AFTERTOUCH, 21)                                                                   \
	X(SVG_KEY_PRESS, mSVG_KEY_PRESS, 22)                                                                     \
	X(SVG_REALTIME, mSVG_REALTIME, 23)                                                                       \
	X(SVG_SYSEX, mSVG_SYSEX, 24)                                                                             \
	X(SVG_STATE, mSVG_STATE, 0)                                                                              \
	X(SVG_GLOBAL_CHAN, mSVG_GLOBAL_CHAN, 25)                                                                 \
	X(SVG_TRANSPOSE, mSVG_TRANSPOSE, 26)                                                                     \
	X(SVG_PITCHBEND, mSVG_PITCHBEND, 27)                                                                     \
	X(SVG_PRESS_RELEASE, mSVG_PRESS_RELEASE, 28)                                                             \
	X(SVG_SHORT_LONG, mSVG_SHORT_LONG, 29)                                                                   \
	X(SVG_MIDI_PORT, mSVG_MIDI_PORT, 33)                                                                     \
	X(SVG_USB_SYM, mSVG_USB_SYM, 34)                                                                         \
	X(SVG_COG, mSVG_COG, 35)                                                                                 \
	X(SVG_COG2, mSVG_COG2, 36)                                                                               \
	X(SVG_JACK, mSVG_JACK, 37)                                                                               \
	X(SVG_Keyboard, mSVG_Keyboard, 38)                                                                       \
	X(SVG_ABOUT, mSVG_ABOUT, 39)                                                                             \
	X(SVG_MIDI_MODES, mSVG_MIDI_MODES, 40)                                                                   \
	X(SVG_GLOBAL, mSVG_GLOBAL, 41)                                                                           \
	X(SVG_WATCH_VIDEO, mSVG_WATCH_VIDEO, 42)                                                                 \
	X(SVG_USB_PORT, mSVG_USB_PORT, 43)                                                                       \
	X(SVG_SAVE, mSVG_SAVE, 44)                                                                               \
	X(SVG_DELETE, mSVG_DELETE, 45)                                                                           \
	X(SVG_LOOP, mSVG_LOOP, 46)                                                                               \
	X(SVG_LOAD_PRESET, mSVG_LOAD_PRESET, 47)                                                                 \
	X(SVG_ROUTING, mSVG_ROUTING, 48)                                                                         \
	X(SVG_RENAME_ICON, mSVG_RENAME_ICON, 87)                                                                 \
	X(SVG_SAVE_ICON, mSVG_SAVE_ICON, 49)                                                                     \
	X(SVG_DUPLICATE_ICON, mSVG_DUPLICATE_ICON, 86)                                                           \
	X(SVG_PRESETS_ICON, mSVG_PRESETS_ICON, 50)                                                               \
	X(SVG_FIRMWARE_ICON, mSVG_FIRMWARE_ICON, 51)                                                             \
	X(SVG_NEWPRESET_ICON, mSVG_NEWPRESET_ICON, 52)                                                           \
	X(SVG_REFRESH, mSVG_REFRESH, 53)                                                                         \
	X(SVG_ANALYSE, mSVG_ANALYSE, 54)                                                                         \
	X(SVG_POWER_ICON, mSVG_POWER_ICON, 55)                                                                   \
	X(SVG_AT_ICON, mSVG_AT_ICON, 56)                                                                         \
	X(SVG_WAND, mSVG_WAND, 57)                                                                               \
	X(SVG_PDF_MANUAL, mSVG_PDF_MANUAL, 58)                                                                   \
	X(SVG_KEYBOARD_TRANSPOSE, mSVG_KEYBOARD_TRANSPOSE, 59)                                                   \
	X(SVG_MORE, mSVG_MORE, 60)                                                                               \
	X(SVG_RESET, mSVG_RESET, 61)                                                                             \
	X(SVG_PDF_MANUAL, mSVG_PDF_MANUAL2, 62)                                                                  \
	X(SVG_YOUTUBE, mSVG_YOUTUBE, 63)                                                                         \
	X(SVG_OXIO, mSVG_OXIO, 67)                                                                               \
	X(SVG_OXIOB4_FRONT, mSVG_OXIOB4_FRONT, 68)                                                               \
	X(SVG_OXIOB4_BACK, mSVG_OXIOB4_BACK, 69)                                                                 \
	X(SVG_OXIOB4R2, mSVG_OXIOB4R2, 75)                                                                       \
	X(SVG_OXQ, mSVG_OXQ, 70)                                                                                 \
	X(SVG_OXQ_FRONT, mSVG_OXQ_FRONT, 71)                                                                     \
	X(SVG_OX_FRONT, mSVG_OX_FRONT, 72)                                                                       \
	X(SVG_OX_BACK, mSVG_OX_BACK, 73)                                                                         \
	X(SVG_OXIO_BACK, mSVG_OXIO_BACK, 74)                                                                     \
	X(SVG_CLOSE_ICON, mSVG_CLOSE_ICON, 88)                                                                   \
	X(SVG_OXIO_WIRING, mSVG_OXIO_WIRING, 76)                                                                 \
	X(SVG_OXIOB4_WIRING, mSVG_OXIOB4_WIRING, 77)                                                             \
	X(SVG_OXQ_WIRING, mSVG_OXQ_WIRING, 78)                                                                   \
	X(SVG_OX_WIRING, mSVG_OX_WIRING, 79)                                                                     \
	X(SVG_NOHUB, mSVG_NOHUB, 80)                                                                             \
	X(SVG_INFO, mSVG_INFO, 89)                                                                               \
	X(SVG_TIPS, mSVG_TIPS, 90)                                                                               \
	X(SVG_NUMBERS, mSVG_NUMBERS, 91)                                                                         \
	X(SVG_TOP_MOST, mSVG_TOP_MOST, 92)                                                                       \
	X(SVG_USB_B_PORT, mSVG_USB_B_PORT, 81)                                                                   \
	X(SVG_FILTER, mSVG_FILTER, 82)                                                                           \
	X(SVG_FILTER_UP, mSVG_FILTER_UP, 83)                                                                     \
	X(SVG_FILTER_DOWN, mSVG_FILTER_DOWN, 84)                                                                 \
	X(SVG_ADVANCED, mSVG_ADVANCED, 85)                                                                       \
	X(SVG_CC_ICON, mSVG_CC_ICON, 93)

// The dirty flag drives the building: render sets it before its walk and clears it only when the
// walk finds no work, so a pass that built something leaves the view marked for another. The list
// has 93 rows with a place above 0, each place used once. If each took a single pass, 93 passes
// would build them and the 94th would find nothing and set allBuilt. An artwork can therefore
// still be empty when a view first draws it.
class SVGPathView : public QVView
{
public:
	// One row of the member list, for code that walks the store.
	struct Member
	{
		// The class as written in the list, turned into a string literal by the preprocessor, so
		// it lives as long as the program and must not be freed. It is not unique: SVG_PDF_MANUAL
		// stands in two rows, for mSVG_PDF_MANUAL and mSVG_PDF_MANUAL2, so a search by this name
		// can meet either.
		const char* className;
		// Also a literal from the list, but unique, since a class cannot declare two members of
		// the same name; use this one to tell rows apart. Renaming a member in the list changes
		// this text too, and the compiler will not point out code that compares it with a fixed
		// string.
		const char* memberName;
		// Sort key of the build rounds, lowest first, independent of the position in the list:
		// mSVG_HH_BODY is the eighth row but has place 1 and leads the walk, while mSVG_Footswitch
		// opens the list and comes fifth. Place 0 keeps a row out of buildOrder, though members()
		// still returns it. Only the relative order counts, so gaps do no harm, and rows of equal
		// place would keep their list order because the sort is stable.
		int buildPlace;
		// Address of the member inside the store, converted to the common base, so each class in
		// the list must derive from QV_SVG_BaseObject. The row does not own it: it must not be
		// deleted, and it is valid only while the store exists. It is not const because building
		// changes the artwork, which is also why members() is not a const method.
		QV_SVG_BaseObject* artwork;
	};

	// Needs no drawing context and builds no paths. Its body runs after the artworks have been
	// constructed, so it can hand the parts to the sets and take the members' addresses.
	// mSVG_SWITCH_BODY and mSVG_SWITCH_BUTTON are wired to two sets,
	// mTRIPLE_BUTTON_SWITCH_COMPLETE and mMARSHALL_COMPLETE, so a change to either part has to
	// suit both.
	SVGPathView(const CRect& rect, float scale);
	// A copied buildOrder would still point to the artworks of the source. The copy's drawing
	// passes would then build the source's members, leave its own empty, and follow dangling
	// pointers once the source was gone.
	SVGPathView(const SVGPathView&) = delete;
	// Assignment would do the same to an existing store: its order would be overwritten with
	// addresses inside the other object, and its own artworks would drop out of the rounds.
	// Declaring these two also keeps the compiler from generating move operations, so the store
	// stays at one address for the views that point to it.
	SVGPathView& operator=(const SVGPathView&) = delete;

// Turns a row into a declaration by value, so the row of SVG_COG declares one SVG_COG named
// mSVG_COG; the place is not used here. By value means the compiler needs the full class, hence
// the includes above. A new artwork takes its include and one row; the declaration, the entry in
// members() and the build round follow from that. Rows other than the last end in a backslash, so
// appending a row means adding one to the row before it.
#define NB_ARTWORK_DECLARE(cls, member, place) cls member;
	// List order is construction order, and destruction runs in reverse. The parts of the wired
	// sets stand before their sets, so they exist earlier and outlive them; keep that when moving
	// rows. The two SVG_PDF_MANUAL rows are separate objects with places 58 and 62, each built in
	// its own round.
	NB_ARTWORK_STORE_MEMBERS(NB_ARTWORK_DECLARE)
#undef NB_ARTWORK_DECLARE

	bool allBuilt = false;

	// One building step per pass; draws nothing visible.
	void drawImage(CDrawContext* context) override;
	// One walk over the build rounds: true when it built a member (or, with
	// onlyRequested false, met one that is being built).
	bool render(CDrawContext* context, bool onlyRequested);

	// Every member in declaration order.
	std::vector<Member> members();
	// The build rounds, first to last.
	const std::vector<QV_SVG_BaseObject*>& getBuildOrder() const { return buildOrder; }

	// Goes with the deleted copy constructor: the store cannot be cloned, and a caller asking for
	// a copy gets null, so it has to test the result before using it.
	CBaseObject* newCopy() const override { return nullptr; }

private:
	// Filled once, in the constructor, from the rows with a place above 0. The pointers are
	// borrowed from the members above and never null. render starts at the front each time instead
	// of remembering a position, so an artwork requested late can still be found, whatever its
	// place. Declared after the artworks, the vector is destroyed before them and so never holds a
	// dangling pointer.
	std::vector<QV_SVG_BaseObject*> buildOrder;
};
