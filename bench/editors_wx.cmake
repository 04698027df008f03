tavolex_add_bench(editors_wx_bench ${CMAKE_CURRENT_LIST_DIR}/editors_wx.cpp
                  LIBS tavolex_items tavolex_clerks_keys tavolex_keyboard tavolex_shell tavolex_wx)
target_compile_definitions(editors_wx_bench PRIVATE TAVOLEX_INSTALLED_PROGRAM_DIR="${TAVOLEX_PROGRAM_DIR}/")
