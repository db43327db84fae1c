milvo_bench(NAME bench_sdt_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sdt_decode.cpp LIBS milvo_lib milvo_platform)
