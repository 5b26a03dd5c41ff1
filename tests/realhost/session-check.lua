-- ardour7-lua session-check.lua SESSION_DIR
-- Creates a session with one stereo track, inserts "Notaboard VST3", sets
-- "Gain", plays for a moment, saves, reloads and checks that the value came
-- back. Every failed step ends the program through assert (status 1).

local dir = assert(arg[1], "usage: session-check.lua SESSION_DIR")
local name = "nbcheck"
local plugin_name = "Notaboard VST3"
local gain = 0.25

-- Index of the input control labelled `label`, as the *_processor_param calls count them.
local function control_index(proc, label)
  local pi = proc:to_insert():plugin(0)
  local n = 0
  for i = 0, pi:parameter_count() - 1 do
    if pi:parameter_is_input(i) then
      if pi:parameter_label(i) == label then return n end
      n = n + 1
    end
  end
  return nil
end

local function read_gain(proc)
  local idx = assert(control_index(proc, "Gain"), "the plug-in has no input control \"Gain\"")
  return ARDOUR.LuaAPI.get_processor_param(proc, idx, true)
end

local function near(a, b) return math.abs(a - b) < 1e-6 end

-- Rolls the transport until it has passed `samples` (at most 10 s on a
-- loaded machine), stops it, and returns the position reached.
local function play(samples)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  for _ = 1, 100 do
    sleep(0.1)
    if Session:transport_sample() >= samples then break end
  end
  local reached = Session:transport_sample()
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  for _ = 1, 100 do
    if not Session:transport_rolling() then break end
    sleep(0.1)
  end
  return reached
end

-- 1. new session, one track, the plug-in first in its chain
assert(create_session(dir, name, 48000), "create_session failed")
local tracks = Session:new_audio_track(2, 2, nil, 1, "T", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true)
assert(tracks:size() == 1, "new_audio_track made no track")
local track = tracks:front()
local proc = ARDOUR.LuaAPI.new_plugin(Session, plugin_name, ARDOUR.PluginType.VST3, "")
assert(not proc:isnil(), "Ardour does not know the plug-in \"" .. plugin_name .. "\"")
assert(track:add_processor_by_index(proc, 0, nil, true) == 0, "the plug-in could not be added to the track")
assert(proc:name() == plugin_name, "unexpected processor name " .. proc:name())

local before = read_gain(proc)
print(string.format("session-check: Gain at start %.6f", before))
local idx = control_index(proc, "Gain")
assert(ARDOUR.LuaAPI.set_processor_param(proc, idx, gain), "setting Gain failed")

-- 2. run the transport so that the processor gets process calls
local rolled = play(24000)
print(string.format("session-check: transport reached sample %d", rolled))
assert(rolled > 0, "the transport did not roll")
assert(near(read_gain(proc), gain), "Gain changed while playing: " .. read_gain(proc))

-- 3. save and close; Lua must hold no route or processor when the session closes
assert(Session:save_state("", false, false, false, false, false) == 0, "save_state failed")
tracks, track, proc = nil, nil, nil
collectgarbage()
close_session()

-- 4. reload and read the value back
assert(load_session(dir, name), "load_session failed")
local found = nil
for route in Session:get_routes():iter() do
  local p = route:nth_plugin(0)
  if not p:isnil() and p:name() == plugin_name then found = p end
end
assert(found, "the reloaded session has no " .. plugin_name)
local after = read_gain(found)
print(string.format("session-check: Gain after reload %.6f", after))
assert(near(after, gain), "Gain did not come back: " .. after)

assert(play(Session:transport_sample() + 12000) > 0, "the reloaded session did not roll")
assert(near(read_gain(found), gain), "Gain changed after playing the reloaded session")

found = nil
collectgarbage()
close_session()
print("session-check: OK")
