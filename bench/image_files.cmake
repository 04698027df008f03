tavolex_add_bench(image_files_bench ${CMAKE_CURRENT_LIST_DIR}/image_files.cpp LIBS tavolex_image)
