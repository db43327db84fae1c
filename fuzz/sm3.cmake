milvo_fuzz(NAME sm3 SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/sm3.cpp LIBS milvo_codec_rhk milvo_platform)
