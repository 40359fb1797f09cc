# The DSP columns' generated sources, and the stub library that they call.

set(ORVIX_DSP_STUB_LIBRARY "" CACHE FILEPATH "The device's liborvixdsp_stub.so; without it, one that has no DSP is built")

# Thousands of small functions that only pass their arguments on.
file(GLOB dsp_sources ${ORVIX_GENERATED_DIR}/dsp/library/*.cpp)
set_source_files_properties(${dsp_sources} PROPERTIES COMPILE_OPTIONS "-Os;-Wno-unused-parameter")
target_sources(orvixopt PRIVATE ${dsp_sources})

if(ORVIX_DSP_STUB_LIBRARY)
  target_link_libraries(orvixopt PRIVATE ${ORVIX_DSP_STUB_LIBRARY})
else()
  add_library(orvixdsp_stub SHARED src/xdsp_rpc/absent/stub_library.cpp ${ORVIX_GENERATED_DIR}/dsp/absent.cpp)
  target_link_libraries(orvixdsp_stub PRIVATE orvix_internal)
  set_source_files_properties(${ORVIX_GENERATED_DIR}/dsp/absent.cpp PROPERTIES COMPILE_OPTIONS -Wno-unused-parameter)
  target_link_libraries(orvixopt PRIVATE orvixdsp_stub)
  set_target_properties(orvixopt PROPERTIES BUILD_RPATH_USE_ORIGIN ON)  # The two can be moved together.
endif()
