milvo_bench(NAME bench_pt3_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pt3_decode.cpp
  LIBS milvo_codec_timeresolved)
