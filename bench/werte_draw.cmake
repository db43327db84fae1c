milvo_bench(NAME bench_werte_draw SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/werte_draw.cpp LIBS milvo_lib)
