# Unity builds (CMAKE_UNITY_BUILD, set by the CI presets) join a library's
# sources into a few translation units, so that the headers are parsed once
# per batch instead of once per source. Sources whose file-local names
# (constants, helpers in an anonymous namespace) repeat those of another
# source of the same library keep a translation unit of their own. Test
# programs join too, but those whose sources share helpers' names across
# files stay unbatched; benchmarks never join (bench/ turns it off).

# nb_unity_exclude(TARGET source...): these sources of TARGET (paths from the
# source root) stay out of its unity batches.
function(nb_unity_exclude target)
  if(NOT TARGET ${target})
    return()
  endif()
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# nb_apply_unity_exclusions(): called once every target exists.
function(nb_apply_unity_exclusions)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  # Every generated drawing names its tables kShapes and kGradients: in a
  # batch each source's tables take a name of their own.
  set_target_properties(nb_artwork PROPERTIES
    UNITY_BUILD_UNIQUE_ID NB_UNITY_ID
    UNITY_BUILD_CODE_BEFORE_INCLUDE [[
#define NB_UNITY_PASTE(name, id) name##_##id
#define NB_UNITY_NAME(name, id) NB_UNITY_PASTE(name, id)
#define kShapes NB_UNITY_NAME(kShapes, NB_UNITY_ID)
#define kGradients NB_UNITY_NAME(kGradients, NB_UNITY_ID)]]
    UNITY_BUILD_CODE_AFTER_INCLUDE [[
#undef kShapes
#undef kGradients
#undef NB_UNITY_NAME
#undef NB_UNITY_PASTE]])
  nb_unity_exclude(nb_platform_gui platform/gui/detail/CairoPath.cpp)
  nb_unity_exclude(nb_platform_gui_x11 platform/gui/x11/X11TopLevelWindow.cpp)
  nb_unity_exclude(nb_toolkit_controls toolkit/controls/QVIconButtons.cpp toolkit/controls/QVMultiValueSwitch.cpp
                   toolkit/controls/QVNewTextButton.cpp toolkit/controls/QVTextButton.cpp)
  nb_unity_exclude(nb_app_views app/views/OndixJack.cpp app/views/PageBar.cpp app/views/QVSmoothingBackPanel.cpp
                   app/views/ScrollingViewExt.cpp app/views/VertInd.cpp app/views/PedSelector.cpp
                   app/views/OndixDevice.cpp)
  nb_unity_exclude(nb_app_pages app/pages/FirmwareUpdater.cpp app/pages/OXC_Routing.cpp app/pages/OXC_Transformer.cpp
                   app/pages/OX_Options.cpp app/pages/PresetList.cpp app/pages/PresetManager.cpp
                   app/pages/RoutingPanel.cpp)
  nb_unity_exclude(nb_app_editor app/editor/EditorTick.cpp)
  nb_unity_exclude(nb_app_editor_jackpage app/editor/jackpage/EditorPedalArea.cpp)
  nb_unity_exclude(nb_sim sim/SimUnit.cpp)
  nb_unity_exclude(nb_fakeusb_preload sim/SimUnit.cpp)
  # The drawing sheets share their layout names throughout.
  if(TARGET artsheet)
    set_target_properties(artsheet PROPERTIES UNITY_BUILD OFF)
  endif()
  # The libraries that call libusb, and the sources that call the HID
  # transport, stay unbatched: programs that use a few of their neighbours
  # and no libusb (fwcrypt, artsheet) would otherwise pull in the USB
  # transfer code with them.
  set_target_properties(nb_core_hid nb_core_firmware PROPERTIES UNITY_BUILD OFF)
  foreach(t app_editor_test app_editor_jackpage_test app_pages_test toolkit_buttons_test toolkit_buttons_tests
            toolkit_gallery nb_tests_journeys_driver)
    if(TARGET ${t})
      set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
    endif()
  endforeach()
  nb_unity_exclude(nb_app_pages app/pages/OX_DeviceRoutingView.cpp)
endfunction()
