milvo_fuzz(NAME sm4 SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/sm4.cpp LIBS milvo_codec_rhk milvo_platform SAMPLES sm4)
