// The command line of notaboard-host.
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace NotaboardHost;

// Puts the program name in front, because a real argument list starts with it. The array has no
// closing null pointer, so the count alone marks its end.
NotaboardHost::ParseResult parse(std::vector<const char*> args)
{
	args.insert(args.begin(), "notaboard-host");
	return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(HostOptionsTest, Accepted)
{
	ParseResult r = parse({"B.vst3"});
	ASSERT_TRUE(r.ok) << r.error;
	EXPECT_EQ(r.options.bundle, "B.vst3");
	EXPECT_EQ(r.options.editor, EditorMode::IfAvailable);

	r = parse({"--editor", "--seconds", "3", "--screenshot", "shot.png", "--no-run-loop", "B.vst3"});
	ASSERT_TRUE(r.ok) << r.error;
	EXPECT_EQ(r.options.editor, EditorMode::Required);
	EXPECT_EQ(r.options.editorOptions.seconds, 3);
	EXPECT_EQ(r.options.editorOptions.screenshotPng, "shot.png");
	EXPECT_TRUE(r.options.editorOptions.noRunLoop);
	// Options that are not given keep their defaults, and both repeat counts default to 0.
	EXPECT_EQ(r.options.editorOptions.reattachCount, 0);

	EXPECT_EQ(r.options.editorOptions.reopenCount, 0);

	r = parse({"--reattach", "3", "--reopen", "2", "B.vst3"});
	ASSERT_TRUE(r.ok) << r.error;
	EXPECT_EQ(r.options.editorOptions.reattachCount, 3);
	EXPECT_EQ(r.options.editorOptions.reopenCount, 2);

	// Options may also follow the bundle, and 0 is a valid number of blocks.
	r = parse({"B.vst3", "--no-editor", "--blocks", "0"});
	ASSERT_TRUE(r.ok) << r.error;
	EXPECT_EQ(r.options.editor, EditorMode::Off);
	EXPECT_EQ(r.options.blocks, 0);
	EXPECT_EQ(r.options.reloads, 0);

	// Loading again needs no editor: a host scanning modules does it too.
	r = parse({"B.vst3", "--no-editor", "--reload", "2"});
	ASSERT_TRUE(r.ok) << r.error;
	EXPECT_EQ(r.options.reloads, 2);

	r = parse({"--help"});
	// Help is accepted without a bundle, which would otherwise be an error, as the empty row in
	// the next test shows.
	EXPECT_TRUE(r.ok && r.help);
}

TEST(HostOptionsTest, Refused)
{
	// An option that needs a value takes the next argument whatever it looks like, so "--seconds
	// B.vst3" fails on the value. 99999999999 is all digits but does not fit a 32-bit int. Options
	// that need the editor are refused together with --no-editor.
	const std::vector<std::vector<const char*>> rows = {
	    {},
	    {"A.vst3", "B.vst3"},
	    {"--seconds", "B.vst3"},
	    {"B.vst3", "--seconds"},
	    {"--seconds", "-1", "B.vst3"},
	    {"--seconds", "2x", "B.vst3"},
	    {"--seconds", "99999999999", "B.vst3"},
	    {"--blocks", "", "B.vst3"},
	    {"--screenshot", "", "B.vst3"},
	    {"--frobnicate", "B.vst3"},
	    {"--no-editor", "--screenshot", "s.png", "B.vst3"},
	    {"--reattach", "B.vst3"},
	    {"--reattach", "-2", "B.vst3"},
	    {"--reattach", "two", "B.vst3"},
	    {"--no-editor", "--reattach", "1", "B.vst3"},
	    {"--reopen", "B.vst3"},
	    {"--reopen", "-1", "B.vst3"},
	    {"--no-editor", "--reopen", "1", "B.vst3"},
	    {"B.vst3", "--reload"},
	    {"--reload", "once", "B.vst3"},
	};
	for (const auto& args : rows)
	{
		ParseResult r = parse(args);
		EXPECT_FALSE(r.ok) << (args.empty() ? "(no arguments)" : args[0]);
		// A refusal must also explain itself, since the error text is what a user can be shown.
		EXPECT_FALSE(r.error.empty());
	}
}

} // namespace
