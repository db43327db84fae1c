milvo_bench(NAME bench_wsxm_image SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wsxm_image.cpp
            LIBS milvo_codec_wsxm milvo_platform)
