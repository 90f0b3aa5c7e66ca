# Run by CTest before the tests: registers one test per GoogleTest suite of a test program, which runs all
# cases of that suite in one process. A process per case would start the application object, the registries
# and the settings some 4,600 times, several times the work of the cases themselves on a small machine.
# In: ZEL_SUITE_PROGRAM (the test program), ZEL_SUITE_DATA (its tests/data folder),
# ZEL_SUITE_SINGLE_CASES (suites whose cases each need a fresh process, ';'-separated).
execute_process(COMMAND "${ZEL_SUITE_PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors TIMEOUT 60)
if(NOT result EQUAL 0)
    # A program that cannot list its cases fails as a test of its own instead of silently testing nothing.
    get_filename_component(program_name "${ZEL_SUITE_PROGRAM}" NAME)
    add_test("${program_name}.ListsItsTests" "${ZEL_SUITE_PROGRAM}" --gtest_list_tests)
    return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(single_cases FALSE)
foreach(line ${lines})
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        list(FIND ZEL_SUITE_SINGLE_CASES "${suite}" found)
        if(found EQUAL -1)
            set(single_cases FALSE)
            add_test("${suite}" "${ZEL_SUITE_PROGRAM}" "--gtest_filter=${suite}.*")
            set_tests_properties("${suite}" PROPERTIES TIMEOUT 300 ENVIRONMENT "ZEL_TEST_DATA=${ZEL_SUITE_DATA}")
        else()
            set(single_cases TRUE)
        endif()
    elseif(single_cases AND line MATCHES "^  ([^ ]+)")
        set(name "${suite}.${CMAKE_MATCH_1}")
        add_test("${name}" "${ZEL_SUITE_PROGRAM}" "--gtest_filter=${name}")
        set_tests_properties("${name}" PROPERTIES TIMEOUT 300 ENVIRONMENT "ZEL_TEST_DATA=${ZEL_SUITE_DATA}")
    endif()
endforeach()
