milvo_fuzz(NAME pt3 SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/pt3.cpp LIBS milvo_codec_timeresolved SAMPLES pt3)
