# Unity builds (CMAKE_UNITY_BUILD, set by the CI presets) join a library's
# sources into a few translation units, so that the headers are parsed once
# per batch instead of once per source. Sources whose file-local names
# (constants, helpers in an anonymous namespace) repeat those of another
# source of the same library keep a translation unit of their own. Test
# programs join too, but those whose sources share helpers' names across
# files stay unbatched; benchmarks never join (bench/ turns it off).
#
# The batches are written by nb_write_unity_batches, not by CMake: CMake's
# own batches include each source by its absolute path, which lands in the
# compiler's input (and in gtest's __FILE__), so a clone in another folder
# missed the compiler cache for every batch. Ours include each source by its
# path relative to the batch, the same in every clone.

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
  # Every generated drawing names its text kText and its tables kShapes and
  # kGradients: in a batch each source's take a name of their own.
  set_target_properties(nb_artwork PROPERTIES
    UNITY_BUILD_UNIQUE_ID NB_UNITY_ID
    UNITY_BUILD_CODE_BEFORE_INCLUDE [[
#define NB_UNITY_PASTE(name, id) name##_##id
#define NB_UNITY_NAME(name, id) NB_UNITY_PASTE(name, id)
#define kText NB_UNITY_NAME(kText, NB_UNITY_ID)
#define kShapes NB_UNITY_NAME(kShapes, NB_UNITY_ID)
#define kGradients NB_UNITY_NAME(kGradients, NB_UNITY_ID)]]
    UNITY_BUILD_CODE_AFTER_INCLUDE [[
#undef kText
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
  nb_unity_exclude(nb_app_editor_jackpage app/editor/jackpage/JackPagePedalArea.cpp)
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
  # The sources allowed a clock or a wait of their own (tests/module/module-clock.txt)
  # keep their objects to themselves, so that the clock check reads every
  # other source's object apart from theirs.
  nb_unity_exclude(nb_core_state core/state/Clock.cpp core/state/Workers.cpp)
  nb_unity_exclude(nb_core_services core/services/ChildProcess.cpp core/services/QV_Log.cpp)
  nb_unity_exclude(nb_core_snapshot core/snapshot/SnapshotCapture.cpp)
  nb_unity_exclude(nb_platform_gui platform/gui/RunLoop.cpp)
  nb_unity_exclude(nb_toolkit_views toolkit/views/QVControl.cpp)
endfunction()

# nb_all_targets(OUT DIR): every target defined in DIR and below.
function(nb_all_targets out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    nb_all_targets(more ${sub})
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# nb_unity_batchable(OUT TARGET SOURCE): whether SOURCE (absolute) may join
# TARGET's batches; what CMake keeps out of its own batches stays out.
function(nb_unity_batchable out target src)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
    return()
  endif()
  foreach(p SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
            INCLUDE_DIRECTORIES)
    get_source_file_property(v ${src} TARGET_DIRECTORY ${target} ${p})
    if(v)
      return()
    endif()
  endforeach()
  get_source_file_property(language ${src} TARGET_DIRECTORY ${target} LANGUAGE)
  if(language STREQUAL "CXX")
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# nb_write_unity_batches(): writes the batches of every target built as a
# unity build, replaces the batched sources by them and turns CMake's own
# batching off for the target.
function(nb_write_unity_batches)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  nb_all_targets(targets ${PROJECT_SOURCE_DIR})
  foreach(t IN LISTS targets)
    get_target_property(unity ${t} UNITY_BUILD)
    get_target_property(type ${t} TYPE)
    if(NOT unity OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
    get_target_property(srcs ${t} SOURCES)
    get_target_property(src_dir ${t} SOURCE_DIR)
    get_target_property(bin_dir ${t} BINARY_DIR)
    get_target_property(batch_size ${t} UNITY_BUILD_BATCH_SIZE)
    get_target_property(before ${t} UNITY_BUILD_CODE_BEFORE_INCLUDE)
    get_target_property(after ${t} UNITY_BUILD_CODE_AFTER_INCLUDE)
    get_target_property(unique_id ${t} UNITY_BUILD_UNIQUE_ID)
    set(batched)
    set(kept)
    foreach(s IN LISTS srcs)
      if(s MATCHES "^\\$<")
        list(APPEND kept ${s})
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${src_dir} NORMALIZE OUTPUT_VARIABLE abs)
      nb_unity_batchable(ok ${t} ${abs})
      if(ok)
        list(APPEND batched ${abs})
      else()
        list(APPEND kept ${s})
      endif()
    endforeach()
    list(LENGTH batched n)
    if(n LESS 2)
      continue()
    endif()
    if(NOT batch_size)
      set(batch_size ${n})
    endif()
    set(out_dir ${bin_dir}/CMakeFiles/${t}.dir/NbUnity)
    set(index 0)
    set(count 0)
    set(content "")
    set(batch_files)
    foreach(abs IN LISTS batched)
      file(RELATIVE_PATH rel ${out_dir} ${abs})
      file(RELATIVE_PATH id_path ${PROJECT_SOURCE_DIR} ${abs})
      if(unique_id)
        string(MD5 id "${id_path}")
        string(APPEND content "#undef ${unique_id}\n#define ${unique_id} unity_${id}\n")
      endif()
      if(before)
        string(APPEND content "${before}\n")
      endif()
      string(APPEND content "#include \"${rel}\"\n")
      if(after)
        string(APPEND content "${after}\n")
      endif()
      math(EXPR count "${count} + 1")
      if(count EQUAL batch_size)
        set(file ${out_dir}/unity_${index}.cxx)
        file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
        list(APPEND batch_files ${file})
        math(EXPR index "${index} + 1")
        set(count 0)
        set(content "")
      endif()
    endforeach()
    if(count GREATER 0)
      set(file ${out_dir}/unity_${index}.cxx)
      file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
      list(APPEND batch_files ${file})
    endif()
    set_property(TARGET ${t} PROPERTY SOURCES ${kept} ${batch_files})
  endforeach()
endfunction()
