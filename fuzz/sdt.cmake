milvo_fuzz(NAME sdt SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/sdt.cpp LIBS milvo_codec_timeresolved SAMPLES sdt)
