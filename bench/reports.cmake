tavolex_add_bench(reports_bench ${CMAKE_CURRENT_LIST_DIR}/reports.cpp LIBS tavolex_reports)
