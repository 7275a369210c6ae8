find_package(PNG REQUIRED)
add_executable(fuzz_load_bmp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_load_bmp.cpp ${ROOT}/display/display_image_files.cpp
               ${ROOT}/display/large_pixels.cpp)
target_include_directories(fuzz_load_bmp PRIVATE ${ROOT})
target_compile_options(fuzz_load_bmp PRIVATE ${FUZZ_FLAGS})
target_link_options(fuzz_load_bmp PRIVATE ${FUZZ_FLAGS})
target_link_libraries(fuzz_load_bmp PRIVATE PNG::PNG)
