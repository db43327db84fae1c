# Helpers shared by the CMake files of the tree.

# Sources of one folder (not recursive).
function(milvo_glob out dir)
  file(GLOB src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  set(${out} ${src} PARENT_SCOPE)
endfunction()

# milvo_layer(NAME lib DIRS folder... [EXCLUDE regex] LIBS ...): a static library of
# every source under the folders, linking LIBS (the layers below). A second target links
# the whole library into an empty program with only LIBS, so the build fails when the
# layer calls into a layer above it.
function(milvo_layer)
  cmake_parse_arguments(L "" "NAME;EXCLUDE" "DIRS;LIBS" ${ARGN})
  set(src)
  foreach(d ${L_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND src ${s})
  endforeach()
  if(L_EXCLUDE)
    list(FILTER src EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  add_library(${L_NAME} STATIC ${src})
  target_include_directories(${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${L_NAME} PUBLIC ${L_LIBS})
  add_executable(${L_NAME}_linkcheck ${CMAKE_SOURCE_DIR}/cmake/linkcheck_main.cpp)
  target_link_libraries(${L_NAME}_linkcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${L_NAME}>" ${L_LIBS})
endfunction()

# milvo_test(NAME name SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable with the common test main (QApplication + scripted Ui).
# Discovery runs at test time, under the X server that ./test.sh provides.
function(milvo_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/testmain.cpp
                 ${CMAKE_SOURCE_DIR}/tests/testsupport.h)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} milvo_platform GTest::gtest GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    MILVO_SAMPLES_DIR="${CMAKE_SOURCE_DIR}/../shared/samples"
    MILVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT T_LABELS)
    set(T_LABELS gui)
  endif()
  # All tests share one X server and so one clipboard: tests that use it take turns.
  set(lock "")
  foreach(src ${T_SOURCES})
    get_filename_component(src ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(READ ${src} text)
    string(TOLOWER "${text}" text)
    string(FIND "${text}" "clipboard" at)
    if(at GREATER -1)
      set(lock x11_clipboard)
    endif()
  endforeach()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" TIMEOUT 300 RESOURCE_LOCK "${lock}")
endfunction()

# milvo_fuzz(NAME name SOURCE file LIBS ... [SAMPLES folder...]): a libFuzzer-style
# target. Normally built with a replay main, with a test that replays its corpus
# fuzz/corpus/<name>/ and the real files of the named folders of ../shared/samples/
# (in place, when present: they are never copied into the corpus). With
# MILVO_LIBFUZZER it links libFuzzer instead and joins the target fuzz_targets.
function(milvo_fuzz)
  cmake_parse_arguments(F "" "NAME;SOURCE" "LIBS;SAMPLES" ${ARGN})
  if(MILVO_LIBFUZZER)
    add_executable(fuzz_${F_NAME} ${F_SOURCE})
    target_link_options(fuzz_${F_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(fuzz_${F_NAME} ${F_SOURCE} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  endif()
  target_include_directories(fuzz_${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(fuzz_${F_NAME} PRIVATE ${F_LIBS})
  if(MILVO_LIBFUZZER)
    add_dependencies(fuzz_targets fuzz_${F_NAME})
    return()
  endif()
  set(inputs ${CMAKE_SOURCE_DIR}/fuzz/corpus/${F_NAME})
  foreach(s ${F_SAMPLES})
    list(APPEND inputs ${CMAKE_SOURCE_DIR}/../shared/samples/${s})
  endforeach()
  add_test(NAME fuzz_replay_${F_NAME} COMMAND fuzz_${F_NAME} ${inputs})
  set_tests_properties(fuzz_replay_${F_NAME} PROPERTIES LABELS "sanitize;fuzz" TIMEOUT 300)
endfunction()

# milvo_bench(NAME name SOURCES ... LIBS ...)
function(milvo_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_include_directories(${B_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# Adds every direct subfolder of dir that has a CMakeLists.txt.
function(milvo_add_subdirs dir)
  file(GLOB subs LIST_DIRECTORIES true ${dir}/*)
  foreach(s ${subs})
    if(IS_DIRECTORY ${s} AND EXISTS ${s}/CMakeLists.txt)
      add_subdirectory(${s})
    endif()
  endforeach()
endfunction()
