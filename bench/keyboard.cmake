tavolex_add_bench(keyboard_bench ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp LIBS tavolex_keyboard tavolex_wx tavolex_shell)
target_compile_definitions(keyboard_bench PRIVATE TAVOLEX_INSTALLED_PROGRAM_DIR="${TAVOLEX_PROGRAM_DIR}/")
