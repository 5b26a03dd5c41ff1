-- ardour7-lua gui-session.lua SESSION_DIR NAME
-- Makes the session the GUI check opens: one stereo track "T" with
-- "Notaboard VST3" first in its chain, saved. Prints "ids ROUTE PROCESSOR",
-- the ids by which the session's window list names the plug-in's editor.

local dir = assert(arg[1], "usage: gui-session.lua SESSION_DIR NAME")
local name = assert(arg[2], "usage: gui-session.lua SESSION_DIR NAME")

assert(create_session(dir, name, 48000), "create_session failed")
local tracks = Session:new_audio_track(2, 2, nil, 1, "T", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true)
assert(tracks:size() == 1, "new_audio_track made no track")
local track = tracks:front()
local proc = ARDOUR.LuaAPI.new_plugin(Session, "Notaboard VST3", ARDOUR.PluginType.VST3, "")
assert(not proc:isnil(), "Ardour does not know the plug-in \"Notaboard VST3\"")
assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "the plug-in could not be added to the track")
print(string.format("ids %s %s", track:to_stateful():id():to_s(), proc:to_stateful():id():to_s()))
assert(Session:save_state("", false, false, false, false, false) == 0, "save_state failed")

-- Lua must hold no route or processor when the session closes.
tracks, track, proc = nil, nil, nil
collectgarbage()
close_session()
print("gui-session: OK")
