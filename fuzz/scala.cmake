milvo_fuzz(NAME scala SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/scala.cpp LIBS milvo_codec_scala milvo_platform)
