# The watch reader and writer over the instrumented core (the shower table
# names the known codes).
add_executable(fuzz_watch_file ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_watch_file.cpp
  ${ROOT}/watch/watch.cpp ${ROOT}/watch/watch_file.cpp)
target_compile_options(fuzz_watch_file PRIVATE ${FUZZ_FLAGS})
target_link_options(fuzz_watch_file PRIVATE ${FUZZ_FLAGS})
target_link_libraries(fuzz_watch_file PRIVATE fuzz_core)
