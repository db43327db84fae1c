milvo_fuzz(NAME zsw SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/zsw.cpp LIBS milvo_codec_timeresolved)
