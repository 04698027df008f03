tavolex_add_bench(link_bench ${CMAKE_CURRENT_LIST_DIR}/link.cpp LIBS tavolex_link)
