milvo_bench(NAME bench_zsw_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/zsw_decode.cpp
  LIBS milvo_codec_timeresolved)
