milvo_fuzz(NAME open SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/open.cpp LIBS milvo_lib milvo_platform)
