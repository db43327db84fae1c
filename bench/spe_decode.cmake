milvo_bench(NAME bench_spe_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/spe_decode.cpp
  LIBS milvo_lib milvo_platform)
