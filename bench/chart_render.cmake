milvo_bench(NAME bench_chart_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/chart_render.cpp LIBS milvo_lib milvo_platform)
