milvo_fuzz(NAME formula SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/formula.cpp LIBS milvo_lib milvo_platform)
