/*
 * Turns the argument list into a ParseResult in one pass from left to right, then checks the rules
 * that depend on the whole line. Options that take a value consume the argument after them, and
 * numbers must also pass a range check. The first error ends the parse with a message and leaves
 * ok false. A help request also ends it, but with ok true, so a caller has to look at help before
 * using the options.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <string_view>

namespace NotaboardHost {

namespace {

// The whole text must be one decimal number within min and max, both included; out is written only
// on success, so a refused value leaves the default in place.
bool parseCount(std::string_view text, int min, int max, int& out)
{
	int value = 0;
	auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
	// For "5s" from_chars reads 5 and stops at the "s", so end is not the end of the text and the
	// value is refused. Empty text and numbers too large for an int come back as an error in ec.
	if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
		return false;
	out = value;
	return true;
}

} // namespace

const char* usageText()
{
	return "usage: notaboard-host [options] BUNDLE.vst3\n"
	       "Loads a VST3 bundle, prints its factory and classes, creates the processor\n"
	       "and the controller, processes a few blocks, round-trips both states and,\n"
	       "when the controller offers one and DISPLAY is set, opens the editor.\n"
	       "  --editor           the editor must open (fails when there is none)\n"
	       "  --no-editor        do not ask for the editor\n"
	       "  --seconds N        close the editor after N seconds (default: when closed)\n"
	       "  --screenshot FILE  save the editor window as PNG before closing\n"
	       "  --no-run-loop      offer the editor no run loop (its attach must fail)\n"
	       "  --reattach N       remove the editor's view from its window and attach it\n"
	       "                     again N times, one second apart (a docked or hidden window)\n"
	       "  --reopen N         close the editor's window with its view, release the view,\n"
	       "                     create a new one and attach it, N times, one second apart\n"
	       "                     (after any --reattach)\n"
	       "  --reload N         after the run, unload the module and load it again N\n"
	       "                     times, each time with the whole run and the editor\n"
	       "  --blocks N         process calls of the pass-through run (default 4)\n"
	       "  -h, --help         this text\n";
}

ParseResult parseOptions(int argc, const char* const* argv)
{
	ParseResult r;
	auto fail = [&r](std::string message) {
		r.error = std::move(message);
		return r;
	};
	for (int i = 1; i < argc; ++i)
	{
		std::string_view arg = argv[i];
		// Advances the loop's own i, so the loop does not see the value as an argument again. The
		// value is taken whatever it looks like: "--screenshot --editor" names a file "--editor".
		auto value = [&](std::string_view& out) {
			if (i + 1 >= argc)
				return false;
			out = argv[++i];
			return true;
		};
		std::string_view v;
		if (arg == "-h" || arg == "--help")
		{
			r.help = true;
			r.ok = true;
			return r;
		}
		else if (arg == "--editor")
		{
			r.options.editor = EditorMode::Required;
		}
		else if (arg == "--no-editor")
		{
			r.options.editor = EditorMode::Off;
		}
		else if (arg == "--no-run-loop")
		{
			r.options.editorOptions.noRunLoop = true;
		}
		else if (arg == "--seconds")
		{
			if (!value(v) || !parseCount(v, 0, 24 * 3600, r.options.editorOptions.seconds))
				return fail("--seconds needs a whole number of seconds");
		}
		else if (arg == "--screenshot")
		{
			if (!value(v) || v.empty())
				return fail("--screenshot needs a file name");
			r.options.editorOptions.screenshotPng = std::string(v);
		}
		else if (arg == "--reattach")
		{
			if (!value(v) || !parseCount(v, 0, 24 * 3600, r.options.editorOptions.reattachCount))
				return fail("--reattach needs a whole number of times");
		}
		else if (arg == "--reopen")
		{
			if (!value(v) || !parseCount(v, 0, 24 * 3600, r.options.editorOptions.reopenCount))
				return fail("--reopen needs a whole number of times");
		}
		else if (arg == "--reload")
		{
			if (!value(v) || !parseCount(v, 0, 100000, r.options.reloads))
				return fail("--reload needs a whole number of times");
		}
		else if (arg == "--blocks")
		{
			if (!value(v) || !parseCount(v, 0, 100000, r.options.blocks))
				return fail("--blocks needs a whole number");
		}
		else if (arg.starts_with("-"))
		{
			// Has to follow the known options. A bundle whose name begins with a dash needs a path
			// in front, such as "./-x.vst3".
			return fail("unknown option " + std::string(arg));
		}
		else if (!r.options.bundle.empty())
		{
			return fail("only one bundle can be given");
		}
		else
		{
			r.options.bundle = std::string(arg);
		}
	}
	if (r.options.bundle.empty())
		return fail("no bundle given");
	// Checked after the loop because --no-editor may stand before or after the options it
	// excludes. Counts are tested for being nonzero, so "--no-editor --seconds 0" is accepted.
	if (r.options.editor == EditorMode::Off &&
	    (r.options.editorOptions.seconds || !r.options.editorOptions.screenshotPng.empty() ||
	     r.options.editorOptions.noRunLoop || r.options.editorOptions.reattachCount ||
	     r.options.editorOptions.reopenCount))
		return fail("editor options conflict with --no-editor");
	r.ok = true;
	return r;
}

} // namespace NotaboardHost
