# Warnings, sanitizers and the test-program helper shared by every target.

option(PROJECT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PROJECT_WERROR "Treat warnings as errors" OFF)

option(PROJECT_FUZZ "Build the libFuzzer targets (clang only; implies the sanitizers)" OFF)

if(PROJECT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "PROJECT_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
    endif()
    set(PROJECT_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(PROJECT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# project_warnings(<target> [CONVERSION])
function(project_warnings target)
    cmake_parse_arguments(PW "CONVERSION" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
    # GCC 12 reports a false -Wrestrict inside libstdc++ for "literal" + std::string at -O2 and
    # above (fixed in GCC 13).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(PW_CONVERSION)
        target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
    endif()
    if(PROJECT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# add_project_test(<name> SOURCES ... [LIBS ...] [TIMEOUT seconds])
# One GoogleTest program per test folder, registered with CTest.
function(add_project_test name)
    cmake_parse_arguments(APT "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT APT_TIMEOUT)
        set(APT_TIMEOUT 120)
    endif()
    add_executable(${name} ${APT_SOURCES})
    target_link_libraries(${name} PRIVATE test_support ${APT_LIBS} GTest::gtest GTest::gtest_main)
    project_warnings(${name})
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${APT_TIMEOUT}
        ENVIRONMENT "PROJECT_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()
