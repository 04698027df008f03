tavolex_add_bench(items_plu_bench ${CMAKE_CURRENT_LIST_DIR}/items_plu.cpp LIBS tavolex_items tavolex_shell)
