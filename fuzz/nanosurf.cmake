milvo_fuzz(NAME nanosurf SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/nanosurf.cpp LIBS milvo_codec_scala milvo_platform)
